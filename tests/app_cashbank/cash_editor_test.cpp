#include "cash_fixture.h"

#include "rules/modMain_locks.h"
#include "lookup/frmZobrazCis.h"

using namespace platform::forms;
using Mode = frmPrijDokladAkt::CashEditMode;

namespace {

class CashEditorTest : public cashtest::CashTest {
protected:
    // What a loaded window shows, one text per state that matters.
    QStringList shown(frmPrijDokladAkt &f)
    {
        const auto yes = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
        return {f.Caption(),
                f.Smer(),
                f.txtDoklad.Text() + QLatin1Char('|') + yes(f.txtDoklad.Locked()) + yes(f.cmdVystavit.Visible()),
                f.txtDatum.Text(),
                f.txtMenaFa.Text(),
                f.txtCastka.Text() + QLatin1Char('|') + f.txtZD.Text() + QLatin1Char('|') + f.txtDan.Text(),
                yes(f.chkDph.Value() == vbChecked) + yes(f.chkDph.Enabled()) + yes(f.chkProcDph.Value() == vbChecked) +
                    yes(f.txtZD.Enabled()),
                f.txtStav.Text(),
                yes(f.txtIcDph.Visible()) + yes(f.txtDic.Visible()),
                yes(f.bChanged)};
    }
};

} // namespace

