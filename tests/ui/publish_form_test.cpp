/*
 * Drives the designer's Save and Publish window and the executable-information window through
 * their real dialogs, with file and folder pickers, message boxes and the shell replaced by test
 * hooks that record what was asked. Each publish test queues picker answers and message replies,
 * then opens the window through Publish and acts inside it. Afterwards it checks the files
 * written, the shell requests and the messages shown. Hooks installed in SetUp or by SetShell are
 * removed before the test ends, since they refer to objects that die with it. Output goes into an
 * out folder inside the fixture's temporary directory.
 */
#include "designer_main_form_support.h"
#include "executable/version_strings.h"
#include "platform/disc_image.h"
#include "platform/shell.h"
#include "ui/designer/grid/select_color_form.h"
#include "ui/designer/publish/exe_file_info_form.h"
#include "ui/designer/publish/publish_form.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>

namespace carvelle::ui::test {
namespace {

// Adds a recording file picker to the main-form fixture: each requested title is appended to
// fileTitles and each answer is taken from the front of fileAnswers, so tests queue answers in the
// order the window will ask for them.
class PublishFormTest : public MainFormTest {
protected:
    // Lies inside the fixture's temporary directory and is not created here; tests that write into
    // it call create_directories first, while the failure test relies on a subfolder that never
    // exists.
    fs::path out = fs::path(dir.path().toStdString()) / "out";
    std::vector<QString> fileTitles;
    std::deque<QString> fileAnswers;

    void SetUp() override {
        MainFormTest::SetUp();
        // The callback captures this, so it is valid only while this fixture lives; once the queue
        // is empty it answers with an empty QString.
        PickerSeam::AnswerFiles([this](const QString& title, const QString&) {
            fileTitles.push_back(title);
            if (fileAnswers.empty()) {
                return QString();
            }
            const QString answer = fileAnswers.front();
            fileAnswers.pop_front();
            return answer;
        });
    }
    void TearDown() override {
        // Cleared before the base tear-down so no later test reaches a callback bound to a
        // destroyed fixture.
        PickerSeam::AnswerFiles(nullptr);
        MainFormTest::TearDown();
    }

    // Opens "Save and Publish..." and runs `act` in the window.
    void Publish(std::function<void(TPublishForm&)> act) {
        bool seen = false;
        // Installed before the action fires because seen is checked as soon as trigger returns, so
        // the window has already run by then.
        OnNextDialog([&](QDialog& dialog) {
            auto* publish = qobject_cast<TPublishForm*>(&dialog);
            // A fatal assertion here returns only from the lambda: act is skipped, seen stays
            // false, and the check after the trigger fails as well.
            ASSERT_NE(publish, nullptr);
            seen = true;
            act(*publish);
            if (publish->isVisible()) {
                // A window left open by act may still be working; waiting up to 30 seconds for it
                // to go idle keeps reject from cutting into running work.
                QTRY_VERIFY_WITH_TIMEOUT(!publish->Busy(), 30000);
                publish->reject();
            }
        });
        form->Action("Save and Publish...")->trigger();
        EXPECT_TRUE(seen);
    }

    static bool HasEntryLike(const fs::path& folder, const std::string& part) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.path().filename().string().find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// What assistive tools read: the window and every part a person acts on or looks at.
void ExpectNamedParts(QWidget& window) {
    EXPECT_FALSE(window.accessibleName().isEmpty()) << "the window";
    int parts = 0;
    // Counts every button, combo box, progress bar, group box and list, plus labels that show a
    // picture and labels with an object name but no buddy; a label with a buddy is skipped, as it
    // names another part rather than being one.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(widget);
        const bool picture = label && !label->pixmap().isNull();
        const bool value = label && label->buddy() == nullptr && label->objectName() != "";
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
            qobject_cast<QProgressBar*>(widget) || qobject_cast<QGroupBox*>(widget) ||
            qobject_cast<QListWidget*>(widget) || picture || value) {
            ++parts;
            EXPECT_FALSE(widget->accessibleName().isEmpty())
                << widget->metaObject()->className() << " " << widget->objectName().toStdString();
        }
    }
    // Requiring more than five counted parts keeps the check from passing on a window whose
    // children were not found.
    EXPECT_GT(parts, 5);
}

TEST_F(PublishFormTest, ThePublishWindowAndTheColourEditorNameTheirParts) {
    // The window is built directly rather than through the menu, so it is checked without starting
    // a project.
    TPublishForm publish(PublishContext{cd.string(), program.string(), {}, {}, {}});
    ExpectNamedParts(publish);
    TSelectColorForm colours(nullptr, RgbColour(1, 2, 3));
    ExpectNamedParts(colours);
}

TEST_F(PublishFormTest, SaveAndTestStartsTheSavedPlayerWithoutWaiting) {
    // Ctrl+T saves and then starts the player through the shell; the recording shell captures the
    // request instead of launching anything.
    ASSERT_TRUE(Start(cd.string()));
    RecordingShell shell;
    SetShell(&shell);
    Type(Qt::Key_T, Qt::ControlModifier);
    // The shell is cleared before any ASSERT, because a failing ASSERT returns at once and would
    // leave the stack-held shell installed after it is destroyed.
    SetShell(nullptr);
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].File, (cd / "autorun.exe").string());
    EXPECT_FALSE(shell.requests[0].Wait);
    EXPECT_TRUE(fs::exists(cd / "autorun.inf")) << "saved first";
}

