#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace carvelle {

// Flash movies (SWF): a small writer for the sample and the tests, and the one rewrite the
// Flash object needs to honour its Loop setting.

// A movie of a coloured stage with, optionally, a square gliding across it.
struct SwfMovieSpec {
    int Width = 200; // stage size in pixels
    int Height = 100;
    int FrameRate = 12;             // frames per second
    uint32_t Background = 0x0080FF; // 0xRRGGBB
    int Frames = 1;
    // The square, drawn when Side > 0: it moves from (FromX, Y) to (ToX, Y) over the frames.
    int Side = 0;
    uint32_t SquareColour = 0xFFFFFF;
    int FromX = 0;
    int ToX = 0;
    int Y = 0;
};

std::vector<uint8_t> WriteSwfMovie(const SwfMovieSpec& spec);

// A movie's header facts.
struct SwfHeader {
    int Version = 0;
    bool Compressed = false; // zlib ("CWS") or LZMA ("ZWS")
    uint32_t Length = 0;     // the uncompressed length the header gives
};

// The header of a movie file, or nothing when the bytes do not start as a Flash movie.
std::optional<SwfHeader> ReadSwfHeader(std::span<const uint8_t> movie);

// The movie changed to stop on its last frame instead of starting over: a stop action is put
// into that frame. Uncompressed and zlib-compressed movies are rewritten (the result is
// uncompressed); nothing for LZMA movies and for bytes that are not a whole, sound movie.
std::optional<std::vector<uint8_t>> StopAtLastFrame(std::span<const uint8_t> movie);

} // namespace carvelle
