// The player on a real X server with the sample's Media page as its main page: a screenshot
// shows the video clip, the animation and the Flash movie, each playing in its box.
#include "e2e_support.h"

#include "objects/page.h"
#include "project/sample_media.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

namespace carvelle {
namespace {

struct Boxes {
    QRect Clip;
    QRect Spinner;
    QRect Banner;
};

// How many pixels of `area` (every second one) `matches` accepts.
template <typename Match> int Count(const QImage& screen, const QRect& area, Match matches) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            count += matches(screen.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return count;
}

bool Near(const QColor& pixel, QRgb expected, int tolerance = 40) {
    return std::abs(pixel.red() - qRed(expected)) <= tolerance &&
           std::abs(pixel.green() - qGreen(expected)) <= tolerance &&
           std::abs(pixel.blue() - qBlue(expected)) <= tolerance;
}

TEST(MediaPagePlayerTest, ClipAnimationAndFlashMovieAllPlay) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const QString cd = dir.filePath(QStringLiteral("cd"));
    ASSERT_EQ(e2e::RunTool({QStringLiteral("sample"), cd}), 0);

    // The Media page takes the main page's place, so the player shows it after the splash.
    TPage media;
    ASSERT_TRUE(
        ReadPageFile((cd + QStringLiteral("/AutoRunSource/Media.pg")).toStdString(), media));
    Boxes boxes;
    for (const TAutoObject& object : media.Objects) {
        if (const auto* player = std::get_if<kinds::MediaPlayer>(&object.Properties)) {
            // The video area, above the control bar.
            boxes.Clip = QRect(player->Bounds.Left, player->Bounds.Top, player->Bounds.Width,
                               player->Bounds.Height - 22);
        } else if (const auto* avi = std::get_if<kinds::Avi>(&object.Properties)) {
            boxes.Spinner =
                QRect(avi->Bounds.Left, avi->Bounds.Top, avi->Bounds.Width, avi->Bounds.Height);
        } else if (const auto* flash = std::get_if<kinds::Flash>(&object.Properties)) {
            boxes.Banner = QRect(flash->Bounds.Left, flash->Bounds.Top, flash->Bounds.Width,
                                 flash->Bounds.Height);
        }
    }
    ASSERT_FALSE(boxes.Clip.isEmpty() || boxes.Spinner.isEmpty() || boxes.Banner.isEmpty());
    TPage main;
    const std::string mainFile = (cd + QStringLiteral("/AutoRunSource/Main.pg")).toStdString();
    ASSERT_TRUE(ReadPageFile(mainFile, main));
    media.PageName = main.PageName;
    media.PageKind = main.PageKind;
    media.FadeIn = false;
    ASSERT_TRUE(WritePageFile(mainFile, media));
    ASSERT_TRUE(e2e::InstallPlayer(cd));

    // Shots every half second until the Flash stage is teal (the last to start), or 40 s.
    const QRgb stage = static_cast<QRgb>(kSampleBannerStage);
    const QString script =
        QStringLiteral("\"$1\" & player=$!\n") +
        e2e::FindWindowLines(QStringLiteral("^Media$"), QStringLiteral("\"$2/origin.txt\"")) +
        e2e::ShotsUntilLines(
            boxes.Banner.right() - 4, boxes.Banner.bottom() - 4,
            QStringLiteral("\"$2/screen.png\""), QStringLiteral("%[hex:p{$x,$y}]"),
            QStringLiteral("%1").arg(stage & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper()) +
        QStringLiteral("sleep 1; import -window root \"$2/screen.png\"\n"
                       "kill $player; wait $player\n");
    const e2e::XRun run = e2e::RunUnderX(script, {cd + QStringLiteral("/autorun.exe"), dir.path()});
    ASSERT_TRUE(run.Finished) << "the run did not end";
    const auto origin = e2e::ReadOrigin(dir.filePath(QStringLiteral("origin.txt")));
    ASSERT_TRUE(origin) << run.Errors.toStdString();
    const QPoint at = *origin;
    const QImage screen =
        e2e::KeepScreenshot(dir.filePath(QStringLiteral("screen.png")), "media-page-screen.png");
    ASSERT_FALSE(screen.isNull());

    // The clip: its colour bars, several hues over most of the video area.
    const QRect clip = boxes.Clip.translated(at).adjusted(2, 2, -2, -2);
    QSet<int> hues;
    const int lit = Count(screen, clip, [&](const QColor& pixel) {
        if (pixel.value() > 80 && pixel.saturation() > 80) {
            hues.insert(pixel.hsvHue() / 30);
            return true;
        }
        return false;
    });
    const int clipPixels = Count(screen, clip, [](const QColor&) { return true; });
    EXPECT_GT(lit, clipPixels / 2) << lit << " of " << clipPixels;
    EXPECT_GE(hues.size(), 4);
    // The animation: the navy ground and the orange ball.
    const QRect spinner = boxes.Spinner.translated(at);
    EXPECT_GT(Count(screen, spinner, [](const QColor& p) { return Near(p, 0x1A2A5A); }), 100);
    EXPECT_GT(Count(screen, spinner, [](const QColor& p) { return Near(p, 0xF08A24); }), 20);
    // The Flash movie: the teal stage and the white square.
    const QRect banner = boxes.Banner.translated(at);
    EXPECT_GT(Count(screen, banner, [&](const QColor& p) { return Near(p, stage, 8); }), 1000);
    EXPECT_GT(Count(screen, banner, [](const QColor& p) { return Near(p, 0xFFFFFF, 8); }), 100);
}

} // namespace
} // namespace carvelle
