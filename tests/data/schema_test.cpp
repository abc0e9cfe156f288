#include "data/modData.h"
#include "expected_schema.h"
#include "program_folder.h"

#include "platform/core/currency.h"
#include "platform/db/dao.h"
#include "platform/db/rownumber.h"

#include <QRegularExpression>
#include <QSet>
#include <crypt.h>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>

using namespace platform;
using namespace platform::db;

namespace {

struct ExpectedColumn {
    QString name;
    QString type;  // as the definitions write it, NOT NULL included
};

struct ExpectedTable {
    QString name;
    QString keyName;
    QStringList keyColumns;
    std::vector<ExpectedColumn> columns;
};

std::vector<ExpectedTable> expectedSchema()
{
    QStringList lines;
    for (const QString &raw : QString::fromUtf8(kExpectedSchema).split(QLatin1Char('\n'))) {
        if (raw.trimmed().isEmpty())
            continue;
        if (raw.startsWith(QLatin1Char(' ')))
            lines.last() += raw.trimmed();
        else
            lines << raw;
    }
    std::vector<ExpectedTable> tables;
    std::map<QString, std::vector<ExpectedColumn>> byName;
    for (const QString &line : lines) {
        const QStringList parts = line.split(QLatin1Char('|'));
        ExpectedTable t;
        t.name = parts[0];
        if (!parts[1].isEmpty()) {
            const int open = parts[1].indexOf(QLatin1Char('('));
            t.keyName = parts[1].left(open);
            t.keyColumns = parts[1].mid(open + 1).chopped(1).split(QLatin1Char(','));
        }
        for (int i = 2; i < parts.size(); ++i) {
            if (parts[i].startsWith(QLatin1Char('='))) {
                const auto &base = byName.at(parts[i].mid(1));
                t.columns.insert(t.columns.end(), base.begin(), base.end());
            } else {
                const int blank = parts[i].indexOf(QLatin1Char(' '));
                t.columns.push_back({parts[i].left(blank), parts[i].mid(blank + 1)});
            }
        }
        byName[t.name] = t.columns;
        tables.push_back(t);
    }
    return tables;
}

// The Jet type word's DAO type, as Jet's DDL maps it.
struct MappedType {
    int daoType = 0;
    int size = 0;
    bool counter = false;
    bool notNull = false;
    QString word;  // the type as declared, NOT NULL removed, blanks before "(" removed
};

MappedType mapJetType(QString declared)
{
    MappedType m;
    static const QRegularExpression notNull(QStringLiteral("\\s+NOT\\s+NULL$"), QRegularExpression::CaseInsensitiveOption);
    if (declared.contains(notNull)) {
        m.notNull = true;
        declared.remove(notNull);
    }
    declared.replace(QRegularExpression(QStringLiteral("\\s*\\(\\s*")), QStringLiteral("("));
    m.word = declared;
    static const QRegularExpression shape(QStringLiteral("^([A-Za-z]+)(?:\\((\\d+)\\))?$"));
    const auto match = shape.match(declared);
    if (!match.hasMatch())
        return m;
    const QString word = match.captured(1).toLower();
    if (word == u"integer" || word == u"int" || word == u"long") m.daoType = 4;
    else if (word == u"short" || word == u"smallint") m.daoType = 3;
    else if (word == u"byte") m.daoType = 2;
    else if (word == u"counter" || word == u"autoincrement") { m.daoType = 4; m.counter = true; }
    else if (word == u"currency") m.daoType = 5;
    else if (word == u"single" || word == u"real") m.daoType = 6;
    else if (word == u"double" || word == u"float") m.daoType = 7;
    else if (word == u"datetime" || word == u"date") m.daoType = 8;
    else if (word == u"bit" || word == u"yesno") m.daoType = 1;
    else if (word == u"varchar" || word == u"text" || word == u"char") { m.daoType = 10; m.size = match.captured(2).toInt(); }
    else if (word == u"memo" || word == u"longchar") m.daoType = 12;
    return m;
}

// Plain PRAGMA reads of the file, through a connection of the test's own (they need
// no collation).
class RawFile {
public:
    explicit RawFile(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~RawFile() { sqlite3_close(db_); }

    std::vector<QStringList> rows(const QString &sql) const
    {
        std::vector<QStringList> out;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(db_);
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
            out.push_back(row);
        }
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3 *db_ = nullptr;
};

class SchemaTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ws_ = Workspace::create();
        path_ = folder().file(QStringLiteral("ZuqData.mdb"));
        db_ = ws_->CreateDatabase(path_);
    }
    void TearDown() override
    {
        modData::testing::setCopyAsideHook({});
        db_->Close();
        ws_->Close();
        ProgramFolderTest::TearDown();
    }

