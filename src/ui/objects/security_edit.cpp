#include "security_edit.h"

#include "ui/common/model_conversion.h"

#include <QValidator>

namespace carvelle::ui {

namespace {

constexpr std::uint8_t kUpperCase = 1;
constexpr std::uint8_t kLowerCase = 2;

// Turns every entry, typed or pasted, into one letter case.
class LetterCaseValidator final : public QValidator {
public:
    LetterCaseValidator(bool upper, QObject* parent) : QValidator(parent), upper_(upper) {}

    State validate(QString& input, int&) const override {
        input = upper_ ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    bool upper_;
};

} // namespace

SecurityEdit::SecurityEdit(const kinds::Edit& edit, QWidget* parent) : QLineEdit(parent) {
    QString text = ToQString(edit.Text);
    if (edit.CharCase == kUpperCase || edit.CharCase == kLowerCase) {
        const bool upper = edit.CharCase == kUpperCase;
        setValidator(new LetterCaseValidator(upper, this));
        text = upper ? text.toUpper() : text.toLower();
    }
    setText(text);
}

} // namespace carvelle::ui
