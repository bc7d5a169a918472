/*
 * Drives the build's executables from end-to-end tests. It runs carvelle-tool and other programs
 * as child processes with time limits, prepares program folders and environments, and builds sh
 * scripts that xvfb-run runs on a fresh X server. The script pieces share shell variables:
 * FindWindowLines leaves $win, $X and $Y, which ShotsUntilLines then reads, and it can write the
 * origin to a file that ReadOrigin later parses in the test. Screenshots taken by those scripts
 * are loaded, saved beside the build, and searched by colour thresholds for the designer's work
 * area and page corner.
 */
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <utility>
#include <vector>

namespace carvelle::e2e {

// CARVELLE_BIN is a string literal joined with "/" at compile time, so Bin("carvelle") gives
// CARVELLE_BIN/carvelle.
QString Bin(const char* name) {
    return QStringLiteral(CARVELLE_BIN "/") + QLatin1String(name);
}

// Checks the tools in the order given and returns only the first one not found on PATH, so the
// skip message names one tool even when several are missing; an empty list gives an empty string.
QString MissingTool(std::initializer_list<const char*> tools) {
    for (const char* tool : tools) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            return QLatin1String(tool);
        }
    }
    return {};
}

int RunTool(const QStringList& arguments, QString* errors) {
    QProcess process;
    process.start(Bin("carvelle-tool"), arguments);
    // On timeout the process is killed and waited for, so it is reaped before -1 is returned;
    // *errors is left untouched in that case.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    // Standard error is captured only when the caller supplies somewhere to put it.
    if (errors) {
        *errors = QString::fromLocal8Bit(process.readAllStandardError());
    }
    // A crash is not a NormalExit, so it also maps to -1, the same value as a timeout.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

Outcome RunOffscreen(const QString& program, const QStringList& arguments, const QString& folder,
                     const QProcessEnvironment& extra) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform needs no display, and CARVELLE_QUIT_AFTER_PAINT lets the player end
    // by itself so the wait can finish.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("CARVELLE_QUIT_AFTER_PAINT"), QStringLiteral("1"));
    // Inserted after the two defaults, so `extra` can override either of them.
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty()) {
        process.setWorkingDirectory(folder);
    }
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        // A default Outcome keeps exitCode -1 and empty output, which marks the timeout.
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

bool InstallPlayer(const QString& folder) {
    // QFile::copy fails if the target already exists, so a second call on the same folder returns
    // false.
    const QString player = folder + QStringLiteral("/autorun.exe");
    // Because of &&, the owner-only read/write/execute permissions are set only when the copy
    // succeeded.
    return QFile::copy(Bin("carvelle"), player) &&
           QFile::setPermissions(player, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool MakeDesignerProgram(const QString& program, const QString& defaultProject) {
    // mkpath also succeeds when the folder already exists; the designer is a symbolic link to this
    // build's binary, while Default.ico is a real copy. A failed step returns false and leaves
    // whatever was already created.
    if (!QDir().mkpath(program) ||
        !QFile::link(Bin("carvelle"), program + QStringLiteral("/carvelle")) ||
        !QFile::copy(Bin("Default.ico"), program + QStringLiteral("/Default.ico"))) {
        return false;
    }
    if (defaultProject.isEmpty()) {
        return true;
    }
    QFile ini(program + QStringLiteral("/Carvelle.ini"));
    return ini.open(QIODevice::WriteOnly) &&
           ini.write(QStringLiteral("[START]\r\nDefaultPath=%1\r\n").arg(defaultProject).toUtf8()) >
               0;
}

XOptions DesignerOptions(const QString& home, const QString& temporary) {
    XOptions options;
    // Xvfb reads this as width x height x depth.
    options.Screen = QStringLiteral("1280x900x24");
    // HOME, XDG_CONFIG_HOME and TMPDIR all point into the test's folders, so settings and
    // temporary files end up there.
    options.Environment.insert(QStringLiteral("HOME"), home);
    options.Environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                               home + QStringLiteral("/.config"));
    options.Environment.insert(QStringLiteral("TMPDIR"), temporary);
    return options;
}

XOptions DryRunOptions(const QString& dryRunFile, const QString& screen) {
    XOptions options;
    options.Screen = screen;
    options.Environment.insert(QStringLiteral("CARVELLE_DRY_RUN"), dryRunFile);
    return options;
}

namespace {

XRun RunOnce(const QString& script, const QStringList& arguments, const XOptions& options) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // xcb is set before options.Environment is merged in, so the options can still override it.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(options.Environment);
    QProcess process;
    process.setProcessEnvironment(environment);
    // Tests run side by side: xvfb-run's search for a free display starts at a random
    // number, so two of them rarely race for the same one.
    const int display = 100 + static_cast<int>(QRandomGenerator::global()->bounded(3000));
    // -a finds a free display starting from the -n number, and -s passes the screen spec to the
    // server. Next comes sh -c script with "sh" as $0, so the arguments become $1, $2 and so on;
    // for example, {a, b} gives $1=a and $2=b.
    process.start(QStandardPaths::findExecutable(QStringLiteral("xvfb-run")),
                  QStringList{QStringLiteral("-a"), QStringLiteral("-n"), QString::number(display),
                              QStringLiteral("-s"), QStringLiteral("-screen 0 ") + options.Screen,
                              QStringLiteral("sh"), QStringLiteral("-c"), script,
                              QStringLiteral("sh")} +
                      arguments);
    XRun run;
    // Finished is false on timeout; ExitCode then stays -1, as it also does when the shell
    // crashed.
    run.Finished = process.waitForFinished(options.TimeoutMs);
    if (!run.Finished) {
        process.kill();
        process.waitForFinished();
    }
    // Standard error is read even after a kill, so whatever xvfb-run wrote stays available for
    // diagnostics and for the retry check in RunUnderX.
    run.Errors = QString::fromLocal8Bit(process.readAllStandardError());
    if (run.Finished && process.exitStatus() == QProcess::NormalExit) {
        run.ExitCode = process.exitCode();
    }
    return run;
}

} // namespace

