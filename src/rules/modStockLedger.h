#pragma once

// The stock ledger: totals per item (M_SkladA), lots (M_SkladB), document heads and
// lines (M_PohybA, M_PohybB) and the lots each issue line consumed (M_PohybC). Every
// writer of a receipt or an issue goes through these functions, on modMain::gDatabase
// in one transaction of modMain::gWorkspace. They show nothing: a call returns what it
// posted, why it refused, or the engine's text, and the caller words it.
//
// A posting begins by taking the file's write lock at once, so that another station's
// document is wholly before or wholly after it; the counter, the document number, the
// stock check and the lots are all read under that lock. A refusal or failure rolls
// everything back, the counter too.

#include "platform/core/currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace modStockLedger {

using platform::Currency;

// M_PohybA.PV
enum class StockDocumentKind : char { Receipt = 'P', Issue = 'V', Stocktaking = 'I' };

// Quantities and stock values as the ledger keeps them: four decimals, enough for the
// quantity format, so that 0,3 − 0,1 leaves exactly the 0,2 that can still be issued.
// Every quantity and value is brought to this where it is written, and quantities are
// compared only as brought to it (the windows' checks included).
inline constexpr int kStockDecimals = 4;
double stockRounded(double value);

struct StockHead {
    QDate date;
    QString ico;      // receipt: the supplier
    QString invoice;  // M_PohybA.Faktura; a receipt's lines repeat it
    QString note;
};

struct StockLine {
    QString code;
    double quantity = 0;
    double lotPrice = 0;              // receipt: the unit price of the new lot, as given
    std::optional<double> linePrice;  // receipt: M_PohybB.Cena when it is not the lot price
    QString unit;
};

// What an issue does with a quantity that the lots do not cover.
enum class Shortage {
    Refuse,     // the whole document is refused
    BackOrder,  // the rest goes to M_SkladA.ZbyvaVydatMJ; line and totals carry the covered part
};

enum class RefusalKind {
    None,
    NotStocked,             // the item has no totals row
    Short,                  // the lots do not cover the item's quantity (all lines of the document)
    RaiseShort,             // correction: the lots do not cover a raised line
    LotMissing,             // correction: a stored line's lot (receipt) or consumed lot (issue) is gone
    PriceChangedAfterIssue, // receipt correction: a new price on a lot that goods already left
    LoweredBelowIssued,     // receipt correction: lowered below what left its lot
    RemovedAfterIssue,      // receipt correction: removed after goods left its lot
    RecodedAfterIssue,      // receipt correction: recoded after goods left its lot
    PeriodClosed,           // receipt correction: the line's lot went through a period close
    NotFullyConsumed,       // issue correction: lowering, recoding or removing a line whose
                            // consumption rows hold less than its quantity (a back-order issue)
    TooManyLines,           // a document of more lines than its line numbers can count
};

struct Refusal {
    RefusalKind kind = RefusalKind::None;
    int line = 0;      // the 1-based position of the line or row in the caller's list
    QString code;
    double stock = 0;  // Short, RaiseShort: what the lots held for the item before the document
};

struct PostedLine {
    qint32 lot = 0;          // receipt: the new lot
    double quantity = 0;     // booked (an issue with back-order: the covered part)
    Currency value;          // receipt: q × p to 0.0001; issue: the lots' value w
    double backOrder = 0;    // issue: the rest put to ZbyvaVydatMJ
};

struct PostResult {
    enum Status {
        Posted,
        Refused,
        Locked,  // the write lock could not be had: nothing began, the caller may ask to retry
        Failed,  // the engine's (or the callback's) error: everything rolled back
    } status = Failed;
    qint32 inter = 0;
    qint32 doklad = 0;
    std::vector<PostedLine> lines;
    Currency total;      // the head's Cena
    Refusal refusal;
    int errorNumber = 0;
    QString error;

    bool ok() const { return status == Posted; }
};

// Runs after every row is written and before the commit, with the result so far
// (Inter, Doklad, line values); a throw rolls the whole document back.
using BeforeCommit = std::function<void(const PostResult &)>;

PostResult postReceipt(const StockHead &head, const std::vector<StockLine> &lines, const BeforeCommit &beforeCommit = {});
// An issue line of negative quantity (goods coming back on an invoice) goes back into
// the item's oldest lot holding stock, at that lot's price, with its consumption row and
// a negative value; when no lot holds stock its line books 0 and nothing moves.
PostResult postIssue(const StockHead &head, const std::vector<StockLine> &lines, Shortage shortage = Shortage::Refuse,
                     const BeforeCommit &beforeCommit = {});
