#include "settings/modCiselnik.h"

#include "common/modMain.h"
#include "platform/db/dao.h"

#include "rules/modVat.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <set>

namespace modCiselnik {

using platform::db::Database;
using platform::db::Workspace;

namespace {

const QChar kNbsp(0x00A0);

QString S(const char *utf8) { return QString::fromUtf8(utf8); }

QString lit(const Variant &v) { return modMain::ToSqlLiteral(v); }
QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }

ColumnRule col(const char *caption, int width, int list = 0, ColumnLock lock = ColumnLock::Free)
{
    return ColumnRule{S(caption), width, list, lock};
}

// Rolls the workspace's transaction back unless it was committed.
class Transaction {
public:
    explicit Transaction(Workspace &ws) : ws_(ws) { ws_.BeginTrans(); }
    ~Transaction()
    {
        if (!done_) {
            try {
                ws_.Rollback();
            } catch (...) {
            }
        }
    }
    void commit()
    {
        ws_.CommitTrans();
        done_ = true;
    }

private:
    Workspace &ws_;
    bool done_ = false;
};

} // namespace

bool isCzechDocLanguage() { return modMain::LeadingNumber(modMain::gDocLanguage) <= 1; }

KindLayout LayoutOf(const QString &kind, bool czech)
{
    KindLayout k;
    k.columns = {col("Hodnota", 3300), col("Ext 1", 0), col("Ext 2", 0), col("Ext 3", 0), col("Popis", 4700)};
    auto &c = k.columns;
    if (kind == QLatin1String("cenik") || kind == QLatin1String("katalog")) {
        c[1] = col("Zobrazit (A/N)", 1500, 1, ColumnLock::FirstTwoRows);
        c[2] = col("Zarovnání (L/C/R)", 2400, 2);
        c[4] = col("Popis", 4000, 0, ColumnLock::ReadOnly);
        k.addDelete = false;
        k.flag = kind == QLatin1String("katalog");
    } else if (kind == QLatin1String("dan")) {
        c[0] = col("Sazba", 1000);
        c[1] = col("Výchozí", 1000, 5);
        c[2] = col("Platí od roku", 1400);
    } else if (kind == QLatin1String("druhyuctovani")) {
        c[0] = col("Druh", 1000);
        c[1] = col("Typ DPH", 1000);
        c[2] = col("Účet MD", 1000);
        c[3] = col("Účet D", 1000);
        c[4] = col("Popis druhu účtování", 5000);
        k.import = true;
    } else if (kind == QLatin1String("jazyk")) {
        c[1] = col("IČ DPH", 1200, 5);
        c[4].width = 0;
    } else if (kind == QLatin1String("formauhrady")) {
        c[1] = col("Výchozí", 1800, 1);
    } else if (kind == QLatin1String("mena")) {
        c[0] = col("Měna", 2000);
        c[4] = col("Zaokrouhlení faktur", 2000, 3);
    } else if (kind == QLatin1String("mj")) {
        c[0] = col("Zkratka", 3300);
        c[1] = col("Popis", 0);
        c[2] = col("Výchozí", 1200, 5);
    } else if (kind == QLatin1String("registrace")) {
        c[0].width = 8000;
        c[4].width = 0;
    } else if (kind == QLatin1String("mesta")) {
        c[1] = col("PSČ", 1800);
        c[4] = col("Název města", 4700);
    } else if (kind == QLatin1String("skupina")) {
        c[0] = col("Zkratka", 2900, 0, ColumnLock::OutsideCzechMsg);
        c[1] = col("Export (A/N)", 1300, 1);
        c[2] = col("Skupina", 2700);
        c[3] = col("Podskupina", 2700);
        c[4] = col("Volitelná přípona", 1600, 4, ColumnLock::OutsideCzechMsg);
        k.addDelete = czech;
        k.flag = true;
    } else if (kind == QLatin1String("format")) {
        c[0].width = 0;
        c[1] = col("Formát", 1500, 6);
        c[4] = col("Položka", 3000, 0, ColumnLock::ReadOnly);
        k.addDelete = false;
    } else if (kind == QLatin1String("stat")) {
        c[0] = col("Název státu", 3300);
        c[1] = col("EU (A/N)", 1000, 1);
        c[4].width = 0;
    } else if (kind == QLatin1String("kodypdp")) {
        c[0] = col("Kód plnění", 1000);
        c[1] = col("Výchozí", 1200);
    }
    return k;
}

