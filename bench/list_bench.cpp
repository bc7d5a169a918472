// Builds and first paints a ListView of 2,000 items with icons and a TreeView of 2,000 nodes,
// each timed against a bare Qt view (QListWidget, QTreeWidget) that decodes the same icons and
// shows the same items, in the same run. Prints both ratios.
//
//   list_bench [--repeat N] [--items N]
//
// Painting runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "objects/kinds.h"
#include "ui/objects/list_view_control.h"
#include "ui/objects/tree_view_control.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QTreeWidget>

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

constexpr QSize kViewSize(400, 400);
// The tree is built in groups of 20 items, one top node and its 19 children, which is why --items
// is clamped to at least 20.
constexpr int kChildren = 19; // every top node has this many children

// A PNG of a distinct colour for each item, as an author's icons would be.
Picture IconPicture(int i, int size) {
    // Hue is (i * 37) % 360, so neighbouring items differ by 37 degrees and i = 10 wraps to 10;
    // the RGB32 image has no alpha channel.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 160, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The encoded PNG bytes are copied into the picture, so both the control and the bare views
    // start from compressed data.
    return Picture{GraphicClass::PNGObject, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

// The bare views decode each icon from the same PNG bytes, so decoding is paid on both sides of
// the ratio; bytes that fail to load leave a null pixmap and an empty icon.
QIcon Decoded(const Picture& picture) {
    QPixmap pixmap;
    pixmap.loadFromData(picture.Data.data(), static_cast<uint>(picture.Data.size()));
    return QIcon(pixmap);
}

// Icons are square: callers pass IconWidth as the size.
TListBoxItem Item(int i, int iconSize) {
    TListBoxItem item;
    item.Caption = "Document " + std::to_string(i);
    item.Icon = IconPicture(i, iconSize);
    return item;
}

double Seconds(const std::function<void()>& body) {
    const auto start = Clock::now();
    body();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Shows the view at the bench size and paints it once, as a page's first frame does.
void FirstPaint(QWidget& view) {
    view.resize(kViewSize);
    const QImage frame = view.grab().toImage();
    if (frame.isNull()) {
        std::fprintf(stderr, "list_bench: nothing painted\n");
        std::exit(1);
    }
}

// The control is built and destroyed inside the timed call, so the time covers construction from
// the model, the first paint and teardown.
void ListViewRun(const kinds::ListView& model) {
    ui::ListViewControl control(model, nullptr);
    FirstPaint(control);
}

// Icon mode with Adjust re-lays items out when FirstPaint resizes the view; the widget owns every
// item added and deletes them as it goes out of scope, inside the timing.
void ListWidgetRun(const kinds::ListView& model) {
    QListWidget view;
    view.setViewMode(QListView::IconMode);
    view.setResizeMode(QListView::Adjust);
    view.setIconSize(QSize(model.IconWidth, model.IconHeight));
    for (const TListBoxItem& item : model.Items) {
        view.addItem(new QListWidgetItem(Decoded(item.Icon), QString::fromStdString(item.Caption)));
    }
    FirstPaint(view);
}

void TreeViewRun(const kinds::TreeView& model) {
    ui::TreeViewControl control(model, nullptr);
    FirstPaint(control);
}

// Only two levels are walked, top nodes and their direct children, which matches the tree main
// builds.
void TreeWidgetRun(const kinds::TreeView& model) {
    QTreeWidget view;
    view.setHeaderHidden(true);
    view.setIconSize(QSize(model.IconWidth, model.IconHeight));
    for (const TreeNode& node : model.Nodes) {
        auto* top = new QTreeWidgetItem(QStringList{QString::fromStdString(node.Item.Caption)});
        top->setIcon(0, Decoded(node.Item.Icon));
        for (const TreeNode& child : node.Children) {
            auto* row = new QTreeWidgetItem(top, {QString::fromStdString(child.Item.Caption)});
            row->setIcon(0, Decoded(child.Item.Icon));
        }
        view.addTopLevelItem(top);
        // Expanding only takes effect once the item is in a view, so it follows addTopLevelItem.
        top->setExpanded(true); // ExpandLevels 1
    }
    FirstPaint(view);
}

// Both times start far above any real one so the first repeat becomes the minimum.
struct Pair {
    double control = 1e9;
    double bare = 1e9;
};

void Report(const char* what, const Pair& times, const char* bare) {
    std::printf("%-28s %8.1f ms\n", bare, times.bare * 1e3);
    std::printf("%-28s %8.1f ms  (%.2f x %s)\n", what, times.control * 1e3,
                times.control / times.bare, bare);
}

} // namespace

int main(int argc, char** argv) {
    int repeat = 5;
    int items = 2000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--repeat" && i + 1 < argc) {
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--items" && i + 1 < argc) {
            // With the default 2000, 2000 / 20 gives 100 top nodes of 19 children each, 2000 nodes
            // in all; 45 would give 2 top nodes and 40 nodes, dropping the remainder.
            items = std::max(kChildren + 1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: list_bench [--repeat N] [--items N]\n");
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    kinds::ListView list;
    for (int i = 0; i < items; ++i) {
        list.Items.push_back(Item(i, list.IconWidth));
    }
    kinds::TreeView tree;
    for (int i = 0; i < items / (kChildren + 1); ++i) {
        TreeNode top{Item(i, tree.IconWidth), {}};
        for (int c = 0; c < kChildren; ++c) {
            // Child c of top node i is numbered i * 19 + c: top 0 holds 0..18, top 1 holds 19..37.
            top.Children.push_back({Item(i * kChildren + c, tree.IconWidth), {}});
        }
        tree.Nodes.push_back(std::move(top));
    }

    Pair listTimes;
    Pair treeTimes;
    // Each repeat times all four in a fixed order, bare before control, and keeps the best of
    // each.
    for (int r = 0; r < repeat; ++r) {
        listTimes.bare = std::min(listTimes.bare, Seconds([&] { ListWidgetRun(list); }));
        listTimes.control = std::min(listTimes.control, Seconds([&] { ListViewRun(list); }));
        treeTimes.bare = std::min(treeTimes.bare, Seconds([&] { TreeWidgetRun(tree); }));
        treeTimes.control = std::min(treeTimes.control, Seconds([&] { TreeViewRun(tree); }));
    }
    std::printf("%d items, best of %d\n", items, repeat);
    Report("ListView control", listTimes, "QListWidget");
    Report("TreeView control", treeTimes, "QTreeWidget");
    return 0;
}
