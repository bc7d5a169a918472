// Painting a full-HD page with a gradient background, 50 effect-text labels and 50 shapes,
// reported in frames per second against painting the same page with its gradient alone, both
// in the same run through the player's own window.
//
//   page_paint_bench [SECONDS_PER_PAGE]
#include "project/open_project.h"
#include "render_pages.h"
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
    for (const TPage& page : {bench::BareFullHdPage("Bare"), bench::FullHdPage()}) {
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
                fullFps, bareFps, fullFps / bareFps, bench::kFullHdWidth, bench::kFullHdHeight);
    return 0;
}
