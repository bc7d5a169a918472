#pragma once

#include "objects/object_record.h"

#include <cstdint>
#include <span>
#include <vector>

namespace carvelle {

// The designer's clipboard block: an Integer byte count, then the stream of an Integer object
// count and each object's record.

// The selected objects of `objects`, in list order, as a clipboard block.
std::vector<std::uint8_t> CopySelectedObjects(const std::vector<TAutoObject>& objects);

// The objects of a clipboard block. A record that cannot be read ends the list there (its
// reader reports it); what was read before is kept. A block whose counts exceed its bytes
// gives nothing, and so does one of more objects than a page holds (reported with the object
// reader's code).
std::vector<TAutoObject> PastedObjects(std::span<const std::uint8_t> block);

} // namespace carvelle
