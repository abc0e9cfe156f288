#include "priceListImport.h"

#include "rules/modStockLedger.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/db/jettypes.h"

#include <QHash>

using platform::Currency;
using platform::Variant;
using namespace platform::db;

namespace pricelistimport {

namespace {

void exec(const QString &sql) { modMain::gDatabase->Execute(sql, dbFailOnError); }
QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }

struct ReadError {
    QString text;
};

// A cell of A to C as the text it gives.
QString textOf(const Cell &c, int row, int col)
{
    switch (c.kind) {
    case Cell::Empty:
        return {};
    case Cell::Text:
        return c.text;
    case Cell::Number:
        return QString::number(c.number, 'g', 15);
    case Cell::Boolean:
        return c.number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case Cell::Error:
        break;
    }
    throw ReadError{QStringLiteral("Data nelze konvertovat do SQL ( VarType=10 ) - %1%2")
                        .arg(modMain::ColumnLetter(col + 1))
                        .arg(row)};
}

// A cell of D to H as a number; false when it is none.
bool numberOf(const Cell &c, double &value)
{
    switch (c.kind) {
    case Cell::Empty:
        value = 0;
        return true;
    case Cell::Number:
    case Cell::Boolean:
        value = c.number;
        return true;
    case Cell::Text: {
        if (c.text.trimmed().isEmpty())
            return false;
        bool ok = false;
        const QString plain = modMain::PlainNumberText(c.text.trimmed(), &ok);
        if (!ok)
            return false;
        value = plain.toDouble(&ok);
        return ok;
    }
    case Cell::Error:
        break;
    }
    return false;
}

QString workTableName() { return QStringLiteral("tmp_") + modMain::gFso.GetTempName().left(8); }

void dropTable(const QString &name)
{
    try {
        modMain::gDatabase->Execute(QStringLiteral("Drop table ") + name);
    } catch (const platform::VbError &) {
    }
}

} // namespace

bool RowsOfSheet(const Sheet &sheet, std::vector<ImportRow> &rows, QString &error)
{
    rows.clear();
    QHash<QString, int> seen;
    try {
        for (size_t i = 0; i < sheet.rows.size(); ++i) {
            const SheetRow &cells = sheet.rows[i];
            const int r = int(i) + 1;
            double numbers[5] = {};
            bool allNumbers = true;
            for (int c = 3; c < 8; ++c)
                allNumbers = numberOf(cells[c], numbers[c - 3]) && allNumbers;
            if (!allNumbers) {
                if (r == 1)
                    continue;  // a heading
                for (int c = 3; c < 8; ++c) {
                    double unused = 0;
                    if (!numberOf(cells[c], unused))
                        throw ReadError{QStringLiteral("Neshoda typů - %1%2").arg(modMain::ColumnLetter(c + 1)).arg(r)};
                }
            }
            ImportRow row;
            row.code = textOf(cells[0], r, 0);
            row.name = textOf(cells[1], r, 1);
            row.unit = textOf(cells[2], r, 2);
            row.quantity = numbers[0];
            row.cenaN = Currency::fromDouble(numbers[1]);
            row.cenaS = Currency::fromDouble(numbers[2]);
            row.cenaS2 = Currency::fromDouble(numbers[3]);
            row.cenaS3 = Currency::fromDouble(numbers[4]);
            // The price list keys the code without regard to case: two rows of one code
            // would give one item but two stock lines.
            const QString key = row.code.toLower();
            if (seen.contains(key))
                throw ReadError{modMain::TranslateText(QStringLiteral("Kód položky '")) + row.code +
                                modMain::TranslateText(QStringLiteral("' je v souboru uveden vícekrát (řádky ")) +
                                QString::number(seen.value(key)) + QStringLiteral(", ") + QString::number(r) +
                                QStringLiteral(").")};
            seen.insert(key, r);
            rows.push_back(row);
        }
    } catch (const ReadError &e) {
        error = e.text;
        rows.clear();
        return false;
    }
    return true;
}

