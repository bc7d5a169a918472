#pragma once

#include <string>

namespace carvelle {

// The system's temporary folder, without a trailing separator.
std::string TemporaryFolder();

// Where a single executable unpacks its medium while it plays: a folder of the user's cache,
// since programs must run from it (a temporary folder is often mounted without that right),
// else the temporary folder.
std::string UnpackedMediaFolder();

// The full path of the running executable; empty when the system cannot tell.
std::string ExecutablePath();

} // namespace carvelle
