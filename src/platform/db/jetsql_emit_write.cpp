// The emitter's writes: INSERT, UPDATE and DELETE, with the values converted to the
// columns' types.

#include "jetsql_emitter.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace platform::db::jetsql {

// ---- writes

// What follows the value in its conversion for the column: jet_conv(value, ...).
void Emitter::appendConversionTail(QString &out, const Type &t, const ColumnInfo &c)
{
    // ",type,size," before the column's name and ",hint)" after it, each written at once
    // (a number takes at most 20 characters)
    char text[64];
    char *w = text;
    *w++ = ',';
    w = std::to_chars(w, w + 20, typeCode(c.type)).ptr;
    *w++ = ',';
    w = std::to_chars(w, w + 20, c.size).ptr;
    *w++ = ',';
    out += QLatin1StringView(text, w - text);
    appendSqlText(out, c.name);
    w = text;
    *w++ = ',';
    w = std::to_chars(w, w + 20, t.code()).ptr;
    *w++ = ')';
    out += QLatin1StringView(text, w - text);
}

// A written value that is one bound literal, as literal() wrote it: its conversion
// can be done before binding instead of in SQL.
bool Emitter::boundLiteral(const Expr &e, size_t slotsBefore, QStringView v) const
{
    if (e.kind != Expr::Literal || slots_->size() != slotsBefore + 1 || !v.startsWith(QLatin1Char('?')))
        return false;
    char digits[24];
    const char *const end = std::to_chars(digits, digits + sizeof digits, slotsBefore + 1).ptr;
    return v.sliced(1) == QLatin1StringView(digits, end - digits);
}

// The value converted for the column; a bound literal's conversion is noted, to be
// done before binding instead.
void Emitter::writeValue(const Expr &e, const Scope &scope, const ColumnInfo &c, std::vector<DirectValue> &spans,
                std::vector<StoreConversion> &convs)
{
    Type ctx = Type::of(c.type);
    ctx.col = &c;
    const qsizetype at = out_->size();
    *out_ += QStringLiteral("jet_conv(");
    const qsizetype valueAt = out_->size();
    const size_t slotsBefore = slots_->size();
    const Type vt = expr(e, scope, true, &ctx);
    const qsizetype valueLength = out_->size() - valueAt;
    appendConversionTail(*out_, vt, c);
    if (boundLiteral(e, slotsBefore, QStringView(*out_).sliced(valueAt, valueLength))) {
        spans.push_back({at, out_->size() - at, out_->mid(valueAt, valueLength)});
        convs.push_back({int(slotsBefore), c.type, c.size, c.name, vt.code()});
    }
}

void Emitter::setDirect(TemplatePart &part, const std::vector<DirectValue> &spans, std::vector<StoreConversion> convs)
{
    if (spans.empty())
        return;
    QString direct;
    direct.reserve(part.sql.size());
    qsizetype from = 0;
    for (const DirectValue &d : spans) {
        direct += QStringView(part.sql).mid(from, d.at - from);
        direct += d.param;
        from = d.at + d.length;
    }
    direct += QStringView(part.sql).mid(from);
    part.directSql = std::move(direct);
    part.conversions = std::make_shared<const std::vector<StoreConversion>>(std::move(convs));
}

