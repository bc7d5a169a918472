// Painting a full-HD page with a gradient background, 50 effect-text labels and 50 shapes,
// reported in frames per second against painting the same page with its gradient alone, both
// in the same run through the player's own window.
//
//   page_paint_bench [SECONDS_PER_PAGE]
#include "designer/object_rules.h"
#include "objects/page.h"
#include "project/open_project.h"
#include "ui/player/auto_run_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace carvelle;
namespace fs = std::filesystem;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

TPage BarePage(const std::string& name) {
    TPage page;
    page.PageName = name;
    page.PageKind = 2;
    page.Width = kWidth;
    page.Height = kHeight;
    page.FadeIn = page.FadeOut = page.Shadow = false;
    page.GradientStyle = 5;
    page.GradientColor = RgbColour(40, 70, 140);
    return page;
}

// Fifty labels with every effect in turn and fifty shapes of every fill, spread over the page.
TPage FullPage() {
    TPage page = BarePage("Full");
    for (int i = 0; i < 50; ++i) {
        const int x = 20 + (i % 5) * 380;
        const int y = 20 + (i / 5) * 105;
        auto& label = std::get<kinds::Label>(CreateObject(page, 3, x, y).Properties);
        label.Caption = "Effect text " + std::to_string(i + 1);
        label.Font = kinds::ArialFont(20);
        label.Font.Color = RgbColour(255, 220, 80);
        label.Bounds = {x, y, 220, 44};
        TextEffect& effect = label.Look.Effect;
        effect.Shadow.Enabled = i % 2 == 0;
        effect.Shadow.Blur = static_cast<std::uint8_t>(i % 3 * 30);
        effect.Outline = i % 3 == 0;
        effect.Gradual.Enabled = i % 4 == 1;
        effect.Gradual.Style = static_cast<std::uint8_t>(i % 6);
        effect.Blur = static_cast<std::uint8_t>(i % 5 == 2 ? 40 : 0);
        effect.Noise = static_cast<std::uint8_t>(i % 7 == 3 ? 30 : 0);
        effect.Angle = i % 6 == 5 ? 15 : 0;
        effect.Texture.Enabled = false;

        auto& shape = std::get<kinds::Shape>(CreateObject(page, 19, x + 250, y).Properties);
        shape.Figure = i % 38;
        shape.FillStyle = i % 3 == 0 ? 1 + i % 8 : (i % 3 == 1 ? 0 : 1002 + i % 6);
        shape.FillColor = RgbColour(static_cast<std::uint8_t>(i * 37), 180, 220);
        shape.GradientColor = RgbColour(250, static_cast<std::uint8_t>(i * 11), 40);
        shape.BorderWidth = 1 + i % 3;
        shape.Bounds = {x + 250, y, 90, 90};
    }
    return page;
}

// Frames per second of painting the loaded page's window into one image, over `seconds`.
double FramesPerSecond(ui::TAutoRunForm& form, double seconds) {
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    if (form.layout()) {
        form.layout()->activate();
    }
    QImage frame(form.size(), QImage::Format_ARGB32_Premultiplied);
    int frames = 0;
    QElapsedTimer timer;
    timer.start();
    while (timer.nsecsElapsed() < static_cast<qint64>(seconds * 1e9) || frames < 3) {
        form.PaintBackground(); // the background is drawn afresh, as on every page change
        form.render(&frame);
        ++frames;
    }
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
    form.hide();
    return frames / elapsed;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 3.0;

    QTemporaryDir dir;
    ProjectSession session;
    session.ProjectFolder = dir.path().toStdString();
    session.Source = ProjectSource::SourceFiles;
    const fs::path source = fs::path(session.ProjectFolder) / "AutoRunSource";
    fs::create_directories(source);
    for (const TPage& page : {BarePage("Bare"), FullPage()}) {
        if (!WritePageFile((source / (page.PageName + ".pg")).string(), page)) {
            return 1;
        }
        session.Project.Pages.push_back({page.PageName, 2, 0, page.PageName, false});
    }

    ui::TAutoRunForm bare(session);
    ui::TAutoRunForm full(session);
    if (!bare.LoadPage(0, ui::TAutoRunForm::LoadMode::Whole) ||
        !full.LoadPage(1, ui::TAutoRunForm::LoadMode::Whole)) {
        return 1;
    }
    const double bareFps = FramesPerSecond(bare, seconds);
    const double fullFps = FramesPerSecond(full, seconds);
    std::printf("page of 50 effect texts and 50 shapes: %.1f frames/s; gradient alone: %.1f "
                "frames/s (%.2f of the bare page's rate, %dx%d)\n",
                fullFps, bareFps, fullFps / bareFps, kWidth, kHeight);
    return 0;
}
