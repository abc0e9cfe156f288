// The data version of a file: as its settings row records it, and where that tells no
// version, as its tables show it; never the oldest version for a file whose tables are
// newer.

#include "upgrade_fixture.h"

#include "data/dataVersion.h"
#include "data/modData.h"
#include "data/modData_steps.h"


namespace {

using namespace upgradetest;
using modData::DataVersionReading;
using testsupport::OldVersionFile;

// The markers up to and with the version's.
size_t markersUpTo(int major, int minor)
{
    size_t n = 0;
    for (const modData::VersionMarker &m : modData::VersionMarkers())
        if (m.major < major || (m.major == major && m.minor <= minor))
            ++n;
    return n;
}

class DataVersionTest : public UpgradeTest {};

// Every value of the settings row with every kind of tables: the value where it is a
// version, else the tables' version, and no version where the tables match none.
TEST_F(DataVersionTest, TheVersionIsTheRecordedOneOrTheTablesOne)
{
    const struct {
        const char *name;
        const char *sql;       // the statement that leaves S_Param so
        const char *recorded;  // the version it records; nullptr: none
        bool outside = false;  // written by another program (longer than the column)
    } values[] = {
        {"Null", "UPDATE S_Param SET Verze = Null", nullptr},
        {"empty", "UPDATE S_Param SET Verze = ''", nullptr},
        {"57", "UPDATE S_Param SET Verze = '57'", nullptr},
        {"100", "UPDATE S_Param SET Verze = '100'", nullptr},
        {"1000", "UPDATE S_Param SET Verze = '1000'", nullptr},
        {"1005", "UPDATE S_Param SET Verze = '1005'", nullptr},
        {"-5", "UPDATE S_Param SET Verze = '-5'", nullptr},
        {"abc", "UPDATE S_Param SET Verze = 'abc'", nullptr},
        {"x.y", "UPDATE S_Param SET Verze = 'x.y'", nullptr},
        {"7.7", "UPDATE S_Param SET Verze = '7.7'", nullptr},
        {"99999999999.7.3", "UPDATE S_Param SET Verze = '99999999999.7.3'", nullptr, true},
        {"99999999999999999999", "UPDATE S_Param SET Verze = '99999999999999999999'", nullptr, true},
        {"no row", "DELETE * FROM S_Param", nullptr},
        {"no column", "ALTER TABLE S_Param DROP COLUMN Verze", nullptr},
        {"573", "UPDATE S_Param SET Verze = '573'", "5.7.3"},
        {"101", "UPDATE S_Param SET Verze = '101'", "1.0.1"},
        {"6.40.0", "UPDATE S_Param SET Verze = '6.40.0'", "6.40.0"},
        {" 7.7.3 ", "UPDATE S_Param SET Verze = ' 7.7.3 '", "7.7.3"},
        {"1.0.0", "UPDATE S_Param SET Verze = '1.0.0'", "1.0.0"},
    };
    const size_t all = modData::VersionMarkers().size();
    const struct {
        const char *name;
        size_t markers;
        bool withoutFourthLanguage;
        const char *shown;  // the version the tables show; nullptr: none
    } structures[] = {
        {"oldest", 0, false, "1.0.0"},
        {"6.33", markersUpTo(6, 33), false, "6.33.0"},
        {"6.34", markersUpTo(6, 34), false, "6.33.0"},
        {"current", all, false, "7.7.0"},
        {"current without F_Majitel4", all, true, nullptr},
    };
    for (const auto &s : structures) {
        for (const auto &v : values) {
            SCOPED_TRACE(std::string(s.name) + " × " + v.name);
            const QString path = folder().file(QStringLiteral("v.mdb"));
            QFile::remove(path);
            {
                OldVersionFile file(path, QStringLiteral("7.7.3"), s.markers);
                if (s.withoutFourthLanguage)
                    file.dropTable(QStringLiteral("F_Majitel4"));
                if (!v.outside)
                    file.exec(QString::fromUtf8(v.sql));
            }
            if (v.outside)
                testsupport::writeOutside(path, QString::fromUtf8(v.sql));
            openProgram(path, QString());
            const DataVersionReading read = modData::ReadDataVersion(*modMain::gDatabase);
            closeProgram();
            if (v.recorded) {
                EXPECT_EQ(read.result, DataVersionReading::Result::Recorded);
                EXPECT_EQ(read.version, QString::fromLatin1(v.recorded));
            } else if (s.shown) {
                EXPECT_EQ(read.result, DataVersionReading::Result::FromStructure);
                EXPECT_EQ(read.version, QString::fromLatin1(s.shown));
            } else {
                EXPECT_EQ(read.result, DataVersionReading::Result::Unknown);
                EXPECT_TRUE(read.reason.endsWith(QStringLiteral("; tabulky souboru neodpovídají žádné verzi programu: je v nich "
                                                                "S_FaRady (6.5), chybí F_Majitel4 (6.4)")))
                    << read.reason.toStdString();
            }
        }
    }
}

// What the log and the refusal say: what the settings row holds and what was taken.
TEST_F(DataVersionTest, TheReadingTellsWhatWasReadAndWhatTaken)
{
    const QString path = dataFile();
    {
        OldVersionFile file(path, QStringLiteral("100"), markersUpTo(6, 40));
    }
    openProgram(path, QString());
    DataVersionReading read = modData::ReadDataVersion(*modMain::gDatabase);
    EXPECT_EQ(read.logLine(), QStringLiteral("Verze dat: sloupec Verze tabulky S_Param obsahuje „100“, podle tabulek souboru použita verze 6.40.0"));
    modMain::gDatabase->Execute(QStringLiteral("UPDATE S_Param SET Verze = Null"));
    EXPECT_EQ(modData::ReadDataVersion(*modMain::gDatabase).logLine(),
              QStringLiteral("Verze dat: sloupec Verze tabulky S_Param je prázdný, podle tabulek souboru použita verze 6.40.0"));
    modMain::gDatabase->Execute(QStringLiteral("CREATE TABLE F_OrganUcty (Ico VarChar(14))"));
    read = modData::ReadDataVersion(*modMain::gDatabase);
    EXPECT_EQ(read.result, DataVersionReading::Result::Unknown);
    EXPECT_EQ(read.reason, QStringLiteral("sloupec Verze tabulky S_Param je prázdný; tabulky souboru neodpovídají žádné verzi programu: "
                                          "je v nich F_OrganUcty (7.7), chybí S_Param.LogoPD (6.42)"));
    closeProgram();

    // A new archive, created empty, is of the oldest version.
    const QString empty = folder().file(QStringLiteral("ZuqDataArchiv.mdb"));
    { auto w = Workspace::create(); w->CreateDatabase(empty)->Close(); }
    openProgram(empty, QString());
    read = modData::ReadDataVersion(*modMain::gDatabase);
    EXPECT_EQ(read.result, DataVersionReading::Result::FromStructure);
    EXPECT_EQ(read.logLine(), QStringLiteral("Verze dat: tabulka S_Param chybí, podle tabulek souboru použita verze 1.0.0"));
}

// Each marker is a table or column of the current tables, each of a version that has a
// conversion step, in their order, and the newest step has one: a step added later
// without its marker would read its own files as older.
TEST_F(DataVersionTest, EveryMarkerIsOfTheTablesAndOfAStep)
{
    const auto &markers = modData::VersionMarkers();
    const auto &steps = modData::upgrade::steps();
    ASSERT_FALSE(markers.empty());
    for (size_t i = 0; i < markers.size(); ++i) {
        const modData::VersionMarker &m = markers[i];
        SCOPED_TRACE(m.table);
        const modData::TableDefinition *table = modData::tableDefinition(QLatin1String(m.table));
        ASSERT_NE(table, nullptr);
        if (*m.column) {
            bool found = false;
            for (const modData::ColumnDefinition &c : table->columns)
                found = found || c.name.compare(QLatin1String(m.column), Qt::CaseInsensitive) == 0;
            EXPECT_TRUE(found) << m.column;
        }
        EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [&](const auto &s) { return s.major == m.major && s.minor == m.minor; }));
        if (i > 0) {
            EXPECT_TRUE(markers[i - 1].major < m.major || (markers[i - 1].major == m.major && markers[i - 1].minor < m.minor));
        }
    }
    EXPECT_EQ(markers.back().major, steps.back().major);
    EXPECT_EQ(markers.back().minor, steps.back().minor);
}

} // namespace
