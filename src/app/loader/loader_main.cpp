// The head of a single executable. It needs nothing but the C and C++ runtimes and zlib, so it
// starts where no Qt is installed: it unpacks the medium appended to it (the project, the
// player and the Qt the player carries) into the user's cache, runs the unpacked player with
// its own arguments, and removes what it unpacked when the player has ended.
#include "common/error_codes.h"
#include "common/error_report.h"
#include "platform/child_process.h"
#include "platform/desktop_message.h"
#include "platform/folder_claim.h"
#include "platform/system_paths.h"
#include "project/cleanup_list.h"
#include "project/unpack_medium.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

// No Qt is there to show an error box: the message goes to standard error and, on a desktop,
// into a box of the desktop's own dialog program.
class LoaderErrorReporter final : public carvelle::ErrorReporter {
public:
    void ShowErrorBox(const std::string& text) override {
        std::cerr << text << '\n';
        carvelle::ShowDesktopMessage("Error", text);
    }
};

// Copies left by a loader that was killed before it could tidy up, and whose player has ended
// too: the user's cache is not emptied at restart as a temporary folder is.
void RemoveLeftCopies(const std::filesystem::path& running) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(running, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code entryError;
        if (it->path().filename().string().rfind("Carvelle", 0) == 0 &&
            std::filesystem::is_directory(it->symlink_status(entryError)) &&
            !carvelle::IsFolderClaimed(it->path().string())) {
            std::filesystem::remove_all(it->path(), entryError);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    LoaderErrorReporter reporter;
    const carvelle::ScopedErrorReporter reporting(reporter);
    const std::filesystem::path running = carvelle::UnpackedMediaFolder();
    RemoveLeftCopies(running);
    carvelle::CleanupList unpacked;
    const std::filesystem::path player = carvelle::UnpackMedium(
        carvelle::ExecutablePath(), running, unpacked,
        [](const std::filesystem::path& folder) { return carvelle::ClaimFolder(folder.string()); });
    if (player.empty()) {
        // The reader has reported the damage; what came out before it still goes.
        unpacked.RemoveAll();
        return 1;
    }
    // Argument 0 names the unpacked player, so it plays the folder it lies in.
    std::vector<std::string> arguments{player.string()};
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    int error = 0;
    const int status = carvelle::RunAndWait(player.string(), arguments, error);
    if (status < 0) {
        carvelle::ReportFileError(carvelle::ErrorCode::ProjectOpen, player.string(), error);
    }
    unpacked.RemoveAll();
    return status < 0 ? 1 : status;
}
