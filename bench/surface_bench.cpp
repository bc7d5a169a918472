// The design surface on a 1920 × 1080 page of 1,000 objects of mixed kinds, in the designer's
// own main window: a selection of 20 objects dragged across the page with the mouse, the
// surface repainted after every step, in frames per second against repainting the unchanged
// surface as many times; and switching to that page by its tab until it is painted, against
// reading its page file. Medians over rounds, both baselines measured in the same run.
//
//   surface_bench [--rounds N] [--steps N]
//
// Painting runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "designer/object_rules.h"
#include "objects/object_bounds.h"
#include "objects/page.h"
#include "project/open_project.h"
#include "project/project_file.h"
#include "ui/common/message_seam.h"
#include "ui/designer/main_form.h"
#include "ui/designer/surface/edit_form.h"
#include "ui/player/auto_run_form.h"

#include <QApplication>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace carvelle;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// 40 × 25 cells of 48 × 43 pixels fill the page with 1,000 objects that do not overlap, so
// a click picks the object under it.
constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kCellWidth = kWidth / kColumns;
constexpr int kCellHeight = kHeight / kRows;
// The selection: a block of 4 × 5 objects at the page's left edge, dragged to the right and
// down across the page and back, so every round starts from the same page.
constexpr int kBlockColumns = 4;
constexpr int kBlockRows = 5;
constexpr int kBlockTop = 8;
constexpr QPoint kReach(1496, 280);
constexpr int kBigTab = 1;

// What a designed page mostly holds: text, buttons, pictures, shapes and simple inputs.
// Kinds that play media, show the web or list the disk are left out.
constexpr std::array<std::uint8_t, 19> kKinds{0,  1,  2,  3,  4,  5,  6,  7,  8, 9,
                                              14, 15, 16, 17, 19, 20, 21, 22, 23};

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "surface_bench: %s\n", what);
    std::exit(1);
}

QPoint CellOrigin(int column, int row) {
    return {column * kCellWidth + 4, row * kCellHeight + 4};
}

TPage BigPage() {
    TPage page;
    page.PageName = "Big";
    page.Caption = "Big";
    page.PageKind = static_cast<std::uint8_t>(PageKind::SubPage);
    page.Width = kWidth;
    page.Height = kHeight;
    page.Shadow = false;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const QPoint at = CellOrigin(i % kColumns, i / kColumns);
        const std::uint8_t kind = kKinds[static_cast<std::size_t>(i) % kKinds.size()];
        TAutoObject& object = CreateObject(page, kind, at.x(), at.y());
        if (auto* link = std::get_if<kinds::Link>(&object.Properties)) {
            link->AutoSize = false; // a caption wider than its cell would cover the next one
        }
        SetObjectBounds(object.Properties, {at.x(), at.y(), kCellWidth - 8, kCellHeight - 8});
    }
    ReorderObjects(page);
    return page;
}

TPage HomePage() {
    TPage page;
    page.PageName = "Home";
    page.Caption = "Home";
    page.PageKind = static_cast<std::uint8_t>(PageKind::MainPage);
    page.Width = 400;
    page.Height = 300;
    page.Shadow = false;
    CreateObject(page, 0, 20, 20);
    return page;
}

void WriteProject(const fs::path& folder) {
    const fs::path source = folder / "AutoRunSource";
    fs::create_directories(source);
    ProjectHeader header;
    for (const TPage& page : {HomePage(), BigPage()}) {
        if (!WritePageFile((source / (page.PageName + ".pg")).string(), page)) {
            Fail("writing a page failed");
        }
        header.Pages.push_back({page.PageName, page.PageKind, 0, page.PageName, false});
    }
    if (!WriteProjectFile((source / "AutoRun.src").string(), header)) {
        Fail("writing the project failed");
    }
}

// Counts the paints the surface's picture gets, so a frame that was not painted is noticed.
class PaintCounter final : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

class Bench {
public:
    Bench(ui::TMainForm& form, PaintCounter& paints) : form_(form), paints_(paints) {
        if (form.Surface().SnapToGrid) {
            grid_ = QSize(form.Surface().GridSizeX, form.Surface().GridSizeY);
        }
    }

    // The most mouse steps a drag can take with each of them moving the selection.
    int MaxSteps() const { return 2 * kReach.x() / grid_.width(); }

    ui::TEditForm& Surface() const { return *form_.EditForm(); }
    QWidget& Picture() const { return *Surface().Picture(); }

