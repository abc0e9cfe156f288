#pragma once

// The issue of a document number from its numbering series, without a window: the
// series and the login's right are checked, then the number, the counter and the
// history line are written in one transaction that holds the file's write lock from
// its begin, so two stations never take one counter value and a refused or failed
// issue takes none.

#include <QString>

namespace invoiceIssue {

// The number: the trimmed prefix directly followed by the counter.
QString composeNumber(const QString &prefix, qint64 counter);

struct Result {
    enum Status {
        Issued,
        SeriesMissing,  // no active series of that name
        Denied,         // the series is denied to the login
        Taken,          // an invoice of this year already has the number; nothing written
        Locked,         // the write lock could not be had: nothing began, the caller may retry
        Failed,         // the engine's error: everything rolled back
    } status = Failed;
    QString number;
    QString error;
};

// What differs between the kinds of numbered documents.
struct DocumentKind {
    QString seriesTable;    // s_farady, s_objrady, ...
    QString groupType;      // S_SkupinyRad.Typ
    QString rightPrefix;    // the right to a series: this followed by its name
    QString historyWord;    // the untranslated word of the history line
    QString headTable;      // the stored documents
    QString sideCondition;  // their rows of this kind, as SQL
    QString seriesColumn;
    QString numberColumn;
};

// The issued ("V") or received ("P") invoices.
DocumentKind invoiceKind(const QString &smer);

// Gives the stored document `inter` of the kind the next number of `series`; `year` is
// the year the uniqueness is checked in. Inside a transaction of the caller's the issue
// is a nested one: a refusal or failure takes back only its own writes.
Result issue(const DocumentKind &kind, const QString &series, qint32 inter, int year);
inline Result issue(const QString &smer, const QString &series, qint32 inter, int year)
{
    return issue(invoiceKind(smer), series, inter, year);
}

} // namespace invoiceIssue
