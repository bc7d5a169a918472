// Painting a full-HD page with a gradient background, 50 effect-text labels and 50 shapes,
// reported in frames per second against painting the same page with its gradient alone, both
// in the same run through the player's own window, the two taking turns.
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

// A loaded page's window shown off screen, painted into an image frame after frame.
class PaintedWindow {
public:
    explicit PaintedWindow(ui::TAutoRunForm& form) : form_(form) {
        form_.setAttribute(Qt::WA_DontShowOnScreen);
        form_.show();
        if (form_.layout()) {
            form_.layout()->activate();
        }
        frame_ = QImage(form_.size(), QImage::Format_ARGB32_Premultiplied);
    }
    ~PaintedWindow() { form_.hide(); }
    PaintedWindow(const PaintedWindow&) = delete;
    PaintedWindow& operator=(const PaintedWindow&) = delete;

    // Paints for `seconds` (at least three frames) and adds to the counts.
    void Paint(double seconds) {
        QElapsedTimer timer;
        timer.start();
        int frames = 0;
        while (timer.nsecsElapsed() < static_cast<qint64>(seconds * 1e9) || frames < 3) {
            form_.PaintBackground(); // the background is drawn afresh, as on every page change
            form_.render(&frame_);
            ++frames;
        }
        frames_ += frames;
        elapsed_ += static_cast<double>(timer.nsecsElapsed()) * 1e-9;
    }
    double FramesPerSecond() const { return frames_ / elapsed_; }

private:
    ui::TAutoRunForm& form_;
    QImage frame_;
    int frames_ = 0;
    double elapsed_ = 0;
};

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
    // The two pages take turns in tenths of the time, so that a change in the machine's load
    // (it is shared) falls on both alike.
    PaintedWindow barePainted(bare);
    PaintedWindow fullPainted(full);
    for (int turn = 0; turn < 10; ++turn) {
        barePainted.Paint(seconds / 10);
        fullPainted.Paint(seconds / 10);
    }
    const double bareFps = barePainted.FramesPerSecond();
    const double fullFps = fullPainted.FramesPerSecond();
    std::printf("page of 50 effect texts and 50 shapes: %.1f frames/s; gradient alone: %.1f "
                "frames/s (%.2f of the bare page's rate, %dx%d)\n",
                fullFps, bareFps, fullFps / bareFps, bench::kFullHdWidth, bench::kFullHdHeight);
    return 0;
}
