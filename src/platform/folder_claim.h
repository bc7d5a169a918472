#pragma once

#include <string>

namespace carvelle {

// Marks `folder` as in use by this process and the programs it starts, until all of them have
// ended (however they end): a lock on the file ".lock" in it. False, with errno set, when it
// cannot be taken.
bool ClaimFolder(const std::string& folder);

// True unless `folder` holds a ".lock" that no running process holds: a folder without one
// may be about to be claimed.
bool IsFolderClaimed(const std::string& folder);

} // namespace carvelle
