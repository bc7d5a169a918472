#pragma once

#include "objects/page.h"
#include "project/project_model.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The rows of the designer's property grid: what each target shows, in which order, how each
// value is displayed and how typed or chosen text is checked and applied to the records. The
// grid, the object selector, the undo commands and the tests all read this one catalogue.
namespace carvelle::props {

enum class RowKind {
    Text,     // typed, applied on every change
    Integer,  // typed, checked and clamped when the cell is left
    Choice,   // one of the listed words; typing is refused
    Boolean,  // "False" or "True"
    Colour,   // the colour editor
    Font,     // the font dialog
    Picture,  // the image editor
    Editor,   // another editor, named by `Editor`
    File,     // a file or folder picker, named by `Picker`
    NameList, // typed, or chosen from names found on the page or in the project
};

enum class Block { Page, Bars, Kind, Visibility, Comment, Sound, Position, Action };

enum class EditorKind {
    None,
    Text,
    RichText,
    ListItems,
    ViewItems,
    Columns,
    Menu,      // the page's menu bar
    PopupMenu, // the right-click menu of the object, or of the page
    ToolButtons,
    StatusPanels,
    FileAction,      // action code 1
    SlideShowAction, // 15
    CopyFileAction,  // 17
    LoadFileAction,  // 26
    ShowHide,        // 27
    ActionGroup,     // 28
    SelectFile,      // a check box's or radio button's "SelectForOpen/Run"
};

enum class FilePicker { None, AnyFile, Picture, Cursor, Flash, Avi, Folder };

enum class NameSource {
    None,
    ListViews,       // the page's ListView objects
    ShellTreeViews,  // the page's ShellTreeView objects
    ShellListViews,  // the page's ShellListView objects
    GroupNames,      // the group names in use on the page
    SubPages,        // the project's sub pages but the edited one
    SubOrMainPages,  // the project's sub and main pages but the edited one
    PlayableObjects, // the page's SlideShow and MediaPlayer objects
};

// What the rows act on: the page, or one object of it. The page list is the project's, for
// "PageName" and the page suggestions; without one those rows see no other page.
struct RowTarget {
    TPage* Page = nullptr;
    TAutoObject* Object = nullptr; // null: the page itself
    std::vector<TAutoFormInfo>* PageList = nullptr;
    std::optional<std::size_t> EditedPage; // the page's entry in PageList

    bool IsPage() const { return Object == nullptr; }
};

RowTarget PageTarget(TPage& page, std::vector<TAutoFormInfo>* pageList = nullptr,
                     std::optional<std::size_t> editedPage = std::nullopt);
RowTarget ObjectTarget(TPage& page, TAutoObject& object);

enum class EditResult {
    Applied, // the value was taken as given
    Clamped, // an integer outside the row's bounds was brought inside them
    Refused, // nothing was stored; `Message` (when not empty) is shown to the author
};

struct EditOutcome {
    EditResult Result = EditResult::Applied;
    bool Changed = false;        // a record changed: the project is modified
    std::string Display;         // what the cell shows afterwards
    std::string Message;         // for a refusal the author is told about
    std::string Caption;         // that message's caption
    bool RebuildRows = false;    // the target's row set changed (action kind, "ExplorerType")
    bool RebuildSurface = false; // page size or tool bar: the design surface is built anew
};

struct PropertyRow {
    std::string Name;
    RowKind Kind = RowKind::Text;
    Block RowBlock = Block::Kind;
    bool BlockStart = false; // first row of its block: drawn with the block's icon
    bool Disabled = false;   // does not apply: drawn grey with "Disabled", not editable
    // Applied when the cell is left (integers, "PageName"); the others on every change.
    bool AppliedOnLeave = false;

    // Integer rows: the bounds after the storage's own range is taken into account.
    std::int64_t Minimum = 0;
    std::int64_t Maximum = 0;
    bool Percent = false; // stored 0-255, shown and entered as 0-100

    // Choice and Boolean rows: the words in list order. Name-list rows fill it from `Names`.
    std::vector<std::string> Choices;
    EditorKind Editor = EditorKind::None;
    FilePicker Picker = FilePicker::None;
    bool AcceptsTyping = true; // file rows: false for the shell objects' "Root"
    NameSource Names = NameSource::None;
    bool IconMode = false; // picture rows that take icons only

    // The cell's text.
    std::function<std::string(const RowTarget&)> Get;
    // Checks and applies text typed or chosen in the cell.
    std::function<EditOutcome(const RowTarget&, const std::string&)> Set;

    // Where the editors of colour, font, picture and text-editor rows read and write; null
    // when the target has no such field.
    std::function<Colour*(const RowTarget&)> ColourValue;
    std::function<carvelle::Font*(const RowTarget&)> FontValue;
    std::function<carvelle::Picture*(const RowTarget&)> PictureValue;
    std::function<std::string*(const RowTarget&)> TextValue;
};

// Every row of the target in the grid's order.
std::vector<PropertyRow> PropertyRows(const RowTarget& target);

// The first row of that name in `rows`, or null.
const PropertyRow* FindRow(const std::vector<PropertyRow>& rows, const std::string& name);

// The names a name-list row offers for the target, in page or list order.
std::vector<std::string> SuggestedNames(const RowTarget& target, NameSource source);

// The words of the "ClickAction" / "Start Action" list, in list order, and their codes.
const std::vector<std::string>& ActionNames();
std::optional<std::uint8_t> ActionCodeOfName(const std::string& name);
std::string ActionNameOfCode(std::uint8_t code);

// The page's border style word, and the style and icons a word sets.
std::string BorderStyleWord(std::uint8_t borderStyle, std::uint8_t borderIcons);
bool ApplyBorderStyleWord(const std::string& word, std::uint8_t& borderStyle,
                          std::uint8_t& borderIcons);

// 0-255 shown as a percentage and back, rounded to the nearest, halves to the even neighbour.
std::int64_t PercentOfByte(std::int64_t value);
std::int64_t ByteOfPercent(std::int64_t percent);

} // namespace carvelle::props
