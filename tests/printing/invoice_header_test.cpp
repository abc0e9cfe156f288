#include "printing/frmTisk.h"
#include "printing/invoice/invoicerender.h"

#include "print_fixture.h"

#include <gtest/gtest.h>

using namespace printing;

namespace {

// A data file with the whole schema and one issued invoice of a series.
class FollowOnHeader : public testsupport::PrintWindowTest {
protected:
    void SetUp() override
    {
        PrintWindowTest::SetUp();
        db->Execute(QStringLiteral(
            "INSERT INTO F_VyfA (Inter, Rok, Smer, DruhFa, FaRada, Faktura, VS, mNazev, mUlice, mMesto, mStat, mICO, "
            "mDIC, mIcDph, Nazev, Jmeno, Ulice, PSC, Mesto, Stat, ICO, IcDph, DIC) VALUES (1, 2024, 'V', 'F', "
            "'Řada', 'FV24-12', '55', 'Firma', 'Ulice 1', 'Praha', 'ČR', '123', 'CZ123', 'SK99', 'Odběratel s.r.o.', "
            "'Divize', 'Dlouhá 2', '11000', 'Brno', 'ČR', '456/2', 'SK456', 'CZ456')"));
        f = &frmTisk::instance();
        f->nDocumentKind = printInvoice;
        f->SelectDevice(dev);
        f->nPage = 1;
    }
    void render(RecordingDevice &device)
    {
        f->SelectDevice(device);
        invoiceprint::InvoiceRender r(*f);
        r.oHead = db->OpenRecordset(QStringLiteral("Select * From F_VyfA where inter=1"));
        r.cTitleText = QStringLiteral("FAKTURA č.FV24-12");
        invoiceprint::printFollowOnHeader(r);
        EXPECT_FLOAT_EQ(f->nLineY, 62);
        EXPECT_DOUBLE_EQ(device.font().Size, 9);
    }
    // The text written at y, or "-" when there is none.
    static QStringList at(const RecordingDevice &device, const char *y)
    {
        QStringList out;
        for (const QString &l : device.log)
            if (l.startsWith(QLatin1String("text ")) && l.section(QLatin1Char(' '), 1, 1).endsWith(QLatin1String(y)))
                out << l.section(QLatin1Char(' '), 1);
        return out;
    }
    RecordingDevice dev{deviceKindPreview};
};

} // namespace

TEST_F(FollowOnHeader, LinesStandAtTheirPlaces)
{
    render(dev);
    EXPECT_TRUE(dev.log.contains(QStringLiteral("box 5.00,17.00 195.00,57.00 width 1.00 style 0")));
    // Title in bold 11 points ends at 195; on the preview no page number.
    EXPECT_EQ(at(dev, ",10.00"), QStringList{QStringLiteral("153.86,10.00 \"FAKTURA č.FV24-12\" bold")});
    EXPECT_EQ(at(dev, ",18.00"), (QStringList{QStringLiteral("7.00,18.00 \"Variabilní symbol\""),
                                              QStringLiteral("43.66,18.00 \"12\" bold"),
                                              QStringLiteral("193.00,18.00 \"\"")}));
    EXPECT_EQ(at(dev, ",23.00"), (QStringList{QStringLiteral("7.00,23.00 \"Dodavatel\""),
                                              QStringLiteral("103.00,23.00 \"Odběratel\"")}));
    // The partner's second name pushes the address down; the IDs stay at 48 and 52.
    EXPECT_EQ(at(dev, ",31.00"), (QStringList{QStringLiteral("7.00,31.00 \"Ulice 1\" bold"),
                                              QStringLiteral("103.00,31.00 \"Divize\" bold")}));
    EXPECT_EQ(at(dev, ",39.00"), (QStringList{QStringLiteral("7.00,39.00 \"ČR\" bold"),
                                              QStringLiteral("103.00,39.00 \"110 00   Brno\" bold")}));
    EXPECT_EQ(at(dev, ",43.00"), QStringList{QStringLiteral("103.00,43.00 \"ČR\" bold")});
    // The company ID up to "/", the partner's VAT ID at 140 and 156; the own firm's
    // VAT ID only with the Slovak interface.
    EXPECT_EQ(at(dev, ",48.00"), (QStringList{QStringLiteral("7.00,48.00 \"IČ\""),
                                              QStringLiteral("15.94,48.00 \"123\" bold"),
                                              QStringLiteral("103.00,48.00 \"IČ\""),
                                              QStringLiteral("111.94,48.00 \"456\" bold"),
                                              QStringLiteral("140.00,48.00 \"IČ DPH\""),
                                              QStringLiteral("156.00,48.00 \"SK456\" bold")}));
    EXPECT_EQ(at(dev, ",52.00").size(), 4);
}

