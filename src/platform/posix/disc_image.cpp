/*
 * Publishes a project folder as an ISO image or onto an optical disc through the xorriso program.
 * The project walk feeds DiscTreeScript, which writes mkdir and map commands into a temporary
 * options file. TreeArguments adds the naming options that point xorriso at that file. RunWriter
 * starts xorriso, polls it for progress and cancel, and turns a failure into an error box with
 * xorriso's complaints. The QTemporaryFile must stay alive until xorriso has ended.
 */
#include "platform/disc_image.h"

#include "common/error_codes.h"
#include "common/error_report.h"
#include "project/tree_walk.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <cctype>
#include <optional>
#include <system_error>

namespace carvelle {

namespace fs = std::filesystem;

namespace {

const QString kProgram = QStringLiteral("xorriso");
// How often the running writer is checked for an end, a cancel and progress.
constexpr int kPollMilliseconds = 100;

QString Native(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// A word of an xorriso options file: in double quotes, every byte that is not plain printable
// ASCII, and the quote and the backslash, written as a backslash code.
std::string QuotedWord(const std::string& word) {
    static const char* const kHex = "0123456789abcdef";
    std::string quoted = "\"";
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        // Example: "é" in UTF-8 (bytes 0xC3 0xA9) becomes \xc3\xa9, and a double quote becomes
        // \x22; xorriso decodes these because the arguments enable backslash codes in double
        // quotes.
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Lists what the project walk meets as xorriso commands: the medium gets exactly the folders
// and regular files a folder publish copies, never a link, pipe or device node.
class DiscTreeScript final : public TreeVisitor {
public:
    void EnterFolder(const fs::path& folder) override {
        // isoPath_ mirrors the walk's nesting, so each EnterFolder must be matched by a
        // LeaveFolder for the paths to stay right.
        isoPath_.push_back(folder.filename().string());
        // Every folder gets its own -mkdir, so even an empty folder appears on the medium.
        text_ += "-mkdir " + QuotedWord(IsoPath()) + "\n";
    }
    void LeaveFolder() override { isoPath_.pop_back(); }
    void File(const fs::path& file) override {
        // A link the walk follows goes in as the file it leads to.
        std::error_code ec;
        // For a link, the source becomes its resolved target, so xorriso copies the contents
        // rather than a link.
        const fs::path real =
            fs::is_symlink(fs::symlink_status(file, ec)) ? fs::canonical(file, ec) : file;
        isoPath_.push_back(file.filename().string());
        // Example: with "Media" entered and file "a.wmv", the command maps the file's disk path to
        // "/Media/a.wmv"; the file's name is pushed only for this one line.
        text_ += "-map " + QuotedWord(real.string()) + " " + QuotedWord(IsoPath()) + "\n";
        isoPath_.pop_back();
    }
    const std::string& Text() const { return text_; }

private:
    std::string IsoPath() const {
        std::string path;
        for (const std::string& name : isoPath_) {
            path += "/" + name;
        }
        return path;
    }

    std::vector<std::string> isoPath_;
    std::string text_;
};

// The arguments that lay the project folder's tree on the medium xorriso writes to, through an
// options file (a large tree would not fit on a command line) that `script` keeps.
std::optional<QStringList> TreeArguments(const fs::path& projectFolder,
                                         const std::string& volumeName,
                                         const std::vector<fs::path>& leaveOut,
                                         QTemporaryFile& script) {
    DiscTreeScript tree;
    TreeWalkRules rules;
    rules.ErrorCode = ErrorCode::PublishFolderWrite;
    rules.LeavePlayerOut = false;
    // WriteDiscImage passes its image and ".part" paths here, so an output inside the project
    // folder never lands on the medium itself.
    rules.LeaveOut = leaveOut;
    try {
        // A walk failure arrives as ReportedFailure, already reported, and becomes nullopt here.
        WalkTree(projectFolder, tree, rules);
    } catch (const ReportedFailure&) {
        return std::nullopt;
    }
    const QByteArray text = QByteArray::fromStdString(tree.Text());
    // The commands must be flushed before xorriso reads the file by name; QTemporaryFile removes
    // it when `script` is destroyed.
    if (!script.open() || script.write(text) != text.size() || !script.flush()) {
        ShowErrorBox("\"" + script.fileName().toStdString() + "\", " +
                     script.errorString().toStdString());
        return std::nullopt;
    }
    // The names reach xorriso as UTF-8 whatever the locale; in a plain "C" locale it would
    // otherwise write "_" for every other letter into the Joliet names Windows reads.
    return QStringList{QStringLiteral("-local_charset"),
                       QStringLiteral("UTF-8"),
                       QStringLiteral("-volid"),
                       QString::fromStdString(volumeName),
                       QStringLiteral("-joliet"),
                       QStringLiteral("on"),
                       QStringLiteral("-rockridge"),
                       QStringLiteral("on"),
                       QStringLiteral("-compliance"),
                       QStringLiteral("joliet_long_names"),
                       QStringLiteral("-follow"),
                       QStringLiteral("off"),
                       QStringLiteral("-backslash_codes"),
                       QStringLiteral("in_double_quotes"),
                       QStringLiteral("-options_from_file"),
                       script.fileName()};
}

// What xorriso complained of, for the error box: its own complaints, without the closing
// line that only says it gave up.
QString Complaints(const QString& output) {
    // Example: a " : SORRY : " line is kept, but a " : FAILURE : " line containing " : aborting :
    // " is dropped; with no such lines, the last non-empty line is shown.
    QStringList complaints;
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const bool complaint = line.contains(QLatin1String(" : FAILURE : ")) ||
                               line.contains(QLatin1String(" : SORRY : ")) ||
                               line.contains(QLatin1String(" : FATAL : "));
        if (complaint && !line.contains(QLatin1String(" : aborting : "))) {
            complaints << line.trimmed();
        }
    }
    if (complaints.isEmpty()) {
        const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return lines.isEmpty() ? QString() : lines.back().trimmed();
    }
    return complaints.join(QLatin1Char(' '));
}

// Runs xorriso until it ends or the user cancels; `measure` tells how far it got.
PublishResult RunWriter(const QStringList& arguments, const std::string& what, Progress& progress,
                        const std::function<std::uint64_t()>& measure) {
    QProcess process;
    // Both output streams are merged into one text for Complaints, and input comes from the null
    // device so xorriso never waits on a prompt.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // -no_rc must come first for xorriso to skip its startup files, so only these arguments decide
    // what it does.
    process.start(kProgram, QStringList{QStringLiteral("-no_rc")} + arguments);
    if (!process.waitForStarted()) {
        ShowErrorBox("The program \"xorriso\" could not be started to write \"" + what +
                     "\". Is it installed?");
        return PublishResult::Failed;
    }
    QString output;
    while (!process.waitForFinished(kPollMilliseconds)) {
        output += QString::fromLocal8Bit(process.readAll());
        if (process.state() == QProcess::NotRunning) {
            break;
        }
        if (progress.Cancelled()) {
            process.terminate();
            // A cancel first asks xorriso to stop and gives it 3 seconds before killing it.
            if (!process.waitForFinished(3000)) {
                process.kill();
                process.waitForFinished();
            }
            return PublishResult::Cancelled;
        }
        progress.SetDone(measure());
    }
    output += QString::fromLocal8Bit(process.readAll());
    // A cancel seen after xorriso ended still counts as cancelled, even if the write succeeded.
    if (progress.Cancelled()) {
        return PublishResult::Cancelled;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ShowErrorBox("xorriso could not write \"" + what +
                     "\": " + Complaints(output).toStdString());
        return PublishResult::Failed;
    }
    // Success fills the bar, since measure() can stay below the total; a burner always reports 0.
    progress.SetDone(progress.Total());
    return PublishResult::Done;
}

} // namespace

std::string DiscVolumeName(const std::string& title) {
    std::string name;
    for (const char c : title) {
        // Example: "My Menu 2!" gives "MY_MENU_2_"; anything past 32 characters is dropped.
        if (name.size() == 32) {
            break;
        }
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of 0x80 and above, such as accented Windows-1252 letters, become "_" even where
        // the locale calls them letters.
        name += std::isalnum(byte) && byte < 0x80 ? static_cast<char>(std::toupper(byte)) : '_';
    }
    // A title that yields only underscores, such as "éé" giving "__", falls back to the same
    // default as an empty one.
    return name.find_first_not_of('_') == std::string::npos ? "CARVELLE" : name;
}

bool DiscWriterPresent() {
    return !QStandardPaths::findExecutable(kProgram).isEmpty();
}

PublishResult WriteDiscImage(const fs::path& projectFolder, const fs::path& output,
                             const std::string& volumeName, Progress* progress) {
    Progress none;
    // Without a caller's meter, a local Progress takes the updates.
    Progress& meter = progress ? *progress : none;
    fs::path temporary = output;
    // Example: "menu.iso" is written as "menu.iso.part"; a stale one from an earlier run is
    // removed first.
    temporary += ".part";
    std::error_code ec;
    fs::remove(temporary, ec);
    meter.SetTotal(MeasureTree(projectFolder, false));
    QTemporaryFile script;
    const auto tree = TreeArguments(projectFolder, volumeName, {output, temporary}, script);
    if (!tree) {
        return PublishResult::Failed;
    }
    const QStringList arguments =
        QStringList{QStringLiteral("-abort_on"), QStringLiteral("FAILURE"),
                    QStringLiteral("-outdev"), QStringLiteral("stdio:") + Native(temporary)} +
        *tree;
    const PublishResult result =
        RunWriter(arguments, output.string(), meter, [&temporary]() -> std::uint64_t {
            std::error_code sizeError;
            // A missing or unreadable ".part" file counts as 0 bytes.
            const auto size = fs::file_size(temporary, sizeError);
            return sizeError ? 0 : size;
        });
    if (result == PublishResult::Done) {
        // The finished image replaces any older one at `output` only now, so the old image stays
        // until the new one is complete.
        fs::rename(temporary, output, ec);
        if (ec) {
            ReportFileError(ErrorCode::PublishFolderWrite, output.string(), ec.value());
        }
    }
    // After a failed rename, ec is set, so the ".part" file is removed and Done becomes Failed;
    // Cancelled and Failed pass through unchanged.
    if (result != PublishResult::Done || ec) {
        fs::remove(temporary, ec);
        return result == PublishResult::Done ? PublishResult::Failed : result;
    }
    return result;
}

std::vector<std::string> DiscDrives() {
    std::vector<std::string> drives;
    if (!DiscWriterPresent()) {
        return drives;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(kProgram, {QStringLiteral("-no_rc"), QStringLiteral("-devices")});
    // A device scan that hangs is killed after 15 seconds and gives no drives.
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished();
        return drives;
    }
    // "0  -dev '/dev/sr0' rwrw-- :  'Vendor' 'Model'"
    static const QRegularExpression device(QStringLiteral("-dev '([^']+)'"));
    const QString text = QString::fromLocal8Bit(process.readAll());
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Only lines with a quoted -dev path count; the regular expression is built once for all
        // calls.
        const QRegularExpressionMatch match = device.match(line);
        if (match.hasMatch()) {
            drives.push_back(match.captured(1).toStdString());
        }
    }
    return drives;
}

PublishResult BurnDisc(const fs::path& projectFolder, const std::string& drive,
                       const std::string& volumeName, Progress* progress) {
    Progress none;
    Progress& meter = progress ? *progress : none;
    meter.SetTotal(MeasureTree(projectFolder, false));
    QTemporaryFile script;
    const auto tree = TreeArguments(projectFolder, volumeName, {}, script);
    if (!tree) {
        return PublishResult::Failed;
    }
    // "-blank as_needed" erases the disc only if it is not already blank, and "-commit" then
    // writes the session to the drive.
    const QStringList arguments =
        QStringList{QStringLiteral("-abort_on"), QStringLiteral("FAILURE"),
                    QStringLiteral("-outdev"),   QString::fromStdString(drive),
                    QStringLiteral("-blank"),    QStringLiteral("as_needed")} +
        *tree + QStringList{QStringLiteral("-commit")};
    // A burner tells nothing measurable from outside; the bar moves when it ends.
    return RunWriter(arguments, drive, meter, [] { return std::uint64_t{0}; });
}

} // namespace carvelle
