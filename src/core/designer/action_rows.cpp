// The click action of an object and the start action of a page: the action's kind, the row of
// its parameter (named and edited after the kind) and "CloseAfterAction".

#include "actions/action_codes.h"
#include "actions/action_names.h"
#include "property_row_kit.h"

#include <algorithm>
#include <array>

namespace carvelle::props {

namespace {

using enum ActionCode;

// Every row made here edits the command's Target with the given editor kind.
PropertyRow SettingsRow(const char* name, EditorKind editor) {
    return TextEditorRow(name, editor, "[Settings]", CommandField(&TCommand::Target));
}

// The kind picks the parameter's name, editor and list source, and every case edits Target. Kinds
// with no case here, and unknown codes, get a disabled FileName row.
PropertyRow ParameterRow(std::uint8_t kind) {
    const FieldOf<std::string> target = CommandField(&TCommand::Target);
    switch (static_cast<ActionCode>(kind)) {
    case OpenRunFile:
        return SettingsRow("FileName(s)", EditorKind::FileAction);
    case VisitWebsite:
        return TextRow("WebSiteURL", target);
    case SendEmail:
        return TextRow("EmailAddress", target);
    case PlaySound:
        return FileRow("SoundFile", FilePicker::AnyFile, target);
    case PrintDocument:
        return FileRow("FileName", FilePicker::AnyFile, target);
    case ShowSubPage:
        return NameListRow("PageName", NameSource::SubPages, target);
    case BrowseFolder:
        return FileRow("Folder", FilePicker::Folder, target);
    case GotoPage:
        return NameListRow("PageName", NameSource::SubOrMainPages, target);
    case ShowPicture:
        return FileRow("ImageFile", FilePicker::Picture, target);
    case LaunchMediaFile:
        return FileRow("MediaFile", FilePicker::AnyFile, target);
    case LaunchSlideShow:
        return SettingsRow("Folder", EditorKind::SlideShowAction);
    case ShowMessage:
        return TextRow("Message", target);
    case CopyFilesThenOpen:
        return SettingsRow("File/Folder", EditorKind::CopyFileAction);
    // The media-control actions all name the object they act on, picked from the playable objects.
    case Play:
    case Stop:
    case Pause:
    case Previous:
    case Next:
    case FirstBack:
    case LastStep:
        return NameListRow("ObjectName", NameSource::PlayableObjects, target);
    case LoadFileWithObject:
        return SettingsRow("Object/File", EditorKind::LoadFileAction);
    case ShowHideObjects:
        return SettingsRow("Objects", EditorKind::ShowHide);
    case ActionGroup:
        return SettingsRow("Actions", EditorKind::ActionGroup);
    default:
        return DisabledRow(TextRow("FileName", target));
    }
}

PropertyRow ActionKindRow(const char* name) {
    // Copies the cached list, because the copy is moved into the row.
    std::vector<std::string> words(ActionNames());
    PropertyRow row = CustomChoiceRow(
        name, std::move(words),
        [](const RowTarget& target) { return ActionNameOfCode(CommandOf()(target)->ActionKind); },
        [](const RowTarget& target, const std::string& text) {
            // An unknown name is refused before the command is changed.
            const std::optional<std::uint8_t> code = ActionCodeOfName(text);
            TCommand& command = *CommandOf()(target);
            if (!code) {
                return ChoiceSet::Refused;
            }
            // Choosing the current kind again keeps its parameters instead of clearing them.
            if (*code == command.ActionKind) {
                return ChoiceSet::Unchanged;
            }
            // The old action's target means nothing to the new one.
            command.ActionKind = *code;
            command.Target.clear();
            command.Parameters.clear();
            command.Folder.clear();
            // CloseAfterAction is reset too, because the new kind may not allow it.
            command.CloseAfterAction = false;
            return ChoiceSet::Changed;
        });
    // Wraps the setter so that a real kind change asks for the rows to be rebuilt, because both
    // the parameter row and the enabled state of CloseAfterAction depend on the kind.
    row.Set = [set = row.Set](const RowTarget& target, const std::string& text) {
        EditOutcome outcome = set(target, text);
        outcome.RebuildRows = outcome.Changed;
        return outcome;
    };
    return row;
}

} // namespace

const std::vector<std::string>& ActionNames() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const std::uint8_t code : DesignerActionOrder()) {
            list.push_back(ActionName(code));
        }
        return list;
    }();
    return names;
}

std::optional<std::uint8_t> ActionCodeOfName(const std::string& name) {
    // A linear search over the designer order; a name not in that order yields nullopt.
    for (const std::uint8_t code : DesignerActionOrder()) {
        if (name == ActionName(code)) {
            return code;
        }
    }
    return std::nullopt;
}

std::string ActionNameOfCode(std::uint8_t code) {
    return ActionName(code);
}

std::vector<PropertyRow> ActionRows(const RowTarget& target) {
    const TCommand& command = *CommandOf()(target);
    std::vector<PropertyRow> rows;
    // Pages label the kind row "Start Action" and objects label it "ClickAction"; both edit the
    // same TCommand.
    rows.push_back(ActionKindRow(target.IsPage() ? "Start Action" : "ClickAction"));
    // The parameter row is chosen from the kind when the rows are built, which is why a kind
    // change triggers a rebuild.
    rows.push_back(ParameterRow(command.ActionKind));
    PropertyRow close = BooleanRow("CloseAfterAction", CommandField(&TCommand::CloseAfterAction));
    // CloseAfterAction stays shown but is disabled for kinds that do not close after acting.
    if (!ClosesAfterAction(command.ActionKind)) {
        close = DisabledRow(std::move(close));
    }
    rows.push_back(std::move(close));
    return rows;
}

} // namespace carvelle::props
