/*
 * Looks up the open command for a file extension through the shell's association query and returns
 * it as UTF-8, or empty when there is none.
 */
#include "platform/file_associations.h"

#include "common/codepage.h"
#include "wide_text.h"

#include <windows.h>

#include <shlwapi.h>

#include <vector>

namespace carvelle {

// The registry answers at once, so no time limit is needed here.
std::string FindOpenCommand(const std::string& extension) {
    if (extension.size() < 2 || extension.front() != '.') {
        return {};
    }
    // The extension is read as Windows-1252 text and converted to UTF-8 before it is widened.
    const std::wstring wide = win32::Wide(Windows1252ToUtf8(extension));
    DWORD size = 0;
    const ASSOCF flags = ASSOCF_NOTRUNCATE | ASSOCF_INIT_IGNOREUNKNOWN;
    // This first call only measures. With no buffer, success is S_FALSE with the length including
    // the terminator, so any other answer, or a zero size, means no command.
    if (AssocQueryStringW(flags, ASSOCSTR_COMMAND, wide.c_str(), L"open", nullptr, &size) !=
            S_FALSE ||
        size == 0) {
        return {};
    }
    std::vector<wchar_t> command(size);
    if (FAILED(AssocQueryStringW(flags, ASSOCSTR_COMMAND, wide.c_str(), L"open", command.data(),
                                 &size))) {
        return {};
    }
    return win32::Utf8(command.data());
}

} // namespace carvelle
