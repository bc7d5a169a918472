/*
 * Reports whether the process token is elevated; it answers false when the token cannot be opened
 * or queried.
 */
#include "platform/process_identity.h"

#include <windows.h>

namespace carvelle {

bool RunningAsSuperuser() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return false;
    }
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool elevated =
        GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
        elevation.TokenIsElevated != 0;
    CloseHandle(token);
    return elevated;
}

} // namespace carvelle
