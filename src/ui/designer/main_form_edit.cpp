// The Edit menu on the page being edited, each change one undo step, and the page preview.
#include "common/stream.h"
#include "designer/object_clipboard.h"
#include "designer/surface_edits.h"
#include "kind_icons.h"
#include "main_form.h"
#include "object_palette.h"
#include "page_room.h"
#include "surface/edit_form.h"
#include "surface/select_groups_form.h"
#include "ui/common/model_conversion.h"
#include "ui/player/auto_run_form.h"
#include "ui/player/custom_cursors.h"
#include "ui/player/custom_hint.h"
#include "ui/player/page_frame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <set>

namespace carvelle::ui {

namespace {

// The designer's own clipboard format: the block of single-object records.
const QString kObjectsMime = QStringLiteral("application/x-carvelle-objects");

// Copy and Duplicate use this to do nothing when no object on the page is selected.
bool AnySelected(const TPage& page) {
    return std::any_of(page.Objects.begin(), page.Objects.end(),
                       [](const TAutoObject& o) { return o.Selected; });
}

// The bytes are copied into the QByteArray, and the size is cast to Qt's signed size type.
QByteArray ToByteArray(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// Returns an empty vector when the clipboard holds no data in the designer's format. Otherwise
// PastedObjects decodes a span over the block's bytes, which stays valid because block lives for
// the whole call.
std::vector<TAutoObject> ClipboardObjects() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(kObjectsMime)) {
        return {};
    }
    const QByteArray block = data->data(kObjectsMime);
    return PastedObjects(std::span(reinterpret_cast<const std::uint8_t*>(block.constData()),
                                   static_cast<std::size_t>(block.size())));
}

} // namespace

// Hands the edit form two callbacks: CommitEdit, which commits the property grid, and ChosenKind,
// which reads the palette's chosen kind. It also turns the form's signals into undo steps,
// selection refreshes and menus. Edits the surface makes on its own arrive through Edited with
// their before-snapshot, and go to PushPageEdit like menu edits do. Needs editForm_, palette_ and
// surfaceMenu_ to exist already.
void TMainForm::ConnectSurface() {
    editForm_->CommitEdit = [this] { return CommitPropertyEdit(); };
    editForm_->ChosenKind = [this] { return palette_->ChosenKind(); };
    connect(editForm_, &TEditForm::SelectionChanged, this, [this] { RefreshSelection(); });
    connect(editForm_, &TEditForm::Edited, this,
            [this](const QString& step, const PageSnapshot& before, int run) {
                PushPageEdit(step, before, run);
            });
    connect(editForm_, &TEditForm::Inserted, this,
            [this] { palette_->SelectButton()->setChecked(true); });
    // The menu's enabled states are refreshed just before it pops up at the requested point.
    connect(editForm_, &TEditForm::MenuRequested, this, [this](const QPoint& at) {
        UpdateEditMenu();
        surfaceMenu_->popup(at);
    });
    // The property grid is committed first, and a refused value leaves the objects undeleted.
    connect(editForm_, &TEditForm::DeleteRequested, this, [this] {
        if (CommitPropertyEdit()) {
            EditPage(QStringLiteral("Delete"), carvelle::DeleteSelected);
        }
    });
    connect(editForm_, &TEditForm::Moved, this, [this] { PlaceSurface(); });
    // Back at the saved state by undo or redo: nothing is left to save.
    connect(&undo_, &QUndoStack::cleanChanged, this, [this](bool clean) {
        // Only the return to the clean state is handled here; leaving it needs nothing, because
        // PushPageEdit and RestorePage mark the page modified themselves.
        if (clean) {
            project_.MarkUnmodified();
        }
    });
    // A clipboard change from any application re-evaluates Paste.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { UpdateEditMenu(); });
}

