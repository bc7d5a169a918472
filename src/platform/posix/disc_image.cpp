#include "platform/disc_image.h"

#include "common/error_codes.h"
#include "common/error_report.h"
#include "project/tree_walk.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cctype>
#include <system_error>

namespace carvelle {

namespace fs = std::filesystem;

namespace {

const QString kProgram = QStringLiteral("xorriso");
constexpr int kPollMilliseconds = 100;

QString Native(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// The arguments that lay the project folder's tree on the medium xorriso writes to.
QStringList TreeArguments(const fs::path& projectFolder, const std::string& volumeName,
                          const std::vector<fs::path>& leaveOut) {
    // The names reach xorriso as UTF-8 whatever the locale; in a plain "C" locale it would
    // otherwise write "_" for every other letter into the Joliet names Windows reads.
    QStringList arguments{QStringLiteral("-local_charset"), QStringLiteral("UTF-8"),
                          QStringLiteral("-volid"),         QString::fromStdString(volumeName),
                          QStringLiteral("-joliet"),        QStringLiteral("on"),
                          QStringLiteral("-rockridge"),     QStringLiteral("on"),
                          QStringLiteral("-compliance"),    QStringLiteral("joliet_long_names"),
                          QStringLiteral("-not_leaf"),      QStringLiteral("AutoRunSource")};
    if (!leaveOut.empty()) {
        arguments << QStringLiteral("-not_paths");
        for (const fs::path& path : leaveOut) {
            arguments << Native(path);
        }
        arguments << QStringLiteral("--");
    }
    arguments << QStringLiteral("-map") << Native(projectFolder) << QStringLiteral("/");
    return arguments;
}

// The last complaint xorriso made, for the error box.
QString LastComplaint(const QString& output) {
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->contains(QLatin1String("FAILURE")) || it->contains(QLatin1String("SORRY")) ||
            it->contains(QLatin1String("FATAL"))) {
            return it->trimmed();
        }
    }
    return lines.isEmpty() ? QString() : lines.back().trimmed();
}

// Runs xorriso until it ends or the user cancels; `measure` tells how far it got.
PublishResult RunWriter(const QStringList& arguments, const std::string& what, Progress& progress,
                        const std::function<std::uint64_t()>& measure) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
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
            if (!process.waitForFinished(3000)) {
                process.kill();
                process.waitForFinished();
            }
            return PublishResult::Cancelled;
        }
        progress.SetDone(measure());
    }
    output += QString::fromLocal8Bit(process.readAll());
    if (progress.Cancelled()) {
        return PublishResult::Cancelled;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ShowErrorBox("xorriso could not write \"" + what +
                     "\": " + LastComplaint(output).toStdString());
        return PublishResult::Failed;
    }
    progress.SetDone(progress.Total());
    return PublishResult::Done;
}

} // namespace

std::string DiscVolumeName(const std::string& title) {
    std::string name;
    for (const char c : title) {
        if (name.size() == 32) {
            break;
        }
        const auto byte = static_cast<unsigned char>(c);
        name += std::isalnum(byte) && byte < 0x80 ? static_cast<char>(std::toupper(byte)) : '_';
    }
    return name.find_first_not_of('_') == std::string::npos ? "CARVELLE" : name;
}

bool DiscWriterPresent() {
    return !QStandardPaths::findExecutable(kProgram).isEmpty();
}

PublishResult WriteDiscImage(const fs::path& projectFolder, const fs::path& output,
                             const std::string& volumeName, Progress* progress) {
    Progress none;
    Progress& meter = progress ? *progress : none;
    fs::path temporary = output;
    temporary += ".part";
    std::error_code ec;
    fs::remove(temporary, ec);
    meter.SetTotal(MeasureTree(projectFolder, false));
    const QStringList arguments =
        QStringList{QStringLiteral("-abort_on"), QStringLiteral("FAILURE"),
                    QStringLiteral("-outdev"), QStringLiteral("stdio:") + Native(temporary)} +
        TreeArguments(projectFolder, volumeName, {output, temporary});
    const PublishResult result =
        RunWriter(arguments, output.string(), meter, [&temporary]() -> std::uint64_t {
            std::error_code sizeError;
            const auto size = fs::file_size(temporary, sizeError);
            return sizeError ? 0 : size;
        });
    if (result == PublishResult::Done) {
        fs::rename(temporary, output, ec);
        if (ec) {
            ReportFileError(ErrorCode::PublishFolderWrite, output.string(), ec.value());
        }
    }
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
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished();
        return drives;
    }
    // "0  -dev '/dev/sr0' rwrw-- :  'Vendor' 'Model'"
    static const QRegularExpression device(QStringLiteral("-dev '([^']+)'"));
    const QString text = QString::fromLocal8Bit(process.readAll());
    for (const QString& line : text.split(QLatin1Char('\n'))) {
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
    const QStringList arguments =
        QStringList{QStringLiteral("-abort_on"), QStringLiteral("FAILURE"),
                    QStringLiteral("-outdev"),   QString::fromStdString(drive),
                    QStringLiteral("-blank"),    QStringLiteral("as_needed")} +
        TreeArguments(projectFolder, volumeName, {}) + QStringList{QStringLiteral("-commit")};
    // A burner tells nothing measurable from outside; the bar moves when it ends.
    return RunWriter(arguments, drive, meter, [] { return std::uint64_t{0}; });
}

} // namespace carvelle
