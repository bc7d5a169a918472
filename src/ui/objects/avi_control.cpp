/*
 * Plays a clip file silently and on a loop in a child VideoArea that fills the control. The media
 * transport is created on the first play of an existing file and then reused. It pushes frames
 * into the video area, which is shown only once a frame arrives, and reports state changes to
 * EngineChanged. That handler loops a stopped clip from the start and clears and hides the area on
 * failure, but only while playing_ is set.
 */
#include "avi_control.h"

#include "ui/common/model_conversion.h"
#include "video_area.h"

#include <QFileInfo>

namespace carvelle::ui {

AviControl::AviControl(const kinds::Avi& model, QWidget* parent) : QWidget(parent), model_(model) {
    video_ = new VideoArea(this);
    video_->setObjectName(QStringLiteral("Video"));
    video_->setToolTip(ToQString(model.Hint));
    // An empty animation shows the page through it.
    video_->hide();
}

AviControl::~AviControl() = default;

void AviControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    video_->setGeometry(rect());
}

bool AviControl::PlayAvi(const std::string& projectFolder) {
    return PlayClip(ProjectFilePath(projectFolder, model_.FileName));
}

bool AviControl::PlayClip(const QString& file) {
    // Every call first drops the previous clip, so a missing file leaves an empty, hidden area
    // with playing_ false.
    playing_ = false;
    video_->Clear();
    video_->hide();
    if (transport_) {
        transport_->Close();
    }
    if (!QFileInfo(file).isFile()) {
        return false;
    }
    if (!transport_) {
        transport_ = CreateMediaTransport({[this](const QImage& frame) {
                                               video_->SetFrame(frame);
                                               video_->show();
                                           },
                                           [this] { EngineChanged(); }});
        if (!transport_) {
            return false;
        }
        transport_->SetMuted(true); // an animation has no sound
    }
    transport_->Open(QUrl::fromLocalFile(file));
    transport_->Play();
    playing_ = true;
    return true;
}

void AviControl::LoadFile(const QString& file) {
    PlayClip(file);
}

void AviControl::EngineChanged() {
    if (!transport_ || !playing_) {
        return;
    }
    switch (transport_->State()) {
    case MediaTransport::Mode::Failed:
        playing_ = false;
        video_->Clear();
        video_->hide();
        break;
    case MediaTransport::Mode::Stopped:
        // The end of the clip: round again.
        transport_->Seek(0);
        transport_->Play();
        break;
    default:
        break;
    }
}

} // namespace carvelle::ui
