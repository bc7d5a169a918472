#pragma once

#include "common/error_report.h"
#include "common/progress.h"
#include "publish/publish_result.h"

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QThread;

namespace carvelle::ui {

// Runs one long publishing job off the ui thread, so its window keeps painting and its Cancel
// button answers. Progress arrives as signals on the ui thread; error boxes the job raises
// are held back and shown on the ui thread once it has ended.
class BackgroundPublish final : public QObject {
    Q_OBJECT
public:
    using Job = std::function<PublishResult(Progress& progress)>;

    explicit BackgroundPublish(QObject* parent = nullptr);
    ~BackgroundPublish() override;

    void Start(Job job);
    void Cancel() { progress_.Cancel(); }
    bool Running() const { return thread_ != nullptr; }

signals:
    // Permille of the work done.
    void Advanced(int permille);
    void Finished(carvelle::PublishResult result);

private:
    // Shows reports of the ui thread at once and keeps the job's for later.
    class HeldReporter final : public ErrorReporter {
    public:
        void ShowErrorBox(const std::string& text) override;
        ErrorReporter* shown = nullptr;
        std::mutex mutex;
        std::vector<std::string> held;
    };

    void Ended();

    Progress progress_;
    HeldReporter reporter_;
    std::unique_ptr<ScopedErrorReporter> scoped_;
    QThread* thread_ = nullptr;
    PublishResult result_ = PublishResult::Failed;
};

} // namespace carvelle::ui
