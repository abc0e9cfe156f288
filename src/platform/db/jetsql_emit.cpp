#include "jetsql_emitter.h"
#include "rownumber.h"

#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <functional>

namespace platform::db::jetsql {

// Appends the name as a quoted identifier, written straight into the statement's text.
void appendQuoted(QString &out, QStringView name)
{
    const char16_t *from = name.utf16();
    const qsizetype n = name.size();
    const qsizetype quotes = std::count(from, from + n, u'"');
    const qsizetype at = out.size();
    out.resize(at + n + quotes + 2);
    char16_t *to = reinterpret_cast<char16_t *>(out.data()) + at;
    *to++ = u'"';
    for (qsizetype i = 0; i < n; ++i) {
        if (from[i] == u'"')
            *to++ = u'"';
        *to++ = from[i];
    }
    *to = u'"';
}

QString quoted(QStringView name)
{
    QString s;
    s.reserve(name.size() + 2);
    appendQuoted(s, name);
    return s;
}

void appendNumber(QString &out, qint64 n)
{
    char digits[24];
    const char *const end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    const qsizetype at = out.size();
    out.resize(at + (end - digits));
    std::copy(static_cast<const char *>(digits), end, reinterpret_cast<char16_t *>(out.data()) + at);
}

// Appends the text as an SQL string literal.
void appendSqlText(QString &out, QStringView text)
{
    out += QLatin1Char('\'');
    if (!text.contains(QLatin1Char('\''))) {
        out += text;
    } else {
        for (QChar c : text) {
            if (c == QLatin1Char('\''))
                out += QLatin1Char('\'');
            out += c;
        }
    }
    out += QLatin1Char('\'');
}

bool isAscii(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() >= 128)
            return false;
    return true;
}

size_t qHash(const LowerName &n, size_t seed)
{
    if (!isAscii(n.text))
        return qHash(n.text.toString().toLower(), seed);
    QVarLengthArray<char16_t, 64> lower(n.text.size());
    for (qsizetype i = 0; i < n.text.size(); ++i)
        lower[i] = asciiLower(n.text[i].unicode());
    return qHash(QStringView(lower.data(), lower.size()), seed);
}

bool operator==(const LowerName &a, const LowerName &b)
{
    if (!isAscii(a.text) || !isAscii(b.text))
        return a.text.toString().toLower() == b.text.toString().toLower();
    if (a.text.size() != b.text.size())
        return false;
    for (qsizetype i = 0; i < a.text.size(); ++i)
        if (asciiLower(a.text[i].unicode()) != asciiLower(b.text[i].unicode()))
            return false;
    return true;
}

ColumnInfo columnFor(const QString &name, const Type &t)
{
    ColumnInfo c;
    if (t.col) {
        c = *t.col;
        c.counter = false;
    } else {
        c.type = t.known ? t.type : JetType::Memo;
        if (c.type == JetType::Text)
            c.size = 255;
    }
    c.name = name;
    c.notNull = false;
    c.tenThousandths = t.tenThousandths;
    switch (c.type) {
    case JetType::Boolean: c.declared = QStringLiteral("Bit INT"); break;
    case JetType::Byte: c.declared = QStringLiteral("Byte INT"); break;
    case JetType::Integer: c.declared = QStringLiteral("Short INT"); break;
    case JetType::Long: c.declared = QStringLiteral("Long INT"); break;
    case JetType::Currency: c.declared = QStringLiteral("Currency REAL"); break;
    case JetType::Single: c.declared = QStringLiteral("Single REAL"); break;
    case JetType::Double: c.declared = QStringLiteral("Double REAL"); break;
    case JetType::Date: c.declared = QStringLiteral("Datetime REAL"); break;
    case JetType::Text: c.declared = QStringLiteral("Varchar(%1)").arg(c.size > 0 ? c.size : 255); break;
    case JetType::Memo: c.declared = QStringLiteral("Memo TEXT"); break;
    case JetType::LongBinary: c.declared = QStringLiteral("LongBinary BLOB"); break;
    }
    return c;
}

