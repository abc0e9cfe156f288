#include "report_fixture.h"

#include "platform/core/vberror.h"

using namespace reporttest;

namespace {

QString lots(int n)
{
    return QStringLiteral("Select * From f_vyfa Where Inter<=%1 Order By Inter").arg(n);
}

} // namespace

TEST_F(ReportTest, DispatcherAnswersEachTypeFromItsTable)
{
    add({1});
    struct Case {
        int type;
        const char *sql;
        bool shown;        // the preview comes up
        const char *message;
        int pages;
    };
    const Case cases[] = {
        {0, "", true, nullptr, 1},
        {2, "", true, nullptr, 1},
        {6, "select * from f_vyfa", true, nullptr, 1},
        {7, "", true, nullptr, 1},
        {23, "", true, nullptr, 1},
        {200, "", true, nullptr, 1},
        {1, "select * from f_vyfa", true, nullptr, 1},
        // A selection without the stock documents' number, none at all, and an archive
        // without its table of stock document heads.
        {11, "select * from f_vyfa", false, "Chyba při tisku sestavy.\r\n", 0},
        {12, "", false, "Chyba při tisku sestavy.\r\n", 0},
        {15, "", false, "Chyba při tisku sestavy.\r\n", 0},
        {16, "", false, "Chyba při tisku sestavy.\r\n", 0},
        // A printer that reads the selection gets none.
        {1, "", false, "Chyba při tisku sestavy.\r\n", 0},
        // The engine refuses the statement of the invoicing statement without keys.
        {18, "", false, "Chyba při tisku sestavy.\r\n", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        services.msgBoxes.clear();
        services.msgBoxAnswers << platform::vbOK;
        frmTisk &w = frmTisk::instance();
        w.TiskSql(quint8(c.type), QString::fromUtf8(c.sql), QStringLiteral("Přehled"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (c.shown) {
            ASSERT_NE(frmTisk::existing(), nullptr);
            EXPECT_TRUE(services.msgBoxes.empty());
            services.msgBoxAnswers.clear();
            EXPECT_EQ(w.preview().pageCount(), c.pages);
            EXPECT_EQ(w.lbl.Caption(), QStringLiteral("1/%1").arg(c.pages));
            EXPECT_TRUE(w.tmr.isRunning());
            w.Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            EXPECT_EQ(frmTisk::existing(), nullptr);
            ASSERT_EQ(services.msgBoxes.size(), 1u);
            EXPECT_TRUE(services.msgBoxes[0].text.startsWith(QString::fromUtf8(c.message))) << services.msgBoxes[0].text.toStdString();
            if (QString::fromUtf8(c.message).endsWith(QLatin1String("\n"))) {
                EXPECT_GT(services.msgBoxes[0].text.size(), QString::fromUtf8(c.message).size());
            }
        }
    }
    f = &frmTisk::instance();
}

TEST_F(ReportTest, ErrorOfAPrinterIsToldAndStopsTheReport)
{
    struct Case {
        int number;
        const char *text;
    };
    const Case cases[] = {
        {482, "Tiskárna není připravena. Zkontrolujte stav tiskárny a tisk opakujte."},
        {3061, "Chyba při tisku sestavy.\r\nPříliš málo parametrů."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        usePrinter(19, {false, [&](frmTisk &w, platform::db::Recordset *) -> bool {
                                           w.PrintText(QStringLiteral("Začátek"), 5, 0, 10);
                                           throw platform::VbError(c.number, QStringLiteral("Příliš málo parametrů."));
                                       }});
        services.msgBoxes.clear();
        services.msgBoxAnswers << platform::vbOK;
        EXPECT_FALSE(render(19, QString(), deviceKindPrinter));
        ASSERT_EQ(services.msgBoxes.size(), 1u);
        EXPECT_EQ(services.msgBoxes[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(services.msgBoxes[0].style & platform::vbExclamation, platform::vbExclamation);
        // What was drawn stays; the job is neither ended nor killed here.
        EXPECT_NE(line(QStringLiteral("Začátek")), QStringLiteral("-"));
        EXPECT_FALSE(printer->log.contains(QStringLiteral("end")));
    }
}

TEST_F(ReportTest, LandscapeBookAndPortraitLists)
{
    add({1});
    usePrinter(19, {true, [](frmTisk &w, platform::db::Recordset *rs) {
                                       w.PrintText((*rs)[QStringLiteral("Faktura")], 5, 0, 10);
                                       return false;
                                   }});
    frmTisk &w = frmTisk::instance();
    w.TiskSql(19, QStringLiteral("select * from f_vyfa"), QStringLiteral("Kniha faktur"));
    EXPECT_NEAR(w.preview().pageWidthMm(), 16114 / (1440 / 25.4), 0.01);
    EXPECT_NEAR(w.preview().pageHeightMm(), 11285 / (1440 / 25.4), 0.01);
    EXPECT_FALSE(w.cmdPDF.Enabled());
    services.printerAnswers << QStringLiteral("Laser");
    w.cmdTisk_Click();
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->Orientation(), 2);
    EXPECT_TRUE(printer->log.contains(QStringLiteral("end")));

    // A list after the book prints upright again.
    w.TiskSql(1, QStringLiteral("select * from f_vyfa"), QStringLiteral("Přehled faktur"));
    EXPECT_NEAR(w.preview().pageWidthMm(), 11970 / (1440 / 25.4), 0.01);
    services.printerAnswers << QStringLiteral("Laser");
    w.cmdTisk_Click();
    EXPECT_EQ(printer->Orientation(), 1);
}

TEST_F(ReportTest, CopiesFromALaterPageAndARedrawToFewerPages)
{
    {
        Batch batch(*ws);
        for (int i = 1; i <= 400; ++i)
            add({i, "V", "F"});
    }
    frmTisk &w = frmTisk::instance();
    w.TiskSql(1, lots(400), QStringLiteral("Přehled faktur"));
    const int before = w.preview().pageCount();
    ASSERT_GE(before, 4);
    w.cmdNext_Click();
    w.cmdNext_Click();
    services.printerAnswers << QStringLiteral("Laser");
    services.printerCopies << 2;
    w.cmdTisk_Click();
    ASSERT_NE(printer, nullptr);
    // Each copy is a job of its own, numbered from 1.
    EXPECT_EQ(printer->log.count(QStringLiteral("end")), 2);
    EXPECT_EQ(printer->log.filter(QStringLiteral("\"1\"")).size(), 2);
    EXPECT_EQ(printer->log.filter(QStringLiteral("\"5\"")).size(), 2);
    EXPECT_EQ(w.nPage, 2);

    // The list shrinks; the redraw leaves exactly its pages.
    exec(QStringLiteral("Delete From f_vyfa Where Inter>150"));
    w.cmdNext_Click();
    w.ReRender();
    const int after = w.preview().pageCount();
    EXPECT_LT(after, before);
    EXPECT_GE(after, 2);
    EXPECT_EQ(w.lbl.Caption(), QStringLiteral("1/%1").arg(after));
    EXPECT_EQ(w.nPage, 0);
}
