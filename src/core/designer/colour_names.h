#pragma once

#include "common/values.h"

#include <string>
#include <vector>

namespace carvelle {

struct NamedColour {
    const char* Name;
    Colour Value;
};

// The designer's named colours: the sixteen standard ones, four extended ones and the system
// colours, in the order the colour editor lists them.
const std::vector<NamedColour>& NamedColours();

// The colour's name in that list, or "Custom".
std::string ColourDisplayName(Colour colour);

} // namespace carvelle
