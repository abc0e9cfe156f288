// A 1,000-line payment order naming 1,000 received invoices, saved new and then saved
// again as an update, through the program's save, beside the same rows written by bare
// sqlite3 with prepared statements, bound and stepped, in the same two transactions.
// Between two rounds the order, its lock, its history and the invoices' flags go back,
// on both sides alike and outside the time; after the runs both sides' rows are
// compared by digest.
#include "bare_engine.h"

#include "cashbank/paymentOrder.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/db/dao_internal.h"

#include "ratio_reporter.h"
#include <QCryptographicHash>
#include <QDate>
#include <QTime>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 1000;
constexpr qint32 kOrder = 1;
QString g_file;
paymentOrder::Head g_head;
std::vector<QStringList> g_lines;

// A failure shown by the save goes to the console instead of a window nobody answers.
class ConsoleMessages : public platform::MessageService {
public:
    int msgBox(const QString &text, int, const QString &) override
    {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        return 1;
    }
    int customMessage(const platform::CustomMessage &) override { return 0; }
};

const char *const kReset[] = {
    "DELETE FROM F_PrikazA",
    "DELETE FROM F_PrikazB",
    "DELETE FROM S_Aktualizace",
    "DELETE FROM S_KontInter",
    "UPDATE F_VyfA SET Prikaz = 0",
};

