#include "colour_button.h"

#include "ui/common/model_conversion.h"
#include "ui/common/picker_seam.h"

#include <QPixmap>

namespace carvelle::ui {

ColourButton::ColourButton(QWidget* parent, const QString& name, Colour* field)
    : QPushButton(parent), field_(field) {
    setAccessibleName(name);
    setAutoDefault(false);
    ShowColour();
    connect(this, &QPushButton::clicked, this, [this] {
        const std::optional<QColor> picked = PickerSeam::PickColour(this, ToQColor(*field_));
        if (!picked) {
            return;
        }
        *field_ = RgbColour(static_cast<std::uint8_t>(picked->red()),
                            static_cast<std::uint8_t>(picked->green()),
                            static_cast<std::uint8_t>(picked->blue()));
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
