// A Flash object's first frame on screen, against two baselines in the same run: a bare web
// view loading the same player page, and a bare web view painting a page of nothing but the
// stage colour (the engine's own start). All show a teal stage; the time runs from creating the
// view to the first grab of it that shows the stage colour. The first run of each warms the
// browser engine and is left out. Prints medians and the ratios.
//
//   flash_bench [--repeat N]
//
// Needs a display with the browser engine's graphics (run it under xvfb-run).
#include "media/swf_movie.h"
#include "ui/objects/flash_control.h"
#include "ui/objects/flash_player_page.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using namespace carvelle;
using namespace carvelle::ui;

constexpr QRgb kStage = 0x1F7F86;
constexpr QSize kSize(240, 100);

bool ShowsStage(QWidget& view) {
    const QImage shot = view.grab().toImage();
    return !shot.isNull() && (shot.pixel(shot.width() - 5, shot.height() - 5) & 0xFFFFFF) == kStage;
}

// Milliseconds from `create` until the view it makes shows the stage; negative on time-out.
double FirstFrame(const std::function<QWidget*()>& create,
                  const std::function<QWidget*(QWidget*)>& grabbed) {
    QElapsedTimer timer;
    timer.start();
    QWidget* view = create();
    view->resize(kSize);
    view->show();
    QWidget* target = grabbed(view);
    const bool shown = QTest::qWaitFor([&] { return ShowsStage(*target); }, 30000);
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    delete view;
    QTest::qWait(50);
    return shown ? elapsed : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    int repeat = 9;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--repeat") == 0) {
            repeat = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    // The engine as the player starts it: no sandbox as root, no graphics card.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (RuffleFolder().isEmpty()) {
        std::fprintf(stderr, "flash_bench: the Flash player is missing (run scripts/setup)\n");
        return 1;
    }
    QTemporaryDir dir;
    SwfMovieSpec spec;
    spec.Width = kSize.width();
    spec.Height = kSize.height();
    spec.Background = kStage;
    spec.Frames = 12;
    const std::vector<uint8_t> movie = WriteSwfMovie(spec);
    QFile movieFile(dir.filePath(QStringLiteral("movie.swf")));
    movieFile.open(QIODevice::WriteOnly);
    movieFile.write(reinterpret_cast<const char*>(movie.data()), static_cast<qint64>(movie.size()));
    movieFile.close();
    FlashPageSettings settings;
    settings.RuffleFolder = RuffleFolder();
    settings.Movie = movieFile.fileName();
    QFile page(dir.filePath(QStringLiteral("page.html")));
    page.open(QIODevice::WriteOnly);
    page.write(FlashPlayerPageHtml(settings).toUtf8());
    page.close();

    QFile empty(dir.filePath(QStringLiteral("empty.html")));
    empty.open(QIODevice::WriteOnly);
    empty.write("<!DOCTYPE html><html><body style=\"margin:0;background:#1F7F86\"></body></html>");
    empty.close();

    kinds::Flash model;
    model.MovieFile = "movie.swf";
    const std::string folder = dir.path().toStdString();
    const auto ours = [&] {
        auto* control = new FlashControl(model, folder, nullptr);
        control->CreatePlayer();
        return static_cast<QWidget*>(control);
    };
    const auto bare = [&] {
        auto* view = new QWebEngineView;
        view->setUrl(QUrl::fromLocalFile(page.fileName()));
        return static_cast<QWidget*>(view);
    };
    const auto blank = [&] {
        auto* view = new QWebEngineView;
        view->setUrl(QUrl::fromLocalFile(empty.fileName()));
        return static_cast<QWidget*>(view);
    };
    const auto itself = [](QWidget* view) { return view; };
    const auto player = [](QWidget* view) {
        QWidget* inner = static_cast<FlashControl*>(view)->Player();
        return inner ? inner : view;
    };
    FirstFrame(blank, itself);
    FirstFrame(bare, itself);
    FirstFrame(ours, player);
    std::vector<double> blankTimes;
    std::vector<double> bareTimes;
    std::vector<double> ourTimes;
    for (int run = 0; run < repeat; ++run) {
        blankTimes.push_back(FirstFrame(blank, itself));
        bareTimes.push_back(FirstFrame(bare, itself));
        ourTimes.push_back(FirstFrame(ours, player));
        if (blankTimes.back() < 0 || bareTimes.back() < 0 || ourTimes.back() < 0) {
            std::fprintf(stderr, "flash_bench: a movie did not show within 30 s\n");
            return 1;
        }
    }
    const double blankMedian = Median(blankTimes);
    const double bareMedian = Median(bareTimes);
    const double ourMedian = Median(ourTimes);
    std::printf("first Flash frame, median of %d: Flash object %.1f ms, bare web view on the "
                "player page %.1f ms, ratio %.2f\n",
                repeat, ourMedian, bareMedian, ourMedian / bareMedian);
    std::printf("against a web view's first paint of an empty page (%.1f ms): ratio %.2f\n",
                blankMedian, ourMedian / blankMedian);
    return 0;
}
