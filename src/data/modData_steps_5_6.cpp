// Version steps of files older than 5.7.0 up to older than 6.25.0.

#include "common/modMain.h"
#include "data/modData_steps.h"

using platform::Variant;

namespace modData::upgrade {

void insertPrintTexts(Run &run, std::initializer_list<PrintText> rows)
{
    for (const PrintText &row : rows) {
        const QString key = QString::fromUtf8(row.key);
        auto text = [&](const char *t) { return (t && *t) ? QString::fromUtf8(t) : key; };
        run.exec(QStringLiteral("INSERT INTO S_LokalizacePrn (Zaklad, p1, p2, p3, p4) VALUES (%1, %1, %2, %3, %4)")
                     .arg(lit(key), lit(text(row.p2)), lit(text(row.p3)), lit(text(row.p4))));
    }
}

void insertSameText(Run &run, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        insertPrintTexts(run, {{key, nullptr, nullptr, nullptr}});
}

void insertKind(Run &run, const QString &kind, const QString &name)
{
    run.exec(QStringLiteral("INSERT INTO S_CisA (Ciselnik, Nazev, Typ) VALUES (%1, %2, 'C')").arg(lit(kind), lit(name)));
}

void insertValues(Run &run, const QString &table, const QString &kind, const std::vector<CodeValue> &values)
{
    for (const CodeValue &v : values)
        run.exec(QStringLiteral("INSERT INTO %1 (Ciselnik, Tridit, Hodnota, Ext1, Ext2, Ext3, Popis) "
                                "VALUES (%2, %3, %4, %5, %6, %7, %8)")
                     .arg(table, lit(kind), QString::number(v.tridit), lit(v.hodnota), lit(v.ext1), lit(v.ext2),
                          lit(v.ext3), lit(v.popis)));
}

namespace {

// ---- default invoice captions per language ------------------------------------------------

const char *const kCaptionColumns[] = {
    "Dodavatel", "Ico", "Dic", "Ustav", "Ucet", "Iban", "Bic", "Faktura", "KSymbol", "Objednavka", "Skupina", "Odberatel",
    "Doprava", "Baleni", "Hmotnost", "Sleva", "Splatnost", "FUhrady", "Vystaveni", "Duzp", "Dodavka", "Mnozstvi", "MJ",
    "CenaMJ", "Celkem", "Dph", "Sazba", "Zaklad", "Dan", "SDani", "CelkBez", "CelkS", "HalVyrovnani", "Zbyva", "Strana",
};

const char *const kCaptions[4][35] = {
    {"Dodavatel:", "IČ", "DIČ", "Pen.ústav", "Číslo účtu", "IBAN", "BIC", "Faktura", "Konst.symbol", "Objednávka",
     "Skupina", "Odběratel:", "Způsob dopravy", "Balení", "Hmotnost btto/ntto", "Sleva na zboží", "Datum splatnosti",
     "Forma úhrady", "Datum vystavení", "Datum uskutečnění plnění", "Označení dodávky", "Množství", "MJ", "Cena/MJ",
     "Celkem", "DPH", "Sazba", "Základ daně", "Daň", "Cena s daní", "Celkem bez DPH", "Celkem s DPH",
     "Haléřové vyrovnání", "Zbývá k úhradě", "Strana"},
    {"Supplier:", "Reg.No.", "Tax Reg.No.", "", "For account", "IBAN", "BIC", "Invoice", "Constant symbol", "Order No.",
     "Group", "Customer:", "Mode of dispatch", "Colli", "Gross/net", "Discount", "Payment due", "Payment terms",
     "Date of issue", "Fulfilment date", "Invoice items", "Quantity", "Unit", "Price", "Amount", " ", " ", " ", " ", " ",
     " ", " ", "Rounding", "Invoice total", "Page"},
    {"Lieferant:", "IdNr.", "USt.-IdNr.", "", "Auf Konto", "IBAN", "BIC", "Rechnungsnummer", "Konstantes Symbol",
     "Der Auftrag", "Gruppe", "Abnehmer:", "Transportweise", "Colli", "Btto/Ntto", "Preisnachlass", "Falligkeit",
     "Zahlungweise", "Ausstelungsdatum", "Erfüllungsdatum", "Bezeichnung", "Menge", "Messeinheit", "Preis", "Betrag", " ",
     " ", " ", " ", " ", " ", " ", "Rundung", "Besamtbetrag", "Seite"},
    {"Dodávateľ:", "IČ", "DIČ", "Pen.ústav", "Číslo účtu", "IBAN", "BIC", "Faktura", "Konšt.symbol", "Objednávka",
     "Skupina", "Odberateľ:", "Spôsob  dopravy", "Balenie", "Hmotnosť btto/ntto", "Zľava na zbožie", "Dátum splatnosti",
     "Forma úhrady", "Dátum vystavenie", "Dátum uskutečněnie plněnia", "Označenie dodávky", "Množstvo", "MJ", "Cena/MJ",
     "Celkom", "DPH", "Sazba", "Základ daně", "Daň", "Cena s daňou", "Celkom bez DPH", "Celkom s DPH",
     "Halérové vyrovnánie", "Zostáva k úhrade", "Strana"},
};

void insertDefaultCaptionRow(Run &run, int language)
{
    auto rs = run.open(QStringLiteral("SELECT * FROM S_LokalizaceFaktur WHERE Jazyk = '%1'").arg(language));
    if (!rs)
        return;
    const bool present = !rs->EOF();
    rs->Close();
    if (present)
        return;
    QStringList columns{QStringLiteral("Jazyk")};
    QStringList values{lit(QString::number(language))};
    for (int i = 0; i < 35; ++i) {
        columns << QString::fromLatin1(kCaptionColumns[i]);
        values << lit(QString::fromUtf8(kCaptions[language - 1][i]));
    }
    run.exec(QStringLiteral("INSERT INTO S_LokalizaceFaktur (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")),
                                                                                    values.join(QStringLiteral(", "))));
}

