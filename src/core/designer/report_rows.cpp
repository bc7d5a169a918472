/*
 * Converts between the stored list-view columns and status-bar panels and the rows the editor
 * shows, and parses typed widths. Numeric alignments become drop-down words and back. Columns or
 * panels are turned into rows, the rows are edited, and the rows are turned back into columns or
 * panels. Columns also take an origins list, so each row can inherit the unshown fields of the
 * column it came from.
 */
#include "report_rows.h"

namespace carvelle::props {

const std::vector<std::string>& AlignmentWords() {
    static const std::vector<std::string> words{"Left", "Center", "Right"};
    return words;
}

// Any value other than 1 or 2 falls to "Left", so an unknown stored byte reads as left and is
// written back as 0.
std::string AlignmentWord(std::uint8_t alignment) {
    switch (alignment) {
    case 1:
        return "Right";
    case 2:
        return "Center";
    default:
        return "Left";
    }
}

// The match is exact and case-sensitive: "right" or any other word gives 0.
std::uint8_t AlignmentOfWord(const std::string& word) {
    if (word == "Right") {
        return 1;
    }
    return word == "Center" ? 2 : 0;
}

ReportRow NewColumnRow() {
    return {"New Column", "Left", 100};
}

ReportRow NewPanelRow() {
    return {"New Panel", "Left", 100};
}

std::vector<ReportRow> RowsOfColumns(const std::vector<ListColumn>& columns) {
    std::vector<ReportRow> rows;
    for (const ListColumn& column : columns) {
        rows.push_back({column.Caption, AlignmentWord(column.Alignment), column.Width});
    }
    return rows;
}

std::vector<ReportRow> RowsOfPanels(const std::vector<StatusPanel>& panels) {
    std::vector<ReportRow> rows;
    for (const StatusPanel& panel : panels) {
        rows.push_back({panel.Text, AlignmentWord(panel.Alignment), panel.Width});
    }
    return rows;
}

std::vector<ListColumn> ColumnsOfRows(const std::vector<ReportRow>& rows,
                                      const std::vector<ListColumn>& former,
                                      const std::vector<std::size_t>& origins) {
    std::vector<ListColumn> columns;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ListColumn column;
        // A row with no origin entry, or with an origin past the end of `former`, starts from a
        // default ListColumn. Example: 3 rows, origins {1, 0}, 2 former columns: row 0 builds on
        // former[1], row 1 on former[0], and row 2 on a default column.
        if (i < origins.size() && origins[i] < former.size()) {
            column = former[origins[i]];
        }
        column.Caption = rows[i].Caption;
        column.Alignment = AlignmentOfWord(rows[i].Alignment);
        column.Width = rows[i].Width;
        columns.push_back(std::move(column));
    }
    return columns;
}

std::vector<StatusPanel> PanelsOfRows(const std::vector<ReportRow>& rows) {
    std::vector<StatusPanel> panels;
    for (const ReportRow& row : rows) {
        StatusPanel panel;
        panel.Text = row.Caption;
        panel.Alignment = AlignmentOfWord(row.Alignment);
        panel.Width = row.Width;
        panels.push_back(std::move(panel));
    }
    return panels;
}

std::optional<std::int32_t> ReportWidthOfText(const std::string& text) {
    // The four-digit cap keeps the value at or below 9999, so no upper check is needed and the sum
    // cannot overflow. "0" and "0000" parse to 0 and fail the minimum, while "0120" gives 120.
    if (text.empty() || text.size() > 4) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < kReportWidthMinimum) {
        return std::nullopt;
    }
    return value;
}

} // namespace carvelle::props
