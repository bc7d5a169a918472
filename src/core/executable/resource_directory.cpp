/*
 * Parses and rebuilds the three-level directory (type, name, language) of a PE resource section.
 * ReadDirectory decodes one table with bounds checks and a shared entry budget; FindResourceData
 * walks type, name and first numbered language to a file position, while ReadResourceTree copies
 * the whole tree out with its data. ResourceChild inserts nodes in directory order, and
 * SectionBuilder serialises a tree back into section bytes whose data RVAs start from the given
 * rva.
 */
#include "resource_directory.h"

#include "graphics/byte_view.h"
#include "resource_error.h"

#include <algorithm>

namespace carvelle {

namespace {

// In an entry's name field the top bit marks a name offset; in its target field, a subdirectory.
constexpr std::uint32_t kHighBit = 0x80000000u;
// A directory table is 16 bytes with the named count at 12 and the numbered count at 14, followed
// by 8-byte entries; a data entry holds RVA, size, code page and a reserved word.
constexpr std::size_t kDirectorySize = 16;
constexpr std::size_t kEntrySize = 8;
constexpr std::size_t kDataEntrySize = 16;
constexpr std::size_t kDataAlignment = 8;

// Only a-z are folded; every other character compares by its code.
char16_t UpperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// Named entries come first, ordered by name; numbered ones follow in ascending order.
bool Before(const ResourceKey& a, const ResourceKey& b) {
    if (a.IsName() != b.IsName()) {
        return a.IsName();
    }
    if (!a.IsName()) {
        return a.Id < b.Id;
    }
    // Case-insensitive and shorter-first on a common prefix: "AB" sorts before "abc".
    return std::lexicographical_compare(
        a.Name.begin(), a.Name.end(), b.Name.begin(), b.Name.end(),
        [](char16_t x, char16_t y) { return UpperAscii(x) < UpperAscii(y); });
}

struct DirectoryEntry {
    ResourceKey Key;
    bool Subdirectory = false;
    std::uint32_t Offset = 0;
};

[[noreturn]] void Damaged() {
    throw ResourceUpdateError("Invalid resource directory (1)");
}

// Reads one directory table. `entriesLeft` bounds the entries of the whole walk: entries of a
// sound tree never share bytes, so a section holds at most size / 8 of them.
std::vector<DirectoryEntry> ReadDirectory(const ByteView& view, std::uint32_t offset,
                                          std::size_t& entriesLeft,
                                          ResourceDirectoryInfo* info = nullptr) {
    if (!view.Has(offset, kDirectorySize)) {
        Damaged();
    }
    // Named entries occupy the first `named` slots of the table, so index i < named is a name.
    const std::size_t named = view.U16(offset + 12);
    const std::size_t count = named + view.U16(offset + 14);
    // Each table spends its entries from the walk's budget; a 4096-byte section allows 512 entries
    // in all, so a tree whose offsets loop back on themselves runs out and is refused.
    if (count > entriesLeft || !view.Has(offset + kDirectorySize, count * kEntrySize)) {
        Damaged();
    }
    entriesLeft -= count;
    if (info) {
        *info = {view.U32(offset), view.U32(offset + 4), view.U16(offset + 8),
                 view.U16(offset + 10)};
    }
    std::vector<DirectoryEntry> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = offset + kDirectorySize + i * kEntrySize;
        const std::uint32_t nameField = view.U32(at);
        const std::uint32_t target = view.U32(at + 4);
        DirectoryEntry& entry = entries[i];
        // The low 31 bits are an offset from the start of the section.
        entry.Subdirectory = (target & kHighBit) != 0;
        entry.Offset = target & ~kHighBit;
        if (i >= named) {
            // Only the low 16 bits of a numbered entry's field are kept as its id.
            entry.Key.Id = static_cast<std::uint16_t>(nameField);
            continue;
        }
        // The name is a 16-bit length in UTF-16 units followed by the characters; an empty name is
        // refused, since an empty Name would read as a number.
        const std::size_t text = nameField & ~kHighBit;
        const std::size_t length = view.U16(text);
        if (!(nameField & kHighBit) || length == 0 || !view.Has(text + 2, length * 2)) {
            Damaged();
        }
        for (std::size_t k = 0; k < length; ++k) {
            entry.Key.Name += static_cast<char16_t>(view.U16(text + 2 + k * 2));
        }
    }
    return entries;
}

// The first entry with this key that leads to a directory, else the given refusal.
DirectoryEntry Lookup(const std::vector<DirectoryEntry>& entries, const ResourceKey& key,
                      const char* refusal) {
    for (const auto& entry : entries) {
        // Only entries leading to a directory count, so a type or name pointing straight at data
        // is not taken.
        if (entry.Subdirectory && entry.Key.IsName() == key.IsName() && key.Matches(entry.Key)) {
            return entry;
        }
    }
    throw ResourceUpdateError(refusal);
}

// Checks a data entry and gives the data's offset in the section and its size.
std::pair<std::uint32_t, std::uint32_t> DataRange(const ResourceSection& resources,
                                                  std::uint32_t entryOffset) {
    // The entry's RVA is turned into a section offset: with section Rva 0x5000 and entry RVA
    // 0x5230, the data starts at 0x230.
    const ByteView view(resources.Bytes);
    if (!view.Has(entryOffset, kDataEntrySize)) {
        Damaged();
    }
    const std::uint32_t rva = view.U32(entryOffset);
    const std::uint32_t size = view.U32(entryOffset + 4);
    if (rva < resources.Rva) {
        throw ResourceUpdateError("Invalid resource (1)");
    }
    const std::uint64_t start = rva - resources.Rva;
    // start + size is computed in 64 bits, so a huge size cannot wrap past the check.
    if (resources.Bytes.size() < start + size) {
        throw ResourceUpdateError("Invalid resource (2)");
    }
    return {static_cast<std::uint32_t>(start), size};
}

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    Put16(out, at, value & 0xFFFF);
    Put16(out, at + 2, value >> 16);
}