// ---- to data versions 5.7 to 6.5 -------------------------------------------------------------

void below5_7(Run &run)
{
    run.exec(QStringLiteral("UPDATE S_CisB SET Popis = 'Kód EAN-13' WHERE Ciselnik = 'cenik' AND Tridit = 3"));
    for (int n = 1; n <= 3; ++n)
        run.exec(QStringLiteral("UPDATE S_CisB%1 SET Popis = 'Kód EAN-13' WHERE Ciselnik = 'katalog' AND Tridit = 3").arg(n));
    run.exec(QStringLiteral("UPDATE S_CisB SET Popis = '1' WHERE Ciselnik = 'mena'"));
    for (int n = 1; n <= 3; ++n)
        insertDefaultCaptionRow(run, n);
}

void below6_3(Run &run)
{
    const char *const renames[][2] = {
        {"ceník", "cenik"}, {"daň", "dan"}, {"formaúhrady", "formauhrady"}, {"měna", "mena"}, {"města", "mesta"}};
    for (const char *table : {"S_CisA", "S_CisB"})
        for (const auto &pair : renames)
            run.exec(QStringLiteral("UPDATE %1 SET Ciselnik = %2 WHERE Ciselnik = %3")
                         .arg(QString::fromLatin1(table), lit(QString::fromUtf8(pair[1])), lit(QString::fromUtf8(pair[0]))));
}

QString pricePopis(int n)
{
    return QStringLiteral("Cena %1            (numerická položka)").arg(n);
}

