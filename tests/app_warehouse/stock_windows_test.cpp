// The goods receipt and issue windows driven as a user drives them: cells typed and
// committed with Enter, items picked, documents saved, corrected and closed.

#include "grid_typing.h"
#include "ledger_rows.h"
#include "mainwin_fixture.h"
#include "new_organisation_roads.h"

#include "rules/modMain_locks.h"
#include "common/gridCellEditor.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "lookup/frmZobrazCis.h"
#include "organisations/frmOrganizaceAkt.h"
#include "platform/db/dao.h"
#include "platform/forms/modaldriver.h"
#include "printing/frmTisk.h"
#include "warehouse/frmSkladPrijem.h"
#include "warehouse/frmSkladVydej.h"
#include "rules/modStockLedger.h"

#include <gtest/gtest.h>

using namespace platform::forms;
using platform::db::dbFailOnError;
using platform::db::dbOpenSnapshot;

namespace {

struct Printed {
    int kind;
    QString caption;
    QString inter;
};

class StockWindowsTest : public mainwintest::MainWindowTest {
public:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN) VALUES ('A', 'Alfa', 'ks', 10.5)"));
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN) VALUES ('B', 'Beta', 'kg', 2.25)"));
        gridcell::GridCellEditor::beepHook() = [this] { ++beeps; };
        frmTisk::setRenderer(PrintRenderer::SqlReport, [this](frmTisk &t) {
            printed.push_back({t.nSubKind, t.DefNadpis, t.cParam1.toString()});
            return false;
        });
    }
    void TearDown() override
    {
        for (StockDocumentWindow *w : {static_cast<StockDocumentWindow *>(frmSkladPrijem::existing()),
                                       static_cast<StockDocumentWindow *>(frmSkladVydej::existing())}) {
            if (w) {
                w->bChanged = false;
                w->Unload();
            }
        }
        DoEvents();
        frmTisk::setRenderer(PrintRenderer::SqlReport, nullptr);
        gridcell::GridCellEditor::beepHook() = nullptr;
        MainWindowTest::TearDown();
    }

    // A receipt posted through the ledger: (code, quantity, price) per line.
    qint32 receive(std::initializer_list<std::tuple<const char *, double, double>> lines, QDate date = QDate(2026, 12, 10))
    {
        std::vector<modStockLedger::StockLine> v;
        for (const auto &[code, q, p] : lines)
            v.push_back({QString::fromLatin1(code), q, p, std::nullopt, QStringLiteral("ks")});
        const auto r = modStockLedger::postReceipt({date, {}, {}, {}}, v);
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        return r.inter;
    }
    qint32 issue(const char *code, double q)
    {
        const auto r = modStockLedger::postIssue({QDate(2026, 12, 11), {}, {}, {}},
                                                 {{QString::fromLatin1(code), q, 0, std::nullopt, QStringLiteral("ks")}});
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        return r.inter;
    }

    static void type(StockDocumentWindow &w, int row, int col, const QString &text, int key = vbKeyReturn)
    {
        ASSERT_TRUE(stocktest::typeCell(w, row, col, text, key)) << "no editor on " << row << "," << col;
    }
    static QStringList rowTexts(const StockDocumentWindow &w, int row) { return stocktest::cellTexts(w, row, 5); }
    void answer(std::initializer_list<int> answers)
    {
        for (int a : answers)
            services.msgBoxAnswers.enqueue(a);
    }
    QString lastMessage() const { return services.msgBoxes.empty() ? QString() : services.msgBoxes.back().text; }
    static QStringList rows(const QString &sql) { return stocktest::rowTexts(sql); }
    static QStringList ledger() { return stocktest::ledgerTexts(); }
    long locks(const char *code)
    {
        return cell(QStringLiteral("select count(*) from S_Kont where AplKod = '%1'").arg(QLatin1String(code))).toLong();
    }
    // The picker's answer: the row of the code, or a cancel for an empty one.
    void pickerChooses(const QString &code)
    {
        script.once(QStringLiteral("frmZobrazCis"), [code](Form &form) {
            auto &f = static_cast<frmZobrazCis &>(form);
            for (int r = 1; r < f.flg.Rows(); ++r) {
                if (f.flg.TextMatrix(r, 0) == code) {
                    f.flg.setRow(r);
                    f.Selected = true;
                }
            }
            f.Hide();
        });
    }

    ModalScript script;
    int beeps = 0;
    std::vector<Printed> printed;
};

