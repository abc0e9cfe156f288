#include "signing.h"
#include "updater_fixture.h"

#include "http_server.h"
#include "event_loop.h"
#include "process_memory.h"
#include "small_disk.h"

#include "platform/core/installjournal.h"
#include "platform/core/keystore.h"
#include "platform/version.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

using namespace updatertest;
using testsupport::TestHttpServer;

namespace {

// A full disk as the updater tells it: in Czech, as Qt's Czech translation gives it.
const QString kDiskFull = QStringLiteral("Na zařízení není žádný volný úložný prostor");

// The built updater, run as the main program hands over to it, on a program folder
// of the test's own with a stub product that records its starts.
class UpdaterProcessTest : public UpdaterTest {
protected:
    void SetUp() override
    {
        UpdaterTest::SetUp();
        pf = programFolder();
        station(pf, "7.7.2");
        writeAll(pf + QStringLiteral("/ZuqData.mdb"), "the firm's data");
        const QString settings = QStringLiteral("Software\\VB and VBA Program Settings\\Tarvolin\\INFO");
        platform::KeyStore store;
        store.createKey(settings);
        store.writeValue(settings, QStringLiteral("WebServerZuq"), platform::RegistryValue::ofText(server.baseUrl()));

        servePackage("7.7.3");
    }

    // A program folder with the built updater, the product at `version`, the maker's
    // key and, when given, its update kind.
    void station(const QString &folder, const char *version, const char *kind = nullptr)
    {
        QDir().mkpath(folder);
        QFile::remove(folder + QStringLiteral("/ZuqUpdate"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZUQUPDATE_PROGRAM), folder + QStringLiteral("/ZuqUpdate")));
        QFile::setPermissions(folder + QStringLiteral("/ZuqUpdate"), QFileDevice::Permissions(0x7755));
        writeProduct(folder + QStringLiteral("/Tarvolin"), version);
        platform::KeyStore store;
        const QString install = QStringLiteral("Software\\Zuq\\Tarvolin\\") + folder;
        store.createKey(install);
        store.writeValue(install, QStringLiteral("UpdatePublicKey"),
                         platform::RegistryValue::ofText(QString::fromLatin1(maker.publicKey().toBase64())));
        if (kind)
            store.writeValue(install, QStringLiteral("NEWVERTYPE"), platform::RegistryValue::ofText(QLatin1String(kind)));
    }

