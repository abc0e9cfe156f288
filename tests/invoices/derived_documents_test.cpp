// The documents the invoice overview derives from an invoice: the tax document on a
// received payment, the final invoice of an advance and the copy, each written at once
// under a new number and opened in the editor as a new document; a failure leaves
// nothing of the new number and the source as it was; the rights are checked by the
// actions themselves.
#include "overview_fixture.h"
#include "shown_windows.h"

#include "app/modStartup.h"
#include "frames/popups_env.h"
#include "rules/stockKeeping.h"
#include "invoices/frmFakturyAktVyf.h"
#include "invoices/frmFakturyPreVyf.h"
#include "invoices/invoiceList.h"

#include <QPointer>
#include <optional>

namespace {

using platform::vbNo;
using platform::vbYes;

class DerivedDocumentsTest : public overviewtest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        services().msgBoxAnswers.clear();
        exec("insert into S_Param (Inter) values (100)");
        // An advance in the home currency and one in euros, with lines.
        exec("insert into F_VyfA (Inter, Smer, Rok, Faktura, FaRada, TypFa, DruhFa, Kc, KcDan, Zaplaceno, DUhraz, Mena, "
             "Kurz, Nazev, ICO, DVystav, DDan, DSplat, Dph, CenaDPH, Smlouva, KS, Sleva, Zaloha, ZalohaKc, InterDDPP, "
             "RozpisDPH, AutKopie, VS, Prikaz, Archiv) values "
             "(10, 'V', 2026, 'ZA7', 'ZAL', 'S', 'Z', 15000, 0, 15000, #12/1/2026#, 'Kč', 1, 'Alfa', '111', "
             "#11/20/2026#, #11/20/2026#, #12/4/2026#, False, False, 'S1', '0308', 5, 'x', 1, 0, False, 'A', '777', "
             "True, False)");
        exec("insert into F_VyfA (Inter, Smer, Rok, Faktura, FaRada, TypFa, DruhFa, Kc, Mena, Kurz, Nazev, DVystav, "
             "DSplat, InterDDPP, RozpisDPH) values "
             "(11, 'V', 2026, ' ZA8 ', 'ZAL', 'S', 'P', 400, 'EUR', 25, 'Beta', #12/1/2026#, #12/15/2026#, 0, False)");
        for (const char *line : {"(10, 1, 'A1', 'Práce', 2, 'h', 5000, 21, 2100, 12100)",
                                 "(10, 2, '', 'Poznámka', 0, '', 0, 21, 0, 0)", "(11, 1, '', 'Služba', 1, 'ks', 400, 0, 0, 400)"})
            exec(QStringLiteral("insert into F_VyfB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, ProcDane, KcDan, Kc) "
                                "values %1")
                     .arg(QString::fromUtf8(line)));
        modMain::SaveSettingValue(QStringLiteral("frmFakturyPreVyf.chkAllFa"), QStringLiteral("1"));
        modMain::DeleteSettingValue(QStringLiteral("Splatnost"));
        modMain::DeleteSettingValue(QStringLiteral("CenaDph"));
        saved = frmFakturyPreVyf::openNewDocument;
        frmFakturyPreVyf::openNewDocument = [this](qint32 inter, const QString &smer) {
            opened << QStringLiteral("%1/%2").arg(inter).arg(smer);
        };
    }
    void TearDown() override
    {
        if (w && !w->isUnloaded())
            w->Unload();
        platform::forms::DoEvents();
        frmFakturyPreVyf::openNewDocument = saved;
        popups::entryPoints().issuedInvoiceList = {};
        modMain::gStockKeeping = false;
        modMain::gArchiveMode = false;
        DataTest::TearDown();
    }
    // The overview of the direction on the row of the invoice.
    void open(qint32 inter, const QString &smer = QStringLiteral("V"))
    {
        w = &frmFakturyPreVyf::of(keep);
        w->setMdiChild(false);
        w->ZobrazPrehled(smer, QString());
        platform::forms::DoEvents();
        w->completeFill();
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            if (w->flgGrid.TextMatrix(r, invoiceList::kInterColumn) == QString::number(inter))
                w->flgGrid.setRow(r);
    }
    void answer(std::initializer_list<int> answers)
    {
        for (int a : answers)
            services().msgBoxAnswers.enqueue(a);
    }
    // The columns of the head, joined by "|".
    QString head(qint32 inter, const QString &columns)
    {
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select %1 from F_VyfA where Inter=%2").arg(columns).arg(inter), platform::db::dbOpenSnapshot);
        if (rs->EOF())
            return QStringLiteral("<none>");
        QStringList out;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const platform::Variant v = rs->Fields(i).Value();
            out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        return out.join(QLatin1Char('|'));
    }
    QString lines(qint32 inter)
    {
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select Radek, Pozn, Mnozstvi, KcMJ, ProcDane, Kc from F_VyfB where Inter=%1 order by Radek").arg(inter),
            platform::db::dbOpenSnapshot);
        QStringList out;
        for (; !rs->EOF(); rs->MoveNext()) {
            QStringList row;
            for (int i = 0; i < rs->fieldCount(); ++i)
                row << rs->Fields(i).Value().toString();
            out << row.join(QLatin1Char(' '));
        }
        return out.join(QStringLiteral("; "));
    }
    QString counter() { return value("select Inter from S_Param"); }

    frmFakturyPreVyf::Keep keep;
    QPointer<frmFakturyPreVyf> w;
    QStringList opened;
    std::function<void(qint32, const QString &)> saved;
};

