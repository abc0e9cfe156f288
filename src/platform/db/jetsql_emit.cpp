#include "jetsql_emit.h"
#include "rownumber.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <functional>

namespace platform::db::jetsql {

namespace {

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

// A name counted without regard to case as QString::toLower compares it, without making
// the lower-case text of an ASCII name.
struct LowerName {
    QStringView text;
};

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

bool isTextType(JetType t) { return t == JetType::Text || t == JetType::Memo; }

struct Type {
    JetType type = JetType::Text;
    bool known = false;
    bool null = false;       // the Null literal
    bool predicate = false;  // a SQLite truth value (1/0), not yet Jet's -1/0
    bool tenThousandths = false;  // an exact Currency sum as an INTEGER count of ten-thousandths
    bool compared = false;        // as a literal's context: the other side of a comparison
    const ColumnInfo *col = nullptr;

    static Type of(JetType t) { Type r; r.type = t; r.known = true; return r; }
    bool text() const { return known && isTextType(type); }
    bool numeric() const { return known && !isTextType(type) && type != JetType::LongBinary; }
    int code() const { return known ? typeCode(type) : 0; }
};

struct Source {
    QString alias;               // the name columns are qualified with
    const TableInfo *table = nullptr;
    std::vector<ColumnInfo> derived;  // the columns of a derived table
    const std::vector<ColumnInfo> &columns() const { return table ? table->columns : derived; }
};

struct OutputName {
    QString name;       // the alias as written or the column's name
    QString emitted;    // the name in the emitted SQL
    Type type;
};

struct Scope {
    std::vector<Source> sources;
    const Scope *parent = nullptr;
    std::vector<OutputName> outputs;  // select-list aliases, for ORDER BY
};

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

struct FuncInfo {
    const char *name;
    const char *sqlName;
    int minArgs, maxArgs;
    // result: a fixed type, or -1: the first argument's type, -2: Double unless Currency/integral kept
    int result;
    unsigned textArgs;  // bit i: argument i is read as text
};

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

const FuncInfo *findFunc(const QString &name)
{
    for (const FuncInfo &f : kFuncs)
        if (name == QLatin1String(f.name))
            return &f;
    return nullptr;
}

class Emitter {
public:
    Emitter(const Lexed &lexed, const QString &sql, const SchemaLookup &schema, Template &tpl)
        : lexed_(lexed), sql_(sql), schema_(schema), tpl_(tpl) {}

    void statement(const Statement &st)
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

private:
    const Lexed &lexed_;
    const QString &sql_;
    const SchemaLookup &schema_;
    Template &tpl_;
    QString *out_ = nullptr;
    std::vector<Slot> *slots_ = nullptr;
    // A Sum that a recordset reads as it stands (a result column of the statement's own
    // select): it comes as exact ten-thousandths.
    const Expr *exactSum_ = nullptr;
    bool recordsetLevel_ = false;
    // DISTINCTROW: the sources of the select being emitted whose columns it shows.
    std::vector<const Source *> *touched_ = nullptr;
    // Of the result columns `storedFor_`: whether each is a table's column as it stands.
    const std::vector<ColumnInfo> *storedFor_ = nullptr;
    std::vector<bool> stored_;
    const Scope *touchScope_ = nullptr;
    void touch(const Source *src, const Scope *scope)
    {
        if (touched_ && scope == touchScope_ && std::find(touched_->begin(), touched_->end(), src) == touched_->end())
            touched_->push_back(src);
    }
    static bool hasAggregate(const Expr &e)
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

    [[noreturn]] void syntax(const QString &what = {}) const
    {
        throw DbError(jeterr::SyntaxErrorInStatement, what.isEmpty() ? sql_.left(60) : what);
    }

    TemplatePart &newPart()
    {
        tpl_.parts.emplace_back();
        out_ = &tpl_.parts.back().sql;
        slots_ = &tpl_.parts.back().bound;
        return tpl_.parts.back();
    }

    // ---- tables

    // The tables read, beside tpl_.tables: a name asked again in the statement is not
    // looked up again.
    std::vector<const TableInfo *> found_;