frmSkladPrijem &openReceipt(quint8 funkce = 0, qint32 inter = 0)
{
    frmSkladPrijem::Open(funkce, inter);
    return *frmSkladPrijem::existing();
}

frmSkladVydej &openIssue(quint8 funkce = 0, qint32 inter = 0)
{
    frmSkladVydej::Open(funkce, inter);
    return *frmSkladVydej::existing();
}

} // namespace

TEST_F(StockWindowsTest, NewReceiptOfAPickedAndATypedLineIsPostedPrintedAndClosed)
{
    frmSkladPrijem &w = openReceipt();
    EXPECT_EQ(w.Caption(), QStringLiteral("Navádění příjmu na sklad"));
    EXPECT_EQ(w.txtDatum.Text(), QStringLiteral("16.12.2026"));
    EXPECT_FALSE(w.cmdTisk.Visible());
    EXPECT_EQ(locks("SP"), 1);
    // "Kód" and the new line's current cell are in view.
    EXPECT_EQ(w.flg.LeftCol(), 0);
    EXPECT_TRUE(w.flg.ColIsVisible(0));

    w.cmdAdd_Click();
    EXPECT_TRUE(w.flg.ColIsVisible(w.flg.Col()));
    pickerChooses(QStringLiteral("B"));
    type(w, 1, 0, QString());
    EXPECT_EQ(rowTexts(w, 1), (QStringList{"B", "Beta", "0,00", "kg", "2,25"}));
    type(w, 1, 2, QStringLiteral("0,4"));
    EXPECT_EQ(w.flg.TextMatrix(1, 2), QStringLiteral("0,40"));

    w.cmdAdd_Click();
    type(w, 2, 0, QStringLiteral("A"));
    EXPECT_EQ(rowTexts(w, 2), (QStringList{"A", "Alfa", "0,00", "ks", "10,50"}));
    type(w, 2, 2, QStringLiteral("3"));
    type(w, 2, 4, QStringLiteral("12.1"));
    EXPECT_EQ(w.lblCena.Caption(), QStringLiteral("37,20"));  // 0,9 + 36,3
    EXPECT_EQ(w.lblC.Caption(), QStringLiteral("36,30"));
    w.txtFaktura.setText(QStringLiteral("DL-7"));

    QPointer<frmSkladPrijem> guard = &w;
    w.cmdOK_Click();
    DoEvents();
    EXPECT_TRUE(!guard || guard->isUnloaded());
    const QString inter = cell(QStringLiteral("SELECT Inter FROM M_PohybA"));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].kind, 13);
    EXPECT_EQ(printed[0].caption, QStringLiteral("Navádění příjmu na sklad"));
    EXPECT_EQ(printed[0].inter, inter);
    EXPECT_EQ(rows(QStringLiteral("SELECT Doklad, PV, Faktura, Cena FROM M_PohybA")), QStringList{"1 P DL-7 37,2"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Radek, Ident, Mnozstvi, MJ, Cena, Faktura, RadekSkladu FROM M_PohybB ORDER BY Radek")),
              (QStringList{"1 B 0,4 kg 2,25 DL-7 1", "2 A 3 ks 12,1 DL-7 1"}));
    EXPECT_EQ(locks("SP"), 0);
    EXPECT_TRUE(services.msgBoxes.empty()) << lastMessage().toStdString();
}

TEST_F(StockWindowsTest, NewIssueTakesItsValueFromTheLotsOldestFirst)
{
    receive({{"A", 2, 10}, {"A", 5, 12}});
    frmSkladVydej &w = openIssue();
    EXPECT_EQ(w.Caption(), QStringLiteral("Navádění výdeje ze skladu"));
    w.cmdAdd_Click();
    type(w, 1, 0, QStringLiteral(" A"));  // looked up trimmed
    EXPECT_EQ(w.flg.TextMatrix(1, 1), QStringLiteral("Alfa"));
    type(w, 1, 2, QStringLiteral("4"));
    EXPECT_EQ(rowTexts(w, 1), (QStringList{" A", "Alfa", "4,00", "ks", "44,00"}));
    EXPECT_EQ(w.lblCena.Caption(), QStringLiteral("44,00"));
    w.cmdOK_Click();
    DoEvents();
    EXPECT_EQ(frmSkladVydej::existing(), nullptr);
    EXPECT_EQ(rows(QStringLiteral("SELECT PV, Cena FROM M_PohybA WHERE PV = 'V'")), QStringList{"V 44"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Ident, Mnozstvi, Cena FROM M_PohybB WHERE Inter IN (SELECT Inter FROM M_PohybA WHERE PV = 'V')")),
              QStringList{"A 4 44"});
    EXPECT_EQ(rows(QStringLiteral("SELECT RadekSkladu, Mnozstvi FROM M_PohybC ORDER BY RadekSkladu")), (QStringList{"1 2", "2 2"}));
    EXPECT_EQ(cell(QStringLiteral("SELECT ZasobaMJ FROM M_SkladA WHERE Ident = 'A'")), QStringLiteral("3"));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].caption, QStringLiteral("Navádění výdeje ze skladu"));
}

