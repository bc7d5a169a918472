#pragma once

#include <string>

namespace carvelle::ui {

// Where the Help menu sends the author.
inline constexpr const char* kSupportAddress = "https://carvelle.org/support";
inline constexpr const char* kHomePageAddress = "https://carvelle.org";
// The help beside the program: program folder + this, an HTML page.
inline constexpr const char* kHelpPage = "\\help\\index.html";

// Each opens its page with the shell's "open" verb; a failure shows the shell's error.
void OpenDesignerHelp(const std::string& programFolder);
void OpenSupportPage();
void OpenHomePage();

} // namespace carvelle::ui
