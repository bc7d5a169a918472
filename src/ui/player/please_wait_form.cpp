/*
 * A small modal, frameless, semi-transparent dialog that runs a shell request while it is shown. A
 * 10 ms single-shot timer started from showEvent calls RunAndWait, which blocks until the request
 * returns. It then stores the result, marks the dialog done and accepts it. reject does nothing
 * until the run is done, and RunWithPleaseWait shows the dialog and returns its result.
 */
#include "please_wait_form.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace carvelle::ui {

namespace {

constexpr QSize kClientSize(243, 30);
// 200 of 255, about 78 % opaque.
constexpr double kOpacity = 200.0 / 255.0;

} // namespace

TDoInstShellExecForm::TDoInstShellExecForm(ShellRequest request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), request_(std::move(request)),
      label1_(new QLabel(QStringLiteral("Please Wait..."), this)) {
    setObjectName(QStringLiteral("DoInstShellExecForm"));
    setFixedSize(kClientSize);
    setWindowOpacity(kOpacity);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont bold = label1_->font();
    bold.setBold(true);
    label1_->setFont(bold);
    label1_->move(80, 8);
    label1_->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centred on the primary screen; with no screen it keeps its default position.
        move(screen->geometry().center() - rect().center());
    }
    timer1_.setSingleShot(true);
    // The run is started from the event loop after the show, not inside showEvent.
    timer1_.setInterval(10);
    connect(&timer1_, &QTimer::timeout, this, &TDoInstShellExecForm::Timer1Timer);
}

void TDoInstShellExecForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Showing the dialog again after the run does not start the request a second time.
    if (!done_) {
        timer1_.start();
    }
}

void TDoInstShellExecForm::reject() {
    // Escape does not take the window away while the program runs.
    if (done_) {
        QDialog::reject();
    }
}

void TDoInstShellExecForm::Timer1Timer() {
    // The event loop is blocked until RunAndWait returns.
    result_ = RunAndWait(request_);
    done_ = true;
    accept();
}

int RunWithPleaseWait(const ShellRequest& request, QWidget* parent) {
    TDoInstShellExecForm form(request, parent);
    form.exec();
    // Result stays OperationFailed unless the run took place.
    return form.Result();
}

} // namespace carvelle::ui
