#include "invoice_fixture.h"

#include "http_server.h"

#include "common/modWebPages.h"
#include "platform/forms/forms.h"
#include "platform/forms/modaldriver.h"

using namespace platform::forms;
using namespace invoiceRecord;

namespace {

// What the editors say of a currency without a rate.
const QString kRateMissing = QStringLiteral("Měna není navedena v kurzovním lístku (číselníku).\r\n"
                                            "Kurz lze napsat do pole kurzu, nebo kurz měny doplnit v nabídce "
                                            "Vydané faktury – Kurzovní lístek.");

class EditorDatesTest : public invoicetest::InvoiceTest {
protected:
    int order_ = 0;
    void rate(const char *kod, const char *from, const char *until, double kurz, int mnozstvi = 1)
    {
        exec(QStringLiteral("insert into F_Kurzy (Datum, DatumDo, Zeme, Mena, Mnozstvi, Kod, Kurz) values "
                            "(%1, %2, 'x', 'x', %3, '%4', %5)")
                 .arg(QString::fromLatin1(from), QString::fromLatin1(until))
                 .arg(mnozstvi)
                 .arg(QString::fromLatin1(kod))
                 .arg(kurz));
    }
    // A stored EUR invoice, opened and loaded.
    QPointer<frmFakturyAktVyf> euroInvoice(const QString &dates = QStringLiteral("#12/10/2026#, Null"))
    {
        head(1, QStringLiteral("DruhFa, Mena, Kurz, Kc, DVystav, DDan"), QStringLiteral("'F', 'EUR', 20, 100, ") + dates);
        exec(QStringLiteral("insert into F_VyfB (Inter, Radek, Mnozstvi, KcMJ, KcMJDan, KcSleva, ProcDane, KcDan, Kc) "
                            "values (1, 1, 1, 100, 100, 100, 0, 0, 100)"));
        auto f = editor(Mode::Update, QStringLiteral("V"), 1);
        f->bIsLoaded = true;
        return f;
    }
    void vat(const char *rate, const char *year, const char *isDefault = "")
    {
        exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2) values ('dan', %4, '%1', '%2', '%3')")
                 .arg(QString::fromLatin1(rate), QString::fromLatin1(isDefault), QString::fromLatin1(year))
                 .arg(++order_));
    }
};

} // namespace

TEST_F(EditorDatesTest, RateComesFromTheDateTheSettingNamesPerOneUnit)
{
    rate("EUR", "#12/10/2026#", "#12/10/2026#", 24.5);
    rate("EUR", "#12/16/2026#", "#12/16/2026#", 25.5);
    rate("PHP", "#12/10/2026#", "#12/16/2026#", 40.125, 100);
    struct Case {
        const char *setting, *kind, *currency, *expected;
    };
    const Case cases[] = {
        {"V", "", "EUR", "24,500000"},
        {"U", "", "EUR", "25,500000"},   // the tax-point date is empty: today
        {"U", "V", "EUR", "20,000000"},  // the issue date does not pick the rate
        {"P", "P", "EUR", "25,500000"},
        {"V", "", "PHP", "0,401250"},    // quoted per 100 units
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.setting) + c.kind + c.currency);
        exec(QStringLiteral("delete * from F_VyfA"));
        exec(QStringLiteral("delete * from F_VyfB"));
        exec(QStringLiteral("update S_Param set DatumKurzuVyf='%1'").arg(QString::fromLatin1(c.setting)));
        auto f = euroInvoice();
        f->lblMena(0).setCaption(QString::fromLatin1(c.currency));
        f->LoadExchangeRate(QString::fromLatin1(c.kind));
        EXPECT_EQ(f->txtKurz.Text(), QString::fromLatin1(c.expected));
        f->bChanged = false;
        f->Unload();
    }
    EXPECT_TRUE(services().msgBoxes.empty());
}