// Holds the same QAction objects as the Edit menu, so UpdateEditMenu enables both at once. The
// Align submenu and these actions must be built before this runs, because they are looked up by
// name and caption.
void TMainForm::BuildSurfaceMenu() {
    surfaceMenu_ = new QMenu(this);
    surfaceMenu_->setObjectName(QStringLiteral("SurfaceMenu"));
    surfaceMenu_->setAccessibleName(QStringLiteral("SurfaceMenu"));
    surfaceMenu_->addMenu(findChild<QMenu*>(QStringLiteral("Align")));
    for (const char* caption : {"Copy", "Paste", "Duplicate", "Delete", "Clear"}) {
        surfaceMenu_->addAction(Action(QString::fromLatin1(caption)));
    }
    surfaceMenu_->addSeparator();
    for (const char* caption : {"Bring to Front", "Send to Back", "Select All"}) {
        surfaceMenu_->addAction(Action(QString::fromLatin1(caption)));
    }
}

void TMainForm::UpdateEditMenu() {
    const bool page = loaded_.has_value();
    // EditMenuFor derives each group's state from the page and from whether the clipboard holds
    // designer objects. Every item below also needs a loaded page.
    const EditMenuState state = EditMenuFor(canvas_->Page(), ClipboardHasObjects());
    const auto enable = [this](const char* caption, bool on) {
        Action(QString::fromLatin1(caption))->setEnabled(on);
    };
    enable("Bring to Front", page && state.ZOrder);
    enable("Send to Back", page && state.ZOrder);
    for (const char* caption : {"Delete", "Copy", "Duplicate", "Align to Grid"}) {
        enable(caption, page && state.Selection);
    }
    for (const char* caption : {"Align Left", "Align Center", "Align Right", "Align Top",
                                "Align Middle", "Align Bottom"}) {
        enable(caption, page && state.Align);
    }
    // The Align submenu opens on any selection, while its six items follow state.Align on their
    // own.
    findChild<QMenu*>(QStringLiteral("Align"))->setEnabled(page && state.Selection);
    enable("Paste", page && state.Paste);
    for (const char* caption : {"Clear", "Select All", "Set Visible True In Group...",
                                "Set Visible False In Group...", "Preview Page..."}) {
        enable(caption, page);
    }
    // Object kinds can be inserted from the palette only while a page is shown.
    palette_->SetInsertEnabled(page);
}

bool TMainForm::ClipboardHasObjects() const {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    return mime && mime->hasFormat(kObjectsMime);
}

// The snapshot is taken before the change. When the change reports nothing changed, there is no
// undo step, no rebuild and no modified mark, and the result is false. On true, the surface
// rebuilds its objects and the change is pushed as one step.
bool TMainForm::EditPage(const QString& step, const std::function<bool(TPage&)>& change) {
    if (!loaded_) {
        return false;
    }
    PageSnapshot before = TakeSnapshot(canvas_->Page());
    if (!change(canvas_->Page())) {
        return false;
    }
    editForm_->RebuildObjects();
    PushPageEdit(step, std::move(before));
    return true;
}

// Marks the shown page modified and pushes one command holding the before snapshot and a fresh
// after snapshot, with run passed through (-1 by default). QUndoStack::push calls the command's
// redo at once, while the page already holds the after state. The group list, selection and
// surface placement then follow the new content.
void TMainForm::PushPageEdit(const QString& step, PageSnapshot before, int run) {
    if (!loaded_) {
        return;
    }
    project_.MarkModified(loaded_);
    undo_.push(new PageEditCommand(*this, *loaded_, step, std::move(before),
                                   TakeSnapshot(canvas_->Page()), run));
    RebuildGroupList();
    RefreshSelection();
    PlaceSurface();
}

void TMainForm::AlignToGrid() {
    if (CommitPropertyEdit()) {
        EditPage(QStringLiteral("Align to Grid"), [this](TPage& page) {
            // The grid step comes from the surface settings, the same values EditGridSize changes.
            return AlignSelectedToGrid(page.Objects, surface_.GridSizeX, surface_.GridSizeY);
        });
    }
}

void TMainForm::Align(AlignEdge edge) {
    // The map names the undo step after the menu caption and covers all six edges, so at() finds
    // every AlignEdge value listed.
    static const std::map<AlignEdge, QString> names = {
        {AlignEdge::Left, QStringLiteral("Align Left")},
        {AlignEdge::Center, QStringLiteral("Align Center")},
        {AlignEdge::Right, QStringLiteral("Align Right")},
        {AlignEdge::Top, QStringLiteral("Align Top")},
        {AlignEdge::Middle, QStringLiteral("Align Middle")},
        {AlignEdge::Bottom, QStringLiteral("Align Bottom")},
    };
    if (CommitPropertyEdit()) {
        EditPage(names.at(edge), [edge](TPage& page) { return AlignSelected(page.Objects, edge); });
    }
}

