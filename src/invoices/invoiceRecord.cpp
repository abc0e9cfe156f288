#include "invoiceRecord.h"

#include "common/modMain.h"

#include <QDate>

using platform::Variant;

namespace invoiceRecord {

namespace {

using L = LoadRule;
using W = WriteRule;

QString u(const char *s) { return QString::fromUtf8(s); }

} // namespace

const std::vector<Column> &headerColumns()
{
    static const std::vector<Column> columns = {
        {"Inter", L::NotRead, "nInter", W::Key},
        {"Rok", L::NotRead, "txtDVystaveni", W::Always},
        {"Faktura", L::Trim, "txtFa", W::Always},
        {"Kc", L::Money, "txtCelkem", W::Always},
        {"KcDan", L::Money, "txtCelkemDan", W::Always},
        {"ICO", L::Trim, "txtIcoOdb", W::Always},
        {"DIC", L::Trim, "txtDicOdb", W::Always},
        {"Nazev", L::Trim, "txtNazevOdb", W::Always},
        {"Jmeno", L::Trim, "txtJmenoOdb", W::Always},
        {"Ulice", L::Trim, "txtUliceOdb", W::Always},
        {"Mesto", L::Trim, "txtMestoOdb", W::Always},
        {"PSC", L::Trim, "txtPscOdb", W::Always},
        {"DVystav", L::Date, "txtDVystaveni", W::Always},
        {"DDan", L::Date, "txtDUZP", W::Always},
        {"DSplat", L::Date, "txtDSplatnosti", W::Always},
        {"Smlouva", L::AsStored, "txtKSmlouva", W::Always},
        {"KS", L::Trim, "txtKSymbol", W::Always},
        {"PredUcet", L::Trim, "txtPU", W::Always},
        {"Ucet", L::Trim, "txtU", W::Always},
        {"KodB", L::Trim, "txtKU", W::Always},
        {"Banka", L::Trim, "txtUstav", W::Always},
        {"FUhrady", L::AsStored, "txtFUhrady", W::Always},
        {"ZpDopravy", L::AsStored, "txtZpDopr", W::Always},
        {"Baleni", L::AsStored, "txtBaleni", W::Always},
        {"Hmotnost", L::AsStored, "txtHmotnost", W::Always},
        {"Pozn", L::Trim, "txtPozn", W::Always},
        {"Sleva", L::Coded, "nDiscountPercent", W::Always},
        {"Zaplaceno", L::NotRead, "0", W::InsertOnly},
        {"Zaloha", L::AsStored, "txtZaloha", W::Always},
        {"ZalohaKc", L::Money, "txtZalKc", W::Always},
        {"Skupina", L::Trim, "txtSkup", W::Always},
        {"TypFa", L::Coded, "txtTypFa", W::Always},
        {"Registrace", L::Trim, "lblRegistrace", W::Always},
        {"DruhFa", L::Coded, "txtDruhFa", W::Always},
        {"Mena", L::Trim, "txtMenaFa", W::Always},
        {"Kurz", L::Coded, "txtKurz", W::Always},
        {"Jazyk", L::Coded, "cFirmProfile", W::InsertOnly},
        {"Iban", L::Trim, "cIban", W::Always},
        {"Bic", L::Trim, "cBic", W::Always},
        {"Stat", L::Trim, "txtStatOdb", W::Always},
        {"FaRada", L::Trim, "Rada", W::Always},
        {"ZalohaZD", L::Money, "txtZalZD", W::Always},
        {"ZalohaD", L::Money, "txtZalD", W::Always},
        {"DomMena", L::Coded, "cDomesticCurrency", W::Always},
        {"Dph", L::Coded, "cmbDPH", W::Always},
        {"CenaDPH", L::Coded, "optVD", W::Always},
        {"ICOP", L::Trim, "txtIcoPri", W::Always},
        {"DICP", L::Trim, "txtDicPri", W::Always},
        {"NazevP", L::Trim, "txtNazevPri", W::Always},
        {"JmenoP", L::Trim, "txtJmenoPri", W::Always},
        {"UliceP", L::Trim, "txtUlicePri", W::Always},
        {"MestoP", L::Trim, "txtMestoPri", W::Always},
        {"PSCP", L::Trim, "txtPscPri", W::Always},
        {"StatP", L::Trim, "txtStatPri", W::Always},
        {"InterDDPP", L::NotRead, "0", W::InsertOnly},
        {"RozpisDPH", L::Coded, "chkRozpisDPH", W::Always},
        {"DUhraz", L::NotRead, "Null", W::InsertOnly},
        {"mICO", L::Trim, "lblICO", W::Always},
        {"mDIC", L::Trim, "lblDIC", W::Always},
        {"mNazev", L::Trim, "lblNazev", W::Always},
        {"mUlice", L::Trim, "lblUlice", W::Always},
        {"mMesto", L::Trim, "lblMesto", W::Always},
        {"mPSC", L::Trim, "cOwnPsc", W::Always},
        {"mStat", L::Trim, "lblStat", W::Always},
        {"IcDph", L::Trim, "txtIcDphOdb", W::Always},
        {"IcDphP", L::Trim, "txtIcDphPri", W::Always},
        {"mIcDph", L::Trim, "lblIcDph", W::Always},
        {"Smer", L::NotRead, "Smer", W::Always},
        {"DPrijeti", L::Date, "txtDPrijeti", W::Always},
        {"VS", L::Trim, "txtVSymbol", W::Always},
        {"SS", L::Trim, "txtSSymbol", W::Always},
        {"Text1", L::AsStored, "txtSkupina(2)", W::Always},
        {"Text2", L::AsStored, "txtSkupina(3)", W::Always},
        {"Text3", L::AsStored, "txtSkupina(4)", W::Always},
        {"Text4", L::AsStored, "txtSkupina(6)", W::Always},
        {"Prepocet", L::Coded, "chkPrepocet", W::Always},
        {"ObjZak", L::AsStored, "txtObjZak", W::Always},
        {"AutKopie", L::NotRead, "chkAK", W::Always},
        {"DruhUctovani", L::Trim, "txtDruhUctovani", W::Always},
        {"PDP", L::Coded, "cmbDPH", W::Always},
        {"KodPDP", L::Coded, "cmbKodyPDP", W::Always},
        {"Prikaz", L::NotRead, "False", W::InsertOnly},
        {"Archiv", L::NotRead, "False", W::InsertOnly},
        {"UcetOD", L::Trim, "txtUcetOD", W::Always},
        {"IbanOD", L::Trim, "cPartnerIban", W::Always},
        {"BicOD", L::Trim, "cPartnerBic", W::Always},
    };
    return columns;
}

QStringList insertColumns(bool templateTable) { return InsertColumns(headerColumns(), templateTable); }
QStringList updateColumns(bool templateTable) { return UpdateColumns(headerColumns(), templateTable); }


const QStringList &offeredKinds()
{
    static const QStringList kinds = {u("Faktura"), u("Zálohová"), u("Proforma"), u("Storno"),
                                      u("Doklad o přijetí platby"), u("Opravný daň.doklad")};
    return kinds;
}

namespace {

QString nullType(const QString &smer, bool stockKeeping)
{
    return u(smer == QLatin1String("V") && stockKeeping ? kTypeFromPriceList : kTypeGoods);
}

const std::pair<const char *, const char *> kKinds[] = {
    {"F", "Faktura"}, {"Z", "Zálohová"}, {"P", "Proforma"}, {"S", "Storno"}, {"D", "Doklad o přijetí platby"},
    {"B", "Dobropis"}, {"V", "Vrubopis"}, {"O", "Opravný daň.doklad"},
};

} // namespace

QString storedTypeText(const Variant &typFa, const QString &smer, bool stockKeeping)
{
    if (typFa.isNull() || typFa.isEmpty())
        return nullType(smer, stockKeeping);
    const QString code = typFa.toString();
    if (code == QLatin1String("K") && smer == QLatin1String("V"))
        return u(kTypeFromPriceList);
    if (code == QLatin1String("S"))
        return u(kTypeServices);
    return u(kTypeGoods);
}

QString newestTypeText(const Variant &typFa, const QString &smer, bool stockKeeping)
{
    if (typFa.isNull() || typFa.isEmpty() || typFa.toString() == QLatin1String("K"))
        return nullType(smer, stockKeeping);
    const QString code = typFa.toString();
    if (code == QLatin1String("Z"))
        return u(kTypeGoods);
    if (code == QLatin1String("S"))
        return u(kTypeServices);
    return QString();
}

QString kindText(const Variant &druhFa)
{
    if (druhFa.isNull() || druhFa.isEmpty())
        return u("Faktura");
    const QString code = druhFa.toString();
    for (const auto &[c, text] : kKinds)
        if (code == QLatin1String(c))
            return u(text);
    return QString();
}

QString kindCode(const QString &text)
{
    for (const auto &[c, t] : kKinds)
        if (text == u(t))
            return QString::fromLatin1(c);
    return QString();
}

int newestVatMode(const Variant &pdp, const Variant &dph)
{
    if (!pdp.isNull() && !pdp.isEmpty() && pdp.toBool())
        return ReverseCharge;
    return !dph.isNull() && !dph.isEmpty() && dph.toBool() ? WithVat : WithoutVat;
}

int newInvoiceVatMode(bool vatPayer, bool reverseCharge)
{
    if (!vatPayer)
        return WithoutVat;
    return reverseCharge ? ReverseCharge : WithVat;
}

// A date box read by position (day 1-2, month 4-5, year 7-10); a day or month out of
// range rolls over into the next month or year.
QDate positionalDate(const QString &text)
{
    const int day = text.mid(0, 2).toInt();
    const int month = text.mid(3, 2).toInt();
    const int year = text.mid(6, 4).toInt();
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

PrintDateCheck checkPrintDates(const QString &issued, const QString &taxPoint, bool taxPointChecked)
{
    if (issued.trimmed().isEmpty())
        return PrintDateCheck::NoIssueDate;
    if (!taxPointChecked)
        return PrintDateCheck::Fine;
    const bool noTaxPoint = taxPoint.trimmed().isEmpty();
    const QDate issue = positionalDate(issued);
    if (noTaxPoint)
        return PrintDateCheck::TaxPointEarly;
    const QDate tax = positionalDate(taxPoint);
    if (tax > issue)
        return PrintDateCheck::TaxPointAfterIssue;
    return tax.daysTo(issue) > 15 ? PrintDateCheck::TaxPointEarly : PrintDateCheck::Fine;
}

} // namespace invoiceRecord
