/*
 * Implements the slide-show dialog. The constructor parses the stored value, or takes defaults
 * when it does not parse, and fills text fields, lists, spin boxes and a colour button. Numbers
 * stored as text get fallbacks and are kept within each widget's range. Spin box changes and a
 * picked colour mark the dialog changed. Encode rebuilds the set from the current widgets.
 */
#include "actions/encoded_targets.h"
#include "graphics/transitions.h"
#include "parameter_set_forms.h"
#include "project_pickers.h"
#include "ui/common/model_conversion.h"
#include "ui/designer/grid/select_color_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

SlideShowSet DefaultSlideShowSet() {
    // The numbers here are the same as the fallbacks NumberOr uses below, so an unparsable set and
    // an unparsable field give the same values.
    return {"", true, "0", "3", "4", "50", "2", "0", ""};
}

int NumberOr(const std::string& text, int fallback) {
    // Text that is not a decimal number gives the fallback: "" with fallback 4 gives 4, while "7"
    // gives 7.
    return ParseDecimal(text).value_or(fallback);
}

} // namespace

LaunchSlideShowActionForm::LaunchSlideShowActionForm(QWidget* parent,
                                                     const ActionDialogContext& context,
                                                     std::string value)
    : ParameterSetForm(parent, QStringLiteral("Launch slide show"), context, std::move(value)) {
    // A value that fails to parse as a whole is replaced by the defaults rather than left blank.
    const SlideShowSet set = ParseSlideShowSet(value_).value_or(DefaultSlideShowSet());
    folder_ = Line(QStringLiteral("Folder"), ToQString(set.Folder));
    music_ = Line(QStringLiteral("Music File"), ToQString(set.Music));
    loop_ = Check(QStringLiteral("Loop"), set.Loop);
    QStringList styles;
    for (const std::string& choice : TransitionStyleChoices()) {
        styles << ToQString(choice);
    }
    style_ = Choice(QStringLiteral("Style"), styles);
    const int style = NumberOr(set.Style, 0);
    // An index outside the transition choices falls back to the first style: a stored "-1" or a
    // number past the list's end selects 0.
    style_->setCurrentIndex(style >= 0 && style < style_->count() ? style : 0);
    imageStyle_ =
        Choice(QStringLiteral("ImageStyle"),
               {QStringLiteral("Normal"), QStringLiteral("Center"), QStringLiteral("Stretch"),
                QStringLiteral("ShrinkFit"), QStringLiteral("EnlargeFit")});
    const int imageStyle = NumberOr(set.ImageStyle, 3);
    // There are five image styles; anything outside 0..4 selects 3, which is ShrinkFit.
    imageStyle_->setCurrentIndex(imageStyle >= 0 && imageStyle < 5 ? imageStyle : 3);
    // QSpinBox clamps a value to its range, so a stored step of "0" shows as 1 and a step of "150"
    // shows as 99.
    step_ = Spin(QStringLiteral("Step (%)"), 1, 99, NumberOr(set.Step, 4));
    stepDelay_ = Spin(QStringLiteral("StepDelay (ms)"), 1, 9999, NumberOr(set.StepDelay, 50));
    interval_ = Spin(QStringLiteral("Interval"), 0, 99, NumberOr(set.Interval, 2));
    // The stored text is a signed number, where a system colour is negative; it is converted to
    // Colour as it stands.
    backColour_ = static_cast<Colour>(NumberOr(set.BackColor, 0));
    colour_ = Button(QString(), QStringLiteral("Background Color"));
    ShowColour();
    connect(colour_, &QPushButton::clicked, this, [this] {
        TSelectColorForm editor(this, backColour_);
        editor.exec();
        // An empty result leaves the colour and the changed state untouched.
        if (const std::optional<Colour> chosen = editor.Result()) {
            backColour_ = *chosen;
            ShowColour();
            MarkChanged();
        }
    });

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(
        FolderPickButton(QStringLiteral("Select..."), QStringLiteral("Select Folder"), folder_));
    auto* musicRow = new QHBoxLayout;
    musicRow->addWidget(music_, 1);
    musicRow->addWidget(FilePickButton(QStringLiteral("Select..."),
                                       QStringLiteral("Select Music File"), music_,
                                       picker_filter::Sound));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Folder:"), folderRow);
    form->addRow(QStringLiteral("Music File:"), musicRow);
    form->addRow(loop_);
    form->addRow(QStringLiteral("Style"), style_);
    form->addRow(QStringLiteral("ImageStyle"), imageStyle_);
    form->addRow(QStringLiteral("Step (%)"), step_);
    form->addRow(QStringLiteral("StepDelay (ms)"), stepDelay_);
    form->addRow(QStringLiteral("Interval"), interval_);
    form->addRow(QStringLiteral("Background Color"), colour_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddOkCancel(layout);
}

// The signal is connected after setValue, so the starting value does not mark the dialog changed.
QSpinBox* LaunchSlideShowActionForm::Spin(const QString& name, int low, int high, int value) {
    auto* box = new QSpinBox(this);
    box->setRange(low, high);
    box->setValue(value);
    box->setAccessibleName(name);
    connect(box, &QSpinBox::valueChanged, this, [this] { MarkChanged(); });
    return box;
}

void LaunchSlideShowActionForm::ShowColour() {
    const QColor colour = ToQColor(backColour_);
    // The button shows the colour's "#rrggbb" name as its text and as its background.
    colour_->setText(colour.name());
    colour_->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
}

std::string LaunchSlideShowActionForm::Encode() const {
    SlideShowSet set;
    // Folder and music are stored trimmed. The lists are stored as their current index written as
    // decimal text.
    set.Folder = Trimmed(folder_);
    set.Loop = loop_->isChecked();
    set.Style = std::to_string(style_->currentIndex());
    set.ImageStyle = std::to_string(imageStyle_->currentIndex());
    set.Step = std::to_string(step_->value());
    set.StepDelay = std::to_string(stepDelay_->value());
    set.Interval = std::to_string(interval_->value());
    // Stored signed, as the player reads it: a system colour is a negative number.
    set.BackColor = std::to_string(static_cast<std::int32_t>(backColour_));
    set.Music = Trimmed(music_);
    return BuildSlideShowSet(set);
}

} // namespace carvelle::ui
