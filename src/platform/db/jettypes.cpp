#include "jettypes.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace platform::db {

bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    const char16_t *x = a.utf16(), *y = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t c = x[i], d = y[i];
        if (c == d)
            continue;
        if (c >= 128 || d >= 128)
            return QtPrivate::compareStrings(a, b, Qt::CaseInsensitive) == 0;
        const char16_t lc = c | 0x20;
        if (lc != (d | 0x20) || lc < u'a' || lc > u'z')
            return false;
    }
    return true;
}

const ColumnInfo *TableInfo::column(const QString &n) const
{
    for (const ColumnInfo &c : columns)
        if (sameName(c.name, n))
            return &c;
    return nullptr;
}

namespace {

struct TypeWord {
    const char *word;
    JetType type;
    const char *affinity;
    bool counter;
};

const TypeWord kWords[] = {
    {"varchar", JetType::Text, "TEXT", false},    {"text", JetType::Text, "TEXT", false},
    {"char", JetType::Text, "TEXT", false},       {"memo", JetType::Memo, "TEXT", false},
    {"longchar", JetType::Memo, "TEXT", false},   {"longtext", JetType::Memo, "TEXT", false},
    {"currency", JetType::Currency, "REAL", false}, {"money", JetType::Currency, "REAL", false},
    {"byte", JetType::Byte, "INT", false},        {"tinyint", JetType::Byte, "INT", false},
    {"integer", JetType::Long, "INT", false},     {"int", JetType::Long, "INT", false},
    {"long", JetType::Long, "INT", false},        {"short", JetType::Integer, "INT", false},
    {"smallint", JetType::Integer, "INT", false}, {"counter", JetType::Long, "INT", true},
    {"autoincrement", JetType::Long, "INT", true}, {"single", JetType::Single, "REAL", false},
    {"real", JetType::Single, "REAL", false},     {"double", JetType::Double, "REAL", false},
    {"float", JetType::Double, "REAL", false},    {"datetime", JetType::Date, "REAL", false},
    {"date", JetType::Date, "REAL", false},       {"bit", JetType::Boolean, "INT", false},
    {"yesno", JetType::Boolean, "INT", false},    {"logical", JetType::Boolean, "INT", false},
    {"longbinary", JetType::LongBinary, "BLOB", false},
};

// The parts of a declared type: the type word (in double quotes or not), a size in
// parentheses and SQLite's affinity word, blanks between them allowed. Read by hand:
// every column of every table read goes through here.
struct DeclaredParts {
    QStringView word, size;
};

bool blank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r'; }
bool asciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool asciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Whether a run of ASCII letters is one of the lower-case words, without regard to case.
// The run is lowered by hand into a short buffer: Qt's general case-insensitive compare
// was most of the cost of reading a declared type.
template <typename Word, std::size_t N, typename Text>
const Word *findLowered(QStringView run, const Word (&words)[N], Text text)
{
    char lowered[16];
    if (run.size() >= qsizetype(sizeof lowered))
        return nullptr;
    for (qsizetype i = 0; i < run.size(); ++i)
        lowered[i] = char(run[i].unicode() | 0x20);
    lowered[run.size()] = 0;
    for (const Word &w : words)
        if (text(w)[0] == lowered[0] && std::strcmp(text(w), lowered) == 0)
            return &w;
    return nullptr;
}

// A run of ASCII digits as QString::toInt reads it: 0 when it does not fit an int.
int digitsValue(QStringView digits)
{
    long long v = 0;
    for (QChar d : digits) {
        v = v * 10 + (d.unicode() - u'0');
        if (v > std::numeric_limits<int>::max())
            return 0;
    }
    return int(v);
}

template <std::size_t N>
bool isOneOf(QStringView run, const char *const (&words)[N])
{
    return findLowered(run, words, [](const char *w) { return w; }) != nullptr;
}

std::optional<DeclaredParts> splitDeclared(QStringView s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto skipBlanks = [&] {
        while (i < n && blank(s[i]))
            ++i;
    };
    auto run = [&](bool (*accept)(QChar)) {
        const qsizetype from = i;
        while (i < n && accept(s[i]))
            ++i;
        return s.mid(from, i - from);
    };
    DeclaredParts p;
    skipBlanks();
    if (i < n && s[i] == u'"')
        ++i;
    p.word = run(asciiLetter);
    if (p.word.isEmpty())
        return std::nullopt;
    if (i < n && s[i] == u'"')
        ++i;
    skipBlanks();
    if (i < n && s[i] == u'(') {
        ++i;
        skipBlanks();
        p.size = run(asciiDigit);
        skipBlanks();
        if (p.size.isEmpty() || i >= n || s[i] != u')')
            return std::nullopt;
        ++i;
    }
    skipBlanks();
    const QStringView affinity = run(asciiLetter);
    if (!affinity.isEmpty()) {
        static const char *const kAffinities[] = {"text", "real", "int", "integer", "numeric", "blob"};
        if (!isOneOf(affinity, kAffinities))
            return std::nullopt;
    }
    skipBlanks();
    if (i != n)
        return std::nullopt;
    return p;
}

const TypeWord *findWord(QStringView w)
{
    return findLowered(w, kWords, [](const TypeWord &t) { return t.word; });
}

[[noreturn]] void overflow(const ColumnInfo &c) { throw DbError(jeterr::NumericOverflow, c.name); }

double roundedInRange(double d, double lo, double hi, const ColumnInfo &c)
{
    const double r = roundHalfEven(d, 0);
    if (!(r >= lo && r <= hi))
        overflow(c);
    return r;
}

// A text read as a number the way Jet reads it on store; nullopt when it is none.
std::optional<double> numberFromText(const QString &s)
{
    bool ok = false;
    const double d = parseRegionalNumber(s, &ok);
    if (ok)
        return d;
    const QString t = s.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return -1.0;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return 0.0;
    return std::nullopt;
}

} // namespace

