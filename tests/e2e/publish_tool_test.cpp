/*
 * End-to-end checks of carvelle-tool's publish, stamp, version, target and extract commands, each
 * run offscreen and judged by its exit code, standard error and the files it leaves behind. Byte
 * helpers read and build icon files, so the icons a stamp writes can be compared image by image
 * with what wrestool pulls back out of an executable. Version texts are read back through pefile,
 * image contents through xorriso and section bytes through objcopy, none of which share the tool's
 * code. TreeOf reduces a folder to a path-to-digest map, so a published medium and an extracted
 * image compare as plain maps. Each test starts from a fresh sample project written into "cd" by
 * SetUp.
 */
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using carvelle::e2e::Bin;
using carvelle::e2e::Outcome;
using carvelle::e2e::RunOffscreen;

// Every tool run goes through RunOffscreen, so the returned Outcome carries the exit code and both
// output streams as bytes.
Outcome Tool(const QStringList& arguments) {
    return RunOffscreen(Bin("carvelle-tool"), arguments);
}

// An unreadable or missing file yields an empty array, which IconImages then treats as a file with
// no images.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads `width` bytes starting at `at` as a little-endian number, folding from the highest byte
// down: bytes 01 02 at width 2 give 0x0201 = 513. The caller must keep `at + width` within
// `bytes`, since nothing here checks it.
quint32 Le(const QByteArray& bytes, qsizetype at, int width) {
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | static_cast<quint8>(bytes.at(at + i));
    }
    return value;
}

// The inverse of Le: LeBytes(513, 2) gives 01 02. Only the low 8 × width bits of the value are
// kept.
QByteArray LeBytes(quint32 value, int width) {
    QByteArray bytes;
    for (int i = 0; i < width; ++i) {
        bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    }
    return bytes;
}

// One image of an icon file: the first 12 bytes of its directory entry, which an icon group
// resource keeps, and the image's bytes.
struct IconImage {
    // Width, height, colour count, reserved, planes, bit count and image size; the 4-byte offset
    // that follows in a file's directory is dropped, so images from different files compare equal
    // when their bytes do.
    QByteArray Entry;
    QByteArray Image;
    // Compares both arrays; the Windows test relies on this to match wrestool's rebuilt icon file
    // against the images it stamped.
    bool operator==(const IconImage&) const = default;
};

// The images of an icon file; none when it is not one.
std::vector<IconImage> IconImages(const QByteArray& ico) {
    // The image count sits in bytes 4-5 of the header; a file shorter than the 6-byte header
    // counts as holding no images.
    const int count = ico.size() < 6 ? 0 : static_cast<int>(Le(ico, 4, 2));
    // The whole directory, 16 bytes per image after the header, must fit: four images need at
    // least 70 bytes.
    if (ico.size() < 6 + 16 * count) {
        return {};
    }
    std::vector<IconImage> images;
    for (int k = 0; k < count; ++k) {
        const qsizetype entry = 6 + 16 * k;
        // Size and offset are widened to 64 bits so that their sum below cannot wrap around.
        const qint64 size = Le(ico, entry + 8, 4);
        const qint64 offset = Le(ico, entry + 12, 4);
        // One image running past the end discards every image, never a partial list.
        if (offset + size > ico.size()) {
            return {};
        }
        images.push_back({ico.mid(entry, 12), ico.mid(offset, size)});
    }
    return images;
}

QByteArray IconFile(const std::vector<IconImage>& images) {
    // Header fields are reserved 0, type 1 and the image count.
    QByteArray header = LeBytes(0, 2) + LeBytes(1, 2) + LeBytes(images.size(), 2);
    QByteArray data;
    for (const IconImage& image : images) {
        // Each entry gets the offset where its image will land: after the 6 + 16n header and every
        // image before it. With three images the first starts at 54, the second at 54 plus the
        // first's size.
        header +=
            image.Entry + LeBytes(static_cast<quint32>(6 + 16 * images.size() + data.size()), 4);
        data += image.Image;
    }
    return header + data;
}

