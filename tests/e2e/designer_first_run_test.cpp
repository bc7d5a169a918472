// The designer's first run as a new user meets it, under a window manager: every start-up
// question lies above the splash, and a folder the author will not make a project of brings
// the folder picker back instead of ending the designer.
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace carvelle {
namespace {

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed()
                                          : QString();
}

TEST(DesignerFirstRunTest, StartUpQuestionsLieAboveTheSplashAndNoOffersTheFolderAgain) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "xprop", "xwininfo", "import", "openbox");
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    const QString empty = dir.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const QString sample = dir.filePath(QStringLiteral("sample"));
    ASSERT_EQ(e2e::RunTool({QStringLiteral("sample"), sample}), 0);

    // A program folder with tips for a version newer than the one seen last.
    const QString program = dir.filePath(QStringLiteral("program"));
    ASSERT_TRUE(e2e::MakeDesignerProgram(program, QString()));
    {
        QFile tips(program + QStringLiteral("/Tips.rtf"));
        ASSERT_TRUE(tips.open(QIODevice::WriteOnly));
        tips.write("{\\rtf1\\ansi New things\\par}");
        QFile ini(program + QStringLiteral("/Carvelle.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[SYSTEM]\r\nVersion=0.0.0.1\r\n");
    }

    // After each step, stack.txt gets a line: the step, whether the window manager lists the
    // window, and the splash windows it stacks above it while they are viewable.
    const QString check =
        QStringLiteral("check() {\n"
                       "  ids=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-fA-F]*')\n"
                       "  listed=no; above=none\n"
                       "  for id in $ids; do\n"
                       "    if [ $((id)) -eq $((${2:-0})) ]; then listed=yes; continue; fi\n"
                       "    [ $listed = yes ] || continue\n"
                       "    if xprop -id $id _NET_WM_WINDOW_TYPE | grep -q SPLASH &&\n"
                       "       xwininfo -id $id | grep -q IsViewable; then above=$id; fi\n"
                       "  done\n"
                       "  echo \"$1 listed=$listed splash_above=$above\" >> \"$out/stack.txt\"\n"
                       "  import -window root \"$out/$1.png\"\n"
                       "}\n"
                       // A window that goes away while xdotool looks at it ends xdotool: ask again.
                       "find() {\n"
                       "  for i in $(seq 80); do\n"
                       "    w=$(xdotool search --onlyvisible --limit 1 --name \"$1\" 2>/dev/null)\n"
                       "    [ -n \"$w\" ] && echo $w > \"$out/$2.id\" && return 0\n"
                       "    sleep 0.5\n"
                       "  done\n"
                       "  return 1\n"
                       "}\n");
    const QString script =
        QStringLiteral("out=\"$2\"\n") + check +
        QStringLiteral("openbox >/dev/null 2>&1 & wm=$!\n"
                       "for i in $(seq 100); do\n"
                       "  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' && break\n"
                       "  sleep 0.1\n"
                       "done\n"
                       "\"$1\" & designer=$!\n") +
        QStringLiteral("find '^(Project Folder|Invalid project folder)$' first\n"
                       "sleep 1; check first $(cat \"$out/first.id\")\n"
                       "xdotool windowactivate --sync $(cat \"$out/first.id\"); xdotool key "
                       "Return\n") +
        QStringLiteral("find '^Select Project Folder$' picker\n"
                       "sleep 1; check picker $(cat \"$out/picker.id\")\n"
                       "xdotool type --delay 20 \"$3\"; sleep 0.5; xdotool key Return\n") +
        QStringLiteral("find '^Information$' question\n"
                       "sleep 1; check question $(cat \"$out/question.id\")\n"
                       // No: the designer stays and asks for a folder again.
                       "xdotool key n\n") +
        QStringLiteral("find '^Select Project Folder$' again &&\n"
                       "  kill -0 $designer && echo running > \"$out/running.txt\"\n"
                       "sleep 1; check again $(cat \"$out/again.id\")\n"
                       "xdotool type --delay 20 \"$4\"; sleep 0.5; xdotool key Return\n") +
        QStringLiteral("find '^What.s New\\?$' tips\n"
                       "sleep 1; check tips $(cat \"$out/tips.id\")\n"
                       "xdotool key Return; sleep 1\n"
                       "find '^Carvelle Enterprise$' main &&\n"
                       "  kill -0 $designer && echo running > \"$out/opened.txt\"\n"
                       "import -window root \"$out/opened.png\"\n"
                       "kill $designer; wait $designer; kill $wm\n");
    const e2e::XRun run =
        e2e::RunUnderX(script, {program + QStringLiteral("/carvelle"), dir.path(), empty, sample},
                       e2e::DesignerOptions(home, dir.path()));
    ASSERT_TRUE(run.Finished) << "the run did not end";
    e2e::KeepScreenshot(dir.filePath(QStringLiteral("question.png")),
                        "designer-first-run-question.png");
    e2e::KeepScreenshot(dir.filePath(QStringLiteral("opened.png")),
                        "designer-first-run-opened.png");

    // The last step is "What's New?", shown at start-up because the designer knows its own
    // version and it is not the one seen last.
    const QString steps = ReadText(dir.filePath(QStringLiteral("stack.txt")));
    EXPECT_EQ(steps.toStdString(), "first listed=yes splash_above=none\n"
                                   "picker listed=yes splash_above=none\n"
                                   "question listed=yes splash_above=none\n"
                                   "again listed=yes splash_above=none\n"
                                   "tips listed=yes splash_above=none")
        << run.Errors.toStdString();
    EXPECT_EQ(ReadText(dir.filePath(QStringLiteral("running.txt"))), "running")
        << "No to \"Create new project?\" leaves the designer running";
    EXPECT_EQ(ReadText(dir.filePath(QStringLiteral("opened.txt"))), "running");
}

} // namespace
} // namespace carvelle
