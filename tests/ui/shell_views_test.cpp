/*
 * Tests the folder-browsing page objects: a tree, a list and a combo box that show folders below
 * the project folder, stay in step with one another and hand files to the platform shell. The
 * fixture installs a recording shell and lays out a small Docs tree before each test, so every
 * request a control makes can be counted afterwards. Folder contents load in the background, so
 * the tests poll with WaitFor and Row before they look at a row. Mouse input goes to the views'
 * inner viewports, which checks that page clicks and window drags still arrive through them.
 */
#include "platform/shell.h"
#include "player_window_support.h"
#include "ui/objects/shell_views.h"

#include <QFileSystemModel>
#include <QListView>
#include <QTreeView>

#include <algorithm>

namespace carvelle::ui {
namespace {

namespace fs = std::filesystem;

class ShellViewsTest : public test::PlayerWindowFixture {
protected:
    // Installed in SetUp and removed in TearDown; each test reads what the controls asked the
    // shell to do from its requests.
    RecordingShell shell;

    // The base set-up runs first, because it provides the session whose project folder the files
    // below are written into.
    void SetUp() override {
        PlayerWindowFixture::SetUp();
        SetShell(&shell);
        // Writing a file into Docs/Guide gives the tests a folder to enter (Guide) and a file to
        // open (readme.txt) at the same level.
        test::WriteBytes(Project() / "Docs" / "Guide" / "guide.pdf", "%PDF");
        test::WriteBytes(Project() / "Docs" / "readme.txt", "hello");
    }
    void TearDown() override {
        // Unhooked before the base tear-down, as the recorder lives only as long as this fixture.
        SetShell(nullptr);
        PlayerWindowFixture::TearDown();
    }
    fs::path Project() const { return fs::path(session.ProjectFolder); }
    // cleanPath gives '/' separators with no doubled or trailing ones, so paths built with
    // std::filesystem compare equal to the folders the controls report.
    QString Path(const fs::path& path) const {
        return QDir::cleanPath(QString::fromStdString(path.string()));
    }

    // Folders load in the background: waits until `done` holds or five seconds have passed.
    template <typename Done> static bool WaitFor(Done done) {
        // 250 polls of 20 ms make the five-second limit.
        for (int i = 0; i < 250 && !done(); ++i) {
            QTest::qWait(20);
        }
        // Checked once more after the loop, so a condition that became true during the last wait
        // still counts as met.
        return done();
    }

    // The row of the view's current folder named `name`, once it has loaded.
    static QModelIndex Row(QAbstractItemView* view, QFileSystemModel* files, const QString& name) {
        QModelIndex found;
        // Each poll scans the whole current folder again; if two rows share the name the last one
        // wins, and an invalid index comes back when nothing matches within the time limit.
        WaitFor([&] {
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < files->rowCount(root); ++row) {
                if (files->index(row, 0, root).data().toString() == name) {
                    found = files->index(row, 0, root);
                }
            }
            return found.isValid();
        });
        return found;
    }