// ---- the tax document on a received payment -------------------------------------------

TEST_F(DerivedDocumentsTest, TaxDocumentCopiesTheAdvanceHeadWithOnePaymentLineAndTakesTheLink)
{
    open(10);
    const int listed = w->flgGrid.Rows();
    answer({vbYes});
    w->DDPP(QString());
    EXPECT_EQ(opened, QStringList{"100/V"});
    EXPECT_EQ(head(100, "Rok, Faktura, Kc, KcDan, DVystav, DDan, DUhraz, DSplat, Zaplaceno, TypFa, DruhFa, FaRada, Dph, CenaDPH"),
              "2026| |0|0|16.12.2026|16.12.2026|16.12.2026|30.12.2026|0|S|D|ZAL|True|True");
    EXPECT_EQ(head(100, "Smlouva, KS, Sleva, Zaloha, ZalohaKc, ZalohaZD, ZalohaD, InterDDPP, Nazev, ICO, VS, Mena, Kurz, AutKopie"),
              "||0||0|0|0|0|Alfa|111|777|Kč|1|A");
    EXPECT_EQ(lines(100), "1 Přijetí platby dne 16.12.2026 na fakturu ZA7 1 0 0 0");
    EXPECT_EQ(head(10, "InterDDPP"), "100");
    EXPECT_EQ(w->flgGrid.Rows(), listed + 1) << "the list shows the new document at once";

    // A second run from a series item makes a further document and moves the link.
    open(10);
    answer({vbYes});
    w->DDPP(QStringLiteral("DD"));
    EXPECT_EQ(head(101, "FaRada, DruhFa"), "DD|D");
    EXPECT_EQ(head(10, "InterDDPP"), "101");
    EXPECT_EQ(head(100, "DruhFa"), "D");
}

TEST_F(DerivedDocumentsTest, TaxDocumentVatFlagsAndDueDateFollowTheFirmAndTheSetting)
{
    struct Case {
        bool vatPayer, reverseCharge;
        std::optional<QString> splatnost;
        const char *expected;  // Dph|CenaDPH|DSplat
    } cases[] = {
        {true, false, std::nullopt, "True|True|30.12.2026"},
        {false, false, QString(), "False|False|16.12.2026"},
        {true, true, QStringLiteral("30"), "False|False|15.01.2027"},
        {false, true, QStringLiteral("7"), "False|False|23.12.2026"},
    };
    qint32 inter = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        modMain::gVatPayer = c.vatPayer;
        modMain::gReverseCharge = c.reverseCharge;
        if (c.splatnost)
            modMain::SaveSettingValue(QStringLiteral("Splatnost"), *c.splatnost);
        else
            modMain::DeleteSettingValue(QStringLiteral("Splatnost"));
        open(10);
        answer({vbYes});
        w->DDPP(QString());
        EXPECT_EQ(head(inter++, "Dph, CenaDPH, DSplat"), c.expected);
    }
    modMain::gVatPayer = true;
    modMain::gReverseCharge = false;
}

