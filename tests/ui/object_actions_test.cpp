/*
 * Checks that page actions reach the right controls. RunTransport sends transport codes to objects
 * named as the target that are media players or slide shows, and LoadFileWithObject sends a file
 * to each named object whose kind takes files, rejecting malformed load sets. The fixture keeps a
 * list of objects and a parallel list of controls, so the control at index i belongs to the object
 * at index i, and Page() wraps both for the action functions. Loaded results are compared pixel
 * for pixel with controls built from the same content stored in the model.
 */
#include "actions/encoded_targets.h"
#include "ui/objects/effect_block_control.h"
#include "ui/objects/object_controls.h"
#include "ui/objects/object_operations.h"
#include "ui/objects/rich_text_control.h"
#include "ui/objects/scroll_text_control.h"
#include "ui/player/object_actions.h"
#include "ui_test_support.h"

#include <QTextBlock>
#include <QTextCharFormat>

namespace carvelle::ui {
namespace {

namespace fs = std::filesystem;

// A control that logs what it was asked, standing in for the media and slide-show controls.
class FakeMediaControl final : public QWidget, public ObjectOperations {
public:
    // Each operation appends its own name, so a test can compare the whole sequence of calls a
    // control received, in order.
    void Play() override { log.push_back("Play"); }
    void Stop() override { log.push_back("Stop"); }
    void Pause() override { log.push_back("Pause"); }
    void Previous() override { log.push_back("Previous"); }
    void Next() override { log.push_back("Next"); }
    void First() override { log.push_back("First"); }
    void Last() override { log.push_back("Last"); }
    void LoadFile(const QString& file) override { log.push_back("Load " + file.toStdString()); }
    std::vector<std::string> log;
};

// The command name is what the actions match a target against, as the tests' "Show" and "Other"
// objects show.
TAutoObject Object(KindProperties properties, const std::string& name) {
    TAutoObject object;
    object.Properties = std::move(properties);
    object.Command.Name = name;
    return object;
}

class ObjectActionsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::vector<TAutoObject> objects;
    // Page() finds a control by its object's index, so this vector and objects must always grow
    // and shrink together.
    std::vector<std::unique_ptr<QWidget>> controls;