// Every refusal of a cell or of OK: its text, the cell left as it was, nothing stored.
TEST_F(StockWindowsTest, RefusalsOfCellsAndOfTheSaveChangeNothing)
{
    receive({{"A", 7, 10}});
    const QStringList before = ledger();
    struct Case {
        const char *name;
        bool receipt;
        std::function<void(StockDocumentWindow &)> steps;
        const char *message;
        int row, col;
        const char *cellAfter;
    };
    const Case cases[] = {
        {"receipt code not in the price list", true, [](auto &w) { type(w, 1, 0, "X"); },
         "Kód zboží neexistuje. Naveďte zboží do ceníku a akci opakujte.", 1, 0, ""},
        {"receipt quantity 0", true, [](auto &w) { type(w, 1, 2, "0"); }, "Množství musí být vyšší než 0.", 1, 2, "0,00"},
        {"receipt quantity no number", true, [](auto &w) { type(w, 1, 2, "abc"); }, "Množství musí být vyšší než 0.", 1, 2, "0,00"},
        {"receipt price negative", true, [](auto &w) { type(w, 1, 4, "-1"); }, "Cena musí být vyšší než 0.", 1, 4, "0,00"},
        {"receipt line without code", true, [](auto &w) { static_cast<frmSkladPrijem &>(w).SaveDocument(); },
         "Jeden nebo více řádků nemají uveden kód položky. Doplňte kód(y) a akci opakujte.", 1, 0, ""},
        {"receipt line without price", true,
         [](auto &w) {
             type(w, 1, 0, "A");
             type(w, 1, 2, "2");
             w.flg.setTextMatrix(1, 4, "0,00");
             static_cast<frmSkladPrijem &>(w).numbers(1).price = 0;
             w.SaveDocument();
         },
         "Jeden nebo více řádků mají nulovou cenu nebo množství. Nelze pokračovat", 1, 4, "0,00"},
        {"issue code not stocked", false, [](auto &w) { type(w, 1, 0, "B"); },
         "Kód zboží neexistuje ve skladu. Naveďte zboží na sklad a akci opakujte.", 1, 0, ""},
        {"issue quantity 0", false, [](auto &w) { type(w, 1, 0, "A"); type(w, 1, 2, "0"); }, "Množství musí být vyšší než 0.", 1, 2, "0,00"},
        {"issue quantity above the stock", false, [](auto &w) { type(w, 1, 0, "A"); type(w, 1, 2, "8"); },
         "Zboží má na skladu zásobu pouze 7,00. Naveďte zboží na sklad a akci opakujte.", 1, 2, "0,00"},
        {"issue line without quantity", false, [](auto &w) { type(w, 1, 0, "A"); w.SaveDocument(); },
         "Jeden nebo více řádků mají nulové množství. Nelze pokračovat", 1, 2, "0,00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        services.msgBoxes.clear();
        answer({platform::vbOK});
        StockDocumentWindow &w = c.receipt ? static_cast<StockDocumentWindow &>(openReceipt()) : openIssue();
        w.cmdAdd_Click();
        c.steps(w);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(w.flg.TextMatrix(c.row, c.col), QString::fromUtf8(c.cellAfter));
        EXPECT_FALSE(w.txtedit.Visible());
        EXPECT_TRUE(w.bChanged);
        EXPECT_EQ(w.Caption(), services.msgBoxes.back().title);
        w.bChanged = false;
        w.Unload();
        DoEvents();
        EXPECT_EQ(ledger(), before);
    }
}

TEST_F(StockWindowsTest, DeletingALineAsksAndHidesIt)
{
    frmSkladPrijem &w = openReceipt();
    w.cmdAdd_Click();
    type(w, 1, 0, QStringLiteral("A"));
    type(w, 1, 2, QStringLiteral("2"));
    answer({platform::vbNo});
    w.cmdDel_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Zrušit řádek A?"));
    EXPECT_NE(w.flg.RowHeight(1), 0);
    answer({platform::vbYes});
    w.cmdDel_Click();
    EXPECT_EQ(w.flg.RowHeight(1), 0);
    EXPECT_EQ(w.lblCena.Caption(), QStringLiteral("0,00"));
    // The caption row and a hidden row only beep.
    w.flg.setRow(1);
    w.cmdDel_Click();
    EXPECT_EQ(beeps, 1);
    // A document of deleted lines only is a head alone.
    w.cmdOK_Click();
    DoEvents();
    EXPECT_EQ(rows(QStringLiteral("SELECT Cena FROM M_PohybA")), QStringList{"0"});
    EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM M_PohybB")), QStringLiteral("0"));
}

TEST_F(StockWindowsTest, CloseQuestionForNewDocumentsAndChangedNotesOnly)
{
    // A new document asks even untouched; No keeps it open.
    frmSkladPrijem &w = openReceipt();
    answer({platform::vbNo});
    EXPECT_FALSE(w.Unload());
    EXPECT_EQ(lastMessage(), QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?"));
    answer({platform::vbYes});
    EXPECT_TRUE(w.Unload());
    DoEvents();
    EXPECT_EQ(locks("SP"), 0);

    // A stored one opened to correct and closed unchanged asks nothing; a typed note counts.
    const qint32 inter = receive({{"A", 1, 10}});
    services.msgBoxes.clear();
    EXPECT_TRUE(openReceipt(1, inter).Unload());
    DoEvents();
    EXPECT_TRUE(services.msgBoxes.empty());
    frmSkladPrijem &again = openReceipt(1, inter);
    again.txtPoznamka.setText(QStringLiteral("pozor"));
    answer({platform::vbNo});
    EXPECT_FALSE(again.Unload());
    EXPECT_EQ(services.msgBoxes.size(), 1u);
}

TEST_F(StockWindowsTest, EnterMovesAlongTheRowAndOnToTheNextRow)
{
    frmSkladPrijem &w = openReceipt();
    w.cmdAdd_Click();
    w.cmdAdd_Click();
    type(w, 1, 0, QStringLiteral("A"));
    EXPECT_EQ(std::pair(w.flg.Row(), w.flg.Col()), std::pair(1, 1));
    // The name column only beeps.
    int k = 'x';
    w.flg.KeyPress(k);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(w.txtedit.Visible());
    type(w, 1, 4, QStringLiteral("9"));
    EXPECT_EQ(std::pair(w.flg.Row(), w.flg.Col()), std::pair(2, 0));
    // A refused code keeps Enter in its cell once.
    answer({platform::vbOK});
    type(w, 2, 0, QStringLiteral("nic"));
    EXPECT_EQ(std::pair(w.flg.Row(), w.flg.Col()), std::pair(2, 0));
    type(w, 2, 4, QStringLiteral("9"));
    EXPECT_EQ(std::pair(w.flg.Row(), w.flg.Col()), std::pair(2, 4));  // the last row: it stays
}

TEST_F(StockWindowsTest, ViewModeShowsTheStoredDocumentAndEditsNothing)
{
    const qint32 inter = receive({{"A", 2, 10}, {"GONE", 1, 5}});
    frmSkladPrijem &w = openReceipt(2, inter);
    EXPECT_EQ(w.Caption(), QStringLiteral("Prohlížení příjmu na sklad"));
    EXPECT_EQ(w.txtDatum.Text(), QStringLiteral("10.12.2026"));
    EXPECT_EQ(rowTexts(w, 2), (QStringList{"GONE", "", "1,00", "ks", "5,00"}));  // not in the price list
    EXPECT_FALSE(w.cmdOK.Visible());
    EXPECT_TRUE(w.cmdTisk.Visible());
    w.flg.setRow(1);
    w.flg.setCol(2);
    int k = '5';
    w.flg.KeyPress(k);
    EXPECT_FALSE(w.txtedit.Visible());
    EXPECT_EQ(beeps, 0);
    w.cmdTisk_Click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].caption, QStringLiteral("Prohlížení příjmu na sklad"));
    EXPECT_EQ(printed[0].inter, QString::number(inter));
}