namespace {

const FuncInfo kFuncs[] = {
    {"val", "jet_val", 1, 1, int(JetType::Double), 0},
    {"str", "jet_str", 1, 1, int(JetType::Text), 0},
    {"mid", "jet_mid", 2, 3, int(JetType::Text), 1},
    {"left", "jet_left", 2, 2, int(JetType::Text), 1},
    {"right", "jet_right", 2, 2, int(JetType::Text), 1},
    {"len", "jet_len", 1, 1, int(JetType::Long), 1},
    {"trim", "jet_trim", 1, 1, int(JetType::Text), 1},
    {"ltrim", "jet_ltrim", 1, 1, int(JetType::Text), 1},
    {"rtrim", "jet_rtrim", 1, 1, int(JetType::Text), 1},
    {"instr", "jet_instr", 2, 4, int(JetType::Long), 0},
    {"ucase", "jet_ucase", 1, 1, int(JetType::Text), 1},
    {"lcase", "jet_lcase", 1, 1, int(JetType::Text), 1},
    {"space", "jet_space", 1, 1, int(JetType::Text), 0},
    {"replace", "jet_replace", 3, 3, int(JetType::Text), 7},
    {"year", "jet_year", 1, 1, int(JetType::Integer), 0},
    {"month", "jet_month", 1, 1, int(JetType::Integer), 0},
    {"day", "jet_day", 1, 1, int(JetType::Integer), 0},
    {"weekday", "jet_weekday", 1, 2, int(JetType::Integer), 0},
    {"hour", "jet_hour", 1, 1, int(JetType::Integer), 0},
    {"minute", "jet_minute", 1, 1, int(JetType::Integer), 0},
    {"second", "jet_second", 1, 1, int(JetType::Integer), 0},
    {"date", "jet_date", 0, 0, int(JetType::Date), 0},
    {"now", "jet_now", 0, 0, int(JetType::Date), 0},
    {"time", "jet_time", 0, 0, int(JetType::Date), 0},
    {"cdbl", "jet_cdbl", 1, 1, int(JetType::Double), 0},
    {"clng", "jet_clng", 1, 1, int(JetType::Long), 0},
    {"cint", "jet_cint", 1, 1, int(JetType::Integer), 0},
    {"ccur", "jet_ccur", 1, 1, int(JetType::Currency), 0},
    {"cstr", "jet_cstr", 1, 1, int(JetType::Text), 1},
    {"cdate", "jet_cdate", 1, 1, int(JetType::Date), 0},
    {"cbool", "jet_cbool", 1, 1, int(JetType::Boolean), 0},
    {"int", "jet_int", 1, 1, -1, 0},
    {"fix", "jet_fix", 1, 1, -1, 0},
    {"abs", "jet_abs", 1, 1, -1, 0},
    {"sgn", "jet_sgn", 1, 1, int(JetType::Integer), 0},
    {"round", "jet_round", 1, 2, -1, 0},
    {"dateserial", "jet_dateserial", 3, 3, int(JetType::Date), 0},
    {"dateadd", "jet_dateadd", 3, 3, int(JetType::Date), 1},
    {"datediff", "jet_datediff", 3, 3, int(JetType::Long), 1},
    {"chr", "jet_chr", 1, 1, int(JetType::Text), 0},
    {"asc", "jet_asc", 1, 1, int(JetType::Integer), 1},
};

} // namespace

const FuncInfo *findFunc(const QString &name)
{
    for (const FuncInfo &f : kFuncs)
        if (name == QLatin1String(f.name))
            return &f;
    return nullptr;
}

void Emitter::statement(const Statement &st)
{
    switch (st.kind) {
    case Statement::Select: selectStatement(*st.select); break;
    case Statement::Insert: insert(st); break;
    case Statement::Update: update(st); break;
    case Statement::Delete: deleteStatement(st); break;
    case Statement::CreateTable: createTable(st); break;
    case Statement::AlterAdd: alterAdd(st); break;
    case Statement::AlterDrop: alterDrop(st); break;
    case Statement::DropTable: dropTable(st); break;
    case Statement::CreateIndex: createIndex(st); break;
    case Statement::DropIndex: dropIndex(st); break;
    }
}

