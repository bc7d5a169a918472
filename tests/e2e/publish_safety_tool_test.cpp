// carvelle-tool's publish and stamp as a hostile or unlucky user meets them: links in the
// project, damaged files, read-only files of another owner, page names that climb out. Nothing
// outside the destination or the project is ever written, and every refusal names its file.
#include "e2e_support.h"
#include "project/project_file.h"
#include "tree_snapshot.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using carvelle::e2e::Bin;
using carvelle::e2e::RunTool;
using carvelle::test::ExecutableBit;
using carvelle::test::TreeSnapshot;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A one-image icon file.
std::string IconFile() {
    std::string icon("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0\x28\0\0\0\x16\0\0\0", 22);
    return icon + std::string(40, '\x33');
}

int Tool(const QStringList& arguments, std::string& errors) {
    QString text;
    const int code = RunTool(arguments, &text);
    errors = text.toStdString();
    return code;
}

QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

class PublishSafetyToolTest : public ::testing::Test {
protected:
    QTemporaryDir scratch;
    fs::path dir = scratch.path().toStdString();
    fs::path cd = dir / "cd";
    fs::path outside = dir / "outside";
    std::string errors;

    void SetUp() override {
        ASSERT_EQ(Tool({QStringLiteral("sample"), Q(cd)}, errors), 0) << errors;
        Write(outside / "victim", "someone else's file");
        Write(outside / "victim.ico", "someone else's icon");
    }
};

// The project's player is a link to a file outside: the save puts a real player in its place,
// the medium carries it, and the file outside stays as it was; a player chosen on the command
// line does not go through such a link either.
TEST_F(PublishSafetyToolTest, APlayerLinkIsReplacedAndTheMediumAlwaysCarriesAPlayer) {
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "--player" : "the project's player");
        fs::remove(cd / "autorun.exe");
        fs::create_symlink(outside / "victim", cd / "autorun.exe");
        const fs::path out = dir / (chosen ? "chosen" : "medium");
        QStringList arguments{QStringLiteral("publish"), Q(cd), QStringLiteral("--folder"), Q(out)};
        if (chosen) {
            arguments << QStringLiteral("--player") << Bin("carvelle");
        }
        ASSERT_EQ(Tool(arguments, errors), 0) << errors;
        EXPECT_EQ(Read(outside / "victim"), "someone else's file");
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(cd / "autorun.exe")));
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(out / "autorun.exe")));
        EXPECT_NE(fs::status(out / "autorun.exe").permissions() & fs::perms::owner_exec,
                  fs::perms::none);
        EXPECT_EQ(Read(out / "autorun.exe").substr(0, 4), "\x7F"
                                                          "ELF");
    }
}

// The Linux player's stamp writes "autorun.ico" as a new file: a link of that name is
// replaced; and with a damaged version block, nothing at all is written.
TEST_F(PublishSafetyToolTest, StampingReplacesAnIconLinkAndNeverHalfStamps) {
    const fs::path medium = dir / "medium";
    fs::create_directories(medium);
    const fs::path player = medium / "autorun.exe";
    fs::copy_file(Bin("carvelle").toStdString(), player);
    Write(dir / "chosen.ico", IconFile());
    fs::create_symlink(outside / "victim.ico", medium / "autorun.ico");

    ASSERT_EQ(
        Tool({"stamp", Q(player), "--icon", Q(dir / "chosen.ico"), "--company", "ACME"}, errors), 0)
        << errors;
    EXPECT_EQ(Read(outside / "victim.ico"), "someone else's icon");
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(medium / "autorun.ico")));
    EXPECT_EQ(Read(medium / "autorun.ico"), IconFile());

    // "LegalCopyright" renamed in the version block, as UTF-16.
    std::string bytes = Read(player);
    const std::string key("L\0e\0g\0a\0l\0C\0o\0p\0y\0r\0i\0g\0h\0t\0", 28);
    const std::size_t at = bytes.find(key);
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'X';
    Write(player, bytes);
    fs::remove(medium / "autorun.ico");
    Write(dir / "other.ico", IconFile() + "more");
    EXPECT_EQ(
        Tool({"stamp", Q(player), "--icon", Q(dir / "other.ico"), "--company", "Other"}, errors),
        1);
    EXPECT_NE(errors.find("\"" + player.string() +
                          "\", Resource update error: Unexpected "
                          "version resource format (1)"),
              std::string::npos)
        << errors;
    EXPECT_EQ(Read(player), bytes);
    EXPECT_FALSE(fs::exists(fs::symlink_status(medium / "autorun.ico")));
}

