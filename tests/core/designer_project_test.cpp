/*
 * Drives DesignerProject through opening, editing, deleting, inserting, saving, closing and
 * target-file creation against a real temporary folder tree, and checks the files each step leaves
 * behind. The fixture builds a program folder holding the designer's executable and Default.ico,
 * and a medium folder whose AutoRunSource holds AutoRun.src and one .pg file per page. Place()
 * points a project at those folders and lets a test fake the existing player's version through
 * playerVersion. Edits stay in the project and its working copies until Save writes pages,
 * descriptor, player, launch files, icon and runtime files. ExpectNoReport and ExpectOneReport
 * check the failure reports.
 */
#include "common/ini_file.h"
#include "designer/designer_project.h"
#include "designer/designer_settings.h"
#include "test_support.h"
#include "tree_snapshot.h"

#include <map>

namespace carvelle {
namespace {

namespace fs = std::filesystem;

// A designer beside a saved project of three pages: Intro (splash), Main and Details.
class DesignerProjectTest : public test::RecordingTest {
protected:
    // Every path below lives under this temporary folder, so each test starts from a fresh tree.
    test::TempDir dir;
    fs::path program = dir.Path() / "program";
    fs::path cd = dir.Path() / "cd";
    // The source folder of the medium: AutoRun.src and the page files <name>.pg sit here.
    fs::path source = cd / "AutoRunSource";
    std::string playerVersion = "1.0.0.1"; // what VersionOf answers for the project's player

    // RunningVersion equals the default playerVersion, so the player that SetUp puts on the medium
    // counts as current. Setting playerVersion to "0.9" makes it look stale, and Save then copies
    // RunningExecutable over it.
    DesignerPlace Place() {
        DesignerPlace place;
        place.ProgramFolder = program.string();
        place.RunningExecutable = (program / "carvelle").string();
        place.RunningVersion = "1.0.0.1";
        // Reports a version only for a file that exists. fs::exists follows links, so a link to an
        // existing file is answered too.
        place.VersionOf = [this](const std::string& exe) {
            return fs::exists(exe) ? playerVersion : std::string();
        };
        return place;
    }

    void SetUp() override {
        test::WriteFile(program / "carvelle", "the designer's own executable");
        test::WriteFile(program / "Default.ico", "icon bytes");
        ProjectHeader header;
        // The title is Windows-1252 with a CR LF inside; the volume-info check further down
        // expects it written as UTF-8 with the break turned into one space.
        header.Settings.Title = "Caf\xE9\r\nDemo"; // Windows-1252, with a line break
        const std::pair<const char*, PageKind> pages[] = {{"Intro", PageKind::SplashScreen},
                                                          {"Main", PageKind::MainPage},
                                                          {"Details", PageKind::SubPage}};
        fs::create_directories(source);
        // Page indices 0, 1 and 2 are Intro, Main and Details in this order; the tests address
        // pages by these numbers.
        for (const auto& [name, kind] : pages) {
            header.Pages.push_back({name, static_cast<std::uint8_t>(kind), 0, name, false});
            TPage page;
            page.PageName = name;
            page.PageKind = static_cast<std::uint8_t>(kind);
            page.Caption = std::string(name) + " caption";
            // Each page file is named after its page, which is why a rename must move the file on
            // save.
            ASSERT_TRUE(WritePageFile((source / (std::string(name) + ".pg")).string(), page));
        }
        ASSERT_TRUE(WriteProjectFile((source / "AutoRun.src").string(), header));
        test::WriteFile(cd / "autorun.exe", "the player of the same version");
    }