TEST_F(StockWindowsTest, CorrectionKeepsTheStoredDateAndIsRefusedOnTheClose)
{
    const qint32 inter = receive({{"A", 2, 10}});
    frmSkladPrijem &w = openReceipt(1, inter);
    EXPECT_EQ(w.Caption(), QStringLiteral("Aktualizace příjmu na sklad"));
    EXPECT_EQ(w.txtDatum.Text(), QStringLiteral("10.12.2026"));
    EXPECT_FALSE(w.bChanged);

    exec(QStringLiteral("UPDATE S_Param SET Uzaverka = #12/10/2026#"));
    const QStringList before = ledger();
    type(w, 1, 2, QStringLiteral("3"));
    answer({platform::vbOK});
    w.cmdOK_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Datum pohybu je stejný nebo nižší než datum uzávěrky. Aktualizaci nelze provést."));
    EXPECT_EQ(ledger(), before);
    EXPECT_TRUE(w.bChanged);
    EXPECT_TRUE(frmSkladPrijem::existing());

    // Dated after the close, the raise goes through with the date in the box.
    w.txtDatum.setText(QStringLiteral("11.12.2026"));
    w.cmdOK_Click();
    DoEvents();
    EXPECT_EQ(frmSkladPrijem::existing(), nullptr);
    EXPECT_EQ(rows(QStringLiteral("SELECT Mnozstvi, Cena FROM M_PohybB")), QStringList{"3 10"});
    EXPECT_EQ(cell(QStringLiteral("SELECT Cena FROM M_PohybA")), QStringLiteral("30"));
    EXPECT_EQ(cell(QStringLiteral("SELECT Format(Datum, 'dd.mm.yyyy') FROM M_PohybA")), QStringLiteral("11.12.2026"));
}

