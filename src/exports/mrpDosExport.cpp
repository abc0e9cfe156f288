#include "exports/mrpDosExport.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QDir>
#include <QHash>
#include <optional>

namespace mrpDosExport {

using namespace exportCommon;
using namespace exportWriter;
using platform::Variant;
using platform::VarType;

const QStringList &fileNames()
{
    static const QStringList names = {QStringLiteral("FakOdb.txt"), QStringLiteral("FOText.txt"),
                                      QStringLiteral("PohlZav.txt"), QStringLiteral("Adresy.txt")};
    return names;
}

namespace {

// The entry of a folder named as given, without regard to case.
QString entryIgnoringCase(const QString &folder, const QString &name, QDir::Filters filter)
{
    const QDir dir(folder);
    for (const QFileInfo &f : dir.entryInfoList(filter | QDir::NoDotAndDotDot | QDir::Hidden))
        if (f.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return f.absoluteFilePath();
    return QString();
}

QString cleanText(const QString &text, int &changed)
{
    // A record must never break or shift: every tab and line break is one blank.
    QString t = fileText(text, changed);
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar c : {QChar(u'\t'), QChar(u'\r'), QChar(u'\n')})
        t.replace(c, QLatin1Char(' '));
    return t;
}

bool isNull(const Variant &v) { return v.isNull() || v.isEmpty(); }

Currency money(const Variant &v) { return isNull(v) ? Currency() : v.ccur(); }

class Tabs {
public:
    explicit Tabs(int &changed) : changed_(changed), r_(changed, QLatin1Char('\t')) {}
    Tabs &v(const Variant &value)
    {
        r_.fixed(fieldText(value, changed_));
        return *this;
    }
    Tabs &t(const char *constant)
    {
        r_.fixed(constant);
        return *this;
    }
    Tabs &text(const QString &s)
    {
        r_.fixed(s);
        return *this;
    }
    Tabs &empty(int n = 1)
    {
        r_.empty(n);
        return *this;
    }
    QString line() const { return r_.line(); }

private:
    int &changed_;
    Record r_;
};

QString headRecord(const InvoiceHead &h, int &changed)
{
    const bool proforma = plain(h[hDruhFa]) == QLatin1String("P");
    const bool home = !isNull(h[hMena]) && h[hMena].toString() == modMain::gHomeCurrency;
    // Net and VAT; Null when a total is.
    const Variant net = isNull(h[hKc]) || isNull(h[hKcDan]) ? Variant::null() : Variant(money(h[hKc]) - money(h[hKcDan]));
    Tabs r(changed);
    r.t(proforma ? "X" : "F").v(h[hFaktura]).v(h[hFaktura]).v(h[hKS]).empty();
    r.v(h[hDDan]).v(h[hDVystav]).v(h[hDSplat]).v(h[hSmlouva]).empty();
    r.text(proforma ? fieldText(h[hFaktura], changed) : QString()).v(h[hICO]).v(h[hICO]).v(h[hZpDopravy]).v(h[hFUhrady]).empty();
    if (home) {
        r.empty().t("0").t("1").v(net).v(h[hKcDan]);
    } else {
        r.v(h[hMena]).v(h[hKurz]).t("1").text(moneyTimesRateText(net, h[hKurz]));
        r.text(moneyTimesRateText(h[hKcDan], h[hKurz]));
    }
    r.v(h[hSleva]).v(h[hZaplaceno]).empty(6).t(home ? "T" : "E");
    return r.line();
}

QString lineRecord(const InvoiceHead &h, const Line &l, int &changed)
{
    Tabs r(changed);
    r.v(h[hFaktura]).empty().v(l.Pozn).v(l.MJ).v(l.KcMJ).v(l.Mnozstvi).v(l.ProcDane).t("T");
    return r.line();
}

QString receivableRecord(const InvoiceHead &h, int &changed)
{
    const bool home = !isNull(h[hMena]) && h[hMena].toString() == modMain::gHomeCurrency;
    Tabs r(changed);
    r.t("P").empty(3).v(h[hDVystav]).empty().v(h[hDSplat]).v(h[hKc]).empty(5).v(h[hMena]);
    if (home)
        r.t("1");
    else
        r.v(h[hKurz]);
    r.t("1").v(h[hZaplaceno]).empty().v(h[hFaktura]).empty(6).v(h[hICO]);
    return r.line();
}

// What the address record takes of the organisation.
struct Organisation {
    Variant telefon, fax, email, banka, kodB, ucet;
};

std::optional<Organisation> readOrganisation(const Variant &ico)
{
    auto o = modMain::gDatabase->OpenRecordset(
        QStringLiteral("select Telefon, Fax, EMail, Banka, KodB, Ucet from F_Organ where ico=") + modMain::ToSqlLiteral(ico),
        platform::db::dbOpenSnapshot);
    if (o->EOF())
        return std::nullopt;
    return Organisation{o->Fields(0).Value(), o->Fields(1).Value(), o->Fields(2).Value(),
                        o->Fields(3).Value(), o->Fields(4).Value(), o->Fields(5).Value()};
}

QString addressRecord(const InvoiceHead &h, const Organisation &o, int &changed)
{
    Tabs r(changed);
    r.v(h[hNazev]).v(h[hJmeno]).v(h[hUlice]).v(h[hMesto]).v(h[hICO]);
    r.v(o.telefon).v(o.fax).v(o.email).v(o.banka).v(o.kodB).v(o.ucet).v(h[hDIC]);
    return r.line();
}

} // namespace

QString converterPath(const QString &programFolder)
{
    const QString folder = entryIgnoringCase(programFolder, QStringLiteral("mrp"), QDir::Dirs);
    if (folder.isEmpty())
        return QString();
    return entryIgnoringCase(folder, QStringLiteral("expmrp.exe"), QDir::Files);
}

QString fieldText(const Variant &v, int &changed)
{
    if (isNull(v))
        return QString();
    switch (VarType(v.vbType())) {
    case VarType::Currency:
        return moneyText(v);
    case VarType::Single:
        return numberText(v, true);
    case VarType::Date:
        return v.toDate().toString(platform::regional().shortDateFormat());
    case VarType::String:
        return cleanText(v.toString(), changed);
    default:
        return v.isNumber() ? numberText(v) : cleanText(v.toString(), changed);
    }
}

Result run(const Options &o)
{
    Result result;
    QStringList paths;
    for (const QString &name : fileNames())
        paths << o.folder + name;
    ExportFile files[4] = {ExportFile(Encoding::Cp852), ExportFile(Encoding::Cp852), ExportFile(Encoding::Cp852),
                           ExportFile(Encoding::Cp852)};
    ExportFile &heads = files[0], &lines = files[1], &receivables = files[2], &addresses = files[3];
    ExportFile *const all[] = {&heads, &lines, &receivables, &addresses};
    try {
        const QString sql = invoiceStatement(QString(), QStringLiteral("V"), o.from, o.to, o.kindCodes, false);
        auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        if (rs->EOF())
            return result;
        LineReader lineReader(sql, QString());
        // Each organisation read once: the export only reads.
        QHash<QString, std::optional<Organisation>> organisations;
        if (!removeFiles(paths, result.error))
            return result;
        for (int i = 0; i < 4; ++i)
            if (!files[i].create(paths[i])) {
                result.error = files[i].error();
                return result;
            }
        HeadReader reader(*rs);
        InvoiceHead h;
        for (; !rs->EOF(); rs->MoveNext()) {
            reader.read(h);
            int &changed = result.changedCharacters;
            const int before = changed;
            // The invoice's records are all made before any is written: a query that
            // fails on the way leaves the files with whole invoices.
            const QString head = headRecord(h, changed);
            QStringList lineRecords;
            for (const Line &l : lineReader.read(qint32(num(h[hInter]))))
                lineRecords << lineRecord(h, l, changed);
            const QString receivable = receivableRecord(h, changed);
            std::optional<QString> address;
            if (!isNull(h[hICO])) {
                const QString key = h[hICO].toString().toCaseFolded();
                auto it = organisations.constFind(key);
                if (it == organisations.constEnd())
                    it = organisations.insert(key, readOrganisation(h[hICO]));
                if (*it)
                    address = addressRecord(h, **it, changed);
            }
            heads.writeLine(head);
            for (const QString &l : lineRecords)
                lines.writeLine(l);
            receivables.writeLine(receivable);
            if (address)
                addresses.writeLine(*address);
            result.noteChanged(before, plain(h[hFaktura]));
            // Written at an invoice's end, all four together, once enough waits: every
            // file ends with the whole records of the invoices written so far.
            qsizetype waiting = 0;
            for (const ExportFile &f : files)
                waiting += f.waiting();
            if (waiting >= kWriteAfterBytes && !flushAll(all))
                break;
            ++result.invoices;
        }
    } catch (const platform::VbError &e) {
        result.error = e.description();
    }
    // What waits is written also after an error: each file keeps every whole invoice
    // read before it.
    closeAll(all, result.error);
    return result;
}

} // namespace mrpDosExport
