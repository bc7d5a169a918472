/*
 * Plays sounds through an output taken from the media module on first use, unless a test has
 * installed a recorder. The recorder is one static shared by every player, so while it is set no
 * player plays anything and each only tracks whether its last recorded sound was stopped.
 */
#include "sound_player.h"

#include "media_module.h"

#include <QUrl>

namespace carvelle::ui {

namespace {

std::function<void(const QString&)>& Recorder() {
    static std::function<void(const QString&)> recorder;
    return recorder;
}

} // namespace

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::SetRecorder(std::function<void(const QString&)> recorder) {
    Recorder() = std::move(recorder);
}

void SoundPlayer::Play(const QString& file) {
    if (Recorder()) {
        Recorder()(file);
        recordedPlaying_ = true;
        return;
    }
    if (!output_) {
        // Created on first use: most pages never play a sound.
        const MediaModuleApi* media = MediaModule();
        // Without a media module the sound stays silent, and the next Play asks again.
        if (!media) {
            return;
        }
        output_ = media->CreateSoundOutput();
    }
    output_->Play(QUrl::fromLocalFile(file));
}

void SoundPlayer::Stop() {
    recordedPlaying_ = false;
    if (output_) {
        output_->Stop();
    }
}

bool SoundPlayer::IsPlaying() const {
    if (Recorder()) {
        return recordedPlaying_;
    }
    return output_ && output_->IsPlaying();
}

bool SoundPlayer::Record(const QString& file) {
    if (!Recorder()) {
        return false;
    }
    Recorder()(file);
    return true;
}

} // namespace carvelle::ui
