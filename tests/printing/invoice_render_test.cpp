#include "invoice_fixture.h"

#include <sqlite3.h>

using namespace invoicetest;

namespace {

// Adds `count` goods lines numbered from `first` to the invoice.
void addLines(platform::db::Database &db, int count, int first = 3, int inter = 1)
{
    for (int i = first; i < first + count; ++i)
        db.Execute(QStringLiteral("INSERT INTO F_VyfB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, "
                                  "ProcDane, KcDan, Kc, Typ, PDP) VALUES (%1, %2, 'C', 'Řádek %2', 1, 'ks', 1, 1, 21, "
                                  "0.21, 1, '', 0)")
                       .arg(inter)
                       .arg(i));
}

} // namespace

namespace {

// Each text stands at "x,y" with the rest of its log line.
class InvoiceHeaderTest : public InvoiceRenderTest {
protected:
    template <size_t N>
    void expectLines(const std::pair<const char *, const char *> (&expected)[N])
    {
        for (const auto &[text, where] : expected) {
            const QString t = QString::fromUtf8(text), w = QString::fromUtf8(where);
            EXPECT_EQ(line(t), w.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" \"") + t + QStringLiteral("\" ") +
                                   w.section(QLatin1Char(' '), 1))
                << text;
        }
    }
};

} // namespace

TEST_F(InvoiceHeaderTest, FirstPageHeaderStandsAtItsPlaces)
{
    ASSERT_TRUE(render());
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(f->cDocFileName, QStringLiteral("VFFV24-12"));
    const std::pair<const char *, const char *> expected[] = {
        {"FAKTURA - DAŇOVÝ DOKLAD č.FV24-12", "195.00,10.00 align 1 bold"},
        {"Zapsáno v OR", "7.00,66.00 align 0"},
        {"19-123456/0100", "30.00,54.00 align 0 bold"},
        {"2 kg", "7.00,93.00 align 0 bold"},
        {"12", "135.00,19.00 align 0 bold"},
        {"0308", "171.00,19.00 align 0 bold"},
        {"Velkoobchod", "135.00,31.00 align 0 bold"},
        {"Divize Jih", "103.00,49.00 align 0 bold"},
        {"110 00   Brno", "103.00,59.00 align 0 bold"},
        {"87654321", "111.40,69.00 align 0 bold"},
        {"CZ87654321", "111.40,73.00 align 0 bold"},
        {"24.3.2024", "146.00,85.00 align 0 bold"},
        {"Datum uskutečnění zd.plnění", "103.00,93.00 align 0"},
        {"Označení dodávky", "5.00,107.00 align 0"},
    };
    expectLines(expected);
    EXPECT_EQ(line(QStringLiteral("")), QStringLiteral("193.00,19.00 \"\" align 1"));  // no page number in a PDF
}

TEST_F(InvoiceRenderTest, PartnerWithoutSecondNameOrCompanyIdAndWithItsAccount)
{
    exec({"UPDATE F_VyfA SET Jmeno=null, ICO='[[7', UcetOD='555/0300 ', KS='', DruhFa='Z'",
          "INSERT INTO F_Organ (ICO, Nazev, UcetNaFakturu) VALUES ('[[7', 'Odběratel a.s.', -1)"});
    ASSERT_TRUE(render());
    EXPECT_EQ(line(QStringLiteral("Dlouhá 2")), QStringLiteral("103.00,49.00 \"Dlouhá 2\" align 0 bold"));
    EXPECT_EQ(line(QStringLiteral("Účet"), 0), QStringLiteral("7.00,54.00 \"Účet\" align 0"));
    EXPECT_TRUE(texts().contains(QStringLiteral("140.00,73.00 \"Účet\" align 0")));
    EXPECT_EQ(line(QStringLiteral("555/0300")), QStringLiteral("156.00,73.30 \"555/0300\" align 0 bold"));
    EXPECT_EQ(line(QStringLiteral("DIČ")), QStringLiteral("7.00,45.00 \"DIČ\" align 0"));  // only the own firm's
    EXPECT_EQ(line(QStringLiteral("KS")), QStringLiteral("-"));
    EXPECT_EQ(line(QStringLiteral("Forma úhrady")), QStringLiteral("103.00,81.00 \"Forma úhrady\" align 0"));
    // An advance invoice has no tax point.
    EXPECT_EQ(line(QStringLiteral("Datum uskutečnění zd.plnění")), QStringLiteral("-"));
}

