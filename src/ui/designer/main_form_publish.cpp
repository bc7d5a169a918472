// Testing and publishing from the main window: the CD icon, the player's file information,
// "Save and Test", "Save and Publish" and the target file.
#include "common/error_codes.h"
#include "common/error_report.h"
#include "common/native_path.h"
#include "common/safe_file.h"
#include "executable/main_icon.h"
#include "grid/image_editor_form.h"
#include "main_form.h"
#include "platform/shell.h"
#include "publish/exe_file_info_form.h"
#include "publish/publish_form.h"
#include "ui/common/message_seam.h"
#include "ui/player/auto_run_form.h"

#include <QApplication>

#include <filesystem>

namespace carvelle::ui {

namespace fs = std::filesystem;

namespace {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Saves the project and builds the target, passing the loaded page only when one is loaded. The
// session header and status bar are refreshed whether or not the build worked. The result is
// returned because the publish form calls this through its callback.
bool TMainForm::SaveAndBuildTarget() {
    bool built = false;
    {
        // The inner block ends the wait cursor before the status refresh, and also on an
        // exception.
        const WaitCursor wait;
        built = project_.SaveAndBuildTarget(loaded_, loaded_ ? &canvas_->Page() : nullptr);
    }
    session_.Project = project_.Header();
    ShowStatus();
    return built;
}

// Any pending property edit is committed first, so the icon is saved against current values. With
// no open project nothing happens.
void TMainForm::EditCdIcon() {
    if (!CommitPropertyEdit() || !project_.IsOpen()) {
        return;
    }
    const auto icon = ToNativePath(project_.Folder()) / "autorun.ico";
    Picture current;
    std::string bytes;
    int error = 0;
    std::error_code ec;
    // The error_code overload makes an unreadable folder count as "no icon" instead of throwing.
    // If the file is missing or cannot be read, the editor starts from an empty Picture.
    if (fs::is_regular_file(icon, ec) && ReadFileStart(icon, kLargestIconFile, bytes, error)) {
        current.Class = GraphicClass::Icon;
        current.Data.assign(bytes.begin(), bytes.end());
    }
    TImageEditorForm editor(this, current, true);
    editor.exec();
    const std::optional<Picture> chosen = editor.Result();
    // A cancelled editor or an empty picture leaves any existing autorun.ico untouched.
    if (!chosen || chosen->IsEmpty()) {
        return;
    }
    // Windows reads the medium's icon through the stamping's own rules.
    if (chosen->Data.size() > kLargestIconFile || !IsValidIconFile(chosen->Data)) {
        ShowErrorBox("The picture is not an icon file that a medium can carry.");
        return;
    }
    // WriteWholeFile takes chars, so the byte vector is viewed in place as a string_view.
    const std::string_view iconBytes(reinterpret_cast<const char*>(chosen->Data.data()),
                                     chosen->Data.size());
    if (!WriteWholeFile(icon, iconBytes, error)) {
        // A failed write is reported with the path and the error number that WriteWholeFile gave
        // back.
        ReportFileError(ErrorCode::PublishFolderWrite, icon.string(), error);
    }
}

void TMainForm::EditExecutableInformation() {
    if (!CommitPropertyEdit() || !project_.IsOpen()) {
        return;
    }
    TExeFileInfoForm form(ToNativePath(project_.Folder()).string(), place_.RunningExecutable, this);
    form.Run();
}

void TMainForm::SaveAndTest() {
    // The test only runs after a successful save, so autorun.exe always sees what is on disk.
    if (!CommitPropertyEdit() || !project_.IsOpen() || !SaveProject(project_.Folder())) {
        return;
    }
    // The designer does not wait for the test run.
    ShellRequest request;
    // autorun.exe is started from the project folder, with that folder as the folder of the
    // request.
    request.File = (ToNativePath(project_.Folder()) / "autorun.exe").string();
    request.Folder = ToNativePath(project_.Folder()).string();
    CurrentShell().Execute(request);
}

// Saving is not done here: the publish form gets SaveAndBuildTarget as a callback and decides when
// to call it.
void TMainForm::SaveAndPublish() {
    if (!CommitPropertyEdit() || !project_.IsOpen()) {
        return;
    }
    PublishContext context;
    context.ProjectFolder = ToNativePath(project_.Folder()).string();
    context.ProgramFolder = ToNativePath(place_.ProgramFolder).string();
    context.RunningExecutable = place_.RunningExecutable;
    context.Title = project_.Header().Settings.Title;
    // Capturing this holds because the form is modal and is destroyed before this method returns.
    context.SaveAndBuildTarget = [this] { return SaveAndBuildTarget(); };
    TPublishForm form(std::move(context), this);
    form.exec();
}

// Like SaveAndBuildTarget, but it only creates the target file and leaves the status bar as it is.
// Only success is announced here.
void TMainForm::CreateTargetFileCommand() {
    if (!CommitPropertyEdit() || !project_.IsOpen()) {
        return;
    }
    bool created = false;
    {
        const WaitCursor wait;
        created = project_.CreateTargetFile(loaded_, loaded_ ? &canvas_->Page() : nullptr);
    }
    if (created) {
        MessageSeam::Show({QStringLiteral("Information"),
                           QStringLiteral("Target file \"autorun.tgt\" created."),
                           MessageIcon::Information, MessageButtons::Ok});
    }
}

} // namespace carvelle::ui
