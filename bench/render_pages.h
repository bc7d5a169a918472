/*
 * Builds fixed painting input whose content depends only on an object's index, so every caller and
 * every run gets the same objects. EffectNumber maps an index to a text effect by testing it
 * against small divisors; EffectTextPageObjects and FullHdPage feed the index into a grid of five
 * columns on a 1920 x 1080 page. FullHdPage starts from BareFullHdPage and adds its objects
 * through CreateObject, while EffectTextPageObjects returns loose property sets that belong to no
 * page.
 */
#pragma once

// The pages the painting benchmarks draw, shared with the tests that check every cache paints
// them the same.
#include "common/primitives.h"
#include "designer/object_rules.h"
#include "objects/kinds.h"
#include "objects/page.h"

#include <string>
#include <vector>

namespace carvelle::bench {

inline TextEffect EffectNumber(int i) {
    TextEffect effect;
    effect.Shadow.Enabled = true;
    // The settings key on different divisors: i = 0 gets everything (shadow blur 20, gradient
    // style 0, outline, blur 10, noise 60, angle 10), while i = 1 gets only a shadow of blur 1.
    effect.Shadow.Blur = static_cast<std::uint8_t>(i % 3 == 0 ? 20 : 1);
    effect.Gradual.Enabled = i % 2 == 0;
    effect.Gradual.Style = static_cast<std::uint8_t>(i % 6);
    effect.Gradual.StartColor = RgbColour(255, 200, 0);
    effect.Gradual.EndColor = RgbColour(200, 0, 0);
    effect.Outline = i % 7 == 0;
    effect.Blur = static_cast<std::uint8_t>(i % 5 == 0 ? 10 : 0);
    effect.Noise = static_cast<std::uint8_t>(i % 4 == 0 ? 60 : 0);
    effect.Angle = i % 9 == 0 ? 10 : 0;
    return effect;
}

// Fifty effect-text objects of every kind over a 1920 x 1080 page, each with a different mix
// of shadow, gradient, outline, blur, noise and turning.
inline std::vector<KindProperties> EffectTextPageObjects() {
    std::vector<KindProperties> objects;
    for (int i = 0; i < 50; ++i) {
        // Five columns 380 pixels apart and ten rows 105 apart: i = 49 lands at 1540, 965, and its
        // 360 x 100 box ends at 1900, 1065, inside the page.
        const Bounds bounds{20 + (i % 5) * 380, 20 + (i / 5) * 105, 360, 100};
        const std::string caption = "Effect text object " + std::to_string(i);
        Font font;
        font.Name = "Arial";
        // The multiplication binds to i % 4, giving sizes 14, 18, 22 and 26.
        font.Size = 14 + i % 4 * 4;
        font.Color = RgbColour(20, 40, static_cast<std::uint8_t>(100 + i));
        // The kind follows i % 5, the same value that picks the column, so each column of the grid
        // holds one kind.
        switch (i % 5) {
        case 0: {
            kinds::Label label;
            label.Caption = caption;
            label.Font = font;
            label.Look.Effect = EffectNumber(i);
            label.Bounds = bounds;
            objects.emplace_back(label);
            break;
        }
        case 1: {
            kinds::Text text;
            text.Lines = JoinTextLines({caption, "with a <Hot>font label</> and words that wrap "
                                                 "across the width of the box"});
            text.Font = font;
            // The entry's "Hot" matches the <Hot> tag in the line above, and EffectNumber(i + 1)
            // always flips the gradient switch, so the tagged words never share the box's effect.
            text.FontLabels.push_back({EffectNumber(i + 1), font, "Hot"});
            text.Look.Effect = EffectNumber(i);
            text.Bounds = bounds;
            objects.emplace_back(text);
            break;
        }
        case 2: {
            kinds::Link link;
            link.Caption = caption;
            link.Font = font;
            link.Look.Effect = EffectNumber(i);
            link.Bounds = bounds;
            objects.emplace_back(link);
            break;
        }
        case 3: {
            kinds::FadeLabel fade;
            fade.Lines = JoinTextLines({caption, "second line"});
            fade.Font = font;
            fade.Look.Effect = EffectNumber(i);
            fade.Bounds = bounds;
            objects.emplace_back(fade);
            break;
        }
        default: {
            kinds::ScrollText scroll;
            scroll.Lines = JoinTextLines({caption, "two", "three", "four", "five"});
            scroll.Font = font;
            scroll.Look.Effect = EffectNumber(i);
            scroll.Bounds = bounds;
            objects.emplace_back(scroll);
            break;
        }
        }
    }
    return objects;
}

inline constexpr int kFullHdWidth = 1920;
inline constexpr int kFullHdHeight = 1080;

// A main page of 1920 x 1080 with a gradient background and nothing on it.
inline TPage BareFullHdPage(const std::string& name) {
    TPage page;
    page.PageName = name;
    page.PageKind = 2;
    page.Width = kFullHdWidth;
    page.Height = kFullHdHeight;
    page.FadeIn = page.FadeOut = page.Shadow = false;
    page.GradientStyle = 5;
    page.GradientColor = RgbColour(40, 70, 140);
    return page;
}

// Fifty labels with every effect in turn and fifty shapes of every fill, spread over the page.
inline TPage FullHdPage() {
    TPage page = BareFullHdPage("Full");
    for (int i = 0; i < 50; ++i) {
        const int x = 20 + (i % 5) * 380;
        const int y = 20 + (i / 5) * 105;
        // std::get throws std::bad_variant_access unless CreateObject with kind 3 made a Label;
        // the shape below relies on the same with kind 19 and kinds::Shape.
        auto& label = std::get<kinds::Label>(CreateObject(page, 3, x, y).Properties);
        label.Caption = "Effect text " + std::to_string(i + 1);
        label.Font = kinds::ArialFont(20);
        label.Font.Color = RgbColour(255, 220, 80);
        // The label is narrowed to 220 x 44 so the shape placed 250 pixels to the right, 90 wide,
        // ends 40 pixels before the next column at 380.
        label.Bounds = {x, y, 220, 44};
        TextEffect& effect = label.Look.Effect;
        effect.Shadow.Enabled = i % 2 == 0;
        effect.Shadow.Blur = static_cast<std::uint8_t>(i % 3 * 30);
        effect.Outline = i % 3 == 0;
        effect.Gradual.Enabled = i % 4 == 1;
        effect.Gradual.Style = static_cast<std::uint8_t>(i % 6);
        effect.Blur = static_cast<std::uint8_t>(i % 5 == 2 ? 40 : 0);
        effect.Noise = static_cast<std::uint8_t>(i % 7 == 3 ? 30 : 0);
        effect.Angle = i % 6 == 5 ? 15 : 0;
        effect.Texture.Enabled = false;

        auto& shape = std::get<kinds::Shape>(CreateObject(page, 19, x + 250, y).Properties);
        shape.Figure = i % 38;
        // Three fill families in turn: i = 0 gets 1, i = 1 gets 0, i = 2 gets 1004, i = 3 gets 4.
        shape.FillStyle = i % 3 == 0 ? 1 + i % 8 : (i % 3 == 1 ? 0 : 1002 + i % 6);
        // The cast keeps the low eight bits, so red wraps: i = 49 gives 1813, which becomes 21.
        shape.FillColor = RgbColour(static_cast<std::uint8_t>(i * 37), 180, 220);
        shape.GradientColor = RgbColour(250, static_cast<std::uint8_t>(i * 11), 40);
        shape.BorderWidth = 1 + i % 3;
        shape.Bounds = {x + 250, y, 90, 90};
    }
    return page;
}

} // namespace carvelle::bench