    const TableInfo *table(const QString &name, int missing)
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

    QString schemaOf(const TableInfo *t) const
    {
        return t->schema.isEmpty() ? schema_.defaultSchema() : t->schema;
    }

    void appendQualified(QString &out, const TableInfo *t) const
    {
        if (t->schema.isEmpty())
            appendQuoted(out, schema_.defaultSchema());
        else
            appendQuoted(out, t->schema);
        out += QLatin1Char('.');
        appendQuoted(out, t->name);
    }
    QString qualified(const TableInfo *t) const
    {
        QString s;
        appendQualified(s, t);
        return s;
    }

    void setTarget(const TableInfo *t)
    {
        tpl_.targetTable = t->name;
        tpl_.targetSchema = schemaOf(t);
    }

    // ---- literals

    bool inlineLiterals_ = false;  // a partial index's condition: values in the text

    Type literal(int index, const Type *context)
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
    static bool isShaped(const Expr &e, const Lexed &l)
    {
        return e.kind == Expr::Literal
               && (l.literals[size_t(e.literal)].kind == Tok::DateShaped || l.literals[size_t(e.literal)].kind == Tok::String);
    }

    // ---- columns

    Type column(const Expr &e, const Scope &scope)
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

    Type emitTo(QString &buf, const Expr &e, const Scope &s, bool value, const Type *context = nullptr)
    {
        QString *saved = out_;
        out_ = &buf;
        Type t = expr(e, s, value, context);
        out_ = saved;
        return t;
    }

    // An expression; `value` asks for Jet's value (-1/0 for a truth value) rather than a condition.
    Type expr(const Expr &e, const Scope &s, bool value, const Type *context = nullptr)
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
    Type textArg(const Expr &e, const Scope &s)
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

    Type predicateResult()
    {
        Type t = Type::of(JetType::Boolean);
        t.predicate = true;
        return t;
    }

    Type rawExpr(const Expr &e, const Scope &s, const Type *context)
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

    Type unary(const Expr &e, const Scope &s)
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

    static Type comparedWith(Type t, bool compared = true)
    {
        t.compared = compared;
        return t;
    }

    static bool isComparison(const QString &op)
    {
        return op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<")
               || op == QLatin1String(">") || op == QLatin1String("<=") || op == QLatin1String(">=");
    }

    Type arithmeticType(const Type &a, const Type &b, const QString &op)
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

    Type binary(const Expr &e, const Scope &s)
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

    Type function(const Expr &e, const Scope &s)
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

    // ---- FROM

    void fromItem(const FromItem &f, Scope &scope, const Scope *parent)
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
    void select(const Select &sel, const Scope *parent, std::vector<ColumnInfo> *columns)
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
        for (const auto &[all, u] : sel.unions) {
            *out_ += all ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
            std::vector<ColumnInfo> more;
            Scope sc;
            part(*u, &more, sc);
            if (more.size() != columns->size())
                throw DbError(jeterr::UnionColumns, sql_.left(60));
        }
        if (!sel.orderBy.empty()) {
            *out_ += QStringLiteral(" ORDER BY ");
            bool firstItem = true;
            for (const OrderItem &o : sel.orderBy) {
                if (!firstItem)
                    *out_ += QLatin1Char(',');
                firstItem = false;
                Type t;
                if (o.expr->kind == Expr::Literal && lexed_.literals[size_t(o.expr->literal)].value.type() == VarType::Long) {
                    // ORDER BY 2: the column by its place; the value is part of the SQL
                    const int64_t n = lexed_.literals[size_t(o.expr->literal)].value.rawInt();
                    if (n < 1 || n > int64_t(columns->size()))
                        syntax();
                    *out_ += QString::number(n);
                    t = Type::of(columns->at(size_t(n - 1)).type);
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
                }
                if (t.text())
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

    static const OutputName *outputNamed(const Expr &e, const Scope &scope)
    {
        if (e.kind != Expr::Column || !e.qualifier.isEmpty())
            return nullptr;
        for (const OutputName &o : scope.outputs)
            if (o.name.compare(e.name, Qt::CaseInsensitive) == 0)
                return &o;
        return nullptr;
    }

    void selectCore(const Select &sel, const Scope *parent, std::vector<ColumnInfo> *columns, Scope &scope)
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
            scope.outputs.push_back({name, name, t.known ? Type::of(t.type) : Type()});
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
    static bool ofTable(const ColumnInfo *col, const Scope &scope)
    {
        for (const Source &src : scope.sources)
            if (src.table && !src.table->columns.empty() && col >= &src.table->columns.front()
                && col <= &src.table->columns.back())
                return true;
        return false;
    }

    void star(const QString &qualifier, Scope &scope, const QHash<LowerName, int> &counts, std::vector<ColumnInfo> *columns)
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
                outputs.push_back({name, name, Type::of(c.type)});
            }
        }
        if (!any)
            throw DbError(qualifier.isEmpty() ? jeterr::SyntaxErrorInStatement : jeterr::TooFewParameters, qualifier);
        scope.outputs.insert(scope.outputs.end(), outputs.begin(), outputs.end());
    }