TEST_F(InvoiceHeaderTest, HeaderWithPostalRecipient)
{
    exec({"UPDATE F_VyfA SET KS=null, NazevP='Příjemce s.r.o.', UliceP='Krátká 3', PSCP='60200', MestoP='Brno', "
          "ICOP='11223344/5', DICP='CZ11223344'"});
    ASSERT_TRUE(render());
    const std::pair<const char *, const char *> expected[] = {
        {"Příjemce", "103.00,83.00 align 0"},
        {"Příjemce s.r.o.", "103.00,88.00 align 0 bold"},
        {"Krátká 3", "103.00,92.00 align 0 bold"},
        {"602 00   Brno", "103.00,96.00 align 0 bold"},
        {"11223344", "111.40,112.00 align 0 bold"},
        {"CZ11223344", "111.40,116.00 align 0 bold"},
        {"Odběratel", "103.00,40.00 align 0"},
        {"87654321", "111.40,70.00 align 0 bold"},
        {"Forma úhrady", "7.00,104.00 align 0"},
        {"10.3.2024", "50.00,112.00 align 0 bold"},
        {"KS", "170.00,19.00 align 1"},
        {"Označení dodávky", "5.00,127.00 align 0"},
    };
    expectLines(expected);
    EXPECT_TRUE(dev.log.contains(QStringLiteral("line 5.00,102.00 100.00,102.00 width 0.50 style 0")));
}

TEST_F(InvoiceRenderTest, PageNumberOnlyOnThePrinterAfterThePreview)
{
    addLines(*db, 58);
    copyLines();
    f->SelectDevice(f->preview());
    ASSERT_TRUE(f->RenderInvoice());
    EXPECT_EQ(f->preview().pageCount(), 2);
    EXPECT_EQ(f->lbl.Caption(), QStringLiteral("1/2"));

    RecordingDevice *printed = nullptr;
    frmTisk::makePrinter = [&] {
        auto d = std::make_unique<RecordingDevice>(deviceKindPrinter);
        printed = d.get();
        return std::unique_ptr<OutputDevice>(std::move(d));
    };
    f->SelectDevice(f->printer());
    ASSERT_TRUE(f->RenderInvoice());
    frmTisk::makePrinter = [] { return std::unique_ptr<OutputDevice>(std::make_unique<PrinterDevice>()); };
    ASSERT_TRUE(printed);
    QStringList numbers;
    for (const QString &l : printed->log)
        if (l.contains(QLatin1String("\"Strana")))
            numbers << l.section(QLatin1Char(','), 1);
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("19.00 \"Strana 1/2\""), QStringLiteral("18.00 \"Strana 2/2\"")}));
    EXPECT_EQ(printed->log.last(), QStringLiteral("end"));
}

TEST_F(InvoiceRenderTest, LinesOverPagesRepeatTheHeadsAndMoveTheSummaryWhole)
{
    // 30 lines end at 219.5: below the room of the recapitulation (180).
    addLines(*db, 28);
    ASSERT_TRUE(render());
    ASSERT_EQ(pages(), 2);
    EXPECT_EQ(line(QStringLiteral("Sazba daně"), 0), QStringLiteral("-"));
    EXPECT_EQ(line(QStringLiteral("Vytištěno programem"), 0), QStringLiteral("100.00,281.00 \"Vytištěno programem\" align 2"));
    // The next page: its top, no heads, and the summary without a separator.
    EXPECT_EQ(line(QStringLiteral("Označení dodávky"), 1), QStringLiteral("-"));
    EXPECT_EQ(line(QStringLiteral("FAKTURA - DAŇOVÝ DOKLAD č.FV24-12"), 1),
              QStringLiteral("195.00,10.00 \"FAKTURA - DAŇOVÝ DOKLAD č.FV24-12\" align 1 bold"));
    EXPECT_EQ(line(QStringLiteral("Sazba daně"), 1), QStringLiteral("112.00,67.50 \"Sazba daně\" align 1"));
    EXPECT_NE(line(QStringLiteral("Zbývá k úhradě"), 1), QStringLiteral("-"));

    // With 60 lines the heads stand again at the top of the second page's body.
    addLines(*db, 30, 31);
    ASSERT_TRUE(render());
    EXPECT_EQ(line(QStringLiteral("Označení dodávky"), 1), QStringLiteral("5.00,62.00 \"Označení dodávky\" align 0"));
}

