#pragma once

// The price-list import without its window: the sheet's rows turned into items, the
// working table, the three modes and the one document of the opening stock; and the
// wipe of the stock data and of the price list.

#include "priceListSheet.h"

#include "platform/core/currency.h"

#include <QString>
#include <functional>
#include <vector>

namespace pricelistimport {

enum class Mode {
    WipeAll,          // optVsechnySmazat: every stock row goes, items with stock too
    ReplaceImported,  // optVsechnyNemazat: the imported items' price-list and stock rows go
    NewOnly,          // optNove: only codes the price list does not have
};

struct ImportRow {
    QString code, name, unit;
    double quantity = 0;
    platform::Currency cenaN, cenaS, cenaS2, cenaS3;
};

// The sheet's rows as items: row 1 is a heading when one of D to H is no number (an
// empty cell and a numeric text count as numbers). A cell D to H that is no number and
// an error value anywhere are reading errors (error names the row); so is a code that
// stands twice.
bool RowsOfSheet(const Sheet &sheet, std::vector<ImportRow> &rows, QString &error);

struct Result {
    enum Status {
        Imported,
        NothingNew,   // the working table came out empty
        OpenFailed,   // "Chyba při otevírání souboru Microsoft Excel."
        ReadFailed,   // "Během importu došlo k chybě: "
        WriteFailed,  // "Chyba při zápisu údajů: "
    } status = ReadFailed;
    QString error;
    int count = 0;  // the filled rows read, a heading included
};

// Steps after the questions: reads the file, fills and filters the working table and
// posts everything in one transaction; the working table is dropped in every case.
// progress gets the share of rows read, from 0 to 1.
Result RunImport(const QString &path, Mode mode, const std::function<void(float)> &progress = {});

// The wipe: the six stock tables, and/or the price list, each in one transaction.
// False with the engine's text when it failed (nothing of that part is deleted).
bool WipeStock(QString &error);
bool WipePriceList(QString &error);

} // namespace pricelistimport
