#include "template_icons.h"

#include "designer/template_library.h"
#include "objects/object_bounds.h"
#include "ui/player/auto_run_form.h"
#include "ui/player/page_layout.h"
#include "ui/player/page_render.h"

#include <QFile>
#include <QPainter>

#include <algorithm>

namespace carvelle::ui {

namespace fs = std::filesystem;

namespace {

QString IconPath(const fs::path& folder, const std::string& name) {
    return QFile::decodeName(TemplateIconFile(folder, name).c_str());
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
    std::error_code ec;
    fs::create_directories(folder / kIconsFolderName, ec);
    return icon.save(IconPath(folder, name), "BMP");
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
    QImage icon(IconPath(folder, name), "BMP");
    if (icon.isNull()) {
        BuildPageIcon(folder, name);
        icon.load(IconPath(folder, name), "BMP");
    }
    return icon;
}

QImage TemplateIconPainter::ObjectIcon(const fs::path& folder, const std::string& name) {
    QImage icon(IconPath(folder, name), "BMP");
    if (icon.isNull()) {
        BuildObjectIcon(folder, name);
        icon.load(IconPath(folder, name), "BMP");
    }
    return icon;
}

} // namespace carvelle::ui
