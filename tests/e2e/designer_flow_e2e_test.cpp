// The designer as an author uses it, with the keyboard and the mouse only: a new splash page, a
// button put on it and dragged, the project saved; then the saved folder plays that page.
#include "e2e_support.h"

#include "objects/kinds.h"
#include "objects/page.h"
#include "project/project_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <future>
#include <optional>
#include <vector>

namespace carvelle {
namespace {

// Where the button goes on the page, on the designer's grid of 8, and how far it is dragged.
// The drag moves by whole grid steps, so it lands at (200, 264).
constexpr QPoint kInsertAt(160, 240);
constexpr QPoint kDrag(43, 29);
constexpr QPoint kMovedTo(200, 264);
// Palette buttons are 28 pixels wide with one pixel between them; "Add Button" follows "Select".
constexpr int kPaletteStep = 29;

bool IsWorkArea(const QColor& pixel) {
    return pixel.red() > 240 && pixel.green() > 240 && pixel.blue() > 200 && pixel.blue() < 235;
}

bool IsWhite(const QColor& pixel) {
    return pixel.red() >= 250 && pixel.green() >= 250 && pixel.blue() >= 250;
}

// The centre of the checked palette tool ("Select" when the designer starts): the one box near
// the top, about a tool button wide, filled with a flat grey the toolbar around it lacks.
std::optional<QPoint> CheckedTool(const QImage& screen) {
    const int band = std::min(screen.height(), 120);
    std::vector<std::array<int, 256>> counts(static_cast<std::size_t>(screen.width()));
    for (auto& column : counts) {
        column.fill(0);
    }
    for (int x = 0; x < screen.width(); ++x) {
        for (int y = 0; y < band; ++y) {
            const QColor pixel = screen.pixelColor(x, y);
            if (pixel.red() == pixel.green() && pixel.green() == pixel.blue()) {
                ++counts[static_cast<std::size_t>(x)][static_cast<std::size_t>(pixel.red())];
            }
        }
    }
    for (int grey = 150; grey < 236; ++grey) {
        int start = -1;
        for (int x = 0; x <= screen.width(); ++x) {
            const bool filled =
                x < screen.width() &&
                counts[static_cast<std::size_t>(x)][static_cast<std::size_t>(grey)] >= 8;
            if (filled && start < 0) {
                start = x;
            }
            if (filled || start < 0) {
                continue;
            }
            if (x - start >= 20 && x - start <= 32) {
                int top = band;
                int bottom = -1;
                for (int y = 0; y < band; ++y) {
                    if (screen.pixelColor((start + x) / 2, y) == QColor(grey, grey, grey)) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
                return QPoint((start + x - 1) / 2, (top + bottom) / 2);
            }
            start = -1;
        }
    }
    return std::nullopt;
}

// The top-left pixel of the page's client area on the design surface: the page stands in the
// pale work area, and a new page's background starts white below its caption bar.
std::optional<QPoint> PageClientOrigin(const QImage& screen) {
    const int middle = screen.height() / 2;
    int x = 0;
    while (x < screen.width() && !IsWorkArea(screen.pixelColor(x, middle))) {
        ++x;
    }
    while (x < screen.width() && IsWorkArea(screen.pixelColor(x, middle))) {
        ++x;
    }
    const int frameLeft = x;
    const int column = frameLeft + 30;
    if (column >= screen.width()) {
        return std::nullopt;
    }
    int y = middle;
    while (y > 0 && !IsWorkArea(screen.pixelColor(column, y - 1))) {
        --y;
    }
    while (y < middle && !IsWhite(screen.pixelColor(column, y))) {
        ++y;
    }
    const int clientTop = y;
    const int row = clientTop + 4; // between the grid's rows of dots
    x = frameLeft;
    while (x < column && !IsWhite(screen.pixelColor(x, row))) {
        ++x;
    }
    if (y >= middle || x >= column) {
        return std::nullopt;
    }
    return QPoint(x, clientTop);
}

// Pixels of `screen` inside `area` for which `test` holds, as a share of them all.
template <typename Test> double Share(const QImage& screen, const QRect& area, Test test) {
    int hits = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (screen.valid(x, y)) {
                ++all;
                hits += test(screen.pixelColor(x, y)) ? 1 : 0;
            }
        }
    }
    return all ? static_cast<double>(hits) / all : 0.0;
}

TEST(DesignerFlowTest, APageAndAMovedButtonMadeWithKeysAndMouseAreSavedAndPlayed) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString cd = home + QStringLiteral("/Documents/Carvelle Enterprise Projects/Flow");
    ASSERT_TRUE(QDir().mkpath(cd));
    ASSERT_EQ(e2e::RunTool(
                  {QStringLiteral("new"), cd, QStringLiteral("--pages"), QStringLiteral("main")}),
              0);
    const QString program = dir.filePath(QStringLiteral("program"));
    ASSERT_TRUE(e2e::MakeDesignerProgram(program, cd));

