// The property grid driven as an author uses it: clicking cells, typing, choosing, pressing
// the ellipsis; and undo of what it changed.
#include "property_grid_support.h"

#include "documents/rtf_reader.h"
#include "ui/common/model_conversion.h"
#include "ui/designer/grid/font_form.h"
#include "ui/designer/grid/grid_delegate.h"
#include "ui/designer/grid/image_editor_form.h"
#include "ui/designer/grid/rich_editor_form.h"
#include "ui/designer/grid/select_color_form.h"
#include "ui/designer/grid/text_editor_form.h"

#include <QAction>
#include <QFontDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

#include <deque>

namespace carvelle::ui::test {

namespace {

// Kind codes passed to Add; some tests also pass kinds as bare numbers.
constexpr std::uint8_t kButton = 0, kLink = 4, kScrollText = 7, kAvi = 10, kMediaPlayer = 12,
                       kSlideShow = 13, kShape = 19, kListBox = 20;

// std::get throws std::bad_variant_access if the object holds another kind.
template <class K> K& Block(TAutoObject& object) {
    return std::get<K>(object.Properties);
}

} // namespace

// The grid's rows must match props::PropertyRows for the same target one for one and in order.
// Each shown value must equal the row's Get text.
TEST_F(PropertyGridTest, ShowsTheTargetsRowsInOrderWithNameAndValueColumns) {
    Add(kLink, "Link1");
    ShowObject(0);
    const std::vector<props::PropertyRow> expected =
        props::PropertyRows(props::ObjectTarget(page, page.Objects[0]));
    ASSERT_EQ(grid->model()->rowCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(grid->model()->index(static_cast<int>(i), 0).data().toString().toStdString(),
                  expected[i].Name);
    }
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Value");
    EXPECT_EQ(Value("Name"), "Link1");
    EXPECT_EQ(Value("Hot_FontColor"),
              QString::fromStdString(
                  expected[static_cast<std::size_t>(Row("Hot_FontColor"))].Get(grid->Target())));
}

TEST_F(PropertyGridTest, DisabledRowsAreGreyAndColourRowsCarryTheirSwatch) {
    Add(kButton, "Button1");
    ShowObject(0);
    // "None" as the click action: its parameter row does not apply.
    const int disabled = Row("FileName");
    ASSERT_TRUE(grid->Rows()[static_cast<std::size_t>(disabled)].Disabled);
    ShowPage();
    page.BackColor = 0x0000FF; // red
    grid->RebuildGrid();
    // The grab follows the rebuild, so the new page colour is painted. The Comment cell is sampled
    // near its right edge, away from its text, to find the disabled grey.
    const QImage shot = grid->viewport()->grab().toImage();
    const QRect grey = grid->visualRect(grid->model()->index(Row("Comment"), 1));
    EXPECT_EQ(QColor(shot.pixel(grey.right() - 2, grey.center().y())),
              QColor(kDisabledGrey, kDisabledGrey, kDisabledGrey));
    // Colours are stored with red in the low byte: 0x0000FF paints as QColor(255, 0, 0). The
    // sample is the middle of the swatch, 3 pixels in from the cell's left.
    const QRect colour = grid->visualRect(grid->model()->index(Row("BackColor"), 1));
    EXPECT_EQ(QColor(shot.pixel(colour.left() + 3 + kSwatchSize / 2, colour.center().y())),
              QColor(255, 0, 0));
    // Disabled cells open no editor.
    const QModelIndex cell = grid->model()->index(Row("Left"), 1);
    // Left is disabled on the page, so clicking its value opens nothing.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    EXPECT_EQ(grid->OpenEditor(), nullptr);
}

// Out-of-range entries are clamped, not refused, and show no message: step 250 becomes 100, border
// width -5 becomes 0, and width 1 rises to 2.
TEST_F(PropertyGridTest, IntegersAreClampedToTheirRowsBounds) {
    struct Case {
        std::uint8_t kind;
        const char* row;
        const char* typed;
        std::int64_t stored;
    };
    const Case cases[] = {{kSlideShow, "Step (%)", "250", 100},
                          {kShape, "BorderWidth", "-5", 0},
                          {kShape, "Width", "1", 2}};
    for (const Case& c : cases) {
        // Cleared each round so the new object is always at index 0.
        page.Objects.clear();
        TAutoObject& object = Add(c.kind);
        ShowObject(0);
        Enter(c.row, c.typed);
        std::int64_t stored = -1;
        if (c.kind == kSlideShow) {
            stored = Block<kinds::SlideShow>(object).Settings.Step;
        } else if (std::string(c.row) == "Width") {
            stored = Block<kinds::Shape>(object).Bounds.Width;
        } else {
            stored = Block<kinds::Shape>(object).BorderWidth;
        }
        EXPECT_EQ(stored, c.stored) << c.row;
        EXPECT_EQ(Value(c.row), QString::number(c.stored)) << c.row;
        EXPECT_TRUE(MessageSeam::Shown().empty()) << c.row;
    }
}

// A non-numeric entry makes CommitEdit fail. It shows one information message, keeps the stored
// width, puts the old width back in the editor and pushes no undo step. The corrected entry then
// commits.
TEST_F(PropertyGridTest, AWordInAnIntegerRowIsRefusedAndTheCommitFails) {
    TAutoObject& shape = Add(kShape);
    ShowObject(0);
    const std::int32_t width = Block<kinds::Shape>(shape).Bounds.Width;
    TypeInto("Width", "abc");
    EXPECT_FALSE(grid->CommitEdit());
    ASSERT_EQ(MessageSeam::Shown().size(), 1u);
    EXPECT_EQ(Shown(), "\"abc\" is not a valid value.");
    EXPECT_EQ(MessageSeam::Shown()[0].caption, "Information");
    EXPECT_EQ(MessageSeam::Shown()[0].icon, MessageIcon::Information);
    EXPECT_EQ(Block<kinds::Shape>(shape).Bounds.Width, width);
    // The author stays in the cell, which shows the width again.
    ASSERT_NE(grid->OpenEditor(), nullptr);
    EXPECT_EQ(grid->OpenEditor()->Text(), QString::number(width));
    EXPECT_EQ(undo.count(), 0);
    // Once corrected, the commit goes through.
    QTest::keyClicks(grid->OpenEditor()->Line(), "7");
    EXPECT_TRUE(grid->CommitEdit());
    EXPECT_EQ(Block<kinds::Shape>(shape).Bounds.Width, 7);
}

// The upper bound comes from the object itself: typing the height plus 50 stores the height.
TEST_F(PropertyGridTest, FadeHeightStopsAtTheScrollTextsHeight) {
    TAutoObject& scroll = Add(kScrollText);
    ShowObject(0);
    const std::int32_t height = Block<kinds::ScrollText>(scroll).Bounds.Height;
    Enter("FadeHeight", QString::number(height + 50));
    EXPECT_EQ(Block<kinds::ScrollText>(scroll).FadeHeight, height);
}

// Names are compared against the page list ignoring case, including this page's own entry. So
// renaming intro to Intro is refused.
TEST_F(PropertyGridTest, APageNameDifferingOnlyInCaseIsRefused) {
    ShowPage();
    TypeInto("PageName", "Intro");
    EXPECT_FALSE(grid->CommitEdit());
    EXPECT_EQ(Shown(), "A page named Intro already exists.");
    EXPECT_EQ(page.PageName, "intro");
    EXPECT_EQ(pages[0].Name, "intro");
    EXPECT_EQ(grid->OpenEditor()->Text(), "intro");

    // A new name is taken when the cell is left, for the page and its list entry.
    MessageSeam::EndRecording();
    MessageSeam::BeginRecording();
    grid->OpenEditor()->Line()->selectAll();
    QTest::keyClicks(grid->OpenEditor()->Line(), "Welcome");
    EXPECT_EQ(page.PageName, "intro"); // not on every keystroke
    EXPECT_TRUE(grid->CommitEdit());
    EXPECT_EQ(page.PageName, "Welcome");
    EXPECT_EQ(pages[0].Name, "Welcome");
    ASSERT_FALSE(changes.empty());
    // The reported change carries the name the page had before the commit.
    EXPECT_EQ(changes.back().OldPageName, std::optional<std::string>("intro"));
}

// Choosing Play sets action kind 19, clears the earlier target and drops the FileName row. The
// object list offers only the slide show and the media player, leaving out the button itself and
// the shape. Picking one writes its name into the target.
TEST_F(PropertyGridTest, PlayOffersExactlyThePagesShowsAndPlayers) {
    Add(kButton, "Button1");
    Add(kSlideShow, "Show1");
    Add(kShape, "Shape1");
    Add(kMediaPlayer, "Player1");
    ShowObject(0);
    page.Objects[0].Command.Target = "something";
    Choose("ClickAction", "Play");
    EXPECT_EQ(page.Objects[0].Command.ActionKind, 19);
    EXPECT_EQ(page.Objects[0].Command.Target, "");
    EXPECT_EQ(grid->RowNamed("FileName"), -1);
    CellEditor* editor = Open("ObjectName");
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->Box(), nullptr);
    QStringList offered;
    for (int i = 0; i < editor->Box()->count(); ++i) {
        offered << editor->Box()->itemText(i);
    }
    EXPECT_EQ(offered, QStringList({"Show1", "Player1"}));
    ActionDialogTest::Choose(editor->Box(), "Player1");
    EXPECT_EQ(page.Objects[0].Command.Target, "Player1");
    EXPECT_TRUE(grid->Rows()[static_cast<std::size_t>(Row("CloseAfterAction"))].Disabled);
}

