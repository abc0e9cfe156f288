#include "exports/stereoExport.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "rules/invoicePayments.h"
#include "printing/invoice/invoicetexts.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace stereoExport {

using namespace exportCommon;
using namespace exportWriter;

namespace {

const KindRow *findKind(const std::vector<KindRow> &kinds, const QString &code)
{
    if (code.isEmpty())
        return nullptr;
    for (const KindRow &k : kinds)
        if (sameText(k.value, code))
            return &k;
    return nullptr;
}

void takeKindRow(AccountingKind &k, const KindRow &row)
{
    k.vatType = row.vatType.trimmed();
    k.debit = row.debit.trimmed();
    k.credit = row.credit.trimmed();
}

bool isDomestic(const Variant &stat)
{
    const QString s = plain(stat);
    return s == QStringLiteral("ČR") || s == QStringLiteral("Česká republika");
}

} // namespace

AccountingKind resolveKind(Side side, const Variant &druhUctovani, const Variant &typFa, const Variant &mena,
                           const Organisation &org, const std::vector<KindRow> &kinds,
                           const std::array<QString, 12> &presets)
{
    const bool sale = side == Side::Sale;
    AccountingKind k;
    k.vatType = sale ? QStringLiteral("U") : QStringLiteral("P");
    if (!trimmed(druhUctovani).isEmpty()) {
        k.headCode = plain(druhUctovani);
        if (const KindRow *row = findKind(kinds, k.headCode)) {
            takeKindRow(k, *row);
            k.lineCode = row->value.trimmed();
        }
        return k;
    }
    const bool goods = plain(typFa) == QLatin1String("Z");
    QString code;
    if (org.exists) {
        if (const KindRow *row = findKind(kinds, trimmed(goods ? org.goodsCode : org.servicesCode))) {
            code = row->value.trimmed();
            takeKindRow(k, *row);
        }
    }
    if (code.isEmpty() && !org.exists) {
        const bool services = plain(typFa) == QLatin1String("S");
        const bool home = !mena.isNull() && plain(mena) == modMain::gHomeCurrency;
        code = QString::fromLatin1(sale ? "P" : "N") + QString::fromLatin1(services ? "S" : "Z") +
               QString::fromLatin1(home ? "" : "Z");
    } else if (code.isEmpty()) {
        const int row = isDomestic(org.stat) ? 0 : isTrue(org.eu) ? 1 : 2;
        code = presets[size_t((sale ? 6 : 0) + (goods ? 0 : 3) + row)];
        if (const KindRow *r = findKind(kinds, code.trimmed()))
            takeKindRow(k, *r);
    }
    k.headCode = k.lineCode = code;
    return k;
}

VatBands vatBands(const std::vector<Line> &lines)
{
    VatBands b;
    for (const Line &l : lines) {
        if (l.ProcDane.isNull() || l.ProcDane.isEmpty())
            continue;
        const double rate = l.ProcDane.toDouble();
        const Currency kc = l.Kc.isNull() || l.Kc.isEmpty() ? Currency() : l.Kc.ccur();
        const Currency vat = l.KcDan.isNull() || l.KcDan.isEmpty() ? Currency() : l.KcDan.ccur();
        if (rate > 15) {
            b.basicBase += kc;
            b.basicVat += vat;
            b.hasBasic = true;
        } else if (rate > 0) {
            b.reducedBase += kc;
            b.reducedVat += vat;
            b.hasReduced = true;
        } else if (rate == 0) {
            b.zeroBase += kc;
            b.hasZero = true;
        }
    }
    return b;
}

QString bandRate(bool basic, const std::vector<Line> &lines, const std::vector<RateRow> &rates, const Variant &issueDate,
                 int currentYear)
{
    auto inBand = [basic](double r) { return basic ? r > 17 : r > 0 && r <= 17; };
    for (const Line &l : lines)
        if (!l.ProcDane.isNull() && !l.ProcDane.isEmpty() && inBand(l.ProcDane.toDouble()))
            return numberText(l.ProcDane, true);
    int year = currentYear;
    if (!issueDate.isNull() && !issueDate.isEmpty() && issueDate.toDate().isValid() && issueDate.toDate().year() >= 1950)
        year = issueDate.toDate().year();
    double tableYear = 0;
    for (const RateRow &r : rates)
        if (r.year <= year)
            tableYear = std::max(tableYear, r.year);
    for (const RateRow &r : rates)
        if (r.year == tableYear && inBand(modMain::LeadingNumber(r.value)))
            return r.value;
    return QString();
}