TEST_F(StockWindowsTest, UntouchedLinesWithFourDecimalsAreStoredUnchanged)
{
    const qint32 inter = receive({{"A", 1.2345, 10.1234}, {"B", 0.3333, 3.3333}});
    const QStringList before = ledger();
    frmSkladPrijem &w = openReceipt(1, inter);
    EXPECT_EQ(w.flg.TextMatrix(1, 2), QStringLiteral("1,23"));
    w.txtPoznamka.setText(QStringLiteral("jen poznámka"));
    w.cmdOK_Click();
    DoEvents();
    EXPECT_TRUE(services.msgBoxes.empty()) << lastMessage().toStdString();
    QStringList after = ledger();
    EXPECT_EQ(rows(QStringLiteral("SELECT Pozn FROM M_PohybA")), QStringList{"jen poznámka"});
    exec(QStringLiteral("UPDATE M_PohybA SET Pozn = ''"));
    EXPECT_EQ(ledger(), before);
}

TEST_F(StockWindowsTest, RefusedIssueQuantityKeepsTheLineAndTheHeadTotalComesRight)
{
    receive({{"A", 2, 10}, {"A", 5, 12}});
    const qint32 inter = issue("A", 4);
    frmSkladVydej &w = openIssue(1, inter);
    EXPECT_EQ(rowTexts(w, 1), (QStringList{"A", "Alfa", "4,00", "ks", "44,00"}));
    // 4 taken, 3 left: at most 7.
    answer({platform::vbOK});
    type(w, 1, 2, QStringLiteral("8"));
    EXPECT_EQ(lastMessage(), QStringLiteral("Zboží má na skladu zásobu pouze 3,00. Naveďte zboží na sklad a akci opakujte."));
    EXPECT_EQ(rowTexts(w, 1), (QStringList{"A", "Alfa", "4,00", "ks", "44,00"}));
    type(w, 1, 2, QStringLiteral("3"));
    EXPECT_EQ(w.flg.TextMatrix(1, 4), QStringLiteral("32,00"));  // 1 given back at 12
    w.cmdOK_Click();
    DoEvents();
    EXPECT_EQ(frmSkladVydej::existing(), nullptr);
    EXPECT_EQ(rows(QStringLiteral("SELECT Cena FROM M_PohybA WHERE Inter = %1").arg(inter)), QStringList{"32"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Mnozstvi, Cena FROM M_PohybB WHERE Inter = %1").arg(inter)), QStringList{"3 32"});
}

TEST_F(StockWindowsTest, FailedCorrectionShowsTheRowAndKeepsTheMark)
{
    const qint32 inter = receive({{"A", 10, 10}});
    issue("A", 7);  // the lot holds 3
    frmSkladPrijem &w = openReceipt(1, inter);
    type(w, 1, 2, QStringLiteral("2"));
    answer({platform::vbOK});
    w.cmdOK_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Řádek 1, položka 'A - Alfa'\r\n\r\n"
                                            "Zásoba skladu je nižší než požadované snížení příjmu. Řádek pohybu nelze změnit."));
    EXPECT_TRUE(w.bChanged);
    EXPECT_EQ(cell(QStringLiteral("SELECT Mnozstvi FROM M_PohybB WHERE Inter = %1").arg(inter)), QStringLiteral("10"));
}

