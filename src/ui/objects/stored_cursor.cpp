/*
 * Maps the negative cursor codes stored with an object onto Qt cursor shapes, and puts the chosen
 * cursor on the control and, for scroll areas, on their viewport too.
 */
#include "stored_cursor.h"

#include <QAbstractScrollArea>
#include <QCursor>

#include <array>
#include <optional>

namespace carvelle::ui {

namespace {

// Codes -1 (none) to -22, in order.
constexpr std::array<Qt::CursorShape, 22> kShapes{
    Qt::BlankCursor,        // -1 crNone
    Qt::ArrowCursor,        // -2 crArrow
    Qt::CrossCursor,        // -3 crCross
    Qt::IBeamCursor,        // -4 crIBeam
    Qt::SizeAllCursor,      // -5 crSize
    Qt::SizeBDiagCursor,    // -6 crSizeNESW
    Qt::SizeVerCursor,      // -7 crSizeNS
    Qt::SizeFDiagCursor,    // -8 crSizeNWSE
    Qt::SizeHorCursor,      // -9 crSizeWE
    Qt::UpArrowCursor,      // -10 crUpArrow
    Qt::WaitCursor,         // -11 crHourGlass
    Qt::DragMoveCursor,     // -12 crDrag
    Qt::ForbiddenCursor,    // -13 crNoDrop
    Qt::SplitHCursor,       // -14 crHSplit
    Qt::SplitVCursor,       // -15 crVSplit
    Qt::DragCopyCursor,     // -16 crMultiDrag
    Qt::WaitCursor,         // -17 crSQLWait
    Qt::ForbiddenCursor,    // -18 crNo
    Qt::BusyCursor,         // -19 crAppStart
    Qt::WhatsThisCursor,    // -20 crHelp
    Qt::PointingHandCursor, // -21 crHandPoint
    Qt::SizeAllCursor,      // -22 crSizeAll
};

std::optional<Qt::CursorShape> ShapeOf(std::int16_t code) {
    // Accepts -1 to -22 only: -1 gives index 0 and -22 gives index 21, while 0, positive codes and
    // -23 or below give no shape.
    if (code >= 0 || code < -static_cast<int>(kShapes.size())) {
        return std::nullopt;
    }
    return kShapes[static_cast<std::size_t>(-code - 1)];
}

} // namespace

void ApplyStoredCursor(QWidget& control, std::int16_t code) {
    if (const auto shape = ShapeOf(code)) {
        // No shape means the control keeps its cursor.
        SetControlCursor(control, QCursor(*shape));
    }
}

void SetControlCursor(QWidget& control, const QCursor& cursor) {
    control.setCursor(cursor);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&control)) {
        // A scroll area's viewport shows its own cursor over the contents, so it is set as well.
        area->viewport()->setCursor(cursor);
    }
}

} // namespace carvelle::ui
