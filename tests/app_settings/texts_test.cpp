#include "mainwin_fixture.h"

#include "common/modMain.h"
#include "common/waitwindows.h"
#include "platform/forms/modaldriver.h"
#include "settings/frmDefiniceTextu.h"
#include "settings/frmNastavUpominky.h"

#include <QPointer>

using namespace platform::forms;

namespace {

QString S(const char *utf8) { return QString::fromUtf8(utf8); }

class TextBlocksTest : public mainwintest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        modMain::gDocLanguage = QStringLiteral("1");
    }
    void TearDown() override
    {
        if (f && !f->isUnloaded()) {
            f->bChanged = false;
            f->Unload();
        }
        DoEvents();
        modMain::gUiTexts.reset();
        MainWindowTest::TearDown();
    }
    void openTexts()
    {
        f = new frmDefiniceTextu;
        f->Load();
    }
    void addText(int language, const char *name, const char *body, const char *block)
    {
        exec(QStringLiteral("Insert into S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) values (%1, '%2', '%3', '%4')")
                 .arg(language)
                 .arg(S(name), S(body), S(block)));
    }
    void chooseName(const QString &name)
    {
        for (int i = 0; i < f->com.ListCount(); ++i)
            if (f->com.List(i) == name)
                f->com.setListIndex(i);
    }
    void chooseBlock(const QString &shown)
    {
        for (int i = 0; i < f->cmbDefaultBlok.ListCount(); ++i)
            if (f->cmbDefaultBlok.List(i) == shown)
                f->cmbDefaultBlok.setListIndex(i);
    }
    // The item that "Upravit" chooses from here on.
    void menu(const char *item) { script.onPopup(QStringLiteral("mnuUpravy"), QString::fromLatin1(item)); }
    QString stored(int language)
    {
        QStringList out;
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select Nazev, Popis, DefaultBlok from S_DefiniceTextu where Jazyk=%1 order by Nazev").arg(language),
            platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext())
            out << rs->Fields(0).Value().toString() + QLatin1Char('|') + rs->Fields(1).Value().toString() + QLatin1Char('|') +
                       rs->Fields(2).Value().toString();
        return out.join(QLatin1Char('\n'));
    }

    QPointer<frmDefiniceTextu> f;
    ModalScript script;
};

} // namespace

TEST_F(TextBlocksTest, ALanguageWithoutTexts)
{
    openTexts();
    ASSERT_EQ(f->com.ListCount(), 1);
    EXPECT_EQ(f->com.Text(), S("Základní definice"));
    EXPECT_TRUE(f->txt.Text().isEmpty());
    EXPECT_EQ(f->cmbDefaultBlok.ListIndex(), 0);
    EXPECT_EQ(f->cmbDefaultBlok.ListCount(), 11) << "the empty entry and ten blocks in Tarvolin";
    EXPECT_FALSE(f->bChanged);
    f->cmdEnd.Click();
    EXPECT_TRUE(services.msgBoxes.empty()) << "nothing to ask";
    EXPECT_TRUE(stored(1).isEmpty());

    modMain::gAppTitle = QStringLiteral("Skelomar");
    openTexts();
    EXPECT_EQ(f->cmbDefaultBlok.ListCount(), 23);
    f->txt.setText(QStringLiteral("řádek 1\r\n\třádek 2"));
    f->cmdOK.Click();
    ASSERT_TRUE(f->isUnloaded());
    EXPECT_EQ(stored(1), S("Základní definice|řádek 1\r\n\třádek 2|"));
}

TEST_F(TextBlocksTest, Names)
{
    addText(1, "Nabídka", "text", "");
    openTexts();
    menu("mnuNova");
    services.inputAnswers << QStringLiteral("   ");
    f->cmdUprav.Click();
    EXPECT_FALSE(f->bChanged) << "blanks make nothing";
    services.inputAnswers << QStringLiteral("  nabídka ");
    services.msgBoxAnswers << platform::vbOK;
    f->cmdUprav.Click();
    EXPECT_EQ(services.msgBoxes.back().text, S("Definice s názvem 'nabídka' již existuje. Zadejte jiný název."));
    const QString longName = QStringLiteral(" ") + QString(60, QLatin1Char('y'));
    services.inputAnswers << longName;
    f->cmdUprav.Click();
    EXPECT_EQ(f->com.Text(), QString(50, QLatin1Char('y')));
    EXPECT_TRUE(f->txt.Text().isEmpty()) << "a new text starts empty";

    menu("mnuZmena");
    services.inputAnswers << QString(50, QLatin1Char('Y'));
    services.msgBoxAnswers << platform::vbOK;
    f->cmdUprav.Click();
    EXPECT_TRUE(services.msgBoxes.back().text.startsWith(S("Definice s názvem"))) << "renamed to itself";
    chooseName(S("Nabídka"));
    services.inputAnswers << S("Poptávka");
    f->cmdUprav.Click();
    EXPECT_EQ(f->com.Text(), S("Poptávka"));
    EXPECT_EQ(f->txt.Text(), QStringLiteral("text")) << "the body goes with the new name";

    // The only text deleted comes back as the basic one.
    menu("mnuZrusit");
    services.msgBoxAnswers << platform::vbYes << platform::vbYes;
    f->cmdUprav.Click();
    chooseName(QString(50, QLatin1Char('y')));
    f->cmdUprav.Click();
    ASSERT_EQ(f->com.ListCount(), 1);
    EXPECT_EQ(f->com.Text(), S("Základní definice"));
}

