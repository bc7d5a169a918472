/*
 * Keeps one table of action kinds, each with its designer name, target-field label and way of
 * editing the target, and answers lookups by an action's stored byte code. Table entries are
 * compared through ActionKindOf, so callers pass the byte rather than an ActionCode. Unknown codes
 * get fixed fallbacks: an empty name, the label "FileName" and Disabled editing.
 * DesignerActionOrder exports the table's order as byte codes, so moving a row changes the order
 * the designer offers.
 */
#include "action_names.h"

#include "action_codes.h"

#include <algorithm>
#include <array>

namespace carvelle {

namespace {

using enum ActionCode;

// Each row pairs a kind with its display name, the label of its target field and how the designer
// edits that target.
struct KindWords {
    ActionCode Code;
    const char* Name;
    const char* TargetLabel;
    TargetEditing Editing;
};

// In the designer's order.
const std::array<KindWords, 29> kKinds{{
    {None, "None", "FileName", TargetEditing::Disabled},
    {OpenRunFile, "Open/Run File", "FileName(s)", TargetEditing::Settings},
    {VisitWebsite, "Visit Website", "WebSiteURL", TargetEditing::Text},
    {SendEmail, "Send Email", "EmailAddress", TargetEditing::Text},
    {PrintDocument, "Print Document", "FileName", TargetEditing::TextOrPicked},
    {CopyFilesThenOpen, "Copy File(s) then Open/Run", "File/Folder", TargetEditing::Settings},
    {ShowPicture, "Show Picture", "ImageFile", TargetEditing::TextOrPicked},
    {LaunchMediaFile, "Launch Media File", "MediaFile", TargetEditing::TextOrPicked},
    {LaunchSlideShow, "Launch Slide Show", "Folder", TargetEditing::Settings},
    {PlaySound, "Play Sound", "SoundFile", TargetEditing::TextOrPicked},
    {StopSound, "Stop Sound", "FileName", TargetEditing::Disabled},
    {StopAllSound, "Stop All Sound", "FileName", TargetEditing::Disabled},
    {GotoPage, "Goto Page", "PageName", TargetEditing::PageList},
    {ShowSubPage, "Show Sub Page", "PageName", TargetEditing::PageList},
    {ShowHideObjects, "Show/Hide Enable/Disable Objects", "Objects", TargetEditing::Settings},
    {LoadFileWithObject, "Load File with Object", "Object/File", TargetEditing::Settings},
    {Play, "Play", "ObjectName", TargetEditing::PlayerList},
    {Stop, "Stop", "ObjectName", TargetEditing::PlayerList},
    {Pause, "Pause", "ObjectName", TargetEditing::PlayerList},
    {Previous, "Previous", "ObjectName", TargetEditing::PlayerList},
    {Next, "Next", "ObjectName", TargetEditing::PlayerList},
    {FirstBack, "First/Back", "ObjectName", TargetEditing::PlayerList},
    {LastStep, "Last/Step", "ObjectName", TargetEditing::PlayerList},
    {ShowMessage, "Show Message", "Message", TargetEditing::Text},
    {Minimize, "Minimize", "FileName", TargetEditing::Disabled},
    {BrowseFolder, "Browse CD/Folder", "Folder", TargetEditing::TextOrPicked},
    {CloseWindow, "Close Window", "FileName", TargetEditing::Disabled},
    {Exit, "Exit", "FileName", TargetEditing::Disabled},
    {ActionGroup, "Action Group", "Actions", TargetEditing::Disabled},
}};

// This is a linear search over the 29 rows, returning the first row whose converted code matches.
// It returns null when no row does.
const KindWords* Find(std::uint8_t code) {
    const auto* found = std::find_if(kKinds.begin(), kKinds.end(), [code](const KindWords& kind) {
        return ActionKindOf(kind.Code) == code;
    });
    return found == kKinds.end() ? nullptr : found;
}

} // namespace

const std::vector<std::uint8_t>& DesignerActionOrder() {
    // The list is built once, on the first call. It has one byte per row, in table order, so
    // "Action Group" is last.
    static const std::vector<std::uint8_t> order = [] {
        std::vector<std::uint8_t> codes;
        for (const KindWords& kind : kKinds) {
            codes.push_back(ActionKindOf(kind.Code));
        }
        return codes;
    }();
    return order;
}

std::string ActionName(std::uint8_t code) {
    const KindWords* kind = Find(code);
    // The row's C string becomes a std::string; an unknown code gives an empty name.
    return kind ? kind->Name : "";
}

std::string ActionTargetLabel(std::uint8_t code) {
    const KindWords* kind = Find(code);
    // An unknown code falls back to "FileName", the label most rows use.
    return kind ? kind->TargetLabel : "FileName";
}

TargetEditing TargetEditingOf(std::uint8_t code) {
    const KindWords* kind = Find(code);
    // An unknown code is treated as having no target.
    return kind ? kind->Editing : TargetEditing::Disabled;
}

std::string TargetSummary(std::uint8_t code, const std::string& target) {
    // For a Settings kind, OpenRunFile with target "a.exe" shows "[Settings]", and with an empty
    // target shows "[None]". Every other kind shows its target unchanged.
    if (TargetEditingOf(code) == TargetEditing::Settings) {
        return target.empty() ? "[None]" : "[Settings]";
    }
    return target;
}

bool ClosesAfterAction(std::uint8_t code) {
    // These are the ten kinds for which "Close After Action" applies; a code matching none of
    // them, unknown codes included, gives false.
    constexpr std::array<ActionCode, 10> kClosing{
        OpenRunFile, VisitWebsite,    SendEmail,       PrintDocument, BrowseFolder,
        ShowPicture, LaunchMediaFile, LaunchSlideShow, ShowMessage,   CopyFilesThenOpen};
    return std::any_of(kClosing.begin(), kClosing.end(),
                       [code](ActionCode closing) { return ActionKindOf(closing) == code; });
}

} // namespace carvelle
