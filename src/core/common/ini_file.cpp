/*
 * Keeps a settings file as its raw lines plus a case-folded lookup map rebuilt from them. Load
 * reads the whole file and hands it to Parse, which splits it into lines and calls Index. Index
 * walks the lines, tracking the current section, and fills the map. SetValue edits the line list
 * in place and then reindexes, so Value sees the edited content and Text and Save write every
 * untouched line back unchanged.
 */
#include "ini_file.h"

#include "ascii.h"
#include "native_file.h"
#include "safe_file.h"

#include <optional>
#include <sstream>

namespace carvelle {

namespace {

// Strips spaces, tabs, CR and LF at both ends; a text of only those characters gives an empty
// string.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Both names are upper-cased and joined by a newline, which no single line can hold, so ("Main",
// "Width") becomes "MAIN\nWIDTH".
std::string KeyOf(const std::string& section, const std::string& key) {
    return UpperAscii(section) + "\n" + UpperAscii(key);
}

bool IsSectionHeader(const std::string& trimmed) {
    return !trimmed.empty() && trimmed.front() == '[' && trimmed.back() == ']';
}

// IsSectionHeader guarantees at least two characters, so the cut is in range: "[ Main ]" gives
// "Main" and "[]" gives "".
std::string SectionName(const std::string& trimmed) {
    return Trimmed(trimmed.substr(1, trimmed.size() - 2));
}

// The key of a Key=Value line, or nothing for comments and other lines.
std::optional<std::string> KeyName(const std::string& trimmed) {
    // A line starting with ';' is a comment even when it holds '='; "=x" gives an empty key name.
    const auto equals = trimmed.find('=');
    if (trimmed.empty() || trimmed[0] == ';' || equals == std::string::npos) {
        return std::nullopt;
    }
    return Trimmed(trimmed.substr(0, equals));
}

// Stops a section, key or value from splitting into extra lines when the file is written.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return text;
}

} // namespace

bool IniFile::Load(const std::filesystem::path& path) {
    // Cleared before any check, so every failed load leaves empty content.
    lines_.clear();
    values_.clear();
    // Settings files are small; anything bigger is not one.
    constexpr std::uint64_t kLargest = 1 << 20;
    int error = 0;
    std::FILE* file = OpenRegularFile(path, NativeOpenMode::Read, error);
    if (!file) {
        return false;
    }
    std::uint64_t size = 0;
    std::string text;
    // The buffer is sized only after the size passes the limit, and a short read counts as a
    // failure; the file is closed on both paths.
    const bool read = SizeOf(file, size, error) && size <= kLargest &&
                      (text.resize(static_cast<std::size_t>(size)),
                       std::fread(text.data(), 1, text.size(), file) == text.size());
    std::fclose(file);
    if (!read) {
        return false;
    }
    std::istringstream in(text);
    Parse(in);
    return true;
}

void IniFile::Parse(std::istream& in) {
    lines_.clear();
    std::string line;
    while (std::getline(in, line)) {
        // getline splits on LF only; dropping the CR turns CR LF lines into bare ones, so Text
        // does not double the CR.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines_.push_back(line);
    }
    Index();
}

void IniFile::Index() {
    values_.clear();
    std::string section;
    // Keys above the first header fall under the empty section name.
    for (const std::string& raw : lines_) {
        const std::string line = Trimmed(raw);
        if (IsSectionHeader(line)) {
            section = SectionName(line);
        } else if (const auto key = KeyName(line)) {
            // The first occurrence wins, as Windows reads it.
            values_.emplace(KeyOf(section, *key), Trimmed(line.substr(line.find('=') + 1)));
        }
    }
}

void IniFile::SetValue(const std::string& section, const std::string& key,
                       const std::string& value) {
    // Names are trimmed and folded as Index does, so the search matches what Value finds.
    const std::string wanted = UpperAscii(Trimmed(OneLine(section)));
    const std::string wantedKey = UpperAscii(Trimmed(OneLine(key)));
    const std::string entry = Trimmed(OneLine(key)) + "=" + OneLine(value);
    // Moves past each non-blank line of the section, so a new key goes after the last entry and
    // before blank lines: for "[A]", "x=1", "", "[B]" it is 2, and the key lands between "x=1" and
    // "".
    std::optional<std::size_t> sectionEnd; // where the key goes when the section lacks it
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string line = Trimmed(lines_[i]);
        if (IsSectionHeader(line)) {
            if (inSection) {
                break; // the first section of that name is the one read
            }
            inSection = UpperAscii(SectionName(line)) == wanted;
            if (inSection) {
                sectionEnd = i + 1;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        // Only the first matching line is replaced, the same one Index reads.
        if (const auto name = KeyName(line); name && UpperAscii(*name) == wantedKey) {
            lines_[i] = entry;
            Index();
            return;
        }
        if (!line.empty()) {
            sectionEnd = i + 1;
        }
    }
    if (sectionEnd) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
    } else {
        // A blank line separates the new section from non-blank content above it.
        if (!lines_.empty() && !Trimmed(lines_.back()).empty()) {
            lines_.emplace_back();
        }
        lines_.push_back("[" + Trimmed(OneLine(section)) + "]");
        lines_.push_back(entry);
    }
    Index();
}

std::string IniFile::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

bool IniFile::Save(const std::filesystem::path& path) const {
    int error = 0;
    return WriteWholeFile(path, Text(), error);
}

std::string IniFile::Value(const std::string& section, const std::string& key,
                           const std::string& fallback) const {
    // Names are folded here but not trimmed, so callers pass them without surrounding spaces.
    const auto it = values_.find(KeyOf(section, key));
    return it == values_.end() ? fallback : it->second;
}

} // namespace carvelle
