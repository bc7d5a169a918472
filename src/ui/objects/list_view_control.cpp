/*
 * ListViewControl wraps a QListView or a QTreeView chosen by MakeView from the stored view style,
 * both fed from one QStandardItemModel. BuildListIcons rebuilds that model from items_ and links_:
 * one icon per item, the row order, the report cells and the column headers. ShowItems replaces
 * the items when a paired tree view shows a node, and ClickedCommand either asks that tree to
 * select a linked node or returns the selected item's command. Each row carries its item's index
 * under kItemRole, so sorting never breaks the mapping from rows back to items.
 */
#include "list_view_control.h"

#include "item_rows.h"
#include "list_box_control.h"
#include "tree_view_control.h"
#include "ui/common/model_conversion.h"
#include "ui/common/transparent_picture.h"
#include "view_look.h"
#include "viewport_mouse.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <numeric>

namespace carvelle::ui {

namespace {

// Holds each row's index into items_, which differs from the row number once the rows are sorted.
constexpr int kItemRole = Qt::UserRole + 1;

// Values of the stored ViewStyle byte: only 3 gets a QTreeView, every other value a QListView.
enum ViewStyle : std::uint8_t { IconStyle = 0, SmallIconStyle = 1, ListStyle = 2, ReportStyle = 3 };

// A view that reports a left click inside it, after handling it, and Enter or Space.
template <typename View> class ClickingView final : public View {
public:
    ClickingView(std::function<void()> click, QWidget* parent)
        : View(parent), click_(std::move(click)) {}

protected:
    // The base handler runs first so the selection is up to date when click_ reads it; a release
    // outside the viewport reports nothing.
    void mouseReleaseEvent(QMouseEvent* event) override {
        View::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton &&
            this->viewport()->rect().contains(event->position().toPoint())) {
            click_();
        }
    }
    // Click keys stop here and never reach the view's own key handling.
    void keyPressEvent(QKeyEvent* event) override {
        if (IsClickKey(event->key())) {
            click_();
            return;
        }
        View::keyPressEvent(event);
    }

private:
    std::function<void()> click_;
};

QAbstractItemView* MakeView(const kinds::ListView& model, QSize iconSize,
                            std::function<void()> click, QWidget* parent) {
    // The report is a QTreeView without root decoration or expanding, so it shows a flat table
    // with a header.
    if (model.ViewStyle == ReportStyle) {
        auto* report = new ClickingView<QTreeView>(std::move(click), parent);
        report->setRootIsDecorated(false);
        report->setItemsExpandable(false);
        report->setUniformRowHeights(true);
        report->setAllColumnsShowFocus(model.ReportRowSelect);
        report->setIconSize(iconSize);
        return report;
    }
    auto* list = new ClickingView<QListView>(std::move(click), parent);
    list->setIconSize(iconSize);
    // The non-report styles are set up by ApplyListViewStyle, with the icon size applied first.
    ApplyListViewStyle(*list, model.ViewStyle);
    return list;
}

} // namespace

// The click lambda only captures this; it runs later, once the control is fully built. links_
// starts with one null link per stored item.
ListViewControl::ListViewControl(const kinds::ListView& model, QWidget* parent)
    : QWidget(parent), model_(model), itemsModel_(new QStandardItemModel(this)),
      view_(MakeView(
          model,
          QSize(std::max(1, IconExtent(model.IconWidth)),
                std::max(1, IconExtent(model.IconHeight))),
          [this] { ReportClick(); }, this)),
      items_(model.Items), links_(model.Items.size(), nullptr) {
    // model_ keeps the stored style, colour, sort and columns that BuildListIcons reads; its own
    // copy of the items is dropped because items_ holds them.
    model_.Items.clear();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setModel(itemsModel_);
    ViewLook look;
    look.HotTrack = model.HotTrack;
    look.HotTrackStyles = model.HotTrackStyles;
    // Grid lines are drawn only in the report style, whatever the stored flag says.
    look.GridLines = model.ReportGridLines && model.ViewStyle == ReportStyle;
    look.RowSelect = model.ReportRowSelect;
    look.HideSelection = model.HideSelection;
    ApplyViewLook(*view_, look);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setFocusPolicy(Qt::ClickFocus);
    // Focus given to the control goes on to the view.
    setFocusProxy(view_);
    // Both views MakeView creates are item views and so frames, so the border is applied in every
    // style.
    if (auto* frame = qobject_cast<QFrame*>(view_)) {
        frame->setFrameShape(model.Border != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
    }
    setFont(ToQFont(model.Font));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, ToQColor(model.Color));
    palette.setColor(QPalette::Text, ToQColor(model.Font.Color));
    setPalette(palette);
    RelayViewportMouse(*view_, *this); // the page plays the object's mouse sounds
    BuildListIcons();
}

