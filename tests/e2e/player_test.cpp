#include "e2e_support.h"
#include "objects/page.h"
#include "project/project_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

using carvelle::e2e::RunTool;

class PlayerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(PlayerTest, RenderShowsThePageAsThePlayerPaintsIt) {
    ASSERT_EQ(RunTool({QStringLiteral("sample"), Path(QStringLiteral("cd"))}), 0);
    QString errors;
    ASSERT_EQ(RunTool({QStringLiteral("render"), Path(QStringLiteral("cd")), QStringLiteral("Main"),
                       Path(QStringLiteral("main.png"))},
                      &errors),
              0)
        << errors.toStdString();
    const QImage shot(Path(QStringLiteral("main.png")));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(598, 435));
    // The sample's main page runs from white at the top to a dark blue at the bottom.
    EXPECT_EQ(shot.pixelColor(590, 0), QColor(255, 255, 255));
    const QColor bottom = shot.pixelColor(590, 434);
    EXPECT_LT(bottom.red(), 60);
    EXPECT_GT(bottom.blue(), 120);
    // Its first button sits at (24, 80), drawn over the background.
    EXPECT_NE(shot.pixelColor(30, 92), shot.pixelColor(590, 92));
    // Documents, Media and Exit end the column, at 240, 280 and 320.
    EXPECT_NE(shot.pixelColor(30, 252), shot.pixelColor(590, 252));
    EXPECT_NE(shot.pixelColor(30, 292), shot.pixelColor(590, 292));
    EXPECT_NE(shot.pixelColor(30, 332), shot.pixelColor(590, 332));
    // The emblem is a transparent bitmap: its corners show the background, its middle is blue.
    EXPECT_EQ(shot.pixelColor(406, 86), shot.pixelColor(590, 86));
    const QColor emblem = shot.pixelColor(460, 140);
    EXPECT_GT(emblem.blue(), emblem.red() + 40) << emblem.name().toStdString();

    EXPECT_EQ(RunTool({QStringLiteral("render"), Path(QStringLiteral("cd")), QStringLiteral("Nope"),
                       Path(QStringLiteral("none.png"))}),
              1);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("none.png"))));
}

// Every page of the sample renders, whatever it holds (a web browser on Support); the Gallery
// shows its figures and image buttons over the background.
TEST_F(PlayerTest, RenderShowsEveryPageOfTheSample) {
    ASSERT_EQ(RunTool({QStringLiteral("sample"), Path(QStringLiteral("cd"))}), 0);
    for (const char* page :
         {"Welcome", "Main", "Products", "Support", "Gallery", "Documents", "Media", "Goodbye"}) {
        const QString out = Path(QLatin1String(page) + QStringLiteral(".png"));
        QString errors;
        ASSERT_EQ(RunTool({QStringLiteral("render"), Path(QStringLiteral("cd")),
                           QLatin1String(page), out},
                          &errors),
                  0)
            << page << ": " << errors.toStdString();
        EXPECT_FALSE(QImage(out).isNull()) << page;
    }
    const QImage gallery(Path(QStringLiteral("Gallery.png")));
    ASSERT_EQ(gallery.size(), QSize(640, 480));
    const QColor background = gallery.pixelColor(625, 70);
    // The gradient triangle runs from yellow at its tip to orange at its base, and leaves the
    // background beside its tip alone.
    const QColor tip = gallery.pixelColor(380, 75);
    const QColor base = gallery.pixelColor(380, 135);
    EXPECT_GT(tip.green(), 180);
    EXPECT_LT(base.green(), 130);
    EXPECT_GT(base.red(), 200);
    EXPECT_EQ(gallery.pixelColor(345, 70), background);
    // The pink hexagon is solid; the image button's emblem is blue.
    EXPECT_EQ(gallery.pixelColor(475, 200), QColor(250, 170, 200));
    const QColor emblem = gallery.pixelColor(362, 297);
    EXPECT_GT(emblem.blue(), emblem.red() + 60);
}

