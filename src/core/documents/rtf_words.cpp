// The control words the RTF reader acts on.
#include "rtf_words.h"

#include <unordered_map>

namespace carvelle::rtf {

// Maps a control word name, letters only and without its number, to a Word. The match is exact and
// case-sensitive, and unknown names give Word::Unknown. The reader may pass a name cut to 32
// letters.
Word WordOf(std::string_view name) {
    // Built once on first use. Several names share a Word: every underline style maps to plain
    // Underline, \sect, \page and \row end a paragraph, and \cell acts as a tab. Names mapped to
    // Skipped have their whole group dropped by the reader.
    static const std::unordered_map<std::string_view, Word> kWords{
        {"fonttbl", Word::FontTable},
        {"colortbl", Word::ColourTable},
        {"fname", Word::FontRealName},
        {"pntext", Word::ListLabel},
        {"listtext", Word::ListLabel},
        {"pn", Word::ListDefinition},
        {"pict", Word::Picture},
        {"shppict", Word::Shown},
        {"pngblip", Word::Png},
        {"jpegblip", Word::Jpeg},
        {"emfblip", Word::Emf},
        {"wmetafile", Word::Wmf},
        {"dibitmap", Word::Dib},
        {"picw", Word::PictureWidth},
        {"pich", Word::PictureHeight},
        {"picwgoal", Word::PictureGoalWidth},
        {"pichgoal", Word::PictureGoalHeight},
        {"stylesheet", Word::Skipped},
        {"info", Word::Skipped},
        {"header", Word::Skipped},
        {"headerl", Word::Skipped},
        {"headerr", Word::Skipped},
        {"headerf", Word::Skipped},
        {"footer", Word::Skipped},
        {"footerl", Word::Skipped},
        {"footerr", Word::Skipped},
        {"footerf", Word::Skipped},
        {"footnote", Word::Skipped},
        {"listtable", Word::Skipped},
        {"listoverridetable", Word::Skipped},
        {"revtbl", Word::Skipped},
        {"rsidtbl", Word::Skipped},
        {"xmlnstbl", Word::Skipped},
        {"themedata", Word::Skipped},
        {"colorschememapping", Word::Skipped},
        {"latentstyles", Word::Skipped},
        {"datastore", Word::Skipped},
        {"fldinst", Word::Skipped},
        {"objdata", Word::Skipped},
        {"filetbl", Word::Skipped},
        {"nonshppict", Word::Skipped},
        {"pgdsctbl", Word::Skipped},
        {"generator", Word::Skipped},
        {"template", Word::Skipped},
        {"userprops", Word::Skipped},
        {"bkmkstart", Word::Skipped},
        {"bkmkend", Word::Skipped},
        {"annotation", Word::Skipped},
        {"atnid", Word::Skipped},
        {"atnauthor", Word::Skipped},
        {"xe", Word::Skipped},
        {"tc", Word::Skipped},
        {"txe", Word::Skipped},
        {"comment", Word::Skipped},
        {"docvar", Word::Skipped},
        {"leveltext", Word::Skipped},
        {"levelnumbers", Word::Skipped},
        {"shpinst", Word::Skipped},
        {"falt", Word::Skipped},
        {"panose", Word::Skipped},
        {"pnlvlblt", Word::ListBullet},
        {"pnlvlbody", Word::ListNumbered},
        {"pndec", Word::ListNumbered},
        {"pnucltr", Word::ListNumbered},
        {"pnlcltr", Word::ListNumbered},
        {"pnucrm", Word::ListNumbered},
        {"pnlcrm", Word::ListNumbered},
        {"fcharset", Word::FontCharset},
        {"cpg", Word::FontCodePage},
        {"red", Word::Red},
        {"green", Word::Green},
        {"blue", Word::Blue},
        {"ansicpg", Word::AnsiCodePage},
        {"deff", Word::DefaultFont},
        {"uc", Word::UnicodeSkip},
        {"u", Word::Unicode},
        {"plain", Word::Plain},
        {"f", Word::Font},
        {"fs", Word::FontSize},
        {"b", Word::Bold},
        {"i", Word::Italic},
        {"ul", Word::Underline},
        {"uld", Word::Underline},
        {"uldb", Word::Underline},
        {"ulw", Word::Underline},
        {"ulwave", Word::Underline},
        {"uldash", Word::Underline},
        {"ulth", Word::Underline},
        {"ulhwave", Word::Underline},
        {"uldashd", Word::Underline},
        {"uldashdd", Word::Underline},
        {"ulldash", Word::Underline},
        {"ulnone", Word::NoUnderline},
        {"v", Word::Hidden},
        {"strike", Word::StrikeOut},
        {"striked", Word::StrikeOut},
        {"cf", Word::Colour},
        {"highlight", Word::Background},
        {"cb", Word::Background},
        {"chcbpat", Word::Background},
        {"super", Word::Superscript},
        {"sub", Word::Subscript},
        {"nosupersub", Word::NoOffset},
        {"pard", Word::ParagraphDefaults},
        {"ql", Word::AlignLeft},
        {"qc", Word::AlignCentre},
        {"qr", Word::AlignRight},
        {"qj", Word::AlignJustify},
        {"qd", Word::AlignJustify},
        {"li", Word::LeftIndent},
        {"ri", Word::RightIndent},
        {"fi", Word::FirstIndent},
        {"sb", Word::SpaceBefore},
        {"sa", Word::SpaceAfter},
        {"ls", Word::ListItem},
        {"par", Word::ParagraphBreak},
        {"sect", Word::ParagraphBreak},
        {"page", Word::ParagraphBreak},
        {"row", Word::ParagraphBreak},
        {"line", Word::LineBreak},
        {"tab", Word::Tab},
        {"cell", Word::Tab},
        {"emdash", Word::EmDash},
        {"endash", Word::EnDash},
        {"bullet", Word::Bullet},
        {"lquote", Word::LeftQuote},
        {"rquote", Word::RightQuote},
        {"ldblquote", Word::LeftDoubleQuote},
        {"rdblquote", Word::RightDoubleQuote},
        {"emspace", Word::EmSpace},
        {"enspace", Word::EnSpace},
    };
    // The keys point to string literals, so the string_view keys stay valid for the program's
    // lifetime.
    const auto found = kWords.find(name);
    return found == kWords.end() ? Word::Unknown : found->second;
}

// The character a special-character word stands for; 0 for other words.
char32_t SpecialCharacter(Word word) {
    // Returns the code point a special-character word stands for. The reader emits only nonzero
    // results, so 0 safely means no character.
    switch (word) {
    case Word::LineBreak:
        // \line gives a line break that the reader keeps inside the current paragraph instead of
        // ending it.
        return '\n';
    case Word::Tab:
        // Both \tab and \cell come here, so table cells read as tab-separated text.
        return '\t';
    case Word::EmDash:
        return 0x2014;
    case Word::EnDash:
        return 0x2013;
    case Word::Bullet:
        return 0x2022;
    case Word::LeftQuote:
        return 0x2018;
    case Word::RightQuote:
        return 0x2019;
    case Word::LeftDoubleQuote:
        return 0x201C;
    case Word::RightDoubleQuote:
        return 0x201D;
    case Word::EmSpace:
        return 0x2003;
    case Word::EnSpace:
        return 0x2002;
    default:
        return 0;
    }
}

} // namespace carvelle::rtf
