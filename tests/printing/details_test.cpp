#include "printing/printprimitives.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/db/dao.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <gtest/gtest.h>

using namespace platform::db;

class DetailTexts : public testsupport::ProgramFolderTest {};

TEST_F(DetailTexts, CaptionAndValueByCode)
{
    testsupport::ScriptedServices services;
    services.now = QDateTime(QDate(2026, 12, 16), QTime(10, 0));
    auto ws = Workspace::create();
    auto db = ws->CreateDatabase(folder().file(QStringLiteral("ZuqData.mdb")));
    db->Execute(QStringLiteral("CREATE TABLE Fa (Inter Long, Faktura VarChar(20), Ico VarChar(20), Kc Currency, "
                               "KcDan Currency, c5 Long, c6 Long, c7 Long, c8 Long, c9 Long, c10 Long, c11 Long, "
                               "DVystav Datetime, DDan Datetime, DSplat Datetime, Mena VarChar(3), ZalohaKc Currency, "
                               "Zaplaceno Currency, DUhraz Datetime)"));
    db->Execute(QStringLiteral("CREATE TABLE S_Upominky (pol1 Short, pol1popis VarChar(50), pol2 Short, "
                               "pol2popis VarChar(50), pol3 Short, pol3popis VarChar(50), pol4 Short, pol4popis VarChar(50))"));
    db->Execute(QStringLiteral("INSERT INTO S_Upominky VALUES (3, 'Částka', 1002, 'Zbývá', 1003, 'Po splatnosti', 999, 'Nic')"));
    auto def = db->OpenRecordset(QStringLiteral("select * from S_Upominky"), dbOpenSnapshot);
    // The remainder is the printed amount due, with the currency's rounding (none here).
    db->Execute(QStringLiteral("CREATE TABLE S_CisB (Ciselnik VarChar(20), Hodnota VarChar(20), Popis VarChar(50))"));
    db->Execute(QStringLiteral("INSERT INTO S_CisB VALUES ('mena', 'CZK', '0.01')"));
    modMain::gDatabase = db;

    struct Case { const char *values; qint16 slot; const char *text; };
    // Unpaid, due ten days ago; paid in full three days before the due date.
    const Case cases[] = {
        {"1, '2026001', 'x', 1210.5, 210.5, 0,0,0,0,0,0,0, #11/20/2026#, #11/20/2026#, #12/06/2026#, 'CZK', 0, 0, Null",
         1, "Částka: 1210,5 CZK"},
        {"1, '2026001', 'x', 1210.5, 210.5, 0,0,0,0,0,0,0, #11/20/2026#, #11/20/2026#, #12/06/2026#, 'CZK', 0, 10, Null",
         2, "Zbývá: 1200,50 CZK"},
        {"1, '2026001', 'x', 1210.5, 210.5, 0,0,0,0,0,0,0, #11/20/2026#, #11/20/2026#, #12/06/2026#, 'CZK', 0, 0, Null",
         3, "Po splatnosti: 10"},
        {"1, '2026001', 'x', 100, 0, 0,0,0,0,0,0,0, #11/20/2026#, #11/20/2026#, #12/06/2026#, 'CZK', 0, 100, #12/03/2026#",
         3, "Po splatnosti: "},
        {"1, '2026001', 'x', 100, 0, 0,0,0,0,0,0,0, #11/20/2026#, #11/20/2026#, #12/16/2026#, 'CZK', 0, 100, #12/13/2026#",
         3, "Po splatnosti: -3"},
        {"1, '2026001', 'x', 100, 0, 0,0,0,0,0,0,0, #11/20/2026#, #11/20/2026#, #12/16/2026#, 'CZK', 0, 0, Null",
         4, ""},
    };
    for (const Case &c : cases) {
        db->Execute(QStringLiteral("DELETE * FROM Fa"));
        db->Execute(QStringLiteral("INSERT INTO Fa VALUES (") + QString::fromUtf8(c.values) + QStringLiteral(")"));
        auto inv = db->OpenRecordset(QStringLiteral("select * from Fa"), dbOpenSnapshot);
        EXPECT_EQ(modMain::BuildItemDetailText(c.slot, *def, *inv), QString::fromUtf8(c.text)) << c.values;
    }
    modMain::gDatabase.reset();
}
