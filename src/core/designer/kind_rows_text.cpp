// Kind rows of the text kinds: Label, Link, Text, ScrollText, TextBox, RichText, and the
// anti-aliased text effect rows they share.

#include "property_row_kit.h"

#include <algorithm>

namespace carvelle::props {

namespace {

using namespace kinds;

const std::vector<std::string> kAlignments{"Left", "Right", "Center"};
// The values are given explicitly because the display order differs from the stored order: Top is
// 0, Center 1 and Bottom 2.
const std::vector<ChoiceWord> kLayouts{{"Top", 0}, {"Bottom", 2}, {"Center", 1}};
const std::vector<std::string> kImageStyles{"Tile", "Stretch", "Center", "Normal"};
const std::vector<std::string> kScrollBars{"None", "Horizontal", "Vertical", "Both"};
// Index 0 is "None"; any other word at index i stands for a stored Style of i - 1.
const std::vector<std::string> kGradientStyles{
    "None",        "LeftToRight",       "RightToLeft",      "TopToBottom",
    "BottomToTop", "CenterToLeftRight", "CenterToTopBottom"};

// "None" is the gradient switched off; any other word switches it on with that style.
PropertyRow GradientStyleRow(FieldOf<TextGradual> gradual) {
    // One word stands for two fields: Enabled and Style.
    return CustomChoiceRow(
        "GradientStyle", kGradientStyles,
        [gradual](const RowTarget& target) {
            const TextGradual* value = gradual(target);
            if (!value) {
                return std::string();
            }
            if (!value->Enabled) {
                return kGradientStyles[0];
            }
            // The stored Style is shifted past "None", e.g. Style 2 gives index 3, "TopToBottom";
            // a Style of 6 or more overruns the list and shows as empty.
            const std::size_t index = std::size_t{value->Style} + 1;
            return index < kGradientStyles.size() ? kGradientStyles[index] : std::string();
        },
        [gradual](const RowTarget& target, const std::string& text) {
            TextGradual* value = gradual(target);
            const auto found = std::find(kGradientStyles.begin(), kGradientStyles.end(), text);
            // A word not in the list, or a target with no gradient, is refused before anything is
            // written.
            if (!value || found == kGradientStyles.end()) {
                return ChoiceSet::Refused;
            }
            // The old value is copied so the outcome can report whether Enabled or Style actually
            // changed.
            const TextGradual before = *value;
            // Choosing "None" only clears Enabled and leaves the previous Style stored.
            value->Enabled = found != kGradientStyles.begin();
            if (value->Enabled) {
                // For example "CenterToLeftRight" is found at index 5 and stores Style 4.
                value->Style = static_cast<std::uint8_t>(found - kGradientStyles.begin() - 1);
            }
            // Picking "None" while the gradient is already off, or re-picking the current style,
            // reports Unchanged.
            return before == *value ? ChoiceSet::Unchanged : ChoiceSet::Changed;
        });
}

// The background rows of a text look, after its effect rows.
void AddBackgroundRows(std::vector<PropertyRow>& rows, const FieldOf<TextLook>& look) {
    rows.push_back(ColourRow("BackColor", Member(look, &TextLook::BackColor)));
    rows.push_back(PictureRow("BackImage", Member(look, &TextLook::BackImage)));
    rows.push_back(ChoiceRow("BackImageStyle", WordsInOrder(kImageStyles),
                             Member(look, &TextLook::BackImageStyle)));
}

// The effect rows come first and the background rows follow them, in that order.
std::vector<PropertyRow> EffectAndBackground(const FieldOf<TextLook>& look) {
    std::vector<PropertyRow> rows = TextEffectRows(Member(look, &TextLook::Effect));
    AddBackgroundRows(rows, look);
    return rows;
}

// The rows of more are moved onto the end of rows, keeping their order.
void Add(std::vector<PropertyRow>& rows, std::vector<PropertyRow> more) {
    for (PropertyRow& row : more) {
        rows.push_back(std::move(row));
    }
}

// Label and Link open alike.
template <class K> std::vector<PropertyRow> CaptionedTextRows(bool moveHandle) {
    const FieldOf<TextLook> look = KindField<K>(&K::Look);
    std::vector<PropertyRow> rows;
    rows.push_back(TextRow("Caption", KindField<K>(&K::Caption)));
    rows.push_back(FontRow("Font", KindField<K>(&K::Font)));
    rows.push_back(IntegerRow("Margin", KindField<K>(&K::Margin), {0}));
    rows.push_back(
        ChoiceRow("Alignment", WordsInOrder(kAlignments), Member(look, &TextLook::Alignment)));
    // Layout uses the explicitly valued kLayouts, so "Bottom" stores 2 although it is listed
    // second.
    rows.push_back(ChoiceRow("Layout", kLayouts, KindField<K>(&K::Layout)));
    rows.push_back(BooleanRow("AutoSize", KindField<K>(&K::AutoSize)));
    if (moveHandle) {
        rows.push_back(BooleanRow("WindowMoveHandle", CommandField(&TCommand::WindowMoveHandle)));
    }
    Add(rows, EffectAndBackground(look));
    rows.push_back(BooleanRow("Transparent", KindField<K>(&K::Transparent)));
    return rows;
}

// The hover look of a Link gets its own font colour, fade, underline, effects and background;
// BackImage and BackImageStyle here bind to the BackGround and BackGroundMode fields.
std::vector<PropertyRow> HotLinkRows() {
    const FieldOf<HotLink> hot = KindField<Link>(&Link::Hot);
    std::vector<PropertyRow> rows;
    rows.push_back(ColourRow("FontColor", Member(hot, &HotLink::Color)));
    rows.push_back(BooleanRow("Fade", Member(hot, &HotLink::Fade)));
    rows.push_back(IntegerRow("FadeDelay (ms)", Member(hot, &HotLink::FadeDelay), {0}));
    rows.push_back(BooleanRow("UnderLine", Member(hot, &HotLink::UnderLine)));
    Add(rows, TextEffectRows(Member(hot, &HotLink::Effect)));
    rows.push_back(ColourRow("BackColor", Member(hot, &HotLink::BackColor)));
    rows.push_back(PictureRow("BackImage", Member(hot, &HotLink::BackGround)));
    rows.push_back(ChoiceRow("BackImageStyle", WordsInOrder(kImageStyles),
                             Member(hot, &HotLink::BackGroundMode)));
    rows.push_back(BooleanRow("Transparent", Member(hot, &HotLink::Transparent)));
    // The prefix is added after every row has been built, so every row including the effect rows
    // is renamed, e.g. "BackColor" becomes "Hot_BackColor" and no longer clashes with the Link's
    // own BackColor row.
    PrefixNames(rows, "Hot_");
    return rows;
}

std::vector<PropertyRow> TextRows() {
    const FieldOf<TextLook> look = KindField<Text>(&Text::Look);
    std::vector<PropertyRow> rows;
    rows.push_back(
        TextEditorRow("Text", EditorKind::Text, "[Text]", KindField<Text>(&Text::Lines)));
    rows.push_back(FontRow("Font", KindField<Text>(&Text::Font)));
    // RowPitch is given no bounds here, unlike Margin.
    rows.push_back(IntegerRow("RowPitch (%)", KindField<Text>(&Text::RowPitch)));
    rows.push_back(BooleanRow("WordWrap", KindField<Text>(&Text::WordWrap)));
    rows.push_back(
        ChoiceRow("Alignment", WordsInOrder(kAlignments), Member(look, &TextLook::Alignment)));
    rows.push_back(IntegerRow("Margin", KindField<Text>(&Text::Margin), {0}));
    Add(rows, EffectAndBackground(look));
    rows.push_back(BooleanRow("Transparent", KindField<Text>(&Text::Transparent)));
    return rows;
}

std::vector<PropertyRow> ScrollTextRows() {
    using S = ScrollText;
    const FieldOf<TextLook> look = KindField<S>(&S::Look);
    // FadeHeight must be at least 2, and its upper limit is read when the edit is made from the
    // object's current Bounds.Height; with no ScrollText block the limit is 2 as well.
    IntegerBounds fade{2};
    fade.MaximumOf = [](const RowTarget& target) -> std::int64_t {
        const S* scroll = KindBlock<S>(target);
        return scroll ? scroll->Bounds.Height : 2;
    };
    std::vector<PropertyRow> rows;
    rows.push_back(TextEditorRow("Text", EditorKind::Text, "[Text]", KindField<S>(&S::Lines)));
    rows.push_back(FontRow("Font", KindField<S>(&S::Font)));
    rows.push_back(IntegerRow("RowPitch", KindField<S>(&S::RowPitch)));
    rows.push_back(BooleanRow("WordWrap", KindField<S>(&S::WordWrap)));
    rows.push_back(
        ChoiceRow("Alignment", WordsInOrder(kAlignments), Member(look, &TextLook::Alignment)));
    rows.push_back(IntegerRow("RepeatCount", KindField<S>(&S::RepeatCount), {0}));
    rows.push_back(IntegerRow("RepeatDelay (ms)", KindField<S>(&S::RepeatDelay), {0}));
    rows.push_back(IntegerRow("ScrollStep", KindField<S>(&S::ScrollStep)));
    rows.push_back(IntegerRow("ScrollDelay (ms)", KindField<S>(&S::ScrollDelay), {0}));
    // HeadSpace and TailSpace both run from 0 to 150.
    rows.push_back(IntegerRow("HeadSpace", KindField<S>(&S::HeadSpace), {0, 150}));
    rows.push_back(IntegerRow("TailSpace", KindField<S>(&S::TailSpace), {0, 150}));
    rows.push_back(IntegerRow("FadeHeight", KindField<S>(&S::FadeHeight), fade));
    Add(rows, EffectAndBackground(look));
    return rows;
}

// TextBox and RichText share all but their first row.
template <class K> void AddBoxRows(std::vector<PropertyRow>& rows) {
    rows.push_back(BooleanRow("WordWrap", KindField<K>(&K::WordWrap)));
    rows.push_back(ChoiceRow("Alignment", WordsInOrder(kAlignments), KindField<K>(&K::Alignment)));
    rows.push_back(BooleanRow("Border", KindField<K>(&K::Border)));
    rows.push_back(ChoiceRow("ScrollBar", WordsInOrder(kScrollBars), KindField<K>(&K::ScrollBar)));
    rows.push_back(ColourRow("BackColor", KindField<K>(&K::BackColor)));
}

} // namespace

// These rows serve every text look and the Link hover look; Angle runs from -360 to 360 and the
// percentage rows from 0 to 100, while the shadow offsets have no bounds.
std::vector<PropertyRow> TextEffectRows(FieldOf<TextEffect> effect) {
    const FieldOf<TextShadow> shadow = Member(effect, &TextEffect::Shadow);
    const FieldOf<TextGradual> gradual = Member(effect, &TextEffect::Gradual);
    const FieldOf<TextTexture> texture = Member(effect, &TextEffect::Texture);
    std::vector<PropertyRow> rows;
    rows.push_back(IntegerRow("Angle", Member(effect, &TextEffect::Angle), {-360, 360}));
    rows.push_back(IntegerRow("Alpha (%)", Member(effect, &TextEffect::Alpha), {0, 100}));
    rows.push_back(IntegerRow("Spray (%)", Member(effect, &TextEffect::Spray), {0, 100}));
    rows.push_back(IntegerRow("Blur (%)", Member(effect, &TextEffect::Blur), {0, 100}));
    rows.push_back(PercentRow("Noise (%)", Member(effect, &TextEffect::Noise), {0, 100}));
    rows.push_back(BooleanRow("HorzMirror", Member(effect, &TextEffect::HorzMirror)));
    rows.push_back(BooleanRow("VertMirror", Member(effect, &TextEffect::VertMirror)));
    rows.push_back(BooleanRow("Outline", Member(effect, &TextEffect::Outline)));
    // The gradient style row comes before the start and end colours it switches on.
    rows.push_back(GradientStyleRow(gradual));
    rows.push_back(ColourRow("GradientStart", Member(gradual, &TextGradual::StartColor)));
    rows.push_back(ColourRow("GradientEnd", Member(gradual, &TextGradual::EndColor)));
    rows.push_back(PictureRow("TextureImage", Member(texture, &TextTexture::Picture)));
    rows.push_back(
        ChoiceRow("TextureStyle", WordsInOrder(kImageStyles), Member(texture, &TextTexture::Mode)));
    rows.push_back(BooleanRow("Shadow", Member(shadow, &TextShadow::Enabled)));
    rows.push_back(ColourRow("ShadowColor", Member(shadow, &TextShadow::Color)));
    rows.push_back(IntegerRow("ShadowAlpha (%)", Member(shadow, &TextShadow::Alpha), {0, 100}));
    rows.push_back(IntegerRow("ShadowBlur (%)", Member(shadow, &TextShadow::Blur), {0, 100}));
    rows.push_back(IntegerRow("ShadowXOff", Member(shadow, &TextShadow::OffsetX)));
    rows.push_back(IntegerRow("ShadowYOff", Member(shadow, &TextShadow::OffsetY)));
    return rows;
}

// Kinds 3, 4 and 6 to 9 get text rows; any other kind returns the empty vector.
std::vector<PropertyRow> TextFamilyRows(std::uint8_t kind) {
    std::vector<PropertyRow> rows;
    switch (kind) {
    case 3:
        return CaptionedTextRows<Label>(true);
    case 4:
        // A Link gets the Label rows without WindowMoveHandle, followed by its Hot_ rows.
        rows = CaptionedTextRows<Link>(false);
        Add(rows, HotLinkRows());
        return rows;
    case 6:
        return TextRows();
    case 7:
        return ScrollTextRows();
    case 8:
        rows.push_back(
            TextEditorRow("Text", EditorKind::Text, "[Text]", KindField<TextBox>(&TextBox::Text)));
        rows.push_back(FontRow("Font", KindField<TextBox>(&TextBox::Font)));
        AddBoxRows<TextBox>(rows);
        return rows;
    case 9:
        // RichText opens with its Rtf text in a rich-text editor and has no Font row; from
        // WordWrap on it matches TextBox.
        rows.push_back(TextEditorRow("RichText", EditorKind::RichText, "[Text]",
                                     KindField<RichText>(&RichText::Rtf)));
        AddBoxRows<RichText>(rows);
        return rows;
    default:
        return rows;
    }
}

} // namespace carvelle::props
