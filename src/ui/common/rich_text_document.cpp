/*
 * Converts between the rich-text model and a Qt text document in both directions: FillTextDocument
 * builds blocks, bullet lists, text runs and pictures from the model, and RichDocumentOf reads
 * them back. Values Qt cannot hold as stored ride along as user properties in the formats:
 * paragraph spacing in twips, and each picture's bytes and sizes. A document filled and read back
 * without edits therefore returns those values unchanged. Margins are shown in pixels at 15 twips
 * each.
 */
#include "rich_text_document.h"

#include "graphics/device_bitmap.h"
#include "ui/common/metafile_painter.h"
#include "ui/common/page_fonts.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QUrl>

#include <cmath>

namespace carvelle::ui {

namespace {

// Twips at 96 pixels per inch.
constexpr double kTwipsPerPixel = 15.0;

// The stored twips ride along in the block format, so a document read and written back keeps
// them exactly while the margins show them in pixels.
enum TwipsProperty {
    // Above UserProperty, so they never meet Qt's own properties; the picture keys start at +10 to
    // stay apart from these.
    kLeftTwips = QTextFormat::UserProperty + 1,
    kRightTwips,
    kFirstTwips,
    kBeforeTwips,
    kAfterTwips,
};

// A picture keeps its stored bytes and sizes in its format, so writing it back loses nothing.
enum PictureProperty {
    kPictureFormat = QTextFormat::UserProperty + 10,
    kPictureData,
    kPictureWidth,
    kPictureHeight,
    kPictureGoalWidth,
    kPictureGoalHeight,
    kPictureMapMode,
};

// Example: 720 twips give 48 pixels; 725 give 48.33, a fraction kept in the margin.
double Pixels(int twips) {
    return twips / kTwipsPerPixel;
}

// The stored value unless the margin was changed since; then the margin in twips.
int Twips(const QTextBlockFormat& format, int property, double pixels) {
    // Example: a stored 725 whose margin still shows 48.33 pixels returns 725; once the margin is
    // edited to 50 pixels the two no longer agree within 0.01, and 750 is returned.
    if (format.hasProperty(property)) {
        const int stored = format.intProperty(property);
        if (std::abs(Pixels(stored) - pixels) < 0.01) {
            return stored;
        }
    }
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

Qt::Alignment ToQtAlignment(ParagraphAlignment alignment) {
    switch (alignment) {
    case ParagraphAlignment::Centre:
        return Qt::AlignHCenter;
    case ParagraphAlignment::Right:
        return Qt::AlignRight;
    case ParagraphAlignment::Justify:
        return Qt::AlignJustify;
    case ParagraphAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

ParagraphAlignment FromQtAlignment(Qt::Alignment alignment) {
    // Tested as centre, right, then justify; every other alignment reads as Left.
    if (alignment & Qt::AlignHCenter) {
        return ParagraphAlignment::Centre;
    }
    if (alignment & Qt::AlignRight) {
        return ParagraphAlignment::Right;
    }
    if (alignment & Qt::AlignJustify) {
        return ParagraphAlignment::Justify;
    }
    return ParagraphAlignment::Left;
}

QTextBlockFormat BlockFormat(const RichParagraph& paragraph) {
    QTextBlockFormat format;
    format.setAlignment(ToQtAlignment(paragraph.Alignment));
    format.setLeftMargin(Pixels(paragraph.LeftIndent));
    format.setRightMargin(Pixels(paragraph.RightIndent));
    format.setTextIndent(Pixels(paragraph.FirstIndent));
    format.setTopMargin(Pixels(paragraph.SpaceBefore));
    format.setBottomMargin(Pixels(paragraph.SpaceAfter));
    format.setProperty(kLeftTwips, paragraph.LeftIndent);
    format.setProperty(kRightTwips, paragraph.RightIndent);
    format.setProperty(kFirstTwips, paragraph.FirstIndent);
    format.setProperty(kBeforeTwips, paragraph.SpaceBefore);
    format.setProperty(kAfterTwips, paragraph.SpaceAfter);
    return format;
}

QColor ToColor(Colour colour) {
    // Colour's low byte is red, the next green, the next blue: 0x0000FF gives pure red. Bits above
    // the third byte are dropped.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

Colour FromColor(const QColor& color) {
    return RgbColour(static_cast<std::uint8_t>(color.red()),
                     static_cast<std::uint8_t>(color.green()),
                     static_cast<std::uint8_t>(color.blue()));
}

QTextCharFormat CharFormatOf(const CharFormat& format) {
    QTextCharFormat result;
    // An empty font name sets no family, so the run takes the document's default font. The family
    // set is the one FamilyFont resolves, so reading the run back yields that family rather than
    // the model's name.
    if (!format.FontName.empty()) {
        result.setFontFamilies({FamilyFont(QString::fromStdString(format.FontName)).family()});
    }
    // HalfPoints counts half points: 24 give 12 points.
    result.setFontPointSize(format.HalfPoints / 2.0);
    result.setFontWeight(format.Bold ? QFont::Bold : QFont::Normal);
    result.setFontItalic(format.Italic);
    result.setFontUnderline(format.Underline);
    result.setFontStrikeOut(format.StrikeOut);
    result.setVerticalAlignment(
        format.Offset == VerticalOffset::Superscript ? QTextCharFormat::AlignSuperScript
        : format.Offset == VerticalOffset::Subscript ? QTextCharFormat::AlignSubScript
                                                     : QTextCharFormat::AlignNormal);
    // An absent colour sets no brush, leaving the widget's text colour; FromCharFormat reads that
    // back as absent.
    if (format.Color) {
        result.setForeground(ToColor(*format.Color));
    }
    if (format.Background) {
        result.setBackground(ToColor(*format.Background));
    }
    return result;
}

CharFormat FromCharFormat(const QTextCharFormat& format) {
    CharFormat result;
    // An absent property leaves the CharFormat default in place.
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty()) {
            result.FontName = families.first().toStdString();
        }
    }
    if (format.hasProperty(QTextFormat::FontPointSize)) {
        // Back to half points, rounded: 10.5 points give 21, and 10.3 points (20.6) give 21 as
        // well.
        result.HalfPoints = static_cast<int>(std::lround(format.fontPointSize() * 2));
    }
    // Any weight from Bold up counts as bold, so a heavier weight also reads back as Bold.
    result.Bold = format.fontWeight() >= QFont::Bold;
    result.Italic = format.fontItalic();
    result.Underline = format.fontUnderline();
    result.StrikeOut = format.fontStrikeOut();
    result.Offset = format.verticalAlignment() == QTextCharFormat::AlignSuperScript
                        ? VerticalOffset::Superscript
                    : format.verticalAlignment() == QTextCharFormat::AlignSubScript
                        ? VerticalOffset::Subscript
                        : VerticalOffset::None;
    // A brush with no style means no colour was chosen, even when the property is present.
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush) {
        result.Color = FromColor(format.foreground().color());
    }
    if (format.hasProperty(QTextFormat::BackgroundBrush) &&
        format.background().style() != Qt::NoBrush) {
        result.Background = FromColor(format.background().color());
    }
    return result;
}

// The picture decoded; metafiles are drawn at the size they show at, when it is known.
QImage PictureImage(const RichPicture& picture, QSize shown) {
    const auto* data = picture.Data.data();
    const std::span<const std::uint8_t> bytes(data, picture.Data.size());
    // A DIB gains a BMP file header before Qt reads it; PNG, JPEG and any other format are left to
    // Qt's detection from the bytes.
    switch (picture.Format) {
    case PictureFormat::Emf:
    case PictureFormat::Wmf:
        return DecodeMetafile(bytes, shown);
    case PictureFormat::Dib: {
        // An offset of 0 is taken as a header that cannot be read, giving a null image.
        const std::size_t bits = DibBitsOffset(bytes);
        const auto bmp = bits != 0 ? BmpFromDib(bytes.first(bits), bytes.subspan(bits)) : nullptr;
        return bmp ? QImage::fromData(bmp->data(), static_cast<int>(bmp->size()), "BMP") : QImage();
    }
    case PictureFormat::Png:
    case PictureFormat::Jpeg:
        break;
    }
    return QImage::fromData(data, static_cast<int>(picture.Data.size()));
}

void InsertPicture(QTextCursor& cursor, const RichPicture& picture, const CharFormat& format) {
    QTextDocument& document = *cursor.document();
    // The goal size (twips) when given, else the picture's own.
    const QSize goal(
        picture.GoalWidth > 0 ? static_cast<int>(std::lround(Pixels(picture.GoalWidth))) : 0,
        picture.GoalHeight > 0 ? static_cast<int>(std::lround(Pixels(picture.GoalHeight))) : 0);
    // Example: a goal width of 1500 twips shows 100 pixels wide; a goal of 0 leaves that dimension
    // to the decoded image.
    const QImage image = PictureImage(picture, goal);
    const double width = goal.width() > 0 ? goal.width() : image.width();
    const double height = goal.height() > 0 ? goal.height() : image.height();
    // The resource is named after the number of formats the document holds at this point; the
    // image format below refers to it by that name.
    const QString name = QStringLiteral("rtf-picture:%1").arg(document.allFormats().size());
    document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat shown;
    shown.merge(CharFormatOf(format));
    shown.setName(name);
    // At least one pixel each way, so a picture that failed to decode still occupies its character
    // and keeps its stored bytes for writing back.
    shown.setWidth(std::max(1.0, width));
    shown.setHeight(std::max(1.0, height));
    // The model's values go in unchanged, so PictureOf rebuilds the picture as read, whatever size
    // it is shown at.
    shown.setProperty(kPictureFormat, static_cast<int>(picture.Format));
    shown.setProperty(kPictureData, QByteArray(reinterpret_cast<const char*>(picture.Data.data()),
                                               static_cast<qsizetype>(picture.Data.size())));
    shown.setProperty(kPictureWidth, picture.Width);
    shown.setProperty(kPictureHeight, picture.Height);
    shown.setProperty(kPictureGoalWidth, picture.GoalWidth);
    shown.setProperty(kPictureGoalHeight, picture.GoalHeight);
    shown.setProperty(kPictureMapMode, picture.MapMode);
    cursor.insertImage(shown);
}

std::optional<RichPicture> PictureOf(const QTextCharFormat& format) {
    // An image format lacking the stored bytes gives nothing, so its image is left out of the
    // model.
    if (!format.isImageFormat() || !format.hasProperty(kPictureData)) {
        return std::nullopt;
    }
    RichPicture picture;
    picture.Format = static_cast<PictureFormat>(format.intProperty(kPictureFormat));
    const QByteArray data = format.property(kPictureData).toByteArray();
    picture.Data.assign(data.begin(), data.end());
    picture.Width = format.intProperty(kPictureWidth);
    picture.Height = format.intProperty(kPictureHeight);
    picture.GoalWidth = format.intProperty(kPictureGoalWidth);
    picture.GoalHeight = format.intProperty(kPictureGoalHeight);
    picture.MapMode = format.intProperty(kPictureMapMode);
    return picture;
}

} // namespace

void FillTextDocument(const RichDocument& model, QTextDocument& document) {
    // After clear the document holds one empty block, which the first paragraph formats instead of
    // adding a block, so no empty paragraph leads the document.
    document.clear();
    QTextCursor cursor(&document);
    // The list the previous paragraph belongs to: consecutive bullet paragraphs join it, and a
    // paragraph without a bullet ends it, so the next bullet starts a new list.
    QTextList* list = nullptr;
    for (std::size_t i = 0; i < model.Paragraphs.size(); ++i) {
        const RichParagraph& paragraph = model.Paragraphs[i];
        if (i == 0) {
            cursor.setBlockFormat(BlockFormat(paragraph));
        } else {
            cursor.insertBlock(BlockFormat(paragraph));
        }
        if (paragraph.Bullet) {
            if (list) {
                list->add(cursor.block());
            } else {
                QTextListFormat bullets;
                bullets.setStyle(QTextListFormat::ListDisc);
                list = cursor.createList(bullets);
            }
        } else {
            list = nullptr;
        }
        for (const RichRun& run : paragraph.Runs) {
            if (run.Picture) {
                InsertPicture(cursor, *run.Picture, run.Format);
                continue;
            }
            QString text = QString::fromStdString(run.Text);
            // insertText starts a new block at a plain newline; a line separator keeps the break
            // inside this paragraph.
            text.replace(QChar('\n'), QChar::LineSeparator);
            cursor.insertText(text, CharFormatOf(run.Format));
        }
    }
}

RichDocument RichDocumentOf(const QTextDocument& document) {
    RichDocument model;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        RichParagraph paragraph;
        const QTextBlockFormat format = block.blockFormat();
        paragraph.Alignment = FromQtAlignment(format.alignment());
        paragraph.LeftIndent = Twips(format, kLeftTwips, format.leftMargin());
        paragraph.RightIndent = Twips(format, kRightTwips, format.rightMargin());
        paragraph.FirstIndent = Twips(format, kFirstTwips, format.textIndent());
        paragraph.SpaceBefore = Twips(format, kBeforeTwips, format.topMargin());
        paragraph.SpaceAfter = Twips(format, kAfterTwips, format.bottomMargin());
        if (const QTextList* list = block.textList()) {
            const auto style = list->format().style();
            // Only disc, circle and square lists count as bullets. Any other list style writes its
            // item label, such as "3.", and a tab as the paragraph's first run, in the block's
            // character format.
            if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
                style == QTextListFormat::ListSquare) {
                paragraph.Bullet = true;
            } else {
                // A numbered item keeps its number as text.
                paragraph.Runs.push_back({(list->itemText(block) + '\t').toStdString(),
                                          FromCharFormat(block.charFormat())});
            }
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) {
                continue;
            }
            CharFormat runFormat = FromCharFormat(fragment.charFormat());
            if (const QTextCharFormat chars = fragment.charFormat(); chars.isImageFormat()) {
                // One picture per object character; images without stored bytes are left out.
                if (auto picture = PictureOf(chars)) {
                    // Example: two identical pictures side by side form one fragment of length 2
                    // and give two runs.
                    for (qsizetype i = 0; i < fragment.length(); ++i) {
                        paragraph.Runs.push_back({{}, runFormat, picture});
                    }
                }
                continue;
            }
            QString text = fragment.text();
            text.replace(QChar::LineSeparator, QChar('\n'));
            // Text joins the previous run when that run is text of an equal format, so adjacent
            // fragments of equal format become one run; a numbered item's label merges with the
            // text after it this way.
            if (!paragraph.Runs.empty() && !paragraph.Runs.back().Picture &&
                paragraph.Runs.back().Format == runFormat) {
                paragraph.Runs.back().Text += text.toStdString();
            } else {
                paragraph.Runs.push_back({text.toStdString(), std::move(runFormat)});
            }
        }
        model.Paragraphs.push_back(std::move(paragraph));
    }
    // An empty document is one empty block; it holds no paragraph.
    if (model.Paragraphs.size() == 1 && model.Paragraphs[0].Runs.empty() && document.isEmpty()) {
        // An empty model filled and read back stays empty; a model of one empty paragraph also
        // reads back as no paragraphs.
        model.Paragraphs.clear();
    }
    return model;
}

} // namespace carvelle::ui
