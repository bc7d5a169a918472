#include "objects/page.h"
#include "ui/objects/object_controls.h"
#include "ui_test_support.h"

#include <QWidget>

#include <memory>

namespace carvelle::ui {
namespace {

// The first column, from the left, where the grabbed control has dark (text) pixels.
int FirstInkColumn(QWidget& control) {
    const QImage image = control.grab().toImage();
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 80) {
                return x;
            }
        }
    }
    return -1;
}

TEST(InputAndBoxControlsTest, TextBoxesAlignTheirLinesInsideTheirBorderWidth) {
    struct Case {
        std::uint8_t alignment;
        std::int32_t borderWidth;
        int minInk;
        int maxInk;
    };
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
        EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() / 2), expected);
    }
}

} // namespace
} // namespace carvelle::ui
