// The overview's actions on one invoice: the check of the right and the archive view
// that every changing action makes.
#include "overview_fixture.h"

#include "app/modStartup.h"
#include "invoices/frmFakturyPreVyf.h"

#include <QPointer>

namespace {

class OverviewRecordsTest : public overviewtest::DataTest {
protected:
    void TearDown() override
    {
        if (w && !w->isUnloaded())
            w->Unload();
        platform::forms::DoEvents();
        modMain::gArchiveMode = false;
        DataTest::TearDown();
    }
    void deny(const char *code)
    {
        exec(QStringLiteral("insert into S_Prist (KodFunkce, Login) values ('%1', %2)")
                 .arg(QString::fromLatin1(code), modMain::ToSqlLiteral(modMain::gUserLogin)));
    }
    frmFakturyPreVyf::Keep keep;
    QPointer<frmFakturyPreVyf> w;
};

TEST_F(OverviewRecordsTest, ChangesNeedTheRightOfTheDirectionAndTheCurrentData)
{
    const QString denied = QStringLiteral("Přihlášený uživatel nemá k této funkci přístup.");
    const QString archive = QStringLiteral("Faktury v archivu nelze měnit.");
    struct Case {
        const char *deniedCode;
        bool archiveMode;
        const char *smer;
        QString refusal;
    };
    const Case cases[] = {
        {nullptr, false, "V", {}},         {nullptr, false, "P", {}},
        {"navfak", false, "V", denied},    {"navfak", false, "P", {}},
        {"aktdof", false, "P", denied},    {"aktdof", false, "V", {}},
        {"platbafak", false, "V", {}},     {nullptr, true, "V", archive},
        {nullptr, true, "P", archive},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.deniedCode ? c.deniedCode : "-") + " " + c.smer + (c.archiveMode ? " archive" : ""));
        exec("delete from S_Prist");
        if (c.deniedCode)
            deny(c.deniedCode);
        modMain::gArchiveMode = c.archiveMode;
        keep.smer = QString::fromLatin1(c.smer);
        w = &frmFakturyPreVyf::of(keep);
        services().msgBoxes.clear();
        EXPECT_EQ(w->changeAllowed(), c.refusal.isEmpty());
        EXPECT_EQ(messages(), c.refusal.isEmpty() ? QStringList() : QStringList({c.refusal}));
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(services().msgBoxes.front().style, platform::vbExclamation);
        }
    }
}

} // namespace
