#pragma once

#include "object_operations.h"
#include "objects/kinds.h"

#include <QWidget>

#include <memory>
#include <string>

class QLabel;
class QTemporaryDir;

namespace carvelle::ui {

// A Flash object. While its page is played it holds one player (Ruffle in the web browser
// module) showing its movie; where the browser module or the player's files are missing, a
// notice says so and its click opens the player's download page. In the designer it is an
// empty panel.
class FlashControl final : public QWidget, public ObjectOperations {
    Q_OBJECT
public:
    static constexpr auto kDownloadPage = "https://ruffle.rs/#downloads";

    FlashControl(const kinds::Flash& model, std::string projectFolder, QWidget* parent);
    ~FlashControl() override;

    // Replaces the player with a new one showing the movie, or with the notice when no player
    // can be made.
    void CreatePlayer();
    // Gives the player the movie and its settings; nothing without a player.
    void ApplyMovie();
    // `text` is relative to the project folder.
    void SetMovieFile(const std::string& text);
    void SetLoop(bool loop);
    void SetContextMenu(bool contextMenu);
    // Loads `file` (a native path) into a new player.
    void LoadFile(const QString& file) override;

    QWidget* Player() const { return player_; }
    QLabel* Notice() const { return notice_; }
    // The movie the player was last given (the object's file, or the copy that stops on its
    // last frame when Loop is off); empty before.
    QString PlayedMovie() const { return playedMovie_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString MoviePath() const;
    // The movie as the player should get it: a copy ending on a stop when Loop is off.
    QString MovieForPlayer();
    QTemporaryDir& PageFolder();

    kinds::Flash model_;
    std::string projectFolder_;
    QString loadedFile_; // a file loaded by an action, in place of MovieFile
    QLabel* notice_;
    QWidget* player_ = nullptr;
    bool bevel_ = false;
    QString playedMovie_;
    std::unique_ptr<QTemporaryDir> pageFolder_;
};

} // namespace carvelle::ui
