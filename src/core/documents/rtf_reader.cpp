/*
 * Parses RTF bytes into a RichDocument made of paragraphs, each holding formatted text runs and
 * embedded pictures. RtfReader makes one pass over the input and keeps a stack of State copies,
 * one per open group, so formatting set inside a group is undone when the group closes. Each
 * state's Dest decides where characters go: paragraph text, the font or colour table, a list
 * label, picture data, or nowhere. Control words are resolved through WordOf and handled according
 * to the current destination, and plain bytes are decoded through the current font's code page.
 * Text collects in pending_ until a paragraph break or the end of the outermost group moves it
 * into paragraphs_, and Read then hands paragraphs_ to the document.
 */
#include "rtf_reader.h"

#include "rtf_words.h"

#include "common/single_byte_codepages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

namespace carvelle {

namespace {

// ReadRtf refuses input above this size (64 << 20 = 67,108,864 bytes) before any parsing starts.
constexpr std::size_t kMaxBytes = 64u << 20;
// Real documents nest a few dozen groups; the limit keeps the state stack small.
constexpr std::size_t kMaxDepth = 256;
// Letters past this count are still consumed from the input but are not part of the name that gets
// looked up.
constexpr std::size_t kMaxWordLength = 32;
// Upper bound for the \fs parameter in half-points, so 3276 is 1638 points.
constexpr int kMaxHalfPoints = 3276;

// Where the characters of the current group go. Skip swallows both text and control words until
// the group that entered it closes.
enum class Destination {
    Text,
    Skip,
    FontTable,
    FontRealName,
    ColourTable,
    ListLabel,
    ListDefinition,
    Picture,
};

enum class ListKind { None, Bullet, Numbered };

// Paragraph formatting carried in each State. It is copied into the paragraph only when the
// paragraph is flushed, so the values in effect at the break apply to the whole paragraph.
struct ParagraphState {
    ParagraphAlignment Alignment = ParagraphAlignment::Left;
    int LeftIndent = 0;
    int RightIndent = 0;
    int FirstIndent = 0;
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    ListKind List = ListKind::None;
};

// One entry per open group. A new group starts as a copy of its parent, so every change made
// inside it disappears when it is popped. HalfPoints 24 is 12 points. Font -1 matches no table
// entry, so FormatOf leaves FontName unset.
struct State {
    Destination Dest = Destination::Text;
    int Font = -1;
    int HalfPoints = 24;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool Hidden = false;
    VerticalOffset Offset = VerticalOffset::None;
    int ColourIndex = 0;
    int BackgroundIndex = 0;
    int UnicodeSkip = 1;
    ParagraphState Paragraph;
    ListKind DefinedList = ListKind::None; // inside a list-definition group
};

// CodePage 0 means the font has no code page of its own, and CodePageOf falls back to the
// document's \ansicpg.
struct FontEntry {
    std::string Name;
    std::string RealName;
    int CodePage = 0;
};

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for any non-hex character. \'hh escapes stop on that value, and picture data ignores
// such bytes.
int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Compares a trimmed list label against a fixed set of bullet-like labels. On a match the
// paragraph is flagged as a bullet and the label is not kept as text.
bool IsBulletLabel(const std::string& label) {
    static constexpr std::string_view kBullets[]{
        "\xE2\x80\xA2", "\xC2\xB7",    "\xE2\x96\xAA", "\xE2\x96\xA0", "\xE2\x80\x93", "-", "o",
        "\xEF\x82\xB7", "\xE2\x97\x8F"};
    return std::find(std::begin(kBullets), std::end(kBullets), label) != std::end(kBullets);
}

using rtf::SpecialCharacter;
using rtf::Word;
using rtf::WordOf;

// Single-use parser: Read consumes in_ from at_ and moves its result out, so each instance reads
// one document.
class RtfReader {
public:
    explicit RtfReader(std::string_view bytes) : in_(bytes) {}

