/*
 * Tests for writing a disc image from a project folder with xorriso. The fixture skips when the
 * writer is absent and builds a temporary project holding a player, folders named AutoRunSource
 * and autorunsource, and a name longer than 80 characters. The finished image is read back through
 * xorriso twice, once with Rock Ridge names and once with Joliet names. The tests check that
 * folders named exactly AutoRunSource are left out at any depth, that a cancelled or failed write
 * leaves no file behind, and how DiscVolumeName narrows a title to a volume name.
 */
#include "platform/disc_image.h"

#include "common/error_report.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace carvelle {
namespace {

namespace fs = std::filesystem;

class DiscImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The message names the setup script that installs xorriso.
        if (!DiscWriterPresent()) {
            GTEST_SKIP() << "xorriso is installed by scripts/setup";
        }
        std::random_device random;
        // A random suffix keeps runs from colliding in the temporary folder. TearDown removes the
        // whole tree.
        root = fs::temp_directory_path() / ("carvelle-disc-" + std::to_string(random()));
        project = root / "cd";
        Write(project / "autorun.exe", "player");
        Write(project / "AutoRunSource" / "AutoRun.src", "source");
        Write(project / "Documents" / "autorunsource" / "kept.txt", "other case");
        // Two folders whose names differ only in case. The test expects this exactly named
        // AutoRunSource to be dropped and the lower-case autorunsource to be kept.
        Write(project / "Documents" / "AutoRunSource" / "Main.pg", "nested source");
        // An 80-character prefix plus a mixed-case extension; both listings must show this name in
        // full.
        Write(project / "Documents" / (std::string(80, 'L') + " Mixed Case Name.Txt"), "long");
    }
    void TearDown() override {
        std::error_code ec;
        // After a skip, root is still empty. The error_code overload puts any failure into ec
        // instead of throwing from teardown.
        fs::remove_all(root, ec);
    }

    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // The image's paths as xorriso lists them, with Rock Ridge or with Joliet names.
    static QStringList Listing(const fs::path& image, bool joliet) {
        QProcess process;
        // norock makes xorriso read the tree without Rock Ridge, so the names it lists are the
        // Joliet ones.
        const QStringList arguments{QStringLiteral("-no_rc"),
                                    QStringLiteral("-read_fs"),
                                    joliet ? QStringLiteral("norock") : QStringLiteral("any"),
                                    QStringLiteral("-indev"),
                                    QString::fromStdString(image.string()),
                                    QStringLiteral("-find"),
                                    QStringLiteral("/")};
        process.start(QStringLiteral("xorriso"), arguments);
        // Waits up to 60000 ms. If xorriso does not finish, the listing holds only what was read
        // by then.
        process.waitForFinished(60000);
        QStringList paths;
        for (const QString& line :
             QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            // -find prints each path in single quotes, and mid strips the first and last
            // character, so '/autorun.exe' becomes /autorun.exe. Lines without a leading quote are
            // ignored.
            if (line.startsWith(QLatin1Char('\''))) {
                paths << line.mid(1, line.size() - 2);
            }
        }
        // Sorted so the comparison does not depend on the order xorriso walks the tree.
        paths.sort();
        return paths;
    }

    fs::path root;
    fs::path project;
    RecordingErrorReporter reporter;
    ScopedErrorReporter scoped{reporter};
};

TEST_F(DiscImageTest, ImageCarriesLongMixedCaseNamesWithoutAutoRunSource) {
    const fs::path image = root / "menu.iso";
    Progress progress;
    // The title goes through DiscVolumeName first, which turns it into MY_CAF__CD.
    ASSERT_EQ(WriteDiscImage(project, image, DiscVolumeName("My Caf\xE9 CD"), &progress),
              PublishResult::Done);
    EXPECT_TRUE(reporter.reports.empty());
    const QString longName =
        QStringLiteral("/Documents/") + QString(80, QLatin1Char('L')) + " Mixed Case Name.Txt";
    // Both AutoRunSource folders and everything in them are missing from this list; the lower-case
    // folder and its file remain.
    const QStringList want{QStringLiteral("/"),
                           QStringLiteral("/Documents"),
                           longName,
                           QStringLiteral("/Documents/autorunsource"),
                           QStringLiteral("/Documents/autorunsource/kept.txt"),
                           QStringLiteral("/autorun.exe")};
    QStringList sorted = want;
    sorted.sort();
    EXPECT_EQ(Listing(image, false), sorted);
    EXPECT_EQ(Listing(image, true), sorted);
    // Progress must have reached its total when the write returns Done.
    EXPECT_EQ(progress.Done(), progress.Total());
}

TEST_F(DiscImageTest, CancelledOrFailedImageLeavesNoFile) {
    const fs::path image = root / "menu.iso";
    Progress cancelled;
    // Cancelled before the call, so the write returns Cancelled and reports nothing.
    cancelled.Cancel();
    EXPECT_EQ(WriteDiscImage(project, image, "CD", &cancelled), PublishResult::Cancelled);
    EXPECT_TRUE(reporter.reports.empty());
    // Called without a progress argument. The missing project must fail with exactly one report.
    EXPECT_EQ(WriteDiscImage(root / "missing", image, "CD"), PublishResult::Failed);
    ASSERT_EQ(reporter.reports.size(), 1u);
    // The walk that lists the medium's files finds the project missing before xorriso starts.
    EXPECT_NE(reporter.reports[0].find("missing\", No such file or directory"), std::string::npos)
        << reporter.reports[0];
    // Only the project folder may remain in root, so neither call left menu.iso behind.
    for (const auto& entry : fs::directory_iterator(root)) {
        EXPECT_EQ(entry.path().filename(), "cd");
    }
}

TEST(DiscVolumeNameTest, KeepsWhatIso9660Allows) {
    // Letters are upper-cased, while the byte E9 and the spaces each become an underscore: "My
    // Caf\xE9 CD" becomes MY_CAF, then _ for the E9, then _ for the space, then CD. A name that is
    // empty, or that has nothing allowed in it, falls back to CARVELLE. Forty characters are cut
    // to 32.
    EXPECT_EQ(DiscVolumeName("My Caf\xE9 CD"), "MY_CAF__CD");
    EXPECT_EQ(DiscVolumeName(""), "CARVELLE");
    EXPECT_EQ(DiscVolumeName("\xE9\xE9"), "CARVELLE");
    EXPECT_EQ(DiscVolumeName(std::string(40, 'a')), std::string(32, 'A'));
}

} // namespace
} // namespace carvelle
