#include "orderRecord.h"

namespace orderRecord {

namespace {

using L = LoadRule;
using W = WriteRule;

QString u(const char *s) { return QString::fromUtf8(s); }

} // namespace

const std::vector<Column> &headerColumns()
{
    static const std::vector<Column> columns = {
        {"Inter", L::NotRead, "nInter", W::Key},
        {"Obj", L::Coded, "txtObj", W::Always},
        {"Rok", L::Coded, "txtRok", W::Always},
        {"Pozn", L::Trim, "txtPozn", W::Always},
        {"Prijeti", L::Coded, "txtPrijeti", W::Always},
        {"Termin", L::Date, "txtTermin", W::Always},
        {"ICO", L::Trim, "txtIcoOdb", W::Always},
        {"DIC", L::Trim, "txtDicOdb", W::Always},
        {"Nazev", L::Trim, "txtNazevOdb", W::Always},
        {"Jmeno", L::Trim, "txtJmenoOdb", W::Always},
        {"Ulice", L::Trim, "txtUliceOdb", W::Always},
        {"Mesto", L::Trim, "txtMestoOdb", W::Always},
        {"PSC", L::Trim, "txtPscOdb", W::Always},
        {"Kc", L::Money, "txtCelkem", W::Always},
        {"KcDan", L::Money, "txtCelkemDan", W::Always},
        {"Registrace", L::Trim, "lblRegistrace", W::Always},
        {"Mena", L::Coded, "cmbMena", W::Always},
        {"Kurz", L::Coded, "txtKurz", W::Always},
        {"Jazyk", L::Coded, "cFirmProfile", W::InsertOnly},
        {"PredUcet", L::Trim, "txtPU", W::Always},
        {"Ucet", L::Trim, "txtU", W::Always},
        {"KodB", L::Trim, "txtKU", W::Always},
        {"Banka", L::Trim, "txtUstav", W::Always},
        {"Iban", L::Trim, "txtIban", W::Always},
        {"Bic", L::Trim, "txtBic", W::Always},
        {"Stat", L::Trim, "txtStatOdb", W::Always},
        {"Dph", L::Coded, "cmbDPH", W::Always},
        {"Strana", L::Coded, "Strana", W::Always},
        {"mICO", L::Trim, "lblICO", W::Always},
        {"mDIC", L::Trim, "lblDIC", W::Always},
        {"mNazev", L::Trim, "lblNazev", W::Always},
        {"mUlice", L::Trim, "lblUlice", W::Always},
        {"mMesto", L::Trim, "lblMesto", W::Always},
        {"mPSC", L::Trim, "lblPSC", W::Always},
        {"mStat", L::Trim, "lblStat", W::Always},
        {"mTelefon", L::Trim, "cOwnPhone", W::Always},
        {"mFax", L::Trim, "cOwnFax", W::Always},
        {"mWww", L::Trim, "cOwnWeb", W::Always},
        {"mEmail", L::Trim, "cOwnEmail", W::Always},
        {"IcDph", L::Trim, "txtIcDphOdb", W::Always},
        {"mIcDph", L::Trim, "lblIcDph", W::Always},
        {"Sleva", L::Coded, "nDiscountPercent", W::Always},
        {"TypObj", L::Coded, "txtTypObj", W::Always},
        {"Text1", L::AsStored, "txtSkupina(0)", W::Always},
        {"Text2", L::AsStored, "txtSkupina(1)", W::Always},
        {"Text3", L::AsStored, "txtSkupina(2)", W::Always},
        {"Text4", L::AsStored, "txtSkupina(4)", W::Always},
        {"ObjRada", L::Coded, "txtObjRada", W::Always},
        {"Potvrzeni", L::Coded, "chkPotvrzeni", W::Always},
        {"ObjZak", L::Trim, "txtObjZak", W::Always},
        {"PDP", L::Coded, "cmbDPH", W::Always},
        {"Archiv", L::NotRead, "False", W::InsertOnly},
        {"CenaDPH", L::Coded, "optVD", W::Always},
        {"Stav", L::Coded, "cmbStav", W::Always},
    };
    return columns;
}

QStringList insertColumns(bool templateTable) { return InsertColumns(headerColumns(), templateTable); }
QStringList updateColumns(bool templateTable) { return UpdateColumns(headerColumns(), templateTable); }

QString storedTypeText(const platform::Variant &typObj, bool stockKeeping)
{
    if (typObj.isNull() || typObj.isEmpty())
        return u(stockKeeping ? kTypeFromPriceList : kTypeGoods);
    const QString code = typObj.toString();
    if (code == QLatin1String("K"))
        return u(kTypeFromPriceList);
    if (code == QLatin1String("Z"))
        return u(kTypeGoods);
    if (code == QLatin1String("S"))
        return u(kTypeServices);
    return QString();
}

QString typeCode(const QString &typeText)
{
    if (typeText == u(kTypeFromPriceList))
        return QStringLiteral("K");
    if (typeText == u(kTypeGoods))
        return QStringLiteral("Z");
    if (typeText == u(kTypeServices))
        return QStringLiteral("S");
    return QString();
}

QString sideWord(quint8 side) { return side == Job ? u("zakázky") : u("objednávky"); }
QString sideNoun(quint8 side) { return side == Job ? u("Zakázka") : u("Objednávka"); }

invoiceIssue::DocumentKind issueKind(quint8 side)
{
    const bool job = side == Job;
    return {job ? QStringLiteral("s_zakrady") : QStringLiteral("s_objrady"),
            job ? QStringLiteral("Z") : QStringLiteral("O"),
            job ? QStringLiteral("ZA.") : QStringLiteral("OB."),
            job ? QStringLiteral("ZAK") : QStringLiteral("OBJ"),
            QStringLiteral("f_obja"),
            // the side as its bare digit
            QStringLiteral("strana=") + QString::number(job ? 0 : 1),
            QStringLiteral("objrada"),
            QStringLiteral("obj")};
}

} // namespace orderRecord