ColumnInfo parseDeclaredType(const QString &declared, bool *ok)
{
    ColumnInfo c;
    c.declared = declared;
    const std::optional<DeclaredParts> p = splitDeclared(declared);
    const TypeWord *w = p ? findWord(p->word) : nullptr;
    if (ok)
        *ok = w != nullptr;
    if (!w)
        return c;
    c.type = w->type;
    c.counter = w->counter;
    if (c.type == JetType::Text)
        c.size = p->size.isEmpty() ? 255 : digitsValue(p->size);
    return c;
}

QString sqliteDeclaredType(const QString &jetTypeWord, bool *ok)
{
    const std::optional<DeclaredParts> p = splitDeclared(jetTypeWord);
    const TypeWord *w = p ? findWord(p->word) : nullptr;
    if (ok)
        *ok = w != nullptr;
    if (!w)
        return {};
    const QString word = p->word.toString();
    // AUTOINCREMENT is one of SQLite's keywords and cannot stand bare in a type name;
    // quoted, it stays the declared type.
    if (w->counter && word.compare(QLatin1String("autoincrement"), Qt::CaseInsensitive) == 0)
        return QLatin1Char('"') + word + QLatin1Char('"');
    // SQLite's type names end with the size ("Varchar(50) TEXT" does not parse); the
    // text words with a size carry their affinity already (CHAR, TEXT).
    if (!p->size.isEmpty() && w->type == JetType::Text)
        return word + QLatin1Char('(') + p->size.toString() + QLatin1Char(')');
    return word + QLatin1Char(' ') + QLatin1String(w->affinity);
}

namespace {
Variant convertValue(const Variant &v, const ColumnInfo &c);
}

Variant convertForColumn(const Variant &v, const ColumnInfo &c)
{
    // A Yes/No field is never Null in Jet: what gives no value is No.
    if (c.type == JetType::Boolean) {
        const Variant r = convertValue(v, c);
        return r.isNull() ? Variant(false) : r;
    }
    return convertValue(v, c);
}

