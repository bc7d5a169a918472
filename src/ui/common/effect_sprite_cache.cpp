/*
 * Keeps rendered effect pieces in one process-wide QCache guarded by a mutex, keyed by the bytes
 * of everything the rendering reads and costed by each piece's pixel count. SharedEffectSprite
 * looks the key up under the lock, renders outside it on a miss, then locks again to store the
 * result. Two threads that miss the same key both render, and the later insert replaces the
 * earlier entry. Switching sharing either way empties the cache.
 */
#include "effect_sprite_cache.h"

#include "model_conversion.h"

#include <QByteArray>
#include <QCache>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace carvelle::ui {

namespace {

// Appends the raw in-memory bytes of `value`, so a key depends on each field's type size and byte
// order; keys are only compared within this process.
template <typename Value> void Append(QByteArray& key, Value value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Everything the rendering of a piece reads, colours as drawn (system colours resolved).
QByteArray PieceKey(const QString& text, const EffectLook& look) {
    const TextEffect& e = look.Effect;
    QByteArray key;
    key.reserve(256 + text.size() * 2);
    // Each length goes ahead of its UTF-16 text (two bytes per QChar), so two different text and
    // font pairs cannot run together into the same bytes.
    Append(key, text.size());
    key.append(reinterpret_cast<const char*>(text.constData()), text.size() * 2);
    const QString font = look.Font.key();
    Append(key, font.size());
    key.append(reinterpret_cast<const char*>(font.constData()), font.size() * 2);
    Append(key, look.Font.pixelSize());
    Append(key, look.Color.rgba());
    Append(key, e.Alpha);
    Append(key, e.Angle);
    Append(key, e.Blur);
    Append(key, e.HorzMirror);
    Append(key, e.Noise);
    Append(key, e.Outline);
    Append(key, e.Spray);
    Append(key, e.VertMirror);
    Append(key, e.Gradual.Enabled);
    Append(key, ToQColor(e.Gradual.StartColor).rgba());
    Append(key, ToQColor(e.Gradual.EndColor).rgba());
    Append(key, e.Gradual.Style);
    Append(key, e.Shadow.Enabled);
    Append(key, e.Shadow.Alpha);
    Append(key, e.Shadow.Blur);
    Append(key, ToQColor(e.Shadow.Color).rgba());
    Append(key, e.Shadow.OffsetX);
    Append(key, e.Shadow.OffsetY);
    Append(key, e.Texture.Enabled);
    // Mode and picture bytes count only with texture on, so looks that differ only in an unused
    // texture share one piece.
    if (e.Texture.Enabled) {
        Append(key, e.Texture.Mode);
        Append(key, e.Texture.Picture.Class);
        Append(key, e.Texture.Picture.Data.size());
        key.append(reinterpret_cast<const char*>(e.Texture.Picture.Data.data()),
                   static_cast<qsizetype>(e.Texture.Picture.Data.size()));
    }
    return key;
}

struct SharedPieces {
    QMutex lock;
    // The capacity is counted in pixels, not pieces.
    QCache<QByteArray, EffectSprite> pieces{kSharedSpritePixels};
    bool enabled = true;
};

SharedPieces& Shared() {
    static SharedPieces shared;
    return shared;
}

qint64 PixelsOf(const EffectSprite& sprite) {
    return std::max<qint64>(1, qint64{sprite.Image.width()} * sprite.Image.height());
}

} // namespace

EffectSprite SharedEffectSprite(const QString& text, const EffectLook& look) {
    SharedPieces& shared = Shared();
    QByteArray key;
    {
        const QMutexLocker locker(&shared.lock);
        if (!shared.enabled) {
            return RenderEffectSprite(text, look);
        }
        key = PieceKey(text, look);
        // object() also marks the entry most recently used; the returned copy shares its image
        // data with the kept piece through QImage's implicit sharing.
        if (const EffectSprite* kept = shared.pieces.object(key)) {
            return *kept;
        }
    }
    // Sharing may be switched off while this render runs unlocked, which is why enabled is checked
    // again before inserting.
    EffectSprite sprite = RenderEffectSprite(text, look);
    const qint64 pixels = PixelsOf(sprite);
    const QMutexLocker locker(&shared.lock);
    // A piece larger than the whole budget is not kept (QCache would drop it at once).
    if (shared.enabled && pixels <= shared.pieces.maxCost()) {
        // QCache owns the new EffectSprite and deletes it when it is evicted or cleared.
        shared.pieces.insert(key, new EffectSprite(sprite), pixels);
    }
    return sprite;
}

void SetEffectSpriteSharing(bool enabled) {
    SharedPieces& shared = Shared();
    const QMutexLocker locker(&shared.lock);
    shared.enabled = enabled;
    shared.pieces.clear();
}

void ClearSharedEffectSprites() {
    SharedPieces& shared = Shared();
    const QMutexLocker locker(&shared.lock);
    shared.pieces.clear();
}

std::size_t SharedEffectSpriteCount() {
    SharedPieces& shared = Shared();
    const QMutexLocker locker(&shared.lock);
    return static_cast<std::size_t>(shared.pieces.size());
}

qint64 SharedEffectSpritePixels() {
    SharedPieces& shared = Shared();
    const QMutexLocker locker(&shared.lock);
    return shared.pieces.totalCost();
}

} // namespace carvelle::ui
