// The page window's life once shown: fades, its shadow, the three timers and its sounds.
#include "auto_run_form.h"

#include "browser_command.h"
#include "common/error_report.h"
#include "common/primitives.h"
#include "custom_cursors.h"
#include "designer/focus_order.h"
#include "designer/object_rules.h"
#include "key_preview.h"
#include "objects/kind_blocks.h"
#include "page_background.h"
#include "page_comments.h"
#include "page_frame.h"
#include "page_layout.h"
#include "page_menus.h"
#include "page_submission.h"
#include "project/page_locator.h"
#include "project/project_paths.h"
#include "run_action.h"
#include "ui/common/application_title.h"
#include "ui/common/model_conversion.h"
#include "ui/common/picture_decoder.h"
#include "ui/common/sound_player.h"
#include "ui/objects/explorer_control.h"
#include "ui/objects/item_actions.h"
#include "ui/objects/list_links.h"
#include "ui/objects/media_player_control.h"
#include "ui/objects/object_controls.h"
#include "ui/objects/slide_show_control.h"
#include "ui/objects/stored_cursor.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

#include <map>
#include <utility>

namespace carvelle::ui {

namespace {

constexpr int kBackgroundPage = 1;

} // namespace

void TAutoRunForm::StartFadeIn() {
    if (page_.PageKind == kBackgroundPage) {
        setWindowOpacity(1.0);
        return;
    }
    if (page_.Shadow) {
        // Unseen until the fade has run; Timer1 gives it its alpha.
        shadow_->setWindowOpacity(0.0);
        PlaceShadow();
        shadow_->show();
    }
    timer1_.start();
}

void TAutoRunForm::RunFadeOut() {
    shadow_->hide();
    // Every page silences its players, a background page too.
    for (QWidget* control : controls_) {
        if (auto* media = qobject_cast<MediaPlayerControl*>(control)) {
            media->PageClosing();
        }
    }
    if (page_.PageKind == kBackgroundPage || !alphaBlending_) {
        return;
    }
    setWindowOpacity(1.0);
    if (page_.FadeOut && page_.FadeOutDelay > 0 && page_.FadeOutStep > 0) {
        for (int v = 255; v > 0; v -= page_.FadeOutStep) {
            setWindowOpacity(v / 255.0);
            repaint();
            QThread::msleep(static_cast<unsigned long>(page_.FadeOutDelay));
        }
    }
    setWindowOpacity(0.0);
}

void TAutoRunForm::PlaceShadow() {
    shadow_->setGeometry(frameGeometry().translated(page_.ShadowXOff, page_.ShadowYOff));
}

void TAutoRunForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window restored from the minimized state is not shown anew: its activation fades it.
    // A page shown only to be drawn (the designer's canvas, render) does not start its life:
    // no fade, no shadow window on the screen, no timers.
    if (event->spontaneous() || testAttribute(Qt::WA_DontShowOnScreen)) {
        return;
    }
    StartFadeIn();
    timer3_.start();
    timer2_.start();
    ElapsedSeconds = 0;
    Shown = true;
}

void TAutoRunForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && page_.Shadow && Shown) {
        // The shadow goes away with its minimized page and comes back with it.
        if (isMinimized()) {
            shadow_->hide();
        } else if (isVisible() && (!shadow_->isVisible() || shadow_->isMinimized())) {
            // "Minimize" may have minimized the shadow as a window of its own.
            shadow_->setWindowState(Qt::WindowNoState);
            PlaceShadow();
            shadow_->show();
        }
    }
    // The fade runs again each time the page becomes the active window again; the first
    // activation after a show belongs to the show's own fade.
    if (event->type() != QEvent::ActivationChange || !Shown) {
        return;
    }
    if (!isActiveWindow()) {
        deactivated_ = true;
    } else if (deactivated_ && page_.PageKind != kBackgroundPage) {
        timer1_.start();
    }
}

