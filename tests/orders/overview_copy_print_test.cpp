// The orders overview's copy of a document, its search in line texts and its prints:
// the document through the station's copy of its lines, the list report, the address
// labels and the postal sheet.
#include "invoices/overview_fixture.h"

#include "rules/modMain_locks.h"
#include "app/modStartup.h"
#include "frames/popups_env.h"
#include "rules/stockKeeping.h"
#include "orders/frmObjednavkyPre.h"
#include "platform/forms/modaldriver.h"
#include "printing/frmTisk.h"

#include <QCoreApplication>
#include <QPointer>
#include <utility>

#include <sqlite3.h>

namespace {

class OrderCopyPrintTest : public overviewtest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        services().msgBoxAnswers.clear();
        modMain::gProgramFolder = folder_->path();
        exec("insert into S_Param (Inter) values (100)");
        // Inter, Strana, Rok, Obj, ObjRada, TypObj, Stav, Potvrzeni, ObjZak, Kc, Termin, Prijeti
        const char *heads[] = {"1, 0, 2024, '24001', 'ZA', 'Z', 'Hotovo', True, 'PO-7', 1210, #3/1/2024#, #2/1/2024#",
                               "2, 0, 2026, '26001', 'ZB', 'K', '', False, '', 10, Null, #12/1/2026#",
                               "3, 1, 2026, '26002', 'OB', 'Z', '', False, '', 20, Null, #12/2/2026#"};
        for (const char *h : heads)
            exec(QStringLiteral("insert into F_ObjA (Inter, Strana, Rok, Obj, ObjRada, TypObj, Stav, Potvrzeni, ObjZak, "
                                "Kc, Termin, Prijeti) values (%1)")
                     .arg(QString::fromUtf8(h)));
        // Inter, Radek, Pozn, Mnozstvi, KcMJ, ProcDane
        for (const char *l : {"1, 2, 'Šroub M8', 2, 5, 21", "1, 1, 'Text', 0, 0, 21", "3, 1, 'šroub 50% [x]', 1, 1, 12",
                              "2, 1, 'Matice', 1, 1, 21"})
            exec(QStringLiteral("insert into F_ObjB (Inter, Radek, Pozn, Mnozstvi, KcMJ, ProcDane) values (%1)")
                     .arg(QString::fromUtf8(l)));
        exec("insert into S_Vazby (Vyf, Dof, Obj, Zak) values (5, 0, 0, 1)");
        modMain::SaveSettingValue(QStringLiteral("frmObjednavkyPre.chkAllObj"), QStringLiteral("1"));
        frmObjednavkyPre::openNewDocument = [this](qint32 inter) { opened << inter; };
        frmTisk::setRenderer(PrintRenderer::Order, [this](frmTisk &f) {
            jobs << QStringLiteral("order %1 %2 [%3] %4").arg(f.nSubKind).arg(f.nDocInter).arg(f.cCurrency, lines());
            return true;
        });
        frmTisk::setRenderer(PrintRenderer::SqlReport, [this](frmTisk &f) {
            jobs << QStringLiteral("report %1|%2|%3|%4").arg(f.nSubKind).arg(f.DefNadpis, f.cSql, f.cParam4.toString());
            return true;
        });
        frmTisk::setRenderer(PrintRenderer::PostalSheet, [this](frmTisk &f) {
            jobs << QStringLiteral("sheet %1|%2|%3").arg(f.nDocInter).arg(f.cParam1.toString(), f.cParam2.toString());
            return true;
        });
    }
    void TearDown() override
    {
        if (w && !w->isUnloaded())
            w->Unload();
        if (frmTisk *f = frmTisk::existing())
            f->Unload();
        platform::forms::DoEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (PrintRenderer r : {PrintRenderer::Order, PrintRenderer::SqlReport, PrintRenderer::PostalSheet})
            frmTisk::setRenderer(r, nullptr);
        popups::entryPoints().printLabels = nullptr;
        frmObjednavkyPre::openNewDocument = nullptr;
        modMain::gStockKeeping = false;
        modMain::gArchiveMode = false;
        DataTest::TearDown();
    }
    void open(const QString &side, const QString &rada = QString())
    {
        w = &frmObjednavkyPre::of(keep);
        w->setMdiChild(false);
        w->ZobrazPrehled(side, rada);
        platform::forms::DoEvents();
        w->completeFill();
    }
    QStringList numbers() const
    {
        QStringList out;
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            out << w->flgGrid.TextMatrix(r, 2);
        return out;
    }
    void select(qint32 inter)
    {
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            if (w->flgGrid.TextMatrix(r, 22) == QString::number(inter))
                w->flgGrid.setRow(r);
    }
    QString lines()
    {
        try {
            QStringList out;
            auto rs = modMain::gDatabase->OpenRecordset("select Inter, Radek from Tmp_RBST1 order by Radek",
                                                        platform::db::dbOpenSnapshot);
            for (; !rs->EOF(); rs->MoveNext())
                out << rs->Fields(0).Value().toString() + "/" + rs->Fields(1).Value().toString();
            return out.join(',');
        } catch (const platform::VbError &) {
            return QStringLiteral("<none>");
        }
    }
    QString row(const QString &sql)
    {
        auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        if (rs->EOF())
            return QStringLiteral("<none>");
        QStringList out;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const platform::Variant v = rs->Fields(i).Value();
            out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        return out.join('|');
    }
    void raw(const char *sql)
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.toUtf8().constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }

    frmObjednavkyPre::Keep keep;
    QPointer<frmObjednavkyPre> w;
    QList<qint32> opened;
    QStringList jobs;
};

