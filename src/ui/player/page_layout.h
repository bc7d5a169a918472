#pragma once

#include "objects/control_align.h"

#include <QScrollArea>

#include <unordered_map>
#include <vector>

namespace carvelle::ui {

// Panel1: the scroll box that holds a page's objects on a surface that scrolls. Aligned objects
// take their strips of the surface, again at every resize; the surface is at least the visible
// area and grows to reach every unaligned object, so scroll bars show only when one lies beyond.
class PageScrollBox final : public QScrollArea {
    Q_OBJECT
public:
    explicit PageScrollBox(QWidget* parent);

    QWidget* Surface() const { return surface_; }
    // The picture under the objects: it always covers the whole surface.
    void SetBackdrop(QWidget* backdrop);
    // The objects in list order with their stored alignments; lays them out at once.
    void SetObjects(std::vector<QWidget*> controls, std::vector<ControlAlign> aligns);
    // Forgets the objects before they are released.
    void ClearObjects();
    // Runs by itself on resizes, and when an object is shown, hidden or sizes itself.
    void Relayout();

protected:
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOutOnce();
    AlignedControl Current(std::size_t index) const;
    // Whether the control's change since the last layout can move another control or resize
    // the surface; one that cannot is only noted, so showing a page of many objects (each
    // sending its pending resize and show) stays linear in their number.
    bool ChangesLayout(std::size_t index);

    QWidget* surface_;
    QWidget* backdrop_ = nullptr;
    std::vector<QWidget*> controls_;
    std::vector<ControlAlign> aligns_;
    std::unordered_map<const QObject*, std::size_t> indexOf_;
    std::vector<AlignedControl> laid_; // every control as the last layout left it
    ControlsExtent extent_;
    bool laying_ = false;
    bool again_ = false;
};

} // namespace carvelle::ui
