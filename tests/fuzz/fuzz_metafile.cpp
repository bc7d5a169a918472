// Arbitrary bytes as the data of a metafile picture.
#include "fuzz_support.h"
#include "graphics/metafile_reader.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace carvelle;
    MetafileDrawing drawing;
    if (!ReadMetafile(std::span(data, size), drawing)) {
        // A refused read must leave the drawing empty, with no operations and zero width.
        fuzz::Require(drawing.Ops.empty() && drawing.Width == 0,
                      "a refused metafile kept a drawing");
        return 0;
    }
    // An accepted picture must have both sides between 1 and 4096, so the reader has to refuse any
    // size outside that range.
    fuzz::Require(drawing.Width >= 1 && drawing.Width <= 4096 && drawing.Height >= 1 &&
                      drawing.Height <= 4096,
                  "picture size out of bounds");
    return 0;
}