TEST_F(TextBlocksTest, BlocksAndEdits)
{
    addText(1, "A", "alfa", "Vydaná faktura - text faktury s daní");
    addText(1, "B", "beta", "");
    addText(2, "A", "english", "");
    addText(3, "C", "deutsch", "");
    openTexts();
    EXPECT_EQ(f->cmbDefaultBlok.Text(), S("Vydaná faktura - text faktury s daní"));

    // One text per block.
    chooseName(QStringLiteral("B"));
    services.msgBoxAnswers << platform::vbOK;
    chooseBlock(S("Vydaná faktura - text faktury s daní"));
    EXPECT_EQ(services.msgBoxes.back().text, S("K tomuto oddílu je již přiřazena definice:\r\nA"));
    EXPECT_EQ(f->cmbDefaultBlok.ListIndex(), 0);

    // Edits are kept while switching texts.
    f->txt.setText(QStringLiteral("beta 2"));
    chooseBlock(S("Vydaná faktura - text zápatí faktury"));
    chooseName(QStringLiteral("A"));
    chooseName(QStringLiteral("B"));
    EXPECT_EQ(f->txt.Text(), QStringLiteral("beta 2"));
    EXPECT_EQ(f->cmbDefaultBlok.Text(), S("Vydaná faktura - text zápatí faktury"));

    // "Uložit" stays on the text and leaves nothing unsaved.
    script.on<SaveBox>([](SaveBox &b) { b.cmd.setValue(true); });
    f->cmdSave.Click();
    EXPECT_EQ(f->com.Text(), QStringLiteral("B"));
    EXPECT_FALSE(f->bChanged);
    EXPECT_EQ(stored(1), S("A|alfa|Vydaná faktura - text faktury s daní\nB|beta 2|Vydaná faktura - text zápatí faktury"));
    EXPECT_EQ(stored(2), QStringLiteral("A|english|"));
    EXPECT_EQ(stored(3), QStringLiteral("C|deutsch|"));
}

TEST_F(TextBlocksTest, TheBlockIsStoredInCzechWhateverTheLanguage)
{
    modMain::gUiTexts = std::make_unique<modMain::TextDictionary>();
    modMain::gUiTexts->add(S("Vydaná faktura - text zápatí faktury"), QStringLiteral("Invoice - footer"));
    addText(2, "Footer", "f", "");
    modMain::gDocLanguage = QStringLiteral("2");
    openTexts();
    chooseBlock(QStringLiteral("Invoice - footer"));
    f->cmdOK.Click();
    ASSERT_TRUE(f->isUnloaded());
    EXPECT_EQ(stored(2), S("Footer|f|Vydaná faktura - text zápatí faktury"));

    modMain::gUiTexts.reset();
    openTexts();
    EXPECT_EQ(f->cmbDefaultBlok.Text(), S("Vydaná faktura - text zápatí faktury")) << "found again in Czech";
}

TEST_F(TextBlocksTest, AFailedSaveKeepsEverything)
{
    addText(1, "A", "alfa", "");
    openTexts();
    f->txt.setText(QStringLiteral("alfa 2"));
    // Two names the stored key cannot tell apart.
    exec(QStringLiteral("Insert into tmp_DefiniceTextu_jana (Jazyk, Nazev, Popis, DefaultBlok) values (1, 'a', 'x', '')"));
    services.msgBoxAnswers << platform::vbOK;
    f->cmdOK.Click();
    EXPECT_TRUE(services.msgBoxes.back().text.startsWith(S("Chyba při ukládání údajů\r\n")));
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_TRUE(f->bChanged);
    EXPECT_EQ(stored(1), QStringLiteral("A|alfa|"));
}

namespace {

class EmailTextsTest : public mainwintest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        vatPayer = modMain::gVatPayer;
    }
    void TearDown() override
    {
        modMain::gVatPayer = vatPayer;
        if (f && !f->isUnloaded()) {
            f->bChanged = false;
            f->Unload();
        }
        DoEvents();
        MainWindowTest::TearDown();
    }
    void openEmails()
    {
        f = new frmNastavUpominky;
        f->Load();
    }
    void choose(const QString &name)
    {
        for (int i = 0; i < f->comUpominka.ListCount(); ++i)
            if (f->comUpominka.List(i) == name)
                f->comUpominka.setListIndex(i);
    }
    QString row(const QString &name)
    {
        return cell(QStringLiteral("select iif(Priloha,1,0) & '|' & iif(Adresa,1,0) & '|' & iif(Polozky,1,0) & '|' & Pol1 & '|' & Pol2 & '|' & Pol3 & '|' & "
                                   "Pol4 & '|' & Pol1popis & '|' & Pol2popis & '|' & Pol3popis & '|' & Pol4popis & '|' & "
                                   "Subjekt & '|' & Hlava & '|' & Pata from S_Upominky where Nazev=") +
                    modMain::ToSqlLiteral(platform::Variant(name)));
    }

    QPointer<frmNastavUpominky> f;
    ModalScript script;
    bool vatPayer = false;
};

} // namespace