    // A brace opens or closes a group, a backslash starts a control sequence, and any other byte
    // is content. Returns false only when nesting exceeds kMaxDepth. Bytes before the first '{'
    // are ignored because no state exists yet.
    bool Read(RichDocument& document) {
        while (at_ < in_.size()) {
            const char c = in_[at_];
            if (c == '{') {
                ++at_;
                if (!OpenGroup()) {
                    return false;
                }
            } else if (c == '}') {
                ++at_;
                CloseGroup();
                if (stack_.empty()) {
                    break; // the document's own group ended; rich edit may add a NUL after it
                }
            } else if (c == '\\') {
                ++at_;
                ControlSequence();
            } else {
                ++at_;
                if (stack_.empty()) {
                    continue;
                }
                // Raw line ends and NUL bytes are not content. Paragraph breaks come only from
                // \par and similar words, or from a backslash followed by a newline.
                if (c == '\r' || c == '\n' || c == '\0') {
                    continue;
                }
                if (c == '\t') {
                    Character('\t');
                } else {
                    Byte(static_cast<std::uint8_t>(c));
                }
            }
        }
        // A document cut short keeps its last paragraph.
        if (!stack_.empty()) {
            FlushParagraph(true);
        }
        // paragraphs_ is moved out here, which is why the reader cannot be reused.
        document.Paragraphs = std::move(paragraphs_);
        return true;
    }

private:
    State& Top() { return stack_.back(); }

    // The first group starts from default State and later groups copy their parent. groupStart_
    // lets a following \* plus a word be recognised as an ignorable destination, and ignorable_ is
    // cleared so a stale \* from the outer group does not carry over.
    bool OpenGroup() {
        // Exceeding the depth aborts Read, and ReadRtf then empties the document.
        if (stack_.size() >= kMaxDepth) {
            return false;
        }
        if (stack_.empty()) {
            stack_.emplace_back();
        } else {
            stack_.push_back(stack_.back());
        }
        groupStart_ = true;
        ignorable_ = false;
        return true;
    }

    void CloseGroup() {
        if (stack_.empty()) {
            return;
        }
        EndSkip();
        // The state is copied because pop_back below destroys the original, and the decisions
        // after the pop still need its destination.
        const State closing = stack_.back();
        // The outermost group flushes while its state is still on the stack, because
        // FlushParagraph reads Top().
        if (stack_.size() == 1) {
            FlushParagraph(true);
        }
        // A font name not ended by ';' is committed when its group closes.
        if (closing.Dest == Destination::FontTable || closing.Dest == Destination::FontRealName) {
            CommitFontName(closing.Dest);
        }
        stack_.pop_back();
        if (stack_.empty()) {
            return;
        }
        // The picture is finished only when leaving the outermost picture group, so nested groups
        // inside \pict do not end it early. AddPicture then checks the parent's destination.
        if (closing.Dest == Destination::Picture && Top().Dest != Destination::Picture) {
            AddPicture();
        }
        // A list-definition group such as {\pn\pnlvlblt ...} passes its list kind to the enclosing
        // paragraph state.
        if (closing.Dest == Destination::ListDefinition &&
            Top().Dest != Destination::ListDefinition && closing.DefinedList != ListKind::None) {
            Top().Paragraph.List = closing.DefinedList;
        }
        groupStart_ = false;
    }

    // Ends the skipping of a \u fallback: it never runs past its group.
    void EndSkip() { pendingSkip_ = 0; }

