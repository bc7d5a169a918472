/*
 * Implements the module's media interface on Qt Multimedia and exports it as one table of factory
 * functions. Long sounds play through a QMediaPlayer, short effects through QSoundEffects that
 * delete themselves, and video through a player whose sink hands each frame on as an opaque
 * QImage; transports are built by CreateTransport. The table is reached through
 * carvelle_media_module, an unmangled C symbol a loader can find by name.
 */
#include "ui/common/media_module.h"

#include "media_transport.h"
#include "video_frame_image.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

using carvelle::ui::SoundOutput;
using carvelle::ui::VideoOutput;

class MediaSoundOutput final : public SoundOutput {
public:
    // output_ is declared before player_, so the player is destroyed first and never outlives its
    // output.
    MediaSoundOutput() { player_.setAudioOutput(&output_); }

    void Play(const QUrl& source) override {
        // Stopping first makes a new sound start from its beginning in place of the one playing.
        player_.stop();
        player_.setSource(source);
        player_.play();
    }
    void Stop() override { player_.stop(); }
    bool IsPlaying() const override {
        return player_.playbackState() == QMediaPlayer::PlayingState;
    }

private:
    QAudioOutput output_;
    QMediaPlayer player_;
};

std::unique_ptr<SoundOutput> CreateSoundOutput() {
    return std::make_unique<MediaSoundOutput>();
}

QObject* PlayEffect(const QUrl& source, int limitMs, QObject* parent) {
    // The effect deletes itself once it has ended or failed, or after limitMs, whichever comes
    // first; the returned pointer is valid only until then.
    auto* effect = new QSoundEffect(parent);
    auto finish = [effect] {
        effect->stop();
        effect->deleteLater();
    };
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, finish] {
        if (effect->status() == QSoundEffect::Error) {
            finish();
        }
    });
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect, finish] {
        // playingChanged also fires when playback starts, so only the change to not playing
        // finishes the effect.
        if (!effect->isPlaying()) {
            finish();
        }
    });
    // Without a sound server the effect never says it has ended.
    QTimer::singleShot(limitMs, effect, finish);
    effect->setSource(source);
    effect->play();
    return effect;
}

class MediaVideoOutput final : public VideoOutput {
public:
    explicit MediaVideoOutput(std::function<void(const QImage&)> frame) {
        player_.setAudioOutput(&audio_);
        player_.setVideoSink(&sink_);
        // The connection uses sink_ as its context, so it ends with the sink; the callback is
        // moved into the lambda.
        QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &sink_,
                         [frame = std::move(frame)](const QVideoFrame& picture) {
                             frame(carvelle::media::OpaqueFrameImage(picture));
                         });
    }
    // Members are destroyed in reverse order, so player_ goes before the sink and the audio output
    // it uses.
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

std::unique_ptr<VideoOutput> CreateVideoOutput(std::function<void(const QImage&)> frame) {
    return std::make_unique<MediaVideoOutput>(std::move(frame));
}

const carvelle::ui::MediaModuleApi kApi{&CreateSoundOutput, &PlayEffect, &CreateVideoOutput,
                                        &carvelle::media::CreateTransport};

} // namespace

extern "C" Q_DECL_EXPORT const void* carvelle_media_module() {
    return &kApi;
}
