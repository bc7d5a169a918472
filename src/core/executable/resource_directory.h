#pragma once

#include "pe_image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace carvelle {

// A resource type, name or language: a number, or a UTF-16 name when Name is not empty.
struct ResourceKey {
    std::u16string Name;
    std::uint16_t Id = 0;

    static ResourceKey Number(std::uint16_t id) { return ResourceKey{{}, id}; }
    static ResourceKey Text(const std::string& ascii);
    bool IsName() const { return !Name.empty(); }
    // Names match ignoring the case of a-z, as resource names are looked up.
    bool Matches(const ResourceKey& other) const;
};

inline constexpr std::uint16_t kIconResource = 3;
inline constexpr std::uint16_t kIconGroupResource = 14;
inline constexpr std::uint16_t kVersionResource = 16;

struct ResourceLocation {
    std::uint64_t Position = 0; // in the file
    std::uint32_t Size = 0;
};

// The first language of resource type/name: "Can't find resource (1)" / "(2)" / "(3)." when
// the type, the name or a language with data is missing, "Invalid resource (1)" / "(2)" when
// the data lies outside the resource section.
ResourceLocation FindResourceData(const ResourceSection& resources, const ResourceKey& type,
                                  const ResourceKey& name);
// The same, reading the executable's headers and resource section first.
ResourceLocation FindResourceData(TFile& file, const ResourceKey& type, const ResourceKey& name);

// The whole resource tree, for rewriting it: type, name and language directories, with the
// data of every language copied out.
struct ResourceDirectoryInfo {
    std::uint32_t Characteristics = 0;
    std::uint32_t TimeDateStamp = 0;
    std::uint16_t MajorVersion = 0;
    std::uint16_t MinorVersion = 0;
};

struct ResourceNode {
    ResourceKey Key;
    ResourceDirectoryInfo Info;         // of the directory below a type or a name
    std::vector<ResourceNode> Children; // names of a type, languages of a name
    std::uint32_t CodePage = 0;         // of a language
    std::vector<std::uint8_t> Data;     // of a language
};

struct ResourceTree {
    ResourceDirectoryInfo Info;
    std::vector<ResourceNode> Types;
};

// "Invalid resource directory (1)" when the tree is not three levels of directories over data
// entries inside the section, "(2)" when its data adds up to more than the section holds.
ResourceTree ReadResourceTree(const ResourceSection& resources);

// Finds or adds the child of `parent` with this key, keeping entries in directory order.
ResourceNode& ResourceChild(std::vector<ResourceNode>& parent, const ResourceKey& key);

// The bytes of a resource section for this tree when loaded at `rva`.
std::vector<std::uint8_t> BuildResourceSection(const ResourceTree& tree, std::uint32_t rva);

} // namespace carvelle
