// A published medium carries the player's Qt in its hidden ".carvelle" folder: it plays on a
// desktop without Qt, and where Qt is installed it still loads its own.
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

namespace {

using carvelle::e2e::RunTool;

// What every medium carries, and what only a medium with a web browser or Flash object does.
const char* const kBaseFiles[] = {
    ".carvelle/lib/libQt6Core.so.6",
    ".carvelle/lib/libQt6Widgets.so.6",
    ".carvelle/lib/libQt6XcbQpa.so.6",
    ".carvelle/lib/libicuuc.so.72",
    ".carvelle/lib/libQt6Multimedia.so.6",
    ".carvelle/plugins/platforms/libqxcb.so",
    ".carvelle/plugins/imageformats/libqjpeg.so",
    ".carvelle/qt.rcc",
    ".carvelle/licenses/libqt6core6",
    ".carvelle/licenses/libicu72",
    ".carvelle/licenses/common-licenses/LGPL-3",
};
const char* const kBrowserFiles[] = {
    ".carvelle/lib/libQt6WebEngineCore.so.6",
    ".carvelle/libexec/QtWebEngineProcess",
    ".carvelle/resources/qtwebengine_resources.pak",
    ".carvelle/licenses/libqt6webenginecore6",
};

class CarriedQtTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFileInfo::exists(carvelle::e2e::Bin("carried/base/.carvelle"))) {
            GTEST_SKIP() << "this build carries no Qt: patchelf is installed by scripts/setup";
        }
    }
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }

    // The bundled sample (it holds a web browser object) published as a folder.
    void PublishSample(const QString& folder) {
        ASSERT_EQ(RunTool({QStringLiteral("sample"), Path(QStringLiteral("cd"))}), 0);
        QString errors;
        ASSERT_EQ(RunTool({QStringLiteral("publish"), Path(QStringLiteral("cd")),
                           QStringLiteral("--folder"), folder},
                          &errors),
                  0)
            << errors.toStdString();
    }
};

TEST_F(CarriedQtTest, PublishCarriesTheWebEngineOnlyForBrowserPages) {
    // A new project as the wizard makes it holds no browser or Flash object.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("plain")));
    ASSERT_EQ(RunTool({QStringLiteral("new"), Path(QStringLiteral("plain"))}), 0);
    QString errors;
    ASSERT_EQ(RunTool({QStringLiteral("publish"), Path(QStringLiteral("plain")),
                       QStringLiteral("--folder"), Path(QStringLiteral("plain-medium"))},
                      &errors),
              0)
        << errors.toStdString();
    const QDir plain(Path(QStringLiteral("plain-medium")));
    for (const char* file : kBaseFiles) {
        EXPECT_TRUE(plain.exists(QLatin1String(file))) << file;
    }
    for (const char* file : kBrowserFiles) {
        EXPECT_FALSE(plain.exists(QLatin1String(file))) << file;
    }
    EXPECT_FALSE(plain.exists(QStringLiteral(".carvelle/lib/libQt6WebEngineWidgets.so.6")));
    // What every desktop has stays the system's.
    for (const char* file :
         {"libc.so.6", "libstdc++.so.6", "libX11.so.6", "libxcb.so.1", "libGL.so.1", "libEGL.so.1",
          "libfontconfig.so.1", "libfreetype.so.6", "libdbus-1.so.3", "libglib-2.0.so.0"}) {
        EXPECT_FALSE(plain.exists(QStringLiteral(".carvelle/lib/") + QLatin1String(file))) << file;
    }

    PublishSample(Path(QStringLiteral("sample-medium")));
    const QDir sample(Path(QStringLiteral("sample-medium")));
    for (const char* file : kBrowserFiles) {
        EXPECT_TRUE(sample.exists(QLatin1String(file))) << file;
    }
    EXPECT_TRUE(QFileInfo(sample.filePath(QStringLiteral(".carvelle/libexec/QtWebEngineProcess")))
                    .isExecutable());
    // ICU's data: trimmed where only Qt asks for it, whole where Chromium does.
    const QString icuData = QStringLiteral(".carvelle/lib/libicudata.so.72");
    const qint64 trimmed = QFileInfo(carvelle::e2e::Bin("carried/base/") + icuData).size();
    const qint64 whole = QFileInfo(carvelle::e2e::Bin("carried/browser/") + icuData).size();
    EXPECT_LT(trimmed, whole);
    EXPECT_EQ(QFileInfo(plain.filePath(icuData)).size(), trimmed);
    EXPECT_EQ(QFileInfo(sample.filePath(icuData)).size(), whole);
}

