// Paints 1,000 shapes of every figure and fill style on one 1024 x 768 image and times it
// against filling the same rectangles with one solid colour each, in the same run; also times
// the gradient fill of a full page against drawing its lines one by one. Prints both ratios.
//
//   shape_bench [--repeat N] [--png FILE]
//
// --png also writes a gallery of the 38 figures with a range of fills and borders, to look at.
// Painting runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "common/fill_gradient.h"
#include "objects/kinds.h"
#include "ui/common/gradient_painter.h"
#include "ui/objects/shape_painter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace carvelle;
using carvelle::ui::FillGradient;
using carvelle::ui::PaintShape;
using Clock = std::chrono::steady_clock;

// Every fill the shapes know: solid, eight gradients, clear and six hatches.
constexpr std::int32_t kFillStyles[] = {0, 1,    2,    3,    4,    5,    6,    7,
                                        8, 1001, 1002, 1003, 1004, 1005, 1006, 1007};
constexpr int kFillCount = static_cast<int>(std::size(kFillStyles));

// PaintAll uses the rectangle's corner as the origin and its size as the shape's size; FillAll
// fills the same rectangle.
struct PlacedShape {
    kinds::Shape shape;
    QRect at;
};

std::vector<PlacedShape> Shapes(int count, QSize area) {
    std::vector<PlacedShape> shapes;
    for (int i = 0; i < count; ++i) {
        PlacedShape placed;
        placed.shape.Figure = i % 38;
        // The figure changes with every shape and the fill every 38, so shapes 0 to 37 take style
        // 0, 38 to 75 style 1, and the sixteen styles wrap at shape 608.
        placed.shape.FillStyle = kFillStyles[(i / 38) % kFillCount];
        placed.shape.FillColor = RgbColour(static_cast<std::uint8_t>(i * 37), 120, 200);
        placed.shape.GradientColor = RgbColour(250, static_cast<std::uint8_t>(i * 11), 40);
        placed.shape.BorderWidth = i % 4;
        placed.shape.BorderColor = RgbColour(20, 20, 90);
        placed.shape.Parameter = 10 + i % 30;
        const int w = 40 + (i * 13) % 160;
        const int h = 30 + (i * 7) % 120;
        // Taking the offset modulo the room left keeps each rectangle inside the area: i = 1 has w
        // 53 and h 37 and lands at 97, 61. The area must be wider and taller than the largest w
        // and h produced, up to 199 and 149, or the room is zero or negative.
        placed.at = QRect((i * 97) % (area.width() - w), (i * 61) % (area.height() - h), w, h);
        shapes.push_back(placed);
    }
    return shapes;
}