// Unlike a page name, an object name is written on each keystroke, and a duplicate is accepted
// without a message. The last change is flagged as a name change.
TEST_F(PropertyGridTest, AnObjectMayBeNamedLikeAnother) {
    Add(kButton, "Button1");
    Add(kButton, "Button2");
    ShowObject(1);
    TypeInto("Name", "Button1");
    // Applied as typed, before the cell is left.
    EXPECT_EQ(page.Objects[1].Command.Name, "Button1");
    EXPECT_TRUE(grid->CommitEdit());
    EXPECT_TRUE(MessageSeam::Shown().empty());
    ASSERT_FALSE(changes.empty());
    EXPECT_TRUE(changes.back().Name);
}

// A file chosen inside the project is stored with a leading backslash and backslash separators.
// The undo step is named after the row.
TEST_F(PropertyGridTest, APickedFileIsStoredRelativeToTheProject) {
    TAutoObject& avi = Add(kAvi);
    ShowObject(0);
    WriteBytes(std::filesystem::path(project.path().toStdString()) / "media" / "intro.avi", "RIFF");
    PickFile("media/intro.avi");
    Ellipsis("FileName");
    EXPECT_EQ(Block<kinds::Avi>(avi).FileName, "\\media\\intro.avi");
    EXPECT_EQ(Value("FileName"), "\\media\\intro.avi");
    EXPECT_EQ(undo.undoText(), "Change FileName");
}

