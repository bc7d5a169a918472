/*
 * A group box that edits one item's caption, picture and click action in place. It writes through
 * the pointers held in PanelItem. Show loads an item and refills every widget. Each edit by the
 * author writes into the item and then calls Notify, which raises Edited. The `showing_` flag
 * mutes Notify while the widgets are being filled, so refilling is never taken for an edit. More
 * opens a settings dialog, an action-group dialog or a project picker depending on the action
 * kind.
 */
#include "item_properties_panel.h"

#include "actions/action_codes.h"
#include "actions/action_names.h"
#include "clickable_label.h"
#include "designer/property_rows.h"
#include "editor_seams.h"
#include "ui/common/model_conversion.h"
#include "ui/common/transparent_picture.h"
#include "ui/designer/actions/action_editor_form.h"
#include "ui/designer/actions/action_group_form.h"
#include "ui/designer/actions/project_pickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace carvelle::ui {

namespace {

// Every preview is stretched to this square whatever the picture's shape.
constexpr QSize kPreviewSize(48, 48);
// These object kinds are the ones PlayerChoices offers as action targets.
constexpr std::uint8_t kMediaPlayerKind = 12;
constexpr std::uint8_t kSlideShowKind = 13;

// Action groups and Settings-kind actions have targets that only a dialog edits. The parameter
// combo then shows just a placeholder.
bool EditedInDialog(std::uint8_t kind) {
    return kind == ActionKindOf(ActionCode::ActionGroup) ||
           TargetEditingOf(kind) == TargetEditing::Settings;
}

// Case is ignored, so "Main" and "MAIN" count as the same page name.
bool SameWithoutCase(const std::string& a, const std::string& b) {
    return QString::compare(ToQString(a), ToQString(b), Qt::CaseInsensitive) == 0;
}

// Offers sub pages, plus main pages when withMainPages is set, and leaves out the edited page.
// Example: Main is a main page and Help a sub page, and Help is being edited. Goto Page then
// offers {Main}, and other page actions offer nothing.
QStringList PageChoices(const ActionDialogContext& context, bool withMainPages) {
    QStringList names;
    for (const TAutoFormInfo& page : context.Pages) {
        const bool kind =
            page.Kind == static_cast<std::uint8_t>(PageKind::SubPage) ||
            (withMainPages && page.Kind == static_cast<std::uint8_t>(PageKind::MainPage));
        if (kind && !SameWithoutCase(page.Name, context.EditedPage)) {
            names << ToQString(page.Name);
        }
    }
    return names;
}

QStringList PlayerChoices(const ActionDialogContext& context) {
    QStringList names;
    for (const PageObjectRef& object : context.Objects) {
        if (object.Kind == kMediaPlayerKind || object.Kind == kSlideShowKind) {
            names << ToQString(object.Name);
        }
    }
    return names;
}

} // namespace