TEST_F(FollowOnHeader, PartnerWithoutSecondNameOrCompanyIdAndLongOwnName)
{
    db->Execute(QStringLiteral("UPDATE F_VyfA SET Jmeno=null, ICO='[[7', PSC=null, mNazev='%1', FaRada=''")
                    .arg(QString(60, QLatin1Char('W'))));
    render(dev);
    EXPECT_EQ(at(dev, ",18.00").value(1), QStringLiteral("43.66,18.00 \"2412\" bold"));
    // 60 letters fit 90 mm in bold only at 6 points (79.2 mm); the firm's IDs follow
    // in that size (the caption "DIČ" 3.96 mm wide), the partner's at 9 points.
    EXPECT_EQ(at(dev, ",52.00"), (QStringList{QStringLiteral("7.00,52.00 \"DIČ\""),
                                              QStringLiteral("13.96,52.00 \"CZ123\" bold")}));
    EXPECT_EQ(at(dev, ",31.00").value(0), QStringLiteral("7.00,31.00 \"Ulice 1\" bold"));
    EXPECT_EQ(at(dev, ",31.00").value(1), QStringLiteral("103.00,31.00 \"Dlouhá 2\" bold"));
    EXPECT_EQ(at(dev, ",35.00").value(1), QStringLiteral("103.00,35.00 \"\" bold"));  // a Null PSC empties the line
    // A partner key beginning with "[[" prints no company-ID lines.
    EXPECT_EQ(at(dev, ",48.00").size(), 2);
}

TEST_F(FollowOnHeader, PageNumberOnlyOnThePrinter)
{
    // Three preview pages: the printer's page 2 says 2/3.
    f->preview().startDocument(210, 297);
    f->preview().NewPage();
    f->preview().NewPage();
    RecordingDevice printerDev(deviceKindPrinter), pdf(deviceKindPdf);
    render(printerDev);
    EXPECT_EQ(at(printerDev, ",18.00").value(2), QStringLiteral("175.00,18.00 \"Strana 2/3\""));
    f->nPage = 1;
    render(pdf);
    EXPECT_EQ(at(pdf, ",18.00").value(2), QStringLiteral("193.00,18.00 \"\" align 1"));

    // A bulk run numbers each document from its own first page.
    f->nDocumentKind = printInvoices;
    f->aBulkList.addDocument(5);
    f->aBulkList.addDocument(1);
    f->aBulkList(1, 2) = 3;
    f->aBulkList(2, 2) = 4;
    f->nBulkIndex = 2;
    f->nPage = 3;
    RecordingDevice second(deviceKindPrinter);
    render(second);
    EXPECT_EQ(at(second, ",18.00").value(2), QStringLiteral("175.00,18.00 \"Strana 2/2\""));
}

