/*
 * Supplies the rules a slide show plays by: which files count as pictures, the order they play in,
 * the settings each one gets, and where the play position stands. ListSlidePictures filters folder
 * entries through IsSlidePictureName and orders them with SortSlideNames. SlideSettingsFor
 * overlays one picture's stored entry on the show's settings. SlideSequence keeps an index that
 * Shown advances past the picture just put up. Current, Buttons and the navigation methods all
 * rely on that index having already moved on.
 */
#include "slide_show_rules.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

namespace carvelle {

namespace {

// Only ASCII letters are folded; other bytes compare as they are.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWithNoCase(const std::string& text, std::string_view tail) {
    if (text.size() < tail.size()) {
        return false;
    }
    return std::equal(tail.begin(), tail.end(),
                      text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

} // namespace

bool IsSlidePictureName(const std::string& name) {
    static constexpr std::array<std::string_view, 7> kExtensions{".png", ".jpg", ".jpeg", ".bmp",
                                                                 ".emf", ".wmf", ".gif"};
    return std::any_of(kExtensions.begin(), kExtensions.end(),
                       [&](std::string_view ext) { return EndsWithNoCase(name, ext); });
}

void SortSlideNames(std::vector<std::string>& names) {
    // Names equal but for letter case keep a fixed order between them.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const auto byLetter = std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
        const auto reverse = std::lexicographical_compare(
            b.begin(), b.end(), a.begin(), a.end(),
            [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
        // Names that compare equal ignoring case fall back to plain byte order, which gives a
        // strict weak ordering. So "B.png" sorts before "b.png".
        return byLetter || (!reverse && a < b);
    });
}

std::vector<std::string> ListSlidePictures(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // The error_code overloads keep failures from throwing: a failed open or step ends the listing
    // with what was found so far.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        // An entry whose type cannot be read reports false and is skipped.
        if (!it->is_regular_file(typeError)) {
            continue;
        }
        std::string name = it->path().filename().string();
        if (IsSlidePictureName(name)) {
            names.push_back(std::move(name));
        }
    }
    SortSlideNames(names);
    return names;
}

// For example, an entry with Style 0 and Interval 3 gives the show's Style with Interval 3.
TPSImage SlideSettingsFor(const TPSImage& show, const std::vector<TPSImage>& entries,
                          const std::string& name) {
    TPSImage settings = show;
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const TPSImage& e) { return e.FileName == name; });
    if (entry == entries.end()) {
        return settings;
    }
    settings.Step = entry->Step;
    settings.StepDelay = entry->StepDelay;
    settings.ImageStyle = entry->ImageStyle;
    settings.Interval = entry->Interval;
    if (entry->Style != 0) {
        settings.Style = entry->Style;
    }
    return settings;
}

void SlideSequence::Reset(int count) {
    // A negative count is treated as an empty list.
    count_ = std::max(count, 0);
    index_ = 0;
}

// Only one wrap is applied: with count 5, index 5 gives 0 and -1 gives 4.
int SlideSequence::InRange() const {
    int index = index_;
    if (index >= count_) {
        index -= count_;
    }
    if (index < 0) {
        index += count_;
    }
    return index;
}

int SlideSequence::Current() {
    index_ = InRange();
    return index_;
}

void SlideSequence::Shown() {
    ++index_;
    // Without Loop, playing stops once the index has passed the last picture; the index itself is
    // not wrapped here.
    if (index_ >= count_ && !loop_) {
        playing_ = false;
    }
}

SlideButtons SlideSequence::Buttons() const {
    if (count_ == 0) {
        return {}; // nothing to show: no button would do anything
    }
    const int c = InRange();
    // Play is enabled for any non-empty list. First and Previous are off at the first picture, and
    // Next and Last are off at the last.
    return {true, c != 0, c != 0, c + 1 != count_, c + 1 != count_};
}

void SlideSequence::ToPrevious() {
    // The index already points past the picture on screen, so stepping back two shows the one
    // before it: at index 4, with picture 3 up, it goes to 2. The result never goes below 0.
    index_ = std::max(index_ - 2, 0);
}

} // namespace carvelle
