// The payment order editor: its modes, the cell editor over the lines, the lines from
// the invoice picker and by hand, the save through the window, and the ABO export.
#include "cash_fixture.h"

#include "cashbank/frmPrikazyAkt.h"
#include "common/frmInputBox.h"
#include "lookup/frmDoFCis.h"

#include "platform/core/qttranslation.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/modaldriver.h"

#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace platform::forms;

namespace {

class PaymentEditorTest : public cashtest::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        exec("insert into F_Majitel1 (Mena) values ('Kč')");
        exec("insert into F_MajitelUcty (Jazyk, Popis, PredUcet, Ucet, KodB, KlientAbo) values (1, 'Hlavní', '19', "
             "'2000145399', '0800', 'KLIENT')");
        exec("insert into F_PrikazA (Inter, PredUcet, Ucet, KodB, Banka, Kc, DNaKdy, Pozn) values (5, '19', '2000145399', "
             "'0800', 'ČS', 30, #12/20/2026#, 'Prosinec')");
        const char *lines[] = {"5, 1, '', '123', '0100', 10, '308', '11', '', 'Alfa', 'F1', 'zpráva', 0",
                               "5, 2, '', '35', '0100', 20, '0', '12', '', 'Beta', 'F2', '', 0"};
        for (const char *l : lines)
            exec(QStringLiteral("insert into F_PrikazB (Inter, Radek, PredUcet, Ucet, KodB, Kc, KS, VS, SS, ICO, Dof, Pozn, "
                                "InterDof) values (%1)")
                     .arg(QString::fromUtf8(l)));
        frmPrikazyAkt::shiftHeld = [] { return false; };
    }
    void TearDown() override
    {
        for (auto &w : editors)
            if (w && !w->isUnloaded()) {
                w->bChanged = false;
                w->Unload();
            }
        if (frmDoFCis *p = &frmDoFCis::instance(); !p->isUnloaded())
            p->Unload();
        DoEvents();
        frmPrikazyAkt::shiftHeld = nullptr;
        CashTest::TearDown();
    }
    frmPrikazyAkt &open(quint8 mode, qint32 inter = 5)
    {
        QPointer<frmPrikazyAkt> f = new frmPrikazyAkt;
        f->Aktualizace(inter);
        f->setFunkce(mode);
        f->setMdiChild(false);
        f->Load();
        editors.push_back(f);
        return *f;
    }
    static QStringList row(frmPrikazyAkt &f, int r)
    {
        QStringList c;
        for (int i = 0; i < 13; ++i)
            c << f.flg.TextMatrix(r, i);
        return c;
    }
    // Types into the current cell and leaves it with Enter.
    static void type(frmPrikazyAkt &f, const QString &text, int firstKey = 32)
    {
        int key = firstKey;
        f.flg.KeyPress(key);
        ASSERT_TRUE(f.txtedit.Visible());
        f.txtedit.setText(text);
        int enter = vbKeyReturn;
        f.txtedit.KeyDown(enter, 0);
    }
    void answer(int a) { services().msgBoxAnswers.enqueue(a); }
    QString lastMessage() const { return messages().isEmpty() ? QString() : messages().back(); }

    std::vector<QPointer<frmPrikazyAkt>> editors;
    ModalScript script;
};

TEST_F(PaymentEditorTest, CaptionsButtonsAndFieldsByMode)
{
    frmPrikazyAkt &n = open(frmPrikazyAkt::New, 0);
    EXPECT_EQ(n.Caption(), "Navádění příkazu k úhradě");
    EXPECT_EQ(n.nInter, 10);
    EXPECT_EQ(n.lblKc.Caption(), "0.00");
    EXPECT_EQ(n.lblDomMena.Caption(), "Kč");
    EXPECT_EQ(n.flg.Rows(), 1);

    frmPrikazyAkt &u = open(frmPrikazyAkt::Update);
    EXPECT_EQ(u.Caption(), "Aktualizace příkazu k úhradě");
    EXPECT_EQ(u.txtDUhrady.Text(), "20.12.2026");
    EXPECT_EQ(u.txtUstav.Text(), "ČS");
    EXPECT_EQ(u.lblKc.Caption(), "30,00");
    EXPECT_EQ(row(u, 1), (QStringList{"", "123", "0100", "10,00", "308", "11", "", "Alfa", "F1", "zpráva", "5", "1", "0"}));
    EXPECT_EQ(u.nLastLine, 2);
    EXPECT_FALSE(u.bChanged);
    EXPECT_TRUE(u.cmdOK.Visible());

    frmPrikazyAkt &v = open(frmPrikazyAkt::View);
    EXPECT_EQ(v.Caption(), "Prohlížení příkazu k úhradě");
    for (CommandButton *b : {&v.cmdUcetM, &v.cmdAdd, &v.cmdAddDF, &v.cmdDel, &v.cmdUlozit, &v.cmdOK})
        EXPECT_FALSE(b->Visible());
    EXPECT_TRUE(v.cmdTisk.Visible() && v.cmdExport.Visible() && v.cmdKonec.Visible());
    EXPECT_TRUE(v.txtU.Locked());
    // No cell editor in view: neither a letter nor a double click opens it.
    v.flg.setRow(1);
    v.flg.setCol(1);
    int key = 'a';
    v.flg.KeyPress(key);
    v.cellEditor().StartEdit(32, false);
    EXPECT_FALSE(v.txtedit.Visible());
}

