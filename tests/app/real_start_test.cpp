// The program started as it starts for a user: the start-up on a program folder that
// holds the delivered data file, the main window made by the start, and new documents
// opened from its menus.

#include "app_fixture.h"
#include "other_station.h"
#include "wizard_script.h"

#include "app/frmMain.h"
#include "app/frmRegistraceSetup.h"
#include "app/modCareSteps.h"
#include "app/modStartup.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/waitwindows.h"
#include "data/modData_upgrade.h"
#include "frames/documentEditor.h"
#include "invoices/frmFakturyAktVyf.h"
#include "invoices/invoiceRecord.h"
#include "orders/frmObjednavkyAkt.h"
#include "orders/orderRecord.h"
#include "platform/db/dao.h"
#include "platform/db/locks.h"
#include "platform/forms/forms.h"
#include "platform/forms/modaldriver.h"
#include "rules/startupSteps.h"
#include "rules/stockKeeping.h"
#include "settings/frmNastav.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>

using platform::forms::Form;

namespace {

// The types of a new issued invoice of a firm that keeps stock.
QStringList invoiceTypesWithStock()
{
    return {QString::fromUtf8(invoiceRecord::kTypeFromPriceList), QString::fromUtf8(invoiceRecord::kTypeGoods),
            QString::fromUtf8(invoiceRecord::kTypeServices)};
}

class RealStartTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        savedSteps = modMain::laterSteps();
        savedEntries = frmMain::entries();
        savedWizardSteps = frmPruvodce::steps();
        savedInstallKey = modMain::gInstallRegKey;
        savedProgramFolderKey = modMain::gProgramFolderKey;
        folder().write(QStringLiteral("Zuq.inf"), QByteArray());
        upg = folder().file(QStringLiteral("ZuqData.upg"));
        modData::BuildFreshDataFile(upg);
        QDir(platform::db::LockHolder::lockFolder(upg)).removeRecursively();
        // The second day of the installation: its station named, the wizard done, the
        // maintenance not yet due.
        modMain::gAppTitle = QStringLiteral("Tarvolin");
        modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\") + folder().path().chopped(1);
        modMain::SaveSettingValue(QStringLiteral("Stanice"), QStringLiteral("PC1"));
        modMain::SaveSettingValue(QStringLiteral("Wizard"), QStringLiteral("1"));
        modMain::SaveSettingValue(QStringLiteral("Udrzba"), QStringLiteral("99991231"));
        // The steps the program installs before its start; the network ones stay out.
        modMain::InstallCareEntries();
        modMain::laterSteps().checkForNewVersion = nullptr;
        modMain::laterSteps().loadExchangeRates = nullptr;
        modMain::laterSteps().convertDataFile = [](bool archive) { return modData::ConvertDataFile(archive); };
        modMain::laterSteps().showMainWindow = [this] {
            window = std::make_unique<frmMain>(QStringLiteral("Tarvolin"));
            Form::setMdiArea(window->mdiArea());
            window->placeAtStart();
            window->show();
        };
    }
    void TearDown() override
    {
        if (HasFailure())
            for (const auto &m : services.msgBoxes)
                std::cerr << "message: " << m.text.toStdString() << std::endl;
        end();
        modMain::gStockKeeping = false;
        modMain::laterSteps() = savedSteps;
        frmMain::entries() = savedEntries;
        frmPruvodce::steps() = savedWizardSteps;
        modMain::gInstallRegKey = savedInstallKey;
        modMain::gProgramFolderKey = savedProgramFolderKey;
        ProgramFolderTest::TearDown();
    }

    // The delivered file before its first start, changed as the test says.
    void onDeliveredFile(const QString &sql)
    {
        auto ws = platform::db::Workspace::create();
        auto db = ws->OpenDatabase(upg);
        db->Execute(sql, platform::db::dbFailOnError);
        db->Close();
        ws->Close();
    }

    bool start() { return modMain::Main({}, QStringLiteral("Tarvolin"), folder().path()); }
    // The run ends as the main window's closing ends it.
    void end()
    {
        closeEditors();
        window.reset();
        modMain::ShutDownStation();
        modMain::gInstanceLock.reset();
    }

    template <class Editor>
    Editor *opened()
    {
        for (Form *f : Form::loadedForms())
            if (auto *e = dynamic_cast<Editor *>(f); e && !e->isUnloaded())
                return e;
        return nullptr;
    }
    void closeEditors()
    {
        for (Form *f : Form::loadedForms())
            if (auto *e = dynamic_cast<documentEditor::Editor *>(f); e && !e->isUnloaded()) {
                e->bChanged = false;
                e->Unload();
            }
        platform::forms::DoEvents();
    }
    static QStringList items(platform::forms::ComboBox &c)
    {
        QStringList out;
        for (int i = 0; i < c.ListCount(); ++i)
            out << c.List(i);
        return out;
    }
    // The menu item that a user picks for a new document of the kind: the single item
    // while it shows, else the series' item of the sub-menu.
    void pickNew(const char *single, const char *series, int index)
    {
        platform::forms::MenuItem &one = window->menu(QString::fromLatin1(single));
        if (one.Visible()) {
            ASSERT_TRUE(one.Enabled());
            one.trigger();
        } else {
            platform::forms::MenuArray &a = window->array(QString::fromLatin1(series));
            ASSERT_TRUE(a.exists(index));
            ASSERT_TRUE(a(index).Visible());
            a(index).trigger();
        }
        platform::forms::DoEvents();
    }

    testsupport::ScriptedServices services;
    modMain::LaterSteps savedSteps;
    frmMain::Entries savedEntries;
    frmPruvodce::Steps savedWizardSteps;
    QString savedInstallKey, savedProgramFolderKey;
    QString upg;
    std::unique_ptr<frmMain> window;
};

