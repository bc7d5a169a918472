#pragma once

#include "objects/object_record.h"
#include "ui/objects/object_operations.h"
#include "ui/objects/pointer_look.h"
#include "ui/objects/text_viewer.h"

#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QPlainTextEdit>
#include <QWidget>

#include <optional>
#include <string>

namespace carvelle::ui {

// A picture with normal, over and pressed looks; checked keeps the pressed look.
class ImageControl final : public QWidget, public PointerLook, public ObjectOperations {
    Q_OBJECT
public:
    ImageControl(const kinds::Image& image, QWidget* parent);
    void SetHover(bool hover) override;
    void SetPressed(bool pressed) override;
    void SetChecked(bool checked) override;
    bool Checked() const { return checked_; }
    // Which picture shows: 0 normal, 1 over, 2 pressed.
    int Shown() const { return shown_; }
    // A picture file loaded in place of the normal picture.
    void LoadFile(const QString& file) override;
    // While set, another object's graphic comment shows in place of the chosen picture.
    void ShowGraphicComment(const Picture& picture);
    void EndGraphicComment();
    bool ShowsGraphicComment() const { return comment_.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Choose();
    // The normal picture, decoded; a GIF of several frames animates.
    void SetNormalPicture(const Picture& picture, QImage decoded);
    // Shows the movie's frames as the normal picture when it has more than one; takes it.
    void Animate(QMovie* movie);

    QImage normal_;
    QImage over_;
    QImage down_;
    bool autoSize_;
    bool center_;
    bool stretch_;
    bool transparent_;
    std::optional<QImage> comment_;
    QMovie* movie_ = nullptr;
    bool hover_ = false;
    bool pressed_ = false;
    bool checked_ = false;
    int shown_ = -1;
};

// A plain text with normal, hot and pressed looks.
class SimpleTextControl final : public QLabel,
                                public PointerLook,
                                public TextViewer,
                                public ObjectOperations {
    Q_OBJECT
public:
    SimpleTextControl(const kinds::SimpleText& text, QWidget* parent);
    enum class Look { Normal, Hot, Down };
    void SetLook(Look look);
    void SetHover(bool hover) override;
    void SetPressed(bool pressed) override;
    void SetChecked(bool checked) override;
    bool Checked() const { return checked_; }
    Look CurrentLook() const { return look_; }
    std::string ViewerText() const override;
    void SetViewerText(const std::string& text) override;
    // A text file's lines become the caption.
    void LoadFile(const QString& file) override;
    // An auto-sized text wraps at its width and then takes the size of its lines: as wide as
    // the widest (an aligned one keeps the width its strip gives it) and as high as all of them.
    void FitToText();

private:
    kinds::SimpleText model_;
    Look look_ = Look::Normal;
    bool checked_ = false;
};

// TextBox: read-only lines; a text file loaded into it replaces them.
class TextBoxControl final : public QPlainTextEdit, public TextViewer, public ObjectOperations {
    Q_OBJECT
public:
    TextBoxControl(const kinds::TextBox& box, QWidget* parent);
    std::string ViewerText() const override;
    void SetViewerText(const std::string& text) override;
    void LoadFile(const QString& file) override;

protected:
    bool event(QEvent* event) override;
};

// Builds the control of an object at its bounds. `played` is false while the designer edits
// the page: then nothing loads web content or media.
QWidget* CreateObjectControl(const TAutoObject& object, const std::string& projectFolder,
                             bool played, QWidget* parent);

} // namespace carvelle::ui
