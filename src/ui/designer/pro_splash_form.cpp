/*
 * Draws and animates the designer's start-up splash. A 10 ms timer drives Step, which moves the
 * window opacity between 0 and 255 by step_. An application-wide event filter hides the splash at
 * once when a window-level dialog is shown. ShowFading starts the fade-in. CloseFading either
 * deletes a splash that has already stepped aside, or makes step_ negative so that Step fades it
 * out, hides it and deletes it at zero.
 */
#include "pro_splash_form.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace carvelle::ui {

namespace {

constexpr int kFadeInStep = 30;
constexpr int kFadeOutStep = 20;
constexpr int kStepMs = 10;

} // namespace

TProSplashForm::TProSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("ProSplashForm"));
    setWindowTitle(QStringLiteral("Carvelle Enterprise"));
    setAccessibleName(windowTitle());
    resize(420, 220);
    // Centres the window on the primary screen; without a primary screen it keeps its default
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
    timer_.setInterval(kStepMs);
    connect(&timer_, &QTimer::timeout, this, &TProSplashForm::Step);
    // Installed on the whole application, so the Show events of every object pass through
    // eventFilter until it is removed.
    qApp->installEventFilter(this);
}

bool TProSplashForm::eventFilter(QObject* watched, QEvent* event) {
    // This reacts only while the splash is showing. The filter is removed so later dialogs skip
    // it, and the event still goes on to the base class, so the dialog shows normally.
    if (event->type() == QEvent::Show && isVisible()) {
        const auto* dialog = qobject_cast<const QDialog*>(watched);
        if (dialog && dialog->isWindow()) {
            timer_.stop();
            opacity_ = 0;
            hide();
            qApp->removeEventFilter(this);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TProSplashForm::ShowFading() {
    opacity_ = 0;
    step_ = kFadeInStep;
    setWindowOpacity(0.0);
    show();
    // Paints the gradient at once, before the timer's first step raises the opacity.
    repaint();
    timer_.start();
}

void TProSplashForm::CloseFading() {
    qApp->removeEventFilter(this);
    if (isHidden()) {
        deleteLater(); // stepped aside for a dialog already
        return;
    }
    step_ = -kFadeOutStep;
    timer_.start();
}

void TProSplashForm::Step() {
    // The fade-in goes 0, 30, … 240, and its ninth step clamps 270 to 255 and stops. The fade-out
    // goes 255, 235, … 15, and its thirteenth step clamps -5 to 0, then hides and deletes.
    opacity_ = std::clamp(opacity_ + step_, 0, 255);
    setWindowOpacity(opacity_ / 255.0);
    if (step_ > 0 && opacity_ == 255) {
        timer_.stop();
    } else if (step_ < 0 && opacity_ == 0) {
        timer_.stop();
        hide();
        deleteLater();
    }
}

void TProSplashForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(160, 192, 255));
    painter.fillRect(rect(), gradient);
    painter.setPen(QColor(90, 110, 160));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        painter.drawPixmap(24, (height() - 48) / 2, icon.pixmap(48, 48));
    }
    QFont font = painter.font();
    font.setPixelSize(26);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(20, 40, 110));
    painter.drawText(rect().adjusted(84, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Carvelle Enterprise"));
}

} // namespace carvelle::ui