// Records are compared as bytes, so undo must restore every byte, not only the width. Undoing also
// reports a change that asks for the surface to be rebuilt.
TEST_F(PropertyGridTest, UndoRestoresTheRecordExactlyAndRedoAppliesItAgain) {
    Add(kButton, "Button1");
    ShowObject(0);
    const RecordBytes before = Bytes(page, 0);
    Enter("Width", "200");
    const RecordBytes after = Bytes(page, 0);
    ASSERT_NE(before, after);
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.undoText(), "Change Width");
    undo.undo();
    EXPECT_EQ(Bytes(page, 0), before);
    EXPECT_NE(Value("Width"), "200");
    EXPECT_TRUE(changes.back().RebuildSurface);
    undo.redo();
    EXPECT_EQ(Bytes(page, 0), after);
    EXPECT_EQ(Value("Width"), "200");
}

// Each keystroke writes through at once, yet the commit leaves one undo step for the whole cell.
TEST_F(PropertyGridTest, KeystrokesInOneCellAreOneUndoStep) {
    Add(kButton, "Button1");
    ShowObject(0);
    const RecordBytes before = Bytes(page, 0);
    TypeInto("Caption", "Start");
    EXPECT_EQ(std::get<kinds::Button>(page.Objects[0].Properties).Caption, "Start");
    ASSERT_TRUE(grid->CommitEdit());
    EXPECT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.undoText(), "Change Caption");
    undo.undo();
    EXPECT_EQ(Bytes(page, 0), before);
}

