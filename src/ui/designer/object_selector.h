#pragma once

#include "objects/page.h"

#include <QComboBox>

#include <functional>

namespace carvelle::ui {

// The drop-down above the property grid: the page, then every object of the page, each
// drawn with its kind's image, its name and its kind in brackets.
class ObjectSelector final : public QComboBox {
    Q_OBJECT
public:
    explicit ObjectSelector(QWidget* parent = nullptr);

    // Lists the page and its objects; `hidden(i)` tells whether object i is hidden on the
    // surface.
    void Fill(const TPage& page, const std::function<bool(std::size_t)>& hidden);
    // Shows item 0 for no selection, the object's item for one, nothing for several.
    void ShowSelection(const TPage& page);

    // What a row shows, for the delegate and for tests.
    struct Row {
        bool isPage = false;
        bool hidden = false;
        QString name;
        QString bracket;
        std::uint8_t kind = 0;
    };
    Row RowAt(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Draws one row of the selector into `rect`; `selected` rows keep their bracket text in the
// highlight colour.
void PaintSelectorRow(QPainter& painter, const QRect& rect, const ObjectSelector::Row& row,
                      bool selected, const QPalette& palette);

} // namespace carvelle::ui
