// The designer's main window driven as an author would: menus, shortcuts, dialogs and
// message boxes answered, then the files on disk looked at.
#include "designer/object_rules.h"
#include "designer_main_form_support.h"
#include "platform/shell.h"
#include "ui/designer/new_page_form.h"
#include "ui/designer/new_project_form.h"
#include "ui/designer/object_palette.h"
#include "ui/designer/object_selector.h"
#include "ui/designer/pro_splash_form.h"
#include "ui/designer/surface/edit_form.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace carvelle::ui::test {
namespace {

// These are the sample project's pages in tab order; kSamplePages + {...} below is the list after
// pages are added.
const QStringList kSamplePages = {"Welcome", "Main",      "Products", "Support",
                                  "Gallery", "Documents", "Media",    "Goodbye"};

TEST_F(MainFormTest, TheDefaultProjectOpensWithATabPerPageAndThePagePictured) {
    ASSERT_TRUE(Start(cd.string()));
    EXPECT_TRUE(MessageSeam::Shown().empty());
    EXPECT_EQ(TabNames(), kSamplePages);
    EXPECT_EQ(form->PageTabs()->currentIndex(), 0);
    EXPECT_EQ(form->LoadedPage(), 0u);
    EXPECT_FALSE(form->ProjectModified());
    ASSERT_TRUE(form->EditForm()->isVisible());
    EXPECT_FALSE(form->EditForm()->PageImage().isNull());
    // Status panel 0 names what the grid shows, and panel 1 shows the project folder.
    EXPECT_EQ(form->StatusPanel(0)->text(), "Splash Screen Properties");
    EXPECT_EQ(form->StatusPanel(1)->text(), QString::fromStdString(cd.string()));

    // Another tab loads its page into the canvas and the selector lists its objects.
    form->PageTabs()->setCurrentIndex(1);
    EXPECT_EQ(form->LoadedPage(), 1u);
    EXPECT_EQ(form->Canvas().Page().PageName, "Main");
    ASSERT_EQ(form->Selector()->count(),
              static_cast<int>(form->Canvas().Page().Objects.size()) + 1);
    const ObjectSelector::Row page = form->Selector()->RowAt(0);
    EXPECT_TRUE(page.isPage);
    EXPECT_EQ(page.bracket, "[Main Page]");
    const ObjectSelector::Row first = form->Selector()->RowAt(1);
    EXPECT_FALSE(first.isPage);
    EXPECT_EQ(first.name, QString::fromStdString(form->Canvas().Page().Objects[0].Command.Name));
    EXPECT_TRUE(first.bracket.startsWith('[') && first.bracket.endsWith(']'));
    EXPECT_EQ(form->StatusPanel(0)->text(), "Main Page Properties");
    form->Selector()->setCurrentIndex(2);
    emit form->Selector()->activated(2);
    // Row 2 is Objects[1], shown as its 1-based position: "[2 / N]", where N is the object count
    // of the page.
    EXPECT_EQ(
        form->StatusPanel(0)->text(),
        QStringLiteral("Object Properties  [2 / %1]").arg(form->Canvas().Page().Objects.size()));
    EXPECT_TRUE(form->Canvas().Page().Objects[1].Selected);
}

TEST_F(MainFormTest, StartingWithoutAUsableFolderSaysSoAndAsksForOne) {
    const struct {
        std::string defaultFolder;
        QString caption;
        QString text;
    } cases[] = {
        {(cd / "gone").string(), "Invalid project folder",
         QStringLiteral("The default project folder '%1' is not available!")
             .arg(QString::fromStdString((cd / "gone").string()))},
        {"", "Project Folder",
         "There is no default project folder, please select a project folder as CD-ROM base."},
    };
    for (const auto& c : cases) {
        // Recording restarts on each pass, so exactly one message is expected per failed start.
        MessageSeam::BeginRecording();
        folderTitles.clear();
        // Cancelling the folder choice ends the designer.
        EXPECT_FALSE(Start(c.defaultFolder)) << c.text.toStdString();
        ASSERT_EQ(MessageSeam::Shown().size(), 1u);
        EXPECT_EQ(MessageSeam::Shown()[0].caption, c.caption);
        EXPECT_EQ(MessageSeam::Shown()[0].text, c.text);
        EXPECT_EQ(MessageSeam::Shown()[0].icon, MessageIcon::Information);
        EXPECT_EQ(folderTitles, std::vector<QString>{"Select Project Folder"});
        // The refused form is destroyed before Start builds a new one.
        form.reset();

        // Picking the project opens it.
        folderAnswers = {QString::fromStdString(cd.string())};
        EXPECT_TRUE(Start(c.defaultFolder));
        EXPECT_EQ(TabNames(), kSamplePages);
        form.reset();
    }
}

TEST_F(MainFormTest, ASubPageIsAddedSavedDeletedAndSavedAgain) {
    ASSERT_TRUE(Start(cd.string()));
    bool offered = false;
    // The handler checks what the dialog offers for this project and accepts the defaults, a blank
    // sub page.
    OnNextDialog([&](QDialog& dialog) {
        auto& newPage = dynamic_cast<TNewPageForm&>(dialog);
        EXPECT_EQ(newPage.windowTitle(), "New Page");
        // The sample has a splash screen and an exit form already.
        EXPECT_FALSE(newPage.KindButton(PageKind::SplashScreen)->isEnabled());
        EXPECT_EQ(newPage.KindButton(PageKind::SplashScreen)->text(),
                  "Splash Screen [Already Exists]");
        EXPECT_EQ(newPage.KindButton(PageKind::ExitForm)->text(), "Exit Form [Already Exists]");
        EXPECT_TRUE(newPage.KindButton(PageKind::AgreementForm)->isEnabled());
        EXPECT_TRUE(newPage.KindButton(PageKind::SubPage)->isChecked());
        EXPECT_TRUE(newPage.CreationButton(TNewPageForm::Creation::Blank)->isChecked());
        EXPECT_FALSE(newPage.CreationButton(TNewPageForm::Creation::FromTemplate)->isEnabled());
        offered = true;
        dialog.accept();
    });
    Type(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(offered) << "Ctrl+P opens the new page dialog";
    EXPECT_EQ(TabNames(), kSamplePages + QStringList{"Sub Page"});
    // Index 8 is the ninth tab, the page added after the eight sample pages.
    EXPECT_EQ(form->PageTabs()->currentIndex(), 8);
    EXPECT_EQ(form->Canvas().Page().Caption, "Sub Page");
    EXPECT_TRUE(form->ProjectModified());
    const fs::path source = cd / "AutoRunSource";
    EXPECT_FALSE(fs::exists(source / "Sub Page.pg")) << "nothing reaches the project before Save";

    Type(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(errors.reports.empty());
    EXPECT_FALSE(form->ProjectModified());
    EXPECT_TRUE(fs::exists(source / "Sub Page.pg"));
    EXPECT_TRUE(fs::exists(cd / "autorun.inf"));
    // Saving records the project folder as the default path in the program's settings.
    EXPECT_EQ(Setting("START", "DefaultPath"), cd.string());
    {
        // The block closes the reopened project before the form goes on; it reads the saved
        // header, where the new page is the ninth.
        DesignerProject reopened(Place());
        ASSERT_TRUE(reopened.Open(cd.string()));
        ASSERT_EQ(reopened.Pages().size(), 9u);
        EXPECT_EQ(reopened.Pages()[8].Name, "Sub Page");
        EXPECT_EQ(reopened.Pages()[8].Kind, static_cast<std::uint8_t>(PageKind::SubPage));
    }

    // "Yes" is queued before the command, so the confirmation is answered as soon as it is shown.
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    form->Action("Delete Page...")->trigger();
    ASSERT_EQ(MessageSeam::Shown().size(), 1u);
    EXPECT_EQ(MessageSeam::Shown()[0].caption, "Confirm");
    EXPECT_EQ(MessageSeam::Shown()[0].text, "Delete \"Sub Page\" page. Continue? ");
    EXPECT_EQ(TabNames(), kSamplePages);
    EXPECT_TRUE(fs::exists(source / "Sub Page.pg")) << "deleted from disk only by Save";
    form->Action("Save")->trigger();
    EXPECT_FALSE(fs::exists(source / "Sub Page.pg"));

    // The main page stays.
    form->PageTabs()->setCurrentIndex(1);
    form->Action("Delete Page...")->trigger();
    EXPECT_EQ(MessageSeam::Shown().back().text, "Main page can not be deleted.");
    EXPECT_EQ(TabNames(), kSamplePages);
}

TEST_F(MainFormTest, AddedPagesTakeTheFirstFreeNameAndADuplicateKeepsTheObjects) {
    ASSERT_TRUE(Start(cd.string()));
    form->PageTabs()->setCurrentIndex(1);
    const std::size_t mainObjects = form->Canvas().Page().Objects.size();
    ASSERT_GT(mainObjects, 0u);
    for (int i = 0; i < 2; ++i) {
        OnNextDialog([](QDialog& dialog) {
            auto& newPage = dynamic_cast<TNewPageForm&>(dialog);
            newPage.CreationButton(TNewPageForm::Creation::Duplicate)->setChecked(true);
            dialog.accept();
        });
        // Main is selected again before each add so that both pages duplicate Main, not the page
        // just added. The second page takes the next free name, "Sub Page1".
        form->PageTabs()->setCurrentIndex(1);
        form->AddPage();
    }
    EXPECT_EQ(TabNames().mid(8), (QStringList{"Sub Page", "Sub Page1"}));
    EXPECT_EQ(form->Canvas().Page().Objects.size(), mainObjects);
    EXPECT_EQ(form->Canvas().Page().PageKind, static_cast<std::uint8_t>(PageKind::SubPage));

    // A cancelled dialog adds nothing.
    OnNextDialog([](QDialog& dialog) { dialog.reject(); });
    form->AddPage();
    // Eight sample pages plus two added gives ten; the cancelled dialog adds none.
    EXPECT_EQ(form->PageTabs()->count(), 10);
}

TEST_F(MainFormTest, SaveAsRefusesTheProjectItselfAndAsksBeforeFillingAFolder) {
    ASSERT_TRUE(Start(cd.string()));
    const fs::path inside = cd / "pictures";
    const fs::path used = fs::path(dir.path().toStdString()) / "used";
    const fs::path copy = fs::path(dir.path().toStdString()) / "copy";
    WriteBytes(used / "notes.txt", "mine");
    fs::create_directories(copy);

    // Each SaveProjectAs call takes one folder from the queue, so each attempt gets its own
    // answer.
    folderAnswers = {QString::fromStdString(inside.string())};
    EXPECT_FALSE(form->SaveProjectAs());
    EXPECT_EQ(MessageSeam::Shown().back().text,
              "Selected folder can not be in the current project folder.");
    EXPECT_EQ(MessageSeam::Shown().back().caption, "Save As");

    folderAnswers = {QString::fromStdString(used.string())};
    MessageSeam::QueueAnswer(MessageAnswer::No);
    EXPECT_FALSE(form->SaveProjectAs());
    EXPECT_EQ(MessageSeam::Shown().back().text, "The selected folder is not empty, continue?");
    EXPECT_FALSE(fs::exists(used / "AutoRunSource"));

    folderAnswers = {QString::fromStdString(copy.string())};
    EXPECT_TRUE(form->SaveProjectAs());
    EXPECT_TRUE(fs::exists(copy / "AutoRunSource" / "AutoRun.src"));
    EXPECT_EQ(form->Project().Folder(), copy.string());
    EXPECT_EQ(form->StatusPanel(1)->text(), QString::fromStdString(copy.string()));
    EXPECT_EQ(Setting("START", "DefaultPath"), copy.string());

    // Back into the first project: it holds one already.
    folderAnswers = {QString::fromStdString(cd.string())};
    MessageSeam::QueueAnswer(MessageAnswer::No);
    EXPECT_FALSE(form->SaveProjectAs());
    EXPECT_EQ(MessageSeam::Shown().back().text,
              "The selected folder is a project folder, the project files exist, overwrite it?");

    // Unsaved changes are saved first, or nothing happens.
    OnNextDialog([](QDialog& dialog) { dialog.accept(); });
    form->AddPage();
    MessageSeam::QueueAnswer(MessageAnswer::No);
    EXPECT_FALSE(form->SaveProjectAs());
    EXPECT_EQ(MessageSeam::Shown().back().text, "The current project need be saved, continue?");
    // The four earlier attempts each asked for a folder once; this one stopped at the save
    // question before asking, so the count stays at 4.
    EXPECT_EQ(folderTitles.size(), 4u) << "no folder was asked for";
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(MainFormTest, OpenTakesTheProjectOfAPickedSourceFolderAndKeepsTheProjectOnRefusals) {
    ASSERT_TRUE(Start(cd.string()));
    const fs::path other = fs::path(dir.path().toStdString()) / "other";
    ASSERT_TRUE(WriteSampleProject(other.string()));

    // Picking the source folder of another project leads to the question whether to take its
    // parent instead; the queued "Yes" opens that parent.
    folderAnswers = {QString::fromStdString((other / "AutoRunSource").string())};
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    Type(Qt::Key_O, Qt::ControlModifier);
    ASSERT_FALSE(MessageSeam::Shown().empty());
    EXPECT_EQ(MessageSeam::Shown().back().caption, "Project Folder");
    EXPECT_EQ(MessageSeam::Shown().back().text,
              QStringLiteral("The folder you selected \"%1\" is autorun source folder and the "
                             "parent folder of it is the project, select the parent folder?")
                  .arg(QString::fromStdString((other / "AutoRunSource").string())));
    EXPECT_EQ(form->Project().Folder(), other.string());

    // An empty folder is no project; declining a new one keeps the open project.
    const fs::path empty = fs::path(dir.path().toStdString()) / "empty";
    fs::create_directories(empty);
    folderAnswers = {QString::fromStdString(empty.string())};
    EXPECT_FALSE(form->OpenProjectFolder());
    EXPECT_EQ(MessageSeam::Shown().back().text,
              "The project file does not exist. Create new project?");
    EXPECT_EQ(form->Project().Folder(), other.string());
    EXPECT_EQ(TabNames(), kSamplePages);

    // A damaged project file: the reader's error, the question, and the project stays.
    WriteBytes(empty / "AutoRunSource" / "AutoRun.src", "damaged");
    folderAnswers = {QString::fromStdString(empty.string())};
    EXPECT_FALSE(form->OpenProjectFolder());
    EXPECT_EQ(errors.reports.size(), 1u);
    EXPECT_EQ(MessageSeam::Shown().back().text, "Create new project?");
    EXPECT_EQ(form->Project().Folder(), other.string());
    EXPECT_EQ(form->LoadedPage(), 0u);
}

TEST_F(MainFormTest, ClosingAsksToSaveChangesAndNoLeavesTheProjectAsItWas) {
    ASSERT_TRUE(Start(cd.string()));
    OnNextDialog([](QDialog& dialog) { dialog.accept(); });
    form->AddPage();
    // The designer keeps a working copy of an unsaved page in the program's Temp folder.
    const fs::path temp = program / "Temp" / "Sub Page.pg";
    form->PageTabs()->setCurrentIndex(0); // the new page's working copy is kept
    EXPECT_TRUE(fs::exists(temp));

    // "Cancel" makes close return false, so the window stays open and the project is left as it
    // was.
    MessageSeam::QueueAnswer(MessageAnswer::Cancel);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(MessageSeam::Shown().back().text, "Save changes to file?");
    EXPECT_EQ(MessageSeam::Shown().back().caption, "Confirm");
    EXPECT_EQ(MessageSeam::Shown().back().buttons, MessageButtons::YesNoCancel);

    MessageSeam::QueueAnswer(MessageAnswer::No);
    EXPECT_TRUE(form->close());
    // Declining the save deletes the working copies and writes nothing to the project.
    EXPECT_FALSE(fs::exists(temp)) << "working copies go with the project";
    EXPECT_FALSE(fs::exists(cd / "AutoRunSource" / "Sub Page.pg"));
    form.reset();

    // Yes saves before closing.
    ASSERT_TRUE(Start(cd.string()));
    OnNextDialog([](QDialog& dialog) { dialog.accept(); });
    form->AddPage();
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    // Ctrl+Alt+X is the Exit shortcut; the queued "Yes" saves before the window closes.
    Type(Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(fs::exists(cd / "AutoRunSource" / "Sub Page.pg"));
}

TEST_F(MainFormTest, GridSettingsAndTheWorkAreaColourAreWrittenWhenChanged) {
    ASSERT_TRUE(Start(cd.string()));
    QAction* grid = form->Action("Display Grid");
    EXPECT_TRUE(grid->isChecked());
    grid->trigger();
    EXPECT_FALSE(grid->isChecked());
    // Each toggle writes its setting at once, with no save of the project.
    EXPECT_EQ(Setting("SETTINGS", "DISPLAYGRID"), "0");
    form->Action("Snap To Grid")->trigger();
    EXPECT_EQ(Setting("SETTINGS", "SNAPTOGRID"), "0");

    OnNextDialog([](QDialog& dialog) {
        auto* x = dialog.findChild<QSpinBox*>();
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Grid Size");
        const auto spins = dialog.findChildren<QSpinBox*>();
        ASSERT_EQ(spins.size(), 2);
        EXPECT_EQ(spins[0]->minimum(), 2);
        EXPECT_EQ(spins[0]->maximum(), 99);
        spins[0]->setValue(12);
        spins[1]->setValue(150); // held at 99
        // Return accepts the dialog. The second spin box holds at its maximum of 99, so 99 is
        // stored for Y.
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    form->Action("Grid Size...")->trigger();
    EXPECT_EQ(form->Surface().GridSizeX, 12);
    EXPECT_EQ(form->Surface().GridSizeY, 99);
    EXPECT_EQ(Setting("SETTINGS", "GRIDSIZEX"), "12");
    EXPECT_EQ(Setting("SETTINGS", "GRIDSIZEY"), "99");

    // Esc changes nothing.
    OnNextDialog([](QDialog& dialog) {
        dialog.findChildren<QSpinBox*>()[0]->setValue(20);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    form->Action("Grid Size...")->trigger();
    // The value 20 set before Escape is discarded, so the setting stays at 12.
    EXPECT_EQ(Setting("SETTINGS", "GRIDSIZEX"), "12");

    // The colour editor, with a custom colour from the system's dialog.
    PickerSeam::AnswerColours([](const QColor&) { return QColor(0x10, 0x20, 0x30); });
    OnNextDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Color Editor");
        QPushButton* custom = nullptr;
        QPushButton* ok = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->accessibleName() == "Custom") {
                custom = button;
            } else if (button->accessibleName() == "OK") {
                ok = button;
            }
        }
        ASSERT_TRUE(custom && ok);
        custom->click();
        ok->click();
    });
    form->Action("Back Ground Color...")->trigger();
    // The colour is stored with red in the low byte: 0x10 | 0x20<<8 | 0x30<<16 gives 0x302010.
    EXPECT_EQ(Setting("SETTINGS", "BACKCOLOR"), std::to_string(0x302010));
    EXPECT_EQ(form->Surface().WorkAreaColour, 0x302010u);
}

TEST_F(MainFormTest, EveryMenuItemHasItsCaptionAndShortcutAndOnlyWorkingOnesAreEnabled) {
    ASSERT_TRUE(Start(cd.string()));
    const struct {
        const char* caption;
        const char* shortcut;
        bool enabled;
    } items[] = {
        {"New Project...", "Ctrl+N", true},
        {"Open...", "Ctrl+O", true},
        {"Save", "Ctrl+S", true},
        {"Save As...", "", true},
        {"Exit", "Ctrl+Alt+X", true},
        {"Project Options...", "", true},
        {"CD Icon...", "", true},
        {"Executable File Information...", "", true},
        {"Save and Test...", "Ctrl+T", true},
        {"Save and Publish...", "", true},
        {"Create Target File...", "", true},
        {"Add Page...", "Ctrl+P", true},
        {"Delete Page...", "", true},
        {"Load From Template...", "", true},
        {"Preview Page...", "Ctrl+R", true},
        // Nothing to undo in a freshly opened project.
        {"Undo", "Ctrl+Z", false},
        {"Redo", "Ctrl+Y", false},
        // Nothing is selected yet.
        {"Copy", "Ctrl+C", false},
        {"Duplicate", "Ctrl+D", false},
        {"Delete", "Ctrl+Del", false},
        {"Bring to Front", "", false},
        {"Align Left", "", false},
        {"Select All", "Ctrl+A", true},
        {"Clear", "", true},
        {"Toolbar", "", true},
        {"Group List", "", true},
        {"Display Grid", "", true},
        {"Grid Size...", "", true},
        {"Back Ground Color...", "", true},
        {"Carvelle Enterprise Help...", "F1", true},
        {"Technical Support...", "", true},
        {"Home Page...", "", true},
        {"What's New...", "", true},
        {"About...", "", true},
        // Tool buttons, by their hints, follow their menu items.
        {"Open", "", true},
        {"Add Page", "", true},
        {"Save and Test", "", true},
    };
    // Each entry must exist, carry exactly the listed shortcut text ("" for none) and have the
    // listed enabled state.
    for (const auto& item : items) {
        QAction* action = form->Action(QString::fromLatin1(item.caption));
        ASSERT_NE(action, nullptr) << item.caption;
        EXPECT_EQ(action->shortcut().toString(), QString::fromLatin1(item.shortcut))
            << item.caption;
        EXPECT_EQ(action->isEnabled(), item.enabled) << item.caption;
    }
    // With a page open every kind can be placed; "Select" is down.
    EXPECT_TRUE(form->Palette()->SelectButton()->isChecked());
    for (const char* hint : {"Add Button", "Add ShellTreeView", "Add CheckBox"}) {
        ASSERT_NE(form->Palette()->Button(hint), nullptr) << hint;
        EXPECT_TRUE(form->Palette()->Button(hint)->isEnabled()) << hint;
    }
    // The palette offers no button for this kind.
    EXPECT_EQ(form->Palette()->Button("Add FadeLabel"), nullptr);
    // View toggles show and hide their regions; the group list starts hidden.
    EXPECT_FALSE(form->Action("Group List")->isChecked());
    EXPECT_FALSE(form->GroupList()->isVisible());
    form->Action("Group List")->trigger();
    EXPECT_TRUE(form->GroupList()->isVisible());
    form->Action("Statusbar")->trigger();
    // Hiding the status bar hides its panels.
    EXPECT_FALSE(form->StatusPanel(0)->isVisible());
}

TEST_F(MainFormTest, HelpItemsOpenTheProgramsHelpPageAndTheProjectsAddresses) {
    ASSERT_TRUE(Start(cd.string()));
    RecordingShell shell;
    // The recording shell takes every open request; it is removed before the checks so that no
    // later call reaches it.
    SetShell(&shell);
    Type(Qt::Key_F1);
    form->Action("Technical Support...")->trigger();
    form->Action("Home Page...")->trigger();
    shell.result = ShellResult::NoAssociation;
    form->Action("Home Page...")->trigger();
    SetShell(nullptr);
    // The four requests are F1, support, and the home page twice, the last of which fails with
    // NoAssociation and gives the one error report.
    ASSERT_EQ(shell.requests.size(), 4u);
    EXPECT_EQ(shell.requests[0].Verb, "open");
    EXPECT_EQ(shell.requests[0].File, (program / "help" / "index.html").string());
    EXPECT_EQ(shell.requests[1].File.rfind("https://", 0), 0u);
    EXPECT_EQ(shell.requests[2].File.rfind("https://", 0), 0u);
    EXPECT_NE(shell.requests[1].File, shell.requests[2].File);
    EXPECT_EQ(errors.reports.size(), 1u) << "a failed shell call is said";
}

TEST_F(MainFormTest, WhatsNewShowsTheTipsOfANewVersionUntilTheAuthorTurnsThemOff) {
    WriteBytes(program / "Tips.rtf", "{\\rtf1\\ansi {\\b New} things\\par}");
    // The settings say a different version was seen last, so the tips are due at start.
    WriteBytes(program / "Carvelle.ini", "[SYSTEM]\r\nVersion=0.9\r\n");
    int shown = 0;
    // Shown by itself shortly after the start: the version seen last is not this one.
    OnNextDialog([&](QDialog& dialog) {
        ++shown;
        EXPECT_EQ(dialog.windowTitle(), "What's New?");
        auto* text = dialog.findChild<QTextEdit*>();
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->toPlainText().contains("New things"));
        EXPECT_TRUE(text->isReadOnly());
        auto* box = dialog.findChild<QCheckBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(box->isChecked());
        // The box starts checked; clicking it turns the tips off for this version.
        box->click();
        dialog.accept();
    });
    ASSERT_TRUE(Start(cd.string()));
    // The dialog opens shortly after start, not inside it, so this polls for up to about 2
    // seconds.
    for (int i = 0; i < 200 && shown == 0; ++i) {
        QTest::qWait(10);
    }
    ASSERT_EQ(shown, 1);
    // The version written is the running one, which is empty in these tests.
    EXPECT_EQ(Setting("SYSTEM", "Version"), "") << "the running version, empty here";
    form->WhatsNew(true);
    EXPECT_EQ(shown, 1) << "seen for this version";

    // From the menu it shows, without the check box for a version already seen.
    OnNextDialog([&](QDialog& dialog) {
        ++shown;
        EXPECT_FALSE(dialog.findChild<QCheckBox*>()->isVisible());
        dialog.accept();
    });
    form->Action("What's New...")->trigger();
    EXPECT_EQ(shown, 2);

    // Without "Tips.rtf" nothing is shown.
    fs::remove(program / "Tips.rtf");
    form->WhatsNew(false);
    EXPECT_EQ(shown, 2);
}

} // namespace
} // namespace carvelle::ui::test

namespace carvelle::ui::test {
namespace {

TEST_F(MainFormTest, EveryVisibleControlHasAnAccessibleName) {
    ASSERT_TRUE(Start(cd.string()));
    form->Action("Group List")->trigger();
    QStringList unnamed;
    // Only visible widgets are checked, after the group list is shown so its controls count too.
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (!widget->isVisible()) {
            continue;
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || accessible->text(QAccessible::Name).isEmpty()) {
            // Each unnamed widget is listed by class, object name and parent's object name, so the
            // failure message tells where it is.
            unnamed << QStringLiteral("%1 '%2' in %3")
                           .arg(QString::fromLatin1(widget->metaObject()->className()),
                                widget->objectName(),
                                widget->parentWidget() ? widget->parentWidget()->objectName()
                                                       : QString());
        }
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join('\n').toStdString();
}

} // namespace
} // namespace carvelle::ui::test

namespace carvelle::ui::test {
namespace {

// A project of one main page with three buttons, two in the group "Nav", one in "Extra".
void WriteGroupProject(const fs::path& folder) {
    TPage page;
    page.PageName = "Home";
    page.PageKind = static_cast<std::uint8_t>(PageKind::MainPage);
    for (const char* group : {"Nav", "Extra", "Nav"}) {
        TAutoObject& object =
            CreateObject(page, 0, 10, 10 + 30 * static_cast<int>(page.Objects.size()));
        object.Command.GroupName = group;
    }
    WriteHomeProject(folder, page);
}

TEST_F(MainFormTest, TheGroupListHidesAGroupOnTheSurfaceOnlyAndShowAllBringsItBack) {
    const fs::path groups = fs::path(dir.path().toStdString()) / "groups";
    WriteGroupProject(groups);
    ASSERT_TRUE(Start(groups.string()));
    form->Action("Group List")->trigger();
    const QList<QCheckBox*> boxes =
        form->GroupList()->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly);
    // Each group gets one box, in order of first use: "Nav", then "Extra"; the second box's
    // geometry is pinned exactly.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0]->text(), "Nav");
    EXPECT_EQ(boxes[1]->text(), "Extra");
    EXPECT_EQ(boxes[1]->geometry(), QRect(8, 22, 120, 18));
    EXPECT_TRUE(boxes[0]->isChecked());
    const QImage before = form->EditForm()->PageImage();

    // Unchecking "Nav" hides objects 0 and 2, selector rows 1 and 3. Row 2, in "Extra", stays
    // plain.
    boxes[0]->click();
    const ObjectSelector& selector = *form->Selector();
    EXPECT_EQ(selector.RowAt(1).bracket, "[Button] [Hide]");
    EXPECT_TRUE(selector.RowAt(1).hidden);
    EXPECT_EQ(selector.RowAt(2).bracket, "[Button]");
    EXPECT_EQ(selector.RowAt(3).bracket, "[Button] [Hide]");
    EXPECT_NE(form->EditForm()->PageImage(), before) << "the picture lost the group";
    // Hiding changes only what is drawn and listed, so the project is not marked modified.
    EXPECT_FALSE(form->ProjectModified()) << "nothing of it is stored";

    // A hidden object is shown in the grid but not selected.
    form->Selector()->setCurrentIndex(1);
    emit form->Selector()->activated(1);
    // A hidden object picked in the selector is shown in the grid but not selected on the canvas;
    // a visible one is selected.
    EXPECT_FALSE(form->Canvas().Page().Objects[0].Selected);
    form->Selector()->setCurrentIndex(2);
    emit form->Selector()->activated(2);
    EXPECT_TRUE(form->Canvas().Page().Objects[1].Selected);

    auto* showAll = form->findChild<QPushButton*>("Show All");
    ASSERT_NE(showAll, nullptr);
    EXPECT_TRUE(showAll->isVisible());
    EXPECT_TRUE(showAll->isEnabled());
    showAll->click();
    EXPECT_EQ(selector.RowAt(1).bracket, "[Button]");
    // "Show All" restores every row and the original picture.
    EXPECT_EQ(form->EditForm()->PageImage(), before);
}

} // namespace
} // namespace carvelle::ui::test

namespace carvelle::ui::test {
namespace {

TEST_F(MainFormTest, ASaveAsCopyThatFailsSaysWhyAndKeepsTheProjectWhereItWas) {
    ASSERT_TRUE(Start(cd.string()));
    // A folder where the project file would go: the copy cannot replace it.
    const fs::path blocked = fs::path(dir.path().toStdString()) / "blocked";
    // A directory stands where the project file would be copied, so the copy into that folder
    // fails.
    fs::create_directories(blocked / "AutoRunSource" / "AutoRun.src");
    folderAnswers = {QString::fromStdString(blocked.string())};
    MessageSeam::QueueAnswer(MessageAnswer::Yes); // overwrite the "project" there
    EXPECT_FALSE(form->SaveProjectAs());
    // Two reports are expected: the system's error text first, then the designer's own message
    // naming the folder.
    ASSERT_EQ(errors.reports.size(), 2u);
    EXPECT_FALSE(errors.reports[0].empty()) << "the system's words first";
    EXPECT_EQ(errors.reports[1],
              "Copy files to the project folder \"" + blocked.string() + "\" failed!");
    // The project stays in its old folder and no new default path is written.
    EXPECT_EQ(form->Project().Folder(), cd.string());
    EXPECT_EQ(Setting("START", "DefaultPath"), "");
}

TEST(ProSplashFormTest, TheSplashFadesInFullyAndGoesAwayAfterFadingOut) {
    // The splash has no parent and deletes itself, so a QPointer is used to see it become null.
    QPointer<TProSplashForm> splash = new TProSplashForm;
    EXPECT_EQ(splash->windowTitle(), "Carvelle Enterprise");
    splash->ShowFading();
    EXPECT_EQ(splash->Opacity(), 0);
    // This polls for up to 2 seconds until the fade-in reaches full opacity.
    for (int i = 0; i < 200 && splash->Opacity() < 255; ++i) {
        QTest::qWait(10);
    }
    EXPECT_EQ(splash->Opacity(), 255);
    splash->CloseFading();
    // This waits for up to 3 seconds for the fade-out to end and the widget to delete itself.
    for (int i = 0; i < 300 && splash; ++i) {
        QTest::qWait(10);
    }
    EXPECT_TRUE(splash.isNull()) << "it deletes itself once faded out";
}

} // namespace
} // namespace carvelle::ui::test

namespace carvelle::ui::test {
namespace {

// The first column, from `from`, that holds a pixel unlike the background.
int FirstInk(const QImage& image, int from, QRgb background) {
    // The image is scanned column by column from `from`; the result is -1 when every pixel is the
    // background.
    for (int x = from; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background) {
                return x;
            }
        }
    }
    return -1;
}

TEST(ObjectSelectorTest, RowsPlaceImageNameAndBracketWhereTheSelectorDrawsThem) {
    QPalette palette;
    palette.setColor(QPalette::Text, Qt::black);
    const QRgb white = qRgb(255, 255, 255);
    const auto draw = [&](const ObjectSelector::Row& row) {
        // Each row is drawn into a white 400 by 18 image, so any non-white pixel is ink from the
        // row.
        QImage image(400, 18, QImage::Format_RGB32);
        image.fill(white);
        QPainter painter(&image);
        PaintSelectorRow(painter, image.rect(), row, false, palette);
        return image;
    };
    ObjectSelector::Row object;
    object.name = "B";
    object.bracket = "[Button]";
    const QImage objectRow = draw(object);
    EXPECT_GE(FirstInk(objectRow, 0, white), 8) << "the image 8 pixels in";
    EXPECT_LT(FirstInk(objectRow, 0, white), 26);
    EXPECT_GE(FirstInk(objectRow, 24, white), 26) << "the name 26 pixels in";
    // A short name still leaves 50 pixels before the 12-pixel gap.
    const int bracket = FirstInk(objectRow, 40, white);
    // The bracket starts after the name's 26-pixel indent, at least 50 pixels of name and a
    // 12-pixel gap, at x 88, and before x 94.
    EXPECT_GE(bracket, 26 + 50 + 12);
    EXPECT_LT(bracket, 26 + 50 + 12 + 6);
    const auto darkest = [](const QImage& image, int from, int to) {
        int value = 255;
        for (int x = from; x < to; ++x) {
            for (int y = 0; y < image.height(); ++y) {
                value = std::min(value, qGray(image.pixel(x, y)));
            }
        }
        return value;
    };
    // The name area has dark text, while the bracket is never darker than grey.
    EXPECT_LT(darkest(objectRow, 26, 40), 60) << "the name in the text colour";
    EXPECT_GT(darkest(objectRow, bracket, 400), 60) << "the bracket in grey";

    ObjectSelector::Row page;
    page.isPage = true;
    page.name = "P";
    page.bracket = "[Main Page]";
    const QImage pageRow = draw(page);
    EXPECT_LT(FirstInk(pageRow, 0, white), 4) << "the page image at the left edge";
    // A page row's image starts at the left edge, so its bracket comes after 18 + 58 + 12 = 88
    // pixels.
    EXPECT_GE(FirstInk(pageRow, 40, white), 18 + 58 + 12);

    // Hidden objects: the bracket in silver.
    object.hidden = true;
    object.bracket = "[Button] [Hide]";
    const QImage hiddenRow = draw(object);
    bool silver = false;
    // The search starts where an object's bracket begins, x 88, looking for an exact silver pixel,
    // RGB 192,192,192.
    for (int x = 26 + 50 + 12; x < hiddenRow.width() && !silver; ++x) {
        for (int y = 0; y < hiddenRow.height(); ++y) {
            silver = silver || QColor(hiddenRow.pixel(x, y)) == QColor(192, 192, 192);
        }
    }
    EXPECT_TRUE(silver);
}

} // namespace
} // namespace carvelle::ui::test