TEST_F(EditorDatesTest, MissingRateDownloadsOnceForTheDayBeforeThenSaysSo)
{
    testsupport::TestHttpServer server;
    const QString path = QStringLiteral("/kurzy.txt");
    modMain::SaveSettingValue(modWebPages::siteSettingKey(modWebPages::Site::CentralBank), server.baseUrl());
    modMain::SaveSettingValue(modWebPages::pageSettingKey(modWebPages::Page::ExchangeRates), path);
    exec(QStringLiteral("update S_Param set KurzyCNB=True, DatumKurzuVyf='V'"));
    server.serve(path + QStringLiteral("?date=09.12.2026"),
                 QByteArray("09.12.2026 #238\nzem\xC4\x9B|m\xC4\x9Bna|mno\xC5\xbEstv\xC3\xAD|k\xC3\xB3" "d|kurz\nUSA|dolar|1|USD|22,871\n"));
    auto f = euroInvoice();
    services().msgBoxAnswers.enqueue(platform::vbOK);
    bool cancel = false;
    f->txtDVystaveni_Validate(cancel);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0], path + QStringLiteral("?date=09.12.2026"));
    EXPECT_EQ(f->txtKurz.Text(), QStringLiteral("1,000000"));
    EXPECT_EQ(messages(), QStringList{kRateMissing});
    EXPECT_EQ(f->txtKc.Text(), QStringLiteral("100,00"));
}

TEST_F(EditorDatesTest, RateOfANewCopyThatIsMissingIsSaidAtTheFirstActivation)
{
    head(1, QStringLiteral("DruhFa, Mena, Kurz, DVystav"), QStringLiteral("'F', 'EUR', 20, #12/16/2026#"));
    QPointer<frmFakturyAktVyf> f = new frmFakturyAktVyf;
    windows_.push_back(f);
    f->setFunkce(Mode::Update);
    f->setSmer(QStringLiteral("V"));
    f->Aktualizace(1);
    f->bNova = true;
    f->Load();
    EXPECT_EQ(f->txtKurz.Text(), QStringLiteral("1,000000"));
    EXPECT_TRUE(f->bChanged);
    EXPECT_TRUE(services().msgBoxes.empty());
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->Show();
    EXPECT_EQ(messages(), QStringList{kRateMissing});
}

TEST_F(EditorDatesTest, TypedRateIsReadAsItsLeadingNumber)
{
    auto f = euroInvoice();
    for (const auto &[typed, shown] : {std::pair{"25,5", "25,500000"}, std::pair{"abc", "0,000000"}, std::pair{"3.25x", "3,250000"}}) {
        f->txtKurz.setText(QString::fromLatin1(typed));
        bool cancel = false;
        f->txtKurz_Validate(cancel);
        EXPECT_EQ(f->txtKurz.Text(), QString::fromLatin1(shown));
        EXPECT_FALSE(cancel);
    }
    EXPECT_EQ(f->txtKc.Text(), QStringLiteral("325,00"));
}

TEST_F(EditorDatesTest, DueDaysAndDueDateFollowEachOther)
{
    auto f = editor(Mode::New, QStringLiteral("V"));
    f->txtDUZP.setText(QString());
    f->txtDVystaveni.setText(QStringLiteral("1,12"));
    f->txtDVystaveni_LostFocus();
    EXPECT_EQ(f->txtDVystaveni.Text(), QStringLiteral("01.12.2026"));
    EXPECT_EQ(f->txtDUZP.Text(), QStringLiteral("01.12.2026"));

    struct Case {
        const char *days, *cleaned, *due;
    };
    for (const Case &c : {Case{"30 dní", "30", "31.12.2026"}, Case{"-3", "-3", "28.11.2026"}, Case{"x", "0", "01.12.2026"}}) {
        SCOPED_TRACE(c.days);
        f->txtPDSplatnosti.setText(QString::fromUtf8(c.days));
        f->txtPDSplatnosti_LostFocus();
        EXPECT_EQ(f->txtPDSplatnosti.Text(), QString::fromLatin1(c.cleaned));
        EXPECT_EQ(f->txtDSplatnosti.Text(), QString::fromLatin1(c.due));
    }
    f->txtDSplatnosti.setText(QStringLiteral("25.11.2026"));
    f->txtDSplatnosti_LostFocus();
    EXPECT_EQ(f->txtPDSplatnosti.Text(), QStringLiteral("-6"));

    // A new issue date moves the due date and leaves a filled tax-point date.
    f->txtPDSplatnosti.setText(QStringLiteral("10"));
    f->txtDVystaveni.setText(QStringLiteral("5.12.2026"));
    f->txtDVystaveni_LostFocus();
    EXPECT_EQ(f->txtDSplatnosti.Text(), QStringLiteral("15.12.2026"));
    EXPECT_EQ(f->txtDUZP.Text(), QStringLiteral("01.12.2026"));
    // Not a date: emptied, nothing follows.
    f->txtDVystaveni.setText(QStringLiteral("abc"));
    f->txtDVystaveni_LostFocus();
    EXPECT_EQ(f->txtDVystaveni.Text(), QString());
    EXPECT_EQ(f->txtDSplatnosti.Text(), QStringLiteral("15.12.2026"));
}