std::size_t AlignUp(std::size_t value, std::size_t alignment) {
    // Rounds up to a multiple: AlignUp(13, 8) is 16.
    return (value + alignment - 1) / alignment * alignment;
}

// Lays out a section: every directory first (the root, the types', then the names'), then the
// data entries, the names, and the data, each piece of data on an 8-byte boundary.
class SectionBuilder {
public:
    SectionBuilder(const ResourceTree& tree, std::uint32_t rva) : tree_(tree), rva_(rva) {}

    std::vector<std::uint8_t> Build() {
        // The root table sits at offset 0, sized for one entry per type; every type table follows
        // it, then every name table.
        std::size_t directories = DirectorySize(tree_.Types.size());
        std::size_t leaves = 0;
        std::size_t names = 0;
        std::size_t data = 0;
        for (const auto& type : tree_.Types) {
            // Type tables are placed in type order right after the root; name tables are placed
            // after all of them.
            typeDirectories_.push_back(directories);
            directories += DirectorySize(type.Children.size());
        }
        for (const auto& type : tree_.Types) {
            names += NameSize(type.Key);
            for (const auto& entry : type.Children) {
                names += NameSize(entry.Key);
                nameDirectories_.push_back(directories);
                directories += DirectorySize(entry.Children.size());
                for (const auto& language : entry.Children) {
                    names += NameSize(language.Key);
                    ++leaves;
                    // Each piece of data takes its size rounded up to 8, matching WriteData's
                    // advance.
                    data += AlignUp(language.Data.size(), kDataAlignment);
                }
            }
        }
        // Example: one type, one name, one unnamed language: root 0 to 24, type table 24 to 48,
        // name table 48 to 72, data entry at 72, no names, so names and data both start at 88.
        dataEntry_ = directories;
        name_ = dataEntry_ + leaves * kDataEntrySize;
        data_ = AlignUp(name_ + names, kDataAlignment);
        // Directory offsets keep their top bit for the subdirectory flag.
        if (data_ + data > ~kHighBit) {
            throw ResourceUpdateError("Unexpected section layout (4)");
        }
        // Zero fill starts every entry count at 0 for WriteEntry and leaves alignment padding and
        // reserved fields zero.
        out_.assign(data_ + data, 0);

        WriteDirectory(0, tree_.Info);
        std::size_t nameIndex = 0;
        for (std::size_t t = 0; t < tree_.Types.size(); ++t) {
            const ResourceNode& type = tree_.Types[t];
            // nameIndex visits nameDirectories_ in the same type-then-name order the sizing pass
            // used.
            WriteEntry(0, t, type.Key, typeDirectories_[t] | kHighBit);
            WriteDirectory(typeDirectories_[t], type.Info);
            for (std::size_t n = 0; n < type.Children.size(); ++n, ++nameIndex) {
                const ResourceNode& entry = type.Children[n];
                const std::size_t directory = nameDirectories_[nameIndex];
                WriteEntry(typeDirectories_[t], n, entry.Key, directory | kHighBit);
                WriteDirectory(directory, entry.Info);
                for (std::size_t l = 0; l < entry.Children.size(); ++l) {
                    // The leaf points at the current dataEntry_ without the top bit; WriteData
                    // then fills that entry and advances, so the two calls must stay in this
                    // order.
                    WriteEntry(directory, l, entry.Children[l].Key, dataEntry_);
                    WriteData(entry.Children[l]);
                }
            }
        }
        return std::move(out_);
    }

private:
    static std::size_t DirectorySize(std::size_t entries) {
        return kDirectorySize + entries * kEntrySize;
    }
    static std::size_t NameSize(const ResourceKey& key) {
        return key.IsName() ? 2 + key.Name.size() * 2 : 0;
    }

