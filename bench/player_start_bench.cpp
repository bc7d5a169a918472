// Cold start of the player on the sample until its main page is painted (the start of its
// fade-in, an animation the author chose), against a minimal Qt Widgets program that shows one
// window, both started the same number of times in the same run.
#include "project/project_file.h"
#include "project/sample_project.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using namespace carvelle;

// The bundled sample, without what waits for a person before the main page: its splash page
// (which stays three seconds) and its installers (which ask first).
bool WriteMedium(const fs::path& folder) {
    if (!WriteSampleProject(folder.string())) {
        return false;
    }
    const std::string source = folder.string() + kSourceFolderName + "\\" + kSourceFileName;
    ProjectHeader header;
    if (!ReadProjectFile(source, header)) {
        return false;
    }
    header.Settings.Installers.clear();
    std::erase_if(header.Pages, [](const TAutoFormInfo& page) {
        return page.Kind == static_cast<std::uint8_t>(PageKind::SplashScreen);
    });
    return WriteProjectFile(source, header);
}

double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Wall-clock and processor time of a command, medians over the runs. Processor time barely
// moves when other work shares the machine; wall-clock time is what a user waits.
struct StartTimes {
    double Wall = 0;
    double Cpu = 0;
};

StartTimes Measure(const std::string& command, int runs) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int i = 0; i < runs; ++i) {
        const double cpuBefore = ChildrenCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "player_start_bench: '%s' failed\n", command.c_str());
            std::exit(1);
        }
        wall.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(ChildrenCpuSeconds() - cpuBefore);
    }
    return {Median(wall), Median(cpu)};
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const fs::path folder = fs::temp_directory_path() / "carvelle-start-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (!WriteMedium(folder)) {
        return 1;
    }
    fs::copy_file(CARVELLE_PLAYER, folder / "autorun", fs::copy_options::overwrite_existing);
    const std::string environment =
        "QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} CARVELLE_QUIT_AFTER_PAINT=1 ";
    const std::string player = environment + "'" + (folder / "autorun").string() + "' 2>/dev/null";
    const std::string floor = environment + "'" MINIMAL_WINDOW "' 2>/dev/null";
    // One warm-up each, so both start from the same disk cache.
    Measure(player, 1);
    Measure(floor, 1);
    const StartTimes playerTime = Measure(player, runs);
    const StartTimes floorTime = Measure(floor, runs);
    std::printf("start ratio: %.2f (player %.0f ms, minimal Qt window %.0f ms, median of %d)\n",
                playerTime.Wall / floorTime.Wall, playerTime.Wall * 1e3, floorTime.Wall * 1e3,
                runs);
    std::printf("processor time ratio: %.2f (player %.0f ms, minimal Qt window %.0f ms)\n",
                playerTime.Cpu / floorTime.Cpu, playerTime.Cpu * 1e3, floorTime.Cpu * 1e3);
    // Kept on request, to profile the player on the same medium.
    if (std::getenv("PLAYER_START_BENCH_KEEP") == nullptr) {
        fs::remove_all(folder);
    }
    return 0;
}
