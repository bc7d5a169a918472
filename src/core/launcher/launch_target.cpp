/*
 * Turns a menu action into a LaunchPlan: do nothing, show a message, play the click only, or hand
 * a file to the shell with parameters, working folder, verb and show command. A LaunchPaths built
 * by WindowsLaunchPaths or PosixLaunchPaths supplies the launcher's folder, the drive for rooted
 * targets and the "%CD%" replacements. PlanLaunch reads these paths and asks the system through
 * the LaunchServices callbacks, any of which may be left empty. Composed paths keep backslashes;
 * only an expanded "%CD%" parameter with NativeSlashes gets slashes.
 */
#include "launch_target.h"

#include "launcher/package.h"

#include <algorithm>

namespace carvelle::launcher {

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && LowerAscii(text.substr(0, prefix.size())) == prefix;
}

bool StartsWithAny(const std::string& text, std::initializer_list<const char*> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const char* prefix) { return StartsWithNoCase(text, prefix); });
}

bool EndsWithBackslash(const std::string& text) {
    return !text.empty() && text.back() == '\\';
}

std::string Composed(std::string nativePath) {
    return SlashesToBackslashes(std::move(nativePath));
}

// The value 1 or -1 gives 3 (maximised), 0 gives 1 (normal), and any other value, such as 2, gives
// 0 (hidden).
int ShowCommandFor(std::int32_t showMaximised) {
    if (showMaximised == 1 || showMaximised == -1) {
        return 3;
    }
    return showMaximised == 0 ? 1 : 0;
}

} // namespace

LaunchPaths WindowsLaunchPaths(const std::string& exeFolder) {
    LaunchPaths paths;
    // "E:\apps" gives ExeFolder "E:\apps\", Drive "E:", CdBare "E" and CdColon "E:"; these are cut
    // from the first characters, so the folder must begin with its drive letter and colon.
    paths.ExeFolder = EndsWithBackslash(exeFolder) ? exeFolder : exeFolder + "\\";
    paths.Drive = paths.ExeFolder.substr(0, 2);
    paths.CdBare = paths.ExeFolder.substr(0, 1);
    paths.CdColon = paths.CdBare + ":";
    return paths;
}

LaunchPaths PosixLaunchPaths(const std::string& exeFolder, const std::string& mountPoint) {
    LaunchPaths paths;
    paths.ExeFolder = Composed(exeFolder);
    if (!EndsWithBackslash(paths.ExeFolder)) {
        paths.ExeFolder += '\\';
    }
    std::string mount = mountPoint;
    while (!mount.empty() && mount.back() == '/') {
        mount.pop_back(); // the root is the empty prefix
    }
    paths.Drive = Composed(mount);
    paths.CdBare = mount;
    paths.CdColon = mount;
    paths.NativeSlashes = true;
    return paths;
}