void Emitter::insert(const Statement &st)
{
    tpl_.kind = StatementKind::Insert;
    const TableInfo *t = table(st.table, jeterr::MissingOutputTable);
    setTarget(t);
    std::vector<const ColumnInfo *> cols;
    if (st.columns.isEmpty()) {
        for (const ColumnInfo &c : t->columns)
            cols.push_back(&c);
    } else {
        for (const QString &n : st.columns) {
            const ColumnInfo *c = t->column(n);
            if (!c)
                throw DbError(jeterr::TooFewParameters, n);
            for (const ColumnInfo *o : cols)
                if (o == c)
                    throw DbError(jeterr::DuplicateOutput, n);
            cols.push_back(c);
        }
    }
    // A Yes/No column left out is No, never Null (a file's older tables have no default).
    const auto omittedBits = [&] {
        QString names, values;
        for (const ColumnInfo &c : t->columns)
            if (c.type == JetType::Boolean && std::find(cols.begin(), cols.end(), &c) == cols.end()) {
                names += QLatin1Char(',');
                appendQuoted(names, c.name);
                values += QStringLiteral(",0");
            }
        return std::pair{names, values};
    };
    newPart();
    if (!st.select) {
        if (st.values.size() != cols.size())
            throw DbError(jeterr::ValuesCount, st.table);
        const auto [bitNames, bitValues] = omittedBits();
        *out_ += QStringLiteral("INSERT INTO ");
        appendQualified(*out_, t);
        *out_ += QStringLiteral(" (");
        for (size_t i = 0; i < cols.size(); ++i) {
            if (i)
                *out_ += QLatin1Char(',');
            appendQuoted(*out_, cols[i]->name);
        }
        *out_ += bitNames + QStringLiteral(") ");
        Scope none;
        *out_ += QStringLiteral("VALUES (");
        std::vector<DirectValue> spans;
        std::vector<StoreConversion> convs;
        spans.reserve(cols.size());
        convs.reserve(cols.size());
        for (size_t i = 0; i < cols.size(); ++i) {
            if (i)
                *out_ += QLatin1Char(',');
            writeValue(*st.values[i], none, *cols[i], spans, convs);
        }
        *out_ += bitValues + QLatin1Char(')');
        setDirect(tpl_.parts.back(), spans, std::move(convs));
        return;
    }
    // INSERT ... SELECT: the select's columns, converted for the target's.
    QString inner;
    std::vector<ColumnInfo> srcCols;
    {
        QString *saved = out_;
        out_ = &inner;
        storedFor_ = &srcCols;
        stored_.clear();
        select(*st.select, nullptr, &srcCols);
        storedFor_ = nullptr;
        out_ = saved;
    }
    if (st.columns.isEmpty()) {
        // Without a column list Jet fills the target's fields named as the select's
        // columns (an alias names one); the others take their defaults.
        cols.clear();
        for (const ColumnInfo &sc : srcCols) {
            const ColumnInfo *c = t->column(sc.name);
            if (!c && sc.name.contains(QLatin1Char('.')))
                c = t->column(sc.name.section(QLatin1Char('.'), -1));
            if (!c)
                throw DbError(jeterr::UnknownInsertField, sc.name);
            for (const ColumnInfo *o : cols)
                if (o == c)
                    throw DbError(jeterr::DuplicateOutput, sc.name);
            cols.push_back(c);
        }
    }
    if (srcCols.size() != cols.size())
        throw DbError(jeterr::ValuesCount, st.table);
    // The inner select under positional names, converted for the target's columns.
    // The statement starts with INSERT (the WITH belongs to its SELECT), so that
    // Execute without fail-on-error can make it skip the rows that break a key.
    const auto [bitNames, bitValues] = omittedBits();
    out_->clear();
    *out_ += QStringLiteral("INSERT INTO ");
    appendQualified(*out_, t);
    *out_ += QStringLiteral(" (");
    for (size_t i = 0; i < cols.size(); ++i) {
        if (i)
            *out_ += QLatin1Char(',');
        appendQuoted(*out_, cols[i]->name);
    }
    *out_ += bitNames + QStringLiteral(") WITH \"s\"(");
    for (size_t i = 0; i < cols.size(); ++i) {
        if (i)
            *out_ += QLatin1Char(',');
        *out_ += QStringLiteral("column%1").arg(i + 1);
    }
    *out_ += QStringLiteral(") AS (") + inner + QStringLiteral(") SELECT ");
    for (size_t i = 0; i < cols.size(); ++i) {
        if (i)
            *out_ += QLatin1Char(',');
        QString value = QStringLiteral("\"s\".column");
        appendNumber(value, qint64(i + 1));
        if (storedAsIs(st, i, srcCols[i], *cols[i])) {
            *out_ += value;
        } else {
            *out_ += QStringLiteral("jet_conv(");
            *out_ += value;
            appendConversionTail(*out_, Type::of(srcCols[i].type), *cols[i]);
        }
    }
    *out_ += bitValues + QStringLiteral(" FROM \"s\"");
}

