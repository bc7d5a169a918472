/*
 * Builds a media player: a video area above a bar of Play, Pause and Stop buttons and a position
 * slider, with playback handed to a MediaTransport made for the first file. SetMediaFile opens a
 * file and resets the slider and buttons; PlayMedia, the buttons, the slider and the page's
 * commands then drive the transport. EngineChanged callbacks and a one-second timer refresh the
 * slider and buttons and restart looping playback. error_, set on a missing file or a failed
 * engine, stops all transport use until another file is set. programMove_ marks slider changes
 * made by code so SliderMoved ignores them.
 */
#include "media_player_control.h"

#include "control_bar.h"
#include "full_screen_host.h"
#include "ui/common/model_conversion.h"
#include "video_area.h"

#include <QDialog>
#include <QFileInfo>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <limits>

namespace carvelle::ui {

namespace {

constexpr int kButtonWidth = 28;
constexpr int kButtonTop = 1;
constexpr int kButtonHeight = 20;
// Three 28-pixel buttons end at x 84, and the slider starts two pixels after them.
constexpr int kSliderLeft = 86;
constexpr int kBarHeight = kButtonHeight + 2;
constexpr int kRefreshMs = 1000;
// "First/Back" and "Last/Step" move by a tenth of a second: positions are in milliseconds.
constexpr qint64 kStepMs = 100;

// The slider holds ints, so positions are clamped: a negative time gives 0 and 3,000,000,000 ms
// gives 2,147,483,647.
int SliderValue(qint64 ms) {
    return static_cast<int>(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max()));
}

} // namespace

MediaPlayerControl::MediaPlayerControl(const kinds::MediaPlayer& model, QWidget* parent)
    : QFrame(parent), model_(model), loop_(model.Loop) {
    setFrameStyle(model.Border ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    setLineWidth(1);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    video_ = new VideoArea(this);
    video_->setObjectName(QStringLiteral("Video"));
    video_->setToolTip(ToQString(model.Hint));

    bar_ = NewControlBar(this);
    // Without a control bar, Arrange also gives the bar no height.
    bar_->setVisible(model.ControlBar);

    const QStyle::StandardPixmap glyphs[] = {QStyle::SP_MediaPlay, QStyle::SP_MediaPause,
                                             QStyle::SP_MediaStop};
    const char* names[] = {"Play", "Pause", "Stop"};
    // The lambda turns i into a Button, so the order of glyphs and names must follow Button's
    // values; EnableButtons addresses the same slots by index.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QToolButton(bar_);
        button->setObjectName(QString::fromLatin1(names[i]));
        button->setIcon(style()->standardIcon(glyphs[i]));
        button->setGeometry(i * kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
        button->setFocusPolicy(Qt::NoFocus);
        // The buttons stay off until playback starts or the engine reports a stop.
        button->setEnabled(false);
        connect(button, &QToolButton::clicked, this,
                [this, i] { ButtonPressed(static_cast<Button>(i)); });
        buttons_[i] = button;
    }
    // The bar's own switch stays hidden: a double click on the video does its work.
    fullScreenButton_ = new QToolButton(bar_);
    fullScreenButton_->setObjectName(QStringLiteral("FullScreen/Normal"));
    fullScreenButton_->setGeometry(2, kButtonTop, 22, kButtonHeight);
    fullScreenButton_->hide();
    connect(fullScreenButton_, &QToolButton::clicked, this, &MediaPlayerControl::ToggleFullScreen);

    slider_ = new QSlider(Qt::Horizontal, bar_);
    slider_->setObjectName(QStringLiteral("Position"));
    slider_->setTickPosition(QSlider::NoTicks);
    slider_->setEnabled(false);
    // An empty range until a file gives a length.
    slider_->setRange(0, 0);
    connect(slider_, &QSlider::valueChanged, this, &MediaPlayerControl::SliderMoved);

    timer_.setObjectName(QStringLiteral("Timer"));
    timer_.setInterval(kRefreshMs);
    connect(&timer_, &QTimer::timeout, this, &MediaPlayerControl::TimerTick);
    // Started once here and not stopped anywhere in this file.
    timer_.start();
    Arrange();
}

MediaPlayerControl::~MediaPlayerControl() = default;

void MediaPlayerControl::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Arrange();
}

void MediaPlayerControl::Arrange() {
    const QRect inside = contentsRect();
    const int barHeight = model_.ControlBar ? kBarHeight : 0;
    video_->setGeometry(inside.adjusted(0, 0, 0, -barHeight));
    // inside.bottom() + 1 is the first pixel below the contents. Example: inside from y 1 to 100
    // puts the bar at y 79, 22 high, and the video from 1 to 78.
    bar_->setGeometry(inside.left(), inside.bottom() + 1 - barHeight, inside.width(), barHeight);
    // The slider takes the rest of the bar less one pixel, never a negative width.
    slider_->setGeometry(kSliderLeft, kButtonTop, std::max(0, bar_->width() - kSliderLeft - 1),
                         kButtonHeight);
}