TEST_F(PaymentEditorTest, AnOrderDeletedMeanwhileIsToldAndTheWindowCloses)
{
    answer(platform::vbOK);
    frmPrikazyAkt &f = open(frmPrikazyAkt::Update, 77);
    EXPECT_EQ(lastMessage(), "Příkaz již neexistuje.");
    EXPECT_TRUE(f.tmrUnload.Enabled());
    QPointer<frmPrikazyAkt> p = &f;
    f.tmrUnload_Timer();
    DoEvents();
    EXPECT_TRUE(!p || p->isUnloaded());
}

TEST_F(PaymentEditorTest, TheCellEditorOpensCommitsAndMovesOverVisibleCells)
{
    frmPrikazyAkt &f = open(frmPrikazyAkt::Update);
    f.flg.setRow(1);
    f.flg.setCol(7);
    // A letter opens the editor with the letter alone; Enter on the hidden-column edge.
    int key = 'X';
    f.flg.KeyPress(key);
    EXPECT_EQ(f.txtedit.Text(), "X");
    EXPECT_EQ(f.txtedit.MaxLength(), 14);
    int esc = vbKeyEscape;
    f.txtedit.KeyDown(esc, 0);
    EXPECT_EQ(f.flg.TextMatrix(1, 7), "Alfa");
    f.flg.setCol(0);
    f.cellEditor().StartEdit(32, false);
    EXPECT_EQ(f.txtedit.MaxLength(), 6);
    f.txtedit.setVisible(false);
    f.flg.setCol(8);
    f.cellEditor().StartEdit(32, false);
    EXPECT_EQ(f.txtedit.MaxLength(), 20);
    f.txtedit.setVisible(false);

    // Enter at column 9 goes to column 0 of the next visible line, past a deleted one.
    f.cmdAdd_Click();
    f.flg.setRow(2);
    f.DeleteCurrentLine();
    f.flg.setRow(1);
    f.flg.setCol(9);
    type(f, "nová zpráva");
    EXPECT_EQ(f.flg.TextMatrix(1, 9), "nová zpráva");
    EXPECT_EQ(f.flg.Row(), 3);
    EXPECT_EQ(f.flg.Col(), 0);
    // On the last line Enter stays.
    f.flg.setCol(9);
    type(f, "x");
    EXPECT_EQ(f.flg.Row(), 3);
    EXPECT_EQ(f.flg.Col(), 9);
    EXPECT_TRUE(f.bChanged);
}

TEST_F(PaymentEditorTest, CommittedValuesAmountsSymbolsAndTheAccountQuestion)
{
    frmPrikazyAkt &f = open(frmPrikazyAkt::Update);
    f.flg.setRow(1);
    f.flg.setCol(3);
    type(f, "1 234,5");
    EXPECT_EQ(f.flg.TextMatrix(1, 3), "1234,50");
    EXPECT_EQ(f.lblKc.Caption(), "1254,50");
    f.flg.setCol(3);
    type(f, "abc");
    EXPECT_EQ(f.flg.TextMatrix(1, 3), "0,00");
    f.flg.setCol(4);
    type(f, "0308");
    EXPECT_EQ(f.flg.TextMatrix(1, 4), "308");
    f.flg.setCol(4);
    type(f, "");
    EXPECT_EQ(f.flg.TextMatrix(1, 4), "0");

    // A wrong account: No keeps the old one and the cell; Yes keeps the typed one.
    f.flg.setCol(1);
    answer(platform::vbNo);
    type(f, "124");
    EXPECT_EQ(lastMessage(), "Špatně zadaný účet. Pokračovat?");
    EXPECT_EQ(f.flg.TextMatrix(1, 1), "123");
    EXPECT_EQ(f.flg.Col(), 1);
    answer(platform::vbYes);
    type(f, "124");
    EXPECT_EQ(f.flg.TextMatrix(1, 1), "124");
    EXPECT_EQ(f.flg.Col(), 1);  // the question's Enter stays
    EXPECT_FALSE(f.cmdUcetF.Visible());
}