void TMainForm::BringToFront() {
    if (CommitPropertyEdit()) {
        EditPage(QStringLiteral("Bring to Front"), carvelle::BringToFront);
    }
}

void TMainForm::SendToBack() {
    if (CommitPropertyEdit()) {
        EditPage(QStringLiteral("Send to Back"), carvelle::SendToBack);
    }
}

void TMainForm::DeleteObjects() {
    // The menu's key also deletes text in the property grid: it acts on the surface only
    // while the surface has the keyboard.
    if (!CommitPropertyEdit() || !editForm_->KeyCatcher()->hasFocus()) {
        return;
    }
    EditPage(QStringLiteral("Delete"), carvelle::DeleteSelected);
}

void TMainForm::ClearObjects() {
    if (CommitPropertyEdit()) {
        EditPage(QStringLiteral("Clear"), carvelle::ClearObjects);
    }
}

// Selecting changes no content, so this is neither an undo step nor a modification; only the
// overlay and the selection views are refreshed.
void TMainForm::SelectAllObjects() {
    if (!CommitPropertyEdit() || !loaded_) {
        return;
    }
    SelectAll(canvas_->Page());
    editForm_->UpdateOverlay();
    RefreshSelection();
}

void TMainForm::CopyObjects() {
    if (!CommitPropertyEdit() || !loaded_ || !AnySelected(canvas_->Page())) {
        return;
    }
    // QClipboard takes ownership of the mime data passed to setMimeData.
    auto* mime = new QMimeData;
    mime->setData(kObjectsMime, ToByteArray(CopySelectedObjects(canvas_->Page().Objects)));
    QApplication::clipboard()->setMimeData(mime);
    // Each copy restarts the paste offset at one horizontal grid step, and each paste then adds 8.
    // For example, with GridSizeX 10 the pastes land 10, 18 and 26 off.
    pasteOffset_ = surface_.GridSizeX;
    UpdateEditMenu();
}

void TMainForm::PasteObjects() {
    if (!CommitPropertyEdit() || !loaded_) {
        return;
    }
    std::vector<TAutoObject> pasted = ClipboardObjects();
    // An empty clipboard, or a page without room for that many objects, pastes nothing and leaves
    // the offset unchanged.
    if (pasted.empty() || !RoomForObjects(canvas_->Page(), pasted.size())) {
        return;
    }
    EditPage(QStringLiteral("Paste"), [&](TPage& page) {
        carvelle::PasteObjects(page, std::move(pasted), pasteOffset_);
        return true;
    });
    pasteOffset_ += 8;
}

// Goes through the clipboard. CopyObjects replaces the clipboard contents and resets the offset to
// GridSizeX, so the duplicate lands one grid step off and a following Paste uses GridSizeX + 8.
void TMainForm::Duplicate() {
    if (!CommitPropertyEdit() || !loaded_ || !AnySelected(canvas_->Page())) {
        return;
    }
    CopyObjects();
    std::vector<TAutoObject> pasted = ClipboardObjects();
    // The room check repeats Paste's rule, so a full page gets no duplicate, although the
    // clipboard already holds the copy.
    if (!RoomForObjects(canvas_->Page(), pasted.size())) {
        return;
    }
    EditPage(QStringLiteral("Duplicate"), [&](TPage& page) {
        carvelle::PasteObjects(page, std::move(pasted), pasteOffset_);
        return true;
    });
    pasteOffset_ += 8;
}

void TMainForm::SetVisibleInGroup(bool visible) {
    if (!CommitPropertyEdit() || !loaded_) {
        return;
    }
    const QString value = visible ? QStringLiteral("True") : QStringLiteral("False");
    TSelectGroupsForm form(
        QStringLiteral("Select Group to Set Visible Properties of Objects in it %1").arg(value),
        GroupNames(canvas_->Page()), this);
    if (form.exec() != QDialog::Accepted) {
        return;
    }
    // Only the checked group names are passed on; when SetVisibleInGroups reports no change,
    // EditPage makes no undo step.
    const std::set<std::string> groups = form.Checked();
    EditPage(QStringLiteral("Set Visible %1 In Group").arg(value),
             [&](TPage& page) { return SetVisibleInGroups(page, groups, visible); });
}

