#pragma once

// The invoice head as the editor holds it: every column of F_VyfA (and of the
// template table F_VyfAVzor, which adds Vzor) with the control or field that holds
// it, how the load turns the stored value into that control's text, and how the
// save writes it back. The coded columns (type, kind, VAT mode, discount, firm
// profile) have their rules here, so load and save read the same table.

#include "rules/documentRecord.h"
#include "platform/core/variant.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace invoiceRecord {

// The column rules and the helpers both editors share.
using namespace documentRecord;

// The editor's modes (its property Funkce).
enum InvoiceEditMode : quint8 {
    New = 0,
    Update = 1,
    View = 2,
    FromOrder = 3,
    TemplateUpdate = 4,
    TemplateView = 5,
    TemplateRefill = 6,
};

// The position in the VAT-mode list.
using InvoiceVatMode = documentRecord::VatMode;

// F_VyfA in the schema's order.
const std::vector<Column> &headerColumns();
// The columns an insert writes (the template table's insert adds Vzor) and those an
// update sets, in the schema's order.
QStringList insertColumns(bool templateTable);
QStringList updateColumns(bool templateTable);

// The untranslated texts of the lists.
inline const char *const kTypeFromPriceList = "Faktura za zboží z ceníku";
inline const char *const kTypeGoods = "Faktura za zboží";
inline const char *const kTypeServices = "Faktura za služby";
inline const char *const kVatModeTexts[3] = {"Faktura s daní", "Faktura bez daně", "Přenesení daňové povinnosti"};
// The six kinds the list offers, in order; "Dobropis" and "Vrubopis" are shown only.
const QStringList &offeredKinds();

// TypFa of a stored row: "K" of an issued invoice the price-list type, "S" services,
// any other code goods; Null the price-list type for an issued invoice with stock
// keeping, else goods.
QString storedTypeText(const platform::Variant &typFa, const QString &smer, bool stockKeeping);
// TypFa of the newest earlier invoice for a new one: Null and "K" as the stored Null,
// "Z" goods, "S" services, any other code "" (no type chosen).
QString newestTypeText(const platform::Variant &typFa, const QString &smer, bool stockKeeping);
// DruhFa: Null "Faktura", the eight codes their texts, any other code "".
QString kindText(const platform::Variant &druhFa);
// The code of a kind text, "" for none.
QString kindCode(const QString &kindText);
// The newest earlier invoice reads a Null Dph as without VAT.
int newestVatMode(const platform::Variant &pdp, const platform::Variant &dph);
// The mode a new invoice remembers before its kind is set.
int newInvoiceVatMode(bool vatPayer, bool reverseCharge);

// The print's date checks of a numbered issued invoice. The tax point is checked only
// where the kind and the firm's VAT call for it: more than 15 days before the issue (or
// missing) warns and prints, after the issue stops.
enum class PrintDateCheck { Fine, NoIssueDate, TaxPointEarly, TaxPointAfterIssue };
PrintDateCheck checkPrintDates(const QString &issued, const QString &taxPoint, bool taxPointChecked);
// A "dd.mm.yyyy" box read by position; a day or month out of range rolls over.
QDate positionalDate(const QString &text);

} // namespace invoiceRecord