TEST_F(InvoiceRenderTest, FooterBlockAtTheFootOfThePageOrWholeOnTheNext)
{
    exec({"INSERT INTO S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) VALUES (1, 'Zápatí', "
          "'jedna\r\ndvě\r\ntři\r\nčtyři', 'Vydaná faktura - text zápatí faktury')"});
    f->nDocumentKind = printDeliveryNote;
    f->SetUpOptionsMenu();
    ASSERT_TRUE(render());
    QStringList ys;
    for (const char *t : {"jedna", "dvě", "tři", "čtyři"})
        ys << line(QString::fromUtf8(t)).section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(ys, (QStringList{QStringLiteral("5.00,261.40"), QStringLiteral("5.00,265.10"),
                               QStringLiteral("5.00,268.80"), QStringLiteral("5.00,272.50")}));

    // 35 lines and the signature leave no room: the whole block follows the next page's top.
    addLines(*db, 33);
    ASSERT_TRUE(render());
    ASSERT_EQ(pages(), 2);
    EXPECT_EQ(line(QStringLiteral("jedna"), 0), QStringLiteral("-"));
    EXPECT_EQ(line(QStringLiteral("jedna"), 1), QStringLiteral("5.00,67.20 \"jedna\" align 0"));
    EXPECT_EQ(line(QStringLiteral("čtyři"), 1), QStringLiteral("5.00,78.30 \"čtyři\" align 0"));
    EXPECT_EQ(int(dev.log.count(QStringLiteral("text 100.00,281.00 \"Vytištěno programem\" align 2"))), 2);

    // A block of 60 lines runs from the cursor over as many pages as it needs; a page
    // breaks after the first line below 7.6 mm under the page bottom.
    QStringList sixty;
    for (int i = 1; i <= 60; ++i)
        sixty << QStringLiteral("řádek %1").arg(i);
    {
        auto block = db->OpenRecordset(QStringLiteral("select * from S_DefiniceTextu"), platform::db::dbOpenDynaset);
        block->Edit();
        block->Fields(QStringLiteral("Popis")) = sixty.join(QStringLiteral("\r\n"));
        block->Update();
    }
    ASSERT_TRUE(render());
    int printedLines = 0;
    for (const QString &l : texts())
        if (l.contains(QStringLiteral("\"řádek "))) {
            ++printedLines;
            EXPECT_LE(l.section(QLatin1Char(','), 1).section(QLatin1Char(' '), 0, 0).toDouble(), 276.3) << l.toStdString();
        }
    EXPECT_EQ(printedLines, 60);
    EXPECT_GE(pages(), 3);
}

TEST_F(InvoiceRenderTest, BulkRunRecordsThePagesOfEveryDocument)
{
    exec({"select * into Hlavy from F_VyfA", "select * into Radky from F_VyfB"});
    for (int inter : {2, 3})
        exec({QStringLiteral("UPDATE Hlavy SET Inter=%1, Faktura='FV24-%1'").arg(inter).toUtf8().constData(),
              "INSERT INTO F_VyfA SELECT * FROM Hlavy",
              QStringLiteral("UPDATE Radky SET Inter=%1").arg(inter).toUtf8().constData(),
              "INSERT INTO F_VyfB SELECT * FROM Radky"});
    invoiceprint::BulkList list;
    for (int inter : {1, 2, 3})
        list.addDocument(inter);
    // The first document's language is an imported text: it prints as the program's.
    exec({"UPDATE F_VyfA SET Jazyk='x9' WHERE Inter=1"});
    f->aBulkList = list;
    f->nDocumentKind = printInvoices;
    f->SetUpOptionsMenu();
    f->SelectDevice(f->preview());
    ASSERT_TRUE(f->RenderInvoice());
    EXPECT_EQ(f->preview().pageCount(), 3);
    EXPECT_EQ(f->lbl.Caption(), QStringLiteral("1/3"));
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(f->aBulkList(1, row), row);
        EXPECT_EQ(f->aBulkList(2, row), row);
    }
    EXPECT_EQ(f->cDocFileName, QStringLiteral("VFFV24-3"));
    EXPECT_EQ(f->nDocInter, 3);
}

