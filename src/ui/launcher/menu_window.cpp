/*
 * The launcher's main window. Start takes the read menu and builds frames_, either as views of the
 * menu's own pixels or as empty slots that a FrameDecoder fills on demand, then shows frame 1 and
 * plays the start sound. Three timers drive it afterwards: the display clock may launch action 0
 * and later hides the window, the animation timer steps the frames, and the exit poll ends the
 * program once an exit is pending and no secondary window is open. Launches go through
 * LaunchRunner, which calls back here for paths, sounds and window state. SetFrameInflater and
 * SetRandomSource must come before Start to take effect.
 */
#include "menu_window.h"

#include "about_window.h"
#include "frame_region.h"
#include "launch_runner.h"
#include "launcher_boxes.h"
#include "launcher_sound.h"
#include "viewers_window.h"

#include "common/native_path.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QIcon>
#include <QLoggingCategory>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>

#include <system_error>

namespace carvelle::ui::avensa {

namespace {

// What the launcher traces for a debugger; off unless QT_LOGGING_RULES turns it on.
Q_LOGGING_CATEGORY(lcTrace, "avensa.trace", QtWarningMsg)

bool IsFile(const std::filesystem::path& path) {
    // Errors, like a missing path, simply give false.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

MenuWindow::MenuWindow(LauncherEnvironment environment, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      environment_(std::move(environment)) {
    setObjectName(QStringLiteral("menuWindow"));
    setWindowTitle(kDialogCaption);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Only a size to begin with; SetPos fixes the window to the size of the frame shown.
    resize(170, 164);

    const std::filesystem::path exe(environment_.ExePath);
    exeFolder_ = exe.parent_path();
    exeName_ = exe.filename().string();
    paths_ = launcher::PosixLaunchPaths(exeFolder_.string(), environment_.MountPoint);

    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer2_.setObjectName(QStringLiteral("Timer2"));
    timer3_.setObjectName(QStringLiteral("Timer3"));
    connect(&timer1_, &QTimer::timeout, this, &MenuWindow::DisplayTick);
    connect(&timer2_, &QTimer::timeout, this, &MenuWindow::ExitPollTick);
    connect(&timer3_, &QTimer::timeout, this, &MenuWindow::AnimationTick);

    popupMenu_.setObjectName(QStringLiteral("PopupMenu1"));
    QAction* about = popupMenu_.addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("About1"));
    connect(about, &QAction::triggered, this, &MenuWindow::ShowAbout);

    // Seeded from the clock, so each run draws a different random animation order.
    QRandomGenerator seeded(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    random_ = [generator = seeded]() mutable { return generator.generateDouble(); };
    runner_ = std::make_unique<LaunchRunner>(*this);
    LoadIcon();
}

MenuWindow::~MenuWindow() {
    // Joins the decoder's thread first, since it reads the packed pictures held in menu_.
    decoder_.reset();
    PlayExitSound();
    delete viewers_;
    delete about_;
}

std::filesystem::path MenuWindow::BesideExecutable(const std::string& name) const {
    const std::filesystem::path found = FindNativePath(paths_.ExeFolder + name);
    return IsFile(found) ? found : std::filesystem::path();
}

void MenuWindow::LoadIcon() {
    // "menu.exe" looks for "menu.ico", and a name without a dot gets ".ico" appended.
    const std::size_t dot = exeName_.rfind('.');
    const std::string stem = dot == std::string::npos ? exeName_ : exeName_.substr(0, dot);
    const std::filesystem::path icon = BesideExecutable(stem + ".ico");
    if (!icon.empty()) {
        const QIcon loaded(QString::fromStdString(icon.string()));
        if (!loaded.isNull()) {
            QApplication::setWindowIcon(loaded);
            setWindowIcon(loaded);
        }
    }
}

bool MenuWindow::Start(launcher::StartupRead startup) {
    // The reader's boxes are shown even when the package could not be opened.
    for (const launcher::Message& box : startup.Boxes) {
        ShowLauncherBox(box.Kind, box.Text);
    }
    if (!startup.PackageOpened) {
        return false;
    }
    runner_->ReadErrorOptions();
    // A menu that cannot be read has nothing to show or launch: the program ends after the
    // boxes rather than running on invisibly.
    if (!startup.MenuRead.Read) {
        return false;
    }
    for (const std::string& trace : startup.MenuRead.Traces) {
        qCDebug(lcTrace, "**** %s **** ", trace.c_str());
    }
    // The old decoder holds a reference to the old menu's packed pictures, so it must stop before
    // menu_ is replaced.
    decoder_.reset();
    menu_ = std::move(startup.MenuRead.Loaded);
    frames_.clear();
    damageShown_ = false;
    for (launcher::Frame& frame : menu_.Frames) {
        // Stored pixels are 0x00RRGGBB; the image format wants the top byte set.
        for (std::uint32_t& pixel : frame.Pixels) {
            pixel |= 0xFF000000u;
        }
        frames_.emplace_back(reinterpret_cast<const uchar*>(frame.Pixels.data()), frame.Width,
                             frame.Height, static_cast<qsizetype>(frame.Width) * 4,
                             QImage::Format_RGB32);
    }
    if (!menu_.PackedFrames.empty()) {
        // Only the first frame is waited for; the others are inflated ahead of their turn.
        frames_.resize(menu_.PackedFrames.size());
        const int generation = ++decoderGeneration_;
        decoder_ = std::make_unique<FrameDecoder>(
            menu_.PackedFrames, inflate_, [this, generation](int index) {
                // Told at once, even when the animation would reach that frame much later.
                QMetaObject::invokeMethod(
                    this,
                    [this, generation, index] {
                        if (generation == decoderGeneration_) {
                            FrameDamaged(index);
                        }
                    },
                    Qt::QueuedConnection);
            });
        // Waited for here so that Present can size and place the window by frame 1.
        FrameReady(1);
    }
    Present();

    const std::filesystem::path start = BesideExecutable("start.wav");
    if (!start.empty()) {
        CurrentLauncherSound().PlayFile(start, false);
    } else {
        CurrentLauncherSound().PlayBuiltIn(BuiltInSound::Start, false);
    }
    // From here the display clock ticks every 100 ms.
    timer1_.start(100);
    return true;
}

bool MenuWindow::FrameReady(int number) {
    if (number < 1 || number > static_cast<int>(frames_.size())) {
        return false;
    }
    QImage& image = frames_[static_cast<std::size_t>(number - 1)];
    // A decoded image is stored into its slot, so later steps to the same frame do not wait again.
    if (image.isNull() && decoder_) {
        image = decoder_->Wait(number - 1);
        if (image.isNull()) {
            // The decoder may name an earlier picture than the one asked for. With pictures 0 to 2
            // good and 3 damaged, for example, asking for frame 5 cuts frames_ back to 3.
            FrameDamaged(decoder_->Damaged().value_or(number - 1));
            return false;
        }
    }
    return !image.isNull();
}

void MenuWindow::FrameDamaged(int index) {
    // Both the queued report and FrameReady can report the same damage; the flag lets only the
    // first warn. A report for an index already cut away is dropped by the range test.
    if (damageShown_ || index < 0 || index >= static_cast<int>(frames_.size())) {
        return;
    }
    // As if the reader had stopped there: the frames before it go on, and the user is told.
    damageShown_ = true;
    // With index 3, frames_ keeps 3 images, and UsableFrames limits the animation to them.
    frames_.resize(static_cast<std::size_t>(index));
    const launcher::Message warning = launcher::ImagesLoadedWarning(index, menu_.FrameCount);
    ShowLauncherBox(warning.Kind, warning.Text);
}

void MenuWindow::Present() {
    animation_ = launcher::AnimationState{};
    // Hidden while it is moved and reshaped, so no half-placed window shows. A menu without frames
    // stays hidden.
    hide();
    SetPos(menu_.Position);
    if (menu_.ShapingOn()) {
        ApplyFrameRegion(1);
    }
    if (!frames_.empty()) {
        show();
    }
    QCoreApplication::processEvents();
    // An interval of 0 or less leaves the menu still, on frame 1.
    if (!frames_.empty() && menu_.FrameInterval > 0) {
        timer3_.start(menu_.FrameInterval);
    }
}

void MenuWindow::SetPos(int code) {
    const int index = animation_.CurrentFrame - 1;
    if (index < 0 || index >= static_cast<int>(frames_.size())) {
        return;
    }
    const QSize size = frames_[static_cast<std::size_t>(index)].size();
    // Without any screen, a 640 by 480 area is assumed. The offset from PlaceWindow is added to
    // the area's origin so that a screen other than the first is placed correctly.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 640, 480);
    const launcher::WindowPlace place =
        launcher::PlaceWindow(code, area.width(), area.height(), size.width(), size.height());
    setFixedSize(size);
    move(area.x() + place.Left, area.y() + place.Top);
}

void MenuWindow::ApplyFrameRegion(int frame) {
    if (frame < 1 || frame > static_cast<int>(menu_.FrameRegions.size())) {
        return;
    }
    // A text that is not made of numbers leaves the outline as it was.
    if (const std::optional<QRegion> region =
            BuildFrameRegion(menu_.FrameRegions[static_cast<std::size_t>(frame - 1)])) {
        setMask(*region);
        update();
    }
}

void MenuWindow::ButtonAni() {
    // The step works on a copy, so a frame that turns out damaged leaves the shown state untouched
    // for the next tick.
    launcher::AnimationState next = animation_;
    const bool redraw = launcher::AnimationStep(menu_.AnimationMode, UsableFrames(), next,
                                                random_ ? random_() : 0.0);
    // A frame the decoder found damaged is never shown; the next step runs over those before.
    if (redraw && next.CurrentFrame != animation_.CurrentFrame && !FrameReady(next.CurrentFrame)) {
        return;
    }
    if (!next.Running) {
        timer3_.stop();
    }
    animation_ = next;
    if (!redraw) {
        return;
    }
    update();
    // Placed again on each redraw, because frames may differ in size.
    SetPos(menu_.Position);
    // With NoFrameRegions set, the window keeps the outline of frame 1 that Present applied.
    if (menu_.NoFrameRegions == 0 && menu_.ShapingOn()) {
        ApplyFrameRegion(animation_.CurrentFrame);
    }
}

void MenuWindow::AnimationTick() {
    try {
        ButtonAni();
    } catch (...) {
        // A step that fails leaves the frame as it was; the animation goes on.
    }
    // Events are pumped after every tick, including one that threw.
    QCoreApplication::processEvents();
}

void MenuWindow::DisplayTick() {
    const launcher::ClockTick tick =
        launcher::TickDisplayClock(clock_, menu_.AutoLaunchMode, menu_.DisplayTicks);
    // The clock itself decides from the mode and ticks when the main action launches. Launch
    // ignores this if a launch is already running.
    if (tick.LaunchMain) {
        Launch(0, this);
        QCoreApplication::processEvents();
    }
    if (tick.PeriodOver) {
        // Without a launch mode nothing else could end the program once the window is hidden.
        if (menu_.AutoLaunchMode < 1 || menu_.AutoLaunchMode > 3) {
            exitPending_ = true;
        }
        timer1_.stop();
        timer3_.stop();
        hide();
        // From now on the program ends through ExitPollTick, checked every 300 ms.
        timer2_.start(300);
    }
}

void MenuWindow::ExitPollTick() {
    if (exitPending_ && !SecondaryWindowOpen()) {
        Terminate();
    }
}

void MenuWindow::Terminate() {
    // The timers stop first, so no tick runs while the program ends.
    timer1_.stop();
    timer2_.stop();
    timer3_.stop();
    // An environment that brings its own way of ending is used instead of leaving the event loop.
    if (environment_.Terminate) {
        environment_.Terminate();
    } else {
        // exit(), not quit(): the program ends even while a box or the viewers window is up.
        QCoreApplication::exit(0);
    }
}

bool MenuWindow::SecondaryWindowOpen() const {
    // A QPointer is null once its window was deleted, so a closed and destroyed window counts as
    // not open.
    return (secondaryWindowOpen_ && viewers_ && viewers_->isVisible()) ||
           (about_ && about_->isVisible());
}

void MenuWindow::Launch(int index, QWidget* asking) {
    runner_->Launch(index, asking);
}

void MenuWindow::PlayExitSound() {
    // Both Tail and the destructor call this, so the flag keeps it to a single play.
    if (exitSoundPlayed_) {
        return;
    }
    exitSoundPlayed_ = true;
    const std::filesystem::path exitSound = BesideExecutable("exit.wav");
    // Waited for either way: the program ends right after it.
    if (!exitSound.empty()) {
        CurrentLauncherSound().PlayFile(exitSound, true);
    } else {
        CurrentLauncherSound().PlayBuiltIn(BuiltInSound::Exit, true);
    }
}

void MenuWindow::ShowAbout() {
    // Created once, without a parent, and deleted in the destructor.
    if (!about_) {
        about_ = new AboutWindow();
    }
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void MenuWindow::ShowViewers() {
    // An existing window is refilled rather than made anew.
    if (!viewers_) {
        viewers_ = new ViewersWindow(*this);
    } else {
        viewers_->Fill();
    }
    viewers_->CentreOnScreen();
    viewers_->show();
    viewers_->raise();
    viewers_->activateWindow();
}

void MenuWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int index = animation_.CurrentFrame - 1;
    // The window is opaque-painted, so every pixel is drawn: the frame, or the button colour when
    // no frame is at hand.
    if (index >= 0 && index < static_cast<int>(frames_.size())) {
        painter.drawImage(0, 0, frames_[static_cast<std::size_t>(index)]);
        if (!painted_) {
            painted_ = true;
            // Emitted once, on the first paint that shows a frame.
            emit FirstFramePainted();
        }
    } else {
        painter.fillRect(rect(), palette().button());
    }
}

void MenuWindow::contextMenuEvent(QContextMenuEvent* event) {
    // A right-click opens the menu that holds About.
    popupMenu_.popup(event->globalPos());
}

} // namespace carvelle::ui::avensa
