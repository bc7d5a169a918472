/*
 * Locates a version resource block in one of two places. In an ELF file it is the raw contents of
 * a named section; in a PE file it is the resource with type kVersionResource and id 1. Reading
 * walks the 040904E4 string table and fills VersionStrings with trimmed texts. Planning overwrites
 * three texts in a copy of the block and emits a single piece of the same size at the block's file
 * position, so nothing else in the file moves. UpdateVersionStrings plans and replaces the file in
 * one call.
 */
#include "version_strings.h"

#include "elf_section.h"
#include "pe_writer.h"
#include "resource_directory.h"
#include "resource_error.h"
#include "version_block.h"

#include <array>
#include <string_view>

namespace carvelle {

namespace {

constexpr std::uint16_t kVersionId = 1;

// The path below the root: VS_VERSION_INFO, StringFileInfo, 040904E4, key.
std::array<std::string_view, 4> KeyPath(std::string_view key) {
    return {"VS_VERSION_INFO", "StringFileInfo", "040904E4", key};
}

std::string Trimmed(const std::string& text) {
    // Every byte up to 0x20 counts as blank, control characters included. The unsigned cast keeps
    // bytes of 0x80 and above from counting.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && blank(text[first])) {
        ++first;
    }
    while (last > first && blank(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

struct VersionResource {
    PeImage Image;
    ResourceLocation Location;
    std::vector<std::uint8_t> Data;
    bool Elf = false;
};

VersionResource ReadVersionResource(TFile& file) {
    VersionResource version;
    if (IsElfFile(file)) {
        const auto section = FindElfSection(file, kVersionSectionName);
        if (!section) {
            throw ResourceUpdateError("No resources (1)");
        }
        // Sections over 1 MiB are refused before anything is read, which also keeps the size
        // within the 32-bit Location.Size.
        if (section->Size > (1u << 20)) {
            throw ResourceUpdateError("Invalid resource (2)");
        }
        version.Elf = true;
        version.Location.Position = section->Offset;
        version.Location.Size = static_cast<std::uint32_t>(section->Size);
        file.Seek(section->Offset);
        version.Data = file.ReadBlock(section->Size);
        return version;
    }
    version.Image = ReadPeImage(file);
    const ResourceSection resources = ReadResourceSection(file, version.Image);
    version.Location = FindResourceData(resources, ResourceKey::Number(kVersionResource),
                                        ResourceKey::Number(kVersionId));
    // Location.Position is a file offset, so subtracting the section's file offset turns it into
    // an index into resources.Bytes.
    const auto start =
        resources.Bytes.begin() +
        static_cast<std::ptrdiff_t>(version.Location.Position - resources.FileOffset);
    version.Data.assign(start, start + version.Location.Size);
    return version;
}

} // namespace

bool ReadVersionStrings(TFile& executable, VersionStrings& strings) {
    // Cleared first, so every false return leaves all the texts empty.
    strings = {};
    VersionResource version;
    try {
        version = ReadVersionResource(executable);
    } catch (const ResourceUpdateError&) {
        return false;
    } catch (const EFileError&) {
        return false;
    }
    const std::array<std::string_view, 1> root{"VS_VERSION_INFO"};
    // A block without a readable root node means no version information. A root whose individual
    // keys are missing still returns true, with those texts left empty.
    if (!FindVersionNode(version.Data, root)) {
        return false;
    }
    const auto read = [&](std::string_view key, std::string& text) {
        const auto path = KeyPath(key);
        if (const auto found = FindVersionNode(version.Data, path)) {
            text = Trimmed(VersionTextValue(version.Data, *found));
        }
    };
    read("FileDescription", strings.FileDescription);
    read("CompanyName", strings.CompanyName);
    read("LegalCopyright", strings.LegalCopyright);
    read("FileVersion", strings.FileVersion);
    return true;
}

bool ReadVersionStrings(const std::filesystem::path& executable, VersionStrings& strings) {
    strings = {};
    try {
        TFile file(executable, TFile::OpenExisting, TFile::AccessRead, TFile::ShareRead);
        return ReadVersionStrings(file, strings);
    } catch (const EFileError&) {
        return false;
    }
}

std::string ReadFileVersion(const std::filesystem::path& executable) {
    VersionStrings strings;
    ReadVersionStrings(executable, strings);
    return strings.FileVersion;
}

PeEdit PlanVersionStrings(TFile& executable, const std::string& companyName,
                          const std::string& fileDescription, const std::string& legalCopyright) {
    VersionResource version = ReadVersionResource(executable);
    const std::pair<std::string_view, const std::string*> texts[] = {
        {"CompanyName", &companyName},
        {"FileDescription", &fileDescription},
        {"LegalCopyright", &legalCopyright}};
    for (const auto& [key, text] : texts) {
        const auto path = KeyPath(key);
        const auto found = FindVersionNode(version.Data, path);
        if (!found) {
            // Every key is looked up before the block is written out, so a missing text refuses
            // the whole plan and the file gets no partial edit.
            throw ResourceUpdateError("Unexpected version resource format (1)");
        }
        OverwriteVersionText(version.Data, *found, *text);
    }
    // The block keeps its size, so the new texts go straight over the old ones.
    PeEdit edit;
    // A single piece with the block's original position and size, carrying the overwritten copy.
    edit.Pieces.push_back({version.Location.Position, version.Location.Size, version.Data});
    // A checksum the linker wrote stays valid; a file without one keeps none. An ELF file
    // has none.
    if (!version.Elf && version.Image.CheckSum != 0) {
        edit.CheckSumAt = version.Image.OptionalHeaderOffset + PeImage::kCheckSumField;
    }
    return edit;
}

void UpdateVersionStrings(const std::filesystem::path& executable, const std::string& companyName,
                          const std::string& fileDescription, const std::string& legalCopyright) {
    // Opened with no sharing, so no other process can change the file between planning and
    // replacing.
    TFile file(executable, TFile::OpenExisting, TFile::AccessRead, TFile::ShareNone);
    const PeEdit edit = PlanVersionStrings(file, companyName, fileDescription, legalCopyright);
    ReplaceExecutable(file, edit, executable);
}

} // namespace carvelle
