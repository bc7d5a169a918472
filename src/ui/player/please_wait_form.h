#pragma once

#include "platform/shell.h"

#include <QDialog>
#include <QTimer>

class QLabel;

namespace carvelle::ui {

// A small "Please Wait..." window that starts a program once it is shown and stays up,
// modally, until the program has ended.
class TDoInstShellExecForm final : public QDialog {
    Q_OBJECT
public:
    TDoInstShellExecForm(ShellRequest request, QWidget* parent = nullptr);

    int Result() const { return result_; }
    bool Done() const { return done_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void Timer1Timer();

    ShellRequest request_;
    QLabel* label1_;
    QTimer timer1_;
    int result_ = ShellResult::OperationFailed;
    bool done_ = false;
};

// Runs the request behind the "Please Wait..." window; the shell's result code (33 once the
// program has ended).
int RunWithPleaseWait(const ShellRequest& request, QWidget* parent = nullptr);

} // namespace carvelle::ui
