#pragma once

#include "actions/action_codes.h"
#include "objects/object_record.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace carvelle::ui {

// A page's objects and the control of each (by object index).
struct PageControls {
    const std::vector<TAutoObject>& Objects;
    std::function<QWidget*(std::size_t index)> ControlAt;
};

// "Play" ... "Last/Step" (codes 19-25) on every media player and slide show with that name,
// in object order, through their ObjectOperations. Always true.
bool RunTransport(const PageControls& page, ActionCode code, const std::string& name);

// "Load File with Object": the file of a load set into every object of that name whose kind
// takes files. False when the object name or the file is missing.
bool LoadFileWithObject(const PageControls& page, const std::string& projectFolder,
                        const std::string& target);

} // namespace carvelle::ui
