#include "platform/program_lookup.h"

#include <string>

namespace carvelle {

std::string ShellParameters(const std::vector<std::string>& arguments,
                            const std::string& document) {
    std::string text;
    for (const std::string& argument : arguments) {
        std::string value = argument;
        for (std::size_t at = value.find(kDocumentArgument); at != std::string::npos;
             at = value.find(kDocumentArgument, at + document.size())) {
            value.replace(at, std::char_traits<char>::length(kDocumentArgument), document);
        }
        if (!text.empty()) {
            text += ' ';
        }
        if (!value.empty() && value.find_first_of(" \t\"") == std::string::npos) {
            text += value;
            continue;
        }
        // Quoted the way command lines are split: a quote inside is escaped with a backslash,
        // and backslashes are doubled where they come before a quote.
        text += '"';
        std::size_t backslashes = 0;
        for (const char c : value) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            if (c == '"') {
                text.append(backslashes * 2 + 1, '\\');
            } else {
                text.append(backslashes, '\\');
            }
            backslashes = 0;
            text += c;
        }
        text.append(backslashes * 2, '\\');
        text += '"';
    }
    return text;
}

} // namespace carvelle