// A bulk run makes each invoice's copy of its lines anew without changing the shared
// file's schema, so other stations prepare none of their statements again.
TEST_F(InvoiceRenderTest, BulkRunOfAHundredChangesNoSchemaOfTheFile)
{
    exec({"select * into Hlavy from F_VyfA", "select * into Radky from F_VyfB"});
    ws->BeginTrans();
    for (int inter = 2; inter <= 100; ++inter)
        exec({QStringLiteral("UPDATE Hlavy SET Inter=%1, Faktura='FV24-%1'").arg(inter).toUtf8().constData(),
              "INSERT INTO F_VyfA SELECT * FROM Hlavy",
              QStringLiteral("UPDATE Radky SET Inter=%1").arg(inter).toUtf8().constData(),
              "INSERT INTO F_VyfB SELECT * FROM Radky"});
    ws->CommitTrans();
    const auto schemaVersion = [this] {
        sqlite3 *other = nullptr;
        sqlite3_open_v2(folder().file(QStringLiteral("ZuqData.mdb")).toUtf8().constData(), &other, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(other, "PRAGMA schema_version", -1, &st, nullptr);
        const int version = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(other);
        return version;
    };
    const int before = schemaVersion();
    invoiceprint::BulkList list;
    for (int inter = 1; inter <= 100; ++inter)
        list.addDocument(inter);
    f->aBulkList = list;
    f->nDocumentKind = printInvoices;
    f->SetUpOptionsMenu();
    f->SelectDevice(dev);
    ASSERT_TRUE(f->RenderInvoice());
    EXPECT_EQ(f->nDocInter, 100);
    EXPECT_EQ(schemaVersion(), before);
}

TEST_F(InvoiceRenderTest, ReRenderStartsFromTheFirstPreviewPage)
{
    addLines(*db, 220);
    copyLines();
    f->SelectDevice(f->preview());
    ASSERT_TRUE(f->RenderInvoice());
    EXPECT_EQ(f->preview().pageCount(), 5);
    db->Execute(QStringLiteral("DELETE FROM F_VyfB WHERE Radek>2"));
    copyLines();
    f->SelectDevice(f->preview());
    ASSERT_TRUE(f->RenderInvoice());
    EXPECT_EQ(f->preview().pageCount(), 1);
    EXPECT_EQ(f->lbl.Caption(), QStringLiteral("1/1"));
}

TEST_F(InvoiceRenderTest, EveryDocumentStartsWithNothingPending)
{
    // What a render ended by an error could leave behind.
    f->bTextContinues = true;
    f->nTextResumeLine = 1;
    f->nNoteResumeLine = 2;
    f->aWrappedLines = QStringList{QString(), QStringLiteral("zbytek 1"), QStringLiteral("zbytek 2")};
    ASSERT_TRUE(render());
    EXPECT_EQ(line(QStringLiteral("zbytek 2")), QStringLiteral("-"));
    EXPECT_EQ(line(QStringLiteral("A-1")), QStringLiteral("5.00,112.20 \"A-1\" align 0"));
}

TEST_F(InvoiceRenderTest, UnknownInvoiceTypeStopsWithItsMessage)
{
    exec({"UPDATE F_VyfA SET TypFa=''"});
    services.msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(render());
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Typ faktury není definován. Kontaktujte výrobce programu."));
    EXPECT_EQ(services.msgBoxes[0].style, platform::vbCritical);
    EXPECT_NE(line(QStringLiteral("Odběratel a.s.")), QStringLiteral("-"));
    EXPECT_EQ(line(QStringLiteral("Označení dodávky")), QStringLiteral("-"));
    EXPECT_FALSE(f->bRenderRunning);
}

TEST_F(InvoiceRenderTest, PaymentDocumentPrintsItsLegalNotes)
{
    exec({"UPDATE F_VyfA SET DruhFa='D'", "UPDATE S_CisB SET Popis='1' WHERE Hodnota='Kč'"});
    f->nDocumentKind = printPaymentTaxDocument;
    f->SetUpOptionsMenu();
    ASSERT_TRUE(render());
    EXPECT_EQ(f->cDocFileName, QStringLiteral("DDPPFV24-12"));
    EXPECT_EQ(line(QStringLiteral("Popis")), QStringLiteral("5.00,86.00 \"Popis\" align 0"));
    EXPECT_EQ(line(QStringLiteral("Přijetí platby")), QStringLiteral("103.00,27.00 \"Přijetí platby\" align 0"));
    EXPECT_EQ(line(QStringLiteral("Haléřové vyrovnání")), QStringLiteral("-"));  // never rounded
    const QString due = line(QStringLiteral("Přijatá platba celkem"));
    ASSERT_NE(due, QStringLiteral("-"));
    const double y = due.section(QLatin1Char(','), 1).section(QLatin1Char(' '), 0, 0).toDouble();
    const QString notes[] = {
        QStringLiteral("5.00,%1 \"Daňový doklad je vystaven v souladu s § 28 zákona o DPH v platném znění.\" align 0"),
        QStringLiteral("5.00,%1 \"Daňový doklad je vystaven na přijatou zálohovou platbu.\" align 0"),
        QStringLiteral("5.00,%1 \"Prosím neplaťte, již uhrazeno.\" align 0 bold"),
    };
    // 10 mm of the rate line's room, then 7, 5 and 5 mm.
    EXPECT_EQ(line(notes[0].section(QLatin1Char('"'), 1, 1)), notes[0].arg(y + 17, 0, 'f', 2));
    EXPECT_EQ(line(notes[1].section(QLatin1Char('"'), 1, 1)), notes[1].arg(y + 22, 0, 'f', 2));
    EXPECT_EQ(line(notes[2].section(QLatin1Char('"'), 1, 1)), notes[2].arg(y + 27, 0, 'f', 2));
    EXPECT_TRUE(dev.log.contains(QStringLiteral("line 96.00,119.90 195.00,119.90 width 0.50 style 0")));
}

TEST_F(InvoiceRenderTest, DeliveryNoteSignatureBelowTheStamp)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = folder().file(QStringLiteral("razitko.jpg"));
    ASSERT_TRUE(picture.save(file));
    db->Execute(QStringLiteral("UPDATE S_Param SET JednotneLogo=-1, RazitkoRozmer=-20, Razitko=") +
                modMain::ToSqlLiteral(file));
    for (bool stamp : {false, true}) {
        f->nDocumentKind = printDeliveryNoteByHand;
        f->SetUpOptionsMenu();
        f->mnuRazitko.setChecked(stamp);
        ASSERT_TRUE(render());
        EXPECT_EQ(f->cDocFileName, QStringLiteral("DDFV24-12"));
        const QString signature = QStringLiteral("Za odběratele převzal dne: ....................................    "
                                                 "Podpis: ................................................");
        const QStringList found = texts().filter(signature.left(40));
        ASSERT_EQ(found.size(), 1);
        // The last row stands at 115.9; the stamp 20 mm high lies 15 mm below it.
        EXPECT_TRUE(found[0].startsWith(QStringLiteral("185.00,%1 ").arg(stamp ? "165.90" : "135.90"))) << stamp;
        EXPECT_EQ(dev.log.filter(QStringLiteral("picture ")),
                  stamp ? QStringList{QStringLiteral("picture %1 150.00,130.90 40.00x20.00").arg(file)} : QStringList());
    }
}