    void ControlSequence() {
        if (at_ >= in_.size()) {
            return;
        }
        const char c = in_[at_];
        if (!IsLetter(c)) {
            ++at_;
            ControlSymbol(c);
            return;
        }
        const std::size_t start = at_;
        while (at_ < in_.size() && IsLetter(in_[at_])) {
            ++at_;
        }
        const std::string_view word = in_.substr(start, std::min(at_ - start, kMaxWordLength));
        bool hasParameter = false;
        bool negative = false;
        std::int64_t value = 0;
        // '-' counts as a sign only when a digit follows it; otherwise it stays in the input as
        // text.
        if (at_ < in_.size() && in_[at_] == '-' && at_ + 1 < in_.size() && IsDigit(in_[at_ + 1])) {
            negative = true;
            ++at_;
        }
        while (at_ < in_.size() && IsDigit(in_[at_])) {
            hasParameter = true;
            // Clamping stops overflow. For example, \fs99999999999 becomes 2147483647 here and is
            // then clamped to 3276 by FontSize.
            value = std::min<std::int64_t>(value * 10 + (in_[at_] - '0'), 0x7FFFFFFF);
            ++at_;
        }
        if (at_ < in_.size() && in_[at_] == ' ') {
            ++at_;
        }
        // Because value is clamped, its negation always fits in an int.
        const int parameter = static_cast<int>(negative ? -value : value);
        // Words that appear before the first group are parsed so their text is consumed, then
        // dropped.
        if (stack_.empty()) {
            return;
        }
        // The \bin payload is skipped raw, so braces and backslashes inside it are not parsed. The
        // count is capped at the remaining input: \bin100 with 40 bytes left skips 40.
        if (word == "bin") {
            // Binary data: its length says how many bytes to pass over, whatever they are.
            const std::size_t skip = std::min(
                hasParameter && parameter > 0 ? std::size_t(parameter) : 0, in_.size() - at_);
            if (Top().Dest == Destination::Picture) {
                const auto* binary = reinterpret_cast<const std::uint8_t*>(in_.data()) + at_;
                picture_.Data.insert(picture_.Data.end(), binary, binary + skip);
            }
            at_ += skip;
            return;
        }
        if (pendingSkip_ > 0 && word != "u") {
            --pendingSkip_; // a control word stands for one fallback character
            return;
        }
        ControlWord(word, hasParameter, parameter);
    }

    void ControlSymbol(char c) {
        if (stack_.empty()) {
            return;
        }
        // \'hh goes through Byte, which itself consumes a pending fallback, so one escape counts
        // as one fallback character.
        if (c == '\'') {
            // A broken escape (fewer than two hex digits) stands for nothing.
            int byte = 0;
            int digits = 0;
            while (digits < 2 && at_ < in_.size() && HexValue(in_[at_]) >= 0) {
                byte = byte * 16 + HexValue(in_[at_]);
                ++at_;
                ++digits;
            }
            if (digits == 2) {
                Byte(static_cast<std::uint8_t>(byte));
            }
            return;
        }
        // Marks only the next control word. It neither consumes a pending fallback nor clears
        // groupStart_, so {\*\word stays recognisable.
        if (c == '*') {
            ignorable_ = true;
            return;
        }
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        // Once content has appeared, a later \* word is no longer at the start of its group.
        groupStart_ = false;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            // Escaped backslash and braces become literal characters.
            Character(static_cast<unsigned char>(c));
            break;
        case '~':
            // \~ is a no-break space and \_ is a non-breaking hyphen.
            Character(0x00A0);
            break;
        case '_':
            Character(0x2011);
            break;
        // A backslash followed by a raw line end breaks the paragraph, the same as \par.
        case '\r':
        case '\n':
            FlushParagraph(false);
            break;
        default:
            break; // optional hyphen, index marks and the like show nothing
        }
    }

