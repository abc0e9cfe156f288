#pragma once

// The order and job head as the editor holds it: every column of F_ObjA (and of the
// template table F_ObjAVzor, which adds Vzor) with the control or field that holds
// it, how the load turns the stored value into that control's text, and how the save
// writes it back; the coded columns have their rules here.

#include "rules/documentRecord.h"
#include "rules/invoiceIssue.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace orderRecord {

using namespace documentRecord;

// The editor's modes (its property Funkce); 3 is not used by this window.
enum OrderEditMode : quint8 {
    New = 0,
    Update = 1,
    View = 2,
    TemplateUpdate = 4,
    TemplateView = 5,
    TemplateRefill = 6,
};

// The side of a document (its property Strana).
enum OrderSide : quint8 { Job = 0, Order = 1 };

// F_ObjA in the schema's order.
const std::vector<Column> &headerColumns();
// The columns an insert writes (the template table's insert adds Vzor) and those an
// update sets, in the schema's order.
QStringList insertColumns(bool templateTable);
QStringList updateColumns(bool templateTable);

// The untranslated texts of the type list.
inline const char *const kTypeFromPriceList = "Zboží z ceníku";
inline const char *const kTypeGoods = "Zboží";
inline const char *const kTypeServices = "Služby";

// TypObj: "K", "Z", "S" their texts; Null the price-list type with stock keeping, else
// goods; any other code "" (the list is left as it is).
QString storedTypeText(const platform::Variant &typObj, bool stockKeeping);
// The code of a type text, "" for none.
QString typeCode(const QString &typeText);

// "zakázky" or "objednávky", the side word of captions and questions.
QString sideWord(quint8 side);
// "Zakázka" or "Objednávka", the side's noun.
QString sideNoun(quint8 side);

// The numbering of jobs (S_ZakRady) or orders (S_ObjRady) in F_ObjA.
invoiceIssue::DocumentKind issueKind(quint8 side);

} // namespace orderRecord