    QStringList tablesInFile() const
    {
        QStringList names;
        for (const QStringList &row : RawFile(path_).rows(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")))
            names << row[0];
        return names;
    }

    std::shared_ptr<Workspace> ws_;
    QString path_;
    std::shared_ptr<Database> db_;
};

// A value of the column's type for row r; row 2 leaves every column that may be Null
// without a value, and keys stay distinct.
Variant sampleValue(const FieldDef &field, int r, int c, bool mayBeNull)
{
    if (r == 2 && mayBeNull)
        return Variant::null();
    switch (int(field.type)) {
    case 10: {
        const QString text = QStringLiteral("%1%2 Příliš žluťoučký kůň úpěl ďábelské ódy, „%3“ ").arg(r).arg(c).arg(field.name);
        return text.repeated(8).left(field.size);
    }
    case 12: return QStringLiteral("%1 řádek\r\ndlouhého textu ").arg(r).repeated(40);
    case 4: return Variant::longValue(100000 * (r + 1) + c);
    case 3: return Variant::integer(int16_t(-(r + 1) * 100 - c));
    case 2: return Variant::byte(uint8_t((r * 97 + c) % 256));
    case 5: return Variant(Currency::fromDouble(1234.5678 + r * 1000 - c));
    case 6: return Variant::single(1.5f + float(r) + float(c) / 4);
    case 7: return Variant(1234.56789012 * (r + 1) + c);
    case 8: return Variant::date(45292.75 + r * 31 + c);
    case 1: return Variant((r + c) % 2 == 0);
    }
    return Variant::null();
}

void fillEveryTable(Database &db)
{
    for (const TableDef &def : db.TableDefs()) {
        const modData::TableDefinition *schema = modData::tableDefinition(def.name);
        ASSERT_NE(schema, nullptr) << def.name.toStdString();
        auto rs = db.OpenRecordset(def.name, dbOpenDynaset);
        for (int r = 0; r < 3; ++r) {
            rs->AddNew();
            for (int c = 0; c < int(def.fields.size()); ++c) {
                const FieldDef &field = def.fields[c];
                if (field.counter)
                    continue;  // numbered by the engine
                const bool inKey = schema->keyColumns.contains(field.name, Qt::CaseInsensitive);
                const bool notNull = schema->columns[c].type.contains(QLatin1String("NOT NULL"));
                rs->Fields(c) = sampleValue(field, r, c, !inKey && !notNull);
            }
            rs->Update();
        }
    }
}

// Every row of every table as text, sorted. A Null in a text column reads as the empty
// text, which is what the copy back makes of it.
std::map<QString, QStringList> contents(Database &db)
{
    std::map<QString, QStringList> out;
    for (const TableDef &def : db.TableDefs()) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + def.name, dbOpenSnapshot);
        QStringList rows;
        while (!rs->EOF()) {
            QStringList row;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                Variant v = rs->Fields(i).Value();
                if (v.isNull() && rs->Fields(i).Type() == JetType::Text)
                    v = QString();
                row << QStringLiteral("%1:%2").arg(v.vbType()).arg(v.toString());
            }
            rows << row.join(QLatin1Char('|'));
            rs->MoveNext();
        }
        rows.sort();
        out[def.name.toLower()] = rows;
    }
    return out;
}

void copyEveryTableBack(Database &db)
{
    for (const QString &table : modData::TableList())
        modData::CopyTableFromOld(db, table);
}

} // namespace

TEST(SchemaDefinitions, TableListAndDefinitionsNameTheSame65Tables)
{
    const QStringList list = modData::TableList();
    EXPECT_EQ(list.size(), 65);
    QSet<QString> listed, defined;
    for (const QString &t : list)
        listed << t.toLower();
    for (const auto &t : modData::tableDefinitions())
        defined << t.name.toLower();
    EXPECT_EQ(listed.size(), 65);
    EXPECT_EQ(listed, defined);
}

