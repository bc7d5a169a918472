// The page being edited, as the main window shows it: its picture in the work area, the
// object selector, the group list and the status bar.
#include "grid/value_edit.h"
#include "main_form.h"
#include "object_selector.h"
#include "objects/kind_blocks.h"
#include "surface/edit_form.h"
#include "ui/common/model_conversion.h"
#include "ui/player/auto_run_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>

#include <set>

namespace carvelle::ui {

// Leaving a page commits the grid, keeps an edited page's working copy, then loads the tab's
// current page onto the canvas or, failing that, an empty page.
void TMainForm::SwitchPage() {
    // The open cell belongs to the page being left and is committed there, before the canvas
    // takes the new page; a refused value keeps the author on that page, in the cell.
    if (!CommitPropertyEdit()) {
        // The tab bar has already moved; it is put back on the page the value belongs to.
        if (loaded_ && static_cast<int>(*loaded_) < tabs_->count()) {
            // Blocking signals keeps the tab change from starting another page switch.
            const QSignalBlocker quiet(tabs_);
            tabs_->setCurrentIndex(static_cast<int>(*loaded_));
            return;
        }
        valueEdit_->Clear(); // no page to stay on: the value goes
    }
    editForm_->hide();
    // Only an edited page's content is kept aside; an untouched page is read again from the
    // project next time.
    if (loaded_ && *loaded_ < project_.Pages().size() && project_.Pages()[*loaded_].Modified) {
        project_.KeepWorkingCopy(*loaded_, canvas_->Page());
    }
    // From here until a page loads, no page counts as loaded, so a failed load leaves the commands
    // with nothing to act on.
    loaded_.reset();
    const int index = tabs_->currentIndex();
    TPage page;
    if (!project_.IsOpen() || index < 0 ||
        !project_.LoadPage(static_cast<std::size_t>(index), page)) {
        // Nothing to edit: an empty canvas, so no command works on a page that is gone.
        canvas_->LoadPageContent(TPage{});
        ShowLoadedPage();
        return;
    }
    loaded_ = static_cast<std::size_t>(index);
    // An untouched page is centred in the view: a 640 x 480 page in a 1000 x 700 viewport gets
    // Left 180, Top 110; a page wider than the view gets 0, never a negative offset. An edited
    // page keeps the place it had.
    if (!project_.Pages()[*loaded_].Modified) {
        const QSize area = workArea_->viewport()->size();
        page.Left = std::max(0, (area.width() - page.Width) / 2);
        page.Top = std::max(0, (area.height() - page.Height) / 2);
    }
    canvas_->LoadPageContent(page);
    ShowLoadedPage();
}

// Refills everything that depends on the page: picture, group list, selector and grid, in that
// order so the selector sees the controls the picture just built.
void TMainForm::ShowLoadedPage() {
    RenderPicture();
    RebuildGroupList();
    selector_->Fill(canvas_->Page(), [this](std::size_t i) {
        const QWidget* control = canvas_->ObjectControl(i);
        return control && control->isHidden();
    });
    selector_->setEnabled(loaded_.has_value());
    RefreshSelection();
}

void TMainForm::RenderPicture() {
    // An empty QSize turns the design grid off.
    canvas_->SetDesignGrid(surface_.DisplayGrid ? QSize(surface_.GridSizeX, surface_.GridSizeY)
                                                : QSize());
    if (!loaded_) {
        editForm_->hide();
        editForm_->Shadow()->hide();
        workSurface_->setMinimumSize(0, 0);
        return;
    }
    editForm_->show();
    // The surface is rebuilt before it is placed, since PlaceSurface reads the design window's
    // geometry.
    editForm_->RebuildSurface();
    editForm_->setAccessibleDescription(ToQString(canvas_->Page().PageName));
    PlaceSurface();
}

void TMainForm::PlaceSurface() {
    // The work area grows, with scroll bars, to hold the whole design window.
    const QRect place = editForm_->geometry();
    // QRect::right() is left + width - 1, so a window at x 20 and 640 wide needs a minimum width
    // of 660.
    workSurface_->setMinimumSize(place.right() + 1, place.bottom() + 1);
}

// Makes one check box per distinct non-empty group name, in the order the groups first appear
// among the objects.
void TMainForm::RebuildGroupList() {
    // Only direct child check boxes are deleted, so other children of the list survive.
    qDeleteAll(groupList_->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly));
    const TPage& page = canvas_->Page();
    std::set<std::string> seen;
    int row = 0;
    for (std::size_t i = 0; i < page.Objects.size(); ++i) {
        const std::string& group = page.Objects[i].Command.GroupName;
        if (group.empty() || !seen.insert(group).second) {
            continue;
        }
        auto* box = new QCheckBox(ToQString(group), groupList_);
        box->setAccessibleName(box->text());
        box->setGeometry(8, 4 + 18 * row, 120, 18);
        const QWidget* first = canvas_->ObjectControl(i);
        // A group counts as shown when its first object's control is visible.
        box->setChecked(first && !first->isHidden());
        // A click deselects every object and shows or hides each control of that group; groups
        // stay as set because the page is redrawn without rebuilding this list.
        connect(box, &QCheckBox::clicked, this, [this, group](bool shown) {
            TPage& edited = canvas_->Page();
            for (std::size_t j = 0; j < edited.Objects.size(); ++j) {
                edited.Objects[j].Selected = false;
                if (edited.Objects[j].Command.GroupName == group) {
                    if (QWidget* control = canvas_->ObjectControl(j)) {
                        control->setHidden(!shown);
                    }
                }
            }
            ShowLoadedPageKeepingGroups();
        });
        box->show();
        ++row;
    }
    // Boxes are 18 pixels apart from y 4, so three groups give a list 62 pixels high.
    groupList_->resize(136, 8 + 18 * row);
    showAll_->setEnabled(loaded_.has_value());
}

