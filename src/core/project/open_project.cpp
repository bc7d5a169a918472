/*
 * Works out where a run's project lives and loads its header into the session. ChooseProjectSource
 * looks for the source project file, then the target file, and otherwise falls back to the package
 * appended to the executable. OpenProject reads from whichever source was chosen. For a package it
 * unpacks into a fresh temporary folder listed for cleanup, then points the session at that folder
 * as a target-file project.
 */
#include "open_project.h"

#include "common/error_codes.h"
#include "common/guarded.h"
#include "common/native_path.h"
#include "package.h"
#include "project_file.h"

#include <filesystem>
#include <system_error>

namespace carvelle {

namespace fs = std::filesystem;

namespace {

std::string SourceFilePath(const std::string& projectFolder) {
    return projectFolder + kSourceFolderName + "\\" + kSourceFileName;
}

std::string TargetFilePath(const std::string& projectFolder) {
    return projectFolder + "\\" + kTargetFileName;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as present. On error
    // it leaves a status that exists() rejects, so the answer is false.
    return fs::exists(fs::symlink_status(path, ec));
}

bool ReadTargetFile(ProjectSession& session) {
    const fs::path path = FindNativePath(TargetFilePath(session.ProjectFolder));
    return GuardedFile(ErrorCode::ProjectOpen, path.string(), [&] {
        FileStream stream;
        if (!stream.Open(path, FileStream::Mode::Read)) {
            throw StreamError("cannot open", stream.OpenError());
        }
        if (!ReadProjectHeader(stream, session.Project)) {
            return false;
        }
        session.Project.TrailingByte = ReadByte(stream);
        return true;
    });
}

// The package is read from the running executable in place: nothing on Linux keeps the
// file from being read while it runs, so no copy of a possibly huge medium is made.
bool OpenPackage(ProjectSession& session, const std::string& executablePath,
                 const std::string& temporaryFolder) {
    const fs::path folder = ToNativePath(FreeExtractionFolder(temporaryFolder));
    std::error_code ec;
    // create_directory returns false without an error when the name already exists, for example
    // when another process takes it after FreeExtractionFolder looked. That case is reported as
    // EEXIST.
    if (!fs::create_directory(folder, ec)) {
        ReportError(ErrorCode::ExtractFolderCreate, ec ? ec.value() : EEXIST);
        return false;
    }
    // The folder is listed for cleanup before unpacking starts, so a partly unpacked folder is
    // still removed.
    session.Cleanup.AddFolder(folder.string());

    const fs::path executable = ToNativePath(executablePath);
    if (!ExtractAppendedTree(executable, folder, session.Cleanup)) {
        return false;
    }
    // The session switches to the new folder and the target file only after a complete unpack;
    // page reads then resolve against it.
    session.ProjectFolder = folder.string();
    session.Source = ProjectSource::TargetFile;
    return ReadTargetFile(session);
}

} // namespace

ProjectSource ChooseProjectSource(const std::string& projectFolder) {
    if (Exists(FindNativePath(SourceFilePath(projectFolder)))) {
        return ProjectSource::SourceFiles;
    }
    if (Exists(FindNativePath(TargetFilePath(projectFolder)))) {
        return ProjectSource::TargetFile;
    }
    return ProjectSource::Package;
}

std::string FreeExtractionFolder(const std::string& temporaryFolder) {
    // Names are tried in turn: with Carvelle0 and Carvelle1 taken, this returns Carvelle2.
    for (unsigned number = 0;; ++number) {
        const std::string candidate = temporaryFolder + "\\Carvelle" + std::to_string(number);
        if (!Exists(ToNativePath(candidate))) {
            return candidate;
        }
    }
}

bool OpenProject(ProjectSession& session, const std::string& executablePath,
                 const std::string& temporaryFolder) {
    switch (session.Source) {
    case ProjectSource::SourceFiles:
        return ReadProjectFile(SourceFilePath(session.ProjectFolder), session.Project);
    case ProjectSource::TargetFile:
        return ReadTargetFile(session);
    case ProjectSource::Package:
        return OpenPackage(session, executablePath, temporaryFolder);
    }
    // Reached only for a value outside the three named sources.
    return false;
}

} // namespace carvelle
