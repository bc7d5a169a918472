#pragma once

#include <string>
#include <vector>

namespace carvelle {

// Starts `program` with `arguments` (argument 0 first) and the same environment, and waits
// for it to end. The signals that ask a program to stop (terminate, interrupt, hang-up, quit)
// that reach this process meanwhile are passed on to the child, so the caller outlives it and
// can tidy up behind it. Returns the child's exit status, 128 + the signal that ended it, or
// -1 with the system error in `error` when it could not be started.
int RunAndWait(const std::string& program, const std::vector<std::string>& arguments, int& error);

} // namespace carvelle