void TMainForm::ShowLoadedPageKeepingGroups() {
    RenderPicture();
    RefreshSelection();
}

void TMainForm::ShowAllObjects() {
    for (std::size_t i = 0; i < canvas_->Page().Objects.size(); ++i) {
        if (QWidget* control = canvas_->ObjectControl(i)) {
            control->setHidden(false);
        }
    }
    ShowLoadedPage();
}

// Index 0 is the page and index k is object k - 1; a hidden object is not selected, though its
// properties still show in the grid.
void TMainForm::ObjectChosen(int index) {
    TPage& page = canvas_->Page();
    for (TAutoObject& object : page.Objects) {
        object.Selected = false;
    }
    if (index >= 1 && static_cast<std::size_t>(index) <= page.Objects.size()) {
        const std::size_t i = static_cast<std::size_t>(index) - 1;
        const QWidget* control = canvas_->ObjectControl(i);
        page.Objects[i].Selected = control && !control->isHidden();
    }
    if (loaded_) {
        editForm_->UpdateOverlay();
    }
    RefreshSelection(index);
}

void TMainForm::RefreshSelection(std::optional<int> chosen) {
    // The selector shows what the surface selected; a hidden object chosen in it stays shown.
    selector_->Fill(canvas_->Page(), [this](std::size_t i) {
        const QWidget* control = canvas_->ObjectControl(i);
        return control && control->isHidden();
    });
    // A chosen index out of range is ignored and the selector keeps what Fill left; the blocker
    // stops it re-entering ObjectChosen.
    if (chosen && *chosen >= 0 && *chosen < selector_->count()) {
        const QSignalBlocker quiet(selector_);
        selector_->setCurrentIndex(*chosen);
    }
    const int index = selector_->currentIndex();
    ShowGridTarget(index);
    ShowStatus();
    UpdateEditMenu();
}

// The status text follows the selector: index 0 names the page's kind, index 3 of 7 objects shows
// "[3 / 7]", and -1 means several objects are selected.
void TMainForm::ShowStatus() {
    QString what;
    if (loaded_) {
        const TPage& page = canvas_->Page();
        const int index = selector_->currentIndex();
        if (index == 0) {
            what = QString::fromLatin1(PageKindName(page.PageKind)) + QStringLiteral(" Properties");
        } else if (index > 0) {
            what =
                QStringLiteral("Object Properties  [%1 / %2]").arg(index).arg(page.Objects.size());
        } else {
            what = QStringLiteral("Multi - Selected");
        }
    }
    status0_->setText(what);
    status0_->setAccessibleDescription(what);
    const QString folder = QString::fromStdString(project_.Folder());
    status1_->setText(folder);
    status1_->setAccessibleDescription(folder);
    // With several objects selected, the grid gives way to the multi-selection panel; with no page
    // loaded the grid stays visible.
    const bool several = loaded_ && selector_->currentIndex() < 0;
    valueEdit_->setVisible(!several);
    multiSelected_->setVisible(several);
}

void TMainForm::ApplyWorkAreaColour() {
    QPalette palette = workSurface_->palette();
    palette.setColor(QPalette::Window, ToQColor(surface_.WorkAreaColour));
    workSurface_->setPalette(palette);
    // The viewport is coloured too, so the part outside the work surface matches it.
    workArea_->viewport()->setPalette(palette);
    workArea_->viewport()->setAutoFillBackground(true);
}

} // namespace carvelle::ui
