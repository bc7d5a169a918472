/*
 * Sets up a new project in three steps: CheckNewProject vets the wizard's folder text and page
 * choices against the disk, MakeNewProjectPages turns the choices into pages, and
 * WriteNewProjectSource stores those pages with a project file that lists them. TrimmedFolderText
 * feeds the check, and NewProjectMessage gives the wizard's text for each problem the check can
 * return. The list from DefaultNewPageChoices fixes which kinds are offered and the order in which
 * their pages are made.
 */
#include "new_project.h"

#include "common/native_path.h"
#include "designer/template_library.h"
#include "project/project_file.h"

#include <filesystem>
#include <system_error>

namespace carvelle {

namespace fs = std::filesystem;

std::vector<NewPageChoice> DefaultNewPageChoices() {
    return {
        {PageKind::MainPage, true, true, {}},         {PageKind::SplashScreen, true, true, {}},
        {PageKind::ScreenBackground, true, true, {}}, {PageKind::AgreementForm, false, true, {}},
        {PageKind::SecurityForm, false, true, {}},    {PageKind::ExitForm, false, true, {}},
    };
}

std::string TrimmedFolderText(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    // Every byte up to the space counts as blank, control characters included, while the unsigned
    // cast keeps bytes above 127 (such as UTF-8 letters) from being trimmed; "  C:\CD \t" becomes
    // "C:\CD".
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') {
        ++first;
    }
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') {
        --last;
    }
    return text.substr(first, last - first);
}

NewProjectProblem CheckNewProject(const std::string& folderText,
                                  const std::vector<NewPageChoice>& choices) {
    using What = NewProjectProblem::What;
    const std::string folder = TrimmedFolderText(folderText);
    if (folder.empty()) {
        return {What::NoFolder, 0};
    }
    std::error_code ec;
    // Filesystem errors land in ec instead of being thrown, so a folder that cannot be examined
    // reads as missing.
    if (!fs::is_directory(ToNativePath(folder), ec)) {
        return {What::FolderMissing, 0};
    }
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const NewPageChoice& choice = choices[i];
        // Only the first failing choice is reported, with its index; a blank or left-out choice
        // needs no template.
        if (choice.Included && !choice.Blank && choice.Template.empty()) {
            return {What::TemplateNotChosen, i};
        }
    }
    const std::string projectFile = folder + kSourceFolderName + "\\" + kSourceFileName;
    // Checked last, so the overwrite question comes up only once every refusal has been ruled out.
    if (fs::exists(ToNativePath(projectFile), ec)) {
        return {What::ProjectExists, 0};
    }
    return {};
}

const char* NewProjectMessage(NewProjectProblem::What problem) {
    using What = NewProjectProblem::What;
    switch (problem) {
    case What::NoFolder:
        return "Please input, select or create CD-ROM Base folder.";
    case What::FolderMissing:
        return "The CD-ROM Base folder does not exists.";
    case What::TemplateNotChosen:
        return "\"Blank Page\" not checked, please select template.";
    case What::ProjectExists:
        return "The project file exists, overwrite?";
    case What::None:
        break;
    }
    return "";
}

bool MakeNewProjectPages(const std::vector<NewPageChoice>& choices, std::vector<TPage>& pages) {
    pages.clear();
    for (const NewPageChoice& choice : choices) {
        // The main page is made whether or not its choice is marked included.
        if (!choice.Included && choice.Kind != PageKind::MainPage) {
            continue;
        }
        TPage page;
        if (!choice.Blank) {
            // Template files are native paths: no backslash stands for a separator there.
            if (!ReadPageFile(choice.Template, page)) {
                // The pages made before the failing template stay in `pages`.
                return false;
            }
            NameUnnamedObjects(page);
        }
        const std::string name = PageKindName(static_cast<std::int32_t>(choice.Kind));
        page.PageKind = static_cast<std::uint8_t>(choice.Kind);
        page.PageName = name;
        page.Caption = name;
        pages.push_back(std::move(page));
    }
    return true;
}

bool WriteNewProjectSource(const std::string& folder, const std::vector<TPage>& pages) {
    const std::string source = folder + kSourceFolderName;
    std::error_code ec;
    fs::create_directories(ToNativePath(source), ec);
    ProjectHeader header;
    for (const TPage& page : pages) {
        // The first page that cannot be written stops the loop, and then no project file is
        // written.
        if (!WritePageFile(source + "\\" + page.PageName + ".pg", page)) {
            return false;
        }
        header.Pages.push_back({page.PageName, page.PageKind, 0, page.PageName, false});
    }
    return WriteProjectFile(source + "\\" + kSourceFileName, header);
}

} // namespace carvelle
