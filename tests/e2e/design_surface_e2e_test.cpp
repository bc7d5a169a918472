// The designer on a real X server: a click on an object of the opened page selects it, and
// the design surface shows its handles.
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <future>
#include <optional>
#include <vector>

namespace carvelle {
namespace {

// Separate 6 x 6 squares of the handles' grey in `after` that `before` did not have.
int NewHandleSquares(const QImage& before, const QImage& after) {
    const QColor grey(128, 128, 128);
    const auto square = [&](const QImage& image, int x, int y) {
        for (int dy = 0; dy < 6; ++dy) {
            for (int dx = 0; dx < 6; ++dx) {
                if (image.pixelColor(x + dx, y + dy) != grey) {
                    return false;
                }
            }
        }
        return true;
    };
    std::vector<QPoint> found;
    for (int y = 0; y + 6 <= after.height(); ++y) {
        for (int x = 0; x + 6 <= after.width(); ++x) {
            if (!square(after, x, y) || square(before, x, y)) {
                continue;
            }
            bool near = false;
            for (const QPoint& point : found) {
                near = near || ((point - QPoint(x, y)).manhattanLength() < 12);
            }
            if (!near) {
                found.emplace_back(x, y);
            }
        }
    }
    return static_cast<int>(found.size());
}

TEST(DesignSurfaceTest, AClickOnAnObjectShowsItsHandlesOnTheSurface) {
    CARVELLE_SKIP_WITHOUT("xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString cd = home + QStringLiteral("/Documents/Carvelle Enterprise Projects/Sample");
    ASSERT_EQ(e2e::RunTool({QStringLiteral("sample"), cd}), 0);
    const QString program = dir.filePath(QStringLiteral("program"));
    ASSERT_TRUE(e2e::MakeDesignerProgram(program, cd));

    // The test looks at the first screenshot and says where to click.
    const QString script =
        QStringLiteral("\"$1\" & designer=$!\n") +
        e2e::FindWindowLines(QStringLiteral("^Carvelle Enterprise$")) +
        QStringLiteral("sleep 4\n"
                       "import -window root \"$2/before.png\" && touch \"$2/before.done\"\n"
                       "for i in $(seq 1 300); do [ -f \"$2/click.txt\" ] && break; "
                       "sleep 0.1; done\n"
                       "xdotool mousemove $(cat \"$2/click.txt\") click 1\n"
                       "sleep 2\n"
                       "import -window root \"$2/after.png\"\n"
                       "kill $designer; wait $designer\n");
    auto run = std::async(std::launch::async, [&] {
        return e2e::RunUnderX(script, {program + QStringLiteral("/carvelle"), dir.path()},
                              e2e::DesignerOptions(home, dir.path()));
    });
    const bool shot = e2e::WaitForFile(dir.filePath(QStringLiteral("before.done")), 90000);
    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const std::optional<QPoint> corner =
        before.isNull() ? std::nullopt : e2e::DesignPageCorner(before);
    // The page's title label spans (24, 16) to (424, 56), below a caption bar when the page
    // has a border: this point lies on it either way.
    const QPoint click = corner ? *corner + QPoint(130, 48) : QPoint(0, 0);
    QFile clickFile(dir.filePath(QStringLiteral("click.txt")));
    ASSERT_TRUE(clickFile.open(QIODevice::WriteOnly));
    clickFile.write(QStringLiteral("%1 %2\n").arg(click.x()).arg(click.y()).toLatin1());
    clickFile.close();
    const e2e::XRun finished = run.get();
    ASSERT_TRUE(finished.Finished) << "the run did not end";
    ASSERT_TRUE(shot) << finished.Errors.toStdString();
    ASSERT_TRUE(corner.has_value()) << "no page in the work area";
    const QImage after =
        e2e::KeepScreenshot(dir.filePath(QStringLiteral("after.png")), "design-surface-screen.png");
    ASSERT_FALSE(after.isNull());
    EXPECT_GE(NewHandleSquares(before, after), 8) << "the eight handles of the label";
}

} // namespace
} // namespace carvelle
