// The caches that make pages paint fast draw exactly what painting afresh draws: the pages the
// painting benchmarks time are painted both ways in the same run and compared pixel for pixel,
// so the check holds whatever fonts the machine has. An edited field, a new size or another
// page shows its own look, and the shared pieces stay within their budget.
#include "player_window_support.h"
#include "render_pages.h"
#include "ui/common/effect_sprite_cache.h"
#include "ui/objects/effect_text_painters.h"
#include "ui/objects/shape_control.h"
#include "ui/objects/shape_painter.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QPainter>

#include <functional>

namespace carvelle::ui::test {
namespace {

// Sharing of effect-text pieces and kept shape pixels switched on or off for one scope.
class Caches {
public:
    explicit Caches(bool on) {
        SetEffectSpriteSharing(on);
        ShapeControl::SetKeepingPixels(on);
    }
    ~Caches() {
        SetEffectSpriteSharing(true);
        ShapeControl::SetKeepingPixels(true);
    }
    Caches(const Caches&) = delete;
    Caches& operator=(const Caches&) = delete;
};

class RenderCachesTest : public PlayerWindowFixture {
protected:
    // The page's window drawn whole into an image, as the painting benchmark draws it.
    static QImage Frame(TAutoRunForm& form) {
        QImage frame(form.size(), QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::black);
        form.PaintBackground();
        form.render(&frame);
        return frame;
    }
    std::unique_ptr<TAutoRunForm> Shown(const std::string& name) {
        auto form = Open(name);
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->show();
        if (form->layout()) {
            form->layout()->activate();
        }
        return form;
    }
};

QImage PaintEffectObjects(const std::vector<KindProperties>& objects) {
    QImage page(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    for (const KindProperties& object : objects) {
        EXPECT_TRUE(PaintEffectTextObject(painter, object));
    }
    return page;
}

TEST_F(RenderCachesTest, EffectTextPageIsTheSameFromSharedPieces) {
    const auto objects = bench::EffectTextPageObjects();
    QImage fresh;
    {
        const Caches off(false);
        // Qt draws a process's very first turned and outlined glyphs a shade differently from
        // later ones while its glyph caches fill, so the page is painted once beforehand.
        PaintEffectObjects(objects);
        fresh = PaintEffectObjects(objects);
        EXPECT_EQ(SharedEffectSpriteCount(), 0u);
    }
    ClearSharedEffectSprites();
    const QImage first = PaintEffectObjects(objects);
    ASSERT_GT(SharedEffectSpriteCount(), 0u);
    const QImage again = PaintEffectObjects(objects); // every piece found among the shared
    EXPECT_TRUE(first == fresh);
    EXPECT_TRUE(again == fresh);
}

// A label with most effects on, painted on its own at (20, 20).
kinds::Label EffectLabel() {
    kinds::Label label;
    label.Caption = "Shared look";
    label.Font.Name = "DejaVu Sans";
    label.Font.Size = 28;
    label.Font.Color = RgbColour(20, 60, 200);
    TextEffect& effect = label.Look.Effect;
    effect.Shadow.Enabled = true;
    effect.Shadow.Blur = 30;
    effect.Gradual.StartColor = RgbColour(255, 200, 0);
    effect.Gradual.EndColor = RgbColour(200, 0, 0);
    effect.Noise = 20;
    label.Bounds = {20, 20, 360, 80};
    return label;
}

QImage PaintLabel(const kinds::Label& label) {
    QImage image(400, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    EffectBlockPainter(label).Paint(painter, QRect(20, 20, 360, 80));
    return image;
}

TEST_F(RenderCachesTest, AnEditedFieldShowsItsNewLookAndTheOldOneStaysShared) {
    const struct {
        const char* field;
        std::function<void(kinds::Label&)> edit;
    } edits[] = {
        {"caption", [](kinds::Label& l) { l.Caption = "Shared lock"; }},
        {"font colour", [](kinds::Label& l) { l.Font.Color = RgbColour(0, 160, 0); }},
        {"font size", [](kinds::Label& l) { l.Font.Size = 30; }},
        {"font style", [](kinds::Label& l) { l.Font.Style = FontStyle::Italic; }},
        {"shadow colour",
         [](kinds::Label& l) { l.Look.Effect.Shadow.Color = RgbColour(0, 0, 255); }},
        {"shadow offset", [](kinds::Label& l) { l.Look.Effect.Shadow.OffsetX = 6; }},
        {"gradient", [](kinds::Label& l) { l.Look.Effect.Gradual.Enabled = true; }},
        // The gradient's piece just made is kept: these must not be taken for it.
        {"gradient end",
         [](kinds::Label& l) {
             l.Look.Effect.Gradual.Enabled = true;
             l.Look.Effect.Gradual.EndColor = RgbColour(0, 0, 0);
         }},
        {"gradient style",
         [](kinds::Label& l) {
             l.Look.Effect.Gradual.Enabled = true;
             l.Look.Effect.Gradual.Style = 2;
         }},
        {"outline", [](kinds::Label& l) { l.Look.Effect.Outline = true; }},
        {"alpha", [](kinds::Label& l) { l.Look.Effect.Alpha = 50; }},
        {"angle", [](kinds::Label& l) { l.Look.Effect.Angle = 20; }},
        {"blur", [](kinds::Label& l) { l.Look.Effect.Blur = 30; }},
        {"noise", [](kinds::Label& l) { l.Look.Effect.Noise = 80; }},
        {"texture",
         [](kinds::Label& l) {
             l.Look.Effect.Texture.Enabled = true;
             l.Look.Effect.Texture.Picture = PngPicture(QColor(0, 200, 200));
         }},
    };
    ClearSharedEffectSprites();
    const kinds::Label original = EffectLabel();
    const QImage before = PaintLabel(original);
    for (const auto& [field, edit] : edits) {
        SCOPED_TRACE(field);
        kinds::Label edited = original;
        edit(edited);
        const QImage shown = PaintLabel(edited);
        QImage fresh;
        {
            const Caches off(false);
            fresh = PaintLabel(edited);
        }
        EXPECT_TRUE(shown == fresh);
        EXPECT_FALSE(shown == before);
        EXPECT_TRUE(PaintLabel(original) == before);
    }
}

TEST_F(RenderCachesTest, SharedPiecesStayWithinTheirBudget) {
    ClearSharedEffectSprites();
    kinds::Label label = EffectLabel();
    label.Font.Size = 160; // pieces of about half a million pixels each
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (int i = 0; i < 40; ++i) {
        label.Caption = "Huge caption " + std::to_string(i);
        EffectBlockPainter(label).Paint(painter, image.rect());
        ASSERT_LE(SharedEffectSpritePixels(), kSharedSpritePixels);
    }
    EXPECT_GT(SharedEffectSpritePixels(), kSharedSpritePixels / 2);
    // The most recent pieces are the ones kept.
    const std::size_t kept = SharedEffectSpriteCount();
    EffectBlockPainter(label).Paint(painter, image.rect());
    EXPECT_EQ(SharedEffectSpriteCount(), kept);
}

TEST_F(RenderCachesTest, FullHdPageIsTheSameFromKeptPixelsAndSharedPieces) {
    pages.push_back(bench::BareFullHdPage("Bare"));
    session.Project.Pages.push_back({"Bare", 2, 0, "Bare", false});
    pages.push_back(bench::FullHdPage());
    session.Project.Pages.push_back({"Full", 2, 0, "Full", false});
    QImage fresh;
    QImage bare;
    {
        const Caches off(false);
        fresh = Frame(*Shown("Full"));
        bare = Frame(*Shown("Bare"));
    }
    ASSERT_FALSE(fresh == bare); // the objects show over the gradient
    ClearSharedEffectSprites();
    auto form = Shown("Full");
    ASSERT_EQ(form->size(), fresh.size());
    EXPECT_TRUE(Frame(*form) == fresh);
    EXPECT_TRUE(Frame(*form) == fresh); // from kept pixels and pieces
    // Another page in the same window shows nothing of the one before.
    ASSERT_TRUE(form->LoadPage(0, TAutoRunForm::LoadMode::Whole));
    EXPECT_TRUE(Frame(*form) == bare);
}

// A shape's kept pixels follow its size; another shape control draws its own figure.
TEST(ShapeControlPixelsTest, ANewSizeOrAnotherShapeShowsItsOwnFigure) {
    kinds::Shape shape;
    shape.Figure = 2;
    shape.FillStyle = 1003;
    shape.FillColor = RgbColour(200, 20, 20);
    shape.GradientColor = RgbColour(20, 20, 200);
    shape.BorderWidth = 2;
    const auto painted = [](QWidget& control) {
        QImage image(control.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(10, 200, 30));
        control.render(&image, {}, {}, QWidget::DrawChildren); // over what lies behind
        return image;
    };
    const auto direct = [](const kinds::Shape& s, QSize size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(10, 200, 30));
        QPainter painter(&image);
        PaintShape(painter, s, size);
        return image;
    };
    QWidget page;
    page.resize(400, 300);
    ShapeControl control(shape, &page);
    control.resize(120, 80);
    EXPECT_TRUE(painted(control) == direct(shape, {120, 80}));
    control.resize(200, 150);
    EXPECT_TRUE(painted(control) == direct(shape, {200, 150}));
    kinds::Shape edited = shape;
    edited.Figure = 0;
    edited.FillStyle = 0;
    ShapeControl rebuilt(edited, &page); // the designer builds controls anew after an edit
    rebuilt.resize(200, 150);
    EXPECT_TRUE(painted(rebuilt) == direct(edited, {200, 150}));
    EXPECT_FALSE(painted(rebuilt) == painted(control));
}

} // namespace
} // namespace carvelle::ui::test
