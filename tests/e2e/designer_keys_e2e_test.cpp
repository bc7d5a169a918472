// The designer driven as a person drives it, with the mouse and the usual keys only: an object
// clicked, copied, pasted, deleted and brought back; a grid value typed and left by a click on
// another page's tab; a drop-down opened with the mouse and a word clicked in it. The saved
// page files say where each step landed.
#include "e2e_support.h"

#include "designer/property_rows.h"
#include "objects/kinds.h"
#include "objects/object_bounds.h"
#include "objects/page.h"
#include "project/project_file.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <future>
#include <optional>
#include <string>
#include <vector>

namespace carvelle {
namespace {

// Both pages hold one button at (40, 40), "Button1" on "Home" and "Go" on "More"; pages
// without a frame put their point (0, 0) at the corner of the design window.
constexpr QPoint kButton(40, 40);

TPage MakePage(const std::string& name, PageKind kind, const std::string& button) {
    TPage page;
    page.PageName = name;
    page.Caption = name;
    page.PageKind = static_cast<std::uint8_t>(kind);
    page.BorderStyle = 0;
    page.Shadow = false;
    page.Width = 480;
    page.Height = 360;
    TAutoObject object;
    object.Properties = kinds::Button{};
    object.Command.Name = button;
    Bounds bounds = ObjectBounds(object.Properties);
    bounds.Left = kButton.x();
    bounds.Top = kButton.y();
    SetObjectBounds(object.Properties, bounds);
    page.Objects.push_back(object);
    return page;
}

// "Home" and the sub page "More", each with its button.
bool WriteProject(const QString& folder) {
    const std::string source = (folder + QStringLiteral("/AutoRunSource/")).toStdString();
    if (!QDir().mkpath(QString::fromStdString(source))) {
        return false;
    }
    ProjectHeader header;
    header.Pages.push_back({"Home", static_cast<std::uint8_t>(PageKind::MainPage), 0, "Home"});
    header.Pages.push_back({"More", static_cast<std::uint8_t>(PageKind::SubPage), 0, "More"});
    return WritePageFile(source + "Home.pg", MakePage("Home", PageKind::MainPage, "Button1")) &&
           WritePageFile(source + "More.pg", MakePage("More", PageKind::SubPage, "Go")) &&
           WriteProjectFile(source + "AutoRun.src", header);
}

bool Near(const QColor& pixel, const QColor& wanted) {
    return std::abs(pixel.red() - wanted.red()) < 8 &&
           std::abs(pixel.green() - wanted.green()) < 8 &&
           std::abs(pixel.blue() - wanted.blue()) < 8;
}

// The middle row of the first run of pixels near `colour` inside `strip`, from the top.
std::optional<int> RowOf(const QImage& screen, const QRect& strip, const QColor& colour) {
    int first = -1;
    for (int y = strip.top(); y <= strip.bottom(); ++y) {
        int hits = 0;
        for (int x = strip.left(); x <= strip.right(); ++x) {
            hits += screen.valid(x, y) && Near(screen.pixelColor(x, y), colour) ? 1 : 0;
        }
        if (hits >= 3 && first < 0) {
            first = y;
        } else if (hits < 3 && first >= 0) {
            return (first + y - 1) / 2;
        }
    }
    return std::nullopt;
}

// The block pictures before the grid's first row of each block (their fill colours).
const QColor kKindBlock(30, 130, 70);
const QColor kVisibilityBlock(200, 140, 20);

// The index of the row named so, and of the first rows of the Kind and Visibility blocks.
struct RowPlan {
    int Wanted = -1;
    int Kind = -1;
    int Visibility = -1;
};

RowPlan PlanRows(TPage page, const std::string& name) {
    const std::vector<props::PropertyRow> rows =
        props::PropertyRows(props::ObjectTarget(page, page.Objects.front()));
    RowPlan plan;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const props::PropertyRow& row = rows[static_cast<std::size_t>(i)];
        if (row.Name == name) {
            plan.Wanted = i;
        }
        if (row.BlockStart && row.RowBlock == props::Block::Kind) {
            plan.Kind = i;
        }
        if (row.BlockStart && row.RowBlock == props::Block::Visibility) {
            plan.Visibility = i;
        }
    }
    return plan;
}

// The centre of the page tab at `index`: the tabs stand on the work area, their edges the
// darker lines across the row just above it.
std::optional<QPoint> TabCentre(const QImage& screen, const QRect& area, int index) {
    const int y = area.top() - 4;
    std::vector<int> edges;
    for (int x = area.left() - 4; x < area.right() && screen.valid(x + 1, y); ++x) {
        const int grey = qGray(screen.pixel(x, y));
        if (grey < 195 && qGray(screen.pixel(x - 1, y)) > 200 &&
            qGray(screen.pixel(x + 1, y)) > 200) {
            edges.push_back(x);
        }
    }
    if (static_cast<int>(edges.size()) < index + 2) {
        return std::nullopt;
    }
    const std::size_t at = static_cast<std::size_t>(index);
    return QPoint((edges[at] + edges[at + 1]) / 2, area.top() - 12);
}

// The arrow of the drop-down open in the grid row at `y`: the darkest pixels nearest the right
// end of the grid's value column, which ends before `right`.
std::optional<QPoint> ArrowNear(const QImage& screen, int y, int right) {
    for (int x = right; x > right - 80; --x) {
        for (int dy = -3; dy <= 3; ++dy) {
            if (screen.valid(x, y + dy) && qGray(screen.pixel(x, y + dy)) < 120) {
                return QPoint(x - 2, y);
            }
        }
    }
    return std::nullopt;
}

// The drop-down list of a cell, open: the band of its highlighted word, the first run of one
// saturated colour at least 12 rows tall down the column `x`.
std::optional<QRect> HighlightBand(const QImage& screen, int x, int top, int bottom) {
    int start = top;
    for (int y = top; y <= bottom + 1; ++y) {
        const bool same =
            y <= bottom && screen.valid(x, y) && screen.pixel(x, y) == screen.pixel(x, start);
        if (same) {
            continue;
        }
        if (y - start >= 12 && QColor(screen.pixel(x, start)).hsvSaturation() > 100) {
            return QRect(x, start, 1, y - start);
        }
        start = y;
    }
    return std::nullopt;
}

// The run: the script takes a screenshot, waits for the test's next line of xdotool words,
// runs it and takes the next screenshot, until the line "end".
class DesignerHand {
public:
    explicit DesignerHand(const QString& folder) : folder_(folder) {}