    // A package signed by the maker whose product carries `version` (none: no version
    // tag), served; `build` tells two packages of one version apart.
    void servePackage(const char *version, const char *build = "", qsizetype filler = 0)
    {
        package = signedPackage(version, build, filler);
        server.serve(QStringLiteral("/zuq/tarvolin/newver/update.cab"), package);
        server.serve(QStringLiteral("/zuq/tarvolin/newver/update.cab.sig"), signature);
    }
    // `filler` bytes that do not pack smaller make the package that much bigger.
    QByteArray signedPackage(const char *version, const char *build = "", qsizetype filler = 0)
    {
        const QString src = folder().file(QStringLiteral("package-") + QLatin1String(version ? version : "none") +
                                          QLatin1String(build));
        writeProduct(src + QStringLiteral("/Tarvolin"), version, build);
        std::vector<CabEntry> files{{QStringLiteral("Tarvolin"), readAll(src + QStringLiteral("/Tarvolin"))}};
        if (filler > 0) {
            QByteArray noise(filler, Qt::Uninitialized);
            QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), filler / 4);
            files.push_back({QStringLiteral("Tarvolin.dat"), noise});
        }
        const QString cab = makeCab(src, QStringLiteral("update.cab"), files);
        maker.signFile(cab);
        signature = readAll(cab + QStringLiteral(".sig"));
        return readAll(cab);
    }

    // The product records its starts in started.txt of the folder it runs from.
    void writeProduct(const QString &path, const char *version, const char *build = "")
    {
        const QByteArray tag = version ? QByteArray("# ZuqFileVersion=") + version + "\n" : QByteArray();
        writeAll(path, "#!/bin/sh\n" + tag + "# " + build + "\necho " + (version ? version : "none") +
                           " >> \"$(dirname \"$0\")/started.txt\"\n");
        QFile::setPermissions(path, QFileDevice::Permissions(0x7755));
    }

    // `extra`: more of the run's environment; `beta`: the beta channel.
    void startUpdater(QProcess &p, const QString &station = {}, const QString &dataFolder = {},
                      const std::map<QString, QString> &extra = {}, bool beta = false)
    {
        const QString at = station.isEmpty() ? pf : station;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The updater's own temporary folder lies where the test sees what is left in it
        // (unless `extra` names another).
        QDir().mkpath(tempFolder());
        env.insert(QStringLiteral("TMPDIR"), tempFolder());
        for (const auto &[name, value] : extra)
            env.insert(name, value);
        p.setProcessEnvironment(env);
        p.start(at + QStringLiteral("/ZuqUpdate"),
                {(dataFolder.isEmpty() ? at : dataFolder) + QLatin1Char(',') + at + QStringLiteral(",tarvolin") +
                 (beta ? QStringLiteral(",beta") : QString())});
    }

    // Runs the updater to its end, then waits for the product it started.
    void runUpdater(const QString &station = {}, const QString &dataFolder = {})
    {
        const QString at = station.isEmpty() ? pf : station;
        QFile::remove(at + QStringLiteral("/started.txt"));
        QProcess p;
        startUpdater(p, station, dataFolder);
        peak = testsupport::PeakUntilFinished(p, 60000);  // the test's server answers meanwhile
        ASSERT_EQ(p.state(), QProcess::NotRunning) << "the updater did not end";
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(at + QStringLiteral("/started.txt")) && t.elapsed() < 10000) {
            QEventLoop wait;
            QTimer::singleShot(50, &wait, &QEventLoop::quit);
            wait.exec();
        }
    }

    std::map<QString, QByteArray> programFiles() const { return filesOf(pf); }
    static std::map<QString, QByteArray> filesOf(const QString &station)
    {
        std::map<QString, QByteArray> out;
        for (const QString &f : QDir(station).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (f != QLatin1String("Update.log") && f != QLatin1String("started.txt"))
                out[f] = readAll(station + QLatin1Char('/') + f) +
                         QByteArray::number(int(QFileInfo(station + QLatin1Char('/') + f).permissions()));
        return out;
    }

    QString tempFolder() { return folder().file(QStringLiteral("tmp")); }
    // Qt's own runtime folder of the process aside.
    QStringList leftInTemp()
    {
        QStringList left = QDir(tempFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
        left.removeIf([](const QString &n) { return n.startsWith(QLatin1String("runtime-")); });
        return left;
    }
    // What the updater left for the product's next start.
    QString outcome() const
    {
        platform::RegistryValue v;
        platform::KeyStore().readValue(QStringLiteral("Software\\Zuq\\Tarvolin\\") + pf, QStringLiteral("UpdateOutcome"), v);
        return v.text;
    }

    TestHttpServer server;
    SigningKey maker;
    QString pf;
    QByteArray package;  // the signed package the server holds
    QByteArray signature;  // the last package's signature
    qint64 peak = -1;  // the last run's peak of resident memory
};

TEST_F(UpdaterProcessTest, InstallsASignedPackageAndRestartsTheProduct)
{
    runUpdater();
    EXPECT_EQ(readAll(pf + QStringLiteral("/started.txt")), QByteArray("7.7.3\n"));
    EXPECT_TRUE(readAll(pf + QStringLiteral("/Tarvolin")).contains("ZuqFileVersion=7.7.3"));
    EXPECT_EQ(QFileInfo(pf + QStringLiteral("/Tarvolin")).permissions(), QFileDevice::Permissions(0x7755));
    const QStringList backups = QDir(pf + QStringLiteral("/OldVer")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(backups.size(), 1);
    const QString b = pf + QStringLiteral("/OldVer/") + backups[0];
    EXPECT_TRUE(readAll(b + QStringLiteral("/Tarvolin")).contains("ZuqFileVersion=7.7.2"));
    EXPECT_EQ(readAll(b + QStringLiteral("/ZuqData.mdb")), QByteArray("the firm's data"));
    EXPECT_EQ(logLines().last(), QStringLiteral("Aktualizace provedena"));
    EXPECT_EQ(outcome(), QString());
    EXPECT_TRUE(leftInTemp().isEmpty());
}

TEST_F(UpdaterProcessTest, AWrongSignatureInstallsNothingAndRestartsTheProduct)
{
    SigningKey other;
    server.serve(QStringLiteral("/zuq/tarvolin/newver/update.cab.sig"), other.sign("something else"));
    const auto before = programFiles();
    runUpdater();
    EXPECT_EQ(readAll(pf + QStringLiteral("/started.txt")), QByteArray("7.7.2\n"));
    EXPECT_EQ(programFiles(), before);
    EXPECT_FALSE(QFileInfo::exists(pf + QStringLiteral("/OldVer")));
    EXPECT_EQ(logLines().last(), QStringLiteral("Podpis aktualizačního souboru není platný. Aktualizace nebude provedena."));
    // The product tells it at its restart.
    EXPECT_EQ(outcome(), QStringLiteral("Podpis aktualizačního souboru není platný. Aktualizace nebude provedena."));
}

// The version a real build carries is the program's own, read without running it.
TEST(BuiltExecutable, CarriesTheProgramsVersion)
{
    EXPECT_EQ(platform::readFileVersion(ZUQUPDATE_PROGRAM),
              (platform::FileVersion{platform::kVersionMajor, platform::kVersionMinor, platform::kVersionBuild}));
}

// A package signed by the maker that holds no newer program than the installed one
// would put back a version with its known faults.
TEST_F(UpdaterProcessTest, ASignedPackageThatIsNotNewerIsRefusedAndNothingIsReplaced)
{
    const struct {
        const char *version;
        QString text;
    } cases[] = {
        {"7.7.1", QStringLiteral("Aktualizační soubor obsahuje verzi 7.7.1, která není novější než nainstalovaná verze "
                                 "7.7.2. Aktualizace nebude provedena.")},
        {"1.0.0", QStringLiteral("Aktualizační soubor obsahuje verzi 1.0.0, která není novější než nainstalovaná verze "
                                 "7.7.2. Aktualizace nebude provedena.")},
        {"7.7.2", QStringLiteral("Aktualizační soubor obsahuje verzi 7.7.2, která není novější než nainstalovaná verze "
                                 "7.7.2. Aktualizace nebude provedena.")},
        {nullptr, QStringLiteral("Verzi programu v aktualizačním souboru nelze zjistit. Aktualizace nebude provedena.")},
    };
    const auto before = programFiles();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version ? c.version : "no version");
        QFile::remove(pf + QStringLiteral("/started.txt"));
        servePackage(c.version);
        runUpdater();
        EXPECT_EQ(readAll(pf + QStringLiteral("/started.txt")), QByteArray("7.7.2\n"));
        EXPECT_EQ(programFiles(), before);
        EXPECT_FALSE(QFileInfo::exists(pf + QStringLiteral("/OldVer")));
        EXPECT_EQ(logLines().last(), c.text);
        EXPECT_EQ(outcome(), c.text);
        EXPECT_TRUE(leftInTemp().isEmpty());
    }
}