TEST_F(StockWindowsTest, OpenWindowAskedForAnotherDocumentReloadsOrAsks)
{
    const qint32 first = receive({{"A", 1, 10}});
    const qint32 second = receive({{"B", 4, 2}});
    frmSkladPrijem &w = openReceipt(2, first);
    // Unchanged: it reloads for the request.
    frmSkladPrijem::Open(1, second);
    EXPECT_EQ(frmSkladPrijem::existing(), &w);
    EXPECT_EQ(w.nInter, second);
    EXPECT_EQ(w.Caption(), QStringLiteral("Aktualizace příjmu na sklad"));
    EXPECT_EQ(w.flg.TextMatrix(1, 0), QStringLiteral("B"));
    EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM S_KontInter WHERE Inter = %1").arg(second)), QStringLiteral("1"));
    // Unsaved lines: No only brings it forward.
    type(w, 1, 2, QStringLiteral("5"));
    answer({platform::vbNo});
    frmSkladPrijem::Open(0);
    EXPECT_EQ(lastMessage(), QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?"));
    EXPECT_EQ(w.nInter, second);
    EXPECT_EQ(w.flg.TextMatrix(1, 2), QStringLiteral("5,00"));
    // Yes: a new document, and the record lock of the correction is freed.
    answer({platform::vbYes});
    frmSkladPrijem::Open(0);
    EXPECT_EQ(w.Funkce(), 0);
    EXPECT_EQ(w.flg.Rows(), 1);
    EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM S_KontInter")), QStringLiteral("0"));
}

TEST_F(StockWindowsTest, TwoStationsShareTheWindowsButNotACorrection)
{
    const qint32 inter = receive({{"A", 1, 10}});
    apptest::Station b(file, QStringLiteral("PC2"), QStringLiteral("petr"));
    station->leave();
    b.registerStation();
    station->enter();
    frmSkladPrijem &a = openReceipt(1, inter);  // as PC1
    station->leave();
    apptest::as(b, [&] {
        // The same correction is refused; the window does not open.
        QPointer<frmSkladPrijem> other = new frmSkladPrijem;
        answer({platform::vbOK});
        other->request(1, inter);
        DoEvents();
        EXPECT_TRUE(!other || other->isUnloaded());
        EXPECT_EQ(lastMessage(), QStringLiteral("S tímto záznamem již pracuje uživatel na stanici 'PC1'"));
        // Its own receipt window opens beside A's.
        QPointer<frmSkladPrijem> own = new frmSkladPrijem;
        own->request(0, 0);
        EXPECT_TRUE(own && own->isLoaded());
        // The period close is refused while A's receipt window is open.
        open();
        services.msgBoxes.clear();
        answer({platform::vbYes, platform::vbOK});
        window->mnuSkladUzaverka_Click();
        EXPECT_EQ(lastMessage(), QStringLiteral("V příjmu na sklad pracuje jiný uživatel"));
        own->bChanged = false;
        own->Unload();
        DoEvents();
        close();
    });
    station->enter();
    EXPECT_EQ(&a, frmSkladPrijem::existing());
}

TEST_F(StockWindowsTest, MenuOpensTheWindowsForNewDocuments)
{
    frmMain &m = open();
    m.menu(QStringLiteral("mnuSkladPrijem")).Click();
    ASSERT_TRUE(frmSkladPrijem::existing());
    EXPECT_EQ(frmSkladPrijem::existing()->Funkce(), 0);
    EXPECT_TRUE(m.menu(QStringLiteral("mnuSkladVydej")).Enabled());
    m.menu(QStringLiteral("mnuSkladVydej")).Click();
    ASSERT_TRUE(frmSkladVydej::existing());
    EXPECT_EQ(frmSkladVydej::existing()->Caption(), QStringLiteral("Navádění výdeje ze skladu"));
}

TEST_F(StockWindowsTest, SupplierFoundByCompanyIdOrEnteredAnew)
{
    exec(QStringLiteral("INSERT INTO F_Organ (ICO, Nazev, Druh) VALUES ('12345678', 'Dodavatel s.r.o.', 'D')"));
    frmSkladPrijem &w = openReceipt();
    w.txtIcoOdb.setText(QStringLiteral("12345678"));
    w.txtIcoOdb_LostFocus();
    EXPECT_EQ(w.txtNazev.Text(), QStringLiteral("Dodavatel s.r.o."));

    // Unknown and not added: the name goes.
    w.txtIcoOdb.setText(QStringLiteral("999"));
    answer({platform::vbNo});
    w.txtIcoOdb_LostFocus();
    EXPECT_EQ(lastMessage(), QStringLiteral("IČ nebylo nalezeno v seznamu firem. Chcete přidat novou firmu?"));
    EXPECT_EQ(w.txtNazev.Text(), QString());

    // Added: the editor opens for a new organisation with the IČ typed, and the
    // organisation it saved is looked up once more.
    w.txtIcoOdb.setText(QStringLiteral(" 777 "));
    answer({platform::vbYes});
    QString proposed;
    int mode = -1;
    script.once(QStringLiteral("frmOrganizaceAkt"), [&](Form &form) {
        auto &f = static_cast<frmOrganizaceAkt &>(form);
        proposed = f.txtIc.Text();
        mode = f.Funkce();
        exec(QStringLiteral("INSERT INTO F_Organ (ICO, Nazev, Druh) VALUES (' 777 ', 'Nová firma', 'D')"));
        f.bChanged = false;  // as after its save
        f.Hide();
    });
    w.txtIcoOdb_LostFocus();
    EXPECT_EQ(proposed, QStringLiteral("777"));
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(w.txtNazev.Text(), QStringLiteral("Nová firma"));
}

TEST_F(StockWindowsTest, OnlyALoginThatMayEnterOrganisationsIsOfferedANewSupplier)
{
    exec(QStringLiteral("INSERT INTO F_Organ (ICO, Nazev, Druh) VALUES ('12345678', 'Dodavatel s.r.o.', 'D')"));
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "allowed" : "denied");
        exec(QStringLiteral("DELETE FROM S_Prist"));
        if (!allowed)
            exec(QStringLiteral("INSERT INTO S_Prist (Login, KodFunkce) VALUES ('jana', 'AktOdb')"));
        // The login's rights as the start-up reads them: the menu's "Navedení" and the
        // receipt's two roads agree.
        EXPECT_EQ(open().menu(QStringLiteral("mnuNavOrg")).Enabled(), allowed);
        frmSkladPrijem &w = openReceipt();
        testsupport::ExpectNewOrganisationRoads(w, w.txtNazev, services, allowed, QStringLiteral("12345678"),
                                                QStringLiteral("Dodavatel s.r.o."));
        w.bChanged = false;
        w.Unload();
        DoEvents();
        close();
    }
}