TEST_F(PublishFormTest, CreateTargetFileSaysSoAndWritesTheTarget) {
    ASSERT_TRUE(Start(cd.string()));
    form->Action("Create Target File...")->trigger();
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"Target file \"autorun.tgt\" created."});
    // More than 1000 bytes shows that real content was written, not just an empty file.
    EXPECT_GT(fs::file_size(cd / "autorun.tgt"), 1000u);
}

TEST_F(PublishFormTest, WithoutTheBurnerTheBurnOptionWritesAnImage) {
    ASSERT_TRUE(Start(cd.string()));
    {
        // Neither the burner nor xorriso on the PATH: the single executable is chosen instead.
        const QByteArray path = qgetenv("PATH");
        // PATH points at a folder that does not exist, so no program can be found on it. The old
        // value is restored right after, and only EXPECTs run in between, so nothing returns early
        // past the restore.
        qputenv("PATH", QFile::encodeName(dir.path() + QStringLiteral("/no-programs")));
        Publish([&](TPublishForm& publish) {
            EXPECT_EQ(publish.windowTitle(), "Save and Publish Project");
            EXPECT_EQ(publish.InformationLabel(0)->text(), "");
            EXPECT_FALSE(publish.Option(TPublishForm::Burn)->isEnabled());
            EXPECT_EQ(publish.SelectedTarget(), TPublishForm::Executable);
        });
        qputenv("PATH", path);
    }
    // The second half needs the real disc writer; with the old PATH back, Burn is chosen and
    // offers an image file as its first target.
    if (!DiscWriterPresent()) {
        GTEST_SKIP() << "xorriso is installed by scripts/setup";
    }
    Publish([&](TPublishForm& publish) {
        EXPECT_EQ(publish.SelectedTarget(), TPublishForm::Burn);
        EXPECT_FALSE(publish.BurnTarget()->isHidden());
        EXPECT_EQ(publish.BurnTarget()->itemText(0), "ISO Image File...");
        // Queued before OK so that the Save dialog OK opens receives the image path; the folder is
        // created because the image is written straight into it.
        fileAnswers.push_back(QString::fromStdString((out / "menu.iso").string()));
        fs::create_directories(out);
        QTest::mouseClick(publish.OkButton(), Qt::LeftButton);
        // The window hides itself once the image is written, so Publish's own wait and reject are
        // skipped.
        QTRY_VERIFY_WITH_TIMEOUT(!publish.isVisible(), 30000);
    });
    EXPECT_TRUE(fs::is_regular_file(out / "menu.iso"));
    EXPECT_EQ(MessageTexts().back(),
              QStringLiteral("The ISO image \"%1\" is written.\n\nOpen the folder?")
                  .arg(QString::fromStdString((out / "menu.iso").string())));
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(PublishFormTest, WithTheBurnerTheProjectIsHandedToItAndAwaited) {
    // A burner program placed beside the designer takes over the Burn option: no target list is
    // shown, and OK hands the project folder to it through the shell.
    WriteBytes(program / "Tolvane.exe", "burner");
    ASSERT_TRUE(Start(cd.string()));
    RecordingShell shell;
    SetShell(&shell);
    Publish([&](TPublishForm& publish) {
        EXPECT_TRUE(publish.BurnTarget()->isHidden());
        EXPECT_EQ(publish.SelectedTarget(), TPublishForm::Burn);
        QTest::mouseClick(publish.OkButton(), Qt::LeftButton);
        // Checked straight after the click: the window closes without any background work of its
        // own.
        EXPECT_FALSE(publish.isVisible());
    });
    SetShell(nullptr);
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].File, (program / "Tolvane.exe").string());
    // The project folder is passed in quotes, so a path with spaces stays one argument.
    EXPECT_EQ(shell.requests[0].Parameters, "\"" + cd.string() + "\"");
    EXPECT_EQ(shell.requests[0].Folder, program.string());
    EXPECT_TRUE(shell.requests[0].Wait);
    // The target file in the project folder shows that saving and building finished before the
    // burner was called.
    EXPECT_TRUE(fs::exists(cd / "autorun.tgt")) << "saved and built first";
}