    // Reads a page straight from the source folder, bypassing the project, so a test sees what is
    // really on disk. If the read fails, the check fails and an empty caption comes back.
    std::string Caption(const std::string& page) {
        TPage read;
        EXPECT_TRUE(ReadPageFile((source / (page + ".pg")).string(), read)) << page;
        return read.Caption;
    }
};

TEST_F(DesignerProjectTest, SavingUntouchedPagesWritesTheDescriptorsButNoPage) {
    DesignerProject project(Place());
    ASSERT_TRUE(project.Open(cd.string()));
    // Junk content and a missing descriptor show which files Save rewrites: the page file must
    // stay junk, the descriptor must come back.
    test::WriteFile(source / "Details.pg", "not rewritten");
    fs::remove(source / "AutoRun.src");
    ASSERT_TRUE(project.Save(cd.string()));
    ExpectNoReport();
    EXPECT_EQ(test::ReadFile(source / "Details.pg"), "not rewritten");
    EXPECT_TRUE(fs::exists(source / "AutoRun.src"));
    EXPECT_EQ(test::ReadFile(cd / "autorun.inf"),
              "[autorun]\r\nOPEN=AUTORUN.EXE\r\nICON=AUTORUN.ICO\r\n");
    // The existing player answers the running version, so it is left as it is.
    EXPECT_EQ(test::ReadFile(cd / "autorun.exe"), "the player of the same version");
    // Linux desktops start the medium with the script and name it after the project.
    EXPECT_EQ(test::ReadFile(cd / "autorun.sh"),
              "#!/bin/sh\n# Starts the menu of this medium from the medium's own folder.\n"
              "cd \"$(dirname \"$0\")\" || exit 1\nexec ./autorun.exe \"$@\"\n");
    // The script must be executable by its owner or a desktop could not start it.
    EXPECT_NE(fs::status(cd / "autorun.sh").permissions() & fs::perms::owner_exec, fs::perms::none);
    // Caf\xE9 in Windows-1252 becomes the UTF-8 bytes C3 A9, and the CR LF becomes a single space.
    EXPECT_EQ(test::ReadFile(cd / ".xdg-volume-info"),
              "[Volume Info]\nName=Caf\xC3\xA9 Demo\nIcon=autorun.ico\n");
    EXPECT_EQ(test::ReadFile(cd / "autorun.ico"), "icon bytes");
    IniFile settings;
    ASSERT_TRUE(settings.Load(program / kDesignerSettingsName));
    // Place() leaves remembering on, so the save records the project folder as the designer's
    // starting folder.
    EXPECT_EQ(settings.Value("START", "DefaultPath"), cd.string());

    // A player of another version is replaced by the running executable.
    playerVersion = "0.9";
    // The same project saved again with the player now looking older than the designer.
    ASSERT_TRUE(project.Save(cd.string()));
    EXPECT_EQ(test::ReadFile(cd / "autorun.exe"), "the designer's own executable");
}

TEST_F(DesignerProjectTest, EditedRenamedAndDeletedPagesReachTheSourceFolderOnSave) {
    DesignerProject project(Place());
    ASSERT_TRUE(project.Open(cd.string()));
    // Details edited and kept aside while Intro is on the canvas, renamed to Start.
    TPage details;
    // LoadPage reads from the source folder here, since page 2 has no working copy yet.
    ASSERT_TRUE(project.LoadPage(2, details));
    details.Caption = "Edited details";
    // The edit goes to a working copy, not to Details.pg; LoadPage prefers that copy from now on.
    ASSERT_TRUE(project.KeepWorkingCopy(2, details));
    TPage intro;
    ASSERT_TRUE(project.LoadPage(0, intro));
    intro.Caption = "Started";
    // Renaming through the header alone does not count as a change; MarkModified flags the page so
    // Save writes it and moves its file.
    project.Header().Pages[0].Name = "Start";
    project.MarkModified(0);
    EXPECT_TRUE(project.Modified());
    TPage reread;
    ASSERT_TRUE(project.LoadPage(2, reread));
    EXPECT_EQ(reread.Caption, "Edited details") << "an edited page comes from its working copy";
    EXPECT_EQ(Caption("Details"), "Details caption") << "nothing is saved before Save";

    // Page 0 is passed as the page on the canvas, so its in-memory content is saved rather than
    // any file copy.
    ASSERT_TRUE(project.Save(cd.string(), 0, &intro));
    ExpectNoReport();
    EXPECT_FALSE(project.Modified());
    EXPECT_EQ(Caption("Start"), "Started");
    // The rename moved the file: the old name is removed once the new one is written.
    EXPECT_FALSE(fs::exists(source / "Intro.pg"));
    EXPECT_EQ(Caption("Details"), "Edited details");
    EXPECT_FALSE(fs::exists(project.WorkingCopyFile(2))) << "working copies go once saved";
    ProjectHeader saved;
    ASSERT_TRUE(ReadProjectFile((source / "AutoRun.src").string(), saved));
    EXPECT_EQ(saved.Pages[0].Name, "Start");

    // Deleting only queues the file for removal; DeletedPages lists it until the next Save.
    ASSERT_TRUE(project.DeletePage(2));
    EXPECT_EQ(project.DeletedPages().size(), 1u);
    EXPECT_TRUE(fs::exists(source / "Details.pg")) << "a deleted page stays until the save";
    ASSERT_TRUE(project.Save(cd.string()));
    EXPECT_FALSE(fs::exists(source / "Details.pg"));
    EXPECT_TRUE(project.DeletedPages().empty());

    // Renamed, then deleted before a save: the file under its saved name goes too.
    project.Header().Pages[0].Name = "Renamed";
    project.MarkModified(0);
    ASSERT_TRUE(project.DeletePage(0));
    ASSERT_TRUE(project.Save(cd.string()));
    // The queued deletion uses the name the file was last saved under, not the header's unsaved
    // name.
    EXPECT_FALSE(fs::exists(source / "Start.pg"));
    EXPECT_FALSE(fs::exists(source / "Renamed.pg"));
    EXPECT_TRUE(fs::exists(source / "Main.pg"));
}

// Everything happens inside the block so the project is destroyed before the source folder is
// checked.
TEST_F(DesignerProjectTest, ClosingWithoutSavingLeavesTheSourceFolderAsItWas) {
    {
        DesignerProject project(Place());
        ASSERT_TRUE(project.Open(cd.string()));
        TPage details;
        ASSERT_TRUE(project.LoadPage(2, details));
        details.Caption = "Never saved";
        ASSERT_TRUE(project.KeepWorkingCopy(2, details));
        ASSERT_TRUE(project.DeletePage(0));
        // Deleting page 0 shifted Details from index 2 to 1, and its working copy moved along with
        // it.
        ASSERT_TRUE(fs::exists(project.WorkingCopyFile(1)));
        project.Close();
        // Close deletes the working copies, which live in the program folder's Temp.
        EXPECT_TRUE(fs::is_empty(program / "Temp")) << "working copies are removed";
    }
    // The deleted Intro and the edited Details both remain as they were saved.
    EXPECT_EQ(Caption("Intro"), "Intro caption");
    EXPECT_EQ(Caption("Details"), "Details caption");
}

TEST_F(DesignerProjectTest, APageDeletedAndPutBackIsSavedWithItsContentNotRemoved) {
    DesignerProject project(Place());
    ASSERT_TRUE(project.Open(cd.string()));
    TPage details;
    ASSERT_TRUE(project.LoadPage(2, details));
    // The edit is never kept as a working copy; InsertPage must store it itself.
    details.Caption = "Unsaved details";
    // Copied before DeletePage, because the entry leaves Pages() on deletion.
    const TAutoFormInfo entry = project.Pages()[2];
    ASSERT_TRUE(project.DeletePage(2));
    ASSERT_EQ(project.DeletedPages().size(), 1u);
    // Putting it back at index 1 places Details ahead of Main, and its file is taken off the
    // deletion list, so the save below does not delete it.
    ASSERT_TRUE(project.InsertPage(1, entry, details));
    EXPECT_TRUE(project.DeletedPages().empty()) << "its file is no longer to be removed";
    ASSERT_EQ(project.Pages().size(), 3u);
    EXPECT_EQ(project.Pages()[1].Name, "Details");
    EXPECT_TRUE(project.Pages()[1].Modified);
    EXPECT_EQ(project.Pages()[2].Name, "Main");
    TPage reread;
    ASSERT_TRUE(project.LoadPage(1, reread));
    EXPECT_EQ(reread, details) << "the content comes back from its working copy";
    ASSERT_TRUE(project.Save(cd.string()));
    ExpectNoReport();
    EXPECT_EQ(Caption("Details"), "Unsaved details");
    ProjectHeader saved;
    ASSERT_TRUE(ReadProjectFile((source / "AutoRun.src").string(), saved));
    ASSERT_EQ(saved.Pages.size(), 3u);
    EXPECT_EQ(saved.Pages[1].Name, "Details");
}

// Each kind has a default name; numbered names avoid taken ones; splash, main and exit pages may
// occur only once.
TEST_F(DesignerProjectTest, NewPagesTakeTheirKindsNameNumberedAndSingleKindsOnce) {
    DesignerProject project(Place());
    ASSERT_TRUE(project.Open(cd.string()));
    // The fixture already has a splash screen and a main page.
    EXPECT_FALSE(project.CanAddKind(PageKind::SplashScreen));
    EXPECT_FALSE(project.CanAddKind(PageKind::MainPage));
    EXPECT_TRUE(project.CanAddKind(PageKind::ExitForm));
    EXPECT_TRUE(project.CanAddKind(PageKind::SubPage));
    EXPECT_EQ(project.NewPageName(PageKind::SubPage), "Sub Page");

    // The base name collides ignoring letter case; numbered names are compared exactly.
    project.Header().Pages.push_back({"Sub Page", 3, 0, "Sub Page", false});
    project.Header().Pages.push_back({"sub page1", 3, 0, "sub page1", false});
    EXPECT_EQ(project.NewPageName(PageKind::SubPage), "Sub Page1");
    project.Header().Pages.push_back({"Sub Page1", 3, 0, "Sub Page1", false});
    EXPECT_EQ(project.NewPageName(PageKind::SubPage), "Sub Page2");

    TPage blank;
    blank.Caption = "from a template";
    // AddPage returns the index of the new page and keeps its content as a working copy.
    const std::size_t added = project.AddPage(PageKind::ExitForm, blank);
    EXPECT_EQ(project.Pages()[added].Name, "Exit Form");
    EXPECT_TRUE(project.Pages()[added].Modified);
    TPage kept;
    ASSERT_TRUE(project.LoadPage(added, kept));
    // The template's caption is not kept: the page takes its kind's name as caption and PageName,
    // and its kind is stored as 4.
    EXPECT_EQ(kept.Caption, "Exit Form");
    EXPECT_EQ(kept.PageName, "Exit Form");
    EXPECT_EQ(kept.PageKind, 4);
    EXPECT_FALSE(project.CanAddKind(PageKind::ExitForm));
    // Index 1 is Main; the main page cannot be deleted.
    EXPECT_FALSE(project.DeletePage(1)) << "the main page stays";
}

TEST_F(DesignerProjectTest, ABlankProjectIsOneMainPageWrittenOnlyBySave) {
    DesignerProject project(Place());
    const fs::path fresh = dir.Path() / "fresh";
    fs::create_directories(fresh);
    TPage main;
    main.PageName = main.Caption = "Main Page";
    main.PageKind = static_cast<std::uint8_t>(PageKind::MainPage);
    // StartNew holds the pages only in the project: the source folder is not created until Save.
    ASSERT_TRUE(project.StartNew(fresh.string(), {main}));
    ASSERT_EQ(project.Pages().size(), 1u);
    EXPECT_EQ(project.Pages()[0].Name, "Main Page");
    EXPECT_TRUE(project.Modified());
    EXPECT_FALSE(fs::exists(fresh / "AutoRunSource"));
    TPage page;
    ASSERT_TRUE(project.LoadPage(0, page));
    EXPECT_EQ(page.PageKind, static_cast<std::uint8_t>(PageKind::MainPage));
    // A project's only main page cannot be deleted.
    EXPECT_FALSE(project.DeletePage(0));
    ASSERT_TRUE(project.Save(fresh.string()));
    // A second project reads back what the save wrote, showing the blank project reached disk.
    DesignerProject reopened(Place());
    ASSERT_TRUE(reopened.Open(fresh.string()));
    ASSERT_EQ(reopened.Pages().size(), 1u);
    ASSERT_TRUE(reopened.LoadPage(0, page));
    EXPECT_EQ(page.Caption, "Main Page");
}

TEST_F(DesignerProjectTest, FailuresStopTheSaveWhereTheyHappen) {
    DesignerProject project(Place());
    ASSERT_TRUE(project.Open(cd.string()));
    // A folder that does not exist fails at once with a "not found" report.
    EXPECT_FALSE(project.Save((dir.Path() / "gone").string()));
    ExpectOneReport("not found");

    // The player cannot be copied: nothing after it is written.
    playerVersion = "0.9";
    // With the player looking stale and the designer's executable gone, the copy of the player
    // must fail.
    fs::remove(program / "carvelle");
    TPage details;
    ASSERT_TRUE(project.LoadPage(2, details));
    ASSERT_TRUE(project.KeepWorkingCopy(2, details));
    project.MarkModified(2);
    EXPECT_FALSE(project.Save(cd.string()));
    // The failed player copy stops the save before autorun.inf is written, and the project stays
    // modified.
    ExpectOneReport("/1084).");
    EXPECT_FALSE(fs::exists(cd / "autorun.inf"));
    EXPECT_TRUE(project.Modified());

    // No default icon: the sources are written, the project stays modified.
    playerVersion = "1.0.0.1";
    fs::remove(program / "Default.ico");
    EXPECT_FALSE(project.Save(cd.string()));
    ExpectOneReport("/1085).");
    // autorun.inf and the page sources are written before the icon copy fails, so page 2 is clean,
    // but the project as a whole stays modified.
    EXPECT_TRUE(fs::exists(cd / "autorun.inf"));
    EXPECT_FALSE(project.Pages()[2].Modified);
    EXPECT_TRUE(project.Modified());
}

} // namespace
} // namespace carvelle

