/*
 * Reads and writes the project file's records by running the field sequences of project_fields.h
 * through a RecordReader or a RecordWriter. A whole project file is the header followed by one
 * trailing byte. Reading checks every page name after the header is read. Writing goes through
 * SafeFileWriter, so the existing file is replaced only after the whole header and byte have been
 * written.
 */
#include "project_file.h"

#include "common/error_codes.h"
#include "common/guarded.h"
#include "common/native_path.h"
#include "common/primitives.h"
#include "common/safe_file.h"
#include "page_name.h"
#include "project_fields.h"

namespace carvelle {

namespace {

std::string ReportedName(const std::string& fileName) {
    // The same native form ReadProjectFile reports, so messages name the file as it is found on
    // disk.
    return ToNativePath(fileName).string();
}

} // namespace

bool ReadInstaller(Stream& stream, TInstallWare& installer) {
    RecordReader io(stream);
    return fields::InstallerFields(io, installer);
}

bool WriteInstaller(Stream& stream, const TInstallWare& installer) {
    RecordWriter io(stream);
    return fields::InstallerFields(io, installer);
}

bool ReadSettings(Stream& stream, TSettings& settings) {
    RecordReader io(stream);
    return fields::SettingsBlockFields(io, settings);
}

bool WriteSettings(Stream& stream, const TSettings& settings) {
    RecordWriter io(stream);
    return fields::SettingsBlockFields(io, settings);
}

bool ReadProjectHeader(Stream& stream, ProjectHeader& header) {
    // The list is cleared first, so a read that fails before reaching the page list leaves it
    // empty rather than holding the previous project's pages.
    header.Pages.clear();
    RecordReader io(stream);
    if (!fields::ProjectHeaderFields(io, header)) {
        return false;
    }
    // Page files are named after their pages: a name like "../x" would reach outside.
    for (const TAutoFormInfo& page : header.Pages) {
        // The check runs only after the whole header has parsed. One unusable name throws and
        // fails the entire open, so no page of that project is used.
        if (!IsUsablePageName(page.Name)) {
            throw StreamError("page name is not a plain file name", cause::PageNameNotPlain);
        }
    }
    return true;
}

bool WriteProjectHeader(Stream& stream, const ProjectHeader& header) {
    RecordWriter io(stream);
    return fields::ProjectHeaderFields(io, header);
}

bool ReadProjectFile(const std::string& fileName, ProjectHeader& header) {
    const auto path = FindNativePath(fileName);
    return GuardedFile(ErrorCode::ProjectFileRead, path.string(), [&] {
        FileStream stream;
        if (!stream.Open(path, FileStream::Mode::Read)) {
            throw StreamError("cannot open", stream.OpenError());
        }
        if (!ReadProjectHeader(stream, header)) {
            return false;
        }
        // The trailing byte is kept so that WriteProjectFile writes it back unchanged.
        header.TrailingByte = ReadByte(stream);
        return true;
    });
}

bool WriteProjectFile(const std::string& fileName, const ProjectHeader& header) {
    return GuardedFile(ErrorCode::ProjectFileWrite, ReportedName(fileName), [&] {
        SafeFileWriter writer(ToNativePath(fileName));
        if (!writer.Open()) {
            throw StreamError("cannot create", writer.OpenError());
        }
        if (!WriteProjectHeader(writer.Stream(), header)) {
            return false;
        }
        WriteByte(writer.Stream(), header.TrailingByte);
        // Commit is the last step. An earlier return or throw leaves the existing project file
        // untouched.
        writer.Commit();
        return true;
    });
}

} // namespace carvelle
