// The overviews that set their buttons by the user's rights when they load: a rights
// table that cannot be read is told once per load, and allows nothing.

#include "invoices/overview_fixture.h"

#include "invoices/frmFakturyPreVyf.h"
#include "orders/frmObjednavkyPre.h"
#include "organisations/frmOrganizacePre.h"

#include <QCoreApplication>
#include <QPointer>
#include <functional>

using namespace platform::forms;

namespace {

class OverviewRightsTest : public overviewtest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        services().msgBoxAnswers.clear();
        modMain::gProgramFolder = folder_->path();
        exec(QStringLiteral("insert into S_Param (Inter) values (100)"));
        exec(QStringLiteral("insert into S_FaRady (NazevRady, Tridit, Zakaz) values ('2026', 1, '')"));
        exec(QStringLiteral("insert into S_ObjRady (NazevRady, Tridit, Zakaz) values ('OB', 1, '')"));
    }
    void TearDown() override
    {
        for (Form *f : std::vector<Form *>(Form::loadedForms()))
            f->Unload();
        DoEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataTest::TearDown();
    }

    frmFakturyPreVyf::Keep invoices;
    frmObjednavkyPre::Keep orders;
};

} // namespace

TEST_F(OverviewRightsTest, AnUnreadableRightsTableIsToldOncePerLoad)
{
    struct Case {
        const char *name;
        std::function<Control &()> open;  // shows the overview; its button of the main right
    };
    const Case cases[] = {
        {"issued invoices, every series",
         [&]() -> Control & {
             auto &w = frmFakturyPreVyf::of(invoices);
             w.setMdiChild(false);
             w.ZobrazPrehled(QStringLiteral("V"), QString());
             return w.cmdAkt;
         }},
        {"received invoices, the series the user may see",
         [&]() -> Control & {
             auto &w = frmFakturyPreVyf::of(invoices);
             w.setMdiChild(false);
             w.ZobrazPrehled(QStringLiteral("P"), QStringLiteral(" "));
             return w.cmdAkt;
         }},
        {"jobs",
         [&]() -> Control & {
             auto &w = frmObjednavkyPre::of(orders);
             w.setMdiChild(false);
             w.ZobrazPrehled(QStringLiteral("0"), QString());
             return w.cmdAkt;
         }},
        {"orders, the series the user may see",
         [&]() -> Control & {
             auto &w = frmObjednavkyPre::of(orders);
             w.setMdiChild(false);
             w.ZobrazPrehled(QStringLiteral("1"), QStringLiteral(" "));
             return w.cmdAkt;
         }},
        {"organisations",
         [&]() -> Control & {
             auto &w = frmOrganizacePre::instance();
             w.setMdiChild(false);
             w.Show();
             return w.cmdAkt;
         }},
    };
    exec(QStringLiteral("Drop table S_Prist"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        services().msgBoxes.clear();
        for (int i = 0; i < 10; ++i)
            services().msgBoxAnswers.enqueue(platform::vbOK);
        Control &change = c.open();
        DoEvents();
        EXPECT_EQ(messages().size(), 1) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(change.Enabled()) << "a right that cannot be read allows nothing";
        services().msgBoxAnswers.clear();
        for (Form *f : std::vector<Form *>(Form::loadedForms()))
            f->Unload();
        DoEvents();
    }
}