TEST_F(DerivedDocumentsTest, NoAnswerOrEmptyListWritesNothing)
{
    open(10);
    answer({vbNo, vbNo});
    w->DDPP(QString());
    w->KonFa(QString());
    open(10);
    answer({vbNo});
    w->KopFa(10);
    EXPECT_EQ(counter(), "100");
    EXPECT_EQ(value("select count(*) from F_VyfA"), "2");
    EXPECT_TRUE(opened.isEmpty());

    exec("delete from F_VyfB");
    exec("delete from F_VyfA");
    open(0);
    services().msgBoxes.clear();
    answer({platform::vbOK, platform::vbOK, platform::vbOK});
    w->DDPP(QString());
    w->KonFa(QString());
    w->cmdKopie_Click();
    EXPECT_EQ(messages(), QStringList({"Žádný záznam", "Žádný záznam", "Žádný záznam"}));
    EXPECT_EQ(counter(), "100");
}

// ---- the final invoice ----------------------------------------------------------------

TEST_F(DerivedDocumentsTest, FinalInvoiceDeductsTheTaxDocumentOrTheAdvance)
{
    exec("insert into F_VyfA (Inter, Smer, Rok, Faktura, DruhFa, Kc, KcDan, Mena) values (50, 'V', 2026, 'D1', 'D', 12100, "
         "2100, 'Kč')");
    struct Case {
        int interDDPP;
        const char *expected;  // ZalohaKc|ZalohaZD|ZalohaD|RozpisDPH
    } cases[] = {
        {50, "12100|10000|2100|True"},
        {0, "15000|0|0|False"},
        {77, "15000|0|0|False"},  // the tax document is gone
    };
    qint32 inter = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.interDDPP);
        exec(QStringLiteral("update F_VyfA set InterDDPP=%1 where Inter=10").arg(c.interDDPP));
        open(10);
        answer({vbYes});
        w->KonFa(QString());
        EXPECT_EQ(head(inter, "ZalohaKc, ZalohaZD, ZalohaD, RozpisDPH"), c.expected);
        EXPECT_EQ(head(inter, "InterDDPP"), QString::number(c.interDDPP)) << "the final invoice names the advance's document";
        ++inter;
    }
    EXPECT_EQ(opened, QStringList({"100/V", "101/V", "102/V"}));
    EXPECT_EQ(head(100, "Rok, Faktura, DVystav, DDan, DSplat, DUhraz, Zaplaceno, DruhFa, Dph, CenaDPH, Kurz, Zaloha, FaRada"),
              "2026| |16.12.2026|16.12.2026|30.12.2026|<null>|0|F|True|False|1|Zálohově uhrazeno fa č.ZA7|ZAL");
    EXPECT_EQ(head(100, "Kc, Smlouva, KS, Sleva, TypFa, Nazev, VS, Prikaz, AutKopie"), "15000|S1|0308|5|S|Alfa|777|True|A");
    EXPECT_EQ(lines(100), lines(10));
    EXPECT_EQ(head(10, "DruhFa, Zaloha, ZalohaKc, Zaplaceno"), "Z|x|1|15000") << "the advance is not changed";
}

TEST_F(DerivedDocumentsTest, FinalInvoiceTakesPricesWithVatFromTheSettingAndTheSeriesFromTheItem)
{
    modMain::SaveSettingValue(QStringLiteral("CenaDph"), QStringLiteral(" TRUE "));
    modMain::SaveSettingValue(QStringLiteral("Splatnost"), QStringLiteral("10"));
    open(11);
    answer({vbYes});
    services().customAnswers.enqueue(0);
    w->KonFa(QStringLiteral("FV"));
    EXPECT_EQ(head(100, "CenaDPH, Dph, FaRada, DSplat, Zaloha"), "True|True|FV|26.12.2026|Zálohově uhrazeno fa č.ZA8");
}

