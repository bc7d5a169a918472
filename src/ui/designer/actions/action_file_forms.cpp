/*
 * Two dialogs for "open or run files" targets. ActionFileForm parses the target into entries_,
 * which stays parallel to the rows of list_. Rows are edited in place through NameEdited, or in an
 * ActionFileEditForm through EditSelected; they are added with a picker, deleted or cleared.
 * Commit turns entries_ into a file list with BuildFileList only when something changed. Both
 * dialogs refuse any file name that IsAutorunExe flags, with AutorunRefusal's text.
 */
#include "action_file_forms.h"

#include "actions/dialog_rules.h"
#include "common/ascii.h"
#include "project_pickers.h"
#include "ui/common/model_conversion.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

QWidget* WithButton(QWidget* parent, QWidget* field, QPushButton* button) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    // Zero margins keep the field in line with the other rows of the form.
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the field the extra width, while the button keeps its own size.
    layout->addWidget(field, 1);
    layout->addWidget(button);
    return row;
}

} // namespace

ActionFileEditForm::ActionFileEditForm(QWidget* parent, std::string projectFolder,
                                       FileListEntry entry)
    : ActionDialog(parent, QStringLiteral("Open/Run File Editor")),
      projectFolder_(std::move(projectFolder)), entry_(std::move(entry)),
      file_(Line(QStringLiteral("File Name"), ToQString(entry_.File))),
      parameters_(Line(QStringLiteral("Parameter(s)"), ToQString(entry_.Parameters))),
      folder_(Line(QStringLiteral("Start Directory"), ToQString(entry_.StartFolder))),
      wait_(Check(QStringLiteral("Wait for progress to complete before continue next one"),
                  entry_.Wait)) {
    QPushButton* pickFile = Button(QStringLiteral("Select..."), QStringLiteral("Select File"));
    QPushButton* pickFolder =
        Button(QStringLiteral("Select..."), QStringLiteral("Select Start Directory"));
    connect(pickFile, &QPushButton::clicked, this, [this] {
        const QString file = ProjectPickers::PickFile(this, projectFolder_, picker_filter::AnyFile);
        if (!file.isEmpty()) {
            file_->setText(file);
            MarkChanged();
        }
    });
    connect(pickFolder, &QPushButton::clicked, this, [this] {
        const QString folder = ProjectPickers::PickFolder(this, projectFolder_);
        if (!folder.isEmpty()) {
            folder_->setText(folder);
            MarkChanged();
        }
    });
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("File Name:"), WithButton(this, file_, pickFile));
    form->addRow(QStringLiteral("Parameter(s):"), parameters_);
    form->addRow(QStringLiteral("Start Directory:"), WithButton(this, folder_, pickFolder));
    layout->addLayout(form);
    layout->addWidget(wait_);
    AddOkCancel(layout);
}

bool ActionFileEditForm::Commit() {
    // The name is trimmed before it is checked, so surrounding blanks cannot slip past
    // IsAutorunExe.
    const std::string file = TrimBlanks(FromQString(file_->text()));
    if (IsAutorunExe(file)) {
        Refuse(ToQString(AutorunRefusal()), file_);
        // The dialog stays open with the focus on the file name, and entry_ keeps its old value.
        return false;
    }
    entry_ = {file, TrimBlanks(FromQString(parameters_->text())),
              TrimBlanks(FromQString(folder_->text())), wait_->isChecked()};
    return true;
}