    // groupStart_ and ignorable_ are read and then cleared, so they apply only to the first word
    // after the group brace and \*.
    void ControlWord(std::string_view name, bool hasParameter, int parameter) {
        State& state = Top();
        const bool atGroupStart = groupStart_;
        const bool ignorable = ignorable_;
        groupStart_ = false;
        ignorable_ = false;
        // Inside a skipped group every word is ignored, destination words included. Nested groups
        // inherit Skip.
        if (state.Dest == Destination::Skip) {
            return;
        }
        const Word word = WordOf(name);
        // Switching destination resets the accumulator that destination fills, so leftovers from
        // an earlier table or picture are not reused.
        if (Destination dest; DestinationOf(word, state.Dest, dest)) {
            state.Dest = dest;
            if (dest == Destination::ColourTable) {
                colourComponents_ = {};
                colourHasComponent_ = false;
            } else if (dest == Destination::FontRealName) {
                fontText_.clear();
            } else if (dest == Destination::Picture) {
                picture_ = {};
                pictureKnown_ = false;
                halfByte_ = -1;
            }
            return;
        }
        // An unknown destination marked ignorable is skipped whole.
        if (ignorable && atGroupStart) {
            state.Dest = Destination::Skip;
            return;
        }
        // Table, list and picture destinations handle their own words, so character formatting
        // inside them is never applied.
        switch (state.Dest) {
        case Destination::ListDefinition:
            ListDefinitionWord(state, word);
            return;
        case Destination::FontTable:
        case Destination::FontRealName:
            FontTableWord(word, hasParameter, parameter);
            return;
        case Destination::ColourTable:
            ColourTableWord(word, parameter);
            return;
        case Destination::Picture:
            PictureWord(word, parameter);
            return;
        default:
            break;
        }
        // Words that need a number are ignored without one, so a bare \f does not select font 0.
        // For toggles, \b and \b1 turn bold on and \b0 turns it off.
        if (hasParameter || !NeedsParameter(word)) {
            TextWord(state, word, !hasParameter || parameter != 0, parameter);
        }
    }

    // Returns true when the word changes destination. \fname counts only inside the font table.
    // Shown keeps the current destination yet returns true, so a {\*\shppict ...} group is read
    // rather than skipped as unknown.
    static bool DestinationOf(Word word, Destination current, Destination& dest) {
        switch (word) {
        case Word::FontTable:
            dest = Destination::FontTable;
            return true;
        case Word::ColourTable:
            dest = Destination::ColourTable;
            return true;
        case Word::FontRealName:
            dest = Destination::FontRealName;
            return current == Destination::FontTable;
        case Word::ListLabel:
            dest = Destination::ListLabel;
            return true;
        case Word::ListDefinition:
            dest = Destination::ListDefinition;
            return true;
        case Word::Picture:
            dest = Destination::Picture;
            return true;
        case Word::Shown:
            dest = current;
            return true;
        case Word::Skipped:
            dest = Destination::Skip;
            return true;
        default:
            return false;
        }
    }

    // Words whose meaning is their number.
    static bool NeedsParameter(Word word) {
        switch (word) {
        case Word::AnsiCodePage:
        case Word::DefaultFont:
        case Word::UnicodeSkip:
        case Word::Unicode:
        case Word::Font:
        case Word::FontSize:
            return true;
        default:
            return false;
        }
    }

    // A bullet wins over a numbered kind: \pnlvlblt always sets Bullet, while numbered words apply
    // only if no kind is set yet. So both "\pndec\pnlvlblt" and "\pnlvlblt\pndec" give Bullet.
    static void ListDefinitionWord(State& state, Word word) {
        if (word == Word::ListBullet) {
            state.DefinedList = ListKind::Bullet;
        } else if (word == Word::ListNumbered && state.DefinedList == ListKind::None) {
            state.DefinedList = ListKind::Numbered;
        }
    }

    // \fN first commits any pending name to the previous font, then creates the new entry, so a
    // font is known even if it never gets a name. Words without a number are ignored.
    void FontTableWord(Word word, bool hasParameter, int parameter) {
        if (!hasParameter) {
            return;
        }
        if (word == Word::Font) {
            CommitFontName(Destination::FontTable);
            currentFont_ = parameter;
            fonts_[currentFont_];
        } else if (word == Word::FontCharset) {
            fonts_[currentFont_].CodePage = CodePageOfCharset(parameter);
        } else if (word == Word::FontCodePage && IsSupportedCodePage(parameter)) {
            fonts_[currentFont_].CodePage = parameter;
        } else if (word == Word::Unicode) {
            Unicode(parameter);
        }
    }

