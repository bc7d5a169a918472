#pragma once

#include "object_operations.h"
#include "objects/kinds.h"
#include "ui/common/media_transport.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <string>

class QDialog;
class QSlider;
class QToolButton;

namespace carvelle::ui {

class VideoArea;

// A MediaPlayer object: a video area over a bar with play, pause and stop buttons and a
// position slider. Errors of the media engine never reach the user: a file that does not open
// leaves every control disabled and play requests do nothing. A double click on the video
// takes the object to a full-screen window of its own and back.
class MediaPlayerControl final : public QFrame, public ObjectOperations {
    Q_OBJECT
public:
    enum class Button { Play = 0, Pause = 1, Stop = 2 };

    MediaPlayerControl(const kinds::MediaPlayer& model, QWidget* parent);
    ~MediaPlayerControl() override;

    // Opens the file (a native path); an empty path only forgets the current one. An object
    // stored as full screen goes full screen once its file is open.
    void SetMediaFile(const QString& file);
    void PlayMedia();
    // The page has started: its own file is opened and, when it is set to, played.
    void StartMedia(const std::string& projectFolder);
    // The page is closing: the sound ends with it, and a full-screen object comes back
    // without playing again.
    void PageClosing();
    // Enters full screen, or closes the full-screen window when the object is in one.
    void ToggleFullScreen();
    bool IsFullScreen() const { return fullScreenWindow_ != nullptr; }
    QDialog* FullScreenWindow() const { return fullScreenWindow_; }

    void Play() override;
    void Stop() override;
    void Pause() override;
    void Previous() override;
    void Next() override;
    void First() override;
    void Last() override;
    void LoadFile(const QString& file) override;

    // The 1000 ms refresh: slider, buttons and looping.
    void TimerTick();

    bool Error() const { return error_; }
    bool Loop() const { return loop_; }
    Button LastButton() const { return lastButton_; }
    QString FileName() const { return file_; }
    MediaTransport* Transport() const { return transport_.get(); }
    VideoArea* Video() const { return video_; }
    QWidget* Bar() const { return bar_; }
    QToolButton* PlayButton() const { return buttons_[0]; }
    QToolButton* PauseButton() const { return buttons_[1]; }
    QToolButton* StopButton() const { return buttons_[2]; }
    QSlider* Slider() const { return slider_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Arrange();
    void FullScreenClosed();
    // Opens the current file anew, as a move to or from full screen does.
    void Reopen();
    void EnableButtons(bool play, bool pause, bool stop);
    void ButtonPressed(Button button);
    void SliderMoved(int value);
    void EngineChanged();
    void ShowPosition();
    void SetSliderRange(qint64 length);
    bool Stopped() const;

    kinds::MediaPlayer model_;
    bool loop_;
    bool error_ = false;
    Button lastButton_ = Button::Stop;
    QString file_;
    std::unique_ptr<MediaTransport> transport_;
    VideoArea* video_;
    QWidget* bar_;
    QToolButton* buttons_[3];
    QToolButton* fullScreenButton_;
    QPointer<QDialog> fullScreenWindow_;
    bool replayOnReturn_ = true;
    QSlider* slider_;
    QTimer timer_;
    qint64 length_ = -1;
    bool programMove_ = false;
};

} // namespace carvelle::ui