// The object is renamed outside the grid. Undoing the page's border style restores only the page's
// own record and leaves that rename in place. Choosing this style also sets BorderIcons to 0.
TEST_F(PropertyGridTest, ThePagesOwnRowsUndoWithoutTouchingItsObjects) {
    Add(kButton, "Button1");
    ShowPage();
    const RecordBytes pageBefore = Bytes(page, std::nullopt);
    Choose("BorderStyle", "SizeToolWinNoneIcon");
    EXPECT_EQ(page.BorderStyle, 5);
    EXPECT_EQ(page.BorderIcons, 0);
    page.Objects[0].Command.Name = "Renamed";
    undo.undo();
    EXPECT_EQ(Bytes(page, std::nullopt), pageBefore);
    EXPECT_EQ(page.Objects[0].Command.Name, "Renamed");
}

// Colour values show as eight hex digits with red lowest. Red shows as 000000FF and is stored as
// 0x0000FF; custom QColor(1, 2, 3) shows as 00030201 and is stored as 0x030201.
TEST_F(PropertyGridTest, ColourEditorTakesNamedPaletteAndCustomColours) {
    TAutoObject& shape = Add(kShape);
    ShowObject(0);
    // A named colour, then OK.
    WhenModal([](QWidget* modal) {
        auto* form = qobject_cast<TSelectColorForm*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), "Color Editor");
        const auto found = form->NamedList()->findItems("Red", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        const QRect at = form->NamedList()->visualItemRect(found[0]);
        QTest::mouseClick(form->NamedList()->viewport(), Qt::LeftButton, {}, at.center());
        EXPECT_EQ(form->NewValue()->text(), "000000FF");
        Ok(modal);
    });
    Ellipsis("FillColor");
    EXPECT_EQ(Block<kinds::Shape>(shape).FillColor, 0x0000FFu);
    EXPECT_EQ(Value("FillColor"), "Red");
    EXPECT_EQ(undo.count(), 1);

    // The palette gives the colour under the pointer; the system dialog a custom one.
    WhenModal([](QWidget* modal) {
        auto* form = qobject_cast<TSelectColorForm*>(modal);
        ASSERT_NE(form, nullptr);
        // The expected colour is read from the palette picture at the same point that is clicked.
        const QPoint at(20, 60);
        const QColor under(form->Palette()->Picture().pixel(at));
        QTest::mouseClick(form->Palette(), Qt::LeftButton, {}, at);
        EXPECT_EQ(form->NewColour(), ToColour(under));
        PickerSeam::AnswerColours([](const QColor&) { return QColor(1, 2, 3); });
        QTest::mouseClick(form->CustomButton(), Qt::LeftButton);
        EXPECT_EQ(form->NewValue()->text(), "00030201");
        Ok(modal);
    });
    Ellipsis("BorderColor");
    EXPECT_EQ(Block<kinds::Shape>(shape).BorderColor, 0x030201u);

    // OK on the colour it started with changes nothing.
    WhenModal([](QWidget* modal) { Ok(modal); });
    Ellipsis("GradientColor");
    // The two earlier edits made two steps; the unchanged OK added none.
    EXPECT_EQ(undo.count(), 2);
}

