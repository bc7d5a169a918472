// Times publishing a generated project tree to a folder, to a single executable and to an ISO
// image against the system doing the same with the same tree in the same run: `cp -r` for the
// folder and the executable, `xorriso` alone for the image. Prints the ratios.
//
//   publish_bench [--dir FOLDER] [--size-mb N] [--repeat N]
#include "bench_tree.h"
#include "platform/disc_image.h"
#include "publish/executable_publish.h"
#include "publish/folder_publish.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

using namespace carvelle;
using namespace carvelle::bench;

// Turns any publish result other than Done into a Failure naming the step, so the first failed
// publish ends the bench through the catch in main instead of timing a broken output.
void Require(PublishResult result, const char* what) {
    if (result != PublishResult::Done) {
        throw Failure(std::string(what) + " failed");
    }
}

void PrintRatio(const char* label, const Operation& ours, const Operation& system) {
    // Medians are compared, not best runs: ours at 3.0 s against 2.0 s gives 1.50 and gets the
    // marker, while a ratio up to exactly 1.3 prints plain.
    const double ratio = ours.Median() / system.Median();
    std::printf("%-7s ratio: %.2f (%s %.3f s, %s %.3f s)%s\n", label, ratio, ours.name.c_str(),
                ours.Median(), system.name.c_str(), system.Median(),
                ratio > 1.3 ? "  ** above 1.3 **" : "");
}

int RunBench(const Options& options) {
    const ScratchFolder scratch(options.dir);
    const fs::path& work = scratch.Path();
    const fs::path tree = work / "tree";
    const fs::path player = work / "player.bin";
    const fs::path folder = work / "folder";
    const fs::path copied = work / "copy";
    const fs::path exe = work / "menu.exe";
    const fs::path image = work / "menu.iso";
    const fs::path systemImage = work / "system.iso";

    const TreeStats stats = MakeBenchInput(tree, player, options.sizeMb, 4 << 20);

    // Each Operation pairs a name with a lambda that removes its previous output and one that
    // produces it; the lambdas capture the paths by reference, so the operations must not outlive
    // this function.
    Operation publishFolder{"folder", [&] { RemoveAll(folder); },
                            [&] { Require(PublishFolder(tree, folder), "the folder"); }};
    Operation copyFolder{"cp -r", [&] { RemoveAll(copied); },
                         [&] {
                             Run({"cp", "-r", tree.string(), copied.string()});
                         }};
    Operation publishExe{"exe", [&] { RemoveAll(exe); },
                         [&] { Require(PublishExecutable(player, tree, exe), "the executable"); }};
    // The list starts with the three operations that need only cp; the image pair is appended
    // below only when DiscWriterPresent holds, so without it the folder and executable timings
    // still run.
    std::vector<Operation*> order{&publishFolder, &copyFolder, &publishExe};
    Operation publishImage{"iso", [&] { RemoveAll(image); },
                           [&] { Require(WriteDiscImage(tree, image, "BENCH"), "the image"); }};
    Operation xorriso{"xorriso", [&] { RemoveAll(systemImage); },
                      [&] {
                          Run({"xorriso", "-no_rc", "-report_about", "FAILURE", "-outdev",
                               "stdio:" + systemImage.string(), "-volid", "BENCH", "-joliet", "on",
                               "-compliance", "joliet_long_names", "-map", tree.string(), "/"});
                      }};
    const bool images = DiscWriterPresent();
    if (images) {
        order.push_back(&publishImage);
        order.push_back(&xorriso);
    } else {
        std::printf("xorriso is missing (scripts/setup installs it): no image timings\n");
    }

    // One untimed round warms the page cache for every operation alike.
    for (Operation* op : order) {
        // The warm-up times are discarded; only the rounds below push into seconds.
        TimeOnce(*op);
    }
    // Checked once, after the warm-up has produced the folder, so the comparison stays out of
    // every timed round.
    RequireSameTree(tree, folder);
    // Rounds interleave the operations, so a slow spell on the machine falls on all of them rather
    // than on one.
    for (int round = 0; round < options.repeat; ++round) {
        for (Operation* op : order) {
            op->seconds.push_back(TimeOnce(*op));
        }
    }

    // Dividing by 1 << 20 (1,048,576) gives megabytes, e.g. 209,715,200 bytes is 200.0 MB, and
    // each line's rate divides that by the operation's median seconds.
    const double megabytes = static_cast<double>(stats.bytes) / (1 << 20);
    std::printf("\nmedian of %d runs after one warm-up (untimed sync before each):\n",
                options.repeat);
    for (const Operation* op : order) {
        std::printf("  %-8s %7.3f s  %7.0f MB/s   runs:", op->name.c_str(), op->Median(),
                    megabytes / op->Median());
        for (double s : op->seconds) {
            std::printf(" %.3f", s);
        }
        std::printf("\n");
    }
    std::printf("\n");
    PrintRatio("folder", publishFolder, copyFolder);
    // The executable is measured against the same cp -r copy as the folder.
    PrintRatio("exe", publishExe, copyFolder);
    if (images) {
        PrintRatio("iso", publishImage, xorriso);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(
        argc, argv, "publish_bench",
        "Times publishing to a folder, an executable and an image against cp -r and xorriso.", 200);
    QCoreApplication application(argc, argv); // xorriso runs as a child process
    CatchInterrupts();
    // Any std::exception escaping the run is printed with the program's name and turns into exit
    // status 1.
    try {
        return RunBench(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "publish_bench: %s\n", e.what());
        return 1;
    }
}