void insertPriceColumns(Run &run, const QString &table, const QString &kind, const QString &word)
{
    run.exec(QStringLiteral("UPDATE %1 SET Popis = %2 WHERE Ciselnik = %3 AND Tridit = 18").arg(table, lit(pricePopis(1)), lit(kind)));
    if (kind == QLatin1String("cenik"))
        run.exec(QStringLiteral("UPDATE %1 SET Tridit = 23 WHERE Ciselnik = %2 AND Tridit = 19").arg(table, lit(kind)));
    for (int n = 2; n <= 5; ++n)
        insertValues(run, table, kind, {{17 + n, QStringLiteral("%1 %2").arg(word).arg(n), QStringLiteral("N"),
                                         QStringLiteral("R"), QString(), pricePopis(n)}});
}

void below6_4(Run &run)
{
    run.exec(QStringLiteral("INSERT INTO F_Majitel4 SELECT * FROM F_Majitel1"));
    run.exec(QStringLiteral("INSERT INTO K_OPodminky (jazyk, popis) VALUES ('4', '')"));
    run.exec(QStringLiteral("INSERT INTO S_CisB4 SELECT * FROM S_CisB1"));
    run.exec(QStringLiteral("INSERT INTO S_Lokalizace (Ident, Popis) SELECT Ident + 100, Popis FROM S_Lokalizace WHERE Ident < 100"));
    run.exec(QStringLiteral("INSERT INTO S_Masky4 SELECT * FROM S_Masky1"));
    insertDefaultCaptionRow(run, 4);
    insertPriceColumns(run, QStringLiteral("S_CisB"), QStringLiteral("cenik"), QStringLiteral("Cena"));
    insertPriceColumns(run, QStringLiteral("S_CisB1"), QStringLiteral("katalog"), QStringLiteral("Cena"));
    insertPriceColumns(run, QStringLiteral("S_CisB2"), QStringLiteral("katalog"), QStringLiteral("Price"));
    insertPriceColumns(run, QStringLiteral("S_CisB3"), QStringLiteral("katalog"), QStringLiteral("Preis"));
    insertPriceColumns(run, QStringLiteral("S_CisB4"), QStringLiteral("katalog"), QStringLiteral("Cena"));
}

void below6_5(Run &run)
{
    auto rs = run.open(QStringLiteral("SELECT Faktura FROM S_Param"));
    if (!rs)
        return;
    if (rs->EOF())
        return;
    Variant counter = rs->Fields(0).Value();
    rs->Close();
    qint64 number = 0;
    if (counter.isNull())
        run.logReplaced(QStringLiteral("S_Param.Faktura bez hodnoty, řada začíná číslem 0"));
    else
        number = counter.toInt64();
    run.exec(QStringLiteral("INSERT INTO S_FaRady (NazevRady, Cislo) VALUES ('Odběratelské faktury', %1)").arg(number));
}

// ---- to data versions 6.6 to 6.10 ------------------------------------------------------------

void below6_6(Run &run)
{
    for (int n = 1; n <= 4; ++n) {
        const QString table = QStringLiteral("S_CisB%1").arg(n);
        // Ext3 holds 20 characters: a longer description is cut there and the cut logged.
        if (auto rs = run.open(QStringLiteral("SELECT Tridit FROM %1 WHERE Ciselnik = 'skupina' AND Len(Popis) > 20").arg(table))) {
            for (; !rs->EOF(); rs->MoveNext())
                run.logReplaced(QStringLiteral("%1 skupina %2: popis zkrácen na 20 znaků").arg(table, rs->Fields(0).Value().toString()));
            rs->Close();
        }
        run.exec(QStringLiteral("UPDATE %1 SET Ext3 = Left(Popis, 20) WHERE Ciselnik = 'skupina'").arg(table));
        run.exec(QStringLiteral("UPDATE %1 SET Popis = 'Není' WHERE Ciselnik = 'skupina'").arg(table));
    }
    const std::pair<int, const char *> texts[] = {{171, "Vyhledat"}, {271, "Search"}, {371, "Suchen"}, {471, "Vyhladať"}};
    for (const auto &[ident, text] : texts)
        run.exec(QStringLiteral("INSERT INTO S_Lokalizace (Ident, Popis) VALUES (%1, %2)").arg(ident).arg(lit(QString::fromUtf8(text))));
}

