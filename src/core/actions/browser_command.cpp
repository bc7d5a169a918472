/*
 * Turns a web address clicked in a page's browser into a player action when the address contains
 * one of the CMD_ keywords. It also builds the address an explorer object opens from its target.
 * BrowserCommandAction tries the keywords in list order and takes the text after the first one
 * found as the target. ExplorerAddress joins targets that begin with a backslash to the project
 * folder.
 */
#include "browser_command.h"

#include "actions/action_codes.h"

#include <array>

namespace carvelle {

namespace {

struct Keyword {
    std::string_view Text;
    ActionCode Code;
    // When set, the target is given a leading backslash, the form ExplorerAddress joins to the
    // project folder.
    bool LeadingBackslash;
};

// The first keyword of this list found anywhere in the address decides.
constexpr std::array<Keyword, 7> kKeywords{{
    {"CMD_OPEN=", ActionCode::OpenRunFile, true},
    {"CMD_EMAIL=", ActionCode::SendEmail, false},
    {"CMD_SOUND=", ActionCode::PlaySound, true},
    {"CMD_PRINT=", ActionCode::PrintDocument, true},
    {"CMD_BROWSE", ActionCode::BrowseFolder, false},
    {"CMD_EXIT", ActionCode::CloseWindow, false},
    {"CMD_GOTOPAGE=", ActionCode::ShowSubPage, false},
}};

// At most this many characters after the keyword become the target.
constexpr std::size_t kMaxTarget = 1000;
// This explorer type's targets are never joined to the project folder.
constexpr std::uint8_t kWebSite = 1;

} // namespace

std::optional<TCommand> BrowserCommandAction(std::string_view address) {
    for (const Keyword& keyword : kKeywords) {
        // The search is case-sensitive and may find the keyword anywhere in the address, not only
        // at its start.
        const std::size_t at = address.find(keyword.Text);
        if (at == std::string_view::npos) {
            continue;
        }
        TCommand action;
        action.ActionKind = ActionKindOf(keyword.Code);
        action.ShowCommand = 1;
        // Only CMD_EXIT takes no target. A keyword without '=', such as CMD_BROWSE, takes whatever
        // follows it, which is empty when it ends the address.
        if (keyword.Code != ActionCode::CloseWindow) {
            std::string target(address.substr(at + keyword.Text.size(), kMaxTarget));
            // For example, "app:CMD_OPEN=docs\a.pdf" gives the target "\docs\a.pdf". An empty
            // target becomes "\".
            if (keyword.LeadingBackslash && (target.empty() || target.front() != '\\')) {
                target.insert(target.begin(), '\\');
            }
            action.Target = std::move(target);
        }
        return action;
    }
    return std::nullopt;
}

std::string ExplorerAddress(std::uint8_t explorerType, const std::string& target,
                            const std::string& projectFolder) {
    if (target.empty()) {
        return {};
    }
    // For example, with a type other than website, target "\setup.exe" and project folder
    // "C:\disc", the result is "C:\disc\setup.exe". Targets without a leading backslash are
    // returned unchanged.
    if (explorerType != kWebSite && target.front() == '\\') {
        return projectFolder + target;
    }
    return target;
}

} // namespace carvelle
