#pragma once

// The code lists without a window: the layout and editing rules of each kind in the
// code-list editor's grid, its choice lists, the per-user working table, the save
// into S_CisB and the language tables, and the import of accounting kinds.

#include "platform/core/variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace platform::db {
class Database;
class Workspace;
}

namespace modCiselnik {

using platform::Variant;

// How a column of the grid may be edited.
enum class ColumnLock {
    Free,             // edited with the text box or its choice list
    ReadOnly,         // refused with the warning tone
    FirstTwoRows,     // refused with the tone in grid rows 1 and 2
    OutsideCzechMsg,  // refused with the tone and a message outside the Czech document language
};

struct ColumnRule {
    QString caption;  // untranslated
    int width = 0;    // twips; 0 hides the column
    int choiceList = 0;  // 1 to 6, 0 for the text box
    ColumnLock lock = ColumnLock::Free;
};

// Grid columns 1 to 5 (Hodnota, Ext1, Ext2, Ext3, Popis) of one kind.
struct KindLayout {
    std::array<ColumnRule, 5> columns;
    bool addDelete = true;
    bool flag = false;    // the document language's flag is shown
    bool import = false;  // the Import button is shown
};

// The document language read as a number is 1 (or not above it).
bool isCzechDocLanguage();
KindLayout LayoutOf(const QString &kind, bool czech);

// One item of a choice list: what the list shows (translated) and what the cell keeps.
struct ChoiceItem {
    QString shown;
    QString stored;
};
std::vector<ChoiceItem> ChoiceItems(int list);

enum class Refusal { None, Silent, Beep, BeepMessage };
// The editing rules of the grid, for the grid row and column (1 to 5; others are never
// edited). rowHidden: the row's height is 0.
Refusal CheckCell(const QString &kind, int row, int col, bool rowHidden, bool czech);
// The message of a BeepMessage refusal.
QString OutsideCzechMessage();

// The text of the text box as the cell keeps it: column 3 of "dan" keeps the number
// at its start, written with the regional separator; everything else is unchanged.
QString ConvertTypedText(const QString &kind, int col, const QString &text);
// The largest number of characters typed into grid column col.
int MaxLengthOf(int col);

// ---- the working table -------------------------------------------------------------------

QString WorkTableName();  // "tmp_cis" + the user's suffix
// Drops any old table (errors passed over), creates it and copies S_CisB and the
// document language's table into it, PH = Hodnota. Errors reach the caller.
void CreateWorkTable(platform::db::Database &db);
void DropWorkTable(platform::db::Database &db);

// ---- the save ---------------------------------------------------------------------------

// Renumbers every kind of `kinds` from 0 in its order, replaces S_CisB and the document
// language's table by the working table and, for Czech, brings the groups of the other
// three languages into step, all in one transaction; then recomputes the run's VAT
// rates and number formats for `year`. False with the engine's description in `error`
// when a step failed (the transaction is rolled back before).
bool SaveCodeLists(platform::db::Database &db, platform::db::Workspace &ws, const QStringList &kinds, int year,
                   QString &error);

// ---- the import of accounting kinds -------------------------------------------------------

struct ImportedKind {
    int tridit = 0;
    QString hodnota, ext1, ext2, ext3, popis;
};

struct ImportResult {
    bool ok = false;      // false: the file is refused, `error` says why
    bool empty = false;   // no line at all: nothing to replace
    QString error;
    std::vector<ImportedKind> rows;
};

// Reads the bytes of a semicolon-separated file in Windows-1250: a header naming
// "Druh", "Typ DPH", "Účet MD", "Účet D" and "Název", then one kind a line.
ImportResult ParseAccountingKinds(const QByteArray &bytes);
// Replaces the kind druhyuctovani of the working table by the rows, in one transaction.
void ReplaceAccountingKinds(platform::db::Database &db, platform::db::Workspace &ws,
                            const std::vector<ImportedKind> &rows);

} // namespace modCiselnik
