// Arbitrary bytes as the designer's clipboard block of objects.
#include "common/stream.h"
#include "designer/object_clipboard.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace carvelle;
    // Reports gather in a shared reporter, so they are cleared first; otherwise reports from an
    // earlier input would count against this paste.
    fuzz::Reporter().reports.clear();
    std::vector<TAutoObject> pasted = PastedObjects(std::span(data, size));
    fuzz::Require(fuzz::Reporter().reports.size() <= 1, "more than one report for one paste");
    // Each pasted object must account for at least 8 input bytes: a 20-byte block may give 2
    // objects (16 <= 20) but never 3 (24 > 20).
    fuzz::Require(pasted.size() * 8 <= size, "more objects than the block could hold");
    // What was pasted copies and pastes again unchanged.
    for (TAutoObject& object : pasted) {
        fuzz::Require(object.Selected, "a pasted object is not selected");
    }
    // Cleared again so only reports from the second paste are counted below.
    fuzz::Reporter().reports.clear();
    // All pasted objects are selected, as checked above, so copying the selection and pasting it
    // again must give equal objects.
    const auto again = PastedObjects(CopySelectedObjects(pasted));
    fuzz::Require(again == pasted, "objects changed across a copy and paste");
    fuzz::Require(fuzz::Reporter().reports.empty(), "a copy of pasted objects reported an error");
    return 0;
}
