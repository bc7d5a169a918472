#pragma once

#include "items.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace carvelle {

// Whether a file name is one a slide show shows: *.png, *.jpg, *.jpeg, *.bmp, *.emf, *.wmf or
// *.gif, in any letter case.
bool IsSlidePictureName(const std::string& name);

// Names sorted as the show plays them: by name without regard to letter case.
void SortSlideNames(std::vector<std::string>& names);

// The picture files of a folder (a native path), by name only, in playing order; empty when
// the folder cannot be listed.
std::vector<std::string> ListSlidePictures(const std::filesystem::path& folder);

// The transition settings one picture gets: the show's, replaced by the first entry whose
// FileName is exactly `name` (letter case counts). An entry's Style 0 keeps the show's, and
// the fill colour always stays the show's.
TPSImage SlideSettingsFor(const TPSImage& show, const std::vector<TPSImage>& entries,
                          const std::string& name);

// Which control-bar buttons can be pressed.
struct SlideButtons {
    bool Play = false;
    bool First = false;
    bool Previous = false;
    bool Next = false;
    bool Last = false;
    bool operator==(const SlideButtons&) const = default;
};

// Where a show is in its picture list: the index of the next picture to show, the play and
// loop switches, and what the buttons may do.
class SlideSequence {
public:
    // A new list: the index goes back to the first picture.
    void Reset(int count);

    int Count() const { return count_; }
    int Index() const { return index_; }
    bool Playing() const { return playing_; }
    void SetPlaying(bool playing) { playing_ = playing; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Brings the index into the list (one wrap either way) and gives the picture to show.
    int Current();
    // The picture Current() would give, leaving the index alone.
    int Upcoming() const { return InRange(); }
    // The picture at Current() has been put up: the index moves on, and without Loop playing
    // ends once it has passed the last.
    void Shown();

    // The buttons; they follow the picture at the index, brought into range.
    SlideButtons Buttons() const;

    // Where "First", "Previous" and "Last" set the index before the show advances.
    void ToFirst() { index_ = count_; }
    void ToPrevious();
    void ToLast() { index_ = count_ - 1; }

private:
    int InRange() const;

    int count_ = 0;
    int index_ = 0;
    bool playing_ = true;
    bool loop_ = true;
};

} // namespace carvelle