// Two stations and the data folder they share: the kind-2 station downloads and leaves
// the package there, the kind-0 station takes it from there.
class SharedPackageTest : public UpdaterProcessTest {
protected:
    void SetUp() override
    {
        UpdaterProcessTest::SetUp();
        data = folder().file(QStringLiteral("data"));
        other = folder().file(QStringLiteral("station-b"));
        QDir().mkpath(data);
        station(pf, "7.7.2", "2");
        station(other, "7.7.2", "0");
    }
    QByteArray shared() const { return readAll(data + QStringLiteral("/update.cab")); }
    QByteArray sharedSignature() const { return readAll(data + QStringLiteral("/update.cab.sig")); }
    void share(const QByteArray &cab, const QByteArray &sig)
    {
        writeAll(data + QStringLiteral("/update.cab"), cab);
        writeAll(data + QStringLiteral("/update.cab.sig"), sig);
    }
    QByteArray version(const QString &station) const
    {
        const QByteArray program = readAll(station + QStringLiteral("/Tarvolin"));
        const qsizetype at = program.indexOf("ZuqFileVersion=");
        return at < 0 ? QByteArray() : program.mid(at + 15, program.indexOf('\n', at) - at - 15);
    }

    QString data, other;
};

TEST_F(SharedPackageTest, ANewerSharedPackageIsNeverReplacedByAnOlderOrEqualOne)
{
    servePackage("7.7.4");
    const QByteArray newer = package, newerSignature = signature;
    runUpdater(pf, data);
    EXPECT_EQ(version(pf), QByteArray("7.7.4"));
    ASSERT_TRUE(shared() == newer) << "the kind-2 station shares what it downloaded where none was";
    EXPECT_TRUE(sharedSignature() == newerSignature);
    EXPECT_TRUE(logLines().contains(QStringLiteral("Aktualizační soubor verze 7.7.4 byl zkopírován do adresáře s daty ") + data))
        << logLines().join(QLatin1Char('\n')).toStdString();

    // The server (or whoever stands on its way) hands out an older package, then another
    // build of the same version.
    const struct {
        const char *version, *build;
    } offered[] = {{"7.7.3", ""}, {"7.7.4", "another build"}};
    for (const auto &o : offered) {
        SCOPED_TRACE(std::string(o.version) + " " + o.build);
        servePackage(o.version, o.build);
        ASSERT_NE(package, newer);
        runUpdater(pf, data);
        EXPECT_EQ(version(pf), QByteArray("7.7.4"));
        EXPECT_TRUE(shared() == newer) << "the newer shared package was replaced";
        EXPECT_TRUE(sharedSignature() == newerSignature);
        EXPECT_TRUE(logLines().contains(QStringLiteral("Aktualizační soubor verze 7.7.4 v adresáři s daty ") + data +
                                        QStringLiteral(" nebyl nahrazen staženým souborem verze ") + QLatin1String(o.version) +
                                        QStringLiteral(", který není novější.")))
            << logLines().join(QLatin1Char('\n')).toStdString();
    }

    runUpdater(other, data);
    EXPECT_EQ(readAll(other + QStringLiteral("/started.txt")), QByteArray("7.7.4\n"));
    EXPECT_EQ(version(other), QByteArray("7.7.4"));
    EXPECT_EQ(logLines(other).last(), QStringLiteral("Aktualizace provedena"));
}

TEST_F(SharedPackageTest, AnUpToDateStationStillSharesAPackageNewerThanTheSharedOne)
{
    station(pf, "7.7.4", "2");
    SigningKey stranger;
    const QByteArray older = signedPackage("7.7.3");
    const QByteArray olderSignature = signature;
    const QByteArray unsignedNewer = signedPackage("7.7.9");
    const struct {
        const char *name;
        QByteArray cab, sig;
        QString told;
    } rows[] = {
        {"an older one", older, olderSignature, QStringLiteral(" místo verze 7.7.3")},
        {"one not signed by the maker", unsignedNewer, stranger.sign(unsignedNewer),
         QStringLiteral(" místo souboru, který nemá platný podpis výrobce")},
    };
    servePackage("7.7.4");
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        share(r.cab, r.sig);
        station(other, "7.7.2", "0");
        runUpdater(pf, data);
        EXPECT_EQ(readAll(pf + QStringLiteral("/started.txt")), QByteArray("7.7.4\n"));
        EXPECT_FALSE(QFileInfo::exists(pf + QStringLiteral("/OldVer"))) << "nothing installed on the up-to-date station";
        EXPECT_TRUE(shared() == package);
        EXPECT_TRUE(sharedSignature() == signature);
        EXPECT_TRUE(logLines().contains(QStringLiteral("Aktualizační soubor verze 7.7.4 byl zkopírován do adresáře s daty ") +
                                        data + r.told))
            << logLines().join(QLatin1Char('\n')).toStdString();

        runUpdater(other, data);
        EXPECT_EQ(readAll(other + QStringLiteral("/started.txt")), QByteArray("7.7.4\n"));
        EXPECT_EQ(logLines(other).last(), QStringLiteral("Aktualizace provedena"));
    }
}

