// The click action of an object and the start action of a page: the action's kind, the row of
// its parameter (named and edited after the kind) and "CloseAfterAction".

#include "actions/action_codes.h"
#include "property_row_kit.h"

#include <algorithm>
#include <array>

namespace carvelle::props {

namespace {

using enum ActionCode;

struct ActionWord {
    const char* Name;
    ActionCode Code;
};

const std::array<ActionWord, 29> kActionWords{{
    {"None", None},
    {"Open/Run File", OpenRunFile},
    {"Visit Website", VisitWebsite},
    {"Send Email", SendEmail},
    {"Print Document", PrintDocument},
    {"Copy File(s) then Open/Run", CopyFilesThenOpen},
    {"Show Picture", ShowPicture},
    {"Launch Media File", LaunchMediaFile},
    {"Launch Slide Show", LaunchSlideShow},
    {"Play Sound", PlaySound},
    {"Stop Sound", StopSound},
    {"Stop All Sound", StopAllSound},
    {"Goto Page", GotoPage},
    {"Show Sub Page", ShowSubPage},
    {"Show/Hide Enable/Disable Objects", ShowHideObjects},
    {"Load File with Object", LoadFileWithObject},
    {"Play", Play},
    {"Stop", Stop},
    {"Pause", Pause},
    {"Previous", Previous},
    {"Next", Next},
    {"First/Back", FirstBack},
    {"Last/Step", LastStep},
    {"Show Message", ShowMessage},
    {"Minimize", Minimize},
    {"Browse CD/Folder", BrowseFolder},
    {"Close Window", CloseWindow},
    {"Exit", Exit},
    {"Action Group", ActionGroup},
}};

bool ClosesAfterAction(std::uint8_t kind) {
    constexpr std::array<ActionCode, 10> kClosing{
        OpenRunFile, VisitWebsite,    SendEmail,       PrintDocument, BrowseFolder,
        ShowPicture, LaunchMediaFile, LaunchSlideShow, ShowMessage,   CopyFilesThenOpen};
    return std::any_of(kClosing.begin(), kClosing.end(),
                       [kind](ActionCode code) { return ActionKindOf(code) == kind; });
}

PropertyRow SettingsRow(const char* name, EditorKind editor) {
    return TextEditorRow(name, editor, "[Settings]", CommandField(&TCommand::Target));
}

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
    std::vector<std::string> words(ActionNames());
    PropertyRow row = CustomChoiceRow(
        name, std::move(words),
        [](const RowTarget& target) { return ActionNameOfCode(CommandOf()(target)->ActionKind); },
        [](const RowTarget& target, const std::string& text) {
            const std::optional<std::uint8_t> code = ActionCodeOfName(text);
            TCommand& command = *CommandOf()(target);
            if (!code) {
                return ChoiceSet::Refused;
            }
            if (*code == command.ActionKind) {
                return ChoiceSet::Unchanged;
            }
            // The old action's target means nothing to the new one.
            command.ActionKind = *code;
            command.Target.clear();
            command.Parameters.clear();
            command.Folder.clear();
            command.CloseAfterAction = false;
            return ChoiceSet::Changed;
        });
    row.Set = [set = row.Set](const RowTarget& target, const std::string& text) {
        EditOutcome outcome = set(target, text);
        outcome.RebuildRows = outcome.Changed;
        return outcome;
    };
    return row;
}

} // namespace

const std::vector<std::string>& ActionNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const ActionWord& word : kActionWords) {
            list.emplace_back(word.Name);
        }
        return list;
    }();
    return names;
}

std::optional<std::uint8_t> ActionCodeOfName(const std::string& name) {
    for (const ActionWord& word : kActionWords) {
        if (name == word.Name) {
            return ActionKindOf(word.Code);
        }
    }
    return std::nullopt;
}

std::string ActionNameOfCode(std::uint8_t code) {
    for (const ActionWord& word : kActionWords) {
        if (ActionKindOf(word.Code) == code) {
            return word.Name;
        }
    }
    return {};
}

std::vector<PropertyRow> ActionRows(const RowTarget& target) {
    const TCommand& command = *CommandOf()(target);
    std::vector<PropertyRow> rows;
    rows.push_back(ActionKindRow(target.IsPage() ? "Start Action" : "ClickAction"));
    rows.push_back(ParameterRow(command.ActionKind));
    PropertyRow close = BooleanRow("CloseAfterAction", CommandField(&TCommand::CloseAfterAction));
    if (!ClosesAfterAction(command.ActionKind)) {
        close = DisabledRow(std::move(close));
    }
    rows.push_back(std::move(close));
    return rows;
}

} // namespace carvelle::props