TEST_F(InvoiceRenderTest, HaulageOpeningTextsUnderTheHeader)
{
    modMain::gAppTitle = QStringLiteral("Skelomar");
    exec({"UPDATE F_VyfA SET Text1='Nakládka v Praze', Text2='Vykládka v Brně'"});
    f->SetUpOptionsMenu();
    f->mnuNakladka.setChecked(false);
    ASSERT_TRUE(render());
    // Without its heading the loading text takes the header's line; the unloading text
    // follows 7 mm later under its underlined heading.
    EXPECT_EQ(line(QStringLiteral("Nakládka v Praze")), QStringLiteral("5.00,107.00 \"Nakládka v Praze\" align 0"));
    EXPECT_EQ(line(QStringLiteral("Nakládka:")), QStringLiteral("-"));
    EXPECT_EQ(line(QStringLiteral("Vykládka:")), QStringLiteral("5.00,114.00 \"Vykládka:\" align 0 bold"));
    EXPECT_EQ(line(QStringLiteral("Vykládka v Brně")), QStringLiteral("5.00,117.70 \"Vykládka v Brně\" align 0"));
    EXPECT_EQ(line(QStringLiteral("Označení dodávky")), QStringLiteral("5.00,124.70 \"Označení dodávky\" align 0"));

    // A covering text longer than the page goes on below the next page's top, then the table.
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("průvodní %1").arg(i);
    {
        auto head = db->OpenRecordset(QStringLiteral("select * from F_VyfA"));
        head->Edit();
        head->Fields(QStringLiteral("Text3")) = lines.join(QStringLiteral("\r\n"));
        head->Update();
    }
    ASSERT_TRUE(render());
    EXPECT_EQ(line(QStringLiteral("Označení dodávky"), 0), QStringLiteral("-"));
    EXPECT_NE(line(QStringLiteral("průvodní 60"), 1), QStringLiteral("-"));
    const double last = line(QStringLiteral("průvodní 60"), 1).section(QLatin1Char(','), 1).section(QLatin1Char(' '), 0, 0).toDouble();
    EXPECT_EQ(line(QStringLiteral("Označení dodávky"), 1),
              QStringLiteral("5.00,%1 \"Označení dodávky\" align 0").arg(last + 7, 0, 'f', 2));
}

