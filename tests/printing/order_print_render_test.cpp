#include "order_print_fixture.h"

using namespace ordertest;

namespace {

// A printer whose second page fails as a printer does that has gone away.
class FailingPrinter : public RecordingPrinter {
public:
    void NewPage() override { throw platform::VbError(482, QStringLiteral("Chyba tiskárny")); }
};

int count(const QStringList &log, const QString &part)
{
    int n = 0;
    for (const QString &l : log)
        n += l.contains(part) ? 1 : 0;
    return n;
}

const QString kConfirmation = QStringLiteral("\"Potvrzení objednávky:\"");

} // namespace

TEST_F(OrderPrintTest, AJobNeverConfirmsAndAnOrderKeepsTheUsersUntick)
{
    exec({"UPDATE F_ObjA SET Strana=0"});
    for (bool shown : {false, true}) {
        f->bActivated = shown;
        ASSERT_TRUE(render());
        EXPECT_FALSE(f->mnuPotvrzeni.Enabled());
        EXPECT_FALSE(f->mnuPotvrzeni.Checked());
        EXPECT_EQ(count(dev.log, kConfirmation), 0);
    }

    exec({"UPDATE F_ObjA SET Strana=1"});
    f->bActivated = false;
    f->SetUpOptionsMenu();
    ASSERT_TRUE(render());
    EXPECT_TRUE(f->mnuPotvrzeni.Checked());
    EXPECT_EQ(count(dev.log, kConfirmation), 1);
    // Shown: the user unticks it, and the document's own mark no longer counts.
    f->bActivated = true;
    f->mnuPotvrzeni.setChecked(false);
    ASSERT_TRUE(render());
    EXPECT_FALSE(f->mnuPotvrzeni.Checked());
    EXPECT_EQ(count(dev.log, kConfirmation), 0);
}

TEST_F(OrderPrintTest, CurrencyComesFromTheDocumentOrTheHomeCurrencyAndMustBeListed)
{
    exec({"UPDATE F_ObjA SET Mena=''"});
    ASSERT_TRUE(render());
    EXPECT_EQ(f->cCurrency, QStringLiteral("Kč"));
    EXPECT_NE(line(QStringLiteral("181,50 Kč")), QStringLiteral("-"));

    exec({"UPDATE F_ObjA SET Mena='USD'"});
    services.msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(render());
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Měna USD není navedena v číselníku. Nelze pokračovat v tisku"));
    EXPECT_EQ(services.msgBoxes[0].title, QStringLiteral("Tisk"));
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_FALSE(f->bRenderRunning);

    // The home currency itself missing from the list refuses an order without one.
    exec({"UPDATE F_ObjA SET Mena=''", "DELETE FROM S_CisB WHERE Hodnota='Kč'"});
    services.msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(render());
    EXPECT_EQ(services.msgBoxes.size(), 2u);
}

TEST_F(OrderPrintTest, RenderingAgainOnThePreviewStartsFromOneClearedPage)
{
    addLines(220);
    copyLines();
    f->SelectDevice(f->preview());
    ASSERT_TRUE(f->RenderOrder());
    EXPECT_EQ(f->preview().pageCount(), 5);
    EXPECT_EQ(f->lbl.Caption(), QStringLiteral("1/5"));
    EXPECT_EQ(f->nPage, 0);
    exec({"DELETE FROM F_ObjB WHERE Radek>2"});
    copyLines();
    f->SelectDevice(f->preview());
    ASSERT_TRUE(f->RenderOrder());
    EXPECT_EQ(f->preview().pageCount(), 1);
    EXPECT_EQ(f->lbl.Caption(), QStringLiteral("1/1"));
}

TEST_F(OrderPrintTest, ThreeCopiesAreThreeWholeJobsWithTheSameDrawing)
{
    copyLines();
    RecordingDevice *printed = recordingPrinter();
    f->nCopies = 3;
    f->RenderToDevice();
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->log.count(QStringLiteral("end")), 3);
    const qsizetype one = printed->log.indexOf(QStringLiteral("end")) + 1;
    ASSERT_EQ(printed->log.size(), one * 3);
    EXPECT_EQ(printed->log.mid(one, one), printed->log.mid(0, one));
    EXPECT_EQ(count(printed->log, QStringLiteral("\"OBJEDNÁVKA\"")), 3);
}

