// Cold start of the player on the sample until its main page is painted (the start of its
// fade-in, an animation the author chose), against a minimal Qt Widgets program that shows one
// window, both started the same number of times in the same run.
#include "start_medium.h"
#include "start_timing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace carvelle;
using carvelle::bench::Measure;
using carvelle::bench::StartTimes;

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const fs::path folder = fs::temp_directory_path() / "carvelle-start-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (!bench::WriteStartMedium(folder)) {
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
