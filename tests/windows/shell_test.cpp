/*
 * Exercises the Windows shell layer: `CurrentShell().Execute` is given a `ShellRequest` and its
 * `ShellResult` and side effects are checked, while `ParseOpenCommand`, `ShellParameters` and
 * `IsRunnableProgram` are checked on registry-style commands and files. Tests that touch the disk
 * work inside a `TempFolder`, which is removed with its contents when the test ends.
 */
#include "platform/program_lookup.h"
#include "platform/shell.h"
#include "platform/system_paths.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace carvelle {
namespace {

namespace fs = std::filesystem;

// `u8string` yields `char8_t`, so its bytes are copied into a plain `std::string` for the narrow
// UTF-8 interfaces under test.
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Binary mode keeps the `"\r\n"` that cmd writes. A file that is missing reads as an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Win32Shell, StartsAProgramInTheWorkingFolderAndWaitsForIt) {
    testing::TempFolder temp;
    // The space and the non-ASCII letter make the working folder pass through quoting and UTF-8 to
    // wide conversion.
    const fs::path folder = temp.Root() / L"Ordner \u00E4";
    fs::create_directory(folder);
    // cmd writes into its working folder; with Wait the file is there when the call returns.
    const ShellRequest request{"open",       "cmd.exe", "/c echo started> out.txt",
                               Utf8(folder), 0,         true};
    EXPECT_EQ(CurrentShell().Execute(request), ShellResult::Success);
    // No blank stands before `>` in the echo, so the line holds exactly "started" plus CRLF.
    EXPECT_EQ(ReadText(folder / "out.txt"), "started\r\n");
}

TEST(Win32Shell, FailuresGiveTheShellsCodes) {
    testing::TempFolder temp;
    const std::string root = Utf8(temp.Root());
    const struct {
        ShellRequest request;
        int expected;
    } cases[] = {
        {{"open", root + "\\missing.exe", "", "", 1, false}, ShellResult::FileNotFound},
        {{"open", root + "\\nowhere\\a.exe", "", "", 1, false}, ShellResult::PathNotFound},
        {{"open", "cmd.exe", "/c exit", root + "\\nowhere", 1, false}, ShellResult::PathNotFound},
        {{"open", "", "", "", 1, false}, ShellResult::FileNotFound},
    };
    // Streaming `File` names the failing case. A missing file in an existing folder, or an empty
    // file, gives `FileNotFound`. A missing folder, whether in the file's path or as the working
    // folder, gives `PathNotFound`.
    for (const auto& c : cases) {
        EXPECT_EQ(CurrentShell().Execute(c.request), c.expected) << c.request.File;
    }
}

TEST(Win32Shell, TheDryRunRecordsInsteadOfStarting) {
    testing::TempFolder temp;
    const fs::path record = temp.Root() / L"r\u00E9cord.txt";
    const std::string recordText = Utf8(record);
    // With `CARVELLE_DRY_RUN` set to a file, `Execute` appends the request there as one
    // tab-separated line. The accented name covers a wide environment value.
    ASSERT_EQ(_wputenv_s(L"CARVELLE_DRY_RUN", record.c_str()), 0);
    const ShellRequest request{"open", "cmd.exe", "/c echo x> ran.txt", Utf8(temp.Root()), 1, true};
    const int result = CurrentShell().Execute(request);
    // Cleared before any check runs, so later tests in this process start programs for real.
    _wputenv_s(L"CARVELLE_DRY_RUN", L"");
    EXPECT_EQ(result, ShellResult::Success);
    // The record holds verb, file, arguments and working folder, then the number and the wait
    // flag, with true written as `1`.
    EXPECT_EQ(ReadText(record),
              "open\tcmd.exe\t/c echo x> ran.txt\t" + Utf8(temp.Root()) + "\t1\t1\n");
    // No `ran.txt` shows that cmd never ran.
    EXPECT_FALSE(fs::exists(temp.Root() / "ran.txt"));
}

TEST(Win32ProgramLookup, RegistryCommandsBecomeAProgramAndItsArguments) {
    const std::string notepad =
        Utf8(fs::path(testing::EnvironmentValue(L"windir")) / "notepad.exe");
    ASSERT_TRUE(fs::exists(fs::path(testing::EnvironmentValue(L"windir")) / "notepad.exe"));
    // The quotes around the program are dropped, `/p` is kept, and `"%1"` becomes the
    // `kDocumentArgument` placeholder.
    const OpenProgram quoted = ParseOpenCommand("\"" + notepad + "\" /p \"%1\"");
    EXPECT_EQ(quoted.Program, notepad);
    EXPECT_EQ(quoted.Arguments, (std::vector<std::string>{"/p", kDocumentArgument}));
    // A bare name is searched for; a command without a placeholder gets the document last.
    const OpenProgram bare = ParseOpenCommand("notepad");
    EXPECT_FALSE(bare.Program.empty());
    EXPECT_EQ(bare.Arguments, (std::vector<std::string>{kDocumentArgument}));
    // %L is the document as well; %* and further numbered files go.
    EXPECT_EQ(ParseOpenCommand(notepad + " %L %*").Arguments,
              (std::vector<std::string>{kDocumentArgument}));
    // A program that cannot be found, or an empty command, leaves `Program` empty.
    EXPECT_TRUE(ParseOpenCommand("no-such-program-anywhere.exe %1").Program.empty());
    EXPECT_TRUE(ParseOpenCommand("").Program.empty());
    // The placeholder takes the document's place and is quoted because the path holds a space.
    EXPECT_EQ(ShellParameters(quoted.Arguments, "C:\\a b\\c.txt"), "/p \"C:\\a b\\c.txt\"");
}

TEST(Win32ProgramLookup, OnlyImagesTheLoaderTakesRunByThemselves) {
    testing::TempFolder temp;
    std::ofstream(temp.Root() / "renamed.exe") << "not a program";
    std::ofstream(temp.Root() / "setup.bat") << "@echo off";
    std::ofstream(temp.Root() / "readme.txt") << "text";
    // The test binary and a batch file count as runnable. A text file named `.exe`, a `.txt` file
    // and a folder do not.
    EXPECT_TRUE(IsRunnableProgram(ExecutablePath()));
    EXPECT_TRUE(IsRunnableProgram(Utf8(temp.Root() / "setup.bat")));
    EXPECT_FALSE(IsRunnableProgram(Utf8(temp.Root() / "renamed.exe")));
    EXPECT_FALSE(IsRunnableProgram(Utf8(temp.Root() / "readme.txt")));
    EXPECT_FALSE(IsRunnableProgram(Utf8(temp.Root())));
}

} // namespace
} // namespace carvelle
