#pragma once

#include <filesystem>

namespace carvelle {

// What the program ships in its folder, written at build time with the project's own
// writers: page templates for every tab and object-template groups (a background group among
// them) below `templates`, kept where they exist already.
bool WriteShippedTemplates(const std::filesystem::path& templates);
// The sample CDs beside the program: "SampleCD0" the bundled sample, "SampleCD1" a project
// made as the new-project wizard makes it from the shipped templates.
bool WriteSampleCds(const std::filesystem::path& programFolder);

} // namespace carvelle