namespace {

// The document's rates and currencies: an EUR invoice of 10.3.2024 with a line at an
// old rate, the 2024 rates of the code list, and an EUR rate for March 2024.
class LoadDocument : public FollowOnHeader {
protected:
    void SetUp() override
    {
        FollowOnHeader::SetUp();
        for (const char *sql : {
                 "UPDATE F_VyfA SET Mena='EUR', DomMena='Kč', DVystav=#3/10/2024#, DDan=null",
                 "INSERT INTO F_VyfB (Inter, Radek, ProcDane, PDP) VALUES (1, 1, 10, 0)",
                 "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('mena', 1, 'Kč', '')",
                 "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('mena', 2, 'EUR', '')",
                 "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('dan', 1, '21', '2024')",
                 "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('dan', 2, '12', '2024')",
                 "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('dan', 3, '15', '2013')",
                 "INSERT INTO F_Majitel1 (Nazev) VALUES ('Firma')",
                 "INSERT INTO F_Kurzy (Datum, DatumDo, Kod, Kurz, Mnozstvi) VALUES (#3/1/2024#, #3/31/2024#, 'EUR', 25, 1)",
                 "INSERT INTO S_Param (Inter, DatumKurzuVyf) VALUES (1, 'X')",
                 "select * into Tmp_RBST1 from F_VyfB Where Inter=1",
             })
            db->Execute(QString::fromUtf8(sql));
        modMain::gStation = QStringLiteral("ST1");
        modMain::gDocLanguage = QStringLiteral("1");
        modMain::gHomeCurrency = QStringLiteral("Kč");
        f->nDocInter = 1;
        f->nSubKind = 1;
        f->cCurrency.clear();
    }
    bool load()
    {
        render_ = std::make_unique<invoiceprint::InvoiceRender>(*f);
        return invoiceprint::loadDocument(*render_);
    }
    std::unique_ptr<invoiceprint::InvoiceRender> render_;
};

} // namespace

TEST_F(LoadDocument, CurrenciesRatesAndRateDate)
{
    f->mnuKurz.setEnabled(false);
    ASSERT_TRUE(load());
    EXPECT_EQ(f->cCurrency, QStringLiteral("EUR"));
    EXPECT_EQ(f->cHomeCurrency, QStringLiteral("Kč"));
    EXPECT_TRUE(f->mnuKurz.Enabled());
    EXPECT_EQ(render_->nVatYear, 2024);
    std::vector<double> rates;
    for (const auto &row : render_->aVatRecap)
        rates.push_back(row[0]);
    EXPECT_EQ(rates, (std::vector<double>{10, 12, 21}));
    EXPECT_EQ(render_->dRateDate, QDate(2024, 3, 10));
    EXPECT_TRUE(services.msgBoxes.empty());

    // An issue date of 1900 takes the newest rates up to this year; the tax point
    // setting with no tax point takes today.
    db->Execute(QStringLiteral("UPDATE F_VyfA SET DVystav=#1/5/1900#"));
    db->Execute(QStringLiteral("UPDATE S_Param SET DatumKurzuVyf='U'"));
    ASSERT_TRUE(load());
    EXPECT_EQ(render_->nVatYear, 2024);
    EXPECT_EQ(render_->dRateDate, QDate(2026, 12, 16));
}

struct CheckCase {
    const char *sql;
    quint8 subKind;
    const char *currency;
    const char *message;
};

class LoadDocumentCheck : public LoadDocument, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(LoadDocumentCheck, StopsWithItsMessage)
{
    const CheckCase &c = GetParam();
    db->Execute(QString::fromUtf8(c.sql));
    f->nSubKind = c.subKind;
    f->cCurrency = QString::fromUtf8(c.currency);
    services.msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(load());
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(services.msgBoxes[0].style, platform::vbExclamation);
    EXPECT_EQ(services.msgBoxes[0].title, QStringLiteral("Tisk"));
}

INSTANTIATE_TEST_SUITE_P(
    Checks, LoadDocumentCheck,
    ::testing::Values(
        // A chosen currency needs a rate on the tax point (today here).
        CheckCase{"UPDATE S_Param SET DatumKurzuVyf='U'", 2, "EUR",
                  "Pro datum 16.12.2026 není měna EUR navedena v kurzovním lístku. Nelze pokračovat v tisku"},
        // A rate of 0 or without a quantity would divide by zero: no rate.
        CheckCase{"UPDATE F_Kurzy SET Kurz=0", 2, "EUR",
                  "Pro datum 10.03.2024 není měna EUR navedena v kurzovním lístku. Nelze pokračovat v tisku"},
        CheckCase{"UPDATE F_Kurzy SET Mnozstvi=null", 2, "EUR",
                  "Pro datum 10.03.2024 není měna EUR navedena v kurzovním lístku. Nelze pokračovat v tisku"},
        CheckCase{"UPDATE F_Kurzy SET Kod='USD'", 2, "USD", "Měna USD není navedena v číselníku. Nelze pokračovat v tisku"},
        CheckCase{"DELETE FROM F_Majitel1", 1, "", "Nejsou navedeny údaje majitele. Nelze pokračovat v tisku"}));
