#include "data/modData.h"
#include "data/modData_upgrade.h"
#include "upgrade_fixture.h"

#include "common/modMain.h"
#include "platform/db/dao.h"
#include "platform/version.h"

#include <QFile>
#include <QFileInfo>
#include <crypt.h>
#include <sqlite3.h>
#include <functional>
#include <gtest/gtest.h>

using platform::Variant;
using platform::db::Database;
using platform::db::Workspace;
using testsupport::OldVersionFile;
using testsupport::Row;

namespace {

using namespace upgradetest;

// ---- one table over the version steps ---------------------------------------------------------

struct StepCase {
    const char *version;
    std::function<void(OldVersionFile &)> fill;
    std::function<void(UpgradeTest &)> check;
};

class VersionSteps : public UpgradeTest, public ::testing::WithParamInterface<int> {};

std::vector<StepCase> stepCases();

TEST_P(VersionSteps, OldFileReachesTheProgramsVersionWithItsRowsConverted)
{
    const StepCase c = stepCases().at(size_t(GetParam()));
    SCOPED_TRACE(c.version);
    {
        OldVersionFile file(dataFile(), QString::fromLatin1(c.version));
        c.fill(file);
        // Every old file had users and stations; the password of this one is in the clear.
        file.insert(QStringLiteral("S_Users"), {{QStringLiteral("Login"), V("novak")}, {QStringLiteral("Pristup"), V("Tajne1")}});
        file.insert(QStringLiteral("S_Kont"), {{QStringLiteral("Stanice"), V("PC1")}, {QStringLiteral("Login"), V("novak")}});
    }
    openProgram(dataFile(), QString::fromLatin1(c.version));
    ASSERT_TRUE(modData::ConvertDataFile(false)) << logText().toStdString();
    EXPECT_TRUE(services->msgBoxes.empty());

    // The structure of a fresh file; F_DofA goes with the step below 7.0.0 and comes back
    // with the next conversion.
    auto schema = testsupport::schemaOf(*modMain::gDatabase);
    auto fresh = freshSchema();
    schema.erase(QStringLiteral("f_dofa"));
    fresh.erase(QStringLiteral("f_dofa"));
    for (const auto &[table, columns] : fresh)
        EXPECT_EQ(schema[table], columns) << table.toStdString();
    for (const auto &[table, columns] : schema)
        EXPECT_TRUE(fresh.count(table)) << "left over: " << table.toStdString();

    EXPECT_EQ(count(QStringLiteral("S_Kont")), 0);
    const QString hash = value(QStringLiteral("SELECT Pristup FROM S_Users WHERE Login = 'novak'")).toString();
    ASSERT_TRUE(hash.startsWith(QLatin1String("$y$")));
    crypt_data data{};
    EXPECT_EQ(QString::fromLatin1(crypt_rn("Tajne1", hash.toLatin1().constData(), &data, sizeof data)), hash);
    EXPECT_EQ(count(QStringLiteral("F_Majitel3")), 1);
    EXPECT_TRUE(logText().contains(QStringLiteral("Převod úspěšně dokončen")));
    c.check(*this);
}

std::vector<StepCase> stepCases()
{
    std::vector<StepCase> cases;
    // Below 6.4.0 and 6.5.0: the fourth language copied from the first, the price columns,
    // and a first invoice series from a counter that was never set.
    cases.push_back({"6.3.5",
        [](OldVersionFile &f) {
            f.withLegacyTables();
            f.insert(QStringLiteral("F_Majitel1"), {{QStringLiteral("Ico"), V("12345678")}, {QStringLiteral("Nazev"), V("Firma s.r.o.")}});
            f.insert(QStringLiteral("S_CisB1"), {{QStringLiteral("Ciselnik"), V("jednotka")}, {QStringLiteral("Tridit"), L(0)}, {QStringLiteral("Hodnota"), V("ks")}});
            f.insert(QStringLiteral("S_Lokalizace"), {{QStringLiteral("Ident"), L(5)}, {QStringLiteral("Popis"), V("Hledat")}});
            f.insert(QStringLiteral("S_CisB"), {{QStringLiteral("Ciselnik"), V("cenik")}, {QStringLiteral("Tridit"), L(19)},
                                                {QStringLiteral("Hodnota"), V("Poznámka")}, {QStringLiteral("Ext1"), V("A")}});
            f.insert(QStringLiteral("S_Masky1"), {{QStringLiteral("Maska"), V("###")}});
        },
        [](UpgradeTest &t) {
            EXPECT_EQ(t.value(QStringLiteral("SELECT Nazev FROM F_Majitel4")).toString(), QStringLiteral("Firma s.r.o."));
            EXPECT_EQ(t.value(QStringLiteral("SELECT Hodnota FROM S_CisB4 WHERE Ciselnik = 'jednotka'")).toString(), QStringLiteral("ks"));
            EXPECT_EQ(t.value(QStringLiteral("SELECT Popis FROM S_Lokalizace WHERE Ident = 105")).toString(), QStringLiteral("Hledat"));
            EXPECT_EQ(t.value(QStringLiteral("SELECT Hodnota FROM S_CisB WHERE Ciselnik = 'cenik' AND Tridit = 23")).toString(), QStringLiteral("Poznámka"));
            EXPECT_EQ(t.value(QStringLiteral("SELECT Hodnota FROM S_CisB WHERE Ciselnik = 'cenik' AND Tridit = 19")).toString(), QStringLiteral("Cena 2"));
            EXPECT_EQ(t.value(QStringLiteral("SELECT Cislo FROM S_FaRady WHERE NazevRady = 'Odběratelské faktury'")).toInt64(), 0);
            EXPECT_TRUE(t.logText().contains(QStringLiteral("S_Param.Faktura bez hodnoty")));
            EXPECT_FALSE(t.tableExists(QStringLiteral("S_Masky1")));
        }});
    // Below 6.4.0 with the price column 23 taken: neither the move nor the new column 19.
    cases.push_back({"6.3.9",
        [](OldVersionFile &f) {
            f.withLegacyTables();
            f.insert(QStringLiteral("S_CisB"), {{QStringLiteral("Ciselnik"), V("cenik")}, {QStringLiteral("Tridit"), L(19)}, {QStringLiteral("Hodnota"), V("Stará 19")}});
            f.insert(QStringLiteral("S_CisB"), {{QStringLiteral("Ciselnik"), V("cenik")}, {QStringLiteral("Tridit"), L(23)}, {QStringLiteral("Hodnota"), V("Stará 23")}});
        },
        [](UpgradeTest &t) {
            EXPECT_EQ(t.value(QStringLiteral("SELECT Hodnota FROM S_CisB WHERE Ciselnik = 'cenik' AND Tridit = 19")).toString(), QStringLiteral("Stará 19"));
            EXPECT_EQ(t.value(QStringLiteral("SELECT Hodnota FROM S_CisB WHERE Ciselnik = 'cenik' AND Tridit = 23")).toString(), QStringLiteral("Stará 23"));
            EXPECT_EQ(t.value(QStringLiteral("SELECT Hodnota FROM S_CisB WHERE Ciselnik = 'cenik' AND Tridit = 20")).toString(), QStringLiteral("Cena 3"));
        }});
    // Below 6.10.0: the amounts of invoices repaired.
    cases.push_back({"6.9.2",
        [](OldVersionFile &f) {
            f.insert(QStringLiteral("F_VyfA"), {{QStringLiteral("Inter"), L(1)}, {QStringLiteral("Rok"), L(2005)}, {QStringLiteral("Kc"), N(100)},
                                                {QStringLiteral("ZalohaKc"), N(40)}, {QStringLiteral("Zaplaceno"), N(100)}, {QStringLiteral("KcDan"), N(0)}});
            f.insert(QStringLiteral("F_VyfA"), {{QStringLiteral("Inter"), L(2)}, {QStringLiteral("Rok"), L(2005)}, {QStringLiteral("KcDan"), N(21)}});
        },
        [](UpgradeTest &t) {
            EXPECT_EQ(t.value(QStringLiteral("SELECT Zaplaceno FROM F_VyfA WHERE Inter = 1")).toDouble(), 60);
            EXPECT_EQ(t.value(QStringLiteral("SELECT Kc FROM F_VyfA WHERE Inter = 2")).toDouble(), 0);
            EXPECT_TRUE(t.value(QStringLiteral("SELECT Dph FROM F_VyfA WHERE Inter = 2")).toBool());
            EXPECT_EQ(t.value(QStringLiteral("SELECT DomMena FROM F_VyfA WHERE Inter = 2")).toString().trimmed(), QStringLiteral("Kč"));
            // paid 60 after the advance: one payment row of 60
            EXPECT_EQ(t.value(QStringLiteral("SELECT Platba FROM F_VyfPlatby WHERE Inter = 1")).toDouble(), 60);
        }});
    // Below 6.29.0: the reciprocal of the currency rate; a rate that is no number is logged.
    cases.push_back({"6.27.5",
        [](OldVersionFile &f) {
            f.insert(QStringLiteral("S_CisB"), {{QStringLiteral("Ciselnik"), V("mena")}, {QStringLiteral("Tridit"), L(0)},
                                                {QStringLiteral("Hodnota"), V("EUR")}, {QStringLiteral("Ext1"), V("25")}, {QStringLiteral("Ext2"), V("x")}});
            f.insert(QStringLiteral("S_CisB"), {{QStringLiteral("Ciselnik"), V("mena")}, {QStringLiteral("Tridit"), L(1)},
                                                {QStringLiteral("Hodnota"), V("USD")}, {QStringLiteral("Ext1"), V("abc")}});
            f.insert(QStringLiteral("F_Organ"), {{QStringLiteral("ICO"), V("1")}, {QStringLiteral("Druh"), V("ODBĚRATEL")}});
            f.insert(QStringLiteral("F_Majitel1"), {{QStringLiteral("Nazev"), V("O'Brien a syn")},
                                                    {QStringLiteral("Email"), Variant(QStringLiteral("fakturace.oddeleni@") + QString(40, QLatin1Char('x')) + QStringLiteral(".cz"))}});
            f.insert(QStringLiteral("F_ObjA"), {{QStringLiteral("Inter"), L(1)}, {QStringLiteral("Rok"), L(2010)}});
        },
        [](UpgradeTest &t) {
            const QString eur = t.value(QStringLiteral("SELECT Ext2 FROM S_CisB WHERE Ciselnik = 'mena' AND Tridit = 0")).toString();
            EXPECT_TRUE(eur == QLatin1String("0,040000") || eur == QLatin1String("0.040000")) << eur.toStdString();
            EXPECT_EQ(t.value(QStringLiteral("SELECT Ext3 FROM S_CisB WHERE Ciselnik = 'mena' AND Tridit = 0")).toString(), QStringLiteral("x"));
            EXPECT_EQ(t.value(QStringLiteral("SELECT Ext2 FROM S_CisB WHERE Ciselnik = 'mena' AND Tridit = 1")).toString(), QString());
            EXPECT_TRUE(t.logText().contains(QStringLiteral("měna USD")));
            EXPECT_EQ(t.value(QStringLiteral("SELECT Druh FROM F_Organ")).toString(), QStringLiteral("O"));
            EXPECT_EQ(t.value(QStringLiteral("SELECT mNazev FROM F_ObjA")).toString(), QStringLiteral("O'Brien a syn"));
            EXPECT_EQ(t.value(QStringLiteral("SELECT Len(mEmail) FROM F_ObjA")).toInt64(), 40);
            EXPECT_TRUE(t.logText().contains(QStringLiteral("F_ObjA.mEmail zkráceno")));
        }});
    // Below 6.32.0 and 6.33.0: every received invoice carried over, with VAT, without, with a Null and
    // with a negative VAT; the due period; the e-mail field codes.
    cases.push_back({"6.31.5",
        [](OldVersionFile &f) {
            auto received = [&](int inter, Variant kc, Variant kcDan) {
                f.insert(QStringLiteral("F_DofA"), {{QStringLiteral("Inter"), L(inter)}, {QStringLiteral("Rok"), L(2010)}, {QStringLiteral("Faktura"), Variant(QString::number(inter))}, {QStringLiteral("Kc"), kc},
                                                    {QStringLiteral("KcDan"), kcDan}, {QStringLiteral("Uhraz"), N(10)},
                                                    {QStringLiteral("Mena"), V("Kč")}, {QStringLiteral("Kurz"), N(3)}});
            };
            received(11, N(121), N(21));
            received(12, N(500), N(0));
            received(13, N(300), Variant::null());
            received(14, N(-121), N(-21));
            received(15, N(50), N(50));
            f.insert(QStringLiteral("F_VyfA"), {{QStringLiteral("Inter"), L(1)}, {QStringLiteral("Rok"), L(2010)}, {QStringLiteral("Smer"), V("X")}});
            f.insert(QStringLiteral("S_Upominky"), {{QStringLiteral("Pol1"), L(4)}, {QStringLiteral("Pol2"), L(0)}});
            f.insert(QStringLiteral("F_Organ"), {{QStringLiteral("ICO"), V("1")}, {QStringLiteral("Splatnost"), L(30)}});
            modMain::SaveSettingValue(QStringLiteral("Splatnost"), QStringLiteral("15.5"));
        },
        [](UpgradeTest &t) {
            EXPECT_EQ(t.count(QStringLiteral("F_VyfA WHERE Smer = 'P'")), 5);
            // the Yes/No fields the copy leaves out are No
            EXPECT_EQ(t.count(QStringLiteral("F_VyfA WHERE Smer = 'P' AND PDP = False AND Prikaz = False AND Archiv = False")), 5);
            EXPECT_EQ(t.count(QStringLiteral("F_VyfB WHERE Inter >= 11")), 5);
            EXPECT_EQ(t.value(QStringLiteral("SELECT Smer FROM F_VyfA WHERE Inter = 1")).toString(), QStringLiteral("V"));
            EXPECT_TRUE(t.value(QStringLiteral("SELECT Dph FROM F_VyfA WHERE Inter = 11")).toBool());
            EXPECT_NEAR(t.value(QStringLiteral("SELECT ProcDane FROM F_VyfB WHERE Inter = 11")).toDouble(), 21, 1e-4);
            EXPECT_EQ(t.value(QStringLiteral("SELECT Kc FROM F_VyfB WHERE Inter = 11")).toDouble(), 100);
            EXPECT_FALSE(t.value(QStringLiteral("SELECT Dph FROM F_VyfA WHERE Inter = 13")).toBool());
            EXPECT_EQ(t.value(QStringLiteral("SELECT KcDan FROM F_VyfA WHERE Inter = 13")).toDouble(), 0);
            EXPECT_EQ(t.value(QStringLiteral("SELECT Kc FROM F_VyfB WHERE Inter = 13")).toDouble(), 300);
            EXPECT_TRUE(t.value(QStringLiteral("SELECT Dph FROM F_VyfA WHERE Inter = 14")).toBool());
            EXPECT_EQ(t.value(QStringLiteral("SELECT Kc FROM F_VyfB WHERE Inter = 14")).toDouble(), -100);
            EXPECT_EQ(t.value(QStringLiteral("SELECT ProcDane FROM F_VyfB WHERE Inter = 15")).toDouble(), 0);
            EXPECT_EQ(t.value(QStringLiteral("SELECT Kurz FROM F_VyfA WHERE Inter = 12")).toDouble(), 1);
            EXPECT_EQ(t.value(QStringLiteral("SELECT Zaplaceno FROM F_VyfA WHERE Inter = 12")).toDouble(), 10);
            EXPECT_EQ(t.count(QStringLiteral("F_VyfPlatby WHERE Inter >= 11")), 5);
            EXPECT_EQ(t.value(QStringLiteral("SELECT Splatnost FROM F_Organ")).toInt64(), 16);
            // 4 -> 5 (6.33) -> 6 (6.36) -> 7 (6.45) -> 3 "Částka s daní" (6.47)
            EXPECT_EQ(t.value(QStringLiteral("SELECT Pol1 FROM S_Upominky")).toInt64(), 3);
            EXPECT_EQ(t.value(QStringLiteral("SELECT Pol1popis FROM S_Upominky")).toString(), QStringLiteral("Částka s daní"));
            EXPECT_EQ(t.value(QStringLiteral("SELECT Pol2 FROM S_Upominky")).toInt64(), 1);
            EXPECT_FALSE(t.tableExists(QStringLiteral("F_DofA")));
        }});
    // Below 6.33.0 with a due period beyond a whole number of 16 bits: 0, and logged.
    cases.push_back({"6.32.0",
        [](OldVersionFile &f) {
            f.insert(QStringLiteral("F_Organ"), {{QStringLiteral("ICO"), V("1")}, {QStringLiteral("Splatnost"), L(30)}});
            modMain::SaveSettingValue(QStringLiteral("Splatnost"), QStringLiteral("99999"));
        },
        [](UpgradeTest &t) {
            EXPECT_EQ(t.value(QStringLiteral("SELECT Splatnost FROM F_Organ")).toInt64(), 0);
            EXPECT_TRUE(t.logText().contains(QStringLiteral("splatnost \"99999\" mimo rozsah")));
        }});
    // Below 7.0.0: invoice item templates from the code list, unreadable numbers logged as 0.
    cases.push_back({"6.46.0",
        [](OldVersionFile &f) {
            f.insert(QStringLiteral("S_CisB"), {{QStringLiteral("Ciselnik"), V("polozkyfa")}, {QStringLiteral("Tridit"), L(0)},
                                                {QStringLiteral("Hodnota"), V("Práce")}, {QStringLiteral("Ext1"), V("1,5")},
                                                {QStringLiteral("Ext2"), V("hod")}, {QStringLiteral("Ext3"), V("abc")}});
            f.insert(QStringLiteral("M_Inventura"), {{QStringLiteral("Ident"), V("A1")}});
        },
        [](UpgradeTest &t) {
            EXPECT_EQ(t.value(QStringLiteral("SELECT Mnozstvi FROM F_Polozky")).toDouble(), 1.5);
            EXPECT_EQ(t.value(QStringLiteral("SELECT Cena FROM F_Polozky")).toDouble(), 0);
            EXPECT_EQ(t.value(QStringLiteral("SELECT MJ FROM F_Polozky")).toString(), QStringLiteral("hod"));
            EXPECT_TRUE(t.logText().contains(QStringLiteral("položka \"Práce\"")));
            EXPECT_TRUE(t.value(QStringLiteral("SELECT EvidenceSkladu FROM S_Param")).toBool());
            EXPECT_EQ(t.count(QStringLiteral("M_Inventura")), 0);  // below 6.48.0
        }});
    // Below 7.1.0 and 7.2.0: the firm's accounts as rows, text blocks, the VAT rates.
    cases.push_back({"7.0.0",
        [](OldVersionFile &f) {
            f.exec(QStringLiteral("CREATE TABLE F_VyObjA (Inter Integer, Nazev VarChar(60))"));
            f.insert(QStringLiteral("F_Majitel1"), {{QStringLiteral("Mena2"), V("EUR")}, {QStringLiteral("TiskPoznamka"), Variant::null()},
                                                    {QStringLiteral("PoznPlusUzivatel"), Variant(true)}});
            f.insert(QStringLiteral("S_CisB"), {{QStringLiteral("Ciselnik"), V("dan")}, {QStringLiteral("Tridit"), L(0)}, {QStringLiteral("Hodnota"), V("5")}});
            f.insert(QStringLiteral("M_Inventura"), {{QStringLiteral("Ident"), V("A1")}});
        },
        [](UpgradeTest &t) {
            EXPECT_EQ(t.count(QStringLiteral("F_MajitelUcty")), 1);
            EXPECT_EQ(t.value(QStringLiteral("SELECT Popis FROM F_MajitelUcty")).toString(), QStringLiteral("Účet 2"));
            EXPECT_EQ(t.value(QStringLiteral("SELECT Popis FROM S_DefiniceTextu WHERE Jazyk = 1 AND Nazev = 'Text zápatí faktury'")).toString(),
                      QStringLiteral(" $prihlaseni"));
            EXPECT_EQ(t.count(QStringLiteral("S_CisB WHERE Ciselnik = 'dan'")), 12);
            EXPECT_FALSE(t.tableExists(QStringLiteral("F_VyObjA")));
            EXPECT_EQ(t.count(QStringLiteral("M_Inventura")), 1);
        }});
    // Below 7.5.0 to 7.7.0: contacts, order VAT totals, organisation accounts, labels, discounts.
    cases.push_back({"7.4.0",
        [](OldVersionFile &f) {
            f.insert(QStringLiteral("F_Organ"), {{QStringLiteral("ICO"), V("1")}, {QStringLiteral("Jmeno"), V("Jan")}, {QStringLiteral("Mena"), V("EUR")}});
            f.insert(QStringLiteral("F_Organ"), {{QStringLiteral("ICO"), V("2")}});
            f.insert(QStringLiteral("F_ObjA"), {{QStringLiteral("Inter"), L(1)}, {QStringLiteral("KcDan"), N(5)}, {QStringLiteral("Sleva"), N(10)}});
            f.insert(QStringLiteral("F_ObjB"), {{QStringLiteral("Inter"), L(1)}, {QStringLiteral("Radek"), L(1)}, {QStringLiteral("KcDan"), N(21)}, {QStringLiteral("Typ"), V("T")}, {QStringLiteral("ProcSleva"), N(3)}});
            f.insert(QStringLiteral("F_ObjB"), {{QStringLiteral("Inter"), L(1)}, {QStringLiteral("Radek"), L(2)}, {QStringLiteral("KcDan"), N(0)}, {QStringLiteral("Typ"), V("P")}});
            f.insert(QStringLiteral("F_ObjA"), {{QStringLiteral("Inter"), L(2)}, {QStringLiteral("KcDan"), N(7)}});
            f.insert(QStringLiteral("S_Stitky"), {{QStringLiteral("Ident"), V("vlastní")}});
        },
        [](UpgradeTest &t) {
            EXPECT_EQ(t.count(QStringLiteral("F_OrganKontakty")), 2);
            EXPECT_EQ(t.value(QStringLiteral("SELECT KcDan FROM F_ObjA WHERE Inter = 1")).toDouble(), 21);
            EXPECT_EQ(t.value(QStringLiteral("SELECT KcDan FROM F_ObjA WHERE Inter = 2")).toDouble(), 7);
            EXPECT_FALSE(t.tableExists(QStringLiteral("tmp_oprobja")));
            EXPECT_NEAR(t.value(QStringLiteral("SELECT ProcSleva FROM F_ObjB WHERE Radek = 1")).toDouble(), 3, 1e-6);
            EXPECT_NEAR(t.value(QStringLiteral("SELECT ProcSleva FROM F_ObjB WHERE Radek = 2")).toDouble(), 10, 1e-6);
            EXPECT_EQ(t.count(QStringLiteral("F_OrganUcty")), 1);
            EXPECT_EQ(t.value(QStringLiteral("SELECT Popis FROM F_OrganUcty")).toString(), QStringLiteral("Hlavní účet"));
            EXPECT_EQ(t.count(QStringLiteral("S_Stitky")), 10);
            EXPECT_EQ(t.value(QStringLiteral("SELECT Ident FROM S_Stitky WHERE Pozice = 9")).toString(), QStringLiteral("Adresy organizací"));
            EXPECT_EQ(t.count(QStringLiteral("S_CisB WHERE Ciselnik = 'stavobjzak'")), 5);
        }});
    // At the program's major and minor version: no step, yet the closing checks. Yes/No
    // values that an earlier build left Null become No, the log book's times switch on.
    cases.push_back({"7.7.0",
        [](OldVersionFile &f) {
            f.insert(QStringLiteral("S_Stitky"), {{QStringLiteral("Ident"), V("vlastní")}});
            f.insert(QStringLiteral("F_VyfA"), {{QStringLiteral("Inter"), L(1)}, {QStringLiteral("Rok"), L(2024)}});
            sqlite3 *raw = nullptr;
            ASSERT_EQ(sqlite3_open(f.path().toUtf8().constData(), &raw), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(raw, "UPDATE S_Param SET KJCasy = NULL, EvidenceSkladu = NULL; UPDATE F_VyfA SET Archiv = NULL, Dph = NULL",
                                   nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(raw);
        },
        [](UpgradeTest &t) {
            EXPECT_EQ(t.count(QStringLiteral("S_Stitky")), 1);
            EXPECT_FALSE(t.logText().contains(QStringLiteral("Verze nižší než")));
            EXPECT_EQ(t.value(QStringLiteral("SELECT KJCasy FROM S_Param")), Variant(true));
            EXPECT_EQ(t.value(QStringLiteral("SELECT EvidenceSkladu FROM S_Param")), Variant(false));
            EXPECT_EQ(t.count(QStringLiteral("F_VyfA WHERE Archiv = False AND Dph = False")), 1);
        }});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Upgrade, VersionSteps, ::testing::Range(0, int(stepCases().size())));

} // namespace
