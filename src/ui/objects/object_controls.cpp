/*
 * Builds the Qt widget for each page object from its stored kind block, and defines three of those
 * widgets here: a picture with pointer looks, a plain text with looks and auto-size, and a
 * read-only text box. CreateObjectControl uses std::visit on the object's properties to pick the
 * constructor for its kind, then sets the name, the geometry, text fitting, any clip start, the
 * hint and the cursor. ApplyFont and ApplyBackground are shared by the controls and act through
 * each widget's palette. Geometry is set before FitToText runs, because fitting reads the
 * control's width and position.
 */
#include "object_controls.h"
#include "agreement_button.h"
#include "security_edit.h"

#include "effect_block_control.h"
#include "fade_label_control.h"
#include "link_control.h"
#include "objects/kind_blocks.h"
#include "objects/object_bounds.h"
#include "scroll_text_control.h"
#include "stored_cursor.h"
#include "ui/common/model_conversion.h"
#include "ui/common/picture_decoder.h"
#include "ui/common/text_file.h"
#include "ui/common/transparent_picture.h"
#include "ui/objects/avi_control.h"
#include "ui/objects/explorer_control.h"
#include "ui/objects/flash_control.h"
#include "ui/objects/image_button_control.h"
#include "ui/objects/list_box_control.h"
#include "ui/objects/list_view_control.h"
#include "ui/objects/media_player_control.h"
#include "ui/objects/rich_text_control.h"
#include "ui/objects/shape_control.h"
#include "ui/objects/shell_views.h"
#include "ui/objects/slide_show_control.h"
#include "ui/objects/tree_view_control.h"
#include "viewport_mouse.h"

#include <QBuffer>
#include <QCheckBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <type_traits>