TEST_F(OrderPrintTest, PrintErrorsEndTheRenderWithTheirMessage)
{
    // The printer failing at its page change.
    addLines(80);
    copyLines();
    FailingPrinter *printer = recordingPrinter<FailingPrinter>();
    services.msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(f->RenderOrder());
    ASSERT_TRUE(printer);
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text,
              QStringLiteral("Tiskárna není připravena. Zkontrolujte stav tiskárny a tisk opakujte."));
    EXPECT_EQ(services.msgBoxes[0].style, platform::vbExclamation);
    EXPECT_EQ(services.msgBoxes[0].title, f->Caption());
    EXPECT_FALSE(printer->log.contains(QStringLiteral("end")));
    EXPECT_FALSE(f->bRenderRunning);

    // Any other error: no own firm for the document language.
    exec({"DELETE FROM F_Majitel1"});
    services.msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(render());
    ASSERT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_TRUE(services.msgBoxes[1].text.startsWith(QStringLiteral("Chyba při tisku objednávky.\r\n")))
        << services.msgBoxes[1].text.toStdString();
    EXPECT_GT(services.msgBoxes[1].text.size(), QStringLiteral("Chyba při tisku objednávky.\r\n").size());
}

TEST_F(OrderPrintTest, UnknownOrderTypeIsRefusedBeforeAnyItemHead)
{
    for (const char *typ : {"k", " ", ""}) {
        db->Execute(QStringLiteral("UPDATE F_ObjA SET TypObj='%1'").arg(QLatin1String(typ)));
        const size_t before = services.msgBoxes.size();
        services.msgBoxAnswers.enqueue(platform::vbOK);
        EXPECT_FALSE(render()) << typ;
        ASSERT_EQ(services.msgBoxes.size(), before + 1);
        EXPECT_EQ(services.msgBoxes.back().text,
                  QStringLiteral("Typ objednávky není definován. Kontaktujte výrobce programu."));
        EXPECT_EQ(services.msgBoxes.back().style, platform::vbCritical);
        EXPECT_EQ(line(QStringLiteral("Označení dodávky")), QStringLiteral("-"));
    }
}

TEST_F(OrderPrintTest, ADocumentWithoutLinesPrintsHeadingZeroTotalsAndItsClosingOnOnePage)
{
    exec({"DELETE FROM F_ObjB", "UPDATE F_ObjA SET Text4='Závěrečný text.'",
          "INSERT INTO S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) VALUES (1, 'Pata', 'Patička objednávky.', "
          "'Objednávka - text zápatí objednávky')"});
    ASSERT_TRUE(render());
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(line(QStringLiteral("Označení dodávky")), QStringLiteral("-"));
    EXPECT_EQ(at(QStringLiteral("Základ daně")), QStringLiteral("160.00,94.50"));
    EXPECT_NE(line(QStringLiteral("0,00 Kč")), QStringLiteral("-"));
    EXPECT_NE(line(QStringLiteral("Závěrečný text.")), QStringLiteral("-"));
    EXPECT_EQ(at(QStringLiteral("Patička objednávky.")), QStringLiteral("5.00,272.50"));
    // No rule under items that are not there: the only full-width rule is the page end.
    QStringList rules;
    for (const QString &l : dev.log)
        if (l.startsWith(QLatin1String("line 5.00,")) && l.contains(QLatin1String(" 195.00,")))
            rules << l;
    EXPECT_EQ(rules.size(), 1) << rules.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dev.log.contains(QStringLiteral("line 5.00,280.00 195.00,280.00 width 0.50 style 0")));
    EXPECT_EQ(at(QStringLiteral("Vytištěno programem")), QStringLiteral("100.00,281.00"));
}
