/*
 * Replaces the MAINICON icon group in a Windows executable's resources with the images of an .ico
 * file. The icon file is read and checked first. PlanMainIcon then reads the PE image, its
 * resource section and its resource tree, ReplaceIconGroup rewrites the tree, and
 * PlaceResourceSection turns the tree into a PeEdit that ReplaceExecutable applies. In the tree, a
 * type node holds names, a name node holds languages, and the language nodes carry the data.
 */
#include "main_icon.h"

#include "graphics/byte_view.h"
#include "resource_error.h"
#include "resource_placement.h"

#include <algorithm>

namespace carvelle {

namespace {

// An .ico file has a 6-byte header with the image count at offset 4, then 16-byte entries with the
// size at +8 and the offset at +12. A group entry is 14 bytes: 12 bytes shared with the .ico entry
// plus a 2-byte icon id.
constexpr std::size_t kIconHeaderSize = 6;
constexpr std::size_t kIconEntrySize = 16;
constexpr std::size_t kGroupEntrySize = 14;
constexpr std::size_t kSharedEntryBytes = 12;
constexpr std::uint16_t kEnglishUs = 1033;

ResourceNode* Child(std::vector<ResourceNode>& nodes, const ResourceKey& key) {
    const auto found = std::find_if(nodes.begin(), nodes.end(), [&](const ResourceNode& node) {
        return node.Key.Matches(key);
    });
    return found == nodes.end() ? nullptr : &*found;
}

// Drops the first language of type/name, and then the name and the type when left empty.
void RemoveFirstLanguage(ResourceTree& tree, const ResourceKey& typeKey,
                         const ResourceKey& nameKey) {
    ResourceNode* type = Child(tree.Types, typeKey);
    ResourceNode* name = type ? Child(type->Children, nameKey) : nullptr;
    if (!name || name->Children.empty()) {
        return;
    }
    // Only the first language is removed; any other languages of the same name remain.
    name->Children.erase(name->Children.begin());
    const auto empty = [](const ResourceNode& node) { return node.Children.empty(); };
    // Removes every name under this type that has no languages left, then every type that has no
    // names left, not only the nodes just emptied.
    std::erase_if(type->Children, empty);
    std::erase_if(tree.Types, empty);
}

void Add(ResourceTree& tree, const ResourceKey& type, const ResourceKey& name,
         std::vector<std::uint8_t> data) {
    // Walks type, name and language 1033 through ResourceChild and puts the data on the language
    // node with code page 0.
    ResourceNode& language =
        ResourceChild(ResourceChild(ResourceChild(tree.Types, type).Children, name).Children,
                      ResourceKey::Number(kEnglishUs));
    language.Data = std::move(data);
    language.CodePage = 0;
}

} // namespace

bool IsValidIconFile(std::span<const std::uint8_t> data) {
    const ByteView view(data);
    const std::size_t count = view.U16(4);
    // An icon needs at least one entry and room for every entry header: 3 images need 6 + 3 * 16 =
    // 54 bytes.
    if (data.size() < kIconHeaderSize || (data[0] == 'M' && data[1] == 'Z') || count == 0 ||
        data.size() < kIconHeaderSize + count * kIconEntrySize) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kIconHeaderSize + i * kIconEntrySize;
        // Offset plus size is added in 64 bits, so a wrapped 32-bit sum cannot pass the bound.
        const std::uint64_t end = std::uint64_t{view.U32(at + 8)} + view.U32(at + 12);
        if (end > 0xFFFFFFFFu || end > data.size()) {
            return false;
        }
    }
    return true;
}

void CheckIconBounds(std::span<const std::uint8_t> icon) {
    const ByteView view(icon);
    const std::size_t count = view.U16(4);
    if (count > kMostIconImages) {
        throw ResourceUpdateError("Icon file has more than 256 images (1)");
    }
    // Entries may point at the same bytes; each becomes an icon of its own in the executable.
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Sizes are added per entry, not per distinct range, because each entry is copied on its
        // own.
        total += view.U32(kIconHeaderSize + i * kIconEntrySize + 8);
    }
    if (total > kLargestIconFile) {
        throw ResourceUpdateError("Icon file's images add up to more than 1 MiB (2)");
    }
}

