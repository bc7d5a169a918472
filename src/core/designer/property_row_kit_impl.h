/*
 * Template makers for integer, choice and boolean rows. They are included at the end of
 * property_row_kit.h so they can use its declarations. ChoiceRow and BooleanRow translate between
 * stored codes and words and hand both directions to CustomChoiceRow. IntegerRow builds its own
 * setter, which parses, bounds, converts and stores, then reads the display back through its
 * getter.
 */
#pragma once

// The templated row makers of property_row_kit.h.

#include <algorithm>

namespace carvelle::props {

template <class Int>
PropertyRow IntegerRow(std::string name, FieldOf<Int> field, IntegerBounds bounds, bool percent) {
    // The storage type's range, widened to int64 so it compares with the row bounds. For uint8_t
    // this is 0 to 255.
    constexpr std::int64_t kStoreMin = std::numeric_limits<Int>::min();
    constexpr std::int64_t kStoreMax = std::numeric_limits<Int>::max();
    // Percent rows keep their bounds in percent units, so narrowing them to the byte range would
    // cut valid entries. The byte is clamped after conversion instead.
    if (!percent) {
        bounds.Minimum = std::max(bounds.Minimum, kStoreMin);
        bounds.Maximum = std::min(bounds.Maximum, kStoreMax);
    }
    PropertyRow row;
    row.Name = std::move(name);
    row.Kind = RowKind::Integer;
    row.Percent = percent;
    row.AppliedOnLeave = true;
    row.Minimum = bounds.Minimum;
    row.Maximum = bounds.Maximum;
    row.Get = [field, percent](const RowTarget& target) {
        const Int* value = field(target);
        if (!value) {
            return std::string();
        }
        // The value is widened before PercentOfByte, so multiplying by 100 cannot overflow Int.
        const std::int64_t stored = *value;
        return std::to_string(percent ? PercentOfByte(stored) : stored);
    };
    row.Set = [field, bounds, percent, get = row.Get](const RowTarget& target,
                                                      const std::string& text) {
        Int* value = field(target);
        if (!value) {
            return Refusal({});
        }
        const std::optional<std::int64_t> parsed = ParseInteger(text);
        if (!parsed) {
            return Refusal(get(target), NotValidMessage(text));
        }
        // Bounds that depend on the target can only tighten the fixed ones, never loosen them.
        std::int64_t maximum = bounds.Maximum;
        if (bounds.MaximumOf) {
            maximum = std::min(maximum, bounds.MaximumOf(target));
        }
        std::int64_t minimum = bounds.Minimum;
        if (bounds.MinimumOf) {
            minimum = std::max(minimum, bounds.MinimumOf(target));
        }
        // Maximum first, then minimum: when they cross, the minimum wins.
        std::int64_t wanted = *parsed;
        if (wanted > maximum) {
            wanted = maximum;
        }
        if (wanted < minimum) {
            wanted = minimum;
        }
        // Example for a percent row bounded 0 to 100: typed "150" is clamped to 100, converted to
        // byte 255, and the outcome is Clamped.
        std::int64_t stored = percent ? ByteOfPercent(wanted) : wanted;
        // Keeps the converted value inside Int, so the narrowing cast below cannot wrap.
        stored = std::clamp<std::int64_t>(stored, std::numeric_limits<Int>::min(),
                                          std::numeric_limits<Int>::max());
        // The field is written only when the value differs, so re-entering the shown number leaves
        // Changed false.
        const bool changed = stored != static_cast<std::int64_t>(*value);
        if (changed) {
            *value = static_cast<Int>(stored);
        }
        EditOutcome outcome = Stored(get(target), changed);
        // Clamped reports only bounding by minimum or maximum. An in-range value is Applied even
        // when nothing changed.
        if (wanted != *parsed) {
            outcome.Result = EditResult::Clamped;
        }
        return outcome;
    };
    return row;
}

template <class Int>
PropertyRow ChoiceRow(std::string name, std::vector<ChoiceWord> words, FieldOf<Int> field) {
    std::vector<std::string> list;
    list.reserve(words.size());
    for (const ChoiceWord& word : words) {
        list.push_back(word.Word);
    }
    return CustomChoiceRow(
        std::move(name), std::move(list),
        [field, words](const RowTarget& target) {
            const Int* value = field(target);
            if (value) {
                for (const ChoiceWord& word : words) {
                    if (word.Code == static_cast<std::int64_t>(*value)) {
                        return word.Word;
                    }
                }
            }
            return std::string();
        },
        [field, words](const RowTarget& target, const std::string& text) {
            Int* value = field(target);
            if (!value) {
                return ChoiceSet::Refused;
            }
            for (const ChoiceWord& word : words) {
                // Matches the exact word, letter case included. Text naming no word is refused,
                // and CustomChoiceRow then shows the current word again.
                if (word.Word == text) {
                    if (static_cast<std::int64_t>(*value) == word.Code) {
                        return ChoiceSet::Unchanged;
                    }
                    *value = static_cast<Int>(word.Code);
                    return ChoiceSet::Changed;
                }
            }
            return ChoiceSet::Refused;
        });
}

template <class Flag> PropertyRow BooleanRow(std::string name, FieldOf<Flag> field) {
    PropertyRow row = CustomChoiceRow(
        std::move(name), {"False", "True"},
        [field](const RowTarget& target) {
            const Flag* value = field(target);
            if (!value) {
                return std::string();
            }
            // Any nonzero Flag shows "True".
            return std::string(*value ? "True" : "False");
        },
        [field](const RowTarget& target, const std::string& text) {
            Flag* value = field(target);
            // Only the exact words "True" and "False" are taken, so "true" and "1" are refused.
            if (!value || (text != "True" && text != "False")) {
                return ChoiceSet::Refused;
            }
            const bool wanted = text == "True";
            if (static_cast<bool>(*value) == wanted) {
                return ChoiceSet::Unchanged;
            }
            *value = static_cast<Flag>(wanted);
            return ChoiceSet::Changed;
        });
    // Set after CustomChoiceRow, which marks the row as Choice.
    row.Kind = RowKind::Boolean;
    return row;
}

} // namespace carvelle::props
