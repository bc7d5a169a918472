/*
 * Tests how a browser address is turned into an action by the keyword it contains, and how
 * ExplorerAddress resolves a target against the project folder.
 */
#include "actions/action_codes.h"
#include "actions/browser_command.h"

#include <gtest/gtest.h>

namespace carvelle {
namespace {

TEST(BrowserCommand, KeywordsGiveTheirActionAndTarget) {
    struct Case {
        const char* Address;
        ActionCode Code;
        const char* Target;
    };
    // Keywords are found anywhere in the address. OPEN, EMAIL's sibling file keywords SOUND and
    // PRINT, and OPEN itself get a leading backslash added to their target. BROWSE and GOTOPAGE
    // keep their target as written, and EXIT takes none.
    const Case cases[] = {
        {"about:blankCMD_OPEN=docs\\readme.pdf", ActionCode::OpenRunFile, "\\docs\\readme.pdf"},
        {"CMD_OPEN=\\setup.exe", ActionCode::OpenRunFile, "\\setup.exe"},
        {"mailto:x CMD_EMAIL=a@b.c", ActionCode::SendEmail, "a@b.c"},
        {"CMD_SOUND=click.wav", ActionCode::PlaySound, "\\click.wav"},
        {"CMD_PRINT=", ActionCode::PrintDocument, "\\"},
        {"x/CMD_BROWSEdocs", ActionCode::BrowseFolder, "docs"},
        {"CMD_EXITwhatever", ActionCode::CloseWindow, ""},
        {"CMD_GOTOPAGE=Second Page", ActionCode::ShowSubPage, "Second Page"},
        // The list's order decides, not the position in the address.
        {"CMD_EXIT CMD_OPEN=a.txt", ActionCode::OpenRunFile, "\\a.txt"},
    };
    for (const Case& c : cases) {
        const auto action = BrowserCommandAction(c.Address);
        ASSERT_TRUE(action) << c.Address;
        EXPECT_EQ(action->ActionKind, ActionKindOf(c.Code)) << c.Address;
        EXPECT_EQ(action->Target, c.Target) << c.Address;
    }
}

TEST(BrowserCommand, RunsPlainlyAndKeepsTargetsBounded) {
    // A 5000-character target is cut to 1000 characters, and the remaining fields get fixed
    // values.
    const auto action = BrowserCommandAction("CMD_GOTOPAGE=" + std::string(5000, 'p'));
    ASSERT_TRUE(action);
    EXPECT_EQ(action->Target.size(), 1000u);
    EXPECT_EQ(action->ShowCommand, 1);
    EXPECT_FALSE(action->CloseAfterAction);
    EXPECT_TRUE(action->Parameters.empty());
    EXPECT_TRUE(action->Folder.empty());
}

TEST(BrowserCommand, AddressesWithoutKeywordsNavigate) {
    // Keywords are matched with their letter case, so the lower-case "cmd_open" gives no action.
    // An empty address gives none either.
    for (const char* address : {"https://example.org/", "about:blank", "cmd_open=a.txt", ""}) {
        EXPECT_FALSE(BrowserCommandAction(address)) << address;
    }
}

TEST(ExplorerAddress, BackslashTargetsLieBelowTheProjectUnlessWeb) {
    // A target starting with one backslash is joined to the project folder. A relative path, a UNC
    // path, a web address or an empty target comes back unchanged.
    EXPECT_EQ(ExplorerAddress(2, "\\docs\\a.html", "C:\\cd"), "C:\\cd\\docs\\a.html");
    EXPECT_EQ(ExplorerAddress(0, "\\docs", "C:\\cd"), "C:\\cd\\docs");
    EXPECT_EQ(ExplorerAddress(2, "docs\\a.html", "C:\\cd"), "docs\\a.html");
    EXPECT_EQ(ExplorerAddress(1, "\\\\server\\page", "C:\\cd"), "\\\\server\\page");
    EXPECT_EQ(ExplorerAddress(1, "https://example.org", "C:\\cd"), "https://example.org");
    EXPECT_EQ(ExplorerAddress(2, "", "C:\\cd"), "");
}

} // namespace
} // namespace carvelle
