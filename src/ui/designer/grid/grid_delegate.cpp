/*
 * Paints the property grid's two columns and makes editors for its value cells. Column 0 is drawn
 * by the style, with a coloured lettered icon on each block's first row; the icons are built once
 * per block. Column 1 is drawn by hand from the row's flags and kind, reading values through the
 * GridModel the delegate holds by reference. Editors are CellEditor widgets, made only for enabled
 * value cells. OnEditor lets the owner wire each editor, and setModelData passes the typed text
 * back to the model only for integer rows and rows applied on leave.
 */
#include "grid_delegate.h"

#include "cell_editor.h"
#include "grid_model.h"
#include "ui/common/model_conversion.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace carvelle::ui {

using props::Block;
using props::RowKind;

namespace {

constexpr int kIconSize = 12;

// A block's icon: its fill colour and the letter drawn on it.
struct BlockLook {
    QColor Colour;
    char Letter;
};

BlockLook LookOf(Block block) {
    switch (block) {
    case Block::Page:
        return {QColor(40, 90, 170), 'P'};
    case Block::Bars:
        return {QColor(110, 70, 160), 'M'};
    case Block::Kind:
        return {QColor(30, 130, 70), 'K'};
    case Block::Visibility:
        return {QColor(200, 140, 20), 'V'};
    case Block::Comment:
        return {QColor(60, 140, 160), 'C'};
    case Block::Sound:
        return {QColor(170, 60, 120), 'S'};
    case Block::Position:
        return {QColor(120, 120, 120), 'X'};
    case Block::Action:
        return {QColor(200, 60, 40), 'A'};
    }
    // Reached only for a value outside the listed blocks.
    return {Qt::gray, '?'};
}

QPixmap MakeBlockPixmap(Block block) {
    const BlockLook look = LookOf(block);
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(look.Colour);
    // The outline is a shade darker than the fill; the half-pixel offset lines the 1-pixel pen up
    // with whole pixels.
    painter.setPen(look.Colour.darker(140));
    painter.drawRoundedRect(QRectF(0.5, 0.5, kIconSize - 1, kIconSize - 1), 2, 2);
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kIconSize, kIconSize), Qt::AlignCenter,
                     QString(QLatin1Char(look.Letter)));
    return pixmap;
}

// Used to give white font text a darker background in PaintValue.
bool IsWhite(Colour colour) {
    return ToQColor(colour) == QColor(Qt::white);
}

} // namespace

QIcon BlockIcon(Block block) {
    // Built on the first call only: the eight icons follow the blocks' integer values 0 to 7, and
    // every call indexes the same array by the block's value.
    static const std::array<QIcon, 8> icons = [] {
        std::array<QIcon, 8> made;
        for (int i = 0; i < 8; ++i) {
            made[static_cast<std::size_t>(i)] = QIcon(MakeBlockPixmap(static_cast<Block>(i)));
        }
        return made;
    }();
    return icons[static_cast<std::size_t>(block)];
}

GridDelegate::GridDelegate(const GridModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const props::PropertyRow* row = model_.RowAt(index.row());
    if (!row) {
        return;
    }
    if (index.column() == 0) {
        QStyleOptionViewItem named(option);
        initStyleOption(&named, index);
        // Only the first row of a block gets the icon decoration.
        if (row->BlockStart) {
            named.features |= QStyleOptionViewItem::HasDecoration;
            named.icon = BlockIcon(row->RowBlock);
            named.decorationSize = QSize(kIconSize, kIconSize);
        } else {
            // Names line up whether or not their row carries the block's icon.
            named.rect.adjust(kIconSize + 4, 0, 0, 0);
        }
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &named, painter, option.widget);
        return;
    }
    // Saving and restoring keeps PaintValue's pen and font from leaking into later cells.
    painter->save();
    PaintValue(*painter, option, *row, model_.Value(index.row()));
    painter->restore();
}

void GridDelegate::PaintValue(QPainter& painter, const QStyleOptionViewItem& option,
                              const props::PropertyRow& row, const QString& text) const {
    QRect rect = option.rect;
    // A disabled row shows "Disabled" on grey instead of its value.
    if (row.Disabled) {
        painter.fillRect(rect, QColor(kDisabledGrey, kDisabledGrey, kDisabledGrey));
        QFont bold = option.font;
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(Qt::white);
        painter.drawText(rect.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("Disabled"));
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    // Selected cells use the palette's highlight colours; the font colour below is skipped for
    // them so the text stays readable.
    painter.fillRect(rect, selected ? option.palette.highlight() : option.palette.base());
    painter.setPen(selected ? option.palette.highlightedText().color()
                            : option.palette.text().color());
    painter.setFont(option.font);
    // 3 pixels of margin on the left and 2 on the right.
    rect.adjust(3, 0, -2, 0);
    if (row.Kind == RowKind::Colour && row.ColourValue) {
        if (const Colour* colour = row.ColourValue(model_.Target())) {
            // Centred vertically: in a cell 20 pixels high, the 14-pixel swatch starts 3 pixels
            // below the top, and the text then moves 18 pixels right.
            const QRect swatch(rect.left(), rect.top() + (rect.height() - kSwatchSize) / 2,
                               kSwatchSize, kSwatchSize);
            painter.fillRect(swatch, ToQColor(*colour));
            painter.save();
            painter.setPen(Qt::black);
            painter.drawRect(swatch.adjusted(0, 0, -1, -1));
            painter.restore();
            rect.adjust(kSwatchSize + 4, 0, 0, 0);
        }
    } else if (row.Kind == RowKind::Font && row.FontValue) {
        if (const carvelle::Font* font = row.FontValue(model_.Target())) {
            QFont shown = ToQFont(*font);
            // Too tall a font would spill out of its row.
            shown.setPixelSize(std::min(QFontInfo(shown).pixelSize(), rect.height() - 2));
            if (!selected) {
                // White text would vanish on the base colour, so the whole cell gets a light grey
                // background first.
                if (IsWhite(font->Color)) {
                    painter.fillRect(option.rect, QColor(192, 192, 192));
                }
                painter.setPen(ToQColor(font->Color));
            }
            painter.setFont(shown);
        }
    }
    painter.drawText(rect, Qt::AlignVCenter | Qt::AlignLeft,
                     option.fontMetrics.elidedText(text, Qt::ElideRight, rect.width() + 40));
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    const props::PropertyRow* row = model_.RowAt(index.row());
    // Only the value column of an enabled row is editable; returning null opens no editor.
    if (!row || row->Disabled || index.column() != 1) {
        return nullptr;
    }
    auto* editor = new CellEditor(*row, parent);
    // The grid's hook runs before the view fills and places the editor.
    if (OnEditor) {
        OnEditor(editor, index.row());
    }
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // Editors of any other type are left as they are.
    if (auto* cell = qobject_cast<CellEditor*>(editor)) {
        cell->SetText(model_.Value(index.row()));
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    const props::PropertyRow* row = model_.RowAt(index.row());
    auto* cell = qobject_cast<CellEditor*>(editor);
    // The other rows were applied as they changed.
    if (row && cell && (row->AppliedOnLeave || row->Kind == RowKind::Integer)) {
        // This reaches the model's setData, which hands the text to OnCommit.
        model->setData(index, cell->Text(), Qt::EditRole);
    }
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
    // The editor covers the whole cell.
    editor->setGeometry(option.rect);
}

} // namespace carvelle::ui
