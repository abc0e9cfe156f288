#include "invoice_fixture.h"

#include <QImage>
#include <QProcess>

using namespace invoicetest;

namespace {

// Every kind of the invoice family printed to PDF through the print window, read
// back as a person reads it.
class InvoicePdf : public InvoiceRenderTest {
protected:
    void SetUp() override
    {
        InvoiceRenderTest::SetUp();
        exec({"UPDATE F_VyfA SET Text4='Konečný text dokladu.'",
              "INSERT INTO S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) VALUES (1, 'Text', "
              "'Děkujeme za Vaši objednávku.', 'Vydaná faktura - text faktury s daní')"});
        copyLines();
    }
    // The PDF the window's PDF command writes for the document now previewed.
    QString pdfText(const QString &name)
    {
        const QString path = folder().file(QStringLiteral("pdf/") + name + QStringLiteral(".pdf"));
        // Another print of the same name is replaced only after the question.
        const bool existed = QFile::exists(path);
        if (existed)
            services.msgBoxAnswers << platform::vbYes;
        services.msgBoxes.clear();
        f->cmdPDF_Click();
        for (const auto &m : services.msgBoxes)
            if (!existed || !m.text.startsWith(QStringLiteral("Soubor ") + name + QStringLiteral(".pdf již existuje.")))
                ADD_FAILURE() << m.text.toStdString();
        EXPECT_EQ(services.msgBoxes.size(), existed ? 1u : 0u);
        EXPECT_TRUE(QFile::exists(path)) << name.toStdString();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        p.waitForFinished(20000);
        // One page as a picture, to look at.
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                        QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                                        path, folder().file(name)});
        const QImage png(folder().file(name + QStringLiteral(".png")));
        EXPECT_FALSE(png.isNull());
        if (qEnvironmentVariableIsSet("TARVOLIN_KEEP_PRINTS"))
            png.save(qEnvironmentVariable("TARVOLIN_KEEP_PRINTS") + QLatin1Char('/') + name + QStringLiteral(".png"));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static void expectAll(const QString &text, std::initializer_list<const char *> parts)
    {
        for (const char *part : parts)
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    }
};

} // namespace

TEST_F(InvoicePdf, InvoicesOfEveryKindInCzech)
{
    struct Case { const char *druh; const char *file; const char *title; };
    for (const Case &c : {Case{"F", "VFFV24-12", "FAKTURA - DAŇOVÝ DOKLAD č.FV24-12"},
                          Case{"Z", "VZFFV24-12", "ZÁLOHOVÁ FAKTURA č.FV24-12"},
                          Case{"P", "VPFFV24-12", "PROFORMA FAKTURA č.FV24-12"},
                          Case{"B", "VDFV24-12", "DOBROPIS č.FV24-12"},
                          Case{"O", "VOFV24-12", "OPRAVNÝ DAŇOVÝ DOKLAD č.FV24-12"}}) {
        db->Execute(QStringLiteral("UPDATE F_VyfA SET DruhFa='%1'").arg(QLatin1String(c.druh)));
        f->TiskFaktury(1, 1, QString(), true);
        const QString text = pdfText(QString::fromLatin1(c.file));
        expectAll(text, {c.title, "Firma s.r.o.", "Ulice 1", "19-123456/0100", "Odběratel a.s.", "Divize Jih",
                         "110 00", "Brno", "87654321", "Variabilní symbol", "12", "A-1", "Šroub M8", "10,00", "100,00",
                         "21,00", "B-22", "Matice M8", "50,00", "10,50", "Sazba daně", "21%", "150,00", "31,50",
                         "181,50", "K úhradě celkem", "Zbývá k úhradě", "181,50 Kč", "Děkujeme za Vaši objednávku.",
                         "Konečný text dokladu.", "Vytištěno programem"});
    }
}

// A EUR invoice with digit groups on: the accounting rate line reads as one sentence.
TEST_F(InvoicePdf, EuroInvoiceWithDigitGroups)
{
    modMain::gThousandsSeparator = true;
    exec({"UPDATE F_VyfA SET Mena='EUR', Kurz=25.35"});
    f->TiskFaktury(1, 1, QString(), true);
    const QString text = pdfText(QStringLiteral("VFFV24-12"));
    modMain::gThousandsSeparator = false;
    expectAll(text, {"Účetní kurz 25,350000 Kč/EUR. Celková částka 4 601,03 Kč", "181,50 EUR"});
}