// Wall time on the steady clock, including whatever the body sets up, such as its QPainter.
double Seconds(const std::function<void()>& body) {
    const auto start = Clock::now();
    body();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void PaintAll(QImage& image, const std::vector<PlacedShape>& shapes) {
    QPainter painter(&image);
    for (const PlacedShape& placed : shapes) {
        // Each shape is moved to its own origin so PaintShape draws from 0, 0 in the given size,
        // and restore returns the next shape to untranslated coordinates.
        painter.save();
        painter.translate(placed.at.topLeft());
        PaintShape(painter, placed.shape, placed.at.size());
        painter.restore();
    }
}

void FillAll(QImage& image, const std::vector<PlacedShape>& shapes) {
    QPainter painter(&image);
    for (const PlacedShape& placed : shapes) {
        // The baseline: the same thousand rectangles in one fixed colour, with no shape work.
        painter.fillRect(placed.at, QColor(90, 120, 200));
    }
}

// The gradient drawn the plain way: one line per row.
void GradientByLines(QImage& image) {
    QPainter painter(&image);
    const PixelRect rect{0, 0, image.width(), image.height()};
    for (int y = 0; y < image.height(); ++y) {
        // Style 5 from white to 0, 0, 160 matches what the strip fill in main is given, so both
        // timings ask for the same gradient; 768 rows mean 768 colour lookups and lines.
        const Rgb c = FillGradientLineColour(5, {255, 255, 255}, {0, 0, 160}, rect, y);
        painter.setPen(QColor(c.Red, c.Green, c.Blue));
        painter.drawLine(0, y, image.width() - 1, y);
    }
}

bool WriteGallery(const QString& file) {
    constexpr int kCell = 110;
    constexpr int kColumns = 8;
    // Rounded-up divisions: 38 figures need 5 rows of 8 and 32 fill cells need 4, so the gallery
    // is 880 x 990.
    const int figureRows = (38 + kColumns - 1) / kColumns;
    const int fillRows = (2 * kFillCount + kColumns - 1) / kColumns;
    QImage gallery(kColumns * kCell, (figureRows + fillRows) * kCell, QImage::Format_RGB32);
    gallery.fill(QColor(236, 233, 216));
    QPainter painter(&gallery);
    const auto paintAt = [&](int cell, const kinds::Shape& shape, const QString& label) {
        const QPoint origin((cell % kColumns) * kCell + 5, (cell / kColumns) * kCell + 5);
        painter.save();
        painter.translate(origin);
        // The shape gets 100 x 85 of its 110-pixel cell, leaving room under it for the label drawn
        // 98 pixels below the origin.
        PaintShape(painter, shape, QSize(kCell - 10, kCell - 25));
        painter.restore();
        painter.setPen(Qt::black);
        painter.drawText(origin + QPoint(0, kCell - 12), label);
    };
    // Every figure, with borders of 0-3 pixels and a changing fill.
    for (int figure = 0; figure < 38; ++figure) {
        kinds::Shape shape;
        shape.Figure = figure;
        shape.FillStyle = kFillStyles[figure % kFillCount];
        shape.FillColor = RgbColour(255, 200, 0);
        shape.GradientColor = RgbColour(0, 80, 200);
        shape.BorderWidth = figure % 4;
        shape.BorderColor = RgbColour(120, 0, 0);
        paintAt(figure, shape,
                QStringLiteral("%1 f%2 b%3").arg(figure).arg(shape.FillStyle).arg(figure % 4));
    }
    // Every fill style on a rectangle and an ellipse.
    for (int i = 0; i < 2 * kFillCount; ++i) {
        kinds::Shape shape;
        shape.Figure = i < kFillCount ? 0 : 2;
        shape.FillStyle = kFillStyles[i % kFillCount];
        shape.FillColor = RgbColour(200, 0, 0);
        shape.GradientColor = RgbColour(255, 255, 255);
        shape.BorderWidth = 1;
        // The fill cells start at cell 40, the first of a fresh row, so the two sections never
        // share a row and cells 38 and 39 stay empty.
        paintAt(figureRows * kColumns + i, shape, QStringLiteral("fill %1").arg(shape.FillStyle));
    }
    painter.end();
    return gallery.save(file);
}

} // namespace

int main(int argc, char** argv) {
    int repeat = 5;
    QString png;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--repeat" && i + 1 < argc) {
            // atoi turns a non-number into 0, which max lifts to 1; a flag with no value after it,
            // or any other argument, prints the usage and exits with 2.
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--png" && i + 1 < argc) {
            png = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: shape_bench [--repeat N] [--png FILE]\n");
            return 2;
        }
    }
    // This must come before QApplication is constructed, which picks the platform; a value already
    // set is left as is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (!png.isEmpty() && !WriteGallery(png)) {
        std::fprintf(stderr, "shape_bench: cannot write %s\n", qPrintable(png));
        return 1;
    }

    QImage image(1024, 768, QImage::Format_RGB32);
    const auto shapes = Shapes(1000, image.size());
    // Each timing keeps its fastest round, so the first round always replaces the 1e9 start.
    double fillBest = 1e9;
    double shapeBest = 1e9;
    double linesBest = 1e9;
    double stripBest = 1e9;
    // The four timings alternate within each round, each painting over whatever the previous one
    // left in the same image.
    for (int r = 0; r < repeat; ++r) {
        fillBest = std::min(fillBest, Seconds([&] { FillAll(image, shapes); }));
        shapeBest = std::min(shapeBest, Seconds([&] { PaintAll(image, shapes); }));
        linesBest = std::min(linesBest, Seconds([&] { GradientByLines(image); }));
        stripBest =
            std::min(stripBest, Seconds([&] {
                         QPainter painter(&image);
                         FillGradient(painter, 5, Qt::white, image.rect(), QColor(0, 0, 160));
                     }));
    }
    std::printf("solid rectangles: %.3f ms\n", fillBest * 1e3);
    std::printf("1000 shapes:      %.3f ms  (%.1f x the solid rectangles)\n", shapeBest * 1e3,
                shapeBest / fillBest);
    std::printf("gradient by lines: %.3f ms\n", linesBest * 1e3);
    std::printf("gradient strip:    %.3f ms  (%.2f x the lines)\n", stripBest * 1e3,
                stripBest / linesBest);
    return 0;
}