bool ListViewControl::event(QEvent* event) {
    return EndRelayedMouse(event) || QWidget::event(event);
}

void ListViewControl::ShowItems(std::vector<TListBoxItem> items, std::vector<const TreeNode*> links,
                                TreeViewControl* tree) {
    items_ = std::move(items);
    links_ = std::move(links);
    // links_ is padded with nulls or cut to the length of items_, so indexing it by item stays in
    // range in BuildListIcons and ClickedCommand.
    links_.resize(items_.size(), nullptr);
    // tree_ is a QPointer, so it reads as null once that tree is destroyed.
    tree_ = tree;
    BuildListIcons();
}

void ListViewControl::BuildListIcons() {
    // clear also drops the column count and header data, which are set again below.
    itemsModel_->clear();
    icons_.clear();
    const QSize size = view_->iconSize();
    const QColor fill = ToQColor(model_.Color);
    const std::vector<ListColumn>& columns = model_.ReportColumns;
    const bool report = model_.ViewStyle == ReportStyle;
    // A report gets one column per stored column, and at least one so its captions still show; the
    // other styles use one column.
    itemsModel_->setColumnCount(report ? static_cast<int>(std::max<std::size_t>(1, columns.size()))
                                       : 1);
    // Items without a picture share one frame bitmap.
    const QImage frame = ListItemIcon(QImage(), size, fill);
    // An item without a picture of its own takes the linked tree node's icon; icons_ ends with one
    // entry per item, in item order.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        QImage picture = DecodeTransparentPicture(items_[i].Icon);
        if (picture.isNull() && links_[i]) {
            picture = DecodeTransparentPicture(links_[i]->Item.Icon);
        }
        icons_.push_back(picture.isNull() ? frame : ListItemIcon(picture, size, fill));
    }
    // Sorted by text when the stored sort type asks for it; the data sort has nothing to
    // compare and keeps the order.
    std::vector<std::size_t> order(items_.size());
    std::iota(order.begin(), order.end(), 0);
    if (model_.SortType >= 2) {
        // stable_sort keeps items with equal captions in stored order: captions "b", "a", "b" give
        // the order 1, 0, 2.
        std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            return QString::localeAwareCompare(ToQString(items_[a].Caption),
                                               ToQString(items_[b].Caption)) < 0;
        });
    }
    // One insertion for the whole list: the view lays its items out once, not once per item.
    QList<QStandardItem*> captions;
    std::vector<QList<QStandardItem*>> cells;
    for (const std::size_t i : order) {
        QList<QStandardItem*> row;
        auto* first =
            new QStandardItem(QIcon(QPixmap::fromImage(icons_[i])), ToQString(items_[i].Caption));
        // The row remembers its item, which ItemOfRow and SelectedItem read back.
        first->setData(static_cast<int>(i), kItemRole);
        row.push_back(first);
        if (report) {
            // Lines are split on CRLF, keeping empty ones, so a blank cell keeps the later cells
            // in their own columns.
            const QStringList lines =
                ToQString(items_[i].SubItemsText).split(QStringLiteral("\r\n"), Qt::KeepEmptyParts);
            // Cells only for the lines there are, so a record of many columns and items
            // costs no more than its own size.
            for (qsizetype line = 0;
                 line < lines.size() && static_cast<std::size_t>(line) + 1 < columns.size();
                 ++line) {
                row.push_back(new QStandardItem(lines[line]));
            }
            for (std::size_t c = 0; c < static_cast<std::size_t>(row.size()); ++c) {
                row[static_cast<qsizetype>(c)]->setTextAlignment(
                    ToQtAlignment(columns[c].Alignment) | Qt::AlignVCenter);
            }
        }
        // Column 0 items are appended in one call; the other cells are placed after their rows
        // exist.
        captions.push_back(row.front());
        cells.push_back(std::move(row));
    }
    itemsModel_->invisibleRootItem()->appendRows(captions);
    for (std::size_t r = 0; r < cells.size(); ++r) {
        for (qsizetype c = 1; c < cells[r].size(); ++c) {
            // Model row r is the r-th entry of order, so cells[r] lands in the row its caption
            // went to.
            itemsModel_->setItem(static_cast<int>(r), static_cast<int>(c), cells[r][c]);
        }
    }
    auto* reportView = qobject_cast<QTreeView*>(view_);
    // Headers and widths apply only to the report view.
    if (!reportView) {
        return;
    }
    // A report without columns shows its captions without a header.
    reportView->setHeaderHidden(columns.empty());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const ListColumn& column = columns[c];
        const int section = static_cast<int>(c);
        itemsModel_->setHeaderData(section, Qt::Horizontal, ToQString(column.Caption));
        itemsModel_->setHeaderData(
            section, Qt::Horizontal,
            QVariant::fromValue(ToQtAlignment(column.Alignment) | Qt::AlignVCenter),
            Qt::TextAlignmentRole);
        // A header icon is one of the item icons, picked by ImageIndex; an index outside icons_
        // gives none.
        if (column.ImageIndex >= 0 && static_cast<std::size_t>(column.ImageIndex) < icons_.size()) {
            itemsModel_->setHeaderData(
                section, Qt::Horizontal,
                QIcon(QPixmap::fromImage(icons_[static_cast<std::size_t>(column.ImageIndex)])),
                Qt::DecorationRole);
        }
        QHeaderView* header = reportView->header();
        // The last section is not stretched so the stored widths stay as given.
        header->setStretchLastSection(false);
        if (column.AutoSize) {
            header->setSectionResizeMode(section, QHeaderView::Stretch);
        } else if (column.Width < 0) {
            reportView->resizeColumnToContents(section);
        } else {
            // The stored width is capped at 10000 and at a positive MaxWidth, then raised to
            // MinWidth, so MinWidth wins a conflict. Example: Width 50000, MaxWidth 300, MinWidth
            // 80 gives 300; Width 40, MinWidth 80 gives 80.
            int width = std::min(column.Width, 10000);
            if (column.MaxWidth > 0) {
                width = std::min(width, column.MaxWidth);
            }
            header->resizeSection(section, std::max(width, std::max(0, column.MinWidth)));
        }
    }
}