    // Appends the object and its control in one step to keep the indexes aligned. The returned
    // reference stays valid after later additions, because the vector moves only the unique_ptr,
    // not the control.
    template <typename Control> Control& Add(KindProperties properties, const std::string& name) {
        objects.push_back(Object(std::move(properties), name));
        auto control = std::make_unique<Control>();
        Control& added = *control;
        controls.push_back(std::move(control));
        return added;
    }
    // Built fresh on each call; the lambda captures this, so it looks a control up in the
    // fixture's current vector.
    PageControls Page() {
        return {objects, [this](std::size_t i) { return controls[i].get(); }};
    }
};

TEST_F(ObjectActionsTest, TransportReachesNamedMediaAndSlideShowsOnly) {
    auto& movie = Add<FakeMediaControl>(kinds::MediaPlayer{}, "Show");
    auto& slides = Add<FakeMediaControl>(kinds::SlideShow{}, "Show");
    auto& picture = Add<FakeMediaControl>(kinds::Image{}, "Show");
    auto& other = Add<FakeMediaControl>(kinds::MediaPlayer{}, "Other");
    // A plain QWidget is not an ObjectOperations, so this control must be skipped even though its
    // kind and name match.
    Add<QWidget>(kinds::MediaPlayer{}, "Show"); // offers no operations: left alone

    // FirstBack and LastStep map to the First and Last operations.
    const std::pair<ActionCode, const char*> codes[] = {
        {ActionCode::Play, "Play"},     {ActionCode::Stop, "Stop"},
        {ActionCode::Pause, "Pause"},   {ActionCode::Previous, "Previous"},
        {ActionCode::Next, "Next"},     {ActionCode::FirstBack, "First"},
        {ActionCode::LastStep, "Last"},
    };
    std::vector<std::string> expected;
    // The expected list grows in step with each code sent, so each log must hold all seven
    // operations in this order.
    for (const auto& [code, operation] : codes) {
        EXPECT_TRUE(RunTransport(Page(), code, "Show"));
        expected.push_back(operation);
    }
    EXPECT_EQ(movie.log, expected);
    EXPECT_EQ(slides.log, expected);
    EXPECT_TRUE(picture.log.empty());
    EXPECT_TRUE(other.log.empty());
    // RunTransport still returns true when no object has the target name.
    EXPECT_TRUE(RunTransport(Page(), ActionCode::Play, "Nobody")) << "no match still succeeds";
}

TEST_F(ObjectActionsTest, LoadFileGoesToTheKindsThatTakeFiles) {
    const std::string folder = dir.path().toStdString();
    // The file is Windows-1252 with CRLF line ends. The expectations below show it decoded to é,
    // with CRLF turned into LF.
    test::WriteBytes(fs::path(folder) / "texts" / "news.txt", "Line one\r\nCaf\xe9\r\n");
    auto& movie = Add<FakeMediaControl>(kinds::MediaPlayer{}, "Target");
    auto& button = Add<FakeMediaControl>(kinds::Button{}, "Target");
    // Real text controls are used here so that the loaded text can be read back from what they
    // show.
    objects.push_back(Object(kinds::TextBox{}, "Target"));
    controls.push_back(std::make_unique<TextBoxControl>(kinds::TextBox{}, nullptr));
    auto& box = static_cast<TextBoxControl&>(*controls.back());
    objects.push_back(Object(kinds::SimpleText{}, "Target"));
    controls.push_back(std::make_unique<SimpleTextControl>(kinds::SimpleText{}, nullptr));
    auto& caption = static_cast<SimpleTextControl&>(*controls.back());

    // The load set names the file with a backslash, and the media control receives folder +
    // "/texts/news.txt", so the path reaches it with forward slashes.
    EXPECT_TRUE(LoadFileWithObject(Page(), folder, BuildLoadSet({"Target", "texts\\news.txt"})));
    EXPECT_EQ(movie.log, std::vector<std::string>{"Load " + folder + "/texts/news.txt"});
    EXPECT_TRUE(button.log.empty()) << "a button takes no files";
    EXPECT_EQ(box.toPlainText(), QString::fromUtf8("Line one\nCaf\xc3\xa9\n"));
    // Unlike the text box, the simple text drops the final line break.
    EXPECT_EQ(caption.text(), QString::fromUtf8("Line one\nCaf\xc3\xa9"));

    // An empty target, an empty file name and a string that is no load set each return false. The
    // movie log stays at one entry, showing that none of them reached a control.
    for (const std::string& bad :
         {BuildLoadSet({"", "a.txt"}), BuildLoadSet({"Target", ""}), std::string("Target\x01")}) {
        EXPECT_FALSE(LoadFileWithObject(Page(), folder, bad));
    }
    EXPECT_EQ(movie.log.size(), 1u);
}

// A loaded picture file goes through the decoder of stored pictures: metafiles are drawn,
// icons show their best entry, and a transparent Image leaves out a bitmap's bottom-left colour.
TEST_F(ObjectActionsTest, AnImageLoadsEveryPictureClassAsIfStored) {
    const std::string folder = dir.path().toStdString();
    const fs::path fixtures(CARVELLE_FIXTURES);
    for (const char* name : {"metafiles/gdi-shapes.emf", "metafiles/shapes.wmf",
                             "images/multisize.ico", "images/quadrants-24.bmp"}) {
        const fs::path copy = fs::path(folder) / "pics" / fs::path(name).filename();
        fs::create_directories(copy.parent_path());
        fs::copy_file(fixtures / name, copy);
    }
    // An icon header cut short, used to check that a damaged file changes nothing.
    test::WriteBytes(fs::path(folder) / "pics" / "broken.ico", "\0\0\1\0\1\0 cut short");
    kinds::Image model;
    model.Stretch = true;
    objects = {Object(model, "Picture")};
    // The object list was just replaced, so the controls must be rebuilt to keep index 0 matched
    // to "Picture".
    controls.clear();
    controls.push_back(std::make_unique<ImageControl>(model, nullptr));
    auto& image = static_cast<ImageControl&>(*controls[0]);
    // 160 × 140 keeps the drawing's 80:70 ratio, so millimetre fractions of the fixture land on
    // the same features after stretching.
    image.resize(160, 140);
    const auto load = [&](const std::string& file) {
        EXPECT_TRUE(LoadFileWithObject(Page(), folder, BuildLoadSet({"Picture", file})));
        return image.grab().toImage();
    };
    // Colours at places given as fractions of the control, which the picture is stretched over.
    const auto at = [](const QImage& shown, double x, double y) {
        return shown.pixelColor(static_cast<int>(x * shown.width()),
                                static_cast<int>(y * shown.height()));
    };

    for (const char* metafile : {"pics\\gdi-shapes.emf", "pics\\shapes.wmf"}) {
        const QImage shown = load(metafile);
        // 20/80 and 15/70 are the millimetre places of the red rectangle in the 80 × 70 mm fixture
        // drawing.
        EXPECT_EQ(at(shown, 20 / 80.0, 15 / 70.0), QColor(255, 0, 0)) << metafile;
        EXPECT_EQ(at(shown, 60 / 80.0, 15 / 70.0), QColor(0, 0, 255)) << metafile;
        EXPECT_EQ(at(shown, 20 / 80.0, 45 / 70.0), QColor(0, 255, 0)) << metafile;
    }
    const QImage icon = load("pics\\multisize.ico");
    EXPECT_EQ(at(icon, 0.25, 0.25), QColor(255, 0, 0));
    EXPECT_EQ(at(icon, 0.75, 0.75), QColor(255, 255, 0));
    // Loading a damaged or missing file leaves the icon shown before it, so both grabs must equal
    // it.
    EXPECT_EQ(icon, load("pics\\broken.ico")) << "a damaged file keeps the picture shown";
    EXPECT_EQ(icon, load("pics\\missing.png"));

    // Transparent: the bitmap's bottom-left (blue) quadrant is left out, as when stored.
    model.Transparent = true;
    // A new control is built so that the model's Transparent flag takes effect.
    controls[0] = std::make_unique<ImageControl>(model, nullptr);
    auto& transparent = static_cast<ImageControl&>(*controls[0]);
    transparent.resize(40, 30);
    EXPECT_TRUE(
        LoadFileWithObject(Page(), folder, BuildLoadSet({"Picture", "pics\\quadrants-24.bmp"})));
    const QImage clear = transparent.grab().toImage();
    // At 40 × 30, (10, 7) falls in the red top-left quadrant and (10, 22) in the blue bottom-left
    // one, which must be fully transparent.
    EXPECT_EQ(clear.pixelColor(10, 7), QColor(255, 0, 0));
    EXPECT_EQ(clear.pixelColor(10, 22).alpha(), 0);
    // The same bitmap stored as NormalImage gives the reference that the loaded picture must match
    // exactly.
    kinds::Image stored = model;
    stored.NormalImage = {GraphicClass::Bitmap, {}};
    const std::string bmp = test::ReadBytes(fixtures / "images/quadrants-24.bmp");
    stored.NormalImage.Data.assign(bmp.begin(), bmp.end());
    ImageControl storedControl(stored, nullptr);
    storedControl.resize(40, 30);
    EXPECT_EQ(clear, storedControl.grab().toImage());
}

// The effect-text kinds show a loaded file as if its lines had been stored in them, and the
// rich text box reads it as RTF when it is.
TEST_F(ObjectActionsTest, TextKindsShowTheLoadedFileAsTheirText) {
    const std::string folder = dir.path().toStdString();
    // This file is UTF-8, unlike the Windows-1252 file of the earlier test. Both decode to é, so
    // the loader accepts either encoding.
    test::WriteBytes(fs::path(folder) / "news.txt", "Line one\r\nCaf\xc3\xa9\r\n");
    test::WriteBytes(fs::path(folder) / "news.rtf", "{\\rtf1\\ansi Plain \\b bold\\b0\\par}");

    kinds::Text text;
    text.Bounds = {0, 0, 160, 60};
    kinds::ScrollText scroll;
    scroll.Bounds = {0, 0, 160, 60};
    scroll.Fade = false;
    objects = {Object(text, "Text"), Object(scroll, "Scroll"), Object(kinds::RichText{}, "Rich")};
    controls.clear();
    controls.push_back(std::make_unique<EffectBlockControl>(text, nullptr));
    controls.push_back(std::make_unique<ScrollTextControl>(scroll, false, nullptr));
    controls.push_back(std::make_unique<RichTextControl>(kinds::RichText{}, nullptr));
    for (auto& control : controls) {
        control->resize(160, 60);
    }

    EXPECT_TRUE(LoadFileWithObject(Page(), folder, BuildLoadSet({"Text", "news.txt"})));
    EXPECT_TRUE(LoadFileWithObject(Page(), folder, BuildLoadSet({"Scroll", "news.txt"})));
    // Stored lines are Windows-1252. The loaded UTF-8 file must render exactly like them.
    text.Lines = scroll.Lines = "Line one\r\nCaf\xe9\r\n"; // as stored: Windows-1252
    EffectBlockControl storedText(text, nullptr);
    ScrollTextControl storedScroll(scroll, false, nullptr);
    storedText.resize(160, 60);
    storedScroll.resize(160, 60);
    const QImage loadedText = controls[0]->grab().toImage();
    EXPECT_EQ(loadedText, storedText.grab().toImage());
    EXPECT_EQ(controls[1]->grab().toImage(), storedScroll.grab().toImage());
    // Comparing against an empty Text control shows that the load actually changed what is drawn.
    EXPECT_NE(loadedText, EffectBlockControl(kinds::Text{}, nullptr).grab().toImage());

    auto& rich = static_cast<RichTextControl&>(*controls[2]);
    EXPECT_TRUE(LoadFileWithObject(Page(), folder, BuildLoadSet({"Rich", "news.txt"})));
    // A plain text file leaves the control showing plain text. Loading the RTF file below switches
    // it to rich text.
    EXPECT_FALSE(rich.ShowsRichText());
    EXPECT_EQ(rich.toPlainText(), QString::fromUtf8("Line one\nCaf\xc3\xa9\n"));
    EXPECT_TRUE(LoadFileWithObject(Page(), folder, BuildLoadSet({"Rich", "news.rtf"})));
    EXPECT_TRUE(rich.ShowsRichText());
    EXPECT_EQ(rich.toPlainText(), QStringLiteral("Plain bold"));
    // Moving to the end of the first block reads the character format of "bold", the last text in
    // it.
    QTextCursor cursor(rich.document()->firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);

    // A missing file still returns true, and the control keeps the text it had before.
    EXPECT_TRUE(LoadFileWithObject(Page(), folder, BuildLoadSet({"Rich", "missing.rtf"})));
    EXPECT_EQ(rich.toPlainText(), QStringLiteral("Plain bold")) << "a missing file changes nothing";
    EXPECT_TRUE(LoadFileWithObject(Page(), folder, BuildLoadSet({"Text", "missing.txt"})));
    EXPECT_EQ(controls[0]->grab().toImage(), loadedText);
}

} // namespace
} // namespace carvelle::ui
