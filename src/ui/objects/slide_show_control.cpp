/*
 * Runs one slide show: a folder's pictures are listed, decoded through the loader and shown one at
 * a time by the transition player, with a bar of step buttons under the picture area. A timer tick
 * or a button leads to Advance, which stops the timer and asks the loader for the current index.
 * Present then starts the transition and prepares the upcoming picture, and TransitionEnded
 * restarts the timer at that picture's interval. sequence_ holds the index and playing state
 * shared by every step, and nothing is shown until LoadFolder has filled pictures_, since an empty
 * list stops Advance.
 */
#include "slide_show_control.h"

#include "common/picture_placement.h"
#include "control_bar.h"
#include "full_screen_host.h"
#include "graphics/transitions.h"
#include "objects/slideshow_config.h"
#include "ui/common/message_seam.h"
#include "ui/common/model_conversion.h"
#include "ui/common/picture_decoder.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace carvelle::ui {

namespace {

// Buttons sit 1 pixel down and are 19 high, leaving a pixel above and below: 1 + 19 + 1 = 21.
constexpr int kBarHeight = 21;
// Only the first tick after construction uses this; Present sets each later interval from the
// picture's settings.
constexpr int kFirstTickMs = 1000;
// A zero interval would spin the event loop.
constexpr int kShortestIntervalMs = 10;

QToolButton* BarButton(QWidget* bar, int left, const char* hint, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(bar);
    // Buttons are 22 wide and placed in 22-pixel steps from 2 (2, 24, 46, 68, 90), so the last
    // ends at 112, before the counter at 115.
    button->setGeometry(left, 1, 22, 19);
    button->setToolTip(QString::fromLatin1(hint));
    button->setObjectName(QString::fromLatin1(hint));
    button->setIcon(bar->style()->standardIcon(icon));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // Stays disabled until UpdateButtons applies the sequence's state.
    button->setEnabled(false);
    return button;
}

QLabel* BarPanel(QWidget* bar, int left, int width) {
    auto* panel = new QLabel(bar);
    panel->setGeometry(left, 1, width, 19);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    return panel;
}

} // namespace

SlideArea::SlideArea(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole rectangle itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SlideArea::SetFill(const QColor& fill) {
    fill_ = fill;
    update();
}

void SlideArea::SetFrame(const QImage& frame) {
    frame_ = frame;
    update();
}

void SlideArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), fill_);
    if (!frame_.isNull()) {
        // The frame is drawn unscaled at the corner; RequestFor makes canvases at the area's size.
        painter.drawImage(0, 0, frame_);
    }
}

