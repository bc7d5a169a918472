/*
 * Draws small pictures for object kinds, page kinds, tool-bar commands and a hidden-object marker,
 * plus a wider picture with text. Each square picture gets its own Canvas, a transparent pixmap
 * with a painter scaled so that drawing code works on a 16 by 16 grid whatever the pixel size. The
 * free helpers draw shared shapes such as frames, text lines, letters, triangles, landscapes and
 * folders onto that grid. Pen and brush settings carry over from one helper to the next, so each
 * drawing sets what it needs before use. A kind or hint with no drawing of its own gets a fallback
 * picture or, for commands, stays blank.
 */
#include "kind_icons.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace carvelle::ui {

namespace {

// Every picture is drawn on a 16 x 16 grid and scaled by the painter.
class Canvas {
public:
    // The painter is begun on pixmap_, so pixmap_ must be declared before painter_ and be filled
    // before painting starts.
    explicit Canvas(int size) : pixmap_(size, size) {
        pixmap_.fill(Qt::transparent);
        painter_.begin(&pixmap_);
        painter_.setRenderHint(QPainter::Antialiasing);
        // A scale of size/16 maps grid units to pixels: with size 32 the factor is 2, so a point
        // at grid 8 lands at pixel 16.
        painter_.scale(size / 16.0, size / 16.0);
    }
    QPainter& p() { return painter_; }
    QPixmap Take() {
        // Ending the painter finishes all drawing before the pixmap is handed out; Take is meant
        // to be called once, after which the painter is inactive.
        painter_.end();
        return pixmap_;
    }

private:
    QPixmap pixmap_;
    QPainter painter_;
};

const QColor kInk(40, 40, 40);
const QColor kBlue(38, 96, 190);
const QColor kFace(236, 236, 236);

// Many rectangles sit on .5 coordinates so that a 1-unit pen is centred on a pixel row and draws a
// sharp line at a scale of 1.
void Frame(QPainter& p, const QRectF& r, const QColor& fill, const QColor& line = kInk) {
    p.setPen(QPen(line, 1));
    p.setBrush(fill);
    p.drawRect(r);
}

// Draws count horizontal strokes of the given width, step units apart: Lines(p, 2, 3.5, 5, 12)
// draws at y = 3.5, 6, 8.5, 11 and 13.5.
void Lines(QPainter& p, qreal left, qreal top, int count, qreal width, qreal step = 2.5) {
    p.setPen(QPen(kInk, 1));
    for (int i = 0; i < count; ++i) {
        p.drawLine(QPointF(left, top + i * step), QPointF(left + width, top + i * step));
    }
}

// The pixel size is in grid units, so the painter's scale enlarges the text with the picture; the
// text is centred in r.
void Letter(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, int px,
            bool bold = true) {
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(px);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// Fills a triangle pointing right: Triangle(p, 6, 5.5, 5, c) has corners (6, 5.5), (11, 8) and (6,
// 10.5).
void Triangle(QPainter& p, qreal x, qreal y, qreal size, const QColor& colour) {
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + size, y + size / 2);
    path.lineTo(x, y + size);
    path.closeSubpath();
    p.fillPath(path, colour);
}

// The hill outline is placed by fractions of r, so the same landscape fits any rectangle; the path
// starts and ends on the bottom corners.
void Mountains(QPainter& p, const QRectF& r) {
    Frame(p, r, QColor(180, 220, 250));
    QPainterPath hills;
    hills.moveTo(r.left(), r.bottom());
    hills.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.45);
    hills.lineTo(r.left() + r.width() * 0.6, r.top() + r.height() * 0.75);
    hills.lineTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.55);
    hills.lineTo(r.right(), r.bottom());
    hills.closeSubpath();
    p.fillPath(hills, QColor(60, 150, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 40));
    // The sun sits 3 units in from the rectangle's top-right corner.
    p.drawEllipse(QPointF(r.right() - 3, r.top() + 3), 1.5, 1.5);
}

