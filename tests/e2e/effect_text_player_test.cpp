// The player on a real X server with effect-text objects on its main page: a scrolling text
// moves between two screenshots and a link takes its hot look under the pointer.
#include "e2e_support.h"

#include "common/primitives.h"
#include "designer/object_rules.h"
#include "objects/page.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace carvelle {
namespace {

// Pure red marks the link's hot look, while pure blue is used for its normal look and for the
// scrolling text, so the pixel counts below can tell the looks apart.
constexpr Colour kRed = RgbColour(255, 0, 0);
constexpr Colour kBlue = RgbColour(0, 0, 255);

// Objects in the free right half of the sample's main page.
void AddEffectObjects(TPage& page) {
    // Kind 4 must create a Link, because the std::get below throws bad_variant_access on any other
    // alternative.
    TAutoObject& link = CreateObject(page, 4, 250, 250);
    auto& l = std::get<kinds::Link>(link.Properties);
    l.Caption = "Hover me";
    l.Font.Color = kBlue;
    l.Font.Size = 20;
    l.Hot.Color = kRed;
    // Shadows are off in both looks, so no darker mixed pixels are added to the red and blue
    // counts.
    l.Look.Effect.Shadow.Enabled = false;
    l.Hot.Effect.Shadow.Enabled = false;

    // Kind 7 holds a ScrollText; its Bounds of 200 x 100 at (250, 300) are the box compared
    // between the shots.
    TAutoObject& scroll = CreateObject(page, 7, 250, 300);
    auto& s = std::get<kinds::ScrollText>(scroll.Properties);
    s.Lines = JoinTextLines({"Scrolling", "text", "moves", "up", "the", "box", "all", "the time"});
    s.Font.Color = kBlue;
    s.Fade = false;
    s.ScrollDelay = 20;
    s.Active = false; // moves all the same once loaded
    s.Bounds = {250, 300, 200, 100};
}

TEST(EffectTextPlayerTest, ScrollTextMovesAndLinkTurnsHotOnScreen) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const QString cd = dir.filePath(QStringLiteral("cd"));
    // The sample medium is written to dir/cd, and its main page is then edited in place.
    ASSERT_EQ(e2e::RunTool({QStringLiteral("sample"), cd}), 0);
    const std::string mainPage = (cd + QStringLiteral("/AutoRunSource/Main.pg")).toStdString();
    TPage page;
    ASSERT_TRUE(ReadPageFile(mainPage, page));
    // Fade-in is turned off, so the shots do not catch the page part-way through appearing.
    page.FadeIn = false;
    page.Shadow = false;
    AddEffectObjects(page);
    ASSERT_TRUE(WritePageFile(mainPage, page));
    ASSERT_TRUE(e2e::InstallPlayer(cd));

    // Two shots half a second apart, then one with the pointer on the link.
    const QString script =
        QStringLiteral("\"$1\" & player=$!; sleep 5\n") +
        e2e::FindWindowLines(QStringLiteral("Carvelle Sample CD"),
                             QStringLiteral("\"$2/origin.txt\"")) +
        QStringLiteral(
            "import -window root \"$2/a.png\"; sleep 0.5; import -window root \"$2/b.png\";"
            "xdotool mousemove $((X + 262)) $((Y + 262)); sleep 0.5;"
            "import -window root \"$2/c.png\"; kill $player; wait $player");
    // $1 is the installed player and $2 the temporary folder where the origin and shots are
    // written.
    const e2e::XRun run = e2e::RunUnderX(script, {cd + QStringLiteral("/autorun.exe"), dir.path()});
    ASSERT_TRUE(run.Finished) << "the run did not end";
    const auto origin = e2e::ReadOrigin(dir.filePath(QStringLiteral("origin.txt")));
    ASSERT_TRUE(origin) << run.Errors.toStdString();
    const QPoint at = *origin;
    const QImage a(dir.filePath(QStringLiteral("a.png")));
    const QImage b(dir.filePath(QStringLiteral("b.png")));
    const QImage c =
        e2e::KeepScreenshot(dir.filePath(QStringLiteral("c.png")), "effect-text-screen.png");
    ASSERT_FALSE(a.isNull() || b.isNull() || c.isNull());

    const QRect scrollBox(at + QPoint(250, 300), QSize(200, 100));
    // Any pixel that differs in the scroll box between the two shots counts as movement.
    EXPECT_NE(a.copy(scrollBox), b.copy(scrollBox)) << "the scrolling text moved";
    // count adds one for each pixel of the inclusive box for which `pick` returns true.
    auto count = [](const QImage& shot, const QRect& box, auto pick) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                n += pick(shot.pixelColor(x, y));
            }
        }
        return n;
    };
    // The pointer at origin + (262, 262) falls inside this box, 12 px right and down from its
    // corner.
    const QRect linkBox(at + QPoint(250, 250), QSize(120, 40));
    auto red = [](const QColor& p) { return p.red() > 200 && p.blue() < 80 && p.green() < 80; };
    auto blue = [](const QColor& p) { return p.blue() > 200 && p.red() < 80 && p.green() < 80; };
    // Before hovering the box has no red and more than 50 blue pixels; after hovering it has more
    // than 50 red and no blue, so the whole caption changed colour.
    EXPECT_EQ(count(a, linkBox, red), 0);
    EXPECT_GT(count(a, linkBox, blue), 50);
    EXPECT_GT(count(c, linkBox, red), 50) << "hot under the pointer";
    EXPECT_EQ(count(c, linkBox, blue), 0);
}

} // namespace
} // namespace carvelle
