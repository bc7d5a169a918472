/*
 * Paints a page's background into a fresh image. The base is either a gradient strip stretched
 * over the canvas or the plain back colour. The back image then goes on top in its style.
 * DrawDesignGrid marks grid points on an image already painted.
 */
#include "page_background.h"

#include "common/background_gradient.h"
#include "ui/common/gradient_painter.h"
#include "ui/common/model_conversion.h"

#include <QPainter>

namespace carvelle::ui {

namespace {

// The gradient's line colours for the full canvas size, along rows or columns as the style says,
// joined into one strip image by LineStrip.
QImage GradientStrip(const TPage& page, QSize size) {
    const bool rows = BackgroundGradientInRows(page.GradientStyle);
    const auto lines =
        BackgroundGradientLines(page.GradientStyle, ToRgb(ToQColor(page.BackColor)),
                                ToRgb(ToQColor(page.GradientColor)), size.width(), size.height());
    return LineStrip(lines, rows);
}

} // namespace

QImage RenderPageBackground(const TPage& page, const QImage& backImage, QSize size) {
    // expandedTo keeps at least 1x1, so a size of 0x300 still gives a 1x300 canvas to paint.
    QImage canvas(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter painter(&canvas);
    if (BackgroundGradientRuns(page.GradientStyle)) {
        // Every pixel of a line has the line's colour, so stretching the strip is exact.
        painter.drawImage(canvas.rect(), GradientStrip(page, canvas.size()));
    } else {
        canvas.fill(ToQColor(page.BackColor));
    }
    if (backImage.isNull()) {
        return canvas;
    }
    const int w = backImage.width();
    const int h = backImage.height();
    // Style 0 is top-left at natural size, 1 is centred (an 800-wide canvas and a 200-wide image
    // give x = 300, and a larger image gets a negative offset and is cropped on both sides), 2 is
    // stretched, and anything else is tiled.
    switch (page.BackImageStyle) {
    case 0:
        painter.drawImage(0, 0, backImage);
        break;
    case 1:
        painter.drawImage((canvas.width() - w) / 2, (canvas.height() - h) / 2, backImage);
        break;
    case 2:
        painter.drawImage(canvas.rect(), backImage);
        break;
    default:
        for (int y = 0; y < canvas.height(); y += h) {
            for (int x = 0; x < canvas.width(); x += w) {
                painter.drawImage(x, y, backImage);
            }
        }
    }
    return canvas;
}

void DrawDesignGrid(QImage& image, QSize step) {
    // A step under 1 would never advance the loops, so nothing is drawn.
    if (step.width() < 1 || step.height() < 1) {
        return;
    }
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < image.height(); y += step.height()) {
        for (int x = 0; x < image.width(); x += step.width()) {
            // A step of 8x8 on a 20x20 image marks x and y in {0, 8, 16}, which is nine pixels.
            image.setPixel(x, y, black);
        }
    }
}

} // namespace carvelle::ui
