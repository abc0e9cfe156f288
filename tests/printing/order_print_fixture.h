#pragma once

// The fixture of the order renderer's tests: a data file with one order of goods
// with VAT and two lines, its lines copied for the station, and the renderer
// installed as at start.

#include "printing/frmTisk.h"
#include "printing/order/orderrender.h"

#include "common/modMain.h"
#include "print_fixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace ordertest {

using namespace printing;

// A recording device that acts as the printer.
class RecordingPrinter : public RecordingDevice {
public:
    RecordingPrinter() : RecordingDevice(deviceKindPrinter) {}
};

class OrderPrintTest : public testsupport::PrintWindowTest {
protected:
    void SetUp() override
    {
        PrintWindowTest::SetUp();
        modMain::gDocLanguage = QStringLiteral("1");
        modMain::gHomeCurrency = QStringLiteral("Kč");
        modMain::gAppTitle = QStringLiteral("Tarvolin");
        modMain::gPrintFooter = QStringLiteral("Vytištěno programem");
        modMain::gThousandsSeparator = false;
        modMain::gAltOrderLayout = false;
        exec({
            "INSERT INTO F_ObjA (Inter, Obj, Rok, Strana, TypObj, Dph, PDP, Sleva, Mena, Prijeti, Termin, ObjZak, "
            "Potvrzeni, Banka, PredUcet, Ucet, KodB, Iban, Bic, Registrace, mNazev, mUlice, mMesto, mStat, mICO, mDIC, "
            "mIcDph, Nazev, Jmeno, Ulice, PSC, Mesto, Stat, ICO, DIC, IcDph) VALUES (1, 'OB24-7', 2024, 1, 'K', -1, 0, "
            "0, 'Kč', #3/5/2024#, #4/1/2024#, 'ZAK-99', -1, 'Banka a.s.', '19', '123456', '0100', 'CZ65', 'KOMBCZPP', "
            "'Zapsáno v OR', 'Firma s.r.o.', 'Ulice 1', 'Praha', 'ČR', '12345678', 'CZ12345678', 'SK2020', "
            "'Dodavatel a.s.', 'Jan Novák', 'Dlouhá 2', '11000', 'Brno', 'ČR', '87654321/2', 'CZ87654321', '')",
            "INSERT INTO F_ObjB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, ProcDane, KcDan, Kc, Typ, PDP, "
            "ProcSleva) VALUES (1, 1, 'A-1', 'Šroub M8', 10, 'ks', 10, 10, 21, 21, 100, '', 0, 0)",
            "INSERT INTO F_ObjB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, ProcDane, KcDan, Kc, Typ, PDP, "
            "ProcSleva) VALUES (1, 2, 'B-22', 'Matice M8', 5, 'ks', 10, 10, 21, 10.5, 50, '', 0, 0)",
            "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Popis) VALUES ('mena', 1, 'Kč', '0.01')",
            "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Popis) VALUES ('mena', 2, 'EUR', '0.01')",
            "INSERT INTO F_Majitel1 (Nazev, Ulice, Mesto, Stat, Ico, Dic, Telefon, Fax, Www, Email) VALUES ('Nová "
            "Firma s.r.o.', 'Nová 5', 'Plzeň', 'ČR', '99999999', 'CZ99999999', '777 111 222', '377 000 000', "
            "'www.firma.cz', 'info@firma.cz')",
            "INSERT INTO F_Organ (ICO, Nazev, Banka, PredUcet, Ucet, KodB, Iban, Bic, Telefon, Fax, Www, EMail) VALUES "
            "('87654321/2', 'Dodavatel a.s.', 'Jiná banka', '', '555', '0300', 'CZ11', 'CEKOCZPP', '600 100 200', "
            "'', 'www.dodavatel.cz', 'obchod@dodavatel.cz')",
            "INSERT INTO S_Param (Inter) VALUES (1)",
        });
        orderprint::InstallOrderRenderer();
        f = &frmTisk::instance();
        f->nDocumentKind = printOrder;
        f->nSubKind = 1;
        f->nDocInter = 1;
        f->SetUpOptionsMenu();
    }
    void TearDown() override
    {
        if (restorePrinter)
            frmTisk::makePrinter = [] { return std::unique_ptr<OutputDevice>(std::make_unique<PrinterDevice>()); };
        // The table outlives the test: later tests of the window start without it.
        frmTisk::setRenderer(PrintRenderer::Order, nullptr);
        modMain::gAltOrderLayout = false;
        modMain::gAppTitle = QStringLiteral("Tarvolin");
        PrintWindowTest::TearDown();
    }
    void copyLines() { PrintWindowTest::copyLines("F_ObjB", 1); }
    // Lines numbered from `first`, each one item of 1 ks at 1 with 21 % VAT.
    void addLines(int count, int first = 3)
    {
        for (int i = first; i < first + count; ++i)
            db->Execute(QStringLiteral("INSERT INTO F_ObjB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, "
                                       "ProcDane, KcDan, Kc, Typ, PDP) VALUES (1, %1, 'C', 'Řádek %1', 1, 'ks', 1, 1, "
                                       "21, 0.21, 1, '', 0)")
                            .arg(i));
    }
    // Renders the order on a recording device (anchors and alignments logged).
    bool render(PrintDeviceKind kind = deviceKindPdf)
    {
        copyLines();
        dev = RecordingDevice(kind);
        f->SelectDevice(dev);
        return f->RenderOrder();
    }
    // The texts drawn, "x,y "text" align a [bold]", optionally of one page.
    QStringList texts(int page = -1) const { return testsupport::DrawnTexts(dev.log, page); }
    // The first text drawn holding the quoted text, or "-".
    QString line(const QString &text, int page = -1) const { return testsupport::DrawnLine(dev.log, text, page); }
    // Where the text stands: "x,y".
    QString at(const QString &text, int page = -1) const { return line(text, page).section(QLatin1Char(' '), 0, 0); }
    int pages() const { return testsupport::DrawnPages(dev.log); }
    // The window's printer becomes a recording device of the given class until the test ends.
    template <class Device = RecordingPrinter>
    Device *recordingPrinter()
    {
        auto made = std::make_shared<Device *>(nullptr);
        frmTisk::makePrinter = [made] {
            auto d = std::make_unique<Device>();
            *made = d.get();
            return std::unique_ptr<OutputDevice>(std::move(d));
        };
        restorePrinter = true;
        f->SelectDevice(f->printer());
        return *made;
    }

    RecordingDevice dev{deviceKindPdf};
    bool restorePrinter = false;
};


} // namespace ordertest