// A 128 x 128 image of 32 bits per pixel: more than all the fixtures' icons together.
IconImage LargeImage() {
    // The bitmap header is 40 bytes: size, width, height doubled for the colour rows plus the
    // transparency mask, one plane, 32 bits, and 24 zero bytes for the remaining fields.
    constexpr quint32 side = 128;
    QByteArray dib = LeBytes(40, 4) + LeBytes(side, 4) + LeBytes(2 * side, 4) + LeBytes(1, 2) +
                     LeBytes(32, 2) + QByteArray(24, '\0');
    for (quint32 i = 0; i < side * side; ++i) {
        // Alpha is forced to 0xFF; multiplying the index by the constant scatters the colour bits
        // from pixel to pixel.
        dib += LeBytes(0xFF000000u | (i * 2654435761u) >> 8, 4); // no two rows alike
    }
    // One mask bit per pixel: 128 × 128 / 8 = 2048 bytes, 16 per row.
    dib += QByteArray(side * side / 8, '\0'); // the transparency mask
    // The entry says 128 × 128 (0x80 each), no palette, one plane, 32 bits, and the bitmap's size:
    // 40 + 65536 + 2048 = 67624 bytes.
    return {QByteArray("\x80\x80\0\0", 4) + LeBytes(1, 2) + LeBytes(32, 2) + LeBytes(dib.size(), 4),
            dib};
}

// Debian's python3-pefile belongs to the system's Python, which need not be first on the PATH.
QString PythonWithPefile() {
    // The system interpreter is tried before whatever PATH finds; an empty path from
    // findExecutable fails isExecutable and is passed over.
    for (const QString& python : {QStringLiteral("/usr/bin/python3"),
                                  QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
        if (QFileInfo(python).isExecutable() &&
            RunOffscreen(python, {QStringLiteral("-c"), QStringLiteral("import pefile")})
                    .exitCode == 0) {
            return python;
        }
    }
    // Empty when neither interpreter can import pefile; the caller then skips its test.
    return {};
}

// The version texts as pefile reads them, untrimmed, per string table; and whether the
// checksum holds.
const char* const kPefileScript = R"(
import json, sys, pefile
pe = pefile.PE(sys.argv[1])
tables = {}
for info in pe.FileInfo:
    for entry in info if isinstance(info, list) else [info]:
        for table in getattr(entry, 'StringTable', []):
            tables[table.LangID.decode().upper()] = {
                k.decode(): v.decode() for k, v in table.entries.items()}
print(json.dumps({'checksum': pe.verify_checksum(), 'tables': tables}))
)";

// wrestool's list of an executable's resources, without the offsets and sizes.
QStringList ResourceListing(const QString& exe) {
    // Keeps each line's text before " [", where the offsets begin; a line without it is kept
    // whole, since left(-1) returns the entire line. Blank lines are dropped.
    QStringList lines;
    for (const QByteArray& line :
         RunOffscreen(QStringLiteral("wrestool"), {QStringLiteral("-l"), exe}).out.split('\n')) {
        const QByteArray named = line.left(line.indexOf(" [")).trimmed();
        if (!named.isEmpty()) {
            lines << QString::fromUtf8(named);
        }
    }
    return lines;
}

// Every entry below `root` by its relative path: a folder, or a file's digest and whether it
// may be run.
std::map<std::string, std::string> TreeOf(const QString& root) {
    // Hidden and system entries are included so dotfiles and special files count too. The map is
    // ordered by path, so two trees compare equal whatever order the iterator visited them in.
    std::map<std::string, std::string> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        const std::string relative = QDir(root).relativeFilePath(entry.filePath()).toStdString();
        if (entry.isDir()) {
            tree[relative] = "folder";
            continue;
        }
        QFile file(entry.filePath());
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // A file that cannot be opened gets the digest of no bytes rather than being left out.
        if (file.open(QIODevice::ReadOnly)) {
            hash.addData(&file);
        }
        tree[relative] =
            (entry.isExecutable() ? "runs " : "") + hash.result().toHex().toStdString();
    }
    return tree;
}

