/*
 * Checks when an installer entry on the medium should run. ViewerExtension cuts the extension out
 * of a free-text file type. InstallerWanted runs an entry marked Always, or one marked NoViewer
 * when the lookup reports no program for that extension. In both cases the entry's program must
 * exist under the project directory.
 */
#include "project/installer_rules.h"

#include "test_support.h"

namespace carvelle {
namespace {

TEST(InstallerRules, TheViewerExtensionIsCutFromTheFileType) {
    // The extension starts at the first "." and ends before a space or "(". Text without a dot
    // gives an empty extension.
    const std::pair<const char*, const char*> cases[] = {
        {".pdf (Adobe Acrobat Document)", ".pdf"},
        {".doc", ".doc"},
        {"Video .avi(clip)", ".avi"},
        {".tar.gz archive", ".tar.gz"},
        {"no extension", ""},
        {"", ""},
    };
    for (const auto& [fileType, extension] : cases) {
        EXPECT_EQ(ViewerExtension(fileType), extension) << fileType;
    }
}

TEST(InstallerRules, RunsAlwaysOrWhenNoViewerIsRegistered) {
    test::TempDir project;
    test::WriteFile(project.Path() / "Reader" / "setup.sh", "#!/bin/sh\n");
    std::vector<std::string> asked;
    std::string registered;
    // Records each extension asked for and returns the registered program. An empty result means
    // no viewer is registered.
    const auto lookup = [&](const std::string& extension) {
        asked.push_back(extension);
        return registered;
    };
    TInstallWare entry;
    entry.Executable = "\\Reader\\setup.sh";
    entry.When = InstallWhen::NoViewer;
    entry.FileType = ".pdf (Adobe Acrobat Document)";

    EXPECT_TRUE(InstallerWanted(entry, project.String(), lookup));
    // The lookup gets only the cut-down extension, not the whole file type.
    EXPECT_EQ(asked, std::vector<std::string>{".pdf"});
    registered = "okular %U";
    EXPECT_FALSE(InstallerWanted(entry, project.String(), lookup));

    entry.When = InstallWhen::Always;
    EXPECT_TRUE(InstallerWanted(entry, project.String(), lookup));
    // 2 is neither Always nor NoViewer, so the entry is not run.
    entry.When = 2;
    EXPECT_FALSE(InstallerWanted(entry, project.String(), lookup));

    // Without a "." in the file type, or without its program on the medium, it is skipped.
    registered.clear();
    entry.When = InstallWhen::NoViewer;
    entry.FileType = "PDF";
    // "PDF" has no dot, so no extension is looked up and the entry is skipped.
    EXPECT_FALSE(InstallerWanted(entry, project.String(), lookup));
    entry.FileType = ".pdf";
    entry.Executable = "\\Reader\\missing.sh";
    EXPECT_FALSE(InstallerWanted(entry, project.String(), lookup));
    entry.Executable.clear();
    EXPECT_FALSE(InstallerWanted(entry, project.String(), lookup));
    // Authored on Windows: the letter case of the medium does not matter.
    entry.Executable = "\\READER\\SETUP.SH";
    EXPECT_TRUE(InstallerWanted(entry, project.String(), lookup));
}

} // namespace
} // namespace carvelle
