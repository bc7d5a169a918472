/*
 * Tests the template side of the designer. TemplateIconPainter paints pages and objects and
 * composes them into fixed-size icons kept in each template folder's Icons subfolder.
 * TSelectPageForm lists, adds, deletes, renames and chooses page templates per page kind, and
 * TemplatePalette shows object template groups as tabs with their templates as draggable items.
 * RunSystemInitialisation rebuilds every icon and copies the running executable into place.
 * Templates are created with AddPageTemplate and AddObjectTemplates, which number their files
 * (001, Shape001, Button001), and the tests read the resulting folders back from disk.
 */
#include "designer/object_rules.h"
#include "designer/template_library.h"
#include "designer_main_form_support.h"
#include "ui/designer/init_icons_form.h"
#include "ui/designer/new_lib_page_form.h"
#include "ui/designer/select_page_form.h"
#include "ui/designer/template_drag.h"
#include "ui/designer/template_icons.h"
#include "ui/designer/template_palette.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>

#include <sys/stat.h>

namespace carvelle::ui::test {
namespace {

// The light grey expected along the top and left edges of every page icon.
const QColor kOutline(224, 224, 224);

// Gradient and border styles are both zero, and the tests expect the back colour at the centre of
// the painted page.
TPage ColouredPage(Colour colour, int width, int height) {
    TPage page;
    page.BackColor = colour;
    page.GradientStyle = 0;
    page.BorderStyle = 0;
    page.Width = width;
    page.Height = height;
    return page;
}

// Builds the object on a throwaway page and returns a copy of it. Fill and border are both pure
// red and the bounds are set after creation, so painting the object alone gives a red picture of
// width by height.
TAutoObject RedShape(int width, int height) {
    TPage page;
    TAutoObject& shape = CreateObject(page, 19, 30, 40);
    auto& block = std::get<kinds::Shape>(shape.Properties);
    block.FillColor = RgbColour(255, 0, 0);
    block.BorderColor = RgbColour(255, 0, 0);
    block.Bounds = {30, 40, width, height};
    return shape;
}

class TemplateIconTest : public SeamTest {
protected:
    ProjectSession session;
    TemplateIconPainter painter{session};
};

TEST_F(TemplateIconTest, PageIconsAreOutlinedAndObjectIconsFilledWhite) {
    // 598 x 435 is larger than the page icon, and it must end up in the 123 x 89 area at (2, 3)
    // noted below.
    QImage blue(598, 435, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QImage page = ComposeTemplateIcon(kPageTemplateIcon, blue);
    ASSERT_EQ(page.size(), QSize(128, 96));
    // The outline runs along row 0 and column 0 and along column 126 and row 94, one pixel inside
    // the icon's 128 x 96 size.
    for (const QPoint at : {QPoint(0, 0), QPoint(126, 0), QPoint(0, 94), QPoint(126, 94),
                            QPoint(60, 0), QPoint(0, 50)}) {
        EXPECT_EQ(page.pixelColor(at), kOutline) << at.x() << "," << at.y();
    }
    EXPECT_EQ(page.pixelColor(127, 95), QColor(Qt::white)) << "right and bottom edges excluded";
    EXPECT_EQ(page.pixelColor(127, 40), QColor(Qt::white));
    // 123 x 89 at (2, 3): blue inside, white around it.
    EXPECT_EQ(page.pixelColor(2, 3), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(124, 91), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(1, 40), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(60, 92), QColor(Qt::white));

    QImage small(21, 13, QImage::Format_RGB32);
    small.fill(Qt::green);
    // 21 x 13 stays at its size and is centred. (64 - 21) / 2 gives column 21 and (48 - 13) / 2
    // gives row 17, so it covers columns 21 to 41 and rows 17 to 29, and column 42 is white.
    const QImage object = ComposeTemplateIcon(kObjectTemplateIcon, small);
    ASSERT_EQ(object.size(), QSize(64, 48));
    EXPECT_EQ(object.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(object.pixelColor(21, 17), QColor(Qt::green)) << "never enlarged, centred";
    EXPECT_EQ(object.pixelColor(41, 29), QColor(Qt::green));
    EXPECT_EQ(object.pixelColor(42, 29), QColor(Qt::white));
}

TEST_F(TemplateIconTest, PaintingsShowThePageAndTheObjectAloneAtItsSize) {
    // A page paints at its own width and height.
    const QImage page = painter.PaintPage(ColouredPage(RgbColour(0, 128, 0), 300, 200));
    ASSERT_EQ(page.size(), QSize(300, 200));
    EXPECT_EQ(page.pixelColor(150, 100), QColor(0, 128, 0));

    // An object paints at its bounds' size, not at its place on the page, so the shape at (30, 40)
    // fills a 40 x 20 picture.
    const QImage shape = painter.PaintObject(RedShape(40, 20));
    ASSERT_EQ(shape.size(), QSize(40, 20));
    EXPECT_EQ(shape.pixelColor(20, 10), QColor(255, 0, 0));
}

TEST_F(TemplateIconTest, AMissingIconIsBuiltAndADamagedTemplateGetsNone) {
    QTemporaryDir dir;
    const fs::path group = fs::path(dir.path().toStdString()) / "Shapes";
    fs::create_directories(group);
    // AddObjectTemplates returns one entry per template written; this first shape in the group
    // becomes Shape001, which has no icon yet.
    ASSERT_EQ(AddObjectTemplates(group, {RedShape(40, 20)}).size(), 1u);
    // Asking for an absent icon builds it and stores it under Icons. The 40 x 20 shape, not
    // enlarged and centred in 64 x 48, covers rows 14 to 33, so (32, 24) is red and (32, 2) white.
    const QImage icon = painter.ObjectIcon(group, "Shape001");
    ASSERT_EQ(icon.size(), QSize(64, 48));
    EXPECT_EQ(icon.pixelColor(32, 24), QColor(255, 0, 0));
    EXPECT_EQ(icon.pixelColor(32, 2), QColor(Qt::white));
    EXPECT_TRUE(fs::exists(group / "Icons" / "Shape001"));

    // A file that does not parse as a template record gives a null image and exactly one report to
    // the error reporter installed for this scope, and no icon file.
    WriteBytes(group / "Broken", "not a record");
    RecordingErrorReporter errors;
    ScopedErrorReporter scoped(errors);
    EXPECT_TRUE(painter.ObjectIcon(group, "Broken").isNull());
    EXPECT_EQ(errors.reports.size(), 1u);
    EXPECT_FALSE(fs::exists(group / "Icons" / "Broken"));
}

// A BMP header of `width` x `height` without the pixels it announces.
QByteArray BmpHeader(qint32 width, qint32 height) {
    // A 54-byte file header plus 40-byte info header. Both the file-size field at offset 2 and the
    // pixel-data offset at 10 are 54, so no pixel bytes follow.
    QByteArray bytes(54, '\0');
    // Writes value little-endian, low byte first, as the BMP format stores its integers.
    const auto put = [&bytes](int at, qint32 value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<char>((static_cast<quint32>(value) >> (8 * i)) & 0xFF);
        }
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, 54);
    put(10, 54);
    put(14, 40);
    put(18, width);
    put(22, height);
    // One colour plane at 24 bits per pixel; the remaining fields stay zero.
    bytes[26] = 1;
    bytes[28] = 24;
    return bytes;
}

TEST_F(TemplateIconTest,
       OnlyRegularIconsOfTheRightSizeAreReadAndEntriesAreReplacedNotWrittenThrough) {
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    const fs::path group = root / "Shapes";
    fs::create_directories(group / "Icons");
    // Four identical templates, Shape001 to Shape004, one for each kind of unusable icon set up
    // below.
    ASSERT_EQ(AddObjectTemplates(
                  group, {RedShape(40, 20), RedShape(40, 20), RedShape(40, 20), RedShape(40, 20)})
                  .size(),
              4u);
    const fs::path icons = group / "Icons";
    // A pipe would block a reader that opens it without looking first.
    ASSERT_EQ(mkfifo((icons / "Shape001").c_str(), 0600), 0);
    // A link to a file of the user's outside the library.
    WriteBytes(root / "outside.bmp", "the user's own file");
    fs::create_symlink(root / "outside.bmp", icons / "Shape002");
    // A header announcing a huge picture, and a picture of another size.
    WriteBytes(icons / "Shape003", BmpHeader(100000, 100000).toStdString());
    // One column wider than the 64 x 48 an object icon must have.
    QImage wrongSize(65, 48, QImage::Format_RGB32);
    wrongSize.fill(Qt::blue);
    ASSERT_TRUE(wrongSize.save(QString::fromStdString((icons / "Shape004").string()), "BMP"));

    // Each unusable entry is passed over and a fresh icon is built in its place. symlink_status
    // does not follow links, so a regular file afterwards shows the link was replaced rather than
    // written through.
    for (const char* name : {"Shape001", "Shape002", "Shape003", "Shape004"}) {
        const QImage icon = painter.ObjectIcon(group, name);
        ASSERT_EQ(icon.size(), QSize(64, 48)) << name;
        EXPECT_EQ(icon.pixelColor(32, 24), QColor(255, 0, 0)) << name << " was built afresh";
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(icons / name))) << name;
    }
    // The file the link pointed at keeps its contents and is still a regular file.
    EXPECT_EQ(ReadBytes(root / "outside.bmp"), "the user's own file");
    EXPECT_TRUE(fs::is_regular_file(root / "outside.bmp"));

