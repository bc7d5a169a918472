/*
 * Shows a page and its objects in a combo box whose items carry their drawing data in custom
 * item-data roles: page flag, hidden flag, bracket text and kind number. RowAt reads those roles
 * back into a Row. PaintSelectorRow draws a Row the same way for the open list, through the
 * delegate, and for the closed box, through paintEvent. Fill rebuilds the items with signals
 * blocked and then lets ShowSelection choose the current item from the objects' Selected flags.
 * Object i is item i + 1, because item 0 is the page.
 */
#include "object_selector.h"

#include "kind_icons.h"
#include "objects/kind_blocks.h"
#include "project/project_model.h"
#include "ui/common/model_conversion.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace carvelle::ui {

namespace {

// The roles start past Qt::UserRole so they can't collide with Qt's own item roles.
enum Role { IsPageRole = Qt::UserRole + 1, HiddenRole, BracketRole, KindRole };

// These are pixel offsets from a row's left edge: page images sit at 0 and object images are
// indented by 8. Names start at 18 on the page row and at 26 on object rows. The minimum name
// widths line up the bracket text of short names.
constexpr int kObjectImageLeft = 8;
constexpr int kObjectNameLeft = 26;
constexpr int kPageNameLeft = 18;
constexpr int kObjectNameMinWidth = 50;
constexpr int kPageNameMinWidth = 58;
constexpr int kBracketGap = 12;

class SelectorDelegate final : public QStyledItemDelegate {
public:
    SelectorDelegate(ObjectSelector* selector)
        : QStyledItemDelegate(selector), selector_(selector) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect,
                          selected ? option.palette.highlight() : option.palette.base());
        PaintSelectorRow(*painter, option.rect, selector_->RowAt(index.row()), selected,
                         option.palette);
        painter->restore();
    }
    // Rows are at least 18 pixels tall, whatever the base delegate suggests.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), 18));
        return size;
    }

private:
    ObjectSelector* selector_;
};

} // namespace

void PaintSelectorRow(QPainter& painter, const QRect& rect, const ObjectSelector::Row& row,
                      bool selected, const QPalette& palette) {
    // For a short name both kinds of row put the bracket at the same x. An object named with 30 px
    // of text gets max(30, 50) = 50, so the bracket sits at 26 + 50 + 12 = 88. A page name of 40
    // px gets max(40, 58) = 58, so it sits at 18 + 58 + 12 = 88.
    const int imageLeft = rect.left() + (row.isPage ? 0 : kObjectImageLeft);
    const int nameLeft = rect.left() + (row.isPage ? kPageNameLeft : kObjectNameLeft);
    // The hidden image takes precedence over both the page image and the kind image.
    const QPixmap image = row.hidden   ? HiddenObjectImage()
                          : row.isPage ? PageKindImage(row.kind)
                                       : ObjectKindImage(row.kind);
    painter.drawPixmap(imageLeft, rect.top() + (rect.height() - image.height()) / 2, image);

    const QColor text = selected ? palette.highlightedText().color() : palette.text().color();
    painter.setPen(row.hidden ? QColor(Qt::gray) : text);
    const QFontMetrics metrics(painter.font());
    const QRect nameRect(nameLeft, rect.top(), rect.right() - nameLeft, rect.height());
    painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, row.name);

    const int nameWidth = std::max(metrics.horizontalAdvance(row.name),
                                   row.isPage ? kPageNameMinWidth : kObjectNameMinWidth);
    // Measured from the name on both rows: from the row's edge a long page name would run
    // into its own bracket.
    const int bracketLeft = nameLeft + nameWidth + kBracketGap;
    // Selected rows draw the bracket in the highlighted text colour and other rows in grey. A
    // hidden row always uses silver, even when selected.
    QColor bracketColour = selected ? text : QColor(Qt::gray);
    if (row.hidden) {
        bracketColour = QColor(192, 192, 192); // silver
    }
    painter.setPen(bracketColour);
    // The width is clamped at zero for the case where a long name pushes the bracket start past
    // the row's right edge.
    painter.drawText(
        QRect(bracketLeft, rect.top(), std::max(0, rect.right() - bracketLeft), rect.height()),
        Qt::AlignLeft | Qt::AlignVCenter, row.bracket);
}

ObjectSelector::ObjectSelector(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("ObjectSelector"));
    setAccessibleName(QStringLiteral("Object Selector"));
    setItemDelegate(new SelectorDelegate(this));
    setMinimumContentsLength(24);
}

void ObjectSelector::Fill(const TPage& page, const std::function<bool(std::size_t)>& hidden) {
    // Signals are blocked while the items are cleared and rebuilt, so listeners never see the
    // intermediate current-index changes.
    const QSignalBlocker quiet(this);
    clear();
    const QString pageKind = QString::fromLatin1(PageKindName(page.PageKind));
    addItem(ToQString(page.PageName));
    setItemData(0, true, IsPageRole);
    setItemData(0, false, HiddenRole);
    setItemData(0, QStringLiteral("[%1]").arg(pageKind), BracketRole);
    setItemData(0, page.PageKind, KindRole);
    for (std::size_t i = 0; i < page.Objects.size(); ++i) {
        const TAutoObject& object = page.Objects[i];
        // An empty hidden function leaves every object shown.
        const bool isHidden = hidden && hidden(i);
        // An unknown kind gets empty brackets, "[]".
        const QString kindName = IsKnownKind(object.Kind())
                                     ? QString::fromLatin1(KindInfoOf(object.Kind()).Name)
                                     : QString();
        QString bracket = QStringLiteral("[%1]").arg(kindName);
        if (isHidden) {
            bracket += QStringLiteral(" [Hide]");
        }
        const int row = count();
        addItem(ToQString(object.Command.Name));
        setItemData(row, false, IsPageRole);
        setItemData(row, isHidden, HiddenRole);
        setItemData(row, bracket, BracketRole);
        setItemData(row, object.Kind(), KindRole);
    }
    ShowSelection(page);
}

// If only object 2 of four is selected, count is 1 and selected is 3, so item 3 becomes current.
// With two selected the index is -1, and paintEvent then draws only the box's frame and arrow.
void ObjectSelector::ShowSelection(const TPage& page) {
    const QSignalBlocker quiet(this);
    int selected = -1;
    int count = 0;
    for (std::size_t i = 0; i < page.Objects.size(); ++i) {
        if (page.Objects[i].Selected) {
            selected = static_cast<int>(i) + 1;
            ++count;
        }
    }
    setCurrentIndex(count == 0 ? 0 : count == 1 ? selected : -1);
}

// An out-of-range index, including -1, gives a default Row: an object row, not hidden, with empty
// texts and kind 0.
ObjectSelector::Row ObjectSelector::RowAt(int index) const {
    Row row;
    if (index < 0 || index >= count()) {
        return row;
    }
    row.isPage = itemData(index, IsPageRole).toBool();
    row.hidden = itemData(index, HiddenRole).toBool();
    row.name = itemText(index);
    row.bracket = itemData(index, BracketRole).toString();
    row.kind = static_cast<std::uint8_t>(itemData(index, KindRole).toUInt());
    return row;
}

// The text and icon are cleared from the style option, so the style draws only the frame and
// arrow. The current row is then drawn into the edit-field rectangle. selected is false, so the
// closed box uses normal text colours.
void ObjectSelector::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() >= 0) {
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, this);
        PaintSelectorRow(painter, field, RowAt(currentIndex()), false, palette());
    }
}

} // namespace carvelle::ui