TEST_F(EmailTextsTest, NewDefinitionsAndTheBasicOne)
{
    for (bool payer : {true, false}) {
        modMain::gVatPayer = payer;
        exec(QStringLiteral("Delete * from S_Upominky"));
        openEmails();
        ASSERT_EQ(f->comUpominka.ListCount(), 1);
        EXPECT_EQ(f->comUpominka.Text(), S("Základní definice"));
        EXPECT_EQ(f->comPol2.Text(), payer ? S("Částka s daní") : S("Částka"));
        EXPECT_FALSE(f->bChanged);
        EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Upominky")), QStringLiteral("0")) << "stored only when saved";
        f->cmdOK.Click();
        ASSERT_TRUE(f->isUnloaded());
        EXPECT_EQ(row(S("Základní definice")),
                  payer ? S("1|1|1|2|3|1002|14|Faktura|Částka s daní|Zbývá uhradit|Splatnost|||")
                        : S("1|1|1|2|3|1002|14|Faktura|Částka|Zbývá uhradit|Splatnost|||"));
    }
}

TEST_F(EmailTextsTest, EditsOfTwoDefinitionsSavedTogether)
{
    exec(QStringLiteral("Insert into S_Upominky (Nazev, Pol1, Pol2, Pol3, Pol4) values ('A', 2, 3, 1002, 14)"));
    exec(QStringLiteral("Insert into S_Upominky (Nazev) values ('B')"));
    modMain::gVatPayer = true;
    openEmails();
    EXPECT_EQ(f->chkAdr.Value(), vbUnchecked) << "a Null loads unticked";
    EXPECT_TRUE(f->txtHlava.Text().isEmpty());
    EXPECT_FALSE(f->comPol1.Enabled()) << "no items listed";
    f->txtSubjekt.setText(QStringLiteral("Upomínka\tč.\r\n1"));
    f->txtHlava.setText(QStringLiteral("Vážení,\r\n\tzasíláme"));
    f->comPol4.setListIndex(-1);
    EXPECT_TRUE(f->bChanged);
    choose(QStringLiteral("B"));
    EXPECT_TRUE(f->txtSubjekt.Text().isEmpty());
    f->chkPDF.setValue(vbChecked);
    f->txtPata.setText(QStringLiteral("S pozdravem"));
    script.on<SaveBox>([](SaveBox &b) { b.cmd.setValue(true); });
    f->cmdSave.Click();
    EXPECT_EQ(f->comUpominka.Text(), QStringLiteral("B"));
    EXPECT_FALSE(f->bChanged);
    EXPECT_EQ(row(QStringLiteral("A")),
              S("0|0|0|2|3|1002|999|Faktura|Částka s daní|Zbývá uhradit||Upomínka č.1|Vážení,\r\n\tzasíláme|"));
    EXPECT_TRUE(row(QStringLiteral("B")).startsWith(QStringLiteral("1|0|0|"))) << row(QStringLiteral("B")).toStdString();
    EXPECT_TRUE(row(QStringLiteral("B")).endsWith(QStringLiteral("|S pozdravem")));

    // The subject takes at most its column's 50 characters.
    f->txtSubjekt.setText(QString(60, QLatin1Char('s')));
    EXPECT_EQ(f->txtSubjekt.Text().size(), 50);
}

TEST_F(EmailTextsTest, TheLastDefinitionDeletedComesBack)
{
    exec(QStringLiteral("Insert into S_Upominky (Nazev, Subjekt) values ('Jediná', 'x')"));
    openEmails();
    script.onPopup(QStringLiteral("mnuUpravy"), QStringLiteral("mnuZrusit"));
    services.msgBoxAnswers << platform::vbYes;
    f->cmdUprav.Click();
    EXPECT_EQ(services.msgBoxes.back().text, S("Zrušit definici 'Jediná' ?"));
    ASSERT_EQ(f->comUpominka.ListCount(), 1);
    EXPECT_EQ(f->comUpominka.Text(), S("Základní definice"));
    EXPECT_TRUE(f->txtSubjekt.Text().isEmpty());
    EXPECT_TRUE(f->bChanged);

    script.onPopup(QStringLiteral("mnuUpravy"), QStringLiteral("mnuNova"));
    services.inputAnswers << S("  základní DEFINICE ");
    services.msgBoxAnswers << platform::vbOK;
    f->cmdUprav.Click();
    EXPECT_EQ(services.msgBoxes.back().text, S("Definice s názvem 'základní DEFINICE' již existuje. Zadejte jiný název."));
}
