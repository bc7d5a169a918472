// From a page's show to its first video frame on the screen: the player's window holding one
// MediaPlayer object on a small clip, against Qt's own minimal video player (QMediaPlayer and
// QVideoWidget showing the same file), taken in turns in the same run. Medians and their ratio.
//
//   xvfb-run -a -s "-screen 0 1024x768x24" media_bench [--runs N] [--file VIDEO]
//
// The frame is looked for on the screen itself, so it needs an X display (xcb). The page has
// no fade-in: a fade is an animation the author chooses, and the page starts its media after it.
#include "designer/object_rules.h"
#include "objects/page.h"
#include "project/open_project.h"
#include "ui/objects/media_player_control.h"
#include "ui/objects/video_area.h"
#include "ui/player/auto_run_form.h"

#include <QApplication>
#include <QAudioOutput>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace carvelle;
namespace fs = std::filesystem;

constexpr QRect kVideo(40, 40, 320, 240); // where the video sits on both windows
constexpr int kPollMs = 2;
constexpr int kGiveUpMs = 20000;

// The clip's first frames are solid red.
bool Red(const QColor& colour) {
    return colour.red() > 160 && colour.green() < 90 && colour.blue() < 90;
}

// A point on the screen, read back from the X server through the window that covers it.
struct Probe {
    QWindow* Window = nullptr;
    QPoint Global;
};

QColor ScreenPixel(const Probe& probe) {
    if (probe.Window == nullptr || !probe.Window->isExposed()) {
        return Qt::black;
    }
    const QPoint at = probe.Window->mapFromGlobal(probe.Global);
    QScreen* screen = probe.Window->screen();
    return screen->grabWindow(probe.Window->winId(), at.x(), at.y(), 1, 1)
        .toImage()
        .pixelColor(0, 0);
}

// Milliseconds from `show` until the screen shows red at the point `where` names, or -1.
double UntilRedOnScreen(const std::function<void()>& show, const std::function<Probe()>& where) {
    QElapsedTimer clock;
    QEventLoop loop;
    double found = -1;
    QTimer poll;
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (Red(ScreenPixel(where()))) {
            found = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            loop.quit();
        } else if (clock.elapsed() > kGiveUpMs) {
            loop.quit();
        }
    });
    clock.start();
    show();
    poll.start();
    loop.exec();
    return found;
}

// Lets the last window leave the screen before the next run looks at the same place.
void Settle(const Probe& probe) {
    QElapsedTimer clock;
    clock.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (Red(ScreenPixel(probe)) && clock.elapsed() < 5000);
    QEventLoop wait;
    QTimer::singleShot(100, &wait, &QEventLoop::quit);
    wait.exec();
}

struct PageProject {
    QTemporaryDir dir;
    ProjectSession session;
};

// A main page at (0, 0) with one MediaPlayer, set to play, on the clip copied beside it.
bool WritePageProject(PageProject& project, const QString& clip) {
    project.session.ProjectFolder = project.dir.path().toStdString();
    project.session.Source = ProjectSource::SourceFiles;
    const fs::path folder(project.session.ProjectFolder);
    const std::string name = "clip." + QFileInfo(clip).suffix().toStdString();
    fs::copy_file(clip.toStdString(), folder / name);
    TPage page;
    page.PageName = "Main";
    page.PageKind = 2;
    page.Position = 0; // as designed, at Left and Top
    page.BorderStyle = 0;
    page.Left = 0;
    page.Top = 0;
    page.Width = kVideo.right() + 41;
    page.Height = kVideo.bottom() + 41 + 22;
    page.FadeIn = page.FadeOut = page.Shadow = false;
    TAutoObject& object = CreateObject(page, 12, kVideo.left(), kVideo.top());
    auto& media = std::get<kinds::MediaPlayer>(object.Properties);
    media.FileName = name;
    media.Bounds = {kVideo.left(), kVideo.top(), kVideo.width(), kVideo.height() + 22};
    const fs::path source = folder / "AutoRunSource";
    fs::create_directories(source);
    project.session.Project.Pages.push_back({page.PageName, 2, 0, page.PageName, false});
    return WritePageFile((source / "Main.pg").string(), page);
}