TEST_F(InvoicePdf, DeliveryNotesOfferSheetAndPaymentDocument)
{
    const QString notes[] = {QStringLiteral("DDFV24-12")};
    f->TiskDodList(printDeliveryNote, 1, QString());
    QString text = pdfText(notes[0]);
    expectAll(text, {"DODACÍ LIST č.FV24-12", "Množství", "Měrná jednotka", "Šroub M8", "10,00", "ks",
                     "Za odběratele převzal dne", "Podpis"});
    EXPECT_FALSE(text.contains(QStringLiteral("100,00")));

    f->TiskDodList(printDeliveryNoteByHand, 1, QString());
    text = pdfText(notes[0]);
    expectAll(text, {"DODACÍ LIST č.FV24-12", "Cena za MJ", "bez DPH", "Šroub M8", "ks", "10,00"});
    EXPECT_FALSE(text.contains(QStringLiteral("100,00")));

    f->TiskDodList(printDeliveryNoteWithPrices, 1, QString());
    text = pdfText(notes[0]);
    expectAll(text, {"DODACÍ LIST č.FV24-12", "Cena celkem", "Šroub M8", "100,00", "Matice M8", "50,00"});

    f->TiskNabList(1, QString());
    text = pdfText(QStringLiteral("NLFV24-12"));
    expectAll(text, {"NABÍDKOVÝ LIST č.FV24-12", "Šroub M8", "100,00", "Celkem", "Cena celkem", "181,50 Kč"});

    exec({"UPDATE F_VyfA SET DruhFa='D'"});
    f->TiskDDPP(1, true);
    text = pdfText(QStringLiteral("DDPPFV24-12"));
    expectAll(text, {"DAŇOVÝ DOKLAD O PŘIJETÍ PLATBY č.FV24-12", "Popis", "Základ daně", "Celkem vč. DPH",
                     "Přijatá platba celkem", "Prosím neplaťte, již uhrazeno.", "Vystavení dokladu", "Přijetí platby"});
}

TEST_F(InvoicePdf, BulkRunAndEnglishPrintTexts)
{
    exec({"select * into Hlavy from F_VyfA", "UPDATE Hlavy SET Inter=2, Faktura='FV24-13', Nazev='Druhý odběratel'",
          "INSERT INTO F_VyfA SELECT * FROM Hlavy", "select * into Radky from F_VyfB", "UPDATE Radky SET Inter=2",
          "INSERT INTO F_VyfB SELECT * FROM Radky"});
    invoiceprint::BulkList list;
    list.addDocument(1);
    list.addDocument(2);
    f->TiskFakturHromadny(1, list, QString());
    EXPECT_EQ(f->preview().pageCount(), 2);
    QString text = pdfText(QStringLiteral("VFFV24-13"));
    expectAll(text, {"FAKTURA - DAŇOVÝ DOKLAD č.FV24-12", "Odběratel a.s.", "FAKTURA - DAŇOVÝ DOKLAD č.FV24-13",
                     "Druhý odběratel", "181,50 Kč"});

    // English print texts: each printed key shows its stored translation.
    const std::pair<const char *, const char *> keys[] = {
        {"FAKTURA - DAŇOVÝ DOKLAD č.", "INVOICE - TAX DOCUMENT No."}, {"Datum splatnosti", "Due date"},
        {"Označení dodávky", "Description"}, {"Množství", "Quantity"}, {"Sazba daně", "VAT rate"},
        {"Zbývá k úhradě", "Amount due"}, {"Variabilní symbol", "Payment reference"},
    };
    for (const auto &[cz, en] : keys)
        db->Execute(QStringLiteral("INSERT INTO S_LokalizacePrn (Zaklad, p2) VALUES (%1, %2)")
                        .arg(modMain::ToSqlLiteral(QString::fromUtf8(cz)), modMain::ToSqlLiteral(QString::fromUtf8(en))));
    modMain::LoadPrintTranslations(QString());
    copyLines(1);  // the bulk run left the last document's lines
    f->TiskFaktury(1, 1, QString(), true);
    f->bActivated = true;
    f->mnuJazyk.Click(1);
    text = pdfText(QStringLiteral("VFFV24-12"));
    for (const auto &[cz, en] : keys) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(en))) << en;
        EXPECT_FALSE(text.contains(QString::fromUtf8(cz))) << cz;
    }
    expectAll(text, {"INVOICE - TAX DOCUMENT No.FV24-12", "Šroub M8", "181,50 Kč"});

    // The other kinds in English too, as long as the language stays chosen.
    f->TiskDodList(printDeliveryNote, 1, QString());
    text = pdfText(QStringLiteral("DDFV24-12"));
    expectAll(text, {"Description", "Quantity", "Payment reference", "Šroub M8"});
    f->TiskNabList(1, QString());
    text = pdfText(QStringLiteral("NLFV24-12"));
    expectAll(text, {"Description", "VAT rate", "Payment reference", "181,50 Kč"});
    modMain::gDocPrintTexts.reset();
    modMain::gPrintTexts.reset();
}