TEST_F(PublishFormTest, FolderTargetShowsProgressAndSaysWhereTheMediumIsWhenDone) {
    ASSERT_TRUE(Start(cd.string()));
    int highest = 0;
    RecordingShell shell;
    SetShell(&shell);
    MessageSeam::QueueAnswer(MessageAnswer::Yes); // "Open the folder?"
    Publish([&](TPublishForm& publish) {
        // Keeps the highest progress value seen; a peak of 1000 shows the bar was driven to the
        // end of the copy.
        QObject::connect(publish.ProgressBar(), &QProgressBar::valueChanged,
                         [&](int value) { highest = std::max(highest, value); });
        publish.Option(TPublishForm::Folder)->click();
        // Given with a trailing slash, while the expected message quotes the folder without it, so
        // the window drops that separator.
        folderAnswers.push_back(QString::fromStdString(out.string()) + "/");
        QTest::mouseClick(publish.OkButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!publish.isVisible(), 30000);
    });
    SetShell(nullptr);
    EXPECT_EQ(folderTitles.back(), "Select Target Folder");
    EXPECT_EQ(highest, 1000);
    EXPECT_EQ(MessageTexts(),
              std::vector<QString>{QStringLiteral("The medium is ready in the folder \"%1\".\n\n"
                                                  "Open the folder?")
                                       .arg(QString::fromStdString(out.string()))});
    ASSERT_EQ(shell.requests.size(), 1u);
    // Answering Yes to the question makes the shell open the folder with the explore verb.
    EXPECT_EQ(shell.requests[0].Verb, "explore");
    EXPECT_EQ(shell.requests[0].File, out.string());
    EXPECT_TRUE(fs::exists(out / "autorun.tgt"));
    EXPECT_TRUE(fs::exists(out / "autorun.exe"));
    // The project's AutoRunSource folder is left out of the medium, while the built target and
    // player are copied.
    EXPECT_FALSE(fs::exists(out / "AutoRunSource"));
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(PublishFormTest, CancelStopsTheExecutableMidwayAndLeavesNothing) {
    // A large content file, so that the packing is still running when Cancel is pressed.
    {
        // 1 << 20 bytes written 200 times gives a file of 200 MiB.
        std::ofstream big(cd / "big.bin", std::ios::binary);
        const std::string block(1 << 20, 'b');
        for (int i = 0; i < 200; ++i) {
            big << block;
        }
    }
    ASSERT_TRUE(Start(cd.string()));
    fs::create_directories(out);
    Publish([&](TPublishForm& publish) {
        publish.Option(TPublishForm::Executable)->click();
        fileAnswers.push_back(QString::fromStdString((out / "menu.exe").string()));
        QObject::connect(publish.ProgressBar(), &QProgressBar::valueChanged, [&](int value) {
            // Presses Cancel on the first nonzero progress while Cancel is still enabled, so the
            // click lands during packing, neither before it starts nor after it ends.
            if (value > 0 && publish.CancelButton()->isEnabled()) {
                QTest::mouseClick(publish.CancelButton(), Qt::LeftButton);
            }
        });
        QTest::mouseClick(publish.OkButton(), Qt::LeftButton);
        // Busy right after the click shows that packing runs in the background, with OK disabled
        // until it ends.
        EXPECT_TRUE(publish.Busy());
        EXPECT_FALSE(publish.OkButton()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!publish.Busy(), 30000);
        EXPECT_TRUE(publish.isVisible()) << "a cancelled publish keeps the window";
        EXPECT_TRUE(publish.OkButton()->isEnabled());
        // A cancel resets the bar to zero and re-enables OK, so the window can be used again.
        EXPECT_EQ(publish.ProgressBar()->value(), 0);
    });
    // Only one picker was asked, for the executable's name.
    EXPECT_EQ(fileTitles, std::vector<QString>{"Save As"});
    // The partly written executable is removed, leaving the output folder empty.
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_TRUE(MessageTexts().empty()) << "no launch question after a cancel";
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(PublishFormTest, ExecutableTargetAsksToLaunchTheResult) {
    ASSERT_TRUE(Start(cd.string()));
    fs::create_directories(out);
    RecordingShell shell;
    SetShell(&shell);
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    Publish([&](TPublishForm& publish) {
        publish.Option(TPublishForm::Executable)->click();
        fileAnswers.push_back(QString::fromStdString((out / "menu.exe").string()));
        QTest::mouseClick(publish.OkButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!publish.isVisible(), 30000);
    });
    SetShell(nullptr);
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"Executable file created, launch it?"});
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].File, (out / "menu.exe").string());
    // The package ends with the size of the player it starts with.
    const std::string bytes = ReadBytes(out / "menu.exe");
    // Reads the last four bytes as a little-endian count: bytes 45 23 01 00 give 0x00012345, which
    // must equal the player's size on disk.
    const auto* tail = reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size() - 4);
    EXPECT_EQ(static_cast<std::uintmax_t>(tail[0] | tail[1] << 8 | tail[2] << 16 | tail[3] << 24),
              fs::file_size(cd / "autorun.exe"));
}

