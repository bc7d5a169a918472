/*
 * Dispatches the command-line tool's commands and implements the ones that read, pack, extract and
 * render projects. RunToolCommand looks up the first argument in a table giving each command its
 * range of argument counts and its handler. It passes the remaining arguments on and prints usage
 * when the count is out of range or the handler returns 2. Info, page and render open a path via
 * OpenForInfo as the player would, and each then clears the session's temporary files through
 * session.Cleanup. Handlers return 0 on success and 1 on failure.
 */
#include "tool_commands.h"

#include "new_command.h"
#include "publish_commands.h"

#include "common/ascii.h"
#include "common/error_codes.h"
#include "common/guarded.h"
#include "objects/page.h"
#include "objects/page_json.h"
#include "platform/system_paths.h"
#include "project/open_project.h"
#include "project/package.h"
#include "project/page_locator.h"
#include "project/project_file.h"
#include "project/project_json.h"
#include "project/sample_project.h"
#include "project/target_file.h"
#include "ui/player/auto_run_form.h"
#include "ui/player/page_render.h"

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

namespace carvelle::tool {

namespace fs = std::filesystem;

namespace {

// The new command's usage lives in new_command.h; RunToolCommand prints it after this text.
constexpr const char* kUsage =
    "usage: carvelle-tool COMMAND ARGUMENTS\n"
    "  info PATH                   settings, installers and pages of a project folder,\n"
    "                              an autorun.tgt or an executable with a package, as JSON\n"
    "  package PROJECT PLAYER OUT  write one self-contained executable\n"
    "  extract EXE DEST            unpack the package appended to EXE into DEST\n"
    "  page PATH                   a page file (.pg) as JSON\n"
    "  page PROJECT NAME           the page NAME of a project folder, target file or package\n"
    "  target PROJECT              write PROJECT's autorun.tgt from its source files\n"
    "  render PROJECT PAGE OUT.png the page as the player shows it after its fade-in\n"
    "  sample DIR                  write the bundled sample project into DIR\n"
    "  publish PROJECT --folder DEST|--exe OUT|--iso OUT [--player EXE]\n"
    "                              save the project's medium files, then publish it\n"
    "  stamp EXE [--description T] [--company T] [--copyright T] [--icon F.ico]\n"
    "                              stamp an executable's version texts and icon\n"
    "  version EXE                 an executable's stamped texts and version as JSON\n";

// Only the file name is compared, ignoring case, so "Autorun.Tgt" in any folder matches.
bool EndsWithTarget(const fs::path& path) {
    return UpperAscii(path.filename().string()) == "AUTORUN.TGT";
}

// Opens what PATH names the way the player would, into `session`; `source` tells where the
// project came from (a package is read from its unpacked target file).
bool OpenForInfo(const fs::path& path, ProjectSession& session, ProjectSource& source) {
    // Passing `ec` makes filesystem errors count as "does not exist" or "not a folder" instead of
    // throwing.
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        ReportFileError(ErrorCode::ProjectOpen, path.string(), ENOENT);
        return false;
    }
    // For a folder, ChooseProjectSource decides the source.
    if (fs::is_directory(path, ec)) {
        session.ProjectFolder = path.string();
        session.Source = ChooseProjectSource(session.ProjectFolder);
        if (session.Source == ProjectSource::Package) {
            // A folder has no package; report the target file that is missing.
            session.Source = ProjectSource::TargetFile;
        }
        source = session.Source;
        return OpenProject(session, "", TemporaryFolder());
    }
    // For a file, its folder is the project folder. A file named autorun.tgt is read as a target
    // file; any other file is treated as an executable with an appended package, and only then is
    // its path passed to OpenProject.
    session.ProjectFolder = path.parent_path().string();
    if (EndsWithTarget(path)) {
        session.Source = source = ProjectSource::TargetFile;
        return OpenProject(session, "", TemporaryFolder());
    }
    session.Source = source = ProjectSource::Package;
    return OpenProject(session, path.string(), TemporaryFolder());
}

int Info(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    ProjectSession session;
    // `source` is only used when opening succeeds, and every successful path through OpenForInfo
    // sets it.
    ProjectSource source = ProjectSource::SourceFiles;
    const bool opened = OpenForInfo(fs::absolute(args[0]), session, source);
    if (opened) {
        out << ProjectInfoJson(source, session.Project);
    }
    // Cleanup runs whether or not the open succeeded.
    session.Cleanup.RemoveAll();
    return opened ? 0 : 1;
}

int Package(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    PackNotes notes;
    // The arguments arrive as PROJECT PLAYER OUT, and WritePackage takes the player first, hence
    // the order 1, 0, 2.
    const bool written = WritePackage(args[1], args[0], args[2], &notes);
    for (const PackNotes::Entry& entry : notes.LeftOut) {
        err << "carvelle-tool: left out \"" << entry.Path << "\": " << entry.Why << ".\n";
    }
    return written ? 0 : 1;
}

int Extract(const std::vector<std::string>& args, std::ostream&, std::ostream&) {
    const fs::path exe = args[0];
    const fs::path destination = args[1];
    // A StreamError thrown inside the lambda carries the reason. GuardedFile is given ProjectOpen
    // and the executable's path for its report, while a folder failure is reported directly and
    // returns false.
    const bool extracted = GuardedFile(ErrorCode::ProjectOpen, exe.string(), [&] {
        FileStream stream;
        if (!stream.Open(exe, FileStream::Mode::Read)) {
            throw StreamError("cannot open", stream.OpenError());
        }
        std::uint64_t offset = 0;
        // A false result from ReadPackageOffset means the executable carries no package.
        if (!ReadPackageOffset(stream, offset)) {
            throw StreamError("no package appended");
        }
        std::error_code ec;
        // Missing parent folders are created too, and an existing destination is not an error.
        fs::create_directories(destination, ec);
        if (ec) {
            ReportFileError(ErrorCode::PackageFolderCreate, destination.string(), ec.value());
            return false;
        }
        CleanupList created; // what is extracted stays
        return ExtractTree(stream, destination, created, exe.string());
    });
    return extracted ? 0 : 1;
}

// The index of the named page, reporting a name the project does not have.
bool FindNamedPage(const ProjectSession& session, const std::string& name, std::size_t& index) {
    // A negative index from FindPageByName means the name was not found.
    const int found = FindPageByName(session, name);
    if (found < 0) {
        ShowErrorBox("The project has no page named \"" + name + "\".");
        return false;
    }
    index = static_cast<std::size_t>(found);
    return true;
}

// Reads the named page of an opened project from where the player would find it.
bool ReadProjectPage(const ProjectSession& session, const std::string& name, TPage& page) {
    std::size_t index = 0;
    if (!FindNamedPage(session, name, index)) {
        return false;
    }
    // The page is read from whatever source OpenForInfo chose: source files, target file or
    // package.
    return ReadEntryPage(session, index, page);
}

int Page(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    TPage page;
    bool read = false;
    // With one argument the path is a single page file; with two it is a project and a page name.
    if (args.size() == 1) {
        read = ReadPageFile(fs::absolute(args[0]).string(), page);
    } else {
        ProjectSession session;
        ProjectSource source = ProjectSource::SourceFiles;
        read = OpenForInfo(fs::absolute(args[0]), session, source) &&
               ReadProjectPage(session, args[1], page);
        session.Cleanup.RemoveAll();
    }
    if (read) {
        out << PageJson(page);
    }
    return read ? 0 : 1;
}

int Render(const std::vector<std::string>& args, std::ostream&, std::ostream&) {
    ProjectSession session;
    ProjectSource source = ProjectSource::SourceFiles;
    bool rendered = false;
    std::size_t index = 0;
    if (OpenForInfo(fs::absolute(args[0]), session, source) &&
        FindNamedPage(session, args[1], index)) {
        {
            ui::TAutoRunForm form(session);
            // If the page fails to load, `rendered` stays false and this function shows no message
            // of its own.
            if (form.LoadPage(index, ui::TAutoRunForm::LoadMode::Whole)) {
                const QImage image = ui::RenderPageWindow(form);
                // The image is saved as PNG whatever extension the output name has.
                rendered = image.save(QString::fromStdString(args[2]), "PNG");
                if (!rendered) {
                    ShowErrorBox("\"" + args[2] + "\" could not be written.");
                }
            }
        }
    }
    session.Cleanup.RemoveAll();
    return rendered ? 0 : 1;
}

int Target(const std::vector<std::string>& args, std::ostream&, std::ostream&) {
    const std::string folder = fs::absolute(args[0]).string();
    ProjectHeader header;
    // The project file and every page file are read from the source folder under the given project
    // folder.
    if (!ReadProjectFile(folder + kSourceFolderName + "\\" + kSourceFileName, header)) {
        return 1;
    }
    // WriteTargetFile calls the lambda with each page's index. It reads that page's "<name>.pg"
    // source and writes it into the target stream, returning false if either step fails.
    const bool written = WriteTargetFile(folder, header, [&](Stream& stream, std::size_t index) {
        TPage page;
        return ReadPageFile(folder + kSourceFolderName + "\\" + header.Pages[index].Name + ".pg",
                            page) &&
               WritePage(stream, page);
    });
    return written ? 0 : 1;
}

int Sample(const std::vector<std::string>& args, std::ostream&, std::ostream&) {
    return WriteSampleProject(fs::absolute(args[0]).string()) ? 0 : 1;
}

// The counts are of the arguments after the command name.
struct Command {
    std::size_t minArguments;
    std::size_t maxArguments;
    std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)> run;
};

} // namespace