// Runs of the built updater around the shared pair, each case on folders of its own: a
// kind-2 station that is up to date and shares the served 7.7.4 (2 MB, many writes), a
// kind-0 station on 7.7.2 that takes what is shared, and their data folder holding the
// maker's 7.7.3 pair. The runs that write the data folder get the library of faults.
class SharedPackageRunsTest : public SharedPackageTest {
protected:
    void SetUp() override
    {
        SharedPackageTest::SetUp();
        oldPackage = signedPackage("7.7.3");
        oldSignature = signature;
        servePackage("7.7.4", "", qsizetype(2) << 20);
        newPackage = package;
        newSignature = signature;
    }
    struct Case {
        QString sharer, taker, data;
    };
    Case makeCase(const QString &name)
    {
        const QString at = folder().file(name);
        Case c{at + QStringLiteral("/sharer"), at + QStringLiteral("/taker"), at + QStringLiteral("/data")};
        station(c.sharer, "7.7.4", "2");
        station(c.taker, "7.7.2", "0");
        writeAll(c.data + QStringLiteral("/update.cab"), oldPackage);
        writeAll(c.data + QStringLiteral("/update.cab.sig"), oldSignature);
        return c;
    }
    static std::map<QString, QString> faults(const QString &data, std::map<QString, QString> more)
    {
        more[QStringLiteral("LD_PRELOAD")] = QStringLiteral(SHARE_FAULTS);
        more[QStringLiteral("SHARE_FAULTS_DIR")] = data;
        return more;
    }
    // Turns the event loop (the server answers meanwhile) until every run has ended.
    static void waitAll(const std::vector<std::unique_ptr<QProcess>> &runs)
    {
        ASSERT_TRUE(testsupport::TurnEventLoopWhile(
            [&] {
                return std::any_of(runs.begin(), runs.end(), [](const auto &p) { return p->state() != QProcess::NotRunning; });
            },
            180000));
    }
    std::unique_ptr<QProcess> start(const QString &station, const QString &data, const std::map<QString, QString> &extra = {},
                                    bool beta = false)
    {
        auto p = std::make_unique<QProcess>();
        startUpdater(*p, station, data, extra, beta);
        return p;
    }

    enum class Pair { Old, New, Pending, Other };
    static const char *name(Pair p)
    {
        switch (p) {
        case Pair::Old: return "old pair";
        case Pair::New: return "new pair";
        case Pair::Pending: return "new signature, new package beside it";
        case Pair::Other: return "anything else";
        }
        return "";
    }
    static QStringList copiesIn(const QString &data)
    {
        return QDir(data).entryList({QStringLiteral(".update.cab*")}, QDir::Files | QDir::Hidden);
    }
    Pair pairIn(const QString &data) const
    {
        const QByteArray cab = readAll(data + QStringLiteral("/update.cab"));
        const QByteArray sig = readAll(data + QStringLiteral("/update.cab.sig"));
        if (cab == oldPackage && sig == oldSignature)
            return Pair::Old;
        if (cab == newPackage && sig == newSignature)
            return Pair::New;
        if (sig == newSignature)
            for (const QString &copy : copiesIn(data))
                if (readAll(data + QLatin1Char('/') + copy) == newPackage)
                    return Pair::Pending;
        return Pair::Other;
    }
    // What the station told of the shared package.
    QString shareLine(const QString &station) const
    {
        for (const QString &line : logLines(station))
            if (line.startsWith(QStringLiteral("Aktualizační soubor")) && line.contains(QStringLiteral(" s daty ")))
                return line;
        return QStringLiteral("(nothing)");
    }
    // The taker after a share: it verifies the pair and installs the newer one offered.
    void expectTaken(const Case &c, bool newer, const std::string &trace)
    {
        EXPECT_EQ(version(c.taker), newer ? QByteArray("7.7.4") : QByteArray("7.7.3")) << trace;
        EXPECT_EQ(logLines(c.taker).value(logLines(c.taker).size() - 1), QStringLiteral("Aktualizace provedena"))
            << trace << "\n" << logLines(c.taker).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(pairIn(c.data), newer ? Pair::New : Pair::Old) << trace;
        EXPECT_EQ(copiesIn(c.data), QStringList()) << trace;
    }

    QByteArray oldPackage, oldSignature, newPackage, newSignature;
};

// The steps are every write, sync and rename the share makes in the data folder, as an
// uninterrupted share traces them; the run is killed before each in turn.
TEST_F(SharedPackageRunsTest, AShareKilledAtAnyStepLeavesAPairThatVerifiesAndNoCopyAfterTheNextRun)
{
    const Case base = makeCase(QStringLiteral("base"));
    const QString trace = folder().file(QStringLiteral("base/steps.txt"));
    {
        std::vector<std::unique_ptr<QProcess>> runs;
        runs.push_back(start(base.sharer, base.data, faults(base.data, {{QStringLiteral("SHARE_FAULTS_TRACE"), trace}})));
        waitAll(runs);
    }
    ASSERT_EQ(pairIn(base.data), Pair::New) << logLines(base.sharer).join(QLatin1Char('\n')).toStdString();
    QStringList steps = QString::fromUtf8(readAll(trace)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The same steps in every run, whatever names the copies get.
    for (QString &step : steps)
        step.replace(QRegularExpression(QStringLiteral("#\\d+ \\(deleted\\)")), QStringLiteral("(a copy not yet named)"))
            .replace(QRegularExpression(QStringLiteral("\\.[A-Za-z0-9]{6}$")), QStringLiteral(".XXXXXX"));
    ASSERT_GE(steps.size(), 30) << steps.join(QLatin1Char('\n')).toStdString();

    std::map<Pair, int> outcomes;
    constexpr int kAtOnce = 6;
    for (int first = 1; first <= steps.size(); first += kAtOnce) {
        std::vector<Case> cases;
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int n = first; n < first + kAtOnce && n <= steps.size(); ++n) {
            cases.push_back(makeCase(QStringLiteral("kill-%1").arg(n)));
            runs.push_back(start(cases.back().sharer, cases.back().data,
                                 faults(cases.back().data, {{QStringLiteral("SHARE_FAULTS_KILL"), QString::number(n)}})));
        }
        waitAll(runs);
        std::vector<Pair> left;
        std::vector<qsizetype> copies;
        for (size_t i = 0; i < cases.size(); ++i) {
            copies.push_back(copiesIn(cases[i].data).size());
            const std::string step = steps[first - 1 + int(i)].toStdString();
            EXPECT_EQ(runs[i]->exitStatus(), QProcess::CrashExit) << "not killed before step " << step;
            left.push_back(pairIn(cases[i].data));
            EXPECT_NE(left.back(), Pair::Other) << "killed before step " << step;
            ++outcomes[left.back()];
        }
        runs.clear();
        for (const Case &c : cases)
            runs.push_back(start(c.taker, c.data));
        waitAll(runs);
        for (size_t i = 0; i < cases.size(); ++i) {
            const std::string step = steps[first - 1 + int(i)].toStdString();
            expectTaken(cases[i], left[i] != Pair::Old, "killed before step " + step);
            std::cout << "killed before step " << step << ": " << name(left[i]) << ", " << copies[i]
                      << " copies left; the taker: "
                      << logLines(cases[i].taker).value(logLines(cases[i].taker).size() - 1).toStdString() << ", "
                      << version(cases[i].taker).toStdString() << "\n";
        }
    }
    for (const auto &[pair, count] : outcomes)
        std::cout << name(pair) << ": " << count << " of " << steps.size() << "\n";
}

