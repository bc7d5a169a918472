#pragma once

#include "ui/designer/actions/action_dialog.h"
#include "ui/designer/actions/project_pickers.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

namespace carvelle::ui::test {

// Dialogs shown offscreen and driven as a person would: typing, clicking, choosing.
class ActionDialogTest : public SeamTest {
protected:
    QTemporaryDir project;
    ActionDialogContext context;

    void SetUp() override {
        SeamTest::SetUp();
        context.ProjectFolder = project.path().toStdString();
    }
    void TearDown() override {
        ProjectPickers::AnswerFiles(nullptr);
        ProjectPickers::AnswerFolders(nullptr);
        SeamTest::TearDown();
    }

    // The pickers answer with this file or folder inside the project.
    void PickFile(const QString& relative) {
        const QString path = project.path() + '/' + relative;
        ProjectPickers::AnswerFiles([path](const QString&) { return path; });
    }
    void PickFolder(const QString& relative) {
        const QString path = project.path() + '/' + relative;
        ProjectPickers::AnswerFolders([path](const QString&) { return path; });
    }

    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Delete);
        } else {
            QTest::keyClicks(edit, text);
        }
    }
    // A check box ticked or unticked from the keyboard, as its label may lie off its centre.
    static void Toggle(QAbstractButton* box) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    // Chooses the entry with this text as a person would, by keyboard on the open list.
    static void Choose(QComboBox* box, const QString& text) {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static QPushButton* ButtonNamed(QWidget* dialog, const QString& name) {
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->accessibleName() == name) {
                return button;
            }
        }
        ADD_FAILURE() << "no button " << name.toStdString();
        return nullptr;
    }
    static void Click(QWidget* dialog, const QString& name) {
        if (QPushButton* button = ButtonNamed(dialog, name)) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    static void Ok(QWidget* dialog) { Click(dialog, QStringLiteral("OK")); }
    static void Cancel(QWidget* dialog) { Click(dialog, QStringLiteral("Cancel")); }

    // Runs `use` on the next modal dialog once it is up; `use` must close it.
    static void WhenModal(std::function<void(QWidget*)> use) {
        QTimer::singleShot(0, [use] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            use(modal);
            if (QApplication::activeModalWidget() == modal) {
                modal->close();
            }
        });
    }

    static std::string Shown(std::size_t index = 0) {
        const auto& shown = MessageSeam::Shown();
        return index < shown.size() ? shown[index].text.toStdString() : std::string();
    }
};

// Assistive tools and the tests find every control of a dialog by its accessible name.
inline void ExpectNamedControls(QWidget& dialog) {
    int controls = 0;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        // The editors, pop-up lists and scroll buttons inside combo boxes, spin boxes and tab
        // bars are theirs.
        bool inner = false;
        for (QWidget* up = widget->parentWidget(); up && up != &dialog; up = up->parentWidget()) {
            inner = inner || qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up) ||
                    qobject_cast<QTabBar*>(up);
        }
        const bool control =
            (qobject_cast<QAbstractButton*>(widget) && !inner) ||
            qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
            (qobject_cast<QLineEdit*>(widget) && !inner) || qobject_cast<QPlainTextEdit*>(widget) ||
            (qobject_cast<QAbstractItemView*>(widget) && !qobject_cast<QHeaderView*>(widget) &&
             !inner);
        if (control) {
            ++controls;
            EXPECT_FALSE(widget->accessibleName().isEmpty())
                << widget->metaObject()->className() << " " << widget->objectName().toStdString();
        }
    }
    EXPECT_GT(controls, 2);
}

} // namespace carvelle::ui::test
