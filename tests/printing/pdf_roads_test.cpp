// Every printout the print window proposes to print into a file in the program's PDF
// folder, on a program folder that has no such folder yet: the print dialog, which
// refuses a file whose folder is missing as the system's does, takes the proposed file
// and the PDF is written there.

#include "invoice_fixture.h"
#include "preview_pdf.h"

#include "data/modData_upgrade.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/modaldriver.h"
#include "printing/documents/documentframe.h"
#include "printing/documents/mailandlogbook.h"
#include "printing/labels/labelSheet.h"
#include "printing/order/orderrender.h"
#include "printing/reports/reports.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <iostream>
#include <string>

using namespace invoicetest;
using namespace platform::forms;

namespace {

struct GridHost : Form {
    GridHost() : Form(QStringLiteral("frmHost")), grid(*this, QStringLiteral("grd")) {}
    FlexGrid grid;
};

// One document of each kind, the price list, an organisation, a vehicle's trip, every
// renderer installed as at start, and the printer writing real PDF files.
class PdfRoads : public InvoiceRenderTest {
protected:
    void SetUp() override
    {
        InvoiceRenderTest::SetUp();
        modMain::gTempSuffix = QStringLiteral("ST1");
        modMain::gMakerName = QStringLiteral("Zuq software");
        modMain::gWebName = QStringLiteral("www.tarvolin.cz");
        modMain::gPrintPictureOffset = 0;
        orderprint::InstallOrderRenderer();
        labels::InstallLabelRenderers();
        reports::InstallReportRenderer();
        documents::InstallMailAndLogBookRenderers();
        documents::InstallPaymentDocumentRenderers();
        frmTisk::makePrinter = [] { return std::unique_ptr<OutputDevice>(std::make_unique<PrinterDevice>()); };
        exec({
            "UPDATE F_Majitel1 SET Ulice='Hlavní 1', Mesto='Brno', Psc='60200', Stat='ČR', Ico='11223344', Mena='Kč'",
            "UPDATE S_Param SET KJCasy=True",
            "UPDATE F_VyfA SET Kc=181.5, KcDan=31.5, Zaplaceno=0",
            // A second invoice, of reverse charge.
            "INSERT INTO F_VyfA (Inter, Smer, Rok, Faktura, ICO, DIC, Nazev, Mena, Kc, KcDan, DVystav, DSplat, DDan, "
            "TypFa, PDP, KodPDP) VALUES (2, 'V', 2024, 'FV24-13', '87654321/2', 'CZ87654321', 'Odběratel a.s.', 'Kč', "
            "1000, 0, #3/4/2024#, #3/18/2024#, #3/4/2024#, 'K', True, 1)",
            "INSERT INTO F_VyfB (Inter, Radek, Ident, Mnozstvi, Kc, KcDan, NakupniCena) VALUES (2, 1, 'A-1', 4, 1000, "
            "0, 600)",
            "INSERT INTO F_Organ (ICO, Nazev, Ulice, Mesto, PSC) VALUES ('87654321/2', 'Odběratel a.s.', 'Dlouhá 2', "
            "'Brno', '11000')",
            "INSERT INTO M_Cenik (Ident, Nazev, MJ, Ean13, CenaS) VALUES ('A-1', 'Šroub M8', 'ks', '5901234123457', 12.5)",
            "INSERT INTO M_SkladA (Ident, ZasobaMJ, ZasobaKC, CenaPr) VALUES ('A-1', 4, 40.4, 10.1)",
            "INSERT INTO M_PohybA (Inter, Doklad, Datum, PV, ICO, Faktura, Cena, Pozn) VALUES (1, 12, #3/4/2024#, 'P', "
            "'87654321/2', 'DL-5', 25, 'Dodávka na sklad')",
            "INSERT INTO M_PohybB (Inter, Radek, Ident, Mnozstvi, MJ, Cena) VALUES (1, 1, 'A-1', 2.5, 'ks', 10)",
            "INSERT INTO F_ObjA (Inter, Obj, Rok, Strana, TypObj, Dph, Sleva, Mena, Prijeti, Termin, Nazev, Ulice, "
            "Mesto, PSC, ICO, Kc, KcDan) VALUES (1, 'OB24-7', 2024, 1, 'K', -1, 0, 'Kč', #3/5/2024#, #4/1/2024#, "
            "'Odběratel a.s.', 'Dlouhá 2', 'Brno', '11000', '87654321/2', 100, 21)",
            "INSERT INTO F_ObjB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, ProcDane, KcDan, Kc, Typ, PDP, "
            "ProcSleva) VALUES (1, 1, 'A-1', 'Šroub M8', 10, 'ks', 10, 10, 21, 21, 100, '', 0, 0)",
            "INSERT INTO F_PrijDoklad (Inter, Smer, Datum, Doklad, Nazev, ICO, Ucel, Kc, KcDan, Dph, Mena) VALUES (1, "
            "'P', #2/3/2024#, 7, 'Odběratel a.s.', '87654321/2', 'Úhrada faktury FV24-12', 121, 21, -1, 'Kč')",
            "INSERT INTO F_PrikazA (Inter, Banka, PredUcet, Ucet, KodB, Kc, DNaKdy) VALUES (1, 'Komerční banka', '19', "
            "'123456', '0100', 100, #5/6/2024#)",
            "INSERT INTO F_PrikazB (Inter, Radek, PredUcet, Ucet, KodB, Kc, VS, KS, SS, Pozn) VALUES (1, 1, '', '555', "
            "'0800', 100, '2412', '0308', '', 'Faktura za duben')",
            "INSERT INTO F_VypisA (Inter, CVypisu, DVypisu, Ucet, Nazev, SZustatek, DSZustatku, NZustatek, Debet, Kredit, "
            "Mena, Kurz) VALUES (1, 12, #3/5/2024#, '2000145399/0800', 'Vlastní firma', 1000, #3/4/2024#, 1100, 0, 100, "
            "'Kč', 1)",
            "INSERT INTO F_VypisB (Inter, Radek, DSplatnosti, DUdaje, VS, KS, SS, Castka, Protiucet, Doklad) VALUES (1, 1, "
            "#3/5/2024#, 'Platba', '2412', '0308', '', 100, '19-123456/0100', 'D1')",
            "INSERT INTO F_Vozidla (Inter, Vozidlo, Ridic, Spz) VALUES (1, 'Škoda Octavia', 'Petr Řidič', '1B2 3456')",
            "INSERT INTO F_KnihaJizd (Rok, InterV, Poradi, Datum, Ucel, Typ, Smer, Start, StartCas, StartStavKm, Cil, "
            "CilCas, CilStavKm, Ujeto, NakupPHM, Pozn) VALUES (2026, 1, 1, '01.12.2026', 'Jednání', 'Služebně', "
            "'a zpět', 'Brno', '08:00', 1000, 'Praha', '09:15', 1010, 10, 0, '')",
            "DELETE FROM S_Stitky",
        });
        for (qint16 p = 0; p < 10; ++p)
            modData::InsertStitku(*db, p);
    }
    void TearDown() override
    {
        if (frmTisk *w = frmTisk::existing())
            w->nFollowUpState = 0;
        for (PrintRenderer r : {PrintRenderer::Invoice, PrintRenderer::Order, PrintRenderer::Envelope,
                                PrintRenderer::LogBook, PrintRenderer::PostalSheet, PrintRenderer::CashDocument,
                                PrintRenderer::TillReceipt, PrintRenderer::PaymentOrder, PrintRenderer::BankStatement})
            frmTisk::setRenderer(r, nullptr);
        for (int r = int(PrintRenderer::Labels0); r <= int(PrintRenderer::Labels9); ++r)
            frmTisk::setRenderer(PrintRenderer(r), nullptr);
        InvoiceRenderTest::TearDown();
    }
};

} // namespace

