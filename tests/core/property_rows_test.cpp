// Which rows each target shows, in which order, and what the page-wide rules do.

#include "designer/object_rules.h"
#include "designer/property_rows.h"
#include "objects/page_limits.h"
#include "test_support.h"

namespace carvelle {
namespace {

using namespace props;
using Names = std::vector<std::string>;

// Reduces rows to their names, so whole row lists can be compared in one EXPECT_EQ.
Names RowNames(const std::vector<PropertyRow>& rows) {
    Names names;
    for (const PropertyRow& row : rows) {
        names.push_back(row.Name);
    }
    return names;
}

// Concatenates name lists in order. Each kind's expected rows are built this way from the shared
// blocks below.
Names Join(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Puts a prefix before each name; the Hot_ copies of the effect rows are made this way.
Names Prefixed(const std::string& prefix, const Names& names) {
    Names out;
    for (const std::string& name : names) {
        out.push_back(prefix + name);
    }
    return out;
}

// Row blocks shared by several object kinds, in the order the grid lists them. kEffects holds 19
// names, and the count at the end of ObjectRowsInOrder relies on that.
const Names kEffects{"Angle",          "Alpha (%)",     "Spray (%)",   "Blur (%)",
                     "Noise (%)",      "HorzMirror",    "VertMirror",  "Outline",
                     "GradientStyle",  "GradientStart", "GradientEnd", "TextureImage",
                     "TextureStyle",   "Shadow",        "ShadowColor", "ShadowAlpha (%)",
                     "ShadowBlur (%)", "ShadowXOff",    "ShadowYOff"};
const Names kVisibility{"Visible", "Enabled", "GroupName"};
const Names kComments{"Cursor",
                      "Hint",
                      "Comment",
                      "CommentViewer",
                      "GraphicComment",
                      "GraphicCommentViewer",
                      "PopupMenu (Right Click)"};
const Names kSounds{"ClickSound", "MouseEnterSound", "MouseLeaveSound", "MouseDownSound",
                    "MouseUpSound"};
const Names kPosition{"Left", "Top", "Width", "Height"};
const Names kClickAction{"ClickAction", "FileName", "CloseAfterAction"};

// Makes one object of the given kind at 0,0 on an empty page and returns the names of its rows.
Names ObjectRowNames(std::uint8_t kind) {
    TPage page;
    TAutoObject& object = CreateObject(page, kind, 0, 0);
    return RowNames(PropertyRows(ObjectTarget(page, object)));
}

TEST(PropertyRows, PageRowsInOrder) {
    TPage page;
    const Names expected{
        "PageName", "Caption", "BorderStyle", "PageIcon", "StayTime (s)", "ClickContinue",
        "BackColor", "BackImage", "BackImageStyle", "GradientStyle", "GradientColor", "Transparent",
        "TransparentColor", "Shadow", "ShadowColor", "ShadowXOff", "ShadowYOff", "ShadowAlpha (%)",
        "FadeIn", "FadeInDelay (ms)", "FadeInStep (%)", "FadeOut", "FadeOutDelay (ms)",
        "FadeOutStep (%)",
        // menu, tool bar and status bar
        "MenuBarItems", "ToolBarButtons", "ToolBarFont", "ToolBarShowCaptions",
        "ToolBarCaptionsRight", "ToolBarImageWidth", "ToolBarImageHeight", "StatusBarPanels",
        "StatusBarFont", "StatusBarHeight",
        // comment, start sound, position, start action
        "Cursor", "Hint", "Comment", "CommentViewer", "GraphicComment", "GraphicCommentViewer",
        "PopupMenu (Right Click)", "StartSound", "StartSoundLoop", "StartSoundDelay (s)", "Left",
        "Top", "Width", "Height", "Start Action", "FileName", "CloseAfterAction"};
    const std::vector<PropertyRow> rows = PropertyRows(PageTarget(page));
    EXPECT_EQ(RowNames(rows), expected);

    // Collects the rows that begin a block. There are six, one for each group named in the
    // comments of the expected list.
    Names starts;
    for (const PropertyRow& row : rows) {
        if (row.BlockStart) {
            starts.push_back(row.Name);
        }
    }
    EXPECT_EQ(starts,
              (Names{"PageName", "MenuBarItems", "Cursor", "StartSound", "Left", "Start Action"}));
    // Integers and the page name wait until the cell is left; the rest apply at once.
    for (const auto& [name, onLeave] :
         {std::pair{"PageName", true}, std::pair{"Caption", false}, std::pair{"Width", true},
          std::pair{"FadeInStep (%)", true}, std::pair{"Start Action", false}}) {
        // Every name looked up here is in the expected list above, so each FindRow call finds its
        // row.
        EXPECT_EQ(FindRow(rows, name)->AppliedOnLeave, onLeave) << name;
    }
}

TEST(PropertyRows, ObjectRowsInOrder) {
    // Most kinds end with comments, sounds, position and click action. The list box and shell tree
    // below stop after position, and the flash object has only visibility and position after its
    // own rows.
    const Names tail = Join({kComments, kSounds, kPosition, kClickAction});
    const Names button = Join({{"Name", "Caption", "Font", "ButtonType"},
                               kVisibility,
                               {"CheckStyleInGroup", "Checked"},
                               tail});
    const Names label = Join({{"Name", "Caption", "Font", "Margin", "Alignment", "Layout",
                               "AutoSize", "WindowMoveHandle"},
                              kEffects,
                              {"BackColor", "BackImage", "BackImageStyle", "Transparent"},
                              kVisibility,
                              tail});
    // The link repeats the effect and background rows with a Hot_ prefix for its hover look.
    const Names link =
        Join({{"Name", "Caption", "Font", "Margin", "Alignment", "Layout", "AutoSize"},
              kEffects,
              {"BackColor", "BackImage", "BackImageStyle", "Transparent", "Hot_FontColor",
               "Hot_Fade", "Hot_FadeDelay (ms)", "Hot_UnderLine"},
              Prefixed("Hot_", kEffects),
              {"Hot_BackColor", "Hot_BackImage", "Hot_BackImageStyle", "Hot_Transparent"},
              kVisibility,
              tail});
    const Names listBox = Join({{"Name", "Items", "Font", "Color", "ItemHeight", "IconWidth",
                                 "IconHeight", "SelectedIndex", "Border"},
                                kVisibility,
                                kComments,
                                kSounds,
                                kPosition});
    const Names flash =
        Join({{"Name", "MovieFile", "Loop", "ContextMenu"}, kVisibility, kPosition});
    // The fade label has no rows of its own, only visibility and the common tail.
    const Names fadeLabel = Join({kVisibility, tail});
    const Names shellTree =
        Join({{"Name", "Font", "Color", "Border", "HotTrack", "Root", "ShellListView"},
              kVisibility,
              kComments,
              kSounds,
              kPosition});

    // Pairs each object kind code with its expected row list. The kind is printed as an int
    // because a uint8_t would stream as a character.
    const std::pair<std::uint8_t, const Names*> cases[] = {
        {0, &button}, {3, &label},     {4, &link},      {20, &listBox},
        {18, &flash}, {5, &fadeLabel}, {25, &shellTree}};
    for (const auto& [kind, expected] : cases) {
        EXPECT_EQ(ObjectRowNames(kind), *expected) << "kind " << int(kind);
    }
    // The link's row count, block by block: Name plus six more own rows, 19 effects, four
    // background rows, four Hot_ rows, 19 Hot_ effects and four Hot_ background rows. Then come
    // visibility 3, comments 7, sounds 5, position 4 and click action 3, giving 79 in all.
    EXPECT_EQ(ObjectRowNames(4).size(), 1u + 6 + 19 + 4 + 4 + 19 + 4 + 3 + 7 + 5 + 4 + 3);
}

// A page of the project "intro" (main) with sub pages "Sub Page" and "Help".
struct ProjectPages {
    // The edited page is entry 0. PageTarget receives this list and that index, so name rows can
    // check names and rename across all the pages.
    std::vector<TAutoFormInfo> list{{"intro", 2, 0, {}, false},
                                    {"Sub Page", 3, 0, {}, false},
                                    {"Help", 3, 0, {}, false},
                                    {"Bye", 4, 0, {}, false}};
    TPage page;
    ProjectPages() { page.PageName = "intro"; }
    // Each call builds a fresh target over the same page and list, so an edit made through one
    // target is seen through the next.
    RowTarget Target() { return PageTarget(page, &list, 0); }
};

TEST(PropertyRows, PageNameRefusesNamesOfPagesIgnoringCase) {
    ProjectPages project;
    const std::vector<PropertyRow> rows = PropertyRows(project.Target());
    const PropertyRow* row = FindRow(rows, "PageName");
    ASSERT_NE(row, nullptr);
    // The new name is checked against every page's name ignoring case, including the page's own
    // name typed in a different case. It is also checked against names unusable as a file name,
    // such as a path step or the empty name.
    const struct {
        const char* typed;
        const char* message;
    } refused[] = {{"Intro", "A page named Intro already exists."},
                   {"SUB PAGE", "A page named SUB PAGE already exists."},
                   // the page file is named after the page
                   {"..\\up", "\"..\\up\" is not a valid page name."},
                   {"", "\"\" is not a valid page name."}};
    for (const auto& [typed, message] : refused) {
        const EditOutcome outcome = row->Set(project.Target(), typed);
        EXPECT_EQ(outcome.Result, EditResult::Refused) << typed;
        EXPECT_EQ(outcome.Message, message);
        EXPECT_EQ(outcome.Caption, "Information");
        // A refused edit hands the unchanged name back to the cell and leaves both the page and
        // the list untouched.
        EXPECT_EQ(outcome.Display, "intro");
        EXPECT_EQ(project.page.PageName, "intro");
        EXPECT_EQ(project.list[0].Name, "intro");
    }
    // Retyping the exact current name is accepted but reports no change.
    const EditOutcome same = row->Set(project.Target(), "intro");
    EXPECT_EQ(same.Result, EditResult::Applied);
    EXPECT_FALSE(same.Changed);

    const EditOutcome renamed = row->Set(project.Target(), "Welcome");
    EXPECT_EQ(renamed.Result, EditResult::Applied);
    EXPECT_TRUE(renamed.Changed);
    EXPECT_EQ(project.page.PageName, "Welcome");
    // A rename updates both the page and its entry in the project list.
    EXPECT_EQ(project.list[0].Name, "Welcome");
}

TEST(PropertyRows, ChoosingAnActionResetsAndRenamesTheParameterRow) {
    TPage page;
    // Four objects are made. Only the two names set here, Movie and Show, are expected later among
    // the ObjectName choices, in page order.
    CreateObject(page, 0, 0, 0);
    CreateObject(page, 12, 0, 0).Command.Name = "Movie";
    CreateObject(page, 6, 0, 0);
    CreateObject(page, 13, 0, 0).Command.Name = "Show";
    TAutoObject& button = page.Objects[0];
    TCommand& command = button.Command;
    // The button starts with action 2, shown as Visit Website, and with every parameter field
    // filled. That way the reset on choosing a new action can be seen.
    command.ActionKind = 2;
    command.Target = "http://example.com";
    command.Parameters = "p";
    command.Folder = "f";
    command.CloseAfterAction = true;
    const RowTarget target = ObjectTarget(page, button);

    std::vector<PropertyRow> rows = PropertyRows(target);
    EXPECT_EQ(FindRow(rows, "ClickAction")->Get(target), "Visit Website");
    EXPECT_EQ(FindRow(rows, "WebSiteURL")->Get(target), "http://example.com");
    EXPECT_FALSE(FindRow(rows, "CloseAfterAction")->Disabled);
    EXPECT_EQ(FindRow(rows, "CloseAfterAction")->Get(target), "True");

    // Choosing the action it already has keeps everything.
    EditOutcome outcome = FindRow(rows, "ClickAction")->Set(target, "Visit Website");
    EXPECT_FALSE(outcome.Changed);
    EXPECT_EQ(command.Target, "http://example.com");

    // A different action clears target, parameters, folder and CloseAfterAction, and asks for the
    // rows to be rebuilt. The parameter row's name and kind depend on the action.
    outcome = FindRow(rows, "ClickAction")->Set(target, "Play");
    EXPECT_TRUE(outcome.Changed);
    EXPECT_TRUE(outcome.RebuildRows);
    EXPECT_EQ(command.ActionKind, 19);
    EXPECT_EQ(command.Target, "");
    EXPECT_EQ(command.Parameters, "");
    EXPECT_EQ(command.Folder, "");
    EXPECT_FALSE(command.CloseAfterAction);

    // The rows are built again, as RebuildRows asks; the rows fetched earlier were made for the
    // previous action.
    rows = PropertyRows(target);
    EXPECT_EQ(RowNames(rows).back(), "CloseAfterAction");
    // The parameter row sits second to last, just before CloseAfterAction.
    const PropertyRow* parameter = &rows[rows.size() - 2];
    EXPECT_EQ(parameter->Name, "ObjectName");
    EXPECT_EQ(parameter->Kind, RowKind::NameList);
    EXPECT_EQ(parameter->Choices, (Names{"Movie", "Show"}));
    EXPECT_TRUE(FindRow(rows, "CloseAfterAction")->Disabled);
    EXPECT_EQ(FindRow(rows, "CloseAfterAction")->Get(target), "");
    // Action words must match exactly. A lowercase word is refused and the action stays at 19.
    EXPECT_EQ(FindRow(rows, "ClickAction")->Set(target, "play").Result, EditResult::Refused);
    EXPECT_EQ(command.ActionKind, 19);
}

TEST(PropertyRows, ParameterRowFollowsTheAction) {
    const struct {
        std::uint8_t code;
        const char* name;
        RowKind kind;
        bool disabled;
    } cases[] = {
        {0, "FileName", RowKind::Text, true},        {1, "FileName(s)", RowKind::Editor, false},
        {2, "WebSiteURL", RowKind::Text, false},     {3, "EmailAddress", RowKind::Text, false},
        {4, "SoundFile", RowKind::File, false},      {5, "FileName", RowKind::File, false},
        {6, "PageName", RowKind::NameList, false},   {7, "Folder", RowKind::File, false},
        {8, "FileName", RowKind::Text, true},        {11, "FileName", RowKind::Text, true},
        {12, "PageName", RowKind::NameList, false},  {13, "ImageFile", RowKind::File, false},
        {14, "MediaFile", RowKind::File, false},     {15, "Folder", RowKind::Editor, false},
        {16, "Message", RowKind::Text, false},       {17, "File/Folder", RowKind::Editor, false},
        {18, "FileName", RowKind::Text, true},       {25, "ObjectName", RowKind::NameList, false},
        {26, "Object/File", RowKind::Editor, false}, {27, "Objects", RowKind::Editor, false},
        {28, "Actions", RowKind::Editor, false},
    };
    ProjectPages project;
    // Only the page's start action changes between cases, and the parameter row is read from
    // second-to-last place. Its kind is compared only when the row is enabled.
    for (const auto& [code, name, kind, disabled] : cases) {
        project.page.StartCommand.ActionKind = code;
        const std::vector<PropertyRow> rows = PropertyRows(project.Target());
        const PropertyRow& row = rows[rows.size() - 2];
        EXPECT_EQ(row.Name, name) << int(code);
        EXPECT_EQ(row.Disabled, disabled) << int(code);
        if (!disabled) {
            EXPECT_EQ(row.Kind, kind) << int(code);
        }
    }
    // Page suggestions leave out the edited page, whatever the letter case.
    project.page.PageName = "HELP";
    // The two actions offer different subsets of the page list. Neither includes Help, which
    // matches the edited page's name HELP when case is ignored.
    project.page.StartCommand.ActionKind = 6;
    std::vector<PropertyRow> rows = PropertyRows(project.Target());
    EXPECT_EQ(rows[rows.size() - 2].Name, "PageName");
    EXPECT_EQ(rows[rows.size() - 2].Choices, (Names{"Sub Page"}));
    project.page.StartCommand.ActionKind = 12;
    rows = PropertyRows(project.Target());
    EXPECT_EQ(rows[rows.size() - 2].Choices, (Names{"intro", "Sub Page"}));

    // An editor-made target shows as settings; a typed one goes to the target.
    project.page.StartCommand.ActionKind = 28;
    rows = PropertyRows(project.Target());
    // An editor-made target shows [None] while it is empty and [Settings] once it holds anything;
    // the text itself is never shown.
    EXPECT_EQ(rows[rows.size() - 2].Get(project.Target()), "[None]");
    project.page.StartCommand.Target = "x";
    EXPECT_EQ(rows[rows.size() - 2].Get(project.Target()), "[Settings]");
    project.page.StartCommand.ActionKind = 16;
    rows = PropertyRows(project.Target());
    // Action 16 takes typed text, which is stored in the command's target as it stands.
    rows[rows.size() - 2].Set(project.Target(), "Hello");
    EXPECT_EQ(project.page.StartCommand.Target, "Hello");
}

TEST(PropertyRows, DisabledRows) {
    TPage page;
    const Names stayRows{"StayTime (s)", "ClickContinue"};
    // Only splash screens and exit forms stay for a time.
    const std::pair<std::uint8_t, bool> kinds[] = {{0, false}, {1, true}, {2, true}, {3, true},
                                                   {4, false}, {5, true}, {6, true}};
    for (const auto& [kind, disabled] : kinds) {
        page.PageKind = kind;
        const std::vector<PropertyRow> rows = PropertyRows(PageTarget(page));
        for (const std::string& name : stayRows) {
            const PropertyRow* row = FindRow(rows, name);
            EXPECT_EQ(row->Disabled, disabled) << name << " of kind " << int(kind);
            // Enabled ClickContinue rows offer choices, while StayTime never does; disabled rows
            // offer none.
            EXPECT_EQ(row->Choices.empty(), disabled || name == "StayTime (s)");
        }
    }
    page.PageKind = 2;
    const RowTarget target = PageTarget(page);
    const std::vector<PropertyRow> rows = PropertyRows(target);
    // Setting a disabled row is refused, and the stored stay time, 5 here, is kept.
    EXPECT_EQ(FindRow(rows, "StayTime (s)")->Set(target, "9").Result, EditResult::Refused);
    EXPECT_EQ(page.StayTime, 5);

    Names disabled;
    for (const PropertyRow& row : rows) {
        if (row.Disabled) {
            disabled.push_back(row.Name);
        }
    }
    // For page kind 2 exactly these ten rows are disabled. The comment rows are among them, while
    // Cursor and Hint are not.
    EXPECT_EQ(disabled,
              (Names{"StayTime (s)", "ClickContinue", "Comment", "CommentViewer", "GraphicComment",
                     "GraphicCommentViewer", "Left", "Top", "FileName", "CloseAfterAction"}));
    // A disabled position row still shows its stored value. The disabled CloseAfterAction in the
    // action test showed empty text instead.
    EXPECT_EQ(FindRow(rows, "Left")->Get(target), "240");

    // For this label with action 16 no row is disabled, unlike the page above, where FileName and
    // CloseAfterAction were.
    TAutoObject& label = CreateObject(page, 3, 0, 0);
    label.Command.ActionKind = 16;
    for (const PropertyRow& row : PropertyRows(ObjectTarget(page, label))) {
        EXPECT_FALSE(row.Disabled) << row.Name;
    }
}

TEST(PropertyRows, ExplorerRowFollowsItsType) {
    TPage page;
    TAutoObject& explorer = CreateObject(page, 11, 0, 0);
    const RowTarget target = ObjectTarget(page, explorer);
    // Row 2 holds the explorer's address. A new explorer names it WebSiteURL.
    EXPECT_EQ(RowNames(PropertyRows(target))[2], "WebSiteURL");
    // Choosing File stores ExplorerType 2 and asks for a rebuild, after which row 2 becomes
    // FileName with a file picker. Choosing Folder stores 0 and gives a folder picker.
    const EditOutcome outcome = FindRow(PropertyRows(target), "ExplorerType")->Set(target, "File");
    EXPECT_TRUE(outcome.RebuildRows);
    EXPECT_EQ(std::get<kinds::Explorer>(explorer.Properties).ExplorerType, 2);
    const std::vector<PropertyRow> rows = PropertyRows(target);
    EXPECT_EQ(rows[2].Name, "FileName");
    EXPECT_EQ(rows[2].Picker, FilePicker::AnyFile);
    FindRow(rows, "ExplorerType")->Set(target, "Folder");
    EXPECT_EQ(std::get<kinds::Explorer>(explorer.Properties).ExplorerType, 0);
    EXPECT_EQ(PropertyRows(target)[2].Name, "Folder");
    EXPECT_EQ(PropertyRows(target)[2].Picker, FilePicker::Folder);
}

TEST(PropertyRows, PageNamesOfferedToNameRows) {
    TPage page;
    // Two status bar panels produce the two StatusBar[n] entries offered as comment viewers.
    page.StatusBar.Panels.resize(2);
    CreateObject(page, 3, 0, 0).Command.GroupName = "menu";
    CreateObject(page, 2, 0, 0).Command.GroupName = "pics";
    CreateObject(page, 17, 0, 0).Command.GroupName = "menu";
    CreateObject(page, 22, 0, 0).Command.Name = "Files";
    TAutoObject& tree = CreateObject(page, 23, 0, 0);
    const RowTarget target = ObjectTarget(page, tree);
    const std::vector<PropertyRow> rows = PropertyRows(target);
    // Each group name is offered once, even though menu is used by two objects.
    EXPECT_EQ(FindRow(rows, "GroupName")->Choices, (Names{"menu", "pics"}));
    // Comment viewers list the status bar panels first, then Label1 and SimpleText1. Image1 is
    // offered only as a graphic comment viewer.
    EXPECT_EQ(FindRow(rows, "CommentViewer")->Choices,
              (Names{"StatusBar[0]", "StatusBar[1]", "Label1", "SimpleText1"}));
    EXPECT_EQ(FindRow(rows, "GraphicCommentViewer")->Choices, (Names{"Image1"}));
    EXPECT_EQ(FindRow(rows, "AssociatedListView")->Choices, (Names{"Files"}));
    // A viewer name outside the offered list is refused, whereas GroupName below accepts a new
    // typed name.
    EXPECT_EQ(FindRow(rows, "CommentViewer")->Set(target, "Image1").Result, EditResult::Refused);
    EXPECT_TRUE(FindRow(rows, "CommentViewer")->Set(target, "StatusBar[1]").Changed);
    EXPECT_EQ(tree.Command.CommentViewer, "StatusBar[1]");
    // A new group name may be typed.
    EXPECT_TRUE(FindRow(rows, "GroupName")->Set(target, "new").Changed);
    EXPECT_EQ(tree.Command.GroupName, "new");
}

TEST(PropertyRows, TypedPositionsAndSizesAreHeldToWhatAScreenShows) {
    TPage page;
    CreateObject(page, 0, 10, 10);
    const RowTarget objectTarget = ObjectTarget(page, page.Objects[0]);
    const RowTarget pageTarget = PageTarget(page);
    struct Case {
        const RowTarget* target;
        const char* row;
        const char* typed;
        std::string shown;
    };
    // The expected displays come from the page limits, so the cases follow those constants.
    const std::string most = std::to_string(kMaxPosition);
    const std::string widest = std::to_string(kMaxExtent);
    // Positions clamp at plus or minus kMaxPosition and sizes at kMaxExtent, for objects and pages
    // alike. An ordinary negative Left such as -40 is kept as typed.
    for (const Case& c :
         {Case{&objectTarget, "Left", "2147483600", most},
          Case{&objectTarget, "Top", "-2147483600", "-" + most},
          Case{&objectTarget, "Width", "25000", widest},
          Case{&objectTarget, "Height", "100000", widest},
          Case{&objectTarget, "Left", "-40", "-40"}, Case{&pageTarget, "Width", "25000", widest},
          Case{&pageTarget, "Height", "9000", widest}}) {
        const std::vector<PropertyRow> rows = PropertyRows(*c.target);
        const PropertyRow* row = FindRow(rows, c.row);
        ASSERT_NE(row, nullptr) << c.row;
        row->Set(*c.target, c.typed);
        EXPECT_EQ(row->Get(*c.target), c.shown) << c.row << " typed " << c.typed;
    }
}

} // namespace
} // namespace carvelle
