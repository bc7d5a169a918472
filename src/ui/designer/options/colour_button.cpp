/*
 * A push button bound to a Colour it doesn't own. It shows the colour as a 32×14 swatch icon. On a
 * click it opens TSelectColorForm on the current value, writes back any chosen colour through the
 * pointer, redraws the swatch and then calls Chosen if it is set.
 */
#include "colour_button.h"

#include "ui/common/model_conversion.h"
#include "ui/designer/grid/select_color_form.h"

#include <QPixmap>

namespace carvelle::ui {

ColourButton::ColourButton(QWidget* parent, const QString& name, Colour* field)
    : QPushButton(parent), field_(field) {
    setAccessibleName(name);
    setAutoDefault(false);
    ShowColour();
    connect(this, &QPushButton::clicked, this, [this] {
        // The designer's colour editor, so the system colours can be chosen too.
        TSelectColorForm editor(this, *field_);
        editor.exec();
        const std::optional<Colour> chosen = editor.Result();
        if (!chosen) {
            return;
        }
        *field_ = *chosen;
        ShowColour();
        if (Chosen) {
            Chosen();
        }
    });
}

void ColourButton::ShowColour() {
    QPixmap swatch(32, 14);
    swatch.fill(ToQColor(*field_));
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
}

} // namespace carvelle::ui