// Each kind's new document from the menu, on each road to it: the three types of a
// firm that keeps stock.
TEST_F(RealStartTest, ANewDocumentOffersThePriceListOnEveryRoad)
{
    const QStringList invoiceTypes = invoiceTypesWithStock();
    const QStringList orderTypes{QString::fromUtf8(orderRecord::kTypeFromPriceList),
                                 QString::fromUtf8(orderRecord::kTypeGoods), QString::fromUtf8(orderRecord::kTypeServices)};
    const auto invoice = [this] {
        frmFakturyAktVyf *e = opened<frmFakturyAktVyf>();
        return e ? items(e->txtTypFa) : QStringList();
    };
    const auto order = [this] {
        frmObjednavkyAkt *e = opened<frmObjednavkyAkt>();
        return e ? items(e->txtTypObj) : QStringList();
    };
    const struct {
        const char *name, *setting, *table, *group, *single, *series;
        const QStringList &types;
        std::function<QStringList()> offered;
    } kinds[] = {
        {"issued invoice", "CislovatFa", "S_FaRady", "Vydané faktury", "mnuNavVyf1", "mnuNavVyfRada", invoiceTypes, invoice},
        {"order", "CislovatObj", "S_ObjRady", "Objednávky", "mnuNavObj1", "mnuNavObjRada", orderTypes, order},
        {"job", "CislovatZak", "S_ZakRady", "Zakázky", "mnuNavZak1", "mnuNavZakRada", orderTypes, order},
    };
    const struct {
        const char *name;
        bool numbering;     // the kind numbered from series
        bool twoSeries;     // the basic series and another, so the menu offers a sub-menu
    } roads[] = {
        {"numbering off, the single item", false, false},
        {"numbering on, the basic series the start makes", true, false},
        {"numbering on, two series: the first series' item", true, true},
    };
    for (const auto &k : kinds)
        for (const auto &road : roads) {
            SCOPED_TRACE(testing::Message() << k.name << ": " << road.name);
            const QString table = QLatin1String(k.table);
            onDeliveredFile(QStringLiteral("update s_param set %1=%2").arg(QLatin1String(k.setting)).arg(road.numbering ? -1 : 0));
            if (road.twoSeries)
                for (const char *name : {"Základní", "Druhá"})
                    onDeliveredFile(QStringLiteral("insert into %1 (NazevRady, Cislo, Zakaz, Skupina, Tridit) values ('%2', 1, 'A', '%3', 1)")
                                        .arg(table, QString::fromUtf8(name), QString::fromUtf8(k.group)));
            QFile::remove(folder().file(QStringLiteral("ZuqData.mdb")));
            ASSERT_TRUE(start());
            ASSERT_TRUE(window);
            EXPECT_TRUE(window->menu(QStringLiteral("mnuSklad")).Visible());
            if (road.twoSeries) {
                EXPECT_FALSE(window->menu(QString::fromLatin1(k.single)).Visible()) << "the sub-menu of series";
            }

            pickNew(k.single, k.series, 0);
            EXPECT_EQ(k.offered(), k.types);
            end();
            onDeliveredFile(QStringLiteral("delete from %1").arg(table));
        }
}