TEST_F(InvoiceRenderTest, ReverseChargeNoteAndClosingTextWithoutVat)
{
    exec({"UPDATE F_VyfA SET Dph=0, PDP=-1", "UPDATE F_VyfB SET PDP=21",
          "INSERT INTO S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) VALUES (1, 'Bez daně', "
          "'Nejsme plátci.', 'Vydaná faktura - text faktury bez daně')"});
    ASSERT_TRUE(render());
    const QString due = line(QStringLiteral("Zbývá k úhradě"));
    const double y = due.section(QLatin1Char(','), 1).section(QLatin1Char(' '), 0, 0).toDouble();
    // In the home currency the note stands 16 mm below the cursor the totals left (10 below the amount).
    EXPECT_EQ(line(QStringLiteral("Daň odvede zákazník")),
              QStringLiteral("5.00,%1 \"Daň odvede zákazník\" align 0").arg(y + 26, 0, 'f', 2));
    EXPECT_NE(line(QStringLiteral("Nejsme plátci.")), QStringLiteral("-"));
    EXPECT_NE(line(QStringLiteral("Přen.daňové povinnosti")), QStringLiteral("-"));

    // An advance invoice without VAT has no closing text without VAT.
    exec({"UPDATE F_VyfA SET DruhFa='Z'"});
    ASSERT_TRUE(render());
    EXPECT_EQ(line(QStringLiteral("Nejsme plátci.")), QStringLiteral("-"));
}

TEST_F(InvoiceRenderTest, SummaryTooTallForAnyPageIsPrintedOnAFreshOne)
{
    for (int rate = 30; rate < 75; ++rate)
        db->Execute(QStringLiteral("INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('dan', %1, '%1', '2024')")
                        .arg(rate));
    ASSERT_TRUE(render());
    EXPECT_EQ(pages(), 2);
    EXPECT_NE(line(QStringLiteral("Zbývá k úhradě"), 1), QStringLiteral("-"));
}

TEST_F(InvoiceRenderTest, StockDeliveryNoteIsNotAvailable)
{
    f->nDocumentKind = printStockDeliveryNote;
    services.msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(render());
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Funkce není dosud implementována"));
    EXPECT_TRUE(dev.log.isEmpty());
}

