/*
 * Edits the "load file with object" action: the page object and the file it should load. The
 * constructor parses value_ into a LoadSet, or an empty one on failure, and offers only the names
 * of page objects whose kind can load files. Encode joins the object text and the file text into a
 * new LoadSet.
 */
#include "actions/encoded_targets.h"
#include "parameter_set_forms.h"
#include "project_pickers.h"
#include "ui/common/model_conversion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace carvelle::ui {

namespace {

// Image, Text, ScrollText, TextBox, RichText, AVI, Explorer, MediaPlayer, SlideShow, SimpleText
// and Flash: the kinds that can load a file.
bool LoadsFiles(std::uint8_t kind) {
    // Membership test over a fixed table of eleven kinds; any kind outside the table is left out
    // of the object list.
    constexpr std::array<std::uint8_t, 11> kKinds{2, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18};
    return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}

} // namespace

ObjectLoadFileActionForm::ObjectLoadFileActionForm(QWidget* parent,
                                                   const ActionDialogContext& context,
                                                   std::string value)
    : ParameterSetForm(parent, QStringLiteral("Load file with object"), context, std::move(value)) {
    const LoadSet set = ParseLoadSet(value_).value_or(LoadSet{});
    QStringList names;
    // Objects are listed in context order, and kinds outside the table are skipped.
    for (const PageObjectRef& object : context_.Objects) {
        if (LoadsFiles(object.Kind)) {
            names << ToQString(object.Name);
        }
    }
    object_ = Choice(QStringLiteral("Object Name"), names, true);
    // The stored name is set as edit text, so it shows even when no listed object has that name.
    object_->setEditText(ToQString(set.ObjectName));
    file_ = Line(QStringLiteral("File Name"), ToQString(set.File));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(FilePickButton(QStringLiteral("Select File..."),
                                      QStringLiteral("Select File"), file_,
                                      QStringLiteral("All (*.*)")));
    fileRow->addWidget(FolderPickButton(QStringLiteral("Select Folder..."),
                                        QStringLiteral("Select Folder"), file_));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Object Name"), object_);
    form->addRow(QStringLiteral("File Name"), fileRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddOkCancel(layout);
}

std::string ObjectLoadFileActionForm::Encode() const {
    // Neither field is trimmed, unlike the paths in the copy action.
    return BuildLoadSet({FromQString(object_->currentText()), FromQString(file_->text())});
}

} // namespace carvelle::ui
