#include "exports/mrpWinExport.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/vbformat.h"
#include "platform/db/dao.h"

#include <QSet>
#include <algorithm>

namespace mrpWinExport {

using namespace exportCommon;
using namespace exportWriter;
using platform::Variant;

namespace {

QString valueText(const Variant &v, const QString &mask, int &changed)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    if (v.vbType() == int(platform::VarType::Boolean))
        return v.toBool() ? QStringLiteral("A") : QStringLiteral("N");
    if (v.isNumber()) {
        QString t = mask.isEmpty() ? modMain::DisplayNumberText(v.toDouble(), v.vbType() == int(platform::VarType::Single))
                                   : platform::vbFormatNumber(v.toDouble(), mask);
        return t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    if (v.isDate())
        return platform::vbFormatDate(v.cdate(), mask.isEmpty() ? QStringLiteral("d/m/yyyy") : mask);
    if (v.isString()) {
        QString t = fileText(v.toString(), changed);
        // A field is one line: its line breaks and tabs become blanks.
        if (std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c == u'\t' || c == u'\r' || c == u'\n'; })) {
            t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            for (const QChar c : {QChar(u'\t'), QChar(u'\r'), QChar(u'\n')})
                t.replace(c, QLatin1Char(' '));
        }
        return t;
    }
    return QString();
}

// The value's text trimmed and placed in its field after `out`: cut to the width or
// filled with blanks, on the right ("L") or on the left ("R"); nothing for another alignment.
void place(QString &out, QStringView text, int width, QStringView alignment)
{
    const QStringView t = text.trimmed();
    const qsizetype kept = width < 0 ? t.size() : std::min<qsizetype>(t.size(), width);
    const qsizetype blanks = std::max<qsizetype>(width - kept, 0);
    if (alignment == u"L") {
        out += t.first(kept);
        out.resize(out.size() + blanks, QLatin1Char(' '));
    } else if (alignment == u"R") {
        out.resize(out.size() + blanks, QLatin1Char(' '));
        out += t.last(kept);
    }
}

} // namespace

QString FormatField(const Variant &value, int width, const QString &alignment, const QString &mask)
{
    int changed = 0;
    QString out;
    place(out, valueText(value, mask, changed), width, alignment);
    return out;
}

