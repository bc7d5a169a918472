#pragma once

#include "documents/rich_document.h"

#include <string>

namespace carvelle {

// Writes the model as an RTF document a rich edit control reads: Windows-1252 text as \'hh,
// anything else as \uN with a "?" fallback.
std::string WriteRtf(const RichDocument& document);

} // namespace carvelle
