#include "ownfirm_fixture.h"

#include "common/changeHistory.h"

// The one writer of the change history: every column filled, the texts cut to the
// columns, a quote in a description kept as typed.
TEST_F(OwnFirmTest, ChangeHistoryRowHoldsWhoWhenAndWhat)
{
    services->now = QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7));
    modMain::gUserLogin = QStringLiteral("jana");
    modMain::AppendChangeHistory(*modMain::gDatabase, 42, QStringLiteral("Faktura '2026001' - změna"));

    modMain::gUserLogin = QString(25, QLatin1Char('u'));
    modMain::AppendChangeHistory(*modMain::gDatabase, 0, QString(150, QLatin1Char('a')) + QString(100, QLatin1Char('b')));
    modMain::gUserLogin.clear();

    EXPECT_EQ(rows(QStringLiteral("select Inter, Login, Format(Datum,'dd.mm.yyyy'), Cas, Popis from S_Aktualizace "
                                  "where Inter=42")),
              QStringLiteral("42:jana:16.12.2026:09:05:07:Faktura '2026001' - změna"));
    EXPECT_EQ(value(QStringLiteral("select Login from S_Aktualizace where Inter=0")), QString(20, QLatin1Char('u')));
    EXPECT_EQ(value(QStringLiteral("select Popis from S_Aktualizace where Inter=0")),
              QString(150, QLatin1Char('a')) + QString(50, QLatin1Char('b')));
}
