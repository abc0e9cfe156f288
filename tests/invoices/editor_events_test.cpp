#include "invoice_fixture.h"

#include "platform/forms/forms.h"

#include <QTest>

using namespace platform::forms;
using namespace invoiceRecord;

namespace {

class EditorEventsTest : public invoicetest::InvoiceTest {
protected:
    // A stored issued invoice in mode 1.
    QPointer<frmFakturyAktVyf> stored(int inter = 1, const QString &smer = QStringLiteral("V"))
    {
        head(inter, QStringLiteral("Smer, TypFa, DruhFa, Dph"), QStringLiteral("'%1', 'Z', 'F', True").arg(smer));
        return editor(Mode::Update, smer, inter);
    }
    void chooseKind(frmFakturyAktVyf &f, const char *kind)
    {
        for (int i = 0; i < f.txtDruhFa.ListCount(); ++i)
            if (f.txtDruhFa.List(i) == QString::fromUtf8(kind))
                f.txtDruhFa.setListIndex(i);
    }
};

} // namespace

TEST_F(EditorEventsTest, KindDetourKeepsTheVatMode)
{
    modMain::gReverseCharge = true;
    auto f = stored();
    ASSERT_EQ(f->cmbDPH.ListIndex(), WithVat);
    chooseKind(*f, "Zálohová");
    EXPECT_FALSE(f->cmbDPH.Visible());
    EXPECT_EQ(f->cmbDPH.ListIndex(), WithoutVat);
    EXPECT_EQ(f->cmbDPH.Tag(), QStringLiteral("0"));
    EXPECT_FALSE(f->txtDUZP.Visible());
    EXPECT_TRUE(f->bChanged);
    chooseKind(*f, "Faktura");
    EXPECT_TRUE(f->cmbDPH.Visible());
    EXPECT_EQ(f->cmbDPH.ListIndex(), WithVat);
    EXPECT_TRUE(f->txtDUZP.Visible());

    chooseKind(*f, "Proforma");
    EXPECT_FALSE(f->txtDUZP.Visible());
    EXPECT_TRUE(f->cmbDPH.Visible());
    chooseKind(*f, "Opravný daň.doklad");
    EXPECT_FALSE(f->optBD.Visible());
    EXPECT_TRUE(f->chkPrepocet.Visible());
    EXPECT_FALSE(f->txtDUZP.Visible());  // left as the kind before had it

    // Reverse charge moves the note beside the code list, and back.
    f->cmbDPH.setListIndex(ReverseCharge);
    EXPECT_TRUE(f->cmbKodyPDP.Visible());
    EXPECT_EQ(f->txtPozn.Width(), 3705);
    EXPECT_EQ(f->cmbDPH.Tag(), QStringLiteral("2"));
    f->cmbDPH.setListIndex(WithoutVat);
    EXPECT_FALSE(f->cmbKodyPDP.Visible());
    EXPECT_EQ(f->txtPozn.Width(), 6525);
    EXPECT_EQ(f->txtPozn.Left(), f->txtKc.Left());
    EXPECT_EQ(beeps, 0);
}

TEST_F(EditorEventsTest, ReceivedCorrectiveDocumentIsLaidOutAsAnInvoice)
{
    auto f = stored(1, QStringLiteral("P"));
    chooseKind(*f, "Opravný daň.doklad");
    EXPECT_TRUE(f->cmbDPH.Visible());
    EXPECT_FALSE(f->optBD.Visible());
    EXPECT_TRUE(f->chkPrepocet.Visible());
    EXPECT_TRUE(f->txtDUZP.Visible());
}

TEST_F(EditorEventsTest, NonPayerIsRefusedVat)
{
    head(1, QStringLiteral("Smer, Dph"), QStringLiteral("'V', False"));
    modMain::gVatPayer = false;
    auto f = editor(Mode::Update, QStringLiteral("V"), 1);
    ASSERT_EQ(f->cmbDPH.ListIndex(), WithoutVat);
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->cmbDPH.setListIndex(WithVat);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Majitel není plátce DPH. Nelze nastavit fakturu s daní.")});
    EXPECT_EQ(services().msgBoxes[0].title, f->Caption());
    EXPECT_EQ(f->cmbDPH.ListIndex(), WithoutVat);
    EXPECT_EQ(f->cmbDPH.Tag(), QStringLiteral("1"));
}

TEST_F(EditorEventsTest, RememberedReverseChargeWithoutItsEntryIsAppended)
{
    auto f = stored();
    ASSERT_EQ(f->cmbDPH.ListCount(), 2);
    f->cmbDPH.setTag(QStringLiteral("2"));
    chooseKind(*f, "Storno");
    EXPECT_EQ(f->cmbDPH.ListCount(), 3);
    EXPECT_EQ(f->cmbDPH.ListIndex(), ReverseCharge);
    EXPECT_EQ(f->cmbKodyPDP.ItemData(f->cmbKodyPDP.ListIndex()), 4);
    EXPECT_TRUE(f->cmbKodyPDP.Visible());
}

TEST_F(EditorEventsTest, ChangeMarksAndTheNumberRule)
{
    auto f = stored();
    for (TextBox *t : {&f->txtBaleni, &f->txtSkup, &f->txtSleva, &f->txtAKDenTyp2Datum, &f->txtSkupina(4)}) {
        f->bChanged = false;
        t->setText(t->Text() + QStringLiteral("x"));
        EXPECT_TRUE(f->bChanged) << t->Name().toStdString();
    }
    f->bChanged = false;
    f->txtFUhrady.setText(QStringLiteral("Dobírka"));
    EXPECT_TRUE(f->bChanged);

    f->bChanged = false;
    f->txtFa.setText(QStringLiteral("2026002"));
    EXPECT_TRUE(f->bChanged);
    modMain::gSeriesNumbering[0] = true;
    f->bChanged = false;
    f->txtFa.setText(QStringLiteral("2026003"));
    EXPECT_FALSE(f->bChanged);  // the series writes the number
}

