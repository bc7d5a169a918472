#pragma once

#include "project/project_file.h"
#include "project/sample_project.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace carvelle::bench {

// The bundled sample, without what waits for a person before the main page: its splash page
// (which stays three seconds) and its installers (which ask first).
inline bool WriteStartMedium(const std::filesystem::path& folder) {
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

} // namespace carvelle::bench
