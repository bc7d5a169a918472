// The player on a real X server with a MediaPlayer on the sample's main page, playing a clip of
// red and blue frames: a double click on the video fills the screen with it, Escape brings it
// back to its place on the page.
#include "designer/object_rules.h"
#include "objects/page.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace carvelle {
namespace {

QString Bin(const char* name) {
    return QStringLiteral(CARVELLE_BIN "/") + QLatin1String(name);
}

// In the free lower right of the sample's main page; the video is above the 22-pixel bar.
const QRect kPlayer(400, 212, 180, 160);
const QPoint kVideoCentre(490, 280);

bool VideoColour(const QColor& pixel) {
    const bool red = pixel.red() > 160 && pixel.green() < 90 && pixel.blue() < 90;
    const bool blue = pixel.blue() > 160 && pixel.red() < 90 && pixel.green() < 90;
    return red || blue;
}

TEST(MediaFullScreenPlayerTest, DoubleClickFillsTheScreenAndEscapeBringsItBack) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || import.isEmpty() || xdotool.isEmpty()) {
        GTEST_SKIP() << "xvfb-run, xdotool and ImageMagick are installed by scripts/setup";
    }
    QTemporaryDir dir;
    const QString cd = dir.filePath(QStringLiteral("cd"));
    QProcess tool;
    tool.start(Bin("carvelle-tool"), {QStringLiteral("sample"), cd});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0);
    ASSERT_TRUE(QFile::copy(QStringLiteral(CARVELLE_FIXTURES "/video/cinepak.avi"),
                            cd + QStringLiteral("/clip.avi")));

    const std::string mainPage = (cd + QStringLiteral("/AutoRunSource/Main.pg")).toStdString();
    TPage page;
    ASSERT_TRUE(ReadPageFile(mainPage, page));
    page.FadeIn = false;
    auto& media = std::get<kinds::MediaPlayer>(
        CreateObject(page, 12, kPlayer.left(), kPlayer.top()).Properties);
    media.FileName = "clip.avi";
    media.Bounds = {kPlayer.left(), kPlayer.top(), kPlayer.width(), kPlayer.height()};
    ASSERT_TRUE(WritePageFile(mainPage, page));
    ASSERT_TRUE(QFile::copy(Bin("carvelle"), cd + QStringLiteral("/autorun.exe")));
    QFile::setPermissions(cd + QStringLiteral("/autorun.exe"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Waits for the clip on the page, double-clicks it, shoots the screen, presses Escape and
    // shoots again.
    const QString script =
        QStringLiteral("\"$1\" & player=$!\n"
                       "win=$(timeout 40 xdotool search --sync --onlyvisible --limit 1 --name "
                       "'^Carvelle Sample CD')\n"
                       "eval $(xdotool getwindowgeometry --shell $win)\n"
                       "echo \"$X $Y\" > \"$2/origin.txt\"\n"
                       "x=$((X + %1)); y=$((Y + %2))\n"
                       "for i in $(seq 60); do\n"
                       "  sleep 0.5\n"
                       "  import -window root \"$2/page.png\"\n"
                       "  [ \"$(convert \"$2/page.png\" -format "
                       "\"%[fx:p{$x,$y}.r+p{$x,$y}.b>0.6]\" info:)\" = 1 ] && break\n"
                       "done\n"
                       "xdotool mousemove $x $y; sleep 0.3\n"
                       "xdotool click --repeat 2 --delay 60 1; sleep 2\n"
                       "import -window root \"$2/full.png\"\n"
                       "xdotool key Escape; sleep 2\n"
                       "import -window root \"$2/back.png\"\n"
                       "kill $player; wait $player\n")
            .arg(kVideoCentre.x())
            .arg(kVideoCentre.y());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"),
                         QStringLiteral("-screen 0 1024x768x24"), QStringLiteral("sh"),
                         QStringLiteral("-c"), script, QStringLiteral("sh"),
                         cd + QStringLiteral("/autorun.exe"), dir.path()});
    ASSERT_TRUE(process.waitForFinished(120000)) << "the run did not end";
    QFile originFile(dir.filePath(QStringLiteral("origin.txt")));
    ASSERT_TRUE(originFile.open(QIODevice::ReadOnly))
        << process.readAllStandardError().toStdString();
    const QStringList origin = QString::fromLatin1(originFile.readAll()).split(QLatin1Char(' '));
    ASSERT_EQ(origin.size(), 2);
    const QPoint at(origin[0].toInt(), origin[1].trimmed().toInt());
    const QImage onPage(dir.filePath(QStringLiteral("page.png")));
    const QImage full(dir.filePath(QStringLiteral("full.png")));
    const QImage back(dir.filePath(QStringLiteral("back.png")));
    ASSERT_FALSE(onPage.isNull() || full.isNull() || back.isNull());
    full.save(QStringLiteral(CARVELLE_BIN "/../media-full-screen.png"));

    const QPoint video = kVideoCentre + at;
    const QPoint corners[] = {{20, 20}, {1000, 20}, {20, 700}, {1000, 700}};
    EXPECT_TRUE(VideoColour(onPage.pixelColor(video))) << "the clip plays on the page";
    for (const QPoint& corner : corners) {
        EXPECT_TRUE(VideoColour(full.pixelColor(corner)))
            << "the video fills the screen at " << corner.x() << "," << corner.y();
        EXPECT_FALSE(VideoColour(back.pixelColor(corner)))
            << "the full-screen window is gone at " << corner.x() << "," << corner.y();
    }
    EXPECT_TRUE(VideoColour(back.pixelColor(video))) << "the clip plays on the page again";
    EXPECT_FALSE(VideoColour(back.pixelColor(at + kPlayer.topLeft() - QPoint(4, 4))))
        << "and only in its own place";
}

} // namespace
} // namespace carvelle
