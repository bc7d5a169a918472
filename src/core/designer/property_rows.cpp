/*
 * Assembles the property grid's rows for a target by appending blocks from the kit makers in a
 * fixed order. Each row is tagged with its block, and the first row of each block is marked. A
 * page target gets page, bar, comment, sound, position and action blocks. An object target gets
 * blocks chosen by its kind. Name-list rows then receive their choices from SuggestedNames, which
 * reads the page's objects or the project's page list.
 */
#include "property_rows.h"

#include "common/ascii.h"
#include "property_row_kit.h"

#include <algorithm>

namespace carvelle::props {

namespace {

constexpr std::uint8_t kFadeLabel = 5;

// Kinds without click actions or without comments and sounds.
bool HasNoCommentRows(std::uint8_t kind) {
    return kind == 10 || kind == 11 || kind == 18;
}
bool HasNoActionRows(std::uint8_t kind) {
    // Every kind from 20 up, and every kind without comment rows, has no action block.
    return HasNoCommentRows(kind) || kind >= 20;
}

void Append(std::vector<PropertyRow>& rows, std::vector<PropertyRow> block, Block which) {
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i].RowBlock = which;
        // Only the first row of each block gets BlockStart. An empty block adds no rows and marks
        // none.
        block[i].BlockStart = i == 0;
        rows.push_back(std::move(block[i]));
    }
}

void AddPageNames(const RowTarget& target, std::initializer_list<PageKind> kinds,
                  std::vector<std::string>& names) {
    // Without a page list no other page is suggested. target.Page is not checked here;
    // SuggestedNames returns before reaching this when it is null.
    if (!target.PageList) {
        return;
    }
    // Names are compared in ASCII upper case, so an entry that differs from the edited page only
    // in letter case is also left out.
    const std::string edited = UpperAscii(target.Page->PageName);
    for (const TAutoFormInfo& entry : *target.PageList) {
        const bool wanted = std::any_of(kinds.begin(), kinds.end(), [&](PageKind kind) {
            return entry.Kind == static_cast<std::uint8_t>(kind);
        });
        if (wanted && UpperAscii(entry.Name) != edited) {
            names.push_back(entry.Name);
        }
    }
}

} // namespace

RowTarget PageTarget(TPage& page, std::vector<TAutoFormInfo>* pageList,
                     std::optional<std::size_t> editedPage) {
    RowTarget target;
    target.Page = &page;
    target.PageList = pageList;
    target.EditedPage = editedPage;
    return target;
}

RowTarget ObjectTarget(TPage& page, TAutoObject& object) {
    RowTarget target;
    target.Page = &page;
    target.Object = &object;
    return target;
}

std::vector<PropertyRow> PropertyRows(const RowTarget& target) {
    std::vector<PropertyRow> rows;
    // With no page there are no rows, even when an object is set.
    if (!target.Page) {
        return rows;
    }
    if (target.IsPage()) {
        Append(rows, PageRows(target), Block::Page);
        Append(rows, BarRows(), Block::Bars);
        Append(rows, CommentRows(target), Block::Comment);
        Append(rows, SoundRows(target), Block::Sound);
        Append(rows, PositionRows(target), Block::Position);
        Append(rows, ActionRows(target), Block::Action);
    } else {
        const std::uint8_t kind = target.Object->Kind();
        // Objects of kind kFadeLabel get no kind block, so their rows begin with visibility.
        if (kind != kFadeLabel) {
            Append(rows, KindRows(target), Block::Kind);
        }
        Append(rows, VisibilityRows(target), Block::Visibility);
        // Comment and sound rows are included or left out together.
        if (!HasNoCommentRows(kind)) {
            Append(rows, CommentRows(target), Block::Comment);
            Append(rows, SoundRows(target), Block::Sound);
        }
        Append(rows, PositionRows(target), Block::Position);
        if (!HasNoActionRows(kind)) {
            Append(rows, ActionRows(target), Block::Action);
        }
    }
    // Name lists offer what the page and the project hold now.
    for (PropertyRow& row : rows) {
        // Disabled name-list rows keep the empty Choices that DisabledRow gave them.
        if (row.Kind == RowKind::NameList && !row.Disabled) {
            // Choices are filled when the rows are built, so objects or pages added later appear
            // only after the rows are built again.
            row.Choices = SuggestedNames(target, row.Names);
        }
    }
    return rows;
}

const PropertyRow* FindRow(const std::vector<PropertyRow>& rows, const std::string& name) {
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const PropertyRow& row) { return row.Name == name; });
    // The pointer points into rows and is valid only while that vector is neither changed nor
    // destroyed.
    return found == rows.end() ? nullptr : &*found;
}

std::vector<std::string> SuggestedNames(const RowTarget& target, NameSource source) {
    std::vector<std::string> names;
    if (!target.Page) {
        return names;
    }
    const TPage& page = *target.Page;
    switch (source) {
    case NameSource::None:
        break;
    case NameSource::ListViews:
        names = NamesOfKinds(page, {22});
        break;
    case NameSource::ShellTreeViews:
        names = NamesOfKinds(page, {25});
        break;
    case NameSource::ShellListViews:
        names = NamesOfKinds(page, {26});
        break;
    case NameSource::PlayableObjects:
        names = NamesOfKinds(page, {12, 13});
        break;
    case NameSource::GroupNames:
        // Group names come in order of first use. Empty names are skipped, and repeats are skipped
        // by a case-sensitive comparison.
        for (const TAutoObject& object : page.Objects) {
            const std::string& group = object.Command.GroupName;
            if (!group.empty() && std::find(names.begin(), names.end(), group) == names.end()) {
                names.push_back(group);
            }
        }
        break;
    case NameSource::SubPages:
        AddPageNames(target, {PageKind::SubPage}, names);
        break;
    case NameSource::SubOrMainPages:
        AddPageNames(target, {PageKind::MainPage, PageKind::SubPage}, names);
        break;
    }
    return names;
}

// Returns true for the seven item editor kinds listed and false for every other kind, None
// included.
bool IsItemEditor(EditorKind kind) {
    switch (kind) {
    case EditorKind::ListItems:
    case EditorKind::ViewItems:
    case EditorKind::Columns:
    case EditorKind::Menu:
    case EditorKind::PopupMenu:
    case EditorKind::ToolButtons:
    case EditorKind::StatusPanels:
        return true;
    default:
        return false;
    }
}

} // namespace carvelle::props
