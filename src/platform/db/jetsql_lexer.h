#pragma once

// Tokens of Jet SQL. Literals are lifted out of the token stream into their own list,
// and the tokens without literal values make up the statement's shape, the key of the
// rewrite cache.

#include "platform/core/variant.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace platform::db::jetsql {

enum class Tok : unsigned char {
    End, Ident, Number, String, Date, DateShaped, Op, LParen, RParen, Comma, Dot, Semicolon,
};

struct Token {
    Tok kind = Tok::End;
    bool bracketed = false;  // [name] or `name`
    int literal = -1;        // index into the literal list for Number, String, Date, DateShaped
    int pos = 0;             // offset in the statement, for messages
    QStringView text;        // identifier or operator text (inside the brackets for [name])

    // An unbracketed identifier, without regard to case; `word` is lower case. Inline, so
    // that a literal word's length is known where it is asked.
    bool is(const char *word) const
    {
        if (kind != Tok::Ident || bracketed)
            return false;
        const qsizetype n = qsizetype(__builtin_strlen(word));
        if (text.size() != n)
            return false;
        const char16_t *t = text.utf16();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = t[i];
            if ((c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) != char16_t(word[i]))
                return false;
        }
        return true;
    }
    bool isOp(const char *op) const { return kind == Tok::Op && text == QLatin1String(op); }
};

struct Literal {
    Tok kind = Tok::Number;
    Variant value;    // Long or Double, String, Date (for DateShaped: the date)
    QString text;     // DateShaped: the original text
};

struct Lexed {
    std::vector<Token> tokens;   // ends with Tok::End
    std::vector<Literal> literals;
    QString shape;
    // The last statement read whole, and where each of its tokens (and its end) starts
    // with the length of the shape and the count of literals before it: a reading
    // without tokens goes on from the last token it shares with that one.
    struct Mark {
        int pos = 0, shape = 0, literals = 0;
    };
    QString last;
    std::vector<Mark> marks;  // the first markCount hold
    size_t markCount = 0;
};

// Splits a statement; raises DbError 3075 for an unterminated literal or a bad date.
void lex(const QString &sql, Lexed &out);
// The same without the tokens (left empty): the literals and the shape, all that a
// statement whose shape is known already needs.
void lexShape(const QString &sql, Lexed &out);

} // namespace platform::db::jetsql
