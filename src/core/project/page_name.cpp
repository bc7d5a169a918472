/*
 * Decides whether a page name can be used as one plain file name for its page file.
 */
#include "page_name.h"

namespace carvelle {

bool IsUsablePageName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.back() == ' ' || name.back() == '.') {
        return false;
    }
    for (const char c : name) {
        // The cast to unsigned char keeps bytes of 128 and above, such as UTF-8 letters, from
        // counting as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || std::string("\\/:*?\"<>|").find(c) != std::string::npos) {
            return false;
        }
    }
    return true;
}

} // namespace carvelle
