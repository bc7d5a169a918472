/*
 * Loads a file into a control by the first path it supports, trying in turn its ObjectOperations,
 * an image control, a simple caption and a plain text box. Of finds the operations through
 * dynamic_cast on the widget.
 */
#include "load_file_into.h"

#include "object_controls.h"
#include "object_operations.h"
#include "ui/common/text_file.h"

#include <QPlainTextEdit>

namespace carvelle::ui {

ObjectOperations* ObjectOperations::Of(QWidget* control) {
    return dynamic_cast<ObjectOperations*>(control);
}

void LoadFileInto(QWidget* control, const QString& file) {
    if (ObjectOperations* operations = ObjectOperations::Of(control)) {
        operations->LoadFile(file);
    } else if (auto* image = qobject_cast<ImageControl*>(control)) {
        image->LoadPictureFile(file);
    } else if (auto* caption = qobject_cast<SimpleTextControl*>(control)) {
        if (std::optional<QString> text = ReadTextFile(file)) {
            // One trailing newline is dropped so a caption from a file ending in a line break
            // shows no empty last line.
            if (text->endsWith(QLatin1Char('\n'))) {
                text->chop(1);
            }
            caption->setText(*text);
        }
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(control)) {
        // A file that cannot be read leaves the box's text unchanged.
        if (const std::optional<QString> text = ReadTextFile(file)) {
            box->setPlainText(*text);
        }
    }
}

} // namespace carvelle::ui