namespace {

// The values of one invoice that its head line and its lines share.
struct InvoiceValues {
    InvoiceHead head;
    std::vector<Line> lines;
    std::vector<const Line *> chosen;  // the lines file's item lines
    AccountingKind kind;
    VatBands bands;
    QString basicRate, reducedRate;
    Organisation org;
};

class StereoRun {
public:
    explicit StereoRun(const Options &o) : o_(o) {}
    Result run();

private:
    void readCodeLists();
    const Organisation &organisation(const Variant &ico);
    QString timesRate(Currency sum, bool has, bool emptyWhenNone) const;
    QString bankAccount() const;
    QString paidAll() const;
    QString basesTimesRate() const;
    QString vatPayer() const;
    static QString rateKind(const Variant &rate);
    QString advanceKind() const;
    QString lineText(const Line &l) const;
    QString priceTimesRate(const Variant &price) const;
    void issuedHead(Record &r) const;
    void issuedLine(Record &r, const Line &l) const;
    void receivedHead(Record &r) const;
    void receivedLine(Record &r, const Line &l) const;
    void summaryLines(ExportFile &f, int &changed) const;

    const Options &o_;
    std::vector<KindRow> kinds_;
    std::vector<RateRow> rates_;
    QHash<QString, Organisation> orgs_;
    Organisation noOrganisation_;
    InvoiceValues x_;
    invoicePayments::DueRoundings roundings_;
};

void StereoRun::readCodeLists()
{
    auto rs = modMain::gDatabase->OpenRecordset(
        QStringLiteral("select Hodnota, Ext1, Ext2, Ext3 from S_CisB where Ciselnik='druhyuctovani' order by Tridit"),
        platform::db::dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext())
        kinds_.push_back({plain(rs->Fields(0).Value()), plain(rs->Fields(1).Value()), plain(rs->Fields(2).Value()),
                          plain(rs->Fields(3).Value())});
    rs = modMain::gDatabase->OpenRecordset(
        QStringLiteral("select Hodnota, Ext2 from S_CisB where Ciselnik='dan' order by Tridit"),
        platform::db::dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext())
        rates_.push_back({plain(rs->Fields(0).Value()), modMain::LeadingNumber(plain(rs->Fields(1).Value()))});
}

const Organisation &StereoRun::organisation(const Variant &ico)
{
    if (ico.isNull() || ico.isEmpty())
        return noOrganisation_;
    const QString key = ico.toString();
    if (auto it = orgs_.constFind(key); it != orgs_.constEnd())
        return *it;
    Organisation org;
    const bool sale = o_.issued;
    auto rs = modMain::gDatabase->OpenRecordset(
        QStringLiteral("select %1, Stat, EU, Dph from F_Organ where ICO=")
                .arg(sale ? QStringLiteral("UcProdej, UcProdejSluzeb") : QStringLiteral("UcNakup, UcNakupSluzeb")) +
            modMain::ToSqlLiteral(ico),
        platform::db::dbOpenSnapshot);
    if (!rs->EOF()) {
        org.exists = true;
        org.goodsCode = rs->Fields(0).Value();
        org.servicesCode = rs->Fields(1).Value();
        org.stat = rs->Fields(2).Value();
        org.eu = rs->Fields(3).Value();
        org.vatPayer = rs->Fields(4).Value();
    }
    return *orgs_.insert(key, org);
}

QString StereoRun::timesRate(Currency sum, bool has, bool emptyWhenNone) const
{
    const Variant &kurz = x_.head[hKurz];
    if ((emptyWhenNone && !has) || kurz.isNull() || kurz.isEmpty())
        return QString();
    return moneyText(sum * Currency::fromDouble(kurz.toDouble()));
}

QString StereoRun::bankAccount() const
{
    const QString pred = plain(x_.head[hPredUcet]);
    return pred.isEmpty() ? plain(x_.head[hUcet]) : pred + QLatin1Char('-') + plain(x_.head[hUcet]);
}

QString StereoRun::paidAll() const
{
    const InvoiceHead &h = x_.head;
    // Paid when nothing is left of what the printout asks.
    const auto due = roundings_.amountDue(h[hKc], h[hZalohaKc], h[hZaplaceno], h[hMena]);
    return truthText(due && *due == Currency());
}

QString StereoRun::basesTimesRate() const
{
    const InvoiceHead &h = x_.head;
    if (h[hKc].isNull() || h[hKcDan].isNull() || h[hKc].isEmpty() || h[hKcDan].isEmpty())
        return QString();
    return moneyTimesRateText(Variant(h[hKc].ccur() - h[hKcDan].ccur()), h[hKurz]);
}

QString StereoRun::vatPayer() const
{
    return x_.org.exists ? truthText(isTrue(x_.org.vatPayer)) : QString();
}

QString StereoRun::rateKind(const Variant &rate)
{
    if (!rate.isNull() && !rate.isEmpty()) {
        if (rate.toDouble() > 15)
            return QStringLiteral("Z");
        if (rate.toDouble() == 0)
            return QStringLiteral("0");
    }
    return QStringLiteral("S");
}

QString StereoRun::advanceKind() const
{
    const QString k = plain(x_.head[hDruhFa]);
    return truthText(k == QLatin1String("Z") || k == QLatin1String("P"));
}

QString StereoRun::lineText(const Line &l) const
{
    return plain(l.Pozn).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

// A unit price is a double: the rate enters at its single precision.
QString StereoRun::priceTimesRate(const Variant &price) const
{
    const Variant &kurz = x_.head[hKurz];
    if (price.isNull() || price.isEmpty() || kurz.isNull() || kurz.isEmpty())
        return QString();
    return modMain::DisplayNumberText(price.toDouble() * kurz.toDouble());
}

void StereoRun::issuedHead(Record &r) const
{
    const InvoiceHead &h = x_.head;
    const VatBands &b = x_.bands;
    const QString faktura = plain(h[hFaktura]);
    const QString count = QString::number(x_.chosen.size());
    // The symbol the printed invoice asks the payment to carry, so the payment pairs.
    r.add(QStringLiteral("vf") + faktura).fixed("VF").empty().add(QStringLiteral("vf") + faktura);
    r.add(invoiceprint::printedVariableSymbol(h[hSmer], h[hFaRada], h[hFaktura], h[hVS]));
    r.add(h[hKS]).fixed("F").fixed(dayDateText(h[hDSplat])).add(h[hPozn]).add(x_.kind.headCode);
    r.fixed(moneyText(h[hKc])).fixed(moneyText(h[hZalohaKc]));
    r.fixed(moneyTimesRateText(h[hKc], h[hKurz])).fixed(moneyTimesRateText(h[hZalohaKc], h[hKurz]));
    r.add(h[hMena]).fixed(numberText(h[hKurz], true)).fixed("1").add(x_.kind.vatType);
    r.fixed(dayDateText(h[hDDan])).fixed(truthText(true));
    auto bands = [&] {
        r.fixed(timesRate(b.basicBase, b.hasBasic, false)).fixed(timesRate(b.basicVat, b.hasBasic, false));
        r.fixed(timesRate(b.reducedBase, b.hasReduced, false)).fixed(timesRate(b.reducedVat, b.hasReduced, false));
        r.fixed(timesRate(b.zeroBase, b.hasZero, false));
    };
    bands();                                                                    // 21-25
    r.empty(3).add(h[hSmlouva]).fixed("B").add(h[hZpDopravy]).fixed("0");      // 26-32
    r.fixed(truthText(false)).fixed("A").fixed(truthText(false)).fixed(count);  // 33-36
    r.add(bankAccount()).add(h[hKodB]).add(h[hSS]);                            // 37-39
    r.add(h[hNazev]).add(h[hNazev]).empty().add(h[hJmeno]).add(h[hUlice]).add(h[hPSC]).add(h[hMesto]).add(h[hStat]);
    r.add(h[hICO]).add(h[hDIC]).empty();                                        // 48-50
    r.add(h[hNazevP]).add(h[hNazevP]).empty().add(h[hJmenoP]).add(h[hUliceP]).add(h[hPSCP]).add(h[hMestoP]);
    r.add(h[hStatP]).fixed(truthText(false)).add(h[hPozn]).empty(2);            // 58-62
    r.fixed(paidAll()).fixed("P").fixed("N").fixed("-2").fixed("0").fixed(truthText(false));  // 63-68
    r.add(x_.kind.debit).add(x_.kind.credit).fixed("0").empty(3).fixed(truthText(false));      // 69-75
    r.fixed(dayDateText(h[hDDan])).fixed(dayDateText(h[hDVystav])).empty(2).fixed(truthText(false));  // 76-80
    r.add(x_.basicRate).add(x_.reducedRate).empty(18);                          // 81-100
    for (int i = 0; i < 5; ++i)
        r.fixed("0");                                                           // 101-105
    r.empty(2).fixed(truthText(false)).empty(3).fixed(truthText(false)).fixed(truthText(true)).empty();  // 106-114
    r.fixed(moneyTimesRateText(h[hKc], h[hKurz]));                              // 115
    r.fixed(plain(h[hTypFa]) == QLatin1String("S") ? "Prodej služeb" : "Prodej zboží");
    r.fixed(moneyTimesRateText(h[hKc], h[hKurz])).fixed(moneyText(h[hKc]));    // 117-118
    r.add(x_.basicRate + QLatin1Char('%')).add(x_.reducedRate + QLatin1Char('%')).fixed("--").empty(2);  // 119-123
    r.fixed("Bankovním převodem").empty().fixed(basesTimesRate()).fixed("0").empty().fixed("Faktura").empty(2);  // 124-131
    r.add(h[hNazev]).fixed(QLatin1Char('(') + count + QLatin1Char(')')).empty(5);  // 132-138
    r.fixed(moneyText(h[hZaplaceno])).empty().fixed(vatPayer()).fixed("vf").add(faktura).fixed(truthText(false));  // 139-144
    r.empty(3);                                                                 // 145-147
    bands();                                                                    // 148-152
    r.fixed("1").fixed("0").empty();                                            // 153-155
    for (int i = 0; i < 5; ++i)
        r.fixed("0");                                                           // 156-160
    r.empty().fixed("T").fixed("-2");                                           // 161-163
}

void StereoRun::issuedLine(Record &r, const Line &l) const
{
    const InvoiceHead &h = x_.head;
    const bool services = plain(h[hTypFa]) == QLatin1String("S");
    r.fixed("vf").add(h[hFaktura]).empty(3).add(lineText(l));
    r.fixed(services ? QStringLiteral("1") : numberText(l.Mnozstvi)).add(services ? QString() : plain(l.MJ));
    r.fixed("1").fixed(priceTimesRate(l.KcSleva)).fixed(truthText(false)).empty().add(x_.kind.lineCode).empty(4);
    r.fixed(moneyTimesRateText(l.Kc, h[hKurz])).fixed(moneyTimesRateText(l.KcDan, h[hKurz]));  // 18-19
    r.add(x_.kind.vatType).fixed(truthText(false)).add(x_.kind.debit).add(x_.kind.credit);     // 20-23
    r.fixed(truthText(false)).fixed(truthText(false)).empty(4);                               // 24-29
    r.fixed(numberText(l.KcSleva)).add(h[hMena]).fixed(numberText(h[hKurz], true)).empty();  // 30-33
    r.fixed(moneyText(l.Kc)).fixed(moneyText(l.KcDan)).fixed(numberText(l.ProcDane, true)).empty(2);  // 34-38
    r.fixed("0").fixed("0").empty(2);                                                         // 39-42
    r.fixed(priceTimesRate(l.KcSleva)).fixed(moneyTimesRateText(l.KcDan, h[hKurz]));          // 43-44
    r.fixed(moneyTimesRateText(l.Kc, h[hKurz])).fixed(numberText(l.KcSleva)).fixed(moneyText(l.Kc));  // 45-47
    r.fixed(numberText(l.Radek)).empty(2).fixed(rateKind(l.ProcDane)).fixed(advanceKind()).fixed("1").empty(4);
}

void StereoRun::receivedHead(Record &r) const
{
    const InvoiceHead &h = x_.head;
    const VatBands &b = x_.bands;
    const QString faktura = plain(h[hFaktura]);
    const QString count = QString::number(x_.chosen.size());
    r.fixed("pf").add(faktura).add(QStringLiteral("pf") + faktura).fixed("PF").empty(2);        // 1-6
    r.add(h[hVS]).add(h[hKS]).add(h[hDruhFa]).fixed(dayDateText(h[hDSplat])).add(h[hPozn]);      // 7-11
    r.add(x_.kind.headCode).fixed(moneyText(h[hZalohaKc])).fixed(moneyText(h[hKc])).fixed("0");  // 12-15
    r.fixed(moneyTimesRateText(h[hKc], h[hKurz])).fixed(moneyTimesRateText(h[hZalohaKc], h[hKurz]));  // 16-17
    r.add(h[hMena]).fixed(numberText(h[hKurz], true)).fixed("1").add(x_.kind.vatType);          // 18-21
    const Variant &vatDate = h[hDPrijeti].isNull() || h[hDPrijeti].isEmpty() ? h[hDDan] : h[hDPrijeti];
    r.fixed(dayDateText(vatDate)).fixed(truthText(true));                                       // 22-23
    r.fixed(timesRate(b.basicBase, b.hasBasic, false)).fixed(timesRate(b.basicVat, b.hasBasic, false)).fixed("0");
    r.fixed(timesRate(b.reducedBase, b.hasReduced, false)).fixed(timesRate(b.reducedVat, b.hasReduced, false));
    r.fixed("0").fixed(timesRate(b.zeroBase, b.hasZero, false)).empty(3);                      // 29-33
    r.add(h[hSmlouva]).fixed("B").add(h[hZpDopravy]).fixed("0").fixed(truthText(false)).fixed(count);  // 34-39
    r.fixed("A").fixed(truthText(false)).add(bankAccount()).add(h[hKodB]).add(h[hSS]);           // 40-44
    r.add(h[hNazev]).add(h[hNazev]).empty().add(h[hJmeno]).add(h[hUlice]).add(h[hPSC]).add(h[hMesto]).add(h[hStat]);
    r.add(h[hICO]).add(h[hDIC]).empty().fixed(truthText(false)).add(h[hPozn]).empty(2);          // 53-59
    r.fixed(paidAll()).fixed("V").empty().fixed("0").fixed(truthText(false));                   // 60-64
    r.add(x_.kind.debit).add(x_.kind.credit).fixed(basesTimesRate()).empty(2).fixed(truthText(false));  // 65-70
    r.fixed(dayDateText(h[hDDan])).fixed(dayDateText(h[hDVystav])).fixed("0").empty(2).fixed(truthText(false));
    r.add(x_.basicRate).add(x_.reducedRate).fixed(dayDateText(h[hDDan])).add(h[hBic]).add(h[hIban]);  // 77-81
    r.empty(2).fixed("0").fixed("0").fixed("0").empty().add(h[hmDIC]).empty(6).fixed("T").empty();    // 82-96
    r.fixed(truthText(false)).fixed(truthText(false)).fixed(moneyText(h[hKc]));                 // 97-99
    r.fixed(plain(h[hTypFa]) == QLatin1String("S") ? "Nákup služeb" : "Nákup zboží");            // 100
    r.fixed(moneyTimesRateText(h[hKc], h[hKurz])).fixed(moneyText(h[hKc]));                     // 101-102
    r.add(x_.basicRate + QLatin1Char('%')).add(x_.reducedRate + QLatin1Char('%')).empty().fixed("--");  // 103-106
    r.fixed(basesTimesRate()).empty().fixed(QLatin1Char('(') + count + QLatin1Char(')')).fixed("Faktura");  // 107-110
    r.fixed("Automaticky").fixed("Ano").fixed("přijaté plnění").add(h[hNazev]).empty(5);         // 111-119
    r.fixed(moneyText(h[hZaplaceno])).empty(2).fixed(vatPayer()).empty(3);                      // 120-126
    r.fixed(timesRate(b.basicBase, b.hasBasic, true)).fixed(timesRate(b.basicVat, b.hasBasic, true));
    r.fixed(timesRate(b.reducedBase, b.hasReduced, true)).fixed(timesRate(b.reducedVat, b.hasReduced, true));
    r.fixed(timesRate(b.zeroBase, b.hasZero, true)).fixed("1").empty();                         // 131-133
    for (int i = 0; i < 6; ++i)
        r.fixed("0");                                                                           // 134-139
    r.empty().fixed("-2");                                                                      // 140-141
}

void StereoRun::receivedLine(Record &r, const Line &l) const
{
    const InvoiceHead &h = x_.head;
    r.fixed("pf").add(h[hFaktura]).empty(3).add(lineText(l));                                   // 1-6
    r.fixed(numberText(l.Mnozstvi)).add(l.MJ).fixed("1").fixed(priceTimesRate(l.KcSleva));      // 7-10
    r.fixed(truthText(false)).add(x_.kind.lineCode).fixed(truthText(true)).empty(4);            // 11-17
    r.fixed(moneyTimesRateText(l.Kc, h[hKurz])).fixed(moneyTimesRateText(l.KcDan, h[hKurz]));   // 18-19
    r.add(x_.kind.vatType).fixed(truthText(false)).add(x_.kind.debit).add(x_.kind.credit);      // 20-23
    r.fixed(truthText(false)).fixed(truthText(false)).empty(3);                                // 24-28
    r.fixed(numberText(l.KcSleva)).add(h[hMena]).fixed(numberText(h[hKurz], true)).empty(3);   // 29-34
    r.fixed(numberText(l.ProcDane, true)).empty(3).fixed(moneyTimesRateText(l.KcDan, h[hKurz]));  // 35-39
    r.fixed(moneyTimesRateText(l.Kc, h[hKurz]));                                                // 40
    const bool product = !l.Mnozstvi.isNull() && !l.Mnozstvi.isEmpty() && !l.KcSleva.isNull() && !l.KcSleva.isEmpty();
    r.fixed(product ? modMain::DisplayNumberText(l.Mnozstvi.toDouble() * l.KcSleva.toDouble()) : QString());  // 41
    r.fixed(numberText(l.Radek)).empty().fixed(numberText(h[hSleva], true)).fixed(rateKind(l.ProcDane));  // 42-45
    r.fixed(advanceKind()).fixed("1").empty(2);                                                // 46-49
}

// One line per VAT rate, the highest first, lines without a rate last.
void StereoRun::summaryLines(ExportFile &f, int &changed) const
{
    struct Group {
        Variant rate;
        Currency kc, vat;
        bool anyKc = false, anyVat = false;
    };
    std::vector<Group> groups;
    for (const Line &l : x_.lines) {
        const bool noRate = l.ProcDane.isNull() || l.ProcDane.isEmpty();
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group &g) {
            const bool gNo = g.rate.isNull();
            return noRate ? gNo : !gNo && g.rate.toDouble() == l.ProcDane.toDouble();
        });
        if (it == groups.end()) {
            groups.push_back({noRate ? Variant::null() : l.ProcDane, {}, {}});
            it = groups.end() - 1;
        }
        if (!l.Kc.isNull() && !l.Kc.isEmpty()) {
            it->kc += l.Kc.ccur();
            it->anyKc = true;
        }
        if (!l.KcDan.isNull() && !l.KcDan.isEmpty()) {
            it->vat += l.KcDan.ccur();
            it->anyVat = true;
        }
    }
    std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) {
        if (a.rate.isNull() || b.rate.isNull())
            return !a.rate.isNull() && b.rate.isNull();
        return a.rate.toDouble() > b.rate.toDouble();
    });
    const InvoiceHead &h = x_.head;
    int number = 1;
    for (const Group &g : groups) {
        const Variant kc = g.anyKc ? Variant(g.kc) : Variant::null();
        const Variant vat = g.anyVat ? Variant(g.vat) : Variant::null();
        Record r(changed);
        r.fixed("pf").add(h[hFaktura]).empty(3).add(o_.summaryText).fixed("1").empty().fixed("1");  // 1-9
        r.fixed(moneyTimesRateText(kc, h[hKurz])).fixed(truthText(false)).add(x_.kind.lineCode);      // 10-12
        r.fixed(truthText(true)).empty(4).fixed(moneyTimesRateText(kc, h[hKurz]));                    // 13-18
        r.fixed(moneyTimesRateText(vat, h[hKurz])).add(x_.kind.vatType).fixed(truthText(false));       // 19-21
        r.add(x_.kind.debit).add(x_.kind.credit).fixed(truthText(false)).fixed(truthText(false)).empty(3);  // 22-28
        r.fixed(moneyText(kc)).add(h[hMena]).fixed(numberText(h[hKurz], true)).empty(3);               // 29-34
        r.fixed(numberText(g.rate, true)).empty(3).fixed(moneyTimesRateText(vat, h[hKurz]));           // 35-39
        r.fixed(moneyTimesRateText(kc, h[hKurz])).fixed(moneyText(kc)).fixed(QString::number(number++));  // 40-42
        r.empty().fixed(numberText(h[hSleva], true)).fixed(rateKind(g.rate)).fixed(advanceKind()).fixed("1").empty(2);
        f.writeLine(r.line());
    }
}

