/*
 * Shows a picture, a media file or a slide show full screen in a modal, frameless black dialog,
 * and returns once the user closes it. TLaunchSlideShowForm covers the parent's screen, or the
 * primary one. It accepts itself on any key or mouse press, whether that lands on the form or on
 * the content SetContent installed. ShowFullScreen dispatches by action code; each helper checks
 * its input, builds a content pane, hands it to a form on the stack and runs exec. False means
 * nothing was shown.
 */
#include "launch_slide_show_form.h"

#include "actions/encoded_targets.h"
#include "graphics/transitions.h"
#include "objects/slideshow_config.h"
#include "picture_pane.h"
#include "ui/common/model_conversion.h"
#include "ui/common/picture_decoder.h"
#include "ui/common/sound_player.h"
#include "ui/objects/slide_show_control.h"
#include "video_pane.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <random>

namespace carvelle::ui {

// The sound player is parented to the form, so its lifetime ends with the form's.
TLaunchSlideShowForm::TLaunchSlideShowForm(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint), mediaPlayer1_(new SoundPlayer(this)) {
    setObjectName(QStringLiteral("LaunchSlideShowForm"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    // StrongFocus lets the form itself receive the keys that close it.
    setFocusPolicy(Qt::StrongFocus);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        setGeometry(QRect(screen->geometry().topLeft(), screen->geometry().size()));
    }
}

void TLaunchSlideShowForm::SetContent(QWidget* content) {
    content_ = content;
    // Reparenting makes the form own the content, so a pane created with new is deleted when the
    // stack form goes.
    content_->setParent(this);
    content_->setGeometry(rect());
    // The content takes no focus, so keys reach keyPressEvent; the filter below still catches any
    // key or click sent to the content itself.
    content_->setFocusPolicy(Qt::NoFocus);
    content_->installEventFilter(this);
}

void TLaunchSlideShowForm::keyPressEvent(QKeyEvent* event) {
    event->accept();
    accept();
}

void TLaunchSlideShowForm::mousePressEvent(QMouseEvent* event) {
    event->accept();
    accept();
}

void TLaunchSlideShowForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (content_) {
        content_->setGeometry(rect());
    }
}

bool TLaunchSlideShowForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        accept();
        // Returning true swallows the press, so the content never acts on it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

namespace {

// A picture named in its folder's slide-show settings comes in through its transition, as it
// would in a show of that folder; any other shows at once.
void ArriveAsItsFolderSays(PicturePane& pane, const QString& file) {
    const QFileInfo info(file);
    std::vector<TPSImage> entries;
    // A picture whose folder has no loadable settings, or which the settings do not list, is left
    // as SetPicture placed it.
    if (ReadSlideShowConfig(info.absolutePath().toStdString(), entries) !=
        SlideConfigResult::Loaded) {
        return;
    }
    const std::string name = info.fileName().toStdString();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const TPSImage& e) { return e.FileName == name; });
    if (entry == entries.end()) {
        return;
    }
    // A fresh engine, seeded from random_device for each picture, feeds ChooseTransition values in
    // [0, 1) to draw from.
    std::mt19937 engine(std::random_device{}());
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::int32_t number = ChooseTransition(entry->Style, [&] { return unit(engine); });
    pane.ArriveThrough(number, entry->Step, entry->StepDelay);
}

bool ShowPicture(QWidget* parent, const QString& file) {
    if (!QFileInfo(file).isFile()) {
        return false;
    }
    const QImage picture = DecodePictureFile(file);
    if (picture.isNull()) {
        return false;
    }
    TLaunchSlideShowForm form(parent);
    auto* pane = new PicturePane;
    pane->setObjectName(QStringLiteral("Image"));
    pane->SetPicture(picture);
    pane->SetPlacement(image_style::ShrinkFit, ScaleRounding::Nearest);
    // The transition is set up before exec shows the pane.
    ArriveAsItsFolderSays(*pane, file);
    form.SetContent(pane);
    // exec blocks until a key or click accepts the form; the pane, reparented by SetContent, is
    // destroyed with the form on return.
    form.exec();
    return true;
}

bool LaunchMediaFile(QWidget* parent, const QString& file) {
    if (!QFileInfo(file).isFile()) {
        return false;
    }
    TLaunchSlideShowForm form(parent);
    auto* pane = new VideoPane;
    pane->setObjectName(QStringLiteral("MediaPlayer"));
    pane->SetPlacement(image_style::EnlargeFit, ScaleRounding::Nearest);
    form.SetContent(pane);
    // Playback is requested before exec shows the form.
    pane->Play(file);
    form.exec();
    return true;
}

bool LaunchSlideShow(QWidget* parent, const std::string& projectFolder, const std::string& target) {
    const std::optional<SlideShowSet> set = ParseSlideShowSet(target);
    if (!set) {
        return false;
    }
    // A set whose numbers do not convert is rejected before any window is made.
    const std::optional<SlideShowNumbers> numbers = ConvertSlideShowNumbers(*set);
    if (!numbers) {
        return false;
    }
    const QString folder = ProjectFilePath(projectFolder, set->Folder);
    if (!QFileInfo(folder).isDir()) {
        return false;
    }
    kinds::SlideShow model;
    // With no control bar and playing at once, the show runs on its own until a key or click
    // closes the form.
    model.ControlBar = false;
    model.Play = true;
    model.Loop = set->Loop;
    model.WorkFolder = set->Folder;
    model.Settings.Style = numbers->Style;
    model.Settings.Step = numbers->Step;
    model.Settings.StepDelay = numbers->StepDelay;
    model.Settings.Interval = numbers->IntervalMs;
    model.Settings.ImageStyle = numbers->ImageStyle;
    model.Settings.BackColor = numbers->BackColor;
    TLaunchSlideShowForm form(parent);
    auto* show = new SlideShowControl(model, projectFolder, true, &form);
    show->setObjectName(QStringLiteral("SlideShow"));
    form.SetContent(show);
    show->Start();
    // Music is optional; a named file that does not exist is skipped, and the show still runs.
    if (!set->Music.empty()) {
        const QString music = ProjectFilePath(projectFolder, set->Music);
        if (QFileInfo(music).isFile()) {
            form.MediaPlayer1().Play(music);
        }
    }
    form.exec();
    return true;
}

} // namespace

// Picture and media targets are paths under the project folder; a slide-show target is parsed as a
// set first. Any other action code returns false.
bool ShowFullScreen(QWidget* parent, const std::string& projectFolder, ActionCode kind,
                    const std::string& target) {
    switch (kind) {
    case ActionCode::ShowPicture:
        return ShowPicture(parent, ProjectFilePath(projectFolder, target));
    case ActionCode::LaunchMediaFile:
        return LaunchMediaFile(parent, ProjectFilePath(projectFolder, target));
    case ActionCode::LaunchSlideShow:
        return LaunchSlideShow(parent, projectFolder, target);
    default:
        return false;
    }
}

} // namespace carvelle::ui