ActionFileForm::ActionFileForm(QWidget* parent, std::string projectFolder,
                               const std::string& target)
    : ActionDialog(parent, QStringLiteral("Open/Run Files")),
      projectFolder_(std::move(projectFolder)), value_(target), list_(new QTreeWidget(this)) {
    list_->setAccessibleName(QStringLiteral("Files"));
    list_->setColumnCount(4);
    list_->setHeaderLabels({QStringLiteral("File Name"), QStringLiteral("Parameter(s)"),
                            QStringLiteral("Start Directory"), QStringLiteral("Wait")});
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    if (IsFileList(target)) {
        for (const FileListEntry& entry : ParseFileList(target)) {
            Append(entry);
        }
    } else if (!target.empty()) {
        // A target that is not a file list becomes one entry with no parameters, no start folder
        // and no wait.
        Append({target, "", "", false}); // a single file from before lists existed
    }
    // Append and Show block the list's signals, so the rows added above never reach NameEdited.
    connect(list_, &QTreeWidget::itemChanged, this, &ActionFileForm::NameEdited);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelected(); });

    QPushButton* add = Button(QStringLiteral("Add..."));
    QPushButton* edit = Button(QStringLiteral("Edit..."));
    QPushButton* remove = Button(QStringLiteral("Delete"));
    QPushButton* clear = Button(QStringLiteral("Clear"));
    connect(add, &QPushButton::clicked, this, &ActionFileForm::AddFile);
    connect(edit, &QPushButton::clicked, this, &ActionFileForm::EditSelected);
    connect(remove, &QPushButton::clicked, this, [this] {
        // Rows are visited from the end, so removing one does not shift the rows still to be
        // checked. Each entry is erased at the same index to keep entries_ parallel to the list.
        for (int row = list_->topLevelItemCount() - 1; row >= 0; --row) {
            if (list_->topLevelItem(row)->isSelected()) {
                delete list_->takeTopLevelItem(row);
                entries_.erase(entries_.begin() + row);
                MarkChanged();
            }
        }
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        list_->clear();
        entries_.clear();
        MarkChanged();
    });
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {add, edit, remove, clear}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addWidget(list_);
    layout->addLayout(buttons);
    AddOkCancel(layout);
}

void ActionFileForm::Show(QTreeWidgetItem* item, const FileListEntry& entry) {
    // Blocking signals stops these writes from coming back through itemChanged into NameEdited.
    const QSignalBlocker blocker(list_);
    item->setText(0, ToQString(entry.File));
    item->setText(1, ToQString(entry.Parameters));
    item->setText(2, ToQString(entry.StartFolder));
    // Wait shows "Y" or nothing; NameEdited reads back only "Y" as true.
    item->setText(3, entry.Wait ? QStringLiteral("Y") : QString());
}

void ActionFileForm::Append(const FileListEntry& entry) {
    auto* item = new QTreeWidgetItem;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // The entry is pushed before the row is added, so the row's index matches its entry.
    entries_.push_back(entry);
    Show(item, entry);
    const QSignalBlocker blocker(list_);
    list_->addTopLevelItem(item);
}

void ActionFileForm::AddFile() {
    const QString file = ProjectPickers::PickFile(this, projectFolder_, picker_filter::AnyFile);
    if (file.isEmpty()) {
        return;
    }
    const std::string name = FromQString(file);
    if (IsAutorunExe(name)) {
        Refuse(ToQString(AutorunRefusal()), list_);
        return;
    }
    // The start folder defaults to the folder of the picked file.
    Append({name, "", FolderOfFile(name), false});
    MarkChanged();
}

void ActionFileForm::EditSelected() {
    QTreeWidgetItem* item = list_->currentItem();
    if (!item) {
        return;
    }
    const int row = list_->indexOfTopLevelItem(item);
    // The current item's row has an entry, because rows and entries_ are kept in step.
    ActionFileEditForm editor(this, projectFolder_, entries_[static_cast<std::size_t>(row)]);
    if (editor.exec() == QDialog::Accepted && editor.ChangedAndAccepted()) {
        entries_[static_cast<std::size_t>(row)] = editor.Entry();
        Show(item, editor.Entry());
        MarkChanged();
    }
}

void ActionFileForm::NameEdited(QTreeWidgetItem* item, int column) {
    const auto row = static_cast<std::size_t>(list_->indexOfTopLevelItem(item));
    // An item that is not top-level gives -1, which the cast turns into a huge index, so it is
    // ignored here.
    if (row >= entries_.size()) {
        return;
    }
    FileListEntry& entry = entries_[row];
    const std::string text = FromQString(item->text(column));
    if (column == 0 && IsAutorunExe(text)) {
        // Show writes back every column from the stored entry, so the edited cell returns to its
        // old text.
        Show(item, entry); // the edit is undone
        Refuse(ToQString(AutorunRefusal()), list_);
        return;
    }
    // Columns 0 to 2 are text fields; column 3 is the Wait flag.
    std::string* fields[] = {&entry.File, &entry.Parameters, &entry.StartFolder};
    if (column < 3) {
        *fields[column] = text;
    } else {
        // Any text other than exactly "Y", such as "y" or "yes", clears Wait.
        entry.Wait = text == "Y";
    }
    MarkChanged();
}

bool ActionFileForm::Commit() {
    if (Changed()) {
        // With no change, value_ keeps the original target text. A plain single file then stays
        // plain instead of becoming a one-entry list.
        value_ = BuildFileList(entries_);
    }
    return true;
}

} // namespace carvelle::ui
