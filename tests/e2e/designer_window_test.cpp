// The designer on a real X server: started with the projects folder in the user's documents
// and the sample as its default project, its main window shows the sample's pages.
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>

namespace carvelle {
namespace {

TEST(DesignerWindowTest, TheDefaultProjectOpensWithItsFirstPageInTheWorkArea) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString projects = home + QStringLiteral("/Documents/Carvelle Enterprise Projects");
    const QString cd = projects + QStringLiteral("/Sample");
    ASSERT_EQ(e2e::RunTool({QStringLiteral("sample"), cd}), 0);

    // A program folder of its own, so the settings written are this test's.
    const QString program = dir.filePath(QStringLiteral("program"));
    ASSERT_TRUE(e2e::MakeDesignerProgram(program, cd));

    const QString script =
        QStringLiteral("\"$1\" & designer=$!\n") +
        e2e::FindWindowLines(QStringLiteral("^Carvelle Enterprise$")) +
        QStringLiteral("sleep 4\n"
                       "import -window root \"$2/screen.png\"\n"
                       // A second designer hands over to the first and ends at once.
                       "timeout 20 \"$1\"; echo $? > \"$2/second.txt\"\n"
                       "kill -0 $designer && echo running > \"$2/first.txt\"\n"
                       "kill $designer; wait $designer\n");
    const e2e::XRun run =
        e2e::RunUnderX(script, {program + QStringLiteral("/carvelle"), dir.path()},
                       e2e::DesignerOptions(home, dir.path()));
    ASSERT_TRUE(run.Finished) << "the run did not end";
    const QImage screen = e2e::KeepScreenshot(dir.filePath(QStringLiteral("screen.png")),
                                              "designer-window-screen.png");
    ASSERT_FALSE(screen.isNull()) << run.Errors.toStdString();

    // The work area's pale yellow surrounds the sample's first page, a splash screen whose
    // background runs into dark blue.
    int workArea = 0;
    int darkBlue = 0;
    for (int y = 0; y < screen.height(); y += 2) {
        for (int x = 0; x < screen.width(); x += 2) {
            const QColor pixel = screen.pixelColor(x, y);
            if (pixel.red() > 240 && pixel.green() > 240 && pixel.blue() > 200 &&
                pixel.blue() < 235) {
                ++workArea;
            }
            if (pixel.blue() > 100 && pixel.blue() > pixel.red() + 60) {
                ++darkBlue;
            }
        }
    }
    const int samples = (screen.width() / 2) * (screen.height() / 2);
    EXPECT_GT(workArea, samples / 10) << "the work area";
    EXPECT_GT(darkBlue, samples / 20) << "the page";
    // The property grid in the left column lists the page's rows, those that do not apply to
    // a page (comment viewers, position) filled with their light grey.
    int disabledGrey = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < std::min(screen.width(), 420); ++x) {
            if (screen.pixelColor(x, y) == QColor(230, 230, 230)) {
                ++disabledGrey;
            }
        }
    }
    EXPECT_GT(disabledGrey, 1000) << "the grid's disabled rows";
    const auto read = [&](const char* name) {
        QFile file(dir.filePath(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed()
                                              : QString();
    };
    EXPECT_EQ(read("second.txt"), "0") << "the second designer ended by itself";
    EXPECT_EQ(read("first.txt"), "running");
    // Nothing was saved, so the projects folder holds only the sample.
    EXPECT_EQ(QDir(projects).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Sample")});
}

} // namespace
} // namespace carvelle