// The Documents page shows every list kind filled: the guides, the tree's first topic in the
// paired list view, and the CD's docs folder in the folder tree and file list.
TEST_F(PlayerTest, RenderShowsTheSampleDocumentsInEveryListKind) {
    ASSERT_EQ(RunTool({QStringLiteral("sample"), Path(QStringLiteral("cd"))}), 0);
    ASSERT_EQ(RunTool({QStringLiteral("render"), Path(QStringLiteral("cd")),
                       QStringLiteral("Documents"), Path(QStringLiteral("docs.png"))}),
              0);
    const QImage shot =
        QImage(Path(QStringLiteral("docs.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(640, 520));
    // Dark pixels (text and icon outlines) in a rectangle of the page.
    const auto inked = [&](QRect area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                count += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        return count;
    };
    struct Area {
        const char* what;
        QRect rows;  // where the rows are drawn
        QRect empty; // white below them
    };
    const Area areas[] = {
        {"guides list", {30, 88, 150, 82}, {30, 180, 150, 60}},
        {"topic tree", {230, 88, 140, 96}, {230, 190, 140, 55}},
        {"topic's documents", {395, 104, 210, 34}, {395, 145, 210, 100}},
        {"folder tree", {30, 292, 150, 36}, {30, 340, 150, 90}},
        {"docs folder files", {215, 312, 390, 106}, {215, 422, 390, 12}},
    };
    for (const Area& area : areas) {
        EXPECT_GT(inked(area.rows), 100) << area.what;
        EXPECT_EQ(inked(area.empty), 0) << area.what;
        EXPECT_EQ(shot.pixelColor(area.empty.center()), QColor(Qt::white)) << area.what;
    }
}

TEST_F(PlayerTest, PublishedPlayerShowsTheMainPageOnScreen) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import");
    ASSERT_EQ(RunTool({QStringLiteral("sample"), Path(QStringLiteral("cd"))}), 0);
    QDir(Path(QStringLiteral("cd/AutoRunSource"))).removeRecursively(); // as published
    ASSERT_TRUE(carvelle::e2e::InstallPlayer(Path(QStringLiteral("cd"))));
    carvelle::e2e::ExpectSampleMainPageOnScreen(QStringLiteral("\"$2\" & player=$!"), dir.path(),
                                                {Path(QStringLiteral("cd/autorun.exe"))},
                                                "player-screen.png");
}

TEST_F(PlayerTest, SingleExecutablePublishedByTheToolPlaysTheSample) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import");
    ASSERT_EQ(RunTool({QStringLiteral("sample"), Path(QStringLiteral("cd"))}), 0);
    QString errors;
    ASSERT_EQ(RunTool({QStringLiteral("publish"), Path(QStringLiteral("cd")),
                       QStringLiteral("--exe"), Path(QStringLiteral("Sample Menu.exe"))},
                      &errors),
              0)
        << errors.toStdString();
    carvelle::e2e::ExpectSampleMainPageOnScreen(QStringLiteral("\"$2\" & player=$!"), dir.path(),
                                                {Path(QStringLiteral("Sample Menu.exe"))},
                                                "single-executable-screen.png");
}

// A run asked to end at its first frame (benchmarks, scripted checks) ends after the first step
// of the main page's fade-in, however long the author made the fade: here the sample's main page
// fades in 255 steps of a second, far beyond the two minutes the run is given.
TEST_F(PlayerTest, ARunEndingAtItsFirstFrameDoesNotWaitForTheFade) {
    const QString cd = Path(QStringLiteral("cd"));
    ASSERT_EQ(RunTool({QStringLiteral("sample"), cd}), 0);
    const std::string source = (cd + QStringLiteral("/AutoRunSource/")).toStdString();
    carvelle::ProjectHeader header;
    ASSERT_TRUE(carvelle::ReadProjectFile(source + "AutoRun.src", header));
    // The splash page stays three seconds and the installers ask first: both wait for a person.
    header.Settings.Installers.clear();
    std::erase_if(header.Pages, [](const carvelle::TAutoFormInfo& page) {
        return page.Kind == static_cast<std::uint8_t>(carvelle::PageKind::SplashScreen);
    });
    ASSERT_TRUE(carvelle::WriteProjectFile(source + "AutoRun.src", header));
    carvelle::TPage main;
    ASSERT_TRUE(carvelle::ReadPageFile(source + "Main.pg", main));
    ASSERT_TRUE(main.FadeIn);
    main.FadeInStep = 1;
    main.FadeInDelay = 1000;
    ASSERT_TRUE(carvelle::WritePageFile(source + "Main.pg", main));
    ASSERT_TRUE(carvelle::e2e::InstallPlayer(cd));
    const carvelle::e2e::Outcome run =
        carvelle::e2e::RunOffscreen(cd + QStringLiteral("/autorun.exe"), {});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}

} // namespace
