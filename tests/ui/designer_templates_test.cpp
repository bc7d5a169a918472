/*
 * Exercises the designer's template features through the main form: the New Project wizard's
 * checks and the pages it makes, loading a page from a template with undo and redo, adding
 * selected objects to a template group, adding a page from a template, offering the wizard for an
 * empty folder, and previewing a template. The fixture builds a template page that tests install
 * with AddPageTemplate under the program's Templates folder before Start. Each dialog is driven by
 * a callback registered with OnNextDialog or OnNextModalDialog before the action that opens it is
 * triggered. Message boxes go through MessageSeam, whose queued answers and recorded requests the
 * tests check.
 */
#include "designer/object_rules.h"
#include "designer/template_library.h"
#include "designer_main_form_support.h"
#include "ui/designer/new_page_form.h"
#include "ui/designer/new_project_form.h"
#include "ui/designer/select_page_form.h"
#include "ui/designer/template_palette.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace carvelle::ui::test {
namespace {

// Tab names of the project at cd after Start; tests compare against them to show a project was
// left untouched, and count them as the pages a new project deletes.
const QStringList kSamplePages = {"Welcome", "Main",      "Products", "Support",
                                  "Gallery", "Documents", "Media",    "Goodbye"};

class DesignerTemplatesTest : public MainFormTest {
protected:
    // Page templates go under "Pages/<kind name>" and object groups under "Objects/<group name>"
    // inside this folder.
    fs::path templates = program / "Templates";

    // A template page: a green page with one unnamed Button and a Label.
    TPage TemplatePage() {
        TPage page;
        page.Caption = "Template caption";
        page.PageName = "Template name";
        // Kind, name and caption are set so tests can show that a page made from the template
        // takes the target kind's name and caption, or keeps those of the page it replaces.
        page.PageKind = static_cast<std::uint8_t>(PageKind::SplashScreen);
        page.BackColor = RgbColour(0, 160, 0);
        page.Width = 420;
        page.Height = 300;
        // Kind 0 is the Button; its name is cleared so the tests can see that using the template
        // names it "Button1".
        CreateObject(page, 0, 10, 10).Command.Name.clear();
        CreateObject(page, 3, 10, 60);
        return page;
    }

