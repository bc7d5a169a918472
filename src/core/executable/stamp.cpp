/*
 * Reads the whole executable into memory and notes whether it is ELF, then reads the icon file. It
 * runs the icon plan (PE files only) and then the version-text plan, each through Edited over the
 * bytes the previous step produced. Nothing is written until every read and plan has succeeded.
 * Both outputs are then staged through SafeFileWriter and committed last, executable first, then
 * "autorun.ico". Every step runs inside About, so any failure comes out as a StampError naming the
 * file it concerns.
 */
#include "stamp.h"

#include "common/error_report.h"
#include "common/safe_file.h"
#include "elf_section.h"
#include "main_icon.h"
#include "pe_writer.h"

#include <cerrno>
#include <functional>
#include <new>
#include <vector>

namespace carvelle {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs `body`, turning whatever it raises into a StampError about `file`.
template <typename Body> void About(const fs::path& file, Body&& body) {
    try {
        body();
    } catch (const StampError&) {
        throw;
    } catch (const StreamError& error) {
        // A stream error that carries no system code is reported as an end-of-file error, which is
        // what a short read gives.
        throw StampError(
            file, FileErrorText(error.SystemError() != 0 ? error.SystemError() : cause::EndOfFile));
    } catch (const std::bad_alloc&) {
        throw StampError(file, FileErrorText(ENOMEM));
    } catch (const std::exception& error) {
        throw StampError(file, error.what());
    }
}

// The plan reads from a TFile over the given bytes, and the result is the whole file after the
// edit. When two plans run one after the other, the second plans against the first's output, so
// the offsets it finds match the bytes it edits.
Bytes Edited(const Bytes& bytes, const std::function<PeEdit(TFile&)>& plan) {
    MemoryStream source(bytes);
    TFile file(source);
    const PeEdit edit = plan(file);
    MemoryStream out;
    WriteEditedExecutable(file, edit, out);
    return out.Bytes();
}

void Write(SafeFileWriter& writer, const fs::path& file, const Bytes& bytes) {
    About(file, [&] {
        if (!writer.Open()) {
            throw EFileError(writer.OpenError());
        }
        writer.Stream().Write(bytes.data(), bytes.size());
    });
}

} // namespace

StampError::StampError(const fs::path& file, const std::string& what)
    : std::runtime_error("\"" + file.string() + "\", " + what), file_(file) {}

void StampExecutable(const fs::path& executable, const std::optional<fs::path>& iconFile,
                     const std::optional<VersionStrings>& texts) {
    Bytes bytes;
    bool elf = false;
    About(executable, [&] {
        TFile file(executable, TFile::OpenExisting, TFile::AccessRead, TFile::ShareRead);
        bytes = file.ReadBlock(file.Size());
        MemoryStream stream(bytes);
        TFile read(stream);
        elf = IsElfFile(read);
    });
    Bytes icon;
    if (iconFile) {
        About(*iconFile, [&] { icon = ReadIconFileForStamping(*iconFile); });
    }
    // Kept so an unchanged result can be detected; with no version texts and an ELF file, for
    // example, the executable is neither checked nor rewritten.
    const Bytes original = bytes;
    About(executable, [&] {
        if (iconFile && !elf) {
            bytes = Edited(bytes, [&](TFile& file) { return PlanMainIcon(file, icon); });
        }
        if (texts) {
            bytes = Edited(bytes, [&](TFile& file) {
                return PlanVersionStrings(file, texts->CompanyName, texts->FileDescription,
                                          texts->LegalCopyright);
            });
        }
    });
    const bool executableChanges = bytes != original;
    if (executableChanges) {
        // Checked before anything is written, so a read-only executable is refused before
        // "autorun.ico" is staged.
        About(executable, [&] { CheckWritable(executable); });
    }
    // Both new files are whole before either replaces its old one.
    const fs::path mediumIcon = executable.parent_path() / "autorun.ico";
    SafeFileWriter iconWriter(mediumIcon);
    if (iconFile && elf) {
        Write(iconWriter, mediumIcon, icon);
    }
    SafeFileWriter executableWriter(executable);
    if (executableChanges) {
        Write(executableWriter, executable, bytes);
        executableWriter.KeepTargetPermissions();
        // Committed only after both Write calls have succeeded, so a failed write leaves both old
        // files in place.
        About(executable, [&] { executableWriter.Commit(); });
    }
    if (iconFile && elf) {
        About(mediumIcon, [&] { iconWriter.Commit(); });
    }
}

} // namespace carvelle
