// The "Customized Hint" page of the project options: the hint's look, shown live by the
// designer's own hints while the dialog is open.
#include "colour_button.h"
#include "designer/project_options_rules.h"
#include "project_options_form.h"
#include "ui/common/model_conversion.h"
#include "ui/designer/items/clickable_label.h"
#include "ui/designer/items/editor_seams.h"
#include "ui/designer/items/item_properties_panel.h"
#include "ui/player/custom_hint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

// One size serves the back-image label and every StretchedPreview call, both when the page is
// built and after a new picture is picked, so the preview always fills the label exactly.
constexpr QSize kBackImageSize(64, 48);

// Keeps the order of the model's word list, because the combo boxes filled from it store their row
// index directly as the setting's value.
QStringList Words(const std::vector<std::string>& words) {
    QStringList list;
    for (const std::string& word : words) {
        list << ToQString(word);
    }
    return list;
}

} // namespace

// The button writes the chosen colour straight into `field`, a pointer into working_. This
// callback only marks the dialog changed and, when `preview` is set, reinstalls the live hint.
// Every call on this page passes true.
ColourButton* TSettingsForm::ColourChoice(const QString& name, Colour* field, bool preview) {
    auto* button = new ColourButton(this, name, field);
    button->Chosen = [this, preview] {
        MarkChanged();
        if (preview) {
            RefreshPreview();
        }
    };
    return button;
}