TEST_F(DerivedDocumentsTest, FinalInvoiceOfAForeignAdvanceTakesTodaysRateOrTheAnswer)
{
    struct Case {
        const char *rateRow;  // Datum, DatumDo, Kurz of the EUR row
        std::optional<int> answer;
        const char *kurz;
    } cases[] = {
        {"#12/16/2026#, #12/17/2026#, 24.5", std::nullopt, "24,5"},
        {"#12/10/2026#, #12/16/2026#, 24.25", std::nullopt, "24,25"},
        {"#12/10/2026#, #12/15/2026#, 24.5", 0, "25"},
        {"#12/10/2026#, #12/15/2026#, 24.5", 1, "0"},
    };
    qint32 inter = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rateRow);
        exec("delete from F_Kurzy");
        exec(QStringLiteral("insert into F_Kurzy (Kod, Mnozstvi, Datum, DatumDo, Kurz) values ('EUR', 1, %1)").arg(c.rateRow));
        services().customMessages.clear();
        if (c.answer)
            services().customAnswers.enqueue(*c.answer);
        open(11);
        answer({vbYes});
        w->KonFa(QString());
        EXPECT_EQ(head(inter++, "Kurz"), c.kurz);
        ASSERT_EQ(services().customMessages.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(services().customMessages[0].text, "Aktuální kurz nebyl nalezen");
            EXPECT_EQ(services().customMessages[0].title, "Kurzovní lístek");
            EXPECT_EQ(services().customMessages[0].buttons,
                      QStringList({"Použít původní", "Pokračovat s kurzem 0", "Stornovat celou akci"}));
        }
    }

    // Cancelling the whole action writes nothing and draws no number.
    open(11);
    answer({vbYes});
    services().customAnswers.enqueue(2);
    opened.clear();
    w->KonFa(QString());
    EXPECT_EQ(counter(), "104");
    EXPECT_EQ(head(104, "Inter"), "<none>");
    EXPECT_TRUE(opened.isEmpty());
}

// ---- the copy -------------------------------------------------------------------------

TEST_F(DerivedDocumentsTest, CopyKeepsTheDueIntervalOrTakesTheSetting)
{
    services().now = QDateTime(QDate(2026, 6, 10), QTime(9, 0));
    struct Case {
        const char *issued, *due;
        const char *expected;
    } cases[] = {
        {"#3/1/2026#", "#3/15/2026#", "24.06.2026"},
        {"#3/1/2026#", "#3/1/2026#", "24.06.2026"},   // no interval: 14 days
        {"#3/1/2026#", "Null", "24.06.2026"},
        {"#3/4/2026#", "#3/1/2026#", "07.06.2026"},   // three days before
    };
    qint32 inter = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.due);
        exec(QStringLiteral("update F_VyfA set DVystav=%1, DSplat=%2 where Inter=10").arg(c.issued, c.due));
        open(10);
        answer({vbYes});
        w->KopFa(10);
        EXPECT_EQ(head(inter++, "DVystav, DDan, DSplat"), QStringLiteral("10.06.2026|10.06.2026|") + c.expected);
    }
    modMain::SaveSettingValue(QStringLiteral("Splatnost"), QStringLiteral("5"));
    exec("update F_VyfA set DSplat=DVystav where Inter=10");
    answer({vbYes});
    w->KopFa(10);
    EXPECT_EQ(head(inter, "DSplat"), "15.06.2026");
}

TEST_F(DerivedDocumentsTest, CopyIsUnpaidWithoutDeductionOrMarksAndOpensUnderTheRecordLock)
{
    exec("update F_VyfA set Archiv=True, Zaloha='Zálohově uhrazeno fa č.1', ZalohaKc=100, ZalohaZD=80, ZalohaD=20, "
         "InterDDPP=50, RozpisDPH=True, DPrijeti=#11/21/2026# where Inter=10");
    open(10);
    services().msgBoxes.clear();
    answer({vbYes});
    w->cmdKopie_Click();
    ASSERT_EQ(messages(), QStringList{"Kopírovat fakturu č.ZA7 z roku 2026 ?"});
    EXPECT_EQ(services().msgBoxes[0].title, "Fakturace");
    EXPECT_EQ(opened, QStringList{"100/V"});
    EXPECT_EQ(head(100, "Rok, Faktura, Zaplaceno, DUhraz, Zaloha, ZalohaKc, ZalohaZD, ZalohaD, InterDDPP, Prikaz, Archiv"),
              "2026| |0|<null>||0|0|0|0|False|False");
    EXPECT_EQ(head(100, "Kc, VS, DPrijeti, DruhFa, TypFa, FaRada, RozpisDPH, Smlouva, Sleva, Dph, AutKopie"),
              "15000|777|21.11.2026|Z|S|ZAL|True|S1|5|False|A");
    // The copy keeps the rates; the source's empty line loses its own.
    EXPECT_EQ(lines(100), "1 Práce 2 5000 21 12100; 2 Poznámka 0 0 21 0");
    EXPECT_EQ(lines(10), "1 Práce 2 5000 21 12100; 2 Poznámka 0 0 0 0");
    EXPECT_EQ(value("select AplKod from S_KontInter where Inter=100"), "VF");
    EXPECT_EQ(head(10, "Zaplaceno, Archiv"), "15000|True");
}

