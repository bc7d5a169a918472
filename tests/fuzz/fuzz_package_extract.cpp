// Arbitrary bytes as a package tree, unpacked for real into a scratch folder.
#include "common/stream.h"
#include "fuzz_support.h"
#include "project/cleanup_list.h"
#include "project/package.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace carvelle;

// <temp>/carvelle-fuzz-<pid>/outer/inner/scratch: the two levels above the scratch folder
// catch a name that climbs out, and the per-process root keeps parallel runs apart.
struct Layout {
    fs::path root;
    fs::path outer;
    fs::path inner;
    fs::path scratch;
};

void RemoveRoot();

// Never destroyed, so the exit handler can still read it.
const Layout& Folders() {
    static const Layout* const layout = [] {
        auto* l = new Layout;
        l->root = fs::temp_directory_path() / ("carvelle-fuzz-" + std::to_string(getpid()));
        l->outer = l->root / "outer";
        l->inner = l->outer / "inner";
        l->scratch = l->inner / "scratch";
        fs::remove_all(l->root);
        fs::create_directories(l->inner);
        std::atexit(RemoveRoot);
        return l;
    }();
    return *layout;
}

void RemoveRoot() {
    std::error_code ignored;
    fs::remove_all(Folders().root, ignored);
}

// Without normalising (which costs more than the extraction on deep trees): below `folder`
// and no component that climbs.
bool IsInside(const std::string& path, const fs::path& folder) {
    const std::string prefix = folder.string() + "/";
    if (path.rfind(prefix, 0) != 0) {
        return false;
    }
    for (std::size_t at = prefix.size() - 1; at != std::string::npos; at = path.find('/', at + 1)) {
        const std::size_t end = path.find('/', at + 1);
        const std::string_view part =
            std::string_view(path).substr(at + 1, end == std::string::npos ? end : end - at - 1);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
    }
    return true;
}

// The only names beside the fixed folders; a name that climbs out of the scratch folder
// lands in one of them, or above the root where nothing else of this process lives.
void RequireOnly(const fs::path& folder, const fs::path& allowed) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        if (it->path() != allowed) {
            std::fprintf(stderr, "written outside: %s\n", it->path().c_str());
            fuzz::Fail("extraction wrote outside its folder");
        }
    }
    fuzz::Require(!ec, "cannot list a folder around the scratch folder");
}

void RequireNothingOutside(const Layout& l) {
    RequireOnly(l.root, l.outer);
    RequireOnly(l.outer, l.inner);
    RequireOnly(l.inner, l.scratch);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Layout& l = Folders();
    auto& reporter = fuzz::Reporter();
    reporter.reports.clear();
    fs::create_directory(l.scratch);

    MemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    CleanupList cleanup;
    const bool ok = ExtractTree(stream, l.scratch, cleanup, "package.exe");
    fuzz::RequireReportsMatch(ok);

    RequireNothingOutside(l);
    for (const std::string& entry : cleanup.Entries()) {
        fuzz::Require(entry.size() > 1 && (entry[0] == 'D' || entry[0] == 'F'),
                      "malformed cleanup entry");
        fuzz::Require(IsInside(entry.substr(1), l.scratch), "cleanup lists a path outside");
        // mkdir cannot make a link, so only files are looked at (each lookup walks the path).
        std::error_code ec;
        fuzz::Require(entry[0] == 'D' || !fs::is_symlink(fs::symlink_status(entry.substr(1), ec)),
                      "extraction created a link");
    }

    // The cleanup list must cover everything the extraction created inside the scratch folder:
    // whatever it does not list is left behind and found here.
    cleanup.RemoveAll();
    std::error_code ec;
    fuzz::Require(fs::remove(l.scratch, ec) && !ec, "cleanup left files behind");
    return 0;
}