    // The script shows the new page, then waits for the test to say where the palette's
    // "Add Button" and the page's client area are on screen.
    const QString script =
        QStringLiteral("\"$1\" & designer=$!\n") +
        e2e::FindWindowLines(QStringLiteral("^Carvelle Enterprise$")) +
        QStringLiteral(
            "sleep 2\n"
            "xdotool mousemove $((X + 700)) $((Y + 400))\n"
            "xdotool windowfocus --sync $win\n"
            "xdotool key ctrl+p\n"
            "timeout 10 xdotool search --sync --onlyvisible --limit 1 --name '^New Page$'\n"
            "sleep 0.5\n"
            // "Sub Page" has the focus: the next kind down is the splash screen.
            "xdotool key Down; sleep 0.3; xdotool key Return\n"
            // The page is made and shown once the dialog has gone.
            "for i in $(seq 100); do xdotool search --onlyvisible --name '^New Page$' "
            ">/dev/null || break; sleep 0.1; done\n"
            "sleep 1\n"
            "import -window root \"$2/page.png\" && touch \"$2/page.done\"\n"
            "for i in $(seq 300); do [ -s \"$2/points.txt\" ] && break; sleep 0.1; done\n"
            "read tx ty ox oy < \"$2/points.txt\"\n"
            "xdotool mousemove $tx $ty click 1; sleep 0.5\n"
            "xdotool mousemove $((ox + $4)) $((oy + $5)) click 1; sleep 0.8\n"
            // Pressed inside the new button, dragged in three moves.
            "px=$((ox + $4 + 10)); py=$((oy + $5 + 8))\n"
            "xdotool mousemove $px $py mousedown 1; sleep 0.2\n"
            "for part in 1 2 3; do\n"
            "  xdotool mousemove $((px + $6 * part / 3)) $((py + $7 * part / 3)); sleep 0.15\n"
            "done\n"
            "xdotool mouseup 1; sleep 0.5\n"
            "import -window root \"$2/placed.png\"\n"
            "xdotool key ctrl+s\n"
            "for i in $(seq 100); do [ -f \"$3/autorun.exe\" ] && break; sleep 0.1; done\n"
            "sleep 1\n"
            // Exit: with everything saved the designer ends without asking.
            "xdotool key ctrl+alt+x\n"
            "for i in $(seq 50); do kill -0 $designer 2>/dev/null || break; sleep 0.2; done\n"
            "if kill -0 $designer 2>/dev/null; then kill $designer; else "
            "echo ended > \"$2/ended.txt\"; fi\n"
            "wait $designer\n"
            "\"$3/autorun.exe\" & player=$!\n") +
        e2e::FindWindowLines(QStringLiteral("^Splash Screen$"),
                             QStringLiteral("\"$2/origin.txt\"")) +
        QStringLiteral("sleep 1.5\n"
                       "import -window root \"$2/played.png\"\n"
                       "kill $player; wait $player\n");
    const QStringList arguments{program + QStringLiteral("/carvelle"),
                                dir.path(),
                                cd,
                                QString::number(kInsertAt.x()),
                                QString::number(kInsertAt.y()),
                                QString::number(kDrag.x()),
                                QString::number(kDrag.y())};
    e2e::XOptions options = e2e::DesignerOptions(home, dir.path());
    options.TimeoutMs = 90000;
    std::future<e2e::XRun> running =
        std::async(std::launch::async, [&] { return e2e::RunUnderX(script, arguments, options); });

