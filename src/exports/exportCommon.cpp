#include "exports/exportCommon.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/db/dao.h"

namespace exportCommon {

const QStringList &kindEntries()
{
    static const QStringList l = {
        QStringLiteral("Faktura"), QStringLiteral("Zálohová"), QStringLiteral("Proforma"), QStringLiteral("Storno"),
        QStringLiteral("Doklad o přijetí platby"), QStringLiteral("Dobropis"), QStringLiteral("Vrubopis"),
        QStringLiteral("Opravný daň.doklad"),
    };
    return l;
}

const QStringList &kindCodes()
{
    static const QStringList l = {QStringLiteral("F"), QStringLiteral("Z"), QStringLiteral("P"), QStringLiteral("S"),
                                  QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("V"), QStringLiteral("O")};
    return l;
}

bool flushAll(std::span<exportWriter::ExportFile *const> files)
{
    bool ok = true;
    for (exportWriter::ExportFile *f : files)
        ok = f->flush() && ok;
    return ok;
}

void closeAll(std::span<exportWriter::ExportFile *const> files, QString &error)
{
    for (exportWriter::ExportFile *f : files) {
        f->close();
        if (!f->ok() && error.isEmpty())
            error = f->error();
    }
}

QString kindCondition(const QStringList &codes)
{
    if (codes.isEmpty())
        return QString();
    QStringList quoted;
    for (const QString &c : codes)
        quoted << modMain::ToSqlLiteral(Variant(c));
    return QStringLiteral("DruhFa in (") + quoted.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString fromPart(const QString &select)
{
    const int at = select.indexOf(QLatin1String("from"), 0, Qt::CaseInsensitive);
    return at < 0 ? select : select.mid(at);
}

QString invoiceStatement(const QString &select, const QString &direction, const QDate &from, const QDate &to,
                         const QStringList &kindCodes, bool numberedOnly)
{
    if (!select.isEmpty())
        return QStringLiteral("select a.* ") + fromPart(select);
    // The last day counts whole, whatever time a date carries.
    QString sql = QStringLiteral("select * from F_VyfA where ") +
                  (numberedOnly ? QStringLiteral("Faktura<>'' and ") : QString()) + QStringLiteral("Smer=") +
                  modMain::ToSqlLiteral(Variant(direction)) + QStringLiteral(" and DVystav>=") +
                  modMain::ToSqlLiteral(Variant(from)) + QStringLiteral(" and DVystav<") +
                  modMain::ToSqlLiteral(Variant(to.addDays(1)));
    const QString kinds = kindCondition(kindCodes);
    if (!kinds.isEmpty())
        sql += QStringLiteral(" AND ") + kinds;
    return sql + QStringLiteral(" order by Faktura");
}

HeadReader::HeadReader(platform::db::Recordset &rs) : rs_(rs)
{
    static const char *const names[hCount] = {
        "Inter", "Faktura", "Smer", "DruhFa", "TypFa", "DruhUctovani", "ICO", "DIC", "Nazev", "Jmeno", "Ulice", "Mesto",
        "PSC", "Stat", "ICOP", "DICP", "NazevP", "JmenoP", "UliceP", "MestoP", "PSCP", "StatP", "mDIC", "DVystav",
        "DDan", "DSplat", "DPrijeti", "VS", "KS", "SS", "PredUcet", "Ucet", "KodB", "Bic", "Iban", "Smlouva",
        "ZpDopravy", "FUhrady", "ObjZak", "Hmotnost", "Pozn", "Sleva", "Mena", "Kurz", "Kc", "KcDan", "ZalohaKc",
        "Zaplaceno", "FaRada",
    };
    ordinal_.fill(-1);
    const int n = rs.fieldCount();
    for (int i = 0; i < n; ++i) {
        const QString name = rs.Fields(i).Name();
        for (int h = 0; h < hCount; ++h)
            if (ordinal_[h] < 0 && name.compare(QLatin1String(names[h]), Qt::CaseInsensitive) == 0) {
                ordinal_[h] = i;
                break;
            }
    }
}

void HeadReader::read(InvoiceHead &head)
{
    for (int h = 0; h < hCount; ++h)
        head.v[h] = ordinal_[h] < 0 ? Variant::null() : rs_.Fields(ordinal_[h]).Value();
}

LineReader::LineReader(const QString &invoiceSql, const QString &select)
{
    // The invoices' own statement from its FROM, without its order, picks the lines.
    QString from = fromPart(invoiceSql);
    const int order = from.lastIndexOf(QLatin1String("order by"), -1, Qt::CaseInsensitive);
    if (order >= 0)
        from.truncate(order);
    rs_ = modMain::gDatabase->OpenRecordset(
        QStringLiteral("select Radek, Pozn, Mnozstvi, MJ, KcSleva, ProcDane, Kc, KcDan, KcMJ, Inter from F_VyfB "
                       "where Inter in (select ") +
            (select.isEmpty() ? QStringLiteral("Inter ") : QStringLiteral("a.Inter ")) + from +
            QStringLiteral(") order by Inter, Radek"),
        platform::db::dbOpenSnapshot);
    long at = 0;
    qint32 last = 0;
    for (; !rs_->EOF(); rs_->MoveNext(), ++at) {
        const qint32 inter = qint32(rs_->Fields(9).Value().toInt64());
        if (at == 0 || inter != last)
            first_.insert(inter, at);
        last = inter;
    }
}

LineReader::~LineReader() = default;

const std::vector<Line> &LineReader::read(qint32 inter)
{
    lines_.clear();
    const auto it = first_.constFind(inter);
    if (it == first_.constEnd())
        return lines_;
    for (rs_->setAbsolutePosition(*it); !rs_->EOF(); rs_->MoveNext()) {
        if (qint32(rs_->Fields(9).Value().toInt64()) != inter)
            break;
        Line l;
        l.Radek = rs_->Fields(0).Value();
        l.Pozn = rs_->Fields(1).Value();
        l.Mnozstvi = rs_->Fields(2).Value();
        l.MJ = rs_->Fields(3).Value();
        l.KcSleva = rs_->Fields(4).Value();
        l.ProcDane = rs_->Fields(5).Value();
        l.Kc = rs_->Fields(6).Value();
        l.KcDan = rs_->Fields(7).Value();
        l.KcMJ = rs_->Fields(8).Value();
        lines_.push_back(std::move(l));
    }
    return lines_;
}

bool isTrue(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return false;
    return v.toBool();
}

double num(const Variant &v) { return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble(); }

QString trimmed(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString().trimmed(); }

bool sameText(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace exportCommon