TEST_F(DerivedDocumentsTest, CopyRequestMovesByDefaultOrStaysOnBoth)
{
    exec("insert into F_VyfKopie (Inter, Obdobi, Typ, Pocet, Den, TypDne, Poradi, Mesic, Datum) values "
         "(10, 1, 2, 3, 4, 5, 6, 7, #1/15/2027#)");
    open(10);
    services().msgBoxes.clear();
    answer({vbYes, vbNo});
    w->KopFa(10);
    ASSERT_EQ(services().msgBoxes.size(), 2u);
    EXPECT_EQ(services().msgBoxes[1].text, "Faktura obsahuje požadavek na automatickou kopii.\r\n"
                                           "Chcete tento požadavek ještě ponechat na původní faktuře?");
    EXPECT_EQ(services().msgBoxes[1].style, platform::vbYesNo | platform::vbInformation | platform::vbDefaultButton2);
    EXPECT_EQ(value("select count(*) from F_VyfKopie where Inter=10"), "0");
    EXPECT_EQ(value("select Pocet from F_VyfKopie where Inter=100"), "3");
    EXPECT_EQ(head(10, "AutKopie"), "N");
    EXPECT_EQ(head(100, "AutKopie"), "A");

    answer({vbYes, vbYes});
    w->KopFa(100);
    EXPECT_EQ(value("select count(*) from F_VyfKopie where Datum=#1/15/2027# and Inter in (100, 101)"), "2");
    EXPECT_EQ(head(100, "AutKopie"), "A");
}

TEST_F(DerivedDocumentsTest, CopyRefusesAMissingInvoiceAndAPriceListInvoiceWithoutStock)
{
    open(10);
    services().msgBoxes.clear();
    answer({platform::vbOK});
    w->KopFa(999);
    EXPECT_EQ(messages(), QStringList{"Faktura nebyla nalezena v evidenci."});

    exec("update F_VyfA set TypFa='K' where Inter=10");
    modMain::gStockKeeping = false;
    answer({platform::vbOK});
    w->KopFa(10);
    EXPECT_EQ(messages().last(), "Fakturu nelze kopírovat. Byla vystavena ve verzi se skladem");
    EXPECT_EQ(counter(), "100");
    modMain::gStockKeeping = true;
    answer({vbYes});
    w->KopFa(10);
    EXPECT_EQ(head(100, "TypFa"), "K");
}

// ---- failures and rights ----------------------------------------------------------------

