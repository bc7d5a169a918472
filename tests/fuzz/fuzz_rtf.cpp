// Arbitrary bytes as the rich text of a RichText object.
#include "documents/rtf_reader.h"
#include "documents/rtf_writer.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace carvelle;
    RichDocument document;
    if (!ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size), document)) {
        fuzz::Require(document.Paragraphs.empty(), "a refused document kept paragraphs");
        return 0;
    }
    // What was read survives writing and reading again.
    const std::string written = WriteRtf(document);
    RichDocument again;
    fuzz::Require(ReadRtf(written, again), "re-reading a written document failed");
    fuzz::Require(again == document, "document changed across a write and read");
    return 0;
}
