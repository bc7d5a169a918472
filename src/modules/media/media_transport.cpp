/*
 * PlayerTransport adapts one QMediaPlayer to the MediaTransport interface. Commands go straight to
 * the player, and its status, state, duration and error signals all collapse into the single
 * Changed callback, after which the owner reads State, Position and Length. State ranks an error
 * first, then the media status, then the playback state. halted_ marks a pause made by Stop, so
 * State reports Stopped while the picture stays on its frame; every other command clears it.
 */
#include "media_transport.h"
#include "video_frame_image.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

namespace carvelle::media {

namespace {

using ui::MediaTransport;

class PlayerTransport final : public MediaTransport {
public:
    explicit PlayerTransport(Events events) : events_(std::move(events)) {
        player_.setAudioOutput(&audio_);
        player_.setVideoSink(&sink_);
        // Without a frame callback no connection is made, and frames are never converted.
        if (events_.Frame) {
            QObject::connect(
                &sink_, &QVideoSink::videoFrameChanged, &sink_,
                [this](const QVideoFrame& frame) { events_.Frame(OpaqueFrameImage(frame)); });
        }
        const auto changed = [this] {
            if (events_.Changed) {
                events_.Changed();
            }
        };
        // Every connection uses sink_ as its context, so the destructor can cut them all by
        // disconnecting against sink_; Changed is checked for emptiness on each call.
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &sink_, changed);
        QObject::connect(&player_, &QMediaPlayer::playbackStateChanged, &sink_, changed);
        QObject::connect(&player_, &QMediaPlayer::durationChanged, &sink_, changed);
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, &sink_, changed);
    }
    ~PlayerTransport() override {
        // No notifications reach an owner that is going away.
        QObject::disconnect(&player_, nullptr, &sink_, nullptr);
        QObject::disconnect(&sink_, nullptr, &sink_, nullptr);
        player_.stop();
    }

    void Open(const QUrl& source) override {
        // A new source clears halted_, so a hold made by Stop does not carry over to the next
        // media.
        halted_ = false;
        player_.setSource(source);
    }
    void Close() override {
        halted_ = false;
        player_.stop();
        // An empty URL unloads the media, so the status becomes NoMedia and State reports Closed.
        player_.setSource(QUrl());
    }
    void Play() override {
        halted_ = false;
        player_.play();
    }
    void Pause() override {
        halted_ = false;
        player_.pause();
    }
    // Qt's stop rewinds; a player's stop keeps the place, so hold the picture there instead.
    void Stop() override {
        // In StoppedState nothing happens, so Stop neither starts a pause nor sets halted_.
        if (player_.playbackState() != QMediaPlayer::StoppedState) {
            halted_ = true;
            player_.pause();
        }
    }
    void Seek(qint64 ms) override { player_.setPosition(ms); }
    void SetMuted(bool muted) override { audio_.setMuted(muted); }
    qint64 Position() const override { return player_.position(); }
    qint64 Length() const override { return player_.duration(); }

    Mode State() const override {
        // An error outranks any media status or playback state.
        if (player_.error() != QMediaPlayer::NoError) {
            return Mode::Failed;
        }
        switch (player_.mediaStatus()) {
        case QMediaPlayer::NoMedia:
            return Mode::Closed;
        case QMediaPlayer::InvalidMedia:
            return Mode::Failed;
        case QMediaPlayer::LoadingMedia:
            return Mode::Opening;
        // Loaded, buffering and end-of-media statuses fall through to the playback state.
        default:
            break;
        }
        switch (player_.playbackState()) {
        case QMediaPlayer::PlayingState:
            return Mode::Playing;
        case QMediaPlayer::PausedState:
            // A pause that Stop made reads as Stopped; calling Pause afterwards clears halted_ and
            // reads as Paused.
            return halted_ ? Mode::Stopped : Mode::Paused;
        default:
            return Mode::Stopped;
        }
    }

private:
    Events events_;
    QAudioOutput audio_;
    QVideoSink sink_;
    QMediaPlayer player_;
    bool halted_ = false;
};

} // namespace

std::unique_ptr<MediaTransport> CreateTransport(MediaTransport::Events events) {
    return std::make_unique<PlayerTransport>(std::move(events));
}

} // namespace carvelle::media
