#pragma once

// The fixture of the invoice renderer's tests: a data file with one invoice, its
// lines copied for the station, and the renderer installed as at start.

#include "printing/frmTisk.h"
#include "printing/invoice/invoicerender.h"

#include "common/modMain.h"
#include "print_fixture.h"

#include <QCoreApplication>
#include <QTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace invoicetest {

using namespace printing;

// A data file with the whole schema, an issued goods invoice of a VAT payer with two
// lines at 21 %, the rates of 2024, the crown and the euro, and the own firm.
class InvoiceRenderTest : public testsupport::PrintWindowTest {
protected:
    void SetUp() override
    {
        PrintWindowTest::SetUp();
        modMain::gDocLanguage = QStringLiteral("1");
        modMain::gHomeCurrency = QStringLiteral("Kč");
        modMain::gAppTitle = QStringLiteral("Tarvolin");
        modMain::gPrintFooter = QStringLiteral("Vytištěno programem");
        modMain::gThousandsSeparator = false;
        exec({
            "INSERT INTO F_VyfA (Inter, Rok, Smer, DruhFa, TypFa, FaRada, Faktura, VS, KS, Dph, Sleva, Mena, DomMena, "
            "DVystav, DDan, DSplat, FUhrady, ZpDopravy, Baleni, Hmotnost, Smlouva, ObjZak, Skupina, Banka, PredUcet, "
            "Ucet, KodB, Iban, Bic, Registrace, mNazev, mUlice, mMesto, mStat, mICO, mDIC, Nazev, Jmeno, Ulice, PSC, "
            "Mesto, Stat, ICO, DIC, ZalohaKc) VALUES (1, 2024, 'V', 'F', 'K', 'Řada', 'FV24-12', '', '0308', -1, 0, "
            "'Kč', 'Kč', #3/10/2024#, #3/10/2024#, #3/24/2024#, 'převodem', 'PPL', 'krabice', '2 kg', 'S-1', "
            "'OBJ-7', 'Velkoobchod', 'Banka a.s.', '19', '123456', '0100', 'CZ65', 'KOMBCZPP', 'Zapsáno v OR', "
            "'Firma s.r.o.', 'Ulice 1', 'Praha', 'ČR', '12345678', 'CZ12345678', 'Odběratel a.s.', 'Divize Jih', "
            "'Dlouhá 2', '11000', 'Brno', 'ČR', '87654321/2', 'CZ87654321', 0)",
            "INSERT INTO F_VyfB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, ProcDane, KcDan, Kc, Typ, PDP) "
            "VALUES (1, 1, 'A-1', 'Šroub M8', 10, 'ks', 10, 10, 21, 21, 100, '', 0)",
            "INSERT INTO F_VyfB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, ProcDane, KcDan, Kc, Typ, PDP) "
            "VALUES (1, 2, 'B-22', 'Matice M8', 5, 'ks', 10, 10, 21, 10.5, 50, '', 0)",
            "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Popis, Ext2) VALUES ('mena', 1, 'Kč', '0.01', '')",
            "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Popis, Ext2) VALUES ('mena', 2, 'EUR', '0.01', '')",
            "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('dan', 1, '21', '2024')",
            "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('dan', 2, '12', '2024')",
            "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('dan', 3, '0', '2024')",
            "INSERT INTO F_Majitel1 (Nazev, Dph, Www) VALUES ('Firma s.r.o.', -1, 'www.firma.cz')",
            "INSERT INTO F_Kurzy (Datum, DatumDo, Kod, Kurz, Mnozstvi) VALUES (#3/1/2024#, #3/31/2024#, 'EUR', 25, 1)",
            "INSERT INTO S_Param (Inter, DatumKurzuVyf) VALUES (1, 'X')",
        });
        invoiceprint::InstallInvoiceRenderer();
        f = &frmTisk::instance();
        f->nDocumentKind = printInvoice;
        f->nSubKind = 1;
        f->nDocInter = 1;
        f->cCurrency.clear();
        f->SetUpOptionsMenu();
    }
    void copyLines(int inter = 1) { PrintWindowTest::copyLines("F_VyfB", inter); }
    // Renders the document on a recording PDF device (anchors and alignments logged).
    bool render()
    {
        copyLines(f->nDocInter);
        dev = RecordingDevice(deviceKindPdf);
        f->SelectDevice(dev);
        return f->RenderInvoice();
    }
    // The texts drawn, "x,y "text" align a [bold]", optionally of one page.
    QStringList texts(int page = -1) const { return testsupport::DrawnTexts(dev.log, page); }
    // The first text drawn holding the quoted text, or "-".
    QString line(const QString &text, int page = -1) const { return testsupport::DrawnLine(dev.log, text, page); }
    int pages() const { return testsupport::DrawnPages(dev.log); }

    RecordingDevice dev{deviceKindPdf};
};

} // namespace invoicetest

