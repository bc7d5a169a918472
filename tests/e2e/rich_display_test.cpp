// A page with a rich text box and a metafile picture, rendered by the real tool.
#include "designer/object_rules.h"
#include "objects/page.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

namespace carvelle {
namespace {

// Reads the whole fixture as raw bytes; an unreadable or missing file gives an empty string rather
// than an error, so a wrong name only shows up later as failing pixel checks.
std::string FixtureBytes(const std::string& name) {
    std::ifstream in(std::filesystem::path(CARVELLE_FIXTURES) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int RunTool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(CARVELLE_BIN "/carvelle-tool"), arguments);
    // Waits at most 60 s; on timeout the process is killed and -1 is returned, which never matches
    // the 0 the assertions expect.
    if (!process.waitForFinished(60000)) {
        process.kill();
        return -1;
    }
    return process.exitCode();
}

TEST(RichDisplayTest, PlayedPageShowsRichTextAndMetafile) {
    QTemporaryDir dir;
    const QString cd = dir.filePath(QStringLiteral("cd"));
    ASSERT_EQ(RunTool({QStringLiteral("sample"), cd}), 0);
    const std::string pageFile = cd.toStdString() + "\\AutoRunSource\\Main.pg";
    TPage page;
    ASSERT_TRUE(ReadPageFile(pageFile, page));
    page.Objects.clear(); // nothing else over the two objects

    // std::get throws if CreateObject gave the object a different Properties alternative than the
    // test expects, so a changed kind number fails here.
    auto& rich = std::get<kinds::RichText>(CreateObject(page, 9, 10, 60).Properties);
    rich.Rtf = FixtureBytes("rtf/writer.rtf");
    rich.Bounds = {10, 60, 300, 300};
    auto& image = std::get<kinds::Image>(CreateObject(page, 2, 320, 60).Properties);
    const std::string emf = FixtureBytes("metafiles/shapes.emf");
    // The picture keeps its own size, and the probes below sample fixed offsets from its corner at
    // 320,60.
    image.NormalImage = {GraphicClass::Metafile, {emf.begin(), emf.end()}};
    image.AutoSize = true;
    ASSERT_TRUE(WritePageFile(pageFile, page));

    const QString shot = dir.filePath(QStringLiteral("main.png"));
    ASSERT_EQ(RunTool({QStringLiteral("render"), cd, QStringLiteral("Main"), shot}), 0);
    const QImage screen(shot);
    ASSERT_FALSE(screen.isNull());
    // Tests every pixel of the inclusive rectangle: QRect(10, 60, 300, 300) ends at x 309 and y
    // 359, so 90,000 pixels are checked and each match adds one.
    const auto count = [&](QRect area, auto&& wanted) {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                found += wanted(screen.pixelColor(x, y));
            }
        }
        return found;
    };
    // Loose thresholds accept anti-aliased or slightly shifted shades of pure red and blue.
    const auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    const auto blue = [](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
    // The rich text's red word and blue paragraph, inside its box.
    EXPECT_GT(count(QRect(10, 60, 300, 300), red), 10);
    EXPECT_GT(count(QRect(10, 60, 300, 300), blue), 10);
    // The metafile's red rectangle and blue ellipse, where its picture sits.
    EXPECT_TRUE(red(screen.pixelColor(320 + 75, 60 + 56)));
    EXPECT_TRUE(blue(screen.pixelColor(320 + 226, 60 + 56)));
}

} // namespace
} // namespace carvelle