// Every refusal of stamp names the file at fault, also when --icon makes two candidates.
TEST_F(PublishSafetyToolTest, StampRefusalsNameTheirFile) {
    const fs::path player = dir / "player";
    fs::copy_file(Bin("carvelle").toStdString(), player);
    Write(dir / "chosen.ico", IconFile());
    fs::create_directories(dir / "folder.ico");
    fs::create_directories(dir / "folder.exe");
    Write(dir / "truncated", Read(player).substr(0, 100));
    struct Case {
        QStringList arguments;
        fs::path blamed;
        const char* says;
    };
    const Case cases[] = {
        {{"stamp", Q(dir / "folder.exe"), "--icon", Q(dir / "chosen.ico")},
         dir / "folder.exe",
         "Is a directory"},
        {{"stamp", Q(player), "--icon", Q(dir / "folder.ico")},
         dir / "folder.ico",
         "Is a directory"},
        {{"stamp", Q(player), "--icon", Q(dir / "missing.ico")},
         dir / "missing.ico",
         "No such file or directory"},
        {{"stamp", Q(dir / "truncated"), "--icon", Q(dir / "chosen.ico")},
         dir / "truncated",
         "No resources (1)"},
        {{"version", Q(dir / "folder.exe")}, dir / "folder.exe", "Is a directory"},
    };
    const std::string before = Read(player);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(Tool(c.arguments, errors), 1);
        EXPECT_NE(errors.find("\"" + c.blamed.string() + "\", "), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    }
    EXPECT_EQ(Read(player), before);
    EXPECT_FALSE(fs::exists(dir / "autorun.ico"));
}

// Another user may not stamp a read-only executable of ours: a Windows executable and the
// Linux player are refused alike, the file keeps its bytes, owner and group.
TEST_F(PublishSafetyToolTest, ReadOnlyExecutablesOfAnotherOwnerAreRefusedAlike) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs to start the tool as another user";
    }
    // A folder everyone may write to, on a path everyone may walk.
    const fs::path shared = dir / "shared";
    fs::create_directories(shared);
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(shared, fs::perms::all);
    const fs::path candidates[] = {shared / "windows.exe", shared / "linux-player"};
    fs::copy_file(fs::path(CARVELLE_FIXTURES) / "pe" / "version32.exe", candidates[0]);
    fs::copy_file(Bin("carvelle").toStdString(), candidates[1]);
    for (const fs::path& file : candidates) {
        SCOPED_TRACE(file.string());
        fs::permissions(file,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const std::string before = Read(file);
        QProcess process;
        process.start(QStringLiteral("setpriv"),
                      {"--reuid=65534", "--regid=65534", "--clear-groups", Bin("carvelle-tool"),
                       "stamp", Q(file), "--company", "Someone else"});
        ASSERT_TRUE(process.waitForFinished(60000));
        const std::string said = process.readAllStandardError().toStdString();
        if (said.find("Permission denied") != std::string::npos &&
            said.find(file.string()) == std::string::npos) {
            // The tool itself could not be started by that user (a private build folder).
            ASSERT_NE(said.find("setpriv"), std::string::npos) << said;
            GTEST_SKIP() << "the build folder is not open to other users";
        }
        EXPECT_EQ(process.exitCode(), 1) << said;
        EXPECT_NE(said.find("\"" + file.string() + "\", Permission denied"), std::string::npos)
            << said;
        EXPECT_EQ(Read(file), before);
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 0u);
        EXPECT_EQ(info.st_gid, 0u);
    }
}

