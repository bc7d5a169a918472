// Times writing a package (WritePackage) and unpacking it (ReadPackageOffset + ExtractTree)
// against copying the same tree with the system's tools, all in one run, and prints the ratios.
//
//   package_bench [--dir FOLDER] [--size-mb N] [--repeat N]
//
// The tree and every output go to a fresh folder under FOLDER (default: the temporary folder),
// which is removed at the end, also on failure or Ctrl-C.
#include "bench_tree.h"
#include "common/stream.h"
#include "project/cleanup_list.h"
#include "project/package.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace carvelle;
using namespace carvelle::bench;

// A false result becomes a Failure exception, which main catches and prints before returning 1.
void Package(const fs::path& player, const fs::path& tree, const fs::path& output) {
    if (!WritePackage(player, tree, output)) {
        throw Failure("WritePackage failed");
    }
}

// The package is opened for reading and its offset read first; ExtractTree runs only when that
// succeeds, and both failures raise the same message.
void Extract(const fs::path& package, const fs::path& destination) {
    FileStream stream;
    if (!stream.Open(package, FileStream::Mode::Read)) {
        throw Failure("cannot open the package");
    }
    std::uint64_t offset = 0;
    // Given to ExtractTree along with the package path; the list lives only for this call.
    CleanupList cleanup;
    if (!ReadPackageOffset(stream, offset) ||
        !ExtractTree(stream, destination, cleanup, package.string())) {
        throw Failure("extraction failed");
    }
}

// Both ratios divide our median by the other tool's median, so 1.5 s against 1.0 s prints 1.50,
// and anything above 1.3 against cp -r is flagged.
void PrintRatio(const char* label, const Operation& ours, const Operation& copy,
                const Operation& tar) {
    const double mine = ours.Median();
    const double cp = copy.Median();
    const double archive = tar.Median();
    std::printf("%s ratio: %.2f (%s %.3f s, cp -r %.3f s); against %s: %.2f (%.3f s)%s\n", label,
                mine / cp, ours.name.c_str(), mine, cp, tar.name.c_str(), mine / archive, archive,
                mine / cp > 1.3 ? "  ** above 1.3 **" : "");
}

int RunBench(const Options& options) {
    const ScratchFolder scratch(options.dir);
    const fs::path& work = scratch.Path();

    const fs::path tree = work / "tree";
    const fs::path player = work / "player.bin";
    const fs::path package = work / "package.exe";
    const fs::path tarFile = work / "tree.tar";
    const fs::path copied = work / "copy";
    const fs::path extracted = work / "extracted";
    const fs::path untarred = work / "untarred";

    // Builds the input tree and the player file that WritePackage uses; stats.bytes later turns
    // medians into MB/s.
    const TreeStats stats = MakeBenchInput(tree, player, options.sizeMb, 64 << 10);

    // Each operation pairs a callable that removes the previous run's output with the work itself,
    // so every run writes into empty space.
    Operation write{"package", [&] { RemoveAll(package); },
                    [&] { Package(player, tree, package); }};
    // Because copied was removed first, cp -r creates copied as a copy of tree rather than nesting
    // tree inside it.
    Operation writeCopy{"cp -r", [&] { RemoveAll(copied); },
                        [&] {
                            Run({"cp", "-r", tree.string(), copied.string()});
                        }};
    Operation writeTar{"tar -cf", [&] { RemoveAll(tarFile); },
                       [&] {
                           // -C work with the name "tree" makes every entry start with tree/,
                           // which is why the untar result is compared at untarred/tree.
                           Run({"tar", "-cf", tarFile.string(), "-C", work.string(), "tree"});
                       }};
    // Extraction needs an existing, empty destination, unlike cp, which creates its own.
    const auto freshFolder = [](const fs::path& folder) {
        RemoveAll(folder);
        fs::create_directory(folder);
    };
    Operation extract{"extract", [&] { freshFolder(extracted); },
                      [&] { Extract(package, extracted); }};
    // The same cp -r as in the write phase, timed again as the baseline for extraction.
    Operation extractCopy{"cp -r", [&] { RemoveAll(copied); },
                          [&] {
                              Run({"cp", "-r", tree.string(), copied.string()});
                          }};
    Operation extractTar{"tar -xf", [&] { freshFolder(untarred); },
                         [&] {
                             Run({"tar", "-xf", tarFile.string(), "-C", untarred.string()});
                         }};
    // Writes come before extracts in every round, because extract and tar -xf read the package and
    // tar file written earlier in that round.
    std::vector<Operation*> order{&write,   &writeCopy,   &writeTar,
                                  &extract, &extractCopy, &extractTar};

    // One untimed round warms the page cache and the allocator for every operation alike.
    for (Operation* op : order) {
        // The warm-up results are discarded; only the later rounds are recorded.
        TimeOnce(*op);
    }
    // Output is checked once after the warm-up, so an extraction that differs from the tree stops
    // the bench before any timing.
    RequireSameTree(tree, extracted);
    RequireSameTree(tree, untarred / "tree");

    for (int round = 0; round < options.repeat; ++round) {
        for (Operation* op : order) {
            op->seconds.push_back(TimeOnce(*op));
        }
    }

    // 1 << 20 is 1,048,576 bytes per MB, the unit of the MB/s column.
    const double megabytes = static_cast<double>(stats.bytes) / (1 << 20);
    std::printf("\nmedian of %d runs after one warm-up (untimed sync before each):\n",
                options.repeat);
    // Prints the median, the throughput it implies and every recorded run, so outliers behind the
    // median stay visible.
    const auto show = [&](const char* phase, const Operation& op) {
        std::printf("  %-8s %-8s %7.3f s  %7.0f MB/s   runs:", phase, op.name.c_str(), op.Median(),
                    megabytes / op.Median());
        for (double s : op.seconds) {
            std::printf(" %.3f", s);
        }
        std::printf("\n");
    };
    show("write", write);
    show("write", writeCopy);
    show("write", writeTar);
    show("extract", extract);
    show("extract", extractCopy);
    show("extract", extractTar);
    std::printf("\n");
    PrintRatio("write", write, writeCopy, writeTar);
    PrintRatio("extract", extract, extractCopy, extractTar);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const Options options =
        ParseOptions(argc, argv, "package_bench",
                     "Times package writing and extraction against cp -r and tar.", 300);
    // Installed before any work starts, so an interrupt during the bench is handled too.
    CatchInterrupts();
    // Failures thrown anywhere in the run that derive from std::exception are printed with the
    // program's name and end it with 1.
    try {
        return RunBench(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "package_bench: %s\n", e.what());
        return 1;
    }
}
