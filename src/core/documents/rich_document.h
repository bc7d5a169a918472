#pragma once

#include "common/values.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace carvelle {

// A formatted text as rich text stores it: paragraphs of runs that share one character format.
// Texts are UTF-8; a line break inside a paragraph is '\n', a tab '\t'.

enum class VerticalOffset { None, Superscript, Subscript };

struct CharFormat {
    std::string FontName; // empty: the control's own font
    int HalfPoints = 24;  // size in half points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    VerticalOffset Offset = VerticalOffset::None;
    std::optional<Colour> Color;      // none: the automatic text colour
    std::optional<Colour> Background; // none: no highlight
    bool operator==(const CharFormat&) const = default;
};

enum class PictureFormat { Png, Jpeg, Emf, Wmf, Dib };

// A picture inside the text, with the bytes of its own format.
struct RichPicture {
    PictureFormat Format = PictureFormat::Png;
    std::vector<std::uint8_t> Data;
    int Width = 0; // pixels, or 0.01 mm for metafiles; 0 when not given
    int Height = 0;
    int GoalWidth = 0; // the size shown, in twips; 0: the picture's own size
    int GoalHeight = 0;
    int MapMode = 8; // of a Windows metafile
    bool operator==(const RichPicture&) const = default;
};

// A run of text, or one picture (its text then empty).
struct RichRun {
    std::string Text;
    CharFormat Format;
    std::optional<RichPicture> Picture = std::nullopt;
    bool operator==(const RichRun&) const = default;
};

enum class ParagraphAlignment { Left, Centre, Right, Justify };

struct RichParagraph {
    ParagraphAlignment Alignment = ParagraphAlignment::Left;
    // Indents and spacing in twips (1/1440 inch); the first-line indent is relative.
    int LeftIndent = 0;
    int RightIndent = 0;
    int FirstIndent = 0;
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    bool Bullet = false;
    std::vector<RichRun> Runs;
    bool operator==(const RichParagraph&) const = default;
};

struct RichDocument {
    std::vector<RichParagraph> Paragraphs;
    bool operator==(const RichDocument&) const = default;
};

} // namespace carvelle
