// Arbitrary bytes as the Target of an action, read as every encoded parameter set.
#include "actions/copy_then_open.h"
#include "actions/encoded_targets.h"
#include "fuzz_support.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace carvelle;
    const std::string target(reinterpret_cast<const char*>(data), size);

    // What a reader accepts, written back and read again, is what it was.
    const auto files = ParseFileList(target);
    fuzz::Require(ParseFileList(BuildFileList(files)) == files, "file list changed");
    const auto records = ParseActionList(target);
    fuzz::Require(ParseActionList(BuildActionList(records)) == records, "action list changed");
    if (const auto copy = ParseCopySet(target)) {
        fuzz::Require(ParseCopySet(BuildCopySet(*copy)) == copy, "copy set changed");
    }
    if (const auto load = ParseLoadSet(target)) {
        fuzz::Require(ParseLoadSet(BuildLoadSet(*load)) == load, "load set changed");
    }
    if (const auto show = ParseSlideShowSet(target)) {
        fuzz::Require(ParseSlideShowSet(BuildSlideShowSet(*show)) == show, "slide show changed");
        if (const auto numbers = ConvertSlideShowNumbers(*show)) {
            fuzz::Require(numbers->IntervalMs % 1000 == 0 || numbers->IntervalMs == INT32_MAX ||
                              numbers->IntervalMs == INT32_MIN,
                          "interval is not whole seconds");
        }
    }
    bool complete = false;
    ParseVisibilitySet(target, complete);

    // A copy plan stays inside its folders: the source in the project, what it opens in the
    // target folder.
    if (const auto plan = PlanCopy(target, "/cd", [](int) { return std::string("/target"); })) {
        fuzz::Require(plan->Source.rfind("/cd\\", 0) == 0, "source outside the project");
        std::string folder = plan->TargetFolder;
        if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
            folder.pop_back(); // the separator is not doubled
        }
        fuzz::Require(plan->OpenFile.empty() || plan->OpenFile.rfind(folder, 0) == 0,
                      "file to open outside the target folder");
    }
    return 0;
}
