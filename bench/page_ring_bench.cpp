// The player on a ring of pages whose start actions each go to the next page ("Goto Page"),
// about a hundred switches a second, with its resident memory and the heap in use sampled at
// intervals. A player that keeps nothing per switch levels off after the first lap: the report
// compares the heap's growth over the later intervals with what the first interval built up.
//
//   page_ring_bench [--pages N] [--seconds S] [--interval S]
#include "designer/new_project.h"
#include "designer/object_rules.h"
#include "objects/page.h"
#include "project/open_project.h"
#include "ui/common/error_box.h"
#include "ui/player/auto_run_form.h"
#include "ui/player/player_stages.h"
#include "ui/player/player_startup.h"

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace carvelle;

struct Options {
    int pages = 500;
    double seconds = 120;
    double interval = 10;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--pages") == 0) {
            options.pages = std::max(2, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--seconds") == 0) {
            options.seconds = std::max(1.0, std::atof(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--interval") == 0) {
            options.interval = std::max(0.5, std::atof(argv[i + 1]));
        }
    }
    return options;
}

std::string RingName(int number) {
    return "Ring" + std::to_string(number);
}

// Page `number` of the ring: a caption, a button and a shape, a tool bar, a status panel and a
// right-click menu, and a start action going on.
TPage RingPage(const TPage& mainPage, int number, int pages) {
    TPage page = mainPage;
    page.PageName = RingName(number);
    page.Caption = page.PageName;
    if (number > 0) {
        page.PageKind = static_cast<std::uint8_t>(PageKind::SubPage);
    }
    // Goto keeps the first page's fades; none, so the ring runs at the timer's pace.
    page.FadeIn = false;
    page.FadeOut = false;
    page.Shadow = false;
    page.GradientColor = RgbColour(static_cast<std::uint8_t>(number % 256), 90, 160);
    std::get<kinds::Label>(CreateObject(page, 3, 20, 16).Properties).Caption =
        "Page " + std::to_string(number);
    std::get<kinds::Button>(CreateObject(page, 0, 20, 80).Properties).Caption = "Button";
    CreateObject(page, 19, 200, 100);
    // Bars and menus are rebuilt with every page as well.
    for (int i = 0; i < 4; ++i) {
        TAuToolButton tool;
        tool.Caption = "Tool " + std::to_string(i);
        tool.Hint = "A tool of page " + std::to_string(number);
        tool.Separator = i == 2;
        page.ToolBar.Buttons.push_back(tool);
    }
    page.StatusBar.Panels = {{0, page.PageName, 120}};
    TMenuItem item;
    item.Caption = "Item of page " + std::to_string(number);
    page.PopupMenu = {item};
    page.StartCommand.ActionKind = 12; // Goto Page
    page.StartCommand.Target = RingName((number + 1) % pages);
    return page;
}

bool WriteRing(const std::string& folder, int pages) {
    std::vector<TPage> made;
    if (!MakeNewProjectPages(DefaultNewPageChoices(), made) || made.empty()) {
        return false;
    }
    TPage mainPage;
    for (const TPage& page : made) {
        if (page.PageKind == static_cast<std::uint8_t>(PageKind::MainPage)) {
            mainPage = page;
        }
    }
    std::vector<TPage> ring;
    for (int i = 0; i < pages; ++i) {
        ring.push_back(RingPage(mainPage, i, pages));
    }
    return WriteNewProjectSource(folder, ring);
}

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double HeapMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1048576.0;
}

ui::TAutoRunForm* PlayerWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<ui::TAutoRunForm*>(widget); form && form->isVisible()) {
            return form;
        }
    }
    return nullptr;
}

struct Sample {
    double seconds;
    long switches;
    double resident;
    double heap;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const Options options = ParseOptions(argc, argv);
    QApplication app(argc, argv);
    ui::ErrorBoxReporter reporter;
    SetErrorReporter(&reporter);

    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/ring";
    if (!dir.isValid() || !WriteRing(folder, options.pages)) {
        std::fprintf(stderr, "cannot write the ring project\n");
        return 1;
    }

    // The switches are counted from the page shown, read ten times a second: at a hundred a
    // second the ring moves far less than a lap between two reads.
    long switches = 0;
    int lastPage = 0;
    QTimer counter;
    counter.setInterval(100);
    QObject::connect(&counter, &QTimer::timeout, [&] {
        const ui::TAutoRunForm* window = PlayerWindow();
        if (!window) {
            return;
        }
        const std::string& name = window->Page().PageName;
        const int page = name.rfind("Ring", 0) == 0 ? std::atoi(name.c_str() + 4) : lastPage;
        switches += (page - lastPage + options.pages) % options.pages;
        lastPage = page;
    });

    std::vector<Sample> samples;
    QElapsedTimer clock;
    QTimer sampler;
    sampler.setInterval(static_cast<int>(options.interval * 1000));
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
        samples.push_back({seconds, switches, ResidentMb(), HeapMb()});
        std::printf("%8.1f s %9ld switches   resident %8.1f MB   heap %8.2f MB\n", seconds,
                    switches, samples.back().resident, samples.back().heap);
        std::fflush(stdout);
        if (seconds >= options.seconds) {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                widget->close();
            }
        }
    });
    QTimer::singleShot(0, [&] {
        clock.start();
        counter.start();
        sampler.start();
        samples.push_back({0, 0, ResidentMb(), HeapMb()});
        std::printf("page ring: %d pages, %.0f s, sampled every %.0f s\n", options.pages,
                    options.seconds, options.interval);
    });

    ProjectSession session;
    ui::PlayerStartup player(session, folder + "/autorun.exe", dir.path().toStdString(),
                             ui::PagePlayerStages());
    player.Run();
    counter.stop();
    sampler.stop();

    if (samples.size() < 4 || switches == 0) {
        std::fprintf(stderr, "the ring did not run long enough to compare intervals\n");
        return 1;
    }
    // The first interval loads every kind of control once and fills Qt's caches; after it the
    // heap should stay where it is.
    const Sample& first = samples[1];
    const Sample& middle = samples[samples.size() / 2];
    const Sample& last = samples.back();
    const auto perThousand = [](const Sample& from, const Sample& to) {
        const long switched = to.switches - from.switches;
        return switched > 0
                   ? (to.heap - from.heap) * 1024.0 * 1000.0 / static_cast<double>(switched)
                   : 0.0;
    };
    std::printf("\nswitches per second: %.0f\n", static_cast<double>(last.switches) / last.seconds);
    std::printf("heap growth per 1000 switches: %.1f KB from %.0f s to %.0f s, %.1f KB from %.0f s "
                "to the end\n",
                perThousand(first, middle), first.seconds, middle.seconds,
                perThousand(middle, last), middle.seconds);
    std::printf("heap at the end / after the first interval: %.3f; resident: %.3f\n",
                last.heap / first.heap, last.resident / first.resident);
    return 0;
}
