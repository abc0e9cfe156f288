// The stock documents overview: the kinds shown, grid B following grid A, and the
// documents opened from it to view or correct, with every refusal on the way.

#include "grid_mouse.h"
#include "ledger_rows.h"
#include "mainwin_fixture.h"
#include "refill_check.h"

#include "common/gridCellEditor.h"
#include "common/waitwindows.h"
#include "platform/forms/modaldriver.h"
#include "warehouse/frmSkladPohyby.h"
#include "warehouse/frmSkladPrijem.h"
#include "warehouse/frmSkladVydej.h"
#include "rules/modStockLedger.h"

#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

class DocumentsOverviewTest : public mainwintest::MainWindowTest {
public:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES ('A', 'Alfa', 'ks')"));
        receipt = post(modStockLedger::postReceipt({QDate(2026, 12, 10), {}, {}, {}}, {{QStringLiteral("A"), 5, 10, std::nullopt, QStringLiteral("ks")}}));
        issue = post(modStockLedger::postIssue({QDate(2026, 12, 11), {}, {}, {}}, {{QStringLiteral("A"), 2, 0, std::nullopt, QStringLiteral("ks")}}));
        exec(QStringLiteral("INSERT INTO M_PohybA (Inter, Doklad, Datum, PV, Cena) VALUES (900, 1, #12/12/2026#, 'I', Null)"));
        gridcell::GridCellEditor::beepHook() = [this] { ++beeps; };
    }
    void TearDown() override
    {
        for (Form *f : std::vector<Form *>{frmSkladPrijem::existing(), frmSkladVydej::existing(), frmSkladPohyby::existing()})
            if (f)
                f->Unload();
        DoEvents();
        gridcell::GridCellEditor::beepHook() = nullptr;
        MainWindowTest::TearDown();
    }
    static qint32 post(const modStockLedger::PostResult &r)
    {
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        return r.inter;
    }
    frmSkladPohyby &openOverview()
    {
        frmSkladPohyby::instance().Show();
        return *frmSkladPohyby::existing();
    }
    static QStringList column(const FlexGrid &g, int c)
    {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << g.TextMatrix(r, c);
        return out;
    }
    static void selectKind(frmSkladPohyby &w, const QString &kind)
    {
        for (int r = 1; r < w.flgA.Rows(); ++r)
            if (w.flgA.TextMatrix(r, 2) == kind)
                w.flgA.setRow(r);
    }
    QString lastMessage() const { return services.msgBoxes.empty() ? QString() : services.msgBoxes.back().text; }

    qint32 receipt = 0, issue = 0;
    int beeps = 0;
};

} // namespace

TEST_F(DocumentsOverviewTest, KindsChooseTheDocumentsAndGridBFollows)
{
    frmSkladPohyby &w = openOverview();
    EXPECT_EQ(w.Caption(), QStringLiteral("Pohyby položek skladu"));
    const QStringList everyKind = column(w.flgA, 2);
    EXPECT_EQ(everyKind.size(), 3);
    selectKind(w, QStringLiteral("I"));
    EXPECT_EQ(w.flgA.TextMatrix(w.flgA.Row(), 5), QStringLiteral("0,00"));  // a head without a value
    selectKind(w, QStringLiteral("V"));
    w.ReadFlgB();
    EXPECT_EQ(w.flgB.TextMatrix(0, 5), QStringLiteral("Cena výd. [Kč]"));
    EXPECT_EQ(column(w.flgB, 1), QStringList{"A"});
    EXPECT_EQ(column(w.flgB, 2), QStringList{"Alfa"});
    EXPECT_EQ(w.lblNadpis.Caption(), QStringLiteral("Detail dokladu 1 ze dne 11.12.2026"));

    for (auto &c : w.chkData)
        c->setValue(vbUnchecked);
    EXPECT_EQ(w.flgA.Rows(), 1);
    EXPECT_EQ(w.flgB.Rows(), 1);
    EXPECT_EQ(w.lblPZ.Caption(), QStringLiteral("Počet záznamů: 0"));
    EXPECT_EQ(w.lblPZB.Caption(), QStringLiteral("Počet záznamů: 0"));
    w.chkData[2]->setValue(vbChecked);
    EXPECT_TRUE(w.BuildSelectA().contains(QStringLiteral(" Where ( PV='I' )")));
    EXPECT_EQ(column(w.flgA, 2), QStringList{"I"});
    // Two kinds in the order of the list of every kind, documents of one number as well.
    w.chkData[0]->setValue(vbChecked);
    QStringList receiptsAndStocktakings = everyKind;
    receiptsAndStocktakings.removeAll(QStringLiteral("V"));
    EXPECT_EQ(column(w.flgA, 2), receiptsAndStocktakings);
    selectKind(w, QStringLiteral("P"));
    w.ReadFlgB();
    EXPECT_EQ(w.flgB.TextMatrix(0, 5), QStringLiteral("Cena/MJ [Kč]"));
    // A refill keeps the document selected.
    w.cmdRef_Click();
    EXPECT_EQ(w.flgA.TextMatrix(w.flgA.Row(), 2), QStringLiteral("P"));
}

