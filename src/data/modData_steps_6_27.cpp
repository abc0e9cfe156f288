// Version steps of files older than 6.27.0 up to older than 6.33.0.

#include "common/modMain.h"
#include "data/modData_steps.h"

#include <cmath>

using platform::Variant;

namespace modData::upgrade {

namespace {

// ---- to data versions 6.27 to 6.32 -----------------------------------------------------------

void below6_27(Run &run)
{
    insertKind(run, QStringLiteral("polozkyfa"), QStringLiteral("Předdefinované položky fakturace"));
}

void below6_28(Run &run)
{
    run.exec(QStringLiteral("UPDATE S_LokalizacePrn SET p1 = 'FAKTURA - DAŇOVÝ DOKLAD', p2 = 'INVOICE', p3 = 'RECHNUNG', "
                            "p4 = 'FAKTURA - DAŇOVÝ DOKLAD' WHERE Zaklad = 'FAKTURA - DAŇOVÝ DOKLAD'"));
    insertPrintTexts(run, {
        {"Objednávka", "Order", "Auftrag", nullptr},
        {"Telefon", "Phone", nullptr, "Telefón"},
        {"Fax", nullptr, nullptr, nullptr},
        {"E-mail", nullptr, nullptr, nullptr},
        {"WWW", nullptr, nullptr, nullptr},
        {"SWIFT (BIC)", nullptr, nullptr, nullptr},
        {"Dodávka", "Items", "Bezeichnung", nullptr},
        {"IČ DPH", "Reg.No.VAT", "IdNr.MWSt", nullptr},
        {"Účetní kurz", "Exchange rate", "Kurz", "Účtový kurz"},
        {"Celkem vč. DPH", "Total incl.VAT", "Total inkl.MWSt", "Celkom vč. DPH"},
    });
    QString language = modMain::gDocLanguage.trimmed();
    if (language.size() != 1 || language < QLatin1String("1") || language > QLatin1String("4"))
        language = QStringLiteral("1");
    if (auto rs = run.open(QStringLiteral("SELECT * FROM F_Majitel") + language)) {
        if (!rs->EOF()) {
            const std::pair<const char *, const char *> common[] = {
                {"mICO", "Ico"}, {"mDIC", "Dic"}, {"mIcDph", "IcDph"}, {"mNazev", "Nazev"},
                {"mUlice", "Ulice"}, {"mPSC", "Psc"}, {"mMesto", "Mesto"}, {"mStat", "Stat"}};
            const std::pair<const char *, const char *> orderOnly[] = {
                {"mTelefon", "Telefon"}, {"mFax", "Fax"}, {"mWww", "Www"}, {"mEmail", "Email"}};
            std::vector<std::pair<QString, Variant>> values;
            for (const auto &[target, source] : common)
                values.emplace_back(QString::fromLatin1(target), rs->Fields(QString::fromLatin1(source)).Value());
            std::vector<std::pair<QString, Variant>> orderValues;
            for (const auto &[target, source] : orderOnly)
                orderValues.emplace_back(QString::fromLatin1(target), rs->Fields(QString::fromLatin1(source)).Value());
            rs->Close();
            // A snapshot column may hold fewer characters than the firm's own: the text is
            // cut to fit, and the cut logged, so that no statement fails on it.
            const std::vector<platform::db::TableDef> defs = run.db().TableDefs();
            auto assignments = [&](const QString &table, const std::vector<std::pair<QString, Variant>> &list) {
                QStringList out;
                for (const auto &[column, value] : list) {
                    Variant v = value;
                    for (const auto &def : defs)
                        if (def.name.compare(table, Qt::CaseInsensitive) == 0)
                            for (const auto &field : def.fields)
                                if (field.name.compare(column, Qt::CaseInsensitive) == 0 && field.size > 0 && !v.isNull()
                                    && v.toString().size() > field.size) {
                                    run.logReplaced(QStringLiteral("%1.%2 zkráceno na %3 znaků").arg(table, column).arg(field.size));
                                    v = Variant(v.toString().left(field.size));
                                }
                    out << column + QStringLiteral(" = ") + lit(v);
                }
                return out;
            };
            run.exec(QStringLiteral("UPDATE F_VyfA SET ") + assignments(QStringLiteral("F_VyfA"), values).join(QStringLiteral(", ")));
            run.exec(QStringLiteral("UPDATE F_VyfAVzor SET ") + assignments(QStringLiteral("F_VyfAVzor"), values).join(QStringLiteral(", ")));
            std::vector<std::pair<QString, Variant>> all = values;
            all.insert(all.end(), orderValues.begin(), orderValues.end());
            run.exec(QStringLiteral("UPDATE F_ObjA SET ") + assignments(QStringLiteral("F_ObjA"), all).join(QStringLiteral(", ")));
        }
    }
    run.exec(QStringLiteral("UPDATE F_Organ SET Druh = 'O' WHERE Druh = 'Odběratel'"));
    run.exec(QStringLiteral("UPDATE F_Organ SET Druh = 'D' WHERE Druh = 'Dodavatel'"));
    insertKind(run, QStringLiteral("jazyk"), QStringLiteral("Jazyk styku"));
    insertValues(run, QStringLiteral("S_CisB"), QStringLiteral("jazyk"),
                 {{0, QStringLiteral("Česky"), {}, {}, {}, {}},
                  {1, QStringLiteral("Slovensky"), {}, {}, {}, {}},
                  {2, QStringLiteral("Anglicky"), {}, {}, {}, {}},
                  {3, QStringLiteral("Německy"), {}, {}, {}, {}}});
}

void below6_29(Run &run)
{
    run.exec(QStringLiteral("UPDATE S_CisB SET Ext3 = Ext2 WHERE Ciselnik = 'mena'"));
    // The reciprocal row by row: a rate that is no number, or 0, has none and gets the empty text.
    if (auto rs = run.open(QStringLiteral("SELECT Tridit, Hodnota, Ext1 FROM S_CisB WHERE Ciselnik = 'mena'"))) {
        std::vector<std::pair<qint64, QString>> rows;
        for (; !rs->EOF(); rs->MoveNext()) {
            const Variant ext1 = rs->Fields(2).Value();
            QString text = ext1.isNull() ? QString() : ext1.toString().trimmed();
            text.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double rate = text.toDouble(&ok);
            QString reciprocal;
            if (ok && rate != 0 && std::isfinite(rate))
                reciprocal = modMain::FormatNumber(1.0 / rate, QStringLiteral("0.000000"));
            else
                run.logReplaced(QStringLiteral("měna %1: kurz \"%2\" není číslo, Ext2 prázdné")
                                    .arg(rs->Fields(1).Value().toString(), ext1.toString()));
            rows.emplace_back(rs->Fields(0).Value().toInt64(), reciprocal);
        }
        rs->Close();
        for (const auto &[tridit, reciprocal] : rows)
            run.exec(QStringLiteral("UPDATE S_CisB SET Ext2 = %1 WHERE Ciselnik = 'mena' AND Tridit = %2").arg(lit(reciprocal)).arg(tridit));
    }
    insertKind(run, QStringLiteral("mnozstvi"), QStringLiteral("Formát množství"));
    insertValues(run, QStringLiteral("S_CisB"), QStringLiteral("mnozstvi"), {{0, QStringLiteral("#0.00"), {}, {}, {}, {}}});
}

void below6_30(Run &run)
{
    insertPrintTexts(run, {
        {"FAKTURA č.", "INVOICE No.", "RECHNUNG Nr.", nullptr},
        {"FAKTURA - DAŇOVÝ DOKLAD č.", "INVOICE No.", "RECHNUNG Nr.", nullptr},
        {"FAKTURA - STORNO č.", "INVOICE - STORNO No.", "RECHNUNG - STORNO Nr.", nullptr},
        {"DAŇOVÝ DOKLAD O PŘIJETÍ PLATBY č.", "DAŇOVÝ DOKLAD O PŘIJETÍ PLATBY No.", "DAŇOVÝ DOKLAD O PŘIJETÍ PLATBY Nr.", nullptr},
        {"DOBROPIS č.", "CREDIT NOTE No.", "GUTSCHEIN Nr.", nullptr},
        {"PROFORMA FAKTURA č.", "PROFORMA INVOICE No.", "PROFORMA RECHNUNG Nr.", nullptr},
        {"VRUBOPIS č.", "DEBIT NOTE No.", "LASTSCHRIFT Nr.", nullptr},
        {"ZÁLOHOVÁ FAKTURA č.", "ADVANCE INVOICE No.", "ANZAHLUNGSRECHNUNG Nr.", nullptr},
        {"DODACÍ LIST č.", "DELIVERY NOTE No.", "LIEFERSCHEIN Nr.", nullptr},
        {"DODACÍ LIST - STORNO č.", "DELIVERY NOTE - STORNO No.", "LIEFERSCHEIN - STORNO Nr.", nullptr},
        {"Variabilní symbol", "Variable symbol", "Variables Symbol", "Variabilný symbol"},
        {"NABÍDKOVÝ LIST", "OFFERING SHEET", "OFFERSCHREIBEN", "PONUKOVÝ LIST"},
        {"NABÍDKOVÝ LIST č.", "OFFERING SHEET No.", "OFFERSCHREIBEN Nr.", "PONUKOVÝ LIST č."},
    });
    run.exec(QStringLiteral("UPDATE S_LokalizacePrn SET Zaklad = 'Celkem' WHERE Zaklad = 'celkem'"));
    run.exec(QStringLiteral("UPDATE S_LokalizacePrn SET p1 = 'Celkem' WHERE Zaklad = 'Celkem' AND p1 = 'celkem'"));
    run.exec(QStringLiteral("UPDATE S_LokalizacePrn SET p2 = 'Total' WHERE Zaklad = 'Celkem' AND p2 = 'total'"));
    run.exec(QStringLiteral("UPDATE S_LokalizacePrn SET p3 = 'Total' WHERE Zaklad = 'Celkem' AND p3 = 'total'"));
    run.exec(QStringLiteral("UPDATE S_LokalizacePrn SET p4 = 'Celkom' WHERE Zaklad = 'Celkem' AND p4 = 'celkom'"));
}

bool slovakProgram()
{
    return modMain::TranslateText(QStringLiteral("#aktualnijazyk")) == QLatin1String("sk");
}

void below6_31(Run &run)
{
    if (slovakProgram())
        return;
    run.exec(QStringLiteral("UPDATE S_CisB SET Hodnota = '10', Popis = '10 % daň' WHERE Ciselnik = 'dan' AND Hodnota = '9'"));
    run.exec(QStringLiteral("UPDATE S_CisB SET Hodnota = '20', Popis = '20 % daň' WHERE Ciselnik = 'dan' AND Hodnota = '19'"));
}

void below6_32(Run &run)
{
    run.exec(QStringLiteral("UPDATE F_DofA SET Kurz = 1 WHERE Mena = 'Kč'"));
}

// ---- to data version 6.33 --------------------------------------------------------------------

// Received invoices of F_DofA become heads of F_VyfA with one line. Every row is carried
// over: a non-zero VAT (also a negative one, of a credit note) makes an invoice with
// VAT, a zero or missing VAT one without.
QString receivedHead(const QString &condition, bool withVat)
{
    const QString copied = QStringLiteral(
        "Inter, Rok, Faktura, Kc, KcDan, ICO, DIC, Nazev, Jmeno, Ulice, Mesto, PSC, DVystav, DDan, DSplat, Smlouva, KS, "
        "PredUcet, Ucet, KodB, Banka, FUhrady, Pozn, Mena, Kurz, DUhraz, IcDph, DPrijeti, VS, SS");
    const QString empties = QStringLiteral(
        "ZpDopravy, Baleni, Hmotnost, Skupina, Registrace, Iban, Bic, Stat, FaRada, DomMena, ICOP, DICP, NazevP, JmenoP, "
        "UliceP, MestoP, PSCP, StatP, mICO, mDIC, mNazev, mUlice, mMesto, mPSC, mStat, IcDphP, mIcDph, Text1, Text2, "
        "Text3, Text4");
    QStringList emptyValues;
    for (int i = 0, n = int(empties.split(QLatin1Char(',')).size()); i < n; ++i)
        emptyValues << QStringLiteral("''");
    // ZalohaZD, ZalohaD (currency) and RozpisDPH (Yes/No) cannot hold the empty text:
    // they take 0 and false.
    const QString kcDan = withVat ? QStringLiteral("KcDan") : QStringLiteral("IIf(KcDan Is Null, 0, KcDan)");
    QString select = copied;
    select.replace(QStringLiteral(" KcDan,"), QStringLiteral(" ") + kcDan + QStringLiteral(","));
    return QStringLiteral("INSERT INTO F_VyfA (%1, Zaplaceno, Smer, TypFa, DruhFa, Jazyk, Dph, CenaDPH, Sleva, ZalohaKc, "
                          "InterDDPP, Zaloha, %2, ZalohaZD, ZalohaD, RozpisDPH) "
                          "SELECT %3, Uhraz, 'P', 'S', 'F', '1', %4, false, 0, 0, 0, '0', %5, 0, 0, false FROM F_DofA WHERE %6")
        .arg(copied, empties, select, withVat ? QStringLiteral("true") : QStringLiteral("false"),
             emptyValues.join(QStringLiteral(", ")), condition);
}

void below6_33(Run &run)
{
    run.exec(QStringLiteral("UPDATE F_VyfA SET Smer = 'V' WHERE Smer <> 'P'"));
    run.exec(QStringLiteral("UPDATE F_VyfAVzor SET Smer = 'V' WHERE Smer <> 'P'"));
    const QString withVat = QStringLiteral("KcDan <> 0");
    const QString withoutVat = QStringLiteral("(KcDan = 0 OR KcDan Is Null)");
    run.exec(receivedHead(withVat, true));
    // Kc equal to KcDan leaves no base for the rate: the line gets the rate 0.
    run.exec(QStringLiteral("INSERT INTO F_VyfB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, ProcDane, KcDan, Kc, "
                            "KcMJDan, Typ) SELECT Inter, 1, '', Pozn, 1, '', Kc - KcDan, Kc - KcDan, "
                            "IIf(Kc - KcDan = 0, 0, Kc / (Kc - KcDan) * 100 - 100), KcDan, Kc - KcDan, KcDan, '' "
                            "FROM F_DofA WHERE ") + withVat);
    run.exec(receivedHead(withoutVat, false));
    run.exec(QStringLiteral("INSERT INTO F_VyfB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, ProcDane, KcDan, Kc, "
                            "KcMJDan, Typ) SELECT Inter, 1, '', Pozn, 1, '', Kc, Kc, 0, 0, Kc, 0, '' FROM F_DofA WHERE ")
             + withoutVat);
    run.exec(QStringLiteral("UPDATE F_ObjA SET TypObj = 'Z'"));
    for (int n = 1; n <= 4; ++n)
        run.exec(QStringLiteral("UPDATE F_Majitel%1 SET Mena1 = Mena, Mena2 = Mena, Mena3 = Mena").arg(n));
    run.exec(QStringLiteral("UPDATE S_Param SET JednotneLogo = 1, LogoVF = Logo, LogoDF = Logo, LogoObj = Logo, "
                            "RazitkoVF = Razitko, RazitkoDF = Razitko, RazitkoObj = Razitko, RazitkoRozmerVF = RazitkoRozmer, "
                            "RazitkoRozmerDF = RazitkoRozmer, RazitkoRozmerObj = RazitkoRozmer"));
    if (run.interactive()) {
        for (int c = 0; c <= 100; ++c)
            run.forgetSetting(QStringLiteral("frmFakturyPreVyf.flg%1").arg(c));
        for (int c = 0; c <= 100; ++c)
            run.forgetSetting(QStringLiteral("frmObjednavkyPre.flg%1").arg(c));
        const QString stored = modMain::GetSettingValue(QStringLiteral("Splatnost"), QStringLiteral("14"), true);
        const double days = std::nearbyint(modMain::LeadingNumber(stored));  // half to even
        qint64 period = 0;
        if (days < -32768 || days > 32767 || !std::isfinite(days))
            run.logReplaced(QStringLiteral("splatnost \"%1\" mimo rozsah, organizace dostanou 0").arg(stored));
        else
            period = qint64(days);
        run.exec(QStringLiteral("UPDATE F_Organ SET Splatnost = %1").arg(period));
    }
    run.exec(QStringLiteral("UPDATE S_Upominky SET Polozky = 1"));
    for (int n = 1; n <= 4; ++n) {
        run.exec(QStringLiteral("UPDATE S_Upominky SET Pol%1 = Pol%1 + 2 WHERE Pol%1 >= 5").arg(n));
        run.exec(QStringLiteral("UPDATE S_Upominky SET Pol%1 = Pol%1 + 1 WHERE Pol%1 > 0 AND Pol%1 < 5").arg(n));
    }
    insertSameText(run, {"Nakládka:", "Vykládka:", "Č.obj.zákazníka"});
}

} // namespace

void appendSteps6_27to6_33(std::vector<Step> &out)
{
    out.push_back({6, 27, below6_27});
    out.push_back({6, 28, below6_28});
    out.push_back({6, 29, below6_29});
    out.push_back({6, 30, below6_30});
    out.push_back({6, 31, below6_31});
    out.push_back({6, 32, below6_32});
    out.push_back({6, 33, below6_33});
}

} // namespace modData::upgrade
