#pragma once

#include "documents/rich_document.h"

#include <string_view>

namespace carvelle {

// Reads an RTF document into the model. Unknown control words and destinations are skipped,
// and a document cut short keeps what was read. False when the bytes are not RTF or exceed the
// reader's bounds (group nesting, size); the document is then empty.
bool ReadRtf(std::string_view bytes, RichDocument& document);

// Whether the bytes start like an RTF document.
bool LooksLikeRtf(std::string_view bytes);

} // namespace carvelle
