/*
 * Writes a record out as JSON by acting as the writing visitor for a record's field sequence. The
 * sequence calls one method per field with a name and value, and each method adds a key and value
 * to the shared JsonWriter. Nested groups go through Object and repeated entries through List,
 * which open and close the JSON object or array around the caller's body. The inline methods
 * return true so the sequence goes on; Object passes on its body's result instead.
 */
#pragma once

#include "command.h"
#include "common/json_writer.h"
#include "common/value_json.h"
#include "items.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace carvelle {

// Describes a record through the same field sequence that reads and writes it.
class JsonRecordWriter {
public:
    // False: this visitor only emits values and never stores anything back into the record.
    static constexpr bool kReading = false;
    explicit JsonRecordWriter(JsonWriter& json) : json_(json) {}

    // The comma expression writes the key and value first, then yields true.
    bool U8(const char* name, std::uint8_t v) { return json_.Key(name).Value(v), true; }
    bool Bool(const char* name, bool v) { return json_.Key(name).Value(v), true; }
    // Widened to int32 before writing; the JSON number keeps the same value, sign included.
    bool I16(const char* name, std::int16_t v) {
        return json_.Key(name).Value(static_cast<std::int32_t>(v)), true;
    }
    bool I32(const char* name, std::int32_t v) { return json_.Key(name).Value(v), true; }
    bool Colour(const char* name, carvelle::Colour v) { return json_.Key(name).Value(v), true; }
    bool String(const char* name, const std::string& v) {
        WriteJsonText(json_, name, v);
        return true;
    }
    bool Font(const char* name, const carvelle::Font& v) {
        WriteJsonFont(json_, name, v);
        return true;
    }
    bool Picture(const char* name, const carvelle::Picture& v) {
        WriteJsonPicture(json_, name, v);
        return true;
    }
    bool Effect(const char* name, const TextEffect& v);
    bool FontLabels(const char* name, const std::vector<FontLabel>& labels);
    bool Command(const char* name, const TCommand& v);
    // Blobs go out as JSON text, exactly as String writes them.
    bool Blob(const char* name, const std::string& v) { return String(name, v); }
    // Raw bytes as hexadecimal digits, two for each byte.
    template <std::size_t N> bool Bytes(const char* name, const std::array<std::uint8_t, N>& v) {
        // High nibble first, so {0x0A, 0xFF} becomes "0AFF".
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string hex;
        for (std::uint8_t byte : v) {
            hex += kDigits[byte >> 4];
            hex += kDigits[byte & 0x0F];
        }
        json_.Key(name).Value(hex);
        return true;
    }
    // The name is ignored: the four keys are written flat into the current object, not nested
    // under a key of their own.
    bool Bounds(const char*, const carvelle::Bounds& v) {
        json_.Key("Left").Value(v.Left).Key("Top").Value(v.Top);
        json_.Key("Width").Value(v.Width).Key("Height").Value(v.Height);
        return true;
    }
    // Written the same as a plain Bool.
    bool WideBool(const char* name, bool v) { return Bool(name, v); }
    bool CompactAction(const char*, const std::string& encoded);
    // Two fixed keys, text first; the && stops at the first write that reports failure.
    bool AcceptedTexts(const std::string& text, const std::string& list) {
        return String("AccurateText", text) && String("TextList", list);
    }
    // Writes nothing and succeeds.
    bool Marker(std::int32_t) { return true; }
    template <typename Body> bool Object(const char* name, Body&& body) {
        json_.Key(name).BeginObject();
        const bool result = body();
        // Closed even when the body fails, so the JSON stays balanced.
        json_.EndObject();
        return result;
    }
    template <typename T, typename Entry>
    bool List(const char* name, const std::vector<T>& items, std::uint64_t, Entry&& entry) {
        json_.Key(name).BeginArray();
        for (const T& item : items) {
            json_.BeginObject();
            entry(item);
            json_.EndObject();
        }
        json_.EndArray();
        return true;
    }

private:
    JsonWriter& json_;
};

} // namespace carvelle
