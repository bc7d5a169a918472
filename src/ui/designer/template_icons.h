#pragma once

#include "designer/template_icon_layout.h"
#include "objects/page.h"
#include "project/open_project.h"

#include <QImage>

#include <filesystem>
#include <memory>
#include <string>

namespace carvelle::ui {

class TAutoRunForm;

// The painting drawn into an icon: white (page icons with their light-grey outline), the
// painting fitted and centred.
QImage ComposeTemplateIcon(const TemplateIconLayout& layout, const QImage& painting);

// Paints templates in one scratch player window that is never shown, so a library of many
// templates is not a window per icon.
class TemplateIconPainter {
public:
    explicit TemplateIconPainter(ProjectSession& session);
    ~TemplateIconPainter();
    TemplateIconPainter(const TemplateIconPainter&) = delete;
    TemplateIconPainter& operator=(const TemplateIconPainter&) = delete;

    // The page's content panel as edited in the designer.
    QImage PaintPage(const TPage& page);
    // The object alone at (0, 0) on a white, borderless box of its size.
    QImage PaintObject(const TAutoObject& object);

    // Reads the template `name` of `folder`, paints it and saves its icon ("Icons" made as
    // needed), replacing an old one. False when the template cannot be read (its reader
    // reported it) or the icon cannot be saved.
    bool BuildPageIcon(const std::filesystem::path& folder, const std::string& name);
    bool BuildObjectIcon(const std::filesystem::path& folder, const std::string& name);

    // The icon to show: the saved one, or one built now when it is missing or unreadable. A
    // template that cannot be read gets an empty icon (after its reader's box).
    QImage PageIcon(const std::filesystem::path& folder, const std::string& name);
    QImage ObjectIcon(const std::filesystem::path& folder, const std::string& name);

private:
    QImage PaintPanel();
    bool SaveIcon(const std::filesystem::path& folder, const std::string& name, const QImage& icon);

    ProjectSession& session_;
    std::unique_ptr<TAutoRunForm> form_;
};

} // namespace carvelle::ui
