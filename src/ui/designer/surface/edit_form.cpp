/*
 * Shows the page in a floating design window: the window paints its own caption and border, a
 * child picture widget shows a composed image, an off-screen line edit holds the keyboard, and a
 * sibling widget draws the drop shadow. RedrawSurface renders the page from the canvas and clamps
 * objects onto the panel, rendering again if any moved. It then clears drag state, sizes the
 * children and composes the overlay into composed_, which the picture paints. During a drag,
 * BeginDragPictures captures a base without the selected objects plus their pictures, and each
 * Compose only restores the previous step's area and redraws those pictures and marks. The frame's
 * own mouse handlers move or size the window and, on release, write the position or size back to
 * the page.
 */
#include "edit_form.h"

#include "designer/surface_marks.h"
#include "designer/surface_mouse.h"
#include "objects/control_align.h"
#include "objects/object_bounds.h"
#include "surface_overlay.h"
#include "ui/common/model_conversion.h"
#include "ui/designer/template_drag.h"
#include "ui/player/auto_run_form.h"
#include "ui/player/page_layout.h"
#include "ui/player/page_render.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <cstring>
#include <set>

namespace carvelle::ui {

namespace {

// Frame metrics in pixels; a page whose BorderStyle is 0 gets neither caption nor border (see
// TitleHeight and BorderWidth).
constexpr int kTitleHeight = 22;
constexpr int kBorder = 3;
// Width of the strip along the right and bottom edges where a press starts sizing instead of
// moving.
constexpr int kSizingEdge = 6;
// Smallest width and height the window gets, both from PlaceChildren and from sizing by the frame.
constexpr int kMinimumSize = 80;

// Copies `source` into `target`, in target's own buffer when it fits: a drag composes a whole
// page on every step, and a fresh buffer each time costs more than the copy.
void CopyPixels(const QImage& source, QImage& target) {
    // The memcpy below is only valid when both buffers share size, format and row stride, so any
    // mismatch, or a null source, falls back to a deep copy.
    if (source.isNull() || target.size() != source.size() || target.format() != source.format() ||
        target.bytesPerLine() != source.bytesPerLine()) {
        target = source.copy();
        return;
    }
    // Calling bits() on the non-const target detaches it if its data is shared, so the copy never
    // writes into another image.
    std::memcpy(target.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
}

// Puts `area` of `source` back into `target`, an image of the same size.
void RestoreArea(const QImage& source, QImage& target, const QRegion& area) {
    QPainter painter(&target);
    // Source mode replaces pixels instead of blending, so the restored areas match the source
    // exactly.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Iterating a QRegion yields the rectangles that make it up.
    for (const QRect& r : area) {
        painter.drawImage(r.topLeft(), source, r);
    }
}

} // namespace

// The client area of the design window: the page picture, which takes the mouse.
class SurfacePicture final : public QWidget {
public:
    explicit SurfacePicture(TEditForm& form) : QWidget(&form), form_(form) {
        setObjectName(QStringLiteral("Picture"));
        setAccessibleName(QStringLiteral("Page Picture"));
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAcceptDrops(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // composed_ is in picture coordinates, while band_ is kept in page coordinates and is
        // shifted by origin_ to match.
        painter.drawImage(0, 0, form_.composed_);
        if (form_.band_.isValid()) {
            QPen pen(Qt::black);
            pen.setStyle(Qt::DotLine);
            painter.setPen(pen);
            // XOR keeps the dotted band visible over light and dark pixels alike.
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.drawRect(form_.band_.translated(form_.origin_));
        }
    }
    void mousePressEvent(QMouseEvent* event) override { form_.PicturePress(*event); }
    void mouseMoveEvent(QMouseEvent* event) override { form_.PictureMove(*event); }
    void mouseReleaseEvent(QMouseEvent* event) override { form_.PictureRelease(*event); }
    // Only templates from the palette may be dropped here.
    void dragEnterEvent(QDragEnterEvent* event) override { AcceptTemplate(*event); }
    void dragMoveEvent(QDragMoveEvent* event) override { AcceptTemplate(*event); }
    void dropEvent(QDropEvent* event) override {
        // The position is in picture coordinates; DropAt subtracts origin_ itself.
        if (form_.DropAt(*event->mimeData(), event->position().toPoint())) {
            event->acceptProposedAction();
        } else {
            event->ignore();
        }
    }

private:
    static void AcceptTemplate(QDropEvent& event) {
        // Ignoring the event in enter and move makes the drag show that it cannot drop here.
        if (event.mimeData()->hasFormat(QString::fromLatin1(kObjectTemplateMime))) {
            event.acceptProposedAction();
        } else {
            event.ignore();
        }
    }

    TEditForm& form_;
};

TEditForm::TEditForm(TAutoRunForm& canvas, const SurfaceSettings& settings, QWidget* parent)
    : QWidget(parent), canvas_(canvas), settings_(settings) {
    setObjectName(QStringLiteral("EditForm"));
    setAccessibleName(QStringLiteral("Design Surface"));
    setMouseTracking(true);
    picture_ = new SurfacePicture(*this);
    // Holds the keyboard while the author works on the surface, out of sight.
    keyCatcher_ = new QLineEdit(this);
    keyCatcher_->setObjectName(QStringLiteral("KeyCatcher"));
    keyCatcher_->setAccessibleName(QStringLiteral("KeyCatcher"));
    // Placed outside the form so it is never seen, yet it can still take focus and keys.
    keyCatcher_->setGeometry(-200, -200, 20, 20);
    keyCatcher_->installEventFilter(this);
    // Typed text is cleared at once so the catcher stays empty; the clear fires textChanged again
    // with empty text, which the guard lets pass.
    connect(keyCatcher_, &QLineEdit::textChanged, keyCatcher_, [this](const QString& text) {
        if (!text.isEmpty()) {
            keyCatcher_->clear();
        }
    });
    // A child of the parent, not of the form, so it can lie under the form and reach past its
    // edges; mouse events go through it.
    shadow_ = new QWidget(parent);
    shadow_->setObjectName(QStringLiteral("PageShadow"));
    shadow_->setAccessibleName(QStringLiteral("PageShadow"));
    shadow_->setAutoFillBackground(true);
    shadow_->setAttribute(Qt::WA_TransparentForMouseEvents);
    shadow_->hide();
    // The form stays hidden until its owner shows it.
    hide();
}

TEditForm::~TEditForm() = default;

int TEditForm::TitleHeight() const {
    // A BorderStyle of 0 removes the caption and the border, which also switches off the frame's
    // mouse handling.
    return canvas_.Page().BorderStyle == 0 ? 0 : kTitleHeight;
}

int TEditForm::BorderWidth() const {
    return canvas_.Page().BorderStyle == 0 ? 0 : kBorder;
}

bool TEditForm::Shown(std::size_t index) const {
    const QWidget* control = canvas_.ObjectControl(index);
    // An index with no control counts as not shown, so callers may use the control whenever this
    // is true.
    return control && !control->isHidden();
}

PageSnapshot TEditForm::Snapshot() const {
    return TakeSnapshot(canvas_.Page());
}

void TEditForm::FocusSurface() {
    keyCatcher_->setFocus(Qt::OtherFocusReason);
}

void TEditForm::RebuildSurface() {
    placing_ = true;
    const TPage& page = canvas_.Page();
    setWindowTitle(ToQString(page.Caption));
    // Moving fires moveEvent, which places the shadow again.
    move(page.Left, page.Top);
    placing_ = false;
    RedrawSurface();
}

void TEditForm::RebuildObjects() {
    // Groups the author hid on the surface stay hidden after the controls are made anew.
    std::set<std::string> hidden;
    const TPage& page = canvas_.Page();
    for (std::size_t i = 0; i < page.Objects.size(); ++i) {
        const QWidget* control = canvas_.ObjectControl(i);
        // Objects without a group name never enter the set, so after the reload they always show.
        if (control && control->isHidden() && !page.Objects[i].Command.GroupName.empty()) {
            hidden.insert(page.Objects[i].Command.GroupName);
        }
    }
    // The copy gives the loader a value independent of the page it is loading into the canvas.
    const TPage copy = page;
    canvas_.LoadPageContent(copy);
    for (std::size_t i = 0; i < copy.Objects.size(); ++i) {
        if (hidden.count(copy.Objects[i].Command.GroupName)) {
            canvas_.ObjectControl(i)->hide();
        }
    }
    RedrawSurface();
}

void TEditForm::SyncGeometry() {
    const TPage& page = canvas_.Page();
    for (std::size_t i = 0; i < page.Objects.size(); ++i) {
        QWidget* control = canvas_.ObjectControl(i);
        // Aligned controls are placed by the panel's layout, not by their bounds; the Relayout at
        // the end positions them.
        if (!control || ObjectAlign(page.Objects[i].Properties) != ControlAlign::None) {
            continue;
        }
        const Bounds b = ObjectBounds(page.Objects[i].Properties);
        const QRect place(b.Left, b.Top, b.Width, b.Height);
        // Setting geometry only on a change avoids needless move and resize events.
        if (control->geometry() != place) {
            control->setGeometry(place);
        }
    }
    canvas_.Panel()->Relayout();
}

void TEditForm::RedrawSurface() {
    // Painting lays the page out; objects beyond its panel are brought back, then painted
    // again where they now are.
    Render();
    TPage& page = canvas_.Page();
    panel_ = canvas_.Panel()->size();
    // The copy lets the clamp be detected: only when it changed something are the controls moved
    // and the page rendered again.
    const std::vector<TAutoObject> before = page.Objects;
    ClampToPanel(page.Objects, panel_.width(), panel_.height());
    if (page.Objects != before) {
        SyncGeometry();
        Render();
    }
    // Clearing the drag base sends Compose down its plain path, which draws the overlay for every
    // shown object.
    dragBase_ = QImage();
    dragPictures_.clear();
    dragDrawn_.reset();
    band_ = QRect();
    PlaceChildren();
    Compose();
}

void TEditForm::Render() {
    // A page that cannot be painted still gets its overlay.
    image_ = RenderPageWindow(canvas_);
    // A failed render still yields a white image of the page's size, at least 1 by 1, so the
    // overlay has somewhere to go.
    if (image_.isNull()) {
        const TPage& page = canvas_.Page();
        image_ = QImage(std::max(page.Width, 1), std::max(page.Height, 1), QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
    // All three images share this format, so CopyPixels can copy between them with a single
    // memcpy.
    image_ = image_.convertToFormat(QImage::Format_RGB32);
    // Image coordinates are canvas coordinates, so a page point plus origin_ gives its pixel in
    // image_ and in the picture.
    origin_ = canvas_.Surface()->mapTo(&canvas_, QPoint(0, 0));
}

void TEditForm::Compose() {
    const TPage& page = canvas_.Page();
    if (dragBase_.isNull()) {
        dragDrawn_.reset();
        CopyPixels(image_, composed_);
        PaintOverlay(composed_, origin_, page, [this](std::size_t i) { return Shown(i); });
        picture_->update();
        return;
    }
    // Dragging: the base holds the marks of the objects that stay. Only what the last step
    // drew over it is put back; the dragged objects' pictures and marks go where they are now.
    const auto dragged = [this, &page](std::size_t i) {
        return page.Objects[i].Selected && Shown(i);
    };
    QRegion drawn;
    for (std::size_t i = 0; i < page.Objects.size(); ++i) {
        // Also counts objects that had pictures at the drag's start, so their marks' area is
        // covered even if they are no longer counted as dragged.
        if (dragged(i) || dragPictures_.count(i)) {
            drawn += MarksArea(page.Objects[i]).translated(origin_);
        }
    }
    // Clips to the image so neither restoring nor repainting reaches past its edges.
    drawn &= dragBase_.rect();
    // The first step after BeginDragPictures has no record yet, so the whole base is copied once.
    if (dragDrawn_) {
        RestoreArea(dragBase_, composed_, *dragDrawn_);
    } else {
        CopyPixels(dragBase_, composed_);
    }
    {
        QPainter painter(&composed_);
        painter.translate(origin_);
        for (const auto& [index, picture] : dragPictures_) {
            const Bounds b = ObjectBounds(page.Objects[index].Properties);
            const QRect place(b.Left, b.Top, b.Width, b.Height);
            // Example: an object captured at 40 by 30 and moved keeps 40 by 30 and is drawn pixel
            // for pixel; resized to 60 by 30, its picture is stretched into the new place.
            if (place.size() == picture.size()) {
                painter.drawImage(place.topLeft(), picture); // a move: no scaling
            } else {
                painter.drawImage(place, picture);
            }
        }
    }
    PaintOverlay(composed_, origin_, page, dragged);
    if (dragDrawn_) {
        // Both the old area, to erase where objects were, and the new area, to show where they
        // are, are repainted.
        picture_->update(drawn.united(*dragDrawn_));
    } else {
        picture_->update();
    }
    // Kept so that the next step restores only this area of the base.
    dragDrawn_ = drawn;
}

void TEditForm::UpdateOverlay() {
    Compose();
}

void TEditForm::BeginDragPictures() {
    // The page is drawn once without the dragged objects; during the drag only their
    // pictures move over it.
    const TPage& page = canvas_.Page();
    std::vector<QWidget*> hidden;
    for (std::size_t i = 0; i < page.Objects.size(); ++i) {
        QWidget* control = canvas_.ObjectControl(i);
        // Only selected, shown objects are captured; Shown also ensures the control exists before
        // it is used below.
        if (!page.Objects[i].Selected || !Shown(i)) {
            continue;
        }
        const QRect place(control->mapTo(&canvas_, QPoint(0, 0)), control->size());
        // The control's place in the canvas is also its place in image_, so this copies how it
        // looks right now.
        dragPictures_[i] = image_.copy(place);
        control->hide();
        hidden.push_back(control);
    }
    // Rendered while the selected controls are hidden, so the base lacks them; they are shown
    // again at once.
    dragBase_ = RenderPageWindow(canvas_).convertToFormat(QImage::Format_RGB32);
    for (QWidget* control : hidden) {
        control->show();
    }
    // When the render fails, the base is the current image, with the dragged objects still drawn
    // where they started.
    if (dragBase_.isNull()) {
        dragBase_ = image_;
    }
    // Makes the first Compose of the drag copy the whole base.
    dragDrawn_.reset();
    // The marks of the objects that stay are drawn once, not on every step of the drag.
    PaintOverlay(dragBase_, origin_, page,
                 [this, &page](std::size_t i) { return !page.Objects[i].Selected && Shown(i); });
}

void TEditForm::PlaceChildren() {
    const int border = BorderWidth();
    // The picture sits inside the border, below the caption. Example: a 640 by 480 image with a
    // frame gives a window of 646 by 508.
    picture_->setGeometry(border, border + TitleHeight(), image_.width(), image_.height());
    resize(std::max(image_.width() + 2 * border, kMinimumSize),
           std::max(image_.height() + TitleHeight() + 2 * border, kMinimumSize));
    UpdateShadow();
    update();
}

void TEditForm::UpdateShadow() {
    const TPage& page = canvas_.Page();
    // The shadow is hidden when the page has none or the form itself is not visible.
    if (!page.Shadow || !isVisible()) {
        shadow_->hide();
        return;
    }
    // The page's drop shadow over the work area, as the blend the player's shadow shows.
    const QColor back = ToQColor(settings_.WorkAreaColour);
    const QColor dark = ToQColor(page.ShadowColor);
    // Each channel of the work area's colour is blended toward the shadow colour by ShadowAlpha.
    const QColor blend(BlendChannel(back.red(), dark.red(), page.ShadowAlpha),
                       BlendChannel(back.green(), dark.green(), page.ShadowAlpha),
                       BlendChannel(back.blue(), dark.blue(), page.ShadowAlpha));
    QPalette palette = shadow_->palette();
    palette.setColor(QPalette::Window, blend);
    shadow_->setPalette(palette);
    // Same size as the window, offset by the page's shadow offsets; form and shadow share a
    // parent, so the coordinates agree.
    shadow_->setGeometry(geometry().translated(page.ShadowXOff, page.ShadowYOff));
    shadow_->show();
    // Keeps the shadow behind the form after showing it.
    shadow_->stackUnder(this);
}

void TEditForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    UpdateShadow();
}

void TEditForm::paintEvent(QPaintEvent*) {
    // A frameless page paints no caption or border here.
    if (TitleHeight() == 0) {
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), QColor(212, 208, 200));
    QLinearGradient title(0, 0, width(), 0);
    title.setColorAt(0, QColor(10, 36, 106));
    title.setColorAt(1, QColor(166, 202, 240));
    const int border = BorderWidth();
    const QRect bar(border, border, width() - 2 * border, kTitleHeight);
    painter.fillRect(bar, title);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(bar.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, windowTitle());
    painter.setPen(QColor(64, 64, 64));
    // Shrunk by one pixel so the outline's right and bottom lines fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TEditForm::mousePressEvent(QMouseEvent* event) {
    // Only the left button drags the frame, and never on a frameless page.
    if (event->button() != Qt::LeftButton || TitleHeight() == 0) {
        return;
    }
    const QPoint at = event->position().toPoint();
    frameStart_ = event->globalPosition().toPoint();
    frameGeometry_ = geometry();
    // The sizing strip is tested first, so the bottom-right corner sizes. Example: at width 646, a
    // press at x 642 sizes; a press on the left border below the caption starts no drag.
    if (at.x() >= width() - kSizingEdge || at.y() >= height() - kSizingEdge) {
        frameDrag_ = FrameDrag::Size;
    } else if (at.y() < BorderWidth() + kTitleHeight) {
        frameDrag_ = FrameDrag::Move;
    }
}

void TEditForm::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Measured in global coordinates, so moving the window does not shift the reference point.
    const QPoint delta = event->globalPosition().toPoint() - frameStart_;
    switch (frameDrag_) {
    case FrameDrag::Move:
        move(frameGeometry_.topLeft() + delta);
        break;
    case FrameDrag::Size:
        // The size is the size at press plus the movement, never below kMinimumSize.
        resize(std::max(frameGeometry_.width() + delta.x(), kMinimumSize),
               std::max(frameGeometry_.height() + delta.y(), kMinimumSize));
        break;
    case FrameDrag::None:
        setCursor(TitleHeight() > 0 &&
                          (at.x() >= width() - kSizingEdge || at.y() >= height() - kSizingEdge)
                      ? Qt::SizeFDiagCursor
                      : Qt::ArrowCursor);
        break;
    }
}

void TEditForm::mouseReleaseEvent(QMouseEvent*) {
    // Reset before anything else, so the early return below leaves no drag pending.
    const FrameDrag drag = frameDrag_;
    frameDrag_ = FrameDrag::None;
    TPage& page = canvas_.Page();
    if (drag == FrameDrag::Move) {
        // Where the page window opens; not an edit of the page's content.
        page.Left = x();
        page.Top = y();
        emit Moved();
    } else if (drag == FrameDrag::Size) {
        const int border = BorderWidth();
        const int clientWidth = width() - 2 * border;
        // The client size is the window less its frame. Example: 646 by 508 with a frame gives 640
        // by 480, the image's size, so nothing changes and no edit is reported.
        const int clientHeight = height() - 2 * border - TitleHeight();
        if (clientWidth == image_.width() && clientHeight == image_.height()) {
            return;
        }
        // Taken before the page changes, so the edit carries the old size.
        const PageSnapshot before = Snapshot();
        page.Width = clientWidth;
        page.Height = clientHeight;
        // The canvas takes the new size before the redraw, so the render uses it.
        canvas_.resize(clientWidth, clientHeight);
        RedrawSurface();
        emit Edited(QStringLiteral("Resize Page"), before, -1);
    }
}

} // namespace carvelle::ui
