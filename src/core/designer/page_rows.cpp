// The page's own rows and its menu, tool-bar and status-bar rows.

#include "common/ascii.h"
#include "project/page_name.h"
#include "property_row_kit.h"

#include <array>

namespace carvelle::props {

namespace {

// One choice word of the BorderStyle row, with the style it stores and the icons it sets.
struct BorderWord {
    const char* Word;
    std::uint8_t Style;
    std::optional<std::uint8_t> Icons; // none: the icons stay as they are
};

constexpr std::uint8_t kSystemMenu = BorderIcon::SystemMenu;
constexpr std::uint8_t kMinimizeIcons = BorderIcon::SystemMenu | BorderIcon::Minimize;

// Several words share a style and differ only in icons; BorderStyleWord builds the same words back
// from style and icons, so the two must stay in agreement.
const std::array<BorderWord, 11> kBorderWords{{
    {"None", 0, std::nullopt},
    {"Single", 1, kSystemMenu},
    {"Sizeable", 2, kSystemMenu},
    {"ToolWindow", 4, kSystemMenu},
    {"SizeToolWin", 5, kSystemMenu},
    {"SingleMinimizeIcon", 1, kMinimizeIcons},
    {"SizeableMinimizeIcon", 2, kMinimizeIcons},
    {"SingleNoneIcon", 1, std::uint8_t{0}},
    {"SizeableNoneIcon", 2, std::uint8_t{0}},
    {"ToolWindowNoneIcon", 4, std::uint8_t{0}},
    {"SizeToolWinNoneIcon", 5, std::uint8_t{0}},
}};

// Only these page kinds stay for a time and close on a click.
bool IsTimedPage(const TPage& page) {
    return page.PageKind == static_cast<std::uint8_t>(PageKind::SplashScreen) ||
           page.PageKind == static_cast<std::uint8_t>(PageKind::ExitForm);
}

PropertyRow PageNameRow() {
    // Built as a plain text row on PageName, then given its own setter below in place of the
    // standard one.
    PropertyRow row = TextRow("PageName", PageField(&TPage::PageName));
    row.TextValue = nullptr;
    row.AppliedOnLeave = true;
    // Each refusal is built with the unchanged current name and a message.
    row.Set = [](const RowTarget& target, const std::string& text) {
        TPage& page = *target.Page;
        // Re-entering the current name is stored as unchanged before any check runs.
        if (text == page.PageName) {
            return Stored(text, false);
        }
        const std::string wanted = UpperAscii(text);
        // Names are compared in upper-case ASCII against the page's own name and every listed
        // page, so renaming Main to MAIN is refused as taken although only the case differs.
        bool taken = UpperAscii(page.PageName) == wanted;
        if (target.PageList) {
            for (const TAutoFormInfo& entry : *target.PageList) {
                taken = taken || UpperAscii(entry.Name) == wanted;
            }
        }
        if (taken) {
            return Refusal(page.PageName, "A page named " + text + " already exists.");
        }
        // Uniqueness is checked before validity, so a name that is both taken and unusable is
        // reported as taken.
        if (!IsUsablePageName(text)) {
            return Refusal(page.PageName, "\"" + text + "\" is not a valid page name.");
        }
        page.PageName = text;
        // The list entry is renamed only when the edited index is given and in range; the page
        // itself is renamed either way.
        if (target.PageList && target.EditedPage && *target.EditedPage < target.PageList->size()) {
            (*target.PageList)[*target.EditedPage].Name = text;
        }
        return Stored(text, true);
    };
    return row;
}

PropertyRow BorderStyleRow() {
    std::vector<std::string> words;
    // The row offers the words in table order.
    for (const BorderWord& word : kBorderWords) {
        words.emplace_back(word.Word);
    }
    return CustomChoiceRow(
        "BorderStyle", std::move(words),
        [](const RowTarget& target) {
            return BorderStyleWord(target.Page->BorderStyle, target.Page->BorderIcons);
        },
        [](const RowTarget& target, const std::string& text) {
            TPage& page = *target.Page;
            // Works on copies so that a refused word leaves the page untouched, and Changed is
            // reported only when style or icons really differ.
            std::uint8_t style = page.BorderStyle;
            std::uint8_t icons = page.BorderIcons;
            if (!ApplyBorderStyleWord(text, style, icons)) {
                return ChoiceSet::Refused;
            }
            const bool changed = style != page.BorderStyle || icons != page.BorderIcons;
            page.BorderStyle = style;
            page.BorderIcons = icons;
            return changed ? ChoiceSet::Changed : ChoiceSet::Unchanged;
        });
}

} // namespace

std::string BorderStyleWord(std::uint8_t borderStyle, std::uint8_t borderIcons) {
    static const std::array<const char*, 6> kStyles{"None",   "Single",     "Sizeable",
                                                    "Dialog", "ToolWindow", "SizeToolWin"};
    // Styles past the table give an empty word.
    if (borderStyle >= kStyles.size()) {
        return {};
    }
    // None and Dialog take no icon suffix.
    if (borderStyle == 0 || borderStyle == 3) {
        return kStyles[borderStyle];
    }
    std::string word = kStyles[borderStyle];
    // Without the system menu the word ends in NoneIcon; with it, Minimize adds MinimizeIcon and
    // otherwise the word stays bare. Style 2 with SystemMenu|Minimize gives SizeableMinimizeIcon,
    // and with no icons it gives SizeableNoneIcon.
    if ((borderIcons & BorderIcon::SystemMenu) == 0) {
        word += "NoneIcon";
    } else if ((borderIcons & BorderIcon::Minimize) != 0) {
        word += "MinimizeIcon";
    }
    return word;
}

// Looks the word up exactly, letter case included; true when it is found.
bool ApplyBorderStyleWord(const std::string& word, std::uint8_t& borderStyle,
                          std::uint8_t& borderIcons) {
    for (const BorderWord& entry : kBorderWords) {
        if (word == entry.Word) {
            borderStyle = entry.Style;
            // None carries no icons, so choosing it leaves BorderIcons as they were.
            if (entry.Icons) {
                borderIcons = *entry.Icons;
            }
            return true;
        }
    }
    return false;
}

// target.Page must be set, since the timed-page check reads it.
std::vector<PropertyRow> PageRows(const RowTarget& target) {
    const std::vector<std::string> imageStyles{"Normal", "Center", "Stretch", "Tile"};
    // The list order is not the value order: TopBottomMiddle stores 7 and MiddleLeftRight stores
    // 6.
    const std::vector<ChoiceWord> gradientStyles{{"None", 0},
                                                 {"TopBottom", 1},
                                                 {"BottomTop", 2},
                                                 {"LeftRight", 3},
                                                 {"RightLeft", 4},
                                                 {"MiddleTopBottom", 5},
                                                 {"TopBottomMiddle", 7},
                                                 {"MiddleLeftRight", 6},
                                                 {"LeftRightMiddle", 8}};

    std::vector<PropertyRow> rows;
    rows.push_back(PageNameRow());
    rows.push_back(TextRow("Caption", PageField(&TPage::Caption)));
    rows.push_back(BorderStyleRow());
    rows.push_back(PictureRow("PageIcon", PageField(&TPage::PageIcon), true));
    PropertyRow stayTime = IntegerRow("StayTime (s)", PageField(&TPage::StayTime), {0});
    PropertyRow clickContinue = BooleanRow("ClickContinue", PageField(&TPage::ClickContinue));
    // StayTime and ClickContinue stay in the list, disabled, on pages that are not timed.
    if (!IsTimedPage(*target.Page)) {
        stayTime = DisabledRow(std::move(stayTime), true);
        clickContinue = DisabledRow(std::move(clickContinue), true);
    }
    rows.push_back(std::move(stayTime));
    rows.push_back(std::move(clickContinue));
    rows.push_back(ColourRow("BackColor", PageField(&TPage::BackColor)));
    rows.push_back(PictureRow("BackImage", PageField(&TPage::BackImage)));
    rows.push_back(
        ChoiceRow("BackImageStyle", WordsInOrder(imageStyles), PageField(&TPage::BackImageStyle)));
    rows.push_back(ChoiceRow("GradientStyle", gradientStyles, PageField(&TPage::GradientStyle)));
    rows.push_back(ColourRow("GradientColor", PageField(&TPage::GradientColor)));
    rows.push_back(BooleanRow("Transparent", PageField(&TPage::Transparent)));
    rows.push_back(ColourRow("TransparentColor", PageField(&TPage::TransparentColorValue)));
    rows.push_back(BooleanRow("Shadow", PageField(&TPage::Shadow)));
    rows.push_back(ColourRow("ShadowColor", PageField(&TPage::ShadowColor)));
    rows.push_back(IntegerRow("ShadowXOff", PageField(&TPage::ShadowXOff)));
    rows.push_back(IntegerRow("ShadowYOff", PageField(&TPage::ShadowYOff)));
    rows.push_back(PercentRow("ShadowAlpha (%)", PageField(&TPage::ShadowAlpha), {0, 100}));
    rows.push_back(BooleanRow("FadeIn", PageField(&TPage::FadeIn)));
    rows.push_back(IntegerRow("FadeInDelay (ms)", PageField(&TPage::FadeInDelay), {0}));
    rows.push_back(PercentRow("FadeInStep (%)", PageField(&TPage::FadeInStep), {1, 100}));
    rows.push_back(BooleanRow("FadeOut", PageField(&TPage::FadeOut)));
    rows.push_back(IntegerRow("FadeOutDelay (ms)", PageField(&TPage::FadeOutDelay), {0}));
    rows.push_back(PercentRow("FadeOutStep (%)", PageField(&TPage::FadeOutStep), {1, 100}));
    return rows;
}

std::vector<PropertyRow> BarRows() {
    // Both fields are reached through the page, and Member narrows each one to a single setting.
    const FieldOf<ToolBarSettings> toolBar = PageField(&TPage::ToolBar);
    const FieldOf<StatusBarSettings> statusBar = PageField(&TPage::StatusBar);
    std::vector<PropertyRow> rows;
    rows.push_back(EditorRow("MenuBarItems", EditorKind::Menu, "[Items]",
                             [](const RowTarget& t) { return !t.Page->MainMenu.empty(); }));
    rows.push_back(EditorRow("ToolBarButtons", EditorKind::ToolButtons, "[Buttons]",
                             [](const RowTarget& t) { return !t.Page->ToolBar.Buttons.empty(); }));
    rows.push_back(FontRow("ToolBarFont", Member(toolBar, &ToolBarSettings::Font)));
    rows.push_back(
        BooleanRow("ToolBarShowCaptions", Member(toolBar, &ToolBarSettings::ShowCaptions)));
    rows.push_back(
        BooleanRow("ToolBarCaptionsRight", Member(toolBar, &ToolBarSettings::CaptionsRight)));
    rows.push_back(
        IntegerRow("ToolBarImageWidth", Member(toolBar, &ToolBarSettings::ImageWidth), {1}));
    rows.push_back(
        IntegerRow("ToolBarImageHeight", Member(toolBar, &ToolBarSettings::ImageHeight), {1}));
    rows.push_back(EditorRow("StatusBarPanels", EditorKind::StatusPanels, "[Panels]",
                             [](const RowTarget& t) { return !t.Page->StatusBar.Panels.empty(); }));
    rows.push_back(FontRow("StatusBarFont", Member(statusBar, &StatusBarSettings::Font)));
    rows.push_back(
        IntegerRow("StatusBarHeight", Member(statusBar, &StatusBarSettings::Height), {1}));
    // The tool bar's look changes the page's client area.
    for (std::size_t i = 1; i <= 6; ++i) {
        // Indexes 1 to 6 are ToolBarButtons through ToolBarImageHeight in the push order above;
        // inserting a row before them shifts which rows get this wrapper.
        auto set = rows[i].Set;
        rows[i].Set = [set](const RowTarget& target, const std::string& text) {
            EditOutcome outcome = set(target, text);
            // The surface is rebuilt only when the wrapped setter reports a change.
            outcome.RebuildSurface = outcome.Changed;
            return outcome;
        };
    }
    return rows;
}

} // namespace carvelle::props
