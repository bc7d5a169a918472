#include "video_pane.h"

#include "ui/common/sound_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace carvelle::ui {

VideoPane::VideoPane(QWidget* parent) : PicturePane(parent) {}

VideoPane::~VideoPane() {
    if (player_) {
        player_->stop();
    }
}

void VideoPane::Play(const QString& file) {
    if (SoundPlayer::Record(file)) {
        return; // tests see and hear nothing
    }
    player_ = std::make_unique<QMediaPlayer>();
    output_ = std::make_unique<QAudioOutput>();
    sink_ = std::make_unique<QVideoSink>();
    player_->setAudioOutput(output_.get());
    player_->setVideoSink(sink_.get());
    // Frames are drawn here rather than in a native video window, so clicks and keys on the
    // picture reach the window that holds it.
    connect(sink_.get(), &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame& frame) { SetPicture(frame.toImage()); });
    player_->setSource(QUrl::fromLocalFile(file));
    player_->play();
}

} // namespace carvelle::ui
