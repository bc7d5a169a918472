#pragma once

#include "designer/designer_settings.h"
#include "page_snapshot.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QLineEdit;
class QMimeData;

namespace carvelle::ui {

class TAutoRunForm;

// The design window: it floats in the work area looking like the page's own window (its
// caption and frame, menu row, tool bar and status bar) and shows the page as the player
// draws it, with frames, placeholder texts, handles and the rubber band on top. The mouse
// and the keys edit the page canvas's objects; each finished edit is reported with the page
// as it was before, so the caller can make it one undo step.
class TEditForm final : public QWidget {
    Q_OBJECT
public:
    TEditForm(TAutoRunForm& canvas, const SurfaceSettings& settings, QWidget* parent);
    ~TEditForm() override;

    // Asked before every mouse command; false stops it (a refused property value).
    std::function<bool()> CommitEdit = [] { return true; };
    // The palette's kind to insert on the next click, or -1 for "Select".
    std::function<int()> ChosenKind = [] { return -1; };

    // After the canvas got another page: stand where the page window stands and draw it.
    void RebuildSurface();
    // Clamp the objects onto the panel, paint the page and the overlay.
    void RedrawSurface();
    // The objects' controls made afresh from the canvas's page (after objects came, went or
    // changed order), keeping groups hidden on the surface hidden; then redraw.
    void RebuildObjects();
    // Only the overlay, for a change of selection.
    void UpdateOverlay();
    // Puts the keyboard on the surface.
    void FocusSurface();
    // An object template dropped at a point of the picture (what the palette's drag carries):
    // inserted there, or made the page's background. False when the data is not a template,
    // cannot be read, or a pending property edit is refused.
    bool DropAt(const QMimeData& mime, QPoint at);

    QWidget* Picture() const { return picture_; }
    QLineEdit* KeyCatcher() const { return keyCatcher_; }
    // Where the page's point (0, 0) is in the picture.
    QPoint PageOrigin() const { return origin_; }
    // The page as last painted, and with the overlay.
    const QImage& PageImage() const { return image_; }
    const QImage& Composed() const { return composed_; }
    QWidget* Shadow() const { return shadow_; }
    // Whether object i shows on the surface (the group list may hide it).
    bool Shown(std::size_t index) const;

signals:
    void SelectionChanged();
    void Edited(const QString& step, const carvelle::ui::PageSnapshot& before, int run);
    // An object was placed: the palette goes back to "Select".
    void Inserted();
    void MenuRequested(const QPoint& global);
    void DeleteRequested();
    // The design window was moved by its caption.
    void Moved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    friend class SurfacePicture;
    // The frame (edit_form.cpp).
    int TitleHeight() const;
    int BorderWidth() const;
    void PlaceChildren();
    void UpdateShadow();
    void Render();
    void Compose();
    void SyncGeometry();
    // Mouse and keys on the picture (edit_form_input.cpp).
    void PicturePress(QMouseEvent& event);
    void PictureMove(QMouseEvent& event);
    void PictureRelease(QMouseEvent& event);
    bool KeyDown(const QKeyEvent& event);
    void Insert(int kind, QPoint at);
    // The point on the grid when Snap To Grid is on.
    QPoint Snapped(QPoint at) const;
    void SetHoverCursor(QPoint at);
    void BeginDragPictures();
    PageSnapshot Snapshot() const;

    TAutoRunForm& canvas_;
    const SurfaceSettings& settings_;
    QWidget* picture_;
    QLineEdit* keyCatcher_;
    QWidget* shadow_;
    QImage image_;    // the page as rendered
    QImage composed_; // with the overlay
    QPoint origin_;
    QSize panel_;

    // The mouse on the picture.
    int dragMode_ = -1; // -1 idle, 0 band, 1 pending, 2 dragging
    int handle_ = -1;
    bool moved_ = false;
    QPoint dragPoint_;
    QPoint anchor_;
    QRect band_;
    bool justCreated_ = false;
    std::optional<PageSnapshot> dragBefore_;
    // During a drag: the page without the dragged objects, and their pictures.
    QImage dragBase_;
    std::map<std::size_t, QImage> dragPictures_;
    // What the last drag step drew over the base; none until composed_ holds base and step.
    std::optional<QRegion> dragDrawn_;
    int keyRun_ = 0;

    // The mouse on the frame: the caption moves the window, the far edges size it.
    enum class FrameDrag { None, Move, Size };
    FrameDrag frameDrag_ = FrameDrag::None;
    QPoint frameStart_;
    QRect frameGeometry_;
    bool placing_ = false;
};

} // namespace carvelle::ui
