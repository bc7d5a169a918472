// Which family draws a kind's rows; every kind's rows open with its "Name".

#include "property_row_kit.h"

namespace carvelle::props {

std::vector<PropertyRow> KindRows(const RowTarget& target) {
    std::vector<PropertyRow> rows;
    // Names are not checked for uniqueness: two objects may share one.
    rows.push_back(TextRow("Name", CommandField(&TCommand::Name)));
    const std::uint8_t kind = target.Object->Kind();
    std::vector<PropertyRow> own;
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 17:
    case 19:
        own = ButtonFamilyRows(kind);
        break;
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
        own = TextFamilyRows(kind);
        break;
    case 10:
    case 11:
    case 12:
    case 13:
    case 18:
        own = MediaFamilyRows(target, kind);
        break;
    case 14:
    case 15:
    case 16:
        own = InputFamilyRows(kind);
        break;
    default:
        own = ListFamilyRows(kind);
        break;
    }
    for (PropertyRow& row : own) {
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace carvelle::props
