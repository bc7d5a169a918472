// The designer on a real X server with object templates beside it: its template palette at
// the bottom of the window shows the background group's pictures as icons.
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace carvelle {
namespace {

QString Bin(const QString& name) {
    return e2e::Bin(name.toUtf8().constData());
}

TEST(DesignerTemplatesScreenTest, ThePaletteShowsTheBackgroundGroupsIcons) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString cd = home + QStringLiteral("/Documents/Carvelle Enterprise Projects/CDROM");
    ASSERT_TRUE(QDir().mkpath(cd));
    QString errors;
    ASSERT_EQ(
        e2e::RunTool({QStringLiteral("new"), cd, QStringLiteral("--pages"), QStringLiteral("exit")},
                     &errors),
        0)
        << errors.toStdString();

    // A program folder of its own holding the shipped background group only.
    const QString program = dir.filePath(QStringLiteral("program"));
    const QString group = QStringLiteral("/Templates/Objects/01Background");
    ASSERT_TRUE(QDir().mkpath(program + group));
    ASSERT_TRUE(
        QFile::link(Bin(QStringLiteral("carvelle")), program + QStringLiteral("/carvelle")));
    for (const QString& file : {QStringLiteral("/Default.ico"), group + QStringLiteral("/Image001"),
                                group + QStringLiteral("/Image002")}) {
        ASSERT_TRUE(QFile::copy(Bin(file.mid(1)), program + file)) << file.toStdString();
    }

    const QString script = QStringLiteral("\"$1\" & designer=$!\n") +
                           e2e::FindWindowLines(QStringLiteral("^Carvelle Enterprise$")) +
                           QStringLiteral("sleep 4\n"
                                          "import -window root \"$2/screen.png\"\n"
                                          "kill $designer; wait $designer\n");
    e2e::XOptions options;
    options.Screen = QStringLiteral("1280x900x24");
    options.Environment.insert(QStringLiteral("HOME"), home);
    options.Environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                               home + QStringLiteral("/.config"));
    options.Environment.insert(QStringLiteral("TMPDIR"), dir.path());
    const e2e::XRun run =
        e2e::RunUnderX(script, {program + QStringLiteral("/carvelle"), dir.path()}, options);
    ASSERT_TRUE(run.Finished) << "the run did not end";
    const QImage screen = e2e::KeepScreenshot(dir.filePath(QStringLiteral("screen.png")),
                                              "designer-templates-screen.png");
    ASSERT_FALSE(screen.isNull()) << run.Errors.toStdString();

    // The palette lies below the work area: in the lowest quarter of the screen the dark
    // background (navy to teal blue, 160 x 120 fitted to 64 x 48) is its icon.
    int left = screen.width();
    int right = -1;
    int top = screen.height();
    int bottom = -1;
    for (int y = screen.height() * 3 / 4; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const QColor pixel = screen.pixelColor(x, y);
            if (pixel.red() < 20 && pixel.blue() > 90 && pixel.green() > 25 &&
                pixel.green() < 140) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(right, 0) << "no icon of the dark background";
    EXPECT_NEAR(right - left + 1, 64, 2);
    EXPECT_NEAR(bottom - top + 1, 48, 2);
    // Listing the group built both icons beside the templates.
    EXPECT_TRUE(QFile::exists(program + group + QStringLiteral("/Icons/Image001")));
    EXPECT_TRUE(QFile::exists(program + group + QStringLiteral("/Icons/Image002")));
}

} // namespace
} // namespace carvelle
