#include "invoice_fixture.h"

using namespace invoicetest;

namespace {

// The item table called on its own, on one line of the document.
class ItemTableTest : public InvoiceRenderTest {
protected:
    void SetUp() override
    {
        InvoiceRenderTest::SetUp();
        exec({"DELETE FROM F_VyfB WHERE Radek=2"});
    }
    // Loads the document and prints its lines from y 100 until the table returns.
    quint8 print(bool discount = false)
    {
        copyLines();
        dev = RecordingDevice(deviceKindPdf);
        f->SelectDevice(dev);
        r = std::make_unique<invoiceprint::InvoiceRender>(*f);
        EXPECT_TRUE(invoiceprint::loadDocument(*r));
        f->nLineY = 100;
        return again(discount);
    }
    quint8 again(bool discount = false)
    {
        return discount ? f->PrintInvoiceItemsWithDiscount(*r->oHead, *r->oItems, *r->oCurrencyRow, *r->oRateRow,
                                                           r->aVatRecap, r->nAmountDue, f->bTextContinues)
                        : f->PrintInvoiceItems(*r->oHead, *r->oItems, *r->oCurrencyRow, *r->oRateRow, r->aVatRecap,
                                               r->nAmountDue, f->bTextContinues);
    }
    // The texts of the first row, "x:text" with R for a right-aligned one.
    QStringList row() const
    {
        QStringList out;
        for (const QString &l : texts())
            if (l.section(QLatin1Char(' '), 0, 0).endsWith(QLatin1String(",105.20")))
                out << l.section(QLatin1Char(','), 0, 0) + (l.endsWith(QLatin1String("align 1")) ? "R:" : ":") +
                           l.section(QLatin1Char('"'), 1, 1);
        return out;
    }
    std::unique_ptr<invoiceprint::InvoiceRender> r;
};

struct RowCase {
    quint8 kind;
    const char *head;  // SET clause of the head
    const char *line;  // SET clause of the line
    bool discount;
    const char *expected;  // the row's texts, "|" joined
    const char *rate = "";  // "Kurz, Mnozstvi": printed in EUR at that list rate
};

class ItemRowLayout : public ItemTableTest, public ::testing::WithParamInterface<RowCase> {};

} // namespace

