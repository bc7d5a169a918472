// Renders every numbered transition at 1920 x 1080 and prints frames per second per family and
// overall, against a plain copy of a full frame of the same size timed in the same run.
//
//   transition_bench [--frames N] [--repeat N] [--width W --height H] [--first N --last N]
//
// Each transition draws N frames evenly from 0 to 100 % (25 by default: the show's default
// step of 4 %); the best of the repeats counts. The slowest transition is named at the end,
// with whether it reaches 60 frames per second.
#include "graphics/transitions.h"
#include "ui/common/transition_renderer.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

using namespace carvelle;
using Clock = std::chrono::steady_clock;

const char* FamilyName(TransitionFamily f) {
    switch (f) {
    case TransitionFamily::Wipe:
        return "wipes";
    case TransitionFamily::Slide:
        return "slides and pushes";
    case TransitionFamily::Blinds:
        return "blinds and combs";
    case TransitionFamily::Checkerboard:
        return "checkerboards";
    case TransitionFamily::Shape:
        return "boxes and shapes";
    case TransitionFamily::Sweep:
        return "clocks and fans";
    case TransitionFamily::Split:
        return "splits";
    case TransitionFamily::Blocks:
        return "spirals and snakes";
    case TransitionFamily::Scale:
        return "zooms and stretches";
    case TransitionFamily::Dissolve:
        return "dissolves";
    case TransitionFamily::Fade:
        return "fades";
    }
    return "?";
}

QImage Picture(int w, int h, int seed) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            row[x] = qRgb((x + seed * 40) & 255, (y * 3 + seed) & 255, (x ^ y) & 255);
        }
    }
    return image;
}

template <typename Body> double BestSeconds(int repeat, Body body) {
    double best = 1e9;
    for (int r = 0; r < repeat; ++r) {
        const auto start = Clock::now();
        body();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

struct Tally {
    double Seconds = 0;
    int Frames = 0;
    double Slowest = 1e9; // frames per second of the slowest member
    int SlowestNumber = 0;
};

} // namespace

int main(int argc, char** argv) {
    int frames = 25;
    int repeat = 3;
    int width = 1920;
    int height = 1080;
    int first = 1;
    int last = kTransitionCount;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            frames = std::max(2, std::atoi(argv[++i]));
        } else if (arg == "--repeat" && hasValue) {
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--width" && hasValue) {
            width = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--height" && hasValue) {
            height = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--first" && hasValue) {
            first = std::clamp(std::atoi(argv[++i]), 1, kTransitionCount);
        } else if (arg == "--last" && hasValue) {
            last = std::clamp(std::atoi(argv[++i]), 1, kTransitionCount);
        } else {
            std::fprintf(stderr, "usage: transition_bench [--frames N] [--repeat N] "
                                 "[--width W --height H] [--first N --last N]\n");
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);

    const QImage from = Picture(width, height, 0);
    const QImage to = Picture(width, height, 1);
    QImage frame(width, height, QImage::Format_RGB32);

    // The baseline: one full frame copied, as the plainest way to show a picture.
    const auto bytes = static_cast<std::size_t>(from.sizeInBytes());
    const double copySeconds = BestSeconds(repeat, [&] {
        for (int f = 0; f < frames; ++f) {
            std::memcpy(frame.bits(), f % 2 ? from.constBits() : to.constBits(), bytes);
        }
    });
    const double copyFps = frames / copySeconds;
    std::printf("%d x %d, %d frames a transition, best of %d\n", width, height, frames, repeat);
    std::printf("full-frame copy: %9.0f frames/s\n\n", copyFps);

    carvelle::ui::TransitionRenderer renderer;
    std::map<TransitionFamily, Tally> families;
    Tally all;
    for (std::int32_t n = first; n <= std::max(first, last); ++n) {
        const TransitionInfo* info = FindTransition(n);
        // The first frame of a size works out dissolve and block orders; shows pay it once.
        renderer.Render(n, from, to, 0.5, frame);
        const double seconds = BestSeconds(repeat, [&] {
            for (int f = 0; f < frames; ++f) {
                renderer.Render(n, from, to, static_cast<double>(f) / (frames - 1), frame);
            }
        });
        const double fps = frames / seconds;
        for (Tally* t : {&families[info->Family], &all}) {
            t->Seconds += seconds;
            t->Frames += frames;
            if (fps < t->Slowest) {
                t->Slowest = fps;
                t->SlowestNumber = n;
            }
        }
    }
    std::printf("%-22s %10s %8s %10s  %s\n", "family", "frames/s", "x copy", "slowest",
                "slowest transition");
    const auto print = [&](const char* name, const Tally& t) {
        const double fps = t.Frames / t.Seconds;
        std::printf("%-22s %10.0f %8.2f %10.0f  %d %s\n", name, fps, copyFps / fps, t.Slowest,
                    t.SlowestNumber, FindTransition(t.SlowestNumber)->Name);
    };
    for (const auto& [family, tally] : families) {
        print(FamilyName(family), tally);
    }
    print("all", all);
    std::printf("\nslowest: %.0f frames/s (%s 60)\n", all.Slowest,
                all.Slowest >= 60 ? "reaches" : "BELOW");
    return 0;
}