TEST_F(CashEditorTest, LoadShowsTheNewOrStoredDocument)
{
    stored(5, "Smer, Doklad, Datum, Ucel, Mena, Kc, KcDan, Dph, Storno, ICO, DIC, IcDph, Nazev, Faktura",
           "'V', 0, #3/15/2019#, ' Nájem ', 'EUR', 121, 21, True, False, '123', 'CZ123', '', 'Alfa', 'F9'");
    stored(6, "Smer, Doklad, Kc, KcDan, Dph, Storno, ICO, IcDph", "'P', 17, 100, 0, False, True, '[[3]]', 'SK1'");
    stored(7, "Smer, Doklad, Kc, KcDan, Dph, ICO, IcDph", "'P', 8, 50, 0, False, '456', 'SK2'");
    struct Case {
        const char *name;
        quint8 mode;
        const char *kind;
        int inter;
        bool payer, automatic, slovakText;
        QStringList expected;
    };
    const Case cases[] = {
        {"new receipt, VAT payer", Mode::New, "P", 0, true, false, false,
         {"Navádění příjmového dokladu", "P", "|10", "", "Kč", "|0,00|0,00", "1101", "", "01", "0"}},
        {"new expense, not a payer, numbered automatically", Mode::New, "V", 0, false, true, false,
         {"Navádění výdajového dokladu", "V", "|11", "", "Kč", "|0,00|0,00", "0000", "", "01", "0"}},
        {"stored expense opened as a receipt, no number yet", Mode::Update, "P", 5, true, true, false,
         {"Aktualizace výdajového dokladu", "V", "|11", "15.03.2019", "EUR", "121,00|100,00|21,00", "1101", "", "01", "0"}},
        {"stored expense, not a payer", Mode::Update, "V", 5, false, false, false,
         {"Aktualizace výdajového dokladu", "V", "0|10", "15.03.2019", "EUR", "121,00|0,00|0,00", "0000", "", "01", "0"}},
        {"cancelled receipt without IČ, numbered", Mode::Update, "P", 6, true, true, false,
         {"Aktualizace příjmového dokladu", "P", "17|10", "", "", "100,00|0,00|0,00", "0100", "Storno", "00", "0"}},
        {"Slovak: the IČ DPH field", Mode::Update, "P", 7, true, false, true,
         {"Aktualizace příjmového dokladu", "P", "8|10", "", "", "50,00|0,00|0,00", "0100", "", "11", "0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        modMain::gVatPayer = c.payer;
        modMain::gAutoNumberCashReceipts = modMain::gAutoNumberCashPayments = c.automatic;
        modMain::gUiTexts.reset();
        if (c.slovakText) {
            modMain::gUiTexts = std::make_unique<modMain::TextDictionary>();
            modMain::gUiTexts->add(QStringLiteral("#aktualnijazyk"), QStringLiteral("sk"));
        }
        auto f = editor(c.mode, QString::fromLatin1(c.kind), c.inter);
        EXPECT_EQ(shown(*f), c.expected);
        if (c.mode == Mode::New) {
            EXPECT_EQ(f->cmbProcDPH.ListCount(), 4) << "the rates of this year and the empty item";
        }
        EXPECT_EQ(f->cmbProcDPH.ListIndex(), -1);
    }
    modMain::gUiTexts.reset();
    // The Storno text and the overlay of a key without IČ.
    auto f = editor(Mode::Update, "P", 6);
    EXPECT_EQ(f->txtFaktura.Text(), "");
    EXPECT_EQ(f->txtIc.Text(), "[[3]]");
    EXPECT_FALSE(f->lblDic.Visible());
    auto g = editor(Mode::Update, "V", 5);
    EXPECT_EQ(g->txtFaktura.Text(), "F9");
    EXPECT_EQ(g->txtUcel.Text(), "Nájem");
}

TEST_F(CashEditorTest, CurrencyListAlwaysOffersTheHomeCurrency)
{
    modMain::gHomeCurrency = QStringLiteral("CZK");
    auto f = editor(Mode::New, "P");
    ASSERT_EQ(f->txtMenaFa.ListCount(), 3);
    EXPECT_EQ(f->txtMenaFa.List(0), "CZK");
    EXPECT_EQ(f->txtMenaFa.Text(), "CZK");
    stored(5, "Smer, Mena", "'P', 'USD'");
    auto g = editor(Mode::Update, "P", 5);
    EXPECT_EQ(g->txtMenaFa.Text(), "") << "a currency not in the list";
    modMain::gHomeCurrency = QStringLiteral("Kč");
}

TEST_F(CashEditorTest, KeysLockOnlyTheBoxesThatShowWhatTheProgramWrote)
{
    modMain::gAutoNumberCashReceipts = true;
    auto f = editor(Mode::New, "P");
    f->Show();
    for (TextBox *t : {&f->txtDoklad, &f->txtStav, &f->txtFaktura, &f->txtUcel}) {
        t->setLocked(t != &f->txtUcel);
        t->SetFocus();
        int key = 'A';
        f->Form_KeyDown(key, 0);
        EXPECT_EQ(t->Locked(), t != &f->txtUcel) << t->Name().toStdString();
    }
    int enter = vbKeyReturn;
    f->txtUcel.SetFocus();
    f->Form_KeyDown(enter, 0);
    EXPECT_TRUE(f->txtUcel.Locked());
}

TEST_F(CashEditorTest, VatBoxBringsBackTheStoredBaseAndVat)
{
    // A VAT document whose VAT is 0 or below shows what it stores and saves again unchanged.
    stored(5, "Smer, Kc, KcDan, Dph", "'P', 121, 21, True");
    stored(6, "Smer, Kc, KcDan, Dph", "'P', -50, -10, True");
    stored(7, "Smer, Kc, KcDan, Dph", "'P', 80, 0, True");
    struct Case {
        int inter;
        const char *base, *vat;
    };
    for (const Case &c : {Case{5, "100,00", "21,00"}, Case{6, "-40,00", "-10,00"}, Case{7, "80,00", "0,00"}}) {
        SCOPED_TRACE(c.inter);
        auto f = editor(Mode::Update, "P", c.inter);
        EXPECT_EQ(f->txtZD.Text(), c.base);
        EXPECT_EQ(f->txtDan.Text(), c.vat);
        f->chkProcDph.setValue(vbChecked);
        f->chkDph.setValue(vbUnchecked);
        EXPECT_EQ(f->txtZD.Text() + f->txtDan.Text(), "0,000,00");
        EXPECT_FALSE(f->txtZD.Enabled());
        EXPECT_EQ(f->chkProcDph.Value(), vbUnchecked);
        EXPECT_FALSE(f->chkProcDph.Enabled());
        EXPECT_TRUE(f->bChanged);
        f->chkDph.setValue(vbChecked);
        EXPECT_EQ(f->txtZD.Text(), c.base);
        EXPECT_EQ(f->txtDan.Text(), c.vat);
    }
    auto f = editor(Mode::Update, "P", 6);
    ModalScript script;
    script.on<SaveBox>([](SaveBox &b) { b.cmd.setValue(true); });
    f->bChanged = true;
    f->cmdSave_Click();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(value("select Kc & '/' & KcDan from F_PrijDoklad where Inter=6"), "-50/-10");
}

TEST_F(CashEditorTest, RateFollowsTheDateAndDerivesTheAmounts)
{
    auto f = editor(Mode::New, "P");
    f->txtDatum.setText("1.6.19");
    f->txtDatum_LostFocus();
    EXPECT_EQ(f->txtDatum.Text(), "01.06.2019");
    ASSERT_EQ(f->cmbProcDPH.ListCount(), 4);
    EXPECT_EQ(f->cmbProcDPH.List(2), "15");
    f->chkProcDph.setValue(vbChecked);
    f->txtCastka.setText("115");
    f->cmbProcDPH.setText("15");  // choosing a rate runs the amount's rule
    EXPECT_EQ(f->txtZD.Text() + "|" + f->txtDan.Text(), "100,00|15,00");
    // 21 % applies in both years and stays chosen.
    f->cmbProcDPH.setText("21");
    f->txtDatum.setText("02.02.2025");
    f->txtDatum_LostFocus();
    EXPECT_EQ(f->cmbProcDPH.Text(), "21");
    EXPECT_EQ(f->txtZD.Text() + "|" + f->txtDan.Text(), "95,04|19,96");
    // 15 % does not apply in 2025: no rate, base and VAT "0".
    f->txtDatum.setText("01.06.2019");
    f->txtDatum_LostFocus();
    f->cmbProcDPH.setText("15");
    f->txtDatum.setText("02.02.2025");
    f->txtDatum_LostFocus();
    EXPECT_EQ(f->cmbProcDPH.ListIndex(), -1);
    EXPECT_EQ(f->txtZD.Text() + "|" + f->txtDan.Text(), "0|0");
    // An unreadable date is emptied and offers this year's rates.
    f->txtDatum.setText("xx");
    f->txtDatum_LostFocus();
    EXPECT_EQ(f->txtDatum.Text(), "");
    EXPECT_EQ(f->cmbProcDPH.List(2), "12");
    // Unchecking "Počítat Dph" takes the rate away.
    f->cmbProcDPH.setText("21");
    f->chkProcDph.setValue(vbUnchecked);
    EXPECT_EQ(f->cmbProcDPH.ListIndex(), 0);
    EXPECT_FALSE(f->cmbProcDPH.Enabled());
}

TEST_F(CashEditorTest, PartnerFromTheOrganisations)
{
    exec("insert into F_Organ (ICO, DIC, IcDph, Nazev, Jmeno, Ulice, Mesto, PSC) values ('[[4]]', 'D1', '', 'Beta', 'Eva', 'U1', 'Brno', '60200')");
    exec("insert into F_Organ (ICO, DIC, IcDph, Nazev, Ulice) values ('222', 'CZ222', 'SK222', 'Gama', Null)");
    auto f = editor(Mode::New, "V");
    f->Show();
    const auto pick = [&](const char *key) {
        ModalScript script;
        QString filter;
        script.once(QStringLiteral("frmZobrazCis"), [&](Form &w) {
            auto &p = dynamic_cast<frmZobrazCis &>(w);
            p.flg.setRows(2);
            p.flg.setTextMatrix(1, 2, QString::fromUtf8(key));
            p.flg.setRow(1);
            p.Selected = true;
            p.Hide();
        });
        f->cmdIco_Click();
    };
    f->txtUlice.setText("stará");
    pick("222");
    EXPECT_EQ(f->txtIc.Text() + "|" + f->txtDic.Text() + "|" + f->txtIcDph.Text() + "|" + f->txtNazev.Text() + "|" + f->txtUlice.Text(),
              "222|CZ222|SK222|Gama|");
    EXPECT_TRUE(f->txtIcDph.Visible());
    EXPECT_DOUBLE_EQ(f->txtIc.Width(), 1970);
    EXPECT_DOUBLE_EQ(f->cmdIco.Left(), f->txtIc.Left() + 1970 - f->cmdIco.Width() - 30);
    pick("[[4]]");
    EXPECT_EQ(f->txtIc.Text() + "|" + f->txtNazev.Text() + "|" + f->txtPsc.Text(), "[[4]]|Beta|60200");
    EXPECT_FALSE(f->txtDic.Visible());
    EXPECT_FALSE(f->txtIcDph.Visible());
    EXPECT_DOUBLE_EQ(f->txtIcBezIc.Width(), 2325);
    pick("999");  // gone meanwhile: the fields stay
    EXPECT_EQ(f->txtNazev.Text(), "Beta");
    EXPECT_TRUE(f->bChanged);
}

TEST_F(CashEditorTest, ClosingAsksAboutChangesAndReleasesTheLock)
{
    stored(5, "Smer, Kc", "'V', 10");
    auto other = std::make_unique<apptest::Station>(file, QStringLiteral("PC2"), QStringLiteral("petr"));
    station->leave();
    other->registerStation();
    station->enter();
    ASSERT_TRUE(modMain::EnterFunction(QStringLiteral("VD"), QStringLiteral("5")));
    ModalScript script;
    int round = 0;
    script.on<frmPrijDokladAkt>([&](frmPrijDokladAkt &f) {
        if (++round == 1) {
            f.cmdEnd_Click();  // unchanged: nothing asked
            return;
        }
        f.txtUcel.setText("x");
        services().msgBoxAnswers << platform::vbNo << platform::vbYes;
        f.cmdEnd_Click();
        EXPECT_FALSE(f.isUnloaded());
        EXPECT_EQ(f.txtUcel.Text(), "x");
        f.cmdEnd_Click();
        EXPECT_TRUE(f.isUnloaded());
    });
    frmPrijDokladAkt::SpustForm(5, Mode::Update, "V");
    EXPECT_TRUE(messages().isEmpty());
    ASSERT_TRUE(modMain::EnterFunction(QStringLiteral("VD"), QStringLiteral("5")));
    frmPrijDokladAkt::SpustForm(5, Mode::Update, "V");
    EXPECT_EQ(messages(), QStringList(2, QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?")));
    EXPECT_EQ(services().msgBoxes[0].title, "Aktualizace výdajového dokladu");
    EXPECT_EQ(value("select Ucel from F_PrijDoklad where Inter=5"), "<null>");
    // The other station takes the lock at once, with this station alive.
    station->leave();
    EXPECT_TRUE(apptest::as(*other, [] { return modMain::EnterFunction(QStringLiteral("VD"), QStringLiteral("5")); }));
    station->enter();
    EXPECT_EQ(messages().size(), 2);
    other.reset();
}
