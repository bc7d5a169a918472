#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace carvelle {

// A Windows-style settings file: [Section] headers and Key=Value lines. Section and key
// names are matched without regard to ASCII letter case, as Windows does. Setting a value
// keeps every other line of the file as it was.
class IniFile {
public:
    // False when the file cannot be read; the content is then empty.
    bool Load(const std::filesystem::path& path);
    // Replaces the content with the lines of `in`.
    void Parse(std::istream& in);
    std::string Value(const std::string& section, const std::string& key,
                      const std::string& fallback = {}) const;

    // Replaces the key's first line in its section, else adds the key at the end of the
    // section, else appends the section. Line breaks in the texts become spaces.
    void SetValue(const std::string& section, const std::string& key, const std::string& value);
    // The file's lines, each ended by CR LF.
    std::string Text() const;
    // Writes a new file and renames it into place: on failure (false) the old file is whole.
    bool Save(const std::filesystem::path& path) const;

private:
    void Index();

    std::vector<std::string> lines_;            // as read, without line ends
    std::map<std::string, std::string> values_; // "SECTION\nKEY" -> value
};

} // namespace carvelle