    // An "Icons" folder that is a link elsewhere gets no icon written into it.
    const fs::path other = root / "Other";
    fs::create_directories(root / "elsewhere");
    fs::create_directories(other);
    ASSERT_EQ(AddObjectTemplates(other, {RedShape(40, 20)}).size(), 1u);
    // The group's Icons entry is a link to another directory, so building an icon there returns
    // false and nothing appears in the target.
    fs::create_directory_symlink(root / "elsewhere", other / "Icons");
    EXPECT_FALSE(painter.BuildObjectIcon(other, "Shape001"));
    EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
}

// The "Page Templates" dialog over a templates folder, with the edited page it adds.
class SelectPageTest : public SeamTest {
protected:
    QTemporaryDir dir;
    fs::path templates = fs::path(dir.path().toStdString()) / "Templates";
    fs::path normal = templates / "Pages" / "Normal";
    ProjectSession session;
    TemplateIconPainter painter{session};
    TPage edited = ColouredPage(RgbColour(0, 0, 255), 320, 240);

    // Opens the dialog over the templates root. The callback hands the dialog the page that Add
    // stores as a new template, here the blue 320 x 240 page.
    std::unique_ptr<TSelectPageForm> Open(TSelectPageForm::Mode mode, PageKind kind) {
        return std::make_unique<TSelectPageForm>(mode, static_cast<std::uint8_t>(kind), templates,
                                                 painter, [this] { return &edited; });
    }
    static QStringList Listed(const TSelectPageForm& form) {
        QStringList names;
        for (int i = 0; i < form.Items()->count(); ++i) {
            names << form.Items()->item(i)->text();
        }
        return names;
    }
    // The ASSERT ends only this helper, so a name found zero or several times fails the test while
    // the caller carries on.
    static void Select(TSelectPageForm& form, const QString& name) {
        const auto found = form.Items()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        form.Items()->setCurrentItem(found.front());
    }
};

TEST_F(SelectPageTest, AddingTwiceMakes001And002AndADeletedNumberIsReused) {
    // Although the kind is ExitForm, managing opens at Normal, index 0; Add is shown and Cancel
    // hidden.
    auto form = Open(TSelectPageForm::Mode::Manage, PageKind::ExitForm);
    EXPECT_EQ(form->Tabs()->currentIndex(), 0) << "managing starts at Normal";
    EXPECT_FALSE(form->Button("Cancel")->isVisibleTo(form.get()));
    EXPECT_TRUE(form->Button("Add")->isVisibleTo(form.get()));

    // Each Add asks for confirmation first. Two Yes answers add 001 and 002, and the third click,
    // answered No, adds nothing.
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    QTest::mouseClick(form->Button("Add"), Qt::LeftButton);
    EXPECT_EQ(MessageSeam::Shown().back().text, "Add current page as a template, continue?");
    EXPECT_EQ(MessageSeam::Shown().back().caption, "Confirm");
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    QTest::mouseClick(form->Button("Add"), Qt::LeftButton);
    MessageSeam::QueueAnswer(MessageAnswer::No);
    QTest::mouseClick(form->Button("Add"), Qt::LeftButton);
    EXPECT_EQ(Listed(*form), (QStringList{"001", "002"}));
    EXPECT_EQ(form->CountLabel()->text(), "2 item(s)");
    // Each listed template got its icon: the blue page inside the outline.
    const QImage icon(QString::fromStdString((normal / "Icons" / "001").string()), "BMP");
    ASSERT_EQ(icon.size(), QSize(128, 96));
    EXPECT_EQ(icon.pixelColor(64, 48), QColor(0, 0, 255));
    EXPECT_EQ(icon.pixelColor(0, 0), kOutline);

    // Deleting 001 also removes its icon, and the next Add takes the lowest free number, 001,
    // rather than 003.
    Select(*form, "001");
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    QTest::mouseClick(form->Button("Delete"), Qt::LeftButton);
    EXPECT_EQ(MessageSeam::Shown().back().text, "Delete selected item, continue?");
    EXPECT_EQ(Listed(*form), QStringList{"002"});
    EXPECT_FALSE(fs::exists(normal / "Icons" / "001"));
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    QTest::mouseClick(form->Button("Add"), Qt::LeftButton);
    EXPECT_EQ(Listed(*form), (QStringList{"001", "002"}));
}

TEST_F(SelectPageTest, RenamingInPlaceMovesTheIconAndATakenNameFails) {
    // Two templates, 001 and 002, are in the Normal folder before the form opens, so it lists them
    // at once.
    ASSERT_TRUE(AddPageTemplate(normal, edited));
    ASSERT_TRUE(AddPageTemplate(normal, edited));
    auto form = Open(TSelectPageForm::Mode::Manage, PageKind::MainPage);
    Select(*form, "001");
    form->Items()->currentItem()->setText("Welcome"); // what accepting the in-place edit does
    // Both the template file and its icon now carry the new name.
    EXPECT_EQ(ListTemplates(normal), (std::vector<std::string>{"002", "Welcome"}));
    EXPECT_TRUE(fs::exists(normal / "Icons" / "Welcome"));

    Select(*form, "Welcome");
    // Renaming onto a name that already exists shows an error message, puts the item's old text
    // back and leaves the files as they were.
    form->Items()->currentItem()->setText("002");
    ASSERT_FALSE(MessageSeam::Shown().empty());
    EXPECT_EQ(MessageSeam::Shown().back().text, "Rename failed.");
    EXPECT_EQ(MessageSeam::Shown().back().caption, "Error");
    EXPECT_EQ(MessageSeam::Shown().back().icon, MessageIcon::Error);
    EXPECT_EQ(form->Items()->currentItem()->text(), "Welcome") << "the old name stays";
    EXPECT_EQ(ListTemplates(normal), (std::vector<std::string>{"002", "Welcome"}));
}

TEST_F(SelectPageTest, ChoosingOpensAtTheKindsTabAndNeedsASelection) {
    const fs::path exits = templates / "Pages" / "Exit Form";
    ASSERT_TRUE(AddPageTemplate(exits, edited));
    // Choose mode opens at the tab of the given kind, hides Add and shows Cancel, and OK stays
    // disabled until an item is selected.
    auto form = Open(TSelectPageForm::Mode::Choose, PageKind::ExitForm);
    EXPECT_EQ(form->Tabs()->tabText(form->Tabs()->currentIndex()), "Exit Form");
    EXPECT_FALSE(form->Button("Add")->isVisibleTo(form.get()));
    EXPECT_TRUE(form->Button("Cancel")->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Button("OK")->isEnabled());
    EXPECT_EQ(Listed(*form), QStringList{"001"});

    // Tab 0 is Normal, which holds nothing. Index 5 brings back the Exit Form list, as the chosen
    // path below shows.
    form->Tabs()->setCurrentIndex(0);
    EXPECT_TRUE(Listed(*form).isEmpty());
    EXPECT_EQ(form->CountLabel()->text(), "0 item(s)");
    form->Tabs()->setCurrentIndex(5);

    // The item's rectangle gives the click position: a single click selects it and enables OK, and
    // a double click accepts the dialog with that template's path as Chosen.
    QListWidgetItem* item = form->Items()->item(0);
    const QRect at = form->Items()->visualItemRect(item);
    form->show();
    QTest::mouseClick(form->Items()->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_TRUE(form->Button("OK")->isEnabled());
    QTest::mouseDClick(form->Items()->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    ASSERT_TRUE(form->Chosen());
    EXPECT_EQ(*form->Chosen(), exits / "001");
}

class PaletteTest : public SeamTest {
protected:
    QTemporaryDir dir;
    fs::path templates = fs::path(dir.path().toStdString()) / "Templates";
    fs::path objects = templates / "Objects";
    ProjectSession session;
    TemplateIconPainter painter{session};
    // The palette reads groups from the Objects folder under the templates root and draws their
    // icons with the same painter.
    TemplatePalette palette{templates, painter};

    QStringList Groups() const {
        QStringList names;
        for (int i = 0; i < palette.Groups()->count(); ++i) {
            names << palette.Groups()->tabText(i);
        }
        return names;
    }
    QStringList Items() const {
        QStringList names;
        for (int i = 0; i < palette.Items()->count(); ++i) {
            names << palette.Items()->item(i)->text();
        }
        return names;
    }
};

TEST_F(PaletteTest, GroupsAreTabsAndSelectedButtonsTakeTheNextNumbers) {
    fs::create_directories(objects / "Buttons");
    fs::create_directories(objects / "01Background");
    TPage page;
    // The one object on the page becomes the group's first template, Button001.
    CreateObject(page, 0, 0, 0);
    ASSERT_EQ(AddObjectTemplates(objects / "Buttons", {page.Objects[0]}).size(), 1u);
    // Each group folder becomes a tab; here 01Background comes first.
    palette.Fill();
    EXPECT_EQ(Groups(), (QStringList{"01Background", "Buttons"}));
    palette.Groups()->setCurrentIndex(1);
    EXPECT_EQ(Items(), QStringList{"Button001"});

    // The page now holds two objects, and adding both gives them the next free numbers after
    // Button001.
    CreateObject(page, 0, 20, 0);
    palette.AddObjects(page.Objects);
    EXPECT_EQ(Items(), (QStringList{"Button001", "Button002", "Button003"}));

    // An icon deleted behind the designer's back is built again when the group is shown.
    fs::remove(objects / "Buttons" / "Icons" / "Button002");
    palette.Groups()->setCurrentIndex(0);
    EXPECT_TRUE(Items().isEmpty());
    palette.Groups()->setCurrentIndex(1);
    EXPECT_TRUE(fs::exists(objects / "Buttons" / "Icons" / "Button002"));
    EXPECT_FALSE(palette.Items()->item(1)->icon().isNull());

    // Deleting selected items goes from the last to the first.
    palette.Items()->item(0)->setSelected(true);
    palette.Items()->item(2)->setSelected(true);
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    // One confirmation covers both selected items; afterwards only the unselected Button002 is
    // listed and left on disk.
    palette.DeleteItems();
    EXPECT_EQ(MessageSeam::Shown().back().text, "Delete object template item, continue?");
    EXPECT_EQ(Items(), QStringList{"Button002"});
    EXPECT_EQ(ListTemplates(objects / "Buttons"), std::vector<std::string>{"Button002"});
}

TEST_F(PaletteTest, ADraggedItemCarriesItsRecordAndGroup) {
    fs::create_directories(objects / "01Background");
    TPage page;
    CreateObject(page, 2, 0, 0);
    ASSERT_EQ(AddObjectTemplates(objects / "01Background", page.Objects).size(), 1u);
    palette.Fill();
    // The drag payload is taken from the model's own mime data for the first item, as a drag would
    // produce it.
    QListWidget* items = palette.Items();
    ASSERT_EQ(items->count(), 1);
    EXPECT_TRUE(items->dragEnabled());
    std::unique_ptr<QMimeData> data(items->model()->mimeData({items->model()->index(0, 0)}));
    ASSERT_TRUE(data);
    // DroppedTemplate recovers the group name, the template's file path and its record bytes;
    // reading the bytes back gives an object equal to the one stored.
    const std::optional<DraggedTemplate> dropped = DroppedTemplate(*data);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->Group, "01Background");
    EXPECT_TRUE(IsBackgroundGroup(dropped->Group.toStdString()));
    TAutoObject read;
    ASSERT_TRUE(ReadObjectTemplateBytes(
        std::vector<std::uint8_t>(dropped->Record.begin(), dropped->Record.end()), read,
        dropped->File.toStdString()));
    EXPECT_EQ(read, page.Objects[0]);
    // Plain text, even a template's name, is not taken for a dragged template.
    QMimeData other;
    other.setText("Button001");
    EXPECT_FALSE(DroppedTemplate(other));
}

TEST_F(PaletteTest, AddingAGroupRefusesEmptyAndTakenNames) {
    fs::create_directories(objects / "Buttons");
    palette.Fill();
    int shown = 0;
    // The callback runs against the name dialog once AddGroup opens it modally, and each Return
    // tries to accept the typed name.
    OnNextModalDialog([&](QDialog& dialog) {
        auto& form = dynamic_cast<TNewLibPageForm&>(dialog);
        EXPECT_EQ(form.NameEdit()->maxLength(), 20);
        form.NameEdit()->setText("   ");
        QTest::keyClick(form.NameEdit(), Qt::Key_Return);
        // A name of spaces only keeps the dialog open without a message, which is why shown,
        // counted after the next attempt, is 1.
        EXPECT_TRUE(form.isVisible()) << "an empty name does nothing";
        form.NameEdit()->setText("Buttons");
        QTest::keyClick(form.NameEdit(), Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        shown = static_cast<int>(MessageSeam::Shown().size());
        EXPECT_EQ(MessageSeam::Shown().back().text, "\"Buttons\" already exists.");
        EXPECT_EQ(MessageSeam::Shown().back().caption, "Information");
        // Surrounding spaces are trimmed, so the group and its folder are called Logos, and the
        // new tab becomes current.
        form.NameEdit()->setText(" Logos ");
        QTest::keyClick(form.NameEdit(), Qt::Key_Return);
    });
    palette.AddGroup();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Groups(), (QStringList{"Buttons", "Logos"}));
    EXPECT_EQ(palette.Groups()->currentIndex(), 1);
    EXPECT_TRUE(fs::is_directory(objects / "Logos"));
}

TEST_F(PaletteTest, DeletingAGroupAsksAndSaysWhenItsFolderStays) {
    fs::create_directories(objects / "Buttons");
    // The notes subfolder is not a template, so it survives when the group's templates are deleted
    // and keeps the folder from being removed.
    fs::create_directories(objects / "Logos" / "notes");
    TPage page;
    CreateObject(page, 0, 0, 0);
    AddObjectTemplates(objects / "Logos", page.Objects);
    palette.Fill();
    palette.Groups()->setCurrentIndex(1);

    // Answering No changes nothing.
    MessageSeam::QueueAnswer(MessageAnswer::No);
    palette.DeleteGroup();
    EXPECT_EQ(MessageSeam::Shown().back().text,
              "Delete object template group \"Logos\", continue?");
    EXPECT_EQ(Groups(), (QStringList{"Buttons", "Logos"}));

    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    palette.DeleteGroup();
    // Yes deletes the templates first; then removing the folder fails and is reported, and the
    // group keeps its tab.
    EXPECT_EQ(MessageSeam::Shown().back().text, "Delete object template group \"Logos\" failed.");
    EXPECT_EQ(Groups(), (QStringList{"Buttons", "Logos"}));
    EXPECT_TRUE(Items().isEmpty()) << "its templates went before the folder was refused";

    fs::remove(objects / "Logos" / "notes");
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    palette.DeleteGroup();
    EXPECT_EQ(Groups(), QStringList{"Buttons"});
    EXPECT_FALSE(fs::exists(objects / "Logos"));
}

TEST(SystemInitialisation, BuildsEveryIconAndPlacesThePlayers) {
    QTemporaryDir dir;
    const fs::path program = fs::path(dir.path().toStdString());
    const fs::path templates = program / "Templates";
    ASSERT_TRUE(AddPageTemplate(templates / "Pages" / "Normal",
                                ColouredPage(RgbColour(0, 0, 255), 200, 100)));
    ASSERT_TRUE(AddPageTemplate(templates / "Pages" / "Exit Form",
                                ColouredPage(RgbColour(0, 255, 0), 200, 100)));
    fs::create_directories(templates / "Objects" / "Shapes");
    ASSERT_EQ(AddObjectTemplates(templates / "Objects" / "Shapes", {RedShape(30, 30)}).size(), 1u);
    WriteBytes(templates / "Pages" / "Normal" / "Icons" / "001", "a stale icon");
    fs::create_directories(program / "CDROM");
    fs::create_directories(program / "SampleCD3");
    WriteBytes(program / "player", "the running executable");

    ProjectSession session;
    TInitIconsForm form;
    EXPECT_EQ(form.windowTitle(), "Initialize System");
    // Every page and object template gets its icon rebuilt. The running executable is copied as
    // autorun.exe into the program folder and into the existing CDROM and SampleCD3 folders. The
    // return value, 3, matches those three copies, and no SampleCD0 is created.
    EXPECT_EQ(RunSystemInitialisation(session, program, program / "player", form), 3);
    const QImage page(QString::fromStdString((templates / "Pages/Normal/Icons/001").string()));
    ASSERT_EQ(page.size(), QSize(128, 96)) << "the old icon is replaced";
    EXPECT_EQ(page.pixelColor(64, 48), QColor(0, 0, 255));
    EXPECT_TRUE(fs::exists(templates / "Pages/Exit Form/Icons/001"));
    EXPECT_EQ(QImage(QString::fromStdString((templates / "Objects/Shapes/Icons/Shape001").string()))
                  .size(),
              QSize(64, 48));
    for (const fs::path& player : {program / "autorun.exe", program / "CDROM" / "autorun.exe",
                                   program / "SampleCD3" / "autorun.exe"}) {
        EXPECT_EQ(ReadBytes(player), "the running executable") << player;
    }
    EXPECT_FALSE(fs::exists(program / "SampleCD0"));
    // The form keeps the texts of its last step.
    EXPECT_EQ(form.Label1()->text(), "Create Demos");
    EXPECT_EQ(form.Label2()->text(), "Demos -> SampleCD12");
    EXPECT_EQ(form.ProgressBar1()->maximum(), 1 + 5) << "one group and five";
}

} // namespace
} // namespace carvelle::ui::test
