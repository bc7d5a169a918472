// The rows every object shares (visibility, comment, sound, position) and the page's own
// versions of them.

#include "objects/object_bounds.h"
#include "objects/page_limits.h"
#include "property_row_kit.h"

#include <algorithm>

namespace carvelle::props {

namespace {

// The kind number that PositionRows compares against Kind() to give scroll text its height
// minimum.
constexpr std::uint8_t kScrollText = 7;

bool HasGroupCheckRows(std::uint8_t kind) {
    return kind == 0 || kind == 1 || kind == 2 || kind == 17;
}

// A page target with no object edits the page's own Hint, and a target with neither an object nor
// a page gives null. An object edits the Hint of whichever kind block its Properties variant
// holds, so every alternative must have a Hint member for std::visit to compile.
FieldOf<std::string> HintField() {
    return [](const RowTarget& target) -> std::string* {
        if (!target.Object) {
            return target.Page ? &target.Page->Hint : nullptr;
        }
        return std::visit([](auto& block) { return &block.Hint; }, target.Object->Properties);
    };
}

// One edge of the object's bounds, wherever its kind keeps them.
FieldOf<std::int32_t> BoundsField(std::int32_t Bounds::*member) {
    // A page target has no object bounds, so it gets null.
    return [member](const RowTarget& target) -> std::int32_t* {
        if (!target.Object) {
            return nullptr;
        }
        return std::visit(
            [member](auto& block) -> std::int32_t* {
                // Image blocks keep the four edges as separate fields, while every other kind
                // keeps a Bounds struct that the member pointer selects directly. For images, any
                // member other than Left, Top or Width maps to Height.
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(block)>, kinds::Image>) {
                    if (member == &Bounds::Left) {
                        return &block.Left;
                    }
                    if (member == &Bounds::Top) {
                        return &block.Top;
                    }
                    return member == &Bounds::Width ? &block.Width : &block.Height;
                } else {
                    return &(block.Bounds.*member);
                }
            },
            target.Object->Properties);
    };
}

// A choice of names that the page offers now; the stored text is shown as it is.
PropertyRow NameChoiceRow(std::string name, std::vector<std::string> names,
                          FieldOf<std::string> field) {
    // Get shows the stored text, or an empty string when the field is null. Set accepts only a
    // name from `names`, which is copied when the row is built, so a name the page gains later is
    // refused until the rows are rebuilt. An equal value reports Unchanged.
    PropertyRow row = CustomChoiceRow(
        std::move(name), names,
        [field](const RowTarget& target) {
            const std::string* value = field(target);
            return value ? *value : std::string();
        },
        [field, names](const RowTarget& target, const std::string& text) {
            std::string* value = field(target);
            if (!value || std::find(names.begin(), names.end(), text) == names.end()) {
                return ChoiceSet::Refused;
            }
            if (*value == text) {
                return ChoiceSet::Unchanged;
            }
            *value = text;
            return ChoiceSet::Changed;
        });
    // Also gives the row direct access to the stored string through the same field accessor.
    row.TextValue = field;
    return row;
}

// Status bar panels come first, by index, followed by the names of objects of kinds 3, 6, 7, 8 and
// 17 in the order NamesOfKinds gives them. With two panels, the list starts "StatusBar[0]",
// "StatusBar[1]".
std::vector<std::string> CommentViewerNames(const TPage& page) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < page.StatusBar.Panels.size(); ++i) {
        names.push_back("StatusBar[" + std::to_string(i) + "]");
    }
    for (const std::string& name : NamesOfKinds(page, {3, 6, 7, 8, 17})) {
        names.push_back(name);
    }
    return names;
}

} // namespace

std::vector<PropertyRow> VisibilityRows(const RowTarget& target) {
    std::vector<PropertyRow> rows;
    rows.push_back(BooleanRow("Visible", CommandField(&TCommand::Visible)));
    rows.push_back(BooleanRow("Enabled", CommandField(&TCommand::Enabled)));
    rows.push_back(
        NameListRow("GroupName", NameSource::GroupNames, CommandField(&TCommand::GroupName)));
    // A page target has no object, so it gets only the three rows above.
    if (target.Object && HasGroupCheckRows(target.Object->Kind())) {
        rows.push_back(BooleanRow("CheckStyleInGroup", CommandField(&TCommand::CheckStyleInGroup)));
        rows.push_back(BooleanRow("Checked", CommandField(&TCommand::Checked)));
    }
    return rows;
}