// A page list naming "../../outside/evil" would show, delete and publish a page outside the
// project: opening refuses it with the reader's numbered error, and nothing is written.
TEST_F(PublishSafetyToolTest, PageNamesThatClimbOutOfTheProjectAreRefused) {
    Write(outside / "evil.pg", "someone else's file");
    const std::string sourceFile =
        cd.string() + carvelle::kSourceFolderName + "\\" + carvelle::kSourceFileName;
    carvelle::ProjectHeader header;
    ASSERT_TRUE(carvelle::ReadProjectFile(sourceFile, header));
    header.Pages.push_back({"../../outside/evil", 0, 0, "../../outside/evil", false});
    ASSERT_TRUE(carvelle::WriteProjectFile(sourceFile, header));
    const auto before = TreeSnapshot(dir, ExecutableBit::Compared);
    EXPECT_EQ(Tool({"publish", Q(cd), "--folder", Q(dir / "out")}, errors), 1);
    EXPECT_NE(errors.find("A page name is not a plain file name"), std::string::npos) << errors;
    EXPECT_NE(errors.find("/1071)."), std::string::npos) << errors;
    EXPECT_EQ(TreeSnapshot(dir, ExecutableBit::Compared), before);
}

// The image holds what the folder gets: links inside the project followed, links outside,
// pipes and dangling links left out; a project named through a link is published too.
TEST_F(PublishSafetyToolTest, DiscImageHoldsWhatTheFolderGets) {
    CARVELLE_SKIP_WITHOUT("xorriso");
    Write(cd / "docs" / "manual.txt", "manual");
    fs::create_directory_symlink(cd / "docs", cd / "docs-again");
    fs::create_symlink(cd / "docs" / "manual.txt", cd / "manual-link.txt");
    fs::create_symlink(outside / "victim", cd / "outside-file");
    fs::create_directory_symlink(outside, cd / "outside-folder");
    fs::create_symlink(cd / "nowhere", cd / "dangling");
    ASSERT_EQ(::mkfifo((cd / "pipe").c_str(), 0600), 0);
    fs::create_directory_symlink(cd, dir / "cd-link");

    ASSERT_EQ(Tool({"publish", Q(cd), "--folder", Q(dir / "folder")}, errors), 0) << errors;
    ASSERT_EQ(Tool({"publish", Q(dir / "cd-link"), "--iso", Q(dir / "menu.iso")}, errors), 0)
        << errors;
    QProcess xorriso;
    xorriso.start(QStringLiteral("xorriso"),
                  {"-no_rc", "-osirrox", "on", "-indev", Q(dir / "menu.iso"), "-extract", "/",
                   Q(dir / "extracted")});
    ASSERT_TRUE(xorriso.waitForFinished(60000));
    ASSERT_EQ(xorriso.exitCode(), 0) << xorriso.readAllStandardError().toStdString();
    const auto folder = TreeSnapshot(dir / "folder", ExecutableBit::Compared);
    ASSERT_TRUE(folder.count("docs-again/manual.txt") && folder.count("manual-link.txt"));
    for (const char* absent : {"outside-file", "outside-folder", "dangling", "pipe"}) {
        EXPECT_FALSE(folder.count(absent)) << absent;
    }
    auto extracted = TreeSnapshot(dir / "extracted", ExecutableBit::Compared);
    EXPECT_EQ(extracted, folder);

    // A failure says what xorriso complained of, not that it gave up.
    EXPECT_EQ(Tool({"publish", Q(cd), "--iso", Q(dir / "missing" / "menu.iso")}, errors), 1);
    EXPECT_EQ(errors.find("aborting"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Cannot acquire drive"), std::string::npos) << errors;
}

} // namespace