SlideShowControl::SlideShowControl(const kinds::SlideShow& show, std::string projectFolder,
                                   bool played, QWidget* parent)
    : QFrame(parent), show_(show), projectFolder_(std::move(projectFolder)), played_(played),
      random_([] { return QRandomGenerator::global()->generateDouble(); }),
      area_(new SlideArea(this)), bar_(NewControlBar(this)) {
    sequence_.SetPlaying(show_.Play);
    sequence_.SetLoop(show_.Loop);
    setFrameStyle(show_.Border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    const QColor fill = ToQColor(show_.Settings.BackColor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, fill);
    setPalette(palette);
    setAutoFillBackground(true);
    area_->SetFill(fill);
    area_->setToolTip(ToQString(show_.Hint));
    area_->setObjectName(QStringLiteral("SlideArea"));

    play_ = BarButton(bar_, 2, "Slide Show", QStyle::SP_MediaPlay);
    play_->setCheckable(true);
    first_ = BarButton(bar_, 24, "First", QStyle::SP_MediaSkipBackward);
    previous_ = BarButton(bar_, 46, "Previous", QStyle::SP_MediaSeekBackward);
    next_ = BarButton(bar_, 68, "Next", QStyle::SP_MediaSeekForward);
    last_ = BarButton(bar_, 90, "Last", QStyle::SP_MediaSkipForward);
    // Shares the play button's spot and stays hidden.
    fullScreenButton_ = BarButton(bar_, 2, "FullScreen/Normal", QStyle::SP_TitleBarMaxButton);
    fullScreenButton_->hide();
    counter_ = BarPanel(bar_, 115, 50);
    counter_->setObjectName(QStringLiteral("Counter"));
    name_ = BarPanel(bar_, 170, 1);
    name_->setObjectName(QStringLiteral("PictureName"));
    bar_->setVisible(show_.ControlBar);

    connect(play_, &QToolButton::toggled, this, [this](bool down) { sequence_.SetPlaying(down); });
    connect(first_, &QToolButton::clicked, this, &SlideShowControl::ShowFirst);
    connect(previous_, &QToolButton::clicked, this, &SlideShowControl::ShowPrevious);
    connect(next_, &QToolButton::clicked, this, &SlideShowControl::ShowNext);
    connect(last_, &QToolButton::clicked, this, &SlideShowControl::ShowLast);
    connect(fullScreenButton_, &QToolButton::clicked, this, &SlideShowControl::ToggleFullScreen);

    connect(&transition_, &TransitionPlayer::frameReady, area_, &SlideArea::SetFrame);
    connect(&transition_, &TransitionPlayer::finished, this, &SlideShowControl::TransitionEnded);
    timer_.setInterval(kFirstTickMs);
    connect(&timer_, &QTimer::timeout, this, &SlideShowControl::Tick);
    // In the designer the timer never runs, so Tick never advances the show.
    if (played) {
        timer_.start();
    }
    LayOut();
}

void SlideShowControl::Start() {
    if (!played_) {
        return; // the designer edits the show; it never loads or goes full screen
    }
    // An empty work folder gives an empty path, which StartFolder skips while still honouring full
    // screen.
    StartFolder(show_.WorkFolder.empty() ? QString()
                                         : ProjectFilePath(projectFolder_, show_.WorkFolder));
}

void SlideShowControl::LoadFile(const QString& folder) {
    StartFolder(folder);
    // ShowPrevious runs Advance at once, so the picture comes without waiting for a tick.
    ShowPrevious();
}

void SlideShowControl::StartFolder(const QString& folder) {
    // A missing folder keeps whatever pictures were loaded before.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        LoadFolder(folder);
    }
    if (show_.FullScreen && !IsFullScreen()) {
        ToggleFullScreen();
    }
}

void SlideShowControl::LoadFolder(const QString& folder) {
    folder_ = folder;
    // Forgotten first, so canvases still decoding for the old folder answer nothing and the
    // cleared cache cannot be served for the new pictures.
    loader_.Forget();
    pictures_ = ListSlidePictures(folder.toStdString());
    sequence_.Reset(static_cast<int>(pictures_.size()));
    ReadPictureSettings();
    UpdateButtons();
    if (sequence_.Playing()) {
        SetPlayButton(true);
    }
}

void SlideShowControl::ReadPictureSettings() {
    // Only a bad header is reported; any other result leaves entries_ as the reader left it.
    if (ReadSlideShowConfig(folder_.toStdString(), entries_) == SlideConfigResult::BadMagic) {
        const QString file = QDir(folder_).filePath(QString::fromLatin1(kSlideShowConfigName));
        MessageSeam::Show({QStringLiteral("ERROR"),
                           ToQString(InvalidSlideConfigText(file.toStdString())),
                           MessageIcon::Error, MessageButtons::Ok});
    }
}

void SlideShowControl::PlayShow() {
    SetPlayButton(true);
    sequence_.SetPlaying(true);
}

void SlideShowControl::StopShow() {
    SetPlayButton(false);
    sequence_.SetPlaying(false);
}

void SlideShowControl::ShowFirst() {
    sequence_.ToFirst();
    Advance();
}

void SlideShowControl::ShowPrevious() {
    sequence_.ToPrevious();
    Advance();
}

// No index step here: Present already moved the sequence on after the last picture it showed.
void SlideShowControl::ShowNext() {
    Advance();
}

void SlideShowControl::ShowLast() {
    sequence_.ToLast();
    Advance();
}

void SlideShowControl::Tick() {
    if (sequence_.Playing()) {
        Advance();
    }
}

void SlideShowControl::Advance() {
    // Stopped first so no tick fires while a canvas is awaited; TransitionEnded starts it again.
    timer_.stop();
    if (pictures_.empty()) {
        return;
    }
    if (transition_.IsRunning()) {
        transition_.Stop();
        timer_.stop(); // the abandoned transition must not start the timer
    }
    PrepareNext();
}

void SlideShowControl::PrepareNext() {
    if (IsFullScreen()) {
        bar_->update();
    }
    const int index = sequence_.Current();
    // Settings are looked up now and captured with the index, so Present uses those of the picture
    // that was asked for even if the sequence moves meanwhile.
    const TPSImage settings =
        SlideSettingsFor(show_.Settings, entries_, pictures_[static_cast<std::size_t>(index)]);
    loader_.Want(RequestFor(index), [this, index, settings](const QImage& canvas) {
        Present(index, settings, canvas);
    });
}