    const bool shown = e2e::WaitForFile(dir.filePath(QStringLiteral("page.done")), 60000);
    const QImage page = shown ? QImage(dir.filePath(QStringLiteral("page.png"))) : QImage();
    const std::optional<QPoint> select = page.isNull() ? std::nullopt : CheckedTool(page);
    const std::optional<QPoint> origin = page.isNull() ? std::nullopt : PageClientOrigin(page);
    {
        // Written even when nothing was found, so the script goes on and the run ends.
        const QPoint tool = select ? *select + QPoint(kPaletteStep, 0) : QPoint();
        const QPoint client = origin.value_or(QPoint());
        QFile points(dir.filePath(QStringLiteral("points.txt")));
        if (points.open(QIODevice::WriteOnly)) {
            points.write(QStringLiteral("%1 %2 %3 %4\n")
                             .arg(tool.x())
                             .arg(tool.y())
                             .arg(client.x())
                             .arg(client.y())
                             .toLatin1());
        }
    }
    const e2e::XRun run = running.get();
    ASSERT_TRUE(run.Finished) << "the run did not end";
    ASSERT_TRUE(shown) << run.Errors.toStdString();
    e2e::KeepScreenshot(dir.filePath(QStringLiteral("page.png")), "designer-flow-page.png");
    ASSERT_TRUE(select.has_value()) << "no checked tool in the palette";
    ASSERT_TRUE(origin.has_value()) << "no page on the surface";
    e2e::KeepScreenshot(dir.filePath(QStringLiteral("placed.png")), "designer-flow-placed.png");
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("ended.txt"))))
        << "the designer did not end by itself after saving";

    // The saved project: the new page in the page list, holding the one button where it was
    // dragged to.
    ProjectHeader header;
    ASSERT_TRUE(
        ReadProjectFile((cd + QStringLiteral("/AutoRunSource/AutoRun.src")).toStdString(), header));
    const auto splash = std::find_if(header.Pages.begin(), header.Pages.end(), [](const auto& p) {
        return p.Kind == static_cast<std::uint8_t>(PageKind::SplashScreen);
    });
    ASSERT_NE(splash, header.Pages.end()) << "no splash page in the saved list";
    EXPECT_EQ(header.Pages.size(), 2u);
    TPage saved;
    ASSERT_TRUE(ReadPageFile((cd + QStringLiteral("/AutoRunSource/") +
                              QString::fromStdString(splash->Name) + QStringLiteral(".pg"))
                                 .toStdString(),
                             saved));
    ASSERT_EQ(saved.Objects.size(), 1u);
    const auto* button = std::get_if<kinds::Button>(&saved.Objects[0].Properties);
    ASSERT_NE(button, nullptr) << "the object is not a button";
    EXPECT_EQ(button->Bounds.Left, kMovedTo.x());
    EXPECT_EQ(button->Bounds.Top, kMovedTo.y());

    // The saved folder's own player shows the splash page with the button at that place: the
    // button's grey face where the page's blue gradient would be, and the gradient where the
    // button stood before the drag.
    const QImage played =
        e2e::KeepScreenshot(dir.filePath(QStringLiteral("played.png")), "designer-flow-played.png");
    ASSERT_FALSE(played.isNull()) << run.Errors.toStdString();
    const std::optional<QPoint> window =
        e2e::ReadOrigin(dir.filePath(QStringLiteral("origin.txt")));
    ASSERT_TRUE(window.has_value());
    const QRect face = QRect(*window + kMovedTo, QSize(button->Bounds.Width, button->Bounds.Height))
                           .adjusted(3, 3, -3, -3);
    const auto grey = [](const QColor& c) {
        return std::abs(c.red() - c.blue()) < 20 && c.red() > 180;
    };
    const auto blue = [](const QColor& c) { return c.blue() - c.red() > 40; };
    EXPECT_GT(Share(played, face, grey), 0.6) << "the button's face";
    const QRect before(*window + kInsertAt, QSize(kMovedTo.x() - kInsertAt.x() - 2, 20));
    EXPECT_GT(Share(played, before, blue), 0.9) << "the page where the button was inserted";
    const QRect right(face.right() + 10, face.top(), 30, face.height());
    EXPECT_GT(Share(played, right, blue), 0.9) << "the page beside the button";
}

} // namespace
} // namespace carvelle
