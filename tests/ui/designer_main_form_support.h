#pragma once

#include "common/error_report.h"
#include "common/ini_file.h"
#include "designer/designer_project.h"
#include "objects/page.h"
#include "project/project_file.h"
#include "project/sample_project.h"
#include "ui/common/picker_seam.h"
#include "ui/designer/main_form.h"
#include "ui/player/auto_run_form.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QDialog>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

namespace carvelle::ui::test {

namespace fs = std::filesystem;

// A project whose only page is `page`, a main page named "Home".
inline void WriteHomeProject(const fs::path& folder, const TPage& page) {
    const fs::path source = folder / "AutoRunSource";
    // The source folder is created first, since the page and project writers need it to exist.
    fs::create_directories(source);
    ASSERT_TRUE(WritePageFile((source / "Home.pg").string(), page));
    ProjectHeader header;
    // The only header entry names the page "Home", matching the page file written above.
    header.Pages.push_back(
        {"Home", static_cast<std::uint8_t>(PageKind::MainPage), 0, "Home", false});
    ASSERT_TRUE(WriteProjectFile((source / "AutoRun.src").string(), header));
}

// A designer beside its program folder, with the sample project in "cd"; folder pickers are
// answered from a queue and recorded.
class MainFormTest : public SeamTest {
protected:
    // Declared first because the two paths below read it in their initialisers, and members are
    // built in declaration order.
    QTemporaryDir dir;
    fs::path program = fs::path(dir.path().toStdString()) / "program";
    fs::path cd = fs::path(dir.path().toStdString()) / "cd";
    // SetUp fills ProgramFolder, and Start fills ProjectFolder before the form is built.
    ProjectSession session;
    RecordingErrorReporter errors;
    // Held by pointer so the reporter can be installed in SetUp and removed in TearDown before the
    // base fixture's TearDown.
    std::unique_ptr<ScopedErrorReporter> scopedErrors;
    // Answers are taken front first. When the queue is empty the picker returns an empty string,
    // which the designer takes as a cancelled choice.
    std::deque<QString> folderAnswers;
    // Every picker call records its title, including calls that were not answered.
    std::vector<QString> folderTitles;
    std::unique_ptr<TMainForm> form;

    void SetUp() override {
        SeamTest::SetUp();
        scopedErrors = std::make_unique<ScopedErrorReporter>(errors);
        WriteBytes(program / "carvelle", "the designer's executable");
        WriteBytes(program / "Default.ico", "icon");
        ASSERT_TRUE(WriteSampleProject(cd.string()));
        // The lambda captures this, so it is cleared in TearDown before the fixture goes away.
        PickerSeam::AnswerFolders([this](const QString& title, const QString&) {
            folderTitles.push_back(title);
            if (folderAnswers.empty()) {
                return QString();
            }
            const QString answer = folderAnswers.front();
            folderAnswers.pop_front();
            return answer;
        });
        session.ProgramFolder = program.string();
    }

    void TearDown() override {
        if (form) {
            // The form is closed and then destroyed before the picker answers that capture the
            // fixture are removed.
            MessageSeam::QueueAnswer(MessageAnswer::No); // a pending "Save changes" is declined
            form->close();
            form.reset();
        }
        PickerSeam::AnswerFolders(nullptr);
        PickerSeam::AnswerColours(nullptr);
        scopedErrors.reset();
        SeamTest::TearDown();
    }

    DesignerPlace Place() const {
        DesignerPlace place;
        place.ProgramFolder = program.string();
        place.RunningExecutable = (program / "carvelle").string();
        return place;
    }

    void MakeForm() {
        form = std::make_unique<TMainForm>(session, Place());
        // The window gets a fixed size and is made active so that shortcuts and clicks reach it as
        // they would on a desktop.
        form->resize(1100, 760);
        form->show();
        QApplication::setActiveWindow(form.get());
    }

    // The designer started with `defaultFolder` as the project folder read from its settings.
    bool Start(const std::string& defaultFolder) {
        session.ProjectFolder = defaultFolder;
        MakeForm();
        // StartUp returns false when no project could be opened, as when the folder choice is
        // cancelled.
        return form->StartUp();
    }

    // A shortcut typed into the main window, which the desktop makes active again after a
    // dialog closes.
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QApplication::setActiveWindow(form.get());
        QTest::keyClick(form.get(), key, modifiers);
    }

    QStringList TabNames() const {
        QStringList names;
        for (int i = 0; i < form->PageTabs()->count(); ++i) {
            names << form->PageTabs()->tabText(i);
        }
        return names;
    }

    // Carvelle.ini is loaded again on each call, so the value reflects what the designer has
    // written so far.
    std::string Setting(const std::string& section, const std::string& key) const {
        IniFile ini;
        ini.Load(program / "Carvelle.ini");
        return ini.Value(section, key);
    }

    // These are the texts of every message recorded by MessageSeam, in the order shown.
    std::vector<QString> MessageTexts() const {
        std::vector<QString> texts;
        for (const MessageRequest& request : MessageSeam::Shown()) {
            texts.push_back(request.text);
        }
        return texts;
    }

    // The action must be registered before the call that opens the modal dialog, because that call
    // returns only after the dialog closes.
    static void OnNextDialog(std::function<void(QDialog&)> act) {
        OnNextModalDialog(std::move(act));
    }
};

} // namespace carvelle::ui::test
