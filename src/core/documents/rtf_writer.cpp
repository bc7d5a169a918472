#include "rtf_writer.h"

#include "common/codepage.h"
#include "common/single_byte_codepages.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>

namespace carvelle {

namespace {

// Decodes one UTF-8 sequence; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    // The lead byte sets the sequence length; a byte in 0x80..0xBF cannot start a sequence, so it
    // gets length 0 and reads as U+FFFD.
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 0;
    // A truncated tail also reads as U+FFFD; only one byte is consumed, so decoding resumes at the
    // very next byte.
    if (length == 0 || at + length > text.size()) {
        ++at;
        return 0xFFFD;
    }
    // The lead keeps only its payload bits: mask 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For C3 A9, 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(text[at + k]);
        // A byte that is not 10xxxxxx ends the sequence early; one byte is consumed, so the
        // offending byte is read next as a lead.
        if ((next & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3F);
    }
    at += length;
    return c;
}

void AppendHexByte(std::string& out, std::uint8_t byte) {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\'";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

void AppendUnicode(std::string& out, int value) {
    out += "\\u" + std::to_string(value) + "?";
}

// Text escaped for RTF: ASCII as is, Windows-1252 characters as \'hh, the rest as \uN.
void AppendEscaped(std::string& out, std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = NextCodePoint(text, at);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            // The space after a control word ends it, so following text is not read as part of the
            // word.
            out += "\\tab ";
        } else if (c == '\n') {
            out += "\\line ";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            continue; // other control characters have no place in text
        } else {
            std::string utf8;
            AppendUtf8(utf8, c);
            const std::string encoded = Utf8ToWindows1252(utf8);
            // A real "?" is printable ASCII and never reaches this branch, so a "?" result here
            // means no Windows-1252 byte exists; any other result is taken as that one byte.
            if (encoded != "?") {
                AppendHexByte(out, static_cast<std::uint8_t>(encoded[0]));
            } else if (c < 0x10000) {
                AppendUnicode(out, c < 0x8000 ? static_cast<int>(c) : static_cast<int>(c) - 65536);
            } else {
                const char32_t v = c - 0x10000;
                AppendUnicode(out, static_cast<int>(0xD800 + (v >> 10)) - 65536);
                AppendUnicode(out, static_cast<int>(0xDC00 + (v & 0x3FF)) - 65536);
            }
        }
    }
}

// A table of distinct values in first-use order, with their indexes at hand.
const char* PictureWord(const RichPicture& picture) {
    switch (picture.Format) {
    case PictureFormat::Jpeg:
        return "\\jpegblip";
    case PictureFormat::Emf:
        return "\\emfblip";
    case PictureFormat::Wmf:
        return "\\wmetafile";
    case PictureFormat::Dib:
        return "\\dibitmap0";
    case PictureFormat::Png:
        break;
    }
    return "\\pngblip";
}

// A picture group: its format, sizes and bytes in hex, 64 bytes a line.
void AppendPicture(std::string& out, const RichPicture& picture) {
    out += "{\\pict";
    out += PictureWord(picture);
    // Only a metafile carries its mapping mode, appended straight after the word: a MapMode of 8
    // gives \wmetafile8.
    if (picture.Format == PictureFormat::Wmf) {
        out += std::to_string(picture.MapMode);
    }
    out += "\\picw" + std::to_string(picture.Width) + "\\pich" + std::to_string(picture.Height) +
           "\\picwgoal" + std::to_string(picture.GoalWidth) + "\\pichgoal" +
           std::to_string(picture.GoalHeight) + "\r\n";
    constexpr char kHex[] = "0123456789abcdef";
    // Each byte becomes two lowercase hex digits with no separator. A CRLF follows every 64th byte
    // (i % 64 == 63), so 130 bytes give two full lines and one of 2 bytes.
    for (std::size_t i = 0; i < picture.Data.size(); ++i) {
        out += kHex[picture.Data[i] >> 4];
        out += kHex[picture.Data[i] & 0xF];
        if (i % 64 == 63) {
            out += "\r\n";
        }
    }
    out += '}';
}

