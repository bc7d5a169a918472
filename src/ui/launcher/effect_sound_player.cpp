/*
 * Plays short sound effects from files or from built-in resources through the media module, and
 * can block until the effect ends. Play reads up to 1 MiB of the source and runs WaveDurationMs on
 * it to estimate its length. It falls back to 5 s when the length is unknown and adds a grace
 * period. The resulting limit caps the effect's playback and bounds the local event loop that
 * waits for the effect object to be destroyed.
 */
#include "effect_sound_player.h"

#include "ui/common/media_module.h"
#include "ui/common/text_file.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cstring>

namespace carvelle::ui::avensa {

namespace {

constexpr int kUnknownLengthMs = 5000;
constexpr int kGraceMs = 500;

// Assembles a little-endian 32-bit value. Casting each byte through unsigned char stops bytes of
// 0x80 and above from sign-extending.
quint32 Little32(const char* p) {
    return static_cast<quint32>(static_cast<unsigned char>(p[0])) |
           static_cast<quint32>(static_cast<unsigned char>(p[1])) << 8 |
           static_cast<quint32>(static_cast<unsigned char>(p[2])) << 16 |
           static_cast<quint32>(static_cast<unsigned char>(p[3])) << 24;
}

} // namespace

std::optional<int> WaveDurationMs(const QByteArray& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.constData(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.constData() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    quint32 byteRate = 0;
    // The loop walks RIFF chunks after the 12-byte header. Each chunk has a four-character
    // identifier and a 32-bit size, followed by its data padded to an even length.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const char* chunk = bytes.constData() + at;
        const quint32 size = Little32(chunk + 4);
        // The fmt chunk's byte rate sits 8 bytes into its data. The bounds check ensures those 4
        // bytes exist in the buffer.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && at + 8 + 12 <= bytes.size()) {
            byteRate = Little32(chunk + 8 + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk that comes before any usable fmt chunk gives no length.
            if (byteRate == 0) {
                return std::nullopt;
            }
            // A data chunk cut short plays only what is there.
            const quint64 available =
                std::min<quint64>(size, static_cast<quint64>(bytes.size() - at - 8));
            // The result is capped at one hour. For example, a byte rate of 176400 with 352800
            // bytes present gives 2000 ms.
            return static_cast<int>(std::min<quint64>(available * 1000 / byteRate, 3600000));
        }
        // Odd sizes take one pad byte, so a 17-byte chunk advances the position by 26.
        at += 8 + static_cast<qsizetype>(size) + (size & 1);
    }
    return std::nullopt;
}

void EffectSoundPlayer::PlayFile(const std::filesystem::path& file, bool wait) {
    const QString name = QString::fromStdString(file.string());
    Play(QUrl::fromLocalFile(name), name, wait);
}

void EffectSoundPlayer::PlayBuiltIn(BuiltInSound sound, bool wait) {
    const char* name = sound == BuiltInSound::Start  ? "start"
                       : sound == BuiltInSound::Exit ? "exit"
                                                     : "click";
    // For example, Start maps to ":/avensa/start.wav", which is played as the URL
    // "qrc:/avensa/start.wav". A missing resource plays nothing.
    const QString resource = QStringLiteral(":/avensa/%1.wav").arg(QLatin1String(name));
    if (QFile::exists(resource)) {
        Play(QUrl(QStringLiteral("qrc") + resource), resource, wait);
    }
}

void EffectSoundPlayer::Play(const QUrl& source, const QString& file, bool wait) {
    std::optional<int> length;
    if (const std::optional<QByteArray> start = ReadFileBytes(file, 1 << 20)) {
        length = WaveDurationMs(*start);
    }
    // A 2000 ms wave gives a limit of 2500 ms, and an unparsable file gives 5500 ms.
    const int limitMs = length.value_or(kUnknownLengthMs) + kGraceMs;

    const MediaModuleApi* media = MediaModule();
    // Without the media module, no sound plays and the call does not wait, even when wait is set.
    if (!media) {
        return;
    }
    QObject* effect = media->PlayEffect(source, limitMs, this);
    if (wait) {
        // The loop ends when the effect object is destroyed, or at the latest after limitMs plus
        // another 500 ms, which is 3000 ms for a 2000 ms wave.
        QEventLoop loop;
        connect(effect, &QObject::destroyed, &loop, &QEventLoop::quit);
        QTimer::singleShot(limitMs + kGraceMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace carvelle::ui::avensa