std::vector<ChoiceItem> ChoiceItems(int list)
{
    using modMain::TranslateText;
    std::vector<ChoiceItem> items;
    // Flags and suffixes are shown translated but kept as their Czech codes, so the
    // stored rows never depend on the interface language.
    auto translated = [&](const QString &code) { items.push_back({TranslateText(code), code}); };
    auto plain = [&](const QString &code) { items.push_back({code, code}); };
    switch (list) {
    case 1:
        translated(QStringLiteral("A"));
        translated(QStringLiteral("N"));
        break;
    case 2:
        for (const QString &item : {QStringLiteral("L - zarovnat vlevo"), S("C - zarovnat na střed"),
                                    QStringLiteral("R - zarovnat vpravo")}) {
            QString code = item;
            code[1] = kNbsp;
            items.push_back({TranslateText(code), code.left(code.indexOf(kNbsp))});
        }
        break;
    case 3:
        for (const char *v : {"0.01", "0.1", "0.5", "1"})
            plain(QString::fromLatin1(v));
        break;
    case 4:
        translated(S("Není"));
        translated(QStringLiteral("Seznam"));
        for (int i = 1; i <= 20; ++i)
            plain(QString::number(i));
        break;
    case 5:
        translated(QStringLiteral("A"));
        plain(QString());
        break;
    case 6:
        for (const char *v : {"#0", "#0.0", "#0.00", "#0.000", "#0.0000", "#0.00000"})
            plain(QString::fromLatin1(v));
        break;
    default:
        break;
    }
    return items;
}

Refusal CheckCell(const QString &kind, int row, int col, bool rowHidden, bool czech)
{
    if (row < 1 || rowHidden || col < 1 || col > 5)
        return Refusal::Silent;
    const KindLayout layout = LayoutOf(kind, czech);
    const ColumnRule &rule = layout.columns[size_t(col - 1)];
    switch (rule.lock) {
    case ColumnLock::ReadOnly:
        return Refusal::Beep;
    case ColumnLock::FirstTwoRows:
        if (row <= 2)
            return Refusal::Beep;
        break;
    case ColumnLock::OutsideCzechMsg:
        if (!czech)
            return Refusal::BeepMessage;
        break;
    case ColumnLock::Free:
        break;
    }
    if (rule.width == 0)
        return Refusal::Silent;
    return Refusal::None;
}

QString OutsideCzechMessage() { return modMain::TranslateText(S("Editace povolena pouze v české jazykové verzi")); }

QString ConvertTypedText(const QString &kind, int col, const QString &text)
{
    if (kind == QLatin1String("dan") && col == 3)
        return modMain::DisplayNumberText(modMain::LeadingNumber(text));
    return text;
}

int MaxLengthOf(int col)
{
    switch (col) {
    case 1: return 100;
    case 2: case 3: case 4: return 20;
    case 5: return 50;
    default: return 0;
    }
}

// ---- the working table ------------------------------------------------------------------

QString WorkTableName() { return QStringLiteral("tmp_cis") + modMain::gTempSuffix; }

void DropWorkTable(Database &db)
{
    try {
        db.Execute(QStringLiteral("Drop table ") + WorkTableName());
    } catch (const platform::VbError &) {
    }
}

void CreateWorkTable(Database &db)
{
    DropWorkTable(db);
    // PH holds a former Hodnota, so it is as wide as Hodnota.
    db.Execute(QStringLiteral("Create table ") + WorkTableName() +
               QStringLiteral(" (Ciselnik Varchar(25) not null, Tridit Byte not null, Hodnota Varchar(100), "
                              "Ext1 Varchar(20), Ext2 Varchar(20), Ext3 Varchar(20), Popis Varchar(50), PH Varchar(100))"));
    const QString insert = QStringLiteral("Insert into ") + WorkTableName() +
                           QStringLiteral(" select ciselnik, tridit, hodnota, ext1, ext2, ext3, popis, hodnota as ph from s_cisb");
    db.Execute(insert);
    db.Execute(insert + modMain::gDocLanguage);
}

// ---- the save ---------------------------------------------------------------------------

