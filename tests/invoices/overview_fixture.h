#pragma once

#include "data_file.h"
#include "event_loop.h"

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
class DataTest : public testsupport::DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        for (int i = 0; i < 20; ++i)
            services_->msgBoxAnswers.enqueue(platform::vbOK);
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
        modMain::gReverseCharge = true;
        DataFileTest::TearDown();
    }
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

// The book of receivables runs its selection by its own timer a moment after it shows:
// what a test reads of the book is the list that selection leaves, waited for.
inline void waitForTheBooksSelection(frmFakturyPreVyf &w)
{
    testsupport::TurnEventLoopWhile([&] { return w.tmrPohled.Enabled(); });
    w.completeFill();
}

} // namespace overviewtest
