#pragma once

#include "property_rows.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The building blocks of the row tables: one maker per row kind, over a field found from the
// target. A field that the target does not have shows empty and refuses edits.
namespace carvelle::props {

template <class T> using FieldOf = std::function<T*(const RowTarget&)>;

inline constexpr std::int64_t kNoMinimum = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t kNoMaximum = std::numeric_limits<std::int64_t>::max();

// The kind block of the target's object, when it is of kind K.
template <class K> K* KindBlock(const RowTarget& target) {
    return target.Object ? std::get_if<K>(&target.Object->Properties) : nullptr;
}

// A member of the target object's kind block K.
template <class K, class Owner, class T> FieldOf<T> KindField(T Owner::*member) {
    return [member](const RowTarget& target) -> T* {
        K* block = KindBlock<K>(target);
        return block ? &(block->*member) : nullptr;
    };
}

// A member of whatever another field points at.
template <class Outer, class T> FieldOf<T> Member(FieldOf<Outer> outer, T Outer::*member) {
    return [outer = std::move(outer), member](const RowTarget& target) -> T* {
        Outer* value = outer(target);
        return value ? &(value->*member) : nullptr;
    };
}

// A member of the page.
template <class T> FieldOf<T> PageField(T TPage::*member) {
    return [member](const RowTarget& target) -> T* {
        return target.Page ? &(target.Page->*member) : nullptr;
    };
}

// The target's TCommand: the object's, or the page's start command.
FieldOf<TCommand> CommandOf();

template <class T> FieldOf<T> CommandField(T TCommand::*member) {
    return Member(CommandOf(), member);
}

// Outcomes.
EditOutcome Refusal(std::string display, std::string message = {});
EditOutcome Stored(std::string display, bool changed);
inline constexpr const char* kInformation = "Information";

// Decimal integer text as the grid accepts it; nothing for anything else.
std::optional<std::int64_t> ParseInteger(const std::string& text);
std::string NotValidMessage(const std::string& text);

// Bounds of an integer row; `maximum` may depend on the target (FadeHeight).
struct IntegerBounds {
    IntegerBounds() = default;
    IntegerBounds(std::int64_t minimum, std::int64_t maximum = kNoMaximum)
        : Minimum(minimum), Maximum(maximum) {}

    std::int64_t Minimum = kNoMinimum;
    std::int64_t Maximum = kNoMaximum;
    std::function<std::int64_t(const RowTarget&)> MaximumOf;
    std::function<std::int64_t(const RowTarget&)> MinimumOf;
};

PropertyRow TextRow(std::string name, FieldOf<std::string> field);

// An integer row over a field of any integer width: the row's bounds are narrowed to what the
// field can hold, so a value never wraps.
template <class Int>
PropertyRow IntegerRow(std::string name, FieldOf<Int> field, IntegerBounds bounds = {},
                       bool percent = false);

PropertyRow PercentRow(std::string name, FieldOf<std::uint8_t> field, IntegerBounds bounds);
PropertyRow PercentRow(std::string name, FieldOf<std::int32_t> field, IntegerBounds bounds);

// A choice row: words in list order with the code each stores.
struct ChoiceWord {
    std::string Word;
    std::int64_t Code;
};
std::vector<ChoiceWord> WordsInOrder(std::vector<std::string> words); // codes 0, 1, 2...

template <class Int>
PropertyRow ChoiceRow(std::string name, std::vector<ChoiceWord> words, FieldOf<Int> field);

// A choice row whose reading and writing are the row's own.
enum class ChoiceSet { Refused, Unchanged, Changed };
PropertyRow CustomChoiceRow(std::string name, std::vector<std::string> words,
                            std::function<std::string(const RowTarget&)> get,
                            std::function<ChoiceSet(const RowTarget&, const std::string&)> set);

template <class Flag> PropertyRow BooleanRow(std::string name, FieldOf<Flag> field);

PropertyRow ColourRow(std::string name, FieldOf<Colour> field);
PropertyRow FontRow(std::string name, FieldOf<carvelle::Font> field);
PropertyRow PictureRow(std::string name, FieldOf<carvelle::Picture> field, bool iconMode = false);
PropertyRow FileRow(std::string name, FilePicker picker, FieldOf<std::string> field,
                    bool acceptsTyping = true);
// An editor row shows `word` while `isSet` says the value holds something, else "[None]".
PropertyRow EditorRow(std::string name, EditorKind editor, std::string word,
                      std::function<bool(const RowTarget&)> isSet);
// An editor row over a text.
PropertyRow TextEditorRow(std::string name, EditorKind editor, std::string word,
                          FieldOf<std::string> field);
PropertyRow NameListRow(std::string name, NameSource source, FieldOf<std::string> field);

// A row drawn "Disabled": it takes no edit and shows nothing unless `keepValue`.
PropertyRow DisabledRow(PropertyRow row, bool keepValue = false);

// "[Bitmap]", "[Icon]"... or "[None]".
std::string PictureDisplay(const carvelle::Picture& picture);

// Adds "Hot_" (or any prefix) before each row's name.
void PrefixNames(std::vector<PropertyRow>& rows, const std::string& prefix);

// The page's objects of one kind, by name.
std::vector<std::string> NamesOfKinds(const TPage& page, std::initializer_list<std::uint8_t> kinds);
bool HasObjectNamed(const TPage& page, std::uint8_t kind, const std::string& name);

// The blocks, one maker each.
std::vector<PropertyRow> PageRows(const RowTarget& target);
std::vector<PropertyRow> BarRows();
std::vector<PropertyRow> KindRows(const RowTarget& target);
std::vector<PropertyRow> TextEffectRows(FieldOf<TextEffect> effect);
std::vector<PropertyRow> VisibilityRows(const RowTarget& target);
std::vector<PropertyRow> CommentRows(const RowTarget& target);
std::vector<PropertyRow> SoundRows(const RowTarget& target);
std::vector<PropertyRow> PositionRows(const RowTarget& target);
std::vector<PropertyRow> ActionRows(const RowTarget& target);

// Kind rows by family.
std::vector<PropertyRow> ButtonFamilyRows(std::uint8_t kind);
std::vector<PropertyRow> TextFamilyRows(std::uint8_t kind);
std::vector<PropertyRow> MediaFamilyRows(const RowTarget& target, std::uint8_t kind);
std::vector<PropertyRow> InputFamilyRows(std::uint8_t kind);
std::vector<PropertyRow> ListFamilyRows(std::uint8_t kind);

} // namespace carvelle::props

#include "property_row_kit_impl.h"
