/*
 * Turns a menu's compressed pictures into images on a worker thread, in order, while the window's
 * thread blocks in Wait only for the frame it needs. Run and Wait share images_, decoded_,
 * damagedIndex_ and finished_ under mutex_, and each change is announced on ready_. stop_ is an
 * atomic read between pictures without the lock. The first picture that fails to inflate ends the
 * walk.
 */
#include "frame_decoder.h"

#include <utility>

namespace carvelle::ui::avensa {

QImage FrameImage(launcher::Frame&& frame) {
    // Stored pixels are 0x00RRGGBB; the image format wants the top byte set.
    auto* pixels = new std::vector<std::uint32_t>(std::move(frame.Pixels));
    for (std::uint32_t& pixel : *pixels) {
        pixel |= 0xFF000000u;
    }
    return QImage(
        reinterpret_cast<const uchar*>(pixels->data()), frame.Width, frame.Height,
        static_cast<qsizetype>(frame.Width) * 4, QImage::Format_RGB32,
        [](void* owned) { delete static_cast<std::vector<std::uint32_t>*>(owned); }, pixels);
}

FrameDecoder::FrameDecoder(const std::vector<launcher::PackedPicture>& pictures, Inflate inflate,
                           std::function<void(int)> damaged)
    : pictures_(pictures), inflate_(std::move(inflate)), damaged_(std::move(damaged)),
      images_(pictures.size()) {
    // Started last, once every member that Run reads is set up.
    thread_ = std::thread([this] { Run(); });
}

FrameDecoder::~FrameDecoder() {
    stop_ = true;
    thread_.join();
}

void FrameDecoder::Run() {
    for (std::size_t i = 0; i < pictures_.size() && !stop_; ++i) {
        launcher::Frame frame;
        bool ok = false;
        try {
            ok = inflate_(pictures_[i], frame);
        } catch (const std::bad_alloc&) {
            ok = false; // too big for this machine: as good as damaged
        }
        QImage image = ok ? FrameImage(std::move(frame)) : QImage();
        {
            const std::lock_guard lock(mutex_);
            if (image.isNull()) {
                damagedIndex_ = static_cast<int>(i);
            } else {
                images_[i] = std::move(image);
                decoded_ = static_cast<int>(i) + 1;
            }
        }
        ready_.notify_all();
        if (!ok) {
            if (damaged_) {
                damaged_(static_cast<int>(i));
            }
            break;
        }
    }
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    ready_.notify_all();
}

QImage FrameDecoder::Wait(int index) {
    std::unique_lock lock(mutex_);
    // Wakes when the frame is in, when a damaged picture was found, or when the walk has ended.
    // With decoded_ at 3, for example, indices 0 to 2 return at once.
    ready_.wait(lock, [&] { return decoded_ > index || damagedIndex_ || finished_; });
    return index >= 0 && index < decoded_ ? images_[static_cast<std::size_t>(index)] : QImage();
}

std::optional<int> FrameDecoder::Damaged() const {
    const std::lock_guard lock(mutex_);
    return damagedIndex_;
}

} // namespace carvelle::ui::avensa