// An issue reads its items' totals and lots for the whole document at its beginning (a
// statement for many items in place of two for each line), writes the lots a line takes
// whole in two statements, and works out the average prices of the items on one line
// each in one statement at the end. Off, each line reads and writes its item's as it
// comes, lot by lot: the same postings, kept so that tests can compare the two.
extern bool gIssueByDocument;

// One row of a correction, in the caller's order (deleted rows included, so that a
// refusal names the caller's row). `line` pairs it with the stored line of that number.
struct CorrectionRow {
    int line = 0;
    bool deleted = false;
    QString code;
    double quantity = 0;
    Currency price;  // receipt: the unit price
    QString unit;
};

// Applies to the stored receipt / issue `inter` only what differs from its stored lines
// and rewrites the head's date, note, value (and, for a receipt, supplier and invoice).
PostResult correctReceipt(qint32 inter, const StockHead &head, const std::vector<CorrectionRow> &rows);
PostResult correctIssue(qint32 inter, const StockHead &head, const std::vector<CorrectionRow> &rows);

// The check and value of an issue line as the user enters it, from the ledger as it is
// now (nothing is written). In a correction, `inter` and `line` name the stored line.
struct IssueLineCheck {
    enum Status { Accepted, NotPositive, NotStocked, Short } status = Accepted;
    double stock = 0;  // M_SkladA.ZasobaMJ
    Currency value;
};
IssueLineCheck checkIssueLine(const QString &code, double quantity, qint32 inter = 0, int line = 0);

// The statement that reads the next lots of an item holding stock, oldest first
// (after lot `after`): it names the condition of the lots' partial index as it stands.
QString lotsQuery(const QString &code, qint32 after, int count);
// The first `count` lots holding stock of the items, in the key's order (an item's rows
// together however spelled, oldest first), from the same index.
QString documentLotsQuery(const std::vector<QString> &codes, int count);

// The end of a stock period, in the caller's transaction: every item's and lot's present
// stock becomes its opening stock, receipts and issues since count from 0 again, and
// S_Param.Uzaverka becomes `day`, so documents dated up to it are no longer corrected.
void closePeriod(const QDate &day);

// The back-order issue: every item whose stock covers its whole back-order
// (0 < ZbyvaVydatMJ <= ZasobaMJ) is issued from its lots, oldest first, as one issue
// document dated today. Its rows carry the item's average price from before and no lots
// (no M_PohybC, RadekSkladu empty); only what the lots gave is booked, and the rest
// keeps waiting in ZbyvaVydatMJ. No item to issue: Posted with no lines and Inter 0.
PostResult postBackOrders();

// One item of a stocktaking as counted.
struct CountedItem {
    QString code;
    double counted = 0;
    double difference = 0;  // the count minus the book quantity the count was made against
    double price = 0;       // the purchase price
};
// The stocktaking: closes the period (closePeriod, today), then books each difference
// as a difference, so that postings made while counting stay: a surplus d is a new lot
// of d at the price, a shortage leaves the lots oldest first at their own prices. Each
// differing item gets its row in M_Inventura (the report) and in one document "I".
PostResult postStocktaking(const std::vector<CountedItem> &items, const QString &reason);

// One item of the price-list import with its opening stock.
struct OpeningRow {
    QString code;
    QString unit;
    double quantity = 0;
    Currency price;  // the purchase price
};
// The import's opening stock as one document "I" dated today, in one transaction with
// what `prepare` writes first (the import's deletes and price-list rows): for each row
// in order a line (numbered from 1, lot 1), the item's totals and its lot 1, holding
// the quantity as the stock at the last close and now; the stocktaking day is today.
// Inter and Doklad are drawn before `prepare` runs.
// An item that has totals already fails the whole document.
PostResult postOpeningStock(const std::vector<OpeningRow> &rows, const QString &note, const std::function<void()> &prepare);

// Removes the items that had nothing at the last period close and have neither stock
// nor back-order, the lots of items that are gone, and every lot that is 0 throughout;
// all of it or, on an error, nothing.
PostResult removeEmptyItems();

} // namespace modStockLedger
