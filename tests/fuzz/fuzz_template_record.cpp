// Arbitrary bytes as a file of the template libraries: an object template (one object record
// and nothing after it) and a page template (a page file), read, added to a library folder
// and read back from there.
#include "designer/template_library.h"
#include "fuzz_support.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// One folder per process, named by its pid so parallel fuzzing processes never share files. The
// static initialiser makes it once, on the first call, and every later input reuses it.
const fs::path& Scratch() {
    static const fs::path folder = [] {
        fs::path made =
            fs::temp_directory_path() / ("carvelle-fuzz-templates-" + std::to_string(getpid()));
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace carvelle;
    auto& reporter = fuzz::Reporter();
    // Reports are cleared before the read so that RequireReportsMatch sees only what this input's
    // read reported, not reports left over from earlier inputs.
    reporter.reports.clear();
    const fs::path input = Scratch() / "input";
    {
        // The stream closes at the end of the block, so every byte is flushed before the readers
        // open the file. Truncating keeps a longer earlier input from leaving stale bytes behind a
        // shorter one.
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    TAutoObject object;
    const bool objectRead = ReadObjectTemplate(input, object);
    fuzz::RequireReportsMatch(objectRead);
    // Cleared again so the round trip below starts with no reports, which the check at its end
    // requires.
    reporter.reports.clear();
    if (objectRead) {
        const fs::path group = Scratch() / "group";
        fs::create_directories(group);
        const auto names = AddObjectTemplates(group, {object});
        fuzz::Require(names.size() == 1, "adding a readable object template failed");
        TAutoObject again;
        fuzz::Require(ReadObjectTemplate(group / names[0], again),
                      "an added template is unreadable");
        fuzz::Require(again == object, "object template changed across a write and read");
        // The group folder outlives each input, so deleting the added template keeps files from
        // piling up there from one input to the next.
        fuzz::Require(DeleteTemplate(group, names[0]), "an added template could not be deleted");
        fuzz::Require(reporter.reports.empty(), "the object template round trip reported");
    }

    TPage page;
    // The page reader takes the path as a string, unlike the object reader, which takes the path
    // itself.
    const bool pageRead = ReadPageFile(input.string(), page);
    fuzz::RequireReportsMatch(pageRead);
    reporter.reports.clear();
    if (pageRead) {
        const fs::path tab = Scratch() / "tab";
        // The tab folder is never created here, so adding a page must succeed even on the first
        // input, when the folder does not exist yet.
        const auto name = AddPageTemplate(tab, page);
        fuzz::Require(name.has_value(), "adding a readable page template failed");
        TPage again;
        fuzz::Require(ReadPageFile((tab / *name).string(), again), "an added page is unreadable");
        fuzz::Require(again == page, "page template changed across a write and read");
        fuzz::Require(DeleteTemplate(tab, *name), "an added page could not be deleted");
        fuzz::Require(reporter.reports.empty(), "the page template round trip reported");
    }
    return 0;
}
