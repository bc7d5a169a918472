#include "executable_publish.h"

#include "project/package.h"

namespace carvelle {

PublishResult PublishExecutable(const std::filesystem::path& player,
                                const std::filesystem::path& projectFolder,
                                const std::filesystem::path& output, Progress* progress,
                                PackNotes* notes) {
    try {
        return WritePackage(player, projectFolder, output, notes, progress) ? PublishResult::Done
                                                                            : PublishResult::Failed;
    } catch (const OperationCancelled&) {
        return PublishResult::Cancelled;
    }
}

} // namespace carvelle
