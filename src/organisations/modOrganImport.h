#pragma once

// The import of organisations from the list that the maker's web server provides
// ("hlaseni.txt", tab-separated, one organisation a line): the download, the
// reading of its lines, the marks of records that already exist, the pages of 20
// records from the end of the file, and the save of the chosen records.
//
// A line whose company ID is no company ID cannot become an organisation (its key
// would be empty or malformed): it is skipped when the list is read and counted,
// and the final message says how many were saved and how many skipped. A record the
// database still refuses after its fields are fitted to their columns is named there.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace modOrganImport {

// The twelve fields of a line, in file order.
enum Field { Jmeno, Firma, Ic, Dic, Ulice, Mesto, Psc, Kontakt, Telefon, Email, Faktura, IcDph, FieldCount };

struct Record {
    QStringList fields;  // FieldCount texts, trimmed
    QString field(Field f) const { return fields.value(f); }
};

struct List {
    std::vector<Record> records;  // positions 1..N are records[0..N-1], in file order
    int skipped = 0;              // lines without a valid company ID
};

// The list file's path in the program folder and its address (the configured server,
// its scheme kept, and the path).
QString ListPath();
QString ListAddress();
// The tag written in parentheses before the contact text of the note.
QString SourceTag();

// Downloads the list into ListPath(), an earlier file deleted first; shows the download's message and answers
// false when no list arrived.
bool DownloadList();

// Reads the lines of the file's bytes (the system code page).
List ReadList(const QByteArray &bytes);
bool IsValidCompanyId(const QString &ic);

// The mark of a record: 0 none, 1 the company ID exists (red), 2 its DIČ or name
// does (yellow).
int DuplicateMark(const Record &r);

// The positions (1-based) shown by the page that starts at p: p down to max(p-19, 1).
std::vector<int> PagePositions(int p);
// "Další" and "Předchozí": the next start, or -1 when the tone sounds instead.
int NextPageStart(int p);
int PreviousPageStart(int p, int count);

// Saves one record: inserted, or updated when its key exists; the Slovak language
// for a record with an IČ DPH. False when the database refused it.
bool SaveRecord(const Record &r);

// The message after a save; `refused` names the records the database refused.
QString SavedMessage(int saved, int skipped, const QStringList &refused = {});
// A record as the message names it: the firm and its company ID.
QString RecordName(const Record &r);

} // namespace modOrganImport