void TAutoRunForm::Timer1Timer() {
    // A goto not yet loaded keeps its flag: Timer2 starts this timer again after the load.
    if (GotoPending && !gotoLoaded_) {
        return;
    }
    // After a goto only a window that has not faded in yet fades.
    if (!GotoPending || windowOpacity() < 1.0) {
        if (page_.Shadow && shadow_->isVisible()) {
            if (TAutoRunForm* background = BackgroundWindow(); background && background != this) {
                background->lower();
            }
            shadow_->raise();
            raise();
        }
        const double shadowOpacity = page_.ShadowAlpha / 255.0;
        deactivated_ = false;
        if (alphaBlending_ && page_.FadeIn && page_.FadeInDelay > 0 && page_.FadeInStep > 0) {
            shadow_->setWindowOpacity(0.0);
            for (int v = 0; v < 255; v += page_.FadeInStep) {
                setWindowOpacity(v / 255.0);
                repaint();
                if (EndsAtFirstFrame) {
                    return;
                }
                QThread::msleep(static_cast<unsigned long>(page_.FadeInDelay));
            }
        }
        setWindowOpacity(1.0);
        shadow_->setWindowOpacity(shadowOpacity);
        repaint();
    }
    // The browsers go to their addresses and the slide shows load their folders once the page
    // has faded in, once per page.
    if (!objectsStarted_) {
        objectsStarted_ = true;
        std::vector<QPointer<SlideShowControl>> shows;
        for (QWidget* control : controls_) {
            if (auto* explorer = qobject_cast<ExplorerControl*>(control)) {
                explorer->NavigateTarget();
            } else if (auto* show = qobject_cast<SlideShowControl*>(control)) {
                shows.emplace_back(show);
            } else if (auto* media = qobject_cast<MediaPlayerControl*>(control)) {
                media->StartMedia(session_.ProjectFolder);
                // Video does not mix with a translucent window: the page stays opaque.
                alphaBlending_ = false;
                setWindowOpacity(1.0);
            }
        }
        // A show may go full screen in a modal loop, in which the page can change.
        const QPointer<TAutoRunForm> self(this);
        for (const QPointer<SlideShowControl>& show : shows) {
            if (show) {
                show->Start();
            }
        }
        if (!self) {
            return;
        }
    }
    // A window this page opened (a sub page, a full-screen picture) stays above it, even when
    // the click that opened it also activated the page.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
        modal->raise();
    }
    GotoPending = false;
    gotoLoaded_ = false;
}

void TAutoRunForm::Timer2Timer() {
    if (GotoPending) {
        if (!ShowSubPage(GotoTarget, LoadMode::ContentsOnly)) {
            GotoPending = false;
            return;
        }
        gotoLoaded_ = true;
        timer1_.start();
    }
    if (!session_.DesignerMode || Previewing) {
        RunCommand(page_.StartCommand);
    }
    ApplyCursors();
}

void TAutoRunForm::ApplyCursors() {
    const int background = CustomCursors::Load(session_.ProjectFolder, page_.StartCommand.Cursor);
    if (background > 0) {
        CustomCursors::Apply(*image1_, background);
    }
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        // A custom cursor overrides the hand of an object with an action.
        const int number =
            CustomCursors::Load(session_.ProjectFolder, page_.Objects[i].Command.Cursor);
        if (number > 0) {
            CustomCursors::Apply(*controls_[i], number);
        }
    }
}

void TAutoRunForm::Timer3Timer() {
    ++ElapsedSeconds;
    if (startSoundDue_ && startSoundPlaying_ && !startSound_->IsPlaying() && page_.StartSoundLoop &&
        isVisible()) {
        PlayStartSound();
    }
    if (IsTimedPage() && page_.StayTime > 0 && ElapsedSeconds >= page_.StayTime) {
        timer3_.stop();
        close();
        return;
    }
    if (!startSoundDue_ && ElapsedSeconds >= page_.StartSoundDelay && isVisible()) {
        startSoundDue_ = true;
        startSoundPlaying_ = PlayStartSound();
    }
}

bool TAutoRunForm::PlayStartSound() {
    if (page_.StartSound.empty()) {
        return false;
    }
    const QString file = ProjectFilePath(session_.ProjectFolder, page_.StartSound);
    if (!QFileInfo::exists(file)) {
        ShowErrorBox("The specified file \"" + FromQString(file) + "\" was not found.");
        return false;
    }
    startSound_->Play(file);
    return true;
}

void TAutoRunForm::PlayEventSound(const std::string& file) {
    if (file.empty()) {
        return;
    }
    const QString path = ProjectFilePath(session_.ProjectFolder, file);
    if (QFileInfo::exists(path)) {
        eventSound_->Play(path);
    }
}

void TAutoRunForm::ChangeObjects(const std::vector<std::string>& names, bool byGroup,
                                 ObjectChange change) {
    for (std::size_t i = 0; i < page_.Objects.size(); ++i) {
        TCommand& command = page_.Objects[i].Command;
        const std::string& key = byGroup ? command.GroupName : command.Name;
        if (std::find(names.begin(), names.end(), key) == names.end()) {
            continue;
        }
        switch (change) {
        case ObjectChange::Show:
        case ObjectChange::Hide:
            command.Visible = change == ObjectChange::Show;
            controls_[i]->setVisible(command.Visible);
            break;
        case ObjectChange::Enable:
        case ObjectChange::Disable:
            command.Enabled = change == ObjectChange::Enable;
            controls_[i]->setEnabled(command.Enabled);
            break;
        }
    }
}

void TAutoRunForm::PlayActionSound(const QString& file) {
    actionSound_->Play(file);
}

void TAutoRunForm::StopActionSound() {
    actionSound_->Stop();
}

void TAutoRunForm::StopAllSound() {
    StopOwnSound();
    if (TAutoRunForm* background = BackgroundWindow(); background && background != this) {
        background->StopOwnSound();
    }
}

bool TAutoRunForm::SoundPlaying() const {
    return actionSound_->IsPlaying() || startSound_->IsPlaying() || eventSound_->IsPlaying();
}

void TAutoRunForm::StopOwnSound() {
    page_.StartSoundLoop = false;
    actionSound_->Stop();
    startSound_->Stop();
    eventSound_->Stop();
}

} // namespace carvelle::ui
