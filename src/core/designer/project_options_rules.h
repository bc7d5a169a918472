#pragma once

#include "project/project_model.h"

#include <string>
#include <vector>

// Rules of the project options dialog that need no window.
namespace carvelle::props {

// The two lists of the tabbed notebook: the tab pages in order, and the sub pages not yet
// among them.
struct TabLists {
    std::vector<std::string> Tabs;
    std::vector<std::string> Available;
    bool operator==(const TabLists&) const = default;
};

// Every stored tab line that names a sub page, exactly, letter case included (a page named
// twice stays twice); every sub page that no tab line names.
TabLists TabListsOf(const std::string& tabSheets, const std::vector<TAutoFormInfo>& pages);
// The stored text: each tab name followed by a line break.
std::string TabSheetsOf(const std::vector<std::string>& tabs);

// The installer list's "For File Type" column: the file type only when the installer runs for
// a missing viewer.
std::string InstallerFileTypeColumn(const TInstallWare& installer);

inline constexpr std::int32_t kIconSizeMinimum = 16;
inline constexpr std::int32_t kIconSizeMaximum = 99;
inline constexpr std::int32_t kShadowOffsetMaximum = 99;
inline constexpr std::int32_t kHintPauseMinimum = 1;
inline constexpr std::int32_t kHintPauseMaximum = 99999;

// The words of the hint's direction and background lists, in their order.
const std::vector<std::string>& HintDirectionWords();
const std::vector<std::string>& HintBackStyleWords();

} // namespace carvelle::props