TEST_F(InvoiceRenderTest, OptionsAndClosingWaitWhileABulkRunLetsEventsThrough)
{
    exec({"select * into Hlavy from F_VyfA", "UPDATE Hlavy SET Inter=2", "INSERT INTO F_VyfA SELECT * FROM Hlavy",
          "select * into Radky from F_VyfB", "UPDATE Radky SET Inter=2", "INSERT INTO F_VyfB SELECT * FROM Radky"});
    f->aBulkList = invoiceprint::BulkList();
    f->aBulkList.addDocument(1);
    f->aBulkList.addDocument(2);
    f->nDocumentKind = printInvoices;
    f->SetUpOptionsMenu();
    f->Load();  // shown, as when the user changes an option
    f->bActivated = true;
    const bool ticked = f->mnuKonecnyText.Checked();
    bool fired = false, unloaded = true;
    QTimer::singleShot(0, [&] {
        fired = true;
        unloaded = f->Unload();
        f->mnuKonecnyText.trigger();
    });
    f->SelectDevice(f->preview());
    ASSERT_TRUE(f->RenderInvoice());
    ASSERT_TRUE(fired);
    EXPECT_FALSE(unloaded);
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_EQ(f->mnuKonecnyText.Checked(), ticked);
    EXPECT_EQ(f->preview().pageCount(), 2);
}

TEST_F(InvoiceRenderTest, BulkDocumentPrintsInItsOwnLanguage)
{
    exec({"UPDATE F_VyfA SET Jazyk='2'", "INSERT INTO F_Majitel2 (Nazev, Dph, Www) VALUES ('Firm Ltd.', -1, 'www.firm.eu')",
          "INSERT INTO S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) VALUES (2, 'Footer', 'See $www', "
          "'Vydaná faktura - text zápatí faktury')",
          "INSERT INTO S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) VALUES (1, 'Zápatí', 'Viz $www', "
          "'Vydaná faktura - text zápatí faktury')"});
    f->aBulkList = invoiceprint::BulkList();
    f->aBulkList.addDocument(1);
    f->nDocumentKind = printInvoices;
    f->SetUpOptionsMenu();
    ASSERT_TRUE(render());
    EXPECT_NE(line(QStringLiteral("See www.firm.eu")), QStringLiteral("-"));
    EXPECT_EQ(line(QStringLiteral("Viz www.firma.cz")), QStringLiteral("-"));
    // A single document prints in the program's document language.
    f->nDocumentKind = printInvoice;
    ASSERT_TRUE(render());
    EXPECT_NE(line(QStringLiteral("Viz www.firma.cz")), QStringLiteral("-"));
}

TEST_F(InvoiceRenderTest, BulkRunOnThePrinterNumbersThePagesOfEachDocument)
{
    addLines(*db, 58);
    exec({"UPDATE F_VyfA SET NazevP='Příjemce s.r.o.'", "select * into Hlavy from F_VyfA",
          "UPDATE Hlavy SET Inter=2, Faktura='FV24-13'", "INSERT INTO F_VyfA SELECT * FROM Hlavy",
          "select * into Radky from F_VyfB WHERE Radek<=2", "UPDATE Radky SET Inter=2",
          "INSERT INTO F_VyfB SELECT * FROM Radky"});
    f->aBulkList = invoiceprint::BulkList();
    f->aBulkList.addDocument(1);
    f->aBulkList.addDocument(2);
    f->nDocumentKind = printInvoices;
    f->SetUpOptionsMenu();
    f->SelectDevice(f->preview());
    ASSERT_TRUE(f->RenderInvoice());
    EXPECT_EQ(f->aBulkList(1, 1), 1);
    EXPECT_EQ(f->aBulkList(2, 1), 2);
    EXPECT_EQ(f->aBulkList(1, 2), 3);
    EXPECT_EQ(f->aBulkList(2, 2), 3);

    RecordingDevice *printed = nullptr;
    frmTisk::makePrinter = [&] {
        auto d = std::make_unique<RecordingDevice>(deviceKindPrinter);
        printed = d.get();
        return std::unique_ptr<OutputDevice>(std::move(d));
    };
    f->SelectDevice(f->printer());
    ASSERT_TRUE(f->RenderInvoice());
    frmTisk::makePrinter = [] { return std::unique_ptr<OutputDevice>(std::make_unique<PrinterDevice>()); };
    ASSERT_TRUE(printed);
    // The first document's pages carry 1/2 and 2/2; the one-page second document none.
    QStringList numbers;
    for (const QString &l : printed->log)
        if (l.contains(QLatin1String("\"Strana")) || l == QLatin1String("page"))
            numbers << (l == QLatin1String("page") ? l : l.section(QLatin1Char('"'), 1, 1));
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("Strana 1/2"), QStringLiteral("page"), QStringLiteral("Strana 2/2"),
                                    QStringLiteral("page")}));
}
