// The exports of a year of issued invoices of five lines each (rates 21, 12 and 0 %, a
// tenth in EUR, half of them of one of 200 known organisations), at 10,000 and at 100,000
// invoices: the Stereo files, the Pohoda data pack, the MRP for Windows and the MRP for
// DOS files, each through the program's export, beside the best simple code doing the
// same work: sqlite3 statements prepared once and stepped, the same rows and fields, the
// same characters checked, plain formatting and one write per invoice. The two sides run
// in turns; the wall and processor times of both are printed with their ratios, and
// whether both sides wrote the same bytes.
#include "exports/mrpDosExport.h"
#include "exports/mrpWinExport.h"
#include "exports/pohodaExport.h"
#include "exports/stereoExport.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/db/dao.h"
#include "platform/db/jetsql.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bare_engine.h"
#include "ratio_reporter.h"
#include <iconv.h>
#include <sqlite3.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <strings.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

int g_invoices = 0;
QString g_file;
QString g_programFolder, g_bareFolder;

// The rows are written by sqlite3 directly into the program's tables, as the program
// stores them (dates as day counts, money to four places, truth as -1 and 0).
void makeFile(const QString &file, int invoices)
{
    {
        NewDataFile data(file);
    }
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    platform::db::registerJetFunctions(db);
    auto exec = [&](const char *sql) {
        char *error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
            std::fprintf(stderr, "%s: %s\n", sql, error);
        sqlite3_free(error);
    };
    exec("begin");
    exec("insert into S_Param (Inter) values (1)");
    exec("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2, Ext3) values ('druhyuctovani', 1, 'PZ', 'U', "
         "'311', '604')");
    exec("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2, Ext3) values ('druhyuctovani', 2, 'PS', 'U', "
         "'311', '602')");
    exec("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext2) values ('dan', 1, '21', '2024')");
    exec("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext2) values ('dan', 2, '12', '2024')");
    exec("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext2) values ('dan', 3, '0', '2024')");
    sqlite3_stmt *org = nullptr, *head = nullptr, *line = nullptr;
    sqlite3_prepare_v2(db, "insert into F_Organ (ICO, Nazev, Stat, EU, Dph, UcProdej, Telefon, EMail, Banka, KodB, "
                           "Ucet) values (?1, ?2, 'ČR', 0, -1, ?3, '555 123', 'a@b.cz', 'KB', '0100', '123456789')",
                       -1, &org, nullptr);
    for (int o = 0; o < 200; ++o) {
        const std::string ico = std::to_string(20000000 + o), name = "Odběratel " + std::to_string(o);
        sqlite3_bind_text(org, 1, ico.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(org, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        if (o % 2)
            sqlite3_bind_text(org, 3, "PZ", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(org, 3);
        sqlite3_step(org);
        sqlite3_reset(org);
    }
    sqlite3_prepare_v2(db,
                       "insert into F_VyfA (Inter, Rok, Faktura, Smer, DruhFa, TypFa, ICO, DIC, Nazev, Ulice, Mesto, "
                       "PSC, Stat, DVystav, DDan, DSplat, KS, VS, Ucet, KodB, Pozn, Mena, Kurz, Kc, KcDan, ZalohaKc, "
                       "Zaplaceno) values (?1, 2026, ?2, 'V', 'F', ?3, ?4, ?5, ?6, ?7, 'Brno', '60200', 'ČR', ?8, ?8, "
                       "?9, '0308', ?2, '123456789', '0100', 'Dodávka zboží', ?10, ?11, ?12, 66.3, 0, ?13)",
                       -1, &head, nullptr);
    sqlite3_prepare_v2(db, "insert into F_VyfB (Inter, Radek, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, ProcDane, Kc, KcDan) "
                           "values (?1, ?2, ?3, 1, 'ks', ?4, ?4, ?5, ?4, ?6)", -1, &line, nullptr);
    const QDate start(2026, 1, 1);
    const double kc = 5 * 100.5 + 2 * 21.1 + 2 * 12.06;
    for (int i = 1; i <= invoices; ++i) {
        const bool eur = i % 10 == 0;
        const QDate issued = start.addDays(i % 365);
        char number[16];
        std::snprintf(number, sizeof number, "26%05d", i);
        const std::string dic = "CZ" + std::to_string(20000000 + i % 200);
        const std::string name = "Odběratel " + std::to_string(i % 200) + " s.r.o.";
        const std::string street = "Dlouhá " + std::to_string(i % 200);
        sqlite3_bind_int(head, 1, i);
        sqlite3_bind_text(head, 2, number, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(head, 3, i % 3 ? "Z" : "S", -1, SQLITE_STATIC);
        if (i % 2)
            sqlite3_bind_text(head, 4, std::to_string(20000000 + i % 200).c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(head, 4);
        sqlite3_bind_text(head, 5, dic.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(head, 6, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(head, 7, street.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(head, 8, platform::oleDateFromDate(issued));
        sqlite3_bind_double(head, 9, platform::oleDateFromDate(issued.addDays(14)));
        sqlite3_bind_text(head, 10, eur ? "EUR" : "Kč", -1, SQLITE_STATIC);
        sqlite3_bind_double(head, 11, eur ? double(25.1f) : 1);
        sqlite3_bind_double(head, 12, kc);
        sqlite3_bind_double(head, 13, i % 4 ? kc : 0);
        if (sqlite3_step(head) != SQLITE_DONE)
            std::fprintf(stderr, "invoice %d: %s\n", i, sqlite3_errmsg(db));
        sqlite3_reset(head);
        const struct { double rate, price, vat; } lines[] = {
            {21, 100.5, 21.1}, {21, 100.5, 21.1}, {12, 100.5, 12.06}, {12, 100.5, 12.06}, {0, 100.5, 0}};
        int radek = 1;
        for (const auto &l : lines) {
            const std::string text = "Položka " + std::to_string(radek);
            sqlite3_bind_int(line, 1, i);
            sqlite3_bind_int(line, 2, radek++);
            sqlite3_bind_text(line, 3, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(line, 4, l.price);
            sqlite3_bind_double(line, 5, l.rate);
            sqlite3_bind_double(line, 6, l.vat);
            sqlite3_step(line);
            sqlite3_reset(line);
        }
    }
    for (sqlite3_stmt *st : {org, head, line})
        sqlite3_finalize(st);
    exec("commit");
    sqlite3_close(db);
}

// ---- the program's side ------------------------------------------------------------

const QDate kFrom(2026, 1, 1), kTo(2026, 12, 31);
const QStringList kKinds = {QStringLiteral("F"), QStringLiteral("D")};

// The period and kinds of every run.
template <class Options>
Options period()
{
    Options o;
    o.from = kFrom;
    o.to = kTo;
    o.kindCodes = kKinds;
    return o;
}
bool wroteAll(const exportCommon::Result &r)
{
    return r.error.isEmpty() && r.invoices == g_invoices && r.changedCharacters == 0;
}

bool programStereo()
{
    auto o = period<stereoExport::Options>();
    o.issued = true;
    o.folder = g_programFolder;
    o.presets[6] = QStringLiteral("PZ");
    o.presets[9] = QStringLiteral("PS");
    return wroteAll(stereoExport::run(o));
}

bool programPohoda()
{
    auto o = period<pohodaExport::Options>();
    o.direction = QStringLiteral("V");
    o.file = g_programFolder + QStringLiteral("pohoda.xml");
    o.today = QDate(2026, 12, 16);
    o.application = QStringLiteral("Tarvolin");
    return wroteAll(pohodaExport::run(o));
}

bool programMrpWin()
{
    auto o = period<mrpWinExport::Options>();
    o.direction = QStringLiteral("V");
    o.folder = g_programFolder;
    return wroteAll(mrpWinExport::run(o));
}

bool programMrpDos()
{
    auto o = period<mrpDosExport::Options>();
    o.folder = g_programFolder;
    return wroteAll(mrpDosExport::run(o));
}

// ---- the bare side -------------------------------------------------------------------

// The bytes of UTF-8 text in an 8-bit code page, "?" for what it lacks.
struct CodePage {
    explicit CodePage(const char *name) : cd(iconv_open(name, "UTF-8")) {}
    ~CodePage() { iconv_close(cd); }
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;
    iconv_t cd;
    void append(std::string &out, const std::string &s) { append(out, s.data(), s.size()); }
    void append(std::string &out, const char *s, size_t n)
    {
        bool ascii = true;
        for (size_t i = 0; i < n; ++i)
            ascii &= (unsigned char)s[i] < 0x80;
        if (ascii) {
            out.append(s, n);
            return;
        }
        char buf[1024];
        char *in = const_cast<char *>(s);
        while (n) {
            char *o = buf;
            size_t left = sizeof buf;
            if (iconv(cd, &in, &n, &o, &left) == size_t(-1) && errno == EILSEQ) {
                out.append(buf, o - buf);
                out += '?';
                // Skip the one UTF-8 character.
                size_t k = 1;
                while (k < n && ((unsigned char)in[k] & 0xC0) == 0x80)
                    ++k;
                in += k;
                n -= k;
                continue;
            }
            out.append(buf, o - buf);
        }
    }
};
struct Cp1250 : CodePage {
    Cp1250() : CodePage("WINDOWS-1250") {}
};

struct Text {
    const char *s = nullptr;
    int n = 0;
    bool null = true;
};
Text text(sqlite3_stmt *st, int c)
{
    Text t;
    if (sqlite3_column_type(st, c) == SQLITE_NULL)
        return t;
    t.s = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
    t.n = sqlite3_column_bytes(st, c);
    t.null = false;
    return t;
}

// A text column as a field of the MRP files: no tab, line break or other control character.
std::string fieldText(sqlite3_stmt *st, int c)
{
    const Text t = text(st, c);
    std::string v(t.s ? t.s : "", size_t(t.n));
    for (char &ch : v)
        if (uchar(ch) < 0x20 || ch == 0x7F)
            ch = ' ';
    return v;
}

// A date column (a Jet day count) in `format`, given day, month and year, or year, month
// and day where `yearFirst`; empty for Null.
std::string dayText(sqlite3_stmt *st, int c, const char *format, bool yearFirst = false)
{
    if (sqlite3_column_type(st, c) == SQLITE_NULL)
        return {};
    const QDate d = QDate(1899, 12, 30).addDays(int64_t(std::floor(sqlite3_column_double(st, c))));
    char b[16];
    if (yearFirst)
        std::snprintf(b, sizeof b, format, d.year(), d.month(), d.day());
    else
        std::snprintf(b, sizeof b, format, d.day(), d.month(), d.year());
    return b;
}
std::string day(sqlite3_stmt *st, int c) { return dayText(st, c, "%d.%d.%d"); }
std::string isoDay(sqlite3_stmt *st, int c) { return dayText(st, c, "%04d-%02d-%02d", true); }
std::string dotDay(sqlite3_stmt *st, int c) { return dayText(st, c, "%02d.%02d.%04d"); }

// The heads' statement over the run's year: issued from 1.1.2026 to before 1.1.2027.
void bindYear(sqlite3_stmt *heads)
{
    sqlite3_bind_double(heads, 1, platform::oleDateFromDate(QDate(2026, 1, 1)));
    sqlite3_bind_double(heads, 2, platform::oleDateFromDate(QDate(2027, 1, 1)));
}

// Each line of the invoice `inter`, the lines' statement left ready for the next.
template <class F>
void eachLine(sqlite3_stmt *lines, int64_t inter, F &&row)
{
    sqlite3_bind_int64(lines, 1, inter);
    while (sqlite3_step(lines) == SQLITE_ROW)
        row();
    sqlite3_reset(lines);
}

class Line {
public:
    explicit Line(Cp1250 &cp) : cp_(cp) {}
    std::string s;
    bool first = true;
    void sep()
    {
        if (!first)
            s += ';';
        first = false;
    }
    // A text value: ";" to ",", line breaks out.
    void txt(const Text &t) { txt(t.s, t.n); }
    void txt(const char *p, int n)
    {
        sep();
        const size_t at = s.size();
        if (p)
            cp_.append(s, p, size_t(n));
        // No control character but the line's end; the separator out of the text.
        for (size_t i = at; i < s.size(); ++i)
            if (s[i] == ';')
                s[i] = ',';
            else if ((uchar(s[i]) < 0x20 && s[i] != '\r' && s[i] != '\n') || s[i] == 0x7F)
                s[i] = ' ';
        s.erase(std::remove_if(s.begin() + long(at), s.end(), [](char c) { return c == '\r' || c == '\n'; }),
                s.end());
    }
    void lit(const char *p) { sep(); s += p; }
    void lit(const std::string &p) { sep(); s += p; }
    void empty(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            sep();
    }

private:
    Cp1250 &cp_;
};

std::string g15(double v, int digits = 15)
{
    char b[40];
    std::snprintf(b, sizeof b, "%.*g", digits, v);
    for (char *p = b; *p; ++p)
        if (*p == '.')
            *p = ',';
    return b;
}
int64_t toRaw(double v) { return int64_t(std::llround(v * 10000.0)); }
// Half to even, as the stored values' four places are.
int64_t mulRaw(int64_t a, int64_t b)
{
    __int128 p = (__int128)a * b;
    __int128 q = p / 10000, r = p % 10000;
    if (r < 0) { r += 10000; q -= 1; }
    if (r * 2 > 10000 || (r * 2 == 10000 && (q % 2 != 0)))
        q += 1;
    return int64_t(q);
}
std::string money(int64_t raw)
{
    char b[40];
    const bool neg = raw < 0;
    const uint64_t a = neg ? uint64_t(-raw) : uint64_t(raw);
    int n = std::snprintf(b, sizeof b, "%s%llu", neg ? "-" : "", (unsigned long long)(a / 10000));
    uint64_t f = a % 10000;
    if (f) {
        char d[8];
        std::snprintf(d, sizeof d, ",%04llu", (unsigned long long)f);
        int len = 5;
        while (d[len - 1] == '0')
            --len;
        d[len] = 0;
        std::strcpy(b + n, d);
    }
    return b;
}

void bareStereo(sqlite3 *db, const std::string &folder)
{
    Cp1250 cp;
    sqlite3_stmt *heads = nullptr, *lines = nullptr, *org = nullptr, *kinds = nullptr, *rates = nullptr;
    sqlite3_prepare_v2(db,
                       "select Inter, Faktura, TypFa, DruhUctovani, ICO, DIC, Nazev, Jmeno, Ulice, PSC, Mesto, Stat, "
                       "NazevP, JmenoP, UliceP, PSCP, MestoP, StatP, DVystav, DDan, DSplat, KS, SS, PredUcet, Ucet, "
                       "KodB, Smlouva, ZpDopravy, Pozn, Mena, Kurz, Kc, KcDan, ZalohaKc, Zaplaceno, DruhFa from F_VyfA "
                       "where Faktura<>'' and Smer='V' and DVystav>=?1 and DVystav<?2 and DruhFa in ('F', 'D') "
                       "order by Faktura",
                       -1, &heads, nullptr);
    sqlite3_prepare_v2(db, "select Radek, Pozn, Mnozstvi, MJ, KcSleva, ProcDane, Kc, KcDan from F_VyfB where Inter=?1 "
                           "order by Radek", -1, &lines, nullptr);
    sqlite3_prepare_v2(db, "select UcProdej, UcProdejSluzeb, Stat, EU, Dph from F_Organ where ICO=?1", -1, &org,
                       nullptr);
    sqlite3_prepare_v2(db, "select Hodnota, Ext1, Ext2, Ext3 from S_CisB where Ciselnik='druhyuctovani'", -1, &kinds,
                       nullptr);
    sqlite3_prepare_v2(db, "select Hodnota, Ext2 from S_CisB where Ciselnik='dan' order by Tridit", -1, &rates,
                       nullptr);
    struct Kind { std::string value, vat, debit, credit; };
    std::vector<Kind> kindRows;
    while (sqlite3_step(kinds) == SQLITE_ROW) {
        auto col = [&](int c) { const Text t = text(kinds, c); return std::string(t.s ? t.s : "", size_t(t.n)); };
        kindRows.push_back({col(0), col(1), col(2), col(3)});
    }
    std::vector<std::pair<std::string, double>> rateRows;
    while (sqlite3_step(rates) == SQLITE_ROW)
        rateRows.push_back({reinterpret_cast<const char *>(sqlite3_column_text(rates, 0)), sqlite3_column_double(rates, 1)});
    auto findKind = [&](const std::string &code) -> const Kind * {
        for (const Kind &k : kindRows)
            if (!code.empty() && strcasecmp(k.value.c_str(), code.c_str()) == 0)
                return &k;
        return nullptr;
    };
    const QString headerHead = stereoExport::issuedHeadHeader().join(QLatin1Char(';'));
    const QString headerLines = stereoExport::issuedLinesHeader().join(QLatin1Char(';'));
    FILE *fh = std::fopen((folder + "vfstereo.csv").c_str(), "wb");
    FILE *fl = std::fopen((folder + "vfradkystereo.csv").c_str(), "wb");
    std::string h;
    cp.append(h, headerHead.toUtf8().constData(), size_t(headerHead.toUtf8().size()));
    h += "\r\n";
    std::fwrite(h.data(), 1, h.size(), fh);
    h.clear();
    cp.append(h, headerLines.toUtf8().constData(), size_t(headerLines.toUtf8().size()));
    h += "\r\n";
    std::fwrite(h.data(), 1, h.size(), fl);
    bindYear(heads);
    struct L { int radek; std::string pozn; double qty; std::string mj; double price; double rate; int64_t kc, vat; };
    std::vector<L> ls;
    auto str = [](sqlite3_stmt *st, int c) {
        const Text t = text(st, c);
        return std::string(t.s ? t.s : "", size_t(t.n));
    };
    while (sqlite3_step(heads) == SQLITE_ROW) {
        const int64_t inter = sqlite3_column_int64(heads, 0);
        const Text faktura = text(heads, 1), typFa = text(heads, 2), ico = text(heads, 4), mena = text(heads, 29);
        const double kurz = sqlite3_column_double(heads, 30);
        const int64_t kurzRaw = toRaw(kurz);
        const int64_t kc = toRaw(sqlite3_column_double(heads, 31)), kcDan = toRaw(sqlite3_column_double(heads, 32));
        const int64_t zaloha = toRaw(sqlite3_column_double(heads, 33)), paid = toRaw(sqlite3_column_double(heads, 34));
        const std::string druhFa = text(heads, 35).s;
        ls.clear();
        eachLine(lines, inter, [&] {
            ls.push_back({sqlite3_column_int(lines, 0), str(lines, 1), sqlite3_column_double(lines, 2), str(lines, 3),
                          sqlite3_column_double(lines, 4), sqlite3_column_double(lines, 5),
                          toRaw(sqlite3_column_double(lines, 6)), toRaw(sqlite3_column_double(lines, 7))});
        });
        std::string kindCode, vatType = "U", debit, credit;
        bool orgExists = false, vatPayer = false;
        const bool goods = typFa.s && std::strcmp(typFa.s, "Z") == 0;
        if (!ico.null) {
            sqlite3_bind_text(org, 1, ico.s, ico.n, SQLITE_TRANSIENT);
            if (sqlite3_step(org) == SQLITE_ROW) {
                orgExists = true;
                vatPayer = sqlite3_column_int(org, 4) != 0;
                const Text code = text(org, goods ? 0 : 1);
                std::string c(code.s ? code.s : "", size_t(code.n));
                if (const Kind *k = findKind(c)) {
                    kindCode = k->value;
                    vatType = k->vat, debit = k->debit, credit = k->credit;
                } else {
                    kindCode = goods ? "PZ" : "PS";  // the domestic presets of the run
                    if (const Kind *p = findKind(kindCode))
                        vatType = p->vat, debit = p->debit, credit = p->credit;
                }
            }
            sqlite3_reset(org);
        }
        const bool home = !mena.null && std::strcmp(mena.s, "Kč") == 0;
        if (!orgExists)
            kindCode = std::string("P") + (typFa.s && std::strcmp(typFa.s, "S") == 0 ? "S" : "Z") + (home ? "" : "Z");
        int64_t bb = 0, bv = 0, rb = 0, rv = 0, zb = 0;
        std::string basic, reduced;
        int count = 0;
        for (const L &l : ls) {
            if (l.rate > 15) bb += l.kc, bv += l.vat;
            else if (l.rate > 0) rb += l.kc, rv += l.vat;
            else zb += l.kc;
            if (basic.empty() && l.rate > 17) basic = g15(l.rate, 7);
            if (reduced.empty() && l.rate > 0 && l.rate <= 17) reduced = g15(l.rate, 7);
            count += l.kc > 0;
        }
        const std::string cnt = std::to_string(count);
        auto tr = [&](int64_t v) { return money(mulRaw(v, kurzRaw)); };
        Line r(cp);
        std::string vf = "vf" + std::string(faktura.s);
        r.txt(vf.c_str(), int(vf.size())); r.lit("VF"); r.empty(); r.txt(vf.c_str(), int(vf.size())); r.txt(faktura);
        r.txt(text(heads, 21)); r.lit("F"); r.lit(day(heads, 20)); r.txt(text(heads, 28));
        r.txt(kindCode.c_str(), int(kindCode.size()));
        r.lit(money(kc)); r.lit(money(zaloha)); r.lit(tr(kc)); r.lit(tr(zaloha)); r.txt(mena); r.lit(g15(kurz, 7));
        r.lit("1"); r.txt(vatType.c_str(), int(vatType.size())); r.lit(day(heads, 19)); r.lit("PRAVDA");
        auto bands = [&] { r.lit(tr(bb)); r.lit(tr(bv)); r.lit(tr(rb)); r.lit(tr(rv)); r.lit(tr(zb)); };
        bands();
        r.empty(3); r.txt(text(heads, 26)); r.lit("B"); r.txt(text(heads, 27)); r.lit("0");
        r.lit("NEPRAVDA"); r.lit("A"); r.lit("NEPRAVDA"); r.lit(cnt);
        const Text pred = text(heads, 23), ucet = text(heads, 24);
        std::string bank = pred.n ? std::string(pred.s) + "-" + (ucet.s ? ucet.s : "") : std::string(ucet.s ? ucet.s : "");
        r.txt(bank.c_str(), int(bank.size())); r.txt(text(heads, 25)); r.txt(text(heads, 22));
        r.txt(text(heads, 6)); r.txt(text(heads, 6)); r.empty(); r.txt(text(heads, 7)); r.txt(text(heads, 8));
        r.txt(text(heads, 9)); r.txt(text(heads, 10)); r.txt(text(heads, 11)); r.txt(ico); r.txt(text(heads, 5));
        r.empty(); r.txt(text(heads, 12)); r.txt(text(heads, 12)); r.empty();
        for (int c = 13; c <= 17; ++c) r.txt(text(heads, c));
        r.lit("NEPRAVDA"); r.txt(text(heads, 28)); r.empty(2);
        r.lit(kc - zaloha - paid == 0 ? "PRAVDA" : "NEPRAVDA"); r.lit("P"); r.lit("N"); r.lit("-2"); r.lit("0");
        r.lit("NEPRAVDA"); r.txt(debit.c_str(), int(debit.size())); r.txt(credit.c_str(), int(credit.size()));
        r.lit("0"); r.empty(3); r.lit("NEPRAVDA"); r.lit(day(heads, 19)); r.lit(day(heads, 18)); r.empty(2);
        r.lit("NEPRAVDA"); r.txt(basic.c_str(), int(basic.size())); r.txt(reduced.c_str(), int(reduced.size()));
        r.empty(18);
        for (int i = 0; i < 5; ++i) r.lit("0");
        r.empty(2); r.lit("NEPRAVDA"); r.empty(3); r.lit("NEPRAVDA"); r.lit("PRAVDA"); r.empty();
        const bool services = typFa.s && std::strcmp(typFa.s, "S") == 0;
        const char *kindName = services ? "Prodej služeb" : "Prodej zboží";
        r.lit(tr(kc)); r.txt(kindName, int(std::strlen(kindName)));
        r.lit(tr(kc)); r.lit(money(kc)); r.txt((basic + "%").c_str(), int(basic.size() + 1));
        r.txt((reduced + "%").c_str(), int(reduced.size() + 1)); r.lit("--"); r.empty(2);
        r.txt("Bankovním převodem", int(std::strlen("Bankovním převodem"))); r.empty(); r.lit(tr(kc - kcDan));
        r.lit("0"); r.empty(); r.lit("Faktura"); r.empty(2); r.txt(text(heads, 6)); r.lit("(" + cnt + ")");
        r.empty(5); r.lit(money(paid)); r.empty(); r.lit(orgExists ? (vatPayer ? "PRAVDA" : "NEPRAVDA") : "");
        r.lit("vf"); r.txt(faktura); r.lit("NEPRAVDA"); r.empty(3);
        bands();
        r.lit("1"); r.lit("0"); r.empty();
        for (int i = 0; i < 5; ++i) r.lit("0");
        r.empty(); r.lit("T"); r.lit("-2");
        r.s += "\r\n";
        std::fwrite(r.s.data(), 1, r.s.size(), fh);
        const std::string proforma = druhFa == "Z" || druhFa == "P" ? "PRAVDA" : "NEPRAVDA";
        std::string out;
        for (const L &l : ls) {
            if (!(l.kc > 0))
                continue;
            Line x(cp);
            x.lit("vf"); x.txt(faktura); x.empty(3); x.txt(l.pozn.c_str(), int(l.pozn.size()));
            if (services) { x.lit("1"); x.txt("", 0); } else { x.lit(g15(l.qty)); x.txt(l.mj.c_str(), int(l.mj.size())); }
            x.lit("1"); x.lit(g15(l.price * double(float(kurz)))); x.lit("NEPRAVDA"); x.empty();
            x.txt(kindCode.c_str(), int(kindCode.size())); x.empty(4); x.lit(tr(l.kc)); x.lit(tr(l.vat));
            x.txt(vatType.c_str(), int(vatType.size())); x.lit("NEPRAVDA"); x.txt(debit.c_str(), int(debit.size()));
            x.txt(credit.c_str(), int(credit.size())); x.lit("NEPRAVDA"); x.lit("NEPRAVDA"); x.empty(4);
            x.lit(g15(l.price)); x.txt(mena); x.lit(g15(kurz, 7)); x.empty(); x.lit(money(l.kc)); x.lit(money(l.vat));
            x.lit(g15(l.rate, 7)); x.empty(2); x.lit("0"); x.lit("0"); x.empty(2);
            x.lit(g15(l.price * double(float(kurz)))); x.lit(tr(l.vat)); x.lit(tr(l.kc)); x.lit(g15(l.price));
            x.lit(money(l.kc)); x.lit(std::to_string(l.radek)); x.empty(2);
            x.lit(l.rate > 15 ? "Z" : l.rate == 0 ? "0" : "S"); x.lit(proforma); x.lit("1"); x.empty(4);
            out += x.s;
            out += "\r\n";
        }
        std::fwrite(out.data(), 1, out.size(), fl);
    }
    std::fclose(fh);
    std::fclose(fl);
    for (sqlite3_stmt *st : {heads, lines, org, kinds, rates})
        sqlite3_finalize(st);
}

// ---- Pohoda ---------------------------------------------------------------------------

// The text cleaned and escaped, in Windows-1250.
void xmlText(Cp1250 &cp, std::string &out, const char *s, int n, int limit = 0)
{
    std::string t;
    for (int i = 0; i < n; ++i) {
        const char c = s[i];
        if (c == '&') t += '+';
        else if (c == '\r' && i + 1 < n && s[i + 1] == '\n') { t += ' '; ++i; }
        else if (c == '\r' || c == '\n') t += ' ';
        else if (uchar(c) < 0x20 && c != '\t') t += ' ';
        else t += c;
    }
    if (limit > 0) {
        // Characters, not bytes.
        int chars = 0;
        size_t at = 0;
        while (at < t.size() && chars < limit) {
            at += ((unsigned char)t[at] & 0x80) == 0 ? 1 : ((unsigned char)t[at] & 0xE0) == 0xC0 ? 2
                : ((unsigned char)t[at] & 0xF0) == 0xE0 ? 3 : 4;
            ++chars;
        }
        t.resize(std::min(at, t.size()));
    }
    std::string e;
    for (char c : t) {
        switch (c) {
        case '<': e += "&lt;"; break;
        case '>': e += "&gt;"; break;
        case '"': e += "&quot;"; break;
        case '\'': e += "&apos;"; break;
        default: e += c;
        }
    }
    cp.append(out, e.data(), e.size());
}


std::string sqlNumber(double v, int digits = 15)
{
    char b[40];
    std::snprintf(b, sizeof b, "%.*g", digits, v);
    return b;
}

void barePohoda(sqlite3 *db, const std::string &file)
{
    Cp1250 cp;
    sqlite3_stmt *heads = nullptr, *lines = nullptr, *firm = nullptr;
    sqlite3_prepare_v2(db,
                       "select Inter, Faktura, Smer, DruhFa, DVystav, DDan, DSplat, VS, KS, Pozn, Nazev, Jmeno, Mesto, "
                       "Ulice, PSC, ICO, DIC, ICOP, DICP, NazevP, JmenoP, UliceP, MestoP, PSCP, StatP, Smlouva, "
                       "FUhrady, Mena, Kurz from F_VyfA where Faktura<>'' and Smer='V' and DVystav>=?1 and DVystav<?2 "
                       "and DruhFa in ('F', 'D') order by Faktura",
                       -1, &heads, nullptr);
    sqlite3_prepare_v2(db, "select Pozn, Mnozstvi, MJ, ProcDane, KcMJ from F_VyfB where Inter=?1 order by Radek", -1,
                       &lines, nullptr);
    sqlite3_prepare_v2(db, "select Ico from F_Majitel1", -1, &firm, nullptr);
    std::string ico;
    if (sqlite3_step(firm) == SQLITE_ROW && sqlite3_column_type(firm, 0) != SQLITE_NULL)
        ico = reinterpret_cast<const char *>(sqlite3_column_text(firm, 0));
    FILE *f = std::fopen(file.c_str(), "wb");
    std::string o = "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n <dat:dataPack id=\"fa20261216\" ico=\"" + ico +
                    "\" application=\"Tarvolin\" version=\"2.0\" note=\"Import\" "
                    "xmlns:dat=\"http://www.stormware.cz/schema/version_2/data.xsd\" "
                    "xmlns:inv=\"http://www.stormware.cz/schema/version_2/invoice.xsd\" "
                    "xmlns:typ=\"http://www.stormware.cz/schema/version_2/type.xsd\">\r\n";
    std::fwrite(o.data(), 1, o.size(), f);
    bindYear(heads);
    auto el = [&](std::string &out, const char *indent, const char *tag, sqlite3_stmt *st, int c, int limit = 0) {
        out += indent;
        out += '<'; out += tag; out += '>';
        const Text t = text(st, c);
        if (!t.null)
            xmlText(cp, out, t.s, t.n, limit);
        out += "</"; out += tag; out += ">\r\n";
    };
    auto lit = [](std::string &out, const char *indent, const char *tag, const std::string &v) {
        out += indent; out += '<'; out += tag; out += '>'; out += v; out += "</"; out += tag; out += ">\r\n";
    };
    while (sqlite3_step(heads) == SQLITE_ROW) {
        std::string x;
        const std::string smer = text(heads, 2).s, faktura = text(heads, 1).s, druh = text(heads, 3).s;
        x += "  <dat:dataPackItem id=\"" + smer + "F";
        xmlText(cp, x, faktura.data(), int(faktura.size()));
        x += "\" version=\"1.0\">\r\n   <inv:invoice version=\"2.0\">\r\n    <inv:invoiceHeader>\r\n";
        const std::string side = smer == "V" ? "issued" : "received";
        const std::string type = druh == "F" || druh == "S" || druh == "D" ? side + "Invoice"
                                 : druh == "Z" ? side + "AdvanceInvoice" : druh == "P" ? side + "ProformaInvoice"
                                 : druh == "B" ? side + "CreditNotice" : druh == "V" ? side + "DebitNote"
                                 : druh == "O" ? side + "CorrectiveTax" : "";
        lit(x, "     ", "inv:invoiceType", type);
        x += "     <inv:number>\r\n";
        el(x, "      ", "typ:numberRequested", heads, 1);
        x += "     </inv:number>\r\n";
        // The printed symbol of an issued invoice of a series: the number's last digits, ten at most.
        size_t digits = faktura.size();
        while (digits > 0 && faktura.size() - digits < 10 && faktura[digits - 1] >= '0' && faktura[digits - 1] <= '9')
            --digits;
        lit(x, "     ", "inv:symVar", faktura.substr(digits));
        el(x, "     ", "inv:originalDocument", heads, 7);
        lit(x, "     ", "inv:date", isoDay(heads, 4));
        if (!isoDay(heads, 5).empty()) lit(x, "     ", "inv:dateTax", isoDay(heads, 5));
        if (!isoDay(heads, 6).empty()) lit(x, "     ", "inv:dateDue", isoDay(heads, 6));
        x += "     <inv:classificationVAT>\r\n      <typ:classificationVATType>inland</typ:classificationVATType>\r\n"
             "     </inv:classificationVAT>\r\n";
        el(x, "     ", "inv:text", heads, 9, 240);
        x += "     <inv:partnerIdentity>\r\n      <typ:address>\r\n";
        el(x, "       ", "typ:company", heads, 10);
        el(x, "       ", "typ:name", heads, 11);
        el(x, "       ", "typ:city", heads, 12);
        el(x, "       ", "typ:street", heads, 13);
        el(x, "       ", "typ:zip", heads, 14);
        el(x, "       ", "typ:ico", heads, 15);
        el(x, "       ", "typ:dic", heads, 16);
        x += "      </typ:address>\r\n";
        bool delivery = false;
        for (int c = 17; c <= 24; ++c)
            delivery = delivery || text(heads, c).n > 0;
        if (delivery) {
            x += "      <typ:shipToAddress>\r\n";
            el(x, "       ", "typ:company", heads, 19);
            el(x, "       ", "typ:name", heads, 20);
            el(x, "       ", "typ:city", heads, 22);
            el(x, "       ", "typ:street", heads, 21);
            el(x, "       ", "typ:zip", heads, 23);
            x += "      </typ:shipToAddress>\r\n";
        }
        x += "     </inv:partnerIdentity>\r\n";
        el(x, "     ", "inv:numberOrder", heads, 25);
        const Text pay = text(heads, 26);
        const std::string p = pay.null ? "" : pay.s;
        if (p == "Hotově" || p == "Platební příkaz")
            x += std::string("     <inv:paymentType>\r\n      <typ:paymentType>") + (p == "Hotově" ? "cash" : "draft") +
                 "</typ:paymentType>\r\n     </inv:paymentType>\r\n";
        el(x, "     ", "inv:symConst", heads, 8);
        x += "     <inv:intNote>";
        cp.append(x, "Tento doklad byl vytvořen importem přes XML", std::strlen("Tento doklad byl vytvořen importem přes XML"));
        x += "</inv:intNote>\r\n    </inv:invoiceHeader>\r\n    <inv:invoiceDetail>\r\n";
        const double kurz = sqlite3_column_double(heads, 28);
        const bool home = sqlite3_column_type(heads, 28) != SQLITE_NULL && kurz == 1;
        const char *cur = home ? "inv:homeCurrency" : "inv:foreignCurrency";
        eachLine(lines, sqlite3_column_int64(heads, 0), [&] {
            x += "     <inv:invoiceItem>\r\n";
            el(x, "      ", "inv:text", lines, 0, 90);
            lit(x, "      ", "inv:quantity", sqlite3_column_type(lines, 1) == SQLITE_NULL ? "0" : sqlNumber(sqlite3_column_double(lines, 1)));
            el(x, "      ", "inv:unit", lines, 2);
            x += "      <inv:payVAT>false</inv:payVAT>\r\n";
            const double r = sqlite3_column_double(lines, 3);
            lit(x, "      ", "inv:rateVAT", r == 0 ? "none" : r > 0 && r <= 15 ? "low" : "high");
            x += std::string("      <") + cur + ">\r\n";
            lit(x, "       ", "typ:unitPrice", sqlite3_column_type(lines, 4) == SQLITE_NULL ? "0" : sqlNumber(sqlite3_column_double(lines, 4)));
            x += std::string("      </") + cur + ">\r\n     </inv:invoiceItem>\r\n";
        });
        x += "    </inv:invoiceDetail>\r\n";
        if (!home) {
            x += "    <inv:invoiceSummary>\r\n     <inv:roundingVAT>noneEveryRate</inv:roundingVAT>\r\n"
                 "     <inv:foreignCurrency>\r\n      <typ:currency>\r\n";
            el(x, "       ", "typ:ids", heads, 27);
            x += "      </typ:currency>\r\n";
            lit(x, "      ", "typ:rate", sqlNumber(double(float(kurz)), 7));
            x += "      <typ:amount>1</typ:amount>\r\n     </inv:foreignCurrency>\r\n    </inv:invoiceSummary>\r\n";
        }
        x += "   </inv:invoice>\r\n  </dat:dataPackItem>\r\n";
        std::fwrite(x.data(), 1, x.size(), f);
    }
    const char *end = " </dat:dataPack>\r\n";
    std::fwrite(end, 1, std::strlen(end), f);
    std::fclose(f);
    for (sqlite3_stmt *st : {heads, lines, firm})
        sqlite3_finalize(st);
}

// ---- MRP for Windows -------------------------------------------------------------------

// A field: the UTF-8 text trimmed, cut or filled with blanks to `width` characters.
void fld(std::string &out, const std::string &text, int width)
{
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    int chars = 0;
    size_t at = b;
    while (at < e && chars < width) {
        const unsigned char c = (unsigned char)text[at];
        at += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++chars;
    }
    out.append(text, b, at - b);
    out.append(size_t(width - chars), ' ');
}
// Ten-thousandths to `places` decimals, halves away from zero, with ".".
std::string fixedRaw(int64_t raw, int places)
{
    int64_t div = 1;
    for (int i = places; i < 4; ++i) div *= 10;
    int64_t v = raw < 0 ? -((-raw + div / 2) / div) : (raw + div / 2) / div;
    int64_t scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    const uint64_t a = uint64_t(v < 0 ? -v : v);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%llu.%0*llu", v < 0 ? "-" : "", (unsigned long long)(a / scale), places,
                  (unsigned long long)(a % scale));
    return buf;
}
std::string fixedDouble(double v, int places) { return fixedRaw(std::llround(v * 10000.0), places); }

void bareMrpWin(sqlite3 *db, const std::string &folder)
{
    Cp1250 cp;
    sqlite3_stmt *heads = nullptr, *lines = nullptr, *org = nullptr;
    sqlite3_prepare_v2(db,
                       "select Inter, Faktura, ICO, ICOP, Kurz, Mena, Kc, Zaplaceno, DVystav, DDan, DSplat, KS, "
                       "FUhrady, ZpDopravy, Smlouva, ObjZak, Hmotnost, Pozn, TypFa from F_VyfA where Smer='V' and "
                       "DVystav>=?1 and DVystav<?2 and DruhFa in ('F', 'D') order by Faktura",
                       -1, &heads, nullptr);
    sqlite3_prepare_v2(db, "select Radek, Pozn, MJ, Mnozstvi, KcMJ, ProcDane, Kc, KcDan from F_VyfB where Inter=?1 "
                           "order by Radek", -1, &lines, nullptr);
    sqlite3_prepare_v2(db, "select Nazev, ICO, Jmeno, Ulice, Mesto, Stat, PSC, DIC, Telefon, Fax, EMail, Banka, Ucet, "
                           "KodB, Iban, IcDph, Splatnost, Bic from F_Organ where ICO=?1", -1, &org, nullptr);
    FILE *fh = std::fopen((folder + "FVIMP.TXT").c_str(), "wb");
    FILE *fl = std::fopen((folder + "FVPOLIMP.TXT").c_str(), "wb");
    FILE *fa = std::fopen((folder + "ADRES.TXT").c_str(), "wb");
    bindYear(heads);
    const auto str = fieldText;
    std::vector<std::string> icos;
    std::unordered_set<std::string> seen;
    std::string u, out;
    while (sqlite3_step(heads) == SQLITE_ROW) {
        const std::string faktura = str(heads, 1);
        const int64_t kurzRaw = toRaw(sqlite3_column_double(heads, 4));
        int64_t base[3] = {0, 0, 0}, vat[2] = {0, 0};
        struct L { std::string radek, pozn, mj; double qty, price, rate; int64_t vat; };
        std::vector<L> ls;
        eachLine(lines, sqlite3_column_int64(heads, 0), [&] {
            const double r = sqlite3_column_double(lines, 5);
            const int64_t kc = toRaw(sqlite3_column_double(lines, 6)), dan = toRaw(sqlite3_column_double(lines, 7));
            if (r > 15) base[2] += kc, vat[1] += dan;
            else if (r > 0) base[1] += kc, vat[0] += dan;
            else base[0] += kc;
            ls.push_back({std::to_string(sqlite3_column_int(lines, 0)), str(lines, 1), str(lines, 2),
                          sqlite3_column_double(lines, 3), sqlite3_column_double(lines, 4), r, dan});
        });
        const int64_t paid = toRaw(sqlite3_column_double(heads, 7));
        auto tr = [&](int64_t v) { return fixedRaw(mulRaw(v, kurzRaw), 2); };
        u.clear();
        u += 'F'; fld(u, faktura, 10); fld(u, str(heads, 2), 12); u += "0 ";
        fld(u, tr(base[0]), 12); fld(u, tr(base[1]), 12); fld(u, tr(base[2]), 12); fld(u, "0.00", 12);
        fld(u, tr(vat[0]), 12); fld(u, tr(vat[1]), 12);
        for (int i = 0; i < 4; ++i) fld(u, "0.00", 12);
        fld(u, tr(paid), 12); fld(u, faktura, 10); fld(u, dotDay(heads, 8), 10); fld(u, dotDay(heads, 9), 10);
        fld(u, dotDay(heads, 10), 10); fld(u, faktura, 10); fld(u, str(heads, 11), 8); u.append(6, ' ');
        fld(u, str(heads, 12), 10); fld(u, str(heads, 13), 10); fld(u, str(heads, 14), 20); u.append(10, ' ');
        fld(u, "0", 1);
        const std::string mena = str(heads, 5);
        fld(u, mena == "Kč" ? "CZK" : mena, 3); fld(u, "1", 6);
        const double kurz = double(float(sqlite3_column_double(heads, 4)));
        fld(u, fixedDouble(kurz, 4), 11); fld(u, "0", 3); u.append(32, ' '); fld(u, str(heads, 15), 15);
        fld(u, fixedRaw(toRaw(sqlite3_column_double(heads, 6)), 2), 12); u += '0'; fld(u, str(heads, 3), 12);
        fld(u, "0", 10); fld(u, fixedRaw(paid, 2), 12);
        fld(u, fixedDouble(modMain::LeadingNumber(QString::fromStdString(str(heads, 16))), 3), 10); u.append(10, ' ');
        fld(u, str(heads, 17), 30); u.append(30, ' ');
        fld(u, fixedRaw(base[0], 2), 12); fld(u, fixedRaw(base[1], 2), 12); fld(u, fixedRaw(base[2], 2), 12);
        fld(u, fixedRaw(vat[0], 2), 12); fld(u, fixedRaw(vat[1], 2), 12); fld(u, "0.00", 12); fld(u, "1", 6);
        fld(u, fixedDouble(kurz, 4), 11); fld(u, "0", 9);
        out.clear();
        cp.append(out, u.data(), u.size());
        out += "\r\n";
        std::fwrite(out.data(), 1, out.size(), fh);
        const std::string typ = str(heads, 18) == "Z" ? "Z" : "S";
        out.clear();
        for (const L &l : ls) {
            u.clear();
            fld(u, faktura, 10); fld(u, l.pozn, 50); fld(u, l.mj, 3); fld(u, fixedDouble(l.qty, 3), 10);
            fld(u, fixedDouble(l.price, 4), 12); fld(u, g15(l.rate, 7), 2); fld(u, fixedRaw(l.vat, 4), 12);
            fld(u, "0.00", 6); fld(u, l.radek, 3); fld(u, "0", 10); fld(u, "0", 10); fld(u, typ, 2);
            cp.append(out, u.data(), u.size());
            out += "\r\n";
        }
        std::fwrite(out.data(), 1, out.size(), fl);
        const std::string ico = str(heads, 2);
        std::string key = ico;
        for (char &ch : key) ch = char(std::tolower(uchar(ch)));
        if (sqlite3_column_type(heads, 2) != SQLITE_NULL && seen.insert(key).second)
            icos.push_back(ico);
    }
    for (const std::string &ico : icos) {
        sqlite3_bind_text(org, 1, ico.data(), int(ico.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(org) == SQLITE_ROW) {
            u.clear();
            const int widths[] = {50, 12, 30, 30, 30, 30};
            for (int c = 0; c < 6; ++c) fld(u, str(org, c), widths[c]);
            u.append(30, ' '); fld(u, str(org, 6), 15); fld(u, str(org, 7), 17); fld(u, str(org, 8), 30);
            u.append(60, ' '); fld(u, str(org, 9), 30); fld(u, str(org, 10), 50); fld(u, str(org, 11), 30);
            fld(u, str(org, 12), 18); fld(u, str(org, 13), 12); u.append(66, ' '); fld(u, str(org, 14), 34);
            fld(u, str(org, 15), 14); fld(u, str(org, 16), 3); u.append(32, ' '); fld(u, str(org, 17), 11);
            u.append(17, ' ');
            out.clear();
            cp.append(out, u.data(), u.size());
            out += "\r\n";
            std::fwrite(out.data(), 1, out.size(), fa);
        }
        sqlite3_reset(org);
    }
    for (FILE *f : {fh, fl, fa})
        std::fclose(f);
    for (sqlite3_stmt *st : {heads, lines, org})
        sqlite3_finalize(st);
}

// ---- MRP for DOS ---------------------------------------------------------------------

// Code page 852 bytes of UTF-8 text, "?" for what it lacks.
struct Cp852 : CodePage {
    Cp852() : CodePage("CP852") {}
};

void bareMrpDos(sqlite3 *db, const std::string &folder)
{
    Cp852 cp;
    sqlite3_stmt *heads = nullptr, *lines = nullptr, *org = nullptr;
    sqlite3_prepare_v2(db,
                       "select Inter, DruhFa, Faktura, KS, DDan, DVystav, DSplat, Smlouva, ICO, ZpDopravy, FUhrady, "
                       "Mena, Kurz, Kc, KcDan, Sleva, Zaplaceno, Nazev, Jmeno, Ulice, Mesto, DIC from F_VyfA where "
                       "Smer='V' and DVystav>=?1 and DVystav<?2 and DruhFa in ('F', 'D') order by Faktura",
                       -1, &heads, nullptr);
    sqlite3_prepare_v2(db, "select Pozn, MJ, KcMJ, Mnozstvi, ProcDane from F_VyfB where Inter=?1 order by Radek", -1,
                       &lines, nullptr);
    sqlite3_prepare_v2(db, "select Telefon, Fax, EMail, Banka, KodB, Ucet from F_Organ where ICO=?1", -1, &org,
                       nullptr);
    FILE *files[4];
    const char *names[4] = {"FakOdb.txt", "FOText.txt", "PohlZav.txt", "Adresy.txt"};
    for (int i = 0; i < 4; ++i)
        files[i] = std::fopen((folder + names[i]).c_str(), "wb");
    bindYear(heads);
    const auto str = fieldText;
    auto num = [](sqlite3_stmt *st, int c, int digits) {
        return sqlite3_column_type(st, c) == SQLITE_NULL ? std::string() : g15(sqlite3_column_double(st, c), digits);
    };
    auto cur = [](sqlite3_stmt *st, int c) {
        return sqlite3_column_type(st, c) == SQLITE_NULL ? std::string() : money(toRaw(sqlite3_column_double(st, c)));
    };
    std::string out[4], u;
    auto record = [&](int file, const std::vector<std::string> &fields) {
        u.clear();
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i)
                u += '\t';
            u += fields[i];
        }
        cp.append(out[file], u);
        out[file] += "\r\n";
    };
    while (sqlite3_step(heads) == SQLITE_ROW) {
        for (std::string &o : out)
            o.clear();
        const std::string druh = str(heads, 1), faktura = str(heads, 2), ico = str(heads, 8), mena = str(heads, 11);
        const bool proforma = druh == "P";
        const bool home = sqlite3_column_type(heads, 11) != SQLITE_NULL && mena == "Kč";
        const int64_t kc = toRaw(sqlite3_column_double(heads, 13)), vat = toRaw(sqlite3_column_double(heads, 14));
        const int64_t kurz = toRaw(sqlite3_column_double(heads, 12));
        std::vector<std::string> f = {proforma ? "X" : "F", faktura, faktura, str(heads, 3), "", dotDay(heads, 4),
                                      dotDay(heads, 5), dotDay(heads, 6), str(heads, 7), "", proforma ? faktura : "",
                                      ico, ico, str(heads, 9), str(heads, 10), ""};
        if (home) {
            f.insert(f.end(), {"", "0", "1", money(kc - vat), money(vat)});
        } else {
            f.insert(f.end(), {mena, num(heads, 12, 7), "1", money(mulRaw(kc - vat, kurz)), money(mulRaw(vat, kurz))});
        }
        f.insert(f.end(), {num(heads, 15, 7), cur(heads, 16), "", "", "", "", "", "", home ? "T" : "E"});
        record(0, f);
        eachLine(lines, sqlite3_column_int64(heads, 0), [&] {
            record(1, {faktura, "", str(lines, 0), str(lines, 1), num(lines, 2, 15), num(lines, 3, 15),
                       num(lines, 4, 7), "T"});
        });
        record(2, {"P", "", "", "", dotDay(heads, 5), "", dotDay(heads, 6), cur(heads, 13), "", "", "", "", "", mena,
                   home ? "1" : num(heads, 12, 7), "1", cur(heads, 16), "", faktura, "", "", "", "", "", "", ico});
        if (sqlite3_column_type(heads, 8) != SQLITE_NULL) {
            sqlite3_bind_text(org, 1, ico.data(), int(ico.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(org) == SQLITE_ROW)
                record(3, {str(heads, 17), str(heads, 18), str(heads, 19), str(heads, 20), ico, str(org, 0),
                           str(org, 1), str(org, 2), str(org, 3), str(org, 4), str(org, 5), str(heads, 21)});
            sqlite3_reset(org);
        }
        for (int i = 0; i < 4; ++i)
            std::fwrite(out[i].data(), 1, out[i].size(), files[i]);
    }
    for (FILE *file : files)
        std::fclose(file);
    for (sqlite3_stmt *st : {heads, lines, org})
        sqlite3_finalize(st);
}

// ---- the pairs -------------------------------------------------------------------------

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Pass {
    double wallMs = 0, cpuMs = 0;
};
template <class F>
Pass timed(F f)
{
    QElapsedTimer clock;
    const double cpu = cpuSeconds();
    clock.start();
    f();
    return {double(clock.nsecsElapsed()) / 1e6, (cpuSeconds() - cpu) * 1000};
}

// Both sides in turns, the first alternating, so that both meet the machine's same speed.
void runPairs(benchmark::State &state, const std::function<bool()> &program, const std::function<void()> &bare)
{
    std::vector<double> pw, pc, bw, bc, rw, rc;
    bool programFirst = true;
    for (auto _ : state) {
        Pass p, b;
        bool ok = true;
        if (programFirst) {
            p = timed([&] { ok = program(); });
            b = timed(bare);
        } else {
            b = timed(bare);
            p = timed([&] { ok = program(); });
        }
        if (!ok) {
            state.SkipWithError("the program's export failed");
            return;
        }
        programFirst = !programFirst;
        pw.push_back(p.wallMs), pc.push_back(p.cpuMs), bw.push_back(b.wallMs), bc.push_back(b.cpuMs);
        rw.push_back(p.wallMs / b.wallMs), rc.push_back(p.cpuMs / b.cpuMs);
        state.SetIterationTime((p.wallMs + b.wallMs) / 1000);
    }
    state.counters["program_wall_ms"] = medianOf(pw);
    state.counters["program_cpu_ms"] = medianOf(pc);
    state.counters["bare_wall_ms"] = medianOf(bw);
    state.counters["bare_cpu_ms"] = medianOf(bc);
    state.counters["wall_ratio"] = medianOf(rw);
    state.counters["cpu_ratio"] = medianOf(rc);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether both sides wrote the same bytes, with the first differing line when not.
bool sameFiles(const QStringList &names)
{
    bool same = true;
    for (const QString &name : names) {
        const QByteArray a = fileBytes(g_programFolder + name), b = fileBytes(g_bareFolder + name);
        std::printf("    %s: %s (%lld bytes)\n", qPrintable(name),
                    !a.isEmpty() && a == b ? "both sides wrote the same bytes" : "THE TWO SIDES DIFFER", (long long)a.size());
        if (!a.isEmpty() && a == b)
            continue;
        same = false;
        const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
        for (qsizetype i = 0; i < std::min(la.size(), lb.size()); ++i)
            if (la[i] != lb[i]) {
                std::printf("      first difference, line %lld:\n      %s\n      %s\n", (long long)i + 1,
                            la[i].constData(), lb[i].constData());
                break;
            }
    }
    return same;
}

struct Export {
    const char *name;
    const char *bareSide;
    std::function<bool()> program;
    std::function<void(sqlite3 *)> bare;
    QStringList files;
};

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    QTemporaryDir out;
    g_programFolder = out.filePath(QStringLiteral("program/"));
    g_bareFolder = out.filePath(QStringLiteral("bare/"));
    QDir().mkpath(g_programFolder);
    QDir().mkpath(g_bareFolder);
    benchmark::Initialize(&argc, argv);
    const std::vector<Export> exports = {
        {"Stereo", "the invoices and their lines stepped by prepared statements, the kinds and organisations looked up, "
                   "the two files written record by record",
         programStereo, [](sqlite3 *db) { bareStereo(db, g_bareFolder.toStdString()); },
         {QStringLiteral("vfstereo.csv"), QStringLiteral("vfradkystereo.csv")}},
        {"Pohoda", "the invoices and their lines stepped by prepared statements, each invoice's elements written as "
                   "text, escaped and in Windows-1250",
         programPohoda, [](sqlite3 *db) { barePohoda(db, (g_bareFolder + QStringLiteral("pohoda.xml")).toStdString()); },
         {QStringLiteral("pohoda.xml")}},
        {"MRP (Windows)", "the invoices and their lines stepped by prepared statements, the bands summed, the fields "
                          "placed by width, each partner's address once",
         programMrpWin, [](sqlite3 *db) { bareMrpWin(db, g_bareFolder.toStdString()); },
         {QStringLiteral("FVIMP.TXT"), QStringLiteral("FVPOLIMP.TXT"), QStringLiteral("ADRES.TXT")}},
        {"MRP (DOS)", "the invoices, their lines and their organisations stepped by prepared statements, the four tab "
                      "files written in code page 852",
         programMrpDos, [](sqlite3 *db) { bareMrpDos(db, g_bareFolder.toStdString()); },
         {QStringLiteral("FakOdb.txt"), QStringLiteral("FOText.txt"), QStringLiteral("PohlZav.txt"),
          QStringLiteral("Adresy.txt")}},
    };
    for (const int invoices : {10000, 100000}) {
        g_invoices = invoices;
        g_file = QFileInfo(run.dataFile()).absolutePath() + QStringLiteral("/exports%1.mdb").arg(invoices);
        std::fprintf(stderr, "making %d invoices...\n", invoices);
        makeFile(g_file, invoices);
        ProgramSession session(g_file);
        sqlite3 *bare = openBare(g_file);
        benchmark::ClearRegisteredBenchmarks();
        for (const Export &e : exports)
            benchmark::RegisterBenchmark((std::string(e.name) + "/" + std::to_string(invoices)).c_str(),
                                         [&e, bare](benchmark::State &st) {
                                             runPairs(st, e.program, [&] { e.bare(bare); });
                                             if (!st.error_occurred() && !sameFiles(e.files))
                                                 st.SkipWithError("the two sides wrote other bytes");
                                         })
                ->Iterations(invoices > 10000 ? 10 : 20)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        sqlite3_close(bare);
        if (sameWork::failed())
            return sameWork::exitStatus();
        std::printf("\nThe exports of %d issued invoices of 5 lines, the program's export against the bare code "
                    "(medians of the pairs, run in turns):\n", invoices);
        for (const Export &e : exports) {
            const std::string n = std::string(e.name) + "/" + std::to_string(invoices);
            if (reporter.time(n) <= 0)
                continue;
            std::printf("  %s: the program %.1f ms wall, %.1f ms processor; the bare code (%s) %.1f ms wall, %.1f ms "
                        "processor; %.2f x in wall time, %.2f x in processor time (target 2); the same bytes\n",
                        e.name, reporter.counter(n, "program_wall_ms"), reporter.counter(n, "program_cpu_ms"), e.bareSide,
                        reporter.counter(n, "bare_wall_ms"), reporter.counter(n, "bare_cpu_ms"),
                        reporter.counter(n, "wall_ratio"), reporter.counter(n, "cpu_ratio"));
        }
    }
    return sameWork::exitStatus();
}
