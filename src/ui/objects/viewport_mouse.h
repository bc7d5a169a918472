#pragma once

class QAbstractScrollArea;
class QEvent;
class QWidget;

namespace carvelle::ui {

// A text view takes the mouse on its viewport, but the page watches the view itself. Each mouse
// event of the viewport is left to the viewport (selecting and scrolling keep working) and a
// copy is posted to the view, later from the event loop, since the page may rebuild its
// controls on a click.
void RelayViewportMouse(QAbstractScrollArea& view);
// The same for a view inside a control that the page watches: copies go to `target`, an
// ancestor of the view, in its coordinates.
void RelayViewportMouse(QAbstractScrollArea& view, QWidget& target);

// Ends a mouse event that reached the view (or target) itself, after the page has seen it: the
// view's event() returns true for these.
bool EndRelayedMouse(QEvent* event);

} // namespace carvelle::ui
