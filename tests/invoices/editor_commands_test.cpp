#include "invoice_fixture.h"

#include "common/frmQuickHelp.h"
#include "common/waitwindows.h"
#include "platform/core/services.h"
#include "platform/forms/forms.h"
#include "platform/forms/modaldriver.h"

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace platform::forms;
using invoiceRecord::PrintDateCheck;

TEST(InvoicePrintDates, IssueDateAndTaxPointChecks)
{
    struct Case {
        const char *issued, *taxPoint;
        bool checked;
        PrintDateCheck expected;
    } cases[] = {
        {"20.01.2026", "05.01.2026", true, PrintDateCheck::Fine},               // exactly 15 days
        {"20.01.2026", "04.01.2026", true, PrintDateCheck::TaxPointEarly},      // 16 days: warned, printed
        {"20.01.2026", "", true, PrintDateCheck::TaxPointEarly},                // no tax point
        {"20.01.2026", "21.01.2026", true, PrintDateCheck::TaxPointAfterIssue}, // stops
        {"20.01.2026", "21.01.2026", false, PrintDateCheck::Fine},              // an advance: no tax-point check
        {"  ", "21.01.2026", false, PrintDateCheck::NoIssueDate},
        {"01.02.2026", "32.01.2026", true, PrintDateCheck::Fine},               // day 32 rolls into 1 February
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.issued) + " / " + c.taxPoint);
        EXPECT_EQ(invoiceRecord::checkPrintDates(QString::fromLatin1(c.issued), QString::fromLatin1(c.taxPoint), c.checked),
                  c.expected);
    }
    EXPECT_EQ(invoiceRecord::positionalDate(QStringLiteral("10.13.2025")), QDate(2026, 1, 10));
}

namespace {

class EditorCommandsTest : public invoicetest::InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        modMain::gDocLanguage = QStringLiteral("1");
        exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2) values ('dan', 1, '21', '', '2024')"));
        exec(QStringLiteral("update S_Param set Inter=100"));
        script.on<SaveBox>([](SaveBox &b) { b.cmd.setValue(true); });
    }
    ModalScript script;
};

} // namespace

TEST_F(EditorCommandsTest, SaveAndNewStartsTheNextInvoice)
{
    const char *const texts[] = {"('1', 'A', 'první', 'Vydaná faktura - průvodní text')",
                                 "('1', 'B', 'druhý', 'Vydaná faktura - průvodní text')",
                                 "('1', 'C', 'konec', 'Vydaná faktura - konečný text')",
                                 "('2', 'D', 'jiná firma', 'Vydaná faktura - nakládka')"};
    for (const char *t : texts)
        exec(QStringLiteral("insert into S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) values ") + QString::fromUtf8(t));
    for (const char *smer : {"V", "P"}) {
        SCOPED_TRACE(smer);
        auto f = editor(Mode::New, QString::fromLatin1(smer));
        f->nInter = smer[0] == 'V' ? 50 : 60;
        for (TextBox *t : {&f->txtFa, &f->txtPozn, &f->txtNazevOdb, &f->txtKSmlouva})
            t->setText(QStringLiteral("x"));
        f->txtSkupina(2).setText(QStringLiteral("stará"));
        f->txtDVystaveni.setText(QStringLiteral("01.03.2026"));
        f->txtDUZP.setText(QStringLiteral("01.03.2026"));
        f->txtDSplatnosti.setText(QStringLiteral("15.03.2026"));
        f->chkPrijemce.setValue(vbChecked);
        f->bChanged = true;
        f->cmdUlozitAnova_Click();
        EXPECT_EQ(value(QStringLiteral("select count(*) from F_VyfA where Inter=%1").arg(smer[0] == 'V' ? 50 : 60)),
                  QStringLiteral("1"));
        EXPECT_EQ(f->Funkce(), Mode::New);
        EXPECT_FALSE(f->bChanged);
        EXPECT_TRUE(f->bIsLoaded);
        EXPECT_GT(f->nInter, 100);
        for (TextBox *t : {&f->txtFa, &f->txtPozn, &f->txtNazevOdb, &f->txtKSmlouva})
            EXPECT_EQ(t->Text(), QString()) << t->Name().toStdString();
        EXPECT_EQ(f->chkPrijemce.Value(), vbUnchecked);
        EXPECT_EQ(f->txtKSymbol.Text(), QStringLiteral("0308"));
        EXPECT_EQ(f->txtFUhrady.Text(), QStringLiteral("Hotově"));
        EXPECT_EQ(f->txtZalKc.Text(), QStringLiteral("0.00"));
        EXPECT_EQ(f->flg.Rows(), 2);
        if (smer[0] == 'P') {
            EXPECT_EQ(f->txtDVystaveni.Text(), QStringLiteral("01.03.2026")) << "a received invoice keeps its dates";
            EXPECT_EQ(f->txtSkupina(4).Text(), QString());
        } else {
            const QDate today = platform::appClock().now().date();
            EXPECT_EQ(f->txtDVystaveni.Text(), modMain::FormatDateDMY(today));
            EXPECT_EQ(f->txtDSplatnosti.Text(), modMain::FormatDateDMY(today.addDays(f->nDueDays)));
            EXPECT_EQ(f->txtSkupina(2).Text(), QString());
            EXPECT_EQ(f->txtSkupina(4).Text(), QStringLiteral("druhý")) << "the row read last";
            EXPECT_EQ(f->txtSkupina(6).Text(), QStringLiteral("konec"));
        }
    }
}

