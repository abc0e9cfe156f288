// The stocktaking window: counts typed into its grid, refused when they are no count,
// ordered by a header click, and completed into the ledger with the report printed.

#include "grid_typing.h"
#include "ledger_rows.h"
#include "mainwin_fixture.h"

#include "rules/modMain_locks.h"
#include "common/gridCellEditor.h"
#include "platform/forms/flexgrid.h"
#include "printing/frmTisk.h"
#include "printing/reports/reports.h"
#include "warehouse/frmSkladInventura.h"
#include "rules/modStockLedger.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

class StocktakingWindowTest : public mainwintest::MainWindowTest {
public:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN) VALUES ('A', 'Alfa', 'ks', 11)"));
        receive("A", 4, 10);
        receive("A", 6, 12);
        receive("B", 9, 1);
        receive("C", 100, 1);
        gridcell::GridCellEditor::beepHook() = [this] { ++beeps; };
        frmTisk::setRenderer(PrintRenderer::SqlReport, [this](frmTisk &t) {
            printed << QStringLiteral("%1 %2").arg(t.nSubKind).arg(t.cParam2.toString());
            saveOffWhilePrinting = frmSkladInventura::existing() && !frmSkladInventura::existing()->cmdSave.Enabled();
            return false;
        });
    }
    void TearDown() override
    {
        if (frmSkladInventura *w = frmSkladInventura::existing()) {
            w->bChanged = false;
            w->Unload();
        }
        DoEvents();
        frmTisk::setRenderer(PrintRenderer::SqlReport, nullptr);
        gridcell::GridCellEditor::beepHook() = nullptr;
        MainWindowTest::TearDown();
    }
    void receive(const char *code, double q, double p)
    {
        ASSERT_TRUE(modStockLedger::postReceipt({QDate(2026, 12, 1), {}, {}, {}}, {{QString::fromLatin1(code), q, p, std::nullopt, {}}}).ok());
    }
    frmSkladInventura &openWindow()
    {
        EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("SI"), QStringLiteral("Inventura skladu")));
        frmSkladInventura::instance().Show();
        return *frmSkladInventura::existing();
    }
    static void type(frmSkladInventura &w, int row, int col, const QString &text) { stocktest::typeCell(w, row, col, text); }
    static QStringList rowTexts(const frmSkladInventura &w, int row) { return stocktest::cellTexts(w, row, 6); }
    QString lastMessage() const { return services.msgBoxes.empty() ? QString() : services.msgBoxes.back().text; }

    int beeps = 0;
    QStringList printed;
    bool saveOffWhilePrinting = false;
};

} // namespace