Result StereoRun::run()
{
    Result result;
    const QString prefix = o_.issued ? QStringLiteral("vf") : QStringLiteral("df");
    ExportFile heads, lines;
    try {
        const QString sql = invoiceStatement(o_);
        auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        if (rs->EOF())
            return result;
        LineReader lineReader(sql, o_.select);
        readCodeLists();
        const QString headPath = o_.folder + prefix + QStringLiteral("stereo.csv");
        const QString linesPath = o_.folder + prefix + QStringLiteral("radkystereo.csv");
        if (!removeFiles({headPath, linesPath}, result.error))
            return result;
        if (!heads.create(headPath) || !lines.create(linesPath)) {
            result.error = heads.ok() ? lines.error() : heads.error();
            return result;
        }
        heads.writeLine((o_.issued ? issuedHeadHeader() : receivedHeadHeader()).join(QLatin1Char(';')));
        lines.writeLine((o_.issued ? issuedLinesHeader() : receivedLinesHeader()).join(QLatin1Char(';')));
        HeadReader reader(*rs);
        const int currentYear = platform::appClock().now().date().year();
        const Side side = o_.issued ? Side::Sale : Side::Purchase;
        for (; !rs->EOF(); rs->MoveNext()) {
            reader.read(x_.head);
            const InvoiceHead &h = x_.head;
            x_.lines = lineReader.read(qint32(num(h[hInter])));
            x_.org = organisation(h[hICO]);
            x_.kind = resolveKind(side, h[hDruhUctovani], h[hTypFa], h[hMena], x_.org, kinds_, o_.presets);
            x_.bands = vatBands(x_.lines);
            x_.basicRate = bandRate(true, x_.lines, rates_, h[hDVystav], currentYear);
            x_.reducedRate = bandRate(false, x_.lines, rates_, h[hDVystav], currentYear);
            x_.chosen.clear();
            for (const Line &l : x_.lines)
                if (o_.zeroLines || num(l.Kc) > 0)
                    x_.chosen.push_back(&l);
            const int before = result.changedCharacters;
            Record head(result.changedCharacters);
            o_.issued ? issuedHead(head) : receivedHead(head);
            heads.writeLine(head.line());
            if (!o_.issued && o_.summaryLine) {
                summaryLines(lines, result.changedCharacters);
            } else {
                for (const Line *l : x_.chosen) {
                    Record r(result.changedCharacters);
                    o_.issued ? issuedLine(r, *l) : receivedLine(r, *l);
                    lines.writeLine(r.line());
                }
            }
            result.noteChanged(before, plain(h[hFaktura]));
            if (!heads.flush() || !lines.flush()) {
                result.error = heads.ok() ? lines.error() : heads.error();
                return result;
            }
            ++result.invoices;
        }
        heads.close();
        lines.close();
        if (!heads.ok() || !lines.ok())
            result.error = heads.ok() ? lines.error() : heads.error();
    } catch (const platform::VbError &e) {
        result.error = e.description();
    }
    return result;
}

} // namespace

QString invoiceStatement(const Options &o)
{
    return exportCommon::invoiceStatement(o.select, o.issued ? QStringLiteral("V") : QStringLiteral("P"), o.from, o.to,
                                          o.kindCodes);
}

Result run(const Options &options) { return StereoRun(options).run(); }

} // namespace stereoExport