TEST_F(EditorCommandsTest, SaveAndNewFillsTheBlocksUnderAnyProgramLanguage)
{
    // One block stored by its Czech name, one by the translation a translated program wrote.
    exec(QStringLiteral("insert into S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) values "
                        "(1, 'A', 'průvodní', 'Vydaná faktura - průvodní text')"));
    struct Case {
        const char *language, *translated;
    };
    for (const Case &c : {Case{"sk", "Vydaná faktúra - konečný text"}, Case{"en", "Issued invoice - closing text"}}) {
        SCOPED_TRACE(c.language);
        exec(QStringLiteral("delete * from S_DefiniceTextu where Nazev='B'"));
        exec(QStringLiteral("insert into S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) values (1, 'B', 'konec', '%1')")
                 .arg(QString::fromUtf8(c.translated)));
        modMain::gUiTexts = std::make_unique<modMain::TextDictionary>();
        modMain::gUiTexts->add(QStringLiteral("#aktualnijazyk"), QString::fromLatin1(c.language));
        modMain::gUiTexts->add(QStringLiteral("Vydaná faktura - průvodní text"), QStringLiteral("přeloženo jinak"));
        modMain::gUiTexts->add(QStringLiteral("Vydaná faktura - konečný text"), QString::fromUtf8(c.translated));
        auto f = editor(Mode::New, QStringLiteral("V"));
        f->nInter = c.language[0] == 's' ? 80 : 81;
        f->bChanged = true;
        f->cmdUlozitAnova_Click();
        EXPECT_EQ(f->Funkce(), Mode::New);
        EXPECT_EQ(f->txtSkupina(4).Text(), QStringLiteral("průvodní"));
        EXPECT_EQ(f->txtSkupina(6).Text(), QStringLiteral("konec"));
        f->bChanged = false;
        f->Unload();
    }
    modMain::gUiTexts.reset();
}

TEST_F(EditorCommandsTest, PrintSavesFirstAndChecksTheDates)
{
    auto f = editor(Mode::New, QStringLiteral("V"));
    f->nInter = 70;
    f->bChanged = true;
    // A save that fails (a rate not in the code list) stops the print without a word of its own.
    f->flg.setTextMatrix(1, invoiceCalc::ColDph, QStringLiteral("7"));
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->cmdTisk_Click();
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_VyfA where Inter=70")), QStringLiteral("0"));

    // Stored and numbered, the tax point after the issue: the tone and the stop, no copy of the lines.
    f->flg.setTextMatrix(1, invoiceCalc::ColDph, QStringLiteral("21"));
    f->txtFa.setText(QStringLiteral("FV1"));
    f->txtDVystaveni.setText(QStringLiteral("10.03.2026"));
    f->txtDUZP.setText(QStringLiteral("11.03.2026"));
    services().msgBoxes.clear();
    services().msgBoxAnswers.enqueue(platform::vbOK);
    const int tones = beeps;
    f->cmdTisk_Click();
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_VyfA where Inter=70")), QStringLiteral("1"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Datum zdanitelného plnění nemůže být vyšší než datum vystavení.")});
    EXPECT_FALSE(modMain::gDatabase->tableExists(QStringLiteral("Tmp_RBST1")));
    EXPECT_EQ(beeps, tones + 1);
}

TEST_F(EditorCommandsTest, TheFirstTipShowsOnceThoughItActivatesTheWindowAgain)
{
    modMain::SaveSettingValue(QStringLiteral("QuickHelp4"), QStringLiteral("0"));
    auto f = editor(Mode::New, QStringLiteral("V"));
    f->Show();
    const auto tip4 = testsupport::saying(frmQuickHelp::tipText(4));
    QPointer<frmQuickHelp> tip = testsupport::waitForShownWindow<frmQuickHelp>(tip4);
    ASSERT_TRUE(tip);
    tip->tmr.setEnabled(false);  // counted below, not closed by the time a loaded machine takes
    DoEvents();
    // Tips of other windows, or of earlier tests whose time has not run out, are not this one.
    int tips = 0;
    for (Form *w : Form::loadedForms())
        if (auto *t = dynamic_cast<frmQuickHelp *>(w); t && !t->isUnloaded() && tip4(*t))
            ++tips;
    EXPECT_EQ(tips, 1);
    EXPECT_TRUE(f->IsLoaded());
    tip->Unload();
}
