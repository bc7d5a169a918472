#pragma once

class QString;
class QWidget;

namespace carvelle::ui {

// Loads a file into an object's control: through its ObjectOperations when it has them, else
// as the plain controls of the picture and text kinds take it (a picture, the text of a box,
// the lines of a caption). Other controls are left unchanged.
void LoadFileInto(QWidget* control, const QString& file);

} // namespace carvelle::ui