// The folder fills a 9 by 7 area starting one unit below y, with a tab raised on its left part.
void Folder(QPainter& p, qreal x, qreal y) {
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(245, 200, 80));
    QPainterPath path;
    path.moveTo(x, y + 1);
    path.lineTo(x + 3, y + 1);
    path.lineTo(x + 4, y + 2);
    path.lineTo(x + 9, y + 2);
    path.lineTo(x + 9, y + 8);
    path.lineTo(x, y + 8);
    path.closeSubpath();
    p.drawPath(path);
}

// Each case draws with absolute grid coordinates; the label on each case names the kind it draws.
void DrawObjectKind(QPainter& p, std::uint8_t kind) {
    switch (kind) {
    case 0: // Button
        Frame(p, QRectF(1.5, 4.5, 13, 7), kFace);
        Lines(p, 4.5, 8, 1, 7);
        break;
    case 1: // ImageButton
        Frame(p, QRectF(1.5, 3.5, 13, 9), kFace);
        Mountains(p, QRectF(3.5, 5.5, 9, 5));
        break;
    case 2: // Image
        Mountains(p, QRectF(1.5, 2.5, 13, 11));
        break;
    case 3: // Label
        Letter(p, QRectF(0, 0, 16, 16), QStringLiteral("A"), kInk, 13);
        break;
    case 4: // Link
        Letter(p, QRectF(0, -1, 16, 15), QStringLiteral("a"), kBlue, 12);
        p.setPen(QPen(kBlue, 1));
        p.drawLine(QPointF(4, 13.5), QPointF(12, 13.5));
        break;
    case 5: // FadeLabel
        Letter(p, QRectF(-2, 0, 12, 16), QStringLiteral("A"), kInk, 12);
        Letter(p, QRectF(5, 0, 12, 16), QStringLiteral("A"), QColor(170, 170, 170), 12);
        break;
    case 6: // Text
        Lines(p, 2, 3.5, 5, 12);
        break;
    case 7: // ScrollText
        Lines(p, 2, 3.5, 4, 9);
        p.fillRect(QRectF(12.5, 2, 2, 12), QColor(170, 170, 170));
        p.fillRect(QRectF(12.5, 5, 2, 4), kInk);
        break;
    case 8: // TextBox
        Frame(p, QRectF(1.5, 1.5, 13, 13), Qt::white);
        Lines(p, 3.5, 4.5, 4, 9);
        break;
    case 9: // RichText
        Frame(p, QRectF(1.5, 1.5, 13, 13), Qt::white);
        Letter(p, QRectF(2, 2, 6, 7), QStringLiteral("A"), QColor(200, 30, 30), 7);
        Letter(p, QRectF(7, 2, 7, 7), QStringLiteral("b"), kBlue, 7);
        Lines(p, 3.5, 10.5, 2, 9);
        break;
    case 10: // AVI
        Frame(p, QRectF(1.5, 3.5, 13, 9), QColor(60, 60, 60));
        p.fillRect(QRectF(2, 4, 1, 1), Qt::white);
        Triangle(p, 6, 5.5, 5, Qt::white);
        break;
    case 11: // Explorer
        p.setPen(QPen(kBlue, 1.2));
        p.setBrush(QColor(200, 225, 255));
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
        p.drawEllipse(QRectF(5.5, 2, 5, 12));
        break;
    case 12: // MediaPlayer
        Frame(p, QRectF(1.5, 5.5, 13, 6), kFace);
        Triangle(p, 3, 6.5, 4, QColor(30, 140, 30));
        p.fillRect(QRectF(8, 7, 1.5, 4), kInk);
        p.fillRect(QRectF(10.5, 7, 1.5, 4), kInk);
        break;
    case 13: // SlideShow
        Frame(p, QRectF(4.5, 1.5, 10, 8), QColor(220, 220, 220));
        Mountains(p, QRectF(1.5, 5.5, 10, 8));
        break;
    case 14: // Edit
        Frame(p, QRectF(1.5, 4.5, 13, 7), Qt::white);
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(4, 6), QPointF(4, 10));
        break;
    case 15: // RadioButton
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(3, 3, 10, 10));
        p.setBrush(kInk);
        p.drawEllipse(QRectF(6, 6, 4, 4));
        break;
    case 16: // CheckBox
        Frame(p, QRectF(2.5, 2.5, 11, 11), Qt::white);
        p.setPen(QPen(QColor(20, 120, 20), 2));
        p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5)}));
        break;
    case 17: // SimpleText
        Letter(p, QRectF(0, 0, 16, 16), QStringLiteral("T"), kInk, 13, false);
        break;
    case 18: // Flash
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
        Letter(p, QRectF(0, 0, 16, 16), QStringLiteral("f"), Qt::white, 12);
        break;
    case 19: // Shape
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(250, 190, 60));
        p.drawEllipse(QRectF(1.5, 4.5, 8, 8));
        p.setBrush(QColor(90, 150, 230));
        p.drawRect(QRectF(6.5, 2.5, 8, 8));
        break;
    case 20: // ListBox
        Frame(p, QRectF(1.5, 1.5, 13, 13), Qt::white);
        p.fillRect(QRectF(2, 5, 12, 3), QColor(60, 110, 200));
        Lines(p, 3.5, 3.5, 1, 9);
        Lines(p, 3.5, 10, 2, 9);
        break;
    case 21: // DropDownList
        Frame(p, QRectF(1.5, 4.5, 13, 7), Qt::white);
        p.fillRect(QRectF(10, 5, 4, 6), kFace);
        Triangle(p, 10.5, 7, 3, kInk);
        break;
    case 22: // ListView
        Frame(p, QRectF(1.5, 1.5, 13, 13), Qt::white);
        for (int row = 0; row < 3; ++row) {
            p.fillRect(QRectF(3, 3.5 + row * 3.5, 2, 2), kBlue);
            Lines(p, 6.5, 4.5 + row * 3.5, 1, 6);
        }
        break;
    case 23: // TreeView
        Frame(p, QRectF(1.5, 1.5, 13, 13), Qt::white);
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(4, 4), QPointF(4, 11.5));
        p.drawLine(QPointF(4, 7.5), QPointF(7, 7.5));
        p.drawLine(QPointF(4, 11.5), QPointF(7, 11.5));
        p.fillRect(QRectF(3, 3, 3, 2), kBlue);
        p.fillRect(QRectF(7.5, 6.5, 5, 2), kBlue);
        p.fillRect(QRectF(7.5, 10.5, 5, 2), kBlue);
        break;
    case 24: // ShellComboBox
        Frame(p, QRectF(1.5, 4.5, 13, 7), Qt::white);
        Folder(p, 2.5, 4.5);
        break;
    case 25: // ShellTreeView
        Folder(p, 1.5, 1.5);
        Folder(p, 5.5, 7.5);
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(3.5, 9.5), QPointF(3.5, 12.5));
        p.drawLine(QPointF(3.5, 12.5), QPointF(5.5, 12.5));
        break;
    case 26: // ShellListView
        Folder(p, 1.5, 1.5);
        Folder(p, 6.5, 1.5);
        Folder(p, 1.5, 8.5);
        Folder(p, 6.5, 8.5);
        break;
    // Any unlisted kind gets a framed question mark rather than an empty picture.
    default:
        Frame(p, QRectF(2.5, 2.5, 11, 11), Qt::white);
        Letter(p, QRectF(0, 0, 16, 16), QStringLiteral("?"), kInk, 10);
        break;
    }
}