// With the loader beside the designer, it heads the executable and the player goes inside.
TEST_F(PublishFormTest, ExecutableStartsWithTheLoaderBesideTheDesigner) {
    const std::string loader = "loader stand-in";
    { std::ofstream(program / "carvelle-loader", std::ios::binary) << loader; }
    ASSERT_TRUE(Start(cd.string()));
    fs::create_directories(out);
    // No declines the launch question, so no shell request is made here.
    MessageSeam::QueueAnswer(MessageAnswer::No);
    Publish([&](TPublishForm& publish) {
        publish.Option(TPublishForm::Executable)->click();
        fileAnswers.push_back(QString::fromStdString((out / "menu.exe").string()));
        QTest::mouseClick(publish.OkButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!publish.isVisible(), 30000);
    });
    const std::string bytes = ReadBytes(out / "menu.exe");
    EXPECT_EQ(bytes.substr(0, loader.size()), loader);
    // The loader text is 15 bytes long and the last four bytes read 0F 00 00 00, so the size field
    // holds the length of the leading loader, while the player appears whole somewhere inside.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x0F\0\0\0", 4));
    EXPECT_NE(bytes.find(ReadBytes(cd / "autorun.exe")), std::string::npos);
}

TEST_F(PublishFormTest, FailedExecutableIsReportedOnceAndKeepsTheWindow) {
    ASSERT_TRUE(Start(cd.string()));
    Publish([&](TPublishForm& publish) {
        publish.Option(TPublishForm::Executable)->click();
        // The folder named here is never created, so writing the executable fails.
        fileAnswers.push_back(QString::fromStdString((out / "no folder" / "menu.exe").string()));
        QTest::mouseClick(publish.OkButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!publish.Busy(), 30000);
        EXPECT_TRUE(publish.isVisible());
    });
    // Exactly one report means the failure is shown once; the report text is printed in full if
    // the expected part is missing.
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_NE(errors.reports[0].find("/1083)."), std::string::npos) << errors.reports[0];
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(PublishFormTest, CdIconIsPickedInTheImageEditorAndTakesIconsOnly) {
    ASSERT_TRUE(Start(cd.string()));
    const std::string fixture = CARVELLE_FIXTURES "/images/multisize.ico";
    const std::string before = ReadBytes(cd / "autorun.ico");
    // Loads the answered file in the editor and presses OK.
    const auto pick = [&](const std::string& file) {
        fileAnswers.push_back(QString::fromStdString(file));
        // The editor is handled in the hook, since the CD Icon action opens it; the queued answer
        // reaches the editor when its Load button is clicked.
        OnNextDialog([](QDialog& editor) {
            EXPECT_EQ(editor.windowTitle(), "Image Editor");
            for (QPushButton* button : editor.findChildren<QPushButton*>()) {
                if (button->accessibleName() == "Load") {
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            }
            editor.accept();
            // Reject closes the editor if accept did not, so the action can return and the next
            // step can run.
            if (editor.isVisible()) {
                editor.reject();
            }
        });
        form->Action("CD Icon...")->trigger();
    };
    WriteBytes(out / "quadrants.png", ReadBytes(CARVELLE_FIXTURES "/images/quadrants.png"));
    pick((out / "quadrants.png").string());
    // A picture that is not an icon leaves the project's icon byte for byte as it was.
    EXPECT_EQ(ReadBytes(cd / "autorun.ico"), before) << "a picture that is no icon";
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"The image is not an icon."});

    pick(fixture);
    // The multi-size icon is stored byte for byte, every size kept.
    EXPECT_EQ(ReadBytes(cd / "autorun.ico"), ReadBytes(fixture));
    EXPECT_TRUE(errors.reports.empty());
}

