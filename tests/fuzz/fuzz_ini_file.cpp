// Arbitrary bytes as the designer's settings file.
#include "common/ini_file.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace carvelle;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    IniFile ini;
    ini.Parse(in);

    // The designer's one lookup, then a section and key taken from the input's first line
    // in both letter cases: values come back trimmed and on one line.
    const std::string firstLine = text.substr(0, text.find('\n'));
    const auto equals = firstLine.find('=');
    const std::string key = firstLine.substr(0, equals);
    std::string upper = key;
    std::string lower = key;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    for (const std::string& value :
         {ini.Value("START", "DefaultPath"), ini.Value("", key), ini.Value(key, key)}) {
        fuzz::Require(value.find('\n') == std::string::npos, "a value spans lines");
        fuzz::Require(value.empty() || (!IsBlank(value.front()) && !IsBlank(value.back())),
                      "a value keeps blanks around it");
    }
    fuzz::Require(ini.Value("", upper, "\x01") == ini.Value("", lower, "\x01"),
                  "key lookup depends on letter case");

    // Setting a value makes it the one read, in the text written too, and leaves the
    // designer's other key alone.
    const std::string before = ini.Value("START", "DefaultPath", "\x01");
    ini.SetValue("SETTINGS", "GRIDSIZEX", "17");
    fuzz::Require(ini.Value("SETTINGS", "GRIDSIZEX") == "17", "a set value is not read back");
    std::istringstream written(ini.Text());
    IniFile reread;
    reread.Parse(written);
    fuzz::Require(reread.Value("SETTINGS", "GRIDSIZEX") == "17", "a set value is not written");
    fuzz::Require(reread.Value("START", "DefaultPath", "\x01") == before,
                  "setting one key changed another");
    return 0;
}