TEST_F(EditorDatesTest, VatRatesFollowTheYearOfTheIssueDate)
{
    vat("21", "2019", "A");
    vat("15", "2019");
    vat("10", "2019");
    vat("21", "2024", "A");
    vat("12", "2024");
    vat("0", "2024");
    vat("19", "2025");
    vat("0", "2025", "A");
    modMain::gBasicVatRate = 99;
    modMain::gReducedVatRate = 98;
    auto f = editor(Mode::New, QStringLiteral("V"));
    f->bIsLoaded = true;
    struct Case {
        const char *date;
        float def, basic, reduced;
    };
    const Case cases[] = {
        {"10.06.2022", 21, 21, 15},   // between two years: the earlier one
        {"150321", 21, 21, 15},       // digits alone: the year they name
        {"01.01.2024", 21, 21, 12},   // 0 is no reduced rate
        {"01.01.2025", 0, 19, 12},    // one positive rate: the reduced rate stays
        {"01.01.1949", 0, 19, 12},    // before 1950: this year's (2025's rows)
        {"31.12.2018", -1, 99, 98},   // no year in force: the run's rates
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        f->txtDVystaveni.setText(QString::fromLatin1(c.date));
        bool cancel = false;
        f->txtDVystaveni_Validate(cancel);
        EXPECT_EQ(f->nVatRateDefault, c.def);
        EXPECT_EQ(f->nVatRateBasic, c.basic);
        EXPECT_EQ(f->nVatRateReduced, c.reduced);
    }
}

TEST_F(EditorDatesTest, TemplateOpensOnTodayWithItsDueInterval)
{
    head(3, QStringLiteral("DruhFa, DVystav, DSplat, DPrijeti, Vzor"), QStringLiteral("'F', #1/1/2025#, #1/22/2025#, #1/5/2025#, 'V1'"),
         QStringLiteral("F_VyfAVzor"));
    head(4, QStringLiteral("DruhFa, Vzor"), QStringLiteral("'F', 'V2'"), QStringLiteral("F_VyfAVzor"));
    auto f = editor(Mode::TemplateUpdate, QStringLiteral("V"), 3, QStringLiteral("V1"));
    EXPECT_EQ(f->txtDVystaveni.Text(), QStringLiteral("16.12.2026"));
    EXPECT_EQ(f->txtDUZP.Text(), QStringLiteral("16.12.2026"));
    EXPECT_EQ(f->txtDSplatnosti.Text(), QStringLiteral("06.01.2027"));
    EXPECT_EQ(f->txtPDSplatnosti.Text(), QStringLiteral("21"));
    EXPECT_EQ(f->txtDPrijeti.Text(), QStringLiteral("05.01.2025"));
    auto g = editor(Mode::TemplateUpdate, QStringLiteral("V"), 4, QStringLiteral("V2"));
    EXPECT_EQ(g->txtDSplatnosti.Text(), QStringLiteral("30.12.2026"));
}