void ReplaceIconGroup(ResourceTree& tree, std::span<const std::uint8_t> icon) {
    CheckIconBounds(icon);
    const ResourceKey groupType = ResourceKey::Number(kIconGroupResource);
    const ResourceKey iconType = ResourceKey::Number(kIconResource);
    ResourceNode* groups = Child(tree.Types, groupType);
    if (!groups) {
        throw ResourceUpdateError("Can't find resource (1)");
    }
    ResourceNode* group = Child(groups->Children, ResourceKey::Text("MAINICON"));
    if (!group) {
        throw ResourceUpdateError("Can't find resource (2)");
    }
    if (group->Children.empty()) {
        throw ResourceUpdateError("Can't find resource (3).");
    }
    // The key and data are copied before RemoveFirstLanguage can erase the node that group points
    // at.
    const ResourceKey groupName = group->Key;
    const std::vector<std::uint8_t> old = group->Children.front().Data;
    const ByteView oldView(old);
    const std::size_t oldCount = oldView.U16(4);
    // The old group must hold every entry its count claims, because its ids are read next.
    if (!oldView.Has(0, kIconHeaderSize + oldCount * kGroupEntrySize)) {
        throw ResourceUpdateError("Invalid icon group (1)");
    }

    RemoveFirstLanguage(tree, groupType, groupName);
    // Each icon the old group names loses its first language; the id is in the last two bytes of
    // each 14-byte entry.
    for (std::size_t k = 0; k < oldCount; ++k) {
        const std::uint16_t id = oldView.U16(kIconHeaderSize + k * kGroupEntrySize + 12);
        RemoveFirstLanguage(tree, iconType, ResourceKey::Number(id));
    }

    const ByteView iconView(icon);
    const std::size_t count = iconView.U16(4);
    // The new group keeps the first four bytes of the old header and writes the new count
    // little-endian. Two bytes are enough because CheckIconBounds caps the count at 256.
    std::vector<std::uint8_t> newGroup(old.begin(), old.begin() + 4);
    newGroup.push_back(static_cast<std::uint8_t>(count));
    newGroup.push_back(static_cast<std::uint8_t>(count >> 8));
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t entry = kIconHeaderSize + k * kIconEntrySize;
        const auto shared = iconView.Bytes(entry, kSharedEntryBytes);
        newGroup.insert(newGroup.end(), shared.begin(), shared.end());
        // Icons are renumbered 1..N: three images give ids 1, 2 and 3 and a group of 6 + 3 * 14 =
        // 48 bytes.
        const auto id = static_cast<std::uint16_t>(k + 1);
        newGroup.push_back(static_cast<std::uint8_t>(id));
        newGroup.push_back(static_cast<std::uint8_t>(id >> 8));
        // Each image is copied from its entry's offset and size, so entries that point at the same
        // bytes become separate copies.
        const auto image = iconView.Bytes(iconView.U32(entry + 12), iconView.U32(entry + 8));
        Add(tree, iconType, ResourceKey::Number(id), {image.begin(), image.end()});
    }
    Add(tree, groupType, groupName, std::move(newGroup));
}

PeEdit PlanMainIcon(TFile& executable, std::span<const std::uint8_t> icon) {
    const PeImage image = ReadPeImage(executable);
    const ResourceSection resources = ReadResourceSection(executable, image);
    ResourceTree tree = ReadResourceTree(resources);
    ReplaceIconGroup(tree, icon);
    return PlaceResourceSection(executable, image, resources, tree);
}

std::vector<std::uint8_t> ReadIconFileForStamping(const std::filesystem::path& iconFile) {
    std::vector<std::uint8_t> icon;
    {
        TFile file(iconFile, TFile::OpenExisting, TFile::AccessRead, TFile::ShareRead);
        if (file.Size() > kLargestIconFile) {
            throw ResourceUpdateError("Icon file is too large");
        }
        // The size is checked before ReadBlock, and the file closes at the end of this block,
        // before the bytes are validated.
        icon = file.ReadBlock(file.Size());
    }
    if (!IsValidIconFile(icon)) {
        throw ResourceUpdateError("Icon file is invalid");
    }
    CheckIconBounds(icon);
    return icon;
}

void ReplaceMainIcon(const std::filesystem::path& executable,
                     const std::filesystem::path& iconFile) {
    // The icon is read and checked before the executable is opened. The executable is opened
    // read-only without sharing, and ReplaceExecutable receives the open file, the edit and the
    // path.
    const std::vector<std::uint8_t> icon = ReadIconFileForStamping(iconFile);
    TFile file(executable, TFile::OpenExisting, TFile::AccessRead, TFile::ShareNone);
    const PeEdit edit = PlanMainIcon(file, icon);
    ReplaceExecutable(file, edit, executable);
}

} // namespace carvelle
