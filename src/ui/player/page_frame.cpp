#include "page_frame.h"

#include "ui/common/model_conversion.h"
#include "ui/common/picture_decoder.h"

#include <QApplication>
#include <QBitmap>
#include <QEvent>
#include <QIcon>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace carvelle::ui {

namespace {

constexpr std::uint8_t None = 0;
constexpr std::uint8_t Single = 1;
constexpr std::uint8_t Sizeable = 2;
constexpr std::uint8_t Dialog = 3;
constexpr std::uint8_t ToolWindow = 4;
constexpr std::uint8_t SizeToolWindow = 5;

// An unknown style is taken as the default one.
std::uint8_t KnownStyle(std::uint8_t style) {
    return style > SizeToolWindow ? Sizeable : style;
}

void PlaceWindow(QWidget& window, const TPage& page) {
    // Screen, desktop, main window and owner centre all centre on the screen here.
    if (page.Position >= 4 && page.Position <= 7) {
        if (const QScreen* screen = QApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
        }
        return;
    }
    window.move(page.Left, page.Top);
}

} // namespace

Qt::WindowFlags PageWindowFlags(std::uint8_t borderStyle, std::uint8_t borderIcons) {
    const std::uint8_t style = KnownStyle(borderStyle);
    if (style == None) {
        return Qt::Window | Qt::FramelessWindowHint;
    }
    const bool tool = style == ToolWindow || style == SizeToolWindow;
    Qt::WindowFlags flags = tool ? Qt::Tool : style == Dialog ? Qt::Dialog : Qt::Window;
    // Customized, so that the frame shows only the buttons the page asks for.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (!(borderIcons & BorderIcon::SystemMenu)) {
        return flags; // a caption without any button
    }
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Dialog frames and tool windows have no minimize or maximize buttons.
    const bool normalFrame = style == Single || style == Sizeable;
    const std::uint8_t sizing = BorderIcon::Minimize | BorderIcon::Maximize;
    if (normalFrame && (borderIcons & BorderIcon::Minimize)) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (normalFrame && (borderIcons & BorderIcon::Maximize)) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    // The help button takes the place of the sizing buttons, so shows only without them.
    if ((borderIcons & BorderIcon::Help) &&
        (style == Dialog || (normalFrame && !(borderIcons & sizing)))) {
        flags |= Qt::WindowContextHelpButtonHint;
    }
    return flags;
}

bool PageResizable(std::uint8_t borderStyle) {
    const std::uint8_t style = KnownStyle(borderStyle);
    // A window without a border cannot be dragged larger, but it may still be maximized.
    return style == None || style == Sizeable || style == SizeToolWindow;
}

int PageBorderWidth(const TPage& page) {
    // Never more than leaves an empty client area at the stored size.
    const int limit = std::max(0, std::min(page.Width, page.Height) / 2);
    return std::clamp(page.BorderWidth, 0, limit);
}

void ApplyPageFrame(QWidget& window, const TPage& page, bool played) {
    window.setWindowFlags(PageWindowFlags(page.BorderStyle, page.BorderIcons));
    window.setWindowTitle(ToQString(page.Caption));
    if (QLayout* layout = window.layout()) {
        const int border = PageBorderWidth(page);
        layout->setContentsMargins(border, border, border, border);
    }
    window.resize(page.Width, page.Height);
    PlaceWindow(window, page);
    const QImage icon = DecodePicture(page.PageIcon);
    if (!icon.isNull()) {
        window.setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    }
    delete window.findChild<ColourKeyShape*>(QString(), Qt::FindDirectChildrenOnly);
    window.clearMask();
    if (!played) {
        return;
    }
    // A maximized window takes the screen's size whatever its border.
    if (!PageResizable(page.BorderStyle) && page.WindowState != 2) {
        window.setFixedSize(window.size());
    }
    if (page.WindowState == 1) {
        window.setWindowState(Qt::WindowMinimized);
    } else if (page.WindowState == 2) {
        window.setWindowState(Qt::WindowMaximized);
    }
    if (page.Transparent) {
        new ColourKeyShape(window, ToQColor(page.TransparentColorValue));
    }
}

void ApplyBackgroundFrame(QWidget& window) {
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setMinimumSize(kMinimumPageSize, kMinimumPageSize);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QRegion OpaqueRegion(const QImage& rendered, QColor key) {
    const QImage pixels = rendered.convertToFormat(QImage::Format_RGB32);
    // One pass over the pixels into a bit mask, set where the colour is not the key; the
    // region then comes straight from the bitmap, whose set pixels are the black ones.
    QImage mask = pixels.createMaskFromColor(key.rgb(), Qt::MaskOutColor);
    mask.setColor(0, QColor(Qt::white).rgb());
    mask.setColor(1, QColor(Qt::black).rgb());
    return QRegion(QBitmap::fromImage(mask));
}

ColourKeyShape::ColourKeyShape(QWidget& window, QColor key)
    : QObject(&window), window_(window), key_(key) {
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &ColourKeyShape::Refresh);
    window_.installEventFilter(this);
    pending_.start();
}

void ColourKeyShape::Refresh() {
    if (window_.width() <= 0 || window_.height() <= 0) {
        return;
    }
    QImage rendered(window_.size(), QImage::Format_RGB32);
    rendered.fill(key_);
    window_.render(&rendered, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    QRegion region = OpaqueRegion(rendered, key_);
    if (region.isEmpty()) {
        // An empty mask would mean no mask at all: a page all of the key colour keeps one
        // pixel outside itself, so nothing of it shows.
        region = QRegion(-1, -1, 1, 1);
    }
    if (region != window_.mask()) {
        window_.setMask(region);
    }
}

bool ColourKeyShape::eventFilter(QObject* watched, QEvent* event) {
    // After the repaint or resize has happened, so the picture is the new one.
    switch (event->type()) {
    case QEvent::UpdateRequest:
    case QEvent::Resize:
    case QEvent::Show:
        pending_.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace carvelle::ui
