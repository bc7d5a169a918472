/*
 * Stores a page as a byte record: head fields, the main menu, the popup menu, the status and tool
 * bars, the objects and the page name. A -1 comes before each of the menu and bar sections. The
 * writer always emits every section. The reader accepts records that stop adding sections early,
 * because the value where a -1 would stand is then already the object count. ReadPage bounds the
 * object count, reads each object through ReadObject and clamps the page window. The file
 * functions wrap these around a file.
 */
#include "page.h"

#include "common/error_codes.h"
#include "common/guarded.h"
#include "common/native_path.h"
#include "common/primitives.h"
#include "common/safe_file.h"
#include "items_io.h"
#include "page_limits.h"
#include "record_fields.h"

namespace carvelle {

namespace {

// An object count is never negative, so a -1 in its place marks a section.
constexpr std::int32_t kSectionMarker = -1;
// The smallest object is one kind byte followed by the smallest command.
constexpr std::uint64_t kMinObjectSize = 1 + kMinCommandSize;

} // namespace

bool WritePage(Stream& stream, const TPage& page, RecordOptions options) {
    return Guarded(ErrorCode::PageWrite, [&] {
        RecordWriter io(stream);
        if (!fields::PageHeadFields(io, page) || !io.Marker(kSectionMarker) ||
            !fields::MenuFields(io, "MainMenu", page.MainMenu) || !io.Marker(kSectionMarker) ||
            !fields::MenuFields(io, "PopupMenu", page.PopupMenu) || !io.Marker(kSectionMarker) ||
            !fields::BarsFields(io, page)) {
            return false;
        }
        // The count is written as an int32, so the reader's check against negative counts applies
        // to it.
        WriteInt32(stream, static_cast<std::int32_t>(page.Objects.size()));
        for (const TAutoObject& object : page.Objects) {
            if (!WriteObject(stream, object, options)) {
                return false;
            }
        }
        return WriteString(stream, page.PageName);
    });
}

bool ReadPage(Stream& stream, TPage& page, RecordOptions options) {
    page = TPage{};
    return Guarded(ErrorCode::PageRead, [&] {
        RecordReader io(stream);
        if (!fields::PageHeadFields(io, page)) {
            return false;
        }
        // Menus and bars came in stages; each stage starts with a -1 where older records
        // already hold the object count.
        std::int32_t next = ReadInt32(stream);
        // The sections may only stop, not be skipped. A record holding only the main menu reads
        // -1, the menu, and then a count such as 3, which fails both later tests and becomes the
        // object count.
        if (next == kSectionMarker) {
            if (!fields::MenuFields(io, "MainMenu", page.MainMenu)) {
                return false;
            }
            next = ReadInt32(stream);
        }
        if (next == kSectionMarker) {
            if (!fields::MenuFields(io, "PopupMenu", page.PopupMenu)) {
                return false;
            }
            next = ReadInt32(stream);
        }
        if (next == kSectionMarker) {
            if (!fields::BarsFields(io, page)) {
                return false;
            }
            next = ReadInt32(stream);
        }
        // A corrupt count is rejected before reserve. A non-negative int32 times the small minimum
        // size cannot overflow 64 bits.
        if (next < 0 || static_cast<std::uint64_t>(next) * kMinObjectSize > stream.Remaining()) {
            throw StreamError("object count beyond the end of data");
        }
        // Caps the count at kMaxPageObjects (5000) even when the data could hold more.
        if (!ObjectsFit(0, static_cast<std::size_t>(next))) {
            throw StreamError("too many objects", cause::TooManyObjects);
        }
        // The reservation is bounded by both checks above.
        page.Objects.reserve(static_cast<std::size_t>(next));
        for (std::int32_t i = 0; i < next; ++i) {
            TAutoObject object;
            if (!ReadObject(stream, object, options)) {
                return false;
            }
            page.Objects.push_back(std::move(object));
        }
        if (!ReadString(stream, page.PageName)) {
            return false;
        }
        // Only the window and tool bar are clamped here; each object was clamped as it was read.
        ClampPageGeometry(page);
        return true;
    });
}

bool WritePageFile(const std::string& fileName, const TPage& page, RecordOptions options) {
    const auto path = ToNativePath(fileName);
    SafeFileWriter writer(path);
    if (!writer.Open()) {
        ReportFileError(ErrorCode::PageFileWrite, path.string(), writer.OpenError());
        return false;
    }
    // Commit is reached only after WritePage succeeds. A failed write returns before it, and the
    // error has already been reported inside WritePage.
    if (!WritePage(writer.Stream(), page, options)) {
        return false;
    }
    // Errors thrown while committing are reported with the page-file code and the path.
    return GuardedFile(ErrorCode::PageFileWrite, path.string(), [&] {
        writer.Commit();
        return true;
    });
}

bool ReadPageFile(const std::string& fileName, TPage& page, RecordOptions options) {
    const auto path = FindNativePath(fileName);
    FileStream stream;
    if (!stream.Open(path, FileStream::Mode::Read)) {
        ReportFileError(ErrorCode::PageFileRead, path.string(), stream.OpenError());
        return false;
    }
    // ReadPage resets the page first, so a failed read leaves a default page plus whatever was
    // read before the failure.
    return ReadPage(stream, page, options);
}

} // namespace carvelle
