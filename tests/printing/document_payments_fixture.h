#pragma once

// The fixture of the cash, till, payment-order and bank-statement documents: the
// report fixture's data file and window, with these renderers installed, the own
// firm and the code lists they read, and a document drawn on a recording device.

#include "report_fixture.h"

#include "printing/documents/documentframe.h"

#include <QImage>

namespace documenttest {

using namespace printing;

class DocumentTest : public reporttest::ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        documents::InstallPaymentDocumentRenderers();
        modMain::gPrintFooter = QStringLiteral("Vystaveno programem Tarvolin, www.tarvolin.cz");
        modMain::gDocLanguage = QStringLiteral("1");
        modMain::gPrintPictureOffset = 0;
        for (const char *sql : {
                 "DELETE FROM S_Param",
                 "INSERT INTO S_Param (Inter) VALUES (1)",
                 "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Popis) VALUES ('mena', 1, 'Kč', '1')",
                 "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Popis) VALUES ('mena', 2, 'EUR', '0.01')",
                 "INSERT INTO F_Majitel1 (Nazev, Ulice, Mesto, Stat, Ico, Dic, IcDph, Telefon, Fax, Mena) VALUES "
                 "('Vlastní firma s.r.o.', 'Hlavní 1', 'Brno', 'Česká republika', '11223344', 'CZ11223344', "
                 "'SK2020202020', '541 000 111', '541 000 112', 'Kč')",
             })
            exec(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        modMain::gPrintTexts.reset();
        modMain::gDocPrintTexts.reset();
        ReportTest::TearDown();
    }
    // Sets the rounding unit of the currency.
    void roundingUnit(const char *currency, const char *unit)
    {
        exec(QStringLiteral("UPDATE S_CisB SET Popis=%1 WHERE Ciselnik='mena' AND Hodnota=%2")
                 .arg(lit(unit), lit(currency)));
    }
    // Draws with the call on a recording device of the kind; the renderer's answer.
    bool draw(const std::function<bool(frmTisk &)> &call, PrintDeviceKind kind = deviceKindPdf)
    {
        // A message the renderer shows is answered, and kept for the test to read.
        services.msgBoxes.clear();
        services.msgBoxAnswers.clear();
        services.msgBoxAnswers << platform::vbOK;
        selectDevice(kind);
        return call(*f);
    }
    // A picture file of the size in millimetres at 96 dpi.
    QString picture(const char *name, int widthPx, int heightPx)
    {
        QImage img(widthPx, heightPx, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        const QString file = folder().file(QString::fromLatin1(name));
        EXPECT_TRUE(img.save(file));
        return file;
    }
    // Lines and boxes drawn, as the device logged them.
    QStringList shapes() const
    {
        QStringList out;
        for (const QString &l : dev->log)
            if (l.startsWith(QLatin1String("line ")) || l.startsWith(QLatin1String("box ")))
                out << l.section(QLatin1String(" width"), 0, 0);
        return out;
    }
    // The y of the first text drawn equal to the text, or -1.
    double yOf(const QString &text, int page = -1) const
    {
        const QString l = line(text, page);
        if (l == QLatin1String("-"))
            return -1;
        return l.section(QLatin1Char(' '), 0, 0).section(QLatin1Char(','), 1, 1).toDouble();
    }
    double xOf(const QString &text, int page = -1) const
    {
        const QString l = line(text, page);
        if (l == QLatin1String("-"))
            return -1;
        return l.section(QLatin1Char(','), 0, 0).toDouble();
    }
};

// The page of a PDF as a PNG at the resolution, into the folder; the path.
inline QString pngOf(const QString &pdf, int page, int dpi, const QString &stem)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                         QString::number(page), QStringLiteral("-l"), QString::number(page),
                                         QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, stem});
    p.waitForFinished(60000);
    return stem + QStringLiteral(".png");
}

// What zbarimg reads in the picture ("CODE-128:..." lines), empty when nothing.
inline QString barcodesIn(const QString &png)
{
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), png});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The PDF's text with runs of blanks made one.
inline QString pdfWords(const QString &path)
{
    QString text = reporttest::pdfToText(path);
    text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return text;
}

} // namespace documenttest
