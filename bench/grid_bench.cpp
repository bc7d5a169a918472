// Selection to painted property grid: the grid is given a ListView of many items, then a Link
// (its ~40 rows), and so on, each followed by one paint, as choosing objects on the surface
// does. Timed against a bare QTableWidget filled with the same names and values and painted,
// in the same run. Prints the ratio.
//
//   grid_bench [--repeat N] [--switches N] [--items N]
//
// Painting runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "designer/object_rules.h"
#include "designer/property_rows.h"
#include "ui/designer/grid/value_edit.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QUndoStack>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace carvelle;
using Clock = std::chrono::steady_clock;

// Both views are resized to this, so each frame painted in the timed loops covers the same 280x700
// area.
constexpr QSize kGridSize(280, 700);
// These kind numbers go to CreateObject; the ListView one must give properties holding
// kinds::ListView, or the std::get below throws std::bad_variant_access.
constexpr std::uint8_t kLink = 4;
constexpr std::uint8_t kListView = 22;

// Wall time of one call to body, in seconds, on the steady clock so clock adjustments cannot skew
// it; the callers keep the smallest of several runs.
double Seconds(const std::function<void()>& body) {
    const auto start = Clock::now();
    body();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// grab() renders the whole widget into a pixmap, even offscreen, so each call pays for one full
// paint; a null image would mean the loop timed no painting, so the run stops with exit code 1
// rather than print a ratio.
void Paint(QWidget& view) {
    const QImage frame = view.grab().toImage();
    if (frame.isNull()) {
        std::fprintf(stderr, "grid_bench: nothing painted\n");
        std::exit(1);
    }
}

// Names and Values are parallel: index i of each describes the same row.
struct Shown {
    std::vector<QString> Names;
    std::vector<QString> Values;
};

// Built once in main, outside any timing, so the bare table's time covers filling and painting
// only; a disabled row shows the text "Disabled" and its Get is never called.
Shown ShownRows(const props::RowTarget& target) {
    Shown shown;
    for (const props::PropertyRow& row : props::PropertyRows(target)) {
        shown.Names.push_back(QString::fromStdString(row.Name));
        shown.Values.push_back(row.Disabled ? QStringLiteral("Disabled")
                                            : QString::fromStdString(row.Get(target)));
    }
    return shown;
}

// Dropping to zero rows first deletes every item left from the last switch, so each call builds
// new rows, as a fresh selection would; the table owns the items it is given.
void Fill(QTableWidget& table, const Shown& shown) {
    table.setRowCount(0);
    table.setRowCount(static_cast<int>(shown.Names.size()));
    for (std::size_t i = 0; i < shown.Names.size(); ++i) {
        table.setItem(static_cast<int>(i), 0, new QTableWidgetItem(shown.Names[i]));
        table.setItem(static_cast<int>(i), 1, new QTableWidgetItem(shown.Values[i]));
    }
}

} // namespace

// Every flag needs a value after it; any other argument, or a flag given last, prints usage and
// returns 2. Values are clamped, and atoi gives 0 for text that is not a number, so "--switches x"
// becomes 2, the least that still shows both targets.
int main(int argc, char** argv) {
    int repeat = 5;
    int switches = 200;
    int items = 2000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--repeat" && i + 1 < argc) {
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--switches" && i + 1 < argc) {
            switches = std::max(2, std::atoi(argv[++i]));
        } else if (arg == "--items" && i + 1 < argc) {
            items = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: grid_bench [--repeat N] [--switches N] [--items N]\n");
            return 2;
        }
    }
    // Set before QApplication is constructed, because the platform plugin is chosen then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    TPage page;
    TAutoObject& list = CreateObject(page, kListView, 10, 10);
    auto& listBlock = std::get<kinds::ListView>(list.Properties);
    for (int i = 0; i < items; ++i) {
        TListBoxItem item;
        item.Caption = "Document " + std::to_string(i);
        listBlock.Items.push_back(std::move(item));
    }
    CreateObject(page, kLink, 200, 10);
    // Objects[0] is taken as the list and Objects[1] as the link, the order the two CreateObject
    // calls above ran in.
    const std::vector<props::RowTarget> targets{props::ObjectTarget(page, page.Objects[0]),
                                                props::ObjectTarget(page, page.Objects[1])};
    // shown[i] holds the rows of targets[i], so both views show the same content at each switch.
    const std::vector<Shown> shown{ShownRows(targets[0]), ShownRows(targets[1])};

    QUndoStack undo;
    ui::ValueEdit grid;
    grid.SetUndoStack(&undo);
    grid.resize(kGridSize);
    QTableWidget bare(0, 2);
    bare.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    bare.horizontalHeader()->setStretchLastSection(true);
    bare.verticalHeader()->hide();
    bare.resize(kGridSize);

    // Seeded far above any real time so the first repeat's result becomes the minimum.
    double gridTime = 1e9;
    double bareTime = 1e9;
    // Within each repeat the bare table runs first and the grid second, so a change in machine
    // load tends to fall on both; each keeps its best time.
    for (int r = 0; r < repeat; ++r) {
        bareTime = std::min(bareTime, Seconds([&] {
                                for (int s = 0; s < switches; ++s) {
                                    // s % 2 alternates 0, 1, 0, ..., so every switch changes the
                                    // content; 200 switches show each target 100 times.
                                    Fill(bare, shown[static_cast<std::size_t>(s % 2)]);
                                    Paint(bare);
                                }
                            }));
        gridTime = std::min(gridTime, Seconds([&] {
                                for (int s = 0; s < switches; ++s) {
                                    const std::size_t which = static_cast<std::size_t>(s % 2);
                                    grid.SetTarget(targets[which], {0, which});
                                    Paint(grid);
                                }
                            }));
    }
    std::printf("%d switches between a ListView of %d items (%zu rows) and a Link (%zu rows), "
                "best of %d\n",
                switches, items, shown[0].Names.size(), shown[1].Names.size(), repeat);
    std::printf("%-28s %8.1f ms\n", "QTableWidget", bareTime * 1e3);
    // Above 1 means the grid is slower: 300 ms against 150 ms prints 2.00.
    std::printf("%-28s %8.1f ms  (%.2f x QTableWidget)\n", "ValueEdit", gridTime * 1e3,
                gridTime / bareTime);
    return 0;
}
