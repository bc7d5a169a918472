#pragma once

#include "objects/object_record.h"

#include <QListWidget>
#include <QWidget>

#include <filesystem>
#include <vector>

class QTabBar;

namespace carvelle::ui {

class TemplateIconPainter;

// The list of a group's templates; an item dragged from it carries the template (see
// template_drag.h).
class TemplateItemList final : public QListWidget {
    Q_OBJECT
public:
    explicit TemplateItemList(QWidget* parent = nullptr);
    std::filesystem::path Folder;
    QString Group;

protected:
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
};

// The template palette below the work area: one tab per object-template group, listing that
// group's templates as 64 x 48 icons, and the "Object Template" commands.
class TemplatePalette final : public QWidget {
    Q_OBJECT
public:
    TemplatePalette(std::filesystem::path templates, TemplateIconPainter& painter,
                    QWidget* parent = nullptr);

    // Reads the groups afresh and lists the first.
    void Fill();
    QTabBar* Groups() const { return groups_; }
    TemplateItemList* Items() const { return items_; }
    bool HasGroup() const;
    std::filesystem::path ActiveFolder() const;

    void AddGroup();
    void DeleteGroup();
    // Writes the objects to the active group under the next free names of their kinds,
    // stopping at the first failure; then lists the group.
    void AddObjects(const std::vector<TAutoObject>& objects);
    void DeleteItems();

private:
    void ListActive();

    std::filesystem::path objects_;
    TemplateIconPainter& painter_;
    QTabBar* groups_ = nullptr;
    TemplateItemList* items_ = nullptr;
};

} // namespace carvelle::ui
