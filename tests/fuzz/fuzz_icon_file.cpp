// Arbitrary bytes as an icon file picked for the main icon: checked, then put into a small
// resource tree that is built and read back.
#include "executable/main_icon.h"
#include "executable/resource_directory.h"
#include "executable/resource_error.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace carvelle;
    const std::span<const std::uint8_t> icon(data, size);
    if (!IsValidIconFile(icon)) {
        return 0;
    }
    try {
        CheckIconBounds(icon);
    } catch (const ResourceUpdateError&) {
        return 0; // too many images, or aliased ones adding up past the limit
    }
    const std::size_t count = static_cast<std::size_t>(data[4] | data[5] << 8);

    // A tree with a one-image MAINICON group, as a linker writes it.
    ResourceTree tree;
    auto& group =
        ResourceChild(ResourceChild(tree.Types, ResourceKey::Number(kIconGroupResource)).Children,
                      ResourceKey::Text("MAINICON"));
    ResourceChild(group.Children, ResourceKey::Number(1033)).Data = {
        0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 8, 0, 0, 0, 1, 0};
    ResourceChild(
        ResourceChild(ResourceChild(tree.Types, ResourceKey::Number(kIconResource)).Children,
                      ResourceKey::Number(1))
            .Children,
        ResourceKey::Number(1033))
        .Data = {1, 2, 3, 4, 5, 6, 7, 8};
    ReplaceIconGroup(tree, icon);

    ResourceSection section;
    section.Rva = 0x1000;
    section.Bytes = BuildResourceSection(tree, section.Rva);
    const ResourceTree again = ReadResourceTree(section);
    const auto found = FindResourceData(section, ResourceKey::Number(kIconGroupResource),
                                        ResourceKey::Text("MAINICON"));
    fuzz::Require(found.Size == 6 + 14 * count, "the group does not list every image");
    std::size_t icons = 0;
    for (const auto& type : again.Types) {
        if (!type.Key.IsName() && type.Key.Id == kIconResource) {
            icons = type.Children.size();
        }
    }
    fuzz::Require(icons == count, "not one icon resource per image");
    return 0;
}
