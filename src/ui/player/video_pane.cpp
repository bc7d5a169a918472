/*
 * Plays a media file by drawing each frame it delivers into the inherited picture pane, unless the
 * sound player records the file instead.
 */
#include "video_pane.h"

#include "ui/common/sound_player.h"
#include "ui/common/video_output.h"

namespace carvelle::ui {

VideoPane::VideoPane(QWidget* parent) : PicturePane(parent) {}

VideoPane::~VideoPane() = default;

void VideoPane::Play(const QString& file) {
    if (SoundPlayer::Record(file)) {
        return; // tests see and hear nothing
    }
    // Each call replaces any earlier output, and the callback's captured this lives as long as
    // output_.
    output_ = CreateVideoOutput([this](const QImage& frame) { SetPicture(frame); });
    if (output_) {
        output_->Play(QUrl::fromLocalFile(file));
    }
}

} // namespace carvelle::ui