TEST_F(PdfRoads, EveryPrintoutIsWrittenIntoTheProposedFileOnAFolderWithoutPdf)
{
    auto *host = new GridHost;
    FlexGrid &grid = host->grid;
    grid.setCols(3);
    grid.setRows(2);
    for (int c = 0; c < 3; ++c)
        grid.setColWidth(c, 1500);
    grid.setTextMatrix(0, 0, QStringLiteral("Kód"));
    grid.setTextMatrix(1, 0, QStringLiteral("A-1"));
    const QString invoices = QStringLiteral("select * from f_vyfa order by inter");
    const QString from = QStringLiteral("1.3.2024"), to = QStringLiteral("31.3.2024");
    struct Road {
        Road(std::string w, std::function<void(frmTisk &)> p, const char *l = "F_VyfB", bool m = false,
             QStringList t = {})
            : what(std::move(w)), print(std::move(p)), lines(l), modal(m), typed(std::move(t))
        {
        }
        std::string what;
        std::function<void(frmTisk &)> print;  // the entry point the program calls
        const char *lines;                     // the document's lines the caller copies first
        bool modal;                            // the preview is shown modally
        QStringList typed;                     // what the user types when asked
    };
    auto report = [](quint8 type, QString sql, platform::Variant p1 = {}, platform::Variant p2 = {},
                     platform::Variant p3 = {}, platform::Variant p4 = {}) {
        return [=](frmTisk &w) { w.TiskSql(type, sql, QStringLiteral("Sestava %1").arg(type), p1, p2, p3, p4); };
    };
    std::vector<Road> roads = {
        {"listing of an overview", [&](frmTisk &w) { w.Tisk(grid, QStringLiteral("Ceník")); }},
        {"invoice", [](frmTisk &w) { w.TiskFaktury(1, 1, QString(), true); }},
        {"invoices in bulk",
         [](frmTisk &w) {
             invoiceprint::BulkList list;
             list.addDocument(1);
             w.TiskFakturHromadny(1, list, QString());
         }},
        {"payment tax document", [](frmTisk &w) { w.TiskDDPP(1, true); }},
        {"till receipt", [](frmTisk &w) { w.TiskParagonu(1, true); }},
        {"delivery note", [](frmTisk &w) { w.TiskDodList(printDeliveryNote, 1, QString()); }},
        {"delivery note by hand", [](frmTisk &w) { w.TiskDodList(printDeliveryNoteByHand, 1, QString()); }},
        {"delivery note with prices", [](frmTisk &w) { w.TiskDodList(printDeliveryNoteWithPrices, 1, QString()); }},
        {"offer sheet", [](frmTisk &w) { w.TiskNabList(1, QString()); }},
        {"order", [](frmTisk &w) { w.TiskObjednavky(1, 1, QString()); }, "F_ObjB"},
        {"cash document", [](frmTisk &w) { w.TiskPrijDokl(1); }},
        {"cash document twice", [](frmTisk &w) { w.TiskPrijDokl2(1); }},
        {"payment order", [](frmTisk &w) { w.TiskPrikazu(1, 1, QString()); }},
        {"payment order, second form", [](frmTisk &w) { w.TiskPrikazu(2, 1, QString()); }},
        {"bank statement", [](frmTisk &w) { w.TiskVypisu(1); }},
        {"log book", [](frmTisk &w) { w.TiskKnihyJizd(1, QString(), QString()); }},
        {"envelope of an invoice", [](frmTisk &w) { w.TiskObalky(1, 1); }},
        {"envelope of an organisation", [](frmTisk &w) { w.TiskObalkyIC(2, QStringLiteral("87654321/2")); }},
        {"postal sheet of an invoice", [](frmTisk &w) { w.TiskPAcp(QStringLiteral("F"), 1, QString()); }},
        {"postal sheet of organisations",
         [](frmTisk &w) { w.TiskPAcp(QString(), 0, QStringLiteral("select * from f_organ order by ico")); }},
        {"report 1 invoice list", report(1, invoices)},
        {"report 3 order list", report(3, QStringLiteral("select * from f_obja order by inter"))},
        {"report 4 unpaid invoices", report(4, invoices)},
        {"report 5 unpaid totals", report(5, invoices)},
        {"report 8 receivables", report(8, QString())},
        {"report 9 turnover", report(9, QString(), from, to, false, QStringLiteral("V"))},
        {"report 10 cash documents", report(10, QStringLiteral("select * from f_prijdoklad"))},
        {"report 11 stock documents", report(11, QStringLiteral("select * from m_pohyba"))},
        {"report 12 stock state",
         report(12, QStringLiteral("Select m_sklada.*, m_cenik.nazev, m_cenik.mj From m_sklada left outer join "
                                   "m_cenik on m_sklada.ident=m_cenik.ident"))},
        {"report 13 stock document", report(13, QString(), 1)},
        {"report 14 stocktaking", [](frmTisk &w) { w.TiskSql(14, QString(), QString(), platform::Variant(), 0); },
         "F_VyfB", true},
        {"report 15 stock movements", report(15, QStringLiteral("select * from m_pohyba"))},
        {"report 17 payment orders", report(17, QStringLiteral("select * from f_prikaza"))},
        {"report 18 haulage statement", report(18, QStringLiteral("1"))},
        {"report 19 invoice book", report(19, invoices)},
        {"report 20 reverse charge", report(20, QString(), from, to, QStringLiteral("V"))},
        {"report 21 bank statements", report(21, QStringLiteral("select * from f_vypisa"))},
        {"report 22 sales analysis", report(22, QString(), from, to, false, QStringLiteral("VOdZb"))},
    };
    // Labels of one item of the price list, and address labels of an invoice; the user
    // asks for two.
    for (int layout = 0; layout < 10; ++layout)
        roads.push_back({"labels of layout " + std::to_string(layout),
                         [layout](frmTisk &w) {
                             w.TiskStitky(quint8(layout), QLatin1String(layout == 9 ? "F" : "A-1"),
                                          layout == 9 ? 1 : 0, QString(), 0, 0);
                         },
                         "F_VyfB", false, {QStringLiteral("2")}});

    const QString pdfFolder = folder().file(QStringLiteral("pdf"));
    QStringList table;
    for (const Road &road : roads) {
        SCOPED_TRACE(road.what);
        QDir(pdfFolder).removeRecursively();
        PrintWindowTest::copyLines(road.lines, 1);
        services.msgBoxes.clear();
        services.printerProposedFiles.clear();
        services.printerRefusedFiles.clear();
        services.inputAnswers.clear();
        services.inputAnswers.append(road.typed);
        QString proposed;
        bool written = false;
        auto printIntoProposedFile = [&](frmTisk &w) {
            EXPECT_FALSE(QFileInfo::exists(pdfFolder));
            services.printerIntoProposedFile = 1;
            w.cmdTisk_Click();
            proposed = services.printerProposedFiles.value(0);
            EXPECT_EQ(QFileInfo(proposed).absolutePath(), QFileInfo(pdfFolder).absoluteFilePath());
            EXPECT_TRUE(services.printerRefusedFiles.isEmpty()) << "refused as write-protected";
            written = QFileInfo(proposed).size() > 0 && testsupport::pdfPageSizeOf(proposed).contains(QLatin1Char('x'));
        };
        if (road.modal) {
            ModalScript script;
            script.on<frmTisk>([&](frmTisk &w) {
                printIntoProposedFile(w);
                w.cmdKonec_Click();
            });
            road.print(frmTisk::instance());
        } else {
            road.print(frmTisk::instance());
            frmTisk *w = frmTisk::existing();
            EXPECT_TRUE(w && w->tmr.isRunning()) << "no preview";
            if (w && w->tmr.isRunning())
                printIntoProposedFile(*w);
        }
        EXPECT_TRUE(services.msgBoxes.empty()) << testsupport::MessageTexts(services).join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(written) << proposed.toStdString();
        table << QString::fromStdString(road.what) + QStringLiteral(" -> ") +
                     (written ? QStringLiteral("written: pdf/") + QFileInfo(proposed).fileName()
                              : QStringLiteral("NOT WRITTEN"));
        if (frmTisk *w = frmTisk::existing()) {
            w->nFollowUpState = 0;
            w->Unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    host->Unload();
    std::cout << table.join(QLatin1Char('\n')).toStdString() << std::endl;
}
