#pragma once

#include "objects/page.h"
#include "project/open_project.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QMenuBar;
class QStatusBar;
class QToolBar;
class QTabBar;
class QMenu;

namespace carvelle::ui {

class PageComments;
class PageScrollBox;
class SoundPlayer;

// The window that shows one page: background, objects, bars, fades, sounds and timing.
class TAutoRunForm : public QDialog {
    Q_OBJECT
public:
    enum class LoadMode { Whole = 0, ContentsOnly = 1 };

    TAutoRunForm(ProjectSession& session, QWidget* parent = nullptr);
    ~TAutoRunForm() override;

    // Reads the page of a page-list entry into this window; false after one error box.
    bool LoadPage(std::size_t pageIndex, LoadMode mode);
    // Shows a page read elsewhere (the designer's working copy) as the whole window.
    void LoadPageContent(const TPage& page);
    // Opens the named page modally (Whole) or replaces this window's contents with it; true
    // when the page was found and read. For Whole, the child's ExitRequested comes back in
    // `exitRequested`.
    bool ShowSubPage(const std::string& name, LoadMode mode, bool* exitRequested = nullptr);
    // The main window of the player: the agreement and security gates, then the main page.
    // False when a gate was refused.
    bool PrepareAsMainWindow();

    // Runs a click or a start action of this page.
    bool RunCommand(const TCommand& command);
    // Defers a "Goto Page" to Timer2, so the page is not replaced inside its own handler.
    void RequestGoto(const std::string& name);

    const TPage& Page() const { return page_; }
    // The designer marks and edits the page it holds.
    TPage& Page() { return page_; }
    const std::string& ProjectFolder() const { return session_.ProjectFolder; }
    // Sounds started by actions; "Stop All Sound" also ends the start and event sounds.
    void PlayActionSound(const QString& file);
    void StopActionSound();
    void StopAllSound();
    // Whether any of the window's sounds (start, event, action) is playing.
    bool SoundPlaying() const;

    // The last full-screen background page of the run: "Stop All Sound" silences it too, and
    // a window with a shadow keeps it behind.
    static TAutoRunForm* BackgroundWindow();
    static void SetBackgroundWindow(TAutoRunForm* window);
    // Shows, hides, enables or disables the objects named in `names` (or in those groups).
    enum class ObjectChange { Show, Hide, Enable, Disable };
    void ChangeObjects(const std::vector<std::string>& names, bool byGroup, ObjectChange change);
    ProjectSession& Session() { return session_; }
    // Panel1, the scroll box, and the surface in it that holds the objects.
    PageScrollBox* Panel() const { return panel1_; }
    QWidget* Surface() const;
    QWidget* ObjectControl(std::size_t index) const;
    // The page background at the content area's size, drawn when first asked for after a change.
    const QImage& Background() const;

    bool Previewing = false;
    // Off once the page has started a media player: fades no longer change its opacity.
    bool AlphaBlending() const { return alphaBlending_; }
    bool Accepted = false;
    bool ExitRequested = false;
    bool GotoPending = false;
    std::string GotoTarget;
    bool Shown = false;
    int ElapsedSeconds = 0;
    // A run that ends at its first frame (CARVELLE_QUIT_AFTER_PAINT) leaves the fade after its
    // first step, so that the quit posted by that paint is not held up by the rest of it.
    bool EndsAtFirstFrame = false;

    void PaintBackground();
    // The designer's grid over the background of a page being edited; an empty size hides it.
    void SetDesignGrid(QSize step);
    void StartFadeIn();
    void RunFadeOut();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void ApplyPage(const TPage& page, LoadMode mode);
    void BuildObjects();
    void AttachObjectMenu(QWidget& control, const std::vector<TMenuItem>& items);
    void BuildMenus(bool withMainMenu);
    void BuildBars();
    void BuildToolBar();
    void BuildStatusBar();
    void ApplyGroupsAndLooks();
    void PlaceShadow();
    void StopOwnSound();
    void ApplyCursors();
    void ApplyTabOrder();
    void BuildNotebook();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    bool PlayStartSound();
    void PlayEventSound(const std::string& file);
    bool IsTimedPage() const;
    void ObjectClicked(std::size_t index);
    void BackgroundClicked();
    void ApplyGroupClick(std::size_t index);
    bool FormKeyDown();
    void RunMenuItem(const std::string& compactAction);
    std::function<void(const std::string&)> MenuItemRunner();
    int IndexOf(QObject* control) const;

    ProjectSession& session_;
    TPage page_;
    bool isMainWindow_ = false;
    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QTabBar* notebook_ = nullptr;
    PageScrollBox* panel1_ = nullptr;
    QWidget* image1_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QMenu* popupMenu1_ = nullptr;
    std::vector<QWidget*> controls_;
    std::unordered_map<const QObject*, std::size_t> controlIndex_; // the index of each control
    std::unique_ptr<QWidget> shadow_;
    mutable QImage background_;
    mutable bool backgroundStale_ = true;
    QSize designGrid_;
    QImage backImage_;
    QTimer timer1_;
    QTimer timer2_;
    QTimer timer3_;
    SoundPlayer* startSound_ = nullptr;
    SoundPlayer* eventSound_ = nullptr;
    SoundPlayer* actionSound_ = nullptr;
    bool startSoundDue_ = false;
    bool startSoundPlaying_ = false;
    QPoint mouseDown_;
    // The release that ends a double click is no second click.
    bool doubleClicked_ = false;
    std::unique_ptr<PageComments> comments_;
    bool objectsStarted_ = false; // the browsers have been sent to their addresses
    bool alphaBlending_ = true;   // off on a page playing media: it stays opaque
    bool deactivated_ = false;    // another window was active since the last fade
    bool gotoLoaded_ = false;     // Timer2 has loaded the pending goto's page
};

} // namespace carvelle::ui
