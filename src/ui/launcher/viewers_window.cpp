/*
 * A top-level, always-on-top window that lists the menu's actions and launches the chosen one
 * through the MenuWindow it is given. The constructor builds the widgets and calls Fill, which
 * reads the caption, text and action captions from the menu's model. Install launches the selected
 * action and then offers to launch action 0, unless the runner reports a cancelled search. The
 * Close button only hides the window, while the window's own close box ends the program through
 * the menu.
 */
#include "viewers_window.h"

#include "launch_runner.h"
#include "launcher_boxes.h"
#include "menu_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace carvelle::ui::avensa {

// With no parent the widget is its own top-level window; menu_ is a reference, so the MenuWindow
// must outlive this window.
ViewersWindow::ViewersWindow(MenuWindow& menu)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), menu_(menu) {
    setObjectName(QStringLiteral("viewersWindow"));

    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("Label1"));
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setFixedSize(425, 93);

    auto* prompt =
        new QLabel(QStringLiteral("Please choose the option you would like to launch"), this);
    prompt->setObjectName(QStringLiteral("Label2"));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double-click goes through Install, which reads the list's selection rather than the
    // clicked item.
    connect(list_, &QListWidget::itemDoubleClicked, this, &ViewersWindow::Install);

    auto* note = new QLabel(this);
    note->setObjectName(QStringLiteral("Label3"));
    QFont noteFont(QStringLiteral("Arial"));
    noteFont.setBold(true);
    note->setFont(noteFont);
    note->setStyleSheet(QStringLiteral("color: red"));

    auto* install = new QPushButton(QStringLiteral("&Install"), this);
    install->setObjectName(QStringLiteral("Command2"));
    install->setDefault(true);
    connect(install, &QPushButton::clicked, this, &ViewersWindow::Install);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    connect(close, &QPushButton::clicked, this, &ViewersWindow::CloseViewers);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note, 1);
    buttons->addWidget(install);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(prompt);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    popup_ = new QMenu(this);
    QAction* about = popup_->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("About1"));
    connect(about, &QAction::triggered, &menu_, &MenuWindow::ShowAbout);

    Fill();
}

void ViewersWindow::Fill() {
    const launcher::Menu& menu = menu_.Menu();
    setWindowTitle(LauncherText(menu.ViewersCaption));
    text_->setText(LauncherText(menu.ViewersText));
    list_->clear();
    // Actions are numbered from 1 to ActionCount, so list row r holds action r + 1, which Install
    // relies on; entry 0 is never listed.
    for (int i = 1; i <= menu.ActionCount(); ++i) {
        list_->addItem(LauncherText(menu.Actions[static_cast<std::size_t>(i)].Caption));
    }
}

void ViewersWindow::CentreOnScreen() {
    // Falls back to the primary screen when the widget has no screen yet; with no screen at all
    // the window stays where it is.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // The size the window will have once shown, with its layout settled.
        ensurePolished();
        layout()->activate();
        // expandedTo takes the larger value on each axis: a 400x200 hint with a 450x150 minimum
        // gives 450x200.
        resize(sizeHint().expandedTo(minimumSizeHint()));
        QRect frame = frameGeometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
}

void ViewersWindow::Install() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) {
        ShowLauncherBox(launcher::MessageKind::Information,
                        "Please choose a program to install first.");
    } else {
        menu_.Launch(list_->row(selected.front()) + 1, this);
    }
    // The check runs after either branch, the no-selection message included; a cancelled search
    // ends here without the follow-up prompt.
    if (menu_.Runner().SearchCancelled()) {
        return;
    }
    // Pending events are handled before the modal confirmation box opens.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
    if (ShowLauncherBox(launcher::MessageKind::Confirmation,
                        "Click OK to try to open original document again.",
                        QStringLiteral("Open Original Target...")) == MessageAnswer::Ok) {
        menu_.Launch(0, this);
    }
}

void ViewersWindow::CloseViewers() {
    // The widget and its list are kept for a later show; the menu is told no secondary window is
    // open.
    hide();
    menu_.SetSecondaryWindowOpen(false);
}

void ViewersWindow::closeEvent(QCloseEvent* event) {
    // The window's own close box ends the program; "&Close" only hides the window.
    event->accept();
    menu_.Terminate();
}

void ViewersWindow::contextMenuEvent(QContextMenuEvent* event) {
    popup_->popup(event->globalPos());
}

} // namespace carvelle::ui::avensa
