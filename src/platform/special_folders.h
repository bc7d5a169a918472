#pragma once

#include <string>

namespace carvelle {

// The file-system path of the special folder with this table id (project/folder_tokens.h),
// unchanged (no separator added or removed); empty for virtual folders, folders the system
// does not have and folders that do not exist.
std::string SpecialFolderPath(int id);

// Where this system keeps the special folder with this table id, whether it is made yet or
// not; empty for virtual folders and folders without a meaning here.
std::string SpecialFolderPlace(int id);

// Makes the special folder when it is missing and lies in the user's home folder (with its
// missing parents); true when the folder exists afterwards.
bool MakeSpecialFolder(int id);

// The place the token text (such as "[Desktop]") stands for on this system, or empty.
std::string ExpandFolderToken(const std::string& text);

} // namespace carvelle
