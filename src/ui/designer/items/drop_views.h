#pragma once

#include <QListWidget>
#include <QTreeWidget>

#include <functional>

namespace carvelle::ui {

// A tree whose rows the author drags onto one another; the editor moves its working copy and
// shows it anew, so the view never moves rows by itself.
class DropTree final : public QTreeWidget {
public:
    explicit DropTree(QWidget* parent);
    // The row being dragged (the current one) and the row it was dropped on.
    std::function<void(QTreeWidgetItem* dragged, QTreeWidgetItem* onto)> Dropped;
    // The current row dropped at a point of the viewport.
    void DropAt(QPoint at);

protected:
    void dropEvent(QDropEvent* event) override;
};

// The same for a flat list.
class DropList final : public QListWidget {
public:
    explicit DropList(QWidget* parent);
    std::function<void(int dragged, int onto)> Dropped;
    void DropAt(QPoint at);

protected:
    void dropEvent(QDropEvent* event) override;
};

} // namespace carvelle::ui
