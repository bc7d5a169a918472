/*
 * Maps the program's special folder ids to Windows known folders and answers path questions about
 * them. The compile-time table kKnownFolders gives each id its known folder, and KnownFolder
 * resolves one through SHGetKnownFolderPath into UTF-8, or empty. SpecialFolderPath returns only
 * folders that exist now, SpecialFolderPlace where the folder is or would be, and
 * MakeSpecialFolder creates a missing folder only when it lies inside the user's profile.
 * ExpandFolderToken hands SpecialFolderPlace to the shared token expansion, so tokens expand even
 * for folders not made yet.
 */
#include "platform/special_folders.h"

#include "project/folder_tokens.h"
#include "wide_text.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <array>
#include <filesystem>
#include <system_error>

namespace carvelle {

namespace {

namespace sf = special_folder;

// The known folder behind each table entry; null for the shell's virtual folders (Internet,
// Control Panel, Printers, Recycle Bin, Computer, Network, Connections, Computers Near Me),
// which have no place in the file system. The common ALTStartup and Favorites entries are
// the same folders as their plain ones, as the shell itself maps them.
constexpr std::array<const KNOWNFOLDERID*, sf::Count> kKnownFolders = [] {
    // Entries left unset stay null, which KnownFolder reads as an id without a folder.
    std::array<const KNOWNFOLDERID*, sf::Count> table{};
    table[sf::Desktop] = &FOLDERID_Desktop;
    table[sf::Programs] = &FOLDERID_Programs;
    table[sf::Personal] = &FOLDERID_Documents;
    table[sf::Favorites] = &FOLDERID_Favorites;
    table[sf::Startup] = &FOLDERID_Startup;
    table[sf::Recent] = &FOLDERID_Recent;
    table[sf::SendTo] = &FOLDERID_SendTo;
    table[sf::StartMenu] = &FOLDERID_StartMenu;
    table[sf::MyDocuments] = &FOLDERID_Documents;
    table[sf::MyMusic] = &FOLDERID_Music;
    table[sf::MyVideo] = &FOLDERID_Videos;
    table[sf::DesktopDirectory] = &FOLDERID_Desktop;
    table[sf::Nethood] = &FOLDERID_NetHood;
    table[sf::Fonts] = &FOLDERID_Fonts;
    table[sf::Templates] = &FOLDERID_Templates;
    table[sf::CommonStartMenu] = &FOLDERID_CommonStartMenu;
    table[sf::CommonPrograms] = &FOLDERID_CommonPrograms;
    table[sf::CommonStartup] = &FOLDERID_CommonStartup;
    table[sf::CommonDesktopDirectory] = &FOLDERID_PublicDesktop;
    table[sf::AppData] = &FOLDERID_RoamingAppData;
    table[sf::Printhood] = &FOLDERID_PrintHood;
    table[sf::LocalAppData] = &FOLDERID_LocalAppData;
    table[sf::ALTStartup] = &FOLDERID_Startup;
    table[sf::CommonALTStartup] = &FOLDERID_CommonStartup;
    table[sf::CommonFavorites] = &FOLDERID_Favorites;
    table[sf::InternetCache] = &FOLDERID_InternetCache;
    table[sf::Cookies] = &FOLDERID_Cookies;
    table[sf::History] = &FOLDERID_History;
    table[sf::CommonAppData] = &FOLDERID_ProgramData;
    table[sf::Windows] = &FOLDERID_Windows;
    table[sf::System] = &FOLDERID_System;
    table[sf::ProgramFiles] = &FOLDERID_ProgramFiles;
    table[sf::MyPictures] = &FOLDERID_Pictures;
    table[sf::Profile] = &FOLDERID_Profile;
    table[sf::SystemX86] = &FOLDERID_SystemX86;
    table[sf::ProgramFilesX86] = &FOLDERID_ProgramFilesX86;
    table[sf::ProgramFilesCommon] = &FOLDERID_ProgramFilesCommon;
    table[sf::ProgramFilesCommonX86] = &FOLDERID_ProgramFilesCommonX86;
    table[sf::CommonTemplates] = &FOLDERID_CommonTemplates;
    table[sf::CommonDocuments] = &FOLDERID_PublicDocuments;
    table[sf::CommonAdminTools] = &FOLDERID_CommonAdminTools;
    table[sf::AdminTools] = &FOLDERID_AdminTools;
    table[sf::CommonMusic] = &FOLDERID_PublicMusic;
    table[sf::CommonPictures] = &FOLDERID_PublicPictures;
    table[sf::CommonVideo] = &FOLDERID_PublicVideos;
    table[sf::Resources] = &FOLDERID_ResourceDir;
    table[sf::ResourcesLocalized] = &FOLDERID_LocalizedResourcesDir;
    table[sf::CommonOEMLinks] = &FOLDERID_CommonOEMLinks;
    table[sf::CDBurnArea] = &FOLDERID_CDBurning;
    return table;
}();

std::string KnownFolder(int id, DWORD flags) {
    // Ids out of range and virtual folders give an empty string without asking the shell.
    if (id < 0 || id >= sf::Count || !kKnownFolders[static_cast<std::size_t>(id)]) {
        return {};
    }
    PWSTR path = nullptr;
    const HRESULT result =
        SHGetKnownFolderPath(*kKnownFolders[static_cast<std::size_t>(id)], flags, nullptr, &path);
    // The returned buffer is freed however the call went; a failed lookup gives an empty string.
    std::string folder = SUCCEEDED(result) ? win32::Utf8(path) : std::string();
    CoTaskMemFree(path);
    return folder;
}

// An empty path is false without touching the file system; any error counts as not a folder.
bool IsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(win32::PathOf(path), error);
}

// `path` lies inside `folder` (compared without letter case, as Windows names are).
bool IsInside(const std::string& path, const std::string& folder) {
    // The path must be longer than the folder plus one separator, e.g. folder "C:\Users\A" (10
    // bytes) needs a path of at least 12 bytes, so the folder itself, with or without a trailing
    // separator, is not inside.
    if (folder.empty() || path.size() <= folder.size() + 1) {
        return false;
    }
    // Only the path's prefix of the folder's byte length is compared; the separator check that
    // follows stops "C:\Users\Ann" passing for "C:\Users\A".
    const std::wstring widePath = win32::Wide(path.substr(0, folder.size()));
    const std::wstring wideFolder = win32::Wide(folder);
    // The TRUE argument makes the ordinal comparison ignore letter case.
    return CompareStringOrdinal(widePath.c_str(), -1, wideFolder.c_str(), -1, TRUE) == CSTR_EQUAL &&
           (path[folder.size()] == '\\' || path[folder.size()] == '/');
}

} // namespace

