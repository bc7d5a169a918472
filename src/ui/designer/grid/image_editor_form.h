#pragma once

#include "common/values.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;

namespace carvelle::ui {

// "Image Editor": shows a picture fitted into its preview, loads, saves and clears it. In icon
// mode it takes icons only.
class TImageEditorForm final : public QDialog {
    Q_OBJECT
public:
    TImageEditorForm(QWidget* parent, Picture picture, bool iconMode);

    // Reads a picture file as the editor's picture; false when it is no picture.
    bool Load(const QString& file);
    void ClearPicture();
    const Picture& Edited() const { return picture_; }
    // The picture when OK closed the editor after a load or a clear.
    std::optional<Picture> Result() const;

    QLabel* Preview() const { return preview_; }
    QLabel* Info() const { return info_; }

protected:
    void accept() override;

private:
    void ShowPicture();

    Picture picture_;
    bool iconMode_;
    bool touched_ = false;
    QLabel* preview_;
    QLabel* info_;
};

// The preview's size and place: the picture fitted into `box`, never enlarged, centred.
QRect FittedInto(QSize picture, QSize box);

} // namespace carvelle::ui
