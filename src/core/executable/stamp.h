#pragma once

#include "version_strings.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace carvelle {

// A refusal of StampExecutable: the file it concerns, named at the front of the message as
// "\"<file>\", <what was wrong>".
class StampError : public std::runtime_error {
public:
    StampError(const std::filesystem::path& file, const std::string& what);
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
};

// Stamps an executable all at once: the icon file (a Windows executable's main icon, or the
// Linux player's "autorun.ico" beside it) and the three version texts, either of them or both.
// Everything is read and checked first; then the executable is written once, a new file
// renamed into place, and so is "autorun.ico" (a link of that name is replaced, never written
// through). On a refusal (StampError) nothing has changed.
void StampExecutable(const std::filesystem::path& executable,
                     const std::optional<std::filesystem::path>& iconFile,
                     const std::optional<VersionStrings>& texts);

} // namespace carvelle