// A small window with a title bar; `body` draws what makes the kind recognisable.
template <typename Body> void PageWindow(QPainter& p, const QColor& title, Body&& body) {
    // The window frame and a 3-unit title bar in the given colour are drawn first, so body draws
    // on top of them.
    Frame(p, QRectF(0.5, 1.5, 15, 13), Qt::white, QColor(70, 70, 70));
    p.fillRect(QRectF(1, 2, 14, 3), title);
    body();
}

// Page kinds without a case get a window with a grey title bar and an empty body.
void DrawPageKind(QPainter& p, std::uint8_t kind) {
    switch (kind) {
    case 0: // Splash Screen
        PageWindow(p, QColor(250, 170, 40), [&] {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 200, 40));
            p.drawEllipse(QPointF(8, 9.5), 3, 3);
        });
        break;
    case 1: // Screen Background
        p.fillRect(QRectF(0, 1, 16, 14), QColor(40, 90, 170));
        Frame(p, QRectF(4.5, 5.5, 7, 5), Qt::white);
        break;
    case 2: // Main Page
        PageWindow(p, kBlue,
                   [&] { Letter(p, QRectF(1, 5, 14, 10), QStringLiteral("M"), kBlue, 8); });
        break;
    case 3: // Sub Page
        PageWindow(p, QColor(90, 150, 230), [&] { Lines(p, 3, 7.5, 3, 10, 2); });
        break;
    case 4: // Exit Form
        PageWindow(p, QColor(200, 40, 40), [&] {
            p.setPen(QPen(QColor(200, 40, 40), 1.5));
            p.drawLine(QPointF(5.5, 7), QPointF(10.5, 12));
            p.drawLine(QPointF(10.5, 7), QPointF(5.5, 12));
        });
        break;
    case 5: // Security Form
        PageWindow(p, QColor(100, 100, 100), [&] {
            p.setPen(QPen(kInk, 1));
            p.setBrush(Qt::NoBrush);
            // Arc angles are in sixteenths of a degree, so 180 * 16 spans the upper half of the
            // ellipse.
            p.drawArc(QRectF(6, 5.5, 4, 5), 0, 180 * 16);
            p.fillRect(QRectF(5, 8.5, 6, 4.5), QColor(220, 170, 30));
        });
        break;
    case 6: // Agreement Form
        PageWindow(p, QColor(40, 150, 60), [&] {
            p.setPen(QPen(QColor(20, 120, 20), 1.5));
            p.drawPolyline(QPolygonF({QPointF(5, 9.5), QPointF(7.5, 12), QPointF(11.5, 6.5)}));
        });
        break;
    default:
        PageWindow(p, QColor(150, 150, 150), [] {});
        break;
    }
}

} // namespace

