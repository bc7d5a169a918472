#include "media/swf_movie.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace carvelle {
namespace {

using Bytes = std::vector<uint8_t>;

// Top-level tag codes of a movie, read the plain way (FWS only).
std::vector<int> TagCodes(const Bytes& movie) {
    std::vector<int> codes;
    size_t offset = 8 + (5 + 4 * (movie[8] >> 3) + 7) / 8 + 4;
    while (offset + 2 <= movie.size()) {
        const int word = movie[offset] | movie[offset + 1] << 8;
        size_t length = static_cast<size_t>(word & 0x3F);
        offset += 2;
        if (length == 0x3F) {
            length = movie[offset] | movie[offset + 1] << 8 | movie[offset + 2] << 16;
            offset += 4;
        }
        codes.push_back(word >> 6);
        offset += length;
    }
    return codes;
}

Bytes Compressed(const Bytes& movie) {
    uLongf size = compressBound(movie.size() - 8);
    Bytes out(8 + size);
    std::copy(movie.begin(), movie.begin() + 8, out.begin());
    out[0] = 'C';
    EXPECT_EQ(compress(out.data() + 8, &size, movie.data() + 8, movie.size() - 8), Z_OK);
    out.resize(8 + size);
    return out;
}

TEST(SwfMovie, StageMovieIsTheSmallestPlayableMovie) {
    SwfMovieSpec spec;
    spec.Width = 200;
    spec.Height = 100;
    spec.Background = 0x0080FF;
    // Assembled by hand: signature, version 10, length 29; the stage rectangle in 13-bit
    // fields (0, 4000, 0, 2000 twips: 01101 0*13 0111110100000 0*13 0011111010000, padded);
    // 12 frames/s (8.8 fixed point); one frame; then SetBackgroundColor (9) with RGB,
    // ShowFrame (1), End (0).
    const Bytes expected{'F',  'W',  'S',  10,   29,   0,    0,    0,    //
                         0x68, 0x00, 0x1F, 0x40, 0x00, 0x03, 0xE8, 0x00, //
                         0x00, 12,   1,    0,                            //
                         0x43, 0x02, 0x00, 0x80, 0xFF, 0x40, 0x00, 0x00, 0x00};
    EXPECT_EQ(WriteSwfMovie(spec), expected);
}

TEST(SwfMovie, GlidingSquareHasAFrameAndAPlacementPerStep) {
    SwfMovieSpec spec;
    spec.Frames = 5;
    spec.Side = 20;
    spec.FromX = 0;
    spec.ToX = 100;
    const Bytes movie = WriteSwfMovie(spec);
    EXPECT_EQ(TagCodes(movie), (std::vector<int>{9, 2, 26, 1, 26, 1, 26, 1, 26, 1, 26, 1, 0}));
    const auto header = ReadSwfHeader(movie);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->Length, movie.size());
    EXPECT_EQ(movie[18], 5); // frame count, after the 8-byte stage rectangle
}

TEST(SwfMovie, StopGoesIntoTheLastFrameOfPlainAndZlibMovies) {
    SwfMovieSpec spec;
    spec.Frames = 3;
    const Bytes movie = WriteSwfMovie(spec);
    for (const Bytes& source : {movie, Compressed(movie)}) {
        const auto stopped = StopAtLastFrame(source);
        ASSERT_TRUE(stopped);
        EXPECT_EQ(TagCodes(*stopped), (std::vector<int>{9, 1, 1, 12, 1, 0}));
        EXPECT_EQ(ReadSwfHeader(*stopped)->Length, stopped->size());
        EXPECT_EQ((*stopped)[0], 'F');
        // DoAction holding ActionStop and the end of the action list.
        const Bytes tail(stopped->end() - 8, stopped->end());
        EXPECT_EQ(tail, (Bytes{0x02, 0x03, 0x07, 0x00, 0x40, 0x00, 0x00, 0x00}));
    }
}

TEST(SwfMovie, DamagedOrForeignMoviesAreLeftAsTheyAre) {
    const Bytes movie = WriteSwfMovie({});
    Bytes lzma = movie;
    lzma[0] = 'Z';
    Bytes longer = movie;
    longer[4] = 200; // the header claims more than there is
    Bytes noEnd(movie.begin(), movie.end() - 2);
    noEnd[4] = static_cast<uint8_t>(noEnd.size());
    Bytes hugeTag = movie;
    hugeTag[20] = 0xFF; // the first tag gets a long length field reaching past the end
    hugeTag[21] = 0x02;
    Bytes brokenZlib = Compressed(movie);
    brokenZlib[12] ^= 0xFF;
    const std::vector<std::pair<std::string, Bytes>> cases{
        {"empty", {}},
        {"not a movie", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}},
        {"lzma", lzma},
        {"short", longer},
        {"no end tag", noEnd},
        {"tag past the end", hugeTag},
        {"broken zlib", brokenZlib},
        {"header only", Bytes(movie.begin(), movie.begin() + 8)},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(StopAtLastFrame(bytes)) << name;
    }
}

} // namespace
} // namespace carvelle
