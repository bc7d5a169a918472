#pragma once

#include "objects/items.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The rows of the list-view column editor and the status-bar panel editor.
namespace carvelle::props {

struct ReportRow {
    std::string Caption;
    std::string Alignment = "Left"; // "Left", "Center" or "Right"
    std::int32_t Width = 100;
    bool operator==(const ReportRow&) const = default;
};

inline constexpr std::int32_t kReportWidthMinimum = 1;
inline constexpr std::int32_t kReportWidthMaximum = 9999;

// The words of the alignment drop-down, in its order.
const std::vector<std::string>& AlignmentWords();
// Stored alignment 0 left, 1 right, 2 centre, and back: "Right" and "Center" are right and
// centre, every other word left.
std::string AlignmentWord(std::uint8_t alignment);
std::uint8_t AlignmentOfWord(const std::string& word);

ReportRow NewColumnRow();
ReportRow NewPanelRow();

std::vector<ReportRow> RowsOfColumns(const std::vector<ListColumn>& columns);
std::vector<ReportRow> RowsOfPanels(const std::vector<StatusPanel>& panels);
// One column per row. Rows that stand for existing columns keep those columns' other fields
// (automatic size, image, limits, tag), so an edit loses nothing the editor does not show.
std::vector<ListColumn> ColumnsOfRows(const std::vector<ReportRow>& rows,
                                      const std::vector<ListColumn>& former,
                                      const std::vector<std::size_t>& origins);
std::vector<StatusPanel> PanelsOfRows(const std::vector<ReportRow>& rows);

// Typed width text: digits only, at most four, within 1-9999; none otherwise.
std::optional<std::int32_t> ReportWidthOfText(const std::string& text);

} // namespace carvelle::props
