#include "player_stages.h"

#include "auto_run_form.h"
#include "custom_hint.h"
#include "page_frame.h"
#include "startup_installers.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <vector>

namespace carvelle::ui {

namespace {

constexpr int kSplashPage = 0;
constexpr int kBackgroundPage = 1;

// Once the main page is painted: with CARVELLE_SCREENSHOT naming a file the screen is saved
// there when the page has faded in fully, and with CARVELLE_QUIT_AFTER_PAINT set the run ends
// (at the first paint when no screenshot is wanted). For benchmarks, previews and scripted
// checks.
class AfterMainPagePainted final : public QObject {
public:
    AfterMainPagePainted(QString screenshot, bool quit, QObject* parent)
        : QObject(parent), screenshot_(std::move(screenshot)), quit_(quit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        const bool shown = screenshot_.isEmpty() || window->windowOpacity() >= 1.0;
        if (event->type() == QEvent::Paint && shown && !done_) {
            done_ = true;
            // After this paint has reached the screen.
            QTimer::singleShot(0, this, [this, window] {
                if (!screenshot_.isEmpty()) {
                    // Controls that fill themselves later (list views lay out their rows
                    // after showing) are drawn before the picture is taken.
                    QCoreApplication::processEvents();
                    window->repaint();
                }
                if (!screenshot_.isEmpty() && !SaveScreen(*window)) {
                    qWarning("could not save the screen to %s", qPrintable(screenshot_));
                }
                if (quit_) {
                    // At once: quit() would close the page first, showing the exit page.
                    QCoreApplication::exit(0);
                }
            });
        }
        return false;
    }

private:
    bool SaveScreen(QWidget& window) const {
        QScreen* screen = window.screen();
        return screen && screen->grabWindow(0).save(screenshot_);
    }

    QString screenshot_;
    bool quit_;
    bool done_ = false;
};

bool ShowSplashPages(ProjectSession& session) {
    const auto& pages = session.Project.Pages;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].Kind != kSplashPage) {
            continue;
        }
        TAutoRunForm splash(session);
        if (!splash.LoadPage(i, TAutoRunForm::LoadMode::Whole)) {
            return false;
        }
        splash.exec();
    }
    return true;
}

} // namespace

PlayerStages PagePlayerStages() {
    // Background windows stay up behind the main window until the run ends.
    auto backgrounds = std::make_shared<std::vector<std::unique_ptr<TAutoRunForm>>>();
    PlayerStages stages;
    // The hint goes with the stages, at the end of the run.
    auto hint = std::make_shared<CustomHintOwner>();
    stages.installCustomHint = [hint](const ProjectSession& session) {
        InstallCustomHint(session.Project.Settings.Hint);
    };
    stages.showSplashPages = ShowSplashPages;
    stages.showBackgroundPages = [backgrounds](ProjectSession& session) {
        const auto& pages = session.Project.Pages;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i].Kind != kBackgroundPage) {
                continue;
            }
            auto window = std::make_unique<TAutoRunForm>(session);
            if (!window->LoadPage(i, TAutoRunForm::LoadMode::Whole)) {
                return false;
            }
            ApplyBackgroundFrame(*window);
            window->setWindowOpacity(1.0);
            window->setEnabled(false);
            window->showMaximized();
            window->repaint();
            TAutoRunForm::SetBackgroundWindow(window.get());
            backgrounds->push_back(std::move(window));
        }
        return true;
    };
    stages.createMainWindow = [backgrounds](ProjectSession& session) -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<TAutoRunForm>(session);
        if (!window->PrepareAsMainWindow()) {
            return nullptr;
        }
        // The run ends with the main window, whatever background windows remain.
        QObject::connect(window.get(), &QDialog::finished, qApp, &QApplication::quit);
        const QString screenshot = qEnvironmentVariable("CARVELLE_SCREENSHOT");
        const bool quit = qEnvironmentVariableIsSet("CARVELLE_QUIT_AFTER_PAINT");
        if (quit || !screenshot.isEmpty()) {
            window->installEventFilter(new AfterMainPagePainted(screenshot, quit, window.get()));
            window->EndsAtFirstFrame = quit && screenshot.isEmpty();
        }
        window->show();
        return window;
    };
    stages.runInstallers = [](ProjectSession& session, QWidget& owner) {
        RunInstallers(session, owner);
    };
    return stages;
}

} // namespace carvelle::ui
