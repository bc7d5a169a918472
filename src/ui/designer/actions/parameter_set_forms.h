/*
 * Declares the dialogs that each edit one encoded action parameter set. The shared base holds the
 * dialog context and the value string. Each subclass builds its own fields from that string and
 * turns them back into a string through Encode. The public accessors hand out the field widgets,
 * so a caller can read or fill any field directly.
 */
#pragma once

#include "action_dialog.h"
#include "actions/encoded_targets.h"

// Only pointers to QSpinBox are held here, so a forward declaration is enough; the slide-show
// source includes the full type.
class QSpinBox;

namespace carvelle::ui {

class FolderTokenBox;

// The text of a field without blanks at either end.
std::string Trimmed(const QLineEdit* edit);

// The dialogs of one encoded parameter set: the value they were opened on, and the new one
// once OK was pressed after a change.
class ParameterSetForm : public ActionDialog {
public:
    const std::string& Value() const { return value_; }

protected:
    // Only subclasses construct the base, each passing its own caption and the stored value it was
    // opened on.
    ParameterSetForm(QWidget* parent, const QString& caption, const ActionDialogContext& context,
                     std::string value);
    bool Commit() override;
    // Every concrete form must supply this: the string its current field contents stand for, in
    // the encoding of its parameter set.
    virtual std::string Encode() const = 0;

    // A "Select..." style button that puts a picked project path into `edit`.
    QPushButton* FilePickButton(const QString& text, const QString& name, QLineEdit* edit,
                                const QString& filter);
    QPushButton* FolderPickButton(const QString& text, const QString& name, QLineEdit* edit);

    // Held by reference, so the context passed to the constructor must outlive the dialog.
    const ActionDialogContext& context_;
    std::string value_;
};

// "Copy file or files in a folder".
class CopyFileActionForm : public ParameterSetForm {
public:
    CopyFileActionForm(QWidget* parent, const ActionDialogContext& context, std::string value);

    // These accessors return the widgets themselves, so a caller can set a field and then commit
    // as if it had been typed.
    QLineEdit* SourceEdit() const { return source_; }
    FolderTokenBox* TargetFolder() const { return target_; }
    QCheckBox* OverwriteCheck() const { return overwrite_; }
    QCheckBox* ShowMessageCheck() const { return showMessage_; }
    QLineEdit* CaptionEdit() const { return caption_; }
    QLineEdit* MessageEdit() const { return message_; }
    QComboBox* MessageTypeBox() const { return messageType_; }
    QLineEdit* OpenFileEdit() const { return openFile_; }
    QLineEdit* OpenParametersEdit() const { return openParameters_; }
    QLineEdit* OpenFolderEdit() const { return openFolder_; }

protected:
    std::string Encode() const override;

private:
    QLineEdit* source_;
    FolderTokenBox* target_;
    QCheckBox* overwrite_;
    QCheckBox* showMessage_;
    QLineEdit* caption_;
    QLineEdit* message_;
    QComboBox* messageType_;
    QLineEdit* openFile_;
    QLineEdit* openParameters_;
    QLineEdit* openFolder_;
};

// "Launch slide show".
class LaunchSlideShowActionForm : public ParameterSetForm {
public:
    LaunchSlideShowActionForm(QWidget* parent, const ActionDialogContext& context,
                              std::string value);

    QLineEdit* FolderEdit() const { return folder_; }
    QLineEdit* MusicEdit() const { return music_; }
    QCheckBox* LoopCheck() const { return loop_; }
    QComboBox* StyleBox() const { return style_; }
    QComboBox* ImageStyleBox() const { return imageStyle_; }
    QSpinBox* StepBox() const { return step_; }
    QSpinBox* StepDelayBox() const { return stepDelay_; }
    QSpinBox* IntervalBox() const { return interval_; }
    QPushButton* ColourButton() const { return colour_; }

protected:
    std::string Encode() const override;

private:
    // Builds a ranged spin box whose later changes mark the dialog changed; its definition is in
    // the slide-show source.
    QSpinBox* Spin(const QString& name, int low, int high, int value);
    // Paints the colour button with the colour held in backColour_.
    void ShowColour();

    QLineEdit* folder_;
    QLineEdit* music_;
    QCheckBox* loop_;
    QComboBox* style_;
    QComboBox* imageStyle_;
    QSpinBox* step_;
    QSpinBox* stepDelay_;
    QSpinBox* interval_;
    QPushButton* colour_;
    // Zero only until the constructor reads the stored background colour from the parsed set.
    Colour backColour_ = 0;
};

// "Load file with object".
class ObjectLoadFileActionForm : public ParameterSetForm {
public:
    ObjectLoadFileActionForm(QWidget* parent, const ActionDialogContext& context,
                             std::string value);

    QComboBox* ObjectBox() const { return object_; }
    QLineEdit* FileEdit() const { return file_; }

protected:
    std::string Encode() const override;

private:
    QComboBox* object_;
    QLineEdit* file_;
};

} // namespace carvelle::ui
