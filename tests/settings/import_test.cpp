#include "codelists_fixture.h"
#include "platform/forms/modaldriver.h"
#include "settings/frmCiselnik.h"

#include <QPointer>

using modCiselnik::ParseAccountingKinds;

namespace {

QByteArray cp1250(const char *utf8) { return modMain::ToWindows1250(QString::fromUtf8(utf8)); }

QString describe(const modCiselnik::ImportResult &r)
{
    QStringList out;
    for (const auto &k : r.rows)
        out << QStringList{QString::number(k.tridit), k.hodnota, k.ext1, k.ext2, k.ext3, k.popis}.join(QLatin1Char('|'));
    return out.join(QLatin1Char('/'));
}

} // namespace

TEST(AccountingKindImport, ReadsTheFileAsWindows1250)
{
    const auto r = ParseAccountingKinds(cp1250("Druh;Typ DPH;Účet MD;Účet D;Název\r\n"
                                               "311;19Ř;311000;604000;Tržby za zboží\r\n"
                                               "321;;321000\r\n"
                                               ";x;1;2;vynechaný\r\n"
                                               "  518;0;518000;321000;Služby  \r\n"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(describe(r), QString::fromUtf8("0|311|19Ř|311000|604000|Tržby za zboží/"
                                             "1|321| |321000||/"
                                             "3|518|0|518000|321000|Služby"));
}

TEST(AccountingKindImport, ColumnsInAnotherOrderAndAHeaderOnlyFile)
{
    const auto r = ParseAccountingKinds(cp1250("Název;Účet D;Druh;Účet MD;Typ DPH\n"
                                               "Zboží;604;311;311;19\n"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(describe(r), QString::fromUtf8("0|311|19|311|604|Zboží"));

    const auto header = ParseAccountingKinds(cp1250("Druh;Typ DPH;Účet MD;Účet D;Název\r\n"));
    EXPECT_TRUE(header.ok);
    EXPECT_FALSE(header.empty);
    EXPECT_TRUE(header.rows.empty());

    const auto empty = ParseAccountingKinds(QByteArray());
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.empty);
}

TEST(AccountingKindImport, AMissingOrMisspeltColumnIsRefusedWithItsName)
{
    const auto r = ParseAccountingKinds(cp1250("druh;Typ DPH;Účet MD;Účet D\n311;19;311;604\n"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_TRUE(r.error.contains(QStringLiteral("\"Druh\""))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QString::fromUtf8("\"Název\""))) << r.error.toStdString();

    const auto tooLong = ParseAccountingKinds(cp1250("Druh;Typ DPH;Účet MD;Účet D;Název\n311;123456789012345678901;1;2;3\n"));
    EXPECT_FALSE(tooLong.ok);
}

namespace {

class ImportWindowTest : public CodeListTest {
protected:
    void SetUp() override
    {
        CodeListTest::SetUp();
        kind(QStringLiteral("druhyuctovani"), QString::fromUtf8("Druhy účtování"));
        kind(QStringLiteral("mj"), QString::fromUtf8("Měrné jednotky"));
        row({}, QStringLiteral("druhyuctovani"), 0, QStringLiteral("old"));
        frmCiselnik::accountingExportEnabled() = [] { return true; };
        f = new frmCiselnik;
        f->Load();
    }
    void TearDown() override
    {
        services->msgBoxAnswers << platform::vbYes << platform::vbOK;
        if (f)
            f->Unload();
        platform::forms::DoEvents();
        frmCiselnik::accountingExportEnabled() = nullptr;
        CodeListTest::TearDown();
    }
    QString work() { return rows(modCiselnik::WorkTableName(), QStringLiteral("druhyuctovani")); }
    QPointer<frmCiselnik> f;
};

} // namespace

TEST_F(ImportWindowTest, ReplacesTheKindInTheWorkingTableOnly)
{
    ASSERT_EQ(f->shownKind(), QStringLiteral("druhyuctovani"));
    EXPECT_TRUE(f->cmdImport.Visible());
    services->openFileAnswers << folder().write(QStringLiteral("druhy.csv"),
                                                cp1250("Druh;Typ DPH;Účet MD;Účet D;Název\r\n311;19;311;604;Tržby\r\n"));
    f->cmdImport_Click();
    EXPECT_EQ(work(), QStringLiteral("0:311"));
    EXPECT_EQ(f->flg.Rows(), 2);
    EXPECT_EQ(f->flg.TextMatrix(1, 5), QString::fromUtf8("Tržby"));
    EXPECT_TRUE(f->changed());
    EXPECT_EQ(rows(QStringLiteral("s_cisb"), QStringLiteral("druhyuctovani")), QStringLiteral("0:old"));

    // A refused file changes nothing and says why.
    services->msgBoxAnswers << platform::vbOK;
    services->openFileAnswers << folder().write(QStringLiteral("spatne.csv"), cp1250("Druh;Název\r\n1;2\r\n"));
    f->cmdImport_Click();
    EXPECT_EQ(work(), QStringLiteral("0:311"));
    ASSERT_FALSE(services->msgBoxes.empty());
    EXPECT_TRUE(services->msgBoxes.back().text.contains(QStringLiteral("Typ DPH")));

    // Header only: the kind is emptied.
    services->openFileAnswers << folder().write(QStringLiteral("hlavicka.csv"), cp1250("Druh;Typ DPH;Účet MD;Účet D;Název\r\n"));
    f->cmdImport_Click();
    EXPECT_EQ(work(), QString());
    EXPECT_EQ(f->flg.Rows(), 1);
}
