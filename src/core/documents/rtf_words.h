#pragma once

#include <string_view>

namespace carvelle::rtf {

// The control words this reader acts on; every other word is passed over.
enum class Word {
    Unknown,
    // Destinations.
    FontTable,
    ColourTable,
    FontRealName,
    ListLabel,
    ListDefinition,
    Picture,
    Shown,   // a destination whose content shows
    Skipped, // content never shown
    // Pictures.
    Png,
    Jpeg,
    Emf,
    Wmf,
    Dib,
    PictureWidth,
    PictureHeight,
    PictureGoalWidth,
    PictureGoalHeight,
    // List definitions.
    ListBullet,
    ListNumbered,
    // Font and colour tables.
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    // Document.
    AnsiCodePage,
    DefaultFont,
    UnicodeSkip,
    Unicode,
    // Characters.
    Plain,
    Font,
    FontSize,
    Bold,
    Italic,
    Underline,
    NoUnderline,
    Hidden,
    StrikeOut,
    Colour,
    Background,
    Superscript,
    Subscript,
    NoOffset,
    // Paragraphs.
    ParagraphDefaults,
    AlignLeft,
    AlignCentre,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    ListItem,
    // Breaks and special characters.
    ParagraphBreak,
    LineBreak,
    Tab,
    EmDash,
    EnDash,
    Bullet,
    LeftQuote,
    RightQuote,
    LeftDoubleQuote,
    RightDoubleQuote,
    EmSpace,
    EnSpace,
};

// The word of that name; Unknown for every word the reader passes over.
Word WordOf(std::string_view name);

// The character a special-character word stands for; 0 for other words.
char32_t SpecialCharacter(Word word);

} // namespace carvelle::rtf
