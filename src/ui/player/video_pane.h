#pragma once

#include "picture_pane.h"

#include <memory>

namespace carvelle::ui {

class VideoOutput;

// A media file played once, its pictures drawn in the pane. Frames are drawn here rather
// than in a native video window, so clicks and keys on the picture reach the window that
// holds it.
class VideoPane final : public PicturePane {
    Q_OBJECT
public:
    explicit VideoPane(QWidget* parent = nullptr);
    ~VideoPane() override;

    void Play(const QString& file);

private:
    std::unique_ptr<VideoOutput> output_;
};

} // namespace carvelle::ui
