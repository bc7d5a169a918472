#pragma once

#include "designer/report_rows.h"
#include "item_list_buttons.h"
#include "ui/designer/actions/action_dialog.h"

#include <optional>
#include <vector>

class QTreeWidget;

namespace carvelle::ui {

// "ListView Column Editor" and "Status Bar Panels Editor": rows of caption, alignment and width.
class TReportRowsForm final : public ActionDialog {
public:
    enum class Edits { Columns, Panels };
    TReportRowsForm(QWidget* parent, Edits edits, std::vector<props::ReportRow> rows);

    // The rows as edited, and for each the index of the row it was loaded as (or more than the
    // loaded count for a new one); write back only when ChangedAndAccepted().
    const std::vector<props::ReportRow>& Rows() const { return rows_; }
    const std::vector<std::size_t>& Origins() const { return origins_; }

    QTreeWidget* List() const { return list_; }
    QLineEdit* CaptionEdit() const { return caption_; }
    QComboBox* AlignmentBox() const { return alignment_; }
    QLineEdit* WidthEdit() const { return width_; }
    const ItemListButtons& Buttons() const { return buttons_; }

protected:
    bool Commit() override { return true; }

private:
    void Fill(std::optional<std::size_t> selected);
    void ShowSelected();
    std::optional<std::size_t> Selected() const;
    void ShowRow(std::size_t index);

    Edits edits_;
    std::vector<props::ReportRow> rows_;
    std::vector<std::size_t> origins_;
    QTreeWidget* list_;
    QLineEdit* caption_;
    QComboBox* alignment_;
    QLineEdit* width_;
    ItemListButtons buttons_;
};

} // namespace carvelle::ui
