// A medium carries ICU's data trimmed to what Qt asks of it: on the carried Qt, sorting, case
// mapping, character conversion, zone names, text boundaries and line layout come out exactly
// as on the system's Qt with the whole data.
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace {

struct ProbeRun {
    QStringList Lines;
    QString Errors;
};

// The probe's output, on the carried Qt when `carried` names its folder, else on the system's.
ProbeRun RunProbe(const QString& carried) {
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
    environment.remove(QStringLiteral("QT_PLUGIN_PATH"));
    if (!carried.isEmpty()) {
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), carried + QStringLiteral("/lib"));
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"), carried + QStringLiteral("/plugins"));
    }
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(CARVELLE_ICU_PROBE), {});
    probe.waitForFinished(60000);
    return {QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
            QString::fromUtf8(probe.readAllStandardError())};
}

QString LineStarting(const QStringList& lines, const QString& start) {
    for (const QString& line : lines) {
        if (line.startsWith(start)) {
            return line;
        }
    }
    return {};
}

TEST(CarriedIcuTest, TrimmedDataSortsConvertsAndLaysOutAsTheWholeData) {
    const QString carried = carvelle::e2e::Bin("carried/base/.carvelle");
    const QString trimmed = carried + QStringLiteral("/lib/libicudata.so.72");
    if (!QFileInfo::exists(trimmed)) {
        GTEST_SKIP() << "this build carries no Qt: patchelf is installed by scripts/setup";
    }
    const ProbeRun system = RunProbe({});
    const ProbeRun own = RunProbe(carried);
    ASSERT_GT(system.Lines.size(), 60) << system.Errors.toStdString();
    ASSERT_EQ(own.Lines.size(), system.Lines.size()) << own.Errors.toStdString();

    // Each run used the data it was meant to: the carried one is the trimmed library.
    EXPECT_EQ(own.Lines.front(), QStringLiteral("icu data: ") + trimmed);
    EXPECT_TRUE(system.Lines.front().startsWith(QStringLiteral("icu data: /")));
    EXPECT_NE(system.Lines.front(), own.Lines.front());
    const qint64 whole = QFileInfo(system.Lines.front().mid(10)).size();
    EXPECT_LT(QFileInfo(trimmed).size() * 4, whole);

    // The probe asked something of the data: tailored sorting and tables that live only there.
    const QString swedish = LineStarting(system.Lines, QStringLiteral("sort sv_SE: "));
    EXPECT_LT(swedish.indexOf(QStringLiteral("zebra")), swedish.indexOf(QStringLiteral("öl")));
    EXPECT_TRUE(LineStarting(system.Lines, QStringLiteral("convert windows-1252: "))
                    .contains(QStringLiteral("‘’“”•–—˜™š")));
    EXPECT_FALSE(LineStarting(system.Lines, QStringLiteral("convert Shift_JIS: "))
                     .contains(QStringLiteral("no converter")));

    for (qsizetype i = 1; i < system.Lines.size(); ++i) {
        EXPECT_EQ(own.Lines[i], system.Lines[i]);
    }
    EXPECT_FALSE(own.Errors.contains(QStringLiteral("collator")));
}

} // namespace
