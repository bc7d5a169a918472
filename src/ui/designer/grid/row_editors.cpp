// What the ellipsis of each row opens: the colour, font, image, text and rich-text editors,
// the file and folder pickers, the action dialogs and the item editors.
#include "actions/action_codes.h"
#include "cell_editor.h"
#include "font_form.h"
#include "grid_model.h"
#include "image_editor_form.h"
#include "rich_editor_form.h"
#include "select_color_form.h"
#include "text_editor_form.h"
#include "ui/common/model_conversion.h"
#include "ui/designer/actions/action_editor_form.h"
#include "ui/designer/actions/action_file_forms.h"
#include "ui/designer/actions/action_group_form.h"
#include "ui/designer/actions/project_pickers.h"
#include "value_edit.h"

namespace carvelle::ui {

using props::EditorKind;
using props::FilePicker;
using props::RowKind;

namespace {

// Maps a row's picker kind to a file-dialog filter. Picture and any picker not listed here use
// shared filters, so an unlisted FilePicker gets the any-file filter.
QString FilterOf(FilePicker picker) {
    switch (picker) {
    case FilePicker::Picture:
        return picker_filter::Picture;
    case FilePicker::Cursor:
        return QStringLiteral("All (*.cur *.ani *.ico);;Cursor file (*.cur);;Animated Cursor "
                              "file (*.ani);;Icon file (*.ico)");
    case FilePicker::Flash:
        return QStringLiteral("Flash Movies (*.swf)");
    case FilePicker::Avi:
        return QStringLiteral("AVI file (*.avi)");
    default:
        return picker_filter::AnyFile;
    }
}

// Editors that can change what other rows offer or show.
bool ChangesOtherRows(const props::PropertyRow& row) {
    // Every Editor row counts, so an editor change always rebuilds the whole row list in
    // PressEllipsis.
    return row.Kind == RowKind::Editor;
}

// Assigns only when the value differs and reports whether it did. An editor closed with OK but an
// equal value therefore yields false, and no undo step is made.
template <class T> bool Replace(T& value, T changed) {
    if (value == changed) {
        return false;
    }
    value = std::move(changed);
    return true;
}

} // namespace

// Missing or disabled rows and targets without a page are ignored. The row is copied because a
// rebuild can replace the model's rows. Record compares snapshots, so the rest runs only when the
// record's bytes really changed.
void ValueEdit::PressEllipsis(int rowIndex) {
    const props::PropertyRow* found = model_->RowAt(rowIndex);
    if (!found || found->Disabled || !model_->Target().Page) {
        return;
    }
    const props::PropertyRow row = *found;
    if (!Record(row, [&] { return OpenSubEditor(row); })) {
        return;
    }
    GridChange change;
    // Only a ToolButtons edit asks the surface to rebuild; other ellipsis edits report a change
    // without it.
    change.RebuildSurface = row.Editor == EditorKind::ToolButtons;
    if (ChangesOtherRows(row)) {
        RebuildGrid();
    } else {
        // Without a rebuild the open cell editor would keep its old text, so it is reloaded from
        // the model.
        model_->Refresh();
        if (editor_ && editorRow_ == rowIndex) {
            editor_->SetText(ValueText(rowIndex));
        }
    }
    emit Changed(change);
}

// Each kind reads its value through a getter that may be absent or may return null; either case
// yields false, meaning nothing changed. The forms run modally, and their Result is empty on
// cancel or when the value is unchanged.
bool ValueEdit::OpenSubEditor(const props::PropertyRow& row) {
    const props::RowTarget& target = model_->Target();
    switch (row.Kind) {
    case RowKind::Colour: {
        Colour* colour = row.ColourValue ? row.ColourValue(target) : nullptr;
        if (!colour) {
            return false;
        }
        TSelectColorForm form(this, *colour);
        form.exec();
        const std::optional<Colour> chosen = form.Result();
        return chosen && Replace(*colour, *chosen);
    }
    case RowKind::Font: {
        carvelle::Font* font = row.FontValue ? row.FontValue(target) : nullptr;
        if (!font) {
            return false;
        }
        TFontForm form(this, *font);
        form.exec();
        std::optional<carvelle::Font> chosen = form.Result();
        return chosen && Replace(*font, std::move(*chosen));
    }
    case RowKind::Picture: {
        Picture* picture = row.PictureValue ? row.PictureValue(target) : nullptr;
        if (!picture) {
            return false;
        }
        TImageEditorForm form(this, *picture, row.IconMode);
        form.exec();
        std::optional<Picture> chosen = form.Result();
        return chosen && Replace(*picture, std::move(*chosen));
    }
    case RowKind::Editor:
        return OpenEditorKind(row);
    case RowKind::File:
        return PickFile(row);
    default:
        return false;
    }
}

bool ValueEdit::OpenEditorKind(const props::PropertyRow& row) {
    const props::RowTarget& target = model_->Target();
    // Edits the selected object's command, or the page's start command when no object is selected.
    // The context gives the action dialogs the project folder, the objects, the pages and the
    // edited page's name.
    TCommand& command = target.Object ? target.Object->Command : target.Page->StartCommand;
    ActionDialogContext context;
    context.ProjectFolder = projectFolder_;
    context.Objects = ObjectRefsOf(target.Page->Objects);
    if (pageList_) {
        context.Pages = *pageList_;
    }
    context.EditedPage = target.Page->PageName;
    switch (row.Editor) {
    case EditorKind::Text: {
        std::string* text = row.TextValue ? row.TextValue(target) : nullptr;
        if (!text) {
            return false;
        }
        TTextEditorForm form(this, *text);
        form.exec();
        std::optional<std::string> edited = form.Result();
        return edited && Replace(*text, std::move(*edited));
    }
    case EditorKind::RichText: {
        std::string* text = row.TextValue ? row.TextValue(target) : nullptr;
        if (!text) {
            return false;
        }
        TRichEditorForm form(this, *text);
        form.exec();
        std::optional<std::string> edited = form.Result();
        // Unlike the other cases, the text is assigned without Replace and always counts as
        // changed, because Result already returns nothing for an unchanged text.
        if (!edited) {
            return false;
        }
        // What the editor wrote is rich text, whatever the object held before.
        if (auto* rich = std::get_if<kinds::RichText>(&target.Object->Properties)) {
            rich->PlainText = false;
        }
        *text = std::move(*edited);
        return true;
    }
    case EditorKind::ListItems:
    case EditorKind::ViewItems:
    case EditorKind::Columns:
    case EditorKind::Menu:
    case EditorKind::PopupMenu:
    case EditorKind::ToolButtons:
    case EditorKind::StatusPanels:
        // Item lists, menus, tool buttons and panels go to the itemEditor_ callback; when none is
        // set, nothing changes.
        return itemEditor_ && itemEditor_(this, row.Editor, target);
    case EditorKind::FileAction:
    case EditorKind::SlideShowAction:
    case EditorKind::CopyFileAction:
    case EditorKind::LoadFileAction:
    case EditorKind::ShowHide: {
        // These five kinds share one settings dialog chosen by command.ActionKind, and the edited
        // settings are stored whole in command.Target.
        std::optional<std::string> edited =
            EditActionSettings(this, context, command.ActionKind, command.Target);
        return edited && Replace(command.Target, std::move(*edited));
    }
    case EditorKind::ActionGroup: {
        ActionGroupForm form(this, context, command.Target);
        form.exec();
        return form.ChangedAndAccepted() && Replace(command.Target, form.Value());
    }
    case EditorKind::SelectFile: {
        // Wait is held as the string "Y" or a space; it becomes a bool for the form and is written
        // back in the same form.
        ActionFileEditForm form(this, projectFolder_,
                                {command.SelectFile, command.SelectParameters, command.SelectFolder,
                                 command.SelectWait == "Y"});
        form.exec();
        if (!form.ChangedAndAccepted()) {
            return false;
        }
        const FileListEntry& entry = form.Entry();
        bool changed = Replace(command.SelectFile, entry.File);
        // Replace is evaluated before the ||, so each field is still assigned after changed is
        // already true.
        changed = Replace(command.SelectParameters, entry.Parameters) || changed;
        changed = Replace(command.SelectFolder, entry.StartFolder) || changed;
        return Replace(command.SelectWait, std::string(entry.Wait ? "Y" : " ")) || changed;
    }
    case EditorKind::None:
        break;
    }
    return false;
}

// Folder pickers get a fixed title, and file pickers get a filter from FilterOf. Both start from
// the current text, which is empty when the row has no text getter. An empty pick means the picker
// was cancelled.
bool ValueEdit::PickFile(const props::PropertyRow& row) {
    const props::RowTarget& target = model_->Target();
    const std::string* value = row.TextValue ? row.TextValue(target) : nullptr;
    const std::string current = value ? *value : std::string();
    const QString picked =
        row.Picker == FilePicker::Folder
            ? ProjectPickers::PickFolder(this, projectFolder_, QStringLiteral("Select Folder"),
                                         current)
            : ProjectPickers::PickFile(this, projectFolder_, FilterOf(row.Picker), current);
    if (picked.isEmpty()) {
        return false;
    }
    // Rows that accept typing go through their Set, so a picked path passes the same checks as
    // typed text; other rows write the field directly.
    if (row.AcceptsTyping) {
        return row.Set(target, FromQString(picked)).Changed;
    }
    std::string* field = row.TextValue ? row.TextValue(target) : nullptr;
    return field && Replace(*field, FromQString(picked));
}

} // namespace carvelle::ui