// Every control starts from working_.Hint. The handlers are connected only at the end, after each
// control already holds its starting value, so building the page neither marks the dialog changed
// nor reinstalls the hint.
QWidget* TSettingsForm::BuildHintPage() {
    THintSettings& hint = working_.Hint;
    auto* page = new QWidget(this);
    customHint_ = Check(QStringLiteral("Use Customized Hint"), hint.UseCustomizedHint);
    direction_ = Choice(QStringLiteral("Direction"), Words(props::HintDirectionWords()));
    // The row index is the stored Direction value, so the order of HintDirectionWords must follow
    // the numbering the setting uses; the same holds for BackStyle below.
    direction_->setCurrentIndex(hint.Direction);
    ColourButton* colour = ColourChoice(QStringLiteral("Color"), &hint.Color, true);
    // The concrete ClickableLabel is kept in a local because its Clicked hook is set further down,
    // while the member only holds it as a QLabel.
    auto* hintFontSample = new ClickableLabel(page);
    hintFontSample_ = hintFontSample;
    hintFontSample_->setAccessibleName(QStringLiteral("Font"));
    hintFontSample_->setFrameShape(QFrame::Panel);
    ShowFontSample(hintFontSample_, hint.HintFont);
    QPushButton* font = Button(QStringLiteral("&Select..."), QStringLiteral("Select Hint Font"));
    ColourButton* border = ColourChoice(QStringLiteral("Border Color"), &hint.BorderColor, true);
    ColourButton* shadow = ColourChoice(QStringLiteral("Shadow Color"), &hint.ShadowColor, true);
    shadowOffset_ =
        Spin(QStringLiteral("Shadow Offset"), 0, props::kShadowOffsetMaximum, hint.ShadowOffset);
    backStyle_ = Choice(QStringLiteral("Back Style"), Words(props::HintBackStyleWords()));
    backStyle_->setCurrentIndex(hint.BackStyle);
    ColourButton* gradient =
        ColourChoice(QStringLiteral("Gradient Color"), &hint.GradientColor, true);
    auto* backImage = new ClickableLabel(page);
    backImage_ = backImage;
    backImage_->setAccessibleName(QStringLiteral("Back Image"));
    backImage_->setFixedSize(kBackImageSize);
    backImage_->setFrameShape(QFrame::Box);
    backImage_->setPixmap(StretchedPreview(hint.BackImage, kBackImageSize));
    QPushButton* image = Button(QStringLiteral("S&elect..."), QStringLiteral("Select Back Image"));
    showPause_ = Spin(QStringLiteral("Show Pause"), props::kHintPauseMinimum,
                      props::kHintPauseMaximum, hint.ShowPause);
    hidePause_ = Spin(QStringLiteral("Hide Pause"), props::kHintPauseMinimum,
                      props::kHintPauseMaximum, hint.HidePause);
    // The test area has no handler of its own. Hovering it shows its tooltip through whatever hint
    // RefreshPreview last installed, and that is how the edited look is tried out.
    testArea_ = new QLabel(QStringLiteral("Test Hint Here"), page);
    testArea_->setAccessibleName(QStringLiteral("Test Hint Here"));
    testArea_->setToolTip(QStringLiteral("Test Custom Hint"));
    // testArea_ is declared as a QWidget but was created as a QLabel just above, so these casts
    // reach its real type.
    static_cast<QLabel*>(testArea_)->setFrameShape(QFrame::Panel);
    static_cast<QLabel*>(testArea_)->setAlignment(Qt::AlignCenter);
    testArea_->setMinimumHeight(40);

    auto* general = new QGroupBox(QStringLiteral("General"), page);
    auto* generalForm = new QFormLayout(general);
    generalForm->addRow(customHint_);
    generalForm->addRow(QStringLiteral("Direction:"), direction_);
    generalForm->addRow(QStringLiteral("Color:"), colour);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(hintFontSample_, 1);
    fontRow->addWidget(font);
    generalForm->addRow(QStringLiteral("Font:"), fontRow);
    generalForm->addRow(QStringLiteral("Border Color:"), border);
    auto* shadowGroup = new QGroupBox(QStringLiteral("Shadow"), page);
    auto* shadowForm = new QFormLayout(shadowGroup);
    shadowForm->addRow(QStringLiteral("Shadow Color:"), shadow);
    shadowForm->addRow(QStringLiteral("Shadow Offset:"), shadowOffset_);
    auto* background = new QGroupBox(QStringLiteral("Background"), page);
    auto* backgroundForm = new QFormLayout(background);
    backgroundForm->addRow(QStringLiteral("Back Style:"), backStyle_);
    backgroundForm->addRow(QStringLiteral("Gradient Color:"), gradient);
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(backImage_);
    imageRow->addWidget(image);
    imageRow->addStretch();
    backgroundForm->addRow(QStringLiteral("Back Image:"), imageRow);
    auto* pause = new QGroupBox(QStringLiteral("Pause"), page);
    auto* pauseForm = new QFormLayout(pause);
    pauseForm->addRow(QStringLiteral("Show Pause:"), showPause_);
    pauseForm->addRow(QStringLiteral("Hide Pause:"), hidePause_);
    auto* test = new QGroupBox(QStringLiteral("Test"), page);
    auto* testLayout = new QVBoxLayout(test);
    testLayout->addWidget(testArea_);
    auto* layout = new QVBoxLayout(page);
    for (QGroupBox* group : {general, shadowGroup, background, pause, test}) {
        layout->addWidget(group);
    }

    // These are the controls the check box enables and disables as a group. The check box is left
    // out so that it can always switch the customized hint back on. testArea_ is included, so it
    // is disabled while the hint is off.
    hintControls_ = {direction_, colour,        hintFontSample_, font,     border,
                     shadow,     shadowOffset_, backStyle_,      gradient, backImage_,
                     image,      showPause_,    hidePause_,      testArea_};

    // clicked fires only on user action, never on setChecked, so only a real toggle updates the
    // working copy and the enabled state.
    connect(customHint_, &QCheckBox::clicked, this, [this](bool checked) {
        working_.Hint.UseCustomizedHint = checked;
        ApplyHintCheck();
    });
    // activated, unlike currentIndexChanged, fires only on a user's choice, so the setCurrentIndex
    // calls above do not reach these handlers.
    connect(direction_, &QComboBox::activated, this, [this](int index) {
        working_.Hint.Direction = static_cast<std::uint8_t>(index);
        RefreshPreview();
    });
    connect(backStyle_, &QComboBox::activated, this, [this](int index) {
        working_.Hint.BackStyle = index;
        RefreshPreview();
    });
    // The Select button and a click on the font sample both run this lambda. A cancelled font
    // dialog returns nothing and leaves the setting, the sample and the preview unchanged.
    const auto chooseFont = [this] {
        if (const std::optional<Font> chosen =
                EditorSeams::EditFont(this, working_.Hint.HintFont)) {
            working_.Hint.HintFont = *chosen;
            ShowFontSample(hintFontSample_, working_.Hint.HintFont);
            MarkChanged();
            RefreshPreview();
        }
    };
    connect(font, &QPushButton::clicked, this, chooseFont);
    hintFontSample->Clicked = chooseFont;
    // The picture is moved into working_, so the preview is then drawn from the stored copy and
    // not from the moved-from `chosen`. A cancelled picker changes nothing.
    const auto chooseImage = [this] {
        if (std::optional<Picture> chosen =
                EditorSeams::EditPicture(this, working_.Hint.BackImage)) {
            working_.Hint.BackImage = std::move(*chosen);
            backImage_->setPixmap(StretchedPreview(working_.Hint.BackImage, kBackImageSize));
            MarkChanged();
            RefreshPreview();
        }
    };
    connect(image, &QPushButton::clicked, this, chooseImage);
    backImage->Clicked = chooseImage;
    // Binds a spin box to an int field of working_. The captured pointer targets a member of this
    // dialog, and the connection's context is this, so the pointer stays valid for as long as the
    // handler can run.
    const auto spin = [this](QSpinBox* box, std::int32_t* field) {
        connect(box, &QSpinBox::valueChanged, this, [this, field](int value) {
            *field = value;
            MarkChanged();
            RefreshPreview();
        });
    };
    spin(shadowOffset_, &working_.Hint.ShadowOffset);
    spin(showPause_, &working_.Hint.ShowPause);
    spin(hidePause_, &working_.Hint.HidePause);
    return page;
}

// Sets the enabled state of every hint control from UseCustomizedHint, then installs or removes
// the live hint to match.
void TSettingsForm::ApplyHintCheck() {
    for (QWidget* control : hintControls_) {
        control->setEnabled(working_.Hint.UseCustomizedHint);
    }
    RefreshPreview();
}

// While customized hints are on, the working hint is installed as the designer's own. Otherwise
// nullopt is passed, which brings the platform hint back. This runs after each hint edit, so the
// test area always reflects the current values.
void TSettingsForm::RefreshPreview() {
    if (working_.Hint.UseCustomizedHint) {
        InstallCustomHint(working_.Hint);
    } else {
        InstallCustomHint(std::nullopt);
    }
}

} // namespace carvelle::ui
