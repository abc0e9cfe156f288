#include "ownfirm_fixture.h"

#include "settings/frmMajitel.h"

#include <QPointer>
#include <QTest>

using namespace platform::forms;

namespace {

class OwnFirmWindowTest : public OwnFirmTest {
protected:
    // The record of a language: Dph as "1", "0" or "null".
    void record(int language, const QString &dph, const QString &dic, bool pdp = false, const QString &ico = "12345678")
    {
        exec(QStringLiteral("Insert into F_Majitel%1 (Ico, Dic, Nazev, Dph, PDP, IcDph, Telefon, Psc, EanFirma) values (%2, %3, "
                            "'Firma s.r.o.', %4, %5, 'SK999', ' 777 ', '11000', '859')")
                 .arg(language)
                 .arg(lit(ico), lit(dic), dph, pdp ? QStringLiteral("1") : QStringLiteral("0")));
    }
    QPointer<frmMajitel> open()
    {
        QPointer<frmMajitel> f = new frmMajitel;
        f->Load();
        return f;
    }
    void close(QPointer<frmMajitel> &f)
    {
        if (f && !f->isUnloaded()) {
            f->bChanged = false;
            f->Unload();
        }
    }
};

} // namespace

TEST_F(OwnFirmWindowTest, LoadTakesTheStateOfTheVatPayerBox)
{
    struct Case {
        const char *what;
        QString dph, dic, ui;
        bool pdp;
        int ticked;
        QString dicShown;
        bool dicEnabled, icDphEnabled, pdpTicked, pdpEnabled;
    } cases[] = {
        {"payer", "1", "CZ123", "", true, vbChecked, "CZ123", true, true, true, true},
        {"payer with the non-payer text", "1", "Neplátci DPH", "", false, vbChecked, "", true, true, false, true},
        {"non-payer keeps its DIČ", "0", "CZ123", "", true, vbUnchecked, "CZ123", false, false, false, false},
        {"non-payer, German texts", "0", "DE1", "de", false, vbUnchecked, "DE1", false, false, false, false},
        {"non-payer, Slovak texts", "0", "2020", "sk", true, vbUnchecked, "2020", true, false, false, false},
    };
    for (const Case &c : cases) {
        exec(QStringLiteral("Delete * from F_Majitel1"));
        record(1, c.dph, c.dic, c.pdp);
        uiLanguage(c.ui);
        QPointer<frmMajitel> f = open();
        EXPECT_EQ(f->chkDph.Value(), c.ticked) << c.what;
        EXPECT_EQ(f->txt(1).Text(), c.dicShown) << c.what;
        EXPECT_EQ(f->txt(1).Enabled(), c.dicEnabled) << c.what;
        EXPECT_EQ(f->txt(37).Enabled(), c.icDphEnabled) << c.what;
        EXPECT_EQ(f->txt(37).Text(), QStringLiteral("SK999")) << c.what;
        EXPECT_EQ(f->txt(37).Visible(), c.ui == QLatin1String("sk")) << c.what;
        EXPECT_EQ(f->chkPDP.Value() == vbChecked, c.pdpTicked) << c.what;
        EXPECT_EQ(f->chkPDP.Enabled(), c.pdpEnabled) << c.what;
        EXPECT_EQ(f->txt(29).Text(), QStringLiteral("777")) << "texts are trimmed";
        EXPECT_FALSE(f->txt(5).Visible());
        EXPECT_FALSE(f->bChanged) << c.what;
        close(f);
    }
    EXPECT_TRUE(messages().isEmpty()) << "loading asks nothing";
}

// The proposal is selected as the box takes the focus, by Tab or by the mouse, so the
// DIČ typed over it replaces it.
TEST_F(OwnFirmWindowTest, TypingOverTheProposedDicReplacesIt)
{
    record(1, "1", "", false, "28683790");
    for (bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "mouse" : "Tab");
        QPointer<frmMajitel> f = open();
        f->Show();
        f->txt(0).SetFocus();
        QWidget *dic = f->txt(1).widget();
        if (byMouse)
            QTest::mouseClick(dic, Qt::LeftButton, {}, QPoint(dic->width() - 5, dic->height() / 2));
        else
            dic->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(f->txt(1).hasFocus());
        EXPECT_EQ(f->txt(1).SelText(), QStringLiteral("CZ28683790"));
        QTest::keyClicks(dic, QStringLiteral("CZ28683790"));
        EXPECT_EQ(f->txt(1).Text(), QStringLiteral("CZ28683790"));
        close(f);
    }
}