    // Seconds from a click on the big page's tab until its surface has painted.
    double SwitchToBig() {
        QTabBar& tabs = *form_.PageTabs();
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(0).center());
        QApplication::processEvents();
        if (form_.LoadedPage() != 0u) {
            Fail("the first page did not open");
        }
        const int before = paints_.Paints;
        const auto start = Clock::now();
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(kBigTab).center());
        QApplication::processEvents();
        if (paints_.Paints == before) {
            Picture().repaint();
        }
        const double seconds = Seconds(start);
        if (form_.LoadedPage() != static_cast<std::size_t>(kBigTab) ||
            form_.Canvas().Page().Objects.size() != kColumns * kRows ||
            Surface().PageImage().size() != QSize(kWidth, kHeight)) {
            Fail("the big page did not open whole");
        }
        return seconds;
    }

    // A point of the page, where the picture shows it.
    QPoint At(QPoint page) const { return Surface().PageOrigin() + page; }
    static QPoint BlockCentre(int column, int row) {
        return CellOrigin(column, kBlockTop + row) +
               QPoint((kCellWidth - 8) / 2, (kCellHeight - 8) / 2);
    }

    // A click on the block's first object, Ctrl+clicks on the others.
    void SelectBlock() {
        for (int i = 0; i < kBlockColumns * kBlockRows; ++i) {
            const Qt::KeyboardModifiers keys = i == 0 ? Qt::NoModifier : Qt::ControlModifier;
            QTest::mouseClick(&Picture(), Qt::LeftButton, keys,
                              At(BlockCentre(i % kBlockColumns, i / kBlockColumns)));
        }
        QApplication::processEvents();
        if (SelectedCount() != kBlockColumns * kBlockRows) {
            Fail("the block was not selected");
        }
    }

    int SelectedCount() const {
        const auto& objects = form_.Canvas().Page().Objects;
        return static_cast<int>(std::count_if(objects.begin(), objects.end(),
                                              [](const TAutoObject& o) { return o.Selected; }));
    }

    // The point of the drag at `step` of `steps`: out to kReach and back, on whole steps of
    // the snapping grid, so every mouse step moves the selection.
    QPoint PathPoint(int step, int steps) const {
        const int half = steps / 2;
        const int out = step <= half ? step : steps - step;
        return {kReach.x() * out / half / grid_.width() * grid_.width(),
                kReach.y() * out / half / grid_.height() * grid_.height()};
    }

    struct DragTimes {
        double Steps = 0;   // all the mouse steps, each painted
        double Release = 0; // the page painted again on release
    };

    DragTimes Drag(int steps) {
        const QPoint grip = BlockCentre(0, 0);
        const Bounds start = FirstSelectedBounds();
        QTest::mousePress(&Picture(), Qt::LeftButton, {}, At(grip));
        const int before = paints_.Paints;
        DragTimes times;
        auto clock = Clock::now();
        for (int s = 1; s <= steps; ++s) {
            QTest::mouseMove(&Picture(), At(grip + PathPoint(s, steps)));
            Picture().repaint();
        }
        times.Steps = Seconds(clock);
        if (paints_.Paints - before < steps) {
            Fail("a step of the drag was not painted");
        }
        clock = Clock::now();
        QTest::mouseRelease(&Picture(), Qt::LeftButton, {}, At(grip + PathPoint(steps, steps)));
        Picture().repaint();
        times.Release = Seconds(clock);
        const Bounds end = FirstSelectedBounds();
        if (end.Left != start.Left || end.Top != start.Top ||
            SelectedCount() != kBlockColumns * kBlockRows) {
            Fail("the drag did not bring the block back");
        }
        return times;
    }

    // Seconds for `count` repaints of the surface with nothing changed.
    double Unchanged(int count) {
        const int before = paints_.Paints;
        const auto clock = Clock::now();
        for (int s = 0; s < count; ++s) {
            Picture().repaint();
        }
        const double seconds = Seconds(clock);
        if (paints_.Paints - before < count) {
            Fail("a repaint of the unchanged surface was not painted");
        }
        return seconds;
    }

    Bounds FirstSelectedBounds() const {
        for (const TAutoObject& object : form_.Canvas().Page().Objects) {
            if (object.Selected) {
                return ObjectBounds(object.Properties);
            }
        }
        Fail("nothing is selected");
    }

    // The drag's far point must really be reached: checked once, on a drag that stops there.
    void CheckReach() {
        const QPoint grip = BlockCentre(0, 0);
        const Bounds start = FirstSelectedBounds();
        QTest::mousePress(&Picture(), Qt::LeftButton, {}, At(grip));
        QTest::mouseMove(&Picture(), At(grip + kReach));
        const Bounds far = FirstSelectedBounds();
        QTest::mouseMove(&Picture(), At(grip));
        QTest::mouseRelease(&Picture(), Qt::LeftButton, {}, At(grip));
        if (far.Left - start.Left != kReach.x() || far.Top - start.Top != kReach.y()) {
            Fail("the selection did not follow the mouse across the page");
        }
    }

