// Prints what Windows itself reads from an executable's resources, one "key=value" line each:
// the texts of the version string table 040904E4 (in brackets, blanks kept, with their
// length), the fixed file version, and whether the icon group MAINICON is there with its
// icon count. Exit code 1 when the file has no version information.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text, int length) {
    const int count = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), count, nullptr, nullptr);
    return out;
}

void PrintString(const std::vector<unsigned char>& block, const wchar_t* key) {
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904E4\\") + key;
    void* value = nullptr;
    UINT length = 0;
    const std::string name = Utf8(key, -1);
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || !value) {
        std::printf("%s=<none>\n", name.c_str());
        return;
    }
    const auto* text = static_cast<const wchar_t*>(value);
    const int characters = static_cast<int>(wcsnlen(text, length));
    std::printf("%s=[%s] %d\n", name.c_str(), Utf8(text, characters).c_str(), characters);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_version_block EXE\n");
        return 2;
    }
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(argv[1], &handle);
    if (size == 0) {
        std::printf("version=<none>\n");
        return 1;
    }
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(argv[1], 0, size, block.data())) {
        std::printf("version=<unreadable>\n");
        return 1;
    }
    for (const wchar_t* key :
         {L"CompanyName", L"FileDescription", L"LegalCopyright", L"FileVersion", L"ProductName"}) {
        PrintString(block, key);
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) &&
        fixed && fixedSize >= sizeof *fixed) {
        std::printf("fixed=%u.%u.%u.%u\n", unsigned{HIWORD(fixed->dwFileVersionMS)},
                    unsigned{LOWORD(fixed->dwFileVersionMS)},
                    unsigned{HIWORD(fixed->dwFileVersionLS)},
                    unsigned{LOWORD(fixed->dwFileVersionLS)});
    }

    HMODULE module = LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) {
        std::printf("icon=<unloadable>\n");
        return 0;
    }
    HRSRC group = FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    if (!group) {
        std::printf("icon=<none>\n");
    } else {
        // GRPICONDIR: reserved, type, count, then one 14-byte entry per icon.
        const auto* data =
            static_cast<const unsigned char*>(LockResource(LoadResource(module, group)));
        const DWORD length = SizeofResource(module, group);
        const unsigned count = data && length >= 6 ? data[4] | (data[5] << 8) : 0;
        std::printf("icon=MAINICON %u\n", count);
        // Each icon's image as the loader finds it, by the id its entry names.
        for (unsigned i = 0; i < count && 6 + (i + 1) * 14 <= length; ++i) {
            const unsigned id = data[6 + i * 14 + 12] | (data[6 + i * 14 + 13] << 8);
            HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));
            std::printf("image%u=%lu\n", i, image ? SizeofResource(module, image) : 0UL);
        }
    }
    FreeLibrary(module);
    return 0;
}