double PageRun(PageProject& project) {
    ui::TAutoRunForm form(project.session);
    if (!form.LoadPage(0, ui::TAutoRunForm::LoadMode::Whole)) {
        return -1;
    }
    ui::VideoArea* video = form.findChild<ui::MediaPlayerControl*>()->Video();
    const auto where = [&] {
        return Probe{form.windowHandle(), video->mapToGlobal(video->rect().center())};
    };
    const double ms = UntilRedOnScreen([&] { form.show(); }, where);
    const Probe last = where();
    form.close();
    form.hide();
    Settle(last);
    return ms;
}

struct QtTimes {
    double OnScreen = -1;
    double AtSink = -1; // the first frame handed to the widget, before it draws it
};

QtTimes QtRun(const QString& clip) {
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setGeometry(0, 0, kVideo.right() + 41, kVideo.bottom() + 41);
    auto* view = new QVideoWidget(&window);
    view->setGeometry(kVideo);
    QAudioOutput audio;
    QMediaPlayer player;
    player.setAudioOutput(&audio);
    player.setVideoOutput(view);
    QtTimes times;
    QElapsedTimer since;
    QObject::connect(view->videoSink(), &QVideoSink::videoFrameChanged, &player, [&] {
        if (times.AtSink < 0) {
            times.AtSink = static_cast<double>(since.nsecsElapsed()) / 1e6;
        }
    });
    const auto where = [&] {
        return Probe{window.windowHandle(), view->mapToGlobal(view->rect().center())};
    };
    times.OnScreen = UntilRedOnScreen(
        [&] {
            since.start();
            player.setSource(QUrl::fromLocalFile(clip));
            window.show();
            player.play();
        },
        where);
    const Probe last = where();
    player.stop();
    window.hide();
    Settle(last);
    return times;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    int runs = 9;
    QString clip = QStringLiteral(CARVELLE_FIXTURES "/video/cinepak.avi");
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--file" && i + 1 < argc) {
            clip = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: media_bench [--runs N] [--file VIDEO]\n");
            return 2;
        }
    }
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        std::fprintf(stderr, "media_bench: needs an X display (run it under xvfb-run)\n");
        return 2;
    }
    PageProject project;
    if (!QFileInfo(clip).isFile() || !WritePageProject(project, clip)) {
        std::fprintf(stderr, "media_bench: cannot set up a page on %s\n", qPrintable(clip));
        return 1;
    }
    // One warm-up each: the first run of either loads the media framework's plug-ins.
    std::vector<double> page;
    std::vector<double> qt;
    std::vector<double> qtSink;
    for (int i = -1; i < runs; ++i) {
        const double ours = PageRun(project);
        const QtTimes theirs = QtRun(clip);
        if (ours < 0 || theirs.OnScreen < 0) {
            std::fprintf(stderr,
                         "media_bench: no frame reached the screen (page %.0f, Qt %.0f); "
                         "a clip with sound may need a sound server\n",
                         ours, theirs.OnScreen);
            return 1;
        }
        if (i >= 0) {
            page.push_back(ours);
            qt.push_back(theirs.OnScreen);
            qtSink.push_back(theirs.AtSink);
        }
    }
    const double ourMedian = Median(page);
    const double qtMedian = Median(qt);
    std::printf("first video frame on screen, median of %d: page with a MediaPlayer %.0f ms, "
                "QMediaPlayer + QVideoWidget %.0f ms (its first frame reached the widget at "
                "%.0f ms), ratio %.2f\n",
                runs, ourMedian, qtMedian, Median(qtSink), ourMedian / qtMedian);
    return 0;
}