void TMainForm::PreviewPage() {
    if (!CommitPropertyEdit() || !loaded_) {
        return;
    }
    CustomCursors::Clear();
    // The preview plays a copy read back from the page's bytes: it changes nothing here.
    MemoryStream stream;
    TPage page;
    // The page is written to a memory stream and read back into a separate TPage. A failure of
    // either step shows no preview at all.
    if (!WritePage(stream, canvas_->Page())) {
        return;
    }
    stream.Seek(0);
    if (!ReadPage(stream, page)) {
        return;
    }
    TAutoRunForm preview(session_, this);
    preview.setObjectName(QStringLiteral("PreviewForm"));
    preview.Previewing = true;
    preview.LoadPageContent(page);
    // A screen-background page is framed and maximised like the player shows it; other kinds open
    // at the form's own size.
    if (page.PageKind == static_cast<std::uint8_t>(PageKind::ScreenBackground)) {
        ApplyBackgroundFrame(preview);
        preview.setWindowState(Qt::WindowMaximized);
    }
    const THintSettings& hint = project_.Header().Settings.Hint;
    // The customised hint is installed only for the modal preview and removed with nullopt once
    // exec returns.
    if (hint.UseCustomizedHint) {
        InstallCustomHint(hint);
    }
    preview.exec();
    if (hint.UseCustomizedHint) {
        InstallCustomHint(std::nullopt);
    }
}

// Only a modified page is kept as a working copy; unmodified pages are left as they are. The
// bounds check skips a loaded_ index that the page list no longer reaches. loaded_ is cleared in
// every case.
void TMainForm::ParkLoadedPage() {
    if (loaded_ && *loaded_ < project_.Pages().size() && project_.Pages()[*loaded_].Modified) {
        project_.KeepWorkingCopy(*loaded_, canvas_->Page());
    }
    loaded_.reset();
}

// Called by undo and redo. When another page is shown, it parks that page and selects the target
// tab with its signals blocked, so SwitchPage runs exactly once. If the switch does not load the
// target, nothing is restored. The snapshot is restored into a copy, so a failed restore leaves
// the shown page untouched.
void TMainForm::RestorePage(std::size_t page, const PageSnapshot& content) {
    if (!loaded_ || *loaded_ != page) {
        ParkLoadedPage();
        {
            const QSignalBlocker quiet(tabs_);
            tabs_->setCurrentIndex(static_cast<int>(page));
        }
        SwitchPage();
    }
    if (!loaded_ || *loaded_ != page) {
        return;
    }
    TPage restored = canvas_->Page();
    if (!RestoreSnapshot(content, restored)) {
        return;
    }
    canvas_->Page() = std::move(restored);
    editForm_->RebuildObjects();
    project_.MarkModified(loaded_);
    RebuildGroupList();
    RefreshSelection();
    PlaceSurface();
}

// The snapshot is decoded before anything changes, so a bad snapshot leaves the project and the
// tabs as they were. The shown page is parked before the insert shifts the page indexes, and the
// new page becomes current with tab signals blocked.
void TMainForm::InsertPageAt(std::size_t index, const TAutoFormInfo& entry,
                             const PageSnapshot& content) {
    TPage page;
    if (!RestoreSnapshot(content, page, false)) {
        return;
    }
    ParkLoadedPage();
    project_.InsertPage(index, entry, page);
    {
        const QSignalBlocker quiet(tabs_);
        tabs_->insertTab(static_cast<int>(index), QIcon(PageKindImage(entry.Kind)),
                         ToQString(entry.Name));
        tabs_->setCurrentIndex(static_cast<int>(index));
    }
    SwitchPage();
}

// The shown page is parked before the delete shifts the indexes. SwitchPage then loads whatever
// tab the bar makes current after the removal.
void TMainForm::RemovePageAt(std::size_t index) {
    ParkLoadedPage();
    project_.DeletePage(index);
    {
        const QSignalBlocker quiet(tabs_);
        tabs_->removeTab(static_cast<int>(index));
    }
    SwitchPage();
}

} // namespace carvelle::ui