namespace carvelle::ui {

namespace {

// "&" marks a hot key in stored captions, as in the widgets.
QString Caption(const std::string& stored) {
    return ToQString(stored);
}

// The font's colour goes to the three text roles, so labels, buttons and edit fields all draw
// their text in it.
void ApplyFont(QWidget& widget, const Font& font) {
    widget.setFont(ToQFont(font));
    const QColor colour = ToQColor(font.Color);
    QPalette palette = widget.palette();
    // A palette of its own is a new key of the style's picture cache, which Qt never lets go
    // of: a control whose text has the inherited colour keeps the inherited palette.
    if (palette.color(QPalette::WindowText) == colour &&
        palette.color(QPalette::ButtonText) == colour && palette.color(QPalette::Text) == colour) {
        return;
    }
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget.setPalette(palette);
}

// The caller picks the role: Base for the edit area of fields and boxes, Window for labels and
// panels. Auto-fill is needed, or a child widget does not paint the palette colour at all.
void ApplyBackground(QWidget& widget, Colour colour, QPalette::ColorRole role) {
    QPalette palette = widget.palette();
    palette.setColor(role, ToQColor(colour));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// Stands for the kinds whose own control comes later: it keeps the object's place, hint and
// events, so every page loads and plays.
class PlaceholderControl final : public QWidget {
public:
    // Translucent, so whatever lies under the object stays visible.
    explicit PlaceholderControl(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
};

QWidget* CreateButton(const kinds::Button& b, QWidget* parent) {
    auto* button = new QPushButton(Caption(b.Caption), parent);
    ApplyFont(*button, b.Font);
    button->setFocusPolicy(Qt::NoFocus); // a speed button takes no focus
    return button;
}

QWidget* CreateEdit(const kinds::Edit& e, QWidget* parent) {
    auto* edit = new SecurityEdit(e, parent);
    // A MaxLength of zero or below leaves the edit without a limit of its own.
    if (e.MaxLength > 0) {
        edit->setMaxLength(e.MaxLength);
    }
    // A Border of 0 gives no frame; any other value gives one.
    edit->setFrame(e.Border != 0);
    ApplyFont(*edit, e.Font);
    ApplyBackground(*edit, e.Color, QPalette::Base);
    return edit;
}

template <typename Button> QWidget* CreateAgreement(const kinds::Agreement& a, QWidget* parent) {
    auto* button = new AgreementButton<Button>(Caption(a.Caption), a.WordWrap, parent);
    button->setChecked(a.Checked);
    // Alignment 0 puts the box or circle on the right by reversing the layout direction; any other
    // value keeps it on the left.
    button->setLayoutDirection(a.Alignment == 0 ? Qt::RightToLeft : Qt::LeftToRight);
    ApplyFont(*button, a.Font);
    // The button's own background role is used, whichever role its style paints.
    ApplyBackground(*button, a.Color, button->backgroundRole());
    return button;
}

QWidget* CreateExplorerPlaceholder(QWidget* parent) {
    auto* panel = new QWidget(parent);
    // In the designer an Explorer object shows as a plain white panel.
    ApplyBackground(*panel, Colours::White, QPalette::Window);
    return panel;
}

} // namespace

namespace {

// Drawn transparently, a bitmap leaves out its bottom-left colour; the other classes carry
// their own transparency.
QImage Decoded(const Picture& picture, bool transparent) {
    return transparent ? DecodeTransparentPicture(picture) : DecodePicture(picture);
}

} // namespace

namespace {

// The stored lines as the box shows them, and back.
QString BoxLines(const std::string& text) {
    // Only "\r\n" pairs become "\n", so "a\r\nb" shows as two lines; a lone "\r" stays in the
    // text.
    return ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

TextBoxControl::TextBoxControl(const kinds::TextBox& t, QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setPlainText(BoxLines(t.Text));
    setLineWrapMode(t.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // ScrollBar works as a code: 0 none, 1 horizontal, 2 vertical, 3 both. A value above 3 gives a
    // vertical bar only.
    setVerticalScrollBarPolicy(t.ScrollBar >= 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(t.ScrollBar == 1 || t.ScrollBar == 3 ? Qt::ScrollBarAsNeeded
                                                                      : Qt::ScrollBarAlwaysOff);
    setFrameShape(t.Border ? QFrame::StyledPanel : QFrame::NoFrame);
    // The border width widens the document's inner margin; a negative width counts as 0.
    document()->setDocumentMargin(document()->documentMargin() + std::max(0, t.BorderWidth));
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(ToQtAlignment(t.Alignment));
    document()->setDefaultTextOption(option);
    setFocusPolicy(Qt::ClickFocus); // no tab stop, but a click lets the keys select and copy
    ApplyFont(*this, t.Font);
    ApplyBackground(*this, t.BackColor, QPalette::Base);
    // The event override below offers each event to EndRelayedMouse first; only events it does not
    // take reach QPlainTextEdit.
    RelayViewportMouse(*this);
}

bool TextBoxControl::event(QEvent* event) {
    return EndRelayedMouse(event) || QPlainTextEdit::event(event);
}

std::string TextBoxControl::ViewerText() const {
    // Every "\n" goes back to "\r\n", so a text stored with CRLF line ends comes back unchanged.
    return FromQString(toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

void TextBoxControl::SetViewerText(const std::string& text) {
    setPlainText(BoxLines(text));
}

void TextBoxControl::LoadFile(const QString& file) {
    // A file that cannot be read leaves the current text in place.
    if (const std::optional<QString> text = ReadTextFile(file)) {
        setPlainText(*text);
    }
}

// The three pictures are decoded once, with the object's transparency. The normal one goes through
// SetNormalPicture, so auto-size and animation apply to it.
ImageControl::ImageControl(const kinds::Image& image, QWidget* parent)
    : QWidget(parent), over_(Decoded(image.MouseOverImage, image.Transparent)),
      down_(Decoded(image.MouseDownImage, image.Transparent)), autoSize_(image.AutoSize),
      center_(image.Center), stretch_(image.Stretch), transparent_(image.Transparent) {
    setAttribute(Qt::WA_TranslucentBackground, image.Transparent);
    SetNormalPicture(image.NormalImage, Decoded(image.NormalImage, image.Transparent));
    // shown_ starts at -1, so this first Choose always differs from it and paints.
    Choose();
}

void ImageControl::SetNormalPicture(const Picture& picture, QImage decoded) {
    normal_ = std::move(decoded);
    // A picture that fails to decode leaves the size as it is.
    if (autoSize_ && !normal_.isNull()) {
        resize(normal_.size());
    }
    // Any picture other than a GIF also drops an earlier movie, so a still picture loaded later
    // ends the old animation.
    if (picture.Class != GraphicClass::GIFImage) {
        delete movie_;
        movie_ = nullptr;
        return;
    }
    auto* movie = new QMovie(this);
    // The buffer is parented to the movie and goes with it; setData copies the bytes into the
    // buffer's own array.
    auto* buffer = new QBuffer(movie);
    buffer->setData(reinterpret_cast<const char*>(picture.Data.data()),
                    static_cast<qsizetype>(picture.Data.size()));
    buffer->open(QIODevice::ReadOnly);
    movie->setFormat("gif");
    movie->setDevice(buffer);
    // Animate takes the movie. A one-frame GIF is deleted there, and the decoded still picture
    // stays as normal_.
    Animate(movie);
}

void ImageControl::Animate(QMovie* movie) {
    // The old movie is deleted before the new one is checked, so a failed check leaves no
    // animation at all.
    delete movie_;
    movie_ = nullptr;
    if (!movie->isValid() || movie->frameCount() <= 1) {
        delete movie;
        return;
    }
    movie_ = movie;
    // Each frame replaces normal_, but a repaint happens only while the normal look shows, so an
    // over or pressed picture is not disturbed.
    connect(movie_, &QMovie::frameChanged, this, [this] {
        normal_ = movie_->currentImage();
        if (shown_ == 0) {
            update();
        }
    });
    movie_->start();
}

void ImageControl::SetHover(bool hover) {
    hover_ = hover;
    Choose();
}

void ImageControl::SetPressed(bool pressed) {
    pressed_ = pressed;
    Choose();
}

void ImageControl::SetChecked(bool checked) {
    checked_ = checked;
    Choose();
}

void ImageControl::LoadFile(const QString& file) {
    // Read as the same picture stored in the page would be, with the same transparency.
    const std::optional<Picture> picture = ReadPictureFile(file);
    if (!picture) {
        return;
    }
    QImage loaded = Decoded(*picture, transparent_);
    // A file that reads but does not decode keeps the current picture.
    if (loaded.isNull()) {
        return;
    }
    SetNormalPicture(*picture, std::move(loaded));
    // Resetting to -1 makes Choose repaint even when the look stays normal, so the new picture
    // shows.
    shown_ = -1;
    Choose();
}

void ImageControl::ShowGraphicComment(const Picture& picture) {
    // A comment that fails to decode is a null image; paintEvent then draws nothing until
    // EndGraphicComment.
    comment_ = Decoded(picture, transparent_);
    update();
}

void ImageControl::EndGraphicComment() {
    comment_.reset();
    update();
}

// The pressed picture shows while the pointer is pressed over the control, or while it is checked.
// The over picture shows while hovered and enabled. Each case needs its picture to exist. For
// example, checked and hovered with no pressed picture gives 1.
void ImageControl::Choose() {
    int next = 0;
    if (((pressed_ && hover_) || checked_) && !down_.isNull()) {
        next = 2;
    } else if (hover_ && !over_.isNull() && isEnabled()) {
        next = 1;
    }
    // Paints only when the look actually changes.
    if (next != shown_) {
        shown_ = next;
        update();
    }
}

void ImageControl::paintEvent(QPaintEvent*) {
    // A graphic comment comes before all three looks.
    const QImage& picture = comment_      ? *comment_
                            : shown_ == 2 ? down_
                            : shown_ == 1 ? over_
                                          : normal_;
    if (picture.isNull()) {
        return;
    }
    QPainter painter(this);
    if (stretch_) {
        painter.drawImage(rect(), picture);
    } else if (center_) {
        // The offsets use integer division; a picture larger than the control gets negative
        // offsets and is cropped evenly on both sides.
        painter.drawImage((width() - picture.width()) / 2, (height() - picture.height()) / 2,
                          picture);
    } else {
        painter.drawImage(0, 0, picture);
    }
}

SimpleTextControl::SimpleTextControl(const kinds::SimpleText& text, QWidget* parent)
    : QLabel(ToQString(text.Caption), parent), model_(text) {
    // Word wrap is always on; FitToText relies on it.
    setWordWrap(true);
    const Qt::Alignment horizontal = ToQtAlignment(text.Alignment);
    // Layout 1 centres the text vertically, 2 puts it at the bottom, and any other value at the
    // top.
    const Qt::Alignment vertical = text.Layout == 1   ? Qt::AlignVCenter
                                   : text.Layout == 2 ? Qt::AlignBottom
                                                      : Qt::AlignTop;
    setAlignment(horizontal | vertical);
    SetLook(Look::Normal);
}

void SimpleTextControl::SetLook(Look look) {
    if (checked_ && look != Look::Down) {
        return; // a checked text keeps its pressed look
    }
    look_ = look;
    const Font& font = look == Look::Hot    ? model_.HotFont
                       : look == Look::Down ? model_.MouseDownFont
                                            : model_.Font;
    const Colour back = look == Look::Hot    ? model_.HotBackColor
                        : look == Look::Down ? model_.MouseDownBackColor
                                             : model_.BackColor;
    ApplyFont(*this, font);
    // The colours show only on an opaque text.
    if (!model_.Transparent) {
        ApplyBackground(*this, back, QPalette::Window);
    }
    // The look's font can change the size of the text, so every change of look refits it.
    FitToText();
}

void SimpleTextControl::FitToText() {
    if (!model_.AutoSize) {
        return;
    }
    // An empty text keeps the height of one line.
    const QString shown = text().isEmpty() ? QStringLiteral(" ") : text();
    // The text is measured at the control's width (at least 1) with a height of 1 << 20, so only
    // wrapping limits it. The result is the size of the wrapped lines.
    const QRect lines = fontMetrics().boundingRect(QRect(0, 0, std::max(1, width()), 1 << 20),
                                                   Qt::TextWordWrap, shown);
    const bool keepWidth = model_.Align != 0 && model_.Align <= 5;
    const int fitted = keepWidth ? width() : lines.width();
    // A right-aligned text keeps its right edge.
    const int left = model_.Alignment == 1 ? x() + width() - fitted : x();
    setGeometry(left, y(), fitted, lines.height());
}

std::string SimpleTextControl::ViewerText() const {
    return FromQString(text());
}

void SimpleTextControl::SetViewerText(const std::string& text) {
    setText(ToQString(text));
    FitToText();
}

void SimpleTextControl::LoadFile(const QString& file) {
    if (std::optional<QString> text = ReadTextFile(file)) {
        // Only one trailing newline is dropped, so a file ending in a blank line keeps one empty
        // line.
        if (text->endsWith(QLatin1Char('\n'))) {
            text->chop(1);
        }
        setText(*text);
        FitToText();
    }
}

void SimpleTextControl::SetHover(bool hover) {
    // Leaving the control returns to Normal even while the button is still held.
    SetLook(hover ? Look::Hot : Look::Normal);
}

void SimpleTextControl::SetPressed(bool pressed) {
    // A release goes back to Hot, since the pointer is still over the control. While checked,
    // SetLook ignores it.
    SetLook(pressed ? Look::Down : Look::Hot);
}

void SimpleTextControl::SetChecked(bool checked) {
    // checked_ changes before SetLook, so unchecking is not blocked by the checked guard and
    // returns to Normal.
    checked_ = checked;
    SetLook(checked ? Look::Down : Look::Normal);
}

PointerLook* PointerLook::Of(QWidget* control) {
    // dynamic_cast is needed because these interfaces are side bases of the widget classes; a
    // control without one gives null.
    return dynamic_cast<PointerLook*>(control);
}

ObjectOperations* ObjectOperations::Of(QWidget* control) {
    return dynamic_cast<ObjectOperations*>(control);
}

TextViewer* TextViewer::Of(QWidget* control) {
    return dynamic_cast<TextViewer*>(control);
}

QWidget* CreateObjectControl(const TAutoObject& object, const std::string& projectFolder,
                             bool played, QWidget* parent) {
    // The lambda is instantiated for each alternative of the variant, and the if constexpr chain
    // picks one constructor. A kind not listed gets a PlaceholderControl.
    QWidget* control = std::visit(
        [&](const auto& block) -> QWidget* {
            using Block = std::remove_cvref_t<decltype(block)>;
            if constexpr (std::is_same_v<Block, kinds::Button>) {
                return CreateButton(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::Image>) {
                return new ImageControl(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::Label> ||
                                 std::is_same_v<Block, kinds::Text>) {
                return new EffectBlockControl(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::Link>) {
                return new LinkControl(block, played, parent);
            } else if constexpr (std::is_same_v<Block, kinds::FadeLabel>) {
                return new FadeLabelControl(block, played, parent);
            } else if constexpr (std::is_same_v<Block, kinds::ScrollText>) {
                return new ScrollTextControl(block, played, parent);
            } else if constexpr (std::is_same_v<Block, kinds::SimpleText>) {
                return new SimpleTextControl(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::TextBox>) {
                return new TextBoxControl(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::RichText>) {
                return new RichTextControl(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::Edit>) {
                return CreateEdit(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::RadioButton>) {
                return CreateAgreement<QRadioButton>(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::CheckBox>) {
                return CreateAgreement<QCheckBox>(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::Explorer>) {
                // Only a played page browses folders; the designer shows the white panel instead.
                return played ? new ExplorerControl(block, projectFolder, parent)
                              : CreateExplorerPlaceholder(parent);
            } else if constexpr (std::is_same_v<Block, kinds::ImageButton>) {
                return new ImageButtonControl(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::Shape>) {
                return new ShapeControl(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::ListBox>) {
                return new ListBoxControl(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::DropDownList>) {
                return new DropDownListControl(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::ListView>) {
                return new ListViewControl(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::TreeView>) {
                return new TreeViewControl(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::ShellComboBox>) {
                return new ShellComboBoxControl(block, projectFolder, parent);
            } else if constexpr (std::is_same_v<Block, kinds::ShellTreeView>) {
                return new ShellTreeViewControl(block, projectFolder, parent);
            } else if constexpr (std::is_same_v<Block, kinds::ShellListView>) {
                return new ShellListViewControl(block, projectFolder, parent);
            } else if constexpr (std::is_same_v<Block, kinds::SlideShow>) {
                return new SlideShowControl(block, projectFolder, played, parent);
            } else if constexpr (std::is_same_v<Block, kinds::MediaPlayer>) {
                return new MediaPlayerControl(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::Avi>) {
                return new AviControl(block, parent);
            } else if constexpr (std::is_same_v<Block, kinds::Flash>) {
                auto* flash = new FlashControl(block, projectFolder, parent);
                // The Flash player is created only on a played page, so the designer loads no
                // content.
                if (played) {
                    flash->CreatePlayer();
                }
                return flash;
            } else {
                return new PlaceholderControl(parent);
            }
        },
        object.Properties);
    // The command name becomes the object name, which identifies the control among its siblings.
    control->setObjectName(ToQString(object.Command.Name));
    const Bounds bounds = ObjectBounds(object.Properties);
    // An auto-sized image keeps the size its constructor gave it from the picture and is only
    // moved. Every other control takes the stored bounds.
    if (!std::holds_alternative<kinds::Image>(object.Properties) ||
        !std::get<kinds::Image>(object.Properties).AutoSize) {
        control->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    } else {
        control->move(bounds.Left, bounds.Top);
    }
    // This runs after the geometry, because FitToText works from the stored width and x.
    if (auto* text = dynamic_cast<SimpleTextControl*>(control)) {
        text->FitToText(); // sized to its text at its stored width
    }
    // A clip plays as soon as it is read, in the designer too.
    if (auto* avi = qobject_cast<AviControl*>(control);
        avi && !std::get<kinds::Avi>(object.Properties).FileName.empty()) {
        // A clip with no stored file name is not started.
        avi->PlayAvi(projectFolder);
    }
    std::visit(
        [&](const auto& block) {
            // The requires checks work at compile time: a kind without a Hint or Cursor member
            // skips that step.
            if constexpr (requires { block.Hint; }) {
                control->setToolTip(ToQString(block.Hint));
            }
            if constexpr (requires { block.Cursor; }) {
                ApplyStoredCursor(*control, block.Cursor);
            }
        },
        object.Properties);
    return control;
}

} // namespace carvelle::ui
