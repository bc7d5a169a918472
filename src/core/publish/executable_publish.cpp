/*
 * Publishes a single executable through WritePackage, with either the player as the file's head,
 * or the loader as head and the player passed along. A cancel becomes PublishResult::Cancelled.
 * SingleExecutableLoader looks for the loader next to the programs.
 */
#include "executable_publish.h"

#include "project/package.h"

#include <system_error>

namespace carvelle {

PublishResult PublishExecutable(const std::filesystem::path& player,
                                const std::filesystem::path& projectFolder,
                                const std::filesystem::path& output, Progress* progress,
                                PackNotes* notes, const std::filesystem::path& loader) {
    try {
        const bool written =
            loader.empty() ? WritePackage(player, projectFolder, output, notes, progress)
                           : WritePackage(loader, projectFolder, output, notes, progress, player);
        return written ? PublishResult::Done : PublishResult::Failed;
    } catch (const OperationCancelled&) {
        return PublishResult::Cancelled;
    }
}

std::filesystem::path SingleExecutableLoader(const std::filesystem::path& programFolder) {
    const std::filesystem::path loader = programFolder / "carvelle-loader";
    std::error_code ec;
    // A loader whose status cannot be read counts as absent.
    return std::filesystem::is_regular_file(loader, ec) ? loader : std::filesystem::path();
}

} // namespace carvelle
