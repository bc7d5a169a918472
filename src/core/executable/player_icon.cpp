#include "player_icon.h"

#include "elf_section.h"
#include "main_icon.h"
#include "resource_error.h"

namespace carvelle {

void StampPlayerIcon(const std::filesystem::path& executable,
                     const std::filesystem::path& iconFile) {
    bool elf = false;
    {
        TFile file(executable, TFile::OpenExisting, TFile::AccessRead, TFile::ShareRead);
        elf = IsElfFile(file);
    }
    if (!elf) {
        ReplaceMainIcon(executable, iconFile);
        return;
    }
    const std::vector<std::uint8_t> bytes = ReadIconFileForStamping(iconFile);
    TFile copy(executable.parent_path() / "autorun.ico", TFile::CreateAlways, TFile::AccessWrite,
               TFile::ShareNone);
    copy.WriteExact(bytes.data(), bytes.size());
}

} // namespace carvelle
