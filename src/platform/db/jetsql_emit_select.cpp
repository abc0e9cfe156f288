// The emitter's FROM clauses and selects: the select list, stars, SELECT ... INTO.

#include "jetsql_emitter.h"
#include "rownumber.h"

#include <algorithm>

namespace platform::db::jetsql {

// ---- FROM

void Emitter::fromItem(const FromItem &f, Scope &scope, const Scope *parent)
{
    switch (f.kind) {
    case FromItem::Table: {
        const TableInfo *t = table(f.table, jeterr::MissingInputTable);
        Source src;
        src.alias = f.alias.isEmpty() ? f.table : f.alias;
        src.table = t;
        for (const Source &other : scope.sources)
            if (sameName(other.alias, src.alias))
                throw DbError(jeterr::SyntaxErrorInStatement, src.alias);  // the same name twice in FROM
        appendQualified(*out_, t);
        *out_ += QStringLiteral(" AS ");
        appendQuoted(*out_, src.alias);
        scope.sources.push_back(std::move(src));
        return;
    }
    case FromItem::Derived: {
        *out_ += QLatin1Char('(');
        Source src;
        src.alias = f.alias;
        select(*f.derived, parent, &src.derived);
        *out_ += QStringLiteral(") AS ");
        appendQuoted(*out_, src.alias);
        scope.sources.push_back(std::move(src));
        return;
    }
    case FromItem::Join: {
        *out_ += QLatin1Char('(');
        fromItem(*f.left, scope, parent);
        *out_ += f.joinKind == QLatin1String("inner") ? QStringLiteral(" INNER JOIN ")
                 : f.joinKind == QLatin1String("left") ? QStringLiteral(" LEFT JOIN ")
                                                        : QStringLiteral(" RIGHT JOIN ");
        fromItem(*f.right, scope, parent);
        *out_ += QStringLiteral(" ON ");
        expr(*f.on, scope, false);
        *out_ += QLatin1Char(')');
        return;
    }
    }
}

// ---- SELECT

// Emits a select (with its unions and order); `columns` gets the result columns.
void Emitter::select(const Select &sel, const Scope *parent, std::vector<ColumnInfo> *columns)
{
    Scope first;
    const bool compound = !sel.unions.empty();
    // In a union, TOP belongs to its own select.
    const auto part = [&](const Select &p, std::vector<ColumnInfo> *cols, Scope &sc) {
        if (!compound || p.top < 0)
            return selectCore(p, parent, cols, sc);
        *out_ += QStringLiteral("SELECT * FROM (");
        selectCore(p, parent, cols, sc);
        *out_ += QStringLiteral(" LIMIT ");
        literal(p.top, nullptr);
        *out_ += QLatin1Char(')');
    };
    part(sel, columns, first);
    for (const auto &[how, u] : sel.unions) {
        *out_ += how == Select::Compound::UnionAll ? QStringLiteral(" UNION ALL ")
                 : how == Select::Compound::Except ? QStringLiteral(" EXCEPT ")
                                                   : QStringLiteral(" UNION ");
        std::vector<ColumnInfo> more;
        Scope sc;
        part(*u, &more, sc);
        if (more.size() != columns->size())
            throw DbError(jeterr::UnionColumns, sql_.left(60));
    }
    if (!sel.orderBy.empty()) {
        *out_ += QStringLiteral(" ORDER BY ");
        bool firstItem = true;
        // SQLite sorts a compound other than UNION ALL whose ORDER BY names a collation
        // in a subquery of its own, in a temporary B-tree, where it would otherwise walk
        // its selects side by side in order. A table's own text column of the first
        // select orders by its declared Czech collation without naming it.
        const bool sortedApart = std::any_of(sel.unions.begin(), sel.unions.end(),
                                             [](const auto &u) { return u.first != Select::Compound::UnionAll; });
        for (const OrderItem &o : sel.orderBy) {
            if (!firstItem)
                *out_ += QLatin1Char(',');
            firstItem = false;
            Type t;
            const OutputName *ordered = nullptr;  // in a compound, the first select's column
            if (o.expr->kind == Expr::Literal && lexed_.literals[size_t(o.expr->literal)].value.type() == VarType::Long) {
                // ORDER BY 2: the column by its place; the value is part of the SQL
                const int64_t n = lexed_.literals[size_t(o.expr->literal)].value.rawInt();
                if (n < 1 || n > int64_t(columns->size()))
                    syntax();
                *out_ += QString::number(n);
                t = Type::of(columns->at(size_t(n - 1)).type);
                if (compound && size_t(n) <= first.outputs.size())
                    ordered = &first.outputs[size_t(n - 1)];
                tpl_.cacheable = false;
            } else if (sel.unions.empty()) {
                // A name that more than one table has is the result column of that name
                // or alias ("order by ico" over a join), as in Jet.
                QString *const into = out_;
                const qsizetype at = into->size();
                try {
                    t = expr(*o.expr, first, true);
                } catch (const DbError &e) {
                    out_ = into;
                    const OutputName *out = outputNamed(*o.expr, first);
                    if (e.number() != jeterr::AmbiguousField || !out)
                        throw;
                    out_->truncate(at);
                    appendQuoted(*out_, out->emitted);
                    t = out->type;
                }
            } else {
                // A compound orders by its result columns.
                if (o.expr->kind != Expr::Column)
                    syntax();
                const OutputName *hit = nullptr;
                for (const OutputName &on : first.outputs)
                    if (on.name.compare(o.expr->name, Qt::CaseInsensitive) == 0)
                        hit = &on;
                if (!hit)
                    throw DbError(jeterr::TooFewParameters, o.expr->name);
                *out_ += quoted(hit->emitted);
                t = hit->type;
                ordered = hit;
            }
            if (t.text() && !(sortedApart && ordered && ordered->tableColumn))
                *out_ += QStringLiteral(" COLLATE CZ");
            if (o.desc)
                *out_ += QStringLiteral(" DESC");
        }
    }
    if (sel.top >= 0 && !compound) {
        *out_ += QStringLiteral(" LIMIT ");
        literal(sel.top, nullptr);
    }
}

const OutputName *Emitter::outputNamed(const Expr &e, const Scope &scope)
{
    if (e.kind != Expr::Column || !e.qualifier.isEmpty())
        return nullptr;
    for (const OutputName &o : scope.outputs)
        if (o.name.compare(e.name, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

void Emitter::selectCore(const Select &sel, const Scope *parent, std::vector<ColumnInfo> *columns, Scope &scope)
{
    const bool recordsetLevel = recordsetLevel_;
    recordsetLevel_ = false;  // not for its subqueries
    scope.parent = parent;
    QString from;
    {
        QString *saved = out_;
        out_ = &from;
        bool firstItem = true;
        for (const auto &f : sel.from) {
            if (!firstItem)
                from += QLatin1Char(',');
            firstItem = false;
            fromItem(*f, scope, parent);
        }
        out_ = saved;
    }
    *out_ += QStringLiteral("SELECT ");
    if (sel.distinct)
        *out_ += QStringLiteral("DISTINCT ");
    // How often each name occurs in the result: a star's column is named by its table
    // only where its name clashes there, as in Jet.
    QHash<LowerName, int> resultNames;
    for (const SelectItem &item : sel.items) {
        if (item.expr->kind == Expr::Star) {
            for (const Source &src : scope.sources)
                if (item.expr->qualifier.isEmpty() || sameName(src.alias, item.expr->qualifier)) {
                    resultNames.reserve(resultNames.size() + qsizetype(src.columns().size()));
                    for (const ColumnInfo &c : src.columns())
                        ++resultNames[LowerName{c.name}];
                }
        } else if (!item.alias.isEmpty()) {
            ++resultNames[LowerName{item.alias}];
        } else if (item.expr->kind == Expr::Column) {
            ++resultNames[LowerName{item.expr->name}];
        }
    }
    int exprNo = 1000;
    bool firstItem = true;
    std::vector<const Source *> touched;
    struct Touching {
        Emitter &e;
        std::vector<const Source *> *t;
        const Scope *s;
        ~Touching() { e.touched_ = t; e.touchScope_ = s; }
    } touching{*this, touched_, touchScope_};
    touched_ = sel.distinctRow ? &touched : nullptr;
    touchScope_ = &scope;
    for (const SelectItem &item : sel.items) {
        if (!firstItem)
            *out_ += QLatin1Char(',');
        firstItem = false;
        if (item.expr->kind == Expr::Star) {
            star(item.expr->qualifier, scope, resultNames, columns);
            continue;
        }
        exactSum_ = recordsetLevel && !sel.having && item.expr->kind == Expr::Func && item.expr->name == QLatin1String("sum")
            ? item.expr.get() : nullptr;
        Type t = expr(*item.expr, scope, true);
        exactSum_ = nullptr;
        QString name = item.alias;
        if (name.isEmpty()) {
            if (item.expr->kind == Expr::Column && t.col)
                name = t.col->name;
            else
                name = QStringLiteral("Expr%1").arg(exprNo++);
        }
        *out_ += QStringLiteral(" AS ");
        appendQuoted(*out_, name);
        columns->push_back(columnFor(name, t));
        if (columns == storedFor_)
            stored_.push_back(item.expr->kind == Expr::Column && t.col && ofTable(t.col, scope));
        scope.outputs.push_back(
            {name, name, t.known ? Type::of(t.type) : Type(), item.expr->kind == Expr::Column && t.col && ofTable(t.col, scope)});
    }
    touched_ = nullptr;
    if (!from.isEmpty())
        *out_ += QStringLiteral(" FROM ") + from;
    if (sel.where) {
        *out_ += QStringLiteral(" WHERE ");
        expr(*sel.where, scope, false);
    }
    // DISTINCTROW over a join: each row of the tables shown once, however many rows
    // of the others it meets, as in Jet.
    bool aggregate = false;
    for (const SelectItem &item : sel.items)
        aggregate = aggregate || hasAggregate(*item.expr);
    if (sel.distinctRow && !sel.distinct && sel.groupBy.empty() && !sel.having && !aggregate && !touched.empty()
        && touched.size() < scope.sources.size()) {
        *out_ += QStringLiteral(" GROUP BY ");
        for (size_t i = 0; i < touched.size(); ++i) {
            if (!touched[i]->table)
                syntax();  // a derived table has no row identity
            if (i)
                *out_ += QLatin1Char(',');
            *out_ += quoted(touched[i]->alias) + QStringLiteral("._rowid_");
        }
    }
    if (!sel.groupBy.empty()) {
        *out_ += QStringLiteral(" GROUP BY ");
        bool f = true;
        for (const auto &g : sel.groupBy) {
            if (!f)
                *out_ += QLatin1Char(',');
            f = false;
            Type t = expr(*g, scope, true);
            if (t.text())
                *out_ += QStringLiteral(" COLLATE CZ");
        }
    }
    if (sel.having) {
        *out_ += QStringLiteral(" HAVING ");
        expr(*sel.having, scope, false);
    }
}

// Whether the column is one of a table's among the scope's sources (not of a derived table).
bool Emitter::ofTable(const ColumnInfo *col, const Scope &scope)
{
    for (const Source &src : scope.sources)
        if (src.table && !src.table->columns.empty() && col >= &src.table->columns.front()
            && col <= &src.table->columns.back())
            return true;
    return false;
}

void Emitter::star(const QString &qualifier, Scope &scope, const QHash<LowerName, int> &counts, std::vector<ColumnInfo> *columns)
{
    bool any = false;
    bool firstCol = true;
    std::vector<OutputName> outputs;  // added after the loop: the sources' columns are read from scope
    for (const Source &src : scope.sources) {
        if (!qualifier.isEmpty() && !sameName(src.alias, qualifier))
            continue;
        any = true;
        touch(&src, &scope);
        columns->reserve(columns->size() + src.columns().size());
        outputs.reserve(outputs.size() + src.columns().size());
        for (const ColumnInfo &c : src.columns()) {
            // Names that occur more than once in the result are reported as alias.name
            // ("'' as ico, *" too).
            bool taken = counts.value(LowerName{c.name}) > 1;
            for (size_t k = 0; k < columns->size() && !taken; ++k)
                taken = sameName((*columns)[k].name, c.name);
            const QString name = taken ? src.alias + QLatin1Char('.') + c.name : c.name;
            if (!firstCol)
                *out_ += QLatin1Char(',');
            firstCol = false;
            appendQuoted(*out_, src.alias);
            *out_ += QLatin1Char('.');
            appendQuoted(*out_, c.name);
            *out_ += QStringLiteral(" AS ");
            appendQuoted(*out_, name);
            ColumnInfo &rc = columns->emplace_back(c);
            rc.name = name;
            if (columns == storedFor_)
                stored_.push_back(src.table != nullptr);
            outputs.push_back({name, name, Type::of(c.type), src.table != nullptr});
        }
    }
    if (!any)
        throw DbError(qualifier.isEmpty() ? jeterr::SyntaxErrorInStatement : jeterr::TooFewParameters, qualifier);
    scope.outputs.insert(scope.outputs.end(), outputs.begin(), outputs.end());
}

void Emitter::selectStatement(const Select &sel)
{
    if (!sel.into.isEmpty()) {
        selectInto(sel);
        return;
    }
    tpl_.kind = StatementKind::Select;
    newPart();
    recordsetLevel_ = sel.unions.empty();
    select(sel, nullptr, &tpl_.resultColumns);
}

void Emitter::selectInto(const Select &sel)
{
    tpl_.kind = StatementKind::SelectInto;
    if (schema_.findTable(sel.into))
        throw DbError(jeterr::TableExists, sel.into);
    std::vector<ColumnInfo> cols;
    // The select first, to know the columns; its part goes second.
    QString selectSql;
    std::vector<Slot> selectBound;
    {
        QString *so = out_;
        std::vector<Slot> *ss = slots_;
        out_ = &selectSql;
        slots_ = &selectBound;
        select(sel, nullptr, &cols);
        out_ = so;
        slots_ = ss;
    }
    if (cols.empty())
        syntax();
    const QString schemaName = schema_.schemaForNewTable(sel.into, true);
    const QString target = quoted(schemaName) + QLatin1Char('.') + quoted(sel.into);
    TemplatePart &create = newPart();
    create.sql = QStringLiteral("CREATE TABLE ") + target + QStringLiteral(" (") + QLatin1String(kRowNumberDefinition);
    QString names;
    for (size_t i = 0; i < cols.size(); ++i) {
        ColumnInfo &c = cols[i];
        if (c.counter || c.declared.isEmpty())
            c = columnFor(c.name, Type::of(c.counter ? JetType::Long : c.type));
        if (i)
            names += QLatin1Char(',');
        create.sql += QLatin1Char(',') + quoted(c.name) + QLatin1Char(' ') + c.declared;
        if (isTextType(c.type))
            create.sql += QStringLiteral(" COLLATE CZ");
        names += quoted(c.name);
    }
    create.sql += QLatin1Char(')');
    TemplatePart &ins = newPart();
    ins.sql = QStringLiteral("INSERT INTO ") + target + QStringLiteral(" (") + names + QStringLiteral(") ") + selectSql;
    ins.bound = std::move(selectBound);
    tpl_.targetTable = sel.into;
    tpl_.targetSchema = schemaName;
}

} // namespace platform::db::jetsql
