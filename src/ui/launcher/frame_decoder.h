#pragma once

#include "launcher/picture_field.h"

#include <QImage>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace carvelle::ui::avensa {

// Inflates a menu's pictures one after another on a thread of its own, so that the first frame
// can be shown while the others are still compressed. Decoding stops at the first damaged
// picture: the frames before it stay usable.
class FrameDecoder {
public:
    using Inflate = std::function<bool(const launcher::PackedPicture&, launcher::Frame&)>;

    // `pictures` must outlive the decoder and stay unchanged. `damaged` is called once, on the
    // decoder's thread, with the 0-based index of a picture that did not inflate.
    FrameDecoder(const std::vector<launcher::PackedPicture>& pictures, Inflate inflate,
                 std::function<void(int)> damaged);
    // Stops after the picture in hand and waits for the thread.
    ~FrameDecoder();
    FrameDecoder(const FrameDecoder&) = delete;
    FrameDecoder& operator=(const FrameDecoder&) = delete;

    // Blocks until picture `index` is ready; a null image when it or a picture before it is
    // damaged.
    QImage Wait(int index);
    // The index of the damaged picture, once one was found.
    std::optional<int> Damaged() const;

private:
    void Run();

    const std::vector<launcher::PackedPicture>& pictures_;
    Inflate inflate_;
    std::function<void(int)> damaged_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<QImage> images_;
    int decoded_ = 0;
    std::optional<int> damagedIndex_;
    bool finished_ = false;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// A frame's pixels as an image of the screen's format, taking over their storage.
QImage FrameImage(launcher::Frame&& frame);

} // namespace carvelle::ui::avensa