namespace carvelle::ui::test {
namespace {

TEST_F(MainFormTest, ANewProjectIsOneMainPageThatReachesTheFolderOnSave) {
    ASSERT_TRUE(Start(cd.string()));
    const fs::path fresh = fs::path(dir.path().toStdString()) / "fresh";
    fs::create_directories(fresh);
    OnNextDialog([&](QDialog& dialog) {
        auto& wizard = dynamic_cast<TNewProjectForm&>(dialog);
        wizard.FolderEdit()->setText(QString::fromStdString(fresh.string()));
        // With the splash screen and screen background left out, the new project holds only "Main
        // Page".
        wizard.IncludeBox(PageKind::SplashScreen)->setChecked(false);
        wizard.IncludeBox(PageKind::ScreenBackground)->setChecked(false);
        dialog.accept();
    });
    Type(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(TabNames(), QStringList{"Main Page"});
    // The new project is kept only in memory until it is saved; the status bar already shows its
    // folder.
    EXPECT_TRUE(form->ProjectModified());
    EXPECT_EQ(form->StatusPanel(1)->text(), QString::fromStdString(fresh.string()));
    Type(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(fs::exists(fresh / "AutoRunSource" / "Main Page.pg"));
    // Saving writes the page file and an autorun icon into the new folder.
    EXPECT_TRUE(fs::exists(fresh / "autorun.ico"));

    // The tabs' menu offers the page commands.
    QStringList offered;
    // These are the actions of the tab bar's menu, in order.
    for (QAction* action : form->TabMenu()->actions()) {
        offered << action->text();
    }
    EXPECT_EQ(offered, (QStringList{"Add Page...", "Delete Page..."}));
}

} // namespace
} // namespace carvelle::ui::test
