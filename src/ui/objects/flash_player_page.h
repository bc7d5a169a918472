#pragma once

#include <QString>

#include <optional>

namespace carvelle::ui {

// Flash movies play in Ruffle, a Flash-compatible player written for the web, inside the web
// browser module. These are the page that hosts it and where its files are found.

// The folder holding the player's files ("ruffle.js" and its WebAssembly), laid beside the
// program's modules; empty when it is not there.
QString RuffleFolder();
// Makes RuffleFolder() answer `folder` (an empty text: the player is missing); nullopt
// restores the search.
void OverrideRuffleFolder(std::optional<QString> folder);

struct FlashPageSettings {
    QString RuffleFolder; // native path
    QString Movie;        // native path of the movie; empty: a player with nothing loaded
    bool ContextMenu = true;
};

// A page filling its window with one player that starts the movie at once, without Ruffle's
// splash screen, unmute overlay or letterbox. The page sets `carvelleFlash.state` to
// "empty", "loading", "playing" or "failed" for whoever watches it.
QString FlashPlayerPageHtml(const FlashPageSettings& settings);

} // namespace carvelle::ui
