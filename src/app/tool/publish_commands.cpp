/*
 * Implements the publish, stamp and version commands of the command-line tool. Publish sets up a
 * DesignerPlace the way the designer would have it beside the program. It then opens and saves the
 * project through DesignerProject so its target is rebuilt, and hands it to the folder,
 * single-executable or disc-image publisher. Stamp reads an executable's version texts, replaces
 * those given as options after converting them to Windows-1252, and writes them back with an
 * optional icon. Version reads the same texts and prints them as UTF-8 JSON. Options pass through
 * ParseOptions into a map keyed by option name.
 */
#include "publish_commands.h"

#include "common/codepage.h"
#include "common/error_codes.h"
#include "common/error_report.h"
#include "common/json_writer.h"
#include "common/safe_file.h"
#include "designer/designer_project.h"
#include "executable/stamp.h"
#include "executable/version_placeholder.h"
#include "executable/version_strings.h"
#include "platform/disc_image.h"
#include "publish/executable_publish.h"
#include "publish/folder_publish.h"

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

namespace carvelle::tool {

namespace fs = std::filesystem;

namespace {

// "--name value" pairs after the positional arguments; false on an unknown or lone option.
bool ParseOptions(const std::vector<std::string>& args, std::size_t first,
                  const std::vector<std::string>& known, std::map<std::string, std::string>& out,
                  std::ostream& err) {
    // The scan advances two arguments at a time, so every option needs a value after it. If an
    // option is repeated, the map keeps the last value.
    for (std::size_t i = first; i < args.size(); i += 2) {
        if (std::find(known.begin(), known.end(), args[i]) == known.end() || i + 1 >= args.size()) {
            err << "carvelle-tool: unexpected \"" << args[i] << "\"\n";
            return false;
        }
        out[args[i]] = args[i + 1];
    }
    return true;
}

// This is the folder of the running tool executable as Qt reports it. Publish looks for the player
// and runtime files there.
std::string ProgramFolder() {
    return QCoreApplication::applicationDirPath().toStdString();
}

// Copies the chosen player over the project's, so the save keeps it. A link in its place is
// replaced, never written through.
bool PlaceChosenPlayer(const fs::path& player, const fs::path& project) {
    // The chosen player is copied onto the project's autorun.exe. A failure is reported under
    // TestFolderWrite, naming the source player.
    if (int error = 0; !CopyFileReplacing(player, project / "autorun.exe", error)) {
        ReportFileError(ErrorCode::TestFolderWrite, player.string(), error);
        return false;
    }
    return true;
}

// Only the LeftOut entries are printed, one line each, to `err`.
void PrintNotes(const PackNotes& notes, std::ostream& err) {
    for (const PackNotes::Entry& entry : notes.LeftOut) {
        err << "carvelle-tool: left out \"" << entry.Path << "\": " << entry.Why << ".\n";
    }
}

std::optional<std::string> Windows1252Text(const std::string& utf8, const char* what,
                                           std::ostream& err) {
    // The length limit applies to the converted text, so it counts Windows-1252 characters rather
    // than UTF-8 bytes.
    const std::string text = Utf8ToWindows1252(utf8);
    if (text.size() > kStampedTextLength) {
        err << "carvelle-tool: the " << what << " is longer than " << kStampedTextLength
            << " characters\n";
        return std::nullopt;
    }
    return text;
}

} // namespace

int Publish(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    std::map<std::string, std::string> options;
    // Exactly one destination option is allowed, and --player is optional. This matches
    // RunToolCommand's range of 3 to 5 arguments: the project and one pair make 3, and a --player
    // pair makes 5.
    if (!ParseOptions(args, 1, {"--folder", "--exe", "--iso", "--player"}, options, err) ||
        options.count("--folder") + options.count("--exe") + options.count("--iso") != 1) {
        err << "carvelle-tool: publish needs one of --folder, --exe and --iso\n";
        return 2;
    }
    const fs::path project = fs::absolute(args[0]);
    const std::string programFolder = ProgramFolder();
    DesignerPlace place;
    place.ProgramFolder = programFolder;
    place.RunningExecutable =
        options.count("--player")
            ? fs::absolute(options["--player"]).string()
            : PublishedPlayer(programFolder, (fs::path(programFolder) / "carvelle").string());
    // `place` is filled in completely before DesignerProject is constructed from it.
    ReadPlayerVersions(place);
    place.RuntimeFiles = PlayerRuntimeFiles(programFolder);
    place.RemembersProjectFolder = false;
    DesignerProject designer(place);
    // The order matters. The project is opened, then the chosen player is copied in, then the
    // project is saved and built, so the build uses that player. A failed step stops the command
    // before anything is published.
    if (!designer.Open(project.string()) ||
        (options.count("--player") && !PlaceChosenPlayer(place.RunningExecutable, project)) ||
        !designer.SaveAndBuildTarget()) {
        return 1;
    }
    PackNotes notes;
    PublishResult result = PublishResult::Failed;
    if (options.count("--folder")) {
        result = PublishFolder(project, fs::absolute(options["--folder"]), nullptr, &notes);
    } else if (options.count("--exe")) {
        // The single executable is made from the project's own autorun.exe, the one the save above
        // just kept.
        result = PublishExecutable(project / "autorun.exe", project, fs::absolute(options["--exe"]),
                                   nullptr, &notes, SingleExecutableLoader(programFolder));
    } else {
        // The disc image takes no notes, so PrintNotes prints nothing for --iso.
        result = WriteDiscImage(project, fs::absolute(options["--iso"]),
                                DiscVolumeName(designer.Header().Settings.Title));
    }
    PrintNotes(notes, err);
    // Only Done counts as success; `result` starts as Failed, so any other outcome gives 1.
    return result == PublishResult::Done ? 0 : 1;
}

// Every option is optional. The count limit of 9 is the executable plus the four option pairs.
int Stamp(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    std::map<std::string, std::string> options;
    if (!ParseOptions(args, 1, {"--description", "--company", "--copyright", "--icon"}, options,
                      err)) {
        return 2;
    }
    const fs::path executable = fs::absolute(args[0]);
    VersionStrings texts;
    // The existing texts are read first, so any text not given as an option keeps its current
    // value.
    ReadVersionStrings(executable, texts);
    const std::pair<const char*, std::string*> fields[] = {
        {"--description", &texts.FileDescription},
        {"--company", &texts.CompanyName},
        {"--copyright", &texts.LegalCopyright}};
    for (const auto& [option, text] : fields) {
        if (options.count(option)) {
            // `option + 2` skips the leading "--", so the message reads "the company is longer
            // than …".
            const auto converted = Windows1252Text(options[option], option + 2, err);
            if (!converted) {
                return 1;
            }
            *text = *converted;
        }
    }
    std::optional<fs::path> icon;
    if (options.count("--icon")) {
        icon = fs::absolute(options["--icon"]);
    }
    try {
        // Everything checked first, then written once; a refusal names its file.
        StampExecutable(executable, icon, texts);
    } catch (const std::exception& e) {
        // A refusal from StampExecutable is shown with its own text, and nothing has been written
        // by then.
        ShowErrorBox(e.what());
        return 1;
    }
    return 0;
}

int Version(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    VersionStrings texts;
    try {
        // The file is opened for reading only, and other readers are allowed. A missing or
        // unreadable file throws EFileError, caught below.
        TFile file(fs::absolute(args[0]), TFile::OpenExisting, TFile::AccessRead, TFile::ShareRead);
        if (!ReadVersionStrings(file, texts)) {
            ShowErrorBox("\"" + args[0] + "\" has no version information.");
            return 1;
        }
    } catch (const EFileError& e) {
        ShowErrorBox("\"" + fs::absolute(args[0]).string() + "\", " + e.what());
        return 1;
    }
    JsonWriter json;
    // The texts are stored as Windows-1252 and converted back to UTF-8 for the JSON. The keys come
    // in a fixed order.
    json.BeginObject()
        .Key("FileDescription")
        .Value(Windows1252ToUtf8(texts.FileDescription))
        .Key("CompanyName")
        .Value(Windows1252ToUtf8(texts.CompanyName))
        .Key("LegalCopyright")
        .Value(Windows1252ToUtf8(texts.LegalCopyright))
        .Key("FileVersion")
        .Value(Windows1252ToUtf8(texts.FileVersion))
        .EndObject();
    out << json.Text() << "\n";
    return 0;
}

} // namespace carvelle::tool