TEST_F(PaymentEditorTest, LinesByHandFromAnInvoiceAndDeleted)
{
    exec("insert into F_Organ (ICO, Nazev, PredUcet, Ucet, KodB, Archiv) values ('111', 'Dodavatel s dlouhým názvem', "
         "'19', '123', '0100', False)");
    exec("insert into F_VyfA (Inter, Smer, Rok, Faktura, Kc, KcDan, ZalohaKc, Zaplaceno, Prikaz, DSplat, ICO, Nazev, KS, VS, "
         "SS, Pozn) values (50, 'P', 2026, 'FP50', 500, 0, 0, 100, False, #12/30/2026#, '111', 'Dodavatel s dlouhým názvem', "
         "'0308', '0012345', '', 'za zboží')");
    frmPrikazyAkt &f = open(frmPrikazyAkt::Update);
    // Line 2 deleted: a new line gets number 3 all the same.
    f.flg.setRow(2);
    answer(platform::vbYes);
    f.cmdDel_Click();
    EXPECT_EQ(messages().back(), "Zrušit řádek -35/0100  ?");
    EXPECT_EQ(f.flg.RowHeight(2), 0);
    EXPECT_EQ(f.flg.Row(), 1);
    EXPECT_EQ(f.lblKc.Caption(), "10,00");
    f.cmdAdd_Click();
    EXPECT_EQ(row(f, 3), (QStringList{"", "", "", "0,00", "", "", "", "", "", "", "5", "3", "0"}));
    EXPECT_EQ(f.flg.Col(), 0);

    script.once("frmDoFCis", [](Form &p) {
        auto &d = static_cast<frmDoFCis &>(p);
        ASSERT_GT(d.flgGrid.Rows(), 1);
        d.flgGrid.setRow(1);
        d.cmdAdd_Click();
    });
    f.cmdAddDF_Click();
    EXPECT_EQ(row(f, 4), (QStringList{"19", "123", "0100", "400,00", "308", "12345", "0", "Dodavatel s dl", "FP50",
                                      "za zboží", "5", "4", "50"}));
    EXPECT_EQ(f.lblKc.Caption(), "410,00");

    // Its line deleted, the invoice is offered to this window again.
    f.flg.setRow(4);
    answer(platform::vbYes);
    f.cmdDel_Click();
    bool offered = false;
    script.once("frmDoFCis", [&](Form &p) {
        auto &d = static_cast<frmDoFCis &>(p);
        for (int r = 1; r < d.flgGrid.Rows(); ++r)
            offered = offered || (d.flgGrid.TextMatrix(r, 17) == "50" && d.flgGrid.RowHeight(r) > 0);
        d.cmdEnd.Click();
    });
    f.cmdAddDF_Click();
    EXPECT_TRUE(offered);

    // Deleting every line leaves the caption row current; then the delete only beeps.
    for (int r : {1, 3}) {
        f.flg.setRow(r);
        answer(platform::vbYes);
        f.cmdDel_Click();
    }
    EXPECT_EQ(f.flg.Row(), 0);
    const auto asked = messages().size();
    f.cmdDel_Click();
    EXPECT_EQ(messages().size(), asked);
}