// An issue's line holds its value, so an issue listed first is captioned so at once,
// not as unit prices until another row is chosen.
TEST_F(DocumentsOverviewTest, AnIssueListedFirstShowsItsIssuePriceCaption)
{
    exec(QStringLiteral("delete from M_PohybA where PV<>'V'"));
    frmSkladPohyby &w = openOverview();
    ASSERT_EQ(column(w.flgA, 2), QStringList{"V"});
    EXPECT_EQ(w.flgB.TextMatrix(0, 5), QStringLiteral("Cena výd. [Kč]"));
    EXPECT_EQ(w.aToolTipsB[5], QStringLiteral("Cena výd. [Kč]"));
    EXPECT_EQ(column(w.flgB, 3), QStringList{"2,00"});
    EXPECT_EQ(column(w.flgB, 5), QStringList{"20,00"});
}

TEST_F(DocumentsOverviewTest, ARefillOfALongListFindsTheDocumentWithoutMakingEveryRowsTexts)
{
    {
        testsupport::OneTransaction batch;
        for (int i = 0; i < 450; ++i)
            exec(QStringLiteral("INSERT INTO M_PohybA (Inter, Doklad, Datum, PV, Cena) VALUES (%1, %2, #12/13/2026#, 'I', 0)")
                     .arg(1000 + i)
                     .arg(100 + i));
    }
    frmSkladPohyby &w = openOverview();
    w.completeFill();
    testsupport::ExpectRefillFindsTheRowFromItsValues(w.flgA, w.flgA.Cols() - 1, 400, [&] {
        w.cmdRef_Click();
        w.completeFill();
    });
}

TEST_F(DocumentsOverviewTest, CorrectingAndViewingOpenTheEditorsOrSayWhyNot)
{
    frmSkladPohyby &w = openOverview();
    // A receipt and an issue dated after the close open for correction.
    selectKind(w, QStringLiteral("P"));
    w.AktPohyb();
    ASSERT_TRUE(frmSkladPrijem::existing());
    EXPECT_EQ(frmSkladPrijem::existing()->Funkce(), 1);
    EXPECT_EQ(frmSkladPrijem::existing()->nInter, receipt);
    frmSkladPrijem::existing()->Unload();
    selectKind(w, QStringLiteral("V"));
    w.ProPohyb();
    ASSERT_TRUE(frmSkladVydej::existing());
    EXPECT_EQ(frmSkladVydej::existing()->Funkce(), 2);
    frmSkladVydej::existing()->Unload();
    DoEvents();
    // Stocktaking documents only beep.
    selectKind(w, QStringLiteral("I"));
    w.ProPohyb();
    w.AktPohyb();
    EXPECT_EQ(beeps, 2);

    struct Case {
        const char *name;
        const char *kind;
        const char *setup;
        const char *message;
    };
    const Case cases[] = {
        {"dated on the close", "P", "UPDATE S_Param SET Uzaverka = #12/10/2026#",
         "Datum pohybu je stejný nebo nižší než datum uzávěrky. Aktualizaci nelze provést."},
        {"receipt of the old model", "P", "UPDATE M_PohybB SET RadekSkladu = 0 WHERE Inter = %1",
         "Aktualizaci nelze provést. Pohyb byl proveden předchozí verzí programu."},
        {"issue without its lots", "V", "DELETE FROM M_PohybC WHERE Inter = %2",
         "Aktualizaci nelze provést. Pohyb byl proveden předchozí verzí programu."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QString::fromUtf8(c.setup).replace(QStringLiteral("%1"), QString::number(receipt)).replace(QStringLiteral("%2"), QString::number(issue)));
        w.cmdRef_Click();
        selectKind(w, QString::fromLatin1(c.kind));
        services.msgBoxAnswers << platform::vbOK;
        w.AktPohyb();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(frmSkladPrijem::existing(), nullptr);
        EXPECT_EQ(frmSkladVydej::existing(), nullptr);
        exec(QStringLiteral("UPDATE S_Param SET Uzaverka = Null"));
    }
    // A back-order issue carries no lots on its lines: it opens.
    exec(QStringLiteral("UPDATE M_PohybB SET RadekSkladu = Null WHERE Inter = %1").arg(issue));
    selectKind(w, QStringLiteral("V"));
    w.AktPohyb();
    EXPECT_TRUE(frmSkladVydej::existing());
}

