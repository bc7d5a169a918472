/*
 * Runs the command-line tool, the designer and the packaged player as child processes, then checks
 * their exit codes, standard output, error text and the files they leave behind. RunProgram gives
 * each run an optional private TMPDIR, and ToolTest's TmpIsEmpty uses it to confirm that reading
 * or playing a package leaves nothing unpacked there. Most tests first create the sample project
 * with "sample", then package, extract or read it. They compare the info and page JSON produced
 * from a source folder, a target file and a package. u8, i32 and str assemble a project header
 * byte by byte, so the readers are also tested on files the tool did not write.
 */
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using Result = carvelle::e2e::Outcome;

// Runs a program of build/bin with a private temporary folder.
Result RunProgram(const QString& program, const QStringList& arguments, const QString& tmp = {}) {
    QProcessEnvironment extra;
    if (!tmp.isEmpty()) {
        extra.insert(QStringLiteral("TMPDIR"), tmp);
        // Qt would otherwise make its runtime folder in the temporary folder.
        const QString runtime = tmp + QStringLiteral("-runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        extra.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    }
    return carvelle::e2e::RunOffscreen(program, arguments, {}, extra);
}

using carvelle::e2e::Bin;

// Runs carvelle-tool from the build's bin folder, with the same optional private temporary folder.
Result Tool(const QStringList& arguments, const QString& tmp = {}) {
    return RunProgram(Bin("carvelle-tool"), arguments, tmp);
}

// Stored fields spelled out with their widths, as another tool would write them.
QByteArray u8(int v) {
    // Keeps only the low 8 bits of v.
    return QByteArray(1, static_cast<char>(v));
}

// Writes the low 32 bits little-endian: 16 becomes 10 00 00 00 and -1 becomes FF FF FF FF; wider
// values are truncated by the quint32 cast.
QByteArray i32(qint64 v) {
    QByteArray out;
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((static_cast<quint32>(v) >> shift) & 0xFF);
    }
    return out;
}

// A 32-bit byte count followed by the bytes, with no terminator; str("") is four zero bytes.
QByteArray str(const QByteArray& text) {
    return i32(text.size()) + text;
}

// Marker, settings with one installer, two page-list entries and the trailing byte.
QByteArray HandHeader(qint32 mainAt, qint32 productsAt) {
    // One font record, used for both font slots of the settings.
    const QByteArray font = str("Arial") + i32(0) + i32(12) + u8(1);
    // The field order and widths must match the reader exactly; one byte too many or too few
    // shifts every later field. The test reads back only the title "Hand CD".
    const QByteArray settings = str("Hand CD") + i32(0) + str("") + font + u8(0) + i32(16) + u8(0) +
                                u8(0) + font + i32(0xFFFF) + i32(500) + i32(2500) + i32(0) +
                                i32(0x808080) + i32(0) + i32(0xFF) + str("") /* no BackImage */ +
                                i32(5) + u8(0) + QByteArray(17, '\0') + str("Admin") + str("") +
                                str("");
    // The executable and prompt caption are the two installer fields that the test later reads
    // back through info.
    const QByteArray installer = str("\\setup.exe") + str("/s") + str("") + u8(1) + i32(1) +
                                 str("") + str("") + i32(0) + u8(0) + str("Setup") + str("") +
                                 u8(0);
    // Layout: the -1 marker, the settings, an installer count of 1, then a page count of 2, with
    // each entry holding a name, a kind byte and a 32-bit position. Every field has a fixed width,
    // so the header's size does not depend on mainAt or productsAt.
    return i32(-1) + settings + i32(1) + installer + i32(2) + str("Main") + u8(2) + i32(mainAt) +
           str("Products") + u8(3) + i32(productsAt) + u8(0);
}

// Each test gets its own temporary folder, which QTemporaryDir removes when the fixture is
// destroyed.
class ToolTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Runs "info" with the private tmp folder. On a nonzero exit or bad JSON it records a failure
    // but still returns an object, which is empty if parsing failed, so later expectations fail
    // instead of crashing.
    QJsonObject Info(const QString& path) {
        const Result info = Tool({QStringLiteral("info"), path}, Path(QStringLiteral("tmp")));
        EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
        QJsonParseError error{};
        const QJsonDocument json = QJsonDocument::fromJson(info.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << info.out.toStdString();
        return json.object();
    }
    // The tmp folder must exist before Info or RunProgram point TMPDIR at it.
    void SetUp() override { QDir(dir.path()).mkpath(QStringLiteral("tmp")); }
    // Counts hidden entries too, so a leftover dot-folder still counts as something left behind.
    bool TmpIsEmpty() const {
        return QDir(Path(QStringLiteral("tmp")))
            .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

TEST_F(ToolTest, SampleProjectDescribesItselfAsJson) {
    ASSERT_EQ(Tool({QStringLiteral("sample"), Path(QStringLiteral("cd"))}).exitCode, 0);
    const QJsonObject info = Info(Path(QStringLiteral("cd")));
    // Source is 0 for a project folder; the package test reads 2 for an executable and 1 for a
    // target file.
    EXPECT_EQ(info[QStringLiteral("Source")].toInt(), 0);
    const QJsonObject settings = info[QStringLiteral("Settings")].toObject();
    EXPECT_EQ(settings[QStringLiteral("Title")].toString(), QStringLiteral("Carvelle Sample CD"));
    EXPECT_EQ(settings[QStringLiteral("IconSize")].toInt(), 16);
    EXPECT_EQ(settings[QStringLiteral("TabFont")].toObject()[QStringLiteral("Name")].toString(),
              QStringLiteral("Tahoma"));
    EXPECT_EQ(settings[QStringLiteral("BackImage")].toObject()[QStringLiteral("Bytes")].toInt(), 0);
    const QJsonArray installers = info[QStringLiteral("Installers")].toArray();
    ASSERT_EQ(installers.size(), 2);
    // The accented caption checks that non-ASCII text survives into the JSON output.
    EXPECT_EQ(installers[1].toObject()[QStringLiteral("PromptCaption")].toString(),
              QStringLiteral("Café Runtime"));
    const QJsonArray pages = info[QStringLiteral("Pages")].toArray();
    ASSERT_EQ(pages.size(), 8);
    EXPECT_EQ(pages[1].toObject()[QStringLiteral("Name")].toString(), QStringLiteral("Main"));
    EXPECT_EQ(pages[1].toObject()[QStringLiteral("Kind")].toInt(), 2);
    EXPECT_EQ(pages[5].toObject()[QStringLiteral("Name")].toString(), QStringLiteral("Documents"));
    EXPECT_EQ(pages[5].toObject()[QStringLiteral("Kind")].toInt(), 3);
    EXPECT_EQ(pages[6].toObject()[QStringLiteral("Name")].toString(), QStringLiteral("Media"));
}

TEST_F(ToolTest, PackageAndExtractRoundTripAndInfoReadsThePackage) {
    ASSERT_EQ(Tool({QStringLiteral("sample"), Path(QStringLiteral("cd"))}).exitCode, 0);
    // A target file beside the sources, as publishing leaves it.
    QFile::copy(Path(QStringLiteral("cd/AutoRunSource/AutoRun.src")),
                Path(QStringLiteral("cd/autorun.tgt")));
    // The empty folder and the file name with a space check that extraction recreates empty
    // folders and keeps names unchanged.
    QDir(dir.path()).mkpath(QStringLiteral("cd/docs/empty"));
    QFile doc(Path(QStringLiteral("cd/docs/read me.txt")));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.write("hello");
    doc.close();

    const QString exe = Path(QStringLiteral("cd.exe"));
    const Result packaged =
        Tool({QStringLiteral("package"), Path(QStringLiteral("cd")), Bin("carvelle"), exe});
    ASSERT_EQ(packaged.exitCode, 0) << packaged.err.toStdString();
    // Reading a package needs its contents unpacked into the private tmp folder, which must be
    // empty again afterwards.
    EXPECT_EQ(Info(exe)[QStringLiteral("Source")].toInt(), 2);
    EXPECT_TRUE(TmpIsEmpty()) << "info leaves nothing unpacked behind";

    ASSERT_EQ(Tool({QStringLiteral("extract"), exe, Path(QStringLiteral("out"))}).exitCode, 0);
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("out/autorun.tgt"))));
    EXPECT_TRUE(QDir(Path(QStringLiteral("out/docs/empty"))).exists());
    // The extracted output holds the target and the other files but not the AutoRunSource folder.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out/AutoRunSource"))));
    QFile copy(Path(QStringLiteral("out/docs/read me.txt")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("hello"));
    EXPECT_EQ(Info(Path(QStringLiteral("out/autorun.tgt")))[QStringLiteral("Source")].toInt(), 1);
}

TEST_F(ToolTest, FailuresPrintTheErrorTextAndExitWithOne) {
    const Result missing = Tool({QStringLiteral("info"), Path(QStringLiteral("nothing-here"))});
    EXPECT_EQ(missing.exitCode, 1);
    // No private tmp is passed here, because a missing file never reaches unpacking.
    EXPECT_TRUE(missing.err.contains("(Error Code: 2/1070).")) << missing.err.toStdString();
    EXPECT_TRUE(missing.out.isEmpty());

    QFile junk(Path(QStringLiteral("junk.exe")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The file's contents are neither a project nor a package, so info and extract must both print
    // exactly the damaged-file message and exit with 1.
    junk.write(QByteArray(100, '\x7F'));
    junk.close();
    for (const QString& command : {QStringLiteral("info"), QStringLiteral("extract")}) {
        QStringList arguments{command, junk.fileName()};
        if (command == QStringLiteral("extract")) {
            arguments << Path(QStringLiteral("junk-out"));
        }
        const Result result = Tool(arguments, Path(QStringLiteral("tmp")));
        EXPECT_EQ(result.exitCode, 1) << command.toStdString();
        EXPECT_EQ(result.err.trimmed(), "\"" + junk.fileName().toUtf8() +
                                            "\", The file is damaged or is not in the expected "
                                            "format. (Error Code: 0/1070).");
    }
    EXPECT_TRUE(TmpIsEmpty());
    // An unknown command exits with 2, which tells a usage error apart from the 1 of a failed
    // operation.
    EXPECT_EQ(Tool({QStringLiteral("frobnicate")}).exitCode, 2);
}

TEST_F(ToolTest, PipesInPlaceOfProjectFilesAreRefusedAtOnce) {
    QDir(dir.path()).mkpath(QStringLiteral("cd/AutoRunSource"));
    const auto fifo = [&](const QString& name) {
        const QString path = Path(name);
        // Each call makes a FIFO with mode 0600. The Main.pg and player.exe pipes are created
        // while the case list is built, and the fourth case reuses the player.exe pipe made for
        // the third.
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    };
    struct Case {
        QStringList arguments;
        const char* expected;
    };
    const std::vector<Case> cases{
        {{QStringLiteral("info"), Path(QStringLiteral("cd"))}, "0/1071)."},
        {{QStringLiteral("page"), fifo(QStringLiteral("cd/AutoRunSource/Main.pg"))}, "0/1075)."},
        {{QStringLiteral("info"), fifo(QStringLiteral("player.exe"))}, "0/1070)."},
        {{QStringLiteral("extract"), Path(QStringLiteral("player.exe")),
          Path(QStringLiteral("out"))},
         "0/1070)."},
    };
    // Made after the list but before the loop, so the first case's project folder already holds a
    // pipe in place of its project file.
    fifo(QStringLiteral("cd/AutoRunSource/AutoRun.src"));
    for (const Case& c : cases) {
        const Result result = Tool(c.arguments, Path(QStringLiteral("tmp")));
        EXPECT_EQ(result.exitCode, 1) << c.arguments.join(' ').toStdString();
        // Opening a FIFO for reading blocks until a writer appears, so each case ends only if the
        // tool refuses the pipe before reading from it.
        EXPECT_TRUE(
            result.err.contains(QByteArray("This is a pipe, socket or device, not a regular "
                                           "file. (Error Code: ") +
                                c.expected))
            << result.err.toStdString();
    }
    EXPECT_TRUE(TmpIsEmpty());

    // A second program of the build must refuse the same pipe.
    const Result dump = RunProgram(Bin("avensa-tool"),
                                   {QStringLiteral("dump"), Path(QStringLiteral("player.exe"))});
    EXPECT_EQ(dump.exitCode, 1);
    EXPECT_TRUE(dump.err.contains("not a regular file")) << dump.err.toStdString();
}

TEST_F(ToolTest, ExtractAndPackageStayInsideTheirFolders) {
    ASSERT_EQ(Tool({QStringLiteral("sample"), Path(QStringLiteral("cd"))}).exitCode, 0);
    QFile::copy(Path(QStringLiteral("cd/AutoRunSource/AutoRun.src")),
                Path(QStringLiteral("cd/autorun.tgt")));
    QDir(dir.path()).mkpath(QStringLiteral("private"));
    QDir(dir.path()).mkpath(QStringLiteral("cd/sub/docs"));
    QFile secret(Path(QStringLiteral("private/secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();
    // Seen from cd/sub, "../../.." resolves to the parent of the test's temporary folder, outside
    // the project. Packaging must leave the link out, print one warning line and still exit with
    // 0.
    ASSERT_TRUE(QFile::link(QStringLiteral("../../.."), Path(QStringLiteral("cd/sub/top"))));

    // The package is written inside the folder being packaged; the extraction check further down
    // shows it did not take itself in.
    const QString exe = Path(QStringLiteral("cd/cd.exe"));
    const Result packaged =
        Tool({QStringLiteral("package"), Path(QStringLiteral("cd")), Bin("carvelle"), exe});
    ASSERT_EQ(packaged.exitCode, 0) << packaged.err.toStdString();
    EXPECT_EQ(packaged.err, "carvelle-tool: left out \"" +
                                QFile::encodeName(Path(QStringLiteral("cd/sub/top"))) +
                                "\": the symbolic link leads outside the project folder.\n");

    // A destination that already holds "sub" as a link to a folder elsewhere.
    QDir(dir.path()).mkpath(QStringLiteral("out"));
    // The destination's "sub" leads to the private folder. Extraction must stop with 1065 rather
    // than write through the link, and the private folder must still hold only secret.txt.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("private")), Path(QStringLiteral("out/sub"))));
    const Result extracted = Tool({QStringLiteral("extract"), exe, Path(QStringLiteral("out"))});
    EXPECT_EQ(extracted.exitCode, 1);
    EXPECT_TRUE(extracted.err.contains("A symbolic link is in the way; nothing is written through "
                                       "it. (Error Code: 0/1065)."))
        << extracted.err.toStdString();
    EXPECT_EQ(
        QDir(Path(QStringLiteral("private"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("secret.txt")});

    // Extracted elsewhere: neither the link's files nor the half-written package itself went in.
    ASSERT_EQ(Tool({QStringLiteral("extract"), exe, Path(QStringLiteral("clean"))}).exitCode, 0);
    EXPECT_TRUE(QDir(Path(QStringLiteral("clean/sub/docs"))).exists());
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("clean/sub/top"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("clean/cd.exe"))));
}

TEST_F(ToolTest, PageIsFoundWhereverThePlayerWouldFindIt) {
    ASSERT_EQ(Tool({QStringLiteral("sample"), Path(QStringLiteral("cd"))}).exitCode, 0);
    // Runs "page" with the given arguments and returns its JSON, or an empty object if the output
    // does not parse.
    const auto page = [&](const QStringList& arguments) {
        const Result result =
            Tool(QStringList{QStringLiteral("page")} + arguments, Path(QStringLiteral("tmp")));
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        return QJsonDocument::fromJson(result.out).object();
    };
    const QJsonObject fromSources = page({Path(QStringLiteral("cd")), QStringLiteral("Main")});
    EXPECT_EQ(fromSources[QStringLiteral("Caption")].toString(),
              QStringLiteral("Carvelle Sample CD"));
    EXPECT_EQ(fromSources[QStringLiteral("PageKind")].toInt(), 2);
    const QJsonArray objects = fromSources[QStringLiteral("Objects")].toArray();
    ASSERT_GE(objects.size(), 2);
    // Object 1 is the sample's first button; object 0 is not examined.
    const QJsonObject button = objects[1].toObject();
    EXPECT_EQ(button[QStringLiteral("KindName")].toString(), QStringLiteral("Button"));
    EXPECT_EQ(button[QStringLiteral("Caption")].toString(), QStringLiteral("Read the manual"));
    EXPECT_EQ(button[QStringLiteral("Command")].toObject()[QStringLiteral("Target")].toString(),
              QStringLiteral("\\docs\\manual.pdf"));
    EXPECT_EQ(button[QStringLiteral("Command")].toObject()[QStringLiteral("Name")].toString(),
              QStringLiteral("Button1"));
    EXPECT_EQ(button[QStringLiteral("Font")].toObject()[QStringLiteral("Size")].toInt(), 8);

    // A .pg file needs no page name; a target file takes the name. Both must give the same JSON as
    // the source folder.
    EXPECT_EQ(page({Path(QStringLiteral("cd/AutoRunSource/Main.pg"))}), fromSources);
    EXPECT_EQ(page({Path(QStringLiteral("cd/autorun.tgt")), QStringLiteral("Main")}), fromSources);
    // Rebuilding the target from the sources gives the same file.
    QFile target(Path(QStringLiteral("cd/autorun.tgt")));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    const QByteArray before = target.readAll();
    target.close();
    // "target" rebuilds autorun.tgt from the sources, and the byte-for-byte match shows the output
    // depends only on the sources.
    ASSERT_EQ(Tool({QStringLiteral("target"), Path(QStringLiteral("cd"))}).exitCode, 0);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), before);

    // Inside a package, without its sources, as a published single executable carries it.
    QDir(Path(QStringLiteral("cd/AutoRunSource"))).removeRecursively();
    const QString exe = Path(QStringLiteral("cd.exe"));
    ASSERT_EQ(Tool({QStringLiteral("package"), Path(QStringLiteral("cd")), Bin("carvelle"), exe})
                  .exitCode,
              0);
    EXPECT_EQ(page({exe, QStringLiteral("Main")}), fromSources);
    EXPECT_TRUE(TmpIsEmpty());

    // Lowercase "main" is not found, although "Main" is: the page name is matched
    // case-sensitively.
    const Result missing = Tool({QStringLiteral("page"), exe, QStringLiteral("main")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("no page named \"main\"")) << missing.err.toStdString();
}

TEST_F(ToolTest, PlayerStartedFromAPackageRemovesItsExtractionFolder) {
    ASSERT_EQ(Tool({QStringLiteral("sample"), Path(QStringLiteral("cd"))}).exitCode, 0);
    QFile::copy(Path(QStringLiteral("cd/AutoRunSource/AutoRun.src")),
                Path(QStringLiteral("cd/autorun.tgt")));
    QDir(dir.path()).mkpath(QStringLiteral("media"));
    const QString exe = Path(QStringLiteral("media/autorun.exe"));
    ASSERT_EQ(Tool({QStringLiteral("package"), Path(QStringLiteral("cd")), Bin("carvelle"), exe})
                  .exitCode,
              0);
    EXPECT_TRUE(QFile::permissions(exe) & QFile::ExeOwner) << "the package runs like the player";
    // Without write permission, the player must still run from the package and remove its
    // extraction folder from tmp.
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner); // as on a CD

    // Runs the package itself with no arguments; an exit of 0 and an empty tmp show it cleaned up
    // after itself.
    const Result played = RunProgram(exe, {}, Path(QStringLiteral("tmp")));
    EXPECT_EQ(played.exitCode, 0) << played.err.toStdString();
    EXPECT_TRUE(TmpIsEmpty());
}

TEST_F(ToolTest, HandAssembledProjectAndTargetFilesAreReadAsStored) {
    ASSERT_EQ(Tool({QStringLiteral("sample"), Path(QStringLiteral("cd"))}).exitCode, 0);
    const auto contents = [&](const QString& name) {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    };
    const auto save = [&](const QString& name, const QByteArray& bytes) {
        QDir(dir.path()).mkpath(QFileInfo(Path(name)).path());
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const QByteArray main = contents(QStringLiteral("cd/AutoRunSource/Main.pg"));
    const QByteArray products = contents(QStringLiteral("cd/AutoRunSource/Products.pg"));
    // Main starts right after the header and Products right after Main. With a header of N bytes
    // and a Main of M bytes, the positions are N and N + M.
    const auto mainAt = static_cast<qint32>(HandHeader(0, 0).size());
    const auto productsAt = mainAt + static_cast<qint32>(main.size());
    // The source header carries zero positions; only its settings and installers are checked.
    save(QStringLiteral("hand/AutoRunSource/AutoRun.src"), HandHeader(0, 0));
    // The target is the header followed by both page files copied unchanged.
    save(QStringLiteral("hand/autorun.tgt"), HandHeader(mainAt, productsAt) + main + products);

    const QJsonObject fromSource = Info(Path(QStringLiteral("hand")));
    EXPECT_EQ(fromSource[QStringLiteral("Source")].toInt(), 0);
    EXPECT_EQ(fromSource[QStringLiteral("Settings")].toObject()[QStringLiteral("Title")],
              QStringLiteral("Hand CD"));
    const QJsonArray installers = fromSource[QStringLiteral("Installers")].toArray();
    ASSERT_EQ(installers.size(), 1);
    EXPECT_EQ(installers[0].toObject()[QStringLiteral("Executable")],
              QStringLiteral("\\setup.exe"));
    EXPECT_EQ(installers[0].toObject()[QStringLiteral("PromptCaption")], QStringLiteral("Setup"));

    const QJsonArray pages =
        Info(Path(QStringLiteral("hand/autorun.tgt")))[QStringLiteral("Pages")].toArray();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[1].toObject()[QStringLiteral("Name")], QStringLiteral("Products"));
    EXPECT_EQ(pages[1].toObject()[QStringLiteral("Kind")].toInt(), 3);
    // The reported position must equal the computed offset, proving each entry's 32-bit field is
    // read where it was written.
    EXPECT_EQ(pages[1].toObject()[QStringLiteral("Position")].toInt(), productsAt);

    // The player's page reader finds each page at its Position in the hand-made target.
    const auto page = [&](const QString& project, const QString& name) {
        const Result result =
            Tool({QStringLiteral("page"), Path(project), name}, Path(QStringLiteral("tmp")));
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        return result.out;
    };
    // The same page read from the hand-made target and from the sample folder gives identical
    // output.
    EXPECT_EQ(page(QStringLiteral("hand/autorun.tgt"), QStringLiteral("Products")),
              page(QStringLiteral("cd"), QStringLiteral("Products")));
    EXPECT_EQ(page(QStringLiteral("hand/autorun.tgt"), QStringLiteral("Main")),
              page(QStringLiteral("cd"), QStringLiteral("Main")));
}

// The wizard's project from the command line, with the shipped templates of the build.
TEST_F(ToolTest, NewMakesTheWizardsPagesAndRefusesWhatTheWizardRefuses) {
    const QString cd = Path(QStringLiteral("new"));
    // Lists the page names as info reports them, in order.
    const auto names = [&] {
        QStringList out;
        for (const QJsonValue page : Info(cd)[QStringLiteral("Pages")].toArray()) {
            out << page.toObject()[QStringLiteral("Name")].toString();
        }
        return out;
    };
    // Without an existing destination folder, "new" fails with the wizard's own message.
    Result result = Tool({QStringLiteral("new"), cd});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("The CD-ROM Base folder does not exists."))
        << result.err.data();

    QDir(dir.path()).mkpath(QStringLiteral("new"));
    const QString exitTemplate = Bin("Templates/Pages/Exit Form/001");
    ASSERT_TRUE(QFileInfo::exists(exitTemplate)) << "the build ships page templates";
    // "--pages exit" adds one page, built from the shipped template named by "--template
    // exit=path".
    result = Tool({QStringLiteral("new"), cd, QStringLiteral("--pages"), QStringLiteral("exit"),
                   QStringLiteral("--template"), QStringLiteral("exit=") + exitTemplate});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(names(), (QStringList{"Main Page", "Exit Form"}));
    const Result page = Tool({QStringLiteral("page"), cd, QStringLiteral("Exit Form")});
    const QJsonObject exitPage = QJsonDocument::fromJson(page.out).object();
    EXPECT_EQ(exitPage[QStringLiteral("Caption")].toString(), QStringLiteral("Exit Form"));
    EXPECT_FALSE(exitPage[QStringLiteral("Objects")].toArray().isEmpty());

    // A second "new" into the same folder exits with 1 and leaves the existing pages untouched.
    result = Tool({QStringLiteral("new"), cd});
    EXPECT_EQ(result.exitCode, 1) << "a project there is replaced only when asked";
    EXPECT_EQ(names(), (QStringList{"Main Page", "Exit Form"}));
    // With --force the project is replaced by the default page set that the expectation lists.
    result = Tool({QStringLiteral("new"), cd, QStringLiteral("--force")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(names(), (QStringList{"Main Page", "Splash Screen", "Screen Background"}));
    // An unknown page name exits with 2, like other usage errors.
    EXPECT_EQ(Tool({QStringLiteral("new"), cd, QStringLiteral("--pages"), QStringLiteral("nope")})
                  .exitCode,
              2);
}

// "carvelle -I" in a program folder of its own: every template gets its icon and the player
// copies land beside it, without a window of the designer.
TEST_F(ToolTest, TheInitialisationRunBuildsTheIconsAndPlacesThePlayers) {
    const QString program = Path(QStringLiteral("program"));
    QDir(dir.path()).mkpath(QStringLiteral("program/CDROM"));
    QDir(dir.path()).mkpath(QStringLiteral("program/SampleCD2"));
    const QString exe = program + QStringLiteral("/carvelle");
    // The designer is copied into a program folder of its own, so "-I" works on that folder and
    // not on the build folder.
    ASSERT_TRUE(QFile::copy(Bin("carvelle"), exe));
    QDir(dir.path()).mkpath(QStringLiteral("program/Templates/Pages/Normal"));
    QDir(dir.path()).mkpath(QStringLiteral("program/Templates/Objects/01Background"));
    // One page template and one object template are enough to check both icon sizes.
    ASSERT_TRUE(QFile::copy(Bin("Templates/Pages/Normal/001"),
                            program + QStringLiteral("/Templates/Pages/Normal/001")));
    ASSERT_TRUE(QFile::copy(Bin("Templates/Objects/01Background/Image001"),
                            program + QStringLiteral("/Templates/Objects/01Background/Image001")));

    const Result result = RunProgram(exe, {QStringLiteral("-I")}, Path(QStringLiteral("tmp")));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Icons are written as BMP files in an Icons subfolder beside each template: 128x96 for pages
    // and 64x48 for objects.
    const QImage page(program + QStringLiteral("/Templates/Pages/Normal/Icons/001"), "BMP");
    EXPECT_EQ(page.size(), QSize(128, 96));
    const QImage object(program + QStringLiteral("/Templates/Objects/01Background/Icons/Image001"),
                        "BMP");
    EXPECT_EQ(object.size(), QSize(64, 48));
    // The player copies are compared with the designer binary by file size only, in the program
    // folder and in the two pre-made subfolders.
    for (const char* player : {"autorun.exe", "CDROM/autorun.exe", "SampleCD2/autorun.exe"}) {
        EXPECT_EQ(QFileInfo(program + QLatin1Char('/') + QLatin1String(player)).size(),
                  QFileInfo(exe).size())
            << player;
    }
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/Carvelle.ini")))
        << "the designer itself never started";
}

} // namespace