TEST_F(StockWindowsTest, PickerButtonCopiesTheItemAndKeepsTheIssueValue)
{
    receive({{"A", 5, 10}, {"B", 5, 2}});
    frmSkladVydej &w = openIssue();
    w.cmdAdd_Click();
    type(w, 1, 0, QStringLiteral("A"));
    type(w, 1, 2, QStringLiteral("2"));
    EXPECT_EQ(w.flg.TextMatrix(1, 4), QStringLiteral("20,00"));
    // The button over an open code cell: the picked item, the value as it was.
    w.flg.setRow(1);
    w.flg.setCol(0);
    int k = 32;
    w.flg.KeyPress(k);
    EXPECT_TRUE(w.cmdCis.Visible());
    pickerChooses(QStringLiteral("B"));
    w.cmdCis_MouseDown(vbLeftButton, 0, 0, 0);
    EXPECT_EQ(rowTexts(w, 1), (QStringList{"B", "Beta", "2,00", "kg", "20,00"}));
    EXPECT_EQ(w.flg.Col(), 2);
    EXPECT_FALSE(w.cmdCis.Visible());
    EXPECT_FALSE(w.txtedit.Visible());
    // The value follows at the next quantity commit.
    type(w, 1, 2, QStringLiteral("2"));
    EXPECT_EQ(w.flg.TextMatrix(1, 4), QStringLiteral("4,00"));
}
