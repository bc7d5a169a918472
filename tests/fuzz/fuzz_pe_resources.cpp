// Arbitrary bytes as an executable: the resource lookup, the version texts (also from an ELF
// section), the resource tree rebuilt and read again, and the main icon replaced.
#include "executable/elf_section.h"
#include "executable/main_icon.h"
#include "executable/pe_writer.h"
#include "executable/resource_directory.h"
#include "executable/resource_error.h"
#include "executable/version_block.h"
#include "executable/version_strings.h"
#include "fuzz_support.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace carvelle;

bool SameNodes(const std::vector<ResourceNode>& a, const std::vector<ResourceNode>& b);

// Equal when the four header fields of the two resource directories match; the directories' own
// entries are compared by SameNodes.
bool SameInfo(const ResourceDirectoryInfo& a, const ResourceDirectoryInfo& b) {
    return a.Characteristics == b.Characteristics && a.TimeDateStamp == b.TimeDateStamp &&
           a.MajorVersion == b.MajorVersion && a.MinorVersion == b.MinorVersion;
}

// Compares two node lists position by position, recursing into Children, so any reordered, missing
// or extra entry at any depth counts as a difference.
bool SameNodes(const std::vector<ResourceNode>& a, const std::vector<ResourceNode>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Key.Name != b[i].Key.Name || a[i].Key.Id != b[i].Key.Id ||
            !SameInfo(a[i].Info, b[i].Info) || a[i].CodePage != b[i].CodePage ||
            a[i].Data != b[i].Data || !SameNodes(a[i].Children, b[i].Children)) {
            return false;
        }
    }
    return true;
}

// Runs `read`, which may refuse the bytes only with the stamping's own errors.
template <typename Read> void Refusable(Read read) {
    // Any other exception escapes, reaches std::terminate and stops the run, so the fuzzer reports
    // it as a crash.
    try {
        read();
    } catch (const ResourceUpdateError&) {
    } catch (const EFileError&) {
    }
}

// One 16x16 image of eight bytes.
const std::vector<std::uint8_t> kIcon = {0, 0, 1, 0,  1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 8,
                                         0, 0, 0, 22, 0, 0, 0,  1,  2, 3, 4, 5, 6,  7, 8};

// Takes the raw version resource (type kVersionResource, name 1), finds its CompanyName text under
// the fixed path, stamps that text and checks the stamp in place.
void CheckVersionBlock(TFile& file) {
    const auto found =
        FindResourceData(file, ResourceKey::Number(kVersionResource), ResourceKey::Number(1));
    file.Seek(found.Position);
    std::vector<std::uint8_t> data = file.ReadBlock(found.Size);
    constexpr std::array<std::string_view, 4> path{"VS_VERSION_INFO", "StringFileInfo", "040904E4",
                                                   "CompanyName"};
    if (const auto text = FindVersionNode(data, path)) {
        // The text holds Characters two-byte units starting at Offset, so it must end within the
        // block.
        fuzz::Require(text->Offset + text->Characters * 2 <= data.size(),
                      "a version text past its data");
        const auto before = data.size();
        // The new text is three characters longer than the slot: for a slot of 5, the 8 x's must
        // be cut to 5, as the check below requires.
        OverwriteVersionText(data, *text, std::string(text->Characters + 3, 'x'));
        fuzz::Require(data.size() == before, "stamping changed the block's size");
        fuzz::Require(VersionTextValue(data, *FindVersionNode(data, path)) ==
                          std::string(text->Characters, 'x'),
                      "a stamped text does not read back");
    }
}

// Parses the image and its resource section, rebuilds the section bytes from the parsed tree at
// the same RVA, parses again and requires the same tree.
void CheckTreeRoundTrip(TFile& file) {
    const PeImage image = ReadPeImage(file);
    const ResourceSection resources = ReadResourceSection(file, image);
    const ResourceTree tree = ReadResourceTree(resources);
    ResourceSection rebuilt = resources;
    rebuilt.Bytes = BuildResourceSection(tree, resources.Rva);
    const ResourceTree again = ReadResourceTree(rebuilt);
    fuzz::Require(SameInfo(tree.Info, again.Info) && SameNodes(tree.Types, again.Types),
                  "a rebuilt resource tree reads differently");
}

// Replaces the MAINICON group with kIcon, writes the whole edited file to memory and reads the
// result back through a second stream.
void CheckMainIcon(TFile& file) {
    VersionStrings old;
    const bool hadVersion = ReadVersionStrings(file, old);
    const PeEdit edit = PlanMainIcon(file, kIcon);
    MemoryStream out;
    WriteEditedExecutable(file, edit, out);
    MemoryStream stamped(out.Bytes());
    TFile result(stamped);
    const auto group = FindResourceData(result, ResourceKey::Number(kIconGroupResource),
                                        ResourceKey::Text("MAINICON"));
    // A 6-byte group header plus one 14-byte entry for the single image in kIcon.
    fuzz::Require(group.Size == 6 + 14, "the new icon group has the wrong size");
    VersionStrings now;
    fuzz::Require(
        ReadVersionStrings(result, now) == hadVersion && now.CompanyName == old.CompanyName &&
            now.FileDescription == old.FileDescription && now.LegalCopyright == old.LegalCopyright,
        "the icon changed the version texts");
    if (edit.CheckSumAt) {
        PeCheckSum sum(*edit.CheckSumAt);
        sum.Add(out.Bytes());
        const auto& bytes = out.Bytes();
        const std::size_t at = static_cast<std::size_t>(*edit.CheckSumAt);
        // Little-endian read; the top byte is widened first, since shifting a promoted int by 24
        // overflows when its high bit is set.
        const std::uint32_t stored = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                     static_cast<std::uint32_t>(bytes[at + 3]) << 24;
        fuzz::Require(stored == sum.Value(), "the checksum does not hold");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace carvelle;
    const std::vector<std::uint8_t> bytes(data, data + size);
    MemoryStream stream(bytes);
    TFile file(stream);

    VersionStrings strings;
    // Its result is ignored: reading only has to return without throwing, because it runs outside
    // Refusable.
    ReadVersionStrings(file, strings);
    // The Linux player's version block lies in a section that must lie inside the file.
    if (const auto section = FindElfSection(file, kVersionSectionName)) {
        // Written as Size <= size - Offset after checking Offset, so Offset + Size cannot wrap:
        // Offset 16 with Size near the type's maximum would otherwise pass.
        fuzz::Require(section->Offset <= size && section->Size <= size - section->Offset,
                      "an ELF section past the end of the file");
    }
    // Each check runs separately, so a refusal in one still lets the later ones run on the same
    // file.
    Refusable([&] { CheckVersionBlock(file); });
    Refusable([&] {
        FindResourceData(file, ResourceKey::Number(kIconGroupResource),
                         ResourceKey::Text("MAINICON"));
    });
    Refusable([&] { CheckTreeRoundTrip(file); });
    Refusable([&] { CheckMainIcon(file); });
    return 0;
}
