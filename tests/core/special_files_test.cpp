/*
 * Checks that file streams and the project, page and target readers refuse pipes, devices, folders
 * and symbolic-link loops without blocking. Each failure shows up either as an open error or as a
 * single report that carries the reader's own code. The fixture builds its special files under a
 * temporary folder with Fifo and LinkLoop. The recording base collects reports, so each reader
 * call here is followed by its own ExpectOneReport.
 */
#include "common/error_codes.h"
#include "common/stream.h"
#include "objects/page.h"
#include "project/open_project.h"
#include "project/project_file.h"
#include "test_support.h"

#include <sys/stat.h>

namespace carvelle {
namespace {

namespace fs = std::filesystem;

// Names that block or mislead a plain open: every reader must refuse them at once.
class SpecialFilesTest : public test::RecordingTest {
protected:
    test::TempDir dir;

    // Makes any missing parent folders first, since mkfifo does not create them, and returns the
    // path so it can be used inline. A failed mkfifo is only EXPECTed, so the test carries on and
    // the later checks fail instead.
    fs::path Fifo(const fs::path& path) {
        fs::create_directories(path.parent_path());
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
        return path;
    }
    // Two relative links point at each other in one folder: "loop" leads to "loop.other", which
    // leads back to "loop". Resolving either one never ends, which is the ELOOP the cases expect.
    fs::path LinkLoop(const fs::path& path) {
        fs::create_directories(path.parent_path());
        fs::create_symlink(path.filename().string() + ".other", path);
        fs::create_symlink(path.filename(), path.string() + ".other");
        return path;
    }
};

TEST_F(SpecialFilesTest, StreamsRefuseWhatIsNotARegularFile) {
    struct Case {
        const char* what;
        fs::path path;
        int error;
    };
    // The expected codes come from two sources: a fifo and a device give the library's own
    // NotRegularFile cause, while a folder and a link loop keep the system's errno values.
    const std::vector<Case> cases{
        {"fifo", Fifo(dir.Path() / "pipe"), cause::NotRegularFile},
        {"device", "/dev/null", cause::NotRegularFile},
        {"folder", dir.Path(), EISDIR},
        {"link loop", LinkLoop(dir.Path() / "loop"), ELOOP},
    };
    for (const Case& c : cases) {
        // Every case is tried in both modes, so a refusal in one mode cannot hide an acceptance in
        // the other.
        for (const auto mode : {FileStream::Mode::Read, FileStream::Mode::ReadWrite}) {
            FileStream stream;
            EXPECT_FALSE(stream.Open(c.path, mode)) << c.what;
            EXPECT_EQ(stream.OpenError(), c.error) << c.what;
        }
    }
    // Creating over a pipe neither blocks nor turns it into a file.
    FileStream created;
    EXPECT_FALSE(created.Open(dir.Path() / "pipe", FileStream::Mode::Create));
    EXPECT_EQ(created.OpenError(), cause::NotRegularFile);
    EXPECT_TRUE(fs::is_fifo(dir.Path() / "pipe"));
}

TEST_F(SpecialFilesTest, ProjectReadersReportAPipeOrALinkLoopWithTheirOwnCode) {
    const fs::path project = dir.Path() / "cd";
    Fifo(project / "AutoRunSource" / "AutoRun.src");
    Fifo(project / "AutoRunSource" / "Main.pg");
    ProjectHeader header;
    // The report opens with the closing quote of the path prefix. Its second number tells the
    // readers apart: 1071 here, 1075 for the page reader and 1070 for OpenProject.
    EXPECT_FALSE(ReadProjectFile((project / "AutoRunSource" / "AutoRun.src").string(), header));
    ExpectOneReport("\", This is a pipe, socket or device, not a regular file. "
                    "(Error Code: 0/1071).");
    TPage page;
    EXPECT_FALSE(ReadPageFile((project / "AutoRunSource" / "Main.pg").string(), page));
    ExpectOneReport("not a regular file. (Error Code: 0/1075).");

    Fifo(project / "autorun.tgt");
    ProjectSession session;
    session.ProjectFolder = project.string();
    session.Source = ProjectSource::TargetFile;
    // With TargetFile as the source and no player path, the pipe at autorun.tgt is what gets
    // refused.
    EXPECT_FALSE(OpenProject(session, "", dir.String()));
    ExpectOneReport("not a regular file. (Error Code: 0/1070).");

    // A player that is itself a pipe, started for its package.
    session.Source = ProjectSource::Package;
    EXPECT_FALSE(OpenProject(session, Fifo(dir.Path() / "player.exe").string(), dir.String()));
    ExpectOneReport("not a regular file. (Error Code: 0/1070).");
    // The session's Cleanup is emptied before the same session is reused below.
    session.Cleanup.RemoveAll();

    // The pipe is removed first because create_symlink fails on an existing name.
    fs::remove(project / "autorun.tgt");
    LinkLoop(project / "autorun.tgt");
    session.Source = ProjectSource::TargetFile;
    EXPECT_FALSE(OpenProject(session, "", dir.String()));
    // Here the first number is ELOOP rather than 0. It is formatted at run time because its value
    // depends on the platform.
    ExpectOneReport("\", Too many levels of symbolic links (Error Code: " + std::to_string(ELOOP) +
                    "/1070).");
}

TEST_F(SpecialFilesTest, DamagedFileSaysSoInsteadOfTheTextForNoError) {
    // The marker announces a settings block that is cut off inside its title.
    test::WriteFile(dir.Path() / "AutoRun.src", std::string("\xFF\xFF\xFF\xFF\x10\0\0\0ab", 10));
    ProjectHeader header;
    EXPECT_FALSE(ReadProjectFile((dir.Path() / "AutoRun.src").string(), header));
    // Asserting the size first keeps reports[0] from being read on an empty vector.
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0],
              "The file is damaged or is not in the expected format. (Error Code: 0/1054).");
}

} // namespace
} // namespace carvelle
