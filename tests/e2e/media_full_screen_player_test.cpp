// The player on a real X server with a MediaPlayer on the sample's main page, playing a clip of
// red and blue frames: a double click on the video fills the screen with it, Escape brings it
// back to its place on the page.
#include "e2e_support.h"

#include "designer/object_rules.h"
#include "objects/page.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace carvelle {
namespace {

// In the free lower right of the sample's main page; the video is above the 22-pixel bar.
const QRect kPlayer(400, 212, 180, 160);
const QPoint kVideoCentre(490, 280);

bool VideoColour(const QColor& pixel) {
    const bool red = pixel.red() > 160 && pixel.green() < 90 && pixel.blue() < 90;
    const bool blue = pixel.blue() > 160 && pixel.red() < 90 && pixel.green() < 90;
    return red || blue;
}

TEST(MediaFullScreenPlayerTest, DoubleClickFillsTheScreenAndEscapeBringsItBack) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const QString cd = dir.filePath(QStringLiteral("cd"));
    ASSERT_EQ(e2e::RunTool({QStringLiteral("sample"), cd}), 0);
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
    ASSERT_TRUE(e2e::InstallPlayer(cd));

    // Waits for the clip on the page, double-clicks it, shoots the screen, presses Escape and
    // shoots again.
    const QString script =
        QStringLiteral("\"$1\" & player=$!\n") +
        e2e::FindWindowLines(QStringLiteral("^Carvelle Sample CD"),
                             QStringLiteral("\"$2/origin.txt\"")) +
        e2e::ShotsUntilLines(kVideoCentre.x(), kVideoCentre.y(), QStringLiteral("\"$2/page.png\""),
                             QStringLiteral("%[fx:p{$x,$y}.r+p{$x,$y}.b>0.6]"), QStringLiteral("1"),
                             60) +
        QStringLiteral("xdotool mousemove $x $y; sleep 0.3\n"
                       "xdotool click --repeat 2 --delay 60 1; sleep 2\n"
                       "import -window root \"$2/full.png\"\n"
                       "xdotool key Escape; sleep 2\n"
                       "import -window root \"$2/back.png\"\n"
                       "kill $player; wait $player\n");
    const e2e::XRun run = e2e::RunUnderX(script, {cd + QStringLiteral("/autorun.exe"), dir.path()});
    ASSERT_TRUE(run.Finished) << "the run did not end";
    const auto origin = e2e::ReadOrigin(dir.filePath(QStringLiteral("origin.txt")));
    ASSERT_TRUE(origin) << run.Errors.toStdString();
    const QPoint at = *origin;
    const QImage onPage(dir.filePath(QStringLiteral("page.png")));
    const QImage full =
        e2e::KeepScreenshot(dir.filePath(QStringLiteral("full.png")), "media-full-screen.png");
    const QImage back(dir.filePath(QStringLiteral("back.png")));
    ASSERT_FALSE(onPage.isNull() || full.isNull() || back.isNull());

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
