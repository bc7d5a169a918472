#pragma once

class QWidget;

namespace carvelle::ui {

// The bar of play and step buttons along the bottom of a media player or a slide show, filled
// with the button face. The bar is not the object: a press on it, on its panels or on a
// disabled button stays there and runs no object action.
QWidget* NewControlBar(QWidget* owner);

} // namespace carvelle::ui