TEST_F(SharedPackageRunsTest, AShareIntoADataFolderTooSmallSaysSoAndLeavesTheOldPair)
{
    const struct {
        const char *name;
        qsizetype room;
    } rows[] = {
        {"room for half the package", newPackage.size() / 2},
        {"room for the package but not its signature", newPackage.size() + 10},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        const Case c = makeCase(QString::fromLatin1(r.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        std::vector<std::unique_ptr<QProcess>> runs;
        runs.push_back(start(c.sharer, c.data, faults(c.data, {{QStringLiteral("SHARE_FAULTS_ROOM"), QString::number(r.room)}})));
        waitAll(runs);
        EXPECT_EQ(shareLine(c.sharer), QStringLiteral("Aktualizační soubor nebyl zkopírován do adresáře s daty ") + c.data +
                                           QStringLiteral("  (") + kDiskFull + QLatin1Char(')'));
        EXPECT_EQ(pairIn(c.data), Pair::Old);
        EXPECT_EQ(copiesIn(c.data), QStringList());
        runs.clear();
        runs.push_back(start(c.taker, c.data));
        waitAll(runs);
        expectTaken(c, false, r.name);
        std::cout << r.name << ": the sharer: " << shareLine(c.sharer).toStdString() << "; the taker: "
                  << logLines(c.taker).value(logLines(c.taker).size() - 1).toStdString() << ", "
                  << version(c.taker).toStdString() << "\n";
    }
}

// Every road that writes onto a disk that fills up part-way through a write (a real file
// system of its own with that little room) says that the disk is full and leaves what was
// there: the share into the data folder; the installation, its backup and the putting
// back of an installation that a killed run left, in the program folder; the download and
// a kind-0 station's copy of the shared package into its temporary folder; and a sharing
// station's copy and unpacking of the shared package there, which tell nothing of the
// package (a newer one than the download stays).
TEST_F(SharedPackageRunsTest, AFullDiskIsToldAsSuchAndWhatWasThereStays)
{
    const QString full = kDiskFull;
    const auto exactly = [](const QString &text) { return QRegularExpression::escape(text); };
    const QByteArray newerPackage = signedPackage("7.7.5", "", qsizetype(2) << 20);
    const QByteArray newerSignature = signature;
    // Room for about half the big package, not at the edge of a 64 KB write.
    const qint64 half = (qint64(1) << 20) + 20 * 1024;
    // The sharer's download and its unpacked files take about twice the package.
    const qint64 downloaded = 2 * qint64(newPackage.size()) + 64 * 1024;
    // The taker's program folder holds an old Tarvolin.dat to back up.
    const auto bigOldFile = [&](const Case &c) { writeAll(c.taker + QStringLiteral("/Tarvolin.dat"), newPackage); };
    // A run killed while it replaced the program's files left the new Tarvolin.dat.
    const QString backup = QStringLiteral("OldVer/261217210509");
    const auto leftHalfInstalled = [&](const Case &c) {
        writeAll(c.taker + QLatin1Char('/') + backup + QStringLiteral("/Tarvolin.dat"), newPackage);
        writeAll(c.taker + QStringLiteral("/Tarvolin.dat"), newerPackage);
        platform::install::Plan plan{backup, {{QStringLiteral("Tarvolin.dat"), true,
                                               platform::install::sha256Of(c.taker + QLatin1Char('/') + backup +
                                                                           QStringLiteral("/Tarvolin.dat"))}}};
        QString error;
        ASSERT_TRUE(platform::install::writeJournal(c.taker, plan, platform::install::Phase::Replacing, error))
            << error.toStdString();
    };
    enum Small { Data, Program, Temp };
    enum Held { Old, New, Newer };  // the data folder's pair: 7.7.3, the big 7.7.4, a big 7.7.5
    const struct Row {
        const char *name;
        const char *kind;  // the taker's; none: the sharer runs
        Small small;
        Held held;
        qint64 room;
        std::function<void(const Case &)> prepare;  // more in the folders before the run
        std::function<QString(const Case &, const QString &temp)> told;  // a pattern of the line told
    } rows[] = {
        {"the share into the data folder", nullptr, Data, Old, half, nullptr,
         [&](const Case &c, const QString &) {
             return exactly(QStringLiteral("Aktualizační soubor nebyl zkopírován do adresáře s daty ") + c.data +
                            QStringLiteral("  (") + full + QLatin1Char(')'));
         }},
        {"the installation into the program folder", "1", Program, Old, half, nullptr,
         [&](const Case &c, const QString &) {
             return exactly(QStringLiteral("Chyba při aktualizaci!  (") + full + QStringLiteral(": ") + c.taker +
                            QStringLiteral("/.Tarvolin.dat.zuqnew)"));
         }},
        {"the backup in the program folder", "1", Program, Old, half, bigOldFile,
         [&](const Case &c, const QString &) {
             return exactly(QStringLiteral("Chyba při aktualizaci!  (Soubor nelze zálohovat do ") + c.taker +
                            QStringLiteral("/OldVer/")) +
                    QStringLiteral("[0-9-]+") +
                    exactly(QStringLiteral(": Tarvolin.dat (") + full + QStringLiteral("))"));
         }},
        {"the putting back in the program folder", "1", Program, Old, half, leftHalfInstalled,
         [&](const Case &c, const QString &) {
             return exactly(QStringLiteral("Nedokončenou aktualizaci se nepodařilo vrátit, ze zálohy ") + c.taker +
                            QLatin1Char('/') + backup + QStringLiteral(" nelze obnovit: Tarvolin.dat (") + full +
                            QLatin1Char(')'));
         }},
        {"the download into the temporary folder", "1", Temp, Old, half, nullptr,
         [&](const Case &, const QString &) { return exactly(full + QStringLiteral("\t3")); }},
        {"the kind-0 copy into the temporary folder", "0", Temp, New, half, nullptr,
         [&](const Case &c, const QString &temp) {
             return exactly(QStringLiteral("Aktualizační soubor nelze převzít z adresáře s daty ") + c.data +
                            QStringLiteral("  (") + full + QStringLiteral(": ") + temp) +
                    QStringLiteral("/ZuqUpdate-[^/]+") + exactly(QStringLiteral("/update.cab)"));
         }},
        {"the kind-2 copy of the shared package into the temporary folder", nullptr, Temp, Newer, downloaded + half,
         nullptr,
         [&](const Case &c, const QString &temp) {
             return exactly(QStringLiteral("Aktualizační soubor nebyl zkopírován do adresáře s daty ") + c.data +
                            QStringLiteral("  (") + full + QStringLiteral(": ") + temp) +
                    QStringLiteral("/ZuqUpdate-[^/]+") + exactly(QStringLiteral("/ZuqShared/update.cab)"));
         }},
        {"the kind-2 unpacking of the shared package in the temporary folder", nullptr, Temp, Newer,
         downloaded + qint64(newerPackage.size() + newerSignature.size()) + 8 * 1024 + half, nullptr,
         [&](const Case &c, const QString &temp) {
             return exactly(QStringLiteral("Aktualizační soubor nebyl zkopírován do adresáře s daty ") + c.data +
                            QStringLiteral("  (There is not enough space on the disk.: ") + temp) +
                    QStringLiteral("/ZuqUpdate-[^/]+") + exactly(QStringLiteral("/ZuqShared/files)"));
         }},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const QString name = QString::fromLatin1(r.name).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString at = folder().file(name);
        const QString temp = at + QStringLiteral("/tmp");
        testsupport::SmallDisk disk(r.small == Data ? at + QStringLiteral("/data")
                                    : r.small == Program ? at + QStringLiteral("/taker")
                                                         : temp);
        if (!disk.mounted())
            GTEST_SKIP() << "no small file system: " << disk.why().toStdString();
        const Case c = makeCase(name);
        if (r.kind)
            station(c.taker, "7.7.2", r.kind);
        if (r.held != Old) {
            writeAll(c.data + QStringLiteral("/update.cab"), r.held == New ? newPackage : newerPackage);
            writeAll(c.data + QStringLiteral("/update.cab.sig"), r.held == New ? newSignature : newerSignature);
        }
        if (r.prepare)
            r.prepare(c);
        const QString runs = r.kind ? c.taker : c.sharer;
        const auto before = filesOf(runs);
        const auto pairBefore = filesOf(c.data);
        ASSERT_TRUE(disk.leaveRoom(r.room));
        std::vector<std::unique_ptr<QProcess>> started;
        started.push_back(start(runs, c.data, r.small == Temp ? std::map<QString, QString>{{QStringLiteral("TMPDIR"), temp}}
                                                              : std::map<QString, QString>{}));
        waitAll(started);
        const QRegularExpression told(QLatin1Char('^') + r.told(c, temp) + QLatin1Char('$'));
        const QStringList lines = logLines(runs);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return told.match(l).hasMatch(); }))
            << told.pattern().toStdString() << "\n" << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(filesOf(c.data) == pairBefore) << "the shared pair changed";
        EXPECT_EQ(copiesIn(c.data), QStringList());
        EXPECT_TRUE(filesOf(runs) == before) << "the station's program folder changed";
        if (r.kind) {
            EXPECT_EQ(version(c.taker), QByteArray("7.7.2"));
        }
        if (r.kind && r.small == Temp) {
            EXPECT_FALSE(QFileInfo::exists(c.taker + QStringLiteral("/OldVer"))) << "something installed";
        }
        for (const QString &l : lines)
            if (told.match(l).hasMatch())
                std::cout << r.name << ": " << l.toStdString() << "\n";
        // The same pair on the same station with room.
        if (r.held == New) {
            started.clear();
            started.push_back(start(c.taker, c.data));
            waitAll(started);
            EXPECT_EQ(version(c.taker), QByteArray("7.7.4"));
            EXPECT_EQ(logLines(c.taker).last(), QStringLiteral("Aktualizace provedena"));
        }
        if (r.held == Newer) {
            started.clear();
            started.push_back(start(c.sharer, c.data));
            waitAll(started);
            EXPECT_TRUE(logLines(c.sharer).contains(QStringLiteral("Aktualizační soubor verze 7.7.5 v adresáři s daty ") +
                                                    c.data +
                                                    QStringLiteral(" nebyl nahrazen staženým souborem verze 7.7.4, který "
                                                                   "není novější.")))
                << logLines(c.sharer).join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(filesOf(c.data) == pairBefore);
        }
    }
}