int ListViewControl::ItemOfRow(int row) const {
    // A row outside the model gives an invalid index, whose empty data converts to 0.
    return itemsModel_->index(row, 0).data(kItemRole).toInt();
}

QImage ListViewControl::ItemIcon(std::size_t item) const {
    // An item outside icons_ gives a null image.
    return item < icons_.size() ? icons_[item] : QImage();
}

const TreeNode* ListViewControl::LinkOf(std::size_t item) const {
    return item < links_.size() ? links_[item] : nullptr;
}

int ListViewControl::SelectedItem() const {
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    // The item comes from the row's role, not its row number, so sorted rows still map correctly.
    return rows.isEmpty() ? -1 : rows.first().data(kItemRole).toInt();
}

// With nothing selected the control's own command runs. A linked item, while the tree still
// exists, selects its node instead of running anything, and any other item runs its own command.
std::optional<TCommand> ListViewControl::ClickedCommand(const TCommand& own) {
    const int selected = SelectedItem();
    if (selected < 0 || static_cast<std::size_t>(selected) >= items_.size()) {
        return own;
    }
    const auto item = static_cast<std::size_t>(selected);
    // Once the tree is gone a linked item runs its own command.
    if (links_[item] && tree_) {
        tree_->SelectNode(links_[item]); // refills this list with the node's own items
        return std::nullopt;
    }
    return items_[item].Command;
}

} // namespace carvelle::ui