// Qt is installed here too: what is tested must be what ships, so the running player's mapped
// Qt libraries and platform plugin must be the medium's own.
TEST_F(CarriedQtTest, MediumOnAMachineWithQtLoadsItsOwnQt) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import");
    const QString medium = Path(QStringLiteral("medium"));
    PublishSample(medium);
    carvelle::e2e::ExpectSampleMainPageOnScreen(
        QStringLiteral("\"$2/autorun.sh\" & player=$!"), dir.path(), {medium},
        "carried-qt-host-screen.png",
        QStringLiteral("grep -E 'libQt6|/plugins/' /proc/$player/maps | awk '{print $6}' "
                       "| sort -u > \"$1/maps.txt\""));
    QFile maps(Path(QStringLiteral("maps.txt")));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QStringList mapped =
        QString::fromLocal8Bit(maps.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString carried = QFileInfo(medium).canonicalFilePath() + QStringLiteral("/.carvelle/");
    for (const char* name :
         {"lib/libQt6Core.so.6", "lib/libQt6Gui.so.6", "plugins/platforms/libqxcb.so"}) {
        EXPECT_TRUE(mapped.contains(carried + QLatin1String(name))) << name;
    }
    for (const QString& file : mapped) {
        EXPECT_TRUE(file.startsWith(carried)) << file.toStdString();
    }
}

// The single executable starts with a Qt-free loader: it unpacks the medium into the user's
// cache, runs the unpacked player on the medium's own Qt, and removes the copy when the player
// is told to end.
TEST_F(CarriedQtTest, SingleExecutableRunsThePlayerOnTheQtItUnpacks) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import");
    ASSERT_EQ(RunTool({QStringLiteral("sample"), Path(QStringLiteral("cd"))}), 0);
    QString errors;
    const QString exe = Path(QStringLiteral("Sample Menu.exe"));
    ASSERT_EQ(RunTool({QStringLiteral("publish"), Path(QStringLiteral("cd")),
                       QStringLiteral("--exe"), exe},
                      &errors),
              0)
        << errors.toStdString();
    carvelle::e2e::ExpectSampleMainPageOnScreen(
        QStringLiteral("env -u LD_LIBRARY_PATH XDG_CACHE_HOME=\"$1/cache\" \"$2\" & player=$!"),
        dir.path(), {exe}, "single-executable-carried-qt-screen.png",
        QStringLiteral("child=$(awk '{print $1}' /proc/$player/task/$player/children)\n"
                       "readlink /proc/$child/exe > \"$1/child.txt\"\n"
                       "grep -E 'libQt6|/plugins/' /proc/$child/maps | awk '{print $6}' "
                       "| sort -u > \"$1/maps.txt\"\n"
                       "{ grep libQt6 /proc/$player/maps || true; } > \"$1/loader-maps.txt\""));
    const auto read = [&](const char* name) {
        QFile file(Path(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    };
    const QString player = read("child.txt").trimmed();
    const QString unpacked =
        QFileInfo(Path(QStringLiteral("cache/carvelle/running/Carvelle0"))).absoluteFilePath();
    EXPECT_EQ(player, unpacked + QStringLiteral("/autorun.exe"));
    EXPECT_EQ(read("loader-maps.txt"), QString()) << "the loader itself maps no Qt";
    const QStringList mapped = read("maps.txt").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString carried = unpacked + QStringLiteral("/.carvelle/");
    for (const char* name :
         {"lib/libQt6Core.so.6", "lib/libQt6Gui.so.6", "plugins/platforms/libqxcb.so"}) {
        EXPECT_TRUE(mapped.contains(carried + QLatin1String(name))) << name;
    }
    for (const QString& file : mapped) {
        EXPECT_TRUE(file.startsWith(carried)) << file.toStdString();
    }
    // The player was told to end through the loader, which then removed the copy.
    EXPECT_FALSE(QFileInfo::exists(unpacked));
}

// A damaged single executable is refused by its loader with the reader's numbered error, and
// nothing unpacked stays behind; copies that killed runs left are removed first.
TEST_F(CarriedQtTest, DamagedSingleExecutableIsRefusedByItsLoader) {
    CARVELLE_SKIP_WITHOUT("flock");
    const QString project = Path(QStringLiteral("plain"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("plain")));
    ASSERT_EQ(RunTool({QStringLiteral("new"), project}), 0);
    const QString exe = Path(QStringLiteral("menu.exe"));
    ASSERT_EQ(RunTool({QStringLiteral("publish"), project, QStringLiteral("--exe"), exe}), 0);
    QFile file(exe);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    // The tree stops halfway; the trailer still points at where it starts.
    ASSERT_TRUE(file.seek(size - 4));
    const QByteArray trailer = file.read(4);
    ASSERT_TRUE(file.resize(size - (size - 4 - qFromLittleEndian<quint32>(trailer.data())) / 2));
    ASSERT_TRUE(file.seek(file.size()));
    file.write(trailer);
    file.close();

    // On a desktop the message also shows in a box of the desktop's dialog program; this one
    // writes down what it was asked to show.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    QFile dialog(Path(QStringLiteral("bin/zenity")));
    ASSERT_TRUE(dialog.open(QIODevice::WriteOnly));
    dialog.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/dialog.txt\"\n");
    dialog.close();
    dialog.setPermissions(dialog.permissions() | QFile::ExeOwner);

    // Copies earlier runs left: one whose loader and player were killed (its lock is free), one
    // still playing (its lock held), one being set up (no lock yet). Only the first goes.
    const QString running = Path(QStringLiteral("cache/carvelle/running"));
    for (const char* left :
         {"Carvelle7/.lock", "Carvelle7/docs/a.txt", "Carvelle8/.lock", "Carvelle9/autorun.exe"}) {
        ASSERT_TRUE(QDir(running).mkpath(QFileInfo(QLatin1String(left)).path()));
        QFile made(running + QLatin1Char('/') + QLatin1String(left));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    QProcess holder;
    holder.start(QStringLiteral("flock"),
                 {running + QStringLiteral("/Carvelle8/.lock"), QStringLiteral("-c"),
                  QStringLiteral("echo held; exec sleep 60")});
    ASSERT_TRUE(holder.waitForReadyRead(10000));

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), Path(QStringLiteral("cache")));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":98"));
    environment.insert(QStringLiteral("PATH"),
                       Path(QStringLiteral("bin:")) + environment.value(QStringLiteral("PATH")));
    run.setProcessEnvironment(environment);
    run.start(exe, {});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(run.readAllStandardError()).trimmed();
    EXPECT_TRUE(said.contains(QStringLiteral("\"") + exe + QStringLiteral("\"")))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith(QLatin1String("/1070)."))) << said.toStdString();
    QFile shown(Path(QStringLiteral("bin/dialog.txt")));
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(shown.readAll()).split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("--error"), QStringLiteral("--no-markup"),
                           QStringLiteral("--title"), QStringLiteral("Error"),
                           QStringLiteral("--text"), said, QString()}));
    EXPECT_EQ(QDir(running).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("Carvelle8"), QStringLiteral("Carvelle9")}));
    holder.kill();
    holder.waitForFinished();
}

