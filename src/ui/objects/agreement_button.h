#pragma once

#include <QCheckBox>
#include <QRadioButton>

namespace carvelle::ui {

// The RadioButton and CheckBox objects. The widgets draw their caption on one line; an object
// that asks for word wrap has its caption wrapped to the space beside the box, centred
// upright, and the whole control takes the click, as a long agreement text needs.
template <typename Base> class AgreementButton final : public Base {
public:
    AgreementButton(const QString& caption, bool wordWrap, QWidget* parent)
        : Base(caption, parent), wordWrap_(wordWrap) {}

    bool WordWrap() const { return wordWrap_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& at) const override;

private:
    bool wordWrap_;
};

extern template class AgreementButton<QCheckBox>;
extern template class AgreementButton<QRadioButton>;

} // namespace carvelle::ui
