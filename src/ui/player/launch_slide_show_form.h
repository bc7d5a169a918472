#pragma once

#include "actions/action_codes.h"

#include <QDialog>

#include <string>

namespace carvelle::ui {

class SoundPlayer;

// A borderless window over the whole screen for a picture, a media file or a slide show.
// Any key, and a click anywhere on it, closes it.
class TLaunchSlideShowForm final : public QDialog {
    Q_OBJECT
public:
    explicit TLaunchSlideShowForm(QWidget* parent = nullptr);

    // The one child filling the window; clicks and keys on it close the window too.
    void SetContent(QWidget* content);
    QWidget* Content() const { return content_; }
    // Background music of a slide show.
    SoundPlayer& MediaPlayer1() { return *mediaPlayer1_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* content_ = nullptr;
    SoundPlayer* mediaPlayer1_;
};

// Shows "Show Picture" (13), "Launch Media File" (14) or "Launch Slide Show" (15) full
// screen, modally, for a target as the action stores it. False, with no message, when the
// file or folder is missing, the picture does not load or the slide-show set is damaged.
bool ShowFullScreen(QWidget* parent, const std::string& projectFolder, ActionCode kind,
                    const std::string& target);

} // namespace carvelle::ui
