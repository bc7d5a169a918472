#pragma once

#include "action_dialog.h"
#include "actions/encoded_targets.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace carvelle::ui {

// "Open/Run File Editor": one entry of a file list.
class ActionFileEditForm : public ActionDialog {
public:
    ActionFileEditForm(QWidget* parent, std::string projectFolder, FileListEntry entry);
    const FileListEntry& Entry() const { return entry_; }

    QLineEdit* FileEdit() const { return file_; }
    QLineEdit* ParametersEdit() const { return parameters_; }
    QLineEdit* FolderEdit() const { return folder_; }
    QCheckBox* WaitCheck() const { return wait_; }

protected:
    bool Commit() override;

private:
    std::string projectFolder_;
    FileListEntry entry_;
    QLineEdit* file_;
    QLineEdit* parameters_;
    QLineEdit* folder_;
    QCheckBox* wait_;
};

// "Open/Run Files": the file list of "Open/Run File".
class ActionFileForm : public ActionDialog {
public:
    ActionFileForm(QWidget* parent, std::string projectFolder, const std::string& target);
    // The encoded list: the new one when OK was pressed after a change, else the old one.
    const std::string& Value() const { return value_; }

    QTreeWidget* List() const { return list_; }
    void AddFile();
    void EditSelected();

protected:
    bool Commit() override;

private:
    void Append(const FileListEntry& entry);
    void Show(QTreeWidgetItem* item, const FileListEntry& entry);
    void NameEdited(QTreeWidgetItem* item, int column);

    std::string projectFolder_;
    std::string value_;
    std::vector<FileListEntry> entries_; // parallel to the list's rows
    QTreeWidget* list_;
};

} // namespace carvelle::ui
