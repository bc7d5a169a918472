/*
 * Tests the slide show's picture rules. They cover choosing pictures by extension, sorting file
 * names without letter case, and looking up a picture's own settings in the entry list. They also
 * cover SlideSequence, which holds the position of the next picture. The show reads Current and
 * Buttons and then calls Shown to move on; Reset, ToFirst, ToPrevious and ToLast change which
 * picture comes next.
 */
#include "objects/slide_show_rules.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace carvelle {
namespace {

TEST(SlideShowRules, PicturesAreChosenByExtensionAndSortedWithoutLetterCase) {
    for (const char* name : {"a.png", "B.JPG", "c.jpeg", "d.Bmp", "e.emf", "f.wmf", "g.gif"}) {
        EXPECT_TRUE(IsSlidePictureName(name)) << name;
    }
    // A bare extension with no dot, a longer extension, an extension similar to a listed one, and
    // an empty name are all rejected.
    for (const char* name : {"notes.txt", "png", "a.pngx", "a.jpe", "a.tif", ""}) {
        EXPECT_FALSE(IsSlidePictureName(name)) << name;
    }
    test::TempDir dir;
    for (const char* name : {"b.png", "A.png", "c.PNG", "a10.gif", "a2.gif", "notes.txt"}) {
        test::WriteFile(dir.Path() / name, "x");
    }
    // A folder whose name ends in .png is not listed, and neither is notes.txt. The sort compares
    // character by character, so "a10.gif" comes before "a2.gif", and "A.png" comes first because
    // '.' sorts before '1'.
    std::filesystem::create_directories(dir.Path() / "folder.png");
    EXPECT_EQ(ListSlidePictures(dir.Path()),
              (std::vector<std::string>{"A.png", "a10.gif", "a2.gif", "b.png", "c.PNG"}));
    // A missing folder gives an empty list.
    EXPECT_TRUE(ListSlidePictures(dir.Path() / "missing").empty());

    // Names equal apart from letter case come out upper case first, here X.png before x.png,
    // whatever the input order.
    std::vector<std::string> twins{"x.png", "X.png", "_.png", "Y.png"};
    SortSlideNames(twins);
    EXPECT_EQ(twins, (std::vector<std::string>{"_.png", "X.png", "x.png", "Y.png"}))
        << "letters compare as lower case, which sorts them after '_'";
}

TEST(SlideShowRules, TheFirstExactlyNamedEntryGivesAPictureItsOwnSettings) {
    TPSImage show;
    show.Style = 7;
    show.BackColor = 0x123456;
    TPSImage first;
    first.FileName = "b.jpg";
    first.Style = 0;
    first.Step = 10;
    first.StepDelay = 5;
    first.Interval = 9000;
    first.ImageStyle = 1;
    first.BackColor = 0xFFFFFF;
    TPSImage second = first;
    second.Style = 20;
    second.Interval = 1;
    TPSImage otherCase = first;
    otherCase.FileName = "A.jpg";
    otherCase.Style = 30;
    // The list holds two exact matches for "b.jpg" with different Style and Interval values, and
    // one entry whose name differs from "a.jpg" only by letter case.
    const std::vector<TPSImage> entries{otherCase, first, second};

    const TPSImage b = SlideSettingsFor(show, entries, "b.jpg");
    EXPECT_EQ(b.Style, 7) << "Style 0 keeps the show's transition";
    EXPECT_EQ(b.Step, 10);
    EXPECT_EQ(b.StepDelay, 5);
    EXPECT_EQ(b.Interval, 9000) << "the first entry counts";
    EXPECT_EQ(b.ImageStyle, 1);
    EXPECT_EQ(b.BackColor, 0x123456u) << "the fill colour stays the show's";

    EXPECT_EQ(SlideSettingsFor(show, entries, "a.jpg"), show) << "letter case counts";
    EXPECT_EQ(SlideSettingsFor(show, {otherCase}, "A.jpg").Style, 30);
    EXPECT_EQ(SlideSettingsFor(show, {}, "b.jpg"), show);
}

// Puts up the next picture as the show does and gives its position.
int ShowNext(SlideSequence& sequence, SlideButtons* buttons = nullptr) {
    const int shown = sequence.Current();
    if (buttons) {
        *buttons = sequence.Buttons();
    }
    sequence.Shown();
    return shown;
}

TEST(SlideShowRules, WithoutLoopTheShowStopsOnTheLastPictureAndWithLoopStartsAgain) {
    // At most four steps are taken, so without looping the run stops as soon as Playing turns
    // false after the third of three pictures.
    for (const bool loop : {false, true}) {
        SlideSequence sequence;
        sequence.SetLoop(loop);
        sequence.Reset(3);
        std::vector<int> shown;
        std::vector<bool> playing;
        for (int i = 0; i < 4 && sequence.Playing(); ++i) {
            shown.push_back(ShowNext(sequence));
            playing.push_back(sequence.Playing());
        }
        if (loop) {
            EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
            EXPECT_EQ(playing, (std::vector<bool>{true, true, true, true}));
        } else {
            EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
            EXPECT_EQ(playing, (std::vector<bool>{true, true, false}));
            EXPECT_EQ(ShowNext(sequence), 0) << "stepping on by hand still wraps";
        }
    }
}

// ToPrevious makes the next picture the one before the last one shown, and it stays at 0 on the
// first. After 0 and 1 have been shown, the next picture is 0 rather than 1.
TEST(SlideShowRules, FirstPreviousAndLastSetTheNextPicture) {
    SlideSequence sequence;
    sequence.Reset(3);
    ShowNext(sequence);
    ShowNext(sequence);
    sequence.ToPrevious();
    EXPECT_EQ(ShowNext(sequence), 0) << "Previous on the second shows the first";
    sequence.ToPrevious();
    EXPECT_EQ(ShowNext(sequence), 0) << "Previous on the first shows the first again";
    sequence.ToLast();
    EXPECT_EQ(ShowNext(sequence), 2);
    sequence.ToPrevious();
    EXPECT_EQ(ShowNext(sequence), 1);
    sequence.ToFirst();
    EXPECT_EQ(ShowNext(sequence), 0);
    sequence.Reset(2);
    EXPECT_EQ(sequence.Index(), 0) << "a new folder starts at its first picture";
}

TEST(SlideShowRules, ButtonsFollowThePictureShown) {
    SlideSequence sequence;
    sequence.Reset(3);
    // Before anything is shown the flags already equal those for the first picture. On the first
    // picture the second and third flags are off, and on the last picture the last two are off.
    // With a single picture only the first flag stays on.
    EXPECT_EQ(sequence.Buttons(), (SlideButtons{true, false, false, true, true}));
    SlideButtons buttons;
    ShowNext(sequence, &buttons);
    EXPECT_EQ(buttons, (SlideButtons{true, false, false, true, true}));
    ShowNext(sequence, &buttons);
    EXPECT_EQ(buttons, (SlideButtons{true, true, true, true, true}));
    ShowNext(sequence, &buttons);
    EXPECT_EQ(buttons, (SlideButtons{true, true, true, false, false}));
    sequence.Reset(1);
    ShowNext(sequence, &buttons);
    EXPECT_EQ(buttons, (SlideButtons{true, false, false, false, false}));
    sequence.Reset(0);
    EXPECT_EQ(sequence.Buttons(), SlideButtons{}) << "an empty folder leaves every button off";
}

} // namespace
} // namespace carvelle