QPixmap ObjectKindImage(std::uint8_t kind, int size) {
    Canvas canvas(size);
    DrawObjectKind(canvas.p(), kind);
    return canvas.Take();
}

QPixmap PageKindImage(std::uint8_t kind, int size) {
    Canvas canvas(size);
    DrawPageKind(canvas.p(), kind);
    return canvas.Take();
}

// The hint string selects the drawing; a hint matching none of these names returns a transparent
// picture.
QPixmap CommandImage(const QString& hint, int size) {
    Canvas canvas(size);
    QPainter& p = canvas.p();
    const auto sheet = [&p] {
        QPainterPath path;
        path.moveTo(3.5, 1.5);
        path.lineTo(10, 1.5);
        path.lineTo(12.5, 4);
        path.lineTo(12.5, 14.5);
        path.lineTo(3.5, 14.5);
        path.closeSubpath();
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawPath(path);
    };
    const auto plus = [&p](const QColor& colour) {
        p.setPen(QPen(colour, 2));
        p.drawLine(QPointF(12, 9), QPointF(12, 15));
        p.drawLine(QPointF(9, 12), QPointF(15, 12));
    };
    if (hint == QLatin1String("New Project")) {
        sheet();
        plus(QColor(30, 140, 30));
    } else if (hint == QLatin1String("Open")) {
        // This extra scale multiplies the canvas scale, so the 9-unit folder becomes 13.5 grid
        // units wide; no restore is needed because nothing else is drawn afterwards.
        p.scale(1.5, 1.5);
        Folder(p, 0.5, 1.5);
    } else if (hint == QLatin1String("Save")) {
        Frame(p, QRectF(1.5, 1.5, 13, 13), kBlue);
        p.fillRect(QRectF(4, 2, 8, 5), Qt::white);
        p.fillRect(QRectF(5, 10, 6, 4.5), QColor(200, 200, 200));
    } else if (hint == QLatin1String("Project Options")) {
        p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
        // Four lines rotated 0, 45, 90 and 135 degrees about the centre give eight spokes, and the
        // discs drawn afterwards cover their middle.
        for (int i = 0; i < 4; ++i) {
            // save and restore return to the canvas scale after each rotation, so the rotations do
            // not add up.
            p.save();
            p.translate(8, 8);
            p.rotate(45.0 * i);
            p.drawLine(QPointF(0, -6.5), QPointF(0, 6.5));
            p.restore();
        }
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(200, 200, 200));
        p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
    } else if (hint == QLatin1String("Save and Test")) {
        Triangle(p, 4, 2, 12, QColor(30, 150, 30));
    } else if (hint == QLatin1String("Save and Publish")) {
        p.setPen(QPen(QColor(110, 110, 130), 1));
        p.setBrush(QColor(210, 215, 235));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6, 6, 4, 4));
    } else if (hint == QLatin1String("Add Page")) {
        sheet();
        Lines(p, 5.5, 5, 2, 5);
        plus(kBlue);
    } else if (hint == QLatin1String("Load Page From Template")) {
        sheet();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 180, 20));
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            const qreal radius = i % 2 ? 1.6 : 4;
            // Ten points alternate between radius 4 and 1.6, 36 degrees apart and starting
            // straight up, so i = 0 gives (8, 5), the star's top tip.
            const qreal angle = (i * 36 - 90) * 3.14159265 / 180;
            star << QPointF(8 + radius * std::cos(angle), 9 + radius * std::sin(angle));
        }
        p.drawPolygon(star);
    } else if (hint == QLatin1String("Preview Page")) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(210, 235, 255));
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    }
    return canvas.Take();
}

