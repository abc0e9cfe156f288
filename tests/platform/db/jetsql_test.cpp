#include "jetsql_fixture.h"

#include "scripted_services.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::db;
using jetsqltest::JetDb;

namespace {

using Rows = std::vector<QStringList>;

// An invoice table as the program declares it.
struct JetSqlTest : ::testing::Test {
    JetDb j;
    void SetUp() override
    {
        j.run(QStringLiteral("CREATE TABLE F_VyfA (Inter Counter, FaRada VarChar(10), Faktura VarChar(20), Ico VarChar(12), "
                             "Kc Currency, ZalohaKc Currency, Zaplaceno Currency, DSplat Datetime, DUhraz Datetime, "
                             "Archiv Bit, Pocet Integer, Pozn Memo, CONSTRAINT PK_F_VyfA PRIMARY KEY (Inter))"));
    }
};

TEST_F(JetSqlTest, InsertAndSelectPlain)
{
    j.run(QStringLiteral("INSERT INTO F_VyfA (FaRada, Faktura, Kc) VALUES ('V', \"2024001\", 100.5)"));
    j.run(QStringLiteral("insert into f_vyfa (farada, faktura, kc) values ('V', '2024002', 20)"));
    EXPECT_EQ(j.run(QStringLiteral("select inter, faktura, kc from f_vyfa order by faktura")),
              (Rows{{"1", "2024001", "100.5"}, {"2", "2024002", "20"}}));
    EXPECT_EQ(j.last.resultColumns.size(), 3u);
    EXPECT_EQ(j.last.resultColumns[2].type, JetType::Currency);
}

} // namespace
