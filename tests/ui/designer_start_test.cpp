// The designer's start as a new user meets it: the splash makes way for the start-up
// questions, a declined folder is asked for again, and the designer knows its own version.
#include "designer_main_form_support.h"
#include "executable/elf_section.h"
#include "executable/version_strings.h"
#include "ui/designer/pro_splash_form.h"

#include <QMessageBox>
#include <QPointer>

#include <algorithm>

namespace carvelle::ui::test {
namespace {

TEST(ProSplashFormTest, TheSplashStepsAsideWhenADialogShowsAndStillGoesAway) {
    QPointer<TProSplashForm> splash = new TProSplashForm;
    splash->ShowFading();
    QTest::qWait(50);
    ASSERT_TRUE(splash->isVisible());
    bool hiddenWhileAsked = false;
    OnNextModalDialog([&](QDialog& dialog) {
        hiddenWhileAsked = splash && splash->isHidden();
        dialog.accept();
    });
    QMessageBox box(QMessageBox::Information, QStringLiteral("Project Folder"),
                    QStringLiteral("There is no default project folder."));
    box.exec();
    EXPECT_TRUE(hiddenWhileAsked) << "the question must not lie beneath the splash";
    // It does not come back, and closing it still ends it.
    QTest::qWait(50);
    ASSERT_FALSE(splash.isNull());
    EXPECT_TRUE(splash->isHidden());
    splash->CloseFading();
    for (int i = 0; i < 100 && splash; ++i) {
        QTest::qWait(10);
    }
    EXPECT_TRUE(splash.isNull());
}

TEST_F(MainFormTest, NoToANewProjectAtStartAsksForAFolderAgain) {
    const fs::path empty = fs::path(dir.path().toStdString()) / "empty";
    fs::create_directories(empty);
    MessageSeam::BeginRecording();
    MessageSeam::QueueAnswer(MessageAnswer::Ok); // "There is no default project folder"
    MessageSeam::QueueAnswer(MessageAnswer::No); // "Create new project?"
    folderAnswers = {QString::fromStdString(empty.string()), QString::fromStdString(cd.string())};
    ASSERT_TRUE(Start(""));
    EXPECT_EQ(folderTitles,
              (std::vector<QString>{"Select Project Folder", "Select Project Folder"}));
    EXPECT_EQ(MessageTexts()[1], "The project file does not exist. Create new project?");
    EXPECT_EQ(form->Project().Folder(), cd.string());
    form.reset();

    // Cancelling the picker still ends the designer.
    folderTitles.clear();
    MessageSeam::BeginRecording();
    folderAnswers = {QString::fromStdString(empty.string())};
    EXPECT_FALSE(Start(""));
    EXPECT_EQ(folderTitles.size(), 2u);
}

// The build's player with its "FileVersion" changed in place, as an older build's would be.
void WriteOlderPlayer(const fs::path& to) {
    const std::string current = ReadFileVersion(CARVELLE_PLAYER);
    ASSERT_FALSE(current.empty()) << "the build's player carries its version";
    fs::copy_file(CARVELLE_PLAYER, to, fs::copy_options::overwrite_existing);
    {
        TFile file(to, TFile::OpenExisting, TFile::AccessReadWrite, TFile::ShareNone);
        const std::optional<ElfSection> section = FindElfSection(file, kVersionSectionName);
        ASSERT_TRUE(section);
        file.Seek(section->Offset);
        std::vector<std::uint8_t> block = file.ReadBlock(section->Size);
        std::vector<std::uint8_t> wide;
        for (const char c : current) {
            wide.push_back(static_cast<std::uint8_t>(c));
            wide.push_back(0);
        }
        const auto at = std::search(block.begin(), block.end(), wide.begin(), wide.end());
        ASSERT_NE(at, block.end());
        *at = *at == '0' ? '9' : '0';
        file.Seek(section->Offset);
        file.WriteExact(block.data(), block.size());
    }
    ASSERT_NE(ReadFileVersion(to), current);
    ASSERT_FALSE(ReadFileVersion(to).empty());
}

TEST_F(MainFormTest, ASaveReplacesAnOutdatedPlayerAndKeepsACurrentOne) {
    DesignerPlace place = Place();
    place.RunningExecutable = CARVELLE_PLAYER;
    ReadPlayerVersions(place);
    EXPECT_EQ(place.RunningVersion, ReadFileVersion(CARVELLE_PLAYER));
    session.ProjectFolder = cd.string();
    form = std::make_unique<TMainForm>(session, place);
    form->show();
    ASSERT_TRUE(form->StartUp());

    WriteOlderPlayer(cd / "autorun.exe");
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadFileVersion(cd / "autorun.exe"), place.RunningVersion);
    EXPECT_EQ(fs::file_size(cd / "autorun.exe"), fs::file_size(CARVELLE_PLAYER));

    // A player of this version is left alone: its stamped texts stay.
    UpdateVersionStrings(cd / "autorun.exe", "Our Company", "Our Menu", "");
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    VersionStrings texts;
    ASSERT_TRUE(ReadVersionStrings(cd / "autorun.exe", texts));
    EXPECT_EQ(texts.CompanyName, "Our Company");
}

} // namespace
} // namespace carvelle::ui::test
