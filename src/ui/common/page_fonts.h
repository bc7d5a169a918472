#pragma once

#include <QFont>
#include <QString>

namespace carvelle::ui {

// The one place a font family a page names becomes a Qt font, for the player, the page
// renderer, the designer's canvas and every preview (ToQFont and EffectFont start here): a
// family this system lacks ("Arial" on Linux) is drawn with the face the system's font
// configuration puts in its place, whichever of our windows asks first, rather than with
// whatever Qt falls back to in that process.
QFont FamilyFont(const QString& family);

} // namespace carvelle::ui
