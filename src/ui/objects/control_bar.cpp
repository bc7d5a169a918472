/*
 * Creates the bar widget for media controls, filled with the button-face colour;
 * WA_NoMousePropagation keeps mouse presses on it from reaching the owner.
 */
#include "control_bar.h"

#include "common/values.h"
#include "ui/common/model_conversion.h"

#include <QWidget>

namespace carvelle::ui {

QWidget* NewControlBar(QWidget* owner) {
    auto* bar = new QWidget(owner);
    bar->setObjectName(QStringLiteral("ControlBar"));
    QPalette face = bar->palette();
    face.setColor(QPalette::Window, ToQColor(Colours::ButtonFace));
    bar->setPalette(face);
    bar->setAutoFillBackground(true);
    bar->setAttribute(Qt::WA_NoMousePropagation);
    return bar;
}

} // namespace carvelle::ui
