// A document editor that gets no internal number closes itself, in the invoice editor and in
// the order and job editor alike.
#include "both_editors_fixture.h"

#include "common/waitwindows.h"
#include "disk_room.h"
#include "shown_windows.h"
#include "platform/forms/forms.h"

#include <functional>

using namespace platform::forms;

namespace {

using bothtest::Kind;

class NoNumberTest : public bothtest::BothEditorsTest {
protected:
    // Another station holds the settings row; this one gives up waiting.
    void holdSettingsElsewhere()
    {
        release();
        ws_ = platform::db::Workspace::create();
        other_ = ws_->OpenDatabase(path_);
        modMain::gDatabase = other_;
        ASSERT_TRUE(modMain::LockParamRow());
        held_ = std::move(modMain::gParamLock);
        modMain::gDatabase = db_;
    }
    void release()
    {
        held_.reset();
        if (other_)
            other_->Close();
        if (ws_)
            ws_->Close();
        other_ = {};
        ws_ = {};
    }
    void TearDown() override
    {
        release();
        BothEditorsTest::TearDown();
    }
    decltype(platform::db::Workspace::create()) ws_;
    decltype(ws_->OpenDatabase(QString())) other_;
    std::unique_ptr<platform::db::Recordset> held_;
};

} // namespace

