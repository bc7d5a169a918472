#pragma once

#include <QImage>
#include <QUrl>

#include <functional>
#include <memory>

namespace carvelle::ui {

// Plays one media file once: each picture goes to the frame handler, the sound to the default
// output. Media errors stay silent: what cannot play shows nothing.
class VideoOutput {
public:
    virtual ~VideoOutput() = default;
    virtual void Play(const QUrl& source) = 0;
    virtual void Stop() = 0;
};

// Null when the media engine is missing: then nothing plays. The only place that knows the
// media engine for video.
std::unique_ptr<VideoOutput> CreateVideoOutput(std::function<void(const QImage&)> frame);

} // namespace carvelle::ui
