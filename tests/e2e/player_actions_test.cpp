/*
 * Writes a one-page project whose settings start an installer, and whose single button shows a red
 * picture. The player is run under X with CARVELLE_DRY_RUN pointing at shell.txt, so its shell
 * calls are recorded there. The script waits up to 10 s for the window, clicks the button, takes a
 * screenshot, presses a key, then takes a second screenshot. The test then checks the single
 * recorded installer call and the colours of both screenshots.
 */
#include "actions/action_codes.h"
#include "designer/object_rules.h"
#include "objects/page.h"
#include "project/project_file.h"

#include "e2e_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace carvelle {
namespace {

// The player on a real X server: a start-up installer recorded by the dry run, then a
// button that shows a picture over the whole screen until a key is pressed.
class PlayerActionsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }

    void WriteProject() {
        const std::string folder = Path(QStringLiteral("cd")).toStdString();
        ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("cd/AutoRunSource"))));
        ProjectHeader header;
        header.Settings.Title = "Actions Demo";
        TInstallWare setup;
        // The backslash path is taken relative to the cd folder: the record shows it as
        // cd/setup.sh.
        setup.Executable = "\\setup.sh";
        setup.When = InstallWhen::Always;
        setup.Wait = true;
        setup.Parameters = "/quiet";
        header.Settings.Installers = {setup};
        header.Pages = {{"Main", static_cast<std::uint8_t>(PageKind::MainPage), 0, "Main", false}};

        TPage main;
        main.PageName = "Main";
        main.PageKind = static_cast<std::uint8_t>(PageKind::MainPage);
        main.Caption = "Actions Demo";
        TAutoObject& button = CreateObject(main, 0, 20, 20);
        button.Command.ActionKind = ActionKindOf(ActionCode::ShowPicture);
        button.Command.Target = "\\pictures\\red.png";
        std::get<kinds::Button>(button.Properties).Caption = "Picture";
        ASSERT_TRUE(WritePageFile(folder + "\\AutoRunSource\\Main.pg", main));
        ASSERT_TRUE(WriteProjectFile(folder + "\\AutoRunSource\\AutoRun.src", header));

        // The installer script only has to exist, because with the dry run its call is recorded
        // instead of run.
        QFile script(Path(QStringLiteral("cd/setup.sh")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n");
        script.close();
        ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("cd/pictures"))));
        // A 100 x 100 picture centred on the 1024 x 768 screen covers (462, 334) to (561, 433),
        // which gives the pixels tested below.
        QImage red(100, 100, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(Path(QStringLiteral("cd/pictures/red.png"))));
        ASSERT_TRUE(e2e::InstallPlayer(Path(QStringLiteral("cd"))));
    }
};

TEST_F(PlayerActionsTest, AnInstallerRunsFirstAndAPictureFillsTheScreenUntilAKey) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "import", "xdotool");
    WriteProject();
    // The 598 x 435 page is centred on the 1024 x 768 screen: its button at (20, 20) lies
    // around (280, 198).
    const QString script = QStringLiteral(
        "\"$1\" 2>/dev/null & player=$!\n"
        "for i in $(seq 100); do xdotool search --onlyvisible --name 'Actions Demo' >/dev/null "
        "2>&1 && break; sleep 0.1; done\n"
        "sleep 2; xdotool mousemove 280 198 click 1; sleep 2\n"
        "import -window root \"$2\"; xdotool key a; sleep 2; import -window root \"$3\"\n"
        "kill $player; wait $player\n");
    e2e::XOptions options;
    // Allows 90 s for the X server, the player and the script's sleeps together.
    options.TimeoutMs = 90000;
    options.Environment.insert(QStringLiteral("CARVELLE_DRY_RUN"),
                               Path(QStringLiteral("shell.txt")));
    const e2e::XRun run =
        e2e::RunUnderX(script,
                       {Path(QStringLiteral("cd/autorun.exe")), Path(QStringLiteral("shown.png")),
                        Path(QStringLiteral("closed.png"))},
                       options);
    ASSERT_TRUE(run.Finished) << "the run did not end";

    QFile shell(Path(QStringLiteral("shell.txt")));
    ASSERT_TRUE(shell.open(QIODevice::ReadOnly)) << "the installer was not started";
    const QString cd = Path(QStringLiteral("cd"));
    // The record holds one tab-separated line: the verb, the installer's full path, its parameters
    // and the cd folder, then two more fields.
    EXPECT_EQ(QString::fromUtf8(shell.readAll()),
              QStringLiteral("Open\t%1/setup.sh\t/quiet\t%1\t1\t1\n").arg(cd));

    // A copy of the first shot is kept in /tmp once the temporary folder is gone; whether the copy
    // worked is not checked.
    QFile::copy(Path(QStringLiteral("shown.png")), QStringLiteral("/tmp/actions_shown.png"));
    const QImage shown(Path(QStringLiteral("shown.png")));
    const QImage closed(Path(QStringLiteral("closed.png")));
    ASSERT_FALSE(shown.isNull()) << run.Errors.toStdString();
    ASSERT_FALSE(closed.isNull());
    // The picture in the middle of a black screen, at its own size.
    EXPECT_EQ(shown.pixelColor(512, 384), QColor(Qt::red));
    // This is the picture's top-left pixel, so the picture is drawn at its own size and position.
    EXPECT_EQ(shown.pixelColor(462, 334), QColor(Qt::red));
    // Two pixels left of the picture's left edge, at 462, the screen must already be black, which
    // rules out a stretched picture.
    EXPECT_EQ(shown.pixelColor(460, 384), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::black));
    // After the key the page is back.
    EXPECT_NE(closed.pixelColor(512, 384), QColor(Qt::red));
    // Neither red nor black at the centre means the picture has closed and the page is drawn there
    // again.
    EXPECT_NE(closed.pixelColor(512, 384), QColor(Qt::black));
}

} // namespace
} // namespace carvelle
