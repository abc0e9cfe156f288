#pragma once

// The fixture of the order renderer's tests: a data file with one order of goods
// with VAT and two lines, its lines copied for the station, and the renderer
// installed as at start.

#include "printing/frmTisk.h"
#include "printing/order/orderrender.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "data/modData.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}'; }

namespace ordertest {

using namespace printing;

// A recording device that acts as the printer.
class RecordingPrinter : public RecordingDevice {
public:
    RecordingPrinter() : RecordingDevice(deviceKindPrinter) {}
};

class OrderPrintTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ws = platform::db::Workspace::create();
        db = ws->CreateDatabase(folder().file(QStringLiteral("ZuqData.mdb")));
        modData::CreateNewStructures(*db);
        modMain::gDatabase = db;
        modMain::gStation = QStringLiteral("ST1");
        modMain::gDocLanguage = QStringLiteral("1");
        modMain::gHomeCurrency = QStringLiteral("Kč");
        modMain::gAppTitle = QStringLiteral("Tarvolin");
        modMain::gPrintFooter = QStringLiteral("Vytištěno programem");
        modMain::gThousandsSeparator = false;
        modMain::gAltOrderLayout = false;
        modMain::gProgramFolder = folder().path();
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
        f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The table outlives the test: later tests of the window start without it.
        frmTisk::setRenderer(PrintRenderer::Order, nullptr);
        modMain::gAltOrderLayout = false;
        modMain::gAppTitle = QStringLiteral("Tarvolin");
        modMain::gDatabase.reset();
        db.reset();
        ws.reset();
        ProgramFolderTest::TearDown();
    }
    void exec(std::initializer_list<const char *> statements)
    {
        for (const char *sql : statements)
            db->Execute(QString::fromUtf8(sql));
    }
    void copyLines()
    {
        try {
            db->Execute(QStringLiteral("Drop table Tmp_RBST1"));
        } catch (const platform::VbError &) {
        }
        db->Execute(QStringLiteral("select * into Tmp_RBST1 from F_ObjB Where Inter=1"));
    }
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
    // The log lines of texts, "x,y "text" align a", optionally of one page.
    QStringList texts(int page = -1) const
    {
        QStringList out;
        int p = 0;
        for (const QString &l : dev.log) {
            if (l == QLatin1String("page"))
                ++p;
            else if (l.startsWith(QLatin1String("text ")) && (page < 0 || page == p))
                out << l.mid(5);
        }
        return out;
    }
    // The first text line holding the quoted text, or "-".
    QString line(const QString &text, int page = -1) const
    {
        for (const QString &l : texts(page))
            if (l.contains(QLatin1Char('"') + text + QLatin1Char('"')))
                return l;
        return QStringLiteral("-");
    }
    // Where the text stands: "x,y".
    QString at(const QString &text, int page = -1) const { return line(text, page).section(QLatin1Char(' '), 0, 0); }
    int pages() const { return int(dev.log.count(QStringLiteral("page"))) + 1; }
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

    testsupport::ScriptedServices services;
    std::shared_ptr<platform::db::Workspace> ws;
    std::shared_ptr<platform::db::Database> db;
    RecordingDevice dev{deviceKindPdf};
    frmTisk *f = nullptr;
    bool restorePrinter = false;
};


} // namespace ordertest
