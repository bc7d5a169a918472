#pragma once

#include "objects/command.h"
#include "ui/designer/actions/action_dialog.h"

#include <QGroupBox>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace carvelle::ui {

// What the panel edits: fields of one item of an editor's working copy.
struct PanelItem {
    std::string* Caption = nullptr;
    Picture* Image = nullptr;
    TCommand* Command = nullptr;
    // List view items that stand for tree nodes keep their caption and action.
    bool FixedCaptionAndAction = false;
};

// The caption, picture and click action of the selected item, shared by the menu, list item,
// view item and tool-button editors. The action controls follow the property grid's action
// rows: the list of actions, the parameter named and edited after the kind, "...", and "Close
// After Action" where it applies.
class ItemPropertiesPanel final : public QGroupBox {
public:
    ItemPropertiesPanel(QWidget* parent, const QString& title, const QString& imageLabel,
                        const ActionDialogContext& context);

    // Shows the item, or disables the whole panel when there is none.
    void Show(const std::optional<PanelItem>& item);
    // Editors add their own rows here.
    QFormLayout* Form() const { return form_; }

    // Every edit; a caption edit also calls `CaptionEdited`, a new picture `PictureChosen`.
    std::function<void()> Edited;
    std::function<void()> CaptionEdited;
    std::function<void()> PictureChosen;
    bool IconMode = false;

    QLineEdit* CaptionEdit() const { return caption_; }
    QLabel* Preview() const { return preview_; }
    QPushButton* SelectButton() const { return select_; }
    QComboBox* ActionBox() const { return action_; }
    QLabel* ParameterLabel() const { return parameterLabel_; }
    QComboBox* ParameterBox() const { return parameter_; }
    QPushButton* MoreButton() const { return more_; }
    QCheckBox* CloseCheck() const { return close_; }

private:
    void ShowAction();
    void ShowPicture();
    void ActionChosen(int index);
    void ParameterTyped(const QString& text);
    void More();
    void SelectPicture();
    void Notify();

    const ActionDialogContext& context_;
    std::optional<PanelItem> item_;
    bool showing_ = false;
    QFormLayout* form_;
    QLineEdit* caption_;
    QLabel* preview_;
    QPushButton* select_;
    QComboBox* action_;
    QLabel* parameterLabel_;
    QComboBox* parameter_;
    QPushButton* more_;
    QCheckBox* close_;
};

// A picture drawn stretched over a box of `size`, for previews; an empty pixmap for none.
QPixmap StretchedPreview(const Picture& picture, QSize size);

} // namespace carvelle::ui
