/*
 * Encodes palette pictures with 8-bit run-length coding and wraps them in a single-stream AVI file
 * built wholly in memory. WriteRle8Avi encodes every frame first, because the largest encoded
 * frame sizes the header's buffer and rate fields. It then writes the header lists, the frames in
 * a movi list and an idx1 index that points at each frame. Chunks keeps a stack of open chunk
 * positions, so each Begin must be matched by an End in nested order.
 */
#include "avi_writer.h"

#include <algorithm>
#include <cstring>

namespace carvelle {

namespace {

// kHasIndex flags the main header as having an idx1 index, kKeyFrame marks an index entry as a key
// frame, and kRle8 is the BI_RLE8 compression value of the bitmap header.
constexpr std::uint32_t kHasIndex = 0x10;
constexpr std::uint32_t kKeyFrame = 0x10;
constexpr std::uint32_t kRle8 = 1;

class Chunks {
public:
    void FourCc(const char* code) { bytes_.insert(bytes_.end(), code, code + 4); }
    void U16(std::uint32_t value) {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value) {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    void Bytes(const std::vector<std::uint8_t>& bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    // Starts a chunk (or a RIFF/LIST with its form type); End() fills in its size.
    void Begin(const char* code, const char* form = nullptr) {
        FourCc(code);
        open_.push_back(bytes_.size());
        U32(0);
        if (form) {
            FourCc(form);
        }
    }
    void End() {
        const std::size_t at = open_.back();
        open_.pop_back();
        // The size counts everything after the size field, form type included, but not the pad
        // byte added below; a LIST holding only its form type reads 4.
        const auto size = static_cast<std::uint32_t>(bytes_.size() - at - 4);
        for (int i = 0; i < 4; ++i) {
            bytes_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
        }
        if (bytes_.size() % 2 != 0) {
            bytes_.push_back(0); // chunks start on even offsets
        }
    }
    std::size_t Size() const { return bytes_.size(); }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
    std::vector<std::size_t> open_;
};

} // namespace

// pixels must hold width × height bytes, with row y starting at y × width. Rows are emitted from
// the last to the first because the bitmap is bottom-up.
std::vector<std::uint8_t> EncodeRle8(int width, int height,
                                     const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> out;
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width;) {
            int run = 1;
            // A run stops at the row's end, at 255 (the largest count a byte holds) or at a
            // different index. The row 5 5 5 7 gives 03 05 01 07 and then 00 00.
            while (x + run < width && run < 255 && row[x + run] == row[x]) {
                ++run;
            }
            out.push_back(static_cast<std::uint8_t>(run));
            out.push_back(row[x]);
            x += run;
        }
        out.push_back(0);
        out.push_back(0); // end of line
    }
    // Turning the final 00 00 into 00 01 ends the bitmap without adding a further marker.
    out.back() = 1; // the last end of line becomes the end of the bitmap
    return out;
}

std::vector<std::uint8_t> WriteRle8Avi(const Rle8Clip& clip) {
    std::vector<std::vector<std::uint8_t>> frames;
    std::size_t largest = 0;
    for (const auto& frame : clip.Frames) {
        frames.push_back(EncodeRle8(clip.Width, clip.Height, frame));
        largest = std::max(largest, frames.back().size());
    }
    const auto count = static_cast<std::uint32_t>(frames.size());
    const auto width = static_cast<std::uint32_t>(clip.Width);
    const auto height = static_cast<std::uint32_t>(clip.Height);
    const auto fps = static_cast<std::uint32_t>(clip.FramesPerSecond);
    constexpr std::uint32_t kColours = 256;

    Chunks avi;
    avi.Begin("RIFF", "AVI ");
    avi.Begin("LIST", "hdrl");
    avi.Begin("avih");
    // Microseconds per frame (100000 at 10 frames per second), then a maximum data rate of the
    // largest frame times the frame rate.
    avi.U32(1000000 / fps);
    avi.U32(static_cast<std::uint32_t>(largest) * fps);
    avi.U32(0);
    avi.U32(kHasIndex);
    avi.U32(count);
    avi.U32(0); // initial frames
    avi.U32(1); // streams
    avi.U32(static_cast<std::uint32_t>(largest));
    avi.U32(width);
    avi.U32(height);
    for (int i = 0; i < 4; ++i) {
        avi.U32(0);
    }
    avi.End();
    avi.Begin("LIST", "strl");
    avi.Begin("strh");
    avi.FourCc("vids");
    avi.FourCc("mrle");
    avi.U32(0); // flags
    avi.U16(0); // priority
    avi.U16(0); // language
    avi.U32(0); // initial frames
    avi.U32(1); // scale
    avi.U32(fps);
    avi.U32(0); // start
    avi.U32(count);
    avi.U32(static_cast<std::uint32_t>(largest));
    avi.U32(0xFFFFFFFF); // default quality
    avi.U32(0);          // sample size: frames vary
    avi.U16(0);
    avi.U16(0);
    // The frame rectangle: left and top 0, right and bottom the picture size.
    avi.U16(width);
    avi.U16(height);
    avi.End();
    avi.Begin("strf");
    avi.U32(40); // BITMAPINFOHEADER
    avi.U32(width);
    // A positive height marks the bitmap as bottom-up, matching the row order of EncodeRle8.
    avi.U32(height);
    avi.U16(1);
    avi.U16(8);
    avi.U32(kRle8);
    avi.U32(width * height);
    avi.U32(0);
    avi.U32(0);
    avi.U32(kColours);
    avi.U32(0);
    // Each entry is written blue, green, red, then a zero byte, taken from 0xRRGGBB; entries past
    // the palette's end are black.
    for (std::uint32_t i = 0; i < kColours; ++i) {
        const std::uint32_t rgb = i < clip.Palette.size() ? clip.Palette[i] : 0;
        avi.Bytes({static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8),
                   static_cast<std::uint8_t>(rgb >> 16), 0});
    }
    avi.End();
    avi.End(); // strl
    avi.End(); // hdrl

    avi.Begin("LIST", "movi");
    // After Begin the size stands just past the "movi" form type, so subtracting 4 points at it;
    // the first frame chunk then gets offset 4.
    const std::size_t movi = avi.Size() - 4; // offsets count from the "movi" code
    std::vector<std::pair<std::uint32_t, std::uint32_t>> index;
    for (const auto& frame : frames) {
        index.emplace_back(static_cast<std::uint32_t>(avi.Size() - movi),
                           static_cast<std::uint32_t>(frame.size()));
        avi.Begin("00dc");
        avi.Bytes(frame);
        avi.End();
    }
    avi.End();
    avi.Begin("idx1");
    for (const auto& [offset, size] : index) {
        avi.FourCc("00dc");
        // Each frame is encoded whole, with no reference to the one before, so every index entry
        // is a key frame; the size recorded is the unpadded frame size.
        avi.U32(kKeyFrame);
        avi.U32(offset);
        avi.U32(size);
    }
    avi.End();
    avi.End(); // RIFF
    return avi.Take();
}

} // namespace carvelle