TEST_F(PaymentEditorTest, SaveThroughTheWindow)
{
    frmPrikazyAkt &f = open(frmPrikazyAkt::New, 0);
    f.txtPozn.setText(QStringLiteral("Leden"));
    f.cmdAdd_Click();
    f.flg.setCol(3);
    type(f, "7,25");
    ASSERT_TRUE(f.SavePaymentOrder());
    EXPECT_EQ(f.Funkce(), frmPrikazyAkt::Update);
    EXPECT_FALSE(f.bChanged);
    f.txtPozn.setText(QStringLiteral("Únor"));
    ASSERT_TRUE(f.SavePaymentOrder());
    EXPECT_EQ(value("select count(*) & ' ' & max(Pozn) & ' ' & max(Kc) from F_PrikazA where Inter=10"), "1 Únor 7,25");
    EXPECT_EQ(value("select count(*) from S_Aktualizace where Inter=10"), "2");

    // A failure keeps the mode, the changes and the window.
    raw("create trigger t before update on F_PrikazA begin select raise(abort, 'ne'); end");
    f.txtPozn.setText(QStringLiteral("Březen"));
    answer(platform::vbOK);
    f.cmdOK_Click();
    EXPECT_TRUE(lastMessage().startsWith("Při ukládání údajů došlo k chybě."));
    EXPECT_FALSE(f.isUnloaded());
    EXPECT_TRUE(f.bChanged);
    raw("drop trigger t");
}

// ---- the export ----

class PaymentExportTest : public PaymentEditorTest {
protected:
    // The file dialog answers with a folder and a name (empty ones: cancelled).
    void fileAnswer(const QString &folder, const QString &name)
    {
        script.once("frmInputBox", [folder, name](Form &b) {
            auto &box = static_cast<frmInputBox &>(b);
            box.txtSouborUmisteni.setText(folder);
            box.txtSouborNazev.setText(name);
            box.Hide();
        });
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
};

TEST_F(PaymentExportTest, CancelOverwriteRefusalNewFolderAndUnwritableFolder)
{
    frmPrikazyAkt &f = open(frmPrikazyAkt::Update);
    const QString dir = folder().path() + QStringLiteral("/abo/");
    const QString path = dir + QStringLiteral("p.abo");

    // Cancelled: nothing.
    fileAnswer({}, {});
    f.cmdExport_Click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir));

    // A new folder is made and the file written there.
    fileAnswer(dir, QStringLiteral("p.abo"));
    answer(platform::vbOK);
    f.cmdExport_Click();
    EXPECT_EQ(lastMessage(), "Export příkazu proveden do souboru " + path);
    const QByteArray written = read(path);
    EXPECT_TRUE(written.startsWith("UHL1161226KLIENT")) << written.constData();
    EXPECT_TRUE(written.endsWith("3 +\r\n5 +\r\n"));

    // An existing file: No asks again, Yes replaces it.
    QFile::remove(path);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    fileAnswer(dir, QStringLiteral("p.abo"));
    fileAnswer({}, {});
    answer(platform::vbNo);
    f.cmdExport_Click();
    EXPECT_EQ(lastMessage(), "Soubor již existuje. Přepsat?");
    EXPECT_EQ(read(path), "old");

    // A refusal keeps the file it was to replace.
    exec("update F_PrikazB set Kc=0 where Radek=2");
    fileAnswer(dir, QStringLiteral("p.abo"));
    answer(platform::vbYes);
    answer(platform::vbOK);
    f.cmdExport_Click();
    EXPECT_EQ(lastMessage(), "Částka na řádku 2 není správná. Nelze pokračovat.");
    EXPECT_EQ(read(path), "old");
    exec("update F_PrikazB set Kc=20 where Radek=2");
    fileAnswer(dir, QStringLiteral("p.abo"));
    answer(platform::vbYes);
    answer(platform::vbOK);
    f.cmdExport_Click();
    EXPECT_EQ(read(path), written);

    // A folder that cannot be written: told with the system's text, nothing left.
    const QString locked = folder().path() + QStringLiteral("/ro/");
    {
        const testsupport::ReadOnlyFolder readOnly(locked);
        if (QFileInfo(locked).isWritable())
            GTEST_SKIP() << "the folder stays writable: " << readOnly.why().toStdString();
        fileAnswer(locked, QStringLiteral("p.abo"));
        answer(platform::vbOK);
        f.cmdExport_Click();
    }
    EXPECT_TRUE(lastMessage().startsWith("Soubor nelze zapsat: " + locked + "p.abo\r\n")) << lastMessage().toStdString();
    EXPECT_TRUE(QDir(locked).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A disk that fills up part-way through the file (a real file system with that little
// room): told with the system's reason, in Czech as the program's Qt translation gives it,
// and the file it was to replace stays, with no half copy beside it.
TEST_F(PaymentExportTest, AFullDiskIsToldWithItsReasonAndTheOldFileStays)
{
    for (int line = 3; line <= 150; ++line)
        exec(QStringLiteral("insert into F_PrikazB (Inter, Radek, PredUcet, Ucet, KodB, Kc, KS, VS, SS, ICO, Dof, Pozn, "
                            "InterDof) values (5, %1, '', '123', '0100', 10, '308', '%1', '', 'Alfa', 'F1', 'zpráva', 0)")
                 .arg(line));
    const QString dir = folder().path() + QStringLiteral("/full/");
    const QString path = dir + QStringLiteral("p.abo");
    testsupport::SmallDisk disk(dir);
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system: " << disk.why().toStdString();
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    }
    ASSERT_TRUE(disk.leaveRoom(4096));
    ASSERT_TRUE(platform::installQtTranslation(QStringLiteral("cs")));
    frmPrikazyAkt &f = open(frmPrikazyAkt::Update);
    fileAnswer(dir, QStringLiteral("p.abo"));
    answer(platform::vbYes);
    answer(platform::vbOK);
    f.cmdExport_Click();
    platform::installQtTranslation(QString());
    EXPECT_EQ(lastMessage(), "Soubor nelze zapsat: " + path + "\r\nNa zařízení není žádný volný úložný prostor");
    EXPECT_EQ(read(path), "old");
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("p.abo")});
}

