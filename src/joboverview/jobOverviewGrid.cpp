#include "joboverview/jobOverviewGrid.h"

#include "common/modFilter.h"
#include "common/modMain.h"
#include "rules/documentList.h"

#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "platform/db/jetsql.h"
#include "platform/forms/flexgrid.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include <QHash>

using platform::Currency;
using platform::Variant;

namespace joboverview {

namespace {

constexpr int L = platform::forms::flexAlignLeftCenter;
constexpr int R = platform::forms::flexAlignRightCenter;

struct ColumnSpec {
    const char *caption;
    bool captionHome;  // the domestic currency follows the caption
    const char *tip;   // nullptr: the caption
    bool tipHome;
    const char *source;
    const char *kind;
    const char *sortExpression;  // nullptr: the source
    int overall, check;
    int align;
};

const ColumnSpec kColumns[kShownColumns] = {
    {"Zakázka (Z)", false, nullptr, false, "zakazka", "", nullptr, 2000, 2000, L},
    {"Objednávka (O)", false, nullptr, false, "objednavka", "", nullptr, 2000, 2000, L},
    {"Přij.faktura (P)", false, nullptr, false, "dof", "", nullptr, 2000, 2000, L},
    {"Vyd.faktura (V)", false, nullptr, false, "vyf", "", nullptr, 2000, 2000, L},
    {"Var.symbol P", false, nullptr, false, "dofvs", "", nullptr, 2000, 2000, L},
    {"Odběratel", false, nullptr, false, "odberatel", "", nullptr, 2500, 0, L},
    {"Dodavatel", false, nullptr, false, "dodavatel", "", nullptr, 2500, 0, L},
    {"Nakládka", false, nullptr, false, "nakladka", "", nullptr, 6000, 0, L},
    {"Datum přijetí", false, nullptr, false, "prijeti", "D", nullptr, 1400, 0, L},
    {"Vykládka", false, nullptr, false, "vykladka", "", nullptr, 6000, 0, L},
    {"Termín dodání", false, nullptr, false, "termin", "D", nullptr, 1400, 1400, L},
    {"Poznámka VF", false, nullptr, false, "pozn", "", nullptr, 2500, 0, L},
    {"Poznámka Z", false, nullptr, false, "poznz", "", nullptr, 2500, 0, L},
    {"Cena Z v ", true, "Cena zakázky v ", true, "zakkc", "N", nullptr, 1600, 1600, R},
    {"Cena O v ", true, "Cena objednávky v ", true, "objkc", "N", nullptr, 1600, 1600, R},
    {"Rozdíl Z-sO v ", true, "Rozdíl zakázka - suma objednávek", false, "rozdilkc", "N", nullptr, 1600, 1600, R},
    {"Cena Z v měně", false, "Cena zakázky v měně", false, "zakcizi", "N", nullptr, 1600, 1600, R},
    {"Měna Z", false, "Měna zakázky", false, "zakmena", "", nullptr, 1000, 1000, L},
    {"Cena O v měně", false, "Cena objednávky v měně", false, "objcizi", "N", nullptr, 1800, 1800, R},
    {"Měna O", false, "Měna objednávky", false, "objmena", "", nullptr, 1000, 1000, L},
    {"Rozdíl Z-sO v měně nebo ", true, "Rozdíl zakázka - suma objednávek v měně, násobné objednávky v ", true,
     "rozdilcizi", "N", nullptr, 1800, 1800, R},
    {"Cena sV v ", true, "Suma vydaných faktur v ", true, "vyfkc", "N", nullptr, 1600, 1600, R},
    {"Cena P v ", true, "Cena přijatých faktur v ", true, "dofkc", "N", nullptr, 1600, 1600, R},
    {"Rozdíl sV-sP v ", true, "Rozdíl suma vydaných faktur - suma přijatých faktur v ", true, "frozdilkc", "N",
     nullptr, 1800, 1800, R},
    {"Cena V v měně nebo ", true, "Cena vydané faktury v měně, násobné faktury v ", true, "vyfcizi", "N", nullptr,
     1600, 0, R},
    {"Měna V", false, "Měna vydané faktury", false, "vyfmena", "", nullptr, 1000, 0, L},
    {"Cena P v měně", false, "Cena přijaté faktury v měně", false, "dofcizi", "N", nullptr, 1800, 0, R},
    {"Měna P", false, "Měna přijaté faktury", false, "dofmena", "", nullptr, 1000, 0, L},
    {"Rozdíl sV-sP v měně nebo ", true,
     "Rozdíl suma vydaných faktur - suma přijatých faktur v měně, násobné faktury v ", true, "frozdilcizi", "N",
     nullptr, 1800, 1800, R},
    {"Rozdíl Z-sV v ", true, "Rozdíl zakázka - suma vydaných faktur v ", true, "zakkc-vyfkc", "N", "zakkc -vyfkc",
     1800, 1800, R},
    {"Rozdíl Z-sV v měně nebo ", true, "Rozdíl zakázka - suma vydaných faktur v měně, násobné faktury v ", true,
     "zakcizi-vyfcizi", "N", "zakcizi - vyfcizi", 1800, 1800, R},
    {"Rozdíl O-P v ", true, "Rozdíl objednávka - přijatá faktura v ", true, "objkc-dofkc", "N", "objkc - dofkc",
     1800, 1800, R},
    {"Rozdíl O-P v měně", false, "Rozdíl objednávka - přijatá faktura v měně", false, "objcizi-dofcizi", "N",
     "objcizi - dofcizi", 1800, 1800, R},
    {"Obj.zákazníka", false, nullptr, false, "objzak", "", nullptr, 1500, 0, L},
    {"PF Zaplacena", false, nullptr, false, "dofzaplacena", "", nullptr, 1400, 0, L},
    {"VF Zaplacena", false, nullptr, false, "vyfzaplacena", "", nullptr, 1400, 0, L},
    {"Průvodní text", false, nullptr, false, "pruvodnitext", "", nullptr, 6000, 0, L},
};

bool shown(int column) { return column >= 0 && column < kShownColumns; }

// VB's Trim: blanks only, so the several-invoices marker stays.
QString trimBlanks(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return b == 0 && e == s.size() ? s : s.mid(b, e - b);
}

QString trimmed(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : trimBlanks(v.toString()); }

QString longText(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return {};
    QString s = v.toString();
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (s.size() > 100)
        s.truncate(100);
    return trimBlanks(s);
}

QString dateText(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return {};
    const QDate d = v.toDate();
    if (!d.isValid())
        return {};
    char16_t t[10] = {char16_t(u'0' + d.day() / 10), char16_t(u'0' + d.day() % 10), u'.',
                      char16_t(u'0' + d.month() / 10), char16_t(u'0' + d.month() % 10), u'.'};
    int y = d.year();
    for (int i = 9; i >= 6; --i, y /= 10)
        t[i] = char16_t(u'0' + y % 10);
    return QString(reinterpret_cast<const QChar *>(t), 10);
}

QString amount(const Variant &v) { return documentList::Amount(v); }

QString difference(const Variant &a, const Variant &b)
{
    if (a.isNull() || b.isNull() || a.isEmpty() || b.isEmpty())
        return {};
    return documentList::Amount(Variant(a.ccur() - b.ccur()));
}

// A whole number as clng gives it; the number columns come as whole numbers already,
// which need no rounding.
qint32 whole(const Variant &v)
{
    switch (v.type()) {
    case platform::VarType::Long:
    case platform::VarType::Integer:
    case platform::VarType::Byte:
    case platform::VarType::Boolean:
        return qint32(v.rawInt());
    default:
        return v.clng();
    }
}

QString number(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : QString::number(whole(v)); }

qint32 linkOf(const Variant &v) { return v.isNull() || v.isEmpty() ? 0 : whole(v); }

Currency money(const Variant &v) { return v.isNull() || v.isEmpty() ? Currency() : v.ccur(); }

// Codes compared as the engine compares texts; the same spelling needs no collation.
bool sameCode(const QString &a, const QString &b) { return a == b || platform::db::compareCzech(a, b) == 0; }

// The keys met so far, each with a byte of its own (the marks of its document):
// documents' numbers, which mostly lie low and close together, in an array by number; any
// other key (a job's several issued invoices) in a table of open addressing.
class KeyBytes {
public:
    // The byte of the key, met from now on (`fresh` where it was not before, its byte 0).
    // Valid until another key is met.
    quint8 *slot(qint64 key, bool &fresh)
    {
        if (key >= 0 && key < kDenseKeys) {
            const size_t at = size_t(key);
            if (at >= dense_.size())
                dense_.resize(std::max(at + 1, dense_.size() * 2), 0);
            fresh = !(dense_[at] & kMet);
            dense_[at] |= kMet;
            return &dense_[at];
        }
        if (keys_.empty()) {
            keys_.assign(16, kFree);
            bytes_.assign(16, 0);
        }
        const size_t mask = keys_.size() - 1;
        for (size_t i = slotOf(key, mask);; i = (i + 1) & mask) {
            if (keys_[i] == key) {
                fresh = false;
                return &bytes_[i];
            }
            if (keys_[i] == kFree) {
                fresh = true;
                // Kept at most half full.
                if ((count_ + 1) * 2 > keys_.size())
                    return grownSlot(key);
                ++count_;
                keys_[i] = key;
                bytes_[i] = kMet;
                return &bytes_[i];
            }
        }
    }
    // A document's marks beside the bit that says it was met.
    static quint8 marksOf(quint8 byte) { return byte & quint8(~kMet); }
    static void setMarks(quint8 &byte, quint8 marks) { byte = quint8(marks | kMet); }

private:
    static constexpr quint8 kMet = 0x80;
    static constexpr qint64 kDenseKeys = qint64(1) << 22;
    // No key is this: keys are numbers of documents, or minus a job's less 2^32.
    static constexpr qint64 kFree = std::numeric_limits<qint64>::min();
    static size_t slotOf(qint64 key, size_t mask) { return size_t(quint64(key) * 0x9E3779B97F4A7C15ull >> 20) & mask; }
    quint8 *grownSlot(qint64 key)
    {
        std::vector<qint64> keys(keys_.size() * 2, kFree);
        std::vector<quint8> bytes(bytes_.size() * 2, 0);
        keys.swap(keys_);
        bytes.swap(bytes_);
        count_ = 0;
        for (size_t k = 0; k < keys.size(); ++k)
            if (keys[k] != kFree)
                *place(keys[k]) = bytes[k];
        quint8 *byte = place(key);
        *byte = kMet;
        return byte;
    }
    quint8 *place(qint64 key)
    {
        const size_t mask = keys_.size() - 1;
        size_t i = slotOf(key, mask);
        while (keys_[i] != kFree)
            i = (i + 1) & mask;
        keys_[i] = key;
        ++count_;
        return &bytes_[i];
    }
    std::vector<quint8> dense_;
    std::vector<qint64> keys_;
    std::vector<quint8> bytes_;
    size_t count_ = 0;
};

QString sumText(Currency c) { return documentList::Amount(Variant(c)); }

} // namespace

// ---- columns ---------------------------------------------------------------------------

QString ColumnCaption(int column, const QString &home)
{
    if (!shown(column))
        return {};
    const ColumnSpec &c = kColumns[column];
    return QString::fromUtf8(c.caption) + (c.captionHome ? home : QString());
}

QString ColumnTip(int column, const QString &home)
{
    if (!shown(column))
        return {};
    const ColumnSpec &c = kColumns[column];
    if (!c.tip)
        return ColumnCaption(column, home);
    return QString::fromUtf8(c.tip) + (c.tipHome ? home : QString());
}

QString ColumnSource(int column) { return shown(column) ? QString::fromLatin1(kColumns[column].source) : QString(); }
QString ColumnKind(int column) { return shown(column) ? QString::fromLatin1(kColumns[column].kind) : QString(); }

QString ColumnSortExpression(int column)
{
    if (!shown(column))
        return {};
    const ColumnSpec &c = kColumns[column];
    return QString::fromLatin1(c.sortExpression ? c.sortExpression : c.source);
}

int ColumnWidth(int column, quint8 type)
{
    if (!shown(column))
        return 0;
    return type == 0 ? kColumns[column].overall : kColumns[column].check;
}

int ColumnAlignment(int column) { return shown(column) ? kColumns[column].align : -1; }

const std::vector<int> &MergedColumns()
{
    static const std::vector<int> columns = {0, 1, 2, 3, 4, 5, 6, 12, 13, 15, 16, 20, 21, 23, 24, 25, 28, 29, 30};
    return columns;
}

bool IsSearchTextColumn(int column)
{
    return column == 7 || column == 9 || column == 11 || column == 12 || column == 36;
}

const QStringList &SumsCaptions()
{
    static const QStringList captions = {QStringLiteral("Měna"),        QStringLiteral("Zakázka"),
                                         QStringLiteral("Objednávka"),  QStringLiteral("Rozdíl"),
                                         QStringLiteral("Vyd.faktura"), QStringLiteral("Při.faktura"),
                                         QStringLiteral("Rozdíl")};
    return captions;
}

int SumsWidth(int column) { return column == 0 ? 600 : 1400; }
int SumsAlignment(int column) { return column == 0 ? L : R; }

// ---- a row -------------------------------------------------------------------------------

namespace {

// How a cell is made of its field (a difference of two), and whether the check type shows it.
enum class Make : quint8 { Trim, Long, Date, Amount, Difference, Paid, Number };
struct CellSpec {
    Make make;
    qint8 a, b;
    bool inCheck;
};
constexpr qint8 kNoField = -1;

using namespace field;
const CellSpec kCells[kGridColumns] = {
    {Make::Trim, Zakazka, kNoField, true},         {Make::Trim, Objednavka, kNoField, true},
    {Make::Trim, Dof, kNoField, true},             {Make::Trim, Vyf, kNoField, true},
    {Make::Trim, DofVS, kNoField, true},           {Make::Trim, Odberatel, kNoField, false},
    {Make::Trim, Dodavatel, kNoField, false},      {Make::Long, Nakladka, kNoField, false},
    {Make::Date, Prijeti, kNoField, false},        {Make::Long, Vykladka, kNoField, false},
    {Make::Date, Termin, kNoField, true},          {Make::Trim, Pozn, kNoField, false},
    {Make::Trim, PoznZ, kNoField, false},          {Make::Amount, ZakKc, kNoField, true},
    {Make::Amount, ObjKc, kNoField, true},         {Make::Amount, RozdilKc, kNoField, true},
    {Make::Amount, ZakCizi, kNoField, true},       {Make::Trim, ZakMena, kNoField, true},
    {Make::Amount, ObjCizi, kNoField, true},       {Make::Trim, ObjMena, kNoField, true},
    {Make::Amount, RozdilCizi, kNoField, true},    {Make::Amount, VyfKc, kNoField, true},
    {Make::Amount, DofKc, kNoField, true},         {Make::Amount, FRozdilKc, kNoField, true},
    {Make::Amount, VyfCizi, kNoField, false},      {Make::Trim, VyfMena, kNoField, false},
    {Make::Amount, DofCizi, kNoField, false},      {Make::Trim, DofMena, kNoField, false},
    {Make::Amount, FRozdilCizi, kNoField, true},   {Make::Difference, ZakKc, VyfKc, true},
    {Make::Difference, ZakCizi, VyfCizi, true},    {Make::Difference, ObjKc, DofKc, true},
    {Make::Difference, ObjCizi, DofCizi, true},    {Make::Trim, ObjZak, kNoField, false},
    {Make::Paid, DofZaplacena, kNoField, false},   {Make::Paid, VyfZaplacena, kNoField, false},
    {Make::Long, PruvodniText, kNoField, false},   {Make::Number, ZakInter, kNoField, true},
    {Make::Number, ObjInter, kNoField, true},      {Make::Number, DofInter, kNoField, true},
    {Make::Number, VyfInter, kNoField, true},
};

QString makeCell(const CellSpec &spec, const GridRow &r, const QString &paidYes, const QString &paidNo)
{
    const Variant &v = r[size_t(spec.a)];
    switch (spec.make) {
    case Make::Trim: return trimmed(v);
    case Make::Long: return longText(v);
    case Make::Date: return dateText(v);
    case Make::Amount: return amount(v);
    case Make::Difference: return difference(v, r[size_t(spec.b)]);
    case Make::Paid: return !v.isNull() && !v.isEmpty() && v.toBool() ? paidYes : paidNo;
    case Make::Number: return number(v);
    }
    return {};
}

} // namespace

QStringList Cells(const GridRow &r, quint8 type, const QString &paidYes, const QString &paidNo)
{
    const bool all = type == 0;
    QStringList c;
    c.reserve(kGridColumns);
    for (const CellSpec &spec : kCells)
        c << (all || spec.inCheck ? makeCell(spec, r, paidYes, paidNo) : QString());
    return c;
}

namespace {

// The colour of a row by how far its chain of documents reaches (the issued invoice paid
// or not where the chain is whole).
QColor chainColour(bool zak, bool obj, bool dof, bool vyf, bool paid)
{
    if (zak && obj && dof && vyf)
        return paid ? QColor(0, 0, 0) : QColor(255, 0, 0);
    if (zak && obj && dof)
        return QColor(0, 128, 0);
    if (zak && obj)
        return QColor(0, 0, 255);
    if (zak)
        return QColor(164, 215, 236);
    return {};
}

} // namespace

QColor TextColour(const GridRow &r)
{
    const Variant &paid = r[field::VyfZaplacena];
    return chainColour(linkOf(r[field::ZakInter]) != 0, linkOf(r[field::ObjInter]) != 0, linkOf(r[field::DofInter]) != 0,
                       linkOf(r[field::VyfInter]) != 0, !paid.isNull() && !paid.isEmpty() && paid.toBool());
}

bool ItalicKind(const Variant &druh)
{
    if (druh.isNull() || druh.isEmpty())
        return false;
    const QString converted = druh.isString() ? QString() : druh.toString();
    const QString &k = druh.isString() ? druh.rawString() : converted;
    return k == QLatin1String("Z") || k == QLatin1String("S") || k == QLatin1String("P") || k == QLatin1String("D");
}

GridRowReader::GridRowReader(platform::db::Recordset &rs, std::vector<int> fields) : rs_(rs), fields_(std::move(fields))
{
    static const char *const names[] = {
        "Zakazka", "Objednavka", "Dof", "Vyf", "DofVS", "Odberatel",
        "Dodavatel", "Nakladka", "Prijeti", "Vykladka", "Termin", "Pozn",
        "PoznZ", "ZakKc", "ObjKc", "RozdilKc", "ZakCizi", "ZakMena",
        "ObjCizi", "ObjMena", "RozdilCizi", "VyfKc", "DofKc", "FRozdilKc",
        "VyfCizi", "VyfMena", "DofCizi", "DofMena", "FRozdilCizi", "ObjZak",
        "DofZaplacena", "VyfZaplacena", "PruvodniText", "ZakInter", "ObjInter", "DofInter",
        "VyfInter", "DofDruh", "VyfDruh",
    };
    static_assert(sizeof(names) / sizeof(names[0]) == field::Count);
    if (fields_.empty())
        for (int f = 0; f < field::Count; ++f)
            fields_.push_back(f);
    for (int f : fields_)
        ordinals_.push_back(rs.Fields(QString::fromLatin1(names[f])).ordinal());
    values_.resize(fields_.size());
}

GridRowReader::GridRowReader(platform::db::Recordset &rs) : GridRowReader(rs, {}) {}

void GridRowReader::read(GridRow &row) const
{
    // A row is read or fails whole: its fields are found once, so only the row can be missing.
    try {
        rs_.Values(ordinals_.data(), int(ordinals_.size()), values_.data());
    } catch (const platform::VbError &) {
        for (Variant &v : values_)
            v = Variant::null();
    }
    for (size_t i = 0; i < fields_.size(); ++i)
        std::swap(row[size_t(fields_[i])], values_[i]);
}

std::function<QStringList()> CellsOf(platform::db::Recordset &rs, quint8 type, const QString &paidYes,
                                     const QString &paidNo, std::shared_ptr<GridRow> row)
{
    auto reader = std::make_shared<GridRowReader>(rs);
    if (!row)
        row = std::make_shared<GridRow>();
    return [reader, row, type, paidYes, paidNo] {
        reader->read(*row);
        return Cells(*row, type, paidYes, paidNo);
    };
}

std::function<QString()> JobKeyOf(platform::db::Recordset &rs)
{
    const int ordinal = rs.Fields(QStringLiteral("ZakInter")).ordinal();
    // A job's rows mostly come together: the text of its number is made once for them.
    struct Last {
        Variant value;
        QString text;
    };
    auto last = std::make_shared<Last>();
    return [&rs, ordinal, last] {
        Variant v;
        rs.Values(&ordinal, 1, &v);
        if (v.isEmpty() || v != last->value) {
            last->text = number(v);
            last->value = v;
        }
        return last->text;
    };
}

RowMarks MarksOf(const GridRow &row)
{
    return {TextColour(row), ItalicKind(row[field::DofDruh]), ItalicKind(row[field::VyfDruh])};
}

// ---- sums ----------------------------------------------------------------------------------

SumRow SumRowOf(const GridRow &r)
{
    SumRow s;
    s.zakInter = linkOf(r[field::ZakInter]);
    s.objInter = linkOf(r[field::ObjInter]);
    s.dofInter = linkOf(r[field::DofInter]);
    s.vyfInter = linkOf(r[field::VyfInter]);
    s.zakMena = trimmed(r[field::ZakMena]);
    s.objMena = trimmed(r[field::ObjMena]);
    s.dofMena = trimmed(r[field::DofMena]);
    s.vyfMena = trimmed(r[field::VyfMena]);
    s.zakKc = money(r[field::ZakKc]);
    s.zakCizi = money(r[field::ZakCizi]);
    s.objKc = money(r[field::ObjKc]);
    s.objCizi = money(r[field::ObjCizi]);
    s.dofKc = money(r[field::DofKc]);
    s.dofCizi = money(r[field::DofCizi]);
    s.vyfKc = money(r[field::VyfKc]);
    s.vyfCizi = money(r[field::VyfCizi]);
    return s;
}

// Each document once: its amounts into the domestic total and into its currency's.
struct RowSums::Totals {
    Currency domestic;
    // The currencies as first met, with their totals: a few codes, looked at in turn.
    std::vector<std::pair<QString, Currency>> byCode;
    KeyBytes seen;
    qint64 lastKey = 0;
    quint8 *lastByte = nullptr;
    // Meets the document: true where it is not counted yet (it is counted from now on).
    // `byte` is its byte, which keeps its marks.
    bool take(qint64 key, quint8 *&byte)
    {
        // The rows of one document mostly come one after another.
        if (lastByte && key == lastKey) {
            byte = lastByte;
            return false;
        }
        bool fresh = false;
        byte = seen.slot(key, fresh);
        lastKey = key;
        lastByte = byte;
        return fresh;
    }
    void count(const QString &code, Currency kc, Currency cizi)
    {
        domestic += kc;
        for (auto &[c, total] : byCode) {
            if (c == code) {
                total += cizi;
                return;
            }
        }
        byCode.emplace_back(code, cizi);
    }
    // The currency's total, its codes compared as the engine compares texts.
    Currency in(const QString &code) const
    {
        Currency t;
        for (const auto &[c, total] : byCode)
            if (sameCode(c, code))
                t += total;
        return t;
    }
};

RowSums::RowSums()
    : jobs_(std::make_unique<Totals>()), orders_(std::make_unique<Totals>()), received_(std::make_unique<Totals>()),
      issued_(std::make_unique<Totals>())
{
}

RowSums::~RowSums() = default;
RowSums::RowSums(RowSums &&) noexcept = default;
RowSums &RowSums::operator=(RowSums &&) noexcept = default;

namespace {

enum SumDocument { DocJob, DocOrder, DocReceived, DocIssued };

// A document's currency code as trimmed() gives it: the text read itself where it has no
// blank to trim, else its trimmed copy in `held`.
const QString &codeOf(const Variant &v, QString &held)
{
    if (v.isString()) {
        const QString &s = v.rawString();
        if (s.isEmpty() || (s.front() != QLatin1Char(' ') && s.back() != QLatin1Char(' ')))
            return s;
    }
    held = trimmed(v);
    return held;
}


// A SumRow as the sums read a row: everything is there already.
struct SumRowView {
    const SumRow &r;
    qint32 link(SumDocument d) const
    {
        switch (d) {
        case DocJob: return r.zakInter;
        case DocOrder: return r.objInter;
        case DocReceived: return r.dofInter;
        case DocIssued: return r.vyfInter;
        }
        return 0;
    }
    void fetch(SumDocument) const {}
    quint8 marks(SumDocument) const { return 0; }
    const QString &code(SumDocument d) const
    {
        switch (d) {
        case DocJob: return r.zakMena;
        case DocOrder: return r.objMena;
        case DocReceived: return r.dofMena;
        case DocIssued: return r.vyfMena;
        }
        return r.zakMena;
    }
    Currency kc(SumDocument d) const { return d == DocJob ? r.zakKc : d == DocOrder ? r.objKc : d == DocReceived ? r.dofKc : r.vyfKc; }
    Currency cizi(SumDocument d) const
    {
        return d == DocJob ? r.zakCizi : d == DocOrder ? r.objCizi : d == DocReceived ? r.dofCizi : r.vyfCizi;
    }
};

// The marks of a row's documents, read with each where it is first met.
enum : quint8 { kDofItalic = 1, kVyfItalic = 2, kVyfPaid = 4 };

// The marks of a received invoice (dofItalic) and of an issued one (vyfItalic, paid).
quint8 receivedMarks(const Variant &druh) { return ItalicKind(druh) ? kDofItalic : 0; }
quint8 issuedMarks(const Variant &druh, bool paid) { return quint8((ItalicKind(druh) ? kVyfItalic : 0) | (paid ? kVyfPaid : 0)); }

// A row of a recordset whose links are read, its documents' codes, amounts and marks
// taken when asked for (fetch), as the build kept them or else read from the row, by the
// same rules as SumRowOf.
struct ReadRowView {
    GridRow &row;
    const GridRowReader *documents;  // by SumDocument
    const BuiltDocuments &built;
    static constexpr int kLink[] = {field::ZakInter, field::ObjInter, field::DofInter, field::VyfInter};
    static constexpr int kCode[] = {field::ZakMena, field::ObjMena, field::DofMena, field::VyfMena};
    static constexpr int kKc[] = {field::ZakKc, field::ObjKc, field::DofKc, field::VyfKc};
    static constexpr int kCizi[] = {field::ZakCizi, field::ObjCizi, field::DofCizi, field::VyfCizi};
    QString &held;  // a code that had blanks to trim
    std::array<const BuiltDocuments::Document *, 4> kept{};
    qint32 link(SumDocument d) const { return linkOf(row[size_t(kLink[d])]); }
    void fetch(SumDocument d)
    {
        const qint32 key = link(d);
        kept[d] = d != DocIssued ? built.find(BuiltDocuments::Kind(d), key)
                  : key > 0      ? built.find(BuiltDocuments::Issued, key)
                                 : built.find(BuiltDocuments::SeveralIssued, link(DocJob));
        if (!kept[d])
            documents[d].read(row);
    }
    const QString &code(SumDocument d) const { return kept[d] ? built.codeOf(*kept[d]) : codeOf(row[size_t(kCode[d])], held); }
    Currency kc(SumDocument d) const { return kept[d] ? kept[d]->kc : money(row[size_t(kKc[d])]); }
    Currency cizi(SumDocument d) const { return kept[d] ? kept[d]->cizi : money(row[size_t(kCizi[d])]); }
    quint8 marks(SumDocument d) const
    {
        if (kept[d])
            return kept[d]->marks;
        if (d == DocReceived)
            return receivedMarks(row[field::DofDruh]);
        const Variant &paid = row[field::VyfZaplacena];
        return issuedMarks(row[field::VyfDruh], !paid.isNull() && !paid.isEmpty() && paid.toBool());
    }
};

} // namespace

template <class Row> quint8 RowSums::addRow(Row &r, const IssuedTotals &issued)
{
    quint8 marks = 0;
    Totals *const totalsOf[] = {jobs_.get(), orders_.get(), received_.get()};
    quint8 *byte = nullptr;
    for (const SumDocument d : {DocJob, DocOrder, DocReceived}) {
        Totals *const totals = totalsOf[d];
        const qint32 key = r.link(d);
        if (key == 0)
            continue;
        if (totals->take(key, byte)) {
            r.fetch(d);
            totals->count(r.code(d), r.kc(d), r.cizi(d));
            if (d == DocReceived)
                KeyBytes::setMarks(*byte, r.marks(d));
        }
        if (d == DocReceived)
            marks |= KeyBytes::marksOf(*byte);
    }
    const qint32 vyf = r.link(DocIssued);
    if (vyf == 0)
        return marks;
    // An issued invoice by its number; a job's several ones by the job. Its part in its
    // currency is the job's issued total in that currency, kept while the rows are of one
    // job and currency.
    const qint32 job = r.link(DocJob);
    const qint64 key = vyf > 0 ? qint64(vyf) : -qint64(job) - (qint64(1) << 32);
    if (!issued_->take(key, byte))
        return quint8(marks | KeyBytes::marksOf(*byte));
    r.fetch(DocIssued);
    KeyBytes::setMarks(*byte, r.marks(DocIssued));
    const QString &code = r.code(DocIssued);
    if (!anyIssued_ || issuedJob_ != job || issuedCode_ != code) {
        issuedCizi_ = issued.in(job, code);
        anyIssued_ = true;
        issuedJob_ = job;
        issuedCode_ = code;
    }
    issued_->count(code, r.kc(DocIssued), issuedCizi_);
    return quint8(marks | KeyBytes::marksOf(*byte));
}

IssuedTotals::IssuedTotals(const IssuedByCurrency &issued)
{
    // Numbers up to a few times as many as the jobs have an entry each in starts_.
    constexpr qint64 kDenseJobs = qint64(1) << 22;
    const qint64 dense = std::min<qint64>(kDenseJobs, 4 * qint64(issued.size()) + 1024);
    entries_.reserve(issued.size());
    size_t denseEnd = 0;
    // The map holds the jobs in their numbers' order, a job's codes one after another.
    for (const auto &[key, total] : issued) {
        const auto code = std::find(codes_.begin(), codes_.end(), key.second);
        const auto index = quint32(code - codes_.begin());
        if (code == codes_.end())
            codes_.push_back(key.second);
        const qint32 job = key.first;
        if (job >= 0 && job < dense) {
            while (starts_.size() <= size_t(job))
                starts_.push_back(quint32(entries_.size()));
        } else {
            auto at = others_.find(job);
            if (at == others_.end())
                at = others_.insert(job, {quint32(entries_.size()), 0u});
            ++at->second;
        }
        entries_.push_back({index, total});
        if (job >= 0 && job < dense)
            denseEnd = entries_.size();
    }
    starts_.push_back(quint32(denseEnd));
}

Currency IssuedTotals::in(qint32 job, const QString &code) const
{
    quint32 from = 0, to = 0;
    if (job >= 0 && size_t(job) + 1 < starts_.size()) {
        from = starts_[size_t(job)];
        to = starts_[size_t(job) + 1];
    } else if (const auto at = others_.constFind(job); at != others_.constEnd()) {
        from = at->first;
        to = at->first + at->second;
    }
    Currency t;
    for (quint32 i = from; i < to; ++i)
        if (sameCode(codes_[entries_[i].code], code))
            t += entries_[i].total;
    return t;
}

quint32 BuiltDocuments::code(const QString &text)
{
    const auto at = codeIndex_.constFind(text);
    if (at != codeIndex_.constEnd())
        return *at;
    codes_.push_back(text);
    return *codeIndex_.insert(text, quint32(codes_.size() - 1));
}

BuiltDocuments::Documents &BuiltDocuments::put(Kind kind, qint64 key, const Document &d)
{
    constexpr qint64 kDenseKeys = qint64(1) << 22;
    Documents &k = kinds_[size_t(kind)];
    const auto index = quint32(k.documents.size() + 1);
    if (key >= 0 && key < kDenseKeys) {
        if (size_t(key) >= k.dense.size())
            k.dense.resize(std::max(size_t(key) + 1, k.dense.size() * 2), 0);
        if (k.dense[size_t(key)])
            return k;
        k.dense[size_t(key)] = index;
    } else {
        if (k.others.contains(key))
            return k;
        k.others.insert(key, index);
    }
    k.documents.push_back(d);
    return k;
}

void BuiltDocuments::add(std::span<const OverviewRow> rows)
{
    // By the rules of SumRowOf and the marks, from the values the rows are written with.
    const auto amount = [](const Amount &a) { return a ? *a : Currency(); };
    for (const OverviewRow &r : rows) {
        if (r.zakInter)
            put(Job, r.zakInter, {code(trimmed(Variant(r.zakMena))), 0, amount(r.zakKc), amount(r.zakCizi)});
        if (r.objInter)
            put(Order, r.objInter, {code(trimmed(r.objMena)), 0, amount(r.objKc), amount(r.objCizi)});
        if (r.dofInter)
            put(Received, r.dofInter, {code(trimmed(r.dofMena)), receivedMarks(r.dofDruh), amount(r.dofKc), amount(r.dofCizi)});
        if (r.vyfInter)
            put(r.vyfInter > 0 ? Issued : SeveralIssued, r.vyfInter > 0 ? r.vyfInter : r.zakInter,
                {code(trimmed(r.vyfMena)), issuedMarks(r.vyfDruh, r.vyfZaplacena), amount(r.vyfKc), amount(r.vyfCizi)});
    }
}

void BuiltDocuments::clear() { *this = BuiltDocuments(); }

const BuiltDocuments::Document *BuiltDocuments::find(Kind kind, qint64 key) const
{
    const Documents &k = kinds_[size_t(kind)];
    quint32 index = 0;
    if (key >= 0 && size_t(key) < k.dense.size())
        index = k.dense[size_t(key)];
    else if (key < 0 || key >= (qint64(1) << 22))
        index = k.others.value(key);
    return index ? &k.documents[index - 1] : nullptr;
}

void RowSums::add(const SumRow &r, const IssuedTotals &issued)
{
    SumRowView row{r};
    addRow(row, issued);
}

void RowSums::add(const SumRow &r, const IssuedByCurrency &issued) { add(r, IssuedTotals(issued)); }

std::vector<QStringList> RowSums::lines(const QString &homeCurrency) const
{
    std::vector<QStringList> lines;
    const Totals &jobs = *jobs_, &orders = *orders_, &received = *received_, &issuedDocs = *issued_;
    const Currency z = jobs.domestic, o = orders.domestic, d = received.domestic, v = issuedDocs.domestic;
    lines.push_back({QLatin1Char('[') + homeCurrency + QLatin1Char(']'), sumText(z), sumText(o), sumText(z - o),
                     sumText(v), sumText(d), sumText(v - d)});

    // The other currencies of the shown jobs, each once, in the collation's order: the
    // domestic one has its line already.
    std::vector<QString> codes;
    for (const auto &entry : jobs.byCode)
        if (!sameCode(entry.first, homeCurrency) &&
            std::none_of(codes.begin(), codes.end(), [&](const QString &c) { return sameCode(c, entry.first); }))
            codes.push_back(entry.first);
    std::stable_sort(codes.begin(), codes.end(),
                     [](const QString &a, const QString &b) { return platform::db::compareCzech(a, b) < 0; });
    for (const QString &code : codes) {
        const Currency zc = jobs.in(code), oc = orders.in(code), dc = received.in(code), vc = issuedDocs.in(code);
        lines.push_back({code, sumText(zc), sumText(oc), sumText(zc - oc), sumText(vc), sumText(dc), sumText(vc - dc)});
    }
    return lines;
}

std::vector<QStringList> FillSums(const std::vector<SumRow> &rows, const IssuedByCurrency &issued,
                                  const QString &homeCurrency)
{
    const IssuedTotals totals(issued);
    RowSums sums;
    for (const SumRow &r : rows)
        sums.add(r, totals);
    return sums.lines(homeCurrency);
}

std::vector<QStringList> SumsAndMarks(platform::db::Recordset &rows, long first, long count,
                                      const IssuedTotals &issued, const BuiltDocuments &built,
                                      const QString &homeCurrency,
                                      const std::function<void(long, const RowMarks &)> &marked)
{
    using namespace field;
    // Only what the sums and the marks take: the links of every row; a document's code,
    // amounts and marks once, where it is first met (its further rows show the same); the
    // long texts stay unread.
    const GridRowReader links(rows, {ZakInter, ObjInter, DofInter, VyfInter});
    const GridRowReader documents[] = {GridRowReader(rows, {ZakMena, ZakKc, ZakCizi}), GridRowReader(rows, {ObjMena, ObjKc, ObjCizi}),
                                       GridRowReader(rows, {DofMena, DofKc, DofCizi, DofDruh}),
                                       GridRowReader(rows, {VyfMena, VyfKc, VyfDruh, VyfZaplacena})};
    GridRow row;
    QString held;
    ReadRowView view{row, documents, built, held};
    RowSums sums;
    for (long i = 0; i < count; ++i) {
        rows.setAbsolutePosition(first + i);
        links.read(row);
        const quint8 documentMarks = sums.addRow(view, issued);
        const RowMarks marks{chainColour(view.link(DocJob) != 0, view.link(DocOrder) != 0, view.link(DocReceived) != 0,
                                         view.link(DocIssued) != 0, documentMarks & kVyfPaid),
                             (documentMarks & kDofItalic) != 0, (documentMarks & kVyfItalic) != 0};
        if (AnyMark(marks))
            marked(i, marks);
    }
    return sums.lines(homeCurrency);
}

// ---- the statement ---------------------------------------------------------------------------

QString ComposeSelect(Query &q, const QString &filter, const QString &search)
{
    static const struct {
        const char *column, *order;
        int sortColumn;
    } defaults[] = {{"zakazka", "zakazka, objednavka, dof, vyf", 0},
                    {"objednavka", "objednavka, dof, vyf", 1},
                    {"dof", "dof, vyf", 2}};
    if (q.cOrderBy.isEmpty())
        q.cOrderBy = QStringLiteral("zakazka");
    for (const auto &d : defaults) {
        if (q.cOrderBy == QLatin1String(d.column)) {
            q.cOrderBy = QString::fromLatin1(d.order);
            q.nSortColumn = d.sortColumn;
            q.bSortAscending = true;
            break;
        }
    }
    if (q.cSelectPart.isEmpty())
        q.cSelectPart = QStringLiteral("Select * ");
    if (q.cFromPart.isEmpty())
        q.cFromPart = QStringLiteral(" From Prehled");
    return modFilter::ListStatement(q.cSelectPart, q.cFromPart, filter, search, q.cOrderBy, q.bSortAscending);
}

// ---- the text search -------------------------------------------------------------------------

int SearchTextIndex(int column)
{
    switch (column) {
    case 7: return 0;
    case 9: return 1;
    case 36: return 2;
    case 11: return 3;
    case 12: return 4;
    default: return -1;
    }
}

QString TextSearchSql(int index, const QString &text)
{
    QString pattern = QLatin1Char('*') + text + QLatin1Char('*');
    pattern = QLatin1Char('\'') + pattern.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    // The notes of issued invoices lead to the jobs they are linked to.
    if (index == 3)
        return QStringLiteral("select distinct s_vazby.zak from s_vazby, f_vyfa where s_vazby.vyf=f_vyfa.inter and "
                              "s_vazby.vyf>0 and s_vazby.zak>0 and f_vyfa.smer='V' and f_vyfa.pozn like ") +
               pattern;
    static const char *const kColumns[] = {"text1", "text2", "text3", "", "pozn"};
    return QStringLiteral("select inter from f_obja where strana=0 and ") + QLatin1String(kColumns[index]) +
           QStringLiteral(" like ") + pattern;
}

QString TextSearchCondition(const QStringList &jobs)
{
    return QStringLiteral("zakinter in ( ") + jobs.join(QLatin1Char(',')) + QStringLiteral(",-1 )");
}

QString TextSearchWording(int index, const QString &text)
{
    static const char *const kWordings[] = {"Text nakládka obsahuje '", "Text vykládka obsahuje '",
                                            "Průvodní text obsahuje '", "Poznámka faktury obsahuje '",
                                            "Poznámka zakázky obsahuje '"};
    return modMain::TranslateText(QString::fromUtf8(kWordings[index])) + text + QLatin1Char('\'');
}

} // namespace joboverview