TEST_F(SchemaTest, NewFileHoldsExactlyTheDefinedTablesColumnsKeysAndIndex)
{
    modData::CreateNewStructures(*db_);

    const std::vector<ExpectedTable> expected = expectedSchema();
    ASSERT_EQ(expected.size(), 65u);
    QStringList expectedNames;
    for (const auto &t : expected)
        expectedNames << t.name;
    // the list order is the transcription's order
    EXPECT_EQ(expectedNames, modData::TableList());

    QStringList inFile = tablesInFile();
    inFile.sort(Qt::CaseInsensitive);
    expectedNames.sort(Qt::CaseInsensitive);
    EXPECT_EQ(inFile, expectedNames);

    const std::vector<TableDef> defs = db_->TableDefs();
    RawFile raw(path_);
    for (const ExpectedTable &t : expected) {
        SCOPED_TRACE(t.name.toStdString());
        auto info = raw.rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(t.name));
        // a keyless table numbers its rows in a hidden column of the stand-in's own
        const auto numbered = std::find_if(info.begin(), info.end(), [](const QStringList &c) { return isRowNumberColumn(c[1]); });
        EXPECT_EQ(numbered != info.end(), t.keyColumns.isEmpty());
        if (numbered != info.end())
            info.erase(numbered);
        ASSERT_EQ(info.size(), t.columns.size());
        const TableDef *def = nullptr;
        for (const TableDef &d : defs)
            if (d.name.compare(t.name, Qt::CaseInsensitive) == 0)
                def = &d;
        ASSERT_NE(def, nullptr);
        ASSERT_EQ(def->fields.size(), t.columns.size());

        QStringList keyInFile(t.keyColumns.size());
        for (size_t i = 0; i < t.columns.size(); ++i) {
            const ExpectedColumn &col = t.columns[i];
            SCOPED_TRACE(col.name.toStdString());
            const MappedType m = mapJetType(col.type);
            ASSERT_NE(m.daoType, 0) << "unknown type " << col.type.toStdString();
            // cid, name, type, notnull, dflt_value, pk
            EXPECT_EQ(info[i][1], col.name);
            QString declared = info[i][2];
            declared.replace(QRegularExpression(QStringLiteral("\\s*\\(\\s*")), QStringLiteral("("));
            EXPECT_TRUE(declared.startsWith(m.word, Qt::CaseInsensitive) &&
                        (declared.size() == m.word.size() || declared[m.word.size()] == QLatin1Char(' ')))
                << "declared " << info[i][2].toStdString() << ", defined " << col.type.toStdString();
            // a key column refuses Null as in Jet, whether declared so or not
            const bool inKey = t.keyColumns.contains(col.name);
            EXPECT_EQ(info[i][3] == u"1", m.notNull || (inKey && !m.counter));
            const int pk = info[i][5].toInt();
            if (pk > 0 && pk <= keyInFile.size())
                keyInFile[pk - 1] = info[i][1];
            EXPECT_EQ(pk > 0, inKey);

            const FieldDef &field = def->fields[i];
            EXPECT_EQ(field.name, col.name);
            EXPECT_EQ(int(field.type), m.daoType);
            EXPECT_EQ(field.size, m.size);
            EXPECT_EQ(field.counter, m.counter);
        }
        EXPECT_EQ(keyInFile, t.keyColumns);

        // SQLite keeps no name of a key constraint: the names are checked in the
        // definitions that the DDL is made from.
        const modData::TableDefinition *definition = modData::tableDefinition(t.name);
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->keyName, t.keyName);
        EXPECT_EQ(definition->keyColumns, t.keyColumns);
        if (!t.keyName.isEmpty()) {
            EXPECT_TRUE(modData::createTableSql(*definition).endsWith(
                QStringLiteral(", CONSTRAINT %1 PRIMARY KEY (%2))").arg(t.keyName, t.keyColumns.join(QStringLiteral(", ")))));
        }
    }

    // The indexes: non-unique, each under a name of its own; the lots' one holds only
    // the lots with stock.
    const struct {
        const char *table;
        QStringList columns;
        bool partial;
    } indexesExpected[] = {
        {"S_Aktualizace", {QStringLiteral("Inter")}, false},
        {"M_PohybA", {QStringLiteral("PV"), QStringLiteral("Doklad")}, false},
        {"M_PohybA", {QStringLiteral("Doklad")}, false},
        {"M_SkladB", {QStringLiteral("Ident"), QStringLiteral("Radek")}, true},
        {"M_PohybB", {QStringLiteral("Ident")}, false},
        {"F_PrikazB", {QStringLiteral("InterDof")}, false},
        {"F_VyfA", {QStringLiteral("Smer"), QStringLiteral("Faktura")}, false},
        {"F_VyfA",
         {QStringLiteral("Mena"), QStringLiteral("ICO"), QStringLiteral("Nazev"), QStringLiteral("Inter"),
          QStringLiteral("Smer"), QStringLiteral("Kc"), QStringLiteral("ZalohaKc"), QStringLiteral("Zaplaceno")},
         false},
        {"F_PrijDoklad", {QStringLiteral("Smer"), QStringLiteral("Doklad")}, false},
        {"F_ObjA", {QStringLiteral("Strana"), QStringLiteral("Obj")}, false},
        {"F_VypisA", {QStringLiteral("DVypisu")}, false},
        {"F_PrikazA", {QStringLiteral("DNaKdy")}, false},
        {"M_Cenik", {QStringLiteral("Nazev")}, false},
    };
    const auto indexes = raw.rows(QStringLiteral(
        "SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
    EXPECT_EQ(indexes.size(), std::size(indexesExpected));
    for (const auto &e : indexesExpected) {
        SCOPED_TRACE(e.table);
        const auto list = raw.rows(QStringLiteral("PRAGMA index_list(\"%1\")").arg(QLatin1String(e.table)));
        // seq, name, unique, origin, partial: the table's own index on these columns
        std::vector<QStringList> own;
        for (const auto &row : list) {
            QStringList columns;
            for (const auto &c : raw.rows(QStringLiteral("PRAGMA index_info(\"%1\")").arg(row[1])))
                columns << c[2];
            if (row[3] == u"c" && columns == e.columns)
                own.push_back(row);
        }
        ASSERT_EQ(own.size(), 1u) << e.columns.join(QLatin1Char(',')).toStdString();
        EXPECT_NE(own[0][1].toLower(), QString::fromLatin1(e.table).toLower());
        EXPECT_EQ(own[0][2], u"0");
        EXPECT_EQ(own[0][4], e.partial ? u"1" : u"0");
    }
}

TEST_F(SchemaTest, TemplateAndLanguageTablesShareTheirColumnLists)
{
    // The counts that payment reminders and label lines rely on when they address
    // columns by position.
    const struct { const char *table; size_t columns; } counts[] = {
        {"F_VyfA", 86}, {"F_VyfAVzor", 87}, {"F_ObjA", 54}, {"F_ObjAVzor", 55}, {"M_Cenik", 29}, {"S_Stitky", 50},
    };
    for (const auto &c : counts)
        EXPECT_EQ(modData::tableDefinition(QString::fromLatin1(c.table))->columns.size(), c.columns) << c.table;
    const auto *cisB3 = modData::tableDefinition(QStringLiteral("S_CisB3"));
    EXPECT_EQ(cisB3->keyName, u"S_CisB3_PK");
    EXPECT_EQ(modData::tableDefinition(QStringLiteral("S_Users"))->keyName, u"S_Users_p");
}

TEST_F(SchemaTest, UserPasswordColumnHoldsAYescryptHash)
{
    modData::CreateNewStructures(*db_);
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    ASSERT_NE(crypt_gensalt_rn("$y$", 0, nullptr, 0, setting, sizeof setting), nullptr);
    crypt_data data{};
    const char *hash = crypt_rn("tajné heslo", setting, &data, sizeof data);
    ASSERT_NE(hash, nullptr);
    ASSERT_TRUE(QByteArray(hash).startsWith("$y$"));

    auto rs = db_->OpenRecordset(QStringLiteral("S_Users"), dbOpenDynaset);
    rs->AddNew();
    rs->Fields(QStringLiteral("Login")) = Variant("novak");
    rs->Fields(QStringLiteral("Pristup")) = Variant(QString::fromLatin1(hash));
    rs->Update();
    rs.reset();
    auto back = db_->OpenRecordset(QStringLiteral("SELECT Pristup FROM S_Users WHERE Login = 'novak'"), dbOpenSnapshot);
    EXPECT_EQ(back->Fields(0).Value().toString(), QString::fromLatin1(hash));
}

TEST_F(SchemaTest, RecreationOfACurrentFileKeepsEveryRowOfEveryTable)
{
    modData::CreateNewStructures(*db_);
    fillEveryTable(*db_);
    const auto before = contents(*db_);
    ASSERT_EQ(before.size(), 65u);
    for (const auto &[table, rows] : before)
        EXPECT_EQ(rows.size(), 3) << table.toStdString();
    // the fixture holds real values: texts at full width, numbered counters
    EXPECT_TRUE(before.at(QStringLiteral("s_users")).join(QString()).contains(QStringLiteral("Příliš žluťoučký")));
    EXPECT_TRUE(before.at(QStringLiteral("f_kurzy")).first().startsWith(QStringLiteral("3:1|")));

    modData::CreateNewStructures(*db_);
    copyEveryTableBack(*db_);

    EXPECT_EQ(contents(*db_), before);
    for (const QString &t : tablesInFile())
        EXPECT_FALSE(t.endsWith(QLatin1String("_old"), Qt::CaseInsensitive)) << t.toStdString();
}

TEST_F(SchemaTest, AnOldCopyLeftByAnInterruptedUpgradeIsTheOneCopiedBack)
{
    modData::CreateNewStructures(*db_);
    fillEveryTable(*db_);
    const auto before = contents(*db_);
    // Interrupted after the re-creation: F_Organ is new and empty, its rows in F_Organ_old.
    db_->Execute(QStringLiteral("SELECT * INTO F_Organ_old FROM F_Organ"), dbFailOnError);
    db_->Execute(QStringLiteral("DELETE * FROM F_Organ"), dbFailOnError);

    modData::CreateNewStructures(*db_);
    copyEveryTableBack(*db_);
    EXPECT_EQ(contents(*db_), before);
}

TEST_F(SchemaTest, AFailedCopyAsideStopsWithTheErrorAndLosesNoRow)
{
    modData::CreateNewStructures(*db_);
    fillEveryTable(*db_);
    const auto before = contents(*db_);
    const QStringList tablesBefore = tablesInFile();

    const struct {
        const char *table;
        std::function<void(Database &)> failure;
        int error;
    } cases[] = {
        // the copy statement itself fails
        {"F_VyfA", [](Database &) { throw DbError(jeterr::Unknown, QStringLiteral("disk I/O")); }, jeterr::Unknown},
        // the copy misses a row
        {"S_Users", [](Database &db) { db.Execute(QStringLiteral("DELETE * FROM S_Users_old WHERE Login Like '1*'")); }, 10000},
        // the last table of the list: every other table has been set aside by then
        {"S_ZakRady", [](Database &db) { db.Execute(QStringLiteral("DELETE * FROM S_ZakRady_old")); }, 10000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        modData::testing::setCopyAsideHook([&](Database &db, const QString &table) {
            if (table == QLatin1String(c.table))
                c.failure(db);
        });
        int error = 0;
        try {
            modData::CreateNewStructures(*db_);
        } catch (const VbError &e) {
            error = e.number();
        }
        EXPECT_EQ(error, c.error);
        QStringList now = tablesInFile();
        EXPECT_EQ(now, tablesBefore);
        EXPECT_EQ(contents(*db_), before);
    }
}

TEST_F(SchemaTest, CopyBackConvertsBetweenNumbersAndTextsAndFillsNewColumns)
{
    modData::CreateNewStructures(*db_);
    // S_Param as an older version might have had it: Inter and Sklad of other kinds,
    // a column since dropped, and most of today's columns missing.
    db_->Execute(QStringLiteral("CREATE TABLE S_Param_old (Inter VarChar(10), Verze Integer, StartUp VarChar(50), "
                                "Zruseno VarChar(5), Pozice Short)"), dbFailOnError);
    db_->Execute(QStringLiteral("INSERT INTO S_Param_old (Inter, Verze, StartUp, Zruseno, Pozice) VALUES ('12abc', 25, Null, 'x', 3)"), dbFailOnError);
    db_->Execute(QStringLiteral("INSERT INTO S_Param_old (Inter, Verze, StartUp, Zruseno, Pozice) VALUES ('abc', -3, 'Faktury', 'y', 4)"), dbFailOnError);
    db_->Execute(QStringLiteral("INSERT INTO S_Param_old (Inter, Verze, StartUp, Zruseno, Pozice) VALUES ('7', 0, '', 'z', 5)"), dbFailOnError);

    modData::CopyTableFromOld(*db_, QStringLiteral(" S_Param "));
    EXPECT_FALSE(db_->tableExists(QStringLiteral("S_Param_old")));

    auto rs = db_->OpenRecordset(QStringLiteral("SELECT * FROM S_Param ORDER BY Pozice"), dbOpenSnapshot);
    const struct { int inter; const char *verze; const char *startUp; } rows[] = {
        {12, "25", ""}, {0, "-3", "Faktury"}, {7, "", ""},
    };
    for (const auto &row : rows) {
        ASSERT_FALSE(rs->EOF());
        EXPECT_EQ(rs->Fields(QStringLiteral("Inter")).Value().toInt64(), row.inter);
        EXPECT_EQ(rs->Fields(QStringLiteral("Verze")).Value().vbType(), int(VarType::String));
        EXPECT_EQ(rs->Fields(QStringLiteral("Verze")).Value().toString(), QString::fromUtf8(row.verze));
        EXPECT_EQ(rs->Fields(QStringLiteral("StartUp")).Value().toString(), QString::fromUtf8(row.startUp));
        EXPECT_FALSE(rs->Fields(QStringLiteral("StartUp")).Value().isNull());
        // columns the old table lacked
        EXPECT_EQ(rs->Fields(QStringLiteral("Faktura")).Value().toInt64(), 0);                  // Integer
        EXPECT_TRUE(rs->Fields(QStringLiteral("Uzaverka")).Value().isNull());                   // Date
        EXPECT_EQ(rs->Fields(QStringLiteral("PodporaKopii")).Value().vbType(), int(VarType::Boolean));
        EXPECT_FALSE(rs->Fields(QStringLiteral("PodporaKopii")).Value().toBool());              // Bit
        EXPECT_EQ(rs->Fields(QStringLiteral("FormatCen")).Value().toString(), u" ");            // text
        EXPECT_TRUE(rs->Fields(QStringLiteral("ZpOceneni")).Value().isNull());                  // Byte: ' ' fits no byte
        rs->MoveNext();
    }
    EXPECT_TRUE(rs->EOF());

    // A table without an old copy: nothing to move, no error.
    EXPECT_NO_THROW(modData::CopyTableFromOld(*db_, QStringLiteral("S_Pripony")));
}

TEST_F(SchemaTest, CopyBackOfARowTheNewKeyRefusesRaises10000AndKeepsTheOldCopy)
{
    modData::CreateNewStructures(*db_);
    db_->Execute(QStringLiteral("CREATE TABLE F_Organ_old (ICO VarChar(14), Nazev VarChar(60))"), dbFailOnError);
    db_->Execute(QStringLiteral("INSERT INTO F_Organ_old (ICO, Nazev) VALUES ('12345678', 'Alfa')"), dbFailOnError);
    db_->Execute(QStringLiteral("INSERT INTO F_Organ_old (ICO, Nazev) VALUES ('12345678', 'Beta')"), dbFailOnError);

    int number = 0;
    QString description;
    try {
        modData::CopyTableFromOld(*db_, QStringLiteral("F_Organ"));
    } catch (const VbError &e) {
        number = e.number();
        description = e.description();
    }
    EXPECT_EQ(number, 10000);
    EXPECT_EQ(description, QStringLiteral("Nesouhlasí počet přesunutých záznamů. Převod bude ukončen."));
    EXPECT_TRUE(db_->tableExists(QStringLiteral("F_Organ_old")));
}