// Each test gets its own temporary folder, removed with the fixture; a failing sample in SetUp
// stops the test before its body runs.
class PublishToolTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    void SetUp() override {
        ASSERT_EQ(Tool({QStringLiteral("sample"), Path(QStringLiteral("cd"))}).exitCode, 0);
    }
    // Parses the version command's JSON output; output that is not JSON gives an empty object,
    // whose lookups yield empty strings. EXPECT is used because ASSERT cannot appear in a function
    // returning a value.
    QJsonObject Version(const QString& exe) {
        const Outcome run = Tool({QStringLiteral("version"), exe});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QJsonDocument::fromJson(run.out).object();
    }
    // Static and void so ASSERT_TRUE can be used; the file is flushed and closed when it leaves
    // scope.
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// Exit code 2 marks a malformed command line, 1 a command that failed on its files.
TEST_F(PublishToolTest, InvocationsAnswerWithTheirExitCodeAndText) {
    // A file starting with "MZ" reads as an executable's header, not an icon.
    WriteFile(Path(QStringLiteral("mz.ico")), QByteArray("MZ") + QByteArray(64, '\0'));
    QFile::copy(Bin("carvelle"), Path(QStringLiteral("player")));
    QFile::copy(Bin("carvelle-tool"), Path(QStringLiteral("tool")));
    const QString cd = Path(QStringLiteral("cd"));
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* says; // on standard error
    };
    const Case cases[] = {
        {{"publish", cd, "--folder"}, 2, "usage"},
        {{"publish", cd, "--zip", "x"}, 2, "unexpected \"--zip\""},
        {{"publish", cd, "--exe", "a", "--iso", "b"}, 2, "one of --folder, --exe and --iso"},
        {{"publish", Path("none"), "--exe", Path("x.exe")}, 1, "No such file or directory"},
        {{"version", Path("none")}, 1, "No such file or directory"},
        {{"version", cd + "/AutoRunSource/AutoRun.src"}, 1, "has no version information"},
        {{"stamp", Path("player"), "--company", QString(101, QLatin1Char('c'))},
         1,
         "longer than 100 characters"},
        {{"stamp", Path("player"), "--icon", Path("mz.ico")}, 1, "Icon file is invalid"},
        {{"stamp", cd + "/AutoRunSource/AutoRun.src", "--company", "c"},
         1,
         "File isn't an EXE file (1)"},
        // A Linux executable without the version section.
        {{"stamp", Path("tool"), "--company", "c"}, 1, "No resources (1)"},
        {{"version", Path("tool")}, 1, "has no version information"},
    };
    for (const Case& c : cases) {
        const Outcome run = Tool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.says))
            << c.arguments.join(' ').toStdString() << ": " << run.err.toStdString();
    }
    // The publish of a missing project must not leave a partial executable behind.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("x.exe"))));
}

TEST_F(PublishToolTest, StampedLinuxPlayerReadsBackAndStillPlays) {
    const QString player = Path(QStringLiteral("cd/autorun.exe"));
    ASSERT_TRUE(QFile::copy(Bin("carvelle"), player));
    const QString hundred(100, QLatin1Char('x'));
    const Outcome stamped =
        Tool({QStringLiteral("stamp"), player, QStringLiteral("--description"),
              QStringLiteral("Caf\u00e9 Menu"), QStringLiteral("--copyright"), hundred,
              QStringLiteral("--icon"), QStringLiteral(CARVELLE_FIXTURES "/images/multisize.ico")});
    ASSERT_EQ(stamped.exitCode, 0) << stamped.err.toStdString();
    const QJsonObject texts = Version(player);
    EXPECT_EQ(texts[QStringLiteral("FileDescription")].toString(),
              QStringLiteral("Caf\u00e9 Menu"));
    EXPECT_EQ(texts[QStringLiteral("CompanyName")].toString(), QStringLiteral("Carvelle"));
    EXPECT_EQ(texts[QStringLiteral("LegalCopyright")].toString(), hundred);
    QFile icon(Path(QStringLiteral("cd/autorun.ico")));
    QFile fixture(QStringLiteral(CARVELLE_FIXTURES "/images/multisize.ico"));
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly) && fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(icon.readAll(), fixture.readAll()) << "the medium's icon";
    // Stamping leaves the player's size unchanged.
    EXPECT_EQ(QFileInfo(player).size(), QFileInfo(Bin("carvelle")).size());

    // Read back by another tool: the section's UTF-16 text, padded to 100 characters.
    const QString objcopy = QStandardPaths::findExecutable(QStringLiteral("objcopy"));
    // The section check runs only where objcopy is installed.
    if (!objcopy.isEmpty()) {
        const QString dump = Path(QStringLiteral("version.bin"));
        ASSERT_EQ(RunOffscreen(objcopy, {QStringLiteral("--dump-section"),
                                         QStringLiteral(".carvelle_version=") + dump, player,
                                         Path(QStringLiteral("scratch"))})
                      .exitCode,
                  0);
        QFile section(dump);
        ASSERT_TRUE(section.open(QIODevice::ReadOnly));
        const QByteArray bytes = section.readAll();
        // "Café Menu" is 9 characters, so 91 spaces bring it to 100.
        const QString padded = QStringLiteral("Caf\u00e9 Menu") + QString(91, QLatin1Char(' '));
        // The raw 16-bit units in host byte order.
        const QByteArray utf16(reinterpret_cast<const char*>(padded.utf16()),
                               static_cast<qsizetype>(padded.size() * 2));
        // The text must be followed by one zero unit.
        EXPECT_TRUE(bytes.contains(utf16 + QByteArray(2, '\0')));
    }

    // The stamped player still plays the project it sits in.
    ASSERT_EQ(Tool({QStringLiteral("target"), Path(QStringLiteral("cd"))}).exitCode, 0);
    // The player runs with the project folder as its working directory, after the target command
    // has prepared that folder.
    const Outcome played = RunOffscreen(player, {}, Path(QStringLiteral("cd")));
    EXPECT_EQ(played.exitCode, 0) << played.err.toStdString();
}

