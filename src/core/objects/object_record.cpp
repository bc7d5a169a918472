/*
 * Writes and reads one page object as a byte sequence. The sequence is an object marker, the popup
 * menu count and items, the kind byte, the command, and the kind's property block. A
 * graphic-comment picture follows only when the command's identity is not empty. The reader also
 * accepts records that start directly with the kind byte and have no popup menu. It then clamps
 * the object's geometry, so later code sees bounded positions and sizes.
 */
#include "object_record.h"

#include "common/error_codes.h"
#include "common/guarded.h"
#include "common/primitives.h"
#include "items_io.h"
#include "kind_blocks.h"
#include "page_limits.h"

namespace carvelle {

bool WriteObject(Stream& stream, const TAutoObject& object, RecordOptions options) {
    return Guarded(ErrorCode::ObjectWrite, [&] {
        // The writer always emits the marker, so every record it produces carries a popup menu
        // count, even when the count is 0.
        WriteByte(stream, kObjectMarker);
        WriteInt32(stream, static_cast<std::int32_t>(object.PopupMenu.size()));
        for (const TMenuItem& item : object.PopupMenu) {
            if (!WriteMenuItem(stream, item)) {
                return false;
            }
        }
        WriteByte(stream, object.Kind());
        if (!WriteCommand(stream, object.Command) ||
            !WriteKindBlock(stream, object.Properties, options.ExplorerPlaceholder)) {
            return false;
        }
        // The picture is written only for a non-empty identity. ReadObject mirrors this through
        // IdentityWasEmpty, and the two rules must change together or every later byte is misread.
        if (PackIdentity(object.Command).empty()) {
            return true;
        }
        return WritePicture(stream, object.GraphicComment);
    });
}

bool ReadObject(Stream& stream, TAutoObject& object, RecordOptions options) {
    // These are reset before the guarded read, so a record without a popup menu or picture never
    // keeps the previous object's menu or picture.
    object.PopupMenu.clear();
    object.GraphicComment.Clear();
    object.Selected = false;
    return Guarded(ErrorCode::ObjectRead, [&] {
        // The first byte is either the marker or, in records without a popup menu, already the
        // kind.
        std::uint8_t kind = ReadByte(stream);
        if (kind == kObjectMarker) {
            // Each menu item takes at least kMinMenuItemSize bytes, which bounds the count before
            // the resize.
            const std::int32_t count = ReadBoundedCount(stream, kMinMenuItemSize);
            object.PopupMenu.resize(static_cast<std::size_t>(count));
            for (TMenuItem& item : object.PopupMenu) {
                if (!ReadMenuItem(stream, item)) {
                    return false;
                }
            }
            kind = ReadByte(stream);
        }
        if (!ReadCommand(stream, object.Command)) {
            return false;
        }
        // The kind is checked only after the command is read, because the command sits between the
        // kind byte and the block.
        if (!IsKnownKind(kind)) {
            // An unknown kind cannot be skipped: its block has no length.
            throw StreamError("unknown object kind");
        }
        if (!ReadKindBlock(stream, kind, object.Properties, options.ExplorerPlaceholder)) {
            return false;
        }
        // Geometry is clamped after reading but before the picture, so an object with out-of-range
        // bounds is still accepted and held to the page limits.
        ClampObjectGeometry(object.Properties);
        if (object.Command.IdentityWasEmpty) {
            return true;
        }
        return ReadPicture(stream, object.GraphicComment);
    });
}

} // namespace carvelle