    // Only a format word sets pictureKnown_; without one, AddPicture drops the picture. The
    // \wmetafile parameter is stored as the mapping mode.
    void PictureWord(Word word, int parameter) {
        const auto format = [&](PictureFormat f) {
            picture_.Format = f;
            pictureKnown_ = true;
        };
        switch (word) {
        case Word::Png:
            format(PictureFormat::Png);
            break;
        case Word::Jpeg:
            format(PictureFormat::Jpeg);
            break;
        case Word::Emf:
            format(PictureFormat::Emf);
            break;
        case Word::Wmf:
            format(PictureFormat::Wmf);
            picture_.MapMode = parameter;
            break;
        case Word::Dib:
            format(PictureFormat::Dib);
            break;
        case Word::PictureWidth:
            picture_.Width = parameter;
            break;
        case Word::PictureHeight:
            picture_.Height = parameter;
            break;
        case Word::PictureGoalWidth:
            picture_.GoalWidth = parameter;
            break;
        case Word::PictureGoalHeight:
            picture_.GoalHeight = parameter;
            break;
        default:
            break;
        }
    }

    // Any word other than \red, \green or \blue maps to 3 and is ignored. Components are clamped,
    // so \red300 stores 255.
    void ColourTableWord(Word word, int parameter) {
        const std::size_t component = word == Word::Red     ? 0
                                      : word == Word::Green ? 1
                                      : word == Word::Blue  ? 2
                                                            : 3;
        if (component < 3) {
            colourComponents_[component] = std::clamp(parameter, 0, 255);
            colourHasComponent_ = true;
        }
    }

    // on is true for a bare word or any nonzero parameter.
    void TextWord(State& state, Word word, bool on, int parameter) {
        ParagraphState& paragraph = state.Paragraph;
        switch (word) {
        case Word::AnsiCodePage:
            // An unsupported \ansicpg falls back to 1252 instead of keeping the earlier value.
            codePage_ = IsSupportedCodePage(parameter) ? parameter : 1252;
            break;
        case Word::DefaultFont:
            // \deff also sets the font that \plain restores.
            defaultFont_ = parameter;
            state.Font = parameter;
            break;
        case Word::UnicodeSkip:
            state.UnicodeSkip = std::max(parameter, 0);
            break;
        case Word::Unicode:
            Unicode(parameter);
            break;
        case Word::Plain:
            ResetCharacter(state);
            break;
        case Word::Font:
            state.Font = parameter;
            break;
        case Word::FontSize:
            // \fs0 becomes 2 and \fs10000 becomes 3276.
            state.HalfPoints = std::clamp(parameter, 2, kMaxHalfPoints);
            break;
        case Word::Bold:
            state.Bold = on;
            break;
        case Word::Italic:
            state.Italic = on;
            break;
        case Word::Underline:
            state.Underline = on;
            break;
        case Word::NoUnderline:
            state.Underline = false;
            break;
        case Word::Hidden:
            state.Hidden = on;
            break;
        case Word::StrikeOut:
            state.StrikeOut = on;
            break;
        case Word::Colour:
            state.ColourIndex = parameter;
            break;
        case Word::Background:
            state.BackgroundIndex = parameter;
            break;
        case Word::Superscript:
            // \super0 clears any offset, subscript included. \sub0 does the same.
            state.Offset = on ? VerticalOffset::Superscript : VerticalOffset::None;
            break;
        case Word::Subscript:
            state.Offset = on ? VerticalOffset::Subscript : VerticalOffset::None;
            break;
        case Word::NoOffset:
            state.Offset = VerticalOffset::None;
            break;
        case Word::ParagraphDefaults:
            // \pard resets indents, spacing, alignment and list kind together.
            paragraph = {};
            break;
        case Word::AlignLeft:
            paragraph.Alignment = ParagraphAlignment::Left;
            break;
        case Word::AlignCentre:
            paragraph.Alignment = ParagraphAlignment::Centre;
            break;
        case Word::AlignRight:
            paragraph.Alignment = ParagraphAlignment::Right;
            break;
        case Word::AlignJustify:
            paragraph.Alignment = ParagraphAlignment::Justify;
            break;
        case Word::LeftIndent:
            paragraph.LeftIndent = parameter;
            break;
        case Word::RightIndent:
            paragraph.RightIndent = parameter;
            break;
        case Word::FirstIndent:
            paragraph.FirstIndent = parameter;
            break;
        case Word::SpaceBefore:
            paragraph.SpaceBefore = parameter;
            break;
        case Word::SpaceAfter:
            paragraph.SpaceAfter = parameter;
            break;
        case Word::ListItem:
            // A positive list id marks a bullet only when no list kind has been set. \ls0 changes
            // nothing.
            if (paragraph.List == ListKind::None && parameter > 0) {
                paragraph.List = ListKind::Bullet;
            }
            break;
        case Word::ParagraphBreak:
            // Unlike the end of the document, explicit breaks keep empty paragraphs.
            FlushParagraph(false);
            break;
        default:
            // Words not handled above either stand for one character or are ignored.
            if (const char32_t c = SpecialCharacter(word); c != 0) {
                Character(c);
            }
            break;
        }
    }

