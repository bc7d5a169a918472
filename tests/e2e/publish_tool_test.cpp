#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QString Bin(const char* name) {
    return QStringLiteral(CARVELLE_BIN "/") + QLatin1String(name);
}

Outcome Start(const QString& program, const QStringList& arguments, const QString& folder = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("CARVELLE_QUIT_AFTER_PAINT"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty()) {
        process.setWorkingDirectory(folder);
    }
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

Outcome Tool(const QStringList& arguments) {
    return Start(Bin("carvelle-tool"), arguments);
}

class PublishToolTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    void SetUp() override {
        ASSERT_EQ(Tool({QStringLiteral("sample"), Path(QStringLiteral("cd"))}).exitCode, 0);
    }
    QJsonObject Version(const QString& exe) {
        const Outcome run = Tool({QStringLiteral("version"), exe});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QJsonDocument::fromJson(run.out).object();
    }
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(PublishToolTest, InvocationsAnswerWithTheirExitCodeAndText) {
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
    EXPECT_EQ(QFileInfo(player).size(), QFileInfo(Bin("carvelle")).size());

    // Read back by another tool: the section's UTF-16 text, padded to 100 characters.
    const QString objcopy = QStandardPaths::findExecutable(QStringLiteral("objcopy"));
    if (!objcopy.isEmpty()) {
        const QString dump = Path(QStringLiteral("version.bin"));
        ASSERT_EQ(Start(objcopy, {QStringLiteral("--dump-section"),
                                  QStringLiteral(".carvelle_version=") + dump, player,
                                  Path(QStringLiteral("scratch"))})
                      .exitCode,
                  0);
        QFile section(dump);
        ASSERT_TRUE(section.open(QIODevice::ReadOnly));
        const QByteArray bytes = section.readAll();
        const QString padded = QStringLiteral("Caf\u00e9 Menu") + QString(91, QLatin1Char(' '));
        const QByteArray utf16(reinterpret_cast<const char*>(padded.utf16()),
                               static_cast<qsizetype>(padded.size() * 2));
        EXPECT_TRUE(bytes.contains(utf16 + QByteArray(2, '\0')));
    }

    // The stamped player still plays the project it sits in.
    ASSERT_EQ(Tool({QStringLiteral("target"), Path(QStringLiteral("cd"))}).exitCode, 0);
    const Outcome played = Start(player, {}, Path(QStringLiteral("cd")));
    EXPECT_EQ(played.exitCode, 0) << played.err.toStdString();
}

TEST_F(PublishToolTest, EachTargetSavesTheMediumFilesFirst) {
    const QString cd = Path(QStringLiteral("cd"));
    const Outcome exe = Tool({"publish", cd, "--exe", Path("menu.exe")});
    ASSERT_EQ(exe.exitCode, 0) << exe.err.toStdString();
    // The medium carries the player without its debugging information.
    if (QFile::exists(Bin("carvelle-player"))) {
        EXPECT_EQ(QFileInfo(Path("cd/autorun.exe")).size(),
                  QFileInfo(Bin("carvelle-player")).size());
        EXPECT_LT(QFileInfo(Path("menu.exe")).size(), QFileInfo(Bin("carvelle")).size());
    }
    ASSERT_EQ(Tool({"extract", Path("menu.exe"), Path("unpacked")}).exitCode, 0);
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("unpacked/autorun.tgt"))));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("unpacked/libcarvelle_media.so"))));

    // A player named on the command line replaces the project's.
    ASSERT_EQ(
        Tool({"publish", cd, "--folder", Path("folder"), "--player", Bin("carvelle")}).exitCode, 0);
    for (const char* name : {"autorun.exe", "autorun.inf", "autorun.ico", "autorun.tgt",
                             "autorun.sh", ".xdg-volume-info", "libcarvelle_media.so",
                             "libcarvelle_webview.so", "ruffle/ruffle.js"}) {
        EXPECT_TRUE(QFile::exists(Path("folder/") + name)) << name;
    }
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("folder/AutoRunSource"))));
    EXPECT_EQ(QFileInfo(Path("folder/autorun.exe")).size(), QFileInfo(Bin("carvelle")).size());

    if (!QStandardPaths::findExecutable(QStringLiteral("xorriso")).isEmpty()) {
        const Outcome iso = Tool({"publish", cd, "--iso", Path("menu.iso")});
        ASSERT_EQ(iso.exitCode, 0) << iso.err.toStdString();
        const Outcome listed =
            Start(QStringLiteral("xorriso"),
                  {"-no_rc", "-indev", Path("menu.iso"), "-find", "/autorun.tgt"});
        EXPECT_TRUE(listed.out.contains("'/autorun.tgt'")) << listed.out.toStdString();
    }
}

} // namespace