    static QString Script() {
        return QStringLiteral("\"$1\" & designer=$!\n") +
               e2e::FindWindowLines(QStringLiteral("^Carvelle Enterprise$")) +
               QStringLiteral(
                   "xdotool windowfocus --sync $win 2>/dev/null\n"
                   "sleep 3\n"
                   "n=0\n"
                   "while :; do\n"
                   "  import -window root \"$2/shot-$n.png\" && touch \"$2/shot-$n.done\"\n"
                   "  for i in $(seq 900); do [ -f \"$2/do-$n.txt\" ] && break; "
                   "sleep 0.1; done\n"
                   "  [ -f \"$2/do-$n.txt\" ] || break\n"
                   "  line=$(cat \"$2/do-$n.txt\")\n"
                   "  [ \"$line\" = end ] && break\n"
                   "  xdotool $line\n"
                   "  sleep 1.2\n"
                   "  n=$((n + 1))\n"
                   "done\n"
                   "kill $designer; wait $designer\n");
    }

    // The screenshot the script took last; null when the run went wrong.
    QImage Shot() {
        const QString done = folder_ + QStringLiteral("/shot-%1.done").arg(step_);
        if (!e2e::WaitForFile(done, 90000)) {
            return {};
        }
        return e2e::KeepScreenshot(folder_ + QStringLiteral("/shot-%1.png").arg(step_),
                                   "designer-keys-last.png");
    }

    // Runs `line` (xdotool's words) and gives the screenshot after it.
    QImage Do(const QString& line) {
        Write(line);
        ++step_;
        return Shot();
    }

    void End() { Write(QStringLiteral("end")); }

private:
    void Write(const QString& line) {
        QFile file(folder_ + QStringLiteral("/do-%1.tmp").arg(step_));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(line.toLatin1());
            file.close();
            file.rename(folder_ + QStringLiteral("/do-%1.txt").arg(step_));
        }
    }

    QString folder_;
    int step_ = 0;
};

QString Click(QPoint at) {
    return QStringLiteral("mousemove %1 %2 click 1").arg(at.x()).arg(at.y());
}

