#pragma once

#include "file_class.h"
#include "pe_writer.h"

#include <filesystem>
#include <string>

namespace carvelle {

// The three texts the designer stamps into the string table 040904E4 of an executable's
// version resource, and the build's "FileVersion" there, as Windows-1252 text.
struct VersionStrings {
    std::string FileDescription;
    std::string CompanyName;
    std::string LegalCopyright;
    std::string FileVersion;
};

// Fills the texts, trimmed of blanks at both ends; absent ones stay empty. False when the
// file cannot be read or has no version information.
bool ReadVersionStrings(const std::filesystem::path& executable, VersionStrings& strings);
bool ReadVersionStrings(TFile& executable, VersionStrings& strings);

// The "FileVersion" of an executable; empty when it has none, is missing or cannot be read.
std::string ReadFileVersion(const std::filesystem::path& executable);

// The changes that overwrite the three texts of a Windows executable or a Linux player, never
// growing or shrinking the block. Raises ResourceUpdateError or EFileError.
PeEdit PlanVersionStrings(TFile& executable, const std::string& companyName,
                          const std::string& fileDescription, const std::string& legalCopyright);

// Overwrites the three texts, writing the file once (ReplaceExecutable). Raises
// ResourceUpdateError or EFileError; the file is then left as it was.
void UpdateVersionStrings(const std::filesystem::path& executable, const std::string& companyName,
                          const std::string& fileDescription, const std::string& legalCopyright);

} // namespace carvelle
