/*
 * Holds the application title in a function-local static that starts empty and is read and
 * replaced through the two functions.
 */
#include "application_title.h"

namespace carvelle::ui {

namespace {

QString& TheTitle() {
    static QString title;
    return title;
}

} // namespace

QString ApplicationTitle() {
    return TheTitle();
}

void SetApplicationTitle(const QString& title) {
    TheTitle() = title;
}

} // namespace carvelle::ui