TEST_F(OrderCopyPrintTest, CopyOfAnOldJobTakesANewNumberTodayAndTheSameLines)
{
    open("0");
    select(1);
    services().msgBoxAnswers << platform::vbYes;
    w->cmdKopie_Click();
    w->completeFill();
    ASSERT_EQ(messages(), QStringList({"Kopírovat zakázku č.24001 z roku 2024 ?"}));
    EXPECT_EQ(services().msgBoxes[0].title, "Kopie dokladu");
    EXPECT_EQ(services().msgBoxes[0].style, platform::vbYesNo);
    EXPECT_EQ(opened, QList<qint32>({100}));
    EXPECT_EQ(value("select AplKod from S_KontInter where Inter=100"), "AO");
    EXPECT_EQ(row("select Obj, Rok, Termin, Strana, ObjRada, Stav, Potvrzeni, ObjZak, Kc from F_ObjA where Inter=100"),
              "|2026|<null>|0|ZA|Hotovo|True|PO-7|1210");
    EXPECT_EQ(row("select Format(Prijeti, 'dd.mm.yyyy') from F_ObjA where Inter=100"), "16.12.2026");
    EXPECT_EQ(row("select count(*), min(Radek), max(Radek), sum(ProcDane) from F_ObjB where Inter=100"), "2|1|2|42");
    // The source's empty line loses its rate; no link is copied.
    EXPECT_EQ(row("select ProcDane from F_ObjB where Inter=1 and Radek=1"), "0");
    EXPECT_EQ(value("select count(*) from S_Vazby where Zak=100"), "0");
    EXPECT_EQ(numbers().size(), 3);
}

// Runs a step right after the copy's question has been answered, as another station
// would act then.
struct AfterTheQuestion : platform::MessageService {
    std::unique_ptr<platform::MessageService> inner;
    std::function<void()> then;
    int msgBox(const QString &text, int style, const QString &title) override
    {
        const int answer = inner->msgBox(text, style, title);
        if (text.startsWith(QStringLiteral("Kopírovat")) && then)
            std::exchange(then, nullptr)();
        return answer;
    }
    int customMessage(const platform::CustomMessage &m) override { return inner->customMessage(m); }
};

TEST_F(OrderCopyPrintTest, CopyRefusalsAndFailuresLeaveNothingOfTheCopy)
{
    struct Case {
        const char *what;
        qint32 source;
        int answer;  // to the question, when it is asked
        std::function<void()> afterQuestion;
        QString message;
        bool numberUsed;
    };
    const QString failed = QStringLiteral("Při kopírování zakázky došlo k chybě.\r\n");
    const Case cases[] = {
        {"not found", 9, 0, nullptr, "Zakázka nebyla nalezena v evidenci.", false},
        {"price list without the warehouse", 2, 0, nullptr,
         "Doklad nelze kopírovat. Byl vystaven ve verzi se skladem", false},
        {"answered No", 1, platform::vbNo, nullptr, "Kopírovat zakázku č.24001 z roku 2024 ?", false},
        {"deleted after the question", 1, platform::vbYes, [this] { exec("update F_ObjA set Inter=11 where Inter=1"); },
         failed, true},
        {"a failure after the head", 3, platform::vbYes,
         [this] { raw("CREATE TRIGGER t BEFORE INSERT ON F_ObjB BEGIN SELECT RAISE(ABORT, 'disk full'); END"); },
         failed, true},
    };
    auto *hook = new AfterTheQuestion;
    hook->inner = platform::setService(std::unique_ptr<platform::MessageService>(hook));
    open("0");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        services().msgBoxes.clear();
        services().msgBoxAnswers.clear();
        if (c.answer)
            services().msgBoxAnswers << c.answer;
        services().msgBoxAnswers << platform::vbOK;
        hook->then = c.afterQuestion;
        opened.clear();
        const QString counter = value("select Inter from S_Param");
        w->setStrana(0);
        w->KopObj(c.source);
        ASSERT_FALSE(messages().isEmpty());
        EXPECT_TRUE(messages().back().startsWith(c.message)) << messages().back().toStdString();
        if (c.afterQuestion && c.source == 3) {
            EXPECT_TRUE(messages().back().contains("disk full")) << "the engine's text";
        }
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(value("select Inter from S_Param") != counter, c.numberUsed);
        EXPECT_EQ(value("select count(*) from F_ObjA where Inter>=100") + value("select count(*) from F_ObjB where Inter>=100") +
                      value("select count(*) from S_KontInter"),
                  "000");
    }
    EXPECT_EQ(value("select count(*) from F_ObjB where Inter=3"), "1");
    platform::setService(std::move(hook->inner));
    // A denied right refuses it too, as the job overview calls it directly.
    exec("insert into S_Prist (Login, KodFunkce) values ('admin', 'navzak')");
    services().msgBoxes.clear();
    services().msgBoxAnswers << platform::vbOK;
    w->KopObj(1);
    EXPECT_EQ(messages(), QStringList({"Přihlášený uživatel nemá k této funkci přístup."}));
}

