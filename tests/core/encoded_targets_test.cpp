/*
 * Checks the text encodings of action targets: file lists, copy, slide-show and load parameter
 * sets, visibility lists and action-list records. Each is built from a struct and parsed back to
 * the same struct. Fields end with \x01, and file-list entries end with \x02. Action records use
 * \x03 between fields and \x04 at the end of each record. A true flag is written as "Y" and a
 * false one as a single space. Text without its final separator is refused or cut off.
 */
#include "actions/encoded_targets.h"

#include <gtest/gtest.h>

namespace carvelle {
namespace {

TEST(EncodedTargetsTest, FileListBytesAndRoundTrip) {
    // The fourth field is the flag: true is written as "Y" and false as a space, as the expected
    // text shows.
    const std::vector<FileListEntry> entries{{"\\setup.exe", "/q", "\\", true},
                                             {"readme.txt", "", "", false}};
    const std::string text = BuildFileList(entries);
    // Every field ends with \x01, so the empty fields of readme.txt appear as bare \x01 bytes
    // before its \x02.
    EXPECT_EQ(text,
              std::string("\\setup.exe\x01/q\x01\\\x01Y\x01\x02readme.txt\x01\x01\x01 \x01\x02"));
    EXPECT_TRUE(IsFileList(text));
    // A plain path has no separators, so it is not taken for a file list.
    EXPECT_FALSE(IsFileList("\\docs\\a.pdf"));
    EXPECT_EQ(ParseFileList(text), entries);
    // An entry cut short ends the list.
    EXPECT_EQ(ParseFileList(text.substr(0, text.size() - 3)).size(), 1u);
}

TEST(EncodedTargetsTest, ParameterSetsRoundTripAndRefuseMissingSeparators) {
    // Ten fields, with the two flags in third and fourth place.
    const CopySet copy{"\\data", "[ProgramFiles]", true, true,   "Copy", "Copy the data?",
                       "1",      "app.exe",        "-x", "\\bin"};
    const std::string copyText = BuildCopySet(copy);
    EXPECT_EQ(ParseCopySet(copyText), copy);
    // Without the last \x01 the whole set is refused, not returned in part.
    EXPECT_FALSE(ParseCopySet(copyText.substr(0, copyText.size() - 1)).has_value());

    const SlideShowSet show{"\\pictures", true, "0", "3", "4", "50", "2", "0", "\\music.mp3"};
    EXPECT_EQ(ParseSlideShowSet(BuildSlideShowSet(show)), show);

    EXPECT_EQ(BuildLoadSet({"Image1", "\\pics\\a.png"}),
              std::string("Image1\x01\\pics\\a.png\x01"));
    EXPECT_EQ(ParseLoadSet("Image1\x01\\pics\\a.png\x01"), (LoadSet{"Image1", "\\pics\\a.png"}));
    // The second field has no closing \x01, so nothing is returned.
    EXPECT_FALSE(ParseLoadSet("Image1\x01no end").has_value());
    // Anything but "Y" is no.
    const auto lowerCase = ParseCopySet("a\x01"
                                        "b\x01y\x01N\x01\x01\x01\x01\x01\x01\x01");
    // The text has ten \x01-terminated fields, one for each CopySet field, so it parses.
    ASSERT_TRUE(lowerCase.has_value());
    EXPECT_FALSE(lowerCase->Overwrite);
    EXPECT_FALSE(lowerCase->ShowMessage);
}

TEST(EncodedTargetsTest, SlideShowNumbersAreDecimalWithTheIntervalInMilliseconds) {
    // Leading space, plus and minus signs are accepted. The seventh field "2" becomes 2000 because
    // the interval is given in seconds.
    SlideShowSet show{"\\pictures", true, "12", " 3", "+4", "-50", "2", "16711680", ""};
    EXPECT_EQ(ConvertSlideShowNumbers(show), (SlideShowNumbers{12, 3, 4, -50, 2000, 0xFF0000}));
    show.Interval = "3000000";
    // 3000000 seconds is 3,000,000,000 ms, which is above 2,147,483,647, so it is capped.
    EXPECT_EQ(ConvertSlideShowNumbers(show)->IntervalMs, INT32_MAX) << "no wrap-around";
    // Empty text, unit suffixes, hex prefixes, values beyond 32 bits and a lone space are all
    // refused.
    for (const char* bad : {"", "2s", "0x10", "99999999999", " "}) {
        show.Interval = bad;
        EXPECT_FALSE(ConvertSlideShowNumbers(show).has_value()) << bad;
    }
}

TEST(EncodedTargetsTest, VisibilityListsApplyAsFarAsTheyGo) {
    VisibilitySet set;
    set.ShowGroups = {"Tabs", "Pictures"};
    set.DisableObjects = {"Button1"};
    bool complete = false;
    EXPECT_EQ(ParseVisibilitySet(BuildVisibilitySet(set), complete), set);
    EXPECT_TRUE(complete);

    // Each list ends with \x01. Only two lists are present, so they fill the first two and
    // complete is false.
    const VisibilitySet partial = ParseVisibilitySet("Tabs\r\n\x01Pictures\r\n\x01", complete);
    EXPECT_FALSE(complete);
    EXPECT_EQ(partial.ShowGroups, std::vector<std::string>{"Tabs"});
    EXPECT_EQ(partial.HideGroups, std::vector<std::string>{"Pictures"});
    EXPECT_TRUE(partial.EnableGroups.empty());
}

TEST(EncodedTargetsTest, ActionListRecords) {
    const std::vector<ActionRecord> records{{"4", "1", "\\hello.wav", "", "", false},
                                            {"2", "1", "www.example.invalid", "", "", true}};
    const std::string text = BuildActionList(records);
    // The first 19 bytes hold the first record: four \x03-terminated fields, then two more \x03, a
    // space for the false flag, and \x04.
    EXPECT_EQ(text.substr(0, 19), std::string("4\x03"
                                              "1\x03\\hello.wav\x03\x03\x03 \x04"));
    EXPECT_EQ(ParseActionList(text), records);
    // A trailing record without \x04 is dropped.
    EXPECT_EQ(ParseActionList(text + "9\x03"
                                     "1\x03")
                  .size(),
              2u);
}

} // namespace
} // namespace carvelle
