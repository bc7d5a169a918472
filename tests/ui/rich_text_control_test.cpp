/*
 * Checks the rich text control against RTF fixtures: formatting, lists and accented characters
 * must appear in the text document it shows, edits must be stored back as RTF that reads again,
 * and embedded pictures must both draw and come back unchanged. Helpers find the first paragraph
 * and run holding given words, and ControlOf builds a control from raw bytes with a fixed font on
 * white. Further tests cover bytes shown as plain text, the box properties that map onto Qt's
 * scroll, wrap and frame settings, and a control built by the object factory whose clicks must
 * reach the control itself.
 */
#include "documents/rtf_reader.h"
#include "ui/common/rich_text_document.h"
#include "ui/objects/object_controls.h"
#include "ui/objects/rich_text_control.h"
#include "ui_test_support.h"

#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextList>

#include <memory>

namespace carvelle::ui {
namespace {

// Returns the fixture's raw bytes, read relative to CARVELLE_FIXTURES.
std::string Fixture(const std::string& name) {
    return test::ReadBytes(std::filesystem::path(CARVELLE_FIXTURES) / name);
}

// Returns the first paragraph whose text contains words, or an invalid block when none does.
QTextBlock BlockWith(const QTextDocument& document, const QString& words) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(words)) {
            return block;
        }
    }
    return {};
}

// Searches only the first matching paragraph and needs the words inside one run. Words split
// between runs of different formats are not found, and the test then fails with a default format.
QTextCharFormat FormatOf(const QTextDocument& document, const QString& words) {
    const QTextBlock block = BlockWith(document, words);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().text().contains(words)) {
            return it.fragment().charFormat();
        }
    }
    ADD_FAILURE() << "no run with " << words.toStdString();
    return {};
}

// Every control gets Liberation Sans at size 10 in black on white, so runs without their own
// colour or font are compared against known defaults.
std::unique_ptr<RichTextControl> ControlOf(const std::string& bytes, bool plainText = false) {
    kinds::RichText model;
    model.Rtf = bytes;
    model.PlainText = plainText;
    model.Font = {"Liberation Sans", Colours::Black, 10, 0};
    model.BackColor = Colours::White;
    return std::make_unique<RichTextControl>(model, nullptr);
}