    // The object plays three sounds and opens own.pdf when clicked.
    void GiveClickAction(TAutoObject& object) {
        // The sound files are written into the project folder so that the object's sound names
        // resolve to files that exist.
        for (const char* sound : {"down.wav", "up.wav", "click.wav"}) {
            test::WriteBytes(Project() / sound, "RIFF");
        }
        object.Command.MouseDownSound = "down.wav";
        object.Command.MouseUpSound = "up.wav";
        object.Command.ClickSound = "click.wav";
        object.Command.ActionKind = ActionKindOf(ActionCode::OpenRunFile);
        object.Command.Target = "own.pdf";
    }
    // Matched by ending, because the played entries may carry a folder before the file name.
    long Count(const char* sound) const {
        return std::count_if(soundsPlayed.begin(), soundsPlayed.end(),
                             [&](const QString& file) { return file.endsWith(sound); });
    }
    long OwnOpened() const {
        return std::count_if(shell.requests.begin(), shell.requests.end(),
                             [](const ShellRequest& r) { return r.File.ends_with("own.pdf"); });
    }
};

TEST_F(ShellViewsTest, RootResolvesBelowTheProjectFolderOrFallsBackToIt) {
    struct Case {
        std::string Root;
        fs::path Folder;
        QString Caption;
    };
    // The empty root and a lone backslash both give the project folder; a trailing backslash is
    // ignored; "docs" finds Docs without regard to case, yet the caption keeps the text as
    // written; a missing folder falls back to the project folder but is still captioned with its
    // own name.
    const Case cases[] = {
        {"", Project(), QStringLiteral("CDROM")},
        {"\\", Project(), QStringLiteral("CDROM")},
        {"\\Docs\\", Project() / "Docs", QStringLiteral("Docs")},
        {"\\docs\\guide", Project() / "Docs" / "Guide", QStringLiteral("docs\\guide")},
        {"\\Missing", Project(), QStringLiteral("Missing")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Root);
        kinds::ShellTreeView model;
        model.Root = c.Root;
        // Each case builds its own control from a bare model, with no page around it.
        ShellTreeViewControl tree(model, session.ProjectFolder, nullptr);
        EXPECT_EQ(tree.RootPath(), Path(c.Folder));
        EXPECT_EQ(tree.SelectedFolder(), Path(c.Folder));
        const QModelIndex first = tree.View()->model()->index(0, 0, tree.View()->rootIndex());
        EXPECT_EQ(first.data().toString(), c.Caption);
        // Exactly one row under the root: the root folder itself, which is why the caption can be
        // read from row 0.
        EXPECT_EQ(tree.View()->model()->rowCount(tree.View()->rootIndex()), 1)
            << "the root is the only top node";
    }
}

TEST_F(ShellViewsTest, LinkedViewsFollowTheTreeAndOpenFilesThroughTheShell) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    CreateObject(main, 24, 0, 0);
    CreateObject(main, 25, 0, 30);
    CreateObject(main, 26, 220, 30);
    // The properties are read as a combo box, a tree and a list in turn; std::get would throw if a
    // kind gave other properties.
    std::get<kinds::ShellComboBox>(main.Objects[0].Properties).ShellTreeView = "Folders";
    main.Objects[1].Command.Name = "Folders";
    std::get<kinds::ShellTreeView>(main.Objects[1].Properties).ShellListView = "Contents";
    // The tree is rooted at Docs, so the list and the combo box should start there too, without
    // any click.
    std::get<kinds::ShellTreeView>(main.Objects[1].Properties).Root = "\\Docs";
    main.Objects[2].Command.Name = "Contents";
    std::get<kinds::ShellListView>(main.Objects[2].Properties).ViewStyle = 2;
    auto form = Open("Main");
    form->show();
    auto* comboControl = qobject_cast<ShellComboBoxControl*>(form->ObjectControl(0));
    auto* treeControl = qobject_cast<ShellTreeViewControl*>(form->ObjectControl(1));
    auto* listControl = qobject_cast<ShellListViewControl*>(form->ObjectControl(2));
    ASSERT_TRUE(comboControl && treeControl && listControl);
    const QString docs = Path(Project() / "Docs");
    EXPECT_EQ(listControl->Folder(), docs) << "the list shows the tree's selected folder";
    EXPECT_EQ(comboControl->Folder(), docs);

    QAbstractItemView* view = listControl->View();
    const QModelIndex readme = Row(view, listControl->Files(), QStringLiteral("readme.txt"));
    ASSERT_TRUE(readme.isValid());
    // Focus makes the Return key below go to the list view.
    view->setFocus();
    view->setCurrentIndex(readme);
    QTest::keyClick(view, Qt::Key_Return);
    // Return on a file gives exactly one shell request, with the "open" verb and the file's full
    // path.
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(shell.requests[0].File)),
              Path(Project() / "Docs" / "readme.txt"));
    EXPECT_EQ(shell.requests[0].Verb, "open");

    const QModelIndex guide = Row(view, listControl->Files(), QStringLiteral("Guide"));
    ASSERT_TRUE(guide.isValid());
    view->setCurrentIndex(guide);
    // Return on a folder enters it rather than making a shell request, so the count stays at 1.
    QTest::keyClick(view, Qt::Key_Return);
    const QString guidePath = Path(Project() / "Docs" / "Guide");
    EXPECT_EQ(listControl->Folder(), guidePath) << "a folder is entered, not opened";
    EXPECT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(treeControl->SelectedFolder(), guidePath) << "the tree follows the list";
    EXPECT_EQ(comboControl->Folder(), guidePath);
    EXPECT_TRUE(Row(view, listControl->Files(), QStringLiteral("guide.pdf")).isValid());

    // The combo box holds the folders from the project folder down; choosing one moves the
    // tree and the list there.
    const int docsEntry = comboControl->findData(docs, Qt::UserRole + 1);
    ASSERT_GT(docsEntry, 0);
    // Entry 0 is the project folder itself, under the same "CDROM" caption as a tree root; Docs
    // comes later, hence the check that its index is above 0.
    EXPECT_EQ(comboControl->itemData(0, Qt::UserRole + 1).toString(), Path(Project()));
    EXPECT_EQ(comboControl->itemText(0), QStringLiteral("CDROM"));
    comboControl->setCurrentIndex(docsEntry);
    // setCurrentIndex alone does not emit activated in Qt, so the test raises the signal that a
    // user's choice would give.
    emit comboControl->activated(docsEntry);
    EXPECT_EQ(treeControl->SelectedFolder(), docs);
    EXPECT_EQ(listControl->Folder(), docs);
}