QString lineType(const Variant &shown)
{
    return shown.isNull() || !shown.toBool() ? QStringLiteral("N") : QStringLiteral("P");
}

QString lineItem(const Variant &shown, const Variant &item)
{
    if (shown.isNull() || !shown.toBool() || item.isNull())
        return QString();
    return QString::number(item.toInt64());
}

void insertOldTemplate(Run &run, const QString &ident, int position, int width, int height, bool withFile)
{
    QStringList columns{QStringLiteral("SH"), QStringLiteral("SL"), QStringLiteral("SpaceT"), QStringLiteral("SpaceL"),
                        QStringLiteral("SpaceH"), QStringLiteral("SpaceV"), QStringLiteral("Width"), QStringLiteral("Height"),
                        QStringLiteral("Cary"), QStringLiteral("Bott"), QStringLiteral("Bar1W"), QStringLiteral("Bar1H"),
                        QStringLiteral("Bar2W"), QStringLiteral("Bar2H"), QStringLiteral("Bar3W"), QStringLiteral("Bar3H")};
    QStringList values{QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("0"), QString::number(width), QString::number(height),
                       QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    for (int i = 1; i <= 9; ++i) {
        columns << QStringLiteral("Typ%1").arg(i) << QStringLiteral("Pol%1").arg(i);
        values << QStringLiteral("'N'") << QStringLiteral("''");
    }
    columns << QStringLiteral("Ident") << QStringLiteral("Pozice");
    values << lit(ident) << QString::number(position);
    if (withFile) {
        columns << QStringLiteral("Soubor1");
        values << QStringLiteral("''");
    }
    run.exec(QStringLiteral("INSERT INTO S_Stitky (%1) VALUES (%2)").arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

void below6_7(Run &run)
{
    if (auto rs = run.open(QStringLiteral("SELECT * FROM S_Param"))) {
        if (!rs->EOF()) {
            const Variant barW = rs->Fields(QStringLiteral("BarW")).Value();
            const Variant barH = rs->Fields(QStringLiteral("BarH")).Value();
            const Variant popis1 = rs->Fields(QStringLiteral("BarPopis1")).Value();
            const Variant item1 = rs->Fields(QStringLiteral("BarItem1")).Value();
            const Variant popis2 = rs->Fields(QStringLiteral("BarPopis2")).Value();
            const Variant item2 = rs->Fields(QStringLiteral("BarItem2")).Value();
            rs->Close();
            run.exec(QStringLiteral("UPDATE S_Stitky SET Bar1W = %1, Bar1H = %2, Typ1 = %3, Pol1 = %4, Typ2 = %5, Pol2 = %6, "
                                    "Typ3 = 'P', Pol3 = '3', Typ4 = 'N', Typ5 = 'N', Typ6 = 'N', Typ7 = 'N', Typ8 = 'N', "
                                    "Typ9 = 'N', Ident = 'Standardní čárový kód', Pozice = 0")
                         .arg(lit(barW, true), lit(barH, true), lit(lineType(popis1)), lit(lineItem(popis1, item1)),
                              lit(lineType(popis2)), lit(lineItem(popis2, item2))));
        }
    }
    const std::tuple<const char *, int, int, int> templates[] = {
        {"Štítek - typ A", 1, 62, 28}, {"Štítek - typ B", 2, 62, 28}, {"Štítek - typ C", 3, 65, 45},
        {"Štítek - typ D", 4, 65, 20}, {"Štítek - typ E", 5, 118, 52}};
    for (const auto &[ident, position, width, height] : templates)
        insertOldTemplate(run, QString::fromUtf8(ident), position, width, height, false);
}

void below6_8(Run &run)
{
    run.exec(QStringLiteral("UPDATE S_Upominky SET Nazev = 'Základní definice'"));
    insertKind(run, QStringLiteral("mj"), QStringLiteral("Měrné jednotky"));
    insertValues(run, QStringLiteral("S_CisB"), QStringLiteral("mj"),
                 {{0, QStringLiteral("ks"), {}, QStringLiteral("A"), {}, QStringLiteral("Kusy")},
                  {1, QStringLiteral("kg"), {}, {}, {}, QStringLiteral("Kilogramy")},
                  {2, QStringLiteral("l"), {}, {}, {}, QStringLiteral("Litry")},
                  {3, QStringLiteral("m"), {}, {}, {}, QStringLiteral("Metry")},
                  {4, QString(), {}, {}, {}, QStringLiteral("Bez rozlišení")}});
    insertOldTemplate(run, QStringLiteral("Štítek - typ F"), 6, 72, 23, true);
}

void below6_10(Run &run)
{
    run.exec(QStringLiteral("UPDATE S_Param SET DomMena = 'Kč'"));
    run.exec(QStringLiteral("UPDATE F_VyfA SET DomMena = 'Kč'"));
    run.exec(QStringLiteral("UPDATE F_VyfA SET Dph = true WHERE KcDan > 0"));
    for (const char *column : {"Kc", "ZalohaKc", "Zaplaceno"})
        run.exec(QStringLiteral("UPDATE F_VyfA SET %1 = 0 WHERE %1 Is Null").arg(QString::fromLatin1(column)));
    run.exec(QStringLiteral("UPDATE F_VyfA SET Zaplaceno = Kc - ZalohaKc WHERE Kc = Zaplaceno AND Kc - ZalohaKc - Zaplaceno < 0"));

    const char *const columns[] = {"Ustav", "Duzp", "Dph", "Sazba", "Zaklad", "Dan", "SDani", "CelkBez", "CelkS"};
    const char *const captions[4][9] = {
        {"Pen.ústav", "Datum uskutečnění plnění", "DPH", "Sazba", "Základ daně", "Daň", "Cena s daní", "Celkem bez DPH", "Celkem s DPH"},
        {"Bank", "Fulfilment date", "VAT", "VAT Rate", "VAT Base", "Tax", "Price incl.VAT", "Total", "Total incl.VAT"},
        {"Bank", "Erfüllungsdatum", "MWSt", "MWSt-Wert", "MWSt-Satz", "Steuer", "Preis inkl.MWSt", "Total", "Total inkl.MWSt"},
        {"Pen.ústav", "Dátum uskutečnenia plnenia", "DPH", "Sazba", "Základ daně", "Daň", "Cena s daňou", "Celkom bez DPH", "Celkom s DPH"},
    };
    for (int n = 1; n <= 4; ++n) {
        auto rs = run.open(QStringLiteral("SELECT * FROM S_LokalizaceFaktur WHERE Jazyk = '%1'").arg(n));
        if (!rs)
            continue;
        if (!rs->EOF()) {
            std::vector<int> missing;
            for (int c = 0; c < 9; ++c) {
                const Variant v = rs->Fields(QString::fromLatin1(columns[c])).Value();
                if (v.isNull() || v.toString().trimmed().isEmpty())
                    missing.push_back(c);
            }
            rs->Close();
            for (int c : missing)
                run.exec(QStringLiteral("UPDATE S_LokalizaceFaktur SET %1 = %2 WHERE Jazyk = '%3'")
                             .arg(QString::fromLatin1(columns[c]), lit(QString::fromUtf8(captions[n - 1][c]))).arg(n));
        }
    }
    run.exec(QStringLiteral("UPDATE S_LokalizaceFaktur SET UhradaCelkem = 'K úhradě celkem' WHERE Jazyk = '1'"));
    run.exec(QStringLiteral("UPDATE S_LokalizaceFaktur SET UhradaCelkem = 'K úhradě celkem' WHERE Jazyk = '2'"));
    run.exec(QStringLiteral("UPDATE S_LokalizaceFaktur SET UhradaCelkem = 'K úhradě celkem' WHERE Jazyk = '3'"));
    run.exec(QStringLiteral("UPDATE S_LokalizaceFaktur SET UhradaCelkem = 'K úhrade celkom' WHERE Jazyk = '4'"));
}

// ---- to data versions 6.11 to 6.21 -----------------------------------------------------------

void below6_11(Run &run)
{
    const char *const rows[][3] = {{"1", "Datum přijetí", "Datum dodání"},
                                   {"2", "Filing date", "Delivery date"},
                                   {"3", "Aufnahmedatum", "Lieferdatum"},
                                   {"4", "Dátum prijatia", "Dátum dodania"}};
    for (const auto &row : rows)
        run.exec(QStringLiteral("UPDATE S_LokalizaceFaktur SET Prijeti = %1, Dodani = %2 WHERE Jazyk = %3")
                     .arg(lit(QString::fromUtf8(row[1])), lit(QString::fromUtf8(row[2])), lit(QString::fromUtf8(row[0]))));
}

void insertLabel12(Run &run, const QString &ident, int sl, int width, int height, int position)
{
    QStringList columns{QStringLiteral("SH"), QStringLiteral("SL"), QStringLiteral("SpaceT"), QStringLiteral("SpaceL"),
                        QStringLiteral("SpaceH"), QStringLiteral("SpaceV"), QStringLiteral("Width"), QStringLiteral("Height"),
                        QStringLiteral("Cary"), QStringLiteral("Bott"), QStringLiteral("Bar1W"), QStringLiteral("Bar1H"),
                        QStringLiteral("Bar2W"), QStringLiteral("Bar2H"), QStringLiteral("Bar3W"), QStringLiteral("Bar3H")};
    QStringList values{QStringLiteral("5"), QString::number(sl), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("0"), QString::number(width), QString::number(height),
                       QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    for (int i = 1; i <= 15; ++i) {
        columns << QStringLiteral("Typ%1").arg(i) << QStringLiteral("Pol%1").arg(i);
        values << QStringLiteral("'N'") << QStringLiteral("''");
    }
    columns << QStringLiteral("Ident") << QStringLiteral("Pozice") << QStringLiteral("Soubor1");
    values << lit(ident) << QString::number(position) << QStringLiteral("''");
    run.exec(QStringLiteral("INSERT INTO S_Stitky (%1) VALUES (%2)").arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

void below6_12(Run &run)
{
    insertLabel12(run, QStringLiteral("Štítek - typ G"), 5, 97, 67, 7);
    insertLabel12(run, QStringLiteral("Štítek - typ H"), 0, 68, 25, 8);
}

void below6_14(Run &run)
{
    const char *const rows[][2] = {{"1", "Příjemce:"}, {"2", "Recipient:"}, {"3", "Rezipient:"}, {"4", "Príjemca:"}};
    for (const auto &row : rows)
        run.exec(QStringLiteral("UPDATE S_LokalizaceFaktur SET Prijemce = %1 WHERE Jazyk = %2")
                     .arg(lit(QString::fromUtf8(row[1])), lit(QString::fromUtf8(row[0]))));
}

void below6_18(Run &run)
{
    run.exec(QStringLiteral("UPDATE F_ObjA SET Strana = 0 WHERE Strana Is Null"));
}

void below6_19(Run &run)
{
    insertKind(run, QStringLiteral("ucelcesty"), QStringLiteral("Účel cesty"));
    insertValues(run, QStringLiteral("S_CisB"), QStringLiteral("ucelcesty"),
                 {{0, QStringLiteral("Servis"), {}, {}, {}, {}}, {1, QStringLiteral("Banka"), {}, {}, {}, {}}});
}

void below6_20(Run &run)
{
    run.exec(QStringLiteral("UPDATE S_CisB SET Ext1 = '' WHERE Ciselnik = 'dan'"));
    run.exec(QStringLiteral("UPDATE S_CisB SET Ext1 = 'A' WHERE Ciselnik = 'dan' AND Hodnota = '19'"));
}

void below6_21(Run &run)
{
    run.exec(QStringLiteral("UPDATE S_Param SET KJCasy = ") + modMain::ToSqlLiteral(Variant(true)));
}

// ---- to data version 6.25 --------------------------------------------------------------------

void below6_25(Run &run)
{
    run.exec(QStringLiteral("DELETE * FROM S_LokalizacePrn"));
    insertPrintTexts(run, {
        {"celkem", "total", "total", "celkom"},
        {"celkem vč.DPH", "total incl.VAT", "total inkl.MWSt", "celkom vč.DPH"},
        {"Celková částka", "Amount", "Betrag", "Celková čiastka"},
        {"Cena s daní", "Price incl.VAT", "Preis inkl.MWSt", "Cena s daňou"},
        {"Částka slovy", "Amount in words", "Betrag in Worten", "Čiastka slovy"},
        {"Částka v", "Price in", "Preis ins", "Čiastka v"},
        {"Číslo dokladu", "Document number", "Belegnummer", "Číslo dokladu"},
        {"Daň", "VAT", "MWSt", "Daň"},
        {"Daňový doklad je vystaven na přijatou zálohovou platbu.", nullptr, nullptr, nullptr},
        {"Daňový doklad je vystaven v souladu s § 28 zákona o DPH v platném znění.", nullptr, nullptr, nullptr},
        {"DAŇOVÝ DOKLAD O PŘIJETÍ PLATBY", nullptr, nullptr, nullptr},
        {"DIČ", "Tax Reg.No.", "USt.-IdNr.", "DIČ"},
        {"Dne", "At", "Am", "Dňa"},
        {"DOBROPIS", "CREDIT NOTE", "GUTSCHEIN", "DOBROPIS"},
        {"DODACÍ LIST", "DELIVERY NOTE", "LIEFERSCHEIN", "DODACÍ LIST"},
        {"DODACÍ LIST - STORNO", "DELIVERY NOTE - STORNO", "LIEFERSCHEIN - STORNO", "DODACÍ LIST - STORNO"},
        {"DPH", "VAT", "MWSt", "DPH"},
        {"FAKTURA", "INVOICE", "RECHNUNG", "FAKTURA"},
        {"FAKTURA - STORNO", "INVOICE - STORNO", "RECHNUNG - STORNO", "FAKTURA - STORNO"},
        {"FAKTURA - DAŇOVÝ DOKLAD", "INVOICE", "RECHNUNG", "FAKTURA - DAŇOVÝ DOKLAD"},
        {"Haléřové vyrovnání", "Settlement", "Settlement", "Halérové vyrovnanie"},
        {"IČ", "Reg.No.", "IdNr.", "IČ"},
        {"IČ DPH", nullptr, nullptr, nullptr},
        {"K úhradě celkem", "Invoice total", "Besamtbetrag", "K úhrade celkom"},
        {"Kurz ČNB", "ČNB exchange rate", "ČNB Kurs", "Kurz ČNB"},
        {"Popis", "Description", "Deklaration", "Popis"},
        {"PROFORMA FAKTURA", "PROFORMA INVOICE", "PROFORMA RECHNUNG", "PROFORMA FAKTURA"},
        {"Prosím neplaťte, již uhrazeno.", nullptr, nullptr, nullptr},
        {"Přijatá platba celkem", nullptr, nullptr, nullptr},
        {"Přijato od", nullptr, nullptr, nullptr},
        {"Přijetí platby", nullptr, nullptr, nullptr},
        {"PŘÍJMOVÝ POKLADNÍ DOKLAD", nullptr, nullptr, nullptr},
        {"Sazba", "Rate", "Wert", "Sazba"},
        {"SK", nullptr, nullptr, nullptr},
        {"Účel platby", nullptr, nullptr, nullptr},
        {"VRUBOPIS", "DEBIT NOTE", "LASTSCHRIFT", "VRUBOPIS"},
        {"Vystavení dokladu", nullptr, nullptr, nullptr},
        {"Vystavil", nullptr, nullptr, nullptr},
        {"ZÁLOHOVÁ FAKTURA", "ADVANCE INVOICE", "ANZAHLUNGSRECHNUNG", "ZÁLOHOVÁ FAKTURA"},
        {"Ze dne", "From", "From", "Zo dňa"},
    });
    const char *const moved[][2] = {
        {"Dodavatel", "Dodavatel"}, {"Peněžní ústav", "Ustav"}, {"Účet", "Ucet"}, {"IBAN", "Iban"}, {"BIC", "Bic"},
        {"Číslo faktury", "Faktura"}, {"Konstantní symbol", "KSymbol"}, {"Číslo objednávky", "Objednavka"},
        {"Skupina", "Skupina"}, {"Odběratel", "Odberatel"}, {"Způsob dopravy", "Doprava"}, {"Balení", "Baleni"},
        {"Hmotnost", "Hmotnost"}, {"Sleva", "Sleva"}, {"Datum splatnosti", "Splatnost"}, {"Forma úhrady", "FUhrady"},
        {"Datum vystavení", "Vystaveni"}, {"Datum uskutečnění zdanitelného plnění", "Duzp"},
        {"Označení dodávky", "Dodavka"}, {"Množství", "Mnozstvi"}, {"Měrná jednotka", "MJ"}, {"Cena za MJ", "CenaMJ"},
        {"Cena celkem", "Celkem"}, {"Sazba daně", "Sazba"}, {"Celkem bez DPH", "CelkBez"}, {"Celkem s DPH", "CelkS"},
        {"Haléřové vyrovnání", "HalVyrovnani"}, {"Zbývá k úhradě", "Zbyva"}, {"Strana", "Strana"},
        {"K úhradě celkem", "UhradaCelkem"}, {"Datum přijetí", "Prijeti"}, {"Datum dodání", "Dodani"},
        {"Příjemce", "Prijemce"}, {"Základ daně", "Zaklad"},
    };
    for (int n = 1; n <= 4; ++n) {
        auto rs = run.open(QStringLiteral("SELECT * FROM S_LokalizaceFaktur WHERE Jazyk = '%1'").arg(n));
        if (!rs)
            continue;
        if (rs->EOF())
            continue;
        std::vector<std::pair<QString, QString>> values;
        for (const auto &line : moved)
            values.emplace_back(QString::fromUtf8(line[0]), lit(rs->Fields(QString::fromLatin1(line[1])).Value()));
        rs->Close();
        for (const auto &[key, value] : values) {
            if (n == 1)
                run.exec(QStringLiteral("INSERT INTO S_LokalizacePrn (Zaklad, p1) VALUES (%1, %2)").arg(lit(key), value));
            else
                run.exec(QStringLiteral("UPDATE S_LokalizacePrn SET p%1 = %2 WHERE Zaklad = %3").arg(n).arg(value, lit(key)));
        }
    }
}

} // namespace

void appendSteps5to6_10(std::vector<Step> &out)
{
    out.push_back({5, 7, below5_7});
    out.push_back({6, 3, below6_3});
    out.push_back({6, 4, below6_4});
    out.push_back({6, 5, below6_5});
    out.push_back({6, 6, below6_6});
    out.push_back({6, 7, below6_7});
    out.push_back({6, 8, below6_8});
    out.push_back({6, 10, below6_10});
}

void appendSteps6_11to6_25(std::vector<Step> &out)
{
    out.push_back({6, 11, below6_11});
    out.push_back({6, 12, below6_12});
    out.push_back({6, 14, below6_14});
    out.push_back({6, 18, below6_18});
    out.push_back({6, 19, below6_19});
    out.push_back({6, 20, below6_20});
    out.push_back({6, 21, below6_21});
    out.push_back({6, 25, below6_25});
}

} // namespace modData::upgrade
