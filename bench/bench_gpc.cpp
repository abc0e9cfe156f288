// A bank statement file of 10,000 lines read, stored and paired against 100,000
// invoices by the program, beside bare sqlite3 doing the same work as an expert would
// write it: the records cut by position, one transaction, prepared inserts, the
// invoices read once into a hash map, each paid invoice's total and date set by one
// update. After one run of each side from the same state the rows written (the
// statement, its lines, the payments, the invoices) are compared by digest and the
// pairing reports text for text. Between two runs the statement and its payments go,
// outside the time.
#include "bare_engine.h"

#include "cashbank/gpcStatementFile.h"
#include "cashbank/gpcStatementStore.h"
#include "common/modMain_state.h"

#include "ratio_reporter.h"
#include "written_rows.h"
#include <set>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kInvoices = 100000;
constexpr int kLines = 10000;
constexpr qint32 kStatement = 500000;
QString g_file;
QByteArray g_bytes;

QByteArray record(const char *kind, const std::vector<std::pair<int, std::string>> &fields)
{
    QByteArray r(128, ' ');
    r.replace(0, 3, kind);
    for (const auto &[pos, text] : fields)
        r.replace(pos - 1, qsizetype(text.size()), text.c_str());
    return r + "\r\n";
}

std::string digits(long long v, int width)
{
    std::string s = std::to_string(v);
    return std::string(size_t(width) - s.size(), '0') + s;
}

void makeFile()
{
    {
        NewDataFile nf(g_file);
    }
    ProgramSession s(g_file);
    auto &db = *modMain::gDatabase;
    const auto exec = [&](const QString &sql) { db.Execute(sql, platform::db::dbFailOnError); };
    modMain::gWorkspace->BeginTrans();
    exec(QStringLiteral("insert into F_MajitelUcty (Jazyk, PredUcet, Ucet, KodB, Mena) values (1, '', '123457', '0100', 'Kč')"));
    for (int i = 1; i <= kInvoices; ++i)
        // Issued ones print the digits of "VF" + number as their VS, received ones their supplier's VS.
        exec(QStringLiteral("insert into F_VyfA (Inter, Rok, Smer, FaRada, Faktura, VS, Mena, Kc, ZalohaKc, Zaplaceno) values (%1, 2026, "
                            "'%2', '%2F', '%2F%3', '%3', 'Kč', 1000, 0, 0)")
                 .arg(i)
                 .arg(i % 2 ? QLatin1Char('V') : QLatin1Char('P'))
                 .arg(i));
    modMain::gWorkspace->CommitTrans();
    g_bytes = record("074", {{4, "0000000000123457"}, {20, "BENCH FIRMA"}, {40, "000000"}, {46, "00000000000000"}, {61, "00000000000000"},
                             {76, "00000000000000"}, {91, "00000000000000"}, {106, "001"}, {109, "151226"}});
    for (int i = 0; i < kLines; ++i) {
        // Every line pays another invoice: credit lines the odd (issued), debit lines the even.
        const int invoice = 1 + (i * 7) % kInvoices;
        g_bytes += record("075", {{4, "0000000000123457"}, {20, "0000000000987654"}, {36, "0000000000001"},
                                  {49, digits(1000 + i, 12)}, {61, invoice % 2 ? "2" : "1"}, {62, digits(invoice, 10)},
                                  {72, "0001000308"}, {82, "0000000000"}, {92, "151226"}, {98, "PLATBA"}, {118, "0"}, {119, "1101"},
                                  {123, "151226"}});
    }
}

