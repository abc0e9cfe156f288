#pragma once

// The row loop of a document's item table, which the invoice family and the orders
// share: the code column's width, the rest of a note cut at the last page end, note
// lines skipped, text rows printed and resumed as text blocks, item notes wrapped
// beside the code, and the page test. What a row prints in its columns and how it
// adds up belongs to the document.

#include "platform/core/variant.h"
#include "platform/db/dao.h"

#include <QString>
#include <QVarLengthArray>

#include <utility>

class frmTisk;

namespace invoiceprint {

// The fields of a recordset's current row asked by name, each name looked up once:
// its ordinal is kept by the name's address (the callers pass literals). An unknown
// name fails at each asking, as the lookup by name does.
class NamedFields {
public:
    explicit NamedFields(platform::db::Recordset &rs) : rs_(rs) {}
    platform::Variant operator()(const char *name);

private:
    platform::db::Recordset &rs_;
    QVarLengthArray<std::pair<const char *, int>, 24> known_;
};

class ItemRows {
public:
    // `docType` is the head's type of goods ("K" prints the item codes).
    ItemRows(frmTisk &f, platform::db::Recordset &items, QString docType)
        : f(f), items(items), docType(std::move(docType)), fields_(items)
    {
    }
    virtual ~ItemRows() = default;
    // The rows from the current line until the page is full or the lines end (0), or
    // until a text row ran over the page bottom (1; the next page is begun).
    quint8 run();

protected:
    // The row's figures on its line; they set frmTisk.nNoteRight.
    virtual void printFigures() = 0;
    virtual void accumulate(bool textRow) = 0;
    // Whether the code stands on the row's first line.
    virtual bool printsCode() const = 0;
    virtual void afterRow() {}

    platform::Variant field(const char *name) { return fields_(name); }
    double value(const char *name) { return field(name).toDouble(); }
    // A figure right-aligned at x, a text left- or right-aligned at x, on the row's line.
    void figure(const platform::Variant &v, const QString &mask, float x);
    void figure(double v, const QString &mask, float x) { figure(platform::Variant(v), mask, x); }
    void plain(const QString &text, float x, bool right);

    frmTisk &f;
    platform::db::Recordset &items;
    QString docType;
    float codeWidth = 0;

private:
    NamedFields fields_;
    void printPendingNote();
    void printItemText();
};

} // namespace invoiceprint
