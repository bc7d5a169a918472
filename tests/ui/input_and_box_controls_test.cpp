/*
 * Renders text boxes, check boxes, radio buttons and agreement captions through
 * CreateObjectControl and checks the pixels they draw. The grabbed image is scanned for dark
 * pixels to find the column where text starts or the rows it covers, and single pixels are
 * compared with the object's colour. Each case builds its own parent widget and object, so nothing
 * carries over between cases. The wrap test also clicks on a caption line found by the scan, to
 * check that the click toggles the button.
 */
#include "objects/page.h"
#include "ui/objects/object_controls.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QTest>
#include <QWidget>

#include <memory>

namespace carvelle::ui {
namespace {

// The first column, from the left, where the grabbed control has dark (text) pixels.
int FirstInkColumn(QWidget& control) {
    // grab() paints the widget into a pixmap, so the scan sees what the control actually draws.
    const QImage image = control.grab().toImage();
    // Columns form the outer loop, so the first dark pixel found is in the leftmost inked column
    // whatever its row.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 80) {
                return x;
            }
        }
    }
    // No dark pixel at all gives -1, which fails every case's lower bound, since the smallest
    // bound is 0.
    return -1;
}

TEST(InputAndBoxControlsTest, TextBoxesAlignTheirLinesInsideTheirBorderWidth) {
    struct Case {
        std::uint8_t alignment;
        std::int32_t borderWidth;
        int minInk;
        int maxInk;
    };
    // Each case is alignment, border width, then the allowed range of the first inked column in
    // the 240-wide box. For example, border 20 with alignment 0 must start the text at column 20
    // to 34, so the border width pushes the line inward. Alignment 1 must start it at 150 to 240,
    // and alignment 2 at 80 to 140.
    const Case cases[] = {{0, 0, 0, 12}, {0, 20, 20, 34}, {1, 0, 150, 240}, {2, 0, 80, 140}};
    for (const Case& c : cases) {
        QWidget page;
        page.resize(300, 100);
        TAutoObject object;
        kinds::TextBox box;
        box.Text = "IIII\r\n";
        box.Border = 0;
        box.ScrollBar = 0;
        box.Alignment = c.alignment;
        box.BorderWidth = c.borderWidth;
        box.BackColor = Colours::White;
        box.Bounds = {0, 0, 240, 60};
        object.Properties = box;
        // The pointer is declared after page, so the control is destroyed before its page at the
        // end of each pass.
        std::unique_ptr<QWidget> control(CreateObjectControl(object, "", true, &page));
        const int ink = FirstInkColumn(*control);
        EXPECT_GE(ink, c.minInk) << int(c.alignment) << "/" << c.borderWidth;
        EXPECT_LE(ink, c.maxInk) << int(c.alignment) << "/" << c.borderWidth;
    }
}

TEST(InputAndBoxControlsTest, CheckBoxesAndRadioButtonsFillTheirColour) {
    QWidget page;
    page.resize(300, 100);
    kinds::CheckBox check;
    check.Color = RgbColour(40, 70, 140);
    check.Bounds = {0, 0, 200, 20};
    kinds::RadioButton radio;
    radio.Color = RgbColour(200, 30, 30);
    radio.Bounds = {0, 30, 200, 20};
    for (const auto& [properties, expected] :
         {std::pair<KindProperties, QColor>{check, QColor(40, 70, 140)},
          std::pair<KindProperties, QColor>{radio, QColor(200, 30, 30)}}) {
        TAutoObject object;
        object.Properties = properties;
        std::unique_ptr<QWidget> control(CreateObjectControl(object, "", true, &page));
        const QImage image = control->grab().toImage();
        // A pixel two columns in from the right edge, halfway down, must carry the object's
        // colour, so the fill spans the control's whole width.
        EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() / 2), expected);
    }
}

// The rows, from the top, that hold dark (text) pixels right of column `left`.
std::vector<int> InkRows(QWidget& control, int left) {
    // Rows are scanned top to bottom and each row is added at most once (the break), so the result
    // is sorted and free of duplicates.
    const QImage image = control.grab().toImage();
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = left; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 80) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

// A long agreement caption wraps onto several lines beside the box when the object asks for
// it, and stays on one line otherwise; a click on a wrapped line takes the box too.
TEST(InputAndBoxControlsTest, AgreementCaptionsWrapWhenTheObjectAsksForIt) {
    for (const bool radio : {false, true}) {
        for (const bool wrap : {false, true}) {
            SCOPED_TRACE(std::string(radio ? "radio" : "check") + (wrap ? " wrapped" : ""));
            QWidget page;
            page.resize(300, 200);
            kinds::Agreement agreement;
            agreement.Caption = "I have read every one of the licence terms and I accept them";
            agreement.Color = Colours::White;
            agreement.Font.Color = 0;
            agreement.WordWrap = wrap;
            agreement.Bounds = {0, 0, 160, 120};
            TAutoObject object;
            if (radio) {
                kinds::RadioButton block;
                // Assigns only the Agreement base part of the block, so the shared caption,
                // colour, font, wrap and bounds are copied while the block's other fields keep
                // their defaults.
                static_cast<kinds::Agreement&>(block) = agreement;
                object.Properties = block;
            } else {
                kinds::CheckBox block;
                static_cast<kinds::Agreement&>(block) = agreement;
                object.Properties = block;
            }
            std::unique_ptr<QWidget> control(CreateObjectControl(object, "", true, &page));
            control->setGeometry(0, 0, 160, 120);
            page.show();
            const int lineHeight = QFontMetrics(control->font()).height();
            // Right of the box: only the caption is dark there.
            const std::vector<int> rows = InkRows(*control, 30);
            ASSERT_FALSE(rows.empty());
            // The height in pixels from the top inked row to the bottom one, inclusive.
            const int spread = rows.back() - rows.front() + 1;
            if (!wrap) {
                EXPECT_LE(spread, lineHeight);
                continue;
            }
            // The spread must exceed one and a half line heights. For example, with a line height
            // of 16 it must be more than 24 pixels.
            EXPECT_GT(2 * spread, 3 * lineHeight) << "more than one line at this width";
            EXPECT_LE(spread, control->height());
            auto* button = qobject_cast<QAbstractButton*>(control.get());
            ASSERT_NE(button, nullptr);
            ASSERT_FALSE(button->isChecked());
            // The click lands 2 pixels below the top of the first inked row, at x 80, well right
            // of the box, so it falls on the caption text itself.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(80, rows.front() + 2));
            EXPECT_TRUE(button->isChecked()) << "the first wrapped line takes the click";
        }
    }
}

} // namespace
} // namespace carvelle::ui