    void selectStatement(const Select &sel)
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

    void selectInto(const Select &sel)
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

    // ---- writes

    // What follows the value in its conversion for the column: jet_conv(value, ...).
    static void appendConversionTail(QString &out, const Type &t, const ColumnInfo &c)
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
    bool boundLiteral(const Expr &e, size_t slotsBefore, QStringView v) const
    {
        if (e.kind != Expr::Literal || slots_->size() != slotsBefore + 1 || !v.startsWith(QLatin1Char('?')))
            return false;
        char digits[24];
        const char *const end = std::to_chars(digits, digits + sizeof digits, slotsBefore + 1).ptr;
        return v.sliced(1) == QLatin1StringView(digits, end - digits);
    }

    // Where a part's text holds a literal's conversion, and the bare parameter for it.
    struct DirectValue {
        qsizetype at;
        qsizetype length;
        QString param;
    };

    // The value converted for the column; a bound literal's conversion is noted, to be
    // done before binding instead.
    void writeValue(const Expr &e, const Scope &scope, const ColumnInfo &c, std::vector<DirectValue> &spans,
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

    static void setDirect(TemplatePart &part, const std::vector<DirectValue> &spans, std::vector<StoreConversion> convs)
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

    void insert(const Statement &st)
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
    bool storedAsIs(const Statement &st, size_t i, const ColumnInfo &from, const ColumnInfo &to) const
    {
        if (!st.select->unions.empty() || i >= stored_.size() || !stored_[i])
            return false;
        if (from.type != to.type || to.type == JetType::Boolean || to.counter)
            return false;
        return to.type != JetType::Text || to.size <= 0 || (from.size > 0 && from.size <= to.size);
    }

    void flattenInner(const FromItem &f, std::vector<const FromItem *> &tables, std::vector<const Expr *> &conds)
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
    bool joinedOnKey(const Source &other, const Source &dest, const std::vector<const Expr *> &conds)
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

    void update(const Statement &st)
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

    void deleteStatement(const Statement &st)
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

    // ---- DDL

    struct Defined {
        ColumnInfo info;
        QString sql;  // without NOT NULL
        bool notNull;
    };

    Defined columnDef(const ColumnDef &d)
    {
        bool ok = false;
        const QString declared = sqliteDeclaredType(d.typeWord, &ok);
        if (!ok)
            throw DbError(jeterr::FieldDefinition, d.name + QLatin1Char(' ') + d.typeWord);
        Defined r;
        r.info = parseDeclaredType(declared);
        r.info.name = d.name;
        r.sql = quoted(d.name) + QLatin1Char(' ') + declared;
        if (isTextType(r.info.type))
            r.sql += QStringLiteral(" COLLATE CZ");
        if (r.info.type == JetType::Boolean)
            r.sql += QStringLiteral(" DEFAULT 0");  // Yes/No is never Null
        r.notNull = d.notNull;
        return r;
    }

    QString counterTrigger(const QString &schemaName, const QString &tableName, const QString &col)
    {
        const QString t = quoted(tableName), c = quoted(col);
        return QStringLiteral("CREATE TRIGGER ") + quoted(schemaName) + QLatin1Char('.')
               + quoted(tableName + QStringLiteral("__counter_") + col) + QStringLiteral(" AFTER INSERT ON ") + t
               + QStringLiteral(" FOR EACH ROW WHEN NEW.") + c + QStringLiteral(" IS NULL BEGIN UPDATE ") + t
               + QStringLiteral(" SET ") + c + QStringLiteral("=(SELECT coalesce(max(") + c + QStringLiteral("),0)+1 FROM ") + t
               + QStringLiteral(") WHERE rowid=NEW.rowid; END");
    }

    void createTable(const Statement &st)
    {
        tpl_.kind = StatementKind::CreateTable;
        tpl_.cacheable = false;
        if (schema_.findTable(st.table))
            throw DbError(jeterr::TableExists, st.table);
        const QString schemaName = schema_.schemaForNewTable(st.table, false);
        tpl_.targetTable = st.table;
        tpl_.targetSchema = schemaName;
        std::vector<Defined> defs;
        QStringList pk;
        std::vector<QStringList> uniques;
        for (const ColumnDef &d : st.columnDefs) {
            for (const Defined &o : defs)
                if (o.info.name.compare(d.name, Qt::CaseInsensitive) == 0)
                    throw DbError(jeterr::FieldExists, d.name);
            defs.push_back(columnDef(d));
            if (d.primaryKey) {
                if (!pk.isEmpty())
                    syntax(d.name);
                pk << d.name;
            }
            if (d.unique)
                uniques.push_back(QStringList{d.name});
        }
        auto known = [&](const QString &n) -> Defined * {
            for (Defined &d : defs)
                if (d.info.name.compare(n, Qt::CaseInsensitive) == 0)
                    return &d;
            throw DbError(jeterr::TooFewParameters, n);
        };
        for (const TableConstraint &c : st.constraints) {
            for (const QString &n : c.columns)
                known(n);
            if (c.primaryKey) {
                if (!pk.isEmpty())
                    syntax();
                pk = c.columns;
            } else {
                uniques.push_back(c.columns);
            }
        }
        // A key refuses Null, as in Jet (SQLite's keys other than the row number accept it).
        for (const QString &n : pk) {
            Defined *d = known(n);
            if (!d->info.counter)
                d->notNull = true;
        }
        newPart();
        *out_ += QStringLiteral("CREATE TABLE ") + quoted(schemaName) + QLatin1Char('.') + quoted(st.table) + QStringLiteral(" (");
        if (pk.isEmpty())  // the rows' own numbers, never given twice
            *out_ += QLatin1String(kRowNumberDefinition);
        for (size_t i = 0; i < defs.size(); ++i) {
            if (i || pk.isEmpty())
                *out_ += QLatin1Char(',');
            *out_ += defs[i].sql;
            if (defs[i].notNull)
                *out_ += QStringLiteral(" NOT NULL");
        }
        auto list = [&](const QStringList &names) {
            QString s;
            for (const QString &n : names) {
                if (!s.isEmpty())
                    s += QLatin1Char(',');
                s += quoted(known(n)->info.name);
            }
            return s;
        };
        if (!pk.isEmpty())
            *out_ += QStringLiteral(",PRIMARY KEY (") + list(pk) + QLatin1Char(')');
        for (const QStringList &u : uniques)
            *out_ += QStringLiteral(",UNIQUE (") + list(u) + QLatin1Char(')');
        *out_ += QLatin1Char(')');
        for (const Defined &d : defs)
            if (d.info.counter)
                newPart().sql = counterTrigger(schemaName, st.table, d.info.name);
    }

    void alterAdd(const Statement &st)
    {
        tpl_.kind = StatementKind::AlterTable;
        tpl_.cacheable = false;
        const TableInfo *t = table(st.table, jeterr::NoSuchTable);
        setTarget(t);
        if (!st.constraints.empty())
            syntax(st.table);
        for (const ColumnDef &d : st.columnDefs) {
            if (t->column(d.name))
                throw DbError(jeterr::FieldExists, d.name);
            const Defined def = columnDef(d);
            newPart().sql = QStringLiteral("ALTER TABLE ") + qualified(t) + QStringLiteral(" ADD COLUMN ") + def.sql;
            if (def.info.counter) {
                const QString c = quoted(def.info.name);
                newPart().sql = QStringLiteral("UPDATE ") + qualified(t) + QStringLiteral(" AS \"t0\" SET ") + c
                                + QStringLiteral("=(SELECT count(*) FROM ") + qualified(t)
                                + QStringLiteral(" AS \"t1\" WHERE \"t1\".rowid<=\"t0\".rowid)");
                newPart().sql = counterTrigger(schemaOf(t), t->name, def.info.name);
            }
        }
    }

    void alterDrop(const Statement &st)
    {
        tpl_.kind = StatementKind::AlterTable;
        tpl_.cacheable = false;
        const TableInfo *t = table(st.table, jeterr::NoSuchTable);
        setTarget(t);
        const ColumnInfo *c = t->column(st.columns.front());
        if (!c)
            throw DbError(jeterr::ItemNotFound, st.columns.front());
        if (c->counter)
            newPart().sql = QStringLiteral("DROP TRIGGER IF EXISTS ") + quoted(schemaOf(t)) + QLatin1Char('.')
                            + quoted(t->name + QStringLiteral("__counter_") + c->name);
        newPart().sql = QStringLiteral("ALTER TABLE ") + qualified(t) + QStringLiteral(" DROP COLUMN ") + quoted(c->name);
    }

    void dropTable(const Statement &st)
    {
        tpl_.kind = StatementKind::DropTable;
        tpl_.cacheable = false;
        const TableInfo *t = table(st.table, jeterr::NoSuchTable);
        setTarget(t);
        newPart().sql = QStringLiteral("DROP TABLE ") + qualified(t);
    }

    // SQLite keeps tables and indexes in one namespace; an index is named after its table.
    static QString indexName(const TableInfo *t, const QString &name) { return t->name + QStringLiteral("__") + name; }

    void createIndex(const Statement &st)
    {
        tpl_.kind = StatementKind::CreateIndex;
        tpl_.cacheable = false;
        const TableInfo *t = table(st.table, jeterr::NoSuchTable);
        setTarget(t);
        QString sql = st.uniqueIndex ? QStringLiteral("CREATE UNIQUE INDEX ") : QStringLiteral("CREATE INDEX ");
        sql += quoted(schemaOf(t)) + QLatin1Char('.') + quoted(indexName(t, st.indexName)) + QStringLiteral(" ON ")
               + quoted(t->name) + QStringLiteral(" (");
        for (qsizetype i = 0; i < st.columns.size(); ++i) {
            const ColumnInfo *c = t->column(st.columns[i]);
            if (!c)
                throw DbError(jeterr::TooFewParameters, st.columns[i]);
            if (i)
                sql += QLatin1Char(',');
            sql += quoted(c->name);
            if (st.columnDesc[size_t(i)])
                sql += QStringLiteral(" DESC");
        }
        sql += QLatin1Char(')');
        newPart().sql = sql;
        if (st.where) {
            // SQLite takes no bound value here: the condition's literals stay in the text.
            Scope scope;
            Source src;
            src.table = t;
            src.alias = t->name;
            scope.sources.push_back(src);
            *out_ += QStringLiteral(" WHERE ");
            inlineLiterals_ = true;
            expr(*st.where, scope, false);
            inlineLiterals_ = false;
        }
    }

    void dropIndex(const Statement &st)
    {
        tpl_.kind = StatementKind::DropIndex;
        tpl_.cacheable = false;
        const TableInfo *t = table(st.table, jeterr::NoSuchTable);
        setTarget(t);
        newPart().sql = QStringLiteral("DROP INDEX ") + quoted(schemaOf(t)) + QLatin1Char('.') + quoted(indexName(t, st.indexName));
    }
};

} // namespace

Template emitStatement(const Statement &st, const Lexed &lexed, const QString &sql, const SchemaLookup &schema)
{
    Template tpl;
    Emitter(lexed, sql, schema, tpl).statement(st);
    return tpl;
}

} // namespace platform::db::jetsql