namespace {
Variant convertValue(const Variant &v, const ColumnInfo &c)
{
    if (v.isNull() || v.isEmpty())
        return Variant::null();

    if (c.type == JetType::Text || c.type == JetType::Memo) {
        const QString s = v.type() == VarType::Boolean ? QString::number(v.rawInt()) : v.toString();
        if (c.type == JetType::Text && c.size > 0 && s.size() > c.size)
            throw DbError(jeterr::FieldTooSmall, c.name);
        return Variant(s);
    }
    if (c.type == JetType::LongBinary)
        return v;

    // Numbers, dates and yes/no: an empty or unreadable text stores Null.
    double d = 0;
    if (v.isString()) {
        if (c.type == JetType::Date) {
            bool ok = false;
            d = parseRegionalDate(v.rawString(), &ok);
            if (!ok) {
                const auto n = numberFromText(v.rawString());
                if (!n)
                    return Variant::null();
                d = *n;
            }
        } else {
            const auto n = numberFromText(v.rawString());
            if (!n)
                return Variant::null();
            d = *n;
        }
    } else if (v.type() == VarType::Currency && c.type == JetType::Currency) {
        return v;
    } else {
        d = v.toDouble();
    }

    switch (c.type) {
    case JetType::Boolean: return Variant(d != 0);
    case JetType::Byte: return Variant::byte(uint8_t(roundedInRange(d, 0, 255, c)));
    case JetType::Integer: return Variant::integer(int16_t(roundedInRange(d, -32768, 32767, c)));
    case JetType::Long:
        return Variant::longValue(int32_t(roundedInRange(d, double(std::numeric_limits<int32_t>::min()),
                                                         double(std::numeric_limits<int32_t>::max()), c)));
    case JetType::Currency:
        if (!std::isfinite(d) || std::fabs(d) > 922337203685477.0)
            overflow(c);
        return Variant(Currency::fromDouble(d));
    case JetType::Single:
        if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max()))
            overflow(c);
        return Variant::single(float(d));
    case JetType::Double: return Variant(d);
    case JetType::Date: return Variant::date(d);
    default: return Variant(d);
    }
}
} // namespace

QVariant storageValue(const Variant &v)
{
    switch (v.type()) {
    case VarType::Empty: case VarType::Null: return QVariant();
    case VarType::String: return v.rawString();
    case VarType::Boolean: case VarType::Byte: case VarType::Integer: case VarType::Long: return qlonglong(v.rawInt());
    case VarType::Currency: return Currency::fromRaw(v.rawInt()).toDouble();
    case VarType::Single: case VarType::Double: case VarType::Decimal: case VarType::Date: return v.rawDouble();
    }
    return QVariant();
}

int jetNumberInSqlMessage(const char *message, QString *detail)
{
    if (!message || std::strncmp(message, "jet:", 4) != 0)
        return 0;
    char *end = nullptr;
    const long n = std::strtol(message + 4, &end, 10);
    if (end == message + 4 || *end != ':' || n <= 0 || n > 65535)
        return 0;
    if (detail)
        *detail = QString::fromUtf8(end + 1);
    return int(n);
}