// 0x00FF00 appears as Lime in the form's colour box. Only a change makes an undo step: the
// untouched OK adds none, the new font and colour add one, and the cancelled custom colour adds
// none.
TEST_F(PropertyGridTest, FontRowsTakeTheChosenFontAndColour) {
    TAutoObject& button = Add(kButton);
    std::get<kinds::Button>(button.Properties).Font.Color = 0x00FF00;
    ShowObject(0);
    // Untouched and OK: a font this system lacks stays as stored.
    WhenModal([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), "Font");
        Ok(modal);
    });
    Ellipsis("Font");
    EXPECT_EQ(undo.count(), 0);

    WhenModal([](QWidget* modal) {
        auto* form = qobject_cast<TFontForm*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->ColourBox()->currentText(), "Lime");
        QFont wanted(QStringLiteral("DejaVu Sans"));
        wanted.setPointSize(14);
        wanted.setBold(true);
        form->Chooser()->setCurrentFont(wanted);
        ActionDialogTest::Choose(form->ColourBox(), "Red");
        Ok(modal);
    });
    Ellipsis("Font");
    const carvelle::Font& font = std::get<kinds::Button>(button.Properties).Font;
    EXPECT_EQ(font.Name, "DejaVu Sans");
    EXPECT_EQ(font.Size, 14);
    EXPECT_EQ(font.Style, FontStyle::Bold);
    // Red chosen in the box is stored as 0x0000FF, red in the low byte.
    EXPECT_EQ(font.Color, 0x0000FFu);
    EXPECT_EQ(Value("Font"), "DejaVu Sans");
    EXPECT_EQ(undo.count(), 1);

    // A colour from the system's dialog; then Cancel changes nothing.
    PickerSeam::AnswerColours([](const QColor&) { return QColor(1, 2, 3); });
    WhenModal([](QWidget* modal) {
        auto* form = qobject_cast<TFontForm*>(modal);
        ASSERT_NE(form, nullptr);
        ActionDialogTest::Choose(form->ColourBox(), "Custom...");
        // The custom colour reaches the form's edited font at once, but Cancel keeps it out of the
        // stored font.
        EXPECT_EQ(form->Edited().Color, 0x030201u);
        Cancel(modal);
    });
    Ellipsis("Font");
    EXPECT_EQ(font.Color, 0x0000FFu);
    EXPECT_EQ(undo.count(), 1);
}

// Each Load takes one queued path. The page icon refuses a valid PNG and then a damaged file, each
// with a message while the form stays open. Cancel then leaves the icon empty, shown as [Default].
TEST_F(PropertyGridTest, ImageEditorChecksPicturesAndIconsBeforeTakingThem) {
    ShowPage();
    const auto folder = std::filesystem::path(project.path().toStdString());
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString((folder / "blue.png").string())));
    // A .png file whose contents are not a readable image.
    WriteBytes(folder / "broken.png", std::string("\x89PNG\r\n\x1a\nnot really"));
    std::deque<QString> files{QString::fromStdString((folder / "blue.png").string()),
                              QString::fromStdString((folder / "broken.png").string())};
    // Each call takes the next queued path. The lambda refers to files, so TearDown clears this
    // answer before any later test could call it.
    PickerSeam::AnswerFiles([&files](const QString&, const QString&) {
        const QString next = files.front();
        files.pop_front();
        return next;
    });
    WhenModal([](QWidget* modal) {
        auto* form = qobject_cast<TImageEditorForm*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Info()->text(), "[None]");
        Click(modal, "Load");
        EXPECT_EQ(form->Info()->text(), "PNGImage  [40 X 20]");
        Ok(modal); // a PNG is no icon
        EXPECT_TRUE(modal->isVisible());
        Click(modal, "Load");
        Ok(modal);
        EXPECT_TRUE(modal->isVisible());
        Click(modal, "Cancel");
    });
    Ellipsis("PageIcon");
    ASSERT_EQ(MessageSeam::Shown().size(), 2u);
    EXPECT_EQ(Shown(0), "The image is not an icon.");
    EXPECT_EQ(Shown(1), "The image data is invalid.");
    EXPECT_TRUE(page.PageIcon.IsEmpty());
    EXPECT_EQ(Value("PageIcon"), "[Default]");

    // Outside icon mode the picture is taken, and a clear takes it away again.
    files = {QString::fromStdString((folder / "blue.png").string())};
    WhenModal([](QWidget* modal) {
        Click(modal, "Load");
        Ok(modal);
    });
    Ellipsis("BackImage");
    EXPECT_EQ(page.BackImage.Class, GraphicClass::PNGObject);
    EXPECT_EQ(Value("BackImage"), "[PNGImage]");
    WhenModal([](QWidget* modal) {
        Click(modal, "Clear");
        Ok(modal);
    });
    Ellipsis("BackImage");
    EXPECT_TRUE(page.BackImage.IsEmpty());
    EXPECT_EQ(undo.count(), 2);
}