// Stations that only copy the shared pair hold the data folder side by side: a kind-0
// station stopped while it holds it to copy keeps a second one neither from copying nor
// from installing, and a sharing station waits until both have copied.
TEST_F(SharedPackageRunsTest, StationsThatOnlyCopyTheSharedPackageHoldItTogether)
{
    const Case c = makeCase(QStringLiteral("together"));
    const QString second = folder().file(QStringLiteral("together/second"));
    station(second, "7.7.2", "0");
    // Each stops before its first write into a temporary folder of its own: the package's
    // copy, with the data folder held.
    const auto stoppedAtItsCopy = [&](const QString &station) {
        const QString temp = station + QStringLiteral("-tmp");
        QDir().mkpath(temp);
        return start(station, c.data,
                     faults(temp, {{QStringLiteral("TMPDIR"), temp},
                                   {QStringLiteral("SHARE_FAULTS_STOP"), QStringLiteral("1")},
                                   {QStringLiteral("SHARE_FAULTS_TRACE"), station + QStringLiteral("-steps.txt")}}));
    };
    const auto stopped = [](const QProcess &p) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(p.processId()));
        const QByteArray line = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
        const qsizetype at = line.lastIndexOf(')');
        return at > 0 && line.mid(at + 2, 1) == "T";
    };
    const auto waitFor = [](const std::function<bool()> &done, int ms) {
        return testsupport::TurnEventLoopWhile([&] { return !done(); }, ms);
    };
    const auto pause = [](int ms) {
        QElapsedTimer t;
        t.start();
        testsupport::TurnEventLoopWhile([&] { return t.elapsed() < ms; }, ms + 1000);
    };

    auto first = stoppedAtItsCopy(c.taker);
    ASSERT_TRUE(waitFor([&] { return stopped(*first); }, 60000)) << "the first station did not come to its copy";
    auto next = stoppedAtItsCopy(second);
    ASSERT_TRUE(waitFor([&] { return stopped(*next); }, 30000)) << "the second station did not copy beside the first";
    for (const QString &s : {c.taker, second})
        EXPECT_EQ(readAll(s + QStringLiteral("-steps.txt")), QByteArray("1 write update.cab\n"));

    auto sharer = start(c.sharer, c.data);
    ASSERT_TRUE(waitFor(
        [&] {
            const QStringList lines = logLines(c.sharer);
            return std::any_of(lines.begin(), lines.end(),
                               [](const QString &l) { return l.startsWith(QStringLiteral("Soubory aktualizace extrahovány")); });
        },
        60000))
        << "the sharing station did not come to its share";
    const auto sharerWaits = [&](const char *while_) {
        pause(2000);
        EXPECT_EQ(sharer->state(), QProcess::Running) << while_;
        EXPECT_EQ(pairIn(c.data), Pair::Old) << while_;
        EXPECT_EQ(copiesIn(c.data), QStringList()) << while_;
    };
    sharerWaits("while both copy");
    ::kill(pid_t(first->processId()), SIGCONT);
    ASSERT_TRUE(waitFor([&] { return first->state() == QProcess::NotRunning; }, 60000));
    sharerWaits("while the second copies");
    ::kill(pid_t(next->processId()), SIGCONT);
    std::vector<std::unique_ptr<QProcess>> rest;
    rest.push_back(std::move(next));
    rest.push_back(std::move(sharer));
    waitAll(rest);

    for (const QString &s : {c.taker, second}) {
        EXPECT_EQ(version(s), QByteArray("7.7.3")) << s.toStdString();
        EXPECT_EQ(logLines(s).value(logLines(s).size() - 1), QStringLiteral("Aktualizace provedena")) << s.toStdString();
    }
    EXPECT_EQ(shareLine(c.sharer), QStringLiteral("Aktualizační soubor verze 7.7.4 byl zkopírován do adresáře s daty ") +
                                       c.data + QStringLiteral(" místo verze 7.7.3"));
    EXPECT_EQ(pairIn(c.data), Pair::New);
    EXPECT_EQ(copiesIn(c.data), QStringList());
}