private:
    ui::TMainForm& form_;
    PaintCounter& paints_;
    QSize grid_{1, 1};
};

} // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    int steps = 240;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--steps" && i + 1 < argc) {
            steps = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: surface_bench [--rounds N] [--steps N]\n");
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // A message box would wait for a person; here it is answered and reported instead.
    ui::MessageSeam::BeginRecording();

    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    const fs::path project = root / "project";
    WriteProject(project);
    DesignerPlace place;
    place.ProgramFolder = (root / "program").string();
    place.RunningExecutable = (root / "program" / "carvelle").string();
    fs::create_directories(place.ProgramFolder);
    ProjectSession session;
    session.ProjectFolder = project.string();

    auto form = std::make_unique<ui::TMainForm>(session, place);
    // Large enough that the whole page shows in the work area and every frame paints all of it.
    form->resize(2600, 1500);
    form->show();
    if (!form->StartUp()) {
        Fail("the project did not open");
    }
    PaintCounter paints;
    Bench bench(*form, paints);
    steps = std::clamp(steps / 2 * 2, 2, bench.MaxSteps() / 2 * 2);

    bench.Picture().installEventFilter(&paints);

    std::vector<double> reads;
    std::vector<double> switches;
    const std::string pageFile = (project / "AutoRunSource" / "Big.pg").string();
    for (int r = 0; r < rounds; ++r) {
        const auto clock = Clock::now();
        TPage read;
        if (!ReadPageFile(pageFile, read) || read.Objects.size() != kColumns * kRows) {
            Fail("reading the big page failed");
        }
        reads.push_back(Seconds(clock));
        switches.push_back(bench.SwitchToBig());
    }
    if (!bench.Picture().visibleRegion().contains(bench.Picture().rect())) {
        std::fprintf(stderr, "surface_bench: the page is not wholly in view; frames paint part\n");
    }

    bench.SelectBlock();
    bench.CheckReach();
    std::vector<double> drags;
    std::vector<double> releases;
    std::vector<double> unchanged;
    for (int r = 0; r < rounds; ++r) {
        unchanged.push_back(bench.Unchanged(steps));
        const Bench::DragTimes times = bench.Drag(steps);
        drags.push_back(times.Steps);
        releases.push_back(times.Release);
    }

    const auto& shown = ui::MessageSeam::Shown();
    for (const ui::MessageRequest& message : shown) {
        std::fprintf(stderr, "surface_bench: message \"%s\"\n", qPrintable(message.text));
    }
    if (!shown.empty()) {
        return 1;
    }

    const double dragFps = steps / Median(drags);
    const double unchangedFps = steps / Median(unchanged);
    const double ratio = unchangedFps / dragFps;
    const double switchTime = Median(switches);
    const double readTime = Median(reads);
    std::printf("page of %d objects (%zu kinds), %dx%d; 20 selected, dragged %d steps; "
                "medians of %d rounds\n",
                kColumns * kRows, kKinds.size(), kWidth, kHeight, steps, rounds);
    std::printf("%-30s %8.1f frames/s\n", "repainting the unchanged page", unchangedFps);
    std::printf("%-30s %8.1f frames/s  (%.2f x the unchanged frame time)\n", "dragging 20 objects",
                dragFps, ratio);
    std::printf("%-30s %8.1f ms\n", "painting the page on release", Median(releases) * 1e3);
    std::printf("aim: at least 60 frames/s and within 1.5 x the unchanged frame time: %s\n",
                dragFps >= 60 && ratio <= 1.5 ? "met" : "not met");
    std::printf("%-30s %8.1f ms\n", "reading the page file", readTime * 1e3);
    std::printf("%-30s %8.1f ms  (%.1f x reading its file)\n", "switching to the page",
                switchTime * 1e3, switchTime / readTime);
    form.reset(); // no close: nothing asks to save the dragged page
    return 0;
}
