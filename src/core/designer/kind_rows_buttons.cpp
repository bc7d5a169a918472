// Kind rows of the button-like kinds: Button, ImageButton, Image, SimpleText and Shape.

#include "property_row_kit.h"

namespace carvelle::props {

namespace {

using namespace kinds;

// Passed through WordsInOrder, unlike the lists below whose stored numbers are given explicitly.
const std::vector<std::string> kButtonTypes{"Normal", "OK", "Cancel", "Submit"};
// Layouts are stored top, centre, bottom.
const std::vector<ChoiceWord> kLayouts{{"Top", 0}, {"Bottom", 2}, {"Center", 1}};
// Used through WordsInOrder for SimpleText's Alignment.
const std::vector<std::string> kAlignments{"Left", "Right", "Center"};

std::vector<ChoiceWord> ShapeWords() {
    std::vector<ChoiceWord> words{{"3DBorderLowered", 28},
                                  {"3DBorderRaised", 29},
                                  {"3DBoxLowered", 30},
                                  {"3DBoxRaised", 31},
                                  {"3DRoundBoxLowered", 32},
                                  {"3DRoundBoxRaised", 33},
                                  {"3DFrameLowered", 26},
                                  {"3DFrameRaised", 27},
                                  {"HorizontalLine", 34},
                                  {"VerticalLine", 35},
                                  {"LeftTopRightBottomLine", 36},
                                  {"RightTopLeftBottomLine", 37},
                                  {"Rectangle", 0},
                                  {"RoundRect", 1},
                                  {"Ellipse", 2},
                                  {"Diamond", 3}};
    // Triangle1 is stored as 4 and Triangle8 as 11.
    for (int n = 1; n <= 8; ++n) {
        words.push_back({"Triangle" + std::to_string(n), 3 + n});
    }
    // Polygon1 is stored as 12 and Polygon14 as 25, right before the 3D figures.
    for (int n = 1; n <= 14; ++n) {
        words.push_back({"Polygon" + std::to_string(n), 11 + n});
    }
    return words;
}

// Solid is 0, the gradients 1 to 8 and Clear and the hatches 1001 to 1007.
const std::vector<ChoiceWord> kFillStyles{
    {"Solid", 0},
    {"Clear", 1001},
    {"Horizontal", 1002},
    {"Vertical", 1003},
    {"FDiagonal", 1004},
    {"BDiagonal", 1005},
    {"Cross", 1006},
    {"DiagCross", 1007},
    {"GradientTopBottom", 1},
    {"GradientBottomTop", 2},
    {"GradientLeftRight", 3},
    {"GradientRightLeft", 4},
    {"GradientMiddleTopBottom", 5},
    {"GradientTopBottomMiddle", 6},
    {"GradientMiddleLeftRight", 7},
    {"GradientLeftRightMiddle", 8},
};

// The image's three size switches seen as one choice.
PropertyRow ImageStyleRow() {
    // Shown with priority AutoSize, then Stretch, then Center, so an image with both AutoSize and
    // Stretch set shows "AutoSize"; setting a word sets exactly that flag and clears the other
    // two, and "Normal" clears all three.
    return CustomChoiceRow(
        "ImageStyle", {"Normal", "Center", "Stretch", "AutoSize"},
        [](const RowTarget& target) {
            const Image* image = KindBlock<Image>(target);
            // An object without an Image block shows an empty value.
            if (!image) {
                return std::string();
            }
            if (image->AutoSize) {
                return std::string("AutoSize");
            }
            if (image->Stretch) {
                return std::string("Stretch");
            }
            return std::string(image->Center ? "Center" : "Normal");
        },
        [](const RowTarget& target, const std::string& text) {
            Image* image = KindBlock<Image>(target);
            // An unknown word or a missing block is refused with the image untouched.
            if (!image ||
                (text != "Normal" && text != "Center" && text != "Stretch" && text != "AutoSize")) {
                return ChoiceSet::Refused;
            }
            // The copy lets an unchanged result be told apart: choosing the shown word still
            // reports Changed when it clears a second flag, as choosing "AutoSize" on an image
            // that also has Stretch does.
            const Image before = *image;
            image->AutoSize = text == "AutoSize";
            image->Center = text == "Center";
            image->Stretch = text == "Stretch";
            return before == *image ? ChoiceSet::Unchanged : ChoiceSet::Changed;
        });
}

// Shared by Image, SimpleText and Shape; it edits the command's WindowMoveHandle rather than a
// field of the kind's block.
PropertyRow MoveHandleRow() {
    return BooleanRow("WindowMoveHandle", CommandField(&TCommand::WindowMoveHandle));
}

} // namespace

// Rows for kinds 0, 1, 2, 17 and 19 in the order the switch pushes them; any other kind gives no
// rows.
std::vector<PropertyRow> ButtonFamilyRows(std::uint8_t kind) {
    std::vector<PropertyRow> rows;
    switch (kind) {
    // Button: caption, font and button type.
    case 0:
        rows.push_back(TextRow("Caption", KindField<Button>(&Button::Caption)));
        rows.push_back(FontRow("Font", KindField<Button>(&Button::Font)));
        rows.push_back(ChoiceRow("ButtonType", WordsInOrder(kButtonTypes),
                                 KindField<Button>(&Button::ButtonType)));
        break;
    // ImageButton: a font and a picture for each of the normal, mouse-over and mouse-down states,
    // then style, spacing and type.
    case 1:
        rows.push_back(TextRow("Caption", KindField<ImageButton>(&ImageButton::Caption)));
        rows.push_back(FontRow("NormalFont", KindField<ImageButton>(&ImageButton::NormalFont)));
        rows.push_back(
            FontRow("MouseOverFont", KindField<ImageButton>(&ImageButton::MouseOverFont)));
        rows.push_back(
            FontRow("MouseDownFont", KindField<ImageButton>(&ImageButton::MouseDownFont)));
        rows.push_back(
            PictureRow("NormalImage", KindField<ImageButton>(&ImageButton::NormalImage)));
        rows.push_back(
            PictureRow("MouseOverImage", KindField<ImageButton>(&ImageButton::MouseOverImage)));
        rows.push_back(
            PictureRow("MouseDownImage", KindField<ImageButton>(&ImageButton::MouseDownImage)));
        rows.push_back(ChoiceRow("ButtonStyle", WordsInOrder({"Normal", "Flat", "BorderNone"}),
                                 KindField<ImageButton>(&ImageButton::ButtonStyle)));
        rows.push_back(IntegerRow("Margin", KindField<ImageButton>(&ImageButton::Margin), {0}));
        rows.push_back(ChoiceRow(
            "ImageLayout", WordsInOrder({"Left", "Top", "Right", "Bottom", "Center", "Stretch"}),
            KindField<ImageButton>(&ImageButton::ImageLayout)));
        rows.push_back(IntegerRow("Space", KindField<ImageButton>(&ImageButton::Space)));
        rows.push_back(
            BooleanRow("MouseDownSlide", KindField<ImageButton>(&ImageButton::MouseDownSlide)));
        rows.push_back(ChoiceRow("ButtonType", WordsInOrder(kButtonTypes),
                                 KindField<ImageButton>(&ImageButton::ButtonType)));
        break;
    case 2:
        rows.push_back(PictureRow("NormalImage", KindField<Image>(&Image::NormalImage)));
        rows.push_back(PictureRow("MouseOverImage", KindField<Image>(&Image::MouseOverImage)));
        rows.push_back(PictureRow("MouseDownImage", KindField<Image>(&Image::MouseDownImage)));
        // One row stands for the AutoSize, Center and Stretch switches together.
        rows.push_back(ImageStyleRow());
        rows.push_back(BooleanRow("Transparent", KindField<Image>(&Image::Transparent)));
        rows.push_back(MoveHandleRow());
        break;
    case 17:
        rows.push_back(TextRow("Caption", KindField<SimpleText>(&SimpleText::Caption)));
        rows.push_back(FontRow("Font", KindField<SimpleText>(&SimpleText::Font)));
        rows.push_back(ColourRow("BackColor", KindField<SimpleText>(&SimpleText::BackColor)));
        rows.push_back(FontRow("HotFont", KindField<SimpleText>(&SimpleText::HotFont)));
        rows.push_back(ColourRow("HotBackColor", KindField<SimpleText>(&SimpleText::HotBackColor)));
        rows.push_back(FontRow("MouseDownFont", KindField<SimpleText>(&SimpleText::MouseDownFont)));
        rows.push_back(ColourRow("MouseDownBackColor",
                                 KindField<SimpleText>(&SimpleText::MouseDownBackColor)));
        rows.push_back(ChoiceRow("Alignment", WordsInOrder(kAlignments),
                                 KindField<SimpleText>(&SimpleText::Alignment)));
        // Uses the explicit numbers of kLayouts, so "Bottom", listed second, is stored as 2.
        rows.push_back(ChoiceRow("Layout", kLayouts, KindField<SimpleText>(&SimpleText::Layout)));
        rows.push_back(BooleanRow("Transparent", KindField<SimpleText>(&SimpleText::Transparent)));
        rows.push_back(MoveHandleRow());
        break;
    case 19:
        // The row's name is "Shape" but it edits the Figure field.
        rows.push_back(ChoiceRow("Shape", ShapeWords(), KindField<Shape>(&Shape::Figure)));
        rows.push_back(ColourRow("BorderColor", KindField<Shape>(&Shape::BorderColor)));
        rows.push_back(IntegerRow("BorderWidth", KindField<Shape>(&Shape::BorderWidth), {0}));
        rows.push_back(ColourRow("FillColor", KindField<Shape>(&Shape::FillColor)));
        // FillStyle uses the explicit numbers of kFillStyles, so "Clear" is stored as 1001.
        rows.push_back(ChoiceRow("FillStyle", kFillStyles, KindField<Shape>(&Shape::FillStyle)));
        rows.push_back(ColourRow("GradientColor", KindField<Shape>(&Shape::GradientColor)));
        rows.push_back(IntegerRow("Parameter", KindField<Shape>(&Shape::Parameter), {0}));
        rows.push_back(MoveHandleRow());
        break;
    // Other kinds add no rows here.
    default:
        break;
    }
    return rows;
}

} // namespace carvelle::props
