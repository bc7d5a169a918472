#pragma once

// The layouts of the project file's records, written once as sequences of named field calls
// (see objects/record_fields.h): the same sequence reads, writes and describes each of them.

#include "common/error_codes.h"
#include "objects/record_io.h"
#include "project_model.h"

#include <cstdint>

namespace carvelle::fields {

// Smallest stored sizes, for refusing counts that cannot fit in what remains.
inline constexpr std::uint64_t kMinInstallerSize = 7 * 4 + 4 + 4 + 3;
inline constexpr std::uint64_t kMinPageEntrySize = 4 + 1 + 4;

// Stands where older files have the page count; the settings block follows it.
inline constexpr std::int32_t kSettingsMarker = -1;

template <typename IO, typename Installer> bool InstallerFields(IO& io, Installer& w) {
    return Record<IO>(ErrorCode::InstallerWrite, ErrorCode::InstallerRead, [&] {
        return io.String("Executable", w.Executable) && io.String("Parameters", w.Parameters) &&
               io.String("StartFolder", w.StartFolder) && io.Bool("Wait", w.Wait) &&
               io.I32("When", w.When) && io.String("FileType", w.FileType) &&
               io.String("ReservedText", w.ReservedText) &&
               io.I32("ReservedValue", w.ReservedValue) && io.Bool("Prompt", w.Prompt) &&
               io.String("PromptCaption", w.PromptCaption) &&
               io.String("PromptMessage", w.PromptMessage) && io.Bool("AllowSkip", w.AllowSkip);
    });
}

// Fields 1-23: everything of the settings block but the installers.
template <typename IO, typename Settings> bool SettingsFields(IO& io, Settings& s) {
    auto& h = s.Hint;
    return io.String("Title", s.Title) && io.I32("Style", s.Style) &&
           io.String("TabSheets", s.TabSheets) && io.Font("TabFont", s.TabFont) &&
           io.Bool("ShowSheetIcons", s.ShowSheetIcons) && io.I32("IconSize", s.IconSize) &&
           io.Bool("UseCustomizedHint", h.UseCustomizedHint) && io.U8("Direction", h.Direction) &&
           io.Font("HintFont", h.HintFont) && io.Colour("Color", h.Color) &&
           io.I32("ShowPause", h.ShowPause) && io.I32("HidePause", h.HidePause) &&
           io.Colour("BorderColor", h.BorderColor) && io.Colour("ShadowColor", h.ShadowColor) &&
           io.I32("BackStyle", h.BackStyle) && io.Colour("GradientColor", h.GradientColor) &&
           io.Picture("BackImage", h.BackImage) && io.I32("ShadowOffset", h.ShadowOffset) &&
           io.Bool("RequireAdministrator", s.RequireAdministrator) &&
           io.Bytes("ReservedBytes", s.ReservedBytes) &&
           io.String("AdministratorMessage", s.AdministratorMessage) &&
           io.String("ReservedText1", s.ReservedText1) &&
           io.String("ReservedText2", s.ReservedText2);
}

// The settings block with its installer list; described as "Settings" and "Installers".
template <typename IO, typename Settings> bool SettingsBlockFields(IO& io, Settings& s) {
    return Record<IO>(ErrorCode::SettingsWrite, ErrorCode::SettingsRead, [&] {
        return io.Object("Settings", [&] { return SettingsFields(io, s); }) &&
               io.List("Installers", s.Installers, kMinInstallerSize,
                       [&](auto& installer) { return InstallerFields(io, installer); });
    });
}

template <typename IO, typename Entry> bool PageEntryFields(IO& io, Entry& e) {
    if (!(io.String("Name", e.Name) && io.U8("Kind", e.Kind) && io.I32("Position", e.Position))) {
        return false;
    }
    if constexpr (IO::kReading) {
        e.SavedName = e.Name;
        e.Modified = false;
    }
    return true;
}

// Marker, settings block, page count and entries; the trailing byte is the caller's.
template <typename IO, typename Header> bool ProjectHeaderFields(IO& io, Header& header) {
    return Record<IO>(ErrorCode::PageListWrite, ErrorCode::PageListRead, [&] {
        const auto entry = [&](auto& page) { return PageEntryFields(io, page); };
        if constexpr (IO::kReading) {
            std::int32_t marker = 0;
            io.I32("", marker);
            if (marker != kSettingsMarker) {
                // An older file: no settings block, the marker is the page count.
                header.Settings.ResetKeepingInstallers();
                return io.Entries("Pages", header.Pages, marker, kMinPageEntrySize, entry);
            }
        } else {
            io.Marker(kSettingsMarker);
        }
        return SettingsBlockFields(io, header.Settings) &&
               io.List("Pages", header.Pages, kMinPageEntrySize, entry);
    });
}

} // namespace carvelle::fields
