#pragma once

// The fixture of the envelope, postal sheet and log book tests: a data file with the
// whole schema, the three renderers installed as at start, a recording printer of a
// chosen printable area, and the texts a device recorded.

#include "report_fixture.h"

#include "printing/documents/mailandlogbook.h"

#include <QFile>
#include <QRegularExpression>

namespace doctest {

using namespace printing;

class DocumentTest : public reporttest::ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        modMain::gDocLanguage = QStringLiteral("1");
        modMain::gPrintPictureOffset = 0;
        documents::InstallMailAndLogBookRenderers();
        frmTisk::makePrinter = [this] {
            auto p = std::make_unique<RecordingDevice>(deviceKindPrinter);
            p->scaleWidth = printerWidth;
            p->scaleHeight = printerHeight;
            printer = dev = p.get();
            return std::unique_ptr<OutputDevice>(std::move(p));
        };
    }
    void TearDown() override
    {
        if (frmTisk *w = frmTisk::existing())
            w->nFollowUpState = 0;
        for (PrintRenderer r : {PrintRenderer::Envelope, PrintRenderer::LogBook, PrintRenderer::PostalSheet})
            frmTisk::setRenderer(r, nullptr);
        ReportTest::TearDown();
    }

    void ownFirm(const char *nazev = "Naše firma s.r.o.", const char *ulice = "Dlouhá 5", const char *mesto = "Brno",
                 const char *stat = "Česká republika", const char *telefon = "541 000 111")
    {
        exec(QStringLiteral("INSERT INTO F_Majitel1 (Nazev, Ulice, Mesto, Psc, Stat, Telefon) VALUES (%1, %2, %3, "
                            "'60200', %4, %5)")
                 .arg(lit(nazev), lit(ulice), lit(mesto), lit(stat), lit(telefon)));
    }

    // An organisation; the shipping address only where given.
    struct Org {
        const char *ico;
        const char *nazev = "Alfa s.r.o.";
        const char *jmeno = "";
        const char *ulice = "Krátká 1";
        const char *mesto = "Praha";
        const char *psc = "11000";
        const char *stat = "";
        const char *zJmeno = nullptr, *zUlice = nullptr, *zMesto = nullptr, *zPsc = nullptr, *zStat = nullptr;
    };
    void add(const Org &o)
    {
        exec(QStringLiteral("INSERT INTO F_Organ (ICO, Nazev, Jmeno, Ulice, Mesto, PSC, Stat, ZJmeno, ZUlice, ZMesto, "
                            "ZPSC, ZStat) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12)")
                 .arg(lit(o.ico), lit(o.nazev), lit(o.jmeno), lit(o.ulice), lit(o.mesto), lit(o.psc), lit(o.stat),
                      lit(o.zJmeno), lit(o.zUlice))
                 .arg(lit(o.zMesto), lit(o.zPsc), lit(o.zStat)));
    }

    // An invoice head with its partner's address and its postal recipient.
    struct Inv {
        int inter;
        const char *smer = "V";
        const char *ico = "11111111";
        const char *icop = "";
        const char *nazev = "Alfa s.r.o.";
        const char *jmeno = "";
        const char *ulice = "Krátká 1";
        const char *mesto = "Praha";
        const char *psc = "11000";
        const char *stat = "";
        const char *nazevP = "";
        const char *jmenoP = "";
        const char *uliceP = "";
        const char *mestoP = "";
        const char *pscP = "";
        const char *statP = "";
    };
    void add(const Inv &i)
    {
        exec(QStringLiteral("INSERT INTO F_VyfA (Inter, Smer, Rok, Faktura, ICO, ICOP, Nazev, Jmeno, Ulice, Mesto, PSC, "
                            "Stat, NazevP, JmenoP, UliceP, MestoP, PSCP, StatP) VALUES (%1, '%2', 2026, 'F%1', %3, %4, "
                            "%5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16)")
                 .arg(i.inter)
                 .arg(QLatin1String(i.smer))
                 .arg(lit(i.ico), lit(i.icop), lit(i.nazev), lit(i.jmeno), lit(i.ulice), lit(i.mesto), lit(i.psc),
                      lit(i.stat), lit(i.nazevP))
                 .arg(lit(i.jmenoP), lit(i.uliceP), lit(i.mestoP), lit(i.pscP), lit(i.statP)));
    }

    static QString pdfText(const QString &path) { return reporttest::pdfToText(path); }
    // The pages as PNG files beside the PDF (kept in the test's folder for a look).
    static QStringList pngPages(const QString &pdf)
    {
        const QString prefix = pdf.left(pdf.size() - 4);
        QProcess p;
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf, prefix});
        p.waitForFinished(60000);
        QStringList out;
        for (int i = 1; i < 100; ++i) {
            for (const QString &name : {QStringLiteral("%1-%2.png").arg(prefix).arg(i),
                                        QStringLiteral("%1-%2.png").arg(prefix).arg(i, 2, 10, QLatin1Char('0')),
                                        QStringLiteral("%1-%2.png").arg(prefix).arg(i, 3, 10, QLatin1Char('0'))})
                if (QFile::exists(name))
                    out << name;
        }
        return out;
    }

    // Prints from the preview on the recording printer, the dialog answered with copies.
    void printFromPreview(int copies = 1)
    {
        services.printerAnswers << QStringLiteral("Tiskárna");
        services.printerCopies << copies;
        f->cmdTisk_Click();
    }
    // Prints from the preview into a PDF file through the real printer.
    void printToFile(const QString &path)
    {
        frmTisk::makePrinter = [] { return std::unique_ptr<OutputDevice>(std::make_unique<PrinterDevice>()); };
        platform::DialogService::PrinterChoice c;
        c.accepted = true;
        c.outputFile = path;
        services.printerChoices << c;
        f->cmdTisk_Click();
    }

    double printerWidth = 287, printerHeight = 200;
};

} // namespace doctest