// Pictures keep their aspect ratio, are never enlarged and are centred in 256x192. 100x50 stays
// that size at (78, 71); 512x192 halves to 256x96 at y 48. 10x400 scales by 0.48 to 4x192 at x
// 126, and an empty size gives an empty rect.
TEST(ImageEditorFit, PicturesAreFittedNeverEnlargedAndCentred) {
    EXPECT_EQ(FittedInto({100, 50}, {256, 192}), QRect(78, 71, 100, 50));
    EXPECT_EQ(FittedInto({512, 192}, {256, 192}), QRect(0, 48, 256, 96));
    EXPECT_EQ(FittedInto({10, 400}, {256, 192}), QRect(126, 0, 4, 192));
    EXPECT_EQ(FittedInto({0, 0}, {256, 192}), QRect());
}

// Every line, the last one too, ends in CR LF, so two typed lines store first\r\nsecond\r\n. An
// untouched OK stores nothing, so text without a line end is kept.
TEST_F(PropertyGridTest, TextEditorStoresLinesEndedByCrLf) {
    Add(kButton, "Button1");
    ShowObject(0);
    WhenModal([](QWidget* modal) {
        auto* form = qobject_cast<TTextEditorForm*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), "Text Editor");
        form->Editor()->setFocus();
        QTest::keyClicks(form->Editor(), "first");
        QTest::keyClick(form->Editor(), Qt::Key_Return);
        QTest::keyClicks(form->Editor(), "second");
        Ok(modal);
    });
    Ellipsis("Comment");
    EXPECT_EQ(page.Objects[0].Command.Comment, "first\r\nsecond\r\n");
    EXPECT_EQ(Value("Comment"), "[Text]");
    // Opened and closed with OK untouched, the text stays as it was stored.
    page.Objects[0].Command.Comment = "no line end";
    WhenModal([](QWidget* modal) { Ok(modal); });
    Ellipsis("Comment");
    EXPECT_EQ(page.Objects[0].Command.Comment, "no line end");
}

// The stored RTF must read back as one paragraph with a plain run and a bold run. Loading it into
// a QTextDocument and saving again must give identical bytes, with PlainText left false.
TEST_F(PropertyGridTest, RichEditorSavesRtfThatReadsBackUnchanged) {
    TAutoObject& rich = Add(9);
    ShowObject(0);
    WhenModal([](QWidget* modal) {
        auto* form = qobject_cast<TRichEditorForm*>(modal);
        ASSERT_NE(form, nullptr);
        form->Editor()->setFocus();
        form->Editor()->selectAll();
        QTest::keyClick(form->Editor(), Qt::Key_Delete);
        QTest::keyClicks(form->Editor(), "Plain ");
        // The Bold action is found by its object name and sets bold for the text typed next.
        form->findChild<QAction*>("Bold")->trigger();
        QTest::keyClicks(form->Editor(), "bold");
        Ok(modal);
    });
    Ellipsis("RichText");
    const std::string stored = std::get<kinds::RichText>(rich.Properties).Rtf;
    RichDocument read;
    ASSERT_TRUE(ReadRtf(stored, read));
    ASSERT_EQ(read.Paragraphs.size(), 1u);
    ASSERT_EQ(read.Paragraphs[0].Runs.size(), 2u);
    EXPECT_EQ(read.Paragraphs[0].Runs[0].Text, "Plain ");
    EXPECT_FALSE(read.Paragraphs[0].Runs[0].Format.Bold);
    EXPECT_EQ(read.Paragraphs[0].Runs[1].Text, "bold");
    EXPECT_TRUE(read.Paragraphs[0].Runs[1].Format.Bold);
    // Read into a document and written again, the text is the same bytes.
    QTextDocument document;
    LoadRichText(stored, document);
    EXPECT_EQ(SavedRichText(document), stored);
    EXPECT_FALSE(std::get<kinds::RichText>(rich.Properties).PlainText);
}

