#pragma once

#include "page_snapshot.h"
#include "project/project_model.h"

#include <QUndoCommand>

#include <cstddef>

namespace carvelle::ui {

// What the undo steps change: the pages of the open project, by their place in the list.
class EditTarget {
public:
    virtual ~EditTarget() = default;
    // Shows the page and gives it the snapshot's content.
    virtual void RestorePage(std::size_t page, const PageSnapshot& content) = 0;
    // Puts a page back into the list at `index` with that content, and shows it.
    virtual void InsertPageAt(std::size_t index, const TAutoFormInfo& entry,
                              const PageSnapshot& content) = 0;
    virtual void RemovePageAt(std::size_t index) = 0;
};

// An edit of one page, done before it is pushed: the first redo has nothing to do. Steps
// of one run (the arrow keys held with Ctrl or Shift) merge into one.
class PageEditCommand final : public QUndoCommand {
public:
    PageEditCommand(EditTarget& target, std::size_t page, const QString& step, PageSnapshot before,
                    PageSnapshot after, int run = -1);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    EditTarget& target_;
    std::size_t page_;
    PageSnapshot before_;
    PageSnapshot after_;
    int run_;
    bool done_ = true;
};

// A page added to the list, or deleted from it with its content kept for undo.
class PageListCommand final : public QUndoCommand {
public:
    enum class Change { Add, Delete };
    PageListCommand(EditTarget& target, Change change, std::size_t index, TAutoFormInfo entry,
                    PageSnapshot content);

    void undo() override;
    void redo() override;

private:
    void Insert();
    void Remove();

    EditTarget& target_;
    Change change_;
    std::size_t index_;
    TAutoFormInfo entry_;
    PageSnapshot content_;
    bool done_ = true;
};

} // namespace carvelle::ui
