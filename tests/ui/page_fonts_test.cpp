// One font everywhere: a word of a page drawn by the designer's canvas, by its Preview Page and
// by the player is the same, pixel for pixel, whatever fonts the machine has.
#include "designer_main_form_support.h"
#include "platform/font_substitutes.h"
#include "ui/common/effect_look.h"
#include "ui/common/model_conversion.h"
#include "ui/designer/surface/edit_form.h"
#include "ui/player/page_render.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>

namespace carvelle::ui::test {
namespace {

constexpr Colour kInk = RgbColour(0, 0, 255);

// The smallest rectangle holding every pixel of the word's blue, with its edges' blends.
QImage Word(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QRect found;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            if (qBlue(p) > qRed(p) + 40 && qBlue(p) > qGreen(p) + 40) {
                found = found.united(QRect(x, y, 1, 1));
            }
        }
    }
    return found.isEmpty() ? QImage() : rgb.copy(found.adjusted(-2, -2, 2, 2));
}

TPage WordPage() {
    TPage page;
    page.PageName = "Home";
    page.PageKind = static_cast<std::uint8_t>(PageKind::MainPage);
    page.Width = 400;
    page.Height = 200;
    page.GradientStyle = 0; // plain white
    page.FadeIn = false;
    page.Shadow = false;
    kinds::Label label;
    label.Caption = "Gradient outline";
    label.Font.Name = "Arial";
    label.Font.Size = 24;
    label.Font.Color = kInk;
    label.Bounds = {20, 40, 300, 60};
    TAutoObject object;
    object.Properties = label;
    object.Command.Name = "Label1";
    page.Objects.push_back(object);
    return page;
}

TEST(PageFontsTest, AFamilyThisSystemLacksIsDrawnWithTheFaceItsFontConfigurationNames) {
    for (const char* family : {"Arial", "Times New Roman", "Courier New"}) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(family))) {
            continue; // installed: drawn as itself
        }
        const std::string standIn = SubstituteFontFamily(family);
        if (standIn.empty() || !QFontDatabase::hasFamily(QString::fromStdString(standIn))) {
            continue;
        }
        Font font;
        font.Name = family;
        font.Size = 20;
        // Qt names a family several foundries make with the foundry after it: "Nimbus Sans [urw]".
        const auto drawn = [](const QFont& qt) {
            return QFontInfo(qt).family().section(QStringLiteral(" ["), 0, 0).toStdString();
        };
        EXPECT_EQ(drawn(EffectFont(font)), standIn) << family;
        EXPECT_EQ(drawn(ToQFont(font)), standIn) << family;
        EXPECT_EQ(ToQFont(font).family().toStdString(), family) << "the stored name stays";
    }
}

TEST_F(MainFormTest, TheDesignerItsPreviewAndThePlayerDrawAWordAlike) {
    const fs::path folder = fs::path(dir.path().toStdString()) / "word";
    WriteHomeProject(folder, WordPage());

    // The player, as the page renderer draws it.
    QImage played;
    {
        ProjectSession player;
        player.ProjectFolder = folder.string();
        ASSERT_TRUE(
            ReadProjectFile((folder / "AutoRunSource" / "AutoRun.src").string(), player.Project));
        TAutoRunForm shown(player);
        ASSERT_TRUE(shown.LoadPage(0, TAutoRunForm::LoadMode::Whole));
        played = Word(RenderPageWindow(shown));
    }
    ASSERT_FALSE(played.isNull());

    ASSERT_TRUE(Start(folder.string()));
    if (form->Surface().DisplayGrid) {
        form->Action("Display Grid")->trigger(); // the grid's dots are no part of the word
    }
    const QImage designed = Word(form->EditForm()->PageImage());

    QImage previewed;
    OnNextDialog([&](QDialog& dialog) {
        previewed = Word(dialog.grab().toImage());
        dialog.close(); // a page closes through its window
    });
    Type(Qt::Key_R, Qt::ControlModifier); // Preview Page

    EXPECT_EQ(designed.size(), played.size());
    EXPECT_TRUE(designed == played) << "the designer's canvas draws the word as the player";
    EXPECT_EQ(previewed.size(), played.size());
    EXPECT_TRUE(previewed == played) << "Preview Page draws the word as the player";
}

} // namespace
} // namespace carvelle::ui::test
