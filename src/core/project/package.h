#pragma once

#include "cleanup_list.h"
#include "common/stream.h"
#include "tree_walk.h"

#include <filesystem>
#include <string>
#include <vector>

namespace carvelle {

class Progress;

// Appends the folder tree of `folder`: subfolders first (without "AutoRunSource"), then
// regular files (without "autorun.exe" and without the files `leaveOut` names). Symbolic links
// are followed only to places inside the folder that do not hold them; the others are left out
// and listed in `notes`. A `player` goes in as the top-level "autorun.exe". Reports the first
// file it cannot pack, and trees deeper than a reader accepts.
bool WriteTree(Stream& stream, const std::filesystem::path& folder, PackNotes* notes = nullptr,
               const std::vector<std::filesystem::path>& leaveOut = {},
               const std::filesystem::path& player = {});

// Unpacks a folder tree into `destination`, listing what it creates in `cleanup`. Names that
// would leave the destination, a symbolic link already in the way, counts or sizes beyond the
// remaining bytes, and a file that is the package itself are refused; a top-level
// "autorun.exe" (any letter case) is left out unless `withPlayer` (the loader unpacks the
// player it starts). `sourceName` is the file named in the message.
bool ExtractTree(Stream& stream, const std::filesystem::path& destination, CleanupList& cleanup,
                 const std::string& sourceName, bool withPlayer = false);

// Unpacks the tree appended to the single executable `executable` as ExtractTree does; a file
// that cannot be read or holds no package is reported as ProjectOpen, naming it.
bool ExtractAppendedTree(const std::filesystem::path& executable,
                         const std::filesystem::path& destination, CleanupList& cleanup,
                         bool withPlayer = false);

// Writes the single executable: the program it starts with (`head`), the project folder's
// tree, then the head's size as the last four bytes. With a `carriedPlayer` the head is the
// loader: the tree then also holds that player as its top-level "autorun.exe" and the
// ".carvelle" folder of the Qt it runs on; without one the head is the player itself, which
// reads the tree in place. The output is replaced only when everything was written, and
// never packs itself when it lies in the project folder. With `progress` it counts the bytes
// written and stops, leaving nothing, when cancelled (OperationCancelled passes through).
bool WritePackage(const std::filesystem::path& head, const std::filesystem::path& projectFolder,
                  const std::filesystem::path& output, PackNotes* notes = nullptr,
                  Progress* progress = nullptr, const std::filesystem::path& carriedPlayer = {});

// Reads the tree offset from the last four bytes and checks it lies inside the file.
bool ReadPackageOffset(Stream& stream, std::uint64_t& offset);

// True for a single path component that stays inside the folder it is created in.
bool IsSafeEntryName(const std::string& name);

} // namespace carvelle
