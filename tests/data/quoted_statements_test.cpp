// Every INSERT INTO and SELECT ... INTO that the program runs, as the program words
// them, runs on a fresh data file: the statements the windows and the conversion rely on.

#include "data/modData.h"
#include "program_folder.h"
#include "quoted_statements.h"

#include "platform/db/dao.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::db;

namespace {

QString literalFor(const FieldDef &f)
{
    switch (f.type) {
    case JetType::Text: case JetType::Memo: return QStringLiteral("'A'");
    case JetType::Boolean: return QStringLiteral("False");
    case JetType::Date: return QStringLiteral("#3/1/2024#");
    case JetType::Currency: case JetType::Single: case JetType::Double: return QStringLiteral("1.5");
    default: return QStringLiteral("1");
    }
}

// <columns> and <values> filled from the INSERT's table.
QString completed(const QString &sql, Database &db)
{
    if (!sql.contains(QLatin1Char('<')))
        return sql;
    static const QRegularExpression insert(QStringLiteral("^\\s*insert\\s+into\\s+(\\w+)\\s*(\\(([^)]*)\\))?"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = insert.match(sql);
    if (!m.hasMatch())
        return sql;
    std::vector<FieldDef> fields;
    for (const TableDef &t : db.TableDefs())
        if (t.name.compare(m.captured(1), Qt::CaseInsensitive) == 0)
            fields = t.fields;
    QStringList all;
    for (const FieldDef &f : fields)
        all << f.name;
    QStringList values;
    const bool named = !m.captured(2).isEmpty() && !m.captured(3).contains(QLatin1String("<columns>"));
    for (const QString &name : named ? m.captured(3).split(QLatin1Char(',')) : all)
        for (const FieldDef &f : fields)
            if (f.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                values << literalFor(f);
    QString out = sql;
    out.replace(QLatin1String("<columns>"), all.join(QStringLiteral(", ")));
    out.replace(QLatin1String("<values>"), values.join(QStringLiteral(", ")));
    return out;
}

class QuotedStatementsTest : public testsupport::ProgramFolderTest {};

TEST_F(QuotedStatementsTest, EveryQuotedInsertAndSelectIntoRunsOnAFreshFile)
{
    const QString fresh = folder().file(QStringLiteral("Fresh.mdb"));
    {
        auto ws = Workspace::create();
        auto db = ws->CreateDatabase(fresh);
        modData::CreateNewStructures(*db);
        db->Close();
        ws->Close();
    }
    static const QRegularExpression valuesInsert(QStringLiteral("^\\s*insert\\s+into\\s+\\w+\\s*(\\([^)]*\\))?\\s*values"),
                                                 QRegularExpression::CaseInsensitiveOption);
    int group = 0;
    for (const QString &text : QString::fromUtf8(kQuotedStatements).split(QStringLiteral("\n\n"))) {
        const QStringList lines = text.trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (lines.isEmpty())
            continue;
        const QString file = folder().file(QStringLiteral("Group%1.mdb").arg(++group));
        ASSERT_TRUE(QFile::copy(fresh, file));
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(file);
        for (const QString &line : lines) {
            const QString sql = completed(line.startsWith(QLatin1Char('+')) ? line.mid(1).trimmed() : line, *db);
            SCOPED_TRACE(sql.toStdString());
            try {
                db->Execute(sql);
            } catch (const DbError &e) {
                ADD_FAILURE() << e.number() << " " << e.description().toStdString();
                continue;
            }
            if (valuesInsert.match(sql).hasMatch()) {
                EXPECT_EQ(db->RecordsAffected(), 1);
            }
        }
        db->Close();
        ws->Close();
    }
}

} // namespace