// Whether a table's column goes into the target's column as it is stored: the same
// type and no shorter text, so the conversion could change nothing (a Yes/No column
// still turns Null into No, and a counter is numbered as ever).
bool Emitter::storedAsIs(const Statement &st, size_t i, const ColumnInfo &from, const ColumnInfo &to) const
{
    if (!st.select->unions.empty() || i >= stored_.size() || !stored_[i])
        return false;
    if (from.type != to.type || to.type == JetType::Boolean || to.counter)
        return false;
    return to.type != JetType::Text || to.size <= 0 || (from.size > 0 && from.size <= to.size);
}

void Emitter::flattenInner(const FromItem &f, std::vector<const FromItem *> &tables, std::vector<const Expr *> &conds)
{
    if (f.kind == FromItem::Table) {
        tables.push_back(&f);
        return;
    }
    if (f.kind != FromItem::Join || f.joinKind != QLatin1String("inner"))
        syntax();
    flattenInner(*f.left, tables, conds);
    flattenInner(*f.right, tables, conds);
    conds.push_back(f.on.get());
}

// Whether each row of `dest` meets at most one row of `other`: every column of the
// other's primary key, a text column whose key compares the Czech way, is equated
// in the join's conditions (their top-level AND) to a text column of `dest`; text
// columns are compared the Czech way, so two rows met would hold equal keys.
bool Emitter::joinedOnKey(const Source &other, const Source &dest, const std::vector<const Expr *> &conds)
{
    const TableInfo &t = *other.table;
    if (!gJoinOnKeyUnchecked || t.primaryKey.isEmpty())
        return false;
    std::vector<const Expr *> equalities;
    std::function<void(const Expr &)> collect = [&](const Expr &e) {
        if (e.kind != Expr::Binary || e.args.size() != 2)
            return;
        if (e.name.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0) {
            collect(*e.args[0]);
            collect(*e.args[1]);
        } else if (e.name == QLatin1String("=")) {
            equalities.push_back(&e);
        }
    };
    for (const Expr *c : conds)
        collect(*c);
    const auto textColumn = [](const Expr &e, const Source &s) -> const ColumnInfo * {
        if (e.kind != Expr::Column || e.qualifier.compare(s.alias, Qt::CaseInsensitive) != 0)
            return nullptr;
        const ColumnInfo *c = s.table->column(e.name);
        return c && isTextType(c->type) ? c : nullptr;
    };
    for (const QString &k : t.primaryKey) {
        bool met = false;
        for (const Expr *eq : equalities)
            for (int side = 0; side < 2 && !met; ++side) {
                const ColumnInfo *mine = textColumn(*eq->args[size_t(side)], other);
                met = mine && mine->name.compare(k, Qt::CaseInsensitive) == 0 && textColumn(*eq->args[size_t(1 - side)], dest);
            }
        if (!met)
            return false;
    }
    if (!schema_.keyComparedCzech(t))
        return false;
    for (size_t i = 0; i < tpl_.tables.size(); ++i)
        if (found_[i] == &t) {
            tpl_.tables[i].keyRelied = true;
            tpl_.tables[i].primaryKey = t.primaryKey;
        }
    return true;
}