TEST_F(DerivedDocumentsTest, AFailureAfterTheHeadLeavesNothingOfTheNewDocument)
{
    exec("insert into F_VyfKopie (Inter, Obdobi, Datum) values (10, 1, #1/15/2027#)");
    // A stray line under the next number: the head goes in, the line write then fails.
    exec("insert into F_VyfB (Inter, Radek, Pozn) values (100, 1, 'zbytek')");
    struct Case {
        const char *name;
        std::function<void(frmFakturyPreVyf &)> run;
        std::initializer_list<int> answers;
        const char *message;
    } cases[] = {
        {"DDPP", [](frmFakturyPreVyf &f) { f.DDPP(QString()); }, {vbYes, platform::vbOK}, "Při vytváření dokladu došlo k chybě."},
        {"KonFa", [](frmFakturyPreVyf &f) { f.KonFa(QString()); }, {vbYes, platform::vbOK}, "Při vytváření dokladu došlo k chybě."},
        {"KopFa", [](frmFakturyPreVyf &f) { f.KopFa(10); }, {vbYes, vbNo, platform::vbOK}, "Při kopírování faktury došlo k chybě."},
    };
    int next = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("update F_VyfB set Inter=%1 where Pozn='zbytek'").arg(next));
        open(10);
        services().msgBoxes.clear();
        answer(c.answers);
        c.run(*w);
        ASSERT_FALSE(services().msgBoxes.empty());
        const auto &failure = services().msgBoxes.back();
        EXPECT_TRUE(failure.text.startsWith(QString::fromUtf8(c.message) + QStringLiteral("\r\n"))) << failure.text.toStdString();
        EXPECT_GT(failure.text.size(), QString::fromUtf8(c.message).size() + 2) << "the engine's text follows";
        EXPECT_EQ(failure.style, platform::vbCritical);
        EXPECT_EQ(head(next, "Inter"), "<none>");
        EXPECT_EQ(lines(next), "1 zbytek    ") << "a row that was there stays";
        EXPECT_EQ(head(10, "InterDDPP, AutKopie"), "0|A");
        EXPECT_EQ(lines(10), "1 Práce 2 5000 21 12100; 2 Poznámka 0 0 21 0");
        EXPECT_EQ(value("select count(*) from F_VyfKopie where Inter=10"), "1");
        EXPECT_EQ(value("select count(*) from S_KontInter"), "0");
        ++next;
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(DerivedDocumentsTest, ActionsCalledDirectlyCheckTheRightAndTheArchive)
{
    exec("insert into F_VyfA (Inter, Smer, Rok, Faktura, Kc, Mena, DVystav, DSplat) values (20, 'P', 2026, 'P1', 10, "
         "'Kč', #12/1/2026#, #12/15/2026#)");
    struct Case {
        const char *smer;
        const char *denied;  // empty: the archive view
        std::function<void(frmFakturyPreVyf &)> run;
        qint32 row;
    } cases[] = {
        {"V", "navfak", [](frmFakturyPreVyf &f) { f.DDPP(QString()); }, 10},
        {"V", "navfak", [](frmFakturyPreVyf &f) { f.KonFa(QString()); }, 10},
        {"V", "navfak", [](frmFakturyPreVyf &f) { f.KopFa(10); }, 10},
        {"P", "aktdof", [](frmFakturyPreVyf &f) { f.KopFa(20); }, 20},
        {"P", "aktdof", [](frmFakturyPreVyf &f) { f.cmdKopie_Click(); }, 20},
        {"V", "", [](frmFakturyPreVyf &f) { f.DDPP(QString()); }, 10},
        {"V", "", [](frmFakturyPreVyf &f) { f.KopFa(10); }, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.smer) + " " + c.denied);
        open(c.row, QString::fromLatin1(c.smer));
        const bool archive = *c.denied == 0;
        modMain::gArchiveMode = archive;
        exec("delete from S_Prist");
        if (!archive)
            exec(QStringLiteral("insert into S_Prist (KodFunkce, Login) values (%1, %2)")
                     .arg(modMain::ToSqlLiteral(QString::fromLatin1(c.denied)), modMain::ToSqlLiteral(modMain::gUserLogin)));
        services().msgBoxes.clear();
        answer({platform::vbOK, vbYes, vbYes});
        c.run(*w);
        ASSERT_FALSE(services().msgBoxes.empty());
        EXPECT_EQ(services().msgBoxes[0].text, archive ? "Faktury v archivu nelze měnit."
                                                       : "Přihlášený uživatel nemá k této funkci přístup.");
        services().msgBoxAnswers.clear();
        modMain::gArchiveMode = false;
        exec("delete from S_Prist");
    }
    EXPECT_EQ(counter(), "100");
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(DerivedDocumentsTest, CopyButtonFollowsTheRight)
{
    open(10);
    EXPECT_TRUE(w->cmdKopie.Enabled());
    exec(QStringLiteral("insert into S_Prist (KodFunkce, Login) values ('navfak', %1)").arg(modMain::ToSqlLiteral(modMain::gUserLogin)));
    open(10);
    EXPECT_FALSE(w->cmdKopie.Enabled());
}

TEST_F(DerivedDocumentsTest, TheEditorOpensTheNewDocumentAsNew)
{
    modMain::SaveSettingValue(QStringLiteral("QuickHelp4"), QStringLiteral("1"));
    exec("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2) values ('mena', 1, 'Kč', '', '')");
    frmFakturyPreVyf::openNewDocument = saved;
    open(10);
    popups::entryPoints().issuedInvoiceList = [this] { return static_cast<platform::forms::Form *>(w.data()); };
    answer({vbYes});
    for (int i = 0; i < 10; ++i)
        answer({platform::vbOK});
    w->DDPP(QString());
    platform::forms::DoEvents();
    frmFakturyAktVyf *editor = testsupport::shownWindow<frmFakturyAktVyf>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->nInter, 100);
    EXPECT_TRUE(editor->bNova);
    EXPECT_EQ(editor->Funkce(), invoiceRecord::Update);
    EXPECT_EQ(editor->txtFa.Text(), "");
    editor->bChanged = false;
    editor->Unload();
    platform::forms::DoEvents();
    EXPECT_EQ(head(100, "DruhFa, Faktura"), "D| ") << "closing without saving keeps the document";
    EXPECT_EQ(w->nNajdiId, 100) << "the overview selects it at its next load";
    EXPECT_EQ(messages(), QStringList{"Vytvořit nový daňový doklad o přijetí platby ?"});
}

} // namespace
