/*
 * Builds the in-place editor of one property grid value cell from its row's kind. Choice, boolean
 * and name-list rows get a drop-down list; all other rows get a frameless text field, read-only
 * unless the row accepts typing. Rows with a sub-editor also get an ellipsis button. Edits are
 * reported as signals: Typed, Chosen, EllipsisPressed, Left and Dropped. An event filter on the
 * inner widgets supplies the keyboard and focus handling, and SetText shows a value without
 * emitting anything.
 */
#include "cell_editor.h"

#include "ui/common/model_conversion.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace carvelle::ui {

using props::RowKind;

namespace {

// These are the row kinds edited through a sub-editor, and so the ones that get the ellipsis
// button.
bool HasEllipsis(const props::PropertyRow& row) {
    switch (row.Kind) {
    case RowKind::Colour:
    case RowKind::Font:
    case RowKind::Picture:
    case RowKind::Editor:
    case RowKind::File:
        return true;
    default:
        return false;
    }
}

QStringList Words(const std::vector<std::string>& words) {
    QStringList list;
    for (const std::string& word : words) {
        list << ToQString(word);
    }
    return list;
}

} // namespace

CellEditor::CellEditor(const props::PropertyRow& row, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QString name = ToQString(row.Name);
    setAccessibleName(name);
    QWidget* focus = nullptr;
    if (row.Kind == RowKind::Choice || row.Kind == RowKind::Boolean ||
        row.Kind == RowKind::NameList) {
        box_ = new QComboBox(this);
        box_->addItems(Words(row.Choices));
        box_->setAccessibleName(name);
        // Name lists are editable, and NoInsert keeps typed text out of the list. Their inner line
        // edit is watched too, because key presses go to it and not to the box.
        if (row.Kind == RowKind::NameList) {
            box_->setEditable(true);
            box_->setInsertPolicy(QComboBox::NoInsert);
            connect(box_->lineEdit(), &QLineEdit::textEdited, this, &CellEditor::Typed);
            Watch(box_->lineEdit());
        }
        // An editable list reports a picked word as Typed, as if it had been typed; a fixed list
        // reports it as Chosen.
        connect(box_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
            const QString word = box_->itemText(index);
            if (box_->isEditable()) {
                emit Typed(word);
            } else {
                emit Chosen(word);
            }
        });
        focus = box_;
        layout->addWidget(box_, 1);
    } else {
        line_ = new QLineEdit(this);
        line_->setAccessibleName(name);
        line_->setFrame(false);
        // Typing in rows that only a sub-editor changes is refused.
        const bool typed = row.Kind == RowKind::Text || row.Kind == RowKind::Integer ||
                           (row.Kind == RowKind::File && row.AcceptsTyping);
        line_->setReadOnly(!typed);
        // Integer rows and rows applied on leave do not report each keystroke as Typed.
        if (typed && !row.AppliedOnLeave && row.Kind != RowKind::Integer) {
            connect(line_, &QLineEdit::textEdited, this, &CellEditor::Typed);
        }
        focus = line_;
        layout->addWidget(line_, 1);
    }
    if (HasEllipsis(row)) {
        ellipsis_ = new QToolButton(this);
        ellipsis_->setText(QStringLiteral("..."));
        ellipsis_->setAccessibleName(name + QStringLiteral(" ..."));
        // The button never takes focus, so clicking it causes no FocusOut and does not emit Left.
        ellipsis_->setFocusPolicy(Qt::NoFocus);
        connect(ellipsis_, &QToolButton::clicked, this, &CellEditor::EllipsisPressed);
        layout->addWidget(ellipsis_);
    }
    Watch(focus);
    // Focusing the cell focuses the list or the text field inside it.
    setFocusProxy(focus);
}

void CellEditor::Watch(QWidget* part) {
    part->installEventFilter(this);
}

bool CellEditor::Holds(const QWidget* widget) const {
    // The drop-down's list is a window of its own, a child of the box all the same: the walk
    // goes on past windows.
    for (; widget; widget = widget->parentWidget()) {
        if (widget == this) {
            return true;
        }
    }
    return false;
}

QString CellEditor::Text() const {
    if (box_) {
        return box_->currentText();
    }
    return line_->text();
}

void CellEditor::SetText(const QString& text) {
    // Equal text is left alone, so the cursor and the selection in the field are not disturbed.
    if (Text() == text) {
        return;
    }
    if (box_) {
        // Signals are blocked while the box changes. In a fixed list, a word it lacks gives index
        // -1, which leaves the box with no current item.
        const QSignalBlocker quiet(box_);
        const int index = box_->findText(text);
        if (box_->isEditable()) {
            box_->setEditText(text);
        } else {
            box_->setCurrentIndex(index);
        }
        return;
    }
    // setText does not emit textEdited, so a shown value is not reported as Typed.
    line_->setText(text);
}

bool CellEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        // The keyboard's way to the sub-editor: F4 or Alt+Down, and Return or Space in a
        // cell that only the sub-editor changes.
        const bool onlyEditor = line_ && line_->isReadOnly();
        // Only cells with an ellipsis button react to these keys. F4 and Alt+Down always open the
        // sub-editor; Return, Enter and Space do so only when the text field is read-only.
        if (ellipsis_ &&
            (key == Qt::Key_F4 || (key == Qt::Key_Down && press->modifiers() & Qt::AltModifier) ||
             (onlyEditor &&
              (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)))) {
            emit EllipsisPressed();
            return true;
        }
        // The key is consumed here, so the text field or list never receives it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit Left();
            return true;
        }
        if (key == Qt::Key_Escape) {
            emit Dropped();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A list popping up or a dialog opened from the cell does not leave it.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            !Holds(QApplication::focusWidget())) {
            emit Left();
        }
    }
    // FocusOut is never consumed, so the watched widget still handles it normally.
    return QWidget::eventFilter(watched, event);
}

} // namespace carvelle::ui
