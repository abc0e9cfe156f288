// The second day of a new firm on the delivered data file: orders, jobs, cash
// documents, the settings, the log book and the e-mail of an invoice, driven through
// the windows as a user drives them. One row of the table per stumble a user met.

#include "mainwin_fixture.h"

#include "cashbank/frmPrijDokladAkt.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modRegistry.h"
#include "common/waitwindows.h"
#include "data/modData.h"
#include "data/modData_upgrade.h"
#include "frames/documentEditor.h"
#include "invoices/frmFakturyPreVyf.h"
#include "logbook/frmKnihaJizd.h"
#include "logbook/modKnihaJizd.h"
#include "orders/frmObjednavkyAkt.h"
#include "platform/db/dao.h"
#include "platform/forms/forms.h"
#include "platform/forms/modaldriver.h"
#include "printing/frmTisk.h"
#include "printing/invoice/invoicerender.h"
#include "settings/frmNastav.h"
#include "shown_windows.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <functional>
#include <iostream>

using namespace mainwintest;
using platform::forms::Form;

namespace {

class DayTwoTest;

struct Stumble {
    const char *name;
    std::function<void(DayTwoTest &)> run;
};

class DayTwoTest : public MainWindowTest, public ::testing::WithParamInterface<Stumble> {
public:
    using MainWindowTest::cell;
    using MainWindowTest::exec;
    using MainWindowTest::services;

    void SetUp() override
    {
        // As MainWindowTest, on the file the program delivers, its wizard done.
        MainWindowTest::SetUp();
        useDeliveredDataFile();
        modMain::SaveSettingValue(QStringLiteral("Wizard"), QStringLiteral("1"));
        // The installation's key, made by the start as on every run (the settings write there).
        modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\daytwo\\");
        modRegistry::CreateRegistryKey(QString(), platform::Variant(QString()));
        modMain::gVatPayer = true;
        open();
        window->resize(1366, 768);
        window->show();
    }
    void TearDown() override
    {
        if (HasFailure())
            for (const auto &m : services.msgBoxes)
                std::cerr << "message: " << m.text.toStdString() << std::endl;
        for (Form *f : Form::loadedForms())
            if (f != &window->form()) {
                if (auto *o = dynamic_cast<frmObjednavkyAkt *>(f))
                    o->bChanged = false;
                if (auto *k = dynamic_cast<frmKnihaJizd *>(f))
                    k->bChanged = false;
                f->Unload();
            }
        platform::forms::DoEvents();
        MainWindowTest::TearDown();
    }

    frmMain &main() { return *window; }

    // A click as the window system delivers it, so that a window standing over the
    // one clicked takes it as it takes a user's click.
    static void click(platform::forms::Control &c)
    {
        QWidget *w = c.widget();
        QWidget *top = w->window();
        ASSERT_NE(top->windowHandle(), nullptr);
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
    }
    // Keys typed into the widget with the focus, through its window.
    static void type(const QString &text)
    {
        for (QChar ch : text) {
            QWidget *w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w->window()->windowHandle(), ch.toLatin1());
        }
    }

    QStringList texts(size_t from) const
    {
        QStringList out;
        for (size_t i = from; i < services.msgBoxes.size(); ++i)
            out << services.msgBoxes[i].text;
        return out;
    }

    platform::forms::ModalScript script;
};

// Numbering switched on in the settings window, as the user does it: the page's
// switch ticked, the series the window offers kept, saved with OK.
void switchNumberingOn(DayTwoTest &t, const std::function<void(frmNastav &)> &tick)
{
    t.script.once(QStringLiteral("frmNastav"), [tick](Form &f) {
        auto &n = static_cast<frmNastav &>(f);
        tick(n);
        n.cmdOK.setValue(true);
    });
    t.main().menu(QStringLiteral("mnuNastav")).trigger();
    platform::forms::DoEvents();
}

// The log book of this year with one vehicle (start 1000 km) and one trip of 150 km,
// opened from the menu; `body` runs while it stands.
void withLogBook(DayTwoTest &t, const std::function<void(frmKnihaJizd &)> &body)
{
    t.exec(QStringLiteral("Insert into F_Vozidla (Inter, Vozidlo, Ridic, Spz, Palivo, Spotreba, PocStavKm) values "
                          "(1, 'Octavia', 'Novák', '2B4 0815', 'Nafta', 6.5, 1000)"));
    t.exec(QStringLiteral("Insert into F_KnihaJizd (Rok, InterV, Poradi, Datum, Ucel, Typ, Smer, Start, StartCas, StartStavKm, "
                          "Cil, CilCas, CilStavKm, Ujeto, NakupPHM, Pozn) values (2026, 1, 1, #12/1/2026#, 'servis', "
                          "'Služebně', '', 'Brno', '8:00', 1000, 'Praha', '10:00', 1150, 150, 0, '')"));
    bool ran = false;
    t.script.once(QStringLiteral("frmKnihaJizd"), [&](Form &f) {
        auto &k = static_cast<frmKnihaJizd &>(f);
        platform::forms::DoEvents();
        ran = true;
        body(k);
        k.bChanged = false;
    });
    t.main().menu(QStringLiteral("mnuKnihaJizdAkt")).trigger();
    platform::forms::DoEvents();
    EXPECT_TRUE(ran) << "the log book did not open";
}

