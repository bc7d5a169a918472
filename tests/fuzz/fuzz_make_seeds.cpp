// Writes the seed corpora with the project's own writers.
// Usage: fuzz_make_seeds <corpus-root>   (creates <root>/fuzz_project_header, ...)
#include "common/primitives.h"
#include "common/stream.h"
#include "designer/object_rules.h"
#include "launcher/menu_file.h"
#include "objects/items_io.h"
#include "objects/page.h"
#include "objects/slideshow_config.h"
#include "project/cleanup_list.h"
#include "project/package.h"
#include "project/project_file.h"
#include "project/sample_project.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace carvelle;

// Prints the failure on stderr and exits with status 1, so no later seeds are written after one
// goes wrong.
[[noreturn]] void Die(const std::string& what) {
    std::fprintf(stderr, "fuzz_make_seeds: %s\n", what.c_str());
    std::exit(1);
}

// Creates missing parent folders, then replaces any existing file; a failed open or write leaves
// the stream failed, and the check below turns that into a fatal error.
void Save(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        Die("cannot write " + file.string());
    }
}

// Copies the text byte for byte with no line-ending conversion, since Save opens the file in
// binary mode.
void SaveText(const fs::path& file, const std::string& text) {
    Save(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Deterministic bytes, so regenerated seeds are identical.
std::string Noise(std::size_t size, std::uint32_t seed) {
    // Each of the size characters is filled in turn from the advancing seed, so the same size and
    // seed always give the same bytes.
    std::string out(size, '\0');
    for (char& c : out) {
        // A linear congruential step modulo 2^32 through unsigned wraparound; only the top 8 bits
        // are kept, since the low bits of such a generator repeat with short periods.
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return out;
}

// Serialises the header with the project writer and appends its TrailingByte, giving the bytes a
// seed file holds.
std::vector<std::uint8_t> HeaderBytes(const ProjectHeader& header) {
    MemoryStream stream;
    if (!WriteProjectHeader(stream, header)) {
        Die("WriteProjectHeader failed");
    }
    WriteByte(stream, header.TrailingByte);
    return stream.Bytes();
}

// A seed the reader refuses would only exercise the first few bytes of the format.
void RequireReadable(const std::vector<std::uint8_t>& bytes) {
    MemoryStream stream(bytes);
    ProjectHeader header;
    // After the read exactly one byte, the trailing one, must remain; a 60-byte seed passes only
    // if the header reads back as exactly 59 bytes.
    if (!ReadProjectHeader(stream, header) || stream.Remaining() != 1) {
        Die("a header seed does not read back");
    }
}

// Builds one page entry; the kind is narrowed to the one-byte field the header stores.
TAutoFormInfo Page(const std::string& name, PageKind kind, std::int32_t position) {
    TAutoFormInfo page;
    page.Name = name;
    page.Kind = static_cast<std::uint8_t>(kind);
    page.Position = position;
    return page;
}

// Checks before writing, so a seed the reader refuses never reaches the corpus.
void SaveHeader(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    RequireReadable(bytes);
    Save(file, bytes);
}

void HeaderSeeds(const fs::path& folder) {
    ProjectHeader plain;
    // Two pages with default settings give the smallest ordinary header.
    plain.Pages = {Page("Main", PageKind::MainPage, 0), Page("Help", PageKind::SubPage, 1)};
    SaveHeader(folder / "plain_header", HeaderBytes(plain));

    ProjectHeader full;
    TSettings& s = full.Settings;
    s.Title = "Demo CD";
    s.Style = 1;
    s.TabSheets = JoinTextLines({"Main", "Extras"});
    s.TabFont.Name = "Arial";
    s.TabFont.Style = FontStyle::Bold | FontStyle::Italic;
    s.ShowSheetIcons = true;
    s.IconSize = 32;
    s.Hint.UseCustomizedHint = true;
    s.Hint.Direction = 2;
    s.Hint.BackStyle = 2;
    // The hint background begins with the PNG file signature followed by 24 noise bytes, so its
    // data starts like a PNG file though the body is noise.
    const std::string png = "\x89PNG\r\n\x1a\n" + Noise(24, 7);
    s.Hint.BackImage.Class = GraphicClass::PNGObject;
    s.Hint.BackImage.Data.assign(png.begin(), png.end());
    s.RequireAdministrator = true;
    // Reserved fields are given non-zero values so those bytes are not all zero in the seed.
    s.ReservedBytes[0] = 1;
    s.ReservedBytes[16] = 0xFF;
    s.ReservedText1 = "r1";
    TInstallWare runtime;
    runtime.Executable = "redist\\setup.exe";
    runtime.Parameters = "/quiet";
    runtime.Wait = true;
    runtime.When = InstallWhen::NoViewer;
    runtime.FileType = ".pdf";
    runtime.Prompt = true;
    runtime.PromptMessage = "Install the viewer?";
    runtime.AllowSkip = true;
    // A second installer left at its defaults apart from the executable, beside one with every
    // option set.
    TInstallWare always;
    always.Executable = "tools\\check.exe";
    s.Installers = {runtime, always};
    full.Pages = {Page("Splash", PageKind::SplashScreen, 0), Page("Main", PageKind::MainPage, 1),
                  Page("Extras", PageKind::SubPage, 2), Page("Bye", PageKind::ExitForm, 3),
                  Page("Licence", PageKind::AgreementForm, 4)};
    full.TrailingByte = 1;
    SaveHeader(folder / "full_header", HeaderBytes(full));

    // An older file: the first Integer is the page count and no settings follow.
    MemoryStream old;
    // Page count 2, matching plain's two pages, each then written as name, kind byte and position.
    WriteInt32(old, 2);
    for (const auto& page : plain.Pages) {
        if (!WriteString(old, page.Name)) {
            Die("WriteString failed");
        }
        WriteByte(old, page.Kind);
        WriteInt32(old, page.Position);
    }
    // The trailing byte that RequireReadable expects to be left over.
    WriteByte(old, 0);
    SaveHeader(folder / "old_form", old.Bytes());

    MemoryStream oldEmpty;
    // Zero pages followed only by the trailing byte: the shortest older-form header.
    WriteInt32(oldEmpty, 0);
    WriteByte(oldEmpty, 0);
    SaveHeader(folder / "old_form_empty", oldEmpty.Bytes());
}

// Packs a folder with the tree writer and returns its bytes only after they extract back.
std::vector<std::uint8_t> TreeBytes(const fs::path& folder) {
    MemoryStream stream;
    if (!WriteTree(stream, folder)) {
        Die("WriteTree failed for " + folder.string());
    }
    // Every seed must unpack cleanly, or it would only exercise the refusals.
    const fs::path check = folder.string() + ".check";
    // The check folder is a sibling named after the folder plus ".check", so extraction never
    // writes into the folder being packed.
    fs::create_directories(check);
    MemoryStream input(stream.Bytes());
    CleanupList cleanup;
    // Extraction must succeed and consume every byte; leftover bytes would mean the writer and
    // reader disagree on length.
    if (!ExtractTree(input, check, cleanup, "seed") || input.Remaining() != 0) {
        Die("a tree seed does not unpack: " + folder.string());
    }
    return stream.Bytes();
}

void TreeSeeds(const fs::path& folder, const fs::path& work) {
    const fs::path empty = work / "empty";
    fs::create_directories(empty);
    // A folder with nothing in it must still pack and unpack.
    Save(folder / "empty_tree", TreeBytes(empty));

    const fs::path flat = work / "flat";
    SaveText(flat / "readme.txt", "hello\r\n");
    SaveText(flat / "data.bin", Noise(300, 1));
    Save(folder / "flat_tree", TreeBytes(flat));

    const fs::path nested = work / "nested";
    SaveText(nested / "autorun.tgt", Noise(40, 2));
    SaveText(nested / "docs" / "manual.txt", "manual");
    SaveText(nested / "docs" / "deep" / "empty.txt", "");
    SaveText(nested / "media" / "clip name.dat", Noise(600, 3));
    // A file name holding a byte above 0x7F, for names outside plain ASCII.
    SaveText(nested / "media" / "caf\xE9.txt", "8-bit name");
    fs::create_directories(nested / "empty folder");
    Save(folder / "nested_tree", TreeBytes(nested));

    // Folders nested exactly as deep as extraction allows; one more level is refused.
    fs::path chain = work / "chain";
    fs::path bottom = chain;
    // Makes chain/d0/d1/.../d127, 128 levels below chain, with leaf.txt inside the last.
    for (int i = 0; i < 128; ++i) {
        bottom /= "d" + std::to_string(i);
    }
    SaveText(bottom / "leaf.txt", "leaf");
    Save(folder / "chain_tree", TreeBytes(chain));
}

std::vector<std::uint8_t> PageBytes(const TPage& page) {
    MemoryStream stream;
    if (!WritePage(stream, page)) {
        Die("WritePage failed");
    }
    return stream.Bytes();
}

// The sample's pages, and one page holding every kind with its defaults; each object alone
// seeds the object reader.
void PageSeeds(const fs::path& pages, const fs::path& objects, const fs::path& work) {
    // The sample project is written into the work folder, and its .pg page files seed the page
    // corpus.
    const fs::path sample = work / "sample";
    if (!WriteSampleProject(sample.string())) {
        Die("the sample project could not be written");
    }
    for (const auto& entry : fs::directory_iterator(sample / "AutoRunSource")) {
        if (entry.path().extension() == ".pg") {
            fs::create_directories(pages);
            // Files are saved under their stem, so Welcome.pg becomes fuzz_page/Welcome, the name
            // main copies later.
            fs::copy_file(entry.path(), pages / entry.path().stem(),
                          fs::copy_options::overwrite_existing);
        }
    }
    TPage every;
    // One menu with one item, one status panel and one toolbar button, so those lists are
    // non-empty when the page is written.
    every.MainMenu.resize(1);
    every.MainMenu[0].Items.resize(1);
    every.StatusBar.Panels.resize(1);
    every.ToolBar.Buttons.resize(1);
    // For each kind below kKindCount an object is added to the same page; Objects.back() is taken
    // as the one just added and written alone as kind_<n>.
    for (std::uint8_t kind = 0; kind < kKindCount; ++kind) {
        CreateObject(every, kind, kind, kind);
        MemoryStream one;
        if (!WriteObject(one, every.Objects.back())) {
            Die("WriteObject failed");
        }
        Save(objects / ("kind_" + std::to_string(kind)), one.Bytes());
    }
    // Written after the loop, so the page holds one object of every kind.
    Save(pages / "every_kind", PageBytes(every));
}

// A launcher with one small menu of two frames, as avensa-tool packs it.
void LauncherSeeds(const fs::path& folder) {
    launcher::Menu menu;
    menu.MenuName = "menu";
    menu.ShapeColourIndex = 12;
    menu.FrameInterval = 100;
    // The menu already holds at least one action, whose target is set in place; a second is
    // appended.
    menu.Actions[0].Target = "%readme.txt";
    menu.Actions.push_back({"setup.exe", "/q", 0, 1, "Install"});
    for (int i = 0; i < 2; ++i) {
        launcher::Frame frame;
        frame.Width = 8;
        frame.Height = 6;
        // 48 pixels fill the 8 by 6 frame; frame 0 uses 0x00FF0000 and frame 1, shifted by 8, uses
        // 0x0000FF00.
        frame.Pixels.assign(48, 0x00FF0000u >> (8 * i));
        menu.Frames.push_back(frame);
        menu.FrameRegions.push_back("00080006");
    }
    // Set to match the two frames pushed above.
    menu.FrameCount = 2;
    MemoryStream menuBytes;
    launcher::WriteMenu(menuBytes, menu);
    MemoryStream exe;
    const std::string stub = "launcher image";
    // Stub bytes come first and the package is written after them, as in a launcher executable.
    exe.Write(stub.data(), stub.size());
    launcher::WritePackage(exe, {{"menu", menuBytes.Bytes()}});
    Save(folder / "two_frames", exe.Bytes());
}

// A package of three entries, one of them empty, with a header text.
void LauncherPackageSeeds(const fs::path& folder) {
    MemoryStream exe;
    const std::string stub = "MZ launcher";
    exe.Write(stub.data(), stub.size());
    launcher::PackageHeader header;
    header.Text = "Avensa package";
    header.Flag = 1;
    const std::string readme = "read me\r\n";
    // Three entries: a short binary one, a text one and one with no bytes.
    launcher::WritePackage(exe,
                           {{"Intro.MNU", {1, 2, 3, 4}},
                            {"readme.txt", std::vector<std::uint8_t>(readme.begin(), readme.end())},
                            {"empty", {}}},
                           header);
    Save(folder / "three_entries", exe.Bytes());

    MemoryStream none;
    // A package with no entries and no stub before it.
    launcher::WritePackage(none, {});
    Save(folder / "no_entries", none.Bytes());
}

void SlideShowSeeds(const fs::path& folder) {
    TPSImage first;
    first.FileName = "beach.jpg";
    first.Style = 42;
    first.ImageStyle = 2;
    TPSImage second;
    second.FileName = "caf\xE9.png";
    second.ReservedText = "r";
    second.ReservedValue = -1;
    MemoryStream two;
    // Magic, then the count, then one settings record per picture; the count matches the two
    // records written.
    WriteInt32(two, kSlideShowConfigMagic);
    WriteInt32(two, 2);
    if (!WriteSlideSettings(two, first) || !WriteSlideSettings(two, second)) {
        Die("WriteSlideSettings failed");
    }
    Save(folder / "two_pictures", two.Bytes());

    MemoryStream empty;
    WriteInt32(empty, kSlideShowConfigMagic);
    // Magic and a zero count with no records.
    WriteInt32(empty, 0);
    Save(folder / "no_pictures", empty.Bytes());
}

void IniSeeds(const fs::path& folder) {
    SaveText(folder / "designer", "[START]\r\nDefaultPath=C:\\CD Projects\\Demo\r\n");
    // Covers a comment, blanks around section and key names, the same key repeated in another
    // case, an equals sign inside a value, a line with no equals sign, an empty section name, an
    // empty key and an unclosed section.
    SaveText(folder / "mixed",
             "; comment\n[ start ]\n defaultpath = first \nDefaultPath=second\n\n"
             "[Other]\nKey=Value=with equals\nnot a pair\n[]\n=empty key\n[Broken\n");
}

} // namespace

int main(int argc, char** argv) {
    // Wrong usage exits with status 2, distinct from the status 1 of Die.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <corpus-root>\n");
        return 2;
    }
    const fs::path root = argv[1];
    // The scratch folder's name includes the process id, so two runs at once do not share it.
    const fs::path work =
        fs::temp_directory_path() / ("carvelle-seeds-" + std::to_string(getpid()));
    HeaderSeeds(root / "fuzz_project_header");
    TreeSeeds(root / "fuzz_package_extract", work);
    PageSeeds(root / "fuzz_page", root / "fuzz_object", work);
    // Template files are object records and page files: a few of each.
    fs::create_directories(root / "fuzz_template_record");
    // PageSeeds must run before this loop, since it creates fuzz_object/kind_0, kind_2 and
    // fuzz_page/Welcome, which are copied here.
    for (const auto& [from, to] : {std::pair{root / "fuzz_object" / "kind_0", "Button001"},
                                   std::pair{root / "fuzz_object" / "kind_2", "Image001"},
                                   std::pair{root / "fuzz_page" / "Welcome", "001"}}) {
        fs::copy_file(from, root / "fuzz_template_record" / to,
                      fs::copy_options::overwrite_existing);
    }
    LauncherSeeds(root / "fuzz_launcher_menu");
    LauncherPackageSeeds(root / "fuzz_launcher_package");
    SlideShowSeeds(root / "fuzz_slideshow_config");
    IniSeeds(root / "fuzz_ini_file");
    // The error_code overload reports failure instead of throwing and the result is ignored, so a
    // scratch folder that cannot be removed does not fail the run.
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return 0;
}
