/*
 * Tests ImageButtonControl drawing and state handling. Models are built with solid-colour pictures
 * encoded as PNG or BMP, each control is rendered over a grey backdrop, and the picture and
 * caption are located as bounding boxes of matching colours. The cases cover layout, the two-pixel
 * press slide, which picture and font each state picks, the faces of the three button styles,
 * stretched and unknown layouts, and bitmap transparency. The page test loads a saved page into a
 * TAutoRunForm and drives the button with real mouse events, checking its look and that an OK
 * button accepts the page.
 */
#include "designer/object_rules.h"
#include "objects/page.h"
#include "objects/shape_figures.h"
#include "project/open_project.h"
#include "ui/common/model_conversion.h"
#include "ui/objects/image_button_control.h"
#include "ui/objects/object_controls.h"
#include "ui/player/auto_run_form.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFontMetrics>
#include <QTest>

#include <functional>

namespace carvelle::ui {
namespace {

// Grey that matches neither a picture colour nor the caption threshold, so pixels the control
// leaves unpainted stay recognisable.
const QColor kBackdrop(200, 200, 200);

Picture Solid(const QColor& colour, int width, int height) {
    // Encoded to PNG bytes in a Picture, so the control decodes it the same way as project data.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    Picture picture;
    picture.Class = GraphicClass::PNGObject;
    picture.Data.assign(bytes.begin(), bytes.end());
    return picture;
}

kinds::ImageButton Borderless(const std::string& caption) {
    kinds::ImageButton button;
    button.Caption = caption;
    button.ButtonStyle = 2; // "BorderNone": only picture and caption
    return button;
}

// The button drawn over a plain backdrop, as it shows on a page.
QImage Shown(ImageButtonControl& control) {
    QImage image(control.size(), QImage::Format_RGB32);
    image.fill(kBackdrop);
    // Only DrawChildren is passed, without DrawWindowBackground, so the backdrop shows wherever
    // the control paints nothing.
    control.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The bounding box of the pixels that pass `match`.
QRect BoxOf(const QImage& image, const std::function<bool(const QColor&)>& match) {
    // Starts as a null rectangle; uniting with it yields the first pixel's box, and if nothing
    // matches the result stays empty.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (match(image.pixelColor(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

bool IsRed(const QColor& c) {
    return c == QColor(255, 0, 0);
}

bool IsText(const QColor& c) {
    // This threshold accepts dark glyph pixels but rejects the backdrop, and also rejects pure red
    // and blue, since one channel of each is at least 120.
    return c.red() < 120 && c.green() < 120 && c.blue() < 120; // black, anti-aliased
}

TEST(ImageButtonControlTest, CaptionlessLeftLayoutPutsThePictureAtTheMargin) {
    kinds::ImageButton model = Borderless("");
    model.Margin = 3;
    model.NormalImage = Solid(Qt::red, 10, 7);
    ImageButtonControl control(model, nullptr);
    control.resize(105, 25);
    // With H = 25 and ih = 7: (25 − 7) div 2 = 9.
    EXPECT_EQ(BoxOf(Shown(control), IsRed), QRect(3, 9, 10, 7)); // (M, (H - ih) div 2)
}

TEST(ImageButtonControlTest, PressingSlidesPictureAndCaptionByTwoOnlyWhenAsked) {
    // Both SetHover and SetPressed are set below, because per the state table a press with the
    // pointer outside does not look down.
    for (const bool slide : {true, false}) {
        kinds::ImageButton model = Borderless("Go");
        model.NormalImage = Solid(Qt::red, 10, 7);
        model.MouseDownSlide = slide;
        ImageButtonControl control(model, nullptr);
        control.resize(105, 25);
        const QImage up = Shown(control);
        control.SetHover(true);
        control.SetPressed(true);
        ASSERT_TRUE(control.LooksDown());
        const QImage down = Shown(control);
        const QPoint shift = slide ? QPoint(2, 2) : QPoint(0, 0);
        const QRect picture = BoxOf(up, IsRed);
        const QRect caption = BoxOf(up, IsText);
        ASSERT_FALSE(caption.isEmpty());
        EXPECT_EQ(BoxOf(down, IsRed), picture.translated(shift)) << slide;
        EXPECT_EQ(BoxOf(down, IsText), caption.translated(shift)) << slide;
        // The caption follows the picture with margin and space between them.
        EXPECT_GE(caption.left(), picture.right() + 1 + model.Margin + model.Space);
    }
}

TEST(ImageButtonControlTest, StatesChooseThePictureAndTheFont) {
    const QColor normal(255, 0, 0);
    const QColor over(0, 255, 0);
    const QColor down(0, 0, 255);
    struct Case {
        const char* name;
        bool hover;
        bool pressed;
        bool checked;
        bool withOver;
        bool withDown;
        QColor picture;
        Colour font;
    };
    const Colour overFont = RgbColour(0, 160, 0);
    const Colour downFont = RgbColour(160, 0, 160);
    // Rows cover the fallbacks: without an over picture, hovering keeps the normal one, and
    // without a down picture, a press shows the over picture. The font still follows the state,
    // and checked alone looks like pressed.
    const Case cases[] = {
        {"idle", false, false, false, true, true, normal, Colours::Black},
        {"hovered", true, false, false, true, true, over, overFont},
        {"pressed, pointer outside", false, true, false, true, true, normal, Colours::Black},
        {"pressed inside", true, true, false, true, true, down, downFont},
        {"checked", false, false, true, true, true, down, downFont},
        {"hovered without over picture", true, false, false, false, true, normal, overFont},
        {"pressed without down picture", true, true, false, true, false, over, downFont},
    };
    for (const Case& c : cases) {
        kinds::ImageButton model = Borderless("Wide caption text");
        model.ImageLayout = 1; // "Top": picture above the caption
        model.NormalImage = Solid(normal, 8, 8);
        if (c.withOver) {
            model.MouseOverImage = Solid(over, 8, 8);
        }
        if (c.withDown) {
            model.MouseDownImage = Solid(down, 8, 8);
        }
        model.MouseOverFont.Color = overFont;
        model.MouseDownFont.Color = downFont;
        model.MouseDownSlide = false;
        ImageButtonControl control(model, nullptr);
        control.resize(150, 60);
        control.SetHover(c.hover);
        control.SetPressed(c.pressed);
        control.SetChecked(c.checked);
        const QImage image = Shown(control);
        // With the Top layout, column 75 of a 150-wide control and row 6 should fall inside the
        // 8×8 picture.
        EXPECT_EQ(image.pixelColor(75, 6), c.picture) << c.name;
        const QRgb font = ToQColor(c.font).rgb();
        // Any pixel of exactly the font colour is enough, since anti-aliasing leaves only some
        // glyph pixels at the full colour.
        EXPECT_FALSE(BoxOf(image, [&](const QColor& p) { return p.rgb() == font; }).isEmpty())
            << c.name;
    }
}

TEST(ImageButtonControlTest, FacesFollowTheLook) {
    const QColor shadow = ToQColor(SystemColours::ButtonShadow);
    const QColor light = ToQColor(SystemColours::ButtonHighlight);
    const QColor face = ToQColor(Colours::ButtonFace);
    struct Case {
        const char* name;
        std::uint8_t style;
        bool hover;
        bool pressed;
        QColor topLeft;
        QColor bottomRight;
        QColor middle;
    };
    // Style 0 is always raised or sunk, and pressing swaps the light and shadow edges. Style 1
    // draws nothing until hovered or pressed, and even then leaves its middle as backdrop. Style 2
    // draws nothing even when down.
    const Case cases[] = {
        {"normal, up", 0, false, false, light, shadow, face},
        {"normal, down", 0, true, true, shadow, light, face},
        {"flat, idle", 1, false, false, kBackdrop, kBackdrop, kBackdrop},
        {"flat, hovered", 1, true, false, light, shadow, kBackdrop},
        {"flat, pressed outside", 1, false, true, light, shadow, kBackdrop},
        {"flat, down", 1, true, true, shadow, light, kBackdrop},
        {"borderless, down", 2, true, true, kBackdrop, kBackdrop, kBackdrop},
    };
    for (const Case& c : cases) {
        kinds::ImageButton model = Borderless("");
        model.ButtonStyle = c.style;
        ImageButtonControl control(model, nullptr);
        control.resize(40, 20);
        control.SetHover(c.hover);
        control.SetPressed(c.pressed);
        const QImage image = Shown(control);
        EXPECT_EQ(image.pixel(0, 0), c.topLeft.rgb()) << c.name;
        EXPECT_EQ(image.pixel(39, 19), c.bottomRight.rgb()) << c.name;
        EXPECT_EQ(image.pixel(20, 10), c.middle.rgb()) << c.name;
    }
}

TEST(ImageButtonControlTest, StretchFillsTheInsetAndUnknownLayoutsShowOnlyTheFace) {
    kinds::ImageButton model = Borderless("");
    model.NormalImage = Solid(Qt::red, 4, 4);
    model.ImageLayout = 5;
    model.Margin = 5;
    ImageButtonControl stretched(model, nullptr);
    stretched.resize(50, 30);
    stretched.SetHover(true);
    stretched.SetPressed(true); // no slide for a stretched picture
    // Layout 5 stretches the 4×4 picture over the control less its margin: 50×30 inset by 5 gives
    // (5, 5, 40, 20). Though pressed and hovered, it does not slide by two.
    EXPECT_EQ(BoxOf(Shown(stretched), IsRed), QRect(5, 5, 40, 20));
    model.ImageLayout = 6;
    ImageButtonControl unknown(model, nullptr);
    unknown.resize(50, 30);
    // Layout 6 is outside the handled values, so only the face, here none, is drawn.
    EXPECT_TRUE(BoxOf(Shown(unknown), IsRed).isEmpty());
}

TEST(ImageButtonControlTest, BitmapsAreDrawnWithoutTheirBottomLeftColour) {
    QImage bitmap(6, 6, QImage::Format_RGB32);
    // The bottom-left pixel is green, so green is the colour that drawing must drop.
    bitmap.fill(QColor(0, 255, 0));
    bitmap.setPixelColor(2, 2, Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bitmap.save(&buffer, "BMP");
    kinds::ImageButton model = Borderless("");
    model.NormalImage.Class = GraphicClass::Bitmap;
    model.NormalImage.Data.assign(bytes.begin(), bytes.end());
    ImageButtonControl control(model, nullptr);
    control.resize(30, 10);
    const QImage image = Shown(control);
    // Bitmap pixel (2, 2) plus the picture's origin at (2, 2) gives control pixel (4, 4).
    EXPECT_EQ(BoxOf(image, IsRed), QRect(4, 4, 1, 1)); // picture at (2, 2)
    EXPECT_TRUE(BoxOf(image, [](const QColor& c) { return c == QColor(0, 255, 0); }).isEmpty());
}

// On a page, the window drives the looks and dispatches the click itself.
class ImageButtonOnPageTest : public test::SeamTest {};

TEST_F(ImageButtonOnPageTest, PageDrivesTheLooksAndAnOkButtonAcceptsThePage) {
    QTemporaryDir dir;
    ProjectSession session;
    // The project lives in a temporary folder, with source files read from its AutoRunSource
    // directory.
    session.ProjectFolder = dir.path().toStdString();
    session.Source = ProjectSource::SourceFiles;
    TPage page;
    page.PageName = "Ask";
    page.PageKind = static_cast<std::uint8_t>(PageKind::SubPage);
    page.FadeIn = page.FadeOut = page.Shadow = false;
    TAutoObject& object = CreateObject(page, 1, 10, 10);
    std::get<kinds::ImageButton>(object.Properties).ButtonType = 1; // OK
    // The page list entry names the file Ask, so LoadPage(0) reads the Ask.pg written below.
    session.Project.Pages.push_back(
        {"Ask", static_cast<std::uint8_t>(PageKind::SubPage), 0, "Ask", false});
    const std::filesystem::path source =
        std::filesystem::path(session.ProjectFolder) / "AutoRunSource";
    std::filesystem::create_directories(source);
    ASSERT_TRUE(WritePageFile((source / "Ask.pg").string(), page));

    TAutoRunForm form(session);
    ASSERT_TRUE(form.LoadPage(0, TAutoRunForm::LoadMode::Whole));
    form.show();
    auto* button = qobject_cast<ImageButtonControl*>(form.ObjectControl(0));
    ASSERT_NE(button, nullptr);
    QEvent enter(QEvent::Enter);
    // Enter sets the hover state, which the press needs in order to count as inside.
    QApplication::sendEvent(button, &enter);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(button->LooksDown());
    // Dragged off with the button held, it looks up; back on, down again.
    const auto drag = [button](QPoint to) {
        // Buttons contain LeftButton, so the move counts as a drag with the button still held.
        QMouseEvent move(QEvent::MouseMove, to, button->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &move);
    };
    drag(QPoint(-20, -20));
    EXPECT_FALSE(button->LooksDown());
    drag(QPoint(6, 6));
    EXPECT_TRUE(button->LooksDown());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button->LooksDown());
    // Releasing over the OK button accepts the page and closes the form.
    EXPECT_TRUE(form.Accepted);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace carvelle::ui