// One publish per target: single executable, folder and, where xorriso exists, disc image.
TEST_F(PublishToolTest, EachTargetSavesTheMediumFilesFirst) {
    const QString cd = Path(QStringLiteral("cd"));
    const Outcome exe = Tool({"publish", cd, "--exe", Path("menu.exe")});
    ASSERT_EQ(exe.exitCode, 0) << exe.err.toStdString();
    // The medium carries the player without its debugging information.
    if (QFile::exists(Bin("carvelle-player"))) {
        EXPECT_EQ(QFileInfo(Path("cd/autorun.exe")).size(),
                  QFileInfo(Bin("carvelle-player")).size());
    }
    // The single executable starts with the loader, whose size closes it.
    QFile menu(Path(QStringLiteral("menu.exe")));
    ASSERT_TRUE(menu.open(QIODevice::ReadOnly));
    // The last 4 bytes, little-endian, must equal the loader's size.
    ASSERT_TRUE(menu.seek(menu.size() - 4));
    EXPECT_EQ(qFromLittleEndian<quint32>(menu.read(4).constData()),
              QFileInfo(Bin("carvelle-loader")).size());
    ASSERT_EQ(Tool({"extract", Path("menu.exe"), Path("unpacked")}).exitCode, 0);
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("unpacked/autorun.tgt"))));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("unpacked/libcarvelle_media.so"))));
    // The bundled Qt libraries are checked only when the build carries them.
    if (QFile::exists(Bin("carried/base/.carvelle"))) {
        EXPECT_TRUE(QFile::exists(Path(QStringLiteral("unpacked/.carvelle/lib/libQt6Core.so.6"))));
    }

    // A player named on the command line replaces the project's.
    ASSERT_EQ(
        Tool({"publish", cd, "--folder", Path("folder"), "--player", Bin("carvelle")}).exitCode, 0);
    for (const char* name : {"autorun.exe", "autorun.inf", "autorun.ico", "autorun.tgt",
                             "autorun.sh", ".xdg-volume-info", "libcarvelle_media.so",
                             "libcarvelle_webview.so", "ruffle/ruffle.js"}) {
        EXPECT_TRUE(QFile::exists(Path("folder/") + name)) << name;
    }
    // The project's sources never reach the medium.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("folder/AutoRunSource"))));
    // The player named on the command line is the one copied, not the project's.
    EXPECT_EQ(QFileInfo(Path("folder/autorun.exe")).size(), QFileInfo(Bin("carvelle")).size());

    if (!QStandardPaths::findExecutable(QStringLiteral("xorriso")).isEmpty()) {
        const Outcome iso = Tool({"publish", cd, "--iso", Path("menu.iso")});
        ASSERT_EQ(iso.exitCode, 0) << iso.err.toStdString();
        const Outcome listed =
            RunOffscreen(QStringLiteral("xorriso"),
                         {"-no_rc", "-indev", Path("menu.iso"), "-find", "/autorun.tgt"});
        EXPECT_TRUE(listed.out.contains("'/autorun.tgt'")) << listed.out.toStdString();
    }
}

