#pragma once

#include "picture_pane.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

namespace carvelle::ui {

// A media file played once, its pictures drawn in the pane and its sound on the default
// output. Media errors stay silent: what cannot play shows nothing.
class VideoPane final : public PicturePane {
    Q_OBJECT
public:
    explicit VideoPane(QWidget* parent = nullptr);
    ~VideoPane() override;

    void Play(const QString& file);

private:
    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QVideoSink> sink_;
};

} // namespace carvelle::ui