TEST_F(DocumentsOverviewTest, ACorrectionAsksTheRightOfTheReceiptOrTheIssue)
{
    struct Case {
        const char *denied;
        bool receipt, issue;  // "Aktualizace pohybu" offered on each
    };
    const Case cases[] = {{nullptr, true, true}, {"SklPrijem", false, true}, {"sklvydej", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.denied ? c.denied : "nothing denied");
        exec(QStringLiteral("DELETE FROM S_Prist"));
        if (c.denied)
            exec(QStringLiteral("INSERT INTO S_Prist (Login, KodFunkce) VALUES ('jana', '%1')").arg(QLatin1String(c.denied)));
        open().menu(QStringLiteral("mnuSkladPohyby")).Click();
        ASSERT_TRUE(frmSkladPohyby::existing());
        frmSkladPohyby &w = *frmSkladPohyby::existing();
        for (const int kind : {0, 1}) {
            // The documents of the one kind, the first in the first row.
            for (int k = 0; k < 3; ++k)
                w.chkData[k]->setValue(k == kind ? vbChecked : vbUnchecked);
            bool offered = false;
            ModalScript script;
            script.onPopup(QStringLiteral("mnuSkladPohyby"), [&offered](MenuItem &menu) {
                MenuItem *correct = menu.find(QStringLiteral("mnuSkladPohybyAkt"));
                offered = correct && correct->Enabled();
                return correct;
            });
            testsupport::ClickCell(w.flgA, 1, 0, Qt::RightButton);
            DoEvents();
            Form *editor = kind == 0 ? static_cast<Form *>(frmSkladPrijem::existing()) : frmSkladVydej::existing();
            EXPECT_EQ(offered, kind == 0 ? c.receipt : c.issue) << kind;
            EXPECT_EQ(editor != nullptr, offered) << "chosen, the item opens the document for correction";
            if (editor)
                editor->Unload();
            DoEvents();
        }
        w.Unload();
        DoEvents();
        close();
    }
}

TEST_F(DocumentsOverviewTest, EmptyListAndTheDeletionQuestionChangeNothing)
{
    frmSkladPohyby &w = openOverview();
    const QStringList before = stocktest::ledgerTexts();
    services.msgBoxAnswers << platform::vbYes;
    w.DelPohyb();
    EXPECT_EQ(lastMessage().left(17), QStringLiteral("Smazat doklad č.1"));
    EXPECT_TRUE(lastMessage().endsWith(QStringLiteral(" ?")));
    EXPECT_EQ(stocktest::ledgerTexts(), before);
    for (auto &c : w.chkData)
        c->setValue(vbUnchecked);
    for (auto action : {&frmSkladPohyby::ProPohyb, &frmSkladPohyby::AktPohyb}) {
        services.msgBoxAnswers << platform::vbOK;
        (w.*action)();
        EXPECT_EQ(lastMessage(), QStringLiteral("Žádný záznam"));
    }
}

