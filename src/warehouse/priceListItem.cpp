#include "priceListItem.h"

#include "common/changeHistory.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/db/dao.h"
#include "platform/db/jettypes.h"

#include <cmath>

using platform::Variant;
using namespace platform::db;

namespace pricelist {

namespace {

QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }

bool exists(const QString &sql)
{
    return !modMain::gDatabase->OpenRecordset(sql, dbOpenSnapshot)->EOF();
}

void exec(const QString &sql) { modMain::gDatabase->Execute(sql, dbFailOnError); }

QString valueLiteral(const QStringList &values, int c)
{
    if (IsPrice(c))
        return modMain::InvariantNumberText(PriceValue(values.value(c)));
    // Always a text, also where it reads as a date or a number.
    return lit(values.value(c));
}

void insertItem(const QStringList &values)
{
    QStringList literals;
    for (int c = 0; c < kColumnCount; ++c)
        literals << valueLiteral(values, c);
    exec(QStringLiteral("Insert into M_Cenik (") + ColumnNames().join(QStringLiteral(", ")) + QStringLiteral(") values (") +
         literals.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

// The row of ident updated; false when it has gone.
bool updateItem(const QStringList &values, const QString &ident)
{
    QStringList sets;
    for (int c = 0; c < kColumnCount; ++c)
        sets << ColumnNames()[c] + QLatin1Char('=') + valueLiteral(values, c);
    exec(QStringLiteral("Update M_Cenik set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where Ident=") + lit(ident));
    return modMain::gDatabase->RecordsAffected() > 0;
}

struct Transaction {
    Transaction() { modMain::gWorkspace->BeginTrans(); }
    ~Transaction()
    {
        if (!done_)
            try {
                modMain::gWorkspace->Rollback();
            } catch (...) {
            }
    }
    void commit()
    {
        modMain::gWorkspace->CommitTrans();
        done_ = true;
    }
    bool done_ = false;
};

} // namespace

const QStringList &ColumnNames()
{
    static const QStringList names = {
        "Ident", "Nazev", "MJ", "CenaN", "CenaS", "CenaS2", "CenaS3", "Typ", "VyrCislo", "ObjCislo",
        "KatCislo", "RokVyroby", "Pozice", "Deleni", "Baleni", "Kod", "Model", "Delka", "Sirka", "Vyska",
        "Velikost", "Hmotnost", "Barva", "Material", "Poznamka", "Ean13", "UpcA", "Code128", "Soubor"};
    return names;
}

double PriceValue(const QString &boxText)
{
    QString t = boxText;
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    return std::fabs(modMain::ParseDecimal(t));
}

QString PriceText(double value) { return modMain::FormatNumber(value, modMain::gPriceFormat); }

bool LoadItem(const QString &code, QStringList &values)
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from M_Cenik where Ident=") + lit(code),
                                                dbOpenSnapshot);
    if (rs->EOF())
        return false;
    values.clear();
    for (int c = 0; c < kColumnCount; ++c) {
        Variant v;
        try {
            v = rs->Fields(ColumnNames()[c]).Value();
        } catch (const platform::VbError &) {
        }
        const bool none = v.isNull() || v.isEmpty();
        if (IsPrice(c))
            values << PriceText(none ? 0.0 : v.toDouble());
        else
            values << (none ? QString() : v.toString().trimmed());
    }
    return true;
}

CheckResult CheckItem(const QString &code, const QString &name, quint8 mode, const QString &ident)
{
    CheckResult r;
    if (code.isEmpty()) {
        r.check = Check::EmptyCode;
        return r;
    }
    if (name.isEmpty()) {
        r.check = Check::EmptyName;
        return r;
    }
    if (code != ident || mode == NewItem) {
        if (exists(QStringLiteral("Select Ident from M_Cenik where Ident=") + lit(code)))
            r.check = Check::Exists;
        else if (exists(QStringLiteral("Select Ident from M_SkladA where Ident=") + lit(code)))
            r.check = Check::InStock;
        else if (mode == ChangeItem)
            r.oldCodeStocked = exists(QStringLiteral("Select Ident from M_SkladA where Ident=") + lit(ident));
    }
    return r;
}

QString CheckMessage(Check check, const QString &code)
{
    switch (check) {
    case Check::EmptyCode:
        return modMain::TranslateText(QStringLiteral("Kód položky musí být vyplněn!"));
    case Check::EmptyName:
        return modMain::TranslateText(QStringLiteral("Název položky musí být vyplněn!"));
    case Check::Exists:
        return modMain::TranslateText(QStringLiteral("Položka ceníku s kódem '") + code + QStringLiteral("' již existuje."));
    case Check::InStock:
        return modMain::TranslateText(QStringLiteral("Položka s novým kódem '") + code +
                                      QStringLiteral("' již existuje ve skladu."));
    case Check::Ok:
        break;
    }
    return {};
}

WriteResult WriteItem(const QStringList &values, quint8 mode, const QString &ident, bool renameStock, bool changed)
{
    WriteResult r;
    const QString code = values.value(cIdent);
    bool itemStage = false;  // a duplicate key is the code's only from the item's write on
    try {
        Transaction t;
        if (renameStock)
            for (const char *table : {"M_SkladA", "M_SkladB", "M_PohybB", "M_Inventura"})
                exec(QStringLiteral("Update ") + QLatin1String(table) + QStringLiteral(" set Ident=") + lit(code) +
                     QStringLiteral(" where Ident=") + lit(ident));
        // A new item never overwrites a row: the key decides between two stations.
        itemStage = true;
        if (mode == NewItem || !updateItem(values, ident))
            insertItem(values);
        itemStage = false;
        if (changed)
            modMain::AppendChangeHistory(*modMain::gDatabase, 0, HistoryText(mode == NewItem ? QString() : ident, code));
        t.commit();
        r.status = Write::Written;
    } catch (const platform::VbError &e) {
        r.status = itemStage && e.number() == jeterr::DuplicateKey ? Write::Duplicate : Write::Failed;
        r.error = e.description();
    }
    return r;
}

QString HistoryText(const QString &ident, const QString &code)
{
    QString text = modMain::TranslateText(QStringLiteral("Ceníková položka")) + QLatin1Char(' ');
    if (!ident.isEmpty() && ident != code)
        text += ident + QStringLiteral("=>");
    return text + code;
}

bool HasStock(const QString &code)
{
    return exists(QStringLiteral("Select * from m_sklada where ident=") + lit(code.trimmed()) +
                  QStringLiteral(" and zasobamj<>0"));
}

Delete DeleteItem(const QString &code, QString *error)
{
    try {
        Transaction t;
        if (HasStock(code))
            return Delete::HasStock;
        exec(QStringLiteral("delete * from M_Cenik where ident=") + lit(code.trimmed()));
        t.commit();
        return Delete::Deleted;
    } catch (const platform::VbError &e) {
        if (error)
            *error = e.description();
    }
    return Delete::Failed;
}

} // namespace pricelist