// The first start on a delivered file numbered from series: the basic series the start
// makes is the kind's only active series from that start on, so the single item offers
// it, and the editor of that same run lists it.
TEST_F(RealStartTest, TheFirstStartOffersTheBasicSeriesItMakesAsTheSingleItem)
{
    const struct {
        const char *setting, *table, *single, *submenu;
    } kinds[] = {
        {"CislovatFa", "S_FaRady", "mnuNavVyf1", "mnuNavVyf"},
        {"CislovatPFa", "S_PFaRady", "mnuNavDof1", "mnuNavDof"},
        {"CislovatObj", "S_ObjRady", "mnuNavObj1", "mnuNavObj"},
        {"CislovatZak", "S_ZakRady", "mnuNavZak1", "mnuNavZak"},
    };
    for (const auto &k : kinds) {
        onDeliveredFile(QStringLiteral("update s_param set %1=-1").arg(QLatin1String(k.setting)));
        onDeliveredFile(QStringLiteral("delete from %1").arg(QLatin1String(k.table)));
    }
    ASSERT_TRUE(start());
    ASSERT_TRUE(window);
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.table);
        EXPECT_TRUE(window->menu(QString::fromLatin1(k.single)).Visible());
        EXPECT_FALSE(window->menu(QString::fromLatin1(k.submenu)).Visible());
        EXPECT_EQ(window->menu(QString::fromLatin1(k.single)).Caption(), QStringLiteral("Navedení - Základní"));
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select nazevrady, zakaz from ") + QLatin1String(k.table),
                                                    platform::db::dbOpenSnapshot);
        ASSERT_FALSE(rs->EOF());
        EXPECT_EQ(rs->Fields(0).Value().toString(), QStringLiteral("Základní"));
        EXPECT_EQ(rs->Fields(1).Value().toString(), QStringLiteral("A"));
        rs->MoveNext();
        EXPECT_TRUE(rs->EOF());
    }
    pickNew("mnuNavVyf1", "mnuNavVyfRada", 0);
    frmFakturyAktVyf *invoice = opened<frmFakturyAktVyf>();
    ASSERT_NE(invoice, nullptr);
    EXPECT_EQ(items(invoice->cmbFaRada), QStringList{QStringLiteral("Základní")});
    EXPECT_EQ(invoice->cmbFaRada.Text(), QStringLiteral("Základní"));
    closeEditors();
    pickNew("mnuNavObj1", "mnuNavObjRada", 0);
    frmObjednavkyAkt *order = opened<frmObjednavkyAkt>();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->txtObjRada.Text(), QStringLiteral("Základní"));
    EXPECT_FALSE(order->cmbObjRada.Visible());
}