TEST_P(ItemRowLayout, FiguresStandUnderTheirHeads)
{
    const RowCase &c = GetParam();
    f->nDocumentKind = c.kind;
    if (*c.head)
        db->Execute(QStringLiteral("UPDATE F_VyfA SET ") + QString::fromUtf8(c.head));
    if (*c.line)
        db->Execute(QStringLiteral("UPDATE F_VyfB SET ") + QString::fromUtf8(c.line));
    if (*c.rate) {
        db->Execute(QStringLiteral("UPDATE F_Kurzy SET Kurz=%1, Mnozstvi=%2")
                        .arg(QString::fromLatin1(c.rate).section(QLatin1Char(','), 0, 0),
                             QString::fromLatin1(c.rate).section(QLatin1Char(','), 1, 1)));
        f->nSubKind = 2;
        f->cCurrency = QStringLiteral("EUR");
    }
    EXPECT_EQ(print(c.discount), 0);
    EXPECT_EQ(row().join(QLatin1Char('|')), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ItemRowLayout,
    ::testing::Values(
        // Goods with VAT, plain, with gross column, with discount; the VAT column by size and by rate.
        RowCase{printInvoice, "", "", false,
                "5.00:A-1|132.00R:10,00|134.00:ks|164.00R:10,00|186.00R:100,00|195.00R:21,00|11.80:Šroub M8"},
        RowCase{printInvoice, "CenaDPH=-1", "", false,
                "5.00:A-1|110.00R:10,00|112.00:ks|142.00R:10,00|164.00R:100,00|195.00R:121,00|173.00R:21,00|11.80:Šroub M8"},
        RowCase{printInvoice, "Sleva=5", "ProcSleva=10, KcMJ=11.11", true,
                "5.00:A-1|99.00R:10,00|101.00:ks|130.00R:11,11|140.00R:10%|164.00R:10,00|186.00R:100,00|195.00R:21,00|"
                "11.80:Šroub M8"},
        RowCase{printInvoice, "", "KcDan=10000", false,
                "5.00:A-1|132.00R:10,00|134.00:ks|164.00R:10,00|186.00R:100,00|195.00R:10000|11.80:Šroub M8"},
        RowCase{printInvoice, "", "KcDan=9999.99", false,
                "5.00:A-1|132.00R:10,00|134.00:ks|164.00R:10,00|186.00R:100,00|195.00R:9999,99|11.80:Šroub M8"},
        RowCase{printInvoice, "Prepocet=-1", "", false,
                "5.00:A-1|132.00R:10,00|134.00:ks|164.00R:10,00|186.00R:100,00|195.00R:21%|11.80:Šroub M8"},
        // No figures: the text runs over the whole width.
        RowCase{printInvoice, "", "Mnozstvi=0, KcSleva=0, KcDan=0", false, "5.00:A-1|11.80:Šroub M8"},
        // A goods "Z" invoice prints no code; services have no quantity.
        RowCase{printInvoice, "TypFa='Z'", "", false,
                "5.00:|132.00R:10,00|134.00:ks|164.00R:10,00|186.00R:100,00|195.00R:21,00|5.00:Šroub M8"},
        // Services with VAT in a chosen currency at 15.25 per 100: converted and rounded,
        // the gross only formatted, the VAT as stored.
        RowCase{printInvoice, "TypFa='S', CenaDPH=-1", "Kc=1000, KcDan=210", false,
                "5.00:|164.00R:6557,38|195.00R:7934,43|173.00R:210,00|5.00:Šroub M8", "15.25,100"},
        // Goods in a chosen currency: quantity times the rounded converted unit price.
        RowCase{printInvoice, "Dph=0", "Mnozstvi=3, KcSleva=250.1, Kc=750.3", false,
                "5.00:A-1|145.00R:3,00|147.00:ks|174.00R:10,00|195.00R:30,00|11.80:Šroub M8", "25,1"},
        // Reverse charge stays in place also with prices entered with VAT.
        RowCase{printInvoice, "Dph=0, PDP=-1, CenaDPH=-1", "PDP=21", false,
                "5.00:A-1|132.00R:10,00|134.00:ks|164.00R:10,00|186.00R:100,00|195.00R:21%|11.80:Šroub M8"},
        RowCase{printInvoice, "TypFa='S', Dph=0, PDP=-1", "PDP=21", false, "5.00:|186.00R:100,00|195.00R:21%|5.00:Šroub M8"},
        RowCase{printInvoice, "TypFa='S', Dph=0", "", false, "5.00:|195.00R:100,00|5.00:Šroub M8"},
        RowCase{printInvoice, "TypFa='S', Dph=0, Sleva=5", "Kc=0", true, "5.00:|5.00:Šroub M8"},
        // The payment tax document, with VAT and without.
        RowCase{printPaymentTaxDocument, "", "Kc=1000, KcDan=210", false,
                "5.00:|125.00R:1000,00|145.00R:21%|165.00R:210,00|195.00R:1210,00|11.80:Šroub M8"},
        RowCase{printPaymentTaxDocument, "Dph=0", "Kc=500", false, "5.00:|195.00R:500,00|11.80:Šroub M8"},
        // Delivery notes: quantity before the unit head, prices by shift and discount, by hand.
        RowCase{printDeliveryNote, "", "", false, "5.00:A-1|167.80R:10,00|169.80:ks|11.80:Šroub M8"},
        RowCase{printDeliveryNote, "TypFa='S'", "KcSleva=0", false, "5.00:|5.00:Šroub M8"},
        RowCase{printDeliveryNoteWithPrices, "CenaDPH=-1", "", false,
                "5.00:A-1|121.00R:10,00|123.00:ks|153.00R:10,00|173.00R:100,00|195.00R:121,00|11.80:Šroub M8"},
        RowCase{printDeliveryNoteWithPrices, "CenaDPH=-1, Dph=0", "", false,
                "5.00:A-1|121.00R:10,00|123.00:ks|153.00R:10,00|195.00R:100,00|11.80:Šroub M8"},
        RowCase{printDeliveryNoteWithPrices, "CenaDPH=-1, Dph=0, Sleva=5", "", true,
                "5.00:A-1|121.00R:10,00|123.00:ks|153.00R:10,00|173.00R:100,00|195.00R:121,00|11.80:Šroub M8"},
        RowCase{printDeliveryNoteWithPrices, "TypFa='S', Dph=0, Sleva=5", "", true,
                "5.00:|155.00R:10,00|175.00R:10,00|195.00R:100,00|5.00:Šroub M8"},
        RowCase{printDeliveryNoteByHand, "", "", false, "5.00:A-1|145.00:ks|175.00R:10,00|11.80:Šroub M8"}));

TEST_F(ItemTableTest, UnitStandsUnderTheStartOfALongUnitHead)
{
    exec({"INSERT INTO S_LokalizacePrn (Zaklad, p2) VALUES ('Měrná jednotka', 'Unit of measure of the goods')"});
    modMain::LoadPrintTranslations(QString());
    modMain::LoadPrintTranslations(QStringLiteral("2"));
    f->nDocumentKind = printDeliveryNote;
    print();
    modMain::gDocPrintTexts.reset();
    modMain::gPrintTexts.reset();
    // 28 characters at 9 points: the head starts at 195 - 50.4.
    EXPECT_EQ(row().join(QLatin1Char('|')), QStringLiteral("5.00:A-1|142.60R:10,00|144.60:ks|11.80:Šroub M8"));
}

TEST_F(ItemTableTest, RowFlowOverPages)
{
    // Only note rows left: nothing printed, the lines at their end.
    exec({"UPDATE F_VyfB SET Typ='P'"});
    EXPECT_EQ(print(), 0);
    EXPECT_TRUE(r->oItems->EOF());
    EXPECT_TRUE(texts().isEmpty());

    // A text row of 100 lines breaks two pages (1 twice), the note row after it is
    // skipped, and the item row follows it.
    QStringList lines;
    for (int i = 1; i <= 100; ++i)
        lines << QStringLiteral("text %1").arg(i);
    exec({"UPDATE F_VyfB SET Typ='T'",
          "INSERT INTO F_VyfB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcSleva, ProcDane, KcDan, Kc, Typ) "
          "VALUES (1, 2, '', 'poznámka', 0, '', 0, 21, 0, 0, 'P')",
          "INSERT INTO F_VyfB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcSleva, ProcDane, KcDan, Kc, Typ) "
          "VALUES (1, 3, 'DLOUHY-KOD-20', 'zboží', 1, 'ks', 5, 21, 1.05, 5, '')"});
    {
        auto text = db->OpenRecordset(QStringLiteral("select * from F_VyfB where Radek=1"));
        text->Edit();
        text->Fields(QStringLiteral("Pozn")) = lines.join(QStringLiteral("\r\n"));
        text->Update();
    }
    EXPECT_EQ(print(), 1);
    EXPECT_TRUE(f->bTextContinues);
    f->nLineY = 62;
    EXPECT_EQ(again(), 1);
    f->nLineY = 62;
    EXPECT_EQ(again(), 0);
    EXPECT_TRUE(r->oItems->EOF());
    EXPECT_EQ(pages(), 3);
    EXPECT_EQ(texts(2).filter(QStringLiteral("poznámka")).size(), 0);
    // The code column is as wide as the widest code of the document plus 2 mm.
    EXPECT_NE(line(QStringLiteral("zboží"), 2).indexOf(QStringLiteral("27.80,")), -1);
}

TEST_F(ItemTableTest, LongItemTextIsCutAgainAtEveryPageBottom)
{
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("řádek %1").arg(i);
    {
        auto item = db->OpenRecordset(QStringLiteral("select * from F_VyfB where Radek=1"));
        item->Edit();
        item->Fields(QStringLiteral("Pozn")) = lines.join(QStringLiteral("\r\n"));
        item->Update();
    }
    f->nDocumentKind = printDeliveryNoteByHand;
    EXPECT_EQ(print(), 0);
    int calls = 1;
    while (f->nNoteResumeLine > 0 && calls < 10) {
        f->NextPage();
        f->nLineY = 62;
        EXPECT_EQ(again(), 0);
        ++calls;
    }
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(r->oItems->EOF());
    int printed = 0;
    for (const QString &l : texts())
        if (l.contains(QStringLiteral("\"řádek "))) {
            ++printed;
            EXPECT_LE(l.section(QLatin1Char(','), 1).section(QLatin1Char(' '), 0, 0).toDouble(), 265 + 3.7) << l.toStdString();
        }
    EXPECT_EQ(printed, 120);
    // The dotted rule of a delivery note by hand stands once, under the text's last line.
    const QStringList rules = dev.log.filter(QStringLiteral("style 2"));
    ASSERT_EQ(rules.size(), 1);
    const QString last = line(QStringLiteral("řádek 120"));
    EXPECT_TRUE(rules[0].startsWith(QStringLiteral("line 5.00,%1 195.00,")
                                        .arg(last.section(QLatin1Char(','), 1).section(QLatin1Char(' '), 0, 0).toDouble() + 8 / 2.8346457, 0, 'f', 2)))
        << rules[0].toStdString();
}
