#include "actions/action_codes.h"
#include "designer/object_rules.h"
#include "objects/object_bounds.h"
#include "objects/page.h"
#include "project/project_file.h"

#include "e2e_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace carvelle;

// A medium whose main page offers its documents in a list box and in a folder view, clicked
// on a real X server; its shell calls go to a dry-run record.
class PlayerListsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    std::string Cd() const { return Path(QStringLiteral("cd")).toStdString(); }

    static TAutoObject& Place(TPage& page, std::uint8_t kind, int left, int top) {
        TAutoObject& object = CreateObject(page, kind, left, top);
        Bounds bounds = ObjectBounds(object.Properties);
        bounds.Width = 200;
        bounds.Height = 150;
        SetObjectBounds(object.Properties, bounds);
        return object;
    }

    void WriteProject() {
        TPage main;
        main.PageName = main.Caption = "Main";
        main.PageKind = static_cast<std::uint8_t>(PageKind::MainPage);
        main.FadeIn = main.FadeOut = main.Shadow = false;
        main.Width = 480;
        main.Height = 200;
        main.Objects.reserve(2);
        auto& list = std::get<kinds::ListBox>(Place(main, 20, 20, 20).Properties);
        list.Border = 0;
        for (const char* name : {"readme.txt", "guide.pdf"}) {
            TListBoxItem item;
            item.Caption = name;
            item.Command.ActionKind = ActionKindOf(ActionCode::OpenRunFile);
            item.Command.Target = std::string("\\") + name;
            list.Items.push_back(item);
        }
        // Never run: a click with no row selected runs no action, not even the list's own.
        main.Objects[0].Command.ActionKind = ActionKindOf(ActionCode::OpenRunFile);
        main.Objects[0].Command.Target = "\\own.pdf";
        auto& folder = std::get<kinds::ShellListView>(Place(main, 26, 260, 20).Properties);
        folder.Border = 0;
        folder.ViewStyle = 2;
        folder.Root = "\\docs";

        ProjectHeader header;
        header.Pages.push_back({main.PageName, main.PageKind, 0, main.PageName, false});
        const std::string source = Cd() + "/AutoRunSource";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Cd() + "/docs")));
        QFile manual(QString::fromStdString(Cd() + "/docs/manual.pdf"));
        ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
        manual.close();
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(source)));
        ASSERT_TRUE(WritePageFile(source + "/Main.pg", main));
        ASSERT_TRUE(WriteProjectFile(source + "/AutoRun.src", header));
        ASSERT_TRUE(e2e::InstallPlayer(Path(QStringLiteral("cd"))));
    }

    QStringList Recorded() const {
        QFile file(Path(QStringLiteral("dry.txt")));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

// The list box's rows are 19 pixels high: a click below them runs nothing, one on the second
// row opens its document. The folder view loads in the background, so its first entry is
// double-clicked until the shell has been asked once more.
// clang-format off
constexpr const char* kScript = R"sh(
lines() { [ -f "$1" ] && wc -l < "$1" || echo 0; }
"$1" & player=$!
w=$(timeout 20 xdotool search --sync --onlyvisible --limit 1 --name '^Main')
[ -n "$w" ] || { echo "no main window" >&2; kill $player; exit 1; }
xdotool windowfocus --sync "$w" 2>/dev/null || true
xdotool mousemove --window "$w" 60 140 click 1
xdotool mousemove --window "$w" 60 48 click 1
for i in $(seq 100); do [ "$(lines "$2")" -ge 1 ] && break; sleep 0.1; done
for i in $(seq 40); do
    [ "$(lines "$2")" -ge 2 ] && break
    xdotool mousemove --window "$w" 290 30 click --repeat 2 --delay 60 1
    sleep 0.25
done
kill $player
)sh";
// clang-format on

TEST_F(PlayerListsTest, ListRowsAndFolderEntriesOpenTheirDocuments) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool");
    WriteProject();
    e2e::XOptions options;
    options.Screen = QStringLiteral("800x600x24");
    options.Environment.insert(QStringLiteral("CARVELLE_DRY_RUN"), Path(QStringLiteral("dry.txt")));
    const e2e::XRun run = e2e::RunUnderX(
        QString::fromLatin1(kScript),
        {Path(QStringLiteral("cd/autorun.exe")), Path(QStringLiteral("dry.txt"))}, options);
    ASSERT_TRUE(run.Finished) << "the run did not end";
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();

    const QString cd = QString::fromStdString(Cd());
    const QStringList recorded = Recorded();
    ASSERT_EQ(recorded.size(), 2) << recorded.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(recorded[0].toStdString(),
              QStringLiteral("open\t%1/guide.pdf\t\t%1\t1\t0").arg(cd).toStdString());
    EXPECT_TRUE(recorded[1].startsWith(QStringLiteral("open\t%1/docs/manual.pdf\t").arg(cd)))
        << recorded[1].toStdString();
}

} // namespace
