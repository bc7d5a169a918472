// The largest page the reader accepts, in every program that shows pages: every object on one
// spot (each a widget painted over its siblings), and one object more, which is refused.
#include "designer/new_project.h"
#include "e2e_support.h"
#include "objects/object_bounds.h"
#include "objects/page_limits.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>

namespace carvelle {
namespace {

// Writes two copies of one crowded project in SetUp, one with kMaxPageObjects buttons and one with
// a single button more, then puts the full copy through three programs: the command-line renderer
// and the player, both run offscreen, and the designer under an X server. Each picture check goes
// through ShowsTheButtonsOnThePage, which needs the page's top-left corner on the picture. For the
// renderer that corner is (0, 0); for the designer it is found by scanning the screenshot for the
// first green pixel. The copy with one button too many must be refused by the renderer, with exit
// code 1 and its message, and no picture written.
const QColor kPageGreen(0, 160, 0);
// Every button gets these same bounds, so the whole crowd stacks on one rectangle and one pair of
// pixels checks them all.
constexpr Bounds kButtons{40, 40, 200, 60};

// A project whose main page holds `count` buttons on top of each other on a green page.
bool WriteCrowdedProject(const QString& folder, std::size_t count) {
    std::vector<TPage> pages;
    // The stock new-project pages are made and only "Main Page" is kept, so the test fails cleanly
    // if that page is ever renamed or not made.
    if (!MakeNewProjectPages(DefaultNewPageChoices(), pages)) {
        return false;
    }
    const auto found = std::find_if(pages.begin(), pages.end(),
                                    [](const TPage& page) { return page.PageName == "Main Page"; });
    if (found == pages.end()) {
        return false;
    }
    TPage main = *found;
    main.GradientStyle = 0;
    // The later checks compare pixels with kPageGreen exactly, so this copy gets a plain
    // background in that colour, with no gradient, fades or shadow to tint it.
    main.BackColor = RgbColour(kPageGreen.red(), kPageGreen.green(), kPageGreen.blue());
    main.FadeIn = false;
    main.FadeOut = false;
    main.Shadow = false;
    TAutoObject button;
    button.Properties = kinds::Button{};
    SetObjectBounds(button.Properties, kButtons);
    // One default button is copied count times, and the loop then gives each copy its own name,
    // Button1 to ButtonN.
    main.Objects.assign(count, button);
    for (std::size_t i = 0; i < count; ++i) {
        main.Objects[i].Command.Name = "Button" + std::to_string(i + 1);
    }
    // Only the edited main page is written; the other stock pages are dropped from the project.
    return WriteNewProjectSource(folder.toStdString(), {main});
}

// Whether the picture shows the green page with the stacked buttons on it: green beside them,
// not green at their middle.
bool ShowsTheButtonsOnThePage(const QImage& image, QPoint pageOrigin) {
    // With kButtons (40, 40, 200, 60), the middle is the origin plus (140, 70) and the beside
    // point is the origin plus (260, 70), 20 pixels right of the stack on the same row.
    const QPoint middle =
        pageOrigin + QPoint(kButtons.Left + kButtons.Width / 2, kButtons.Top + kButtons.Height / 2);
    const QPoint beside =
        pageOrigin + QPoint(kButtons.Left + kButtons.Width + 20, middle.y() - pageOrigin.y());
    // The valid() checks make a page cut off at the picture's edge count as a failure instead of
    // reading outside the image.
    return image.valid(middle) && image.valid(beside) && image.pixelColor(beside) == kPageGreen &&
           image.pixelColor(middle) != kPageGreen;
}

class PageLimitsStress : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString full = dir.filePath(QStringLiteral("full"));
    QString over = dir.filePath(QStringLiteral("over"));

