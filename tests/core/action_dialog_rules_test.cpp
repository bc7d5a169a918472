/*
 * Checks the rules behind the action and installer dialogs and the table of action names. They
 * cover recognising autorun.exe, making a chosen path relative to the project, taking a file's
 * folder, and refusing and normalising installer entries. The text forms of codes and targets are
 * checked as well.
 */
#include "actions/action_codes.h"
#include "actions/action_names.h"
#include "actions/dialog_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace carvelle {
namespace {

TEST(ActionDialogRules, AutorunIsRecognisedWithOrWithoutBackslashInAnyCase) {
    // Surrounding spaces, one leading backslash and any letter case are accepted.
    for (const char* name : {"autorun.exe", "\\AUTORUN.EXE", " \\AutoRun.Exe "}) {
        EXPECT_TRUE(IsAutorunExe(name)) << name;
    }
    // A folder before the name, a suffix after it, a doubled backslash or an empty name are all
    // rejected.
    for (const char* name : {"\\bin\\autorun.exe", "autorun.exe.bak", "\\\\autorun.exe", ""}) {
        EXPECT_FALSE(IsAutorunExe(name)) << name;
    }
}

TEST(ActionDialogRules, ProjectRelativePathsStayInsideTheProject) {
    struct Case {
        const char* Project;
        const char* Chosen;
        std::optional<std::string> Expected;
    };
    // Results use backslashes with one leading backslash, whatever separators the inputs use. A
    // chosen path equal to the project folder gives a lone backslash.
    const Case cases[] = {
        {"/cd", "/cd/setup.exe", "\\setup.exe"},
        {"/cd/", "/cd/docs/a.pdf", "\\docs\\a.pdf"},
        {"C:\\CD", "c:\\cd\\Docs\\A.pdf", "\\Docs\\A.pdf"}, // letter case ignored, kept
        {"/cd", "/cd", "\\"},
        {"/cd", "/cdrom/x.exe", std::nullopt}, // a longer sibling is not inside
        {"/cd", "/other/x.exe", std::nullopt},
        {"", "/x.exe", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProjectRelativePath(c.Project, c.Chosen), c.Expected) << c.Chosen;
    }
}

TEST(ActionDialogRules, FolderOfFileKeepsItsTrailingBackslash) {
    EXPECT_EQ(FolderOfFile("\\docs\\a.exe"), "\\docs\\");
    EXPECT_EQ(FolderOfFile("\\a.exe"), "\\");
    EXPECT_EQ(FolderOfFile("a.exe"), "");
}

TEST(ActionDialogRules, InstallerChecksComeInOrderAndTheEntryIsStoredNormalised) {
    // Autorun is refused before the empty-executable check. A file type is demanded only when the
    // second argument is true.
    EXPECT_EQ(CheckInstaller("autorun.exe", true, ""), InstallerRefusal::Autorun);
    EXPECT_EQ(CheckInstaller("  ", true, ""), InstallerRefusal::NoExecutable);
    EXPECT_EQ(CheckInstaller("a.exe", true, " "), InstallerRefusal::NoFileType);
    EXPECT_EQ(CheckInstaller("a.exe", false, ""), InstallerRefusal::None);

    TInstallWare installer;
    installer.Executable = " a.exe ";
    installer.StartFolder = "\\bin ";
    installer.FileType = " pdf";
    installer.ReservedText = "x";
    installer.ReservedValue = 3;
    // Storing trims every field, puts a backslash before the executable and a dot before the file
    // type, and clears both reserved fields.
    const TInstallWare stored = StoredInstaller(installer);
    EXPECT_EQ(stored.Executable, "\\a.exe");
    EXPECT_EQ(stored.StartFolder, "\\bin");
    EXPECT_EQ(stored.FileType, ".pdf");
    EXPECT_EQ(stored.ReservedText, "");
    EXPECT_EQ(stored.ReservedValue, 0);
    EXPECT_EQ(StoredInstaller(TInstallWare{}).Executable, ""); // empty stays empty
}

TEST(ActionDialogRules, CopyMessageTypeIsZeroOnlyForOk) {
    EXPECT_EQ(CopyMessageTypeText(0), "0");
    EXPECT_EQ(CopyMessageTypeText(1), "1");
    // Every value other than zero, negatives included, gives "1".
    EXPECT_EQ(CopyMessageTypeText(-1), "1");
    EXPECT_EQ(CopyMessageTypeText(5), "1");
}

TEST(ActionNames, EveryCodeHasItsNameOnceAndGroupComesLast) {
    const auto& order = DesignerActionOrder();
    // Codes 0 to 28 give 29 kinds, each listed once; code 29 has no name.
    ASSERT_EQ(order.size(), 29u);
    EXPECT_EQ(order.back(), ActionKindOf(ActionCode::ActionGroup));
    for (std::uint8_t code = 0; code <= 28; ++code) {
        EXPECT_EQ(std::count(order.begin(), order.end(), code), 1) << int(code);
        EXPECT_FALSE(ActionName(code).empty());
    }
    EXPECT_EQ(ActionName(29), "");
    EXPECT_EQ(ActionTargetLabel(200), "FileName");
    // Kind 17 shows only whether a target is set, while kind 2 shows the target as written.
    EXPECT_EQ(TargetSummary(17, ""), "[None]");
    EXPECT_EQ(TargetSummary(17, "x"), "[Settings]");
    EXPECT_EQ(TargetSummary(2, "http://a"), "http://a");
}

} // namespace
} // namespace carvelle
