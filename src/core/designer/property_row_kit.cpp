/*
 * Builds PropertyRow values, each pairing a display getter with a setter over a field locator that
 * finds a pointer inside the RowTarget. The makers call the locator again on every Get and Set, so
 * a row holds no pointer of its own. A null result means the target lacks the field: the cell
 * shows empty text and edits are refused. Editor-only rows refuse typed text and expose their
 * field through the row's value locators. Setters report through Refusal and Stored, and
 * ParseInteger checks integer text before IntegerRow bounds it.
 */
#include "property_row_kit.h"

#include "colour_names.h"
#include "common/rounding.h"

#include <algorithm>
#include <cctype>

namespace carvelle::props {

// The object's own command comes first. Only a page target reaches the page's StartCommand, and a
// target with neither an object nor a page gives null, so every CommandField refuses.
FieldOf<TCommand> CommandOf() {
    return [](const RowTarget& target) -> TCommand* {
        if (target.Object) {
            return &target.Object->Command;
        }
        return target.Page ? &target.Page->StartCommand : nullptr;
    };
}

// The message and its "Information" caption are set together, and only when a message is given. A
// silent refusal leaves both empty.
EditOutcome Refusal(std::string display, std::string message) {
    EditOutcome outcome;
    outcome.Result = EditResult::Refused;
    outcome.Display = std::move(display);
    if (!message.empty()) {
        outcome.Message = std::move(message);
        outcome.Caption = kInformation;
    }
    return outcome;
}

// Result keeps the Applied default from EditOutcome. IntegerRow overwrites it with Clamped
// afterwards when the value was bounded.
EditOutcome Stored(std::string display, bool changed) {
    EditOutcome outcome;
    outcome.Changed = changed;
    outcome.Display = std::move(display);
    return outcome;
}

std::optional<std::int64_t> ParseInteger(const std::string& text) {
    std::size_t at = 0;
    // Only spaces are skipped, and only before the sign. "- 5" and "5 " both fail the digit check.
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    // Empty text, text of only spaces, and a lone sign are not numbers.
    if (at == text.size()) {
        return std::nullopt;
    }
    // The grid's integers are 32-bit; anything longer is not a value.
    constexpr std::int64_t kLimit = 2147483648LL;
    std::int64_t value = 0;
    for (; at < text.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (!std::isdigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // The check runs after each digit, so value stops just past the limit and never nears the
        // int64 range. For example, "99999999999" is refused at its tenth digit.
        if (value > kLimit) {
            return std::nullopt;
        }
    }
    // The limit itself is taken only as a negative. "-2147483648" parses but "2147483648" does
    // not, and "-0" gives 0.
    if (negative) {
        return -value;
    }
    if (value == kLimit) {
        return std::nullopt;
    }
    return value;
}

std::string NotValidMessage(const std::string& text) {
    return "\"" + text + "\" is not a valid value.";
}

// 128 gives 12800 / 255 = 50.196, which rounds to 50. 255 gives exactly 100.
std::int64_t PercentOfByte(std::int64_t value) {
    return DivideRoundingHalfToEven(value * 100, 255);
}

// 50 gives 12750 / 100 = 127.5, a half, which goes to the even neighbour 128. 128 then shows as 50
// again.
std::int64_t ByteOfPercent(std::int64_t percent) {
    return DivideRoundingHalfToEven(percent * 255, 100);
}

// Passes percent as true, so IntegerRow keeps the bounds in percent units instead of narrowing
// them to the byte range. The stored byte is clamped separately after conversion.
PropertyRow PercentRow(std::string name, FieldOf<std::uint8_t> field, IntegerBounds bounds) {
    return IntegerRow<std::uint8_t>(std::move(name), std::move(field), std::move(bounds), true);
}

PropertyRow PercentRow(std::string name, FieldOf<std::int32_t> field, IntegerBounds bounds) {
    return IntegerRow<std::int32_t>(std::move(name), std::move(field), std::move(bounds), true);
}

// Codes follow list position, so reordering the words changes which stored value each word stands
// for.
std::vector<ChoiceWord> WordsInOrder(std::vector<std::string> words) {
    std::vector<ChoiceWord> coded;
    coded.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        coded.push_back({std::move(words[i]), static_cast<std::int64_t>(i)});
    }
    return coded;
}

PropertyRow TextRow(std::string name, FieldOf<std::string> field) {
    PropertyRow row;
    row.Name = std::move(name);
    row.Kind = RowKind::Text;
    row.Get = [field](const RowTarget& target) {
        const std::string* value = field(target);
        return value ? *value : std::string();
    };
    row.Set = [field](const RowTarget& target, const std::string& text) {
        std::string* value = field(target);
        if (!value) {
            return Refusal({});
        }
        // Change is decided before the assignment. Identical text is stored but reported
        // unchanged, so the project is not marked modified.
        const bool changed = *value != text;
        *value = text;
        return Stored(text, changed);
    };
    // The text editor reaches the same string that typed edits change.
    row.TextValue = field;
    return row;
}

PropertyRow CustomChoiceRow(std::string name, std::vector<std::string> words,
                            std::function<std::string(const RowTarget&)> get,
                            std::function<ChoiceSet(const RowTarget&, const std::string&)> set) {
    PropertyRow row;
    row.Name = std::move(name);
    row.Kind = RowKind::Choice;
    row.Choices = std::move(words);
    row.Get = get;
    // The display after a set is read again through get. It therefore shows what is actually
    // stored, including after a refusal.
    row.Set = [get, set](const RowTarget& target, const std::string& text) {
        const ChoiceSet result = set(target, text);
        if (result == ChoiceSet::Refused) {
            return Refusal(get(target));
        }
        return Stored(get(target), result == ChoiceSet::Changed);
    };
    return row;
}

namespace {

// Rows whose value only an editor changes: typing in the cell is not taken.
PropertyRow EditedOnly(std::string name, RowKind kind,
                       std::function<std::string(const RowTarget&)> get) {
    PropertyRow row;
    row.Name = std::move(name);
    row.Kind = kind;
    row.Get = get;
    // The typed text is ignored and the current value shown again, so stray typing leaves the cell
    // as it was.
    row.Set = [get](const RowTarget& target, const std::string&) { return Refusal(get(target)); };
    return row;
}

} // namespace

PropertyRow ColourRow(std::string name, FieldOf<Colour> field) {
    PropertyRow row =
        EditedOnly(std::move(name), RowKind::Colour, [field](const RowTarget& target) {
            const Colour* value = field(target);
            return value ? ColourDisplayName(*value) : std::string();
        });
    row.ColourValue = field;
    return row;
}

PropertyRow FontRow(std::string name, FieldOf<carvelle::Font> field) {
    PropertyRow row = EditedOnly(std::move(name), RowKind::Font, [field](const RowTarget& target) {
        const carvelle::Font* value = field(target);
        return value ? value->Name : std::string();
    });
    row.FontValue = field;
    return row;
}

std::string PictureDisplay(const carvelle::Picture& picture) {
    switch (picture.Class) {
    case GraphicClass::None:
        return "[None]";
    case GraphicClass::GIFImage:
        return "[GIFImage]";
    case GraphicClass::PNGObject:
        return "[PNGImage]";
    case GraphicClass::JPEGImage:
        return "[JPEGImage]";
    case GraphicClass::Bitmap:
        return "[Bitmap]";
    case GraphicClass::Icon:
        return "[Icon]";
    case GraphicClass::Metafile:
        return "[Metafile]";
    }
    // Reached only by a Class value outside the listed enumerators; it shows the same text as
    // None.
    return "[None]";
}

PropertyRow PictureRow(std::string name, FieldOf<carvelle::Picture> field, bool iconMode) {
    PropertyRow row =
        EditedOnly(std::move(name), RowKind::Picture, [field, iconMode](const RowTarget& target) {
            const carvelle::Picture* value = field(target);
            if (!value) {
                return std::string();
            }
            // In icon mode an empty picture shows "[Default]" instead of going through
            // PictureDisplay.
            if (iconMode && value->IsEmpty()) {
                return std::string("[Default]");
            }
            return PictureDisplay(*value);
        });
    row.IconMode = iconMode;
    row.PictureValue = field;
    return row;
}

PropertyRow FileRow(std::string name, FilePicker picker, FieldOf<std::string> field,
                    bool acceptsTyping) {
    // A typing file row reuses TextRow's getter and setter, while the other branch refuses typing.
    // Kind is set to File afterwards in both branches, replacing TextRow's Text kind.
    PropertyRow row = acceptsTyping ? TextRow(std::move(name), field)
                                    : EditedOnly(std::move(name), RowKind::File,
                                                 [field](const RowTarget& target) {
                                                     const std::string* value = field(target);
                                                     return value ? *value : std::string();
                                                 });
    row.Kind = RowKind::File;
    row.Picker = picker;
    row.AcceptsTyping = acceptsTyping;
    row.TextValue = field;
    return row;
}

PropertyRow EditorRow(std::string name, EditorKind editor, std::string word,
                      std::function<bool(const RowTarget&)> isSet) {
    PropertyRow row =
        EditedOnly(std::move(name), RowKind::Editor, [isSet, word](const RowTarget& target) {
            // isSet is asked on every display, so the word follows the field without the row being
            // rebuilt.
            return isSet(target) ? word : std::string("[None]");
        });
    row.Editor = editor;
    return row;
}

PropertyRow TextEditorRow(std::string name, EditorKind editor, std::string word,
                          FieldOf<std::string> field) {
    PropertyRow row =
        EditorRow(std::move(name), editor, std::move(word), [field](const RowTarget& target) {
            const std::string* value = field(target);
            // A missing field and an empty string both show "[None]".
            return value && !value->empty();
        });
    row.TextValue = field;
    return row;
}

PropertyRow NameListRow(std::string name, NameSource source, FieldOf<std::string> field) {
    // Typed names are stored as in any text row. Choices stays empty here, and PropertyRows fills
    // it from Names.
    PropertyRow row = TextRow(std::move(name), std::move(field));
    row.Kind = RowKind::NameList;
    row.Names = source;
    return row;
}

PropertyRow DisabledRow(PropertyRow row, bool keepValue) {
    row.Disabled = true;
    // Clearing Choices means a disabled row offers no word list.
    row.Choices.clear();
    if (!keepValue) {
        // Without keepValue the cell shows empty text, whatever the field holds.
        row.Get = [](const RowTarget&) { return std::string(); };
    }
    // Set captures the Get chosen just above, so a refusal shows the same text the cell already
    // shows.
    row.Set = [get = row.Get](const RowTarget& target, const std::string&) {
        return Refusal(get(target));
    };
    // With the locators cleared, the colour, font, picture and text editors cannot reach the field
    // through a disabled row.
    row.ColourValue = nullptr;
    row.FontValue = nullptr;
    row.PictureValue = nullptr;
    row.TextValue = nullptr;
    return row;
}

void PrefixNames(std::vector<PropertyRow>& rows, const std::string& prefix) {
    for (PropertyRow& row : rows) {
        // Each call prepends once more, so running it twice on the same rows doubles the prefix.
        row.Name = prefix + row.Name;
    }
}

std::vector<std::string> NamesOfKinds(const TPage& page,
                                      std::initializer_list<std::uint8_t> kinds) {
    std::vector<std::string> names;
    for (const TAutoObject& object : page.Objects) {
        // Objects come out in page order, each at most once even if its kind is listed twice.
        // Names repeat when objects share a name.
        if (std::find(kinds.begin(), kinds.end(), object.Kind()) != kinds.end()) {
            names.push_back(object.Command.Name);
        }
    }
    return names;
}

bool HasObjectNamed(const TPage& page, std::uint8_t kind, const std::string& name) {
    return std::any_of(page.Objects.begin(), page.Objects.end(), [&](const TAutoObject& object) {
        // Both kind and name must match, and the name comparison is case-sensitive.
        return object.Kind() == kind && object.Command.Name == name;
    });
}

} // namespace carvelle::props
