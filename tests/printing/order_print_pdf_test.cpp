#include "order_print_fixture.h"

#include <QFile>
#include <QProcess>

using namespace ordertest;

// An order of two pages through the print window into PDF, read back as text.
TEST_F(OrderPrintTest, OrderToPdfReadsBackAsPrinted)
{
    addLines(60);
    exec({"UPDATE F_ObjA SET Text4='Děkujeme za dodávku.'", "UPDATE S_Param SET HVObjZak=-1",
          "UPDATE S_CisB SET Popis='1' WHERE Hodnota='Kč'",
          "INSERT INTO S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) VALUES (1, 'Pata', 'Objednávku potvrďte "
          "na $email.', 'Objednávka - text zápatí objednávky')"});
    copyLines();
    f->TiskObjednavky(1, 1, QString());
    ASSERT_TRUE(services.msgBoxes.empty());
    EXPECT_EQ(f->preview().pageCount(), 2);
    f->cmdPDF_Click();
    for (const auto &m : services.msgBoxes)
        ADD_FAILURE() << m.text.toStdString();
    const QString path = folder().file(QStringLiteral("pdf/OOB24-7.pdf"));
    ASSERT_TRUE(QFile::exists(path));

    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    if (qEnvironmentVariableIsSet("TARVOLIN_KEEP_PRINTS"))
        QFile::copy(path, qEnvironmentVariable("TARVOLIN_KEEP_PRINTS") + QStringLiteral("/OOB24-7.pdf"));
    for (const char *part :
         {"OBJEDNÁVKA", "Objednávka", "OB24-7", "Č.obj.zákazníka", "ZAK-99", "Datum vystavení", "5.3.2024",
          "Termín dodání", "1.4.2024", "Firma s.r.o.", "Ulice 1", "12345678", "19-123456/0100", "777 111 222",
          "Dodavatel", "Dodavatel a.s.", "Jan Novák", "110 00", "Brno", "87654321", "Označení dodávky", "Množství",
          "A-1", "Šroub M8", "Řádek 62", "Základ daně", "210,00 Kč", "Daň", "44,10 Kč", "Haléřové vyrovnání",
          "-0,10 Kč", "Cena s daní", "254,00 Kč", "Potvrzení objednávky:", "Děkujeme za dodávku.",
          "Objednávku potvrďte na info@firma.cz.", "Vytištěno programem"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2);
}