// Retries at most once; a second failure is returned as it is, Errors included.
XRun RunUnderX(const QString& script, const QStringList& arguments, const XOptions& options) {
    XRun run = RunOnce(script, arguments, options);
    // A server that lost the race for its display never ran the script: try once more.
    if (run.Errors.contains(QLatin1String("Xvfb failed to start"))) {
        run = RunOnce(script, arguments, options);
    }
    return run;
}

QString FindWindowLines(const QString& pattern, const QString& originFile, int seconds) {
    // timeout bounds xdotool's --sync wait to `seconds`, and getwindowgeometry --shell prints
    // assignments such as X= and Y= that eval turns into shell variables.
    QString lines = QStringLiteral("win=$(timeout %1 xdotool search --sync --onlyvisible --limit 1 "
                                   "--name '%2')\n"
                                   "eval $(xdotool getwindowgeometry --shell $win)\n")
                        .arg(seconds)
                        .arg(pattern);
    if (!originFile.isEmpty()) {
        // originFile is inserted as given, so callers pass it already quoted as a shell word, for
        // example "\"$1/origin.txt\"".
        lines += QStringLiteral("echo \"$X $Y\" > %1\n").arg(originFile);
    }
    return lines;
}

QString ShotsUntilLines(int x, int y, const QString& shot, const QString& format,
                        const QString& expected, int tries) {
    // Each try sleeps 0.5 s, shoots the root window and has ImageMagick's convert print `format`
    // for that shot, breaking on a match; 80 tries give up to 40 s, and the last shot stays in
    // `shot` even with no match. The final arg call replaces %4, %5 and %6 in one pass, so text
    // inside the inserted values is not itself read as a marker.
    return QStringLiteral("x=$((X + %1)); y=$((Y + %2))\n"
                          "for i in $(seq %3); do\n"
                          "  sleep 0.5\n"
                          "  import -window root %4\n"
                          "  [ \"$(convert %4 -format \"%5\" info:)\" = \"%6\" ] && break\n"
                          "done\n")
        .arg(x)
        .arg(y)
        .arg(tries)
        .arg(shot, format, expected);
}