// What the save wrote, gone again: the statement, its payments and the invoices' totals;
// false, the transaction rolled back, when a statement failed.
bool undo(sqlite3 *db)
{
    if (sqlite3_exec(db,
                     "BEGIN IMMEDIATE; DELETE FROM F_VypisA; DELETE FROM F_VypisB; DELETE FROM F_VyfPlatby; "
                     "UPDATE F_VyfA SET Zaplaceno=0, DUhraz=NULL WHERE Zaplaceno<>0; COMMIT;",
                     nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// A connection of the bare side as the program's are opened: its functions and Czech
// collation (the invoices' indexes compare by it), its page cache, without SQLite's own
// locking.
sqlite3 *bareConnection()
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(g_file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    platform::db::registerJetFunctions(db);
    useProgramPageCache(db);
    sqlite3_busy_timeout(db, 4000);
    return db;
}

// The program's read, store and pairing of the file; its error, empty when it is saved.
QString programReadSavePair()
{
    const gpc::ReadResult r = gpc::read(g_bytes, false);
    const gpc::Head &h = r.statement.heads.back();
    const gpcStatement::OwnAccount own = gpcStatement::findOwnAccount(h.account);
    gpcStatement::Statement s;
    s.inter = kStatement;
    s.year = h.date.year();
    s.number = h.number;
    s.date = h.date;
    s.account = gpcStatement::accountText(h.account, own.bankCode);
    s.name = h.name;
    s.newBalance = h.newBalance;
    s.currency = own.currency;
    s.lines = r.statement.lines;
    const gpcStatement::SaveResult saved = gpcStatement::saveAndPair(s);
    return saved.ok ? QString() : saved.error.isEmpty() ? QStringLiteral("the save failed") : saved.error;
}

double dayNumber(int d, int m, int y)
{
    return double(QDate(y, m, d).toJulianDay() - QDate(1899, 12, 30).toJulianDay());
}

// The bare side's read, store and pairing in one transaction; false when it failed.
bool bareReadSavePair(sqlite3 *db)
{
    const char *p = g_bytes.constData();
    const int records = int(g_bytes.size() / 130);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const auto two = [](const char *s) { return (s[0] - '0') * 10 + (s[1] - '0'); };
    const auto date = [&](const char *s) { return dayNumber(two(s), two(s + 2), 2000 + two(s + 4)); };
    sqlite3_stmt *head = nullptr, *line = nullptr, *pay = nullptr, *total = nullptr, *report = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO F_VypisA (Inter,CVypisu,DVypisu,Ucet,Nazev,SZustatek,DSZustatku,NZustatek,Kredit,Debet,Kurz,Rok,"
                       "Mena,Parovani) VALUES (?,?,?,?,?,?,NULL,?,?,?,1,?,'Kč','')",
                       -1, &head, nullptr);
    sqlite3_bind_int(head, 1, kStatement);
    sqlite3_bind_int(head, 2, atoi(std::string(p + 105, 3).c_str()));
    sqlite3_bind_double(head, 3, date(p + 108));
    sqlite3_bind_text(head, 4, "0000123457/0100", -1, SQLITE_STATIC);
    sqlite3_bind_text(head, 5, p + 19, 20, SQLITE_TRANSIENT);
    for (int k = 6; k <= 9; ++k)
        sqlite3_bind_double(head, k, 0);
    sqlite3_bind_int(head, 10, 2000 + two(p + 112));
    sqlite3_step(head);
    sqlite3_finalize(head);
    // The invoices once by their printed VS: an issued one's digits at the end of its
    // number, a received one's VS; the newest of a value winning.
    std::unordered_map<long long, int> issued, received;
    sqlite3_stmt *inv = nullptr;
    sqlite3_prepare_v2(db, "SELECT Inter, Smer, Faktura, VS FROM F_VyfA", -1, &inv, nullptr);
    while (sqlite3_step(inv) == SQLITE_ROW) {
        const int id = sqlite3_column_int(inv, 0);
        const char *smer = reinterpret_cast<const char *>(sqlite3_column_text(inv, 1));
        const bool out = smer && *smer == 'V';
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(inv, out ? 2 : 3));
        const char *digits = text + strlen(text);
        while (digits > text && digits[-1] >= '0' && digits[-1] <= '9')
            --digits;
        int &slot = (out ? issued : received)[atoll(digits)];
        slot = std::max(slot, id);
    }
    sqlite3_finalize(inv);
    sqlite3_prepare_v2(db,
                       "INSERT INTO F_VypisB (Inter,Radek,Protiucet,Doklad,Castka,KodUctovani,VS,KS,SS,Valuta,DUdaje,KodZmeny,DruhDat,"
                       "DSplatnosti) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &line, nullptr);
    // The invoices' last payment rows once, to number the new ones after them.
    std::unordered_map<int, int> lastPayment;
    sqlite3_stmt *last = nullptr;
    sqlite3_prepare_v2(db, "SELECT Inter, max(Radek) FROM F_VyfPlatby GROUP BY Inter", -1, &last, nullptr);
    while (sqlite3_step(last) == SQLITE_ROW)
        lastPayment[sqlite3_column_int(last, 0)] = sqlite3_column_int(last, 1);
    sqlite3_finalize(last);
    const std::string note =
        "Bank.výpis " + std::to_string(2000 + two(p + 112)) + "/" + std::to_string(atoi(std::string(p + 105, 3).c_str()));
    sqlite3_prepare_v2(db, "INSERT INTO F_VyfPlatby (Inter,Radek,Platba,Datum,Pozn,InterV,RadekV) VALUES (?,?,?,?,?,?,?)", -1, &pay,
                       nullptr);
    std::string text;
    std::vector<int> touched;
    for (int i = 1; i < records; ++i) {
        const char *r = p + i * 130;
        const double amount = atoll(std::string(r + 48, 12).c_str()) / 100.0;
        const bool credit = r[60] == '2';
        const std::string counter = std::string(r + 19, 6) + "-" + std::string(r + 25, 10) + "/" + std::string(r + 73, 4);
        sqlite3_bind_int(line, 1, kStatement);
        sqlite3_bind_int(line, 2, i);
        sqlite3_bind_text(line, 3, counter.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 4, r + 35, 13, SQLITE_TRANSIENT);
        sqlite3_bind_double(line, 5, credit ? amount : -amount);
        sqlite3_bind_text(line, 6, credit ? "P" : "V", 1, SQLITE_STATIC);
        sqlite3_bind_text(line, 7, r + 61, 10, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 8, r + 77, 4, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 9, "", 0, SQLITE_STATIC);
        sqlite3_bind_text(line, 10, r + 91, 6, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 11, r + 97, 20, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 12, r + 117, 1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 13, r + 118, 4, SQLITE_TRANSIENT);
        const double due = date(r + 122);
        sqlite3_bind_double(line, 14, due);
        sqlite3_step(line);
        sqlite3_reset(line);
        const auto &side = credit ? issued : received;
        const std::string vs(r + 61, 10);
        const auto it = side.find(atoll(vs.c_str()));
        text += "Ř. " + std::to_string(i) + " - ";
        if (it == side.end()) {
            text += "VS '" + vs + (credit ? "' nebyl nalezen v evidenci vydaných faktur." : "' nebyl nalezen v evidenci přijatých faktur.") +
                    " Spárování platby neproběhlo.\r\n";
            continue;
        }
        sqlite3_bind_int(pay, 1, it->second);
        sqlite3_bind_int(pay, 2, ++lastPayment[it->second]);
        sqlite3_bind_double(pay, 3, amount);
        sqlite3_bind_double(pay, 4, due);
        sqlite3_bind_text(pay, 5, note.c_str(), int(note.size()), SQLITE_STATIC);
        sqlite3_bind_int(pay, 6, kStatement);
        sqlite3_bind_int(pay, 7, i);
        sqlite3_step(pay);
        sqlite3_reset(pay);
        touched.push_back(it->second);
        text += std::string(credit ? "Spárování platby s vydanou fakturou '" : "Spárování platby s přijatou fakturou '") + vs +
                "' proběhlo úspěšně.\r\n";
    }
    sqlite3_finalize(line);
    sqlite3_finalize(pay);
    sqlite3_prepare_v2(db,
                       "UPDATE F_VyfA SET Zaplaceno=(SELECT ifnull(sum(Platba),0) FROM F_VyfPlatby WHERE Inter=?1), "
                       "DUhraz=(SELECT max(Datum) FROM F_VyfPlatby WHERE Inter=?1) WHERE Inter=?1",
                       -1, &total, nullptr);
    for (int id : touched) {
        sqlite3_bind_int(total, 1, id);
        sqlite3_step(total);
        sqlite3_reset(total);
    }
    sqlite3_finalize(total);
    sqlite3_prepare_v2(db, "UPDATE F_VypisA SET Parovani=? WHERE Inter=?", -1, &report, nullptr);
    sqlite3_bind_text(report, 1, text.c_str(), int(text.size()), SQLITE_STATIC);
    sqlite3_bind_int(report, 2, kStatement);
    sqlite3_step(report);
    sqlite3_finalize(report);
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The program's read, store and pairing in turns with the bare side's, each from the
// state `undo` leaves, outside the time.
void BM_InTurnsReadSavePair(benchmark::State &state)
{
    ProgramSession session(g_file);
    modMain::gHomeCurrency = QStringLiteral("Kč");
    sqlite3 *db = bareConnection();
    runSidesInTurns(
        state, {[&] { undo(db); }, [] { return programReadSavePair().isEmpty(); }},
        {[&] { undo(db); }, [&] { return bareReadSavePair(db); }}, "a side's save failed");
    undo(db);
    sqlite3_close(db);
}
BENCHMARK(BM_InTurnsReadSavePair)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    g_file = run.dataFile();
    makeFile();
    // One run of each side from the same state: the same rows written, the same report?
    const std::set<std::string> tables{"F_VypisA", "F_VypisB", "F_VyfPlatby", "F_VyfA"};
    const auto report = [](sqlite3 *db) {
        std::string text;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT Parovani FROM F_VypisA", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            text = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return text;
    };
    uint64_t programDigest = 0, bareDigest = 0;
    std::string programReport, bareReport;
    {
        sqlite3 *db = writtenRows::openWriter(g_file);  // the digest orders by the Czech collation
        {
            ProgramSession session(g_file);
            modMain::gHomeCurrency = QStringLiteral("Kč");
            undo(db);
            const QString error = programReadSavePair();
            if (!error.isEmpty()) {
                std::fprintf(stderr, "the program's save failed: %s\n", error.toUtf8().constData());
                return 1;
            }
        }
        programDigest = writtenRows::digest(db, tables);
        programReport = report(db);
        undo(db);
        if (!bareReadSavePair(db)) {
            std::fprintf(stderr, "the bare save failed: %s\n", sqlite3_errmsg(db));
            return 1;
        }
        bareDigest = writtenRows::digest(db, tables);
        bareReport = report(db);
        undo(db);
        sqlite3_close(db);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nA %d-line statement file read, stored and paired against %d invoices in one transaction; the bare side is "
                "sqlite3 with prepared statements, the records cut by position and the invoices read once into a hash map:\n",
                kLines, kInvoices);
    std::printf("  after one run of each from the same state: the rows of the statement, its lines, the payments and the "
                "invoices %s by digest; the pairing reports (%zu and %zu characters) %s\n",
                programDigest == bareDigest ? "are the same" : "DIFFER", programReport.size(), bareReport.size(),
                programReport == bareReport ? "are the same" : "DIFFER");
    if (programReport != bareReport) {
        size_t at = 0;
        while (at < programReport.size() && at < bareReport.size() && programReport[at] == bareReport[at])
            ++at;
        const size_t from = programReport.rfind('\n', at) == std::string::npos ? 0 : programReport.rfind('\n', at) + 1;
        std::printf("  the first difference, in the line:\n    program: %s\n    bare:    %s\n",
                    programReport.substr(from, programReport.find('\r', from) - from).c_str(),
                    bareReport.substr(from, bareReport.find('\r', from) - from).c_str());
    }
    sameWork::check(programDigest == bareDigest, "the rows written by the two sides differ by digest");
    sameWork::check(programReport == bareReport, "the pairing reports differ");
    PrintInTurns(reporter, "BM_InTurnsReadSavePair", "the read, store and pairing against the bare sqlite3", 2);
    return sameWork::exitStatus();
}