// Stamped Windows executables as programs sharing none of our code read them: the version texts
// through pefile, the icons through icoutils' wrestool.
TEST_F(PublishToolTest, StampedWindowsExecutablesReadBackWithOtherTools) {
    CARVELLE_SKIP_WITHOUT("wrestool");
    const QString python = PythonWithPefile();
    if (python.isEmpty()) {
        GTEST_SKIP() << "python3-pefile is installed by scripts/setup";
    }
    const std::vector<IconImage> fixture =
        IconImages(Contents(QStringLiteral(CARVELLE_FIXTURES "/images/multisize.ico")));
    // The fixture must hold four images, since both icon sets below index into it.
    ASSERT_EQ(fixture.size(), 4u);
    // Three images in another order than the executables' icons 1-4, so that every identifier
    // gets other bytes: first small enough for the resources' place, then too large for it.
    const std::vector<IconImage> icons[] = {{fixture[3], fixture[2], fixture[0]},
                                            {LargeImage(), fixture[1], fixture[0]}};
    const QString description = QStringLiteral("Caf\u00e9 ") + QString(95, QLatin1Char('d'));
    const QString company = QStringLiteral("Short & Co");
    const QString copyright = QStringLiteral("\u00a9 2026 Short & Co");
    // Pads to 100 characters with spaces; the description is already 100 characters (5 + 95), so
    // it is compared unpadded.
    const auto padded = [](const QString& text) { return text.leftJustified(100); };
    const QString exe = Path(QStringLiteral("autorun.exe"));
    const QString ico = Path(QStringLiteral("chosen.ico"));
    for (const char* name : {"version32.exe", "version64.exe"}) {
        for (const std::vector<IconImage>& images : icons) {
            SCOPED_TRACE(std::string(name) + ", first image of " +
                         std::to_string(images[0].Image.size()) + " bytes");
            // QFile::copy refuses an existing destination, so the previous round's file goes
            // first.
            QFile::remove(exe);
            ASSERT_TRUE(QFile::copy(QStringLiteral(CARVELLE_FIXTURES "/pe/") + name, exe));
            // Owner read and write, so the stamp can rewrite the copied fixture.
            QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner);
            WriteFile(ico, IconFile(images));
            const Outcome stamped = Tool({"stamp", exe, "--description", description, "--company",
                                          company, "--copyright", copyright, "--icon", ico});
            ASSERT_EQ(stamped.exitCode, 0) << stamped.err.toStdString();

            const Outcome read = RunOffscreen(python, {QStringLiteral("-c"), kPefileScript, exe});
            ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
            const QJsonObject pefile = QJsonDocument::fromJson(read.out).object();
            // The stamp must leave the executable's checksum valid.
            EXPECT_TRUE(pefile[QStringLiteral("checksum")].toBool());
            const QJsonObject table =
                pefile[QStringLiteral("tables")].toObject()[QStringLiteral("040904E4")].toObject();
            EXPECT_EQ(table[QStringLiteral("FileDescription")].toString(), description);
            EXPECT_EQ(table[QStringLiteral("CompanyName")].toString(), padded(company));
            EXPECT_EQ(table[QStringLiteral("LegalCopyright")].toString(), padded(copyright));
            // A text the stamp was not given must keep its value.
            EXPECT_EQ(table[QStringLiteral("FileVersion")].toString(), QStringLiteral("1.0.0.1"))
                << "the other texts stay";

            // In the order the directory must keep: types, then names, ascending.
            EXPECT_EQ(ResourceListing(exe),
                      (QStringList{"--type=3 --name=1 --language=1033",
                                   "--type=3 --name=2 --language=1033",
                                   "--type=3 --name=3 --language=1033",
                                   "--type=14 --name='MAINICON' --language=1033",
                                   "--type=16 --name=1 --language=1033"}));
            const QByteArray group =
                RunOffscreen(QStringLiteral("wrestool"), {"-x", "--raw", "--type=14", exe}).out;
            // A group of three icons: the 6-byte header plus three 14-byte entries, 6 + 3 × 14 =
            // 48.
            ASSERT_EQ(group.size(), 48);
            EXPECT_EQ(group.left(6), IconFile(images).left(6));
            for (int k = 0; k < 3; ++k) {
                // Each group entry is the file's 12-byte entry followed by a 2-byte icon
                // identifier, numbered 1, 2, 3 in order.
                EXPECT_EQ(group.mid(6 + 14 * k, 12), images[k].Entry) << k;
                EXPECT_EQ(Le(group, 6 + 14 * k + 12, 2), static_cast<quint32>(k + 1)) << k;
            }
            // The icon file wrestool puts together from the group and its icons.
            EXPECT_TRUE(
                IconImages(
                    RunOffscreen(QStringLiteral("wrestool"), {"-x", "--type=14", exe}).out) ==
                images);
        }
    }
}