// Returns an empty pixmap when the picture cannot be decoded, so the preview shows blank.
QPixmap StretchedPreview(const Picture& picture, QSize size) {
    const QImage image = DecodeTransparentPicture(picture);
    if (image.isNull()) {
        return {};
    }
    return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

ItemPropertiesPanel::ItemPropertiesPanel(QWidget* parent, const QString& title,
                                         const QString& imageLabel,
                                         const ActionDialogContext& context)
    : QGroupBox(title, parent), context_(context), form_(new QFormLayout(this)),
      caption_(new QLineEdit(this)), preview_(new ClickableLabel(this)),
      select_(new QPushButton(QStringLiteral("Select..."), this)), action_(new QComboBox(this)),
      parameterLabel_(new QLabel(QStringLiteral("FileName:"), this)),
      parameter_(new QComboBox(this)), more_(new QPushButton(QStringLiteral("..."), this)),
      close_(new QCheckBox(QStringLiteral("Close After Action"), this)) {
    setAccessibleName(title);
    caption_->setAccessibleName(QStringLiteral("Caption"));
    // The accessible name is the label's text without its last character, so "Picture:" becomes
    // "Picture".
    preview_->setAccessibleName(imageLabel.chopped(1));
    preview_->setFixedSize(kPreviewSize);
    preview_->setFrameShape(QFrame::Box);
    select_->setAccessibleName(QStringLiteral("Select..."));
    // Without autoDefault, Enter in the caption field does not press Select or "...".
    select_->setAutoDefault(false);
    action_->setAccessibleName(QStringLiteral("ClickAction"));
    action_->setMaxVisibleItems(16);
    for (const std::string& name : props::ActionNames()) {
        action_->addItem(ToQString(name));
    }
    parameter_->setAccessibleName(QStringLiteral("Parameter"));
    parameter_->setMaxVisibleItems(16);
    more_->setAccessibleName(QStringLiteral("..."));
    more_->setAutoDefault(false);
    close_->setAccessibleName(QStringLiteral("Close After Action"));

    form_->addRow(QStringLiteral("Caption:"), caption_);
    auto* picture = new QHBoxLayout;
    picture->addWidget(preview_);
    picture->addWidget(select_);
    picture->addStretch();
    form_->addRow(imageLabel, picture);
    form_->addRow(QStringLiteral("ClickAction:"), action_);
    auto* parameter = new QHBoxLayout;
    parameter->addWidget(parameter_, 1);
    parameter->addWidget(more_);
    form_->addRow(parameterLabel_, parameter);
    form_->addRow(QString(), close_);

    // textEdited fires only on the author's typing, not on setText, so Show does not write back.
    // An item without a caption slot ignores typing.
    connect(caption_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (item_ && item_->Caption) {
            *item_->Caption = FromQString(text);
            if (CaptionEdited) {
                CaptionEdited();
            }
            Notify();
        }
    });
    static_cast<ClickableLabel*>(preview_)->Clicked = [this] { SelectPicture(); };
    connect(select_, &QPushButton::clicked, this, &ItemPropertiesPanel::SelectPicture);
    // activated fires only when the author chooses, so setCurrentIndex in ShowAction never calls
    // ActionChosen.
    connect(action_, &QComboBox::activated, this, &ItemPropertiesPanel::ActionChosen);
    // editTextChanged also fires on clear and setEditText, which is why ParameterTyped checks
    // `showing_`.
    connect(parameter_, &QComboBox::editTextChanged, this, &ItemPropertiesPanel::ParameterTyped);
    connect(more_, &QPushButton::clicked, this, &ItemPropertiesPanel::More);
    connect(close_, &QCheckBox::clicked, this, [this](bool checked) {
        if (item_ && item_->Command) {
            item_->Command->CloseAfterAction = checked;
            Notify();
        }
    });
    // The panel starts empty and disabled until an item is shown.
    Show(std::nullopt);
}

void ItemPropertiesPanel::Show(const std::optional<PanelItem>& item) {
    item_ = item;
    showing_ = true;
    setEnabled(item.has_value());
    caption_->setText(item && item->Caption ? ToQString(*item->Caption) : QString());
    // A fixed item has a read-only caption and a disabled action combo. ShowAction also disables
    // its parameter, "..." and the close box.
    const bool fixed = item && item->FixedCaptionAndAction;
    caption_->setReadOnly(fixed);
    ShowPicture();
    ShowAction();
    action_->setEnabled(!fixed);
    showing_ = false;
}

void ItemPropertiesPanel::ShowPicture() {
    preview_->setPixmap(item_ && item_->Image ? StretchedPreview(*item_->Image, kPreviewSize)
                                              : QPixmap());
}

void ItemPropertiesPanel::ShowAction() {
    // The previous flag is saved and restored because Show calls this while already muted, and
    // edits call it while not muted.
    const bool was = showing_;
    showing_ = true;
    const TCommand* command = item_ ? item_->Command : nullptr;
    const std::uint8_t kind = command ? command->ActionKind : 0;
    const bool fixed = item_ && item_->FixedCaptionAndAction;
    // A name missing from the combo makes findText return -1, which leaves the combo blank.
    action_->setCurrentIndex(action_->findText(ToQString(ActionName(kind))));
    parameterLabel_->setText(ToQString(ActionTargetLabel(kind)) + ':');

    parameter_->clear();
    const std::string target = command ? command->Target : std::string();
    bool editable = false;
    bool enabled = true;
    bool more = false;
    QStringList choices;
    if (EditedInDialog(kind)) {
        // Dialog-edited kinds show a single fixed entry: "[None]" when there is no target,
        // "[Settings]" otherwise.
        choices << QString::fromLatin1(target.empty() ? "[None]" : "[Settings]");
        more = true;
    } else {
        switch (TargetEditingOf(kind)) {
        case TargetEditing::TextOrPicked:
            editable = true;
            more = true;
            break;
        case TargetEditing::Text:
            editable = true;
            break;
        case TargetEditing::PageList:
            editable = true;
            // Only Goto Page also offers main pages. Other page actions are limited to sub pages.
            choices = PageChoices(context_, kind == ActionKindOf(ActionCode::GotoPage));
            break;
        case TargetEditing::PlayerList:
            editable = true;
            choices = PlayerChoices(context_);
            break;
        default:
            // Kinds without a target leave the parameter combo disabled and empty.
            enabled = false;
            break;
        }
    }
    parameter_->setEditable(editable);
    parameter_->addItems(choices);
    // Only an editable combo shows the stored target as text. A non-editable one shows its first
    // choice.
    if (editable) {
        parameter_->setEditText(ToQString(target));
    }
    parameter_->setEnabled(enabled && command && !fixed);
    more_->setEnabled(more && command && !fixed);
    // The box is checked only while enabled. A stored true on a kind that does not close shows
    // unchecked but stays stored.
    const bool closes = command && ClosesAfterAction(kind) && !fixed;
    close_->setEnabled(closes);
    close_->setChecked(closes && command->CloseAfterAction);
    showing_ = was;
}