// The hook stands in for the items editor: it gets the editor kind and target, adds an item itself
// and returns true. The grid wraps that change in one undoable step that restores the empty list.
TEST_F(PropertyGridTest, ItemRowsOpenTheHookedEditorAndItsChangeIsOneStep) {
    Add(kListBox, "ListBox1");
    ShowObject(0);
    std::vector<props::EditorKind> opened;
    grid->SetItemEditorHook(
        [&opened](QWidget*, props::EditorKind kind, const props::RowTarget& target) {
            opened.push_back(kind);
            std::get<kinds::ListBox>(target.Object->Properties).Items.emplace_back();
            return true;
        });
    EXPECT_EQ(Value("Items"), "[None]");
    Ellipsis("Items");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], props::EditorKind::ListItems);
    EXPECT_EQ(Value("Items"), "[Items]");
    EXPECT_EQ(undo.undoText(), "Change Items");
    undo.undo();
    EXPECT_TRUE(std::get<kinds::ListBox>(page.Objects[0].Properties).Items.empty());
    EXPECT_EQ(Value("Items"), "[None]");
}

// Open/Run File's settings come from its own dialog and are written into Target as one named step.
// The expected Target is the exact stored string for the one picked file.
TEST_F(PropertyGridTest, ActionSettingsComeFromTheActionDialogs) {
    Add(kButton, "Button1");
    ShowObject(0);
    // "Open/Run File": its file list, written into the target as one step.
    Choose("ClickAction", "Open/Run File");
    WriteBytes(std::filesystem::path(project.path().toStdString()) / "bin" / "tool.exe", "MZ");
    PickFile("bin/tool.exe");
    WhenModal([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), "Open/Run Files");
        Click(modal, "Add...");
        Ok(modal);
    });
    Ellipsis("FileName(s)");
    EXPECT_EQ(page.Objects[0].Command.Target, "\\bin\\tool.exe\x01\x01\\bin\\\x01 \x01\x02");
    EXPECT_EQ(Value("FileName(s)"), "[Settings]");
    EXPECT_EQ(undo.undoText(), "Change FileName(s)");

    // Target is empty after the switch, and the cancelled dialog leaves it so with no new step.
    Choose("ClickAction", "Action Group");
    EXPECT_EQ(Value("Actions"), "[None]");
    // Cancelled: nothing changes and no step is made.
    const int steps = undo.count();
    WhenModal([](QWidget* modal) {
        EXPECT_NE(dynamic_cast<ActionDialog*>(modal), nullptr);
        Cancel(modal);
    });
    Ellipsis("Actions");
    EXPECT_EQ(undo.count(), steps);
    EXPECT_EQ(page.Objects[0].Command.Target, "");
}

} // namespace carvelle::ui::test

