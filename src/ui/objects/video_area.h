#pragma once

#include <QImage>
#include <QWidget>

namespace carvelle::ui {

// The black picture area of a media object: the latest frame stretched over it, nothing when
// the file has no picture. The mouse passes through to the object, so a click on the video is
// a click on the object.
class VideoArea final : public QWidget {
    Q_OBJECT
public:
    explicit VideoArea(QWidget* parent);
    void SetFrame(const QImage& frame);
    void Clear();
    const QImage& Frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
};

} // namespace carvelle::ui