void Emitter::touch(const Source *src, const Scope *scope)
{
    if (touched_ && scope == touchScope_ && std::find(touched_->begin(), touched_->end(), src) == touched_->end())
        touched_->push_back(src);
}

bool Emitter::hasAggregate(const Expr &e)
{
    if (e.kind == Expr::Func
        && (e.name == QLatin1String("sum") || e.name == QLatin1String("count") || e.name == QLatin1String("avg")
            || e.name == QLatin1String("min") || e.name == QLatin1String("max")))
        return true;
    for (const auto &a : e.args)
        if (a && hasAggregate(*a))
            return true;
    return false;
}

[[noreturn]] void Emitter::syntax(const QString &what) const
{
    throw DbError(jeterr::SyntaxErrorInStatement, what.isEmpty() ? sql_.left(60) : what);
}

TemplatePart &Emitter::newPart()
{
    tpl_.parts.emplace_back();
    out_ = &tpl_.parts.back().sql;
    slots_ = &tpl_.parts.back().bound;
    return tpl_.parts.back();
}

const TableInfo *Emitter::table(const QString &name, int missing)
{
    for (size_t i = 0; i < tpl_.tables.size(); ++i)
        if (tpl_.tables[i].asked == name)
            return found_[i];
    const TableInfo *t = schema_.findTable(name);
    if (!t)
        throw DbError(missing, name);
    tpl_.tables.push_back({name, t->schema, t->columns, false, {}});
    found_.push_back(t);
    return t;
}

QString Emitter::schemaOf(const TableInfo *t) const
{
    return t->schema.isEmpty() ? schema_.defaultSchema() : t->schema;
}

void Emitter::appendQualified(QString &out, const TableInfo *t) const
{
    if (t->schema.isEmpty())
        appendQuoted(out, schema_.defaultSchema());
    else
        appendQuoted(out, t->schema);
    out += QLatin1Char('.');
    appendQuoted(out, t->name);
}

QString Emitter::qualified(const TableInfo *t) const
{
    QString s;
    appendQualified(s, t);
    return s;
}

void Emitter::setTarget(const TableInfo *t)
{
    tpl_.targetTable = t->name;
    tpl_.targetSchema = schemaOf(t);
}

// ---- literals

Type Emitter::literal(int index, const Type *context)
{
    const Literal &lit = lexed_.literals[size_t(index)];
    ParamMode mode = ParamMode::Value;
    Type t;
    switch (lit.kind) {
    case Tok::DateShaped:
        if (context && context->text()) {
            mode = ParamMode::ShapedText;
            t = Type::of(JetType::Text);
        } else {
            mode = ParamMode::ShapedDate;
            t = Type::of(JetType::Date);
        }
        break;
    case Tok::String:
        if (context && context->compared && context->known && context->type == JetType::Date) {
            // Jet reads a text met with a date as that date, never compares text with number.
            slots_->push_back({index, mode});
            *out_ += QStringLiteral("jet_textdate(?");
            appendNumber(*out_, qint64(slots_->size()));
            *out_ += QLatin1Char(')');
            return Type::of(JetType::Date);
        }
        t = Type::of(JetType::Text);
        break;
    case Tok::Date: t = Type::of(JetType::Date); break;
    default: t = Type::of(lit.value.type() == VarType::Long ? JetType::Long : JetType::Double); break;
    }
    // A literal 0 stays in the text as well: SQLite proves a partial index's
    // condition (ZasobaMJ > 0) only from the statement's own text.
    const bool zero = lit.kind == Tok::Number && lit.value.type() == VarType::Long && lit.value.rawInt() == 0;
    if (inlineLiterals_ || zero) {
        if (lit.kind != Tok::Number)
            syntax();
        *out_ += lit.value.type() == VarType::Long ? QString::number(lit.value.rawInt())
                                                   : QString::number(lit.value.rawDouble(), 'g', 17);
        return t;
    }
    slots_->push_back({index, mode});
    *out_ += QLatin1Char('?');
    appendNumber(*out_, qint64(slots_->size()));
    return t;
}

