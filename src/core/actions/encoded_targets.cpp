/*
 * Packs and unpacks composite action targets. Each Build function writes its fields in a fixed
 * order, each followed by its separator, and the matching Parse function reads them back in that
 * order through FieldReader. Yes/no fields are written with Flag and read as true only when they
 * are exactly "Y". File lists and action lists repeat one such group per entry, each ended by an
 * outer separator, and parsing stops at the first group that lacks a field. Numbers stay text
 * until ParseDecimal or ConvertSlideShowNumbers turn them into integers.
 */
#include "encoded_targets.h"

#include "common/ascii.h"
#include "common/primitives.h"

#include <array>
#include <charconv>
#include <climits>

namespace carvelle {

namespace {

// kField separates fields, and kEntry ends a file-list entry; IsFileList looks for kEntry alone.
// Action lists use kRecordField between fields and kRecord after each record.
constexpr char kField = '\x01';
constexpr char kEntry = '\x02';
constexpr char kRecordField = '\x03';
constexpr char kRecord = '\x04';

std::string Flag(bool value) {
    return value ? "Y" : " ";
}

// Reads fields one by one, each ending at its separator.
class FieldReader {
public:
    // The reader keeps a reference, so the text must outlive it. Every reader in this file reads a
    // string that stays alive for the whole loop.
    explicit FieldReader(const std::string& text) : text_(text) {}
    bool Next(char separator, std::string& field) {
        // A field runs from the current position to the next separator. Text after the last
        // separator is never returned.
        const std::size_t end = text_.find(separator, at_);
        if (end == std::string::npos) {
            return false;
        }
        field = text_.substr(at_, end - at_);
        // Stepping past the separator makes the next field start right after it.
        at_ = end + 1;
        return true;
    }
    bool AtEnd() const { return at_ >= text_.size(); }

private:
    const std::string& text_;
    std::size_t at_ = 0;
};

// For example, fields "a" and "b" give "a", kField, "b", kField. The last field also gets its
// separator, because FieldReader needs it to find the field.
std::string Joined(std::initializer_list<std::string> fields, char separator) {
    std::string text;
    for (const std::string& field : fields) {
        text += field;
        text += separator;
    }
    return text;
}

} // namespace

bool IsFileList(const std::string& target) {
    return target.find(kEntry) != std::string::npos;
}

std::vector<FileListEntry> ParseFileList(const std::string& target) {
    std::vector<FileListEntry> entries;
    FieldReader entryReader(target);
    std::string entryText;
    // Text after the last kEntry is ignored.
    while (entryReader.Next(kEntry, entryText)) {
        FieldReader fields(entryText);
        FileListEntry entry;
        std::string wait;
        if (!fields.Next(kField, entry.File) || !fields.Next(kField, entry.Parameters) ||
            !fields.Next(kField, entry.StartFolder) || !fields.Next(kField, wait)) {
            // A malformed entry ends the list; the entries before it are kept.
            break;
        }
        entry.Wait = wait == "Y";
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string BuildFileList(const std::vector<FileListEntry>& entries) {
    std::string text;
    for (const FileListEntry& e : entries) {
        // Each entry is its four fields, each ended by kField, followed by kEntry.
        text += Joined({e.File, e.Parameters, e.StartFolder, Flag(e.Wait)}, kField) + kEntry;
    }
    return text;
}

std::optional<CopySet> ParseCopySet(const std::string& target) {
    FieldReader reader(target);
    CopySet set;
    std::string overwrite;
    std::string show;
    // Only the ten fields' separators are required; anything after the tenth field is ignored.
    if (!reader.Next(kField, set.Source) || !reader.Next(kField, set.TargetFolder) ||
        !reader.Next(kField, overwrite) || !reader.Next(kField, show) ||
        !reader.Next(kField, set.MessageCaption) || !reader.Next(kField, set.MessageText) ||
        !reader.Next(kField, set.MessageType) || !reader.Next(kField, set.OpenFile) ||
        !reader.Next(kField, set.OpenParameters) || !reader.Next(kField, set.OpenFolder)) {
        return std::nullopt;
    }
    set.Overwrite = overwrite == "Y";
    set.ShowMessage = show == "Y";
    return set;
}

std::string BuildCopySet(const CopySet& s) {
    return Joined({s.Source, s.TargetFolder, Flag(s.Overwrite), Flag(s.ShowMessage),
                   s.MessageCaption, s.MessageText, s.MessageType, s.OpenFile, s.OpenParameters,
                   s.OpenFolder},
                  kField);
}

std::optional<SlideShowSet> ParseSlideShowSet(const std::string& target) {
    FieldReader reader(target);
    SlideShowSet set;
    std::string loop;
    if (!reader.Next(kField, set.Folder) || !reader.Next(kField, loop) ||
        !reader.Next(kField, set.Style) || !reader.Next(kField, set.ImageStyle) ||
        !reader.Next(kField, set.Step) || !reader.Next(kField, set.StepDelay) ||
        !reader.Next(kField, set.Interval) || !reader.Next(kField, set.BackColor) ||
        !reader.Next(kField, set.Music)) {
        return std::nullopt;
    }
    set.Loop = loop == "Y";
    return set;
}

std::string BuildSlideShowSet(const SlideShowSet& s) {
    return Joined({s.Folder, Flag(s.Loop), s.Style, s.ImageStyle, s.Step, s.StepDelay, s.Interval,
                   s.BackColor, s.Music},
                  kField);
}

std::optional<std::int32_t> ParseDecimal(const std::string& text) {
    std::string digits = TrimBlanks(text);
    // from_chars rejects a leading '+', so it is removed here; " +12 " gives 12.
    if (!digits.empty() && digits.front() == '+') {
        digits.erase(0, 1);
    }
    std::int32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // Empty text, a value outside the 32-bit range, or trailing characters such as "12s" all give
    // nothing.
    if (digits.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<SlideShowNumbers> ConvertSlideShowNumbers(const SlideShowSet& set) {
    const auto style = ParseDecimal(set.Style);
    const auto imageStyle = ParseDecimal(set.ImageStyle);
    const auto step = ParseDecimal(set.Step);
    const auto stepDelay = ParseDecimal(set.StepDelay);
    const auto interval = ParseDecimal(set.Interval);
    const auto backColor = ParseDecimal(set.BackColor);
    if (!style || !imageStyle || !step || !stepDelay || !interval || !backColor) {
        return std::nullopt;
    }
    SlideShowNumbers numbers;
    numbers.Style = *style;
    numbers.ImageStyle = *imageStyle;
    numbers.Step = *step;
    numbers.StepDelay = *stepDelay;
    // The product is taken in 64 bits and clamped. For example, "3" gives 3000, and 3000000
    // seconds gives INT_MAX instead of wrapping.
    numbers.IntervalMs = static_cast<std::int32_t>(
        std::clamp<long long>(static_cast<long long>(*interval) * 1000, INT_MIN, INT_MAX));
    numbers.BackColor = static_cast<Colour>(*backColor);
    return numbers;
}

std::optional<LoadSet> ParseLoadSet(const std::string& target) {
    FieldReader reader(target);
    LoadSet set;
    if (!reader.Next(kField, set.ObjectName) || !reader.Next(kField, set.File)) {
        return std::nullopt;
    }
    return set;
}

std::string BuildLoadSet(const LoadSet& set) {
    return Joined({set.ObjectName, set.File}, kField);
}

VisibilitySet ParseVisibilitySet(const std::string& target, bool& complete) {
    VisibilitySet set;
    const std::array<std::vector<std::string>*, 8> lists{
        &set.ShowGroups,  &set.HideGroups,  &set.EnableGroups,  &set.DisableGroups,
        &set.ShowObjects, &set.HideObjects, &set.EnableObjects, &set.DisableObjects};
    FieldReader reader(target);
    // This is set false first, so an early return reports an incomplete set. Lists before the
    // missing separator keep their contents, and the rest stay empty.
    complete = false;
    for (std::vector<std::string>* list : lists) {
        std::string text;
        if (!reader.Next(kField, text)) {
            return set;
        }
        *list = SplitTextLines(text);
    }
    complete = true;
    return set;
}

std::string BuildVisibilitySet(const VisibilitySet& s) {
    return Joined({JoinTextLines(s.ShowGroups), JoinTextLines(s.HideGroups),
                   JoinTextLines(s.EnableGroups), JoinTextLines(s.DisableGroups),
                   JoinTextLines(s.ShowObjects), JoinTextLines(s.HideObjects),
                   JoinTextLines(s.EnableObjects), JoinTextLines(s.DisableObjects)},
                  kField);
}

std::vector<ActionRecord> ParseActionList(const std::string& target) {
    std::vector<ActionRecord> records;
    FieldReader recordReader(target);
    std::string recordText;
    while (recordReader.Next(kRecord, recordText)) {
        FieldReader fields(recordText);
        ActionRecord record;
        if (!fields.Next(kRecordField, record.Code) ||
            !fields.Next(kRecordField, record.ShowCommand) ||
            !fields.Next(kRecordField, record.Target) ||
            !fields.Next(kRecordField, record.Parameters) ||
            !fields.Next(kRecordField, record.Folder)) {
            // A record lacking one of its five field separators ends the list; earlier records are
            // kept.
            break;
        }
        // The flag follows the fifth separator with no separator of its own, so it is the text
        // after the last kRecordField. Five fields followed by "Y" sets CloseAfter.
        record.CloseAfter = recordText.substr(recordText.rfind(kRecordField) + 1) == "Y";
        records.push_back(std::move(record));
    }
    return records;
}

std::string BuildActionList(const std::vector<ActionRecord>& records) {
    std::string text;
    for (const ActionRecord& r : records) {
        // Five fields each ended by kRecordField, then the flag and kRecord: the layout
        // ParseActionList reads back.
        text += Joined({r.Code, r.ShowCommand, r.Target, r.Parameters, r.Folder}, kRecordField) +
                Flag(r.CloseAfter) + kRecord;
    }
    return text;
}

} // namespace carvelle