TEST_P(NoNumberTest, TheWindowClosesUnasked)
{
    const bool invoice = GetParam() == Kind::Invoice;
    const QString heads = invoice ? QStringLiteral("F_VyfA") : QStringLiteral("F_ObjA");
    head(7, QStringLiteral("Strana"), QStringLiteral("0"));
    head(9, QStringLiteral("Strana"), QStringLiteral("1"));
    exec(QStringLiteral("insert into F_VyfA (Inter, Rok, Smer) values (9, 2026, 'V')"));
    struct Case {
        const char *name;
        // Opens the window, its number refused; whether the unload timer's interval is told.
        std::function<QPointer<documentEditor::Editor>()> open;
        bool interval;
    };
    const Case cases[] = {
        {"new",
         [&]() -> QPointer<documentEditor::Editor> {
             holdSettingsElsewhere();
             services().msgBoxAnswers.enqueue(platform::vbNo);
             if (invoice)
                 return invoiceEditor(Mode::New).data();
             return editor(Mode::New, orderRecord::Job).data();
         },
         true},
        {"from another document",
         [&]() -> QPointer<documentEditor::Editor> {
             holdSettingsElsewhere();
             services().msgBoxAnswers.enqueue(platform::vbNo);
             if (invoice) {
                 QPointer<frmFakturyAktVyf> f = new frmFakturyAktVyf;
                 windows_.push_back(f.data());
                 f->setFunkce(invoiceRecord::FromOrder);
                 f->setSmer(QStringLiteral("V"));
                 f->Navedeni(7);
                 return f.data();
             }
             QPointer<frmObjednavkyAkt> f = new frmObjednavkyAkt;
             windows_.push_back(f.data());
             f->setStrana(orderRecord::Order);
             f->Navedeni(false, 7);
             return f.data();
         },
         true},
        {"save and new",
         [&]() -> QPointer<documentEditor::Editor> {
             QPointer<documentEditor::Editor> f;
             if (invoice)
                 f = invoiceEditor(Mode::Update, 9).data();
             else
                 f = editor(Mode::Update, orderRecord::Order, 9).data();
             f->bIsLoaded = true;
             holdSettingsElsewhere();
             services().msgBoxAnswers.enqueue(platform::vbNo);
             ModalScript script;
             script.on<SaveBox>([](SaveBox &b) { b.cmd.setValue(true); });
             if (auto *i = dynamic_cast<frmFakturyAktVyf *>(f.data()))
                 i->cmdUlozitAnova_Click();
             else
                 dynamic_cast<frmObjednavkyAkt &>(*f).cmdUlozitAnova_Click();
             return f;
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = value(QStringLiteral("select count(*) from ") + heads);
        QPointer<documentEditor::Editor> f = c.open();
        const size_t asked = services().msgBoxes.size();
        // Its timer closes it; on a loaded machine it may have done so while the window
        // still turned the event loop after arming it.
        if (f && !f->isUnloaded()) {
            EXPECT_EQ(f->nInter, 0);
            EXPECT_TRUE(f->tmrUnload.Enabled());
            if (c.interval) {
                EXPECT_EQ(f->tmrUnload.Interval(), 100);
            }
            // What the user changed meanwhile is dropped unasked.
            f->bChanged = true;
        }
        EXPECT_TRUE(testsupport::waitUntilClosed(f)) << "the window stays open";
        EXPECT_EQ(services().msgBoxes.size(), asked) << "closing asks nothing";
        EXPECT_EQ(value(QStringLiteral("select count(*) from ") + heads), before) << "nothing written";
        release();
    }
}

// A new document whose number the full disk cannot take says that the new document
// could not be set up and why, not that a stored one may have been deleted elsewhere.
TEST_P(NoNumberTest, ANumberTheFullDiskCannotTakeSaysWhatFailed)
{
    const bool invoice = GetParam() == Kind::Invoice;
    head(7, QStringLiteral("Strana"), QStringLiteral("0"));
    struct Case {
        const char *name;
        bool onInvoice;
        std::function<QPointer<documentEditor::Editor>()> open;
    };
    const Case cases[] = {
        {"new", true,
         [&]() -> QPointer<documentEditor::Editor> {
             if (invoice)
                 return invoiceEditor(Mode::New).data();
             return editor(Mode::New, orderRecord::Job).data();
         }},
        {"from another document", false,
         [&]() -> QPointer<documentEditor::Editor> {
             QPointer<frmObjednavkyAkt> f = new frmObjednavkyAkt;
             windows_.push_back(f.data());
             f->setStrana(orderRecord::Order);
             f->Navedeni(false, 7);
             return f.data();
         }},
    };
    const QString counter = value(QStringLiteral("select Inter from S_Param"));
    for (const Case &c : cases) {
        if (invoice && !c.onInvoice)
            continue;
        SCOPED_TRACE(c.name);
        services().msgBoxes.clear();
        {
            const testsupport::DiskRoom full(0);
            auto ws = platform::db::Workspace::create();
            modMain::gWorkspace = ws;
            modMain::gDatabase = ws->OpenDatabase(path_);
            services().msgBoxAnswers.enqueue(platform::vbOK);
            QPointer<documentEditor::Editor> f = c.open();
            ASSERT_TRUE(f);
            EXPECT_TRUE(f->tmrUnload.Enabled());
            f->tmrUnload.fire();
            DoEvents();
            EXPECT_TRUE(!f || f->isUnloaded());
            modMain::gDatabase->Close();
            ws->Close();
            modMain::gWorkspace = ws_;
            modMain::gDatabase = db_;
        }
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Nový doklad nelze založit.\nNa disku není dost místa.")})
            << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(value(QStringLiteral("select Inter from S_Param")), counter);
    }
}

// "Uložit a nový" whose next number cannot be written keeps the document saved, says
// that the next one could not be set up and why, and closes the window.
TEST_P(NoNumberTest, SaveAndNewWithoutTheNextNumberSaysWhatFailed)
{
    const bool invoice = GetParam() == Kind::Invoice;
    if (invoice)
        head(9, QStringLiteral("Rok, Smer, TypFa, DruhFa, Dph, Mena"), QStringLiteral("2026, 'V', 'S', 'F', True, 'Kč'"),
             QStringLiteral("F_VyfA"));
    else
        head(9, QStringLiteral("Strana"), QStringLiteral("1"));
    QPointer<documentEditor::Editor> f;
    if (invoice)
        f = invoiceEditor(Mode::Update, 9).data();
    else
        f = editor(Mode::Update, orderRecord::Order, 9).data();
    ASSERT_TRUE(f);
    f->bIsLoaded = true;
    // The counter's write fails as on a full disk; nothing else of the save writes S_Param.
    testsupport::ExecBehindTheProgram(
        path_, "CREATE TRIGGER t BEFORE UPDATE ON S_Param BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    services().msgBoxes.clear();
    services().msgBoxAnswers.enqueue(platform::vbOK);
    int notices = 0;
    ModalScript script;
    script.on<SaveBox>([&](SaveBox &b) {
        ++notices;
        b.cmd.setValue(true);
    });
    if (invoice)
        static_cast<frmFakturyAktVyf &>(*f).cmdUlozitAnova_Click();
    else
        static_cast<frmObjednavkyAkt &>(*f).cmdUlozitAnova_Click();
    EXPECT_EQ(notices, 1) << "the document is saved";
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Nový doklad nelze založit.\n"))) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("disk full"))) << messages()[0].toStdString();
    EXPECT_TRUE(f->tmrUnload.Enabled());
    f->tmrUnload.fire();
    DoEvents();
    EXPECT_TRUE(!f || f->isUnloaded());
    EXPECT_EQ(messages().size(), 1) << "closing asks nothing";
}

INSTANTIATE_TEST_SUITE_P(BothEditors, NoNumberTest, ::testing::Values(Kind::Invoice, Kind::Order), bothtest::kindName);
