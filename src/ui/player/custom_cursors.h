#pragma once

#include <QCursor>

#include <string>

class QWidget;

namespace carvelle::ui {

// The run's custom cursors: each cursor file is loaded once, whatever the letter case of its
// name, and numbered 1, 2, 3, ... in the order of first use. Animated cursors (.ani) step
// through their frames with their own timing on every widget that shows them.
class CustomCursors {
public:
    // The number of the cursor file (relative to the project folder), or -1 when it cannot be
    // loaded.
    static int Load(const std::string& projectFolder, const std::string& file);
    // The cursor as it shows now (an animated one: its current frame).
    static QCursor Cursor(int number);
    // Gives the widget the cursor, and keeps an animated one moving on it.
    static void Apply(QWidget& widget, int number);
    static bool IsAnimated(int number);
    // The designer starts again from 1 before previewing a page.
    static void Clear();
};

} // namespace carvelle::ui
