#pragma once

#include "objects/page.h"
#include "project/project_model.h"

#include <cstddef>
#include <string>
#include <vector>

namespace carvelle {

// The first pages of a new project, as the new-project wizard and `carvelle-tool new` choose
// them: six kinds in a fixed order, each blank or made from a page template.

struct NewPageChoice {
    PageKind Kind = PageKind::MainPage;
    bool Included = false;
    bool Blank = true;
    std::string Template; // native path of the chosen page template; used when not Blank
};

// Main Page (always included), Splash Screen and Screen Background (included), Agreement Form,
// Security Form and Exit Form (not included); all blank.
std::vector<NewPageChoice> DefaultNewPageChoices();

struct NewProjectProblem {
    enum class What { None, NoFolder, FolderMissing, TemplateNotChosen, ProjectExists };
    What Problem = What::None;
    std::size_t Choice = 0; // for TemplateNotChosen: the index in the choices
    bool operator==(const NewProjectProblem&) const = default;
};

// The wizard's checks in its order: the folder text (trimmed) empty, a folder that does not
// exist, an included kind without "Blank Page" and without a template, then a folder that
// already holds a project (a question, not a refusal).
NewProjectProblem CheckNewProject(const std::string& folderText,
                                  const std::vector<NewPageChoice>& choices);
// The text the wizard shows for a problem.
const char* NewProjectMessage(NewProjectProblem::What problem);

// The pages of the included kinds, in the choices' order: a blank page or the template read
// (unnamed objects named), then kind, name and caption set to the kind's name. False after
// the reader reported a template it could not read.
bool MakeNewProjectPages(const std::vector<NewPageChoice>& choices, std::vector<TPage>& pages);

std::string TrimmedFolderText(const std::string& text);

// Writes a new project's source files into `folder` (created as needed): a page file per page
// and the project file listing them with default settings. Each failure is reported once.
bool WriteNewProjectSource(const std::string& folder, const std::vector<TPage>& pages);

} // namespace carvelle
