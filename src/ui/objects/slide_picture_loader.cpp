/*
 * Turns a slide request into a finished canvas, either at once on the calling thread in inline
 * mode or on the global thread pool, and hands it to the one callback waiting for that request.
 * Want records the request and callback, Prepare starts work ahead, and Launch pairs each pool
 * task with a watcher kept in jobs_. The watcher's finished signal brings Finished back to this
 * thread, which fills the one-entry cache (readyRequest_, ready_) and answers the callback when
 * the request still matches. Forget blanks each job's request, so late results are dropped.
 */
#include "slide_picture_loader.h"

#include "common/picture_placement.h"
#include "ui/common/picture_decoder.h"

#include <QPainter>
#include <QPromise>
#include <QThreadPool>

#include <algorithm>

namespace carvelle::ui {

namespace {

// Jobs left running: the one wanted now and the one prepared ahead, plus stale ones whose
// requests were replaced; past this a stale result is not worth a pool thread.
constexpr std::size_t kMostJobs = 4;

} // namespace

QImage PlaceSlidePicture(const SlideCanvasRequest& request) {
    const QImage picture = DecodePictureFile(request.File);
    if (picture.isNull()) {
        return {};
    }
    // A zero or negative side becomes 1, so a request of 0×300 draws on a 1×300 canvas rather than
    // returning a null image.
    const QSize size(std::max(request.Size.width(), 1), std::max(request.Size.height(), 1));
    QImage canvas(size, QImage::Format_RGB32);
    if (canvas.isNull()) {
        return {};
    }
    canvas.fill(request.Fill);
    const PlacedPicture placed =
        PlacePicture(request.ImageStyle, picture.width(), picture.height(), size.width(),
                     size.height(), ScaleRounding::TowardZero);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(placed.Left, placed.Top, placed.Width, placed.Height), picture);
    return canvas;
}

SlidePictureLoader::SlidePictureLoader(QObject* parent) : QObject(parent) {}

// Running decodes finish on their own; their watchers go, so nothing answers.
SlidePictureLoader::~SlidePictureLoader() = default;

void SlidePictureLoader::Want(const SlideCanvasRequest& request, Done done) {
    // A cache hit answers synchronously and drops any earlier unanswered request; that request's
    // result will still fill the cache when it lands.
    if (!ready_.isNull() && readyRequest_ == request) {
        wanted_.reset();
        done_ = {};
        done(ready_);
        return;
    }
    if (inline_) {
        wanted_.reset();
        done_ = {};
        const QImage canvas = PlaceSlidePicture(request);
        if (!canvas.isNull()) {
            readyRequest_ = request;
            ready_ = canvas;
        }
        done(canvas);
        return;
    }
    // Replacing wanted_ and done_ here means an earlier job that finishes later answers nothing,
    // and its result only goes to the cache.
    wanted_ = request;
    done_ = std::move(done);
    if (!Running(request)) {
        Launch(request);
    }
}

void SlidePictureLoader::Forget() {
    wanted_.reset();
    done_ = {};
    ready_ = QImage();
    for (Job& job : jobs_) {
        job.Request = {}; // its result, when it comes, answers nothing
    }
}

void SlidePictureLoader::Prepare(const SlideCanvasRequest& request) {
    if (inline_ || (!ready_.isNull() && readyRequest_ == request) || Running(request)) {
        return;
    }
    Launch(request);
}

bool SlidePictureLoader::Running(const SlideCanvasRequest& request) const {
    return std::any_of(jobs_.begin(), jobs_.end(),
                       [&](const Job& job) { return job.Request == request; });
}

void SlidePictureLoader::Launch(const SlideCanvasRequest& request) {
    // The scan runs oldest first because jobs are appended; when nothing is wanted, the very first
    // job goes. Erasing destroys its watcher, so Finished never hears of it.
    if (jobs_.size() >= kMostJobs) {
        // Drop the oldest stale job's watcher; its decode finishes unseen.
        const auto stale = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& job) {
            return !wanted_ || !(job.Request == *wanted_);
        });
        if (stale != jobs_.end()) {
            jobs_.erase(stale);
        }
    }
    auto promise = std::make_shared<QPromise<QImage>>();
    auto watcher = std::make_unique<QFutureWatcher<QImage>>();
    QFutureWatcher<QImage>* const raw = watcher.get();
    // The watcher is connected and given the future before the task starts, so its finished signal
    // cannot be missed and finds the job already pushed onto jobs_.
    connect(raw, &QFutureWatcher<QImage>::finished, this, [this, raw] { Finished(raw); });
    watcher->setFuture(promise->future());
    jobs_.push_back({request, std::move(watcher)});
    promise->start();
    QThreadPool::globalInstance()->start([promise, request] {
        promise->addResult(PlaceSlidePicture(request));
        promise->finish();
    });
}

void SlidePictureLoader::Finished(QFutureWatcher<QImage>* watcher) {
    const auto job = std::find_if(jobs_.begin(), jobs_.end(),
                                  [&](const Job& each) { return each.Watcher.get() == watcher; });
    if (job == jobs_.end()) {
        return;
    }
    // Copied before the erase below, which invalidates job.
    const SlideCanvasRequest request = job->Request;
    // With no result added, the canvas stays null and is answered as a picture that did not load.
    const QImage canvas = watcher->future().resultCount() > 0 ? watcher->result() : QImage();
    // The watcher may not be destroyed inside its own signal.
    job->Watcher.release()->deleteLater();
    jobs_.erase(job);
    // Forget leaves an empty File, so any request without a file is treated as forgotten too.
    if (request.File.isEmpty()) {
        return; // forgotten
    }
    if (!canvas.isNull()) {
        readyRequest_ = request;
        ready_ = canvas;
    }
    if (wanted_ && *wanted_ == request) {
        wanted_.reset();
        // Moved into a local first, so a callback that calls Want again can set a new done_
        // without destroying the function that is running.
        const Done done = std::move(done_);
        done_ = {};
        done(canvas);
    }
}

} // namespace carvelle::ui