namespace {

struct GroupRow {
    int tridit = 0;
    Variant hodnota, ext1, ext2, ext3, popis, ph;
};

QString textOf(const Variant &v) { return v.isNull() ? QString() : v.toString(); }

bool sameValue(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void renumber(Database &db, const QStringList &kinds)
{
    const QString table = WorkTableName();
    for (const QString &kind : kinds) {
        auto rs = db.OpenRecordset(QStringLiteral("select * from ") + table + QStringLiteral(" Where ciselnik=") + lit(kind) +
                                   QStringLiteral(" Order by tridit"),
                                   platform::db::dbOpenSnapshot);
        int counter = 0;
        for (; !rs->EOF(); rs->MoveNext()) {
            const int tridit = int(rs->Fields(QStringLiteral("Tridit")).Value().toDouble());
            if (tridit != counter)
                db.Execute(QStringLiteral("Update ") + table + QStringLiteral(" set tridit=") + QString::number(counter) +
                           QStringLiteral(" where ciselnik=") + lit(kind) + QStringLiteral(" and tridit=") +
                           QString::number(tridit));
            ++counter;
        }
    }
}

// The groups of one other language follow the Czech ones. Every target row is matched
// to the Czech row whose former value it holds before anything is written, and written
// by its own Tridit, so renaming two groups into each other renames both.
void syncGroups(Database &db, const std::vector<GroupRow> &czech, int language)
{
    const QString table = QStringLiteral("s_cisb") + QString::number(language);
    struct Target {
        int tridit;
        QString hodnota;
    };
    std::vector<Target> targets;
    {
        auto rs = db.OpenRecordset(QStringLiteral("select tridit, hodnota from ") + table +
                                       QStringLiteral(" where ciselnik='skupina' order by tridit"),
                                   platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext())
            targets.push_back({int(rs->Fields(0).Value().toDouble()), textOf(rs->Fields(1).Value())});
    }
    std::vector<bool> matched(czech.size(), false);
    std::set<int> used;
    for (const Target &t : targets) {
        const GroupRow *from = nullptr;
        for (size_t i = 0; i < czech.size(); ++i) {
            if (!czech[i].ph.isNull() && sameValue(textOf(czech[i].ph), t.hodnota)) {
                from = &czech[i];
                matched[i] = true;
                break;
            }
        }
        if (from) {
            db.Execute(QStringLiteral("Update ") + table + QStringLiteral(" set hodnota=") + lit(from->hodnota) +
                       QStringLiteral(", popis=") + lit(from->popis) +
                       QStringLiteral(" where ciselnik='skupina' and tridit=") + QString::number(t.tridit));
            used.insert(t.tridit);
            continue;
        }
        const bool stillCzech = std::any_of(czech.begin(), czech.end(),
                                            [&](const GroupRow &c) { return sameValue(textOf(c.hodnota), t.hodnota); });
        if (stillCzech) {
            used.insert(t.tridit);
        } else {
            db.Execute(QStringLiteral("delete * from ") + table + QStringLiteral(" where ciselnik='skupina' and tridit=") +
                       QString::number(t.tridit));
        }
    }
    for (size_t i = 0; i < czech.size(); ++i) {
        if (matched[i])
            continue;
        const GroupRow &c = czech[i];
        // A new group keeps the Czech number when the language has it free, else the
        // lowest free one.
        int tridit = c.tridit;
        if (used.count(tridit)) {
            tridit = -1;
            for (int n = 0; n <= 255 && tridit < 0; ++n)
                if (!used.count(n))
                    tridit = n;
            if (tridit < 0)
                continue;
        }
        db.Execute(QStringLiteral("Insert into ") + table +
                   QStringLiteral(" (ciselnik, tridit, hodnota, ext1, ext2, ext3, popis) values ('skupina', ") +
                   QString::number(tridit) + QStringLiteral(", ") + lit(c.hodnota) + QStringLiteral(", ") + lit(c.ext1) +
                   QStringLiteral(", ") + lit(c.ext2) + QStringLiteral(", ") + lit(c.ext3) + QStringLiteral(", ") +
                   lit(c.popis) + QStringLiteral(")"));
        used.insert(tridit);
    }
}

} // namespace

bool SaveCodeLists(Database &db, Workspace &ws, const QStringList &kinds, int year, QString &error)
{
    const QString table = WorkTableName();
    const QString lang = modMain::gDocLanguage;
    try {
        Transaction trans(ws);
        renumber(db, kinds);
        db.Execute(QStringLiteral("Delete * from s_cisb"));
        db.Execute(QStringLiteral("Insert into s_cisb select ciselnik, tridit, hodnota, ext1, ext2, ext3, popis from ") + table +
                   QStringLiteral(" where ciselnik<>'katalog' and ciselnik<>'skupina'"));
        db.Execute(QStringLiteral("Delete * from s_cisb") + lang);
        db.Execute(QStringLiteral("Insert into s_cisb") + lang +
                   QStringLiteral(" select ciselnik, tridit, hodnota, ext1, ext2, ext3, popis from ") + table +
                   QStringLiteral(" where ciselnik='katalog' or ciselnik='skupina'"));
        if (lang == QLatin1String("1")) {
            std::vector<GroupRow> czech;
            auto rs = db.OpenRecordset(QStringLiteral("select * from ") + table +
                                           QStringLiteral(" Where ciselnik='skupina' Order by tridit"),
                                       platform::db::dbOpenSnapshot);
            for (; !rs->EOF(); rs->MoveNext()) {
                GroupRow g;
                g.tridit = int(rs->Fields(QStringLiteral("Tridit")).Value().toDouble());
                g.hodnota = rs->Fields(QStringLiteral("Hodnota")).Value();
                g.ext1 = rs->Fields(QStringLiteral("Ext1")).Value();
                g.ext2 = rs->Fields(QStringLiteral("Ext2")).Value();
                g.ext3 = rs->Fields(QStringLiteral("Ext3")).Value();
                g.popis = rs->Fields(QStringLiteral("Popis")).Value();
                g.ph = rs->Fields(QStringLiteral("PH")).Value();
                czech.push_back(g);
            }
            for (int language = 2; language <= 4; ++language)
                syncGroups(db, czech, language);
        }
        db.Execute(QStringLiteral("Update ") + table + QStringLiteral(" set ph=hodnota"));
        trans.commit();
    } catch (const platform::VbError &e) {
        error = e.description();
        return false;
    }
    try {
        // The same computation as the main window's start.
        modMain::LoadVatRatesAndFormats(db, year);
    } catch (const platform::VbError &e) {
        error = e.description();
        return false;
    }
    return true;
}

// ---- the import of accounting kinds -------------------------------------------------------

namespace {

constexpr int kMaxFields = 41;

// The fields of one line: an empty field before a separator is a single blank, an
// empty rest after the last separator ends the line.
QStringList splitLine(const QString &line)
{
    QStringList fields;
    const QStringList parts = line.split(QLatin1Char(';'));
    for (int i = 0; i < parts.size() && fields.size() < kMaxFields; ++i) {
        const bool last = i == parts.size() - 1;
        if (parts[i].isEmpty()) {
            if (last)
                break;
            fields << QStringLiteral(" ");
        } else {
            fields << parts[i];
        }
    }
    return fields;
}

} // namespace

ImportResult ParseAccountingKinds(const QByteArray &bytes)
{
    ImportResult result;
    QString text = modMain::FromWindows1250(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the line break that ends the last line
    if (lines.isEmpty()) {
        result.ok = true;
        result.empty = true;
        return result;
    }
    const QStringList names = {QStringLiteral("Druh"), QStringLiteral("Typ DPH"), S("Účet MD"), S("Účet D"), S("Název")};
    const QStringList header = splitLine(lines[0].trimmed());
    int position[5] = {-1, -1, -1, -1, -1};
    for (int i = 0; i < header.size(); ++i)
        for (int n = 0; n < 5; ++n)
            if (header[i] == names[n])
                position[n] = i;
    QStringList missing;
    for (int n = 0; n < 5; ++n)
        if (position[n] < 0)
            missing << QStringLiteral("\"") + names[n] + QStringLiteral("\"");
    if (!missing.isEmpty()) {
        result.error = modMain::TranslateText(S("V záhlaví souboru chybí sloupec")) + QStringLiteral(" ") +
                       missing.join(QStringLiteral(", ")) + QStringLiteral(".");
        return result;
    }
    for (int n = 1; n < lines.size(); ++n) {
        const QStringList f = splitLine(lines[n].trimmed());
        auto field = [&](int k) { return position[k] < f.size() ? f[position[k]] : QString(); };
        if (field(0).trimmed().isEmpty())
            continue;
        ImportedKind row{n - 1, field(0), field(1), field(2), field(3), field(4)};
        const int widths[5] = {100, 20, 20, 20, 50};
        const QString *values[5] = {&row.hodnota, &row.ext1, &row.ext2, &row.ext3, &row.popis};
        for (int k = 0; k < 5; ++k) {
            if (values[k]->size() > widths[k]) {
                result.error = modMain::TranslateText(S("Hodnota na řádku")) + QStringLiteral(" ") + QString::number(n + 1) +
                               QStringLiteral(" ") + modMain::TranslateText(S("je delší než povolený počet znaků")) +
                               QStringLiteral(" (") + QString::number(widths[k]) + QStringLiteral("): ") + names[k] +
                               QStringLiteral(".");
                return result;
            }
        }
        if (row.tridit > 255) {
            result.error = modMain::TranslateText(S("Soubor obsahuje více než 256 druhů účtování."));
            return result;
        }
        result.rows.push_back(row);
    }
    result.ok = true;
    return result;
}

void ReplaceAccountingKinds(Database &db, Workspace &ws, const std::vector<ImportedKind> &rows)
{
    const QString table = WorkTableName();
    Transaction trans(ws);
    db.Execute(QStringLiteral("Delete * from ") + table + QStringLiteral(" where ciselnik='druhyuctovani'"));
    for (const ImportedKind &r : rows)
        db.Execute(QStringLiteral("Insert into ") + table +
                   QStringLiteral(" (Ciselnik, Tridit, Hodnota, Ext1, Ext2, Ext3, Popis) values ( 'druhyuctovani', ") +
                   QString::number(r.tridit) + QStringLiteral(", ") + lit(r.hodnota) + QStringLiteral(", ") + lit(r.ext1) +
                   QStringLiteral(", ") + lit(r.ext2) + QStringLiteral(", ") + lit(r.ext3) + QStringLiteral(", ") +
                   lit(r.popis) + QStringLiteral(" )"));
    trans.commit();
}

} // namespace modCiselnik
