#include "agreement_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <type_traits>

namespace carvelle::ui {

namespace {

template <typename Base> constexpr bool kIsCheckBox = std::is_same_v<Base, QCheckBox>;

} // namespace

template <typename Base> void AgreementButton<Base>::paintEvent(QPaintEvent* event) {
    if (!wordWrap_) {
        Base::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    const QString caption = option.text;
    // The box (and its focus frame) as the style draws it, then the caption wrapped beside it.
    option.text.clear();
    painter.drawControl(kIsCheckBox<Base> ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, option);
    option.text = caption;
    const QRect beside = this->style()->subElementRect(
        kIsCheckBox<Base> ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option,
        this);
    const int flags = static_cast<int>(QStyle::visualAlignment(option.direction,
                                                               Qt::AlignLeft | Qt::AlignVCenter)) |
                      Qt::TextWordWrap | Qt::TextShowMnemonic;
    painter.drawItemText(beside, flags, option.palette, this->isEnabled(), caption,
                         QPalette::WindowText);
}

template <typename Base> bool AgreementButton<Base>::hitButton(const QPoint& at) const {
    // The widget takes only the box and the first line of its caption.
    return wordWrap_ ? this->rect().contains(at) : Base::hitButton(at);
}

template class AgreementButton<QCheckBox>;
template class AgreementButton<QRadioButton>;

} // namespace carvelle::ui
