#pragma once

// The document text blocks of one language without a window: the blocks a text may
// fill, the user's working table of the language's texts and its save.
//
// A text's block (DefaultBlok) is stored as the block's Czech caption whatever the
// program's language, so an assignment survives a change of language.

#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
class Workspace;
}

namespace modDefiniceTextu {

// The Czech captions of the blocks the chooser offers after its empty entry: all 22 in
// the haulage variant, ten in the invoicing variant.
QStringList DocumentTextBlocks(bool haulage);

// A name as typed into the input box: without surrounding blanks, at most 50 characters.
QString NameOfAnswer(const QString &answer);

QString WorkTable();  // tmp_DefiniceTextu with the user's suffix
// Drops any old working table (errors passed over) and copies the language's texts.
void CreateWorkTable(platform::db::Database &db, int language);
// The names in name order; an empty table gets the text "Základní definice" first.
QStringList FillNames(platform::db::Database &db, int language);
// Letter case ignored, as the key compares.
bool NameExists(platform::db::Database &db, const QString &name);

struct StoredText {
    QString body;   // Popis, "" for Null
    QString block;  // DefaultBlok trimmed, "" for Null
};
StoredText ReadText(platform::db::Database &db, const QString &name);
// Writes body and block into the row of the name, or adds the row when there is none.
void StoreText(platform::db::Database &db, int language, const QString &name, const QString &body, const QString &block);
void InsertText(platform::db::Database &db, int language, const QString &name);
void RenameText(platform::db::Database &db, const QString &from, const QString &to);
void DeleteText(platform::db::Database &db, const QString &name);
// The name of another text that holds the block, "" when none does.
QString BlockHolder(platform::db::Database &db, const QString &block, const QString &exceptName);
// Replaces the language's stored texts by the working table in one transaction of ws;
// a failure rolls back and reaches the caller.
void SaveTexts(platform::db::Database &db, platform::db::Workspace &ws, int language);

} // namespace modDefiniceTextu