TEST_F(OwnFirmWindowTest, ProposalsOnEnteringTheTaxIds)
{
    struct Case {
        QString ui, dic, icDph, dicAfter, icDphAfter;
    } cases[] = {
        {"", "", "", "CZ12345678", ""},
        {"de", "", "", "", ""},
        {"", "CZ9", "", "CZ9", ""},
        {"sk", "", "", "", ""},
        {"sk", "2020", "", "2020", "SK2020"},
        {"sk", "2020", "SK1", "2020", "SK1"},
    };
    record(1, "1", "");
    for (const Case &c : cases) {
        uiLanguage(c.ui);
        QPointer<frmMajitel> f = open();
        f->txt(1).setText(c.dic);
        f->txt(37).setText(c.icDph);
        f->txt_GotFocus(1);
        f->txt_GotFocus(37);
        EXPECT_EQ(f->txt(1).Text(), c.dicAfter) << c.ui.toStdString() << c.dic.toStdString();
        EXPECT_EQ(f->txt(37).Text(), c.icDphAfter) << c.ui.toStdString() << c.dic.toStdString();
        close(f);
    }
}

TEST_F(OwnFirmWindowTest, UntickingWithAReceivedInvoiceThatCarriesVatAsksFirst)
{
    record(1, "1", "CZ123", true);
    exec(QStringLiteral("Insert into F_VyfA (Inter, Rok, Smer, KcDan) values (1, 2026, 'P', 21)"));
    QPointer<frmMajitel> f = open();
    f->txt(37).setText(QStringLiteral("X1"));
    f->bChanged = false;
    services->msgBoxAnswers.enqueue(platform::vbNo);
    f->chkDph.setValue(vbUnchecked);
    EXPECT_EQ(messages().value(0), QStringLiteral("Pozor! Některé faktury obsahují daň. Pokračovat?"));
    EXPECT_EQ(f->chkDph.Value(), vbChecked);
    EXPECT_EQ(f->txt(1).Text(), QStringLiteral("CZ123"));
    EXPECT_EQ(f->txt(37).Text(), QStringLiteral("X1")) << "No keeps everything";
    EXPECT_EQ(f->chkPDP.Value(), vbChecked);
    EXPECT_FALSE(f->bChanged);

    services->msgBoxAnswers.enqueue(platform::vbYes);
    f->chkDph.setValue(vbUnchecked);
    EXPECT_EQ(f->txt(1).Text(), QStringLiteral("Neplátci DPH"));
    EXPECT_FALSE(f->txt(1).Enabled());
    EXPECT_EQ(f->txt(37).Text(), QString());
    EXPECT_EQ(f->chkPDP.Value(), vbUnchecked);
    EXPECT_FALSE(f->chkPDP.Enabled());
    EXPECT_TRUE(f->bChanged);

    // Ticking again empties only the non-payer text of the DIČ, and always IČ DPH.
    f->txt(37).setText(QStringLiteral("X2"));
    f->chkDph.setValue(vbChecked);
    EXPECT_EQ(f->txt(1).Text(), QString());
    EXPECT_TRUE(f->txt(1).Enabled());
    EXPECT_EQ(f->txt(37).Text(), QString());
    EXPECT_TRUE(f->chkPDP.Enabled());
    close(f);
}