// Builds a picture whose width follows the text, not a square Canvas, so it draws in pixels
// without the 16-unit grid.
QPixmap ProductLogo(int height) {
    QFont font(QStringLiteral("Sans"));
    // The font is six pixels shorter than the picture but at least 8: height 24 gives 18, and
    // height 10 still gives 8.
    font.setPixelSize(std::max(8, height - 6));
    font.setBold(true);
    font.setItalic(true);
    const QString text = QStringLiteral("Carvelle");
    // The width leaves room for the height-wide circle at the left, a 4-pixel gap and 2 pixels
    // after the text.
    const int width = QFontMetrics(font).horizontalAdvance(text) + height + 6;
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 110, 130), 1));
    p.setBrush(QColor(160, 192, 255));
    p.drawEllipse(QRectF(1.5, 1.5, height - 3, height - 3));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(height / 2.0, height / 2.0), height / 8.0, height / 8.0);
    p.setFont(font);
    p.setPen(QColor(20, 40, 110));
    // The text box starts just right of the circle and spans the rest of the width, centred
    // vertically.
    p.drawText(QRect(height + 4, 0, width - height - 4, height), Qt::AlignVCenter, text);
    return pixmap;
}

QPixmap HiddenObjectImage(int size) {
    Canvas canvas(size);
    QPainter& p = canvas.p();
    // A closed eye.
    p.setPen(QPen(QColor(120, 120, 120), 1.2));
    QPainterPath lid;
    lid.moveTo(2, 7);
    lid.quadTo(8, 12, 14, 7);
    p.drawPath(lid);
    // Each lash slants away from the centre: at x = 4 it ends at x = 3, at x = 8 it stays
    // straight, and at x = 12 it ends at x = 13.
    for (const qreal x : {4.0, 8.0, 12.0}) {
        p.drawLine(QPointF(x, 9.5), QPointF(x + (x - 8) / 4, 12));
    }
    return canvas.Take();
}

} // namespace carvelle::ui
