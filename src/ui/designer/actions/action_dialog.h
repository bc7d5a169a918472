#pragma once

#include "objects/object_record.h"
#include "project/project_model.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace carvelle::ui {

// What an action dialog needs to know of the project and the page being edited.
struct PageObjectRef {
    std::string Name;
    std::uint8_t Kind = 0;
    std::string GroupName;
};

struct ActionDialogContext {
    std::string ProjectFolder;
    std::vector<PageObjectRef> Objects; // the edited page's objects, in page order
    std::vector<TAutoFormInfo> Pages;
    std::string EditedPage;
};

std::vector<PageObjectRef> ObjectRefsOf(const std::vector<TAutoObject>& objects);

// A modal dialog editing a private copy of one value. It writes the value back only when OK
// was pressed after a change; refusals on OK keep it open.
class ActionDialog : public QDialog {
public:
    bool ChangedAndAccepted() const { return accepted_ && changed_; }

protected:
    ActionDialog(QWidget* parent, const QString& caption);

    // Builds the value from the fields; false (after telling the user) keeps the dialog open.
    virtual bool Commit() = 0;
    void accept() override;

    bool Changed() const { return changed_; }
    void MarkChanged() { changed_ = true; }
    void SetChanged(bool changed) { changed_ = changed; }

    // Controls whose edits by the user count as changes; each gets an accessible name.
    QLineEdit* Line(const QString& name, const QString& text = {});
    QCheckBox* Check(const QString& text, bool checked);
    QComboBox* Choice(const QString& name, const QStringList& items, bool editable = false);
    QPushButton* Button(const QString& text, const QString& name = {});
    // "OK" and "Cancel" at the bottom of `layout`.
    void AddOkCancel(QBoxLayout* layout);

private:
    bool accepted_ = false;
    bool changed_ = false;
};

// Shows an "Information" box and puts the focus on `field`.
void Refuse(const QString& text, QWidget* field);

} // namespace carvelle::ui