void ItemPropertiesPanel::ActionChosen(int index) {
    if (!item_ || !item_->Command || index < 0) {
        return;
    }
    const std::optional<std::uint8_t> code =
        props::ActionCodeOfName(FromQString(action_->itemText(index)));
    TCommand& command = *item_->Command;
    // Choosing the action already set keeps its target and settings.
    if (!code || *code == command.ActionKind) {
        return;
    }
    // The old action's target means nothing to the new one.
    command.ActionKind = *code;
    command.Target.clear();
    command.Parameters.clear();
    command.Folder.clear();
    command.CloseAfterAction = false;
    ShowAction();
    Notify();
}

void ItemPropertiesPanel::ParameterTyped(const QString& text) {
    // Ignores refills, dialog-edited kinds whose combo text is a placeholder, and combos that are
    // not editable.
    if (showing_ || !item_ || !item_->Command || EditedInDialog(item_->Command->ActionKind) ||
        !parameter_->isEditable()) {
        return;
    }
    item_->Command->Target = FromQString(text);
    Notify();
}

void ItemPropertiesPanel::More() {
    if (!item_ || !item_->Command) {
        return;
    }
    TCommand& command = *item_->Command;
    const std::uint8_t kind = command.ActionKind;
    std::optional<std::string> target;
    // Each branch leaves `target` empty on Cancel: the group dialog only counts when accepted with
    // a change, EditActionSettings returns nothing, and an empty picked path means nothing was
    // chosen.
    if (kind == ActionKindOf(ActionCode::ActionGroup)) {
        ActionGroupForm form(this, context_, command.Target);
        if (form.exec() == QDialog::Accepted && form.ChangedAndAccepted()) {
            target = form.Value();
        }
    } else if (EditedInDialog(kind)) {
        target = EditActionSettings(this, context_, kind, command.Target);
    } else {
        QString picked;
        if (kind == ActionKindOf(ActionCode::BrowseFolder)) {
            picked = ProjectPickers::PickFolder(this, context_.ProjectFolder);
        } else if (kind == ActionKindOf(ActionCode::ShowPicture)) {
            picked = ProjectPickers::PickFile(this, context_.ProjectFolder, picker_filter::Picture);
        } else {
            picked = ProjectPickers::PickFile(this, context_.ProjectFolder, picker_filter::AnyFile);
        }
        if (!picked.isEmpty()) {
            target = FromQString(picked);
        }
    }
    // Without a new target nothing is written and Edited is not raised.
    if (target) {
        command.Target = *target;
        ShowAction();
        Notify();
    }
}

void ItemPropertiesPanel::SelectPicture() {
    // Items without a picture slot ignore clicks on the preview and on Select.
    if (!item_ || !item_->Image) {
        return;
    }
    // IconMode is passed through to the editor, which in the fallback limits the chooser to icons.
    std::optional<Picture> chosen = EditorSeams::EditPicture(this, *item_->Image, IconMode);
    if (!chosen) {
        return;
    }
    *item_->Image = std::move(*chosen);
    ShowPicture();
    // PictureChosen runs before Edited, once the new picture is already stored and shown.
    if (PictureChosen) {
        PictureChosen();
    }
    Notify();
}

void ItemPropertiesPanel::Notify() {
    // Edited fires only for the author's changes, never while Show or ShowAction fill the widgets.
    if (!showing_ && Edited) {
        Edited();
    }
}

} // namespace carvelle::ui