// Stored texts with line breaks and a payment-shaped record: the file keeps its records and
// the user is told what was replaced; a symbol that is not digits refuses the export.
TEST_F(PaymentExportTest, StoredTextsCannotAddRecords)
{
    exec("update F_MajitelUcty set KlientAbo='KL\r\n5 +'");
    exec("update F_PrikazB set Pozn='Faktura\r\n0000000666 99999900 0000000001 01000308 0000000000 \r\n' where Radek=1");
    frmPrikazyAkt &f = open(frmPrikazyAkt::Update);
    const QString dir = folder().path() + QStringLiteral("/abo/");
    const QString path = dir + QStringLiteral("p.abo");
    fileAnswer(dir, QStringLiteral("p.abo"));
    answer(platform::vbOK);
    f.cmdExport_Click();
    EXPECT_EQ(lastMessage(), "Export příkazu proveden do souboru " + path +
                                 "\r\nKonce řádků a řídicí znaky, které soubor ABO nenese, byly nahrazeny mezerou: "
                                 "název klienta ABO, poznámka na řádku 1.");
    const QList<QByteArray> records = read(path).split('\n');
    ASSERT_EQ(records.size(), 8) << read(path).constData();
    EXPECT_TRUE(records[0].startsWith("UHL1161226KL 5 +              1234567890"));
    EXPECT_EQ(records[3], "0000000123 1000 0000000011 01000308 0000000000 AV:Faktura 0000000666 99999900 0000000|"
                          "001 01000308 0000000000||\r");
    EXPECT_EQ(records[5], "3 +\r");

    exec("update F_PrikazB set VS='11\r\n5 +' where Radek=2");
    fileAnswer(dir, QStringLiteral("p2.abo"));
    answer(platform::vbOK);
    f.cmdExport_Click();
    EXPECT_EQ(lastMessage(), "Variabilní symbol „11 5 +“ na řádku 2 není správný. Nelze pokračovat.");
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("p2.abo")));
}

TEST_F(PaymentExportTest, AChangedOrderAndThePastDueDateAreAskedAbout)
{
    frmPrikazyAkt &f = open(frmPrikazyAkt::Update);
    f.txtPozn.setText(QStringLiteral("jiný"));
    answer(platform::vbOK);
    f.cmdExport_Click();
    EXPECT_EQ(lastMessage(), "Údaje příkazu byly změněny. Uložte změny a tisk opakujte.");
    f.bChanged = false;
    f.txtDUhrady.setText(QStringLiteral("15.12.2026"));
    f.bChanged = false;
    answer(platform::vbNo);
    f.cmdExport_Click();
    EXPECT_EQ(lastMessage(), "Pozor! Datum úhrady je nižší než dnešní datum. Pokračovat?");
    f.txtDUhrady.setText(QString());
    f.bChanged = false;
    answer(platform::vbNo);
    f.cmdTisk_Click();
    EXPECT_EQ(lastMessage(), "Pozor! Datum úhrady není vyplněno. Pokračovat?");
}

} // namespace