// A station sharing the big 7.7.4 on a slow data folder (20 ms a write) and one sharing
// a small 8.0.0 from the beta channel, started together in both orders and at delays
// around the big one's copy: the shared package is the 8.0.0 every time.
TEST_F(SharedPackageRunsTest, TwoStationsSharingAtOnceLeaveTheNewerPackage)
{
    const QByteArray newest = signedPackage("8.0.0");
    const QByteArray newestSignature = signature;
    server.serve(QStringLiteral("/zuq/tarvolin/beta/update.cab"), newest);
    server.serve(QStringLiteral("/zuq/tarvolin/beta/update.cab.sig"), newestSignature);
    const int delays[] = {0, 150, 300, 600, 1000};
    for (const bool newestFirst : {false, true}) {
        std::vector<Case> cases;
        std::vector<QString> betaStations;
        std::vector<std::unique_ptr<QProcess>> runs;
        const auto startBig = [&](size_t i) {
            runs.push_back(start(cases[i].sharer, cases[i].data,
                                 faults(cases[i].data, {{QStringLiteral("SHARE_FAULTS_DELAY_MS"), QStringLiteral("20")}})));
        };
        const auto startSmall = [&](size_t i) { runs.push_back(start(betaStations[i], cases[i].data, {}, true)); };
        for (const int d : delays) {
            cases.push_back(makeCase(QStringLiteral("race-%1-%2").arg(newestFirst ? "newest" : "older").arg(d)));
            betaStations.push_back(folder().file(QStringLiteral("race-%1-%2/beta").arg(newestFirst ? "newest" : "older").arg(d)));
            station(betaStations.back(), "9.0.0", "2");
        }
        QElapsedTimer t;
        t.start();
        for (size_t i = 0; i < cases.size(); ++i)
            newestFirst ? startSmall(i) : startBig(i);
        for (size_t i = 0; i < cases.size(); ++i) {
            testsupport::TurnEventLoopWhile([&] { return t.elapsed() < delays[i]; }, 5000);
            newestFirst ? startBig(i) : startSmall(i);
        }
        waitAll(runs);
        for (size_t i = 0; i < cases.size(); ++i) {
            const std::string row =
                QStringLiteral("%1 first, the other %2 ms later").arg(newestFirst ? "8.0.0" : "7.7.4").arg(delays[i]).toStdString();
            EXPECT_TRUE(readAll(cases[i].data + QStringLiteral("/update.cab")) == newest) << row;
            EXPECT_TRUE(readAll(cases[i].data + QStringLiteral("/update.cab.sig")) == newestSignature) << row;
            EXPECT_EQ(copiesIn(cases[i].data), QStringList()) << row;
            std::cout << row << ": 7.7.4 station: " << shareLine(cases[i].sharer).toStdString()
                      << " | 8.0.0 station: " << shareLine(betaStations[i]).toStdString() << "\n";
        }
    }
}

