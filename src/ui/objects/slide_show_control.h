#pragma once

#include "objects/kinds.h"
#include "objects/slide_show_rules.h"
#include "ui/common/transition_player.h"
#include "ui/objects/object_operations.h"
#include "ui/objects/slide_picture_loader.h"

#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QToolButton;

namespace carvelle::ui {

// Where a slide show draws its pictures: the current frame of the transition on the fill
// colour. It takes no mouse input, so clicks reach the show and, through it, the page.
class SlideArea final : public QWidget {
    Q_OBJECT
public:
    explicit SlideArea(QWidget* parent);
    void SetFill(const QColor& fill);
    void SetFrame(const QImage& frame);
    const QImage& Frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
    QColor fill_;
};

// The pictures of one folder, one after another, each brought in by a numbered transition,
// with a bar of play and step buttons. Serves page objects and the full-screen show alike.
class SlideShowControl final : public QFrame, public ObjectOperations {
    Q_OBJECT
public:
    // `played` is false while the designer edits the page: then the show never advances.
    SlideShowControl(const kinds::SlideShow& show, std::string projectFolder, bool played,
                     QWidget* parent);

    // Loads the work folder (relative to the project folder) and gets ready; the first
    // picture comes with the next tick.
    void Start();
    void PlayShow();
    void StopShow();
    void ShowFirst();
    void ShowPrevious();
    void ShowNext();
    void ShowLast();
    void ToggleFullScreen();
    bool IsFullScreen() const { return fullScreen_ != nullptr; }

    // The show's timer tick: advances while playing.
    void Tick();

    void Play() override { PlayShow(); }
    void Stop() override { StopShow(); }
    void Pause() override { StopShow(); }
    void Previous() override { ShowPrevious(); }
    void Next() override { ShowNext(); }
    void First() override { ShowFirst(); }
    void Last() override { ShowLast(); }
    // A folder of pictures becomes the show's and its first picture comes at once.
    void LoadFile(const QString& folder) override;

    // For tests: the transition (drive it with SetTimerDriven(false)), the picture loader
    // (SetInline(true) answers every advance before it returns), the show's timer, the
    // source of random transitions, and what the show holds.
    TransitionPlayer& Transition() { return transition_; }
    SlidePictureLoader& Loader() { return loader_; }
    QTimer& ShowTimer() { return timer_; }
    void SetRandom(std::function<double()> random) { random_ = std::move(random); }
    const SlideSequence& Sequence() const { return sequence_; }
    const std::vector<std::string>& Pictures() const { return pictures_; }
    const std::vector<TPSImage>& PictureSettings() const { return entries_; }
    SlideArea* Area() const { return area_; }
    QWidget* ControlBar() const { return bar_; }
    QString CounterText() const;
    QString NameText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Loads a native folder when it exists, then enters full screen when the show asks to.
    void StartFolder(const QString& folder);
    void LoadFolder(const QString& folder);
    void ReadPictureSettings();
    void Advance();
    // Asks for the picture at the index, placed on a canvas of the area's size; Present()
    // follows once it is ready, which may be later.
    void PrepareNext();
    // Starts the transition to the prepared canvas and moves the index on; a null canvas (the
    // picture did not load) halts the show, leaving the index for the next request to retry.
    void Present(int index, const TPSImage& settings, const QImage& canvas);
    SlideCanvasRequest RequestFor(int index) const;
    void TransitionEnded();
    void UpdateButtons();
    void SetPlayButton(bool down);
    void LayOut();

    kinds::SlideShow show_;
    std::string projectFolder_;
    bool played_;
    QString folder_;
    std::vector<std::string> pictures_;
    std::vector<TPSImage> entries_;
    SlideSequence sequence_;
    TransitionPlayer transition_;
    SlidePictureLoader loader_;
    QTimer timer_;
    std::function<double()> random_;
    SlideArea* area_;
    QWidget* bar_;
    QToolButton* play_;
    QToolButton* first_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* last_;
    QToolButton* fullScreenButton_;
    QLabel* counter_;
    QLabel* name_;
    QPointer<QDialog> fullScreen_;
};

} // namespace carvelle::ui