// The image as xorriso reads it back: the medium's tree with Rock Ridge names and modes, the
// same names in the Joliet tree, without the sources, also when written from the plain "C"
// locale a build pipeline may run in.
TEST_F(PublishToolTest, ImageExtractedByXorrisoIsTheMediumWithoutItsSources) {
    CARVELLE_SKIP_WITHOUT("xorriso");
    const QString cd = Path(QStringLiteral("cd"));
    const QString longName =
        QStringLiteral("docs/Caf\u00e9 menu \u2013 a name longer than ISO 9660 allows.txt");
    // A lowercase "autorunsource" and a nested "AutoRunSource" test which names count as sources;
    // "empty" checks that an empty folder is still carried.
    for (const char* folder : {"docs/autorunsource", "docs/AutoRunSource", "empty"}) {
        ASSERT_TRUE(QDir(cd).mkpath(QLatin1String(folder)));
    }
    WriteFile(cd + QStringLiteral("/docs/autorunsource/kept.txt"), "another case");
    WriteFile(cd + QStringLiteral("/docs/AutoRunSource/Main.pg"), "nested sources");
    WriteFile(cd + QLatin1Char('/') + longName, "long");
    // The tool runs with LC_ALL and LANG set to "C", as a build pipeline might.
    QProcessEnvironment plain;
    plain.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    plain.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    const QString image = Path(QStringLiteral("menu.iso"));
    const Outcome iso =
        RunOffscreen(Bin("carvelle-tool"), {"publish", cd, "--iso", image}, {}, plain);
    ASSERT_EQ(iso.exitCode, 0) << iso.err.toStdString();

    std::map<std::string, std::string> medium = TreeOf(cd);
    // Any path with a component spelled exactly "AutoRunSource" is dropped, case-sensitively, so
    // the lowercase folder and its file remain expected on the image.
    std::erase_if(medium, [](const auto& entry) {
        return QString::fromStdString(entry.first)
            .split(QLatin1Char('/'))
            .contains(QStringLiteral("AutoRunSource"));
    });
    ASSERT_TRUE(medium.count(longName.toStdString()) &&
                medium.count("docs/autorunsource/kept.txt"));
    // The player must have kept its executable bit on the medium.
    ASSERT_TRUE(medium["autorun.exe"].starts_with("runs "));

    // Names are UTF-8 here, whatever locale the test runs in.
    const QStringList read{"-no_rc", "-local_charset", "UTF-8"};
    const Outcome extracted = RunOffscreen(
        QStringLiteral("xorriso"),
        read + QStringList{"-osirrox", "on", "-indev", image, "-extract", "/", Path("extracted")});
    ASSERT_EQ(extracted.exitCode, 0) << extracted.err.toStdString();
    // Rock Ridge carries names, modes and contents, so the extracted tree must match the medium
    // exactly.
    EXPECT_EQ(TreeOf(Path(QStringLiteral("extracted"))), medium);

    const Outcome joliet =
        RunOffscreen(QStringLiteral("xorriso"),
                     read + QStringList{"-read_fs", "norock", "-indev", image, "-find", "/"});
    ASSERT_EQ(joliet.exitCode, 0) << joliet.err.toStdString();
    std::vector<std::string> names;
    for (const QString& line : QString::fromUtf8(joliet.out).split(QLatin1Char('\n'))) {
        const qsizetype quote = line.indexOf(QStringLiteral("'/"));
        // Takes the text between "'/" and the closing quote: "'/docs'" gives "docs". The length
        // test skips the root's bare "'/'".
        if (quote >= 0 && line.endsWith(QLatin1Char('\'')) && line.size() > quote + 3) {
            names.push_back(line.mid(quote + 2, line.size() - quote - 3).toStdString());
        }
    }
    std::vector<std::string> want;
    for (const auto& entry : medium) {
        want.push_back(entry.first);
    }
    // Sorted byte-wise, the same order as the map's std::string keys that fill `want`.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, want);

    const Outcome volume =
        RunOffscreen(QStringLiteral("xorriso"), read + QStringList{"-indev", image, "-pvd_info"});
    // The image must carry the sample's volume name.
    EXPECT_TRUE(volume.out.contains(": CARVELLE_SAMPLE_CD\n")) << volume.out.toStdString();
}

} // namespace
