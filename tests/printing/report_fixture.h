#pragma once

// The fixture of the report tests: a data file with the whole schema, the report
// printers installed as at start, and the report drawn on a recording device.

#include "printing/frmTisk.h"
#include "printing/reports/reports.h"

#include "common/modMain.h"
#include "print_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <map>
#include <gtest/gtest.h>

namespace reporttest {

using namespace printing;

// One invoice head; what a test does not name is of no account to it.
struct Inv {
    int inter;
    const char *smer = "V";
    const char *faktura = "F1";
    const char *ico = "11111111";
    const char *nazev = "Alfa s.r.o.";
    const char *mena = "Kč";
    double kc = 100, kcDan = 21, zaloha = 0, zaplaceno = 0;
    const char *dvystav = "#3/10/2024#";
    const char *dsplat = "#3/24/2024#";
    int rok = 2024;
};

class ReportTest : public testsupport::PrintWindowTest {
protected:
    void SetUp() override
    {
        PrintWindowTest::SetUp();
        modMain::gTempSuffix = QStringLiteral("ST1");
        modMain::gHomeCurrency = QStringLiteral("Kč");
        modMain::gAppTitle = QStringLiteral("Tarvolin");
        modMain::gMakerName = QStringLiteral("Zuq software");
        modMain::gWebName = QStringLiteral("www.tarvolin.cz");
        modMain::gThousandsSeparator = false;
        reports::InstallReportRenderer();
        frmTisk::makePrinter = [this] {
            auto p = std::make_unique<RecordingDevice>(deviceKindPrinter);
            printer = p.get();
            return std::unique_ptr<OutputDevice>(std::move(p));
        };
        f = &frmTisk::instance();
    }
    void TearDown() override
    {
        for (auto &[type, printer] : replaced)
            reports::setReportPrinter(type, printer);
        PrintWindowTest::TearDown();
        modMain::gUiTexts.reset();
    }
    // A printer of the test's own for the type, until the test ends.
    void usePrinter(quint8 type, reports::ReportPrinter printer)
    {
        if (!replaced.count(type)) {
            const reports::ReportPrinter *was = reports::reportPrinter(type);
            replaced[type] = was ? *was : reports::ReportPrinter{};
        }
        reports::setReportPrinter(type, std::move(printer));
    }
    std::map<quint8, reports::ReportPrinter> replaced;
    // Many rows in one transaction, not a commit each.
    struct Batch {
        platform::db::Workspace &ws;
        explicit Batch(platform::db::Workspace &w) : ws(w) { ws.BeginTrans(); }
        ~Batch() { ws.CommitTrans(); }
    };
    void add(const Inv &i)
    {
        exec(QStringLiteral("INSERT INTO F_VyfA (Inter, Smer, Rok, Faktura, ICO, Nazev, Mena, Kc, KcDan, ZalohaKc, "
                            "Zaplaceno, DVystav, DSplat, DDan) VALUES (%1, '%2', %3, %4, %5, %6, %7, %8, %9, %10, "
                            "%11, %12, %13, %12)")
                 .arg(i.inter)
                 .arg(QLatin1String(i.smer))
                 .arg(i.rok)
                 .arg(lit(i.faktura), lit(i.ico), lit(i.nazev), lit(i.mena))
                 .arg(i.kc)
                 .arg(i.kcDan)
                 .arg(i.zaloha)
                 .arg(i.zaplaceno)
                 .arg(QString::fromUtf8(i.dvystav), QString::fromUtf8(i.dsplat)));
    }
    static QString lit(const char *s)
    {
        return s ? modMain::ToSqlLiteral(QString::fromUtf8(s)) : QStringLiteral("Null");
    }
    // Draws the report on a recording device of the kind (the printer is the window's
    // own); the dispatcher's answer.
    bool render(quint8 type, const QString &sql, PrintDeviceKind kind = deviceKindPdf,
                const QString &title = QStringLiteral("Přehled faktur"))
    {
        f->nDocumentKind = printSqlReport;
        f->nSubKind = type;
        f->cSql = sql;
        f->DefNadpis = title;
        selectDevice(kind);
        return f->RenderSqlReport();
    }
    // A recording device of the kind becomes the window's: the printer is the
    // window's own, any other kind the test's.
    void selectDevice(PrintDeviceKind kind)
    {
        if (kind == deviceKindPrinter) {
            f->SelectDevice(f->printer());
            dev = printer;
            printer->log.clear();
        } else {
            pdf = RecordingDevice(kind);
            f->SelectDevice(pdf);
            dev = &pdf;
        }
    }
    // The texts drawn, "x,y "text" [align a] [bold]", of one page or all.
    QStringList texts(int page = -1) const { return testsupport::DrawnTexts(dev->log, page); }
    // Only the quoted texts of a page, in order.
    QStringList words(int page = -1) const
    {
        QStringList out;
        for (const QString &t : texts(page)) {
            const int a = t.indexOf(QLatin1Char('"')), b = t.lastIndexOf(QLatin1Char('"'));
            if (b > a + 1)
                out << t.mid(a + 1, b - a - 1);
        }
        return out;
    }
    // The first drawn text equal to the quoted text, or "-".
    QString line(const QString &text, int page = -1) const { return testsupport::DrawnLine(dev->log, text, page); }
    int pages() const { return testsupport::DrawnPages(dev->log); }
    // The texts of a page, or all, as printed lines: the texts of one y joined by " | ".
    QStringList printed(int page = -1) const
    {
        QStringList out;
        QString lastY;
        for (const QString &t : texts(page)) {
            const int a = t.indexOf(QLatin1Char('"')), b = t.lastIndexOf(QLatin1Char('"'));
            const QString y = t.section(QLatin1Char(' '), 0, 0).section(QLatin1Char(','), 1, 1);
            const QString word = t.mid(a + 1, b - a - 1);
            if (word.isEmpty())
                continue;
            if (!out.isEmpty() && y == lastY)
                out.back() += QStringLiteral(" | ") + word;
            else
                out << word;
            lastY = y;
        }
        return out;
    }

    RecordingDevice pdf{deviceKindPdf};
    RecordingDevice *printer = nullptr;
    RecordingDevice *dev = nullptr;
};

inline QString pdfToText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The wanted lines that no line of the PDF's text is, its blanks folded; empty when
// every one is there.
inline QStringList missingPdfLines(const QString &path, const QStringList &wanted)
{
    QString text = pdfToText(path);
    text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    QStringList lines;
    for (const QString &l : text.split(QLatin1Char('\n')))
        lines << l.trimmed();
    QStringList missing;
    for (const QString &w : wanted)
        if (!lines.contains(w))
            missing << w;
    if (!missing.isEmpty())
        missing << QStringLiteral("in:") << text;
    return missing;
}

} // namespace reporttest