// The first day as a new user has it: the wizard at the first start, numbering from
// series switched on in its settings step (and there the stock, where the delivered
// file keeps none), the first invoice; then the second day.
// The settings' save leaves the basic series with 0 due days, which are none of its
// own: the invoice is due in the default 14 days, not on its issue date.
TEST_F(RealStartTest, AfterTheWizardEveryStartOffersThePriceListAndTheDefaultDueDays)
{
    for (const bool stockDelivered : {true, false}) {
        SCOPED_TRACE(stockDelivered ? "stock kept by the delivered file" : "stock turned on in the wizard");
        onDeliveredFile(QStringLiteral("update s_param set EvidenceSkladu=%1").arg(stockDelivered ? -1 : 0));
        QFile::remove(folder().file(QStringLiteral("ZuqData.mdb")));
        modMain::SaveSettingValue(QStringLiteral("Wizard"), QStringLiteral("0"));
        platform::forms::ModalScript script;
        apptest::walkTheWizard(script);
        script.on<SaveBox>([](SaveBox &) {
            if (QWidget *w = QApplication::focusWidget())
                QTest::keyClick(w, Qt::Key_Return);
        });
        script.on<frmNastav>([](frmNastav &f) {
            f.chkEvidenceSkladu.setValue(platform::forms::vbChecked);
            f.chkFa.setValue(platform::forms::vbChecked);
            f.cmdSave.setValue(true);
            f.cmdEnd.setValue(true);
        });
        ASSERT_TRUE(start());
        ASSERT_TRUE(window);
        EXPECT_EQ(window->menu(QStringLiteral("mnuSklad")).Visible(), stockDelivered);
        ASSERT_TRUE(apptest::waitForTheWizard(*window));
        platform::forms::DoEvents();
        ASSERT_TRUE(script.opened().contains(QStringLiteral("frmNastav")));
        for (int day = 1; day <= 2; ++day) {
            SCOPED_TRACE(day == 1 ? "the first day" : "the second day");
            EXPECT_TRUE(window->menu(QStringLiteral("mnuSklad")).Visible());
            EXPECT_EQ(window->menu(QStringLiteral("mnuNavVyf1")).Caption(), QStringLiteral("Navedení - Základní"));
            pickNew("mnuNavVyf1", "mnuNavVyfRada", 0);
            frmFakturyAktVyf *e = opened<frmFakturyAktVyf>();
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(items(e->txtTypFa), invoiceTypesWithStock());
            EXPECT_EQ(e->txtDVystaveni.Text(), QStringLiteral("16.12.2026"));
            EXPECT_EQ(e->txtDSplatnosti.Text(), QStringLiteral("30.12.2026"));
            end();
            if (day == 1) {
                ASSERT_TRUE(start());
                ASSERT_TRUE(window);
            }
        }
    }
}

// The wizard's first step erases the trial invoices with their series: the same run's
// menus offer the plain item, not the erased series.
TEST_F(RealStartTest, TheWizardsEraseLeavesNoErasedSeriesInTheMenus)
{
    onDeliveredFile(QStringLiteral("update s_param set CislovatFa=-1"));
    onDeliveredFile(QStringLiteral("delete from S_FaRady"));
    for (const char *name : {"A1", "B2"})
        onDeliveredFile(QStringLiteral("insert into S_FaRady (NazevRady, Skupina, Tridit, Zakaz, Cislo) values ('%1', 'G', 1, 'A', 0)")
                            .arg(QLatin1String(name)));
    modMain::SaveSettingValue(QStringLiteral("Wizard"), QStringLiteral("0"));
    platform::forms::ModalScript script;
    script.on<frmPruvodce>([](frmPruvodce &p) {
        p.cmdNext_Click();
        p.cmdStorno_Click();
    });
    script.on<frmRegistraceSetup>([this](frmRegistraceSetup &f) {
        f.chkVyfa.setValue(platform::forms::vbChecked);
        services.msgBoxAnswers.enqueue(platform::vbYes);
        f.cmdGo_Click();
    });
    ASSERT_TRUE(start());
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->menu(QStringLiteral("mnuNavVyf")).Visible());
    ASSERT_TRUE(apptest::waitForTheWizard(*window));
    platform::forms::DoEvents();
    ASSERT_TRUE(script.opened().contains(QStringLiteral("frmRegistraceSetup")));
    EXPECT_FALSE(window->menu(QStringLiteral("mnuNavVyf")).Visible());
    EXPECT_TRUE(window->menu(QStringLiteral("mnuNavVyf1")).Visible());
    pickNew("mnuNavVyf1", "mnuNavVyfRada", 0);
    frmFakturyAktVyf *e = opened<frmFakturyAktVyf>();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(items(e->cmbFaRada).contains(QStringLiteral("B2")));
}

// The reverse-charge reports follow the own firm's switch from the start on: a firm
// without it finds the export right under the analyses, where a click meant for it lands.
TEST_F(RealStartTest, TheReverseChargeReportsFollowTheOwnFirmFromTheStart)
{
    for (const bool pdp : {false, true}) {
        SCOPED_TRACE(pdp ? "reverse charge used" : "no reverse charge");
        onDeliveredFile(QStringLiteral("delete from F_Majitel1"));
        onDeliveredFile(QStringLiteral("insert into F_Majitel1 (Ico, Nazev, Dph, PDP) values ('12345678', 'Firma', 1, %1)")
                            .arg(pdp ? 1 : 0));
        QFile::remove(folder().file(QStringLiteral("ZuqData.mdb")));
        ASSERT_TRUE(start());
        ASSERT_TRUE(window);
        for (const char *menu : {"mnuVyf", "mnuDof"}) {
            SCOPED_TRACE(menu);
            QStringList shown;
            for (QAction *a : window->menu(QString::fromLatin1(menu)).menu()->actions())
                if (a->isVisible())
                    shown << a->text();
            const qsizetype analyses = shown.indexOf(QStringLiteral("Rozbor fakturace"));
            ASSERT_GE(analyses, 0) << shown.join(QLatin1Char('|')).toStdString();
            ASSERT_LT(analyses + 2, shown.size());
            EXPECT_EQ(shown.mid(analyses + 1, pdp ? 2 : 1).join(QLatin1Char('|')),
                      pdp ? QStringLiteral("Výkaz o PDP|Export do účetnictví") : QStringLiteral("Export do účetnictví"));
            EXPECT_EQ(shown.contains(QStringLiteral("Výkaz o PDP")), pdp);
        }
        end();
    }
}

} // namespace

