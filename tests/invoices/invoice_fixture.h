#pragma once

#include "program_folder.h"
#include "scripted_services.h"

#include "app/modMain_locks.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/stockKeeping.h"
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
class InvoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<testsupport::ProgramFolder>();
        services_ = std::make_unique<testsupport::ScriptedServices>();
        path_ = folder_->file(QStringLiteral("ZuqData.mdb"));
        {
            auto ws = platform::db::Workspace::create();
            auto db = ws->CreateDatabase(path_);
            modData::CreateNewStructures(*db);
            db->Close();
            ws->Close();
        }
        ws_ = platform::db::Workspace::create();
        db_ = ws_->OpenDatabase(path_);
        modMain::gWorkspace = ws_;
        modMain::gDatabase = db_;
        modMain::gProgramFolder = folder_->path();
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
        for (auto &f : windows_)
            if (f && !f->isUnloaded()) {
                f->bChanged = false;
                f->Unload();
            }
        platform::forms::DoEvents();
        windows_.clear();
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
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        db_->Close();
        ws_->Close();
        services_.reset();
        folder_.reset();
    }

    void exec(const QString &sql) { modMain::gDatabase->Execute(sql, platform::db::dbFailOnError); }
    QString value(const QString &sql)
    {
        auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        if (rs->EOF())
            return QStringLiteral("<none>");
        const platform::Variant v = rs->Fields(0).Value();
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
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
        windows_.push_back(f);
        return f;
    }
    QStringList messages() const
    {
        QStringList m;
        for (const auto &c : services_->msgBoxes)
            m << c.text;
        return m;
    }
    testsupport::ScriptedServices &services() { return *services_; }

    bool &stock = modMain::gStockKeeping;
    bool shift = false;
    int beeps = 0;
    std::unique_ptr<testsupport::ProgramFolder> folder_;
    std::unique_ptr<testsupport::ScriptedServices> services_;
    QString path_;
    std::shared_ptr<platform::db::Workspace> ws_;
    std::shared_ptr<platform::db::Database> db_;
    std::vector<QPointer<frmFakturyAktVyf>> windows_;
    std::vector<QString> saved_;
};

} // namespace invoicetest
