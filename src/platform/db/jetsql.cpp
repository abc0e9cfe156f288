#include "jetsql.h"

#include "dao_internal.h"
#include "jetsql_emit.h"

#include <QHash>
#include <memory>
#include <mutex>

namespace platform::db {

using namespace jetsql;

namespace {

// Templates by statement shape and default schema.
class TemplateCache {
public:
    std::shared_ptr<const Template> find(const QString &key)
    {
        std::lock_guard lock(mutex_);
        auto it = map_.constFind(key);
        return it == map_.constEnd() ? nullptr : it.value();
    }
    void put(const QString &key, std::shared_ptr<const Template> t)
    {
        std::lock_guard lock(mutex_);
        if (map_.size() >= kLimit)
            map_.clear();
        map_.insert(key, std::move(t));
    }

private:
    static constexpr qsizetype kLimit = 4000;
    std::mutex mutex_;
    QHash<QString, std::shared_ptr<const Template>> map_;
};

TemplateCache &cache()
{
    static TemplateCache c;
    return c;
}

bool sameColumns(const std::vector<ColumnInfo> &a, const std::vector<ColumnInfo> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        // Names copied from one table's reading share their text.
        if (a[i].type != b[i].type || a[i].size != b[i].size || a[i].counter != b[i].counter
            || !((a[i].name.constData() == b[i].name.constData() && a[i].name.size() == b[i].name.size())
                 || a[i].name == b[i].name))
            return false;
    return true;
}

// A cached template holds while the tables it read are still the same.
bool stillValid(const Template &t, const SchemaLookup &schema)
{
    for (const auto &u : t.tables) {
        const TableInfo *now = schema.findTable(u.asked);
        if (!now || now->schema != u.schema || !sameColumns(now->columns, u.columns))
            return false;
        if (u.keyRelied && (now->primaryKey != u.primaryKey || !schema.keyComparedCzech(*now)))
            return false;
    }
    return true;
}

// The statement with its parameters ?1, ?2, ... ?n written as plain "?" where they stand
// in that order, each once (SQLite numbers those the same way); as it is otherwise.
// SQLite looks a numbered parameter's name up in a list of all of them when it compiles
// the statement, so that a list of thousands of values (a long IN) takes that many
// times longer to prepare than it takes to run.
QString plainParameters(const QString &sql)
{
    QString plain;
    plain.reserve(sql.size());
    qint64 next = 1;
    QChar quote;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();  // a doubled quote ends and begins again
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            qsizetype j = i + 1;
            qint64 number = 0;
            while (j < n && sql[j].isDigit() && number < next + 1)
                number = number * 10 + sql[j++].digitValue();
            if (number != next)
                return sql;
            ++next;
            plain += c;
            i = j - 1;
            continue;
        }
        plain += c;
    }
    return plain;
}

RewrittenStatement fill(const Template &t, const Lexed &lexed)
{
    RewrittenStatement r;
    r.kind = t.kind;
    r.targetTable = t.targetTable;
    r.targetSchema = t.targetSchema;
    r.resultColumns = t.resultColumns;
    r.parts.reserve(t.parts.size());
    for (const TemplatePart &p : t.parts) {
        RewrittenStatement::Part part;
        part.sql = p.sql;
        part.directSql = p.directSql;
        part.conversions = p.conversions;
        part.writesRows = p.writesRows;
        part.params.reserve(p.bound.size());
        for (const Slot &s : p.bound) {
            const Literal &lit = lexed.literals[size_t(s.literal)];
            part.params.push_back(s.mode == ParamMode::ShapedText ? Variant(lit.text) : lit.value);
        }
        r.parts.push_back(std::move(part));
    }
    return r;
}

} // namespace

namespace {

// anew: a SELECT ... INTO whose table the schema does not hold; its template is kept
// apart from those of the statements as they stand, which may not make their table.
RewrittenStatement rewrite(const QString &jetSql, const SchemaLookup &schema, bool anew)
{
    // The shape finds a known statement without its tokens; only a new one is split
    // into them, to be parsed.
    thread_local Lexed lexed;
    lexShape(jetSql, lexed);
    // Built in the buffer of the last statement's key (a key kept by the cache is a copy).
    thread_local QString key;
    key.resize(0);
    key += schema.defaultSchema();
    key += QLatin1Char(anew ? '\x03' : '\x02');
    if (!gJoinOnKeyUnchecked)
        key += QLatin1Char('\x04');
    key += lexed.shape;
    if (auto t = cache().find(key);
        t && stillValid(*t, schema) && (!anew || schema.schemaForNewTable(t->targetTable, true) == t->targetSchema))
        return fill(*t, lexed);
    lex(jetSql, lexed);
    const jetsql::Statement st = parse(lexed, jetSql);
    auto t = std::make_shared<Template>(emitStatement(st, lexed, jetSql, schema));
    for (TemplatePart &p : t->parts) {
        p.sql = plainParameters(p.sql);
        if (!p.directSql.isEmpty())
            p.directSql = plainParameters(p.directSql);
        const QString verb = topLevelVerb(p.sql, nullptr);
        p.writesRows = verb == QLatin1String("INSERT") || verb == QLatin1String("UPDATE") || verb == QLatin1String("DELETE")
                       || verb == QLatin1String("REPLACE");
    }
    RewrittenStatement r = fill(*t, lexed);
    // Whether a SELECT ... INTO may make its table depends on the tables there are now.
    if (t->cacheable && (t->kind == StatementKind::SelectInto) == anew)
        cache().put(key, std::move(t));
    return r;
}

} // namespace

bool gJoinOnKeyUnchecked = true;

RewrittenStatement rewriteJetSql(const QString &jetSql, const SchemaLookup &schema) { return rewrite(jetSql, schema, false); }

RewrittenStatement rewriteSelectIntoAnew(const QString &jetSql, const SchemaLookup &schema) { return rewrite(jetSql, schema, true); }

bool convertedParams(const RewrittenStatement::Part &part, std::vector<Variant> &out)
{
    if (!part.conversions || part.directSql.isEmpty())
        return false;
    out.assign(part.params.begin(), part.params.end());
    try {
        for (const StoreConversion &c : *part.conversions)
            out[size_t(c.param)] = storedForColumn(part.params[size_t(c.param)], c.hint, c.type, c.size, c.column);
    } catch (...) {
        return false;  // the statement's own conversion in SQL fails the same way
    }
    return true;
}

QString dateShapedLiteral(const QString &originalText, const QDate &date)
{
    QString text = originalText;
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral("#!%1/%2/%3!'").arg(date.month()).arg(date.day()).arg(date.year()) + text + QStringLiteral("'#");
}

} // namespace platform::db
