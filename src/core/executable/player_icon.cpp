/*
 * Stamps an icon on a published player: anything not ELF goes to ReplaceMainIcon, while for an ELF
 * player the checked icon bytes are written as "autorun.ico" in the executable's folder.
 */
#include "player_icon.h"

#include "common/safe_file.h"
#include "elf_section.h"
#include "main_icon.h"
#include "resource_error.h"

#include <cerrno>
#include <string_view>

namespace carvelle {

void StampPlayerIcon(const std::filesystem::path& executable,
                     const std::filesystem::path& iconFile) {
    bool elf = false;
    {
        // The block closes the file before ReplaceMainIcon works on it.
        TFile file(executable, TFile::OpenExisting, TFile::AccessRead, TFile::ShareRead);
        elf = IsElfFile(file);
    }
    if (!elf) {
        ReplaceMainIcon(executable, iconFile);
        return;
    }
    const std::vector<std::uint8_t> bytes = ReadIconFileForStamping(iconFile);
    // A new file renamed into place: a link of that name is replaced, never written through.
    int error = 0;
    if (!WriteWholeFile(executable.parent_path() / "autorun.ico",
                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        error)) {
        // A failure that reported no errno is raised as EIO.
        throw EFileError(error != 0 ? error : EIO);
    }
}

} // namespace carvelle
