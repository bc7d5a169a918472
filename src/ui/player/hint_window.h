#pragma once

#include "common/hint_balloon.h"
#include "project/project_model.h"

#include <QImage>
#include <QString>
#include <QWidget>

class QScreen;

namespace carvelle::ui {

// The balloon of a hint window of `size` for `direction`: shadow, body and tail with their
// background, and the text. Pixels outside them stay transparent, so the balloon shows what
// lies beneath its rounded corners and around its tail.
QImage RenderHintBalloon(const THintSettings& settings, const QImage& backImage, QSize size,
                         HintDirection direction, const QString& text);

// The width and height of the text rectangle of a hint, its lines wrapped at `maxWidth`.
QSize HintTextSize(const THintSettings& settings, const QString& text, int maxWidth);

// The balloon hint window: frameless, on top, never activated. It is translucent outside
// the balloon and masked to it, so it looks the same without a compositor.
class TNewHint : public QWidget {
public:
    explicit TNewHint(THintSettings settings);

    // Hides the hint, then shows `text` for the mouse at `mouse` (global coordinates) on
    // `screen` (the screen under the mouse when null).
    void ActivateHint(QPoint mouse, const QString& text, QScreen* screen = nullptr);

    const QString& Text() const { return text_; }
    HintDirection Direction() const { return direction_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    THintSettings settings_;
    QImage backImage_;
    QImage buffer_;
    QString text_;
    HintDirection direction_ = HintDirection::UpRight;
};

} // namespace carvelle::ui