    // Clicks OK instead of calling accept(), so the dialog's own checks run and may keep it open.
    static void ClickOk(QDialog& dialog) {
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    // Chooses the first template of the "Page Templates" dialog once it opens.
    static void ChooseFirstTemplate() {
        // Registered before the triggering click because the chooser is modal and the click only
        // returns once the chooser closes.
        OnNextModalDialog([](QDialog& dialog) {
            auto& choose = dynamic_cast<TSelectPageForm&>(dialog);
            choose.Items()->setCurrentRow(0);
            choose.Button("OK")->click();
        });
    }

    // Texts of every request MessageSeam recorded, in the order they were shown.
    QStringList Shown() const {
        QStringList texts;
        for (const MessageRequest& request : MessageSeam::Shown()) {
            texts << request.text;
        }
        return texts;
    }
};

TEST_F(DesignerTemplatesTest, TheWizardChecksItsInputInOrderAndStaysOpen) {
    ASSERT_TRUE(Start(cd.string()));
    const fs::path fresh = fs::path(dir.path().toStdString()) / "fresh";
    fs::create_directories(fresh);
    bool checked = false;
    OnNextDialog([&](QDialog& dialog) {
        auto& wizard = dynamic_cast<TNewProjectForm&>(dialog);
        EXPECT_EQ(wizard.windowTitle(), "New Project");
        EXPECT_TRUE(wizard.FolderEdit()->text().isEmpty()) << "New Project presets no folder";
        EXPECT_FALSE(wizard.IncludeBox(PageKind::MainPage)->isEnabled());
        EXPECT_TRUE(wizard.IncludeBox(PageKind::SplashScreen)->isChecked());
        EXPECT_FALSE(wizard.IncludeBox(PageKind::ExitForm)->isChecked());
        EXPECT_FALSE(wizard.BlankBox(PageKind::ExitForm)->isEnabled());
        EXPECT_FALSE(wizard.TemplateButton(PageKind::ExitForm)->isEnabled());

        // Each OK below trips one check in turn: empty folder, absent folder, Blank Page unchecked
        // with no template, then an existing project file.
        ClickOk(dialog);
        wizard.FolderEdit()->setText(QString::fromStdString((fresh / "absent").string()));
        ClickOk(dialog);
        wizard.FolderEdit()->setText(QString::fromStdString(fresh.string()));
        wizard.IncludeBox(PageKind::ExitForm)->setChecked(true);
        EXPECT_TRUE(wizard.TemplateButton(PageKind::ExitForm)->isEnabled());
        wizard.BlankBox(PageKind::ExitForm)->setChecked(false);
        ClickOk(dialog);
        // The window's own focus: the application's waits for the window to be activated.
        EXPECT_EQ(wizard.focusWidget(), wizard.TemplateButton(PageKind::ExitForm));
        wizard.BlankBox(PageKind::ExitForm)->setChecked(true);
        wizard.FolderEdit()->setText(QString::fromStdString(cd.string()));
        // The answer No to the overwrite question keeps the wizard open, which the next check
        // confirms.
        MessageSeam::QueueAnswer(MessageAnswer::No);
        ClickOk(dialog);
        EXPECT_TRUE(wizard.isVisible());
        checked = true;
        // Cancelling here is what leaves the sample project in place for the checks after the
        // trigger.
        dialog.reject();
    });
    // Blocks until the callback has ended the wizard.
    form->Action("New Project...")->trigger();
    ASSERT_TRUE(checked);
    EXPECT_EQ(Shown(), (QStringList{"Please input, select or create CD-ROM Base folder.",
                                    "The CD-ROM Base folder does not exists.",
                                    "\"Blank Page\" not checked, please select template.",
                                    "The project file exists, overwrite?"}));
    EXPECT_EQ(MessageSeam::Shown()[2].caption, "Information");
    EXPECT_EQ(MessageSeam::Shown()[3].caption, "Confirm");
    EXPECT_EQ(TabNames(), kSamplePages) << "a cancelled wizard leaves the project";
    EXPECT_EQ(form->Project().Folder(), cd.string());
}

TEST_F(DesignerTemplatesTest, TheWizardMakesTheChosenPagesFromTemplatesOrBlank) {
    // Templates exist only for the Exit Form and Splash Screen kinds, so those kinds' template
    // buttons have something to choose.
    ASSERT_TRUE(AddPageTemplate(templates / "Pages" / "Exit Form", TemplatePage()));
    ASSERT_TRUE(AddPageTemplate(templates / "Pages" / "Splash Screen", TemplatePage()));
    ASSERT_TRUE(Start(cd.string()));
    const fs::path fresh = fs::path(dir.path().toStdString()) / "fresh";
    fs::create_directories(fresh);
    OnNextDialog([&](QDialog& dialog) {
        auto& wizard = dynamic_cast<TNewProjectForm&>(dialog);
        // The folder picker opened by Select Folder takes its answer from this list.
        folderAnswers = {QString::fromStdString(fresh.string())};
        wizard.findChild<QPushButton*>("Select Folder...")->click();
        EXPECT_EQ(folderTitles.back(), "Select Project Folder");
        // The default pages are Main Page, Splash Screen and Screen Background; swapping Screen
        // Background for Exit Form gives the three tabs checked below.
        wizard.IncludeBox(PageKind::ScreenBackground)->setChecked(false);
        wizard.IncludeBox(PageKind::ExitForm)->setChecked(true);
        ChooseFirstTemplate();
        wizard.TemplateButton(PageKind::ExitForm)->click();
        // Choosing a template names it and clears Blank Page for that kind.
        EXPECT_EQ(wizard.TemplateName(PageKind::ExitForm)->text(), "001");
        EXPECT_FALSE(wizard.BlankBox(PageKind::ExitForm)->isChecked());
        // A splash template chosen and then Blank Page checked again: a blank page.
        ChooseFirstTemplate();
        wizard.TemplateButton(PageKind::SplashScreen)->click();
        wizard.BlankBox(PageKind::SplashScreen)->setChecked(true);
        ClickOk(dialog);
    });
    form->Action("New Project...")->trigger();
    EXPECT_EQ(TabNames(), (QStringList{"Main Page", "Splash Screen", "Exit Form"}));
    EXPECT_EQ(form->Project().Folder(), fresh.string());
    // All eight sample pages are recorded as deleted from the new project.
    EXPECT_EQ(form->Project().DeletedPages().size(), static_cast<std::size_t>(kSamplePages.size()));
    EXPECT_TRUE(form->ProjectModified());
    EXPECT_FALSE(fs::exists(fresh / "AutoRunSource")) << "nothing is written before Save";

    TPage page;
    // Page 1 is the Splash Screen, blank because Blank Page was checked after its template was
    // chosen.
    ASSERT_TRUE(form->Project().LoadPage(1, page));
    EXPECT_TRUE(page.Objects.empty());
    ASSERT_TRUE(form->Project().LoadPage(2, page));
    EXPECT_EQ(page.PageName, "Exit Form");
    EXPECT_EQ(page.Caption, "Exit Form");
    EXPECT_EQ(page.PageKind, static_cast<std::uint8_t>(PageKind::ExitForm));
    ASSERT_EQ(page.Objects.size(), 2u);
    // The template's unnamed Button has been given a name.
    EXPECT_EQ(page.Objects[0].Command.Name, "Button1");
    EXPECT_EQ(page.BackColor, RgbColour(0, 160, 0));
}

TEST_F(DesignerTemplatesTest, LoadFromTemplateKeepsThePagesIdentityAndIsOneUndoableStep) {
    ASSERT_TRUE(AddPageTemplate(templates / "Pages" / "Normal", TemplatePage()));
    ASSERT_TRUE(Start(cd.string()));
    // Index 1 is "Main" in kSamplePages.
    form->PageTabs()->setCurrentIndex(1); // "Main"
    const TPage before = form->Canvas().Page();
    ChooseFirstTemplate();
    form->Action("Load Page From Template")->trigger();

    const TPage& loaded = form->Canvas().Page();
    EXPECT_EQ(loaded.PageName, before.PageName);
    EXPECT_EQ(loaded.Caption, before.Caption);
    EXPECT_EQ(loaded.PageKind, before.PageKind);
    EXPECT_EQ(loaded.BackColor, RgbColour(0, 160, 0));
    ASSERT_EQ(loaded.Objects.size(), 2u);
    EXPECT_EQ(loaded.Objects[0].Command.Name, "Button1");
    EXPECT_TRUE(form->ProjectModified());
    EXPECT_TRUE(form->Project().Pages()[1].Modified);
    // The whole template load is recorded as one undo entry.
    EXPECT_EQ(form->Action("Undo")->text(), "Undo Load From Template");

    form->Action("Undo")->trigger();
    EXPECT_EQ(form->Canvas().Page().Objects, before.Objects);
    EXPECT_EQ(form->Canvas().Page().BackColor, before.BackColor);
    // Redo from another page comes back to the page it changes.
    form->PageTabs()->setCurrentIndex(0);
    form->Action("Redo")->trigger();
    EXPECT_EQ(form->PageTabs()->currentIndex(), 1);
    EXPECT_EQ(form->Canvas().Page().Objects.size(), 2u);

    // Deleting the page before it is a step of its own: undoing both finds the page again.
    form->PageTabs()->setCurrentIndex(0);
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    // Deletes tab 0, "Welcome", after the queued Yes confirms, which moves "Main" to the front.
    form->DeletePage();
    ASSERT_EQ(TabNames().front(), "Main");
    // The first undo brings "Welcome" back, and "Main" returns to index 1; the second undoes the
    // template load there.
    form->Action("Undo")->trigger();
    ASSERT_EQ(TabNames().at(1), "Main");
    form->Action("Undo")->trigger();
    EXPECT_EQ(form->PageTabs()->currentIndex(), 1);
    EXPECT_EQ(form->Canvas().Page().Objects, before.Objects);
}

TEST_F(DesignerTemplatesTest, SelectedObjectsGoToTheActiveGroupUnderTheirKindsNames) {
    // An empty folder is enough to make "Buttons" the only group tab in the palette.
    fs::create_directories(templates / "Objects" / "Buttons");
    ASSERT_TRUE(Start(cd.string()));
    TemplatePalette* palette = form->Templates();
    ASSERT_EQ(palette->Groups()->count(), 1);
    EXPECT_EQ(palette->Groups()->tabText(0), "Buttons");

    // Two Buttons of a sample page, selected as the design surface would mark them.
    std::size_t buttons = 0;
    // Walks the tabs until some page has two Buttons; the count is reset per tab so it only
    // succeeds on a single page.
    for (int tab = 0; tab < form->PageTabs()->count() && buttons < 2; ++tab) {
        form->PageTabs()->setCurrentIndex(tab);
        // Canvas() gives a const page, so the cast lets the test mark objects selected directly.
        auto& canvas = const_cast<TAutoRunForm&>(form->Canvas());
        buttons = 0;
        for (TAutoObject& object : canvas.Page().Objects) {
            // Only the first two Buttons of the page are selected; every other object is cleared.
            object.Selected = object.Kind() == 0 && buttons < 2;
            buttons += object.Selected ? 1 : 0;
        }
    }
    ASSERT_EQ(buttons, 2u);
    form->Action("Add Selected Object To Group")->trigger();
    ASSERT_EQ(palette->Items()->count(), 2);
    // Group items are named from the kind's name plus a three-digit number.
    EXPECT_EQ(palette->Items()->item(0)->text(), "Button001");
    EXPECT_EQ(palette->Items()->item(1)->text(), "Button002");
}

TEST_F(DesignerTemplatesTest, AddPageFromATemplateTakesTheKindsNameAndCaption) {
    ASSERT_TRUE(AddPageTemplate(templates / "Pages" / "Normal", TemplatePage()));
    ASSERT_TRUE(Start(cd.string()));
    OnNextDialog([](QDialog& dialog) {
        auto& newPage = dynamic_cast<TNewPageForm&>(dialog);
        EXPECT_TRUE(newPage.CreationButton(TNewPageForm::Creation::FromTemplate)->isEnabled());
        newPage.CreationButton(TNewPageForm::Creation::FromTemplate)->setChecked(true);
        ChooseFirstTemplate();
        dialog.accept();
    });
    form->Action("Add Page...")->trigger();
    // The new page is appended after the sample pages under the Sub Page kind's name.
    EXPECT_EQ(TabNames(), kSamplePages + QStringList{"Sub Page"});
    const TPage& added = form->Canvas().Page();
    EXPECT_EQ(added.PageName, "Sub Page");
    EXPECT_EQ(added.Caption, "Sub Page");
    EXPECT_EQ(added.PageKind, static_cast<std::uint8_t>(PageKind::SubPage));
    ASSERT_EQ(added.Objects.size(), 2u);
    EXPECT_EQ(added.Objects[0].Command.Name, "Button1");

    // Choosing no template adds nothing.
    OnNextDialog([](QDialog& dialog) {
        dynamic_cast<TNewPageForm&>(dialog)
            .CreationButton(TNewPageForm::Creation::FromTemplate)
            ->setChecked(true);
        // The template chooser opens after the new-page dialog is accepted, so its callback is
        // registered first; rejecting it means no template was chosen.
        OnNextModalDialog([](QDialog& choose) { choose.reject(); });
        dialog.accept();
    });
    form->Action("Add Page...")->trigger();
    EXPECT_EQ(TabNames().size(), kSamplePages.size() + 1);
}

TEST_F(DesignerTemplatesTest, OpeningAFolderWithoutAProjectOffersTheWizardForIt) {
    ASSERT_TRUE(Start(cd.string()));
    const fs::path empty = fs::path(dir.path().toStdString()) / "empty";
    fs::create_directories(empty);
    // The empty folder is the answer to the folder picker, and the queued Yes accepts the offer of
    // the wizard.
    folderAnswers = {QString::fromStdString(empty.string())};
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    QString preset;
    OnNextDialog([&](QDialog& dialog) {
        preset = dynamic_cast<TNewProjectForm&>(dialog).FolderEdit()->text();
        ClickOk(dialog);
    });
    EXPECT_TRUE(form->OpenProjectFolder());
    EXPECT_EQ(preset, QString::fromStdString(empty.string()));
    // Accepting the wizard unchanged gives its default three pages.
    EXPECT_EQ(TabNames(), (QStringList{"Main Page", "Splash Screen", "Screen Background"}));
    EXPECT_TRUE(form->ProjectModified());
}

TEST_F(DesignerTemplatesTest, PreviewPlaysTheTemplateInAWindowOfItsOwn) {
    ASSERT_TRUE(AddPageTemplate(templates / "Pages" / "Normal", TemplatePage()));
    ASSERT_TRUE(Start(cd.string()));
    bool previewed = false;
    OnNextDialog([&](QDialog& dialog) {
        auto& manage = dynamic_cast<TSelectPageForm&>(dialog);
        // Preview stays disabled until a template row is selected.
        EXPECT_FALSE(manage.Button("Preview...")->isEnabled());
        manage.Items()->setCurrentRow(0);
        // The preview is a modal page window of its own, flagged as previewing and showing the
        // template's caption.
        OnNextModalDialog([&](QDialog& shown) {
            auto& preview = dynamic_cast<TAutoRunForm&>(shown);
            EXPECT_TRUE(preview.Previewing);
            EXPECT_EQ(preview.Page().Caption, "Template caption");
            previewed = true;
            preview.close();
            // Once the preview closes, the next modal dialog is accepted so the click can return.
            OnNextModalDialog([](QDialog& back) { back.accept(); });
        });
        manage.Button("Preview...")->click();
    });
    // Returns once the template manager's callback has finished.
    form->Action("Page Template...")->trigger();
    EXPECT_TRUE(previewed);
}

} // namespace
} // namespace carvelle::ui::test
