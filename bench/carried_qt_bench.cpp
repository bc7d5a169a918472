// Cold start of the player from a medium that carries its Qt in ".carvelle", against the same
// medium with that folder taken away, where the same player runs on the system's Qt. The two
// alternate run by run in the same run of the benchmark, each until the main page is painted.
#include "designer/designer_project.h"
#include "start_medium.h"
#include "start_timing.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace carvelle;

namespace {

std::uintmax_t FolderBytes(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            bytes += entry.file_size();
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const fs::path folder = fs::temp_directory_path() / "carvelle-carried-qt-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (!bench::WriteStartMedium(folder)) {
        return 1;
    }
    // Saved as the designer saves a medium: the player, its modules and the Qt it carries.
    DesignerPlace place;
    place.ProgramFolder = CARVELLE_BIN;
    place.RunningExecutable = PublishedPlayer(CARVELLE_BIN, CARVELLE_BIN "/carvelle");
    place.RuntimeFiles = PlayerRuntimeFiles(CARVELLE_BIN);
    place.RemembersProjectFolder = false;
    DesignerProject project(place);
    if (!project.Open(folder.string()) || !project.Save(folder.string())) {
        return 1;
    }
    const fs::path carried = folder / ".carvelle";
    const fs::path away = folder.string() + "-away";
    if (!fs::exists(carried / "qt.rcc")) {
        std::fprintf(stderr, "carried_qt_bench: this build carries no Qt (patchelf missing?)\n");
        return 1;
    }
    std::printf("carried folder: %.1f MB (the sample has a web browser page)\n",
                static_cast<double>(FolderBytes(carried)) / 1e6);

    const std::string command = "QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "
                                "CARVELLE_QUIT_AFTER_PAINT=1 '" +
                                (folder / "autorun.exe").string() + "' 2>/dev/null";
    bench::StartTimes own;
    bench::StartTimes system;
    // One warm-up each, so both start from the same disk cache; then one run of each in turn.
    for (int i = -1; i < runs; ++i) {
        const bench::StartTimes withOwn = bench::Measure(command, 1);
        fs::rename(carried, away);
        const bench::StartTimes withSystem = bench::Measure(command, 1);
        fs::rename(away, carried);
        if (i >= 0) {
            own.Wall += withOwn.Wall / runs;
            own.Cpu += withOwn.Cpu / runs;
            system.Wall += withSystem.Wall / runs;
            system.Cpu += withSystem.Cpu / runs;
        }
    }
    std::printf("start ratio: %.2f (carried Qt %.0f ms, system Qt %.0f ms, mean of %d)\n",
                own.Wall / system.Wall, own.Wall * 1e3, system.Wall * 1e3, runs);
    std::printf("processor time ratio: %.2f (carried Qt %.0f ms, system Qt %.0f ms)\n",
                own.Cpu / system.Cpu, own.Cpu * 1e3, system.Cpu * 1e3);
    fs::remove_all(folder);
    return 0;
}
