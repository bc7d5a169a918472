/*
 * Writes three pages in the order Agreement, Security, Main, and the script waits for their
 * windows in that same order. Both gate pages are passed by ticking, clicking and typing. The
 * security code is first typed in lower case, which raises a window whose title begins with
 * Invalid. That window is closed with Return, and the right code is then typed. On the main page
 * the script clicks Manual, waits until the dry-run file holds two lines, then clicks Quit. It
 * then waits up to 10 s for the player to end. The test compares the recorded lines with the two
 * document opens expected.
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
#include <QTemporaryDir>

namespace {

using namespace carvelle;

// A published player with an agreement page, a security page and a main page, clicked and
// typed into on a real X server; its shell calls go to a dry-run record.
class PlayerInputTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    std::string Cd() const { return Path(QStringLiteral("cd")).toStdString(); }

    static TPage Page(const std::string& name, PageKind kind) {
        TPage page;
        page.PageName = name;
        page.Caption = name;
        page.PageKind = static_cast<std::uint8_t>(kind);
        page.FadeIn = page.FadeOut = page.Shadow = false;
        // Every page here is 320 x 200, big enough for the check box or edit at the top and a
        // button below it.
        page.Width = 320;
        page.Height = 200;
        return page;
    }

    // Objects at fixed places, so the script knows where to click.
    static TAutoObject& Place(TPage& page, std::uint8_t kind, int left, int top, int width,
                              int height) {
        // CreateObject places an object of the given kind at left and top, and its size is then
        // replaced. The std::get calls made on what Place returns throw std::bad_variant_access if
        // the kind number makes a different property type.
        TAutoObject& object = CreateObject(page, kind, left, top);
        Bounds bounds = ObjectBounds(object.Properties);
        bounds.Width = width;
        bounds.Height = height;
        SetObjectBounds(object.Properties, bounds);
        return object;
    }

    static TAutoObject& Button(TPage& page, const std::string& caption, int top) {
        // Buttons sit at left 20 and are 120 x 30. A button with top 20 spans rows 20 to 50 and
        // one with top 80 spans rows 80 to 110, so the script clicks them at (60, 35) and (60,
        // 95).
        TAutoObject& object = Place(page, 0, 20, top, 120, 30);
        std::get<kinds::Button>(object.Properties).Caption = caption;
        return object;
    }

    void WriteProject() {
        TPage agreement = Page("Agreement", PageKind::AgreementForm);
        // The check box covers (20, 20) to (220, 44), and the script ticks it by clicking at (30,
        // 32).
        TAutoObject& accept = Place(agreement, 16, 20, 20, 200, 24);
        std::get<kinds::CheckBox>(accept.Properties).Caption = "I accept";
        accept.Command.SelectFile = "\\licence.txt";
        std::get<kinds::Button>(Button(agreement, "Continue", 80).Properties).ButtonType = 3;

        TPage security = Page("Security", PageKind::SecurityForm);
        kinds::Edit& code = std::get<kinds::Edit>(Place(security, 14, 20, 20, 200, 24).Properties);
        code.AccurateText = "Open Sesame";
        // With three tries allowed, the one wrong try in the script still leaves room for the
        // right one.
        code.AllowRetry = 3;
        std::get<kinds::Button>(Button(security, "Enter", 80).Properties).ButtonType = 3;

        TPage main = Page("Main", PageKind::MainPage);
        TAutoObject& manual = Button(main, "Manual", 20);
        manual.Command.ActionKind = ActionKindOf(ActionCode::OpenRunFile);
        manual.Command.Target = "\\docs\\manual.pdf";
        manual.Command.Parameters = "-page 2";
        Button(main, "Quit", 80).Command.ActionKind = ActionKindOf(ActionCode::Exit);

        ProjectHeader header;
        const std::string source = Cd() + "/AutoRunSource";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(source)));
        // Each page gets a header entry and a file of its own in the AutoRunSource folder.
        for (const TPage* page : {&agreement, &security, &main}) {
            header.Pages.push_back({page->PageName, page->PageKind, 0, page->PageName, false});
            ASSERT_TRUE(WritePageFile(source + "/" + page->PageName + ".pg", *page));
        }
        ASSERT_TRUE(WriteProjectFile(source + "/AutoRun.src", header));
        ASSERT_TRUE(e2e::InstallPlayer(Path(QStringLiteral("cd"))));
    }

    QStringList Recorded() const {
        QFile file(Path(QStringLiteral("dry.txt")));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        // Empty parts are skipped, so a trailing newline adds no entry. A missing file gives an
        // empty list, and the test then fails on the comparison.
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

// Each step waits for its window by name (with a time limit) before it clicks or types.
// clang-format off
constexpr const char* kScript = R"sh(
window() {
    w=$(timeout 20 xdotool search --sync --onlyvisible --limit 1 --name "$1")
    [ -n "$w" ] || { echo "no window $1" >&2; kill $player; exit 1; }
    xdotool windowfocus --sync "$w" 2>/dev/null || true
}
click() { xdotool mousemove --window "$w" "$1" "$2" click 1; }
lines() { [ -f "$1" ] && wc -l < "$1" || echo 0; }

"$1" & player=$!
window '^Agreement'
click 30 32
click 60 95
window '^Security'
click 100 32
xdotool type --delay 30 'open sesame'
click 60 95
window '^Invalid'
xdotool key Return
window '^Security'
click 100 32
xdotool key ctrl+a BackSpace
xdotool type --delay 30 'Open Sesame'
click 60 95
window '^Main'
click 60 35
for i in $(seq 100); do [ "$(lines "$2")" -ge 2 ] && break; sleep 0.1; done
click 60 95
for i in $(seq 100); do kill -0 $player 2>/dev/null || break; sleep 0.1; done
if kill -0 $player 2>/dev/null; then echo "the player did not end" >&2; kill $player; exit 1; fi
wait $player
)sh";
// clang-format on

TEST_F(PlayerInputTest, GatesPassedByClickingAndTypingThenAButtonOpensItsDocument) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool");
    WriteProject();
    e2e::XOptions options;
    options.Screen = QStringLiteral("800x600x24");
    // Shell calls are recorded in dry.txt, which the script also watches to know when the Manual
    // document has been recorded.
    options.Environment.insert(QStringLiteral("CARVELLE_DRY_RUN"), Path(QStringLiteral("dry.txt")));
    const e2e::XRun run = e2e::RunUnderX(
        QString::fromLatin1(kScript),
        {Path(QStringLiteral("cd/autorun.exe")), Path(QStringLiteral("dry.txt"))}, options);
    ASSERT_TRUE(run.Finished) << "the run did not end";
    // The script ends with the player's own exit status, so a player that did not end after Quit
    // shows up here as a failure.
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();

    const QString cd = QString::fromStdString(Cd());
    // The ticked box's file opens when the agreement passes; then the main page's button.
    const QStringList expected{
        QStringLiteral("open\t%1/licence.txt\t\t%1\t1\t0").arg(cd),
        QStringLiteral("open\t%1/docs/manual.pdf\t-page 2\t%1\t1\t0").arg(cd)};
    // Comparing the lines joined into one string shows the whole record when it differs. The
    // record must hold exactly these two lines, so the wrong code and the Quit click must add
    // none.
    EXPECT_EQ(Recorded().join(QLatin1Char('\n')).toStdString(),
              expected.join(QLatin1Char('\n')).toStdString());
}

} // namespace
