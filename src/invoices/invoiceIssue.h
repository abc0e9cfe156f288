#pragma once

// The issue of an invoice number from its numbering series, without a window: the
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

// Gives the stored invoice `inter` of direction `smer` ("V" issued, "P" received) the
// next number of `series`; `year` is the year the uniqueness is checked in.
Result issue(const QString &smer, const QString &series, qint32 inter, int year);

} // namespace invoiceIssue