TEST_F(DocumentsOverviewTest, SearchInTheNotesSumAndTheMenu)
{
    exec(QStringLiteral("UPDATE M_PohybA SET Pozn = 'dodávka ''Brno''' WHERE Inter = %1").arg(receipt));
    frmMain &m = open();
    m.menu(QStringLiteral("mnuSkladPohyby")).Click();
    ASSERT_TRUE(frmSkladPohyby::existing());
    frmSkladPohyby &w = *frmSkladPohyby::existing();
    // Nothing found: said, and the list stays.
    services.inputAnswers << QStringLiteral("Praha");
    services.msgBoxAnswers << platform::vbOK;
    w.cmdHledat_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Nebyly nalezeny žádné záznamy"));
    EXPECT_EQ(w.flgA.Rows(), 4);
    // Found, an apostrophe in the text included.
    services.inputAnswers << QStringLiteral("'Brno'");
    w.cmdHledat_Click();
    EXPECT_EQ(column(w.flgA, 2), QStringList{"P"});
    EXPECT_EQ(w.lblVyberA.Caption(), QStringLiteral("Výběr pro: Poznámka obsahuje ''Brno''"));
    // The sum of a number column of the grid last used.
    ModalScript script;
    QString shown;
    script.on<frmSuma>([&](frmSuma &f) { shown = f.txt.Text(); });
    w.flg = &w.flgB;
    w.nSloupecVB = 3;
    w.Suma();
    EXPECT_EQ(shown, QStringLiteral("5,00"));
}

// The first page comes straight from an index in the list's order, with every kind shown,
// with one and with two: no sort of the documents before the first row, and the whole list
// read by the same plan as its first page, so that it lists the page's rows in their order.
TEST_F(DocumentsOverviewTest, TheFirstPageIsReadInTheListsOrderWithoutASort)
{
    frmSkladPohyby &w = openOverview();
    for (const std::vector<int> &shown : std::vector<std::vector<int>>{{0, 1, 2}, {1}, {0, 1}, {0, 2}, {1, 2}}) {
        for (int i = 0; i < 3; ++i)
            w.chkData[size_t(i)]->setValue(std::count(shown.begin(), shown.end(), i) ? vbChecked : vbUnchecked);
        const QString sql = w.BuildSelectA();
        const QString plan = stocktest::queryPlan(sql, QStringLiteral(" LIMIT 200"));
        EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << sql.toStdString() << '\n' << plan.toStdString();
        EXPECT_EQ(stocktest::queryPlan(sql), plan) << sql.toStdString();
    }
}

// A column of grid A read alone ("Suma", the type-ahead) gives the cells its rows make
// whole: kinds, days, prices and empty fields.
TEST_F(DocumentsOverviewTest, EachColumnOfTheDocumentsReadAloneIsItsRowsCell)
{
    static const char *kinds[] = {"'P'", "'V'", "'I'"};
    {
        testsupport::OneTransaction batch;
        for (int i = 0; i < 450; ++i)
            exec(QStringLiteral("INSERT INTO M_PohybA (Inter, Doklad, Datum, PV, ICO, Faktura, Cena, Pozn) VALUES (%1, %2, %3, %4, "
                                "%5, %5, %6, %5)")
                     .arg(1000 + i)
                     .arg(100 + i)
                     .arg(i % 4 ? QStringLiteral("#12/%1/2026#").arg(i % 28 + 1) : QStringLiteral("Null"))
                     .arg(QString::fromLatin1(kinds[i % 3]))
                     .arg(i % 2 ? QStringLiteral("' Brno %1 '").arg(i) : QStringLiteral("Null"))
                     .arg(i % 5 ? QString::number(i * 10.125) : QStringLiteral("Null")));
    }
    frmSkladPohyby &w = openOverview();
    testsupport::ExpectEachColumnAloneIsItsRowsCell(w.flgA, w.flgA.Cols(), [&] {
        w.cmdRef_Click();
        w.completeFill();
    });
}