int RunToolCommand(const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err) {
    // The table is built once. "new" accepts up to 64 arguments for its repeatable options,
    // publish needs 3 to 5, and stamp needs 1 to 9.
    static const std::map<std::string, Command> commands{
        {"info", {1, 1, Info}},       {"package", {3, 3, Package}},
        {"extract", {2, 2, Extract}}, {"page", {1, 2, Page}},
        {"target", {1, 1, Target}},   {"sample", {1, 1, Sample}},
        {"render", {3, 3, Render}},   {"new", {1, 64, NewProjectCommand}},
        {"publish", {3, 5, Publish}}, {"stamp", {1, 9, Stamp}},
        {"version", {1, 1, Version}},
    };
    if (arguments.empty()) {
        err << kUsage << kNewProjectUsage;
        return 2;
    }
    const auto it = commands.find(arguments[0]);
    // The command name is not counted, so "page demo Main" has a count of 2.
    const std::size_t count = arguments.size() - 1;
    if (it == commands.end() || count < it->second.minArguments ||
        count > it->second.maxArguments) {
        err << kUsage << kNewProjectUsage;
        return 2;
    }
    const int result = it->second.run({arguments.begin() + 1, arguments.end()}, out, err);
    // A handler returns 2 for a usage error after writing its own reason. Only the general usage
    // follows it, not the new command's.
    if (result == 2) {
        err << kUsage;
    }
    return result;
}

} // namespace carvelle::tool
