#include "jetsql_ast.h"

#include "jettypes.h"

#include <algorithm>
#include <array>
#include <string>

namespace platform::db::jetsql {

namespace {

constexpr const char *kReserved[] = {
    "select", "from", "where", "group", "having", "order", "union", "except", "into", "inner", "left",
    "right", "outer", "join", "on", "as", "and", "or", "not", "xor", "eqv", "imp", "like",
    "between", "in", "is", "set", "values", "by", "asc", "desc", "top", "distinct",
    "distinctrow", "all", "null", "true", "false", "mod", "exists", "with", "percent",
};

// The reserved words by their length, so that a name is held against the few of its own.
constexpr size_t kLongestReserved = [] {
    size_t longest = 0;
    for (const char *w : kReserved)
        longest = std::max(longest, std::char_traits<char>::length(w));
    return longest;
}();
const auto kReservedByLength = [] {
    std::array<std::vector<const char *>, kLongestReserved + 1> byLength;
    for (const char *w : kReserved)
        byLength[qstrlen(w)].push_back(w);
    return byLength;
}();

bool reserved(const Token &t)
{
    if (t.kind != Tok::Ident || t.bracketed || size_t(t.text.size()) > kLongestReserved)
        return false;
    for (const char *w : kReservedByLength[size_t(t.text.size())])
        if (t.is(w))
            return true;
    return false;
}

class Parser {
public:
    Parser(const Lexed &l, const QString &sql) : lexed_(l), toks_(l.tokens), sql_(sql) {}

    Statement statement()
    {
        Statement st;
        if (at("select")) {
            st.kind = Statement::Select;
            st.select = selectStatement();
        } else if (accept("insert")) {
            st.kind = Statement::Insert;
            expect("into");
            st.table = name();
            if (acceptKind(Tok::LParen)) {
                do st.columns << name(); while (acceptKind(Tok::Comma));
                expectKind(Tok::RParen);
            }
            if (accept("values")) {
                expectKind(Tok::LParen);
                do st.values.push_back(expr()); while (acceptKind(Tok::Comma));
                expectKind(Tok::RParen);
            } else if (at("select")) {
                st.select = selectStatement();
            } else if (peek().kind == Tok::LParen && peek(1).is("select")) {
                next();
                st.select = selectStatement();
                expectKind(Tok::RParen);
            } else {
                fail();
            }
        } else if (accept("update")) {
            st.kind = Statement::Update;
            st.updateFrom = fromItem();
            expect("set");
            do {
                Assignment a;
                QString n = name();
                if (acceptKind(Tok::Dot)) {
                    a.qualifier = n;
                    n = name();
                }
                a.column = n;
                if (!peek().isOp("="))
                    fail();
                next();
                a.value = expr();
                st.assignments.push_back(std::move(a));
            } while (acceptKind(Tok::Comma));
            if (accept("where"))
                st.where = expr();
        } else if (accept("delete")) {
            st.kind = Statement::Delete;
            if (peek().isOp("*")) {
                next();
            } else if (peek().kind == Tok::Ident && !peek().is("from") && peek(1).kind == Tok::Dot && peek(2).isOp("*")) {
                next(); next(); next();
            }
            expect("from");
            st.table = name();
            st.alias = optionalAlias();
            if (accept("where"))
                st.where = expr();
        } else if (accept("create")) {
            if (accept("table")) {
                st.kind = Statement::CreateTable;
                st.table = name();
                expectKind(Tok::LParen);
                do {
                    if (accept("constraint")) {
                        name();
                        st.constraints.push_back(tableConstraint());
                    } else if (at("primary") || at("unique")) {
                        st.constraints.push_back(tableConstraint());
                    } else {
                        st.columnDefs.push_back(columnDef());
                    }
                } while (acceptKind(Tok::Comma));
                expectKind(Tok::RParen);
            } else {
                st.kind = Statement::CreateIndex;
                st.uniqueIndex = accept("unique");
                expect("index");
                st.indexName = name();
                expect("on");
                st.table = name();
                expectKind(Tok::LParen);
                do {
                    st.columns << name();
                    bool desc = false;
                    if (accept("desc")) desc = true; else accept("asc");
                    st.columnDesc.push_back(desc);
                } while (acceptKind(Tok::Comma));
                expectKind(Tok::RParen);
                if (accept("where"))
                    st.where = expr();  // a partial index: SQLite's own, beyond Jet's DDL
                if (accept("with")) {
                    do {
                        if (accept("primary")) { st.primaryIndex = true; st.uniqueIndex = true; }
                        else if (accept("disallow")) expect("null");
                        else if (accept("ignore")) expect("null");
                        else fail();
                    } while (peek().kind == Tok::Ident);
                }
            }
        } else if (accept("drop")) {
            if (accept("table")) {
                st.kind = Statement::DropTable;
                st.table = name();
            } else {
                expect("index");
                st.kind = Statement::DropIndex;
                st.indexName = name();
                expect("on");
                st.table = name();
            }
        } else if (accept("alter")) {
            expect("table");
            st.table = name();
            if (accept("add")) {
                st.kind = Statement::AlterAdd;
                if (accept("constraint")) {
                    name();
                    st.constraints.push_back(tableConstraint());
                } else {
                    accept("column");
                    do st.columnDefs.push_back(columnDef()); while (acceptKind(Tok::Comma));
                }
            } else {
                expect("drop");
                st.kind = Statement::AlterDrop;
                accept("column");
                st.columns << name();
            }
        } else {
            fail();
        }
        acceptKind(Tok::Semicolon);
        if (peek().kind != Tok::End)
            fail();
        return st;
    }

private:
    const Lexed &lexed_;
    const std::vector<Token> &toks_;
    const QString &sql_;
    size_t i_ = 0;
    bool inExpr_ = false;

