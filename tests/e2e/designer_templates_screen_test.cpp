// The designer on a real X server with object templates beside it: its template palette at
// the bottom of the window shows the background group's pictures as icons.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace carvelle {
namespace {

QString Bin(const QString& name) {
    return QStringLiteral(CARVELLE_BIN "/") + name;
}

TEST(DesignerTemplatesScreenTest, ThePaletteShowsTheBackgroundGroupsIcons) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || import.isEmpty() || xdotool.isEmpty()) {
        GTEST_SKIP() << "xvfb-run, xdotool and ImageMagick are installed by scripts/setup";
    }
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString cd = home + QStringLiteral("/Documents/Carvelle Enterprise Projects/CDROM");
    ASSERT_TRUE(QDir().mkpath(cd));
    QProcess tool;
    tool.start(Bin(QStringLiteral("carvelle-tool")),
               {QStringLiteral("new"), cd, QStringLiteral("--pages"), QStringLiteral("exit")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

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

    const QString script =
        QStringLiteral("\"$1\" & designer=$!\n"
                       "timeout 40 xdotool search --sync --onlyvisible --limit 1 --name "
                       "'^Carvelle Enterprise$' > /dev/null\n"
                       "sleep 4\n"
                       "import -window root \"$2/screen.png\"\n"
                       "kill $designer; wait $designer\n");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("TMPDIR"), dir.path());
    process.setProcessEnvironment(environment);
    process.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"),
                         QStringLiteral("-screen 0 1280x900x24"), QStringLiteral("sh"),
                         QStringLiteral("-c"), script, QStringLiteral("sh"),
                         program + QStringLiteral("/carvelle"), dir.path()});
    ASSERT_TRUE(process.waitForFinished(120000)) << "the run did not end";
    const QImage screen(dir.filePath(QStringLiteral("screen.png")));
    ASSERT_FALSE(screen.isNull()) << process.readAllStandardError().toStdString();
    screen.save(QStringLiteral(CARVELLE_BIN "/../designer-templates-screen.png"));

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
