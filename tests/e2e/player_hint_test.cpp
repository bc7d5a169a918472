/*
 * Builds a 400 x 300 main page with a hint and a Quit button, in a project whose own hint settings
 * turn on a yellow balloon with a grey shadow. The script parks the mouse at (5, 5) before the
 * player starts, so no hint shows in the first screenshot. It then rests the mouse at (200, 150)
 * of the window, away from the button, and takes a second screenshot two seconds later. It also
 * records where the mouse is, and finally clicks Quit. Comparing the two screenshots pixel by
 * pixel gives the balloon's bounding box. The test checks where that box lies, how much of it is
 * yellow, its see-through corner and its dithered shadow.
 */
#include "actions/action_codes.h"
#include "designer/object_rules.h"
#include "objects/object_bounds.h"
#include "objects/page.h"
#include "project/project_file.h"

#include "e2e_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

using namespace carvelle;

// clang-format off
constexpr const char* kScript = R"sh(
xdotool mousemove 5 5
"$1" & player=$!
w=$(timeout 20 xdotool search --sync --onlyvisible --limit 1 --name '^Main')
[ -n "$w" ] || { echo "no window Main" >&2; kill $player; exit 1; }
sleep 1
import -window root "$3"
xdotool mousemove --window "$w" 200 150
sleep 2
eval $(xdotool getmouselocation --shell)
echo "$X $Y" > "$2"
import -window root "$4"
# The Quit button ends the player normally, with the balloon still installed.
xdotool mousemove --window "$w" 60 35 click 1
for i in $(seq 100); do kill -0 $player 2>/dev/null || break; sleep 0.1; done
if kill -0 $player 2>/dev/null; then echo "the player did not end" >&2; kill $player; exit 1; fi
wait $player
)sh";
// clang-format on

// The published player with the balloon hint switched on: resting the mouse on the page
// shows the page's hint as a balloon above the mouse, on a real X server without a compositor;
// the player then ends normally.
TEST(PlayerHintTest, RestingOnThePageShowsTheBalloonAboveTheMouse) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return dir.filePath(QLatin1String(name)); };
    const std::string source = path("cd/AutoRunSource").toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(source)));

    TPage main;
    main.PageName = main.Caption = "Main";
    main.Hint = "Fish & Chips";
    main.PageKind = static_cast<std::uint8_t>(PageKind::MainPage);
    main.FadeIn = main.FadeOut = main.Shadow = false;
    main.Width = 400;
    main.Height = 300;
    // Quit spans (20, 20) to (140, 50) of the page, so the script's click at (60, 35) lands on it.
    TAutoObject& quit = CreateObject(main, 0, 20, 20);
    Bounds bounds = ObjectBounds(quit.Properties);
    bounds.Width = 120;
    bounds.Height = 30;
    SetObjectBounds(quit.Properties, bounds);
    std::get<kinds::Button>(quit.Properties).Caption = "Quit";
    quit.Command.ActionKind = ActionKindOf(ActionCode::Exit);
    ASSERT_TRUE(WritePageFile(source + "/Main.pg", main));
    ProjectHeader header;
    header.Pages.push_back({"Main", main.PageKind, 0, "Main", false});
    THintSettings& hint = header.Settings.Hint;
    hint.UseCustomizedHint = true;
    // The balloon must still show when the second shot is taken two seconds after the mouse rests,
    // so the pause before hiding is far longer than the pause before showing.
    hint.ShowPause = 300;
    hint.HidePause = 30000;
    hint.Color = RgbColour(255, 255, 0);
    hint.ShadowColor = RgbColour(128, 128, 128);
    ASSERT_TRUE(WriteProjectFile(source + "/AutoRun.src", header));
    ASSERT_TRUE(e2e::InstallPlayer(path("cd")));

    e2e::XOptions options;
    options.Screen = QStringLiteral("800x600x24");
    const e2e::XRun run = e2e::RunUnderX(
        QString::fromLatin1(kScript),
        {path("cd/autorun.exe"), path("mouse.txt"), path("before.png"), path("after.png")},
        options);
    ASSERT_TRUE(run.Finished) << "the run did not end";
    // The script's last command is wait $player, so this is the player's own exit status; each
    // failure path in the script exits with 1 instead.
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();

    QFile mouseFile(path("mouse.txt"));
    ASSERT_TRUE(mouseFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> xy = mouseFile.readAll().trimmed().split(' ');
    ASSERT_EQ(xy.size(), 2);
    const QPoint mouse(xy[0].toInt(), xy[1].toInt());
    // Both shots are converted to one format so that pixel() values compare equal whenever the
    // colours match.
    const QImage before = QImage(path("before.png")).convertToFormat(QImage::Format_RGB32);
    const QImage after = QImage(path("after.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(before.size(), QSize(800, 600));
    ASSERT_EQ(after.size(), before.size());

    // What changed is the balloon: above and right of the mouse, mostly its yellow body.
    QRect changed;
    int yellow = 0;
    // Each pixel that differs between the shots grows changed to cover it; only the differing
    // pixels that are exactly yellow count towards yellow.
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) != before.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
                yellow += after.pixelColor(x, y) == QColor(255, 255, 0) ? 1 : 0;
            }
        }
    }
    ASSERT_FALSE(changed.isEmpty()) << "no balloon at " << mouse.x() << "," << mouse.y();
    EXPECT_EQ(changed.left(), mouse.x());
    EXPECT_GE(changed.bottom(), mouse.y() - 8);
    // The balloon must end 6 to 8 pixels above the mouse: with the mouse at (300, 250),
    // changed.bottom() lies from 242 to 244.
    EXPECT_LE(changed.bottom(), mouse.y() - 6);
    // At least a third of the bounding box must be changed, exact yellow pixels.
    EXPECT_GT(yellow, changed.width() * changed.height() / 3);
    // Its rounded corner shows the page beneath, without a compositor too.
    EXPECT_EQ(after.pixel(changed.topLeft()), before.pixel(changed.topLeft()));
    // The shadow's last column is dithered: every other pixel.
    const int x = changed.right();
    int shadow = 0;
    // The loop stops one row short of the bottom, so y + 1 stays inside the box. Each changed
    // pixel in the right column must be shadow grey, with the pixel below it unchanged, which
    // proves that changes skip every other row.
    for (int y = changed.top(); y < changed.bottom(); ++y) {
        if (after.pixel(x, y) != before.pixel(x, y)) {
            ++shadow;
            EXPECT_EQ(after.pixelColor(x, y), QColor(128, 128, 128)) << y;
            EXPECT_EQ(after.pixel(x, y + 1), before.pixel(x, y + 1)) << y;
        }
    }
    // More than three grey pixels are needed, so a nearly empty column cannot pass.
    EXPECT_GT(shadow, 3);
}

} // namespace
