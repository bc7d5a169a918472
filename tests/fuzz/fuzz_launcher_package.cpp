// Arbitrary bytes as a launcher executable: its trailer, package header and slot table, and
// a lookup of every entry the table names.
#include "common/stream.h"
#include "fuzz_support.h"
#include "launcher/package.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace carvelle;
    using namespace carvelle::launcher;
    MemoryStream exe(std::vector<std::uint8_t>(data, data + size));
    PackageDirectory directory;
    Messages messages;
    if (!OpenPackage(exe, directory, messages)) {
        for (const Message& box : messages) {
            fuzz::Require(box.Kind == MessageKind::Error, "a refused package gave a non-error box");
        }
        return 0;
    }
    fuzz::Require(messages.empty(), "an opened package gave a box");
    fuzz::Require(directory.EntryCount >= 0 && directory.EntryCount <= kDirectorySlots,
                  "more entries than slots");
    // Every slot takes 260 bytes of the file.
    fuzz::Require(static_cast<std::size_t>(directory.EntryCount) * kDirectoryEntrySize <= size,
                  "more entries than the bytes can hold");

    for (int slot = 0; slot < directory.EntryCount; ++slot) {
        std::string name = directory.EntryNames[static_cast<std::size_t>(slot)];
        fuzz::Require(name == LowerAscii(TrimBlanks(name)), "a stored name is not normalised");
        if (!SeekEntry(exe, directory, name, messages)) {
            fuzz::Fail("a listed entry cannot be found");
        }
        fuzz::Require(exe.Position() <= exe.Size(), "an entry lies beyond the file");
    }
    fuzz::Require(messages.empty(), "finding listed entries gave a box");

    // A name no slot holds: one warning, and the stream stays where it was.
    exe.Seek(0);
    std::string missing(kEntryNameSize + 1, 'x');
    fuzz::Require(!SeekEntry(exe, directory, missing, messages), "an unlisted name was found");
    fuzz::Require(messages.size() == 1 && messages[0].Kind == MessageKind::Warning,
                  "a missing entry did not warn once");
    fuzz::Require(exe.Position() == 0, "a failed lookup moved the stream");
    return 0;
}
