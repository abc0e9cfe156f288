// The MRP exports write their files invoice by invoice in blocks: a write that fails
// part-way (the files may grow no further, as on a full disk) or a query that fails
// leaves every file ending with the whole records of the invoices read before it, and
// the error is told.

#include "disk_room.h"
#include "export_fixture.h"

#include "exports/mrpDosExport.h"
#include "exports/mrpWinExport.h"
#include "platform/db/jettypes.h"

#include <QDir>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

using namespace exporttest;
using platform::Variant;

namespace {

// Where a file's invoices end: after each record, and in a file of the invoices' lines
// (`number` gives a line's invoice number) only after an invoice's last line.
std::set<qsizetype> invoiceEnds(const QByteArray &file, const std::function<QByteArray(const QByteArray &)> &number)
{
    std::set<qsizetype> ends{0};
    QByteArray last;
    for (qsizetype from = 0, at = file.indexOf("\r\n"); at >= 0; from = at + 2, at = file.indexOf("\r\n", from)) {
        const QByteArray record = file.mid(from, at - from);
        if (number && from > 0 && number(record) == last)
            ends.erase(from);  // the invoice goes on
        if (number)
            last = number(record);
        ends.insert(at + 2);
    }
    return ends;
}

constexpr int kInvoices = 600;

// The partner's ID of an invoice: its Inter within it.
QString partner(int inter) { return QString::number(10000000 + inter); }

class MrpFailedWrite : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        // Invoices of three long lines each, enough for the files to be written more
        // than once, each of a partner of its own.
        modMain::gWorkspace->BeginTrans();
        for (int inter = 1; inter <= kInvoices; ++inter) {
            const Variant ico(partner(inter));
            insert(QStringLiteral("F_Organ"), {{"ICO", ico}, {"Nazev", s("Odběratel")}, {"Mesto", s("Brno")}});
            insert(QStringLiteral("F_VyfA"),
                   {{"Inter", Variant(inter)}, {"Rok", Variant(2026)}, {"Faktura", Variant(QStringLiteral("V%1").arg(inter))},
                    {"Smer", s("V")}, {"DruhFa", s("F")}, {"TypFa", s("Z")}, {"ICO", ico},
                    {"Nazev", s("Odběratel")}, {"Mesto", s("Brno")}, {"DVystav", d(2026, 11, 20)}, {"Mena", s("Kč")},
                    {"Kurz", Variant(1)}, {"Kc", money(363)}, {"KcDan", money(63)}, {"Zaplaceno", money(0)}});
            for (int radek = 1; radek <= 3; ++radek)
                insert(QStringLiteral("F_VyfB"),
                       {{"Inter", Variant(inter)}, {"Radek", Variant(radek)},
                        {"Pozn", Variant(QStringLiteral("Zboží dodané podle objednávky ").repeated(5))}, {"MJ", s("ks")},
                        {"KcMJ", Variant(100)}, {"Mnozstvi", Variant(1)}, {"ProcDane", Variant(21)},
                        {"Kc", money(100)}, {"KcDan", money(21)}});
        }
        modMain::gWorkspace->CommitTrans();
    }
    exportCommon::Result runDos()
    {
        mrpDosExport::Options o;
        o.from = QDate(2026, 11, 1);
        o.to = QDate(2026, 11, 30);
        o.folder = folder().path();
        return mrpDosExport::run(o);
    }
    exportCommon::Result runWin()
    {
        mrpWinExport::Options o;
        o.direction = QStringLiteral("V");
        o.from = QDate(2026, 11, 1);
        o.to = QDate(2026, 11, 30);
        o.folder = folder().path();
        return mrpWinExport::run(o);
    }
};

