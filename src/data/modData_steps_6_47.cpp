// Version steps of files older than 6.47.0 up to older than 7.7.0, and the default
// label templates.

#include "common/modMain.h"
#include "data/modData_steps.h"
#include "data/modData_upgrade.h"

using platform::Variant;

namespace modData {

void InsertStitku(platform::db::Database &db, qint16 position)
{
    struct Template {
        const char *ident;
        int width;
        int height;
        std::vector<std::pair<const char *, const char *>> lines;  // from slot 1; {nullptr} keeps a slot "N"
    };
    static const Template templates[10] = {
        {"Standardní čárový kód", 38, 20, {{"P", "1"}, {"P", "2"}, {"P", "26"}}},
        {"Štítek - A", 63, 28, {{"P", "1"}, {"P", "2"}, {"P", "8"}, {"P", "26"}, {"P", "17"}, {"P", "23"}, {"P", "27"}}},
        {"Štítek - B", 63, 28, {{"P", "1"}, {"P", "2"}, {"P", "1"}, {"P", "8"}, {"P", "26"}, {"P", "17"}, {"P", "21"}, {"P", "27"}}},
        {"Štítek - C", 63, 45, {{"P", "2"}, {"P", "1"}, {"P", "28"}}},
        {"Štítek - D", 63, 20, {{"P", "1"}, {"P", "2"}, {"P", "26"}}},
        {"Štítek - E", 118, 52, {{"P", "28"}, {"R", "1"}, {"P", "28"}, {"T", "123456-123-1234"}, {"P", "1"}}},
        {"Štítek - F", 72, 23, {{"P", "1"}, {"P", "2"}, {"P", "26"}}},
        {"Štítek - G", 97, 67, {{"P", "1"}, {"P", "2"}, {"P", "13"}, {"P", "14"}, {"P", "17"}, {"P", "27"}, {"P", "26"},
                                 {"P", "23"}, {"P", "18"}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr},
                                 {nullptr, nullptr}, {nullptr, nullptr}, {"P", "22"}}},
        // The price label prints line 4 as the price and line 5 as its EAN-13.
        {"Štítek - H", 63, 25, {{"P", "1"}, {"T", "Cena"}, {"P", "8"}, {"P", "5"}, {"P", "26"}}},
        {"Adresy organizací", 63, 35, {{"P", "3"}, {"P", "4"}, {"P", "5"}, {"P", "6"}, {"P", "7"}, {"P", "8"}}},
    };
    if (position < 0 || position > 9)
        return;
    const Template &t = templates[position];
    QStringList columns{QStringLiteral("SH"), QStringLiteral("SL"), QStringLiteral("SpaceT"), QStringLiteral("SpaceL"),
                        QStringLiteral("SpaceH"), QStringLiteral("SpaceV"), QStringLiteral("Width"), QStringLiteral("Height"),
                        QStringLiteral("Cary"), QStringLiteral("Bott"), QStringLiteral("Bar1W"), QStringLiteral("Bar1H"),
                        QStringLiteral("Bar2W"), QStringLiteral("Bar2H"), QStringLiteral("Bar3W"), QStringLiteral("Bar3H"),
                        QStringLiteral("Soubor1"), QStringLiteral("Okraje"), QStringLiteral("Pozice"), QStringLiteral("Ident")};
    QStringList values{QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("0"), QString::number(t.width), QString::number(t.height),
                       QStringLiteral("false"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("''"), QStringLiteral("false"), QString::number(position),
                       upgrade::lit(QString::fromUtf8(t.ident))};
    for (int slot = 1; slot <= 15; ++slot) {
        const bool given = size_t(slot) <= t.lines.size() && t.lines[slot - 1].first;
        columns << QStringLiteral("Typ%1").arg(slot) << QStringLiteral("Pol%1").arg(slot);
        values << upgrade::lit(given ? QString::fromLatin1(t.lines[slot - 1].first) : QStringLiteral("N"))
               << upgrade::lit(given ? QString::fromLatin1(t.lines[slot - 1].second) : QString());
    }
    db.Execute(QStringLiteral("INSERT INTO S_Stitky (%1) VALUES (%2)").arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

void InsertStitku(qint16 position)
{
    InsertStitku(*modMain::gDatabase, position);
}

namespace upgrade {

namespace {

// ---- to data versions 6.47 to 7.4 ------------------------------------------------------------

void below6_47(Run &run)
{
    const QString amount = modMain::gVatPayer ? QStringLiteral("Částka s daní") : QStringLiteral("Částka");
    const std::tuple<int, QString, int> lines[] = {
        {99, QString(), 999}, {0, QStringLiteral("Rok"), 1}, {2, QStringLiteral("Faktura"), 2}, {7, amount, 3},
        {8, QStringLiteral("Částka bez daně"), 1001}, {9, QStringLiteral("Daň"), 4}, {10, QStringLiteral("Zbývá uhradit"), 1002},
        {11, QStringLiteral("Měna"), 34}, {12, QStringLiteral("Název firmy"), 7}, {13, QStringLiteral("Jméno"), 8},
        {14, QStringLiteral("Vystavení"), 12}, {15, QStringLiteral("Dat.plnění"), 13}, {16, QStringLiteral("Splatnost"), 14},
        {17, QStringLiteral("Dat.posl.platby"), 56}, {18, QStringLiteral("Dnů po splat."), 1003},
        {20, QStringLiteral("Poznámka"), 25}, {21, QStringLiteral("Forma úhrady"), 21}, {22, QStringLiteral("Objednávka"), 15},
        {23, QStringLiteral("KS"), 16}};
    for (int n = 1; n <= 4; ++n)
        for (const auto &[oldCode, caption, newCode] : lines) {
            const QString text = caption.isEmpty() ? QString() : modMain::TranslateText(caption);
            run.exec(QStringLiteral("UPDATE S_Upominky SET Pol%1popis = %2 WHERE Pol%1 = %3").arg(n).arg(lit(text)).arg(oldCode));
            run.exec(QStringLiteral("UPDATE S_Upominky SET Pol%1 = %2 WHERE Pol%1 = %3").arg(n).arg(newCode).arg(oldCode));
        }
}

// A number for F_Polozky from a template text; what cannot be read becomes 0 and is logged.
QString templateNumber(Run &run, const Variant &value, const QString &what)
{
    if (value.isNull())
        return QStringLiteral("Null");
    try {
        return lit(value, true);
    } catch (const platform::VbError &) {
        run.logReplaced(QStringLiteral("položka \"%1\": %2 \"%3\" není číslo, zapsána 0").arg(what, value.toString(), value.toString()));
        return QStringLiteral("0");
    }
}

void below7_0(Run &run)
{
    for (const char *table : {"A_Klic", "A_PohybA", "A_PohybB", "A_Sklad", "F_DofA", "F_Katalog", "F_Katalog1", "F_Katalog2",
                              "F_Katalog3", "F_Katalog4", "K_Images", "K_Images1", "K_Images2", "K_Images3", "K_Images4",
                              "K_OPodminky", "M_Sklad", "M_Sklady", "R_VyfB", "S_Images", "S_ImagesX", "S_Masky1",
                              "S_Masky2", "S_Masky3", "S_Masky4"})
        run.execIgnoringErrors(QStringLiteral("DROP TABLE ") + QLatin1String(table));
    if (auto rs = run.open(QStringLiteral("SELECT * FROM S_CisB WHERE Ciselnik = 'polozkyfa' ORDER BY Tridit"))) {
        QStringList inserts;
        for (; !rs->EOF(); rs->MoveNext()) {
            const Variant name = rs->Fields(QStringLiteral("Hodnota")).Value();
            inserts << QStringLiteral("INSERT INTO F_Polozky (Nazev, Mnozstvi, MJ, Cena) VALUES (%1, %2, %3, %4)")
                           .arg(lit(name), templateNumber(run, rs->Fields(QStringLiteral("Ext1")).Value(), name.toString()),
                                lit(rs->Fields(QStringLiteral("Ext2")).Value()),
                                templateNumber(run, rs->Fields(QStringLiteral("Ext3")).Value(), name.toString()));
        }
        rs.reset();
        for (const QString &sql : inserts)
            run.exec(sql);
    }
    run.exec(QStringLiteral("UPDATE S_Param SET EvidenceSkladu = true"));
}

void below7_1(Run &run)
{
    for (int n = 1; n <= 4; ++n) {
        const QString table = QStringLiteral("F_Majitel%1").arg(n);
        auto rs = run.open(QStringLiteral("SELECT * FROM ") + table);
        if (!rs)
            continue;
        if (rs->EOF())
            continue;
        std::vector<int> accounts;
        const char *const columns[] = {"PredUcet", "Ucet", "KodB", "Banka", "Mena", "Iban", "Bic", "KlientAbo"};
        for (int k = 1; k <= 3; ++k) {
            QString joined;
            for (const char *column : columns)
                joined += rs->Fields(QString::fromLatin1(column) + QString::number(k)).Value().toString();
            if (!joined.trimmed().isEmpty())
                accounts.push_back(k);
        }
        rs.reset();
        for (int k : accounts)
            run.exec(QStringLiteral("INSERT INTO F_MajitelUcty (Jazyk, Popis, PredUcet, Ucet, KodB, Banka, Mena, Iban, Bic, KlientAbo) "
                                    "SELECT %1, 'Účet %2', PredUcet%2, Ucet%2, KodB%2, Banka%2, Mena%2, Iban%2, Bic%2, KlientAbo%2 FROM %3")
                         .arg(n).arg(k).arg(table));
    }
    run.exec(QStringLiteral("UPDATE S_Upominky SET Priloha = false"));
}

void insertVatRates(Run &run)
{
    struct Rate { int tridit; const char *hodnota; const char *ext1; const char *ext2; const char *popis; };
    static const Rate czech[] = {
        {0, "0", "", "2007", "Osvobozeno"}, {1, "9", "", "2007", "Snížená sazba"}, {2, "19", "A", "2007", "Základní sazba"},
        {3, "0", "", "2010", "Osvobozeno"}, {4, "10", "", "2010", "Snížená sazba"}, {5, "20", "A", "2010", "Základní sazba"},
        {6, "0", "", "2012", "Osvobozeno"}, {7, "14", "", "2012", "Snížená sazba"}, {8, "20", "A", "2012", "Základní sazba"},
        {9, "0", "", "2013", "Osvobozeno"}, {10, "15", "", "2013", "Snížená sazba"}, {11, "21", "A", "2013", "Základní sazba"}};
    static const Rate slovak[] = {
        {0, "0", "", "2011", "Oslobodené"}, {1, "10", "", "2011", "Znížená sadzba"}, {2, "20", "A", "2011", "Základná sadzba"}};
    const bool sk = modMain::TranslateText(QStringLiteral("#aktualnijazyk")) == QLatin1String("sk");
    std::vector<CodeValue> values;
    auto add = [&](const Rate &r) {
        values.push_back({r.tridit, QString::fromUtf8(r.hodnota), QString::fromUtf8(r.ext1), QString::fromUtf8(r.ext2),
                          QString(), QString::fromUtf8(r.popis)});
    };
    if (sk)
        for (const Rate &r : slovak) add(r);
    else
        for (const Rate &r : czech) add(r);
    insertValues(run, QStringLiteral("S_CisB"), QStringLiteral("dan"), values);
}

void below7_2(Run &run)
{
    run.execIgnoringErrors(QStringLiteral("DROP TABLE F_VyObjA"));
    run.execIgnoringErrors(QStringLiteral("DROP TABLE F_VyObjB"));
    run.exec(QStringLiteral("UPDATE S_LokalizacePrn SET Zaklad = 'Daň odvede zákazník', p1 = 'Daň odvede zákazník' WHERE Zaklad = %1")
                 .arg(lit(QStringLiteral("Odběratel je povinen doplnit a přiznat výši daně dle paragrafu 92 a) zákona o DPH"))));
    run.exec(QStringLiteral("DELETE * FROM F_VyfPlatby"));
    run.exec(QStringLiteral("INSERT INTO F_VyfPlatby (Inter, Radek, Platba, Datum, Pozn, InterV, RadekV) "
                            "SELECT Inter, 1, Zaplaceno, DUhraz, '', 0, 0 FROM F_VyfA WHERE Zaplaceno > 0"));
    for (int n = 1; n <= 4; ++n) {
        auto rs = run.open(QStringLiteral("SELECT * FROM F_Majitel%1").arg(n));
        if (!rs)
            continue;
        if (rs->EOF())
            continue;
        const Variant footer = rs->Fields(QStringLiteral("TiskPoznamka")).Value();
        QString footerText = footer.isNull() ? QString() : footer.toString();
        const Variant plusUser = rs->Fields(QStringLiteral("PoznPlusUzivatel")).Value();
        if (!plusUser.isNull() && plusUser.toBool())
            footerText += QStringLiteral(" $prihlaseni");
        const std::tuple<QString, QString, QString> blocks[] = {
            {QStringLiteral("Text faktury s daní"), lit(rs->Fields(QStringLiteral("TiskPSDph")).Value()),
             QStringLiteral("Vydaná faktura - text faktury s daní")},
            {QStringLiteral("Text faktury bez daně"), lit(rs->Fields(QStringLiteral("TiskPBDph")).Value()),
             QStringLiteral("Vydaná faktura - text faktury bez daně")},
            {QStringLiteral("Text penalizace faktury"), lit(rs->Fields(QStringLiteral("TiskPenalizace")).Value()),
             QStringLiteral("Vydaná faktura - text penalizace faktury")},
            {QStringLiteral("Text zápatí faktury"), lit(Variant(footerText)), QStringLiteral("Vydaná faktura - text zápatí faktury")},
        };
        rs.reset();
        for (const auto &[name, text, defaultBlock] : blocks)
            run.exec(QStringLiteral("INSERT INTO S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) VALUES (%1, %2, %3, %4)")
                         .arg(n).arg(lit(name), text, lit(defaultBlock)));
    }
    run.exec(QStringLiteral("DELETE * FROM S_CisB WHERE Ciselnik = 'dan'"));
    insertVatRates(run);
}

void below7_4(Run &run)
{
    run.exec(QStringLiteral("DELETE * FROM S_CisB WHERE Ciselnik = 'dan'"));
    insertVatRates(run);
    if (run.interactive())
        for (int c = 0; c <= 100; ++c)
            run.forgetSetting(QStringLiteral("frmSkladCenikPre.flg%1").arg(c));
}

// ---- to data versions 7.5 to 7.7 -------------------------------------------------------------

void below7_5(Run &run)
{
    if (auto rs = run.open(QStringLiteral("SELECT * FROM F_OrganKontakty"))) {
        const bool empty = rs->EOF();
        rs.reset();
        if (empty)
            run.exec(QStringLiteral("INSERT INTO F_OrganKontakty (Ico, Radek, Jmeno, Mobil, Telefon, Fax, EMail, Pozn) "
                                    "SELECT ICO, 1, Jmeno, Mobil, Telefon, Fax, EMail, '' FROM F_Organ"));
    }
    run.exec(QStringLiteral("SELECT Inter, Sum(KcDan) AS skcdan INTO tmp_oprobja FROM F_ObjB GROUP BY Inter"));
    run.exec(QStringLiteral("UPDATE F_ObjA INNER JOIN tmp_oprobja ON F_ObjA.Inter = tmp_oprobja.Inter SET F_ObjA.KcDan = tmp_oprobja.skcdan"));
    run.exec(QStringLiteral("DROP TABLE tmp_oprobja"));
}

void below7_6(Run &run)
{
    auto rs = run.open(QStringLiteral("SELECT * FROM S_CisA WHERE Ciselnik = 'stavobjzak'"));
    if (!rs)
        return;
    const bool missing = rs->EOF();
    rs.reset();
    if (!missing)
        return;
    insertKind(run, QStringLiteral("stavobjzak"), QStringLiteral("Stav objednávek a zakázek"));
    insertValues(run, QStringLiteral("S_CisB"), QStringLiteral("stavobjzak"),
                 {{0, QString(), {}, {}, {}, QStringLiteral("Bez určení")},
                  {1, QStringLiteral("Nová"), {}, {}, {}, QStringLiteral("Nová")},
                  {2, QStringLiteral("Odeslaná"), {}, {}, {}, QStringLiteral("Odeslaná")},
                  {3, QStringLiteral("Vyřízená"), {}, {}, {}, QStringLiteral("Vyřízená")},
                  {4, QStringLiteral("Stornovaná"), {}, {}, {}, QStringLiteral("Stornovaná")}});
}

void below7_7(Run &run)
{
    run.exec(QStringLiteral("DELETE * FROM S_Stitky"));
    for (qint16 p = 0; p <= 9; ++p) {
        try {
            InsertStitku(run.db(), p);
        } catch (const platform::VbError &e) {
            if (!run.ignorable(e.number()))
                throw;
        }
    }
    run.exec(QStringLiteral("UPDATE F_VyfB INNER JOIN F_VyfA ON F_VyfB.Inter = F_VyfA.Inter SET F_VyfB.ProcSleva = F_VyfA.Sleva "
                            "WHERE F_VyfB.Typ <> 'T'"));
    run.exec(QStringLiteral("UPDATE F_ObjB INNER JOIN F_ObjA ON F_ObjB.Inter = F_ObjA.Inter SET F_ObjB.ProcSleva = F_ObjA.Sleva "
                            "WHERE F_ObjB.Typ <> 'T'"));
    run.exec(QStringLiteral("UPDATE F_MajitelUcty SET Registrace = false"));
    if (auto rs = run.open(QStringLiteral("SELECT * FROM F_OrganUcty"))) {
        const bool empty = rs->EOF();
        rs.reset();
        if (empty) {
            QStringList any;
            for (const char *c : {"PredUcet", "Ucet", "KodB", "Banka", "Mena", "Iban", "Bic"})
                any << QStringLiteral("%1 <> ''").arg(QLatin1String(c));
            run.exec(QStringLiteral("INSERT INTO F_OrganUcty (Ico, Radek, Popis, PredUcet, Ucet, KodB, Banka, Mena, Iban, Bic, Registrace) "
                                    "SELECT ICO, 0, %1, PredUcet, Ucet, KodB, Banka, Mena, Iban, Bic, false FROM F_Organ WHERE %2")
                         .arg(lit(modMain::TranslateText(QStringLiteral("Hlavní účet"))), any.join(QStringLiteral(" OR "))));
        }
    }
    struct Fix { const char *zaklad; const char *whenColumn; const char *whenText; const char *sets; };
    static const Fix fixes[] = {
        {"Sleva", nullptr, nullptr, "p1 = 'Sleva', p2 = 'Disc.', p3 = 'Preisn.', p4 = 'Zľava'"},
        {"Ze Dne", nullptr, nullptr, "p1 = 'Ze dne'"},
        {"Datum uskutečnění zdanitelného plnění", nullptr, nullptr, "p1 = 'Datum uskut. zdan. plnění'"},
        {"Datum uskutečnění zdanitelného plnění", nullptr, nullptr, "p4 = 'Dátum uskut. zdan. plněnia'"},
        {"Cena za MJ", nullptr, nullptr, "p1 = 'Cena za MJ'"},
        {"Zakázka", "p2", "Zakázka", "p2 = 'Contract'"},
        {"Zakázka", "p3", "Zakázka", "p3 = 'Vertrag'"},
        {"OPRAVNÝ DAŇOVÝ DOKLAD", "p3", "OPRAVNÝ DAŇOVÝ DOKLAD", "p3 = 'Ausbesserungsbeleg'"},
        {"OPRAVNÝ DAŇOVÝ DOKLAD č.", "p3", "OPRAVNÝ DAŇOVÝ DOKLAD č.", "p3 = 'Ausbesserungsbeleg Nr.'"},
        {"Vyplaceno", "p2", "Vyplaceno", "p2 = 'Paid:'"},
        {"Vyplaceno", "p3", "Vyplaceno", "p3 = 'Ausbezahlt:'"},
        {"Vydal", "p2", "Vydal", "p2 = 'Issued:'"},
        {"Vydal", "p3", "Vydal", "p3 = 'Ausgestellt:'"},
        {"Podpis", "p2", "Podpis", "p2 = 'Signature'"},
        {"Podpis", "p3", "Podpis", "p3 = 'Unterschrift'"},
        {"Za odběratele převzal dne", "p3", "Za odběratele převzal dne", "p3 = 'Übernommen am:'"},
        {"Nakládka:", "p2", "Nakládka:", "p2 = 'Loading:'"},
        {"Nakládka:", "p3", "Nakládka:", "p3 = 'Beladestelle:'"},
        {"Vykládka:", "p2", "Vykládka:", "p2 = 'Delivery:'"},
        {"Vykládka:", "p3", "Vykládka:", "p3 = 'Entladestelle:'"},
        {"Č.obj.zákazníka", "p2", "Č.obj.zákazníka", "p2 = 'Custom ref. No.'"},
        {"Č.obj.zákazníka", "p3", "Č.obj.zákazníka", "p3 = 'Kundenauftragsnr.'"},
    };
    for (const Fix &f : fixes) {
        QString sql = QStringLiteral("UPDATE S_LokalizacePrn SET %1 WHERE Zaklad = %2")
                          .arg(QString::fromUtf8(f.sets), lit(QString::fromUtf8(f.zaklad)));
        if (f.whenColumn)
            sql += QStringLiteral(" AND %1 = %2").arg(QLatin1String(f.whenColumn), lit(QString::fromUtf8(f.whenText)));
        run.exec(sql);
    }
    struct Added { const char *zaklad; const char *p1; const char *p2; const char *p3; const char *p4; };
    static const Added added[] = {
        {"KS", "KS", "CS", "KS", "KS"},
        {"Datum uskutečnění zd.plnění", "Datum uskutečnění zd.plnění", "Fulfilment date", "Erfüllungsdatum", "Dátum uskutečněnia zd.plněnia"},
        {"MJ", "MJ", "Unit", "Mess.", "MJ"},
        {"bez DPH", "bez DPH", "excl.VAT", "ohne MwSt.", "bez DPH"},
        {"Cena po slevě", "Cena po slevě", "Price after disc.", "Preis nach Rabatt", "Cena po zľave"},
        {"za MJ bez DPH", "za MJ bez DPH", "per unit excl.VAT", "per mess.ohne MwSt.", "za MJ bez DPH"},
    };
    for (const Added &a : added)
        run.exec(QStringLiteral("INSERT INTO S_LokalizacePrn (Zaklad, p1, p2, p3, p4) VALUES (%1, %2, %3, %4, %5)")
                     .arg(lit(QString::fromUtf8(a.zaklad)), lit(QString::fromUtf8(a.p1)), lit(QString::fromUtf8(a.p2)),
                          lit(QString::fromUtf8(a.p3)), lit(QString::fromUtf8(a.p4))));
}

} // namespace

void appendSteps6_47to7_7(std::vector<Step> &out)
{
    out.push_back({6, 47, below6_47});
    out.push_back({7, 0, below7_0});
    out.push_back({7, 1, below7_1});
    out.push_back({7, 2, below7_2});
    out.push_back({7, 4, below7_4});
    out.push_back({7, 5, below7_5});
    out.push_back({7, 6, below7_6});
    out.push_back({7, 7, below7_7});
}

} // namespace upgrade

} // namespace modData
