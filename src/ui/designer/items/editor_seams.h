#pragma once

#include "common/values.h"

#include <functional>
#include <optional>

class QWidget;

namespace carvelle::ui {

// The designer's picture editor and font dialog as the item editors and the project options
// open them. The designer installs its own editors; tests answer instead of a person.
class EditorSeams {
public:
    // The picture chosen (empty when the author removed it), or nothing for Cancel.
    using PictureEditor =
        std::function<std::optional<Picture>(QWidget*, const Picture& current, bool iconMode)>;
    // The font chosen, or nothing for Cancel.
    using FontEditor = std::function<std::optional<Font>(QWidget*, const Font& current)>;

    static std::optional<Picture> EditPicture(QWidget* parent, const Picture& current,
                                              bool iconMode = false);
    static std::optional<Font> EditFont(QWidget* parent, const Font& current);

    // nullptr restores the plain ones: a picture file chooser and the system's font dialog.
    static void UsePictureEditor(PictureEditor editor);
    static void UseFontEditor(FontEditor editor);
};

} // namespace carvelle::ui