// A literal whose type the other side decides (a date-shaped text, a text met with a date).
bool Emitter::isShaped(const Expr &e, const Lexed &l)
{
    return e.kind == Expr::Literal
           && (l.literals[size_t(e.literal)].kind == Tok::DateShaped || l.literals[size_t(e.literal)].kind == Tok::String);
}

// ---- columns

Type Emitter::column(const Expr &e, const Scope &scope)
{
    for (const Scope *s = &scope; s; s = s->parent) {
        const Source *found = nullptr;
        const ColumnInfo *col = nullptr;
        for (const Source &src : s->sources) {
            if (!e.qualifier.isEmpty() && !sameName(src.alias, e.qualifier))
                continue;
            for (const ColumnInfo &c : src.columns()) {
                if (sameName(c.name, e.name)) {
                    if (found && found != &src)
                        throw DbError(jeterr::AmbiguousField, e.name);
                    found = &src;
                    col = &c;
                    break;
                }
            }
        }
        if (col) {
            touch(found, s);
            appendQuoted(*out_, found->alias);
            *out_ += QLatin1Char('.');
            appendQuoted(*out_, col->name);
            Type t = Type::of(col->type);
            t.col = col;
            return t;
        }
        if (!e.qualifier.isEmpty()) {
            bool knownQualifier = false;
            for (const Source &src : s->sources)
                if (sameName(src.alias, e.qualifier))
                    knownQualifier = true;
            if (knownQualifier)
                throw DbError(jeterr::TooFewParameters, e.qualifier + QLatin1Char('.') + e.name);
        }
    }
    if (e.qualifier.isEmpty()) {
        for (const OutputName &o : scope.outputs) {
            if (sameName(o.name, e.name)) {
                appendQuoted(*out_, o.emitted);
                return o.type;
            }
        }
        const QString lower = e.name.toLower();
        if (lower == QLatin1String("date") || lower == QLatin1String("now") || lower == QLatin1String("time")) {
            *out_ += QStringLiteral("jet_") + lower + QStringLiteral("()");
            return Type::of(JetType::Date);
        }
    }
    throw DbError(jeterr::TooFewParameters, e.qualifier.isEmpty() ? e.name : e.qualifier + QLatin1Char('.') + e.name);
}

// ---- expressions

Type Emitter::emitTo(QString &buf, const Expr &e, const Scope &s, bool value, const Type *context)
{
    QString *saved = out_;
    out_ = &buf;
    Type t = expr(e, s, value, context);
    out_ = saved;
    return t;
}

// An expression; `value` asks for Jet's value (-1/0 for a truth value) rather than a condition.
Type Emitter::expr(const Expr &e, const Scope &s, bool value, const Type *context)
{
    if (!value)
        return rawExpr(e, s, context);
    const qsizetype at = out_->size();
    Type t = rawExpr(e, s, context);
    if (t.predicate) {
        out_->insert(at, QStringView(u"(-("));
        *out_ += QStringView(u"))");
        t = Type::of(JetType::Boolean);
    }
    return t;
}

// The argument read as text: numbers, dates and yes/no go through CStr with the type known.
Type Emitter::textArg(const Expr &e, const Scope &s)
{
    const qsizetype at = out_->size();
    Type t = expr(e, s, true);
    if (t.known && !t.text()) {
        out_->insert(at, QStringView(u"jet_cstr("));
        *out_ += QLatin1Char(',');
        appendNumber(*out_, t.code());
        *out_ += QLatin1Char(')');
    }
    return Type::of(JetType::Text);
}

Type Emitter::predicateResult()
{
    Type t = Type::of(JetType::Boolean);
    t.predicate = true;
    return t;
}

