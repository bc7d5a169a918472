#include "template_icons.h"

#include "common/safe_file.h"
#include "designer/template_library.h"
#include "objects/object_bounds.h"
#include "ui/common/model_conversion.h"
#include "ui/common/text_file.h"
#include "ui/player/auto_run_form.h"
#include "ui/player/page_layout.h"
#include "ui/player/page_render.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <optional>
#include <string_view>

namespace carvelle::ui {

namespace fs = std::filesystem;

namespace {

// A saved icon is a small BMP; a bigger entry is not one of ours and is built afresh.
constexpr qint64 kMaxIconBytes = 1024 * 1024;

QString IconPath(const fs::path& folder, const std::string& name) {
    return FromFileName(TemplateIconFile(folder, name).string());
}

// The saved icon when it is a regular file holding a BMP of the layout's size; a pipe or
// device in the cache is never opened blocking, and a damaged header never sizes a picture.
QImage ReadSavedIcon(const fs::path& folder, const std::string& name,
                     const TemplateIconLayout& layout) {
    std::optional<QByteArray> bytes = ReadFileBytes(IconPath(folder, name), kMaxIconBytes + 1);
    if (!bytes || bytes->size() > kMaxIconBytes) {
        return {};
    }
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    if (reader.size() != QSize(layout.Icon.Width, layout.Icon.Height)) {
        return {};
    }
    return reader.read();
}

} // namespace

QImage ComposeTemplateIcon(const TemplateIconLayout& layout, const QImage& painting) {
    QImage icon(layout.Icon.Width, layout.Icon.Height, QImage::Format_RGB32);
    icon.fill(Qt::white);
    QPainter painter(&icon);
    if (layout.Outline) {
        painter.setPen(QColor(kIconOutlineGrey, kIconOutlineGrey, kIconOutlineGrey));
        const PixelRect& r = kPageIconOutline;
        // The rectangle's right and bottom edges lie just outside it.
        painter.drawRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1);
    }
    const PixelRect at = PlaceInIcon(layout, {painting.width(), painting.height()});
    if (at.Right > at.Left && at.Bottom > at.Top) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(at.Left, at.Top, at.Right - at.Left, at.Bottom - at.Top), painting);
    }
    return icon;
}

TemplateIconPainter::TemplateIconPainter(ProjectSession& session)
    : session_(session), form_(std::make_unique<TAutoRunForm>(session)) {
    form_->setObjectName(QStringLiteral("TemplateCanvas"));
}

TemplateIconPainter::~TemplateIconPainter() = default;

QImage TemplateIconPainter::PaintPanel() {
    form_->SetDesignGrid(QSize());
    const QImage window = RenderPageWindow(*form_);
    const QWidget* panel = form_->Panel();
    if (!panel) {
        return window;
    }
    const QPoint at = panel->mapTo(form_.get(), QPoint(0, 0));
    return window.copy(QRect(at, panel->size()));
}

QImage TemplateIconPainter::PaintPage(const TPage& page) {
    form_->LoadPageContent(page);
    return PaintPanel();
}

QImage TemplateIconPainter::PaintObject(const TAutoObject& object) {
    TPage box;
    box.BorderStyle = 0;
    box.BorderWidth = 0;
    box.GradientStyle = 0;
    box.BackColor = Colours::White;
    box.Shadow = false;
    TAutoObject alone = object;
    alone.Selected = false;
    Bounds bounds = ObjectBounds(alone.Properties);
    bounds.Left = 0;
    bounds.Top = 0;
    SetObjectBounds(alone.Properties, bounds);
    box.Width = std::max(1, bounds.Width);
    box.Height = std::max(1, bounds.Height);
    box.Objects.push_back(std::move(alone));
    // A window keeps a least size of its own; the box is the object's size.
    return PaintPage(box).copy(0, 0, box.Width, box.Height);
}

bool TemplateIconPainter::SaveIcon(const fs::path& folder, const std::string& name,
                                   const QImage& icon) {
    // The cache's entries are replaced, never written through: a link at the icon's name
    // or in place of the "Icons" folder must not carry the icon somewhere else.
    const fs::path icons = folder / kIconsFolderName;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(icons, ec))) {
        return false;
    }
    fs::create_directories(icons, ec);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    if (!icon.save(&buffer, "BMP")) {
        return false;
    }
    int error = 0;
    return WriteWholeFile(TemplateIconFile(folder, name),
                          std::string_view(bmp.constData(), static_cast<std::size_t>(bmp.size())),
                          error);
}

bool TemplateIconPainter::BuildPageIcon(const fs::path& folder, const std::string& name) {
    TPage page;
    if (!ReadPageFile((folder / name).string(), page)) {
        return false;
    }
    return SaveIcon(folder, name, ComposeTemplateIcon(kPageTemplateIcon, PaintPage(page)));
}

bool TemplateIconPainter::BuildObjectIcon(const fs::path& folder, const std::string& name) {
    TAutoObject object;
    if (!ReadObjectTemplate(folder / name, object)) {
        return false;
    }
    return SaveIcon(folder, name, ComposeTemplateIcon(kObjectTemplateIcon, PaintObject(object)));
}

QImage TemplateIconPainter::PageIcon(const fs::path& folder, const std::string& name) {
    QImage icon = ReadSavedIcon(folder, name, kPageTemplateIcon);
    if (icon.isNull()) {
        BuildPageIcon(folder, name);
        icon = ReadSavedIcon(folder, name, kPageTemplateIcon);
    }
    return icon;
}

QImage TemplateIconPainter::ObjectIcon(const fs::path& folder, const std::string& name) {
    QImage icon = ReadSavedIcon(folder, name, kObjectTemplateIcon);
    if (icon.isNull()) {
        BuildObjectIcon(folder, name);
        icon = ReadSavedIcon(folder, name, kObjectTemplateIcon);
    }
    return icon;
}

} // namespace carvelle::ui
