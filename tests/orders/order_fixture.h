#pragma once

#include "data_file.h"
#include "shown_windows.h"

#include "rules/modMain_locks.h"
#include "frames/popups_env.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "rules/stockKeeping.h"
#include "data/modData.h"
#include "lookup/frmZobrazCis.h"
#include "orders/frmObjednavkyAkt.h"
#include "platform/db/dao.h"
#include "platform/forms/modaldriver.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using Mode = orderRecord::OrderEditMode;

namespace ordertest {

// The window with its load reachable again, as the template command runs it.
class Editor : public frmObjednavkyAkt {
public:
    using frmObjednavkyAkt::Form_Load;
    using frmObjednavkyAkt::Form_KeyDown;
    using frmObjednavkyAkt::Form_Resize;
};

// A fresh data file with the whole schema and the code lists an order reads; the run
// state of a VAT payer of the haulage variant, Czech, without stock keeping.
class OrderTest : public testsupport::DataFileTest {
public:
    void SetUp() override
    {
        DataFileTest::SetUp();
        modMain::gUserLogin = QStringLiteral("admin");
        modMain::gStation = QStringLiteral("ST1");
        modMain::gTempSuffix = QStringLiteral("admin");
        saved_ = {modMain::gAppTitle, modMain::gHomeCurrency, modMain::gDocLanguage};
        modMain::gAppTitle = QStringLiteral("Skelomar");
        modMain::gHomeCurrency = QStringLiteral("Kč");
        modMain::gDocLanguage = QStringLiteral("1");
        modMain::gVatPayer = true;
        modMain::gSeriesNumberingJobs = modMain::gSeriesNumberingOrders = false;
        modMain::gDefaultVatRate = 21;
        modMain::gBasicVatRate = 21;
        modMain::gReducedVatRate = 12;
        modMain::gSleep = [](int) {};
        modMain::gStockKeeping = false;
        modMain::gUiTexts.reset();
        popups::entryPoints().jobList = popups::entryPoints().orderList = nullptr;
        // The pickers' tips stay off, as a user who has seen them has them.
        for (const char *tip : {"QuickHelp9", "QuickHelp10"})
            modMain::SaveSettingValue(QString::fromLatin1(tip), QStringLiteral("1"));
        exec(QStringLiteral("insert into S_Param (Inter, CenikDPH, EvidenceSkladu) values (100, False, True)"));
        const char *const rows[] = {"('mena', 1, 'Kč')", "('mena', 2, 'EUR')", "('stavobjzak', 2, 'Hotovo')",
                                    "('stavobjzak', 1, 'Otevřeno')", "('stavobjzak', 3, '  ')"};
        for (const char *r : rows)
            exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota) values ") + QString::fromUtf8(r));
    }
    void TearDown() override
    {
        testsupport::closeDroppingChanges(windows_);
        popups::entryPoints().jobList = popups::entryPoints().orderList = nullptr;
        modMain::gStockKeeping = false;
        modMain::gUiTexts.reset();
        modMain::gSleep = nullptr;
        modMain::gAppTitle = saved_[0];
        modMain::gHomeCurrency = saved_[1];
        modMain::gDocLanguage = saved_[2];
        modMain::gSeriesNumberingJobs = modMain::gSeriesNumberingOrders = false;
        modMain::gDefaultVatRate = -1;
        modMain::gParamLock.reset();
        DataFileTest::TearDown();
    }

    // A head of F_ObjA (or of the template table) with the given columns besides Inter.
    void head(int inter, const QString &columns, const QString &values, const QString &table = QStringLiteral("F_ObjA"))
    {
        exec(QStringLiteral("insert into %1 (Inter, %2) values (%3, %4)")
                 .arg(table, columns, QString::number(inter), values));
    }
    void line(int inter, int radek, const QString &columns, const QString &values,
              const QString &table = QStringLiteral("F_ObjB"))
    {
        exec(QStringLiteral("insert into %1 (Inter, Radek, %2) values (%3, %4, %5)")
                 .arg(table, columns, QString::number(inter), QString::number(radek), values));
    }
    void ownFirm(const QString &columns = QString(), const QString &values = QString(), int language = 1)
    {
        exec(QStringLiteral("insert into F_Majitel%1 (Ico, Dic, Nazev, Psc, Telefon, Registrace%2) values "
                            "('123', 'CZ123', 'Moje firma', '11000', ' 777 ', 'Zapsána u KS'%3)")
                 .arg(language)
                 .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                      values.isEmpty() ? QString() : QStringLiteral(", ") + values));
    }
    void account(const char *popis, const char *mena, const char *ucet, int language = 1)
    {
        exec(QStringLiteral("insert into F_MajitelUcty (Jazyk, Popis, PredUcet, Ucet, KodB, Banka, Mena, Iban, Bic) "
                            "values (%4, '%1', '19', '%2', '0100', 'KB', '%3', 'CZ65%2', 'KOMBCZPP')")
                 .arg(QString::fromUtf8(popis), QString::fromLatin1(ucet), QString::fromUtf8(mena))
                 .arg(language));
    }
    void rate(const char *kod, double kurz, const char *from = "#12/1/2026#", const char *to = "#12/31/2026#",
              int mnozstvi = 1)
    {
        exec(QStringLiteral("insert into F_Kurzy (Datum, DatumDo, Zeme, Mena, Mnozstvi, Kod, Kurz) values "
                            "(%1, %2, 'x', 'x', %3, '%4', %5)")
                 .arg(QString::fromLatin1(from), QString::fromLatin1(to))
                 .arg(mnozstvi)
                 .arg(QString::fromLatin1(kod))
                 .arg(kurz));
    }
    void organisation(const QString &ico, const QString &columns = QString(), const QString &values = QString())
    {
        exec(QStringLiteral("insert into F_Organ (ICO, Nazev, DIC%1) values ('%2', 'Firma %2', 'CZ%2'%3)")
                 .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns, ico,
                      values.isEmpty() ? QString() : QStringLiteral(", ") + values));
    }
    void speak(const QString &code)
    {
        modMain::gUiTexts = std::make_unique<modMain::TextDictionary>();
        modMain::gUiTexts->add(QStringLiteral("#aktualnijazyk"), code);
    }
    // The organisation picker answers with the key, as a person choosing its row.
    static void pickOrganisation(platform::forms::ModalScript &script, const QString &key)
    {
        script.once(QStringLiteral("frmZobrazCis"), [key](platform::forms::Form &w) {
            auto &f = dynamic_cast<frmZobrazCis &>(w);
            f.flg.setRows(2);
            f.flg.setTextMatrix(1, 2, key);
            f.flg.setRow(1);
            f.Selected = true;
            f.Hide();
        });
    }
    // A window loaded in a mode; unloaded when the test ends.
    QPointer<Editor> editor(quint8 mode, quint8 side, int inter = 0, const QString &vzor = QString(),
                            const QString &rada = QString())
    {
        QPointer<Editor> f = new Editor;
        f->setFunkce(mode);
        f->setStrana(side);
        f->setVzor(vzor);
        f->setRada(rada);
        f->Aktualizace(inter);
        f->Load();
        // The note of a save without a number is the day-two test's.
        f->bToldWithoutNumber = true;
        windows_.push_back(f.data());
        return f;
    }

    // Either document editor a test opens.
    std::vector<QPointer<documentEditor::Editor>> windows_;
    std::vector<QString> saved_;
};

} // namespace ordertest