namespace carvelle {
namespace {

// Same fixture, grouped under its own name for target-file and runtime-file tests.
class DesignerTargetTest : public DesignerProjectTest {};

TEST_F(DesignerTargetTest, TargetFileHoldsEachPagesCurrentContentAndReplacesAnOldOne) {
    // A longer old target file that must be replaced as a whole, not overwritten in place.
    test::WriteFile(cd / "autorun.tgt", std::string(100000, 'x'));
    DesignerProject project(Place());
    ASSERT_TRUE(project.Open(cd.string()));
    TPage edited;
    ASSERT_TRUE(project.LoadPage(2, edited));
    edited.Caption = "edited, not saved";
    ASSERT_TRUE(project.KeepWorkingCopy(2, edited));
    TPage shown;
    ASSERT_TRUE(project.LoadPage(0, shown));
    shown.Caption = "on the canvas";

    // Page 0's content comes from the canvas argument, page 2's from its working copy, and page
    // 1's from the source folder.
    ASSERT_TRUE(project.CreateTargetFile(0, &shown));
    ExpectNoReport();
    EXPECT_EQ(Caption("Details"), "Details caption"); // nothing was saved

    FileStream target;
    ASSERT_TRUE(target.Open(cd / "autorun.tgt", FileStream::Mode::Read));
    ProjectHeader header;
    ASSERT_TRUE(ReadProjectHeader(target, header));
    // One byte lies between the header and the first page, which the check below relies on.
    ReadByte(target);
    const std::string captions[] = {"on the canvas", "Main caption", "edited, not saved"};
    ASSERT_EQ(header.Pages.size(), 3u);
    // The first page starts right after that byte, and each page's Position is its offset in this
    // file.
    EXPECT_EQ(static_cast<std::uint64_t>(header.Pages[0].Position), target.Position());
    for (std::size_t i = 0; i < 3; ++i) {
        target.Seek(static_cast<std::uint64_t>(header.Pages[i].Position));
        TPage page;
        ASSERT_TRUE(ReadPage(target, page));
        EXPECT_EQ(page.Caption, captions[i]);
    }
    // Reading ends exactly at the file's end, so nothing of the old 100000 bytes is left.
    EXPECT_EQ(target.Position(), target.Size()); // the old, longer file is gone
}

TEST_F(DesignerTargetTest, SaveLaysTheModulesAlwaysAndTheBrowserPartsOnlyForTheirPages) {
    test::WriteFile(program / "libcarvelle_media.so", "media module");
    test::WriteFile(program / "ruffle" / "ruffle.js", "flash player");
    test::WriteFile(program / "base" / ".carvelle" / "lib" / "libQt6Core.so.6", "qt core");
    test::WriteFile(program / "browser" / ".carvelle" / "lib" / "libQt6WebEngineCore.so.6",
                    "web engine");
    DesignerPlace place = Place();
    // Entries flagged true in the second place are laid only for a Flash object; those flagged in
    // the third only for a web browser object; an entry with no flags is always laid.
    place.RuntimeFiles = {{(program / "libcarvelle_media.so").string(), false},
                          {(program / "ruffle").string(), true},
                          {(program / "base" / ".carvelle").string()},
                          {(program / "browser" / ".carvelle").string(), false, true}};
    // The settings file in the program folder must therefore stay absent after the save.
    place.RemembersProjectFolder = false; // as the command-line tool saves
    DesignerProject project(place);
    ASSERT_TRUE(project.Open(cd.string()));
    ASSERT_TRUE(project.Save(cd.string()));
    EXPECT_EQ(test::ReadFile(cd / "libcarvelle_media.so"), "media module");
    EXPECT_EQ(test::ReadFile(cd / ".carvelle" / "lib" / "libQt6Core.so.6"), "qt core");
    // No page holds Flash or a web browser yet, so ruffle and the web engine are left out.
    EXPECT_FALSE(fs::exists(cd / "ruffle"));
    // The base .carvelle is laid, but the browser's lib files are not merged into it.
    EXPECT_FALSE(fs::exists(cd / ".carvelle" / "lib" / "libQt6WebEngineCore.so.6"));
    EXPECT_FALSE(fs::exists(program / "Carvelle.ini"));

    // A web browser brings the web engine, merged into the same folder; Flash plays in it too.
    struct Step {
        KindProperties object;
        bool flashPlayer;
    };
    TPage page;
    ASSERT_TRUE(project.LoadPage(1, page));
    for (const Step& step : {Step{kinds::Explorer{}, false}, Step{kinds::Flash{}, true}}) {
        // Cleared each step so the web engine must be laid again by this step's save.
        fs::remove_all(cd / ".carvelle");
        TPage withObject = page;
        withObject.Objects.emplace_back();
        withObject.Objects.back().Properties = step.object;
        // The page with the object is passed as the canvas page, which is how the save learns of
        // the object.
        ASSERT_TRUE(project.Save(cd.string(), 1, &withObject));
        EXPECT_EQ(test::ReadFile(cd / ".carvelle" / "lib" / "libQt6WebEngineCore.so.6"),
                  "web engine");
        EXPECT_EQ(test::ReadFile(cd / ".carvelle" / "lib" / "libQt6Core.so.6"), "qt core");
        // Only the Flash step brings ruffle; both steps bring the web engine.
        EXPECT_EQ(fs::exists(cd / "ruffle" / "ruffle.js"), step.flashPlayer);
    }
    ExpectNoReport();
}

TEST_F(DesignerTargetTest, FailedTargetFileIsReportedWith1086) {
    DesignerProject project(Place());
    ASSERT_TRUE(project.Open(cd.string()));
    // A non-empty folder named autorun.tgt keeps the target file from being written.
    fs::create_directories(cd / "autorun.tgt" / "in the way");
    EXPECT_FALSE(project.CreateTargetFile());
    ExpectOneReport("/1086).");
}

// Links in the places the save lays its files (to somewhere outside, as an author or a copied
// medium may leave them) are replaced by the real files; nothing is written where they lead.
TEST_F(DesignerTargetTest, SaveReplacesLinksInsteadOfWritingThroughThem) {
    const fs::path outside = dir.Path() / "outside";
    test::WriteFile(outside / "ruffle.js", "someone else's file");
    test::WriteFile(outside / "player", "a player outside, of the same version");
    test::WriteFile(outside / "module", "someone else's module");
    test::WriteFile(program / "libcarvelle_media.so", "media module");
    test::WriteFile(program / "ruffle" / "ruffle.js", "flash player");
    fs::remove(cd / "autorun.exe");
    // This link leads to a player that answers the running version, yet the check below expects it
    // replaced by the designer's executable.
    fs::create_symlink(outside / "player", cd / "autorun.exe");
    fs::create_directory_symlink(outside, cd / "ruffle");
    fs::create_symlink(outside / "module", cd / "libcarvelle_media.so");
    // A snapshot of the outside folder taken before the save; the save must leave it the same.
    const auto before = test::TreeSnapshot(outside);

    DesignerPlace place = Place();
    place.RuntimeFiles = {{(program / "libcarvelle_media.so").string(), false},
                          {(program / "ruffle").string(), true}};
    place.RemembersProjectFolder = false;
    DesignerProject project(place);
    ASSERT_TRUE(project.Open(cd.string()));
    TPage page;
    ASSERT_TRUE(project.LoadPage(1, page));
    page.Objects.emplace_back();
    page.Objects.back().Properties = kinds::Flash{};
    // The Flash object makes the save lay ruffle, through the linked ruffle folder.
    ASSERT_TRUE(project.Save(cd.string(), 1, &page));
    ExpectNoReport();

    EXPECT_EQ(test::TreeSnapshot(outside), before);
    for (const char* name : {"autorun.exe", "ruffle", "libcarvelle_media.so"}) {
        EXPECT_FALSE(fs::is_symlink(cd / name)) << name;
    }
    EXPECT_EQ(test::ReadFile(cd / "autorun.exe"), "the designer's own executable");
    EXPECT_EQ(test::ReadFile(cd / "ruffle" / "ruffle.js"), "flash player");
    EXPECT_EQ(test::ReadFile(cd / "libcarvelle_media.so"), "media module");
}

// A page name is its page file's name: one that is not a plain file name would let opening,
// "Delete Page" and a save read or delete files outside the project. Opening refuses it.
TEST_F(DesignerProjectTest, OpeningRefusesPageNamesThatAreNotPlainFileNames) {
    // A file outside the project that a page name like "../outside/evil" would reach.
    const fs::path outside = dir.Path() / "outside";
    test::WriteFile(outside / "evil.pg", "someone else's file");
    for (const std::string name :
         {"../../outside/evil", "../outside/evil", "sub/page", "..\\evil", "..", "", "a:b"}) {
        SCOPED_TRACE(name);
        ProjectHeader header;
        // Re-read for each name so every round adds exactly one odd entry to the valid three.
        ASSERT_TRUE(ReadProjectFile((source / "AutoRun.src").string(), header));
        ExpectNoReport();
        header.Pages.push_back(
            {name, static_cast<std::uint8_t>(PageKind::SubPage), 0, name, false});
        const fs::path odd = cd / "odd" / "AutoRunSource";
        fs::create_directories(odd);
        ASSERT_TRUE(WriteProjectFile((odd / "AutoRun.src").string(), header));
        DesignerProject project(Place());
        // Taken after the odd project is written, so the comparison shows Open itself creates,
        // changes and deletes nothing.
        const auto before = test::TreeSnapshot(dir.Path());
        EXPECT_FALSE(project.Open((cd / "odd").string()));
        ExpectOneReport("A page name is not a plain file name");
        EXPECT_EQ(test::TreeSnapshot(dir.Path()), before);
        EXPECT_EQ(test::ReadFile(outside / "evil.pg"), "someone else's file");
    }
}

} // namespace
} // namespace carvelle
