/*
 * Turns the arguments of the tool's new command into the wizard's page choices and writes the
 * project they describe. It starts from DefaultNewPageChoices. A --pages option replaces the
 * included set, and a --template option points one kind at a page template. The folder and choices
 * are then checked by CheckNewProject before the pages are made and the source is written.
 * KindNamed and ChoiceOf are used only while parsing. The exit code is 2 for a usage error, 1 for
 * a refused or failed project, and 0 once the project is written.
 */
#include "new_command.h"

#include "common/ascii.h"
#include "common/error_report.h"
#include "designer/new_project.h"

#include <filesystem>
#include <map>
#include <optional>

namespace carvelle::tool {

namespace fs = std::filesystem;

namespace {

// Matching ignores case. A word is first tried against the short keys, then against the name
// PageKindName gives each kind, so "splash" and "SPLASH" both give SplashScreen. Any other word,
// an empty one included, gives nullopt.
std::optional<PageKind> KindNamed(const std::string& word) {
    // This is a function-local static, so the map is built once, on the first call.
    static const std::map<std::string, PageKind> kinds{
        {"MAIN", PageKind::MainPage},
        {"SPLASH", PageKind::SplashScreen},
        {"BACKGROUND", PageKind::ScreenBackground},
        {"AGREEMENT", PageKind::AgreementForm},
        {"SECURITY", PageKind::SecurityForm},
        {"EXIT", PageKind::ExitForm},
    };
    const auto it = kinds.find(UpperAscii(word));
    if (it != kinds.end()) {
        return it->second;
    }
    // The kinds' own names serve too: "Splash Screen", "Exit Form".
    for (const auto& [key, kind] : kinds) {
        if (UpperAscii(PageKindName(static_cast<std::int32_t>(kind))) == UpperAscii(word)) {
            return kind;
        }
    }
    return std::nullopt;
}

// The result points into `choices` and stays valid only while that vector is not resized. It is
// null when no choice has the kind.
NewPageChoice* ChoiceOf(std::vector<NewPageChoice>& choices, PageKind kind) {
    for (NewPageChoice& choice : choices) {
        if (choice.Kind == kind) {
            return &choice;
        }
    }
    return nullptr;
}

} // namespace

int NewProjectCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    std::vector<NewPageChoice> choices = DefaultNewPageChoices();
    bool force = false;
    const auto usage = [&](const std::string& why) {
        err << "carvelle-tool: " << why << "\n" << kNewProjectUsage;
        return 2;
    };
    // The scan starts at 1 because args[0] is the project folder. RunToolCommand lets this command
    // run only with at least one argument.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--force") {
            force = true;
        } else if (arg == "--pages" && i + 1 < args.size()) {
            // Each --pages starts again from the main page alone. A later --pages therefore also
            // drops kinds that an earlier --template had included.
            for (NewPageChoice& choice : choices) {
                choice.Included = choice.Kind == PageKind::MainPage;
            }
            // The appended comma lets the last word end at a comma like the others, so
            // "splash,exit" splits into "splash" and "exit". An empty word, as from "splash,,exit"
            // or a trailing comma, fails KindNamed and is reported as unknown.
            std::string list = args[++i] + ",";
            for (std::size_t start = 0, comma; (comma = list.find(',', start)) != std::string::npos;
                 start = comma + 1) {
                const std::string word = list.substr(start, comma - start);
                const std::optional<PageKind> kind = KindNamed(word);
                if (!kind) {
                    return usage("unknown page kind \"" + word + "\"");
                }
                ChoiceOf(choices, *kind)->Included = true;
            }
        } else if (arg == "--template" && i + 1 < args.size()) {
            const std::string& pair = args[++i];
            // The split is at the first '=', so the file part may itself contain '='.
            const std::size_t equals = pair.find('=');
            const std::optional<PageKind> kind =
                equals == std::string::npos ? std::nullopt : KindNamed(pair.substr(0, equals));
            if (!kind) {
                return usage("--template wants KIND=FILE, not \"" + pair + "\"");
            }
            NewPageChoice* choice = ChoiceOf(choices, *kind);
            // A --template includes its kind even when --pages did not name it.
            choice->Included = true;
            choice->Blank = false;
            // A relative template path is resolved against the current directory.
            choice->Template = fs::absolute(pair.substr(equals + 1)).string();
        } else {
            return usage("unexpected \"" + arg + "\"");
        }
    }
    // The path is made absolute and normalized, so "work/../demo" becomes the full path of "demo".
    const std::string folder = fs::absolute(args[0]).lexically_normal().string();
    const NewProjectProblem problem = CheckNewProject(folder, choices);
    // ProjectExists is the only problem that --force overrides; every other problem stops the
    // command.
    if (problem.Problem != NewProjectProblem::What::None &&
        !(problem.Problem == NewProjectProblem::What::ProjectExists && force)) {
        std::string text = NewProjectMessage(problem.Problem);
        if (problem.Problem == NewProjectProblem::What::ProjectExists) {
            text = "The project file exists: --force replaces it.";
        }
        // The message goes through ShowErrorBox rather than `err`. Returning 1 instead of 2 keeps
        // RunToolCommand from appending the usage text.
        ShowErrorBox(text);
        return 1;
    }
    std::vector<TPage> pages;
    // The pages are made from the choices first and written only if all of them were made. Either
    // failure gives 1.
    if (!MakeNewProjectPages(choices, pages) || !WriteNewProjectSource(folder, pages)) {
        return 1;
    }
    return 0;
}

} // namespace carvelle::tool
