/*
 * Builds a one-button-high strip of checkable tool buttons in a single exclusive button group.
 * First comes a hand-drawn pointer "Select" button with id -1, then one button per kEntries row
 * with the entry's kind as its id, so the group's checked id is the kind to insert. The strip sits
 * in a scroll area with both scroll bars turned off. The arrow buttons on either side move its
 * horizontal bar by kScrollStep pixels per click, repeating while held. Turning insertion off
 * disables the kind buttons and puts the palette back on Select.
 */
#include "object_palette.h"

#include "kind_icons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace carvelle::ui {

namespace {

// The hint is the button's tooltip and name; the kind is both its button-group id and the number
// ObjectKindImage draws the icon from.
struct PaletteEntry {
    const char* hint;
    std::uint8_t kind;
};

// FadeLabel (5) and ShellComboBox (24) have no button.
constexpr PaletteEntry kEntries[] = {
    {"Add Button", 0},     {"Add ImageButton", 1},    {"Add Shape", 19},
    {"Add Image", 2},      {"Add SimpleText", 17},    {"Add Label", 3},
    {"Add Link", 4},       {"Add Text", 6},           {"Add ScrollText", 7},
    {"Add ListBox", 20},   {"Add DropDownList", 21},  {"Add ListView", 22},
    {"Add TreeView", 23},  {"Add ShellListView", 26}, {"Add ShellTreeView", 25},
    {"Add TextBox", 8},    {"Add RichText", 9},       {"Add Explorer", 11},
    {"Add Flash", 18},     {"Add AVI", 10},           {"Add MediaPlayer", 12},
    {"Add SlideShow", 13}, {"Add Edit", 14},          {"Add RadioButton", 15},
    {"Add CheckBox", 16},
};

constexpr int kButtonSize = 28;

// The hint becomes the tooltip, accessible name and object name at once; Button() later finds
// buttons by comparing tooltips with it.
QToolButton* PaletteButton(const QString& hint, const QIcon& icon, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setObjectName(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFixedSize(kButtonSize, kButtonSize);
    return button;
}

QToolButton* ScrollArrow(const QString& name, Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setAutoRaise(true);
    button->setFixedWidth(16);
    return button;
}

} // namespace

ObjectPalette::ObjectPalette(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ObjectPalette"));
    setAccessibleName(QStringLiteral("Object Palette"));
    // The row is created without a parent; setWidget below places it inside the scroll area.
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(1);
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);

    // The painter lives in its own block so it has finished drawing before the pixmap is turned
    // into an icon.
    QPixmap pointer(16, 16);
    pointer.fill(Qt::transparent);
    {
        QPainter painter(&pointer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawPolygon(
            QPolygonF({QPointF(4, 1), QPointF(4, 13), QPointF(7, 10), QPointF(9.5, 15),
                       QPointF(11, 14), QPointF(8.5, 9), QPointF(12.5, 9)}));
    }
    select_ = PaletteButton(QStringLiteral("Select"), QIcon(pointer), row);
    select_->setChecked(true);
    // Select starts checked and the group is exclusive, so ChosenKind reports -1 until a kind
    // button is pressed.
    group_->addButton(select_, -1);
    rowLayout->addWidget(select_);
    for (const PaletteEntry& entry : kEntries) {
        QToolButton* button = PaletteButton(QString::fromLatin1(entry.hint),
                                            QIcon(ObjectKindImage(entry.kind, 20)), row);
        group_->addButton(button, entry.kind);
        rowLayout->addWidget(button);
        kinds_.push_back(button);
    }

    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("PaletteScroll"));
    area_->setAccessibleName(QStringLiteral("Object Palette Buttons"));
    area_->setWidget(row);
    area_->setFrameShape(QFrame::NoFrame);
    // With both bars off, only the arrow buttons scroll the strip. The fixed height equal to the
    // button size keeps it to a single row.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setFixedHeight(kButtonSize);
    area_->horizontalScrollBar()->setSingleStep(kScrollStep);

    auto* left = ScrollArrow(QStringLiteral("Scroll Left"), Qt::LeftArrow, this);
    auto* right = ScrollArrow(QStringLiteral("Scroll Right"), Qt::RightArrow, this);
    left->setAutoRepeat(true);
    right->setAutoRepeat(true);
    connect(left, &QToolButton::clicked, this, [this] { Scroll(-1); });
    connect(right, &QToolButton::clicked, this, [this] { Scroll(1); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(left);
    layout->addWidget(area_, 1);
    layout->addWidget(right);
    setMinimumWidth(200);
}

// Select is checked first, then kinds_ in kEntries order. nullptr is returned when no tooltip
// matches.
QToolButton* ObjectPalette::Button(const QString& hint) const {
    if (hint == select_->toolTip()) {
        return select_;
    }
    for (QToolButton* button : kinds_) {
        if (button->toolTip() == hint) {
            return button;
        }
    }
    return nullptr;
}

int ObjectPalette::ChosenKind() const {
    return group_->checkedId();
}

void ObjectPalette::SetInsertEnabled(bool enabled) {
    for (QToolButton* button : kinds_) {
        button->setEnabled(enabled);
    }
    // Checking Select unchecks any kind button that was down, through the group's exclusivity, so
    // ChosenKind returns -1 while insertion is off.
    if (!enabled) {
        select_->setChecked(true);
    }
}

// setValue clamps to the bar's range, so scrolling stops at either end. For example, value 70 with
// Scroll(-3) gives 70 - 105 = -35, which clamps to 0.
void ObjectPalette::Scroll(int steps) {
    QScrollBar* bar = area_->horizontalScrollBar();
    bar->setValue(bar->value() + steps * kScrollStep);
}

int ObjectPalette::ScrollOffset() const {
    return area_->horizontalScrollBar()->value();
}

} // namespace carvelle::ui
