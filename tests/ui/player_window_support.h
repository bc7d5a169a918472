/*
 * Provides the fixtures that player window tests share. PlayerWindowFixture keeps pages in memory
 * with matching entries in session.Project.Pages. Only Open writes them as page files under
 * AutoRunSource in a temporary folder, then builds a TAutoRunForm and loads the named page, so
 * pages must be fully described before Open. Sounds reach soundsPlayed through SoundPlayer's
 * recorder and error boxes go through errorBox, and helpers click, wait, poll for modal windows,
 * make pictures and encode play-sound actions. RecordingPlayerFixture also installs a
 * RecordingShell for each test.
 */
#pragma once

#include "actions/action_codes.h"
#include "common/primitives.h"
#include "designer/object_rules.h"
#include "objects/page.h"
#include "platform/shell.h"
#include "project/project_file.h"
#include "ui/common/error_box.h"
#include "ui/common/sound_player.h"
#include "ui/player/auto_run_form.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace carvelle::ui::test {

namespace fs = std::filesystem;

// A project of pages in a temporary folder, read as the player reads source files.
class PlayerWindowFixture : public SeamTest {
protected:
    QTemporaryDir dir;
    ProjectSession session;
    std::vector<TPage> pages;
    std::vector<QString> soundsPlayed;
    ErrorBoxReporter errorBox;
    // Declared after errorBox, so the reporter exists before being installed and is uninstalled
    // before it is destroyed.
    ScopedErrorReporter scopedErrors{errorBox};

    void SetUp() override {
        SeamTest::SetUp();
        // The recorder is set before any page opens and cleared in TearDown before the base
        // teardown, so no later sound reaches a destroyed fixture.
        SoundPlayer::SetRecorder([this](const QString& file) { soundsPlayed.push_back(file); });
        session.ProjectFolder = dir.path().toStdString();
        // With SourceFiles and the temporary folder, the session reads the page files that
        // WriteProject writes.
        session.Source = ProjectSource::SourceFiles;
    }
    void TearDown() override {
        SoundPlayer::SetRecorder(nullptr);
        SeamTest::TearDown();
    }

    TPage& AddPage(const std::string& name, PageKind kind) {
        TPage page;
        page.PageName = name;
        page.Caption = name + " caption";
        page.PageKind = static_cast<std::uint8_t>(kind);
        // Fades and shadow stay off unless a test turns them on.
        page.FadeIn = page.FadeOut = false;
        page.Shadow = false;
        page.Width = 300;
        page.Height = 200;
        pages.push_back(page);
        // The index entry repeats the name and kind, so Open can find the page by name.
        session.Project.Pages.push_back({name, static_cast<std::uint8_t>(kind), 0, name, false});
        return pages.back();
    }

    static TAutoObject& AddButton(TPage& page, const std::string& caption, ActionCode action,
                                  const std::string& target = {}) {
        // Each button is a kind-0 object placed 30 px further down per object already on the page.
        TAutoObject& object =
            CreateObject(page, 0, 10, 10 + 30 * static_cast<int>(page.Objects.size()));
        std::get<kinds::Button>(object.Properties).Caption = caption;
        object.Command.ActionKind = ActionKindOf(action);
        object.Command.Target = target;
        return object;
    }

    void WriteProject() {
        const fs::path source = fs::path(session.ProjectFolder) / "AutoRunSource";
        fs::create_directories(source);
        for (const TPage& page : pages) {
            // Each page is written to its own .pg file named after the page.
            ASSERT_TRUE(WritePageFile((source / (page.PageName + ".pg")).string(), page));
        }
    }

    std::unique_ptr<TAutoRunForm> Open(const std::string& name) {
        WriteProject();
        auto form = std::make_unique<TAutoRunForm>(session);
        // Every page whose name matches is loaded whole; if none matches, the form comes back
        // without a page.
        for (std::size_t i = 0; i < session.Project.Pages.size(); ++i) {
            if (session.Project.Pages[i].Name == name) {
                EXPECT_TRUE(form->LoadPage(i, TAutoRunForm::LoadMode::Whole));
            }
        }
        return form;
    }

    static void Click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        // Buttons get click(), which emits clicked without a mouse; other widgets get a left
        // click, which QTest sends to the centre.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->click();
        } else {
            QTest::mouseClick(widget, Qt::LeftButton);
        }
    }

    // The visible page window with this caption, while modal loops run.
    static TAutoRunForm* WindowCaptioned(const QString& caption) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<TAutoRunForm*>(widget);
            if (form && form->isVisible() && form->windowTitle() == caption) {
                return form;
            }
        }
        return nullptr;
    }

    // Runs `step` once the window with the caption is up, from inside its modal loop.
    static void WhenShown(const QString& caption, std::function<void(TAutoRunForm&)> step) {
        // The timer is parented to qApp so it outlives this call, and it polls every 20 ms because
        // the window appears only after a modal loop has started and blocked the caller.
        auto* poll = new QTimer(qApp);
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [poll, caption, step] {
            if (TAutoRunForm* form = WindowCaptioned(caption)) {
                // Stopping the timer and scheduling its deletion before the step runs means the
                // step fires once, even if it opens another modal loop.
                poll->stop();
                poll->deleteLater();
                step(*form);
            }
        });
        poll->start();
    }

    static void Wait(int milliseconds) { QTest::qWait(milliseconds); }

    // A stored PNG picture of one colour.
    static Picture PngPicture(const QColor& colour, QSize size = {40, 40}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return {GraphicClass::PNGObject, std::vector<std::uint8_t>(png.begin(), png.end())};
    }

    // A compact action that plays a sound file of the project, which is created.
    std::string PlaySoundAction(const std::string& file) {
        // The file is written with the bytes RIFF so the action's target exists in the project
        // folder.
        WriteBytes(fs::path(session.ProjectFolder) / file, "RIFF");
        TCommand command;
        command.ActionKind = ActionKindOf(ActionCode::PlaySound);
        command.Target = file;
        std::string encoded;
        // Tests place this encoded string in an item's Hint.
        EXPECT_TRUE(EncodeCompactAction(command, encoded));
        return encoded;
    }

    // Whether a sound file of that name was played.
    bool Played(const QString& file) const {
        // A suffix match, so a recorded name that carries a folder prefix still counts.
        return std::any_of(soundsPlayed.begin(), soundsPlayed.end(),
                           [&](const QString& played) { return played.endsWith(file); });
    }
};

// The player window fixture with every shell call recorded instead of run.
class RecordingPlayerFixture : public PlayerWindowFixture {
protected:
    RecordingShell shell;

    void SetUp() override {
        PlayerWindowFixture::SetUp();
        // The shell is set after the base SetUp and cleared before the base TearDown.
        SetShell(&shell);
    }
    void TearDown() override {
        SetShell(nullptr);
        PlayerWindowFixture::TearDown();
    }
};

} // namespace carvelle::ui::test
