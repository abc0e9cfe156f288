#include "exports/pohodaExport.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/db/dao.h"
#include "printing/invoice/invoicetexts.h"

#include <utility>

namespace pohodaExport {

using namespace exportCommon;
using namespace exportWriter;
using platform::Variant;

QString CleanText(const QString &text, int limit)
{
    // Most texts have nothing to clean: they are kept, not copied.
    if (limit <= 0 || text.size() <= limit) {
        bool plainText = true;
        for (const QChar c : text)
            if (c == QLatin1Char('&') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                plainText = false;
                break;
            }
        if (plainText)
            return text;
    }
    QString t = text;
    t.replace(QLatin1Char('&'), QLatin1Char('+'));
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (limit > 0 && t.size() > limit) {
        t.truncate(limit);
        if (t.back().isHighSurrogate())
            t.chop(1);
    }
    return t;
}

QString xmlText(const QString &text, int &changed)
{
    // The leading characters that stay as they are, most often the whole text.
    const QChar *q = text.constData();
    const QChar *const end = q + text.size();
    for (; q < end; ++q) {
        const char16_t u = q->unicode();
        if (!((u >= 0x20 && u < 0x80) || u == '\t' || u == '\r' || u == '\n') || u == '&' || u == '<' || u == '>' ||
            u == '"' || u == '\'')
            break;
    }
    if (q == end)
        return text;
    QString out;
    out.reserve(text.size() + 8);
    out.append(text.constData(), q - text.constData());
    for (; q < end; ++q) {
        const char16_t u = q->unicode();
        switch (u) {
        case '&': out += QStringLiteral("&amp;"); continue;
        case '<': out += QStringLiteral("&lt;"); continue;
        case '>': out += QStringLiteral("&gt;"); continue;
        case '"': out += QStringLiteral("&quot;"); continue;
        case '\'': out += QStringLiteral("&apos;"); continue;
        default: break;
        }
        if ((u >= 0x20 && u < 0x80) || u == '\t' || u == '\r' || u == '\n') {
            out += *q;
        } else if (u < 0x20) {
            out += QLatin1Char(' ');
            ++changed;
        } else if (QChar::isHighSurrogate(u) && q + 1 < end && QChar::isLowSurrogate(q[1].unicode())) {
            out += QStringLiteral("&#%1;").arg(uint(QChar::surrogateToUcs4(u, q[1].unicode())));
            ++q;
        } else if (QChar::isSurrogate(u) || u == 0xFFFE || u == 0xFFFF) {
            ++changed;
        } else if (modMain::HasWindows1250(u)) {
            out += *q;
        } else {
            out += QStringLiteral("&#%1;").arg(uint(u));
        }
    }
    return out;
}

QString invoiceType(const QString &druhFa, const QString &smer)
{
    const QString side = smer == QLatin1String("V") ? QStringLiteral("issued") : QStringLiteral("received");
    if (druhFa == QLatin1String("F") || druhFa == QLatin1String("S") || druhFa == QLatin1String("D"))
        return side + QStringLiteral("Invoice");
    if (druhFa == QLatin1String("Z"))
        return side + QStringLiteral("AdvanceInvoice");
    if (druhFa == QLatin1String("P"))
        return side + QStringLiteral("ProformaInvoice");
    if (druhFa == QLatin1String("B"))
        return side + QStringLiteral("CreditNotice");
    if (druhFa == QLatin1String("V"))
        return side + QStringLiteral("DebitNote");
    if (druhFa == QLatin1String("O"))
        return side + QStringLiteral("CorrectiveTax");
    return QString();
}

QString rateVAT(const Variant &procDane)
{
    const double r = num(procDane);
    if (r == 0)
        return QStringLiteral("none");
    // 15 % is a reduced rate, as in every other export.
    return r > 0 && r <= 15 ? QStringLiteral("low") : QStringLiteral("high");
}

namespace {

// A Null number is written 0: "null" is no number.
QString number(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return QStringLiteral("0");
    return modMain::ToSqlLiteral(v);
}

QString isoDate(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    const QDate d = v.toDate();
    if (!d.isValid())
        return QString();
    const int y = d.year();
    if (y < 0 || y > 9999)
        return QStringLiteral("%1-%2-%3").arg(y, 4, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0'))
            .arg(d.day(), 2, 10, QLatin1Char('0'));
    const char16_t text[10] = {char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                               char16_t(u'0' + y % 10), u'-', char16_t(u'0' + d.month() / 10),
                               char16_t(u'0' + d.month() % 10), u'-', char16_t(u'0' + d.day() / 10),
                               char16_t(u'0' + d.day() % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

// The lines of the data pack: one element a line, indented by blanks.
class XmlLines {
public:
    XmlLines(ExportFile &f, int &changed) : f_(f), changed_(changed) {}
    void open(int indent, const QString &tag, const QString &attributes = QString())
    {
        begin(indent, tag);
        line_ += attributes;
        line_ += QLatin1Char('>');
        f_.writeLine(line_);
    }
    void close(int indent, const QString &tag)
    {
        line_.fill(QLatin1Char(' '), indent);
        end(tag);
        f_.writeLine(line_);
    }
    // The content is written as given: the caller escapes it.
    void element(int indent, const QString &tag, const QString &content)
    {
        begin(indent, tag);
        line_ += QLatin1Char('>');
        line_ += content;
        end(tag);
        f_.writeLine(line_);
    }

    QString xml(const QString &text) { return xmlText(text, changed_); }
    // A column's text cleaned up and escaped.
    QString textOf(const Variant &v, int limit = 0) { return xml(CleanText(plain(v), limit)); }
    QString attr(const char *name, const QString &value)
    {
        return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + xml(value) + QLatin1Char('"');
    }

private:
    // Each line is made in the one text, which keeps its room from line to line.
    void begin(int indent, const QString &tag)
    {
        line_.fill(QLatin1Char(' '), indent);
        line_ += QLatin1Char('<');
        line_ += tag;
    }
    void end(const QString &tag)
    {
        line_ += QLatin1String("</");
        line_ += tag;
        line_ += QLatin1Char('>');
    }

    ExportFile &f_;
    int &changed_;
    QString line_;
};

void writeInvoice(XmlLines &x, const InvoiceHead &h, const std::vector<Line> &lines, const QString &direction,
                  QStringList &leftOut)
{
    auto textOf = [&x](const Variant &v, int limit = 0) { return x.textOf(v, limit); };
    // A value longer than the schema allows is left out, not cut: a cut symbol or tax
    // number would be a wrong one. The length counts characters as XML does.
    auto fitting = [&](const QString &value, int limit, const char *field) {
        if (QStringView(value).toUcs4().size() <= limit)
            return value;
        leftOut << plain(h[hFaktura]) + QStringLiteral(": ") + QString::fromUtf8(field);
        return QString();
    };
    x.open(2, QStringLiteral("dat:dataPackItem"),
           x.attr("id", plain(h[hSmer]) + QLatin1Char('F') + plain(h[hFaktura])) + x.attr("version", kItemVersion));
    x.open(3, QStringLiteral("inv:invoice"), x.attr("version", kVersion));
    x.open(4, QStringLiteral("inv:invoiceHeader"));
    x.element(5, QStringLiteral("inv:invoiceType"), invoiceType(plain(h[hDruhFa]), plain(h[hSmer])));
    // The schema wants a number that is not empty and a real date, or neither element.
    const QString numberText = textOf(h[hFaktura]);
    if (!numberText.isEmpty()) {
        x.open(5, QStringLiteral("inv:number"));
        x.element(6, QStringLiteral("typ:numberRequested"), numberText);
        x.close(5, QStringLiteral("inv:number"));
    }
    // The symbol the printed invoice asks the payment to carry, so the payment pairs.
    x.element(5, QStringLiteral("inv:symVar"),
              x.xml(invoiceprint::printedVariableSymbol(h[hSmer], h[hFaRada], h[hFaktura], h[hVS])));
    x.element(5, QStringLiteral("inv:originalDocument"), textOf(h[hVS]));
    for (const auto &[column, tag] : {std::pair{hDVystav, "inv:date"}, {hDDan, "inv:dateTax"}, {hDSplat, "inv:dateDue"}}) {
        const QString date = isoDate(h[column]);
        if (!date.isEmpty())
            x.element(5, QLatin1String(tag), date);
    }
    x.open(5, QStringLiteral("inv:classificationVAT"));
    x.element(6, QStringLiteral("typ:classificationVATType"), QStringLiteral("inland"));
    x.close(5, QStringLiteral("inv:classificationVAT"));
    x.element(5, QStringLiteral("inv:text"), textOf(h[hPozn], 240));
    x.open(5, QStringLiteral("inv:partnerIdentity"));
    x.open(6, QStringLiteral("typ:address"));
    x.element(7, QStringLiteral("typ:company"), textOf(h[hNazev]));
    x.element(7, QStringLiteral("typ:name"), textOf(h[hJmeno]));
    x.element(7, QStringLiteral("typ:city"), textOf(h[hMesto]));
    x.element(7, QStringLiteral("typ:street"), textOf(h[hUlice]));
    x.element(7, QStringLiteral("typ:zip"), textOf(h[hPSC]));
    x.element(7, QStringLiteral("typ:ico"), textOf(h[hICO]));
    x.element(7, QStringLiteral("typ:dic"), x.xml(fitting(CleanText(plain(h[hDIC]), 0), 18, "DIČ")));
    x.close(6, QStringLiteral("typ:address"));
    bool delivery = false;
    for (Head c : {hICOP, hDICP, hNazevP, hJmenoP, hUliceP, hMestoP, hPSCP, hStatP})
        delivery = delivery || !plain(h[c]).isEmpty();
    if (delivery) {
        x.open(6, QStringLiteral("typ:shipToAddress"));
        x.element(7, QStringLiteral("typ:company"), textOf(h[hNazevP]));
        x.element(7, QStringLiteral("typ:name"), textOf(h[hJmenoP]));
        x.element(7, QStringLiteral("typ:city"), textOf(h[hMestoP]));
        x.element(7, QStringLiteral("typ:street"), textOf(h[hUliceP]));
        x.element(7, QStringLiteral("typ:zip"), textOf(h[hPSCP]));
        x.close(6, QStringLiteral("typ:shipToAddress"));
    }
    x.close(5, QStringLiteral("inv:partnerIdentity"));
    if (direction == QLatin1String("V"))
        x.element(5, QStringLiteral("inv:numberOrder"), textOf(h[hSmlouva]));
    const QString payment = plain(h[hFUhrady]);
    const QString paymentType = payment == QStringLiteral("Hotově")            ? QStringLiteral("cash")
                                : payment == QStringLiteral("Platební příkaz") ? QStringLiteral("draft")
                                                                                : QString();
    if (!paymentType.isEmpty()) {
        x.open(5, QStringLiteral("inv:paymentType"));
        x.element(6, QStringLiteral("typ:paymentType"), paymentType);
        x.close(5, QStringLiteral("inv:paymentType"));
    }
    x.element(5, QStringLiteral("inv:symConst"), x.xml(fitting(plain(h[hKS]), 4, "konstantní symbol")));
    x.element(5, QStringLiteral("inv:intNote"), x.xml(QStringLiteral("Tento doklad byl vytvořen importem přes XML")));
    x.close(4, QStringLiteral("inv:invoiceHeader"));
    x.open(4, QStringLiteral("inv:invoiceDetail"));
    const bool home = !h[hKurz].isNull() && !h[hKurz].isEmpty() && h[hKurz].toDouble() == 1;
    const QString currency = home ? QStringLiteral("inv:homeCurrency") : QStringLiteral("inv:foreignCurrency");
    for (const Line &l : lines) {
        x.open(5, QStringLiteral("inv:invoiceItem"));
        x.element(6, QStringLiteral("inv:text"), textOf(l.Pozn, 90));
        x.element(6, QStringLiteral("inv:quantity"), number(l.Mnozstvi));
        x.element(6, QStringLiteral("inv:unit"), textOf(l.MJ));
        x.element(6, QStringLiteral("inv:payVAT"), QStringLiteral("false"));
        x.element(6, QStringLiteral("inv:rateVAT"), rateVAT(l.ProcDane));
        x.open(6, currency);
        x.element(7, QStringLiteral("typ:unitPrice"), number(l.KcMJ));
        x.close(6, currency);
        x.close(5, QStringLiteral("inv:invoiceItem"));
    }
    x.close(4, QStringLiteral("inv:invoiceDetail"));
    if (!home) {
        x.open(4, QStringLiteral("inv:invoiceSummary"));
        x.element(5, QStringLiteral("inv:roundingVAT"), QStringLiteral("noneEveryRate"));
        x.open(5, QStringLiteral("inv:foreignCurrency"));
        x.open(6, QStringLiteral("typ:currency"));
        x.element(7, QStringLiteral("typ:ids"), textOf(h[hMena]));
        x.close(6, QStringLiteral("typ:currency"));
        x.element(6, QStringLiteral("typ:rate"), number(h[hKurz]));
        x.element(6, QStringLiteral("typ:amount"), QStringLiteral("1"));
        x.close(5, QStringLiteral("inv:foreignCurrency"));
        x.close(4, QStringLiteral("inv:invoiceSummary"));
    }
    x.close(3, QStringLiteral("inv:invoice"));
    x.close(2, QStringLiteral("dat:dataPackItem"));
}

} // namespace

Result run(const Options &o)
{
    Result result;
    ExportFile file;
    try {
        const QString sql = invoiceStatement(o.select, o.direction, o.from, o.to, o.kindCodes);
        auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        if (rs->EOF())
            return result;
        LineReader lines(sql, o.select);
        QString ico;
        auto firm = modMain::gDatabase->OpenRecordset(QStringLiteral("select Ico from F_Majitel1"),
                                                      platform::db::dbOpenSnapshot);
        if (!firm->EOF())
            ico = plain(firm->Fields(0).Value());
        if (!removeFiles({o.file}, result.error) || !file.create(o.file)) {
            if (result.error.isEmpty())
                result.error = file.error();
            return result;
        }
        XmlLines x(file, result.changedCharacters);
        file.writeLine(QStringLiteral("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>"));
        const QString stamp = o.today.toString(QStringLiteral("yyyyMMdd"));
        x.open(1, QStringLiteral("dat:dataPack"),
               x.attr("id", QStringLiteral("fa") + stamp) + x.attr("ico", ico) + x.attr("application", o.application) +
                   x.attr("version", kVersion) + x.attr("note", QStringLiteral("Import")) +
                   x.attr("xmlns:dat", kDataNs) + x.attr("xmlns:inv", kInvoiceNs) + x.attr("xmlns:typ", kTypeNs));
        HeadReader reader(*rs);
        InvoiceHead h;
        for (; !rs->EOF(); rs->MoveNext()) {
            reader.read(h);
            const int before = result.changedCharacters;
            writeInvoice(x, h, lines.read(qint32(num(h[hInter]))), o.direction, result.leftOut);
            result.noteChanged(before, plain(h[hFaktura]));
            if (!file.flush()) {
                result.error = file.error();
                return result;
            }
            ++result.invoices;
        }
        x.close(1, QStringLiteral("dat:dataPack"));
        file.close();
        if (!file.ok())
            result.error = file.error();
    } catch (const platform::VbError &e) {
        result.error = e.description();
    }
    return result;
}

} // namespace pohodaExport