// Runs the executable-information window on its own, without a main form, in a fresh temporary
// folder used as the project folder. The picker answers every request with the icon fixture and
// fails the test if asked with any filter other than icons.
class ExeFileInfoTest : public SeamTest {
protected:
    QTemporaryDir dir;
    // Initialised from dir, so dir must stay declared above it, since members are built in
    // declaration order.
    fs::path cd = fs::path(dir.path().toStdString());
    QString icon = QStringLiteral(CARVELLE_FIXTURES "/images/multisize.ico");

    void SetUp() override {
        SeamTest::SetUp();
        PickerSeam::AnswerFiles([this](const QString&, const QString& filter) {
            EXPECT_EQ(filter, "Icons (*.ico)");
            return icon;
        });
    }
    void TearDown() override {
        PickerSeam::AnswerFiles(nullptr);
        SeamTest::TearDown();
    }
};

TEST_F(ExeFileInfoTest, StampsACopyOfThePlayerAndShowsItsTextsNextTime) {
    // One hundred characters is the edits' length limit; the three extra characters typed are
    // dropped, since the stored description equals exactly these hundred.
    const QString hundred(100, QLatin1Char('d'));
    {
        // No autorun.exe exists in the fresh folder yet, so the fields start empty.
        TExeFileInfoForm info(cd.string(), CARVELLE_PLAYER);
        for (QLineEdit* edit : {info.Edit1(), info.Edit2(), info.Edit3()}) {
            EXPECT_EQ(edit->text(), "") << "no player yet";
            EXPECT_EQ(edit->maxLength(), 100);
        }
        // A zero-delay timer fires once Run's event loop has started, so the typing and clicks
        // happen inside the open window; Button3 asks the picker for an icon, and Button1 ends Run
        // with true.
        QTimer::singleShot(0, &info, [&] {
            QTest::keyClicks(info.Edit1(), hundred + "cut");
            QTest::keyClicks(info.Edit2(), QStringLiteral("ACME"));
            info.Edit3()->setText(QStringLiteral("\u00a9 2026"));
            QTest::mouseClick(info.findChild<QPushButton*>("Button3"), Qt::LeftButton);
            EXPECT_EQ(info.ChosenIconFile(), icon);
            QTest::mouseClick(info.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        });
        EXPECT_TRUE(info.Run());
    }
    VersionStrings texts;
    ASSERT_TRUE(ReadVersionStrings(cd / "autorun.exe", texts));
    EXPECT_EQ(texts.FileDescription, hundred.toStdString());
    EXPECT_EQ(texts.CompanyName, "ACME");
    EXPECT_EQ(texts.LegalCopyright, "\xA9 2026");
    EXPECT_EQ(ReadBytes(cd / "autorun.ico"), ReadBytes(icon.toStdString()));

    // A second window reads its texts from the player stamped a moment ago.
    TExeFileInfoForm again(cd.string(), CARVELLE_PLAYER);
    EXPECT_EQ(again.Edit2()->text(), "ACME");
    EXPECT_EQ(again.Edit3()->text(), "\u00a9 2026");
}

TEST_F(ExeFileInfoTest, CopyThatFailsSaysUpdateFailedAndCancelWritesNothing) {
    {
        TExeFileInfoForm info(cd.string(), CARVELLE_PLAYER);
        // Rejecting the window makes Run return false and copies no player.
        QTimer::singleShot(0, &info, [&] { info.reject(); });
        EXPECT_FALSE(info.Run());
        EXPECT_FALSE(fs::exists(cd / "autorun.exe"));
    }
    // A directory with a child at the player's path makes the copy fail.
    fs::create_directories(cd / "autorun.exe" / "in the way");
    TExeFileInfoForm info(cd.string(), CARVELLE_PLAYER);
    QTimer::singleShot(0, &info, [&] { info.accept(); });
    EXPECT_FALSE(info.Run());
    // Exactly one message box, captioned Update Failed, is shown, and Run returns false.
    ASSERT_EQ(MessageSeam::Shown().size(), 1u);
    EXPECT_EQ(MessageSeam::Shown()[0].caption, "Update Failed");
    EXPECT_TRUE(MessageSeam::Shown()[0].text.endsWith(
        " If the \"autorun.exe\" is running, please terminate it and try again."));
}

} // namespace
} // namespace carvelle::ui::test