    const Token &peek(size_t k = 0) const { return toks_[std::min(i_ + k, toks_.size() - 1)]; }
    const Token &next() { const Token &t = peek(); if (i_ < toks_.size() - 1) ++i_; return t; }
    // Inline, so that each word's length is known where it is asked.
    [[gnu::always_inline]] bool at(const char *w) const { return peek().is(w); }
    [[gnu::always_inline]] bool accept(const char *w) { if (at(w)) { next(); return true; } return false; }
    bool acceptKind(Tok k) { if (peek().kind == k) { next(); return true; } return false; }
    void expect(const char *w) { if (!accept(w)) fail(); }
    void expectKind(Tok k) { if (!acceptKind(k)) fail(); }

    [[noreturn]] void fail() const
    {
        const int pos = peek().pos;
        throw DbError(inExpr_ ? jeterr::SyntaxError : jeterr::SyntaxErrorInStatement,
                      sql_.mid(pos, 40));
    }

    QString name()
    {
        const Token &t = peek();
        if (t.kind != Tok::Ident || (!t.bracketed && reserved(t)))
            fail();
        next();
        return t.text.toString();
    }

    QString optionalAlias()
    {
        if (accept("as"))
            return name();
        const Token &t = peek();
        if (t.kind == Tok::Ident && (t.bracketed || !reserved(t)))
            return name();
        return {};
    }

    ColumnDef columnDef()
    {
        ColumnDef c;
        c.name = name();
        const Token &t = peek();
        if (t.kind != Tok::Ident)
            fail();
        c.typeWord = t.text.toString();
        next();
        if (acceptKind(Tok::LParen)) {
            const Token &n = peek();
            if (n.kind != Tok::Number)
                fail();
            const Variant &size = lexed_.literals[size_t(n.literal)].value;
            if (size.type() != VarType::Long || size.rawInt() <= 0)
                fail();
            c.typeWord += QLatin1Char('(') + QString::number(size.rawInt()) + QLatin1Char(')');
            next();
            expectKind(Tok::RParen);
        }
        for (;;) {
            if (accept("not")) { expect("null"); c.notNull = true; }
            else if (accept("null")) {}
            else if (accept("primary")) { expect("key"); c.primaryKey = true; }
            else if (accept("unique")) c.unique = true;
            else if (accept("constraint")) {
                name();
                if (accept("primary")) { expect("key"); c.primaryKey = true; }
                else { expect("unique"); c.unique = true; }
            } else break;
        }
        return c;
    }

