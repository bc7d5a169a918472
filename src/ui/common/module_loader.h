#pragma once

#include <QString>

namespace carvelle::ui {

// Loads a module of the program (a shared library named after `base`, found beside the
// executable or in the build's output folder) and returns what its entry function returns;
// null when it is missing or does not load, with the reasons in `error`. The engines inside
// modules are large, so a program loads each only when something first needs it.
const void* LoadModuleEntry(const QString& base, const char* entry, QString* error);

// Looks for modules in `folder` too, after the executable's own folder: a single-file medium
// carries them in its package, which is unpacked elsewhere.
void AddModuleFolder(const QString& folder);

// The path of a file or folder laid beside the program's modules (beside the executable, or in
// the build's output folder); empty when neither has it.
QString FindBesideModules(const QString& name);

} // namespace carvelle::ui