namespace carvelle::ui::test {

// A slide show's WorkFolder refuses the project's AutoRunSource folder with the chooser's message,
// stores nothing and pushes no step. Another folder is stored relative to the project. Kind 26's
// Root row is read-only and takes a value only through the ellipsis.
TEST_F(PropertyGridTest, FolderRowsRefuseTheSourceFolderAndRootRowsTakeNoTyping) {
    TAutoObject& show = Add(13);
    ShowObject(0);
    const auto folder = std::filesystem::path(project.path().toStdString());
    std::filesystem::create_directories(folder / "AutoRunSource");
    std::filesystem::create_directories(folder / "pictures");
    PickFolder("AutoRunSource");
    Ellipsis("WorkFolder");
    EXPECT_EQ(Shown(), "You can not select the \"AutoRunSource\" folder, it includes auto run "
                       "source files.");
    EXPECT_EQ(std::get<kinds::SlideShow>(show.Properties).WorkFolder, "");
    EXPECT_EQ(undo.count(), 0);
    PickFolder("pictures");
    Ellipsis("WorkFolder");
    EXPECT_EQ(std::get<kinds::SlideShow>(show.Properties).WorkFolder, "\\pictures");

    page.Objects.clear();
    TAutoObject& shell = Add(26);
    ShowObject(0);
    CellEditor* root = Open("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->Line()->isReadOnly());
    PickFolder("pictures");
    Ellipsis("Root");
    EXPECT_EQ(std::get<kinds::ShellListView>(shell.Properties).Root, "\\pictures");
}

} // namespace carvelle::ui::test

namespace carvelle::ui::test {

// Undo must not write a button's old width into a record that now holds a shape, so the shape's
// bytes stay unchanged.
TEST_F(PropertyGridTest, AStepIsNotUndoneIntoARecordThatBecameSomethingElse) {
    Add(0, "Button1");
    ShowObject(0);
    Enter("Width", "200");
    ASSERT_EQ(undo.count(), 1);
    // Another edit put a shape in its place.
    page.Objects[0] = TAutoObject{};
    page.Objects[0].Properties = kinds::Shape{};
    const RecordBytes shape = Bytes(page, 0);
    undo.undo();
    EXPECT_EQ(Bytes(page, 0), shape);
}

// In the Font row, Return and F4 each open the font dialog, counted by its title. In ClickSound, a
// row that takes typing, F4 opens the file chooser and stores the pick, while Return closes the
// editor.
TEST_F(PropertyGridTest, TheKeyboardOpensTheSubEditors) {
    TAutoObject& button = Add(0, "Button1");
    ShowObject(0);
    int fonts = 0;
    const auto countAndCancel = [&fonts](QWidget* modal) {
        fonts += modal->windowTitle() == "Font";
        Cancel(modal);
    };
    CellEditor* font = Open("Font");
    ASSERT_NE(font, nullptr);
    WhenModal(countAndCancel);
    QTest::keyClick(font->Line(), Qt::Key_Return);
    WhenModal(countAndCancel);
    QTest::keyClick(font->Line(), Qt::Key_F4);
    EXPECT_EQ(fonts, 2);
    // In a typed file row Return leaves the cell; F4 picks.
    WriteBytes(std::filesystem::path(project.path().toStdString()) / "click.wav", "RIFF");
    PickFile("click.wav");
    CellEditor* sound = Open("ClickSound");
    ASSERT_NE(sound, nullptr);
    QTest::keyClick(sound->Line(), Qt::Key_F4);
    EXPECT_EQ(button.Command.ClickSound, "\\click.wav");
    QTest::keyClick(sound->Line(), Qt::Key_Return);
    EXPECT_EQ(grid->OpenEditor(), nullptr);
}

} // namespace carvelle::ui::test

namespace carvelle::ui::test {

// Only the first typed character is kept, both in the stored char and in the editor's text.
TEST_F(PropertyGridTest, APasswordCharKeepsOnlyTheFirstCharacterTyped) {
    TAutoObject& edit = Add(14);
    ShowObject(0);
    TypeInto("PasswordChar", "*#!");
    EXPECT_EQ(std::get<kinds::Edit>(edit.Properties).PasswordChar, '*');
    ASSERT_NE(grid->OpenEditor(), nullptr);
    EXPECT_EQ(grid->OpenEditor()->Text(), "*");
}

// With a white font colour, the Font cell's background is silver (192, 192, 192), sampled near the
// cell's right edge.
TEST_F(PropertyGridTest, AWhiteFontIsDrawnOnSilver) {
    TAutoObject& button = Add(0);
    std::get<kinds::Button>(button.Properties).Font.Color = 0xFFFFFF;
    ShowObject(0);
    const QImage shot = grid->viewport()->grab().toImage();
    const QRect cell = grid->visualRect(grid->model()->index(Row("Font"), 1));
    EXPECT_EQ(QColor(shot.pixel(cell.right() - 2, cell.center().y())), QColor(192, 192, 192));
}

} // namespace carvelle::ui::test