    TableConstraint tableConstraint()
    {
        TableConstraint c;
        if (accept("primary")) {
            expect("key");
        } else {
            expect("unique");
            c.primaryKey = false;
        }
        expectKind(Tok::LParen);
        do c.columns << name(); while (acceptKind(Tok::Comma));
        expectKind(Tok::RParen);
        return c;
    }

    std::unique_ptr<Select> selectStatement()
    {
        auto s = selectCore();
        for (;;) {
            Select::Compound how;
            if (accept("union"))
                how = accept("all") ? Select::Compound::UnionAll : Select::Compound::Union;
            else if (accept("except"))
                how = Select::Compound::Except;
            else
                break;
            std::unique_ptr<Select> u;
            if (peek().kind == Tok::LParen && peek(1).is("select")) {
                next();
                u = selectCore();
                expectKind(Tok::RParen);
            } else {
                u = selectCore();
            }
            s->unions.emplace_back(how, std::move(u));
        }
        if (accept("order")) {
            expect("by");
            do {
                OrderItem o;
                o.expr = expr();
                if (accept("desc")) o.desc = true; else accept("asc");
                s->orderBy.push_back(std::move(o));
            } while (acceptKind(Tok::Comma));
        }
        return s;
    }

    std::unique_ptr<Select> selectCore()
    {
        expect("select");
        auto s = std::make_unique<Select>();
        if (accept("distinct")) s->distinct = true;
        else if (accept("distinctrow")) s->distinctRow = true;
        else accept("all");
        if (accept("top")) {
            const Token &t = peek();
            if (t.kind != Tok::Number)
                fail();
            s->top = t.literal;
            next();
            if (at("percent"))
                fail();
        }
        do {
            SelectItem item;
            if (peek().isOp("*")) {
                next();
                item.expr = std::make_unique<Expr>();
                item.expr->kind = Expr::Star;
            } else {
                item.expr = expr();
                item.alias = optionalAlias();
            }
            s->items.push_back(std::move(item));
        } while (acceptKind(Tok::Comma));
        if (accept("into"))
            s->into = name();
        if (accept("from")) {
            do s->from.push_back(fromItem()); while (acceptKind(Tok::Comma));
        }
        if (accept("where"))
            s->where = expr();
        if (accept("group")) {
            expect("by");
            do s->groupBy.push_back(expr()); while (acceptKind(Tok::Comma));
        }
        if (accept("having"))
            s->having = expr();
        return s;
    }

    std::unique_ptr<FromItem> fromPrimary()
    {
        auto f = std::make_unique<FromItem>();
        if (acceptKind(Tok::LParen)) {
            if (at("select")) {
                f->kind = FromItem::Derived;
                f->derived = selectStatement();
                expectKind(Tok::RParen);
                f->alias = optionalAlias();
                if (f->alias.isEmpty())
                    fail();
                return f;
            }
            auto inner = fromItem();
            expectKind(Tok::RParen);
            return inner;
        }
        f->table = name();
        f->alias = optionalAlias();
        return f;
    }

    std::unique_ptr<FromItem> fromItem()
    {
        auto left = fromPrimary();
        for (;;) {
            QString kind;
            if (accept("inner")) kind = QStringLiteral("inner");
            else if (accept("left")) kind = QStringLiteral("left");
            else if (accept("right")) kind = QStringLiteral("right");
            else if (at("join")) kind = QStringLiteral("inner");
            else break;
            accept("outer");
            expect("join");
            auto j = std::make_unique<FromItem>();
            j->kind = FromItem::Join;
            j->joinKind = kind;
            j->left = std::move(left);
            j->right = fromPrimary();
            expect("on");
            j->on = expr();
            left = std::move(j);
        }
        return left;
    }