TEST_F(EditorEventsTest, KeyboardLocksOnlyWhatItLocked)
{
    struct Case {
        const char *name;
        quint8 mode;
        bool series;
        const char *control;
        const char *tag;
        bool lockedAfterEnter;
        bool lockedAfterKey;
    };
    const Case cases[] = {
        {"plain box", Mode::Update, false, "txtNazevOdb", "", true, false},
        {"fixed by the kind", Mode::Update, false, "txtNazevOdb", "Lock", true, true},
        {"a total stays read-only", Mode::Update, false, "txtCelkem", "", true, true},
        {"partner account stays read-only", Mode::Update, false, "txtUcetOD", "", true, true},
        {"number given at the first save", Mode::Update, true, "txtFa", "Save", true, true},
        {"number without series numbering", Mode::Update, false, "txtFa", "Save", true, false},
    };
    int inter = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        modMain::gSeriesNumbering[0] = c.series;
        head(++inter, QStringLiteral("Smer"), QStringLiteral("'V'"));
        auto f = editor(c.mode, QStringLiteral("V"), inter);
        f->Show();
        auto *box = dynamic_cast<TextBox *>(f->findControl(QString::fromLatin1(c.control)));
        ASSERT_TRUE(box);
        box->setTag(QString::fromLatin1(c.tag));
        box->SetFocus();
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        DoEvents();
        EXPECT_EQ(box->Locked(), c.lockedAfterEnter);
        EXPECT_NE(f->ActiveControl(), box);  // Enter moved on
        box->SetFocus();
        QTest::keyClick(box->focusWidget(), Qt::Key_A);
        DoEvents();
        EXPECT_EQ(box->Locked(), c.lockedAfterKey);
        f->bChanged = false;
        f->Unload();
        DoEvents();
    }
    modMain::gSeriesNumbering[0] = false;
}

TEST_F(EditorEventsTest, ComboMovesOnWithEnterAndUp)
{
    auto f = stored();
    f->Show();
    f->txtDruhFa.SetFocus();
    QTest::keyClick(f->txtDruhFa.focusWidget(), Qt::Key_Return);
    DoEvents();
    EXPECT_NE(f->ActiveControl(), &f->txtDruhFa);
    f->txtDruhFa.SetFocus();
    QTest::keyClick(f->txtDruhFa.focusWidget(), Qt::Key_Up);
    DoEvents();
    EXPECT_NE(f->ActiveControl(), &f->txtDruhFa);
}

TEST_F(EditorEventsTest, StockWarningAtTheFirstActivationOnly)
{
    stock = true;
    modMain::gStockIssueOnInvoice = true;
    head(1, QStringLiteral("Smer, TypFa, Faktura"), QStringLiteral("'V', 'K', '2026001'"));
    exec(QStringLiteral("insert into M_PohybA (Inter, PV, Faktura) values (1, 'V', '2026001')"));
    services().msgBoxAnswers.enqueue(platform::vbOK);
    auto f = editor(Mode::Update, QStringLiteral("V"), 1);
    f->Show();
    DoEvents();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Číslo faktury existuje ve skladu. Úpravy fakturovaného zboží "
                                                     "nebudou promítnuty na sklad.")});
    EXPECT_TRUE(f->IsLoaded());
    auto view = editor(Mode::View, QStringLiteral("V"), 1);
    view->Show();
    DoEvents();
    f->Show();
    DoEvents();
    EXPECT_EQ(messages().size(), 1);
    modMain::gStockIssueOnInvoice = false;
}

TEST_F(EditorEventsTest, ClosingAsksAboutChangesAndKeepsTheLockForTheOtherWindow)
{
    head(7, QStringLiteral("Smer"), QStringLiteral("'V'"));
    ASSERT_TRUE(modMain::LockRecord(QStringLiteral("VF"), 7));
    auto first = editor(Mode::Update, QStringLiteral("V"), 7);
    auto second = editor(Mode::Update, QStringLiteral("V"), 7);
    first->txtPozn.setText(QStringLiteral("změna"));
    services().msgBoxAnswers.enqueue(platform::vbNo);
    EXPECT_FALSE(first->Unload());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?")});
    services().msgBoxAnswers.enqueue(platform::vbYes);
    EXPECT_TRUE(first->Unload());
    DoEvents();
    EXPECT_EQ(value(QStringLiteral("select count(*) from S_KontInter where inter=7")), QStringLiteral("1"));
    EXPECT_TRUE(second->Unload());
    DoEvents();
    EXPECT_EQ(value(QStringLiteral("select count(*) from S_KontInter where inter=7")), QStringLiteral("0"));
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(EditorEventsTest, CloseButtonAndHistory)
{
    auto f = stored();
    ModalScript script;
    script.on(QStringLiteral("frmZobrazCis"), [](Form &picker) { picker.Hide(); });
    script.on(QStringLiteral("frmQuickHelp"), [](Form &tip) { tip.Hide(); });
    f->imgZmeny_Click();
    EXPECT_TRUE(script.opened().contains(QStringLiteral("frmZobrazCis")));
    f->cmdKonec_Click();
    DoEvents();
    EXPECT_TRUE(!f || f->isUnloaded());
}
