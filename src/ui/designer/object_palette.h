#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

class QButtonGroup;
class QScrollArea;
class QToolButton;

namespace carvelle::ui {

// The row of object buttons on the tool bar: "Select" and one button per kind that can be
// inserted, one down at a time; the arrows scroll it 35 pixels a step.
class ObjectPalette final : public QWidget {
    Q_OBJECT
public:
    explicit ObjectPalette(QWidget* parent = nullptr);

    QToolButton* Button(const QString& hint) const;
    QToolButton* SelectButton() const { return select_; }
    // The kind whose button is down, or -1 for "Select".
    int ChosenKind() const;
    // Kind buttons work once objects can be placed on the surface.
    void SetInsertEnabled(bool enabled);
    void Scroll(int steps);
    int ScrollOffset() const;

    static constexpr int kScrollStep = 35;

private:
    QScrollArea* area_;
    QButtonGroup* group_;
    QToolButton* select_;
    std::vector<QToolButton*> kinds_;
};

} // namespace carvelle::ui
