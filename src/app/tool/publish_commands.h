#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace carvelle::tool {

// publish PROJECT --folder DEST|--exe OUT|--iso OUT [--player EXE]
int Publish(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// stamp EXE [--description T] [--company T] [--copyright T] [--icon F.ico]
int Stamp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// version EXE: the three stamped texts and the FileVersion as one JSON object
int Version(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace carvelle::tool
