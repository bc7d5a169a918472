/*
 * Builds a page's Edit as a line edit. When CharCase is 1 or 2, a validator rewrites every entry
 * to upper or lower case. A non-zero PasswordChar switches to password echo, drawn with that
 * character through a proxy style.
 */
#include "security_edit.h"

#include "ui/common/model_conversion.h"

#include <QProxyStyle>
#include <QValidator>

namespace carvelle::ui {

namespace {

constexpr std::uint8_t kUpperCase = 1;
constexpr std::uint8_t kLowerCase = 2;

// Turns every entry, typed or pasted, into one letter case.
class LetterCaseValidator final : public QValidator {
public:
    LetterCaseValidator(bool upper, QObject* parent) : QValidator(parent), upper_(upper) {}

    // Because it rewrites the input in place and always returns Acceptable, the text is converted
    // rather than keys being refused.
    State validate(QString& input, int&) const override {
        input = upper_ ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    bool upper_;
};

// Masks the entry with the author's character instead of the style's own.
class MaskStyle final : public QProxyStyle {
public:
    explicit MaskStyle(QChar mask) : mask_(mask) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_LineEdit_PasswordCharacter) {
            return mask_.unicode();
        }
        // A delay of 0 masks each character at once instead of briefly showing the last one typed.
        if (hint == SH_LineEdit_PasswordMaskDelay) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

private:
    QChar mask_;
};

} // namespace

SecurityEdit::SecurityEdit(const kinds::Edit& edit, QWidget* parent) : QLineEdit(parent) {
    QString text = ToQString(edit.Text);
    if (edit.CharCase == kUpperCase || edit.CharCase == kLowerCase) {
        const bool upper = edit.CharCase == kUpperCase;
        setValidator(new LetterCaseValidator(upper, this));
        // The validator only sees later entry, so the stored text is converted here.
        text = upper ? text.toUpper() : text.toLower();
    }
    setText(text);
    if (edit.PasswordChar != 0) {
        const QString mask = ToQString(std::string(1, static_cast<char>(edit.PasswordChar)));
        // A mask byte that converts to no character falls back to an asterisk.
        auto* style = new MaskStyle(mask.isEmpty() ? QChar(u'*') : mask.front());
        style->setParent(this);
        setStyle(style);
        setEchoMode(QLineEdit::Password);
    }
}

} // namespace carvelle::ui
