// Arbitrary bytes as a Flash movie given to the stop-on-last-frame rewrite.
#include "fuzz_support.h"
#include "media/swf_movie.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace carvelle;
    const std::span<const std::uint8_t> bytes(data, size);
    const auto stopped = StopAtLastFrame(bytes);
    if (stopped) {
        const auto header = ReadSwfHeader(*stopped);
        fuzz::Require(header && !header->Compressed && header->Length == stopped->size(),
                      "a rewritten movie whose header does not describe it");
        // A rewritten movie already ends on a stop; rewriting it again must still work.
        fuzz::Require(StopAtLastFrame(*stopped).has_value(), "a rewritten movie is not sound");
    }
    return 0;
}