TEST(RichTextControlTest, ShowsLibreOfficeDocumentFormatted) {
    auto control = ControlOf(Fixture("rtf/writer.rtf"));
    ASSERT_TRUE(control->ShowsRichText());
    const QTextDocument& document = *control->document();
    EXPECT_EQ(FormatOf(document, "bold").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(document, "italic").fontItalic());
    EXPECT_TRUE(FormatOf(document, "underlined").fontUnderline());
    EXPECT_EQ(FormatOf(document, "red").foreground().color(), QColor(255, 0, 0));
    const QTextCharFormat blue = FormatOf(document, "Blue sans");
    EXPECT_EQ(blue.foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(blue.fontPointSize(), 16.0);
    EXPECT_EQ(blue.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Sans"));
    // Masking keeps only the horizontal bits, so a vertical flag set alongside the alignment does
    // not spoil the comparison.
    EXPECT_EQ(BlockWith(document, "Centred").blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(BlockWith(document, "Right-aligned").blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    const QTextList* bullets = BlockWith(document, "First bullet").textList();
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
    // Both bullets must belong to one list object, not two separate lists.
    EXPECT_EQ(BlockWith(document, "Second bullet").textList(), bullets);
    // The accented letter and the euro sign must both be decoded into the text.
    EXPECT_TRUE(BlockWith(document, QStringLiteral("caf\u00E9 costs 5 \u20AC")).isValid());

    // The red word shows in red on the white background.
    control->resize(500, 300);
    control->show();
    const QImage shot = control->grab().toImage();
    // Counts strongly red pixels, with red above 200 and green and blue below 60; requiring more
    // than ten allows for smoothed edges.
    int red = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    }
    EXPECT_GT(red, 10);
}

TEST(RichTextControlTest, EditedDocumentIsStoredAsRtfThatReadsBack) {
    // Reading an RTF fixture, filling a text document from it and reading the document back must
    // give an equal document for both fixtures.
    for (const char* name : {"rtf/writer.rtf", "rtf/richedit.rtf"}) {
        RichDocument original;
        ASSERT_TRUE(ReadRtf(Fixture(name), original));
        QTextDocument document;
        FillTextDocument(original, document);
        EXPECT_EQ(RichDocumentOf(document), original) << name;
    }
    auto control = ControlOf(Fixture("rtf/richedit.rtf"));
    QTextCursor cursor(control->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat green;
    green.setForeground(QColor(0, 128, 0));
    green.setFontWeight(QFont::Bold);
    // The text is appended at the end, so it becomes the last run of the last paragraph. The
    // stored RTF must keep its colour and weight, and the reread document must have 8 paragraphs.
    cursor.insertText(QStringLiteral(" added"), green);
    RichDocument stored;
    ASSERT_TRUE(ReadRtf(control->StoredText(), stored));
    const RichRun& added = stored.Paragraphs.back().Runs.back();
    EXPECT_EQ(added.Text, " added");
    EXPECT_EQ(added.Format.Color, RgbColour(0, 128, 0));
    EXPECT_TRUE(added.Format.Bold);
    EXPECT_EQ(stored.Paragraphs.size(), 8u);
}

TEST(RichTextControlTest, PicturesShowInTheTextAndAreStoredBackUnchanged) {
    // Turns each byte into two lowercase hex digits, high half first: byte 0x9C becomes "9c", the
    // form RTF picture data takes.
    const auto hex = [](const std::string& bytes) {
        constexpr char kHex[] = "0123456789abcdef";
        std::string out;
        for (const char c : bytes) {
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[static_cast<unsigned char>(c) & 0xF];
        }
        return out;
    };
    // The quadrants at twice their size, then the metafile (without its placeable header, as
    // rich edit keeps it) at 80 × 70 pixels.
    const std::string rtf = "{\\rtf1 {\\pict\\pngblip\\picwgoal1200\\pichgoal900 " +
                            hex(Fixture("images/quadrants.png")) +
                            "}\\par{\\pict\\wmetafile8\\picwgoal1200\\pichgoal1050 " +
                            hex(Fixture("metafiles/shapes.wmf").substr(22)) + "}}";
    // Picture sizes are in twips, 15 to a pixel at 96 dots per inch: 1200 × 900 gives 80 × 60
    // pixels and 1200 × 1050 gives 80 × 70.
    auto control = ControlOf(rtf);
    control->setFrameShape(QFrame::NoFrame);
    control->resize(300, 300);
    control->show();
    const QImage shot = control->grab().toImage();
    // With no frame the content starts at the document margin, which serves as the origin for
    // every sampled point.
    const QPoint origin(static_cast<int>(control->document()->documentMargin()),
                        static_cast<int>(control->document()->documentMargin()));
    // Inside the 80 × 60 picture, (20, 15) lies in its top-left quarter and (60, 45) in its
    // bottom-right quarter.
    EXPECT_EQ(shot.pixelColor(origin + QPoint(20, 15)), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(origin + QPoint(60, 45)), QColor(255, 255, 0));
    // The metafile's red rectangle, top left in the second paragraph.
    int red = 0;
    // Starts 60 pixels down, just below the first picture, and scans the left 40 of the metafile's
    // 80 columns over its 70 rows.
    for (int y = origin.y() + 60; y < origin.y() + 60 + 70; ++y) {
        for (int x = origin.x(); x < origin.x() + 40; ++x) {
            red += shot.pixelColor(x, y) == QColor(255, 0, 0);
        }
    }
    EXPECT_GT(red, 100);

    RichDocument stored;
    ASSERT_TRUE(ReadRtf(control->StoredText(), stored));
    RichDocument original;
    ASSERT_TRUE(ReadRtf(rtf, original));
    // The stored RTF must read back equal to the input, so the picture data survives unchanged.
    EXPECT_EQ(stored, original);
}

TEST(RichTextControlTest, BytesThatAreNotRtfShowAsPlainText) {
    kinds::RichText model;
    // The \r\n pair becomes one line break and the byte 0xE9 reads as é, as checked below.
    model.Rtf = "First line\r\nCaf\xE9";
    model.Alignment = 2;
    model.PlainText = true;
    RichTextControl control(model, nullptr);
    EXPECT_FALSE(control.ShowsRichText());
    EXPECT_EQ(control.toPlainText(), QStringLiteral("First line\nCaf\u00E9"));
    EXPECT_EQ(control.document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    // Plain-text content is stored back as the very bytes it came from.
    EXPECT_EQ(control.StoredText(), model.Rtf);
    // Hostile RTF is refused by the reader and shown as its bytes.
    auto deep = ControlOf("{\\rtf1 " + std::string(5000, '{'));
    EXPECT_FALSE(deep->ShowsRichText());
    // Pictures that do not decode, at absurd sizes, still leave a working box.
    auto pictures =
        ControlOf("{\\rtf1 a{\\pict\\pngblip\\picwgoal2147483647\\pichgoal2147483647 0102}"
                  "{\\pict\\emfblip\\picwgoal-5 01000000}{\\pict\\dibitmap0 28000000ffffff7f}b}");
    ASSERT_TRUE(pictures->ShowsRichText());
    EXPECT_EQ(pictures->toPlainText().size(), 5); // a, three picture marks, b
    pictures->resize(200, 200);
    // A non-null grab shows the control can still lay out and paint with these pictures.
    EXPECT_FALSE(pictures->grab().isNull());
}

TEST(RichTextControlTest, BoxPropertiesShapeTheControl) {
    struct Case {
        std::uint8_t scrollBar;
        bool wordWrap;
        std::uint8_t border;
        Qt::ScrollBarPolicy vertical;
        Qt::ScrollBarPolicy horizontal;
    };
    // ScrollBar 0 to 3 gives no bars, horizontal only, vertical only, then both, each shown only
    // as needed; any nonzero border gives a styled panel.
    const Case cases[] = {
        {0, true, 0, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff},
        {1, false, 1, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded},
        {2, true, 1, Qt::ScrollBarAsNeeded, Qt::ScrollBarAlwaysOff},
        {3, false, 0, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded},
    };
    for (const Case& c : cases) {
        kinds::RichText model;
        model.ScrollBar = c.scrollBar;
        model.WordWrap = c.wordWrap;
        model.Border = c.border;
        model.BackColor = RgbColour(1, 2, 3);
        model.Font = {"Liberation Serif", RgbColour(200, 0, 0), 14, FontStyle::Italic};
        RichTextControl control(model, nullptr);
        EXPECT_EQ(control.verticalScrollBarPolicy(), c.vertical) << int(c.scrollBar);
        EXPECT_EQ(control.horizontalScrollBarPolicy(), c.horizontal) << int(c.scrollBar);
        EXPECT_EQ(control.lineWrapMode(), c.wordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        EXPECT_EQ(control.frameShape(), c.border ? QFrame::StyledPanel : QFrame::NoFrame);
        EXPECT_EQ(control.palette().color(QPalette::Base), QColor(1, 2, 3));
        EXPECT_EQ(control.palette().color(QPalette::Text), QColor(200, 0, 0));
        EXPECT_EQ(control.document()->defaultFont().pointSize(), 14);
        EXPECT_TRUE(control.document()->defaultFont().italic());
    }
}

// Records what reaches the control itself, as the page window's event filter does.
class ClickRecorder final : public QObject {
public:
    // Returns false so the event still goes on to the control; only the positions of releases are
    // kept.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            releases.push_back(static_cast<QMouseEvent*>(event)->position().toPoint());
        }
        return false;
    }
    std::vector<QPoint> releases;
};

TEST(RichTextControlTest, FactoryBuildsItAndClicksOnTheTextReachThePage) {
    QWidget page;
    TAutoObject object;
    kinds::RichText model;
    model.Rtf = Fixture("rtf/pandoc.rtf");
    model.Bounds = {10, 20, 200, 150};
    object.Properties = model;
    // The factory places the control at the model's bounds and makes it read-only, taking focus
    // only on a click.
    QWidget* built = CreateObjectControl(object, "", true, &page);
    auto* control = qobject_cast<RichTextControl*>(built);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), QRect(10, 20, 200, 150));
    EXPECT_EQ(control->focusPolicy(), Qt::ClickFocus);
    EXPECT_TRUE(control->isReadOnly());
    page.show();

    ClickRecorder recorder;
    control->installEventFilter(&recorder);
    const QPoint inViewport(30, 20);
    // The click goes to the viewport, but the release must reach the control with its position
    // mapped into the control's own coordinates.
    QTest::mouseClick(control->viewport(), Qt::LeftButton, {}, inViewport);
    // Delivers any pending events before the recorded releases are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder.releases.size(), 1u);
    EXPECT_EQ(recorder.releases[0], control->viewport()->mapTo(control, inViewport));

    // A cursor set on the control must show on the viewport, which is the part under the pointer.
    control->setCursor(Qt::PointingHandCursor);
    EXPECT_EQ(control->viewport()->cursor().shape(), Qt::PointingHandCursor);
}

} // namespace
} // namespace carvelle::ui