TEST_F(OrderCopyPrintTest, SearchInLineTexts)
{
    open("1");
    struct Case {
        const char *typed;
        QStringList listed;
        QString message;
    };
    // Pattern characters keep their meaning: "*" stands for any text, "[" for itself.
    const Case cases[] = {
        {"ŠROUB", {"26002"}, {}},
        {"50%", {"26002"}, {}},
        {"šroub*[x", {"26002"}, {}},
        {"matice", {"26002"}, "Nebyly nalezeny žádné záznamy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        services().msgBoxes.clear();
        services().msgBoxAnswers << platform::vbOK;
        services().inputAnswers.enqueue(QString::fromUtf8(c.typed));
        w->cmdHledat_Click();
        w->completeFill();
        EXPECT_EQ(numbers(), c.listed);
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList({c.message}));
    }
    EXPECT_EQ(services().inputPrompts.first(), "Zadejte hledaný text pořadí objednávky");
    // The failed search leaves no label of the search before it.
    EXPECT_EQ(w->lblVyberLabel.Caption(), "");
    w->cmdRef_Click();
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"26002"}));
}

TEST_F(OrderCopyPrintTest, TheSearchKeepsToTheSeriesOfTheWindow)
{
    open("0", "ZB");
    services().msgBoxAnswers << platform::vbOK;
    services().inputAnswers.enqueue("šroub");
    w->cmdHledat_Click();
    EXPECT_EQ(messages(), QStringList({"Nebyly nalezeny žádné záznamy"}));
    EXPECT_EQ(services().msgBoxes[0].title, "Vyhledání textu");
    w->ZobrazPrehled("0", QString());
    w->completeFill();
    services().inputAnswers.enqueue("o'k");
    exec("update F_ObjB set Pozn='o''k' where Inter=2");
    services().msgBoxes.clear();
    w->cmdHledat_Click();
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"26001"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), "Výběr pro: Text pořadí obsahuje 'o'k'");
}

TEST_F(OrderCopyPrintTest, PrintsOfTheRowAndOfTheList)
{
    open("0");
    select(1);
    w->cmdTisk_Click();
    exec("insert into F_ObjB (Inter, Radek) values (1, 3)");
    w->cmdTisk_Click();
    select(2);
    w->cmdTisk_Click();
    ASSERT_EQ(jobs.size(), 3);
    // Type 1, no currency; the station's copy holds the row's lines, made anew each time.
    EXPECT_EQ(jobs[0], "order 1 1 [] 1/1,1/2");
    EXPECT_EQ(jobs[1], "order 1 1 [] 1/1,1/2,1/3");
    EXPECT_EQ(jobs[2], "order 1 2 [] 2/1");
    jobs.clear();
    w->cmdTiskP_Click();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], "report 3|Přehled zakázek|" + w->BuildSelectSql() + "|Z");

    QStringList labels;
    popups::entryPoints().printLabels = [&](quint8 layout, const QString &key, qint32 inter, const QString &sql) {
        labels << QStringLiteral("%1|%2|%3|%4").arg(layout).arg(key).arg(inter).arg(sql);
    };
    select(1);
    w->Popup_Tisk_AS1_Click();
    w->Popup_Tisk_ASvyber_Click();
    EXPECT_EQ(labels, QStringList({"9|O|1|", "9||0|" + w->BuildSelectSql()}));
    jobs.clear();
    w->Popup_Tisk_PA1_Click();
    w->Popup_Tisk_PAvyber_Click();
    EXPECT_EQ(jobs, QStringList({"sheet 1|O|", "sheet 0||" + w->BuildSelectSql()}));
}

} // namespace
