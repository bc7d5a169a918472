/*
 * Runs one publishing job on its own QThread. Start makes a HeldReporter the current error
 * reporter, resets progress_ and starts the thread. While the job runs, its progress callbacks
 * become permille signals. When the thread finishes, Ended runs on the ui thread: it joins and
 * frees the thread, drops the scoped reporter, shows the held error boxes and emits Finished.
 */
#include "background_publish.h"

#include <QCoreApplication>
#include <QThread>

namespace carvelle::ui {

void BackgroundPublish::HeldReporter::ShowErrorBox(const std::string& text) {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        shown->ShowErrorBox(text);
        return;
    }
    std::lock_guard lock(mutex);
    held.push_back(text);
}

BackgroundPublish::BackgroundPublish(QObject* parent)
    : QObject(parent), progress_([this](std::uint64_t done, std::uint64_t total) {
          // Gives a permille of the work done. For example, 250 of 2000 gives 125; done is capped
          // at total, so the value never exceeds 1000, and a total of zero gives 0.
          const int permille =
              total == 0 ? 0
                         : static_cast<int>(std::min<std::uint64_t>(done, total) * 1000 / total);
          emit Advanced(permille); // queued across threads
      }) {}

BackgroundPublish::~BackgroundPublish() {
    if (thread_) {
        // Asks the job to stop, then blocks until the thread returns, so the thread never outlives
        // the progress_ and reporter_ it uses.
        progress_.Cancel();
        thread_->wait();
        delete thread_;
    }
}

void BackgroundPublish::Start(Job job) {
    reporter_.shown = &CurrentErrorReporter();
    reporter_.held.clear();
    scoped_ = std::make_unique<ScopedErrorReporter>(reporter_);
    progress_.Reset();
    thread_ = QThread::create([this, job = std::move(job)] {
        try {
            result_ = job(progress_);
        } catch (const OperationCancelled&) {
            result_ = PublishResult::Cancelled;
        }
    });
    // The connection is queued so that Ended runs in this object's thread, not in the worker's.
    connect(thread_, &QThread::finished, this, &BackgroundPublish::Ended, Qt::QueuedConnection);
    thread_->start();
}

void BackgroundPublish::Ended() {
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    scoped_.reset();
    std::vector<std::string> held;
    {
        std::lock_guard lock(reporter_.mutex);
        held.swap(reporter_.held);
    }
    for (const std::string& text : held) {
        CurrentErrorReporter().ShowErrorBox(text);
    }
    emit Finished(result_);
}

} // namespace carvelle::ui
