#pragma once

#include <QImage>
#include <QUrl>

#include <functional>
#include <memory>

namespace carvelle::ui {

// One media file with the transport of a player: open, play, pause, stop, seek, position,
// length and mode. The engine tells `Events::Changed` whenever its mode, length or readiness
// changes, the way a media player notifies the end of a command.
class MediaTransport {
public:
    enum class Mode { Closed, Opening, Stopped, Playing, Paused, Failed };

    struct Events {
        std::function<void(const QImage&)> Frame;
        std::function<void()> Changed;
    };

    virtual ~MediaTransport() = default;
    // Starts opening the file; a file the engine cannot play ends in `Failed` later.
    virtual void Open(const QUrl& source) = 0;
    virtual void Close() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void Seek(qint64 ms) = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual qint64 Position() const = 0;
    virtual qint64 Length() const = 0;
    virtual Mode State() const = 0;
};

// Null when the media engine is missing. Tests put a factory of their own in its place.
std::unique_ptr<MediaTransport> CreateMediaTransport(MediaTransport::Events events);

using MediaTransportFactory =
    std::function<std::unique_ptr<MediaTransport>(MediaTransport::Events events)>;
// Replaces the engine for every transport created until it is reset with an empty factory.
void SetMediaTransportFactory(MediaTransportFactory factory);

} // namespace carvelle::ui