SlideCanvasRequest SlideShowControl::RequestFor(int index) const {
    const std::string& name = pictures_[static_cast<std::size_t>(index)];
    return {QDir(folder_).filePath(QString::fromStdString(name)),
            SlideSettingsFor(show_.Settings, entries_, name).ImageStyle,
            QSize(std::max(area_->width(), 1), std::max(area_->height(), 1)),
            ToQColor(show_.Settings.BackColor)};
}

void SlideShowControl::Present(int index, const TPSImage& settings, const QImage& canvas) {
    // The timer, stopped in Advance, stays stopped, so a playing show waits here until a button or
    // call advances it.
    if (canvas.isNull()) {
        return; // halted: the next request tries this picture again
    }
    const std::string& name = pictures_[static_cast<std::size_t>(index)];
    const std::int32_t number = ChooseTransition(settings.Style, random_);
    // An interval of 0 becomes 10 ms, while 3000 stays 3000.
    timer_.setInterval(std::max(settings.Interval, kShortestIntervalMs));
    QImage from = area_->Frame();
    if (from.isNull()) {
        // With no frame yet, the first picture transitions from a plain canvas of the fill colour.
        from = QImage(canvas.size(), QImage::Format_RGB32);
        from.fill(ToQColor(show_.Settings.BackColor));
    }

    name_->setText(QFileInfo(QString::fromStdString(name)).completeBaseName());
    // Index 2 of 12 pictures reads 3/12.
    counter_->setText(QStringLiteral("%1/%2").arg(index + 1).arg(pictures_.size()));
    UpdateButtons();
    sequence_.Shown();
    if (!sequence_.Playing()) {
        // Shown() may end playing; the button follows without feeding back through its toggled
        // signal.
        SetPlayButton(false);
    }
    transition_.Start(from, canvas, number, settings.Step, settings.StepDelay);
    // The next picture decodes while this one is shown.
    loader_.Prepare(RequestFor(sequence_.Upcoming()));
}

void SlideShowControl::TransitionEnded() {
    // While the next picture is still decoding, its arrival restarts the show instead.
    if (!transition_.IsRunning() && !pictures_.empty() && !loader_.Waiting()) {
        timer_.start();
    }
}

void SlideShowControl::UpdateButtons() {
    const SlideButtons buttons = sequence_.Buttons();
    play_->setEnabled(buttons.Play);
    first_->setEnabled(buttons.First);
    previous_->setEnabled(buttons.Previous);
    next_->setEnabled(buttons.Next);
    last_->setEnabled(buttons.Last);
}

void SlideShowControl::SetPlayButton(bool down) {
    // The blocker keeps toggled from reaching sequence_.SetPlaying, so showing a state never
    // changes it.
    const QSignalBlocker quiet(play_);
    play_->setChecked(down);
}

QString SlideShowControl::CounterText() const {
    return counter_->text();
}

QString SlideShowControl::NameText() const {
    return name_->text();
}

void SlideShowControl::ToggleFullScreen() {
    if (fullScreen_) {
        // Closing the window returns from the exec call below.
        fullScreen_->close();
        return;
    }
    fullScreen_ = LendToFullScreen(*this, QStringLiteral("SlideShowFullScreen"), [this] {
        fullScreen_ = nullptr;
        bar_->update();
    });
    // The show waits for its window, as a modal full-screen show does; nothing after the loop
    // touches the object, which may have gone with its page meanwhile.
    fullScreen_->exec();
}

void SlideShowControl::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    LayOut();
}

void SlideShowControl::LayOut() {
    const QRect inside = contentsRect();
    // With a 21-pixel bar and a contents rectangle of 300×200, the area takes 300×179 and the bar
    // starts at row 179 of the contents.
    const int barHeight = show_.ControlBar ? kBarHeight : 0;
    area_->setGeometry(inside.adjusted(0, 0, 0, -barHeight));
    bar_->setGeometry(inside.left(), inside.bottom() + 1 - barHeight, inside.width(), barHeight);
    // The name panel starts at 170 and fills the rest less one pixel: a 400-wide bar gives 229,
    // and the width never drops below zero.
    name_->resize(std::max(bar_->width() - 170 - 1, 0), name_->height());
}

} // namespace carvelle::ui
