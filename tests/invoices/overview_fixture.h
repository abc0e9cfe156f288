#pragma once

#include "program_folder.h"
#include "scripted_services.h"

#include "common/filter_overview.h"
#include "common/modFilter.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "data/modData.h"
#include "invoices/frmFakturyPreVyf.h"
#include "platform/db/dao.h"
#include "platform/forms/overview.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace overviewtest {

using ScriptedMenu = filtertest::ScriptedColumnMenu;

// A fresh data file with the whole schema, opened as the current station; the clock
// stands on 16.12.2026.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<testsupport::ProgramFolder>();
        services_ = std::make_unique<testsupport::ScriptedServices>();
        for (int i = 0; i < 20; ++i)
            services_->msgBoxAnswers.enqueue(platform::vbOK);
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
        modMain::gUserLogin = QStringLiteral("admin");
        modMain::gStation = QStringLiteral("ST1");
        modMain::gVatPayer = true;
        modMain::gReverseCharge = false;
        modMain::gHomeCurrency = QStringLiteral("Kč");
        platform::forms::filterSortState() = platform::forms::FilterSortState{};
    }
    void TearDown() override
    {
        platform::forms::DoEvents();
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        db_->Close();
        ws_->Close();
        modMain::gReverseCharge = true;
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
    QStringList messages() const
    {
        QStringList m;
        for (const auto &c : services_->msgBoxes)
            m << c.text;
        return m;
    }
    testsupport::ScriptedServices &services() { return *services_; }

    std::unique_ptr<testsupport::ProgramFolder> folder_;
    std::unique_ptr<testsupport::ScriptedServices> services_;
    QString path_;
    std::shared_ptr<platform::db::Workspace> ws_;
    std::shared_ptr<platform::db::Database> db_;
};

// Shows the invoice overview of a direction on keep, the one shown before unloaded,
// with every row in its grid.
inline void showInvoiceList(QPointer<frmFakturyPreVyf> &w, frmFakturyPreVyf::Keep &keep, const QString &smer)
{
    if (w && !w->isUnloaded())
        w->Unload();
    platform::forms::DoEvents();
    w = &frmFakturyPreVyf::of(keep);
    w->setMdiChild(false);
    w->ZobrazPrehled(smer, QString());
    platform::forms::DoEvents();
    w->completeFill();
}

} // namespace overviewtest