    void ResetCharacter(State& state) const {
        state.Font = defaultFont_;
        state.HalfPoints = 24;
        state.Bold = state.Italic = state.Underline = state.StrikeOut = state.Hidden = false;
        state.Offset = VerticalOffset::None;
        state.ColourIndex = 0;
        state.BackgroundIndex = 0;
    }

    void Unicode(int parameter) {
        char32_t c = static_cast<char32_t>(parameter < 0 ? parameter + 65536 : parameter) & 0xFFFF;
        if (c >= 0xD800 && c <= 0xDBFF) {
            highSurrogate_ = c;
            pendingSkip_ = Top().UnicodeSkip;
            return;
        }
        if (c >= 0xDC00 && c <= 0xDFFF && highSurrogate_ != 0) {
            c = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (c - 0xDC00);
        }
        highSurrogate_ = 0;
        Character(c);
        pendingSkip_ = Top().UnicodeSkip;
    }

    // Uses the font's own code page when it has one, otherwise the document code page. An unknown
    // font number also gets the document code page.
    int CodePageOf(int font) const {
        const auto found = fonts_.find(font);
        if (found != fonts_.end() && found->second.CodePage != 0) {
            return found->second.CodePage;
        }
        return codePage_;
    }

    void Byte(std::uint8_t byte) {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        groupStart_ = false;
        const State& state = Top();
        if (state.Dest == Destination::Picture) {
            // Hex digits are paired into bytes and other characters such as spaces and line ends
            // are ignored, so an odd final digit is dropped.
            if (const int nibble = HexValue(static_cast<char>(byte)); nibble >= 0) {
                if (halfByte_ < 0) {
                    halfByte_ = nibble;
                } else {
                    picture_.Data.push_back(static_cast<std::uint8_t>(halfByte_ * 16 + nibble));
                    halfByte_ = -1;
                }
            }
            return;
        }
        if (state.Dest == Destination::ColourTable) {
            // ';' ends an entry. An entry with no component, usually the first, is stored as no
            // colour, so colour indices stay aligned with the table.
            if (byte == ';') {
                colours_.push_back(colourHasComponent_
                                       ? std::optional<Colour>(RgbColour(
                                             static_cast<std::uint8_t>(colourComponents_[0]),
                                             static_cast<std::uint8_t>(colourComponents_[1]),
                                             static_cast<std::uint8_t>(colourComponents_[2])))
                                       : std::nullopt);
                colourComponents_ = {};
                colourHasComponent_ = false;
            }
            return;
        }
        if (state.Dest == Destination::FontTable || state.Dest == Destination::FontRealName) {
            if (byte == ';') {
                CommitFontName(state.Dest);
                return;
            }
            // Font names are decoded with the current font entry's code page, falling back to the
            // document's.
            const int codePage = fonts_.count(currentFont_) ? CodePageOf(currentFont_) : codePage_;
            Character(DecodeCodePageByte(codePage, byte));
            return;
        }
        // Text bytes are decoded through the code page of the font in effect for this group.
        Character(DecodeCodePageByte(CodePageOf(state.Font), byte));
    }