TEST_F(MrpFailedWrite, EveryFileEndsWithWholeInvoices)
{
    const struct {
        const char *format;
        std::function<exportCommon::Result()> run;
        QStringList files;
        QString linesFile;
        std::function<QByteArray(const QByteArray &)> number;  // of a line of the lines' file
    } exports[] = {
        {"MRP (DOS)", [&] { return runDos(); }, mrpDosExport::fileNames(), QStringLiteral("FOText.txt"),
         [](const QByteArray &record) { return record.left(record.indexOf('\t')); }},
        {"MRP (Windows)", [&] { return runWin(); },
         {QStringLiteral("FVIMP.TXT"), QStringLiteral("FVPOLIMP.TXT"), QStringLiteral("ADRES.TXT")},
         QStringLiteral("FVPOLIMP.TXT"), [](const QByteArray &record) { return record.left(10); }},
    };
    for (const auto &e : exports) {
        SCOPED_TRACE(e.format);
        ASSERT_TRUE(e.run().error.isEmpty());
        std::map<QString, QByteArray> whole;
        qsizetype largest = 0;
        for (const QString &name : e.files) {
            whole[name] = bytes(name);
            largest = std::max(largest, whole[name].size());
        }
        exportCommon::Result r;
        {
            // Halfway through the largest file, inside a record.
            testsupport::FileRoom room(rlim_t(largest / 2 + 7));
            r = e.run();
        }
        EXPECT_FALSE(r.error.isEmpty());
        qsizetype cut = 0;
        for (const QString &name : e.files) {
            const QByteArray left = bytes(name);
            EXPECT_TRUE(whole[name].startsWith(left)) << name.toStdString();
            const auto ends = invoiceEnds(whole[name], name == e.linesFile ? e.number : nullptr);
            EXPECT_EQ(ends.count(left.size()), 1U)
                << name.toStdString() << " ends inside an invoice at " << left.size() << " of " << whole[name].size();
            cut = std::max(cut, whole[name].size() - left.size());
        }
        EXPECT_GT(cut, 0);  // a write failed indeed
    }
}

// A record's invoice, by the Inter in its number ("V12") or in its partner's ID.
using InvoiceOf = std::function<int(const QByteArray &record)>;

int interOfNumber(const QByteArray &number) { return number.trimmed().mid(1).toInt(); }
int interOfPartner(const QByteArray &ico) { return ico.trimmed().toInt() - 10000000; }
QByteArray tabField(const QByteArray &record, int field) { return record.split('\t').value(field - 1); }

QList<QByteArray> records(const QByteArray &file)
{
    QList<QByteArray> r = file.split('\n');
    r.removeLast();  // after the last CR LF
    for (QByteArray &record : r)
        record.chop(1);
    return r;
}

// The whole file's records of the export's first n invoices (`order`: their Inters).
QByteArray firstInvoices(const QByteArray &whole, const InvoiceOf &of, const std::vector<int> &order, int n)
{
    const std::set<int> first(order.begin(), order.begin() + n);
    QByteArray out;
    for (const QByteArray &record : records(whole)) {
        if (!first.count(of(record)))
            break;
        out += record + "\r\n";
    }
    return out;
}

// How many of the export's first invoices the file holds, byte for byte as the whole
// export wrote them; -1 when it holds anything else.
int invoicesHeld(const QByteArray &left, const QByteArray &whole, const InvoiceOf &of, const std::vector<int> &order)
{
    if (left.isEmpty())
        return 0;
    const QList<QByteArray> held = records(left);
    const auto last = held.isEmpty() ? order.end() : std::find(order.begin(), order.end(), of(held.last()));
    if (last == order.end())
        return -1;
    const int n = int(last - order.begin()) + 1;
    return firstInvoices(whole, of, order, n) == left ? n : -1;
}

// What a file holds after the fault: the invoices read before it, all, none (it is
// written after them), or, the file that cannot be written, fewer than those read.
enum class Held { Read, All, None, Failing };

