/*
 * Shows an object's comments while the pointer is over it, and puts things back when it leaves.
 * Show saves the viewer's current text in saved_ under the object's index, then writes the
 * comment. Hide writes the saved text back and ends any graphic comment. Viewers are looked up by
 * name on every call. Reset must size saved_ to the object count before Show or Hide run, because
 * both index saved_ directly.
 */
#include "page_comments.h"

#include "ui/common/model_conversion.h"
#include "ui/objects/object_controls.h"
#include "ui/objects/text_viewer.h"

#include <QLabel>
#include <QStatusBar>

namespace carvelle::ui {

// Where a comment shows: a status-bar panel or a text object, or nowhere.
struct PageComments::Viewer {
    // FindViewer sets Text only when no Panel was found, so at most one of the two is set.
    QLabel* Panel = nullptr;
    TextViewer* Text = nullptr;

    std::string Get() const {
        // With neither set, Get yields an empty string and Set does nothing.
        return Panel ? FromQString(Panel->text()) : Text ? Text->ViewerText() : std::string();
    }
    void Set(const std::string& text) const {
        if (Panel) {
            Panel->setText(ToQString(text));
        } else if (Text) {
            Text->SetViewerText(text);
        }
    }
};

PageComments::PageComments(QStatusBar& statusBar, const std::vector<TAutoObject>& objects,
                           const std::vector<QWidget*>& controls)
    : statusBar_(statusBar), objects_(objects), controls_(controls) {}

void PageComments::Reset() {
    saved_.assign(objects_.size(), {});
}

QWidget* PageComments::FindControl(const std::string& name, bool (*fits)(QWidget*)) const {
    // Bounded by both lists, so a controls list shorter than the objects is not overread; the
    // first match in object order wins.
    for (std::size_t i = 0; i < objects_.size() && i < controls_.size(); ++i) {
        if (objects_[i].Command.Name == name && fits(controls_[i])) {
            return controls_[i];
        }
    }
    return nullptr;
}

PageComments::Viewer PageComments::FindViewer(const std::string& name) const {
    Viewer viewer;
    // Searched among the status bar's direct children only; a panel of that name takes precedence
    // over a text object with the same name.
    viewer.Panel = statusBar_.findChild<QLabel*>(ToQString(name), Qt::FindDirectChildrenOnly);
    if (!viewer.Panel) {
        QWidget* control =
            FindControl(name, [](QWidget* widget) { return TextViewer::Of(widget) != nullptr; });
        viewer.Text = control ? TextViewer::Of(control) : nullptr;
    }
    return viewer;
}

namespace {

bool IsImage(QWidget* widget) {
    return qobject_cast<ImageControl*>(widget) != nullptr;
}

} // namespace

void PageComments::Show(std::size_t index) {
    const TAutoObject& object = objects_[index];
    const TCommand& command = object.Command;
    if (!command.CommentViewer.empty()) {
        const Viewer viewer = FindViewer(command.CommentViewer);
        // Saved before being overwritten, so that Hide can restore it.
        saved_[index] = viewer.Get();
        viewer.Set(command.Comment);
        if (viewer.Panel) {
            // Paints the panel at once instead of waiting for the next queued update.
            statusBar_.repaint();
        }
    }
    if (!command.GraphicCommentViewer.empty()) {
        // qobject_cast of a null result stays null, so a missing Image object is simply skipped.
        if (auto* image =
                qobject_cast<ImageControl*>(FindControl(command.GraphicCommentViewer, IsImage))) {
            image->ShowGraphicComment(object.GraphicComment);
        }
    }
}

void PageComments::Hide(std::size_t index) {
    const TCommand& command = objects_[index].Command;
    if (!command.CommentViewer.empty()) {
        // The viewer is looked up again by name, so the saved text goes to whichever viewer that
        // name finds now.
        FindViewer(command.CommentViewer).Set(saved_[index]);
    }
    if (!command.GraphicCommentViewer.empty()) {
        if (auto* image =
                qobject_cast<ImageControl*>(FindControl(command.GraphicCommentViewer, IsImage))) {
            image->EndGraphicComment();
        }
    }
}

} // namespace carvelle::ui