TEST_F(UpdaterProcessTest, AnEndlessOrOverlongPackageIsRefusedAtItsBoundAndTheOldProgramRestarted)
{
    TestHttpServer::Route endless{200, QByteArray(65536, 'z')};
    endless.endless = true;
    endless.noLength = true;
    TestHttpServer::Route announced = endless;
    announced.noLength = false;
    announced.announce = qint64(1) << 30;
    const auto before = programFiles();
    // What the updater takes when its package is not there.
    server.serve(QStringLiteral("/zuq/tarvolin/newver/update.cab"), TestHttpServer::Route{404, "Not Found"});
    runUpdater();
    const qint64 bare = peak;
    ASSERT_GT(bare, 0);
    for (const TestHttpServer::Route &route : {endless, announced}) {
        SCOPED_TRACE(route.noLength ? "endless without a length" : "1 GiB announced");
        QFile::remove(pf + QStringLiteral("/started.txt"));
        server.serve(QStringLiteral("/zuq/tarvolin/newver/update.cab"), route);
        QElapsedTimer t;
        t.start();
        runUpdater();
        EXPECT_LT(t.elapsed(), 60000);
        EXPECT_EQ(readAll(pf + QStringLiteral("/started.txt")), QByteArray("7.7.2\n"));
        EXPECT_EQ(programFiles(), before);
        EXPECT_FALSE(QFileInfo::exists(pf + QStringLiteral("/OldVer")));
        EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(logLines().last(), QStringLiteral("Soubor je větší než 64 MB, stahování bylo přerušeno.\t3"));
        EXPECT_EQ(outcome(), QStringLiteral("Soubor je větší než 64 MB, stahování bylo přerušeno."));
        // Within the bound and a small buffer in memory too, however fast the body comes.
        if (testsupport::kMemoryMeasured) {
            EXPECT_LT(peak - bare, (qint64(64) << 20) + (qint64(16) << 20)) << "grew by " << ((peak - bare) >> 20) << " MB";
        }
    }
}

// A run killed half way leaves its temporary folder (the partial download, the work
// folder); the next run removes it, and nothing else of that name.
TEST_F(UpdaterProcessTest, WhatAKilledRunLeftInTheTemporaryFolderGoesAtTheNextRun)
{
    TestHttpServer::Route slow{200, QByteArray(1 << 20, 'z')};
    slow.trickleMs = 1;
    server.serve(QStringLiteral("/zuq/tarvolin/newver/update.cab"), slow);
    QProcess killed;
    startUpdater(killed);
    QString left;
    const auto downloading = [&] {
        const QStringList names = leftInTemp();
        left = names.value(0);
        return names.size() == 1 && logLines().value(logLines().size() - 1).startsWith(QStringLiteral("Stažení souboru"));
    };
    ASSERT_TRUE(testsupport::TurnEventLoopWhile([&] { return !downloading(); }, 60000)) << "no download began";
    killed.kill();  // SIGKILL: nothing of the run's own ends
    ASSERT_TRUE(killed.waitForFinished(10000));
    ASSERT_TRUE(QFileInfo(tempFolder() + QLatin1Char('/') + left).isDir());
    // Beside it, what no ended run made: a user's folder of that name, the folder of a run
    // that still goes (process 1), and a file named as a run's folder.
    QDir().mkpath(tempFolder() + QStringLiteral("/ZuqUpdate-poznamky"));
    QDir().mkpath(tempFolder() + QStringLiteral("/ZuqUpdate-1-a1B2c3"));
    const QString file = left.chopped(1) + (left.endsWith(QLatin1Char('Q')) ? QLatin1Char('R') : QLatin1Char('Q'));
    writeAll(tempFolder() + QLatin1Char('/') + file, "a user's file");

    server.serve(QStringLiteral("/zuq/tarvolin/newver/update.cab"), package);
    runUpdater();
    EXPECT_EQ(logLines().last(), QStringLiteral("Aktualizace provedena"));
    QStringList stayed = leftInTemp();
    QStringList others{QStringLiteral("ZuqUpdate-1-a1B2c3"), QStringLiteral("ZuqUpdate-poznamky"), file};
    stayed.sort();
    others.sort();
    EXPECT_EQ(stayed, others);
}

} // namespace
