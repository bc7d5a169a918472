#pragma once

#include "ui/common/media_transport.h"
#include "ui/common/video_output.h"

#include <QUrl>

#include <functional>
#include <memory>

class QObject;

namespace carvelle::ui {

// Plays one sound at a time.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void Play(const QUrl& source) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
};

// Sound through the media engine, which lives in a module of its own: its libraries are many,
// and most pages never play a sound.
struct MediaModuleApi {
    std::unique_ptr<SoundOutput> (*CreateSoundOutput)();
    // Plays a short sound once. The returned object is deleted when the sound has ended or
    // failed, or after `limitMs` at the latest.
    QObject* (*PlayEffect)(const QUrl& source, int limitMs, QObject* parent);
    std::unique_ptr<VideoOutput> (*CreateVideoOutput)(std::function<void(const QImage&)> frame);
    std::unique_ptr<MediaTransport> (*CreateMediaTransport)(MediaTransport::Events events);
};

// Null when the module is missing: then everything stays silent.
const MediaModuleApi* MediaModule();

} // namespace carvelle::ui

#define CARVELLE_MEDIA_ENTRY "carvelle_media_module"