    // The entry counts grow as WriteEntry adds entries, names first as the tree keeps them.
    void WriteDirectory(std::size_t at, const ResourceDirectoryInfo& info) {
        Put32(out_, at, info.Characteristics);
        Put32(out_, at + 4, info.TimeDateStamp);
        Put16(out_, at + 8, info.MajorVersion);
        Put16(out_, at + 10, info.MinorVersion);
    }

    void WriteEntry(std::size_t directory, std::size_t index, const ResourceKey& key,
                    std::size_t target) {
        const std::size_t at = directory + kDirectorySize + index * kEntrySize;
        if (key.IsName()) {
            // Names are laid out at the name_ cursor in the order entries are written, each after
            // the previous one.
            Put32(out_, at, static_cast<std::uint32_t>(name_) | kHighBit);
            Put16(out_, name_, static_cast<std::uint32_t>(key.Name.size()));
            for (std::size_t k = 0; k < key.Name.size(); ++k) {
                Put16(out_, name_ + 2 + k * 2, key.Name[k]);
            }
            name_ += NameSize(key);
            // The count is bumped by reading it back, relying on the zero-filled buffer.
            Put16(out_, directory + 12, ByteView(out_).U16(directory + 12) + 1);
        } else {
            Put32(out_, at, key.Id);
            Put16(out_, directory + 14, ByteView(out_).U16(directory + 14) + 1);
        }
        Put32(out_, at + 4, static_cast<std::uint32_t>(target));
    }

    void WriteData(const ResourceNode& language) {
        // The data's RVA is the section's rva plus its offset; the reserved word at +12 stays
        // zero.
        Put32(out_, dataEntry_, rva_ + static_cast<std::uint32_t>(data_));
        Put32(out_, dataEntry_ + 4, static_cast<std::uint32_t>(language.Data.size()));
        Put32(out_, dataEntry_ + 8, language.CodePage);
        std::copy(language.Data.begin(), language.Data.end(), out_.begin() + data_);
        dataEntry_ += kDataEntrySize;
        data_ += AlignUp(language.Data.size(), kDataAlignment);
    }

    const ResourceTree& tree_;
    std::uint32_t rva_;
    std::vector<std::uint8_t> out_;
    std::vector<std::size_t> typeDirectories_;
    std::vector<std::size_t> nameDirectories_;
    std::size_t dataEntry_ = 0;
    std::size_t name_ = 0;
    std::size_t data_ = 0;
};

} // namespace

