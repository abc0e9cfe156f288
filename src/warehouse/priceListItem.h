#pragma once

// One price-list item (a row of M_Cenik) without its window: the columns in table
// order, the price rule of the item window, the checks before a save and the save
// itself as one transaction (stock renames, the item, the history row).

#include <QString>
#include <QStringList>

namespace pricelist {

// PriceItemEditMode, the Funkce of the item window.
enum PriceItemEditMode : quint8 { NewItem = 0, ChangeItem = 1, ViewItem = 2 };

// M_Cenik's 29 columns in the table's order (label templates count on it).
enum Column : int {
    cIdent, cNazev, cMJ, cCenaN, cCenaS, cCenaS2, cCenaS3, cTyp, cVyrCislo, cObjCislo, cKatCislo, cRokVyroby,
    cPozice, cDeleni, cBaleni, cKod, cModel, cDelka, cSirka, cVyska, cVelikost, cHmotnost, cBarva, cMaterial,
    cPoznamka, cEan13, cUpcA, cCode128, cSoubor, kColumnCount
};
const QStringList &ColumnNames();
inline bool IsPrice(int column) { return column >= cCenaN && column <= cCenaS3; }

// A price box's text as a number: blanks (no-break ones too) dropped, "," read as
// ".", the leading number taken (nothing readable is 0), and its absolute value.
double PriceValue(const QString &boxText);
// That number in the box's form (modMain::gPriceFormat).
QString PriceText(double value);

// The item's values in table order, read from the row of the code; false when there
// is none. Texts are trimmed, a Null is empty, prices are formatted ("0.00"-like
// texts stay for a Null price).
bool LoadItem(const QString &code, QStringList &values);

// The checks that come before a save, in order.
enum class Check {
    Ok,
    EmptyCode,   // "Kód položky musí být vyplněn!"
    EmptyName,   // "Název položky musí být vyplněn!"
    Exists,      // "Položka ceníku s kódem '…' již existuje."
    InStock,     // "Položka s novým kódem '…' již existuje ve skladu."
};
struct CheckResult {
    Check check = Check::Ok;
    // Mode 1 with a new code: the old code has stock totals, so the user is asked
    // whether the stock goes over to the new code.
    bool oldCodeStocked = false;
};
// code is trimmed already; ident is the code the item was opened under.
CheckResult CheckItem(const QString &code, const QString &name, quint8 mode, const QString &ident);
QString CheckMessage(Check check, const QString &code);

enum class Write { Written, Duplicate, Failed };
struct WriteResult {
    Write status = Write::Failed;
    QString error;  // the engine's text of a failure
};
// Writes the item in one transaction: with renameStock the stock tables' rows of
// ident go over to the new code first; mode 0 inserts (a code taken meanwhile is a
// Duplicate and nothing is written), mode 1 updates the row of ident and inserts
// when it has gone; with changed, the history row. values[cIdent] is the new code.
WriteResult WriteItem(const QStringList &values, quint8 mode, const QString &ident, bool renameStock, bool changed);

// The history wording: "Ceníková položka" and the code, "old=>new" after a rename.
QString HistoryText(const QString &ident, const QString &code);

// The stock test and the delete of one item in one write transaction, so that no
// receipt of another station comes between them.
enum class Delete { Deleted, HasStock, Failed };
Delete DeleteItem(const QString &code, QString *error = nullptr);
// Whether the item has a quantity other than 0 in stock.
bool HasStock(const QString &code);

} // namespace pricelist