// The folder views take the mouse in their inner view; the page still hears it there: a click
// on a row plays the object's sounds and runs its action once, and a drag moves the window.
TEST_F(ShellViewsTest, ARowClickRunsTheObjectsActionAndADragMovesTheWindow) {
    // The same steps run for both kinds; the casts below tell which one gave a tree and which a
    // list.
    for (const std::uint8_t kind : {25, 26}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Pages, project pages and recorded requests are cleared so the second kind starts from an
        // empty project and its counts are its own.
        pages.clear();
        session.Project.Pages.clear();
        shell.requests.clear();
        TPage& main = AddPage("Main", PageKind::MainPage);
        TAutoObject& object = CreateObject(main, kind, 10, 10);
        GiveClickAction(object);
        object.Command.WindowMoveHandle = true;
        auto form = Open("Main");
        form->show();
        QWidget* control = form->ObjectControl(0);
        QAbstractItemView* view = nullptr;
        QModelIndex row;
        if (auto* tree = qobject_cast<ShellTreeViewControl*>(control)) {
            view = tree->View();
            // In the tree, row 0 under the root is the root folder node itself.
            row = view->model()->index(0, 0, view->rootIndex());
        } else if (auto* list = qobject_cast<ShellListViewControl*>(control)) {
            view = list->View();
            row = Row(view, list->Files(), QStringLiteral("Docs"));
        }
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(row.isValid());
        // Cleared after the page opened, so only the sounds of the click below are counted.
        soundsPlayed.clear();

        const QPoint at = view->visualRect(row).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        Wait(20);
        EXPECT_EQ(Count("down.wav"), 1);
        EXPECT_EQ(Count("up.wav"), 1);
        EXPECT_EQ(Count("click.wav"), 1);
        EXPECT_EQ(OwnOpened(), 1);

        const QPoint start = form->pos();
        // A press with a 15 by 7 move, released only after the check, must move the form by the
        // same offset because the object is a window move handle.
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseMove(view->viewport(), at + QPoint(15, 7));
        Wait(20);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->pos() == start + QPoint(15, 7); }, 2000))
            << "window at " << form->pos().x() << "," << form->pos().y();
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at + QPoint(15, 7));
        form->close();
    }
}

// Opening the drop-down is no click; choosing a folder with the mouse is one.
TEST_F(ShellViewsTest, ChoosingAFolderInTheComboBoxRunsTheObjectsAction) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    GiveClickAction(CreateObject(main, 24, 10, 10));
    auto form = Open("Main");
    form->show();
    // The combo box fills its folder list only once the form is on screen, so the test waits for
    // the Docs entry to appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto* combo = qobject_cast<ShellComboBoxControl*>(form->ObjectControl(0));
    ASSERT_NE(combo, nullptr);
    const QString docs = Path(Project() / "Docs");
    ASSERT_TRUE(WaitFor([&] { return combo->findData(docs, Qt::UserRole + 1) > 0; }));
    const int docsEntry = combo->findData(docs, Qt::UserRole + 1);

    // A plain click on the combo box opens its drop-down; the action must not run yet.
    QTest::mouseClick(combo, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return combo->view()->isVisible(); }));
    EXPECT_EQ(OwnOpened(), 0) << "opening the drop-down runs nothing";
    // The drop-down ignores a release that comes right after it opened.
    Wait(QApplication::doubleClickInterval() + 50);
    QAbstractItemView* list = combo->view();
    const QPoint at = list->visualRect(list->model()->index(docsEntry, 0)).center();
    // The mouse is moved over the Docs entry first, so the popup has it under the cursor before
    // the click.
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // The choice runs the action asynchronously, so the count is polled instead of read at once.
    EXPECT_TRUE(WaitFor([&] { return OwnOpened() == 1; }));
    EXPECT_EQ(combo->Folder(), docs);
    EXPECT_EQ(Count("click.wav"), 1);
    form->close();
}

} // namespace
} // namespace carvelle::ui
