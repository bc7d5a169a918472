/*
 * Packs the designer's selected objects into a length-prefixed clipboard block and reads such a
 * block back into objects, checking the declared sizes before any record is read.
 */
#include "object_clipboard.h"

#include "common/error_codes.h"
#include "common/error_report.h"
#include "common/stream.h"
#include "objects/page_limits.h"

namespace carvelle {

std::vector<std::uint8_t> CopySelectedObjects(const std::vector<TAutoObject>& objects) {
    MemoryStream records;
    std::int32_t count = 0;
    for (const TAutoObject& object : objects) {
        // Counted in a first pass because the count comes before the records in the stream.
        count += object.Selected ? 1 : 0;
    }
    WriteInt32(records, count);
    for (const TAutoObject& object : objects) {
        if (object.Selected) {
            WriteObject(records, object);
        }
    }
    MemoryStream block;
    WriteInt32(block, static_cast<std::int32_t>(records.Size()));
    block.Write(records.Bytes().data(), records.Bytes().size());
    return block.Bytes();
}

std::vector<TAutoObject> PastedObjects(std::span<const std::uint8_t> block) {
    std::vector<TAutoObject> objects;
    // Fewer than eight bytes cannot hold both the byte count and the object count.
    if (block.size() < 8) {
        return objects;
    }
    // The byte count is read as a little-endian 32-bit integer.
    const auto declared = static_cast<std::int32_t>(block[0] | block[1] << 8 | block[2] << 16 |
                                                    static_cast<std::uint32_t>(block[3]) << 24);
    // At least four declared bytes are needed for the object count, and no more than the block
    // holds after the prefix; bytes past the declared count are ignored.
    if (declared < 4 || static_cast<std::size_t>(declared) > block.size() - 4) {
        return objects;
    }
    MemoryStream records(
        std::vector<std::uint8_t>(block.begin() + 4, block.begin() + 4 + declared));
    std::int32_t count = 0;
    try {
        count = ReadInt32(records);
    } catch (const StreamError&) {
        return objects;
    }
    // Every record takes more than a byte, so a count beyond the bytes is damage.
    if (count < 0 || static_cast<std::uint64_t>(count) > records.Remaining()) {
        return objects;
    }
    if (!ObjectsFit(0, static_cast<std::size_t>(count))) {
        ReportError(ErrorCode::ObjectRead, cause::TooManyObjects);
        return objects;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        TAutoObject object;
        if (!ReadObject(records, object)) {
            break;
        }
        // Each pasted object comes back selected, whatever its state was when copied.
        object.Selected = true;
        objects.push_back(std::move(object));
    }
    return objects;
}

} // namespace carvelle
