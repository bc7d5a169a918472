#pragma once

#include "objects/object_record.h"

#include <vector>

class QWidget;

namespace carvelle::ui {

// Once a played page's objects exist: every tree view is paired with the list view it names
// and its first node selected; every shell tree follows into the shell list it names, and
// every shell combo box into the shell tree it names. A name that matches no object of the
// right kind is ignored. `controls` holds the control of each object, by index.
void LinkItemControls(const std::vector<TAutoObject>& objects,
                      const std::vector<QWidget*>& controls);

} // namespace carvelle::ui
