#pragma once

#include <QString>

namespace carvelle::ui {

// The application title: the caption of "Show Message" boxes. It is kept apart from Qt's
// application display name, which Qt would append to every window's title, so that a page
// window's title is exactly its caption.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

} // namespace carvelle::ui
