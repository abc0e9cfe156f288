#include "bank_fixture.h"

#include "common/modRegistry.h"

using banktest::BankTest;
using gpctest::head;
using gpctest::item;
using gpctest::Rec;
using platform::forms::vbChecked;

namespace {

class BankImportTest : public BankTest {
protected:
    QStringList headBoxes(frmVypisyAkt &f)
    {
        return {f.txtCislo.Text(),        f.txtDatum.Text(),   f.txtUcet.Text(),          f.txtNazev.Text(),
                f.txtStaryZustatek.Text(), f.txtStaryZustatekDatum.Text(), f.txtDebet.Text(), f.txtKredit.Text(),
                f.txtNovyZustatek.Text(), f.txtMena.Text(),    f.txtKurz.Text()};
    }
    void expectCleared(frmVypisyAkt &f)
    {
        EXPECT_EQ(headBoxes(f).join(QString()), QString());
        EXPECT_EQ(f.flg.Rows(), 1);
        EXPECT_TRUE(f.cmdNacti.Enabled());
        EXPECT_TRUE(f.chkVnitrniFormat.Enabled());
        EXPECT_FALSE(f.cmdOK.Enabled());
        EXPECT_TRUE(f.statement().lines.empty());
    }
};

} // namespace

TEST_F(BankImportTest, ReadsHeadAndLinesIntoTheWindow)
{
    auto f = imported(head() + item() + item("1", "000000050000", "0000000000"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_TRUE(f->cmdOK.Enabled());
    EXPECT_FALSE(f->cmdNacti.Enabled());
    EXPECT_FALSE(f->chkVnitrniFormat.Enabled());
    EXPECT_EQ(headBoxes(*f), (QStringList{"5", "15.03.2012", "000019-0000123457/0100", "FIRMA ŠETRNÁ s.r.o. ", "12 345,67",
                                          "01.03.2012", "500,00", "8 154,33", "20 000,00", "Kč", "1,000000"}));
    EXPECT_FALSE(f->txtKurz.Visible());
    EXPECT_EQ(f->nYear, 2012);
    ASSERT_EQ(f->flg.Rows(), 3);
    QStringList row;
    for (int c = 0; c < 13; ++c)
        row << f->flg.TextMatrix(1, c);
    EXPECT_EQ(row, (QStringList{"1", "000000-0000987654/0100", "0000000000001", "123,45", "P", "0000012345", "0308", "", "140312",
                                "Platba č.12         ", "0", "1101", "15.03.2012"}));
    EXPECT_EQ(f->flg.LeftCol(), 0);
    EXPECT_EQ(f->flg.TextMatrix(2, 3), "-500,00");
    EXPECT_EQ(f->flg.TextMatrix(2, 4), "V");
    EXPECT_EQ(f->flg.TextMatrix(2, 5), "");
    // The folder of the file is remembered for the next dialog.
    platform::Variant stored;
    ASSERT_TRUE(modRegistry::GetRegistryValue("VypisyPath", stored));
    EXPECT_EQ(stored.toString(), modMain::FolderOfPath(folder().file("vypis.gpc")));
}

TEST_F(BankImportTest, OwnAccountIsFoundWithoutItsLeadingZeros)
{
    struct Case {
        const char *account;
        bool internal;
        const char *shown;  // or the refusal
    };
    const Case cases[] = {
        {"0000190000123457", false, "000019-0000123457/0100"},
        // No prefix: the number alone finds the euro account.
        {"0000000000555555", false, "0000555555/0300"},
        // The same account in the internal order.
        {"0000190000123457", true, "000019-0000123457/0100"},
        {"0000190000999999", false, "Účet 000019-0000999999 nebyl nalezen v účtech majitele. Přenos nebude proveden."},
        {"0000000000999999", false, "Účet 0000999999 nebyl nalezen v účtech majitele. Přenos nebude proveden."},
        // Another prefix is another account.
        {"0000200000123457", false, "Účet 000020-0000123457 nebyl nalezen v účtech majitele. Přenos nebude proveden."},
    };
    rate("01.03.2012", "31.03.2012", "EUR", "24.5");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.account);
        services().msgBoxes.clear();
        // In the internal order the field is written so that reordering gives the plain one.
        QByteArray field = c.account;
        if (c.internal) {
            static constexpr int p[16] = {11, 12, 13, 14, 15, 16, 5, 6, 7, 8, 9, 4, 10, 2, 3, 1};
            for (int k = 0; k < 16; ++k)
                field[p[k] - 1] = c.account[k];
        }
        auto f = imported(head(field.constData()) + item(), c.internal);
        const QString shown = QString::fromUtf8(c.shown);
        if (shown.startsWith("Účet")) {
            EXPECT_EQ(messages(), QStringList{shown});
            EXPECT_EQ(services().msgBoxes.at(0).style, platform::vbExclamation);
            EXPECT_EQ(services().msgBoxes.at(0).title, "Načtení bankovního výpisu");
            expectCleared(*f);
        } else {
            EXPECT_EQ(f->txtUcet.Text(), shown);
        }
    }
}

