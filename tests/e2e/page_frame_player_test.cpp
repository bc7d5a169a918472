#include "e2e_support.h"

#include "designer/object_rules.h"
#include "objects/page.h"
#include "project/project_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace carvelle {
namespace {

// The player's page windows on a real X server, looked at through their X properties, the
// window under the pointer and screenshots.
class PageFramePlayerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }

    void SetUp() override { CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "xprop", "import"); }

    static TPage Page(const std::string& name, PageKind kind, const std::string& caption) {
        TPage page;
        page.PageName = name;
        page.PageKind = static_cast<std::uint8_t>(kind);
        page.Caption = caption;
        page.Shadow = false;
        page.FadeIn = page.FadeOut = false;
        page.Width = 300;
        page.Height = 200;
        page.GradientStyle = 0;
        return page;
    }

    void WriteProject(const std::string& title, const std::vector<TPage>& pages) {
        const std::string folder = Path(QStringLiteral("cd")).toStdString();
        ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("cd/AutoRunSource"))));
        ProjectHeader header;
        header.Settings.Title = title;
        for (const TPage& page : pages) {
            header.Pages.push_back(
                {page.PageName, static_cast<std::uint8_t>(page.PageKind), 0, page.PageName, false});
            ASSERT_TRUE(WritePageFile(folder + "\\AutoRunSource\\" + page.PageName + ".pg", page));
        }
        ASSERT_TRUE(WriteProjectFile(folder + "\\AutoRunSource\\AutoRun.src", header));
        ASSERT_TRUE(e2e::InstallPlayer(Path(QStringLiteral("cd"))));
    }

    // Runs the player and `script` (which gets the player as $1 and `arguments` after it)
    // on a fresh X server; the player is ended when the script is done.
    void RunUnderX(const QString& script, const QStringList& arguments) {
        const QString whole = QStringLiteral("\"$1\" 2>/dev/null & player=$!\n") + script +
                              QStringLiteral("kill $player; wait $player\n");
        e2e::XOptions options;
        options.TimeoutMs = 90000;
        const e2e::XRun run = e2e::RunUnderX(
            whole, QStringList{Path(QStringLiteral("cd/autorun.exe"))} + arguments, options);
        ASSERT_TRUE(run.Finished) << "the run did not end";
    }

    QString ReadText(const QString& name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

// The value xprop prints for a property, e.g. "\"Tool Page\"" for a title.
std::string PropertyValue(const QString& xprop, const QString& property) {
    for (const QString& line : xprop.split(QLatin1Char('\n'))) {
        if (line.startsWith(property + QLatin1Char('('))) {
            return line.section(QStringLiteral(" = "), 1).toStdString();
        }
    }
    return {};
}

// A tool-window page is a utility window whose title is its caption alone, even in a
// project with a title of its own.
TEST_F(PageFramePlayerTest, ToolWindowPageIsAUtilityWindowTitledWithItsCaptionAlone) {
    TPage main = Page("Main", PageKind::MainPage, "Tool Page");
    main.BorderStyle = 4;
    WriteProject("Frame CD", {main});
    RunUnderX(QStringLiteral("win=$(timeout 40 xdotool search --sync --onlyvisible --limit 1 "
                             "--name '^Tool Page')\n"
                             "xprop -id $win _NET_WM_WINDOW_TYPE WM_NAME _NET_WM_NAME > \"$2\"\n"),
              {Path(QStringLiteral("xprop.txt"))});
    const QString xprop = ReadText(QStringLiteral("xprop.txt"));
    ASSERT_FALSE(xprop.isEmpty()) << "the page never showed";
    EXPECT_TRUE(PropertyValue(xprop, QStringLiteral("_NET_WM_WINDOW_TYPE"))
                    .starts_with("_NET_WM_WINDOW_TYPE_UTILITY"))
        << xprop.toStdString();
    EXPECT_EQ(PropertyValue(xprop, QStringLiteral("WM_NAME")), "\"Tool Page\"")
        << xprop.toStdString();
    EXPECT_EQ(PropertyValue(xprop, QStringLiteral("_NET_WM_NAME")), "\"Tool Page\"")
        << xprop.toStdString();
}

// Over a background page, the key colour of a colour-keyed page shows the background page
// and the pointer there is over the background page; its button stays solid.
TEST_F(PageFramePlayerTest, KeyColourIsSeenAndClickedThrough) {
    TPage behind = Page("Behind", PageKind::ScreenBackground, "Behind");
    behind.BackColor = 0x0000C000; // green
    behind.Width = 800;
    behind.Height = 600;
    TPage main = Page("Main", PageKind::MainPage, "Keyed Page");
    main.Transparent = true;
    main.TransparentColorValue = 0x00FF00FF; // magenta
    main.BackColor = 0x00FF00FF;
    TAutoObject& button = CreateObject(main, 0, 20, 20);
    std::get<kinds::Button>(button.Properties).Caption = "Solid";
    WriteProject("", {behind, main});
    // The key pixel is at (250, 150) of the page, the button's at (30, 30).
    RunUnderX(QStringLiteral("win=$(timeout 40 xdotool search --sync --onlyvisible --limit 1 "
                             "--name '^Keyed Page$')\n"
                             "behind=$(xdotool search --onlyvisible --limit 1 --name '^Behind$')\n"
                             "sleep 1\n"
                             "eval $(xdotool getwindowgeometry --shell $win)\n"
                             "xdotool mousemove $((X + 250)) $((Y + 150)); sleep 0.3\n"
                             "keyed=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')\n"
                             "xdotool mousemove $((X + 30)) $((Y + 30)); sleep 0.3\n"
                             "solid=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')\n"
                             "import -window root \"$2\"\n"
                             "echo \"$win $behind $keyed $solid $X $Y\" > \"$3\"\n"),
              {Path(QStringLiteral("screen.png")), Path(QStringLiteral("windows.txt"))});
    const QStringList ids = ReadText(QStringLiteral("windows.txt")).simplified().split(' ');
    ASSERT_EQ(ids.size(), 6) << "the pages never showed";
    EXPECT_EQ(ids[2].toStdString(), ids[1].toStdString())
        << "the pointer over the key colour is not over the page beneath";
    EXPECT_EQ(ids[3].toStdString(), ids[0].toStdString())
        << "the pointer over the button is not over the keyed page";
    const QImage screen(Path(QStringLiteral("screen.png")));
    ASSERT_FALSE(screen.isNull());
    const QPoint page(ids[4].toInt(), ids[5].toInt());
    EXPECT_EQ(screen.pixelColor(page + QPoint(250, 150)), QColor(0, 0xC0, 0));
    const QColor solid = screen.pixelColor(page + QPoint(30, 30));
    EXPECT_NE(solid, QColor(0, 0xC0, 0));
    EXPECT_NE(solid, QColor(255, 0, 255));
}

} // namespace
} // namespace carvelle