std::string SpecialFolderPath(int id) {
    // The lookup does not require the folder to exist, so existence is checked here and a missing
    // folder gives an empty string.
    std::string path = KnownFolder(id, KF_FLAG_DONT_VERIFY);
    return IsFolder(path) ? path : std::string();
}

// The returned place may not exist yet.
std::string SpecialFolderPlace(int id) {
    return KnownFolder(id, KF_FLAG_DONT_VERIFY);
}

bool MakeSpecialFolder(int id) {
    const std::string place = SpecialFolderPlace(id);
    if (place.empty()) {
        return false;
    }
    // An existing folder is success even outside the profile.
    if (IsFolder(place)) {
        return true;
    }
    // Only the user's own folders are made; a system folder is the administrator's.
    if (!IsInside(place, KnownFolder(sf::Profile, KF_FLAG_DONT_VERIFY))) {
        return false;
    }
    // The shell is asked to create the folder; success needs both a returned path and a folder at
    // the place afterwards.
    return !KnownFolder(id, KF_FLAG_CREATE).empty() && IsFolder(place);
}

// Tokens resolve to places, so text naming a folder not yet made still expands.
std::string ExpandFolderToken(const std::string& text) {
    return ExpandFolderToken(text, SpecialFolderPlace);
}

} // namespace carvelle
