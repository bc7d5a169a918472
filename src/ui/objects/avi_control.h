#pragma once

#include "object_operations.h"
#include "objects/kinds.h"
#include "ui/common/media_transport.h"

#include <QWidget>

#include <memory>
#include <string>

namespace carvelle::ui {

class VideoArea;

// An AVI object: a silent clip playing over and over in its box. A clip that does not play
// leaves the box empty, without a word.
class AviControl final : public QWidget, public ObjectOperations {
    Q_OBJECT
public:
    AviControl(const kinds::Avi& model, QWidget* parent);
    ~AviControl() override;

    // Plays the object's own clip from the project folder; false when it cannot.
    bool PlayAvi(const std::string& projectFolder);
    // Plays `file` (a native path) in place of the current clip; false when it cannot.
    bool PlayClip(const QString& file);
    void LoadFile(const QString& file) override;

    bool Playing() const { return playing_; }
    MediaTransport* Transport() const { return transport_.get(); }
    VideoArea* Video() const { return video_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void EngineChanged();

    kinds::Avi model_;
    VideoArea* video_;
    std::unique_ptr<MediaTransport> transport_;
    bool playing_ = false;
};

} // namespace carvelle::ui
