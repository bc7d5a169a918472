/*
 * Lists a folder's pictures and shows them in a PicturePane on a single-shot timer.
 * SlideShowPictures filters the folder by picture extensions and sorts the names without regard to
 * letter case. Start arms the first tick, and each Advance decodes the next file, shows it and
 * re-arms the timer until the list ends without loop.
 */
#include "picture_slides.h"

#include "picture_pane.h"
#include "ui/common/picture_decoder.h"

#include <QDir>

#include <algorithm>

namespace carvelle::ui {

namespace {

// Delay between Start and the first picture.
constexpr int kFirstTickMs = 1000;
// A zero interval would spin the event loop.
constexpr int kShortestIntervalMs = 10;

} // namespace

QStringList SlideShowPictures(const QString& folder) {
    const QStringList patterns{"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.emf", "*.wmf", "*.gif"};
    QDir dir(folder);
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files | QDir::Readable);
    QStringList names = dir.entryList();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    QStringList paths;
    for (const QString& name : names) {
        paths.append(dir.filePath(name));
    }
    return paths;
}

PictureSlides::PictureSlides(PicturePane& pane, QStringList pictures, std::int32_t intervalMs,
                             bool loop, QObject* parent)
    : QObject(parent), pane_(pane), pictures_(std::move(pictures)),
      intervalMs_(std::max<int>(intervalMs, kShortestIntervalMs)), loop_(loop) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &PictureSlides::Advance);
}

void PictureSlides::Start() {
    // An empty list leaves the show stopped, and Playing stays false.
    playing_ = !pictures_.isEmpty();
    if (playing_) {
        timer_.start(kFirstTickMs);
    }
}

void PictureSlides::Advance() {
    // Stopping first means a direct call while a tick is pending still advances only once.
    timer_.stop();
    if (pictures_.isEmpty()) {
        return;
    }
    // Wraps to the start, both when looping and for a direct Advance after the show has ended.
    if (next_ >= pictures_.size()) {
        next_ = 0;
    }
    const QImage picture = DecodePictureFile(pictures_[next_]);
    // A file that fails to decode leaves the previous picture and Shown as they were, but the show
    // still moves past it.
    if (!picture.isNull()) {
        pane_.SetPicture(picture);
        shown_ = next_;
    }
    ++next_;
    // With three pictures and no loop, showing index 2 makes next_ 3, so playing_ turns false and
    // the timer is not re-armed.
    if (next_ >= pictures_.size() && !loop_) {
        playing_ = false;
    }
    if (playing_) {
        timer_.start(intervalMs_);
    }
}

} // namespace carvelle::ui
