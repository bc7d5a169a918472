#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace carvelle {

// The action kinds as the designer offers them, in its own order; "Action Group" comes last so
// that the action editor can leave it out (groups do not nest).
const std::vector<std::uint8_t>& DesignerActionOrder();

// "Open/Run File", ...; empty for a code outside the table.
std::string ActionName(std::uint8_t code);

// The name of the target field of a kind ("FileName(s)", "WebSiteURL", ...).
std::string ActionTargetLabel(std::uint8_t code);

// How the designer edits a kind's target.
enum class TargetEditing {
    Settings,     // read-only "[Settings]"/"[None]", edited in the kind's dialog
    Text,         // free text
    TextOrPicked, // free text, or picked by "..."
    PageList,     // a page name from a list
    PlayerList,   // a MediaPlayer or SlideShow object name from a list
    Disabled,     // no target
};
TargetEditing TargetEditingOf(std::uint8_t code);

// What lists and grids show for a target: "[Settings]"/"[None]" for kinds edited in a dialog,
// otherwise the target itself.
std::string TargetSummary(std::uint8_t code, const std::string& target);

// Whether "Close After Action" applies to the kind: the actions that leave the page's work
// done (opening, visiting, showing, copying).
bool ClosesAfterAction(std::uint8_t code);

} // namespace carvelle
