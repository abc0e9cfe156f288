// A start that converts an older data file, killed at any moment of the conversion: the
// next start finds the file as it was before the conversion or wholly converted, never
// half of either, and ends with the tables of a start that was never interrupted.
// Processes of the built program: killed by its own test script just before its n-th
// statement to the database, and by SIGKILL from here at moments of the conversion.

#include "app_fixture.h"
#include "oldversion_fixture.h"
#include "program_run.h"

#include "platform/db/dao.h"
#include "platform/version.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <algorithm>
#include <iostream>
#include <map>

namespace {

using namespace apptest;
using testsupport::ProgramRun;
using testsupport::Snapshot;

// Runs at once: each point is a kill and a start after it, on a program folder of its own.
constexpr int kAtOnce = 3;

enum class Outcome { Old, Converted, Refused };

// The tables whose rows differ, each with a row of either side that the other lacks.
std::string differences(const Snapshot &a, const Snapshot &b)
{
    std::string out;
    for (const auto &[table, rows] : a) {
        const auto other = b.find(table);
        if (other == b.end()) {
            out += table.toStdString() + " only on the left\n";
            continue;
        }
        if (rows == other->second)
            continue;
        out += table.toStdString() + ":";
        for (const QString &row : rows)
            if (std::find(other->second.begin(), other->second.end(), row) == other->second.end()) {
                out += " left " + row.toStdString();
                break;
            }
        for (const QString &row : other->second)
            if (std::find(rows.begin(), rows.end(), row) == rows.end()) {
                out += " right " + row.toStdString();
                break;
            }
        out += "\n";
    }
    for (const auto &[table, rows] : b)
        if (!a.count(table))
            out += table.toStdString() + " only on the right\n";
    return out;
}

class ConversionKillTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The delivered file as a firm of version 6.31.5 left it: a second rerun of the
        // older steps would show (EUR rounded to 0.05 becomes 1, the own firm copied
        // into the fourth language, the invoice's currency and amounts rewritten).
        older = folder().file(QStringLiteral("older.mdb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVOLIN_PROGRAM_DIR "/ZuqData.upg"), older));
        QFile::setPermissions(older, QFile::permissions(older) | QFile::WriteOwner);
        auto ws = platform::db::Workspace::create();
        auto db = ws->OpenDatabase(older);
        for (const char *sql : {
                 "UPDATE S_Param SET Verze = '6.31.5'",
                 "UPDATE S_CisB SET Popis = '0.05' WHERE Ciselnik = 'mena' AND Hodnota = 'EUR'",
                 "DELETE * FROM F_Majitel4",
                 "UPDATE F_Majitel1 SET Nazev = 'Moje firma s.r.o.', ICO = '12345678'",
                 "INSERT INTO F_Organ (ICO, Nazev, Splatnost) VALUES ('87654321', 'Odběratel a.s.', 21)",
                 "INSERT INTO F_VyfA (Inter, Rok, Faktura, Smer, ICO, Nazev, Kc, KcDan, Zaplaceno, Mena) "
                 "VALUES (1, 2010, '20100001', 'V', '87654321', 'Odběratel a.s.', 121, 21, 50, 'EUR')",
                 "INSERT INTO F_VyfB (Inter, Radek, Pozn, Mnozstvi, KcMJ, Kc) VALUES (1, 1, 'Práce', 1, 100, 100)",
                 "INSERT INTO F_DofA (Inter, Rok, Faktura, Kc, KcDan, Mena) VALUES (2, 2010, 'P1', 121, 21, 'Kč')",
             })
            db->Execute(QString::fromUtf8(sql), platform::db::dbFailOnError);
        db->Close();
        ws->Close();
        original = testsupport::snapshotOf(older);
    }

    // A program folder of its own with the older data file.
    QString programFolder(const QString &name)
    {
        const QString path = folder().path() + name + QLatin1Char('/');
        EXPECT_TRUE(QDir().mkpath(path));
        QFile(path + QStringLiteral("Zuq.inf")).open(QIODevice::WriteOnly);
        EXPECT_TRUE(QFile::copy(QStringLiteral(TARVOLIN_PROGRAM_DIR "/ZuqData.upg"), path + QStringLiteral("ZuqData.upg")));
        EXPECT_TRUE(QFile::copy(older, path + QStringLiteral("ZuqData.mdb")));
        return path;
    }
    std::unique_ptr<ProgramRun> run(const QString &name, const QString &programFolder, const QStringList &lines)
    {
        return std::make_unique<ProgramRun>(QStringLiteral(TARVOLIN_PROGRAM_DIR "/Tarvolin"), folder().path(), name, programFolder,
                                            lines);
    }
    // A whole start to the main window and its normal end.
    static QStringList startAndQuit() { return {QStringLiteral("input PC1"), QStringLiteral("start"), QStringLiteral("quit")}; }

    static QString readText(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The start after a kill on that folder (the kill's log is `logBefore` long): what it
    // found, and its tables compared with the uninterrupted conversion's (the refusal
    // leaves the file as the kill left it).
    Outcome startAfterKill(const QString &name, const QString &programFolder, qsizetype logBefore)
    {
        auto next = run(name + QStringLiteral(".2"), programFolder, startAndQuit());
        EXPECT_TRUE(next->endsCleanly()) << name.toStdString();
        const QString data = programFolder + QStringLiteral("ZuqData.mdb");
        const Snapshot tables = testsupport::snapshotOf(data);
        if (next->hasLine(QStringLiteral("msgbox Verzi dat souboru"))) {
            EXPECT_FALSE(next->hasLine(QStringLiteral("ready"))) << name.toStdString();
            return Outcome::Refused;
        }
        EXPECT_TRUE(next->hasLine(QStringLiteral("ready"))) << name.toStdString() << "\n" << next->logText().toStdString();
        if (tables != converted) {
            EXPECT_EQ(differences(tables, convertedStartedTwice), std::string()) << name.toStdString();
        }
        const QString log = readText(programFolder + QStringLiteral("Vypis.log")).mid(logBefore);
        return log.contains(QStringLiteral("Převod dat. Verze dat: 6.31.5")) ? Outcome::Old : Outcome::Converted;
    }

    QString older;
    Snapshot original;
    Snapshot converted;
    Snapshot convertedStartedTwice;
};

const char *name(Outcome o)
{
    switch (o) {
    case Outcome::Old: return "old";
    case Outcome::Converted: return "converted";
    case Outcome::Refused: return "refused";
    }
    return "";
}

TEST_F(ConversionKillTest, AKilledConversionLeavesTheOldFileOrTheConvertedOne)
{
    // The uninterrupted start, with every statement it gives the database.
    const QString baseFolder = programFolder(QStringLiteral("base"));
    QStringList trace;  // statement n at n - 1
    {
        auto base = run(QStringLiteral("base"), baseFolder, QStringList{QStringLiteral("trace-statements")} + startAndQuit());
        ASSERT_TRUE(base->endsCleanly());
        ASSERT_TRUE(base->hasLine(QStringLiteral("ready"))) << base->logText().toStdString();
        static const QRegularExpression line(QStringLiteral("^statement (\\d+) (.*)$"));
        for (const QString &l : base->logText().split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = line.match(l);
            if (m.hasMatch()) {
                ASSERT_EQ(m.captured(1).toInt(), trace.size() + 1);
                trace << m.captured(2);
            }
        }
    }
    converted = testsupport::snapshotOf(baseFolder + QStringLiteral("ZuqData.mdb"));
    ASSERT_NE(converted, original);
    EXPECT_EQ(peek(baseFolder + QStringLiteral("ZuqData.mdb"), QStringLiteral("SELECT Verze FROM S_Param")),
              QString::fromLatin1(platform::kProgramVersion));
    EXPECT_EQ(peek(baseFolder + QStringLiteral("ZuqData.mdb"), QStringLiteral("SELECT Popis FROM S_CisB WHERE Ciselnik = 'mena' AND Hodnota = 'EUR'")),
              QStringLiteral("0.05"));
    EXPECT_EQ(countRows(baseFolder + QStringLiteral("ZuqData.mdb"), QStringLiteral("SELECT * FROM F_Majitel4")), 1);
    // A start after a whole one has a little to do of its own (the series shown in the
    // menus get their mark): either is the converted file's.
    {
        auto again = run(QStringLiteral("base.2"), baseFolder, startAndQuit());
        ASSERT_TRUE(again->endsCleanly());
        ASSERT_TRUE(again->hasLine(QStringLiteral("ready")));
    }
    convertedStartedTwice = testsupport::snapshotOf(baseFolder + QStringLiteral("ZuqData.mdb"));

    // The conversion's window: from its transaction's begin to the commit that follows
    // the new version.
    int first = -1;
    for (int i = 0; i < trace.size() && first < 0; ++i)
        if (trace[i].contains(QStringLiteral("_old")))
            first = i;
    ASSERT_GE(first, 0);
    int begin = first;
    while (begin > 0 && trace[begin] != QLatin1String("BEGIN"))
        --begin;
    int commit = -1;
    for (int i = first; i < trace.size() && commit < 0; ++i)
        if (trace[i].startsWith(QStringLiteral("UPDATE S_Param SET Verze")))
            for (int j = i; j < trace.size() && commit < 0; ++j)
                if (trace[j] == QLatin1String("COMMIT"))
                    commit = j;
    ASSERT_GT(commit, begin);
    // Statement numbers (from 1): every one around the begin and the commit, and 80
    // spread evenly over the conversion between them.
    std::vector<int> points;
    for (int n = std::max(0, begin - 2); n <= begin + 4; ++n)
        points.push_back(n + 1);
    for (int k = 1; k <= 80; ++k)
        points.push_back(begin + 5 + int(qint64(commit - begin - 12) * k / 81) + 1);
    for (int n = commit - 6; n <= commit + 3; ++n)
        points.push_back(n + 1);

    std::map<Outcome, int> byStatement;
    for (size_t at = 0; at < points.size(); at += kAtOnce) {
        struct Point {
            int n;
            QString name;
            QString folder;
            std::unique_ptr<ProgramRun> killed;
        };
        std::vector<Point> batch;
        for (size_t i = at; i < std::min(points.size(), at + kAtOnce); ++i) {
            const QString pointName = QStringLiteral("n%1").arg(points[i]);
            const QString pointFolder = programFolder(pointName);
            batch.push_back({points[i], pointName, pointFolder,
                             run(pointName, pointFolder,
                                 QStringList{QStringLiteral("die-at-statement %1").arg(points[i])} + startAndQuit())});
        }
        for (Point &p : batch) {
            SCOPED_TRACE(p.name.toStdString());
            ASSERT_TRUE(p.killed->ends());
            EXPECT_TRUE(p.killed->killedBySignal());
            // The same statement as in the uninterrupted start: the points are where they were meant.
            EXPECT_TRUE(p.killed->hasLine(QStringLiteral("dying at %1 %2").arg(p.n).arg(trace.value(p.n - 1))))
                << p.killed->logText().toStdString();
            const qsizetype logBefore = readText(p.folder + QStringLiteral("Vypis.log")).size();
            ++byStatement[startAfterKill(p.name, p.folder, logBefore)];
        }
    }

    // SIGKILL from outside at moments of the conversion, as long as it took on one more
    // start without the trace from its first log line to its last.
    const QString timedFolder = programFolder(QStringLiteral("timed"));
    const QString timedLog = timedFolder + QStringLiteral("Vypis.log");
    auto waitForLogLine = [&](const QString &log, const QString &text) {
        QElapsedTimer waited;
        waited.start();
        while (!readText(log).contains(text) && waited.elapsed() < ProgramRun::kWaitMs)
            QThread::usleep(500);
        return readText(log).contains(text);
    };
    qint64 conversionMs = 0;
    {
        auto timed = run(QStringLiteral("timed"), timedFolder, startAndQuit());
        ASSERT_TRUE(waitForLogLine(timedLog, QStringLiteral("Probíhá převod dat")));
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(waitForLogLine(timedLog, QStringLiteral("Převod úspěšně dokončen")));
        conversionMs = clock.elapsed();
        ASSERT_TRUE(timed->endsCleanly());
        EXPECT_TRUE(testsupport::snapshotOf(timedFolder + QStringLiteral("ZuqData.mdb")) == converted);
    }
    QRandomGenerator random(113);
    std::map<Outcome, int> bySignal;
    std::map<QString, int> landedAfter;  // the last log line of the conversion before the kill
    int killsBySignal = 0;
    int afterConversion = 0;
    for (int k = 0; k < 24; ++k) {
        const QString pointName = QStringLiteral("s%1").arg(k);
        const QString pointFolder = programFolder(pointName);
        const QString log = pointFolder + QStringLiteral("Vypis.log");
        auto killed = run(pointName, pointFolder, startAndQuit());
        ASSERT_TRUE(waitForLogLine(log, QStringLiteral("Probíhá převod dat")));
        QThread::usleep(ulong(random.bounded(qint64(conversionMs * 1000 + 1))));
        killed->kill();
        if (!killed->killedBySignal())
            continue;  // ended before the signal came
        ++killsBySignal;
        const QString text = readText(log);
        if (text.contains(QStringLiteral("Převod úspěšně dokončen"))) {
            // Past the conversion, in the start's own steps, which are not this test's:
            // the next start finds the file converted.
            ++afterConversion;
            auto next = run(pointName + QStringLiteral(".2"), pointFolder, startAndQuit());
            EXPECT_TRUE(next->endsCleanly());
            EXPECT_TRUE(next->hasLine(QStringLiteral("ready"))) << pointName.toStdString();
            EXPECT_FALSE(readText(log).mid(text.size()).contains(QStringLiteral("Převod dat."))) << pointName.toStdString();
            continue;
        }
        const QStringList lines = text.trimmed().split(QLatin1Char('\n'));
        ++landedAfter[lines.value(lines.size() - 1).section(QLatin1Char(']'), 1).section(QLatin1Char(':'), 0, 0)];
        ++bySignal[startAfterKill(pointName, pointFolder, text.size())];
    }

    std::cout << "[ figures  ] kills at a statement: " << points.size() << " kills at as many points of the "
              << (commit - begin + 1) << " statements of the conversion (statements " << begin + 1 << " to " << commit + 1
              << " of the start):";
    for (const auto &[o, n] : byStatement)
        std::cout << ' ' << name(o) << ' ' << n;
    std::cout << "\n[ figures  ] SIGKILLs within " << conversionMs << " ms of conversion: " << killsBySignal << ", "
              << afterConversion << " of them past it; within it:";
    for (const auto &[o, n] : bySignal)
        std::cout << ' ' << name(o) << ' ' << n;
    std::cout << "\n[ figures  ] killed after the log line:";
    for (const auto &[l, n] : landedAfter)
        std::cout << " \"" << l.toStdString() << "\" " << n << ';';
    std::cout << std::endl;
    EXPECT_EQ(byStatement[Outcome::Refused] + bySignal[Outcome::Refused], 0);
    EXPECT_GT(byStatement[Outcome::Old], 0);
    EXPECT_GT(byStatement[Outcome::Converted], 0);
}

} // namespace