std::vector<PropertyRow> CommentRows(const RowTarget& target) {
    // Every target passed here must carry a page, because the page supplies the viewer name lists.
    const TPage& page = *target.Page;
    std::vector<PropertyRow> rows;
    PropertyRow cursor = FileRow("Cursor", FilePicker::Cursor, CommandField(&TCommand::Cursor));
    // Wraps the file row's getter so an empty cursor shows as "[Default]". The setter is left as
    // FileRow made it.
    cursor.Get = [get = cursor.Get](const RowTarget& t) {
        const std::string value = get(t);
        return value.empty() ? std::string("[Default]") : value;
    };
    rows.push_back(std::move(cursor));
    rows.push_back(TextRow("Hint", HintField()));

    PropertyRow comment =
        TextEditorRow("Comment", EditorKind::Text, "[Text]", CommandField(&TCommand::Comment));
    PropertyRow viewer = NameChoiceRow("CommentViewer", CommentViewerNames(page),
                                       CommandField(&TCommand::CommentViewer));
    PropertyRow graphic = PictureRow("GraphicComment", [](const RowTarget& t) {
        return t.Object ? &t.Object->GraphicComment : nullptr;
    });
    PropertyRow graphicViewer = NameChoiceRow("GraphicCommentViewer", NamesOfKinds(page, {2}),
                                              CommandField(&TCommand::GraphicCommentViewer));
    // These rows are built for pages too and only disabled, so a page lists the same rows in the
    // same order as an object.
    if (target.IsPage()) {
        comment = DisabledRow(std::move(comment));
        viewer = DisabledRow(std::move(viewer));
        graphic = DisabledRow(std::move(graphic));
        graphicViewer = DisabledRow(std::move(graphicViewer));
    }
    rows.push_back(std::move(comment));
    rows.push_back(std::move(viewer));
    rows.push_back(std::move(graphic));
    rows.push_back(std::move(graphicViewer));
    rows.push_back(EditorRow(
        "PopupMenu (Right Click)", EditorKind::PopupMenu, "[MenuItems]", [](const RowTarget& t) {
            // The row shows as set when the object's popup menu has any items, or the page's menu
            // when there is no object. The page branch dereferences t.Page.
            return t.Object ? !t.Object->PopupMenu.empty() : !t.Page->PopupMenu.empty();
        }));
    return rows;
}

std::vector<PropertyRow> SoundRows(const RowTarget& target) {
    std::vector<PropertyRow> rows;
    // A page has only its start sound rows, and the delay may not go below 0.
    if (target.IsPage()) {
        rows.push_back(FileRow("StartSound", FilePicker::AnyFile, PageField(&TPage::StartSound)));
        rows.push_back(BooleanRow("StartSoundLoop", PageField(&TPage::StartSoundLoop)));
        rows.push_back(IntegerRow("StartSoundDelay (s)", PageField(&TPage::StartSoundDelay), {0}));
        return rows;
    }
    // Objects get one file row for each of the five mouse sounds, in this order.
    for (const auto& [name, member] : {std::pair{"ClickSound", &TCommand::ClickSound},
                                       std::pair{"MouseEnterSound", &TCommand::MouseEnterSound},
                                       std::pair{"MouseLeaveSound", &TCommand::MouseLeaveSound},
                                       std::pair{"MouseDownSound", &TCommand::MouseDownSound},
                                       std::pair{"MouseUpSound", &TCommand::MouseUpSound}}) {
        rows.push_back(FileRow(name, FilePicker::AnyFile, CommandField(member)));
    }
    return rows;
}

std::vector<PropertyRow> PositionRows(const RowTarget& target) {
    std::vector<PropertyRow> rows;
    if (target.IsPage()) {
        // The page's Left and Top are shown but cannot be edited.
        rows.push_back(DisabledRow(IntegerRow("Left", PageField(&TPage::Left)), true));
        rows.push_back(DisabledRow(IntegerRow("Top", PageField(&TPage::Top)), true));
        rows.push_back(IntegerRow("Width", PageField(&TPage::Width), {2, kMaxExtent}));
        rows.push_back(IntegerRow("Height", PageField(&TPage::Height), {2, kMaxExtent}));
        // Rows from index 2 onwards are Width and Height. Their setters are wrapped so that a real
        // change to the page size also asks for the surface to be rebuilt; an unchanged or refused
        // value does not.
        for (std::size_t i = 2; i < rows.size(); ++i) {
            rows[i].Set = [set = rows[i].Set](const RowTarget& t, const std::string& text) {
                EditOutcome outcome = set(t, text);
                outcome.RebuildSurface = outcome.Changed;
                return outcome;
            };
        }
        return rows;
    }
    // A non-page target must carry an object here, because Kind() is called on it.
    IntegerBounds height{2, kMaxExtent};
    if (target.Object->Kind() == kScrollText) {
        // The scroll text never gets lower than its fade.
        height.MinimumOf = [](const RowTarget& t) -> std::int64_t {
            const auto* scroll = KindBlock<kinds::ScrollText>(t);
            return scroll ? scroll->FadeHeight : 2;
        };
    }
    // Positions may go as low as -kMaxPosition, while sizes start at 2.
    rows.push_back(IntegerRow("Left", BoundsField(&Bounds::Left), {-kMaxPosition, kMaxPosition}));
    rows.push_back(IntegerRow("Top", BoundsField(&Bounds::Top), {-kMaxPosition, kMaxPosition}));
    rows.push_back(IntegerRow("Width", BoundsField(&Bounds::Width), {2, kMaxExtent}));
    rows.push_back(IntegerRow("Height", BoundsField(&Bounds::Height), height));
    return rows;
}

} // namespace carvelle::props
