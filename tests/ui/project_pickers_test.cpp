// The designer's choosers: project-relative answers, files copied in from outside, and the
// source folder refused.
#include "action_dialog_support.h"

#include <QDir>
#include <QFile>

namespace carvelle::ui::test {
namespace {

// Adds a second temporary folder outside the project. Its tool.exe holds "new", so a copy in the
// project can be told from an older one.
class ProjectPickersTest : public ActionDialogTest {
protected:
    QTemporaryDir outside;

    void SetUp() override {
        ActionDialogTest::SetUp();
        WriteBytes(outside.path().toStdString() + "/tool.exe", "new");
        // The bin folder must exist before tests point the folder chooser at it as the place to
        // copy into.
        QDir(project.path()).mkpath("bin");
    }
    // Every later file-chooser call answers with the outside tool.exe, whatever title and filter
    // it was asked with.
    void AnswerFileOutside() {
        const QString file = outside.path() + "/tool.exe";
        PickerSeam::AnswerFiles([file](const QString&, const QString&) { return file; });
    }
};

// The outside file costs one question, answered by the queued Yes, and one folder choice. The
// result is the copy's path relative to the project, with a leading backslash and backslash
// separators. The chooser's title is captured to check what the author was asked.
TEST_F(ProjectPickersTest, AFileOutsideIsCopiedInWhereTheAuthorSays) {
    AnswerFileOutside();
    QString title;
    const QString bin = project.path() + "/bin";
    PickerSeam::AnswerFolders([&title, bin](const QString& asked, const QString&) {
        title = asked;
        return bin;
    });
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    EXPECT_EQ(ProjectPickers::PickFile(nullptr, context.ProjectFolder, picker_filter::AnyFile),
              "\\bin\\tool.exe");
    ASSERT_EQ(MessageSeam::Shown().size(), 1u);
    EXPECT_EQ(MessageSeam::Shown()[0].caption, "Copy file");
    EXPECT_EQ(MessageSeam::Shown()[0].text,
              "The file you selected is not in project folder (CD-ROM base folder), copy it to "
              "project folder?");
    EXPECT_EQ(title, "Copy selected file to project folder (CD-ROM base folder)");
    EXPECT_EQ(ReadBytes(bin.toStdString() + "/tool.exe"), "new");
}

// Queued answers are used in order: Yes to copying, then the overwrite answer. No keeps "old" and
// gives an empty result; Yes, Yes replaces it.
TEST_F(ProjectPickersTest, AnExistingCopyIsReplacedOnlyWhenTheAuthorAgrees) {
    const std::string existing = project.path().toStdString() + "/bin/tool.exe";
    WriteBytes(existing, "old");
    AnswerFileOutside();
    PickFolder("bin");
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    MessageSeam::QueueAnswer(MessageAnswer::No);
    EXPECT_EQ(ProjectPickers::PickFile(nullptr, context.ProjectFolder, picker_filter::AnyFile), "");
    ASSERT_EQ(MessageSeam::Shown().size(), 2u);
    EXPECT_EQ(MessageSeam::Shown()[1].caption, "File Exists");
    EXPECT_EQ(MessageSeam::Shown()[1].text, "\"tool.exe\" already exists, overwrite?");
    EXPECT_EQ(ReadBytes(existing), "old");

    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    EXPECT_EQ(ProjectPickers::PickFile(nullptr, context.ProjectFolder, picker_filter::AnyFile),
              "\\bin\\tool.exe");
    EXPECT_EQ(ReadBytes(existing), "new");
}

// Only the declined copy shows a message. A chooser returning an empty path ends the pick without
// asking, so the count stays at one.
TEST_F(ProjectPickersTest, DecliningTheCopyOrCancellingGivesNothing) {
    AnswerFileOutside();
    MessageSeam::QueueAnswer(MessageAnswer::No);
    EXPECT_EQ(ProjectPickers::PickFile(nullptr, context.ProjectFolder, picker_filter::AnyFile), "");
    PickerSeam::AnswerFiles([](const QString&, const QString&) { return QString(); });
    EXPECT_EQ(ProjectPickers::PickFile(nullptr, context.ProjectFolder, picker_filter::AnyFile), "");
    EXPECT_EQ(MessageSeam::Shown().size(), 1u);
}

// An empty answer is the project folder itself, returned as a lone backslash. Lower-case
// "autorunsource" is refused under the name "AutoRunSource", so the check ignores case.
TEST_F(ProjectPickersTest, FoldersAreRelativeAndTheSourceFolderIsRefused) {
    PickFolder("bin");
    EXPECT_EQ(ProjectPickers::PickFolder(nullptr, context.ProjectFolder), "\\bin");
    PickFolder("");
    EXPECT_EQ(ProjectPickers::PickFolder(nullptr, context.ProjectFolder), "\\");
    PickFolder("autorunsource");
    EXPECT_EQ(ProjectPickers::PickFolder(nullptr, context.ProjectFolder), "");
    ASSERT_EQ(MessageSeam::Shown().size(), 1u);
    EXPECT_EQ(MessageSeam::Shown()[0].caption, "Information");
    EXPECT_EQ(MessageSeam::Shown()[0].text,
              "You can not select the \"AutoRunSource\" folder, it includes auto run source "
              "files.");
    PickFolder("bin/AutoRunSource"); // only the project's own source folder is refused
    EXPECT_EQ(ProjectPickers::PickFolder(nullptr, context.ProjectFolder), "\\bin\\AutoRunSource");
}

} // namespace
} // namespace carvelle::ui::test