void resetOn(sqlite3 *db)
{
    for (const char *sql : kReset)
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void makeFile()
{
    NewDataFile file(g_file);
    sqlite3 *db = file.db->impl().conn->db;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO F_VyfA (Inter, Rok, Faktura, Smer, Prikaz, Kc) VALUES (?1, 2026, ?2, 'P', 0, ?3)", -1,
                       &st, nullptr);
    for (int i = 1; i <= kLines; ++i) {
        sqlite3_bind_int(st, 1, i);
        const std::string number = "FP2026/" + std::to_string(i);
        sqlite3_bind_text(st, 2, number.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, 1000 + i);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The order as the editor hands it to the save: the head and the grid's cells.
void makeOrder()
{
    g_head.inter = kOrder;
    g_head.prefix = QString();
    g_head.number = QStringLiteral("2000123456");
    g_head.bankCode = QStringLiteral("2010");
    g_head.bank = QStringLiteral("Fio banka");
    g_head.dueDate = QStringLiteral("20.12.2026");
    g_head.note = QStringLiteral("Úhrady za prosinec");
    double total = 0;
    for (int i = 1; i <= kLines; ++i) {
        QStringList c;
        for (int k = 0; k < paymentOrder::kLineColumns; ++k)
            c << QString();
        c[paymentOrder::colPrefix] = i % 3 ? QString() : QStringLiteral("19");
        c[paymentOrder::colAccount] = QString::number(1000000000 + i * 7919);
        c[paymentOrder::colBank] = QStringLiteral("0100");
        c[paymentOrder::colAmount] = QStringLiteral("%1,50").arg(1000 + i);
        c[paymentOrder::colKS] = QStringLiteral("0308");
        c[paymentOrder::colVS] = QString::number(20260000 + i);
        c[paymentOrder::colSS] = QString();
        c[paymentOrder::colPayee] = QStringLiteral("Dodavatel %1").arg(i);
        c[paymentOrder::colInvoice] = QStringLiteral("FP2026/%1").arg(i);
        c[paymentOrder::colMessage] = QStringLiteral("Úhrada faktury FP2026/%1").arg(i);
        c[paymentOrder::colInter] = QString::number(kOrder);
        c[paymentOrder::colLine] = QString::number(i);
        c[paymentOrder::colInvoiceInter] = QString::number(i);
        total += 1000.5 + i;
        g_lines.push_back(c);
    }
    g_head.total = QString::number(total, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}


// The expert's side: the same rows, the values taken from the same texts, written by
// statements prepared once and bound per row.
struct BareSave {
    sqlite3 *db = nullptr;
    sqlite3_stmt *lockFind = nullptr, *lockAdd = nullptr, *headAdd = nullptr, *headSet = nullptr, *named = nullptr,
                 *linesDel = nullptr, *lineAdd = nullptr, *flag = nullptr, *history = nullptr;

    explicit BareSave(sqlite3 *d) : db(d)
    {
        prepare(lockFind, "SELECT Stanice FROM S_KontInter WHERE Inter=?1");
        prepare(lockAdd, "INSERT INTO S_KontInter (Stanice, AplKod, Inter) VALUES (?1, 'PU', ?2)");
        prepare(headAdd, "INSERT INTO F_PrikazA (Inter, PredUcet, Ucet, KodB, Banka, Kc, DNaKdy, Pozn) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        prepare(headSet, "UPDATE F_PrikazA SET PredUcet=?2, Ucet=?3, KodB=?4, Banka=?5, Kc=?6, DNaKdy=?7, Pozn=?8 WHERE Inter=?1");
        prepare(named, "SELECT InterDof FROM F_PrikazB WHERE Inter=?1 AND InterDof>0");
        prepare(linesDel, "DELETE FROM F_PrikazB WHERE Inter=?1");
        prepare(lineAdd, "INSERT INTO F_PrikazB (Inter, Radek, PredUcet, Ucet, KodB, Kc, KS, VS, SS, ICO, Dof, Pozn, InterDof) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
        prepare(flag, "UPDATE F_VyfA SET Prikaz=-EXISTS (SELECT 1 FROM F_PrikazB WHERE InterDof=?1) WHERE Inter=?1 "
                      "AND Prikaz IS NOT -EXISTS (SELECT 1 FROM F_PrikazB WHERE InterDof=?1)");
        prepare(history, "INSERT INTO S_Aktualizace (Inter, Login, Datum, Cas, Popis) VALUES (?1, ?2, ?3, ?4, ?5)");
    }
    ~BareSave()
    {
        for (sqlite3_stmt *s : {lockFind, lockAdd, headAdd, headSet, named, linesDel, lineAdd, flag, history})
            sqlite3_finalize(s);
    }
    void prepare(sqlite3_stmt *&st, const char *sql)
    {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "bare side: %s\n", sqlite3_errmsg(db));
    }
    static bool run(sqlite3_stmt *st)
    {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }
    static void text(sqlite3_stmt *st, int i, const QString &s)
    {
        const QByteArray b = s.toUtf8();
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    static double amount(const QString &s) { return QString(s).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }
    // Days since 30 Dec 1899, as the engine keeps a date.
    static double date(const QDate &d) { return double(QDate(1899, 12, 30).daysTo(d)); }

    bool save(bool isNew)
    {
        const paymentOrder::Head &h = g_head;
        bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        std::vector<int> invoices;
        if (isNew) {
            sqlite3_bind_int(lockFind, 1, h.inter);
            const bool held = sqlite3_step(lockFind) == SQLITE_ROW;
            sqlite3_reset(lockFind);
            if (!held) {
                sqlite3_bind_text(lockAdd, 1, "BENCH", -1, SQLITE_STATIC);
                sqlite3_bind_int(lockAdd, 2, h.inter);
                ok = ok && run(lockAdd);
            }
        }
        sqlite3_stmt *head = isNew ? headAdd : headSet;
        sqlite3_bind_int(head, 1, h.inter);
        text(head, 2, h.prefix);
        text(head, 3, h.number);
        text(head, 4, h.bankCode);
        text(head, 5, h.bank);
        sqlite3_bind_double(head, 6, amount(h.total));
        sqlite3_bind_double(head, 7, date(QDate::fromString(h.dueDate, QStringLiteral("d.M.yyyy"))));
        text(head, 8, h.note);
        ok = ok && run(head);
        if (!isNew) {
            sqlite3_bind_int(named, 1, h.inter);
            while (sqlite3_step(named) == SQLITE_ROW)
                invoices.push_back(sqlite3_column_int(named, 0));
            sqlite3_reset(named);
            sqlite3_bind_int(linesDel, 1, h.inter);
            ok = ok && run(linesDel);
        }
        for (const QStringList &c : g_lines) {
            sqlite3_bind_int(lineAdd, 1, c[paymentOrder::colInter].toInt());
            sqlite3_bind_int(lineAdd, 2, c[paymentOrder::colLine].toInt());
            text(lineAdd, 3, c[paymentOrder::colPrefix]);
            text(lineAdd, 4, c[paymentOrder::colAccount]);
            text(lineAdd, 5, c[paymentOrder::colBank]);
            sqlite3_bind_double(lineAdd, 6, amount(c[paymentOrder::colAmount]));
            text(lineAdd, 7, c[paymentOrder::colKS]);
            text(lineAdd, 8, c[paymentOrder::colVS]);
            text(lineAdd, 9, c[paymentOrder::colSS]);
            text(lineAdd, 10, c[paymentOrder::colPayee]);
            text(lineAdd, 11, c[paymentOrder::colInvoice]);
            text(lineAdd, 12, c[paymentOrder::colMessage]);
            const int invoice = c[paymentOrder::colInvoiceInter].toInt();
            sqlite3_bind_int(lineAdd, 13, invoice);
            ok = ok && run(lineAdd);
            if (invoice > 0)
                invoices.push_back(invoice);
        }
        std::sort(invoices.begin(), invoices.end());
        invoices.erase(std::unique(invoices.begin(), invoices.end()), invoices.end());
        for (int invoice : invoices) {
            sqlite3_bind_int(flag, 1, invoice);
            ok = ok && run(flag);
        }
        const QDateTime now = QDateTime::currentDateTime();
        sqlite3_bind_int(history, 1, h.inter);
        sqlite3_bind_text(history, 2, "admin", -1, SQLITE_STATIC);
        sqlite3_bind_double(history, 3, date(now.date()));
        text(history, 4, now.time().toString(QStringLiteral("hh:mm:ss")));
        text(history, 5, paymentOrder::HistoryText(h, h.total));
        ok = ok && run(history);
        return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }
};

// The program's save, new and then updated, in turns with the bare side's on a connection
// of its own; each from the state resetOn leaves, outside the time.
void BM_InTurnsSave(benchmark::State &state)
{
    sqlite3 *conn = modMain::gDatabase->impl().conn->db;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(g_file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    platform::db::registerJetFunctions(db);
    useProgramPageCache(db);
    sqlite3_busy_timeout(db, 4000);
    {
        BareSave bare(db);
        runSidesInTurns(state, {[&] { resetOn(conn); }, [] {
                                    return paymentOrder::Save(g_head, g_lines, true, true, QStringLiteral("Příkaz")) &&
                                           paymentOrder::Save(g_head, g_lines, false, true, QStringLiteral("Příkaz"));
                                }},
                        {[&] { resetOn(db); }, [&] { return bare.save(true) && bare.save(false); }}, "a side's save failed");
    }
    sqlite3_close(db);
}
BENCHMARK(BM_InTurnsSave)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);

// What a save leaves, every value with its storage type; the time of day of the
// history lines and the lock table's counter left out (they differ from one run to
// the next).
QByteArray digest()
{
    sqlite3 *db = modMain::gDatabase->impl().conn->db;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char *sql : {"SELECT * FROM F_PrikazA ORDER BY Inter", "SELECT * FROM F_PrikazB ORDER BY Inter, Radek",
                            "SELECT Inter, Prikaz FROM F_VyfA ORDER BY Inter",
                            "SELECT Inter, Login, Datum, Popis FROM S_Aktualizace ORDER BY rowid",
                            "SELECT Stanice, AplKod, Inter FROM S_KontInter ORDER BY rowid"}) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const int type = sqlite3_column_type(st, c);
                hash.addData(QByteArray::number(type));
                hash.addData(QByteArrayView(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                            sqlite3_column_bytes(st, c)));
                hash.addData("|");
            }
        sqlite3_finalize(st);
        hash.addData("#");
    }
    return hash.result().toHex().left(16);
}

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    g_file = run.dataFile();
    makeFile();
    makeOrder();
    platform::setService(std::make_unique<ConsoleMessages>());
    ProgramSession session(g_file);
    modMain::gUserLogin = QStringLiteral("admin");
    modMain::gStation = QStringLiteral("BENCH");
    modMain::gTempSuffix = QStringLiteral("admin");

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each side saves once more from the same reset state and its rows are read after it, so
    // the comparison holds whichever benchmarks the run was filtered to.
    sqlite3 *conn = modMain::gDatabase->impl().conn->db;
    resetOn(conn);
    bool bareSaved = false;
    {
        BareSave bare(conn);
        bareSaved = bare.save(true) && bare.save(false);
    }
    const QByteArray bareRows = digest();
    resetOn(conn);
    const bool saved = paymentOrder::Save(g_head, g_lines, true, true, QStringLiteral("Příkaz")) &&
                       paymentOrder::Save(g_head, g_lines, false, true, QStringLiteral("Příkaz"));
    const QByteArray programRows = digest();

    const bool same = saved && bareSaved && programRows == bareRows;
    if (!same)
        std::printf("  NOT the same rows: program %s, bare %s\n", programRows.constData(), bareRows.constData());
    sameWork::check(same, "the payment order's save: the two sides wrote other rows");
    if (reporter.counter("BM_InTurnsSave", "pairs") > 0 && !sameWork::failed()) {
        std::printf("\n%d-line payment order naming %d invoices, saved new and then updated (two transactions):\n", kLines,
                    kLines);
        std::printf("  program: the save of the order window (statements built as text, through the database layer)\n");
        std::printf("  bare: sqlite3 with 9 statements prepared once, bound and stepped per row, in the same two "
                    "transactions\n");
        std::printf("  both sides wrote the same rows (head, %d lines, %d flags, 2 history lines, the lock; digest %s)\n",
                    kLines, kLines, programRows.constData());
        PrintInTurns(reporter, "BM_InTurnsSave", "  new + update against the bare side", 2);
    }
    return sameWork::exitStatus();
}