    // ---- expressions, lowest precedence first

    ExprPtr binary(const QString &op, ExprPtr a, ExprPtr b)
    {
        auto e = std::make_unique<Expr>();
        e->kind = Expr::Binary;
        e->name = op;
        e->args.push_back(std::move(a));
        e->args.push_back(std::move(b));
        return e;
    }

    ExprPtr expr()
    {
        const bool was = inExpr_;
        inExpr_ = true;
        ExprPtr e = impExpr();
        inExpr_ = was;
        return e;
    }

    ExprPtr impExpr()
    {
        ExprPtr e = eqvExpr();
        while (accept("imp"))
            e = binary(QStringLiteral("imp"), std::move(e), eqvExpr());
        return e;
    }
    ExprPtr eqvExpr()
    {
        ExprPtr e = xorExpr();
        while (accept("eqv"))
            e = binary(QStringLiteral("eqv"), std::move(e), xorExpr());
        return e;
    }
    ExprPtr xorExpr()
    {
        ExprPtr e = orExpr();
        while (accept("xor"))
            e = binary(QStringLiteral("xor"), std::move(e), orExpr());
        return e;
    }
    ExprPtr orExpr()
    {
        ExprPtr e = andExpr();
        while (accept("or"))
            e = binary(QStringLiteral("or"), std::move(e), andExpr());
        return e;
    }
    ExprPtr andExpr()
    {
        ExprPtr e = notExpr();
        while (accept("and"))
            e = binary(QStringLiteral("and"), std::move(e), notExpr());
        return e;
    }
    ExprPtr notExpr()
    {
        if (at("not") && !peek(1).is("exists")) {
            next();
            auto e = std::make_unique<Expr>();
            e->kind = Expr::Unary;
            e->name = QStringLiteral("not");
            e->args.push_back(notExpr());
            return e;
        }
        return comparison();
    }

    ExprPtr comparison()
    {
        ExprPtr e = concat();
        for (;;) {
            const Token &t = peek();
            if (t.kind == Tok::Op && (t.text == u"=" || t.text == u"<>" || t.text == u"!=" || t.text == u"<"
                                      || t.text == u">" || t.text == u"<=" || t.text == u">=")) {
                QString op = t.text == u"!=" ? QStringLiteral("<>") : t.text.toString();
                next();
                e = binary(op, std::move(e), concat());
                continue;
            }
            bool neg = false;
            size_t save = i_;
            if (accept("not"))
                neg = true;
            if (accept("like")) {
                auto l = std::make_unique<Expr>();
                l->kind = Expr::Like;
                l->negated = neg;
                l->args.push_back(std::move(e));
                l->args.push_back(concat());
                e = std::move(l);
                continue;
            }
            if (accept("between")) {
                auto b = std::make_unique<Expr>();
                b->kind = Expr::Between;
                b->negated = neg;
                b->args.push_back(std::move(e));
                b->args.push_back(concat());
                expect("and");
                b->args.push_back(concat());
                e = std::move(b);
                continue;
            }
            if (accept("in")) {
                expectKind(Tok::LParen);
                auto in = std::make_unique<Expr>();
                in->negated = neg;
                in->args.push_back(std::move(e));
                if (at("select")) {
                    in->kind = Expr::InSelect;
                    in->select = selectStatement();
                } else {
                    in->kind = Expr::InList;
                    do in->args.push_back(expr()); while (acceptKind(Tok::Comma));
                }
                expectKind(Tok::RParen);
                e = std::move(in);
                continue;
            }
            if (!neg && accept("is")) {
                auto n = std::make_unique<Expr>();
                n->kind = Expr::IsNull;
                n->negated = accept("not");
                expect("null");
                n->args.push_back(std::move(e));
                e = std::move(n);
                continue;
            }
            i_ = save;
            return e;
        }
    }

