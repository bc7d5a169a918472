/*
 * Converts the project options' stored tab-sheet text to the notebook's two lists and back, and
 * supplies the installer column text and the hint word lists. TabListsOf and TabSheetsOf form a
 * round trip. The text is split into lines, the lines are checked against the project's sub pages,
 * and the kept names are written back one per line.
 */
#include "project_options_rules.h"

#include "common/primitives.h"

#include <algorithm>

namespace carvelle::props {

TabLists TabListsOf(const std::string& tabSheets, const std::vector<TAutoFormInfo>& pages) {
    TabLists lists;
    for (const TAutoFormInfo& page : pages) {
        if (page.Kind == static_cast<std::uint8_t>(PageKind::SubPage)) {
            lists.Available.push_back(page.Name);
        }
    }
    const auto listed = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // A line that names no sub page is dropped here, so saving back through TabSheetsOf loses it.
    // The match is exact, so "Help" and "help" are different names.
    for (std::string& line : SplitTextLines(tabSheets)) {
        if (listed(lists.Available, line)) {
            lists.Tabs.push_back(std::move(line));
        }
    }
    // This runs only after Tabs is complete. A sub page named by any tab line then leaves
    // Available, even when that page appears twice in Tabs.
    std::erase_if(lists.Available,
                  [&](const std::string& name) { return listed(lists.Tabs, name); });
    return lists;
}

std::string TabSheetsOf(const std::vector<std::string>& tabs) {
    std::string text;
    for (const std::string& tab : tabs) {
        text += tab;
        // Every name ends with CRLF, the last one included. For {"A", "B"} the text is
        // "A\r\nB\r\n", and an empty list gives an empty string.
        text += "\r\n";
    }
    return text;
}

std::string InstallerFileTypeColumn(const TInstallWare& installer) {
    return installer.When == InstallWhen::NoViewer ? installer.FileType : std::string();
}

const std::vector<std::string>& HintDirectionWords() {
    // This is a function-local static, so it is built on the first call and the same vector is
    // returned by reference after that.
    static const std::vector<std::string> words{"UpRight", "UpLeft", "DownRight", "DownLeft"};
    return words;
}

const std::vector<std::string>& HintBackStyleWords() {
    static const std::vector<std::string> words{"Normal",
                                                "Image",
                                                "GradientTopBottom",
                                                "GradientBottomTop",
                                                "GradientLeftRight",
                                                "GradientRightLeft",
                                                "GradientMiddleTopBottom",
                                                "GradientTopBottomMiddle",
                                                "GradientMiddleLeftRight",
                                                "GradientLeftRightMiddle"};
    return words;
}

} // namespace carvelle::props