namespace {

const QString kAmount = QStringLiteral("########0.00");
// The width of the invoice number's fields.
constexpr int kNumberWidth = 10;

// One fixed-width record; numbers that do not fit are told by the caller's list, the
// characters its texts lost are counted into `changed`.
class Fields {
public:
    Fields(QStringList &cut, const QString &invoice, int &changed) : cut_(cut), invoice_(invoice), changed_(changed) {}
    Fields &f(const Variant &v, int width, const QString &mask = QString(), const char *name = nullptr)
    {
        const QString t = valueText(v, mask, changed_);
        if (name && v.isNumber() && QStringView(t).trimmed().size() > width)
            cut_ << invoice_ + QStringLiteral(": ") + QString::fromUtf8(name);
        place(s_, t, width, u"L");
        return *this;
    }
    Fields &blanks(int width)
    {
        s_.resize(s_.size() + width, QLatin1Char(' '));
        return *this;
    }
    Fields &fixed(const char *text)
    {
        s_ += QLatin1String(text);
        return *this;
    }
    const QString &text() const { return s_; }

private:
    QStringList &cut_;
    QString invoice_;
    int &changed_;
    QString s_;
};

Variant times(Currency sum, const Variant &kurz)
{
    if (kurz.isNull() || kurz.isEmpty())
        return Variant::null();
    return Variant(sum * Currency::fromDouble(kurz.toDouble()));
}

Variant moneyOrNull(const Variant &v) { return v.isNull() || v.isEmpty() ? v : Variant(v.ccur()); }

QString headRecord(const InvoiceHead &h, const std::vector<Line> &lines, QStringList &cut, int &changed)
{
    Currency base[3], vat[2];  // zero, reduced, basic; reduced, basic
    for (const Line &l : lines) {
        if (l.ProcDane.isNull() || l.ProcDane.isEmpty())
            continue;
        const double r = l.ProcDane.toDouble();
        const Currency kc = l.Kc.isNull() || l.Kc.isEmpty() ? Currency() : l.Kc.ccur();
        const Currency dan = l.KcDan.isNull() || l.KcDan.isEmpty() ? Currency() : l.KcDan.ccur();
        if (r > 15) {
            base[2] += kc;
            vat[1] += dan;
        } else if (r > 0) {
            base[1] += kc;
            vat[0] += dan;
        } else if (r == 0) {
            base[0] += kc;
        }
    }
    const Variant &kurz = h[hKurz];
    const Variant zero(0), one(1);
    const QString mena = plain(h[hMena]) == QStringLiteral("Kč") ? QStringLiteral("CZK") : plain(h[hMena]);
    const Currency paid = h[hZaplaceno].isNull() || h[hZaplaceno].isEmpty() ? Currency() : h[hZaplaceno].ccur();
    Fields r(cut, plain(h[hFaktura]), changed);
    // The number stands in four fields of the head and in every line: told once.
    if (plain(h[hFaktura]).trimmed().size() > kNumberWidth)
        cut << plain(h[hFaktura]) + QStringLiteral(": číslo faktury");
    r.fixed("F").f(h[hFaktura], kNumberWidth).f(h[hICO], 12).fixed("0 ");
    r.f(times(base[0], kurz), 12, kAmount, "5").f(times(base[1], kurz), 12, kAmount, "6");
    r.f(times(base[2], kurz), 12, kAmount, "7").f(zero, 12, kAmount).f(times(vat[0], kurz), 12, kAmount, "9");
    r.f(times(vat[1], kurz), 12, kAmount, "10");
    for (int i = 0; i < 4; ++i)
        r.f(zero, 12, kAmount);
    const Variant paidTimes = h[hZaplaceno].isNull() || h[hZaplaceno].isEmpty() ? Variant::null() : times(paid, kurz);
    r.f(paidTimes, 12, kAmount, "15").f(h[hFaktura], kNumberWidth);
    r.f(h[hDVystav], 10, QStringLiteral("dd/mm/yyyy")).f(h[hDDan], 10, QStringLiteral("dd/mm/yyyy"));
    r.f(h[hDSplat], 10, QStringLiteral("dd/mm/yyyy")).f(h[hFaktura], kNumberWidth).f(h[hKS], 8).blanks(6);
    r.f(h[hFUhrady], 10).f(h[hZpDopravy], 10).f(h[hSmlouva], 20).blanks(10).f(zero, 1);
    r.f(Variant(mena), 3).f(one, 6).f(kurz, 11, QStringLiteral("#####0.0000"), "30").f(zero, 3);
    r.blanks(20).blanks(2).blanks(10).f(h[hObjZak], 15).f(moneyOrNull(h[hKc]), 12, kAmount, "36").fixed("0");
    r.f(h[hICOP], 12).f(zero, 10).f(moneyOrNull(h[hZaplaceno]), 12, kAmount, "40");
    r.f(Variant(modMain::LeadingNumber(plain(h[hHmotnost]))), 10, QStringLiteral("#####0.000"), "41").blanks(10);
    r.f(h[hPozn], 30).blanks(30);
    r.f(Variant(base[0]), 12, kAmount, "45").f(Variant(base[1]), 12, kAmount, "46");
    r.f(Variant(base[2]), 12, kAmount, "47").f(Variant(vat[0]), 12, kAmount, "48");
    r.f(Variant(vat[1]), 12, kAmount, "49").f(zero, 12, kAmount).f(one, 6);
    r.f(kurz, 11, QStringLiteral("#####0.0000"), "52").f(zero, 9);
    return r.text();
}

QString lineRecord(const InvoiceHead &h, const Line &l, QStringList &cut, int &changed)
{
    const Variant zero(0);
    Fields r(cut, plain(h[hFaktura]), changed);
    r.f(h[hFaktura], kNumberWidth).f(l.Pozn, 50).f(l.MJ, 3).f(l.Mnozstvi, 10, QStringLiteral("#####0.000"), "množství");
    r.f(l.KcMJ, 12, QStringLiteral("######0.0000"), "cena").f(l.ProcDane, 2, QString(), "sazba DPH");
    r.f(moneyOrNull(l.KcDan), 12, QStringLiteral("######0.0000"), "DPH").f(zero, 6, QStringLiteral("##0.00"));
    r.f(l.Radek, 3, QString(), "řádek").f(zero, 10).f(zero, 10);
    r.f(Variant(plain(h[hTypFa]) == QLatin1String("Z") ? QStringLiteral("Z") : QStringLiteral("S")), 2);
    return r.text();
}

QString addressRecord(platform::db::Recordset &o, QStringList &cut, int &changed)
{
    auto v = [&o](const char *name) { return o.Fields(QString::fromLatin1(name)).Value(); };
    Fields r(cut, QString(), changed);
    r.f(v("Nazev"), 50).f(v("ICO"), 12).f(v("Jmeno"), 30).f(v("Ulice"), 30).f(v("Mesto"), 30).f(v("Stat"), 30);
    r.blanks(30).f(v("PSC"), 15).f(v("DIC"), 17).f(v("Telefon"), 30).blanks(30).blanks(30).f(v("Fax"), 30);
    r.f(v("EMail"), 50).f(v("Banka"), 30).f(v("Ucet"), 18).f(v("KodB"), 12).blanks(1).blanks(50).blanks(10);
    r.blanks(5).f(v("Iban"), 34).f(v("IcDph"), 14).f(v("Splatnost"), 3).blanks(2).blanks(30).f(v("Bic"), 11);
    r.blanks(17);
    return r.text();
}

} // namespace