std::string SlashesToBackslashes(std::string text) {
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

std::string ExpandCdToken(const std::string& parameters, const LaunchPaths& paths) {
    static const std::string kToken = "%CD%";
    std::string text = parameters;
    // A replacement may form a new token with its neighbours, so the search starts over; a
    // replacement that itself holds a '%' is stepped over instead, so the loop always ends.
    std::size_t from = 0;
    bool expanded = false;
    for (std::size_t at = text.find(kToken); at != std::string::npos;
         at = text.find(kToken, from)) {
        expanded = true;
        // The colon after the token is consumed with it, so "%CD%:\data" becomes "E:\data", not
        // "E::\data".
        const bool colon = at + kToken.size() < text.size() && text[at + kToken.size()] == ':';
        const std::string& replacement = colon ? paths.CdColon : paths.CdBare;
        text.replace(at, kToken.size() + (colon ? 1 : 0), replacement);
        from = replacement.find('%') == std::string::npos ? 0 : at + replacement.size();
    }
    if (expanded && paths.NativeSlashes) {
        std::replace(text.begin(), text.end(), '\\', '/');
    }
    return text;
}

LaunchPlan PlanLaunch(const MenuAction& action, const LaunchPaths& paths,
                      const LaunchServices& services) {
    LaunchPlan plan;
    std::string target = action.Target;
    // The special forms are tested in this order, "*", then a leading '$', then empty, and each
    // returns before parameters are expanded or any service is asked.
    if (target == "*") {
        plan.Kind = LaunchKind::NoAction;
        return plan;
    }
    if (!target.empty() && target[0] == '$') {
        plan.Kind = LaunchKind::Message;
        plan.MessageText = target.substr(1);
        // Each '\xB6' byte of the stored text becomes a CR.
        std::replace(plan.MessageText.begin(), plan.MessageText.end(), '\xB6', '\r');
        return plan;
    }
    if (target.empty()) {
        plan.Kind = LaunchKind::ClickOnly;
        return plan;
    }

    std::string parameters = ExpandCdToken(action.Parameters, paths);
    // A target under the launcher's folder is already rooted, even where that folder itself
    // begins with a separator.
    bool rooted = false;
    if (target[0] == '%') {
        target = paths.ExeFolder + target.substr(1);
        rooted = true;
    }
    // Addresses are recognised by prefix in any case; everything else counts as a local path and
    // gets backslashes.
    const bool local = !StartsWithAny(target, {"http", "www", "mailto", "ftp"});
    if (local) {
        target = SlashesToBackslashes(target);
    }
    // "\docs\a.pdf" becomes "E:\docs\a.pdf", or "\media\cdrom\docs\a.pdf" under a mount point;
    // targets built from ExeFolder are left alone.
    if (!rooted && !target.empty() && target[0] == '\\') {
        target = paths.Drive + target;
    }
    std::string folder;
    if (local) {
        // The search runs only for a local target without a trailing backslash that FileExists
        // does not confirm; with no FileExists callback every such target is searched for. The
        // found path replaces the target even after a cancel.
        if (!EndsWithBackslash(target) && !(services.FileExists && services.FileExists(target)) &&
            services.Search) {
            const SearchResult found = services.Search(target);
            plan.Searched = true;
            plan.SearchCancelled = found.Cancelled;
            target = found.Path;
        }
        folder = FolderPart(target);
    }

    plan.File = target;
    // This test lets "mailto" addresses through to AssociatedProgram like documents; "http", "www"
    // and "ftp" go to the shell with their parameters.
    if (!StartsWithAny(target, {"http", "www", "ftp"})) {
        if (local && services.IsProgram && services.IsProgram(target)) {
            // A program keeps its own parameters and folder.
        } else {
            const std::string program =
                services.AssociatedProgram ? services.AssociatedProgram(target) : std::string();
            // With a program, it becomes the file, the target its one argument, and the folder is
            // dropped; without one the shell opens the target and the action's parameters are
            // discarded.
            if (!program.empty()) {
                plan.File = program;
                plan.Parameters = target;
                plan.ParametersIsTarget = true;
                folder.clear();
            } else {
                parameters.clear();
            }
        }
    }
    // The last three characters of File as it stands after association are compared in any case,
    // with no dot required; without a viewer, File stays and gets no parameters.
    if (plan.File.size() >= 3 && LowerAscii(plan.File.substr(plan.File.size() - 3)) == "pdx") {
        const std::string document = plan.File;
        const std::string viewer = services.PdxViewer ? services.PdxViewer(document) : "";
        if (!viewer.empty()) {
            plan.File = viewer;
            plan.Parameters = document;
            plan.ParametersIsTarget = true;
            folder = FolderPart(viewer);
        } else {
            plan.Parameters.clear();
            plan.ParametersIsTarget = false;
            parameters.clear();
        }
    }
    // Parameters become one quoted argument unless they start with '\', '/' or '-' or File is
    // already quoted: read me.txt is wrapped in quotes, -silent stays bare.
    if (!plan.ParametersIsTarget) {
        const bool quote = !parameters.empty() && !plan.File.empty() && plan.File[0] != '"' &&
                           parameters[0] != '\\' && parameters[0] != '/' && parameters[0] != '-';
        plan.Parameters = quote ? '"' + parameters + '"' : parameters;
    }
    plan.Folder = folder;
    plan.Verb = EndsWithBackslash(plan.File) ? "explore" : "open";
    plan.ShowCommand = ShowCommandFor(action.ShowMaximised);
    return plan;
}

std::string FileNotFoundMessage(const std::string& dialogCaption, const std::string& storedTarget) {
    return dialogCaption + " cannot find the specified file:\r\r" + storedTarget;
}

std::string NoViewerMessage(const std::string& storedTarget) {
    return "You do not appear to have a suitable viewer (or version) able to open the file:"
           "\r\n\r\n" +
           storedTarget;
}

} // namespace carvelle::launcher