// Keeps distinct values in first-use order and maps each one to its position in that order.
template <typename T> class Table {
public:
    int IndexOf(const T& value) {
        // try_emplace inserts only an absent value, giving it the next free index; a duplicate
        // returns the index it first got. IndexOf of "Arial", "", "Arial" gives 0, 1, 0.
        const auto [found, added] = indexes_.try_emplace(value, static_cast<int>(values_.size()));
        if (added) {
            values_.push_back(value);
        }
        return found->second;
    }
    const std::vector<T>& Values() const { return values_; }

private:
    std::vector<T> values_;
    std::map<T, int> indexes_;
};

const char* AlignmentWord(ParagraphAlignment alignment) {
    switch (alignment) {
    case ParagraphAlignment::Centre:
        return "\\qc";
    case ParagraphAlignment::Right:
        return "\\qr";
    case ParagraphAlignment::Justify:
        return "\\qj";
    case ParagraphAlignment::Left:
        break;
    }
    return "\\ql";
}

} // namespace

std::string WriteRtf(const RichDocument& document) {
    // Tables first: the first font is the default one, colour 0 stays automatic.
    Table<std::string> fonts;
    // The empty name is added first so it takes index 0, the font that \deff0 makes the default; a
    // run with no font name writes \f0.
    fonts.IndexOf("");
    Table<Colour> colours;
    // Both tables must be complete before the header is written, so every run is visited first;
    // the second pass only finds indexes that already exist.
    for (const RichParagraph& paragraph : document.Paragraphs) {
        for (const RichRun& run : paragraph.Runs) {
            fonts.IndexOf(run.Format.FontName);
            for (const auto& colour : {run.Format.Color, run.Format.Background}) {
                if (colour) {
                    colours.IndexOf(*colour);
                }
            }
        }
    }

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < fonts.Values().size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
        AppendEscaped(out, fonts.Values()[i]);
        out += ";}";
    }
    // The colour table opens with an empty entry at index 0, which means automatic colour. That is
    // why each \cf and \highlight index below is the table index plus one.
    out += "}\r\n{\\colortbl ;";
    for (const Colour colour : colours.Values()) {
        // Colour holds red in the low byte, green in the next and blue in the third: 0x00FF8000
        // writes \red0\green128\blue255.
        out += "\\red" + std::to_string(colour & 0xFF) + "\\green" +
               std::to_string((colour >> 8) & 0xFF) + "\\blue" +
               std::to_string((colour >> 16) & 0xFF) + ";";
    }
    out += "}\r\n\\viewkind4\\uc1\r\n";

    for (const RichParagraph& paragraph : document.Paragraphs) {
        // \pard resets paragraph properties from the previous paragraph; every indent and spacing
        // is then written, zero included.
        out += "\\pard";
        out += AlignmentWord(paragraph.Alignment);
        out += "\\li" + std::to_string(paragraph.LeftIndent) + "\\ri" +
               std::to_string(paragraph.RightIndent) + "\\fi" +
               std::to_string(paragraph.FirstIndent) + "\\sb" +
               std::to_string(paragraph.SpaceBefore) + "\\sa" +
               std::to_string(paragraph.SpaceAfter);
        if (paragraph.Bullet) {
            out += "{\\pntext\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'95}}";
        }
        for (const RichRun& run : paragraph.Runs) {
            const CharFormat& format = run.Format;
            // \plain resets character formatting for each run, so only attributes that are on need
            // a word, and none carries over from the previous run.
            out += "\\plain\\f" + std::to_string(fonts.IndexOf(format.FontName)) + "\\fs" +
                   std::to_string(format.HalfPoints);
            if (format.Bold) {
                out += "\\b";
            }
            if (format.Italic) {
                out += "\\i";
            }
            if (format.Underline) {
                out += "\\ul";
            }
            if (format.StrikeOut) {
                out += "\\strike";
            }
            if (format.Offset == VerticalOffset::Superscript) {
                out += "\\super";
            } else if (format.Offset == VerticalOffset::Subscript) {
                out += "\\sub";
            }
            if (format.Color) {
                out += "\\cf" + std::to_string(colours.IndexOf(*format.Color) + 1);
            }
            if (format.Background) {
                out += "\\highlight" + std::to_string(colours.IndexOf(*format.Background) + 1);
            }
            // This space ends the last control word, so run text that starts with a letter or
            // digit stays separate from it.
            out += ' ';
            if (run.Picture) {
                AppendPicture(out, *run.Picture);
            } else {
                AppendEscaped(out, run.Text);
            }
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

} // namespace carvelle
