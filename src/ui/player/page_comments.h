#pragma once

#include "objects/object_record.h"

#include <string>
#include <vector>

class QStatusBar;
class QWidget;

namespace carvelle::ui {

// The comments of a page's objects while the pointer is over them: the text in its viewer
// (status-bar panel "StatusBar[n]" or a text object of that name), whose own text comes back
// when the pointer leaves, and the graphic comment in the Image object it names.
class PageComments {
public:
    PageComments(QStatusBar& statusBar, const std::vector<TAutoObject>& objects,
                 const std::vector<QWidget*>& controls);

    // Forgets the saved texts; after the objects were built again.
    void Reset();
    void Show(std::size_t index);
    void Hide(std::size_t index);

private:
    struct Viewer;
    Viewer FindViewer(const std::string& name) const;
    QWidget* FindControl(const std::string& name, bool (*fits)(QWidget*)) const;

    QStatusBar& statusBar_;
    const std::vector<TAutoObject>& objects_;
    const std::vector<QWidget*>& controls_;
    std::vector<std::string> saved_;
};

} // namespace carvelle::ui