TEST_F(OwnFirmWindowTest, SaveWritesTheLanguageRowAndTheCommonIdsOnly)
{
    modMain::gDocLanguage = QStringLiteral("3");
    record(1, "1", "CZ1", false, "111");
    record(4, "1", "SK4", false, "444");
    QPointer<frmMajitel> f = open();
    EXPECT_EQ(f->chkDph.Value(), vbUnchecked) << "no row: the non-payer state";
    EXPECT_FALSE(f->txt(1).Enabled());
    f->txt(0).setText(QStringLiteral("999"));
    f->txt(2).setText(QStringLiteral("Nová firma"));
    f->txt(29).setText(QString(31, QLatin1Char('7')));
    f->txt(31).setText(QStringLiteral("Česko"));
    EXPECT_EQ(f->txt(29).Text().size(), 30) << "the telephone takes 30 characters";
    ASSERT_TRUE(f->SaveOwnFirm(false));
    EXPECT_EQ(script->unhandled(), QStringList{QStringLiteral("SaveBox")}) << "the confirmation shows";
    EXPECT_EQ(rows(QStringLiteral("select Ico, Nazev, Dph, PDP, Stat, Mena1, Kurz, PoznPlusUzivatel from F_Majitel3")),
              QStringLiteral("999:Nová firma:False:False:Česko::<null>:False"));
    EXPECT_EQ(rows(QStringLiteral("select Ico, Nazev, Dic from F_Majitel1")), QStringLiteral("999:Nová firma:CZ1"));
    EXPECT_EQ(rows(QStringLiteral("select Ico, Nazev, Dic from F_Majitel4")), QStringLiteral("999:Nová firma:SK4"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_Majitel2")), QStringLiteral("0"));
    EXPECT_FALSE(f->bChanged);
    EXPECT_FALSE(modMain::gVatPayer);
    close(f);
}

TEST_F(OwnFirmWindowTest, OrganisationsFollowTheFirmOnlyWhenItsStatusChanges)
{
    record(1, "1", "CZ1", true);
    exec(QStringLiteral("Insert into F_Organ (ICO, Nazev, Sdani) values ('1', 'A', 0)"));
    exec(QStringLiteral("Insert into F_Organ (ICO, Nazev, Sdani) values ('2', 'B', -1)"));
    const QString sdani = QStringLiteral("select Sdani from F_Organ order by ICO");
    QPointer<frmMajitel> f = open();
    f->txt(7).setText(QStringLiteral("www.firma.cz"));
    ASSERT_TRUE(f->SaveOwnFirm(true));
    EXPECT_EQ(rows(sdani), QStringLiteral("False|True")) << "an unrelated edit keeps each organisation's choice";
    EXPECT_TRUE(modMain::gVatPayer);
    EXPECT_TRUE(modMain::gReverseCharge);
    EXPECT_TRUE(script->unhandled().isEmpty()) << "OK shows no confirmation";

    f->chkDph.setValue(vbUnchecked);  // no invoice with VAT: no question
    ASSERT_TRUE(f->SaveOwnFirm(true));
    EXPECT_EQ(rows(sdani), QStringLiteral("False|False"));
    EXPECT_FALSE(modMain::gVatPayer);
    EXPECT_FALSE(modMain::gReverseCharge);
    exec(QStringLiteral("Update F_Organ set Sdani=-1 where ICO='1'"));
    f->txt(8).setText(QStringLiteral("a@b.cz"));
    ASSERT_TRUE(f->SaveOwnFirm(true));
    EXPECT_EQ(rows(sdani), QStringLiteral("True|False")) << "the status is the stored one now";
    close(f);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OwnFirmWindowTest, ARefusedStatementWritesNothingAndKeepsTheEdits)
{
    record(1, "1", "CZ1");
    exec(QStringLiteral("Drop table F_Organ"));
    QPointer<frmMajitel> f = open();
    f->txt(2).setText(QStringLiteral("Jiná"));
    f->chkDph.setValue(vbUnchecked);  // the status changes: F_Organ is written last and fails
    services->msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(f->SaveOwnFirm(false));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Chyba při ukládání údajů\r\n"))) << messages()[0].toStdString();
    EXPECT_GT(messages()[0].size(), QStringLiteral("Chyba při ukládání údajů\r\n").size()) << "with the engine's text";
    EXPECT_EQ(rows(QStringLiteral("select Nazev, Dph from F_Majitel1")), QStringLiteral("Firma s.r.o.:True"));
    EXPECT_TRUE(script->unhandled().isEmpty()) << "no confirmation after a failure";
    EXPECT_TRUE(f->bChanged);
    EXPECT_EQ(f->txt(2).Text(), QStringLiteral("Jiná"));

    modMain::gArchiveMode = true;
    services->msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(f->SaveOwnFirm(true)) << "the archive view refuses";
    modMain::gArchiveMode = false;
    close(f);
}

TEST_F(OwnFirmWindowTest, ClosingWithChangesAsksAndNoKeepsTheWindow)
{
    record(1, "1", "CZ1");
    QPointer<frmMajitel> f = open();
    f->txt(2).setText(QStringLiteral("Jiná"));
    services->msgBoxAnswers.enqueue(platform::vbNo);
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(messages().value(0), QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?"));
    services->msgBoxAnswers.enqueue(platform::vbYes);
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(value(QStringLiteral("select Nazev from F_Majitel1")), QStringLiteral("Firma s.r.o."));
}

TEST_F(OwnFirmWindowTest, EnterAndTheArrowsMoveThroughTheFields)
{
    record(1, "1", "CZ1");
    QPointer<frmMajitel> f = open();
    f->Show();
    DoEvents();
    f->txt(2).SetFocus();
    DoEvents();
    QTest::keyClick(f->txt(2).focusWidget(), Qt::Key_Return);
    DoEvents();
    EXPECT_EQ(f->ActiveControl(), &f->txt(3)) << "Enter goes to the next field";
    QTest::keyClick(f->txt(3).focusWidget(), Qt::Key_Down);
    DoEvents();
    EXPECT_EQ(f->ActiveControl(), &f->txt(4));
    QTest::keyClick(f->txt(4).focusWidget(), Qt::Key_Up);
    DoEvents();
    EXPECT_EQ(f->ActiveControl(), &f->txt(3)) << "Up goes back";
    EXPECT_EQ(f->txt(3).Text(), QString()) << "the keys themselves type nothing";
    close(f);
}