ResourceKey ResourceKey::Text(const std::string& ascii) {
    ResourceKey key;
    for (const char c : ascii) {
        // Each byte is widened unchanged, so bytes above 0x7F become U+0080 to U+00FF.
        key.Name += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    return key;
}

bool ResourceKey::Matches(const ResourceKey& other) const {
    if (IsName() != other.IsName()) {
        return false;
    }
    if (!IsName()) {
        return Id == other.Id;
    }
    // Both ranges are passed, so names of different length never match.
    return std::equal(Name.begin(), Name.end(), other.Name.begin(), other.Name.end(),
                      [](char16_t a, char16_t b) { return UpperAscii(a) == UpperAscii(b); });
}

ResourceLocation FindResourceData(const ResourceSection& resources, const ResourceKey& type,
                                  const ResourceKey& name) {
    const ByteView view(resources.Bytes);
    // At most one 8-byte entry per 8 bytes of section, shared by all three levels.
    std::size_t entriesLeft = resources.Bytes.size() / kEntrySize;
    const auto typeEntry =
        Lookup(ReadDirectory(view, 0, entriesLeft), type, "Can't find resource (1)");
    const auto& nameEntry =
        Lookup(ReadDirectory(view, typeEntry.Offset, entriesLeft), name, "Can't find resource (2)");
    for (const auto& language : ReadDirectory(view, nameEntry.Offset, entriesLeft)) {
        // The first numbered leaf wins; named languages and subdirectories at this level are
        // skipped.
        if (!language.Key.IsName() && !language.Subdirectory) {
            const auto [start, size] = DataRange(resources, language.Offset);
            // The file position is the section's file offset plus the data's offset in the
            // section.
            return {resources.FileOffset + start, size};
        }
    }
    throw ResourceUpdateError("Can't find resource (3).");
}

ResourceTree ReadResourceTree(const ResourceSection& resources) {
    const ByteView view(resources.Bytes);
    std::size_t entriesLeft = resources.Bytes.size() / kEntrySize;
    // Budget for the total size of copied data, starting at the section size.
    std::uint64_t dataLeft = resources.Bytes.size();
    ResourceTree tree;
    // Exactly three levels: types and names lead to directories, languages to data.
    const auto level = [&](std::uint32_t offset, ResourceDirectoryInfo& info, bool subdirectories) {
        auto entries = ReadDirectory(view, offset, entriesLeft, &info);
        for (const auto& entry : entries) {
            // Types and names must lead to tables and languages to data entries; any mismatch is
            // damage.
            if (entry.Subdirectory != subdirectories) {
                Damaged();
            }
        }
        return entries;
    };
    for (const auto& typeEntry : level(0, tree.Info, true)) {
        // Nodes keep the order read from the file; nothing is re-sorted here.
        ResourceNode& type = tree.Types.emplace_back();
        type.Key = typeEntry.Key;
        for (const auto& nameEntry : level(typeEntry.Offset, type.Info, true)) {
            ResourceNode& name = type.Children.emplace_back();
            name.Key = nameEntry.Key;
            for (const auto& languageEntry : level(nameEntry.Offset, name.Info, false)) {
                ResourceNode& language = name.Children.emplace_back();
                language.Key = languageEntry.Key;
                const auto [start, size] = DataRange(resources, languageEntry.Offset);
                // Data entries of a sound tree never overlap, so their sizes add up to at
                // most the section; aliased ones could make the copy grow without bound.
                if (size > dataLeft) {
                    throw ResourceUpdateError("Invalid resource directory (2)");
                }
                dataLeft -= size;
                // The code page is the third word of the data entry, already bounds-checked by
                // DataRange.
                language.CodePage = view.U32(languageEntry.Offset + 8);
                language.Data.assign(resources.Bytes.begin() + start,
                                     resources.Bytes.begin() + start + size);
            }
        }
    }
    return tree;
}

ResourceNode& ResourceChild(std::vector<ResourceNode>& parent, const ResourceKey& key) {
    for (auto& child : parent) {
        // An existing match is returned wherever it sits, even if the vector is out of order.
        if (child.Key.Matches(key)) {
            return child;
        }
    }
    // The new node goes before the first child that sorts after it, or at the end; the returned
    // reference is invalidated by later inserts into the same vector.
    const auto at = std::find_if(parent.begin(), parent.end(),
                                 [&](const ResourceNode& child) { return Before(key, child.Key); });
    ResourceNode node;
    node.Key = key;
    return *parent.insert(at, std::move(node));
}

std::vector<std::uint8_t> BuildResourceSection(const ResourceTree& tree, std::uint32_t rva) {
    return SectionBuilder(tree, rva).Build();
}

ResourceLocation FindResourceData(TFile& file, const ResourceKey& type, const ResourceKey& name) {
    // Reads the headers and section on every call.
    const PeImage image = ReadPeImage(file);
    return FindResourceData(ReadResourceSection(file, image), type, name);
}

} // namespace carvelle