void Emitter::update(const Statement &st)
{
    tpl_.kind = StatementKind::Update;
    std::vector<const FromItem *> items;
    std::vector<const Expr *> conds;
    flattenInner(*st.updateFrom, items, conds);
    Scope scope;
    for (const FromItem *f : items) {
        Source src;
        src.table = table(f->table, jeterr::MissingInputTable);
        src.alias = f->alias.isEmpty() ? f->table : f->alias;
        scope.sources.push_back(std::move(src));
    }
    // The written table: the one the first assignment names (a name that more than
    // one of the joined tables has is ambiguous).
    size_t target = 0;
    for (const Assignment &a : st.assignments) {
        bool found = false;
        for (size_t i = 0; i < scope.sources.size(); ++i) {
            const Source &src = scope.sources[i];
            if (!a.qualifier.isEmpty() ? src.alias.compare(a.qualifier, Qt::CaseInsensitive) == 0
                                       : src.table->column(a.column) != nullptr) {
                if (found)
                    throw DbError(jeterr::AmbiguousField, a.column);
                if (&a == &st.assignments.front())
                    target = i;
                found = true;
            }
        }
        if (!found)
            throw DbError(jeterr::TooFewParameters, a.column);
    }
    const Source &dest = scope.sources[target];
    setTarget(dest.table);
    const auto joinWhere = [&] {
        bool firstCond = true;
        for (const Expr *c : conds) {
            *out_ += firstCond ? QStringLiteral(" WHERE (") : QStringLiteral(" AND (");
            firstCond = false;
            expr(*c, scope, false);
            *out_ += QLatin1Char(')');
        }
        if (st.where) {
            *out_ += firstCond ? QStringLiteral(" WHERE (") : QStringLiteral(" AND (");
            expr(*st.where, scope, false);
            *out_ += QLatin1Char(')');
        }
    };
    if (scope.sources.size() > 1 && !(scope.sources.size() == 2 && joinedOnKey(scope.sources[1 - target], dest, conds))) {
        // A row that the join meets more than once takes its values only when they
        // agree; otherwise the statement is refused, never one arbitrary row's.
        newPart();
        *out_ += QStringLiteral("SELECT jet_fail(%1) FROM ").arg(jeterr::NotUpdatableQuery);
        for (size_t i = 0; i < scope.sources.size(); ++i)
            *out_ += (i ? QStringLiteral(",") : QString()) + qualified(scope.sources[i].table) + QStringLiteral(" AS ")
                     + quoted(scope.sources[i].alias);
        joinWhere();
        *out_ += QStringLiteral(" GROUP BY ") + quoted(dest.alias) + QStringLiteral("._rowid_ HAVING count(*)>1 AND (");
        for (size_t i = 0; i < st.assignments.size(); ++i) {
            *out_ += i ? QStringLiteral(" OR count(DISTINCT quote(") : QStringLiteral("count(DISTINCT quote(");
            expr(*st.assignments[i].value, scope, true);
            *out_ += QStringLiteral("))>1");
        }
        *out_ += QStringLiteral(") LIMIT 1");
    }
    newPart();
    *out_ += QStringLiteral("UPDATE ");
    appendQualified(*out_, dest.table);
    *out_ += QStringLiteral(" AS ");
    appendQuoted(*out_, dest.alias);
    *out_ += QStringLiteral(" SET ");
    std::vector<DirectValue> spans;
    std::vector<StoreConversion> convs;
    for (size_t i = 0; i < st.assignments.size(); ++i) {
        const Assignment &a = st.assignments[i];
        if (!a.qualifier.isEmpty() && dest.alias.compare(a.qualifier, Qt::CaseInsensitive) != 0)
            syntax(a.qualifier + QLatin1Char('.') + a.column);
        const ColumnInfo *c = dest.table->column(a.column);
        if (!c)
            throw DbError(jeterr::TooFewParameters, a.column);
        if (i)
            *out_ += QLatin1Char(',');
        appendQuoted(*out_, c->name);
        *out_ += QLatin1Char('=');
        writeValue(*a.value, scope, *c, spans, convs);
    }
    bool firstFrom = true;
    for (size_t i = 0; i < scope.sources.size(); ++i) {
        if (i == target)
            continue;
        *out_ += firstFrom ? QStringLiteral(" FROM ") : QStringLiteral(",");
        firstFrom = false;
        appendQualified(*out_, scope.sources[i].table);
        *out_ += QStringLiteral(" AS ");
        appendQuoted(*out_, scope.sources[i].alias);
    }
    joinWhere();
    // Over a join the values go through the check part as well: converted in SQL alone.
    if (scope.sources.size() == 1)
        setDirect(tpl_.parts.back(), spans, std::move(convs));
}

void Emitter::deleteStatement(const Statement &st)
{
    tpl_.kind = StatementKind::Delete;
    const TableInfo *t = table(st.table, jeterr::MissingInputTable);
    setTarget(t);
    Scope scope;
    Source src;
    src.table = t;
    src.alias = st.alias.isEmpty() ? st.table : st.alias;
    scope.sources.push_back(src);
    newPart();
    *out_ += QStringLiteral("DELETE FROM ");
    appendQualified(*out_, t);
    *out_ += QStringLiteral(" AS ");
    appendQuoted(*out_, src.alias);
    if (st.where) {
        *out_ += QStringLiteral(" WHERE ");
        expr(*st.where, scope, false);
    }
}

} // namespace platform::db::jetsql
