#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <cstdint>

namespace carvelle::ui {

class PicturePane;

// The pictures a slide show shows from a folder (a native path): full paths, sorted by name
// without regard to letter case.
QStringList SlideShowPictures(const QString& folder);

// Shows the pictures one after another in a pane: the first with the first tick, a second
// after Start, each next one an interval later. Without loop the show stops on the last.
// A picture that does not load is passed over.
class PictureSlides final : public QObject {
    Q_OBJECT
public:
    PictureSlides(PicturePane& pane, QStringList pictures, std::int32_t intervalMs, bool loop,
                  QObject* parent = nullptr);

    void Start();
    // Shows the next picture now.
    void Advance();

    // The index of the picture shown, -1 before the first.
    int Shown() const { return shown_; }
    bool Playing() const { return playing_; }

private:
    PicturePane& pane_;
    QStringList pictures_;
    int intervalMs_;
    bool loop_;
    bool playing_ = false;
    int next_ = 0;
    int shown_ = -1;
    QTimer timer_;
};

} // namespace carvelle::ui