void MediaPlayerControl::EnableButtons(bool play, bool pause, bool stop) {
    buttons_[0]->setEnabled(play);
    buttons_[1]->setEnabled(pause);
    buttons_[2]->setEnabled(stop);
}

bool MediaPlayerControl::Stopped() const {
    // Without a transport nothing counts as stopped, so TimerTick does no more than refresh until
    // a file opens.
    return transport_ && transport_->State() == MediaTransport::Mode::Stopped;
}

void MediaPlayerControl::SetSliderRange(qint64 length) {
    length_ = length;
    // Lowering the maximum can move the slider's value and emit valueChanged; the flag keeps
    // SliderMoved from treating that as a user seek and stopping playback.
    programMove_ = true;
    slider_->setMaximum(SliderValue(length));
    // Example: a 60,000 ms file gives a page step of 6,000, and a very short one a step of 1.
    slider_->setPageStep(std::max(1, SliderValue(length / 10)));
    programMove_ = false;
}

void MediaPlayerControl::ShowPosition() {
    if (!transport_) {
        return;
    }
    programMove_ = true;
    slider_->setValue(SliderValue(transport_->Position()));
    programMove_ = false;
}

void MediaPlayerControl::SetMediaFile(const QString& file) {
    file_ = file;
    // An empty name records no file, so PlayMedia does nothing, but leaves the transport and
    // picture as they were.
    if (file.isEmpty()) {
        return;
    }
    if (transport_) {
        transport_->Close();
    }
    video_->Clear();
    EnableButtons(false, false, false);
    // The transport is made once; its frames go to the video area and its state changes to
    // EngineChanged.
    if (!transport_) {
        transport_ = CreateMediaTransport({[this](const QImage& frame) { video_->SetFrame(frame); },
                                           [this] { EngineChanged(); }});
    }
    // A missing transport or a path that is not a file sets error_, which blocks the buttons,
    // slider and commands.
    if (!transport_ || !QFileInfo(file).isFile()) {
        error_ = true;
        slider_->setEnabled(false);
        return;
    }
    error_ = false;
    transport_->Open(QUrl::fromLocalFile(file));
    slider_->setEnabled(true);
    // An unknown negative length starts as 0; EngineChanged widens the range once the engine
    // reports a length.
    SetSliderRange(std::max<qint64>(0, transport_->Length()));
    ShowPosition();
    // A stored full-screen setting switches over once the file is open; the check keeps it from
    // switching again while already full screen.
    if (model_.FullScreen && !IsFullScreen()) {
        ToggleFullScreen();
    }
}

void MediaPlayerControl::PlayMedia() {
    if (error_ || file_.isEmpty() || !transport_) {
        return;
    }
    // The end of the file counts as its start, as a player replays from the beginning.
    if (length_ > 0 && transport_->Position() >= length_) {
        transport_->Seek(0);
    }
    transport_->Play();
    // Play as the last button lets TimerTick restart a looping file when it ends.
    lastButton_ = Button::Play;
    EnableButtons(false, true, true);
    ShowPosition();
}

void MediaPlayerControl::StartMedia(const std::string& projectFolder) {
    // An empty stored file name passes an empty path, which SetMediaFile ignores.
    SetMediaFile(model_.FileName.empty() ? QString()
                                         : ProjectFilePath(projectFolder, model_.FileName));
    if (model_.Play) {
        PlayMedia();
    }
}

void MediaPlayerControl::PageClosing() {
    if (IsFullScreen()) {
        // Cleared before closing so FullScreenClosed does not reopen and play the file as the page
        // goes away.
        replayOnReturn_ = false;
        fullScreenWindow_->close();
    }
    if (transport_) {
        transport_->Stop();
    }
}

void MediaPlayerControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton &&
        video_->geometry().contains(event->position().toPoint())) {
        ToggleFullScreen();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

void MediaPlayerControl::ToggleFullScreen() {
    if (IsFullScreen()) {
        fullScreenWindow_->close();
        return;
    }
    // Set so that a full screen the user closes reopens the file back in the control.
    replayOnReturn_ = true;
    fullScreenWindow_ =
        LendToFullScreen(*this, QStringLiteral("MediaFullScreen"), [this] { FullScreenClosed(); });
    // SetMediaFile reads this flag, so it must be set before the reopen to stop it toggling again.
    model_.FullScreen = true;
    Reopen();
    if (model_.Play) {
        PlayMedia();
    }
}

void MediaPlayerControl::FullScreenClosed() {
    // With model_.FullScreen false, the reopen below stays out of full screen.
    fullScreenWindow_ = nullptr;
    model_.FullScreen = false;
    if (!replayOnReturn_) {
        return;
    }
    Reopen();
    if (model_.Play) {
        PlayMedia();
    }
}

void MediaPlayerControl::Reopen() {
    // A copy is needed because file_ is cleared before the file is set again.
    const QString file = file_;
    if (transport_) {
        transport_->Close();
    }
    file_.clear();
    SetMediaFile(file);
}

void MediaPlayerControl::EngineChanged() {
    // After an error, engine callbacks are ignored until a new file is set.
    if (!transport_ || error_) {
        return;
    }
    if (transport_->State() == MediaTransport::Mode::Failed) {
        error_ = true;
        EnableButtons(false, false, false);
        slider_->setEnabled(false);
        return;
    }
    // The range follows the engine only once it reports a known, changed length.
    if (transport_->Length() != length_ && transport_->Length() >= 0) {
        SetSliderRange(transport_->Length());
    }
    // When playback ends the engine's stop makes Play available again.
    if (Stopped()) {
        EnableButtons(true, false, false);
    }
    ShowPosition();
}

void MediaPlayerControl::ButtonPressed(Button button) {
    if (!transport_ || error_) {
        return;
    }
    switch (button) {
    case Button::Play:
        transport_->Play();
        break;
    case Button::Pause:
        // Pause acts as a toggle: a paused file resumes.
        if (transport_->State() == MediaTransport::Mode::Paused) {
            transport_->Play();
        } else {
            transport_->Pause();
        }
        break;
    case Button::Stop:
        transport_->Stop();
        // Stop also rewinds, so the next Play starts at the beginning.
        transport_->Seek(0);
        break;
    }
    // Recording Stop keeps TimerTick from restarting a looping file.
    lastButton_ = button;
    if (button == Button::Stop) {
        EnableButtons(true, false, false);
    } else {
        EnableButtons(false, true, true);
    }
    ShowPosition();
}

void MediaPlayerControl::SliderMoved(int value) {
    if (programMove_ || !transport_ || error_) {
        return;
    }
    // A user's drag seeks and stops playback; recording Stop keeps looping from restarting it.
    transport_->Seek(value);
    transport_->Stop();
    lastButton_ = Button::Stop;
    EnableButtons(true, false, false);
}

void MediaPlayerControl::TimerTick() {
    if (error_) {
        return;
    }
    ShowPosition();
    // While playing or paused a tick only moves the slider. At a stop it enables Play and, when
    // looping and the stop came from neither the Stop button nor the slider, plays again;
    // PlayMedia rewinds a file that has reached its end.
    if (!Stopped()) {
        return;
    }
    EnableButtons(true, false, false);
    if (loop_ && lastButton_ != Button::Stop) {
        PlayMedia();
    }
}

void MediaPlayerControl::Play() {
    PlayMedia();
}

void MediaPlayerControl::Stop() {
    // The Stop command turns looping off for the rest of the control's life.
    loop_ = false;
    if (transport_ && !error_) {
        transport_->Stop();
        EnableButtons(true, false, false);
        ShowPosition();
    }
}

void MediaPlayerControl::Pause() {
    if (transport_ && !error_) {
        // Pause leaves the buttons unchanged.
        transport_->Pause();
    }
}

void MediaPlayerControl::Previous() {
    if (transport_ && !error_) {
        transport_->Seek(0);
        ShowPosition();
    }
}

void MediaPlayerControl::Next() {
    if (transport_ && !error_) {
        // Next seeks to the end; an unknown negative length seeks to 0.
        transport_->Seek(std::max<qint64>(0, transport_->Length()));
        ShowPosition();
    }
}

void MediaPlayerControl::First() {
    if (transport_ && !error_) {
        // Example: at 50 ms a step back gives 0, not -50.
        transport_->Seek(std::max<qint64>(0, transport_->Position() - kStepMs));
        ShowPosition();
    }
}

void MediaPlayerControl::Last() {
    if (transport_ && !error_) {
        // Example: with a 1,000 ms file at 950 ms, a step forward stops at 1,000.
        transport_->Seek(std::min(transport_->Length(), transport_->Position() + kStepMs));
        ShowPosition();
    }
}

void MediaPlayerControl::LoadFile(const QString& file) {
    // When the open fails, error_ makes PlayMedia return at once.
    SetMediaFile(file);
    PlayMedia();
}

} // namespace carvelle::ui