// The program as it starts, each kind numbered by two series: another station denies the
// login series B after the menus were made. Its new document and its overview are refused
// when chosen from the menu, and nothing opens.
TEST_F(RealStartTest, ASeriesDeniedByAnotherStationAfterTheStartIsRefusedWhenChosen)
{
    const struct {
        const char *setting, *table, *prefix, *newArray, *overviewArray;
    } kinds[] = {
        {"CislovatFa", "S_FaRady", "vf.", "mnuNavVyfRada", "mnuPreVyfRada"},
        {"CislovatPFa", "S_PFaRady", "pf.", "mnuNavDofRada", "mnuPreDofRada"},
        {"CislovatObj", "S_ObjRady", "ob.", "mnuNavObjRada", "mnuPreObjRada"},
        {"CislovatZak", "S_ZakRady", "za.", "mnuNavZakRada", "mnuPreZakRada"},
    };
    for (const auto &k : kinds) {
        onDeliveredFile(QStringLiteral("update s_param set %1=-1").arg(QLatin1String(k.setting)));
        onDeliveredFile(QStringLiteral("delete from %1").arg(QLatin1String(k.table)));
        for (const char *series : {"A", "B"})
            onDeliveredFile(QStringLiteral("insert into %1 (NazevRady, Skupina, Tridit, Zakaz, Cislo) values ('%2', 'G', 1, "
                                           "'A', 0)")
                                .arg(QLatin1String(k.table), QLatin1String(series)));
    }
    ASSERT_TRUE(start());
    ASSERT_TRUE(window);
    const QString login = modMain::gUserLogin;
    const QString data = folder().file(QStringLiteral("ZuqData.mdb"));
    ASSERT_TRUE(testsupport::RunOnAnotherStation(data, [&](platform::db::Database &db) {
        for (const auto &k : kinds)
            db.Execute(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values (%1, '%2B')")
                           .arg(modMain::ToSqlLiteral(platform::Variant(login)), QLatin1String(k.prefix)),
                       platform::db::dbFailOnError);
    }));
    const auto itemOf = [&](const char *array, const QString &caption) -> platform::forms::MenuItem * {
        platform::forms::MenuArray &a = window->array(QString::fromLatin1(array));
        for (int i = a.LBound(); i <= a.UBound(); ++i)
            if (a.exists(i) && a(i).Visible() && QString(a(i).Caption()).remove(QLatin1Char('&')) == caption)
                return &a(i);
        return nullptr;
    };
    const QString refusal = QStringLiteral("Přihlášený uživatel nemá k této funkci přístup.");
    for (const auto &k : kinds) {
        for (const char *array : {k.newArray, k.overviewArray}) {
            SCOPED_TRACE(array);
            platform::forms::MenuItem *b = itemOf(array, QStringLiteral("B"));
            ASSERT_TRUE(b) << "series B is offered by the menu made at the start";
            const size_t boxes = services.msgBoxes.size();
            const std::vector<Form *> before = Form::loadedForms();
            services.msgBoxAnswers.enqueue(platform::vbOK);
            b->trigger();
            platform::forms::DoEvents();
            ASSERT_EQ(services.msgBoxes.size(), boxes + 1);
            EXPECT_EQ(services.msgBoxes.back().text, refusal);
            for (Form *f : Form::loadedForms())
                EXPECT_NE(std::find(before.begin(), before.end(), f), before.end())
                    << f->Name().toStdString() << " opened";
        }
    }
}
