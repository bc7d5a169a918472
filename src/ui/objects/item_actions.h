#pragma once

#include "objects/command.h"

#include <functional>
#include <optional>

class QWidget;

namespace carvelle::ui {

// A control whose items carry their own actions: list boxes, drop-down lists, list and tree
// views (and the shell combo box, whose folders run the object's action). It reports its
// clicks itself (a row clicked or chosen, Enter or Space), since a press that only opens a
// drop-down or expands a node is no click; the page then asks it which action the click runs.
class ItemActions {
public:
    // The action a click runs now: the chosen item's, the object's own (`own`) where the kind
    // falls back to it, or none.
    virtual std::optional<TCommand> ClickedCommand(const TCommand& own) = 0;

    void SetClickHandler(std::function<void()> handler) { clicked_ = std::move(handler); }

    static ItemActions* Of(QWidget* control);

protected:
    ~ItemActions() = default;
    void ReportClick() {
        if (clicked_) {
            clicked_();
        }
    }

private:
    std::function<void()> clicked_;
};

} // namespace carvelle::ui