TEST(DesignerKeysTest, ShortcutsOnTheSurfaceGridCellsLeftForAnotherTabAndDropDownsByMouse) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString cd = home + QStringLiteral("/Documents/Carvelle Enterprise Projects/Keys");
    ASSERT_TRUE(WriteProject(cd));
    const QString program = dir.filePath(QStringLiteral("program"));
    ASSERT_TRUE(e2e::MakeDesignerProgram(program, cd));

    DesignerHand hand(dir.path());
    e2e::XOptions options = e2e::DesignerOptions(home, dir.path());
    options.TimeoutMs = 240000;
    std::future<e2e::XRun> running = std::async(std::launch::async, [&] {
        return e2e::RunUnderX(DesignerHand::Script(),
                              {program + QStringLiteral("/carvelle"), dir.path()}, options);
    });
    // Whatever happens below, the script is told to end so the run finishes.
    struct Ender {
        DesignerHand& hand;
        ~Ender() { hand.End(); }
    } ender{hand};
    const auto finish = [&] {
        hand.End();
        return running.get();
    };

    QImage screen = hand.Shot();
    ASSERT_FALSE(screen.isNull()) << finish().Errors.toStdString();
    const std::optional<QRect> area = e2e::DesignWorkArea(screen);
    const std::optional<QPoint> corner = e2e::DesignPageCorner(screen);
    ASSERT_TRUE(area && corner) << "no page in the work area";
    const QPoint button = *corner + kButton + QPoint(12, 10);

    // A step saved with Ctrl+S: the names on the page file.
    const auto namesSaved = [&](const char* page) {
        TPage read;
        hand.Do(QStringLiteral("key ctrl+s"));
        EXPECT_TRUE(ReadPageFile(
            (cd + QStringLiteral("/AutoRunSource/%1.pg").arg(QLatin1String(page))).toStdString(),
            read));
        std::vector<std::string> names;
        for (const TAutoObject& object : read.Objects) {
            names.push_back(object.Command.Name);
        }
        return names;
    };
    using Names = std::vector<std::string>;
    // Select the button, copy it, paste it (the copy is selected), delete the copy, bring it
    // back.
    hand.Do(Click(button));
    hand.Do(QStringLiteral("key ctrl+c"));
    hand.Do(QStringLiteral("key ctrl+v"));
    EXPECT_EQ(namesSaved("Home"), (Names{"Button1", "Button2"})) << "Ctrl+V";
    hand.Do(QStringLiteral("key Delete"));
    EXPECT_EQ(namesSaved("Home"), (Names{"Button1"})) << "Del";
    screen = hand.Do(QStringLiteral("key ctrl+z"));
    ASSERT_FALSE(screen.isNull());

    // The grid shows the copy's rows: its Left cell is found from the block pictures.
    const RowPlan left = PlanRows(MakePage("Home", PageKind::MainPage, "Button1"), "Left");
    ASSERT_GE(left.Wanted, 0);
    const QRect strip(0, area->top(), 40, area->height());
    const std::optional<int> kindRow = RowOf(screen, strip, kKindBlock);
    const std::optional<int> visibilityRow = RowOf(screen, strip, kVisibilityBlock);
    ASSERT_TRUE(kindRow && visibilityRow) << "the grid shows no object: nothing was pasted";
    const double pitch = double(*visibilityRow - *kindRow) / (left.Visibility - left.Kind);
    ASSERT_GT(pitch, 10.0);
    const auto cellOf = [&](int row) {
        return QPoint(200, *kindRow + static_cast<int>((row - left.Kind) * pitch));
    };
    screen = hand.Do(Click(cellOf(left.Wanted)));
    screen = hand.Do(QStringLiteral("key ctrl+a type 200"));

    // Left open by a click on the other page's tab.
    const std::optional<QPoint> moreTab = TabCentre(screen, *area, 1);
    ASSERT_TRUE(moreTab.has_value()) << "no second page tab";
    screen = hand.Do(Click(*moreTab));
    // The focus goes to the surface, and the clipboard's button lands on this page.
    screen = hand.Do(Click(*corner + QPoint(300, 300)));
    screen = hand.Do(QStringLiteral("key ctrl+v"));

    // The pasted button's ButtonType, from its drop-down opened by a click on the arrow.
    const RowPlan type = PlanRows(MakePage("More", PageKind::SubPage, "Go"), "ButtonType");
    ASSERT_GE(type.Wanted, 0);
    const QPoint typeCell = cellOf(type.Wanted);
    screen = hand.Do(Click(typeCell));
    // The value column ends left of the work area, before the grid's scroll bar if it has one.
    const std::optional<QPoint> arrow = ArrowNear(screen, typeCell.y(), area->left() - 6);
    ASSERT_TRUE(arrow.has_value()) << "no drop-down in the cell";
    screen = hand.Do(Click(*arrow));
    const std::optional<QRect> band =
        HighlightBand(screen, arrow->x() - 30, typeCell.y() - 100, typeCell.y() + 150);
    ASSERT_TRUE(band.has_value()) << "no open list";
    // "Normal" is highlighted; "Cancel" lies two words below.
    screen = hand.Do(Click(band->center() + QPoint(0, 2 * (band->height() + 2))));
    screen = hand.Do(QStringLiteral("key ctrl+s"));
    const e2e::XRun run = finish();
    ASSERT_TRUE(run.Finished) << "the run did not end";

    TPage saved;
    ASSERT_TRUE(ReadPageFile((cd + QStringLiteral("/AutoRunSource/Home.pg")).toStdString(), saved));
    ASSERT_EQ(saved.Objects.size(), 2u) << "copy, paste, delete and undo";
    EXPECT_EQ(saved.Objects[0].Command.Name, "Button1");
    EXPECT_EQ(saved.Objects[1].Command.Name, "Button2") << "a fresh name on the same page";
    EXPECT_EQ(ObjectBounds(saved.Objects[0].Properties).Left, kButton.x());
    EXPECT_EQ(ObjectBounds(saved.Objects[1].Properties).Left, 200) << "the value typed";
    TPage more;
    ASSERT_TRUE(ReadPageFile((cd + QStringLiteral("/AutoRunSource/More.pg")).toStdString(), more));
    ASSERT_EQ(more.Objects.size(), 2u);
    EXPECT_EQ(more.Objects[0].Command.Name, "Go");
    EXPECT_EQ(ObjectBounds(more.Objects[0].Properties).Left, kButton.x()) << "not the typed value";
    EXPECT_EQ(more.Objects[1].Command.Name, "Button1") << "a free name is kept";
    EXPECT_EQ(std::get<kinds::Button>(more.Objects[1].Properties).ButtonType, 2) << "Cancel";
}

} // namespace
} // namespace carvelle