    ExprPtr concat()
    {
        ExprPtr e = additive();
        while (peek().isOp("&")) {
            next();
            e = binary(QStringLiteral("&"), std::move(e), additive());
        }
        return e;
    }
    ExprPtr additive()
    {
        ExprPtr e = modulo();
        while (peek().isOp("+") || peek().isOp("-")) {
            const QString op = next().text.toString();
            e = binary(op, std::move(e), modulo());
        }
        return e;
    }
    ExprPtr modulo()
    {
        ExprPtr e = intDiv();
        while (accept("mod"))
            e = binary(QStringLiteral("mod"), std::move(e), intDiv());
        return e;
    }
    ExprPtr intDiv()
    {
        ExprPtr e = multiplicative();
        while (peek().isOp("\\")) {
            next();
            e = binary(QStringLiteral("\\"), std::move(e), multiplicative());
        }
        return e;
    }
    ExprPtr multiplicative()
    {
        ExprPtr e = unary();
        while (peek().isOp("*") || peek().isOp("/")) {
            const QString op = next().text.toString();
            e = binary(op, std::move(e), unary());
        }
        return e;
    }
    ExprPtr unary()
    {
        if (peek().isOp("-") || peek().isOp("+")) {
            const QString op = next().text.toString();
            auto e = std::make_unique<Expr>();
            e->kind = Expr::Unary;
            e->name = op;
            e->args.push_back(unary());
            return e;
        }
        return power();
    }
    ExprPtr power()
    {
        ExprPtr e = primary();
        while (peek().isOp("^")) {
            next();
            e = binary(QStringLiteral("^"), std::move(e), primary());
        }
        return e;
    }

    ExprPtr primary()
    {
        const Token &t = peek();
        auto e = std::make_unique<Expr>();
        switch (t.kind) {
        case Tok::Number: case Tok::String: case Tok::Date: case Tok::DateShaped:
            e->kind = Expr::Literal;
            e->literal = t.literal;
            next();
            return e;
        case Tok::LParen:
            next();
            if (at("select")) {
                e->kind = Expr::Subquery;
                e->select = selectStatement();
                expectKind(Tok::RParen);
                return e;
            }
            e = expr();
            expectKind(Tok::RParen);
            return e;
        case Tok::Ident:
            break;
        default:
            fail();
        }
        if (!t.bracketed) {
            if (accept("null")) { e->kind = Expr::Null; return e; }
            if (accept("true")) { e->kind = Expr::True; return e; }
            if (accept("false")) { e->kind = Expr::False; return e; }
            if (at("exists") || (at("not") && peek(1).is("exists"))) {
                e->negated = accept("not");
                next();
                expectKind(Tok::LParen);
                e->kind = Expr::Exists;
                e->select = selectStatement();
                expectKind(Tok::RParen);
                return e;
            }
            // Left( and Right( are functions, not joins
            if (reserved(t) && !((t.is("left") || t.is("right")) && peek(1).kind == Tok::LParen))
                fail();
        }
        const QString first = t.text.toString();
        next();
        if (!t.bracketed && peek().kind == Tok::LParen) {
            next();
            e->kind = Expr::Func;
            e->name = first.toLower();
            if (peek().isOp("*")) {
                next();
                auto star = std::make_unique<Expr>();
                star->kind = Expr::Star;
                e->args.push_back(std::move(star));
            } else if (peek().kind != Tok::RParen) {
                do e->args.push_back(expr()); while (acceptKind(Tok::Comma));
            }
            expectKind(Tok::RParen);
            return e;
        }
        e->kind = Expr::Column;
        e->name = first;
        if (peek().kind == Tok::Dot) {
            next();
            if (peek().isOp("*")) {
                next();
                e->kind = Expr::Star;
                e->qualifier = first;
                e->name.clear();
                return e;
            }
            e->qualifier = first;
            e->name = name();
        }
        return e;
    }
};

} // namespace

Statement parse(const Lexed &lexed, const QString &sql)
{
    return Parser(lexed, sql).statement();
}

} // namespace platform::db::jetsql
