#pragma once

#include <QString>

namespace carvelle::ui {

// A medium's player carries its Qt in the hidden ".carvelle" folder beside it: its run path
// already loaded the libraries from there, and this registers the compiled qt.conf lying there
// so that Qt takes its plugins, helper process and data from the same folder, not from a Qt
// the system may have of another version. Nothing happens where the folder is missing (the
// designer, a build's own programs). Made before the application object, ended after it: Qt
// would otherwise keep the registration to the end and leave it unfreed.
class CarriedQt {
public:
    CarriedQt();
    ~CarriedQt();
    CarriedQt(const CarriedQt&) = delete;
    CarriedQt& operator=(const CarriedQt&) = delete;

private:
    QString registered_;
};

} // namespace carvelle::ui