Type Emitter::rawExpr(const Expr &e, const Scope &s, const Type *context)
{
    switch (e.kind) {
    case Expr::Literal: return literal(e.literal, context);
    case Expr::Null: *out_ += QStringLiteral("NULL"); { Type t; t.null = true; return t; }
    case Expr::True: *out_ += QStringLiteral("-1"); return Type::of(JetType::Boolean);
    case Expr::False: *out_ += QStringLiteral("0"); return Type::of(JetType::Boolean);
    case Expr::Column: return column(e, s);
    case Expr::Star: syntax();
    case Expr::Unary: return unary(e, s);
    case Expr::Binary: return binary(e, s);
    case Expr::Func: return function(e, s);
    case Expr::Like: {
        *out_ += e.negated ? QStringLiteral("(NOT jet_like(") : QStringLiteral("(jet_like(");
        textArg(*e.args[0], s);
        *out_ += QLatin1Char(',');
        textArg(*e.args[1], s);
        *out_ += QStringLiteral("))");
        return predicateResult();
    }
    case Expr::Between: {
        *out_ += QLatin1Char('(');
        const Type ta = expr(*e.args[0], s, true);
        *out_ += QLatin1Char(')');
        if (ta.text())
            *out_ += QStringLiteral(" COLLATE CZ");
        *out_ += e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ");
        const Type ctx = comparedWith(ta);
        expr(*e.args[1], s, true, &ctx);
        *out_ += QStringLiteral(" AND ");
        expr(*e.args[2], s, true, &ctx);
        return predicateResult();
    }
    case Expr::InList: {
        *out_ += QLatin1Char('(');
        const Type ta = expr(*e.args[0], s, true);
        *out_ += QLatin1Char(')');
        if (ta.text())
            *out_ += QStringLiteral(" COLLATE CZ");
        *out_ += e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (");
        const Type ctx = comparedWith(ta);
        for (size_t i = 1; i < e.args.size(); ++i) {
            if (i > 1)
                *out_ += QLatin1Char(',');
            expr(*e.args[i], s, true, &ctx);
        }
        *out_ += QLatin1Char(')');
        return predicateResult();
    }
    case Expr::InSelect: {
        *out_ += QLatin1Char('(');
        const Type ta = expr(*e.args[0], s, true);
        *out_ += QLatin1Char(')');
        if (ta.text())
            *out_ += QStringLiteral(" COLLATE CZ");
        *out_ += e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (");
        std::vector<ColumnInfo> cols;
        select(*e.select, &s, &cols);
        if (cols.size() != 1)
            throw DbError(jeterr::SubqueryOneField, sql_.left(60));
        *out_ += QLatin1Char(')');
        return predicateResult();
    }
    case Expr::Exists: {
        *out_ += e.negated ? QStringLiteral("(NOT EXISTS (") : QStringLiteral("(EXISTS (");
        std::vector<ColumnInfo> cols;
        select(*e.select, &s, &cols);
        *out_ += QStringLiteral("))");
        return predicateResult();
    }
    case Expr::IsNull: {
        *out_ += QLatin1Char('(');
        expr(*e.args[0], s, true);
        *out_ += e.negated ? QStringLiteral(") IS NOT NULL") : QStringLiteral(") IS NULL");
        return predicateResult();
    }
    case Expr::Subquery: {
        *out_ += QLatin1Char('(');
        std::vector<ColumnInfo> cols;
        select(*e.select, &s, &cols);
        *out_ += QLatin1Char(')');
        if (cols.size() != 1)
            throw DbError(jeterr::SubqueryOneField, sql_.left(60));
        Type t = Type::of(cols[0].type);
        return t;
    }
    }
    syntax();
}

Type Emitter::unary(const Expr &e, const Scope &s)
{
    if (e.name == QLatin1String("not")) {
        const qsizetype at = out_->size();
        Type t = expr(*e.args[0], s, false);
        if (t.predicate) {
            out_->insert(at, QStringView(u"(NOT "));
            *out_ += QLatin1Char(')');
            return predicateResult();
        }
        // Jet's Not of a value is bitwise: Not -1 (True) is 0, Not 0 is -1.
        out_->insert(at, QStringView(u"(~("));
        *out_ += QStringView(u"))");
        return t.known ? t : Type::of(JetType::Long);
    }
    *out_ += QLatin1Char('(');
    *out_ += e.name;
    Type t = expr(*e.args[0], s, true);
    *out_ += QLatin1Char(')');
    t.col = nullptr;
    if (t.type == JetType::Boolean || t.type == JetType::Byte)
        t.type = JetType::Integer;
    return t;
}

Type Emitter::comparedWith(Type t, bool compared)
{
    t.compared = compared;
    return t;
}

bool Emitter::isComparison(const QString &op)
{
    return op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<")
           || op == QLatin1String(">") || op == QLatin1String("<=") || op == QLatin1String(">=");
}

Type Emitter::arithmeticType(const Type &a, const Type &b, const QString &op)
{
    if (op == QLatin1String("/") || op == QLatin1String("^"))
        return Type::of(JetType::Double);
    if (!a.known || !b.known)
        return a.known ? Type::of(a.type) : b.known ? Type::of(b.type) : Type();
    auto rank = [](JetType t) {
        switch (t) {
        case JetType::Boolean: case JetType::Byte: case JetType::Integer: case JetType::Long: return 1;
        case JetType::Currency: return 2;
        case JetType::Single: case JetType::Double: return 3;
        case JetType::Date: return 4;
        default: return 3;  // texts read as numbers
        }
    };
    const int ra = rank(a.type), rb = rank(b.type);
    if (op == QLatin1String("\\") || op == QLatin1String("mod"))
        return Type::of(JetType::Long);
    if (ra == 4 || rb == 4) {
        if (op == QLatin1String("-") && ra == 4 && rb == 4)
            return Type::of(JetType::Double);
        if (op == QLatin1String("+") || op == QLatin1String("-"))
            return Type::of(JetType::Date);
        return Type::of(JetType::Double);
    }
    const int r = std::max(ra, rb);
    return Type::of(r == 1 ? JetType::Long : r == 2 ? JetType::Currency : JetType::Double);
}

Type Emitter::binary(const Expr &e, const Scope &s)
{
    const QString &op = e.name;
    if (op == QLatin1String("and") || op == QLatin1String("or")) {
        *out_ += QLatin1Char('(');
        expr(*e.args[0], s, false);
        *out_ += op == QLatin1String("and") ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        expr(*e.args[1], s, false);
        *out_ += QLatin1Char(')');
        return predicateResult();
    }
    if (op == QLatin1String("xor") || op == QLatin1String("eqv") || op == QLatin1String("imp")) {
        // On truth values: a xor b is a <> b, a eqv b is a = b, a imp b is not a or b.
        QString a, b;
        emitTo(a, *e.args[0], s, false);
        emitTo(b, *e.args[1], s, false);
        const QString ta = QStringLiteral("((") + a + QStringLiteral(")<>0)");
        const QString tb = QStringLiteral("((") + b + QStringLiteral(")<>0)");
        if (op == QLatin1String("xor")) *out_ += QLatin1Char('(') + ta + QStringLiteral("<>") + tb + QLatin1Char(')');
        else if (op == QLatin1String("eqv")) *out_ += QLatin1Char('(') + ta + QStringLiteral("=") + tb + QLatin1Char(')');
        else *out_ += QStringLiteral("(NOT ") + ta + QStringLiteral(" OR ") + tb + QLatin1Char(')');
        return predicateResult();
    }
    // Both operands go into the text in place; what stands before, between and after
    // them is put in once their types are known.
    const qsizetype at = out_->size();
    qsizetype lengthA = 0;
    Type ta, tb;
    const bool compared = isComparison(op);
    if (isShaped(*e.args[0], lexed_) && !isShaped(*e.args[1], lexed_)) {
        QString b;
        tb = emitTo(b, *e.args[1], s, true);
        const Type ctx = comparedWith(tb, compared);
        ta = expr(*e.args[0], s, true, &ctx);
        lengthA = out_->size() - at;
        *out_ += b;
    } else {
        ta = expr(*e.args[0], s, true);
        lengthA = out_->size() - at;
        const Type ctx = comparedWith(ta, compared);
        tb = expr(*e.args[1], s, true, &ctx);
    }
    const auto around = [&](QStringView before, std::initializer_list<QStringView> between) {
        qsizetype pos = at + lengthA;
        for (QStringView part : between) {
            out_->insert(pos, part);
            pos += part.size();
        }
        out_->insert(at, before);
    };
    const auto codes = [&] {
        *out_ += QLatin1Char(',');
        appendNumber(*out_, ta.code());
        *out_ += QLatin1Char(',');
        appendNumber(*out_, tb.code());
        *out_ += QLatin1Char(')');
    };
    if (compared) {
        around(u"(", {u")", ta.text() || tb.text() ? u" COLLATE CZ" : u"", op, u"("});
        *out_ += QLatin1Char(')');
        return predicateResult();
    }
    if (op == QLatin1String("&")) {
        around(u"jet_amp(", {u","});
        codes();
        return Type::of(JetType::Text);
    }
    if (op == QLatin1String("+")) {
        const bool textA = ta.text() || ta.null, textB = tb.text() || tb.null;
        if ((ta.text() && textB) || (tb.text() && textA)) {
            around(u"(", {u")||("});
            *out_ += QLatin1Char(')');
            return Type::of(JetType::Text);
        }
        if (!ta.numeric() || !tb.numeric()) {
            around(u"jet_plus(", {u","});
            codes();
            if (ta.text() || tb.text())
                return Type::of(JetType::Double);
            return arithmeticType(ta, tb, op);
        }
    }
    const Type rt = arithmeticType(ta, tb, op);
    const bool currency = (ta.known && ta.type == JetType::Currency) || (tb.known && tb.type == JetType::Currency);
    if (op == QLatin1String("/")) {
        around(u"(CAST((", {u") AS REAL)/("});
        *out_ += QStringView(u"))");
    } else if (op == QLatin1String("\\")) {
        around(u"jet_idiv(", {u","});
        *out_ += QLatin1Char(')');
    } else if (op == QLatin1String("mod")) {
        around(u"jet_mod(", {u","});
        *out_ += QLatin1Char(')');
    } else if (op == QLatin1String("^")) {
        around(u"jet_pow(", {u","});
        *out_ += QLatin1Char(')');
    } else if (currency) {
        around(u"round((", {u")", op, u"("});
        *out_ += QStringView(u"),4)");
    } else {
        around(u"((", {u")", op, u"("});
        *out_ += QStringView(u"))");
    }
    return rt;
}

Type Emitter::function(const Expr &e, const Scope &s)
{
    const QString &n = e.name;
    const size_t argc = e.args.size();
    auto wrongArgs = [&]() { throw DbError(jeterr::SyntaxError, n); };
    const bool star = argc == 1 && e.args[0]->kind == Expr::Star;

    if (n == QLatin1String("count")) {
        if (argc != 1) wrongArgs();
        if (star) {
            *out_ += QStringLiteral("count(*)");
        } else {
            *out_ += QStringLiteral("count(");
            expr(*e.args[0], s, true);
            *out_ += QLatin1Char(')');
        }
        return Type::of(JetType::Long);
    }
    if (star)
        wrongArgs();
    if (n == QLatin1String("sum") || n == QLatin1String("avg") || n == QLatin1String("max") || n == QLatin1String("min")) {
        if (argc != 1) wrongArgs();
        const qsizetype at = out_->size();
        Type t = expr(*e.args[0], s, true);
        if (n == QLatin1String("sum")) {
            if (t.known && t.type == JetType::Currency) {
                Type r = Type::of(JetType::Currency);
                r.tenThousandths = &e == exactSum_;
                out_->insert(at, r.tenThousandths ? QStringView(u"jet_cursum_exact(") : QStringView(u"jet_cursum("));
                *out_ += QLatin1Char(')');
                return r;
            }
            out_->insert(at, QStringView(u"sum("));
            *out_ += QLatin1Char(')');
            return Type::of(JetType::Double);
        }
        if (n == QLatin1String("avg")) {
            out_->insert(at, QStringView(u"avg("));
            *out_ += QLatin1Char(')');
            return Type::of(t.known && t.type == JetType::Currency ? JetType::Currency : JetType::Double);
        }
        out_->insert(at, QLatin1Char('('));
        out_->insert(at, n);
        if (t.text())
            *out_ += QStringLiteral(" COLLATE CZ");
        *out_ += QLatin1Char(')');
        t.predicate = false;
        return t;
    }
    if (n == QLatin1String("iif")) {
        if (argc != 3) wrongArgs();
        *out_ += QStringLiteral("(CASE WHEN ");
        expr(*e.args[0], s, false);
        *out_ += QStringLiteral(" THEN ");
        Type a = expr(*e.args[1], s, true);
        *out_ += QStringLiteral(" ELSE ");
        Type b = expr(*e.args[2], s, true);
        *out_ += QStringLiteral(" END)");
        if (a.null) return b.known ? Type::of(b.type) : Type();
        if (b.null) return a.known ? Type::of(a.type) : Type();
        if (a.known && b.known) {
            if (a.type == b.type) return Type::of(a.type);
            if (a.text() || b.text()) return Type::of(JetType::Text);
            return arithmeticType(a, b, QStringLiteral("+"));
        }
        return Type();
    }
    if (n == QLatin1String("nz")) {
        if (argc < 1 || argc > 2) wrongArgs();
        *out_ += QStringLiteral("coalesce(");
        Type a = expr(*e.args[0], s, true);
        *out_ += QLatin1Char(',');
        if (argc == 2)
            expr(*e.args[1], s, true);
        else
            *out_ += a.numeric() ? QStringLiteral("0") : QStringLiteral("''");
        *out_ += QLatin1Char(')');
        a.col = nullptr;
        return a;
    }
    if (n == QLatin1String("isnull")) {
        if (argc != 1) wrongArgs();
        *out_ += QStringLiteral("((");
        expr(*e.args[0], s, true);
        *out_ += QStringLiteral(") IS NULL)");
        return predicateResult();
    }
    if (n == QLatin1String("format")) {
        if (argc < 1 || argc > 2) wrongArgs();
        *out_ += QStringLiteral("jet_format(");
        Type t = expr(*e.args[0], s, true);
        *out_ += QLatin1Char(',');
        if (argc == 2)
            textArg(*e.args[1], s);
        else
            *out_ += QStringLiteral("''");
        *out_ += QLatin1Char(',');
        appendNumber(*out_, t.code());
        *out_ += QLatin1Char(')');
        return Type::of(JetType::Text);
    }
    const FuncInfo *f = findFunc(n);
    if (!f)
        throw DbError(jeterr::UndefinedFunction, n);
    if (int(argc) < f->minArgs || int(argc) > f->maxArgs)
        wrongArgs();
    *out_ += QLatin1String(f->sqlName) + QLatin1Char('(');
    Type first;
    for (size_t i = 0; i < argc; ++i) {
        if (i)
            *out_ += QLatin1Char(',');
        Type t = (f->textArgs & (1u << i)) ? textArg(*e.args[i], s) : expr(*e.args[i], s, true);
        if (i == 0)
            first = t;
    }
    *out_ += QLatin1Char(')');
    if (f->result == -1) {
        if (!first.known || first.text())
            return Type::of(JetType::Double);
        if (first.type == JetType::Boolean || first.type == JetType::Byte)
            return Type::of(JetType::Integer);
        return Type::of(first.type);
    }
    return Type::of(JetType(f->result));
}

Template emitStatement(const Statement &st, const Lexed &lexed, const QString &sql, const SchemaLookup &schema)
{
    Template tpl;
    Emitter(lexed, sql, schema, tpl).statement(st);
    return tpl;
}

} // namespace platform::db::jetsql
