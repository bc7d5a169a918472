#pragma once

// Starting the real executables as a user would: on a fresh X server, found by their window
// names and looked at through screenshots.
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

namespace carvelle::e2e {

// An executable of this build.
QString Bin(const char* name);

// The first of `tools` that is not installed; empty when all are.
QString MissingTool(std::initializer_list<const char*> tools);

// Runs carvelle-tool; its exit code, or -1 when it did not end within a minute.
int RunTool(const QStringList& arguments, QString* errors = nullptr);

struct Outcome {
    int exitCode = -1; // -1: crashed or did not end within two minutes
    QByteArray out;
    QByteArray err;
};

// Runs a program without a screen (offscreen, the player ending once its main page is painted),
// in `folder` when one is given, with `extra` added to the environment.
Outcome RunOffscreen(const QString& program, const QStringList& arguments,
                     const QString& folder = {}, const QProcessEnvironment& extra = {});

// Copies this build's player into `folder` as the medium's "autorun.exe".
bool InstallPlayer(const QString& folder);

struct XRun {
    bool Finished = false; // false: killed at the time limit
    int ExitCode = -1;
    QString Errors;
};

struct XOptions {
    QString Screen = QStringLiteral("1024x768x24");
    int TimeoutMs = 120000;
    // Added to this process's environment, where QT_QPA_PLATFORM is set to xcb.
    QProcessEnvironment Environment;
};

// A program folder of the test's own holding the designer, so the settings it writes are the
// test's: "Default.ico" beside it and "Carvelle.ini" naming `defaultProject` when not empty.
bool MakeDesignerProgram(const QString& program, const QString& defaultProject);

// The designer's run: a screen of 1280 x 900 and `home` as the user's home, so the settings and
// projects it finds and writes are the test's own.
XOptions DesignerOptions(const QString& home, const QString& temporary);

// A player whose shell calls are written to `dryRunFile` instead of being made.
XOptions DryRunOptions(const QString& dryRunFile, const QString& screen);

// Runs `script` under sh on a fresh X server with `arguments` as $1, $2, ...
XRun RunUnderX(const QString& script, const QStringList& arguments, const XOptions& options = {});

// Shell lines that wait up to `seconds` for a visible window whose name matches the extended
// regular expression `pattern`, leave its id in $win and its origin in $X and $Y, and write
// "X Y" to the file named by the shell word `originFile` when it is not empty.
QString FindWindowLines(const QString& pattern, const QString& originFile = {}, int seconds = 40);

// Shell lines, after FindWindowLines, that take a screenshot into `shot` every half second
// until ImageMagick's `format` for the pixel at (x, y) of the window (as $x, $y) gives
// `expected`, at most `tries` times.
QString ShotsUntilLines(int x, int y, const QString& shot, const QString& format,
                        const QString& expected, int tries = 80);

// The origin written by FindWindowLines.
std::optional<QPoint> ReadOrigin(const QString& file);

// The sample's player on a real X server, looked at through a screenshot of the screen: runs
// the shell line `start`, which starts it and leaves its process id in $player (the script's
// "$1" is `scratch`, "$2"... are `extra`), then takes screenshots until the emblem of the
// sample's main page shows (a pixel that neither the splash page nor the shared gradient has)
// or 40 s have passed, runs the shell lines `whileShown`, ends the player and checks the
// emblem's pixels. The screenshot is kept as `keptName`.
void ExpectSampleMainPageOnScreen(const QString& start, const QString& scratch,
                                  const QStringList& extra, const char* keptName,
                                  const QString& whileShown = {});

// A screenshot, also kept beside the build for a person to look at.
QImage KeepScreenshot(const QString& file, const char* keptName);

// The designer's work area, the pale field around the page being designed: the rows and
// columns mostly of its colour (icons elsewhere may hold a few such pixels).
std::optional<QRect> DesignWorkArea(const QImage& screen);

// The top-left corner of the page inside the work area: the first pixels, from the top and
// from the left, that are not the work area's (the page's shadow lies below and right).
std::optional<QPoint> DesignPageCorner(const QImage& screen);

// Waits up to `ms` for `path` to exist: a script running beside the test reached a step.
bool WaitForFile(const QString& path, int ms);

} // namespace carvelle::e2e

// Skips the test unless the named programs are installed (scripts/setup installs them).
#define CARVELLE_SKIP_WITHOUT(...)                                                                 \
    if (const QString missing = ::carvelle::e2e::MissingTool({__VA_ARGS__}); !missing.isEmpty())   \
    GTEST_SKIP() << missing.toStdString() << " is installed by scripts/setup"