TEST_F(StocktakingWindowTest, CountsAreTypedAndRefusedWhenTheyAreNoCount)
{
    frmSkladInventura &w = openWindow();
    ASSERT_EQ(w.flg.Rows(), 4);
    EXPECT_EQ(rowTexts(w, 1), (QStringList{"A", "Alfa", "10,00", "10,00", "0,00", ""}));
    EXPECT_EQ(w.flg.TextMatrix(1, 7), QStringLiteral("11,00"));
    EXPECT_EQ(w.flg.TextMatrix(2, 7), QStringLiteral("0,00"));  // not in the price list

    type(w, 1, 2, QStringLiteral("12,5"));
    EXPECT_EQ(rowTexts(w, 1), (QStringList{"A", "Alfa", "12,50", "10,00", "2,50", "#"}));
    EXPECT_EQ(std::pair(w.flg.Row(), w.flg.Col()), std::pair(1, 2));  // Enter stays
    type(w, 2, 2, QStringLiteral("0"));
    EXPECT_EQ(rowTexts(w, 2), (QStringList{"B", "", "0,00", "9,00", "-9,00", "#"}));
    for (const char *bad : {"abc", "-1"}) {
        SCOPED_TRACE(bad);
        services.msgBoxAnswers << platform::vbOK;
        type(w, 2, 2, QString::fromLatin1(bad));
        EXPECT_EQ(lastMessage(), QStringLiteral("Fyzický stav musí být číslo, 0 nebo vyšší."));
        EXPECT_EQ(rowTexts(w, 2), (QStringList{"B", "", "0,00", "9,00", "-9,00", "#"}));
        EXPECT_EQ(std::pair(w.flg.RowSel(), w.flg.ColSel()), std::pair(2, 2));
    }
    // The book quantity typed back: no difference, no mark.
    type(w, 1, 2, QStringLiteral("10"));
    EXPECT_EQ(rowTexts(w, 1), (QStringList{"A", "Alfa", "10,00", "10,00", "0,00", ""}));
    // Other columns only beep.
    type(w, 1, 3, QStringLiteral("5"));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(w.bChanged);
    services.msgBoxAnswers << platform::vbNo;
    EXPECT_FALSE(w.Unload());
    EXPECT_EQ(lastMessage(), QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?"));
}

TEST_F(StocktakingWindowTest, HeaderClickOrdersNumbersAsNumbersAndTextsAsTexts)
{
    frmSkladInventura &w = openWindow();
    const auto codes = [&] { return QStringList{w.flg.TextMatrix(1, 0), w.flg.TextMatrix(2, 0), w.flg.TextMatrix(3, 0)}; };
    // The book quantities 10, 9 and 100.
    w.HeaderClick(3);
    EXPECT_EQ(codes(), (QStringList{"B", "A", "C"}));
    w.HeaderClick(3);
    EXPECT_EQ(codes(), (QStringList{"C", "A", "B"}));
    EXPECT_EQ(std::pair(w.flg.Row(), w.flg.Col()), std::pair(1, 3));
    w.HeaderClick(0);
    EXPECT_EQ(codes(), (QStringList{"A", "B", "C"}));
    // A typed count moves with its row.
    type(w, 1, 2, QStringLiteral("3"));
    w.HeaderClick(2);
    EXPECT_EQ(codes(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(w.flg.TextMatrix(1, 4), QStringLiteral("-7,00"));
}

TEST_F(StocktakingWindowTest, CompletionBooksTheCountsPrintsAndCloses)
{
    frmSkladInventura &w = openWindow();
    type(w, 1, 2, QStringLiteral("7"));
    type(w, 3, 2, QStringLiteral("101"));
    w.txt.setText(QStringLiteral("roční"));
    QPointer<frmSkladInventura> guard = &w;
    // Yes to the completion, OK to its message, all items, then once more only the
    // counted ones, and no third print.
    services.msgBoxAnswers << platform::vbYes << platform::vbOK << platform::vbYes << platform::vbYes << platform::vbNo
                           << platform::vbNo;
    w.cmdSave_Click();
    DoEvents();
    EXPECT_TRUE(!guard || guard->isUnloaded());
    EXPECT_EQ(printed, (QStringList{"14 0", "14 1"}));
    EXPECT_TRUE(saveOffWhilePrinting);
    EXPECT_EQ(stocktest::rowTexts(QStringLiteral("SELECT Ident, ZasobaMJ, ZasobaKC FROM M_SkladA ORDER BY Ident")),
              (QStringList{"A 7 82", "B 9 9", "C 101 100"}));  // C has no purchase price
    EXPECT_EQ(stocktest::rowTexts(QStringLiteral("SELECT Cena, Pozn FROM M_PohybA WHERE PV = 'I'")), QStringList{"-30 roční"});
    EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM M_Inventura")), QStringLiteral("0"));
    EXPECT_FALSE(modMain::IsFunctionInUse(QStringLiteral("SI")));
    EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM S_Kont WHERE AplKod = 'SI'")), QStringLiteral("0"));
}

TEST_F(StocktakingWindowTest, MenuOpensTheStocktaking)
{
    frmMain &m = open();
    EXPECT_TRUE(m.menu(QStringLiteral("mnuSkladInventura")).Enabled());
    m.menu(QStringLiteral("mnuSkladInventura")).Click();
    ASSERT_TRUE(frmSkladInventura::existing());
    EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM S_Kont WHERE AplKod = 'SI'")), QStringLiteral("1"));
    frmSkladInventura::existing()->cmdEnd_Click();
    DoEvents();
    EXPECT_EQ(frmSkladInventura::existing(), nullptr);
    EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM S_Kont WHERE AplKod = 'SI'")), QStringLiteral("0"));
}

TEST_F(StocktakingWindowTest, TheReportIsMadeFromTheModalPreviewWhileTheCountsStand)
{
    reports::InstallReportRenderer();
    frmSkladInventura &w = openWindow();
    type(w, 1, 2, QStringLiteral("7"));
    QStringList texts, counts;
    platform::forms::ModalScript script;
    script.on<frmTisk>([&](frmTisk &t) {
        t.cmdPDF_Click();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"),
                                              modMain::gProgramFolder + QStringLiteral("pdf/Inventura skladu ") +
                                                  platform::appClock().today().toString(QStringLiteral("yyyy-MM-dd")) +
                                                  QStringLiteral(".pdf"),
                                              QStringLiteral("-")});
        p.waitForFinished(60000);
        texts << QString::fromUtf8(p.readAllStandardOutput()).simplified();
        counts << cell(QStringLiteral("SELECT count(*) FROM M_Inventura"));
    });
    // Yes to the completion, OK to its message, only the counted items, no repeat.
    services.msgBoxAnswers << platform::vbYes << platform::vbOK << platform::vbNo << platform::vbNo;
    w.cmdSave_Click();
    DoEvents();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(counts, QStringList{QStringLiteral("1")});
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Inventura skladu - pouze inventarizované položky"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("A Alfa 7,00 10,00 -3,00"))) << texts[0].toStdString();
    EXPECT_FALSE(texts[0].contains(QStringLiteral(" B "))) << texts[0].toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM M_Inventura")), QStringLiteral("0"));
}