// A desktop without Qt: a minimal Debian 12 root with only what the carried folder leaves to
// the system, built once and kept in the user's cache.
class BareDesktopTest : public CarriedQtTest {
protected:
    void SetUp() override {
        CarriedQtTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        if (CARVELLE_SANITIZED) {
            GTEST_SKIP() << "the sanitizer build's player reads its suppression files from the "
                            "build tree, which the bare root does not hold";
        }
        root = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
               QStringLiteral("/carvelle/bookworm-minimal");
        QProcess make;
        make.start(QStringLiteral(CARVELLE_MAKE_ROOT), {root});
        // Building it fetches about 40 MB of packages.
        ASSERT_TRUE(make.waitForFinished(20 * 60 * 1000)) << "building the root took too long";
        const QString why = QString::fromLocal8Bit(make.readAllStandardError()).trimmed();
        if (make.exitCode() == 3) {
            GTEST_SKIP() << "no bare root: " << why.toStdString();
        }
        ASSERT_EQ(make.exitCode(), 0) << why.toStdString();
        // The medium lies in the root where the chroot sees it as /srv/<name>.
        inRoot = QStringLiteral("/srv/medium-%1-%2")
                     .arg(QCoreApplication::applicationPid())
                     .arg(QRandomGenerator::global()->generate());
        PublishSample(root + inRoot);
    }
    void TearDown() override {
        if (!inRoot.isEmpty()) {
            QDir(root + inRoot).removeRecursively();
            QFile::remove(root + inRoot + QStringLiteral(".xauth"));
        }
    }
    QString root;
    QString inRoot;
};

// Every library the carried player and its platform plugin need comes from the medium or from
// the root's own base: nothing is missing and no Qt is found elsewhere.
TEST_F(BareDesktopTest, LibrariesResolveFromTheMediumOrTheBase) {
    for (const QString& elf : {inRoot + QStringLiteral("/autorun.exe"),
                               inRoot + QStringLiteral("/.carvelle/plugins/platforms/libqxcb.so"),
                               inRoot + QStringLiteral("/libcarvelle_media.so")}) {
        QProcess ldd;
        ldd.start(QStringLiteral("chroot"), {root, QStringLiteral("ldd"), elf});
        ASSERT_TRUE(ldd.waitForFinished(60000));
        ASSERT_EQ(ldd.exitCode(), 0) << ldd.readAllStandardError().toStdString();
        const QStringList lines =
            QString::fromLocal8Bit(ldd.readAllStandardOutput()).split(QLatin1Char('\n'));
        int fromMedium = 0;
        for (const QString& line : lines) {
            EXPECT_FALSE(line.contains(QLatin1String("not found"))) << line.toStdString();
            const qsizetype arrow = line.indexOf(QLatin1String(" => /"));
            if (arrow < 0) {
                continue;
            }
            const QString path =
                QDir::cleanPath(line.mid(arrow + 4).section(QLatin1Char(' '), 0, 0));
            if (path.startsWith(inRoot + QStringLiteral("/.carvelle/lib/"))) {
                ++fromMedium;
            } else {
                EXPECT_TRUE(path.startsWith(QLatin1String("/lib/")) ||
                            path.startsWith(QLatin1String("/usr/lib/")))
                    << line.toStdString();
                EXPECT_FALSE(path.contains(QLatin1String("Qt6"))) << line.toStdString();
            }
        }
        EXPECT_GT(fromMedium, 0) << elf.toStdString();
    }
}