    void SetUp() override {
        // Both projects are written again before each test, in its own temporary folder.
        ASSERT_TRUE(WriteCrowdedProject(full, kMaxPageObjects));
        ASSERT_TRUE(WriteCrowdedProject(over, kMaxPageObjects + 1));
    }
};

TEST_F(PageLimitsStress, RenderPaintsTheFullestPageAndRefusesOneObjectMore) {
    const QString png = dir.filePath(QStringLiteral("full.png"));
    const e2e::Outcome render =
        e2e::RunOffscreen(e2e::Bin("carvelle-tool"),
                          {QStringLiteral("render"), full, QStringLiteral("Main Page"), png});
    ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    // The rendered picture is the page alone, so its corner is the image's own origin.
    EXPECT_TRUE(ShowsTheButtonsOnThePage(picture, {0, 0}));

    const e2e::Outcome refused = e2e::RunOffscreen(
        e2e::Bin("carvelle-tool"), {QStringLiteral("render"), over, QStringLiteral("Main Page"),
                                    dir.filePath(QStringLiteral("over.png"))});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(refused.err)
                    .contains(QStringLiteral(
                        "There are more objects than a page can hold. (Error Code: 0/1078).")))
        << refused.err.toStdString();
    // A refused page must leave no partial output behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("over.png"))));
}

TEST_F(PageLimitsStress, ThePlayerPaintsTheFullestPage) {
    ASSERT_TRUE(e2e::InstallPlayer(full));
    // Only the exit code and the absence of any "Error Code" text in stderr are checked here; no
    // picture is taken.
    const e2e::Outcome player = e2e::RunOffscreen(full + QStringLiteral("/autorun.exe"), {});
    EXPECT_EQ(player.exitCode, 0) << player.err.toStdString();
    EXPECT_FALSE(QString::fromUtf8(player.err).contains(QStringLiteral("Error Code")))
        << player.err.toStdString();
}

TEST_F(PageLimitsStress, TheDesignerOpensAndPaintsTheFullestPage) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import");
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString program = dir.filePath(QStringLiteral("program"));
    ASSERT_TRUE(e2e::MakeDesignerProgram(program, full));
    const QString originFile = dir.filePath(QStringLiteral("origin.txt"));
    // The page shows once its objects are built; the designer must still be running then.
    const QString script =
        QStringLiteral("\"$1\" & designer=$!\n") +
        e2e::FindWindowLines(QStringLiteral("^Carvelle Enterprise$")) +
        QStringLiteral("for i in $(seq 60); do\n"
                       "  sleep 1\n"
                       "  import -window root \"$2/screen.png\"\n"
                       "  [ \"$(convert \"$2/screen.png\" -fill black +opaque 'rgb(0,160,0)' "
                       "-format '%[fx:mean>0.02]' info:)\" = 1 ] && break\n"
                       "done\n"
                       "sleep 1\n"
                       "import -window root \"$2/screen.png\"\n"
                       "kill -0 $designer && echo running > \"$2/alive.txt\"\n"
                       "kill $designer; wait $designer\n");
    // $1 is the designer and $2 the temporary folder. The script keeps taking screenshots, one a
    // second for up to 60 s, until at least 2% of the screen's mean stays lit after every
    // non-green pixel is painted black. It then takes one last shot and writes alive.txt only if
    // the designer is still running.
    const e2e::XRun run =
        e2e::RunUnderX(script, {program + QStringLiteral("/carvelle"), dir.path()},
                       e2e::DesignerOptions(home, dir.path()));
    ASSERT_TRUE(run.Finished) << "the run did not end";
    // A missing alive.txt means the designer ended before the final shot, for example by crashing
    // on the full page.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("alive.txt"))))
        << run.Errors.toStdString();
    const QImage screen = e2e::KeepScreenshot(dir.filePath(QStringLiteral("screen.png")),
                                              "page-limits-designer-screen.png");
    ASSERT_FALSE(screen.isNull()) << run.Errors.toStdString();
    // The green page's top-left corner on the screen, then the buttons on it.
    QPoint origin(-1, -1);
    // Rows are scanned from the top, left to right, and the outer loop stops at the first green
    // pixel found. This assumes nothing above or left of the page shows exactly that green.
    for (int y = 0; y < screen.height() && origin.x() < 0; ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (screen.pixelColor(x, y) == kPageGreen) {
                origin = {x, y};
                break;
            }
        }
    }
    ASSERT_GE(origin.x(), 0) << "the page is not on the screen";
    EXPECT_TRUE(ShowsTheButtonsOnThePage(screen, origin));
}

} // namespace
} // namespace carvelle
