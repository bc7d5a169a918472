// The player on a real X server with the sample's slide show on its main page: a screenshot
// after a few seconds shows one of the sample's pictures in the show's area.
#include "designer/object_rules.h"
#include "objects/page.h"
#include "objects/slideshow_config.h"
#include "project/sample_slides.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace carvelle {
namespace {

QString Bin(const char* name) {
    return QStringLiteral(CARVELLE_BIN "/") + QLatin1String(name);
}

// In the free lower right of the sample's main page; the area above the control bar.
const QRect kShow(400, 212, 180, 160);
const QRect kArea(401, 213, 178, 137);

TEST(SlideShowPlayerTest, APlayingShowPutsAPictureOnScreen) {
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
    ASSERT_TRUE(QFile::copy(Bin("carvelle"), cd + QStringLiteral("/autorun.exe")));
    QFile::setPermissions(cd + QStringLiteral("/autorun.exe"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Shots every half second until the middle of the show is lit, or 40 s have passed; the
    // show is black until its first tick and transition.
    const QString script =
        QStringLiteral("\"$1\" & player=$!\n"
                       "win=$(timeout 40 xdotool search --sync --onlyvisible --limit 1 --name "
                       "'^Carvelle Sample CD')\n"
                       "eval $(xdotool getwindowgeometry --shell $win)\n"
                       "echo \"$X $Y\" > \"$2/origin.txt\"\n"
                       "x=$((X + %1)); y=$((Y + %2))\n"
                       "for i in $(seq 80); do\n"
                       "  sleep 0.5\n"
                       "  import -window root \"$2/screen.png\"\n"
                       "  [ \"$(convert \"$2/screen.png\" -format "
                       "\"%[fx:p{$x,$y}.r+p{$x,$y}.g+p{$x,$y}.b>0.5]\" "
                       "info:)\" = 1 ] && break\n"
                       "done\n"
                       "sleep 3; import -window root \"$2/screen.png\"\n"
                       "kill $player; wait $player\n")
            .arg(kArea.center().x())
            .arg(kArea.center().y());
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
    const QImage screen(dir.filePath(QStringLiteral("screen.png")));
    ASSERT_FALSE(screen.isNull());
    screen.save(QStringLiteral(CARVELLE_BIN "/../slide-show-screen.png"));

    // Most of the area shows a picture's colours rather than the black fill, and in more than
    // one hue: a picture, not a lit panel.
    const QRect area = kArea.translated(at);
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
