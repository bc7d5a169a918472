#include "video_output.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

namespace carvelle::ui {

namespace {

class MediaVideoOutput final : public VideoOutput {
public:
    explicit MediaVideoOutput(std::function<void(const QImage&)> frame) {
        player_.setAudioOutput(&audio_);
        player_.setVideoSink(&sink_);
        QObject::connect(
            &sink_, &QVideoSink::videoFrameChanged, &sink_,
            [frame = std::move(frame)](const QVideoFrame& picture) { frame(picture.toImage()); });
    }
    ~MediaVideoOutput() override { player_.stop(); }

    void Play(const QUrl& source) override {
        player_.setSource(source);
        player_.play();
    }
    void Stop() override { player_.stop(); }

private:
    QAudioOutput audio_;
    QVideoSink sink_;
    QMediaPlayer player_;
};

} // namespace

std::unique_ptr<VideoOutput> CreateVideoOutput(std::function<void(const QImage&)> frame) {
    return std::make_unique<MediaVideoOutput>(std::move(frame));
}

} // namespace carvelle::ui