TEST_F(BankImportTest, ExchangeRates)
{
    // The home currency never reads the rate table.
    exec("drop table F_Kurzy");
    auto f = imported(head() + item());
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(f->txtKurz.Text(), "1,000000");
    EXPECT_FALSE(f->txtKurz.Visible());

    exec("create table F_Kurzy (Inter Counter, Datum Date, DatumDo Date, Zeme VarChar(30), Mena VarChar(30), Mnozstvi Integer, "
         "Kod VarChar(3), Kurz Single)");
    const QByteArray euroHead = head("0000000000555555");
    // No rate at the statement date.
    services().msgBoxes.clear();
    f = imported(euroHead + item());
    EXPECT_EQ(messages(), QStringList{"Pro datum 15.03.2012 není měna EUR navedena v kurzovním lístku. Nelze pokračovat."});
    expectCleared(*f);

    // A rate at the statement date but none at one line's due date.
    rate("01.03.2012", "31.03.2012", "EUR", "24.55");
    services().msgBoxes.clear();
    f = imported(euroHead + item() + item("2", "000000000100", "0000000001", "020412"));
    EXPECT_EQ(messages(), QStringList{"Pro datum 02.04.2012 není měna EUR navedena v kurzovním lístku. Nelze pokračovat."});
    expectCleared(*f);

    services().msgBoxes.clear();
    f = imported(euroHead + item() + item("2", "000000000100", "0000000001", "200312"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(f->txtKurz.Text(), "24,550000");
    EXPECT_TRUE(f->txtKurz.Visible());
    EXPECT_TRUE(f->lblKurz.Visible());
    EXPECT_EQ(f->txtMena.Text(), "EUR");
    EXPECT_DOUBLE_EQ(f->statement().rate, 24.55);
}

TEST_F(BankImportTest, StoredAndGeneratedNumbers)
{
    exec("insert into F_VypisA (Inter, Rok, CVypisu, Ucet, NZustatek) values (1, 2012, 5, '000019-0000123457/0100', 20000)");
    auto f = imported(head() + item());
    EXPECT_EQ(messages(), QStringList{"Číslo výpisu 2012/5 je již navedeno v systému. Zrušte výpis z přehledu výpisů a akci opakujte."});
    expectCleared(*f);
    // The same number with another new balance is another statement.
    services().msgBoxes.clear();
    f = imported(head().put(61, "00000002000001") + item());
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(f->txtCislo.Text(), "5");

    // Without a number: 1001, also over numbers below 1000; else the highest plus 1.
    const char *const generatedMessage = "Číslo výpisu není uvedeno. Bude automaticky vygenerováno.";
    const QByteArray noNumber = head("0000190000123457", "   ") + item();
    struct Case {
        const char *stored;
        const char *expected;
    };
    for (const Case &c : {Case{"", "1001"}, Case{"999", "1001"}, Case{"1001", "1002"}}) {
        SCOPED_TRACE(c.stored);
        if (*c.stored)
            exec(QStringLiteral("insert into F_VypisA (Inter, Rok, CVypisu, Ucet) values (%1, 2012, %1, '000019-0000123457/0100')")
                     .arg(QString::fromLatin1(c.stored)));
        services().msgBoxes.clear();
        f = imported(noNumber);
        EXPECT_EQ(messages(), QStringList{generatedMessage});
        EXPECT_EQ(services().msgBoxes.at(0).style, platform::vbInformation);
        EXPECT_EQ(f->txtCislo.Text(), c.expected);
        EXPECT_TRUE(f->statement().numberGenerated);
    }
    // Each head before the first item is checked again.
    services().msgBoxes.clear();
    f = imported(head("0000190000123457", "   ") + head("0000190000123457", "   ") + item());
    EXPECT_EQ(messages(), (QStringList{generatedMessage, generatedMessage}));
}

TEST_F(BankImportTest, CancelledDialogLeavesTheWindowAsItWas)
{
    auto f = window();
    const QStringList before = headBoxes(*f);
    services().openFileAnswers << QString();
    f->cmdNacti_Click();
    EXPECT_EQ(headBoxes(*f), before);
    EXPECT_TRUE(f->cmdNacti.Enabled());
    EXPECT_TRUE(f->chkVnitrniFormat.Enabled());
    EXPECT_FALSE(f->cmdOK.Enabled());
    platform::Variant stored;
    EXPECT_FALSE(modRegistry::GetRegistryValue("VypisyPath", stored));
    ASSERT_EQ(services().fileDialogs.size(), 1u);
    EXPECT_EQ(services().fileDialogs[0].initialDir, modMain::gProgramFolder + "vypisy/");
    EXPECT_EQ(services().fileDialogs[0].filter, "Podporované formáty (*.gpc)");
}

TEST_F(BankImportTest, RefusedFilesClearTheWindowAndSkippedRecordsAreTold)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *message;
        int icon;
    };
    const Case cases[] = {
        {"empty", QByteArray(), "V přenosovém souboru nejsou zapsána žádná data.", platform::vbExclamation},
        {"short", head() + item().bytes().left(100), "Vstupní soubor GPC nemá požadovaný formát.\r\nZáznam 2 má jen 100 bajtů místo 130.",
         platform::vbInformation},
        {"two accounts", head() + item() + head(), "Výpis obsahuje více účtů majitele. Výpis každého účtu načtěte zvlášť.",
         platform::vbInformation},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        services().msgBoxes.clear();
        auto f = imported(c.bytes);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(services().msgBoxes.at(0).style, c.icon);
        expectCleared(*f);
    }
    // A file that cannot be opened: the format message with the system's reason.
    services().msgBoxes.clear();
    auto f = window();
    services().openFileAnswers << folder().file("missing.gpc");
    services().msgBoxAnswers << platform::vbOK;
    f->cmdNacti_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Vstupní soubor GPC nemá požadovaný formát.\r\n"));
    expectCleared(*f);

    services().msgBoxes.clear();
    f = imported(Rec("076").bytes() + head() + Rec("078") + item() + Rec("079"));
    EXPECT_EQ(messages(), QStringList{"Soubor obsahuje 3 záznamů jiného druhu než 074 a 075; nebyly načteny."});
    EXPECT_EQ(f->flg.Rows(), 2);
    EXPECT_TRUE(f->cmdOK.Enabled());
}

TEST_F(BankImportTest, InternalOrderSettingCarriesOverAndTwoWindowsHoldTwoNumbers)
{
    auto a = window();
    EXPECT_EQ(a->chkVnitrniFormat.Value(), vbChecked);
    a->chkVnitrniFormat.setValue(platform::forms::vbUnchecked);
    auto b = window();
    EXPECT_EQ(b->chkVnitrniFormat.Value(), platform::forms::vbUnchecked);
    EXPECT_NE(a->nInter, b->nInter);
    EXPECT_GT(a->nInter, 0);
    b->chkVnitrniFormat.setValue(vbChecked);
    EXPECT_EQ(window()->chkVnitrniFormat.Value(), vbChecked);
}
