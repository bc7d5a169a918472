// The player on a real X server with the sample's slide show on its main page: a screenshot
// after a few seconds shows one of the sample's pictures in the show's area.
#include "e2e_support.h"

#include "designer/object_rules.h"
#include "objects/page.h"
#include "objects/slideshow_config.h"
#include "project/sample_slides.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>
#include <QSet>
#include <QTemporaryDir>

namespace carvelle {
namespace {

// In the free lower right of the sample's main page; the area above the control bar.
const QRect kShow(400, 212, 180, 160);
const QRect kArea(401, 213, 178, 137);

TEST(SlideShowPlayerTest, APlayingShowPutsAPictureOnScreen) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const QString cd = dir.filePath(QStringLiteral("cd"));
    ASSERT_EQ(e2e::RunTool({QStringLiteral("sample"), cd}), 0);
    // The sample's Gallery holds the show; its folder has the pictures and gives the waves a
    // cross-fade and an interval of their own.
    TPage gallery;
    ASSERT_TRUE(
        ReadPageFile((cd + QStringLiteral("/AutoRunSource/Gallery.pg")).toStdString(), gallery));
    const auto show = std::find_if(gallery.Objects.begin(), gallery.Objects.end(), [](auto& o) {
        return std::holds_alternative<kinds::SlideShow>(o.Properties);
    });
    ASSERT_NE(show, gallery.Objects.end());
    EXPECT_EQ(std::get<kinds::SlideShow>(show->Properties).WorkFolder, kSampleSlidesFolder);
    std::vector<TPSImage> entries;
    ASSERT_EQ(ReadSlideShowConfig(cd.toStdString() + kSampleSlidesFolder, entries),
              SlideConfigResult::Loaded);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].FileName, "2-waves.bmp");
    EXPECT_EQ(entries[0].Style, 148);
    EXPECT_EQ(entries[0].Interval, 5000);
    for (const char* name : {"1-sunrise.bmp", "2-waves.bmp", "3-meadow.bmp", "4-rainbow.bmp"}) {
        const QImage picture(cd + QStringLiteral("/pictures/slides/") + QLatin1String(name));
        EXPECT_EQ(picture.size(), QSize(240, 180)) << name;
    }

    const std::string mainPage = (cd + QStringLiteral("/AutoRunSource/Main.pg")).toStdString();
    TPage page;
    ASSERT_TRUE(ReadPageFile(mainPage, page));
    page.FadeIn = false;
    AddSampleSlideShow(page, kShow.left(), kShow.top(), kShow.width(), kShow.height());
    ASSERT_TRUE(WritePageFile(mainPage, page));
    ASSERT_TRUE(e2e::InstallPlayer(cd));

    // Shots every half second until the middle of the show is lit, or 40 s have passed; the
    // show is black until its first tick and transition.
    const QString script =
        QStringLiteral("\"$1\" & player=$!\n") +
        e2e::FindWindowLines(QStringLiteral("^Carvelle Sample CD"),
                             QStringLiteral("\"$2/origin.txt\"")) +
        e2e::ShotsUntilLines(
            kArea.center().x(), kArea.center().y(), QStringLiteral("\"$2/screen.png\""),
            QStringLiteral("%[fx:p{$x,$y}.r+p{$x,$y}.g+p{$x,$y}.b>0.5]"), QStringLiteral("1")) +
        QStringLiteral("sleep 3; import -window root \"$2/screen.png\"\n"
                       "kill $player; wait $player\n");
    const e2e::XRun run = e2e::RunUnderX(script, {cd + QStringLiteral("/autorun.exe"), dir.path()});
    ASSERT_TRUE(run.Finished) << "the run did not end";
    const auto at = e2e::ReadOrigin(dir.filePath(QStringLiteral("origin.txt")));
    ASSERT_TRUE(at) << run.Errors.toStdString();
    const QImage screen =
        e2e::KeepScreenshot(dir.filePath(QStringLiteral("screen.png")), "slide-show-screen.png");
    ASSERT_FALSE(screen.isNull());

    // Most of the area shows a picture's colours rather than the black fill, and in more than
    // one hue: a picture, not a lit panel.
    const QRect area = kArea.translated(*at);
    int lit = 0;
    int total = 0;
    QSet<int> hues;
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            const QColor pixel = screen.pixelColor(x, y);
            ++total;
            if (pixel.value() > 60) {
                ++lit;
                hues.insert(pixel.hsvHue() / 30);
            }
        }
    }
    EXPECT_GT(lit, total / 2) << lit << " of " << total << " pixels lit";
    EXPECT_GE(hues.size(), 2);
}

} // namespace
} // namespace carvelle
