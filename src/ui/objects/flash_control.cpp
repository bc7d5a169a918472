/*
 * Hosts a Flash movie in a web-browser player. CreatePlayer makes the player only when both the
 * Ruffle folder and the browser module are found; otherwise it leaves a bevelled notice, and a
 * left click on that notice opens the download page through the shell. ApplyMovie writes a page
 * built by FlashPlayerPageHtml into a temporary folder and points the player at it, and each
 * setter changes the model and then calls it again. A file loaded by an action takes the place of
 * the model's movie until SetMovieFile clears it.
 */
#include "flash_control.h"

#include "media/swf_movie.h"
#include "platform/shell.h"
#include "ui/common/model_conversion.h"
#include "ui/common/text_file.h"
#include "ui/objects/flash_player_page.h"
#include "ui/objects/web_view_loader.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include <span>

namespace carvelle::ui {

namespace {

// Movies beyond this size play as they are, looping.
constexpr qint64 kLargestRewrittenMovie = 64 * 1024 * 1024;

// Succeeds only when the file opens, every byte is written and the flush works. Truncate drops any
// longer earlier content, because the page and the movie copy are rewritten at the same paths on
// each ApplyMovie.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

FlashControl::FlashControl(const kinds::Flash& model, std::string projectFolder, QWidget* parent)
    : QWidget(parent), model_(model), projectFolder_(std::move(projectFolder)) {
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("flashNotice"));
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    notice_->setCursor(Qt::PointingHandCursor);
    QFont font = notice_->font();
    font.setBold(true);
    notice_->setFont(font);
    QPalette palette = notice_->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    notice_->setPalette(palette);
    // Through this filter, a click on the notice opens the download page; see eventFilter.
    notice_->installEventFilter(this);
}

FlashControl::~FlashControl() = default;

void FlashControl::CreatePlayer() {
    // The old player is deleted before a new one is tried, so at most one exists. The bevel and
    // the notice text are set first, so that any failure below leaves them showing.
    delete player_;
    player_ = nullptr;
    bevel_ = true;
    notice_->setText(tr("Flash player is not installed.") + QStringLiteral("\r\n") +
                     tr("Please click here to get it."));
    const QString ruffle = RuffleFolder();
    // The module is looked up only when Ruffle's files are present; if either one is missing, the
    // player stays null and the notice remains.
    const WebViewModuleApi* module = ruffle.isEmpty() ? nullptr : WebViewModule();
    if (module) {
        bevel_ = false;
        player_ = module->Create(this, nullptr);
        player_->setObjectName(QStringLiteral("flashPlayer"));
        // The movie's own right-click menu is Ruffle's, or none; never the browser's.
        player_->setContextMenuPolicy(Qt::NoContextMenu);
        player_->setFocusPolicy(Qt::ClickFocus); // no tab stop
        player_->setGeometry(rect());
        player_->show();
        ApplyMovie();
    }
    update();
}

void FlashControl::ApplyMovie() {
    if (!player_) {
        return;
    }
    // Stored before the page is written, so PlayedMovie reports it even when writing the page
    // fails.
    playedMovie_ = MovieForPlayer();
    FlashPageSettings settings;
    settings.RuffleFolder = RuffleFolder();
    settings.Movie = playedMovie_;
    settings.ContextMenu = model_.ContextMenu;
    const QString page = PageFolder().filePath(QStringLiteral("flash.html"));
    // A page that cannot be written leaves the player on its previous page and keeps the notice
    // text.
    if (!WriteFile(page, FlashPlayerPageHtml(settings).toUtf8())) {
        return;
    }
    WebViewModule()->Navigate(player_, QUrl::fromLocalFile(page).toString());
    // An empty text also turns off the notice's click, because eventFilter acts only while the
    // notice has text.
    notice_->clear();
}

QString FlashControl::MoviePath() const {
    if (!loadedFile_.isEmpty()) {
        return loadedFile_;
    }
    // An empty MovieFile gives an empty path, which MovieForPlayer turns into an empty movie.
    return model_.MovieFile.empty() ? QString() : ProjectFilePath(projectFolder_, model_.MovieFile);
}

QString FlashControl::MovieForPlayer() {
    const QString movie = MoviePath();
    // A movie that is not there leaves an empty player, without the player's error panel.
    if (!QFileInfo(movie).isFile()) {
        return {};
    }
    if (model_.Loop) {
        return movie;
    }
    // An unreadable file, or one above the limit, gives nullopt, and the original file is then
    // played.
    const std::optional<QByteArray> bytes = ReadFileBytes(movie, kLargestRewrittenMovie);
    if (!bytes) {
        return movie;
    }
    // When StopAtLastFrame gives nothing back, the original file plays as it is.
    const auto stopped = StopAtLastFrame(std::span(
        reinterpret_cast<const uint8_t*>(bytes->constData()), static_cast<size_t>(bytes->size())));
    if (!stopped) {
        return movie;
    }
    // The copy always has the same name, so each call overwrites the last one; if the write fails,
    // the original file plays.
    const QString copy = PageFolder().filePath(QStringLiteral("movie.swf"));
    const QByteArray rewritten(reinterpret_cast<const char*>(stopped->data()),
                               static_cast<qsizetype>(stopped->size()));
    return WriteFile(copy, rewritten) ? copy : movie;
}

QTemporaryDir& FlashControl::PageFolder() {
    // Made on first need and kept for the control's lifetime, so the page and the movie copy share
    // one folder, which QTemporaryDir removes when it is destroyed.
    if (!pageFolder_) {
        pageFolder_ = std::make_unique<QTemporaryDir>();
    }
    return *pageFolder_;
}

void FlashControl::SetMovieFile(const std::string& text) {
    model_.MovieFile = text;
    // Clearing the loaded file makes MoviePath use the model's file again.
    loadedFile_.clear();
    ApplyMovie();
}

void FlashControl::SetLoop(bool loop) {
    model_.Loop = loop;
    ApplyMovie();
}

void FlashControl::SetContextMenu(bool contextMenu) {
    model_.ContextMenu = contextMenu;
    ApplyMovie();
}

void FlashControl::LoadFile(const QString& file) {
    loadedFile_ = file;
    // A whole new player is built rather than only calling ApplyMovie, so a file loaded while the
    // notice shows still gets a player if one can be made now.
    CreatePlayer();
}

void FlashControl::resizeEvent(QResizeEvent*) {
    notice_->setGeometry(rect());
    if (player_) {
        player_->setGeometry(rect());
    }
}

void FlashControl::paintEvent(QPaintEvent*) {
    if (bevel_) {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        // The rectangle is shrunk by one pixel on the right and at the bottom so that the outline
        // falls inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

bool FlashControl::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the notice counts, and only while the notice shows text, that
    // is, while there is no player.
    if (watched == notice_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        !notice_->text().isEmpty()) {
        ShellRequest request;
        request.File = kDownloadPage;
        CurrentShell().Execute(request);
        // Returning true consumes the release.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace carvelle::ui