QString jetErrorText(int n)
{
    switch (n) {
    case jeterr::UpdateWithoutEdit: return QStringLiteral("Aktualizace bez předchozího přidání nebo úpravy záznamu.");
    case jeterr::NoCurrentRecord: return QStringLiteral("Žádný aktuální záznam.");
    case jeterr::DuplicateKey: return QStringLiteral("Změny nebyly provedeny, protože by vznikly duplicitní hodnoty v klíči.");
    case jeterr::NotUpdatable: return QStringLiteral("Databázi nebo objekt nelze aktualizovat.");
    case jeterr::NullInKey: return QStringLiteral("Klíč nemůže obsahovat hodnotu Null.");
    case jeterr::TooFewParameters: return QStringLiteral("Příliš málo parametrů (neznámý sloupec).");
    case jeterr::SyntaxError: return QStringLiteral("Chyba syntaxe ve výrazu.");
    case jeterr::MissingInputTable: return QStringLiteral("Vstupní tabulka nebo dotaz nebyly nalezeny.");
    case jeterr::SyntaxErrorInStatement: return QStringLiteral("Chyba syntaxe v příkazu SQL.");
    case jeterr::FieldTooSmall: return QStringLiteral("Pole je příliš malé pro zadaný text.");
    case jeterr::RecordDeleted: return QStringLiteral("Záznam je odstraněn.");
    case jeterr::MissingOutputTable: return QStringLiteral("Výstupní tabulka nebyla nalezena.");
    case jeterr::TableInUse: return QStringLiteral("Tabulku používá jiný uživatel.");
    case jeterr::Locked: return QStringLiteral("Záznam je uzamčen jiným uživatelem.");
    case jeterr::ItemNotFound: return QStringLiteral("Položka nebyla v kolekci nalezena.");
    case jeterr::NotADatabase: return QStringLiteral("Nerozpoznaný formát databáze.");
    case jeterr::DamagedFile:
        return QStringLiteral("Datový soubor je poškozený. Opravte jej údržbou dat: ukončete program, spusťte jej se "
                              "stisknutou klávesou Ctrl a potvrďte opravu databáze; nepomůže-li oprava, obnovte data ze zálohy.");
    case jeterr::NumericOverflow: return QStringLiteral("Přetečení číselného pole.");
    case jeterr::NoSuchTable: return QStringLiteral("Tabulka neexistuje.");
    case jeterr::TypeMismatch: return QStringLiteral("Neslučitelné datové typy ve výrazu.");
    case jeterr::FileInUse: return QStringLiteral("Soubor má otevřený jiný uživatel.");
    case jeterr::TableExists: return QStringLiteral("Tabulka již existuje.");
    case jeterr::FieldExists: return QStringLiteral("Pole již existuje.");
    case jeterr::CannotOpenFile: return QStringLiteral("Soubor nelze otevřít.");
    case jeterr::FileNotFound: return QStringLiteral("Soubor nebyl nalezen.");
    case jeterr::DiskFull: return QStringLiteral("Na disku není dost místa.");
    case jeterr::InvalidArgument: return QStringLiteral("Neplatný argument.");
    case jeterr::NotInTransaction: return QStringLiteral("Potvrzení nebo vrácení transakce bez jejího zahájení.");
    case jeterr::CannotExecuteSelect: return QStringLiteral("Výběrový dotaz nelze spustit.");
    case jeterr::FieldNotUpdatable: return QStringLiteral("Pole nelze aktualizovat.");
    case jeterr::DatabaseExists: return QStringLiteral("Databáze již existuje.");
    case jeterr::RequiredNull: return QStringLiteral("Pole nemůže obsahovat hodnotu Null.");
    case jeterr::ObjectClosed: return QStringLiteral("Objekt je neplatný nebo již není nastaven.");
    case jeterr::DuplicateOutput: return QStringLiteral("Duplicitní cíl výstupu.");
    case jeterr::NotUpdatableQuery: return QStringLiteral("Operace musí používat aktualizovatelný dotaz.");
    case jeterr::AmbiguousField: return QStringLiteral("Zadané pole může odkazovat na více tabulek.");
    case jeterr::UndefinedFunction: return QStringLiteral("Nedefinovaná funkce ve výrazu.");
    case jeterr::FieldDefinition: return QStringLiteral("Chyba syntaxe v definici pole.");
    case jeterr::SubqueryOneField: return QStringLiteral("Poddotaz smí vracet nejvýše jedno pole.");
    case jeterr::UnionColumns: return QStringLiteral("Počet sloupců v dotazech sjednocení nesouhlasí.");
    case jeterr::ValuesCount: return QStringLiteral("Počet hodnot dotazu a cílových polí se liší.");
    case jeterr::UnknownInsertField: return QStringLiteral("Příkaz INSERT INTO obsahuje neznámý název pole.");
    default: return QStringLiteral("Chyba databázového stroje.");
    }
}

DbError::DbError(int number, const QString &detail)
    : VbError(number, detail.isEmpty() ? jetErrorText(number) : jetErrorText(number) + QStringLiteral(" (") + detail + QLatin1Char(')'),
              QStringLiteral("DAO"))
{
}

} // namespace platform::db
