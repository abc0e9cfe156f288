#pragma once

#include "data_file.h"
#include "shown_windows.h"

#include "rules/modMain_locks.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "rules/stockKeeping.h"
#include "data/modData.h"
#include "invoices/frmFakturyAktVyf.h"
#include "platform/db/dao.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using Mode = invoiceRecord::InvoiceEditMode;

namespace invoicetest {

// A fresh data file with the whole schema and the code lists an invoice reads; the
// run state of a VAT payer without reverse charge and without stock keeping.
class InvoiceTest : public testsupport::DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        modMain::gUserLogin = QStringLiteral("admin");
        modMain::gStation = QStringLiteral("ST1");
        modMain::gTempSuffix = QStringLiteral("admin");
        saved_ = {modMain::gAppTitle, modMain::gHomeCurrency, modMain::gDocLanguage, modMain::gPriceFormat};
        modMain::gAppTitle = QStringLiteral("Skelomar");
        modMain::gVatPayer = true;
        modMain::gReverseCharge = false;
        modMain::gSeriesNumbering[0] = modMain::gSeriesNumbering[1] = false;
        modMain::gStockIssueOnInvoice = modMain::gStockReceiptOnInvoice = false;
        modMain::gDefaultVatRate = 21;
        modMain::gSleep = [](int) {};
        stock = false;
        frmFakturyAktVyf::beepHook() = [this] { ++beeps; };
        frmFakturyAktVyf::shiftHook() = [this] { return shift; };
        modMain::SaveSettingValue(QStringLiteral("QuickHelp4"), QStringLiteral("1"));
        const char *const rows[] = {
            "('mena', 1, 'Kč', '', '')",          "('mena', 2, 'EUR', '', '')",
            "('formauhrady', 3, 'Převodem', '', '')", "('formauhrady', 1, 'Hotově', '', '')",
            "('ks', 1, '0308', '', '')",          "('mj', 1, 'ks', '', 'A')",
            "('kodypdp', 1, '1', '', '')",        "('kodypdp', 2, '4', 'A', '')",
        };
        exec(QStringLiteral("insert into S_Param (Inter, CenikDPH, EvidenceSkladu) values (1, False, True)"));
        for (const char *r : rows)
            exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2) values ") +
                 QString::fromUtf8(r));
        exec(QStringLiteral("update S_CisB set Popis='Zlato' where Ciselnik='kodypdp' and Hodnota='1'"));
        exec(QStringLiteral("update S_CisB set Popis='Stavební práce' where Ciselnik='kodypdp' and Hodnota='4'"));
    }
    void TearDown() override
    {
        testsupport::closeDroppingChanges(windows_);
        stock = false;
        frmFakturyAktVyf::beepHook() = nullptr;
        frmFakturyAktVyf::shiftHook() = nullptr;
        modMain::gSleep = nullptr;
        modMain::gAppTitle = saved_[0];
        modMain::gHomeCurrency = saved_[1];
        modMain::gDocLanguage = saved_[2];
        modMain::gPriceFormat = saved_[3];
        modMain::gVatPayer = true;
        modMain::gReverseCharge = true;
        modMain::gDefaultVatRate = -1;
        modMain::gParamLock.reset();
        DataFileTest::TearDown();
    }

    // A head of F_VyfA (or of the template table) with the given columns besides Inter and Rok.
    void head(int inter, const QString &columns, const QString &values, const QString &table = QStringLiteral("F_VyfA"))
    {
        exec(QStringLiteral("insert into %1 (Inter, Rok, %2) values (%3, 2026, %4)")
                 .arg(table, columns, QString::number(inter), values));
    }
    // A window loaded in a mode; unloaded when the test ends.
    QPointer<frmFakturyAktVyf> editor(quint8 mode, const QString &smer, int inter = 0, const QString &vzor = QString())
    {
        QPointer<frmFakturyAktVyf> f = new frmFakturyAktVyf;
        f->setFunkce(mode);
        f->setSmer(smer);
        f->setVzor(vzor);
        f->Aktualizace(inter);
        f->Load();
        // The note of a save without a number is told by its own test.
        f->bToldWithoutNumber = true;
        windows_.push_back(f);
        return f;
    }
    bool &stock = modMain::gStockKeeping;
    bool shift = false;
    int beeps = 0;
    std::vector<QPointer<frmFakturyAktVyf>> windows_;
    std::vector<QString> saved_;
};

} // namespace invoicetest