TEST_F(MrpFailedWrite, EveryFileKeepsTheWholeInvoicesReadBeforeTheFault)
{
    struct File {
        QString name;
        InvoiceOf of;
    };
    const std::vector<File> dos = {
        {QStringLiteral("FakOdb.txt"), [](const QByteArray &r) { return interOfNumber(tabField(r, 2)); }},
        {QStringLiteral("FOText.txt"), [](const QByteArray &r) { return interOfNumber(tabField(r, 1)); }},
        {QStringLiteral("PohlZav.txt"), [](const QByteArray &r) { return interOfNumber(tabField(r, 19)); }},
        {QStringLiteral("Adresy.txt"), [](const QByteArray &r) { return interOfPartner(tabField(r, 5)); }},
    };
    const std::vector<File> win = {
        {QStringLiteral("FVIMP.TXT"), [](const QByteArray &r) { return interOfNumber(r.mid(1, 10)); }},
        {QStringLiteral("FVPOLIMP.TXT"), [](const QByteArray &r) { return interOfNumber(r.left(10)); }},
        {QStringLiteral("ADRES.TXT"), [](const QByteArray &r) { return interOfPartner(r.mid(50, 12)); }},
    };
    // The invoice, by its place in the export, whose partner's query fails.
    constexpr int kFailingQuery = 450;
    const struct {
        const char *fault;
        std::function<exportCommon::Result()> run;
        const std::vector<File> &files;
        std::vector<Held> held;  // of each file
        bool query;              // a query fails, else the Failing file cannot be written
    } rows[] = {
        {"MRP (DOS), a partner's query fails", [&] { return runDos(); }, dos,
         {Held::Read, Held::Read, Held::Read, Held::Read}, true},
        {"MRP (DOS), the lines' file cannot be written", [&] { return runDos(); }, dos,
         {Held::Read, Held::Failing, Held::Read, Held::Read}, false},
        {"MRP (Windows), a partner's query fails", [&] { return runWin(); }, win,
         {Held::All, Held::All, Held::Read}, true},
        {"MRP (Windows), the heads' file cannot be written", [&] { return runWin(); }, win,
         {Held::Failing, Held::Read, Held::None}, false},
    };
    struct NoHook {
        ~NoHook() { platform::db::setTestStatementHook({}); }
    } noHook;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.fault);
        ASSERT_EQ(row.run().error, QString());
        std::map<QString, QByteArray> whole;
        for (const File &f : row.files)
            whole[f.name] = bytes(f.name);
        std::vector<int> order;  // the Inters in the export's order
        for (const QByteArray &record : records(whole[row.files[0].name]))
            order.push_back(row.files[0].of(record));
        ASSERT_EQ(order.size(), size_t(kInvoices));

        exportCommon::Result r;
        const auto failing = std::find(row.held.begin(), row.held.end(), Held::Failing);
        const File *failingFile = failing == row.held.end() ? nullptr : &row.files[failing - row.held.begin()];
        qsizetype room = 0;
        if (row.query) {
            const QString ico = partner(order[kFailingQuery]);
            platform::db::setTestStatementHook([ico](const QString &statement) {
                if (statement.contains(QLatin1String("F_Organ"), Qt::CaseInsensitive) && statement.contains(ico))
                    throw platform::db::DbError(platform::db::jeterr::Locked);
            });
            r = row.run();
            platform::db::setTestStatementHook({});
            EXPECT_EQ(r.error, platform::db::DbError(platform::db::jeterr::Locked).description());
        } else {
            // Halfway through the file, inside a record: the write there is cut short.
            room = whole[failingFile->name].size() / 2 + 7;
            {
                testsupport::FileRoom full((rlim_t(room)));
                r = row.run();
            }
            const QString path = QDir::toNativeSeparators(folder().file(failingFile->name));
            EXPECT_TRUE(r.error.startsWith(path + QStringLiteral(": "))) << r.error.toStdString();
            EXPECT_FALSE(r.error.contains(QLatin1String("Unknown"))) << r.error.toStdString();
        }

        std::map<QString, int> held;
        int read = row.query ? kFailingQuery : -1;  // the invoices read before the fault
        for (size_t i = 0; i < row.files.size(); ++i) {
            const File &f = row.files[i];
            const int n = invoicesHeld(bytes(f.name), whole[f.name], f.of, order);
            held[f.name] = n;
            EXPECT_NE(n, -1) << f.name.toStdString() << " is no whole invoices of the export";
            if (row.held[i] == Held::Read && read < 0)
                read = n;
            const int expected = row.held[i] == Held::Read ? read : row.held[i] == Held::All ? kInvoices : 0;
            if (row.held[i] != Held::Failing) {
                EXPECT_EQ(n, expected) << f.name.toStdString();
            }
        }
        if (failingFile) {
            // The export ended at the failing write, of the invoices read before it.
            EXPECT_LT(held[failingFile->name], read);
            EXPECT_LT(read, kInvoices);
            EXPECT_GT(firstInvoices(whole[failingFile->name], failingFile->of, order, read).size(), room);
        }
    }
}

} // namespace