const Stumble kStumbles[] = {
    {"TheSavedNoticeLetsAClickOnKonecThrough",
     [](DayTwoTest &t) {
         bool closed = false;
         t.script.on<SaveBox>([&](SaveBox &) {
             // The user clicks "Konec" of the settings while the notice still stands.
             frmNastav *n = testsupport::shownWindow<frmNastav>();
             ASSERT_NE(n, nullptr);
             DayTwoTest::click(n->cmdEnd);
         });
         t.script.once(QStringLiteral("frmNastav"), [&](Form &f) {
             auto &n = static_cast<frmNastav &>(f);
             QPointer<frmNastav> alive = &n;
             DayTwoTest::click(n.cmdSave);
             platform::forms::DoEvents();
             closed = !alive || alive->isUnloaded();
         });
         t.main().menu(QStringLiteral("mnuNastav")).trigger();
         platform::forms::DoEvents();
         EXPECT_TRUE(closed) << "the click on Konec was lost";
     }},
    {"ADocumentSavedWithoutANumberSaysWhereNumberingIsSwitchedOn",
     [](DayTwoTest &t) {
         const struct {
             const char *item, *page, *numberingSwitch;
         } kinds[] = {
             {"mnuNavObj1", "„Objednávky“", "Číslo objednávky načíst z nastavené řady"},
             {"mnuNavZak1", "„Zakázky“", "Číslo zakázky načíst z nastavené řady"},
             {"mnuNavVyf1", "„Vydané faktury“", "Číslo faktury načíst z nastavené řady"},
             {"mnuNavDof1", "„Přijaté faktury“", "Číslo faktury načíst z nastavené řady"},
         };
         // The invoice editor's quick help was read on day one.
         modMain::SaveSettingValue(QStringLiteral("QuickHelp4"), QStringLiteral("1"));
         for (const auto &k : kinds) {
             SCOPED_TRACE(k.item);
             t.main().menu(QString::fromLatin1(k.item)).trigger();
             platform::forms::DoEvents();
             auto *o = testsupport::shownWindow<documentEditor::Editor>();
             ASSERT_NE(o, nullptr);
             const size_t before = t.services.msgBoxes.size();
             t.services.msgBoxAnswers << platform::vbOK;
             t.script.on<SaveBox>([](SaveBox &b) { b.Unload(); });
             DayTwoTest::click(o->cmdUlozit);
             platform::forms::DoEvents();
             ASSERT_TRUE(o->bSaved);
             const QStringList said = t.texts(before);
             ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
             EXPECT_TRUE(said[0].contains(QStringLiteral("Doklad byl uložen bez čísla")));
             EXPECT_TRUE(said[0].contains(QString::fromUtf8(k.page)));
             EXPECT_TRUE(said[0].contains(QString::fromUtf8(k.numberingSwitch)));
             // Once is enough: the next save of the window says nothing.
             DayTwoTest::click(o->cmdUlozit);
             platform::forms::DoEvents();
             EXPECT_EQ(t.services.msgBoxes.size(), before + 1);
             o->bChanged = false;
             o->Unload();
             platform::forms::DoEvents();
         }
     }},
    {"ACashDocumentSavedWithoutANumberSaysWhereNumberingIsSwitchedOn",
     [](DayTwoTest &t) {
         for (const char *item : {"mnuPrijDoklNav", "mnuVydDoklNav"}) {
             SCOPED_TRACE(item);
             const bool receipt = QLatin1String(item) == QLatin1String("mnuPrijDoklNav");
             const size_t before = t.services.msgBoxes.size();
             t.services.msgBoxAnswers << platform::vbOK;
             t.script.once(QStringLiteral("frmPrijDokladAkt"), [](Form &f) {
                 auto &d = static_cast<frmPrijDokladAkt &>(f);
                 d.txtUcel.setText(QStringLiteral("Kancelářské potřeby"));
                 d.cmdOK.setValue(true);
             });
             t.main().menu(QString::fromLatin1(item)).trigger();
             platform::forms::DoEvents();
             const QStringList said = t.texts(before);
             ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
             EXPECT_TRUE(said[0].contains(QStringLiteral("Doklad byl uložen bez čísla")));
             EXPECT_TRUE(said[0].contains(receipt ? QStringLiteral("„Příjmové doklady“") : QStringLiteral("„Výdajové doklady“")));
             EXPECT_TRUE(said[0].contains(receipt ? QStringLiteral("Automaticky číslovat příjmové doklady")
                                                  : QStringLiteral("Automaticky číslovat výdajové doklady")));
         }
         EXPECT_EQ(t.cell(QStringLiteral("select count(*) from F_PrijDoklad")), QStringLiteral("2"));
     }},
    {"SeriesMadeInTheSettingsNumberTheFirstOrderAndJob",
     [](DayTwoTest &t) {
         switchNumberingOn(t, [](frmNastav &n) {
             n.chkObj.setValue(platform::forms::vbChecked);
             n.optObjOcislujeSave.setValue(true);
             n.chkZak.setValue(platform::forms::vbChecked);
             n.optZakOcislujeSave.setValue(true);
         });
         ASSERT_TRUE(modMain::gSeriesNumberingOrders);
         ASSERT_TRUE(modMain::gSeriesNumberingJobs);
         for (const char *series : {"mnuNavObjRada", "mnuNavZakRada"}) {
             SCOPED_TRACE(series);
             platform::forms::MenuArray &a = t.main().array(QString::fromLatin1(series));
             ASSERT_TRUE(a.exists(0));
             a(0).trigger();
             platform::forms::DoEvents();
             frmObjednavkyAkt *o = testsupport::shownWindow<frmObjednavkyAkt>();
             ASSERT_NE(o, nullptr);
             const size_t before = t.services.msgBoxes.size();
             t.script.on<SaveBox>([](SaveBox &b) { b.Unload(); });
             DayTwoTest::click(o->cmdUlozit);
             platform::forms::DoEvents();
             EXPECT_TRUE(o->bSaved);
             EXPECT_EQ(o->txtObj.Text(), QStringLiteral("1"));
             EXPECT_TRUE(t.texts(before).isEmpty()) << t.texts(before).join(QLatin1Char('|')).toStdString();
             o->Unload();
             platform::forms::DoEvents();
         }
         EXPECT_EQ(t.cell(QStringLiteral("select count(*) from F_ObjA where Obj='1'")), QStringLiteral("2"));
     }},
    {"ACashCounterSwitchedOnInTheSettingsNumbersTheFirstReceipt",
     [](DayTwoTest &t) {
         switchNumberingOn(t, [](frmNastav &n) { n.chkPD.setValue(platform::forms::vbChecked); });
         ASSERT_TRUE(modMain::gAutoNumberCashReceipts);
         QString number;
         t.services.msgBoxAnswers << platform::vbYes;  // Očíslovat doklad?
         t.script.once(QStringLiteral("frmPrijDokladAkt"), [&](Form &f) {
             auto &d = static_cast<frmPrijDokladAkt &>(f);
             d.txtUcel.setText(QStringLiteral("Tržba"));
             d.cmdSave.setValue(true);
             d.cmdVystavit.setValue(true);
             number = d.txtDoklad.Text();
             d.cmdOK.setValue(true);
         });
         t.script.on<SaveBox>([](SaveBox &b) { b.Unload(); });
         t.main().menu(QStringLiteral("mnuPrijDoklNav")).trigger();
         platform::forms::DoEvents();
         EXPECT_EQ(number, QStringLiteral("1"));
         EXPECT_EQ(t.texts(0), QStringList{QStringLiteral("Očíslovat doklad?")});
     }},
    {"AnEMailOfTheUntouchedDefinitionSaysWhereItIsFilledIn",
     [](DayTwoTest &t) {
         t.exec(QStringLiteral("insert into F_Organ (ICO, Nazev, EMail) values ('111', 'Alfa', 'alfa@stavby.cz')"));
         t.exec(QStringLiteral("insert into F_VyfA (Inter, Smer, Rok, Faktura, DruhFa, TypFa, ICO, Nazev, Kc, KcDan, "
                               "ZalohaKc, Zaplaceno, Mena, DVystav, DSplat, Archiv) values (5, 'V', 2026, 'FV1', 'F', 'S', "
                               "'111', 'Alfa', 1000, 0, 0, 0, 'Kč', #1/5/2026#, #1/19/2026#, False)"));
         // The definition attaches the invoice's PDF: the invoice printer as the start installs it.
         invoiceprint::InstallInvoiceRenderer();
         struct Uninstall {
             ~Uninstall() { frmTisk::setRenderer(PrintRenderer::Invoice, nullptr); }
         } uninstall;
         t.main().menu(QStringLiteral("mnuPreVyf")).trigger();
         platform::forms::DoEvents();
         frmFakturyPreVyf *list = testsupport::shownWindow<frmFakturyPreVyf>();
         ASSERT_NE(list, nullptr);
         list->completeFill();
         ASSERT_GT(list->flgGrid.Rows(), 1);
         list->flgGrid.setRow(1);
         t.script.onPopup(QStringLiteral("popVF_email"), QStringLiteral("popVF_EmailFakturaDefinice"), 0);
         const size_t before = t.services.msgBoxes.size();
         t.services.msgBoxAnswers << platform::vbOK;
         list->cmdEmail.setValue(true);
         platform::forms::DoEvents();
         const QStringList said = t.texts(before);
         ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
         EXPECT_TRUE(said[0].contains(QStringLiteral("„Základní definice“"))) << said[0].toStdString();
         EXPECT_TRUE(said[0].contains(QStringLiteral("Systém – Definice – Definice e-mailů"))) << said[0].toStdString();
         // The message still goes to the mail client, for the user to finish.
         ASSERT_EQ(t.services.mails.size(), 1u);
         EXPECT_EQ(t.services.mails[0].to, QStringList{QStringLiteral("alfa@stavby.cz")});
     }},
    {"TheStartingOdometerKeepsWhatWasTypedAfterTheRecountQuestion",
     [](DayTwoTest &t) {
         withLogBook(t, [&](frmKnihaJizd &k) {
             ASSERT_EQ(k.txtPocStavKM.Text(), QStringLiteral("1000"));
             // The header is edited after "Editace".
             DayTwoTest::click(k.cmdEditace);
             platform::forms::DoEvents();
             const size_t before = t.services.msgBoxes.size();
             t.services.msgBoxAnswers << platform::vbYes;
             DayTwoTest::click(k.txtPocStavKM);
             platform::forms::DoEvents();
             ASSERT_EQ(t.texts(before),
                       QStringList{QStringLiteral("Změna počátečního stavu provede přepočet knihy jízd. Pokračovat?")});
             DayTwoTest::type(QStringLiteral("500"));
             QTest::keyClick(k.txtPocStavKM.widget()->window()->windowHandle(), Qt::Key_Tab);
             platform::forms::DoEvents();
             EXPECT_EQ(k.txtPocStavKM.Text(), QStringLiteral("500"));
             EXPECT_EQ(k.flg.TextMatrix(1, modKnihaJizd::ColStartKm), QStringLiteral("500"));
             EXPECT_EQ(k.flg.TextMatrix(1, modKnihaJizd::ColCilKm), QStringLiteral("650"));
         });
     }},
    {"KilometresTypedIntoACellReplaceItsNumber",
     [](DayTwoTest &t) {
         withLogBook(t, [&](frmKnihaJizd &k) {
             // A double click on the km cell of the trip, then 160 typed and Enter.
             k.flg.setRow(1);
             k.flg.setLeftCol(modKnihaJizd::ColCilKm);
             k.flg.setCol(modKnihaJizd::ColUjeto);
             QWidget *grid = k.flg.widget();
             auto *area = qobject_cast<QAbstractScrollArea *>(grid);
             QWidget *cells = area ? area->viewport() : grid;
             const QPoint at(int((k.flg.CellLeft() + k.flg.CellWidth() / 2) / 15),
                             int((k.flg.CellTop() + k.flg.CellHeight() / 2) / 15));
             QTest::mouseDClick(cells->window()->windowHandle(), Qt::LeftButton, {}, cells->mapTo(cells->window(), at));
             platform::forms::DoEvents();
             ASSERT_TRUE(k.txtEdit.Visible());
             DayTwoTest::type(QStringLiteral("160"));
             EXPECT_EQ(k.txtEdit.Text(), QStringLiteral("160"));
             QTest::keyClick(k.txtEdit.widget()->window()->windowHandle(), Qt::Key_Return);
             platform::forms::DoEvents();
             EXPECT_EQ(k.flg.TextMatrix(1, modKnihaJizd::ColUjeto), QStringLiteral("160"));
             EXPECT_EQ(k.flg.TextMatrix(1, modKnihaJizd::ColCilKm), QStringLiteral("1160"));
         });
     }},
};

} // namespace

TEST_P(DayTwoTest, AsTheUserMeetsIt) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(Stumbles, DayTwoTest, ::testing::ValuesIn(kStumbles),
                         [](const ::testing::TestParamInfo<Stumble> &i) { return std::string(i.param.name); });