Result RunImport(const QString &path, Mode mode, const std::function<void(float)> &progress)
{
    Result result;
    const QString table = workTableName();
    struct Drop {
        QString name;
        ~Drop() { dropTable(name); }
    } drop{table};
    try {
        dropTable(table);
        exec(QStringLiteral("CREATE TABLE ") + table +
             QStringLiteral("( Ident VarChar(20), Nazev VarChar(100), MJ VarChar(10), Mnozstvi Float, CenaN Currency, "
                            "CenaS Currency, CenaS2 Currency, CenaS3 Currency )"));
    } catch (const platform::VbError &e) {
        result.status = Result::ReadFailed;
        result.error = e.description();
        return result;
    }

    const Sheet sheet = ReadSheet(path);
    if (sheet.status != Sheet::Read) {
        result.status = sheet.status == Sheet::OpenFailed ? Result::OpenFailed : Result::ReadFailed;
        result.error = sheet.error;
        return result;
    }
    result.count = int(sheet.rows.size());
    std::vector<ImportRow> rows;
    if (!RowsOfSheet(sheet, rows, result.error)) {
        result.status = Result::ReadFailed;
        return result;
    }
    try {
        const int total = std::max<int>(1, int(rows.size()));
        int done = 0;
        for (const ImportRow &r : rows) {
            exec(QStringLiteral("Insert into ") + table + QStringLiteral(" values (") + lit(r.code) + QStringLiteral(", ") +
                 lit(r.name) + QStringLiteral(", ") + lit(r.unit) + QStringLiteral(", ") +
                 modMain::ToSqlLiteral(Variant(r.quantity)) + QStringLiteral(", ") + modMain::ToSqlLiteral(Variant(r.cenaN)) +
                 QStringLiteral(", ") + modMain::ToSqlLiteral(Variant(r.cenaS)) + QStringLiteral(", ") +
                 modMain::ToSqlLiteral(Variant(r.cenaS2)) + QStringLiteral(", ") + modMain::ToSqlLiteral(Variant(r.cenaS3)) +
                 QStringLiteral(")"));
            if (progress)
                progress(float(++done) / float(total));
        }
        if (mode == Mode::NewOnly)
            exec(QStringLiteral("Delete from ") + table + QStringLiteral(" where ident in (select ident from m_cenik)"));
        // The rows as the table keeps them, in sheet order.
        rows.clear();
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from ") + table, dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext()) {
            ImportRow r;
            auto text = [&](const char *f) {
                const Variant v = rs->Fields(QString::fromLatin1(f)).Value();
                return v.isNull() ? QString() : v.toString();
            };
            auto money = [&](const char *f) {
                const Variant v = rs->Fields(QString::fromLatin1(f)).Value();
                return v.isNull() ? Currency() : v.ccur();
            };
            r.code = text("Ident");
            r.unit = text("MJ");
            const Variant q = rs->Fields(QStringLiteral("Mnozstvi")).Value();
            r.quantity = q.isNull() ? 0 : q.toDouble();
            r.cenaN = money("CenaN");
            rows.push_back(r);
        }
        if (rows.empty()) {
            result.status = Result::NothingNew;
            return result;
        }
        // A new code whose stock rows are left from a deleted item would get a line
        // but no stock: the import is refused by its name, as the item window refuses it.
        if (mode == Mode::NewOnly) {
            auto stray = modMain::gDatabase->OpenRecordset(QStringLiteral("Select ident from m_sklada where ident in (select ident from ") +
                                                               table + QStringLiteral(")"),
                                                           dbOpenSnapshot);
            if (!stray->EOF()) {
                result.status = Result::ReadFailed;
                result.error = modMain::TranslateText(QStringLiteral("Položka s novým kódem '")) +
                               stray->Fields(0).Value().toString() +
                               modMain::TranslateText(QStringLiteral("' již existuje ve skladu."));
                return result;
            }
        }
    } catch (const platform::VbError &e) {
        result.status = Result::ReadFailed;
        result.error = e.description();
        return result;
    }

    std::vector<modStockLedger::OpeningRow> opening;
    for (const ImportRow &r : rows)
        opening.push_back({r.code, r.unit, r.quantity, r.cenaN});
    const auto posted = modStockLedger::postOpeningStock(
        opening, modMain::TranslateText(QStringLiteral("Import položek")), [&] {
            switch (mode) {
            case Mode::WipeAll:
                exec(QStringLiteral("Delete from M_Cenik where ident in (select ident from m_sklada where zasobamj>0)"));
                for (const char *t : {"M_SkladA", "M_SkladB", "M_PohybA", "M_PohybB", "M_PohybC", "M_Inventura"})
                    exec(QStringLiteral("Delete from ") + QLatin1String(t));
                break;
            case Mode::ReplaceImported:
                for (const char *t : {"M_Cenik", "M_SkladA", "M_SkladB"})
                    exec(QStringLiteral("Delete from ") + QLatin1String(t) + QStringLiteral(" where ident in (select ident from ") +
                         table + QStringLiteral(")"));
                // The older documents of these items no longer match their lots: they are
                // closed, as the stocktaking closes them, so no correction reaches them.
                exec(QStringLiteral("Update S_Param set uzaverka=") + modMain::ToSqlLiteral(Variant(platform::appClock().today())));
                break;
            case Mode::NewOnly:
                break;
            }
            // An item the mode kept stays as it is; the others come in.
            modMain::gDatabase->Execute(QStringLiteral("Insert into M_Cenik select Ident, Nazev, MJ, CenaN, CenaS, CenaS2, CenaS3 from ") +
                                        table);
        });
    if (!posted.ok()) {
        result.status = Result::WriteFailed;
        result.error = posted.error;
        return result;
    }
    result.status = Result::Imported;
    return result;
}

namespace {
bool inTransaction(const std::function<void()> &body, QString &error)
{
    try {
        modMain::gWorkspace->BeginTrans();
        try {
            body();
            modMain::gWorkspace->CommitTrans();
            return true;
        } catch (...) {
            try {
                modMain::gWorkspace->Rollback();
            } catch (...) {
            }
            throw;
        }
    } catch (const platform::VbError &e) {
        error = e.description();
    }
    return false;
}
} // namespace

bool WipeStock(QString &error)
{
    return inTransaction(
        [] {
            for (const char *t : {"M_SkladA", "M_SkladB", "M_PohybA", "M_PohybB", "M_PohybC", "M_Inventura"})
                exec(QStringLiteral("Delete from ") + QLatin1String(t));
        },
        error);
}

bool WipePriceList(QString &error)
{
    return inTransaction([] { exec(QStringLiteral("Delete from M_Cenik")); }, error);
}

} // namespace pricelistimport
