#pragma once

#include "designer/property_rows.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace carvelle::ui {

// The value cell being edited: a line for typed rows, a list for choices and names, and the
// ellipsis button of rows that have a sub-editor.
class CellEditor final : public QWidget {
    Q_OBJECT
public:
    CellEditor(const props::PropertyRow& row, QWidget* parent);

    QString Text() const;
    // Shows a value without counting it as typed.
    void SetText(const QString& text);

    QLineEdit* Line() const { return line_; }
    QComboBox* Box() const { return box_; }
    QToolButton* Ellipsis() const { return ellipsis_; }

signals:
    // The author changed the text (rows applied on every change).
    void Typed(const QString& text);
    // The author chose a word from the list.
    void Chosen(const QString& word);
    void EllipsisPressed();
    // The focus went elsewhere, or Return was pressed: the cell is left.
    void Left();
    // Escape: the cell is closed without taking what it holds.
    void Dropped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QWidget* part);
    // Whether `widget` is a part of the cell, its drop-down list included.
    bool Holds(const QWidget* widget) const;

    QLineEdit* line_ = nullptr;
    QComboBox* box_ = nullptr;
    QToolButton* ellipsis_ = nullptr;
};

} // namespace carvelle::ui
