#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QTextEdit;

namespace carvelle::ui {

// "What's New?": the program folder's "Tips.rtf", read-only, with "Show this on startup".
class TTipsForm final : public QDialog {
    Q_OBJECT
public:
    TTipsForm(const QString& tipsFile, bool offerCheckBox, QWidget* parent = nullptr);
    // The user turned "Show this on startup" off while the window was open.
    bool StopShowing() const { return clicked_ && !Shows(); }
    bool Shows() const;
    QCheckBox* CheckBox() const { return check_; }
    QTextEdit* Text() const { return text_; }

private:
    QTextEdit* text_;
    QCheckBox* check_;
    bool clicked_ = false;
};

// Shows "What's New?" when the program folder has "Tips.rtf": from the menu always, at
// start-up only when the version seen last differs from the running one.
void ShowWhatsNew(const std::string& programFolder, const std::string& runningVersion,
                  bool atStartup, QWidget* parent);

} // namespace carvelle::ui