// Returns nullopt when the file is missing, holds other than two words, or either word is not an
// integer. simplified() removes the trailing newline and repeated spaces, so "12 34\n" gives (12,
// 34).
std::optional<QPoint> ReadOrigin(const QString& file) {
    QFile origin(file);
    if (!origin.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QStringList words =
        QString::fromLatin1(origin.readAll()).simplified().split(QLatin1Char(' '));
    if (words.size() != 2) {
        return std::nullopt;
    }
    bool xOk = false;
    bool yOk = false;
    const QPoint at(words[0].toInt(&xOk), words[1].toInt(&yOk));
    if (!xOk || !yOk) {
        return std::nullopt;
    }
    return at;
}

void ExpectSampleMainPageOnScreen(const QString& start, const QString& scratch,
                                  const QStringList& extra, const char* keptName,
                                  const QString& whileShown) {
    // The emblem's middle is at (460, 140) in the page.
    const QString script =
        start + QLatin1Char('\n') +
        FindWindowLines(QStringLiteral("^Carvelle Sample CD"),
                        QStringLiteral("\"$1/origin.txt\"")) +
        ShotsUntilLines(460, 140, QStringLiteral("\"$1/screen.png\""),
                        QStringLiteral("%[fx:p{$x,$y}.b-p{$x,$y}.r>0.25]"), QStringLiteral("1")) +
        whileShown + QStringLiteral("\nkill $player; wait $player\n");
    // scratch becomes $1, so the origin file and screenshot land in it, and `extra` follow as $2
    // onward.
    const XRun run = RunUnderX(script, QStringList{scratch} + extra);
    ASSERT_TRUE(run.Finished) << "the run did not end";
    // When the window never appears, an empty "$X $Y" leaves fewer than two words, and ReadOrigin
    // rejects it just as it rejects a missing file.
    const auto origin = ReadOrigin(scratch + QStringLiteral("/origin.txt"));
    ASSERT_TRUE(origin) << "the main window never showed " << run.Errors.toStdString();
    const QImage screen = KeepScreenshot(scratch + QStringLiteral("/screen.png"), keptName);
    ASSERT_FALSE(screen.isNull()) << run.Errors.toStdString();
    // The emblem is blue in the middle, unlike the grey-blue gradient behind it.
    const QColor emblem = screen.pixelColor(*origin + QPoint(460, 140));
    // Blue must be above 200 and more than 60 above red; for example, (40, 90, 230) passes.
    EXPECT_GT(emblem.blue(), emblem.red() + 60) << emblem.name().toStdString();
    EXPECT_GT(emblem.blue(), 200) << emblem.name().toStdString();
}

// A null image, from a missing or unreadable file, is returned without saving; otherwise a copy is
// saved in the bin folder's parent under keptName, replacing any earlier one.
QImage KeepScreenshot(const QString& file, const char* keptName) {
    const QImage screen(file);
    if (!screen.isNull()) {
        screen.save(QStringLiteral(CARVELLE_BIN "/../") + QLatin1String(keptName));
    }
    return screen;
}

namespace {

// Pale yellowish: red and green above 240 and blue strictly between 200 and 235, so pure white
// (255, 255, 255) does not count.
bool IsWorkArea(const QColor& pixel) {
    return pixel.red() > 240 && pixel.green() > 240 && pixel.blue() > 200 && pixel.blue() < 235;
}

} // namespace

std::optional<QRect> DesignWorkArea(const QImage& screen) {
    // Count the work-area pixels in each row and each column across the whole screenshot.
    std::vector<int> rows(static_cast<std::size_t>(screen.height()));
    std::vector<int> columns(static_cast<std::size_t>(screen.width()));
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (IsWorkArea(screen.pixelColor(x, y))) {
                ++rows[static_cast<std::size_t>(y)];
                ++columns[static_cast<std::size_t>(x)];
            }
        }
    }
    // span gives the first and last index whose count exceeds 200, or (-1, -1) when none does, so
    // rows or columns with only a few scattered pale pixels are ignored.
    const auto span = [](const std::vector<int>& counts) {
        int first = -1;
        int last = -1;
        for (int i = 0; i < static_cast<int>(counts.size()); ++i) {
            if (counts[static_cast<std::size_t>(i)] > 200) {
                first = first < 0 ? i : first;
                last = i;
            }
        }
        return std::pair{first, last};
    };
    const auto [top, bottom] = span(rows);
    const auto [left, right] = span(columns);
    // Both corners are inclusive, so the width is right - left + 1.
    const QRect area(QPoint(left, top), QPoint(right, bottom));
    // A span shorter than 100 in either direction counts as not found.
    if (top < 0 || left < 0 || area.width() < 100 || area.height() < 100) {
        return std::nullopt;
    }
    return area;
}

std::optional<QPoint> DesignPageCorner(const QImage& screen) {
    const std::optional<QRect> area = DesignWorkArea(screen);
    if (!area) {
        return std::nullopt;
    }
    int top = -1;
    int left = -1;
    // Shrinks the area by 2 px at the top and left and by 40 px at the right and bottom.
    const QRect inner = area->adjusted(2, 2, -40, -40); // not the scroll bars
    // Scans rows from the top and stops at the first row holding any pixel that is not work area;
    // that row is the page's top.
    for (int y = inner.top(); y <= inner.bottom() && top < 0; ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            if (!IsWorkArea(screen.pixelColor(x, y))) {
                top = y;
                break;
            }
        }
    }
    // Scans columns from the left in the same way for the left edge; the two edges are found
    // separately and then combined into the corner.
    for (int x = inner.left(); x <= inner.right() && left < 0; ++x) {
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            if (!IsWorkArea(screen.pixelColor(x, y))) {
                left = x;
                break;
            }
        }
    }
    // A work area with nothing else inside it gives nullopt.
    if (top < 0 || left < 0) {
        return std::nullopt;
    }
    return QPoint(left, top);
}

// Polls every 100 ms, so it can return up to about 100 ms after the file appears or after `ms` has
// passed; an `ms` of zero still checks at least once.
bool WaitForFile(const QString& path, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(path)) {
        if (timer.elapsed() > ms) {
            return false;
        }
        QThread::msleep(100);
    }
    return true;
}

} // namespace carvelle::e2e
