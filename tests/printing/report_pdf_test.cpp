#include "report_fixture.h"

#include <QDir>
#include <QFile>

using namespace reporttest;

// The reports as a user gets them: through the preview's PDF button into a file, read
// back by poppler.
TEST_F(ReportTest, ReportsToPdfReadBackEveryAmount)
{
    add({1, "V", "FV-1", "12345678", "Alfa s.r.o.", "Kč", 1210.5, 210.5, 100, 10.25});
    add({2, "V", "FV-2", "[[3]]", "Beta", "EUR", 99.99, 0, 0, 0});
    add({3, "P", "FP-1", "12345678", "Alfa s.r.o.", "Kč", 300.45, 52.14, 0, 0});
    const QString list = QStringLiteral("Select a.*, c.inter as Kopie  From f_vyfa a Left Outer Join f_vyfkopie c on "
                                        "a.inter=c.inter Where smer='V' Order By Faktura");
    struct Case {
        int type;
        QString sql, title;
        QStringList lines;  // each a line of the page's text, its words in this order
    };
    const Case cases[] = {
        {1, list, QStringLiteral("Přehled faktur"),
         {QStringLiteral("FV-1 2024 Alfa s.r.o. 12345678 10.03.24 24.03.24 10.03.24 1210,50 210,50 1100,25 Kč"),
          QStringLiteral("FV-2 2024 Beta Bez IČ 10.03.24 24.03.24 10.03.24 99,99 0,00 99,99 EUR"),
          QStringLiteral("1210,50 210,50 1100,25 Kč"), QStringLiteral("99,99 0,00 99,99 EUR")}},
        {4, list, QStringLiteral("Kniha pohledávek"),
         {QStringLiteral("MĚNA: EUR"), QStringLiteral("IČ: Bez IČ Název firmy: Beta"),
          QStringLiteral("2024 FV-2 10.03.2024 24.03.2024 99,99 0,00 99,99"), QStringLiteral("Celkem v EUR 99,99 0,00 99,99"),
          QStringLiteral("2024 FV-1 10.03.2024 24.03.2024 1210,50 110,25 1100,25"),
          QStringLiteral("Celkem v Kč 1210,50 110,25 1100,25")}},
        {5, list, QStringLiteral("Kniha pohledávek"),
         {QStringLiteral("Bez IČ Beta 99,99 0,00 99,99"), QStringLiteral("12345678 Alfa s.r.o. 1210,50 110,25 1100,25")}},
        {8, QString(), QStringLiteral("Neuhrazené pohledávky a závazky"),
         {QStringLiteral("Bez IČ Beta 99,99 0,00 99,99"), QStringLiteral("12345678 Alfa s.r.o. 1100,25 300,45 799,80"),
          QStringLiteral("Celkem v Kč 1100,25 300,45 799,80")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // Each named after its title and the day; the second book of that day is saved
        // beside the first when the user says so.
        QString path = folder().file(QStringLiteral("pdf/") + c.title + QStringLiteral(" 2026-12-16.pdf"));
        const bool second = c.type == 5;
        services.msgBoxes.clear();
        if (second)
            services.msgBoxAnswers << platform::vbNo;
        frmTisk &w = frmTisk::instance();
        w.TiskSql(quint8(c.type), c.sql, c.title);
        ASSERT_TRUE(w.tmr.isRunning());
        w.cmdPDF_Click();
        EXPECT_EQ(services.msgBoxes.size(), second ? 1u : 0u);
        if (second) {
            // The first book's file keeps its invoices.
            EXPECT_TRUE(missingPdfLines(path, {QStringLiteral("2024 FV-2 10.03.2024 24.03.2024 99,99 0,00 99,99")}).isEmpty());
            path = folder().file(QStringLiteral("pdf/Kniha pohledávek 2026-12-16 (2).pdf"));
        }
        ASSERT_TRUE(QFile::exists(path));
        const QString text = pdfToText(path);
        EXPECT_TRUE(text.contains(c.title));
        EXPECT_TRUE(text.contains(QStringLiteral("Zuq software")));
        const QStringList missing = missingPdfLines(path, c.lines);
        EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
        w.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
