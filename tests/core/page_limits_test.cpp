/*
 * Checks the limits that the page, clipboard and object-template readers keep: how many objects a
 * page may hold, and how stored positions and sizes are pulled back into range. Pages are built in
 * memory and written with WritePage, or copied through the clipboard helpers, then read back. The
 * tests compare the result against kMaxPageObjects, kMaxPosition, kMaxExtent and
 * kMaxToolImageExtent. The RecordingTest fixture collects error reports, so the fixture tests also
 * check that a refused read leaves one expected report and an accepted one leaves none.
 */
#include "common/stream.h"
#include "designer/object_clipboard.h"
#include "designer/template_library.h"
#include "objects/object_bounds.h"
#include "objects/page.h"
#include "objects/page_limits.h"
#include "test_support.h"

#include <climits>
#include <cstdint>
#include <limits>
#include <vector>

namespace carvelle {
namespace {

class PageLimitsTest : public test::RecordingTest {};

// SetObjectBounds stores the bounds into whichever kind block Properties holds, so the same helper
// serves every geometry the tests need.
TAutoObject ButtonAt(const Bounds& bounds) {
    TAutoObject object;
    object.Properties = kinds::Button{};
    SetObjectBounds(object.Properties, bounds);
    return object;
}

// Serializes a page of count copies of one button, so a reader can be fed exactly kMaxPageObjects
// objects or one more.
std::vector<std::uint8_t> PageWithButtons(std::size_t count) {
    TPage page;
    page.Objects.assign(count, ButtonAt({10, 10, 105, 25}));
    MemoryStream stream;
    EXPECT_TRUE(WritePage(stream, page));
    return stream.Bytes();
}

// A clipboard block as the designer copies it: every object selected.
std::vector<std::uint8_t> BlockOf(std::vector<TAutoObject> objects) {
    // CopySelectedObjects is given the whole vector, so marking each object selected makes the
    // block carry all of them.
    for (TAutoObject& object : objects) {
        object.Selected = true;
    }
    return CopySelectedObjects(objects);
}

TEST_F(PageLimitsTest, APageReadsUpToTheLimitAndIsRefusedPastIt) {
    TPage page;
    // The limit is inclusive: a page holding exactly kMaxPageObjects reads in full and leaves no
    // report.
    MemoryStream full(PageWithButtons(kMaxPageObjects));
    ASSERT_TRUE(ReadPage(full, page));
    EXPECT_EQ(page.Objects.size(), kMaxPageObjects);
    ExpectNoReport();

    // One object past the limit makes ReadPage fail, and the report carries the page reader's
    // code, 1078, which differs from the clipboard's below.
    MemoryStream over(PageWithButtons(kMaxPageObjects + 1));
    EXPECT_FALSE(ReadPage(over, page));
    ExpectOneReport("There are more objects than a page can hold. (Error Code: 0/1078).");
}

TEST_F(PageLimitsTest, AClipboardBlockPastTheLimitGivesNothingWithTheObjectReadersError) {
    const std::vector<TAutoObject> many(kMaxPageObjects, ButtonAt({1, 2, 30, 40}));
    const std::vector<std::uint8_t> full = BlockOf(many);
    EXPECT_EQ(PastedObjects(full).size(), kMaxPageObjects);
    ExpectNoReport();

    std::vector<TAutoObject> tooMany = many;
    tooMany.push_back(ButtonAt({1, 2, 30, 40}));
    // With one object too many, PastedObjects returns an empty vector rather than a shortened
    // list, and its report carries code 1082 instead of the page reader's.
    EXPECT_TRUE(PastedObjects(BlockOf(tooMany)).empty());
    ExpectOneReport("There are more objects than a page can hold. (Error Code: 0/1082).");
}

TEST(PageLimits, ObjectsFitCountsWhatThePageHoldsAndWhatIsAdded) {
    struct Case {
        std::size_t held;
        std::size_t adding;
        bool fits;
    };
    // The cases approach the inclusive boundary from both sides. They include a page already over
    // the limit with nothing added, which is refused. They include an addition of SIZE_MAX, where
    // a plain held + adding would wrap to 9 and seem to fit.
    for (const Case& c : {Case{0, kMaxPageObjects, true}, Case{0, kMaxPageObjects + 1, false},
                          Case{kMaxPageObjects - 1, 1, true}, Case{kMaxPageObjects, 1, false},
                          Case{kMaxPageObjects, 0, true}, Case{kMaxPageObjects + 3, 0, false},
                          Case{10, SIZE_MAX, false}}) {
        // The streamed values name the failing case in the test output.
        EXPECT_EQ(ObjectsFit(c.held, c.adding), c.fits) << c.held << " + " << c.adding;
    }
}

// Stored bounds as each reader (page, clipboard, object template) holds them.
struct GeometryCase {
    Bounds stored;
    Bounds held;
};
// Left and Top are held to [-kMaxPosition, kMaxPosition], and Width and Height to [0, kMaxExtent].
// For example, 2147483600 becomes kMaxPosition, 25000 becomes kMaxExtent, a width of -5 becomes 0,
// and values already on the edges stay as they are.
const GeometryCase kGeometry[] = {
    {{2147483600, 20, 105, 25}, {kMaxPosition, 20, 105, 25}},
    {{INT32_MIN, INT32_MIN, 0x7fffffff, 0x7fffffff},
     {-kMaxPosition, -kMaxPosition, kMaxExtent, kMaxExtent}},
    {{0, 0, 25000, 25000}, {0, 0, kMaxExtent, kMaxExtent}},
    {{-40, 7, -5, INT32_MIN}, {-40, 7, 0, 0}},
    {{-kMaxPosition, kMaxPosition, kMaxExtent, 1}, {-kMaxPosition, kMaxPosition, kMaxExtent, 1}},
};

TEST_F(PageLimitsTest, StoredGeometryIsHeldToTheScreenByEveryReader) {
    // Each geometry case is tried on three kinds, and each object passes through three readers: a
    // written page, a clipboard copy and paste, and a single object record read as a template.
    for (const GeometryCase& c : kGeometry) {
        for (const KindProperties& kind :
             {KindProperties{kinds::Button{}}, KindProperties{kinds::Image{}},
              KindProperties{kinds::ListView{}}}) {
            TAutoObject object;
            object.Properties = kind;
            SetObjectBounds(object.Properties, c.stored);
            const std::string what = std::to_string(object.Kind()) + " at " +
                                     std::to_string(c.stored.Left) + "," +
                                     std::to_string(c.stored.Width);

            TPage page;
            page.Objects = {object};
            MemoryStream pageStream;
            ASSERT_TRUE(WritePage(pageStream, page));
            // Rewinds, so ReadPage starts at the page head just written rather than at the
            // stream's end.
            pageStream.Seek(0);
            TPage read;
            ASSERT_TRUE(ReadPage(pageStream, read)) << what;
            EXPECT_EQ(ObjectBounds(read.Objects[0].Properties), c.held) << what;

            const std::vector<TAutoObject> pasted = PastedObjects(BlockOf({object}));
            ASSERT_EQ(pasted.size(), 1u) << what;
            EXPECT_EQ(ObjectBounds(pasted[0].Properties), c.held) << what;

            MemoryStream record;
            ASSERT_TRUE(WriteObject(record, object));
            TAutoObject fromTemplate;
            ASSERT_TRUE(ReadObjectTemplateBytes(record.Bytes(), fromTemplate, "Button001"));
            EXPECT_EQ(ObjectBounds(fromTemplate.Properties), c.held) << what;
        }
    }
    // Clamping is silent: out-of-range geometry leaves no report for any reader.
    ExpectNoReport();
}

TEST_F(PageLimitsTest, ThePageWindowAndToolBarPicturesAreHeldToo) {
    TPage page;
    page.Left = INT32_MIN;
    page.Top = 2147483600;
    page.Width = 100000;
    page.Height = -3;
    page.ToolBar.ImageWidth = 100000;
    page.ToolBar.ImageHeight = 24;
    MemoryStream stream;
    ASSERT_TRUE(WritePage(stream, page));
    stream.Seek(0);
    TPage read;
    ASSERT_TRUE(ReadPage(stream, read));
    // The page window follows the same rules as objects: INT32_MIN goes to -kMaxPosition, 100000
    // to kMaxExtent and -3 to 0. A toolbar image width of 100000 is held to kMaxToolImageExtent,
    // while a height of 24 is kept.
    EXPECT_EQ(read.Left, -kMaxPosition);
    EXPECT_EQ(read.Top, kMaxPosition);
    EXPECT_EQ(read.Width, kMaxExtent);
    EXPECT_EQ(read.Height, 0);
    EXPECT_EQ(read.ToolBar.ImageWidth, kMaxToolImageExtent);
    EXPECT_EQ(read.ToolBar.ImageHeight, 24);
    ExpectNoReport();
}

} // namespace
} // namespace carvelle
