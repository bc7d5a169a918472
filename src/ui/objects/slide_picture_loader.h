#pragma once

#include <QColor>
#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace carvelle::ui {

// One slide as the show's area will hold it: a picture file placed on the fill colour.
struct SlideCanvasRequest {
    QString File;
    std::int32_t ImageStyle = 0;
    QSize Size;
    QColor Fill;
    bool operator==(const SlideCanvasRequest&) const = default;
};

// Decodes the picture and draws it on a canvas of the request's size; null when the picture
// does not load. Safe on any thread: it touches no widget.
QImage PlaceSlidePicture(const SlideCanvasRequest& request);

// Decodes and places slides on the thread pool, so a picture of many megapixels never holds
// up the page, and keeps the one prepared ahead for the show's next request.
class SlidePictureLoader final : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const QImage& canvas)>;

    explicit SlidePictureLoader(QObject* parent = nullptr);
    ~SlidePictureLoader() override;

    // Tests drive shows frame by frame: then every request is answered before it returns.
    void SetInline(bool decodeInline) { inline_ = decodeInline; }
    bool Inline() const { return inline_; }

    // Asks for a canvas; `done` runs on this thread once it is ready (at once when it was
    // prepared ahead), with a null image when the picture does not load. A new request
    // replaces an unanswered one, whose result is only kept for later.
    void Want(const SlideCanvasRequest& request, Done done);
    bool Waiting() const { return wanted_.has_value(); }
    // Whether any decode is still under way, wanted or ahead.
    bool Busy() const { return !jobs_.empty(); }
    // Drops the unanswered request and anything prepared: the pictures changed.
    void Forget();

    // Starts preparing a canvas a later Want() will likely ask for.
    void Prepare(const SlideCanvasRequest& request);

private:
    struct Job {
        SlideCanvasRequest Request;
        std::unique_ptr<QFutureWatcher<QImage>> Watcher;
    };

    void Launch(const SlideCanvasRequest& request);
    void Finished(QFutureWatcher<QImage>* watcher);
    bool Running(const SlideCanvasRequest& request) const;

    bool inline_ = false;
    std::vector<Job> jobs_;
    std::optional<SlideCanvasRequest> wanted_;
    Done done_;
    SlideCanvasRequest readyRequest_;
    QImage ready_;
};

} // namespace carvelle::ui