// The sample plays there through its start script, in a chroot with the X socket of a server
// outside bound in; its main page is looked at on the screen.
TEST_F(BareDesktopTest, SamplePlaysThroughItsStartScript) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import", "unshare", "chroot");
    // In a mount namespace of its own, so the mounts go with the player. unshare ignores
    // SIGTERM while it waits, so a shell ends it when asked, and unshare then the player.
    const QString start = QStringLiteral(
        "mkdir -p \"$2/tmp/.X11-unix\"\n"
        "cp \"$XAUTHORITY\" \"$2$3.xauth\"\n"
        "(unshare --mount --fork --kill-child sh -c '"
        "mount --bind /tmp/.X11-unix \"$1/tmp/.X11-unix\" && mount -t proc proc \"$1/proc\" && "
        "exec chroot \"$1\" /usr/bin/env -i DISPLAY=\"$DISPLAY\" XAUTHORITY=\"$2.xauth\" "
        "HOME=/root /bin/sh \"$2/autorun.sh\"' sh \"$2\" \"$3\" 2>\"$1/player.txt\" & bare=$!\n"
        " trap 'kill -KILL $bare' TERM; wait $bare) & player=$!");
    carvelle::e2e::ExpectSampleMainPageOnScreen(start, dir.path(), {root, inRoot},
                                                "carried-qt-bare-root-screen.png");
    QFile errors(Path(QStringLiteral("player.txt")));
    if (HasFailure() && errors.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the player said: " << errors.readAll().toStdString();
    }
}

} // namespace

namespace {

// The single executable there: its loader needs nothing of Qt, unpacks the player and its Qt
// into the user's cache and plays the sample; told to end, it removes what it unpacked.
TEST_F(BareDesktopTest, SingleExecutablePlaysThere) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import", "unshare", "chroot");
    const QString exe = inRoot + QStringLiteral("/Sample Menu.exe");
    QString errors;
    ASSERT_EQ(RunTool({QStringLiteral("publish"), Path(QStringLiteral("cd")),
                       QStringLiteral("--exe"), root + exe},
                      &errors),
              0)
        << errors.toStdString();
    // As the start script's run, but unshare passes TERM on, so that the loader tidies up.
    const QString start = QStringLiteral(
        "mkdir -p \"$2/tmp/.X11-unix\"\n"
        "cp \"$XAUTHORITY\" \"$2$3.xauth\"\n"
        "(unshare --mount --fork --kill-child=TERM sh -c '"
        "mount --bind /tmp/.X11-unix \"$1/tmp/.X11-unix\" && mount -t proc proc \"$1/proc\" && "
        "exec chroot \"$1\" /usr/bin/env -i DISPLAY=\"$DISPLAY\" XAUTHORITY=\"$2.xauth\" "
        "HOME=/root XDG_CACHE_HOME=\"$2/cache\" \"$3\"' sh \"$2\" \"$3\" \"$4\" "
        "2>\"$1/player.txt\" & bare=$!\n"
        " trap 'kill -KILL $bare' TERM; wait $bare) & player=$!");
    carvelle::e2e::ExpectSampleMainPageOnScreen(start, dir.path(), {root, inRoot, exe},
                                                "single-executable-bare-root-screen.png");
    QFile said(Path(QStringLiteral("player.txt")));
    if (HasFailure() && said.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the loader and player said: " << said.readAll().toStdString();
    }
    // The loader ends after the player, tidying up as it goes.
    const QDir running(root + inRoot + QStringLiteral("/cache/carvelle/running"));
    EXPECT_TRUE(running.exists());
    const auto left = [&] {
        return running.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    for (QDeadlineTimer deadline(30000); !left().isEmpty() && !deadline.hasExpired();) {
        QThread::msleep(100);
    }
    EXPECT_TRUE(left().isEmpty()) << left().join(QLatin1Char(' ')).toStdString();
}

} // namespace