    // Trims spaces at both ends of the name. An empty result leaves the entry untouched, so a
    // later ';' or \f does not erase a name already set. Called on ';', on the next \f and at
    // group close.
    void CommitFontName(Destination dest) {
        std::string name = fontText_;
        fontText_.clear();
        while (!name.empty() && name.back() == ' ') {
            name.pop_back();
        }
        while (!name.empty() && name.front() == ' ') {
            name.erase(name.begin());
        }
        if (name.empty()) {
            return;
        }
        FontEntry& entry = fonts_[currentFont_];
        if (dest == Destination::FontRealName) {
            entry.RealName = name;
        } else {
            entry.Name = name;
        }
    }

    std::optional<Colour> ColourAt(int index) const {
        // Index 0 and any index past the table give no colour: \cf5 with three entries yields
        // nullopt.
        if (index <= 0 || static_cast<std::size_t>(index) >= colours_.size()) {
            return std::nullopt;
        }
        return colours_[static_cast<std::size_t>(index)];
    }

    CharFormat FormatOf(const State& state) const {
        CharFormat format;
        const auto found = fonts_.find(state.Font);
        if (found != fonts_.end()) {
            // A \fname real name, when present, takes precedence over the table name.
            format.FontName =
                found->second.RealName.empty() ? found->second.Name : found->second.RealName;
        }
        format.HalfPoints = state.HalfPoints;
        format.Bold = state.Bold;
        format.Italic = state.Italic;
        format.Underline = state.Underline;
        format.StrikeOut = state.StrikeOut;
        format.Offset = state.Offset;
        format.Color = ColourAt(state.ColourIndex);
        format.Background = ColourAt(state.BackgroundIndex);
        return format;
    }

    void Character(char32_t c) {
        // Control characters other than tab and line break show nothing.
        if (c < 0x20 && c != '\t' && c != '\n') {
            return;
        }
        const State& state = Top();
        if (state.Dest == Destination::ListLabel) {
            // Tabs are dropped from labels because FlushParagraph adds its own tab after the
            // label.
            if (c != '\t') {
                AppendUtf8(listLabel_, c);
            }
            return;
        }
        if (state.Dest == Destination::FontTable || state.Dest == Destination::FontRealName) {
            // This also drops tab and line break, which pass the check above.
            if (c >= 0x20 && c != ';') {
                AppendUtf8(fontText_, c);
            }
            return;
        }
        // Characters in skipped, colour, picture or list-definition destinations, and hidden text,
        // produce nothing.
        if (state.Dest != Destination::Text || state.Hidden) {
            return;
        }
        CharFormat format = FormatOf(state);
        // A new run starts when the formatting differs or the last run is a picture; otherwise the
        // character extends the last run.
        if (pending_.Runs.empty() || pending_.Runs.back().Picture ||
            !(pending_.Runs.back().Format == format)) {
            pending_.Runs.push_back({{}, std::move(format)});
        }
        AppendUtf8(pending_.Runs.back().Text, c);
    }

    // A picture of a format shown here joins the text as a run of its own.
    void AddPicture() {
        // The picture is dropped when its format is unknown, its data is empty, or its parent
        // group is not visible text.
        if (!pictureKnown_ || picture_.Data.empty() || Top().Dest != Destination::Text ||
            Top().Hidden) {
            return;
        }
        if (picture_.Format != PictureFormat::Wmf) {
            picture_.MapMode = RichPicture{}.MapMode; // only a Windows metafile has one
        }
        // The picture data is moved into the run and picture_ is reset for the next \pict.
        pending_.Runs.push_back({{}, FormatOf(Top()), std::move(picture_)});
        picture_ = {};
    }