Result run(const Options &o)
{
    Result result;
    const QString dir = o.direction;
    const QString headPath = o.folder + QStringLiteral("F") + dir + QStringLiteral("IMP.TXT");
    const QString linesPath = o.folder + QStringLiteral("F") + dir + QStringLiteral("POLIMP.TXT");
    const QString addressPath = o.folder + QStringLiteral("ADRES.TXT");
    ExportFile heads, lines, addresses;
    ExportFile *const all[] = {&heads, &lines, &addresses}, *const invoiceFiles[] = {&heads, &lines};
    auto failed = [&](ExportFile &f) {
        result.error = f.error();
        return result;
    };
    try {
        const QString sql = invoiceStatement(o.select, dir, o.from, o.to, o.kindCodes, false);
        auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        if (rs->EOF())
            return result;
        LineReader lineReader(sql, o.select);
        if (!removeFiles({headPath, linesPath, addressPath}, result.error))
            return result;
        if (!heads.create(headPath))
            return failed(heads);
        if (!lines.create(linesPath))
            return failed(lines);
        if (!addresses.create(addressPath))
            return failed(addresses);
        HeadReader reader(*rs);
        InvoiceHead h;
        QStringList icos;
        QSet<QString> seen;  // case-folded, as the database compares the IDs
        bool written = true;
        for (; written && !rs->EOF(); rs->MoveNext()) {
            reader.read(h);
            const std::vector<Line> &ls = lineReader.read(qint32(num(h[hInter])));
            const int before = result.changedCharacters;
            // Both made before either is written, so that the files hold whole invoices.
            const QString head = headRecord(h, ls, result.cut, result.changedCharacters);
            QStringList lineRecords;
            for (const Line &l : ls)
                lineRecords << lineRecord(h, l, result.cut, result.changedCharacters);
            heads.writeLine(head);
            for (const QString &l : lineRecords)
                lines.writeLine(l);
            result.noteChanged(before, plain(h[hFaktura]));
            // Written at an invoice's end, both together, once enough waits: each file
            // ends with the whole records of the invoices written so far.
            if (heads.waiting() + lines.waiting() >= kWriteAfterBytes && !flushAll(invoiceFiles))
                written = false;
            else
                ++result.invoices;
            // Each partner once.
            const QString ico = plain(h[hICO]);
            if (!h[hICO].isNull() && !seen.contains(ico.toCaseFolded())) {
                seen.insert(ico.toCaseFolded());
                icos << ico;
            }
        }
        for (const QString &ico : icos) {
            if (!written)
                break;
            auto org = modMain::gDatabase->OpenRecordset(
                QStringLiteral("select * from F_Organ where ico=") + modMain::ToSqlLiteral(Variant(ico)),
                platform::db::dbOpenSnapshot);
            if (!org->EOF()) {
                const int before = result.changedCharacters;
                addresses.writeLine(addressRecord(*org, result.cut, result.changedCharacters));
                result.noteChanged(before, QStringLiteral("IČO ") + ico);
                written = addresses.waiting() < kWriteAfterBytes || addresses.flush();
            }
        }
    } catch (const platform::VbError &e) {
        result.error = e.description();
    }
    // What waits is written also after an error: each file keeps every whole invoice
    // read before it.
    closeAll(all, result.error);
    return result;
}

} // namespace mrpWinExport