    void FlushParagraph(bool onlyIfContent) {
        // Breaks inside non-text destinations, such as inside a list label, do not end the
        // paragraph.
        if (stack_.empty() || Top().Dest != Destination::Text) {
            return;
        }
        // onlyIfContent avoids an extra empty paragraph at the end of the document, but keeps a
        // paragraph that holds only a list label.
        if (onlyIfContent && pending_.Runs.empty() && listLabel_.empty()) {
            return;
        }
        const ParagraphState& format = Top().Paragraph;
        pending_.Alignment = format.Alignment;
        pending_.LeftIndent = format.LeftIndent;
        pending_.RightIndent = format.RightIndent;
        pending_.FirstIndent = format.FirstIndent;
        pending_.SpaceBefore = format.SpaceBefore;
        pending_.SpaceAfter = format.SpaceAfter;
        // Only trailing spaces are trimmed before the bullet comparison.
        std::string label = listLabel_;
        while (!label.empty() && label.back() == ' ') {
            label.pop_back();
        }
        if (IsBulletLabel(label)) {
            pending_.Bullet = true;
        } else if (!label.empty()) {
            // A numbered item keeps its number as text.
            if (!pending_.Runs.empty() && !pending_.Runs[0].Picture &&
                pending_.Runs[0].Format == FormatOf(Top())) {
                pending_.Runs[0].Text.insert(0, label + "\t");
            } else {
                pending_.Runs.insert(pending_.Runs.begin(), RichRun{label + "\t", FormatOf(Top())});
            }
        } else {
            // Without a label, the marker comes from the paragraph's list kind. A numbered list
            // that has no label shows no number.
            pending_.Bullet = format.List == ListKind::Bullet;
        }
        paragraphs_.push_back(std::move(pending_));
        // pending_ and listLabel_ are reset so the next paragraph starts empty.
        pending_ = {};
        listLabel_.clear();
    }

    std::string_view in_;
    std::size_t at_ = 0;
    std::vector<State> stack_;
    // True between an opening brace and the first content or control word of the group.
    bool groupStart_ = false;
    bool ignorable_ = false;
    int pendingSkip_ = 0;
    // High surrogate waiting for its low half; 0 when none is waiting.
    char32_t highSurrogate_ = 0;
    int codePage_ = 1252;
    int defaultFont_ = -1;
    std::map<int, FontEntry> fonts_;
    // Font-table entry that receives the charset, code page and name words.
    int currentFont_ = 0;
    std::string fontText_;
    std::vector<std::optional<Colour>> colours_;
    std::array<int, 3> colourComponents_{};
    bool colourHasComponent_ = false;
    std::string listLabel_;
    RichPicture picture_;
    bool pictureKnown_ = false;
    // First hex digit of a picture byte still waiting for its second digit, or -1.
    int halfByte_ = -1;
    // Paragraph being built. FlushParagraph moves it into paragraphs_.
    RichParagraph pending_;
    std::vector<RichParagraph> paragraphs_;
};

} // namespace

// Whitespace may precede "{\rtf"; nothing after those five characters is checked, so "  \n{\rtf1"
// passes.
bool LooksLikeRtf(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size() &&
           (bytes[at] == ' ' || bytes[at] == '\r' || bytes[at] == '\n' || bytes[at] == '\t')) {
        ++at;
    }
    return bytes.substr(at, 5) == "{\\rtf";
}

bool ReadRtf(std::string_view bytes, RichDocument& document) {
    // The document is cleared first, so any failure leaves it empty.
    document = {};
    if (bytes.size() > kMaxBytes || !LooksLikeRtf(bytes)) {
        return false;
    }
    RtfReader reader(bytes);
    if (!reader.Read(document)) {
        document = {};
        return false;
    }
    return true;
}

} // namespace carvelle
