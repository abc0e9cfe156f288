// The table definitions of the schema, column by column, in the order of each
// definition.

#include "data/modData.h"

namespace modData {

namespace {

using Columns = std::vector<ColumnDefinition>;

TableDefinition keyed(const QString &name, const QStringList &key, Columns columns, const QString &keyName = {})
{
    return {name, std::move(columns), keyName.isEmpty() ? name + QStringLiteral("_PK") : keyName, key};
}

TableDefinition unkeyed(const QString &name, Columns columns)
{
    return {name, std::move(columns), {}, {}};
}

Columns withColumn(Columns columns, ColumnDefinition extra)
{
    columns.push_back(std::move(extra));
    return columns;
}

// Heads of issued (Smer "V") and received (Smer "P") invoices. Payment reminders
// address these columns by position, so the order matters.
Columns invoiceHeadColumns()
{
    return {
        {"Inter", "Integer NOT NULL"},
        {"Rok", "Short NOT NULL"},
        {"Faktura", "VarChar(20)"},
        {"Kc", "Currency"},
        {"KcDan", "Currency"},
        {"ICO", "VarChar(14)"},
        {"DIC", "VarChar(50)"},
        {"Nazev", "VarChar(60)"},
        {"Jmeno", "VarChar(60)"},
        {"Ulice", "VarChar(40)"},
        {"Mesto", "VarChar(40)"},
        {"PSC", "VarChar(5)"},
        {"DVystav", "Date"},
        {"DDan", "Date"},
        {"DSplat", "Date"},
        {"Smlouva", "VarChar(20)"},
        {"KS", "VarChar(6)"},
        {"PredUcet", "VarChar(6)"},
        {"Ucet", "VarChar(15)"},
        {"KodB", "VarChar(8)"},
        {"Banka", "VarChar(40)"},
        {"FUhrady", "VarChar(25)"},
        {"ZpDopravy", "VarChar(40)"},
        {"Baleni", "VarChar(40)"},
        {"Hmotnost", "VarChar(40)"},
        {"Pozn", "VarChar(50)"},
        {"Sleva", "Single"},
        {"Zaplaceno", "Currency"},
        {"Zaloha", "VarChar(50)"},
        {"ZalohaKc", "Currency"},
        {"Skupina", "VarChar(20)"},
        {"TypFa", "VarChar(1)"},
        {"Registrace", "VarChar(70)"},
        {"DruhFa", "VarChar(1)"},
        {"Mena", "VarChar(3)"},
        {"Kurz", "Single"},
        {"Jazyk", "VarChar(2)"},
        {"Iban", "VarChar(40)"},
        {"Bic", "VarChar(40)"},
        {"Stat", "VarChar(40)"},
        {"FaRada", "VarChar(30)"},
        {"ZalohaZD", "Currency"},
        {"ZalohaD", "Currency"},
        {"DomMena", "Char(3)"},
        {"Dph", "Bit"},
        {"CenaDPH", "Bit"},
        {"ICOP", "VarChar(14)"},
        {"DICP", "VarChar(50)"},
        {"NazevP", "VarChar(60)"},
        {"JmenoP", "VarChar(60)"},
        {"UliceP", "VarChar(40)"},
        {"MestoP", "VarChar(40)"},
        {"PSCP", "VarChar(5)"},
        {"StatP", "VarChar(40)"},
        {"InterDDPP", "Integer"},
        {"RozpisDPH", "Bit"},
        {"DUhraz", "Date"},
        {"mICO", "VarChar(14)"},
        {"mDIC", "VarChar(50)"},
        {"mNazev", "VarChar(60)"},
        {"mUlice", "VarChar(40)"},
        {"mMesto", "VarChar(40)"},
        {"mPSC", "VarChar(5)"},
        {"mStat", "VarChar(40)"},
        {"IcDph", "VarChar(50)"},
        {"IcDphP", "VarChar(50)"},
        {"mIcDph", "VarChar(50)"},
        {"Smer", "Char(1)"},
        {"DPrijeti", "Date"},
        {"VS", "VarChar(10)"},
        {"SS", "VarChar(10)"},
        {"Text1", "Memo"},
        {"Text2", "Memo"},
        {"Text3", "Memo"},
        {"Text4", "Memo"},
        {"Prepocet", "Bit"},
        {"ObjZak", "VarChar(40)"},
        {"AutKopie", "VarChar(1)"},
        {"DruhUctovani", "VarChar(10)"},
        {"PDP", "Bit"},
        {"KodPDP", "Integer"},
        {"Prikaz", "Bit"},
        {"Archiv", "Bit"},
        {"UcetOD", "VarChar(35)"},
        {"IbanOD", "VarChar(40)"},
        {"BicOD", "VarChar(40)"},
    };
}

// Lines of invoices and of invoice templates.
Columns invoiceLineColumns()
{
    return {
        {"Inter", "Integer NOT NULL"},
        {"Radek", "Short NOT NULL"},
        {"Ident", "VarChar(20)"},
        {"Pozn", "Memo"},
        {"Mnozstvi", "Float"},
        {"MJ", "VarChar(10)"},
        {"KcMJ", "Float"},
        {"KcSleva", "Float"},
        {"ProcDane", "Single"},
        {"KcDan", "Currency"},
        {"Kc", "Currency"},
        {"KcMJDan", "Float"},
        {"Typ", "Char(1)"},
        {"PDP", "Single"},
        {"NakupniCena", "Float"},
        {"ProcSleva", "Single"},
    };
}

// Heads of orders (Strana 1) and jobs (Strana 0).
Columns orderHeadColumns()
{
    return {
        {"Inter", "Integer"},
        {"Obj", "VarChar(20)"},
        {"Rok", "Short"},
        {"Pozn", "VarChar(40)"},
        {"Prijeti", "Date"},
        {"Termin", "Date"},
        {"ICO", "VarChar(14)"},
        {"DIC", "VarChar(50)"},
        {"Nazev", "VarChar(60)"},
        {"Jmeno", "VarChar(60)"},
        {"Ulice", "VarChar(40)"},
        {"Mesto", "VarChar(40)"},
        {"PSC", "VarChar(5)"},
        {"Kc", "Currency"},
        {"KcDan", "Currency"},
        {"Registrace", "VarChar(70)"},
        {"Mena", "VarChar(3)"},
        {"Kurz", "Single"},
        {"Jazyk", "VarChar(2)"},
        {"PredUcet", "VarChar(6)"},
        {"Ucet", "VarChar(15)"},
        {"KodB", "VarChar(8)"},
        {"Banka", "VarChar(40)"},
        {"Iban", "VarChar(40)"},
        {"Bic", "VarChar(40)"},
        {"Stat", "VarChar(40)"},
        {"Dph", "Bit"},
        {"Strana", "Byte"},
        {"mICO", "VarChar(14)"},
        {"mDIC", "VarChar(50)"},
        {"mNazev", "VarChar(60)"},
        {"mUlice", "VarChar(40)"},
        {"mMesto", "VarChar(40)"},
        {"mPSC", "VarChar(5)"},
        {"mStat", "VarChar(40)"},
        {"mTelefon", "VarChar(30)"},
        {"mFax", "VarChar(30)"},
        {"mWww", "VarChar(40)"},
        {"mEmail", "VarChar(40)"},
        {"IcDph", "VarChar(50)"},
        {"mIcDph", "VarChar(50)"},
        {"Sleva", "Single"},
        {"TypObj", "Char(1)"},
        {"Text1", "Memo"},
        {"Text2", "Memo"},
        {"Text3", "Memo"},
        {"Text4", "Memo"},
        {"ObjRada", "VarChar(30)"},
        {"Potvrzeni", "Bit"},
        {"ObjZak", "VarChar(40)"},
        {"PDP", "Bit"},
        {"Archiv", "Bit"},
        {"CenaDPH", "Bit"},
        {"Stav", "VarChar(10)"},
    };
}

// Lines of orders and jobs and of their templates.
Columns orderLineColumns()
{
    return {
        {"Inter", "Integer"},
        {"Radek", "Short"},
        {"Ident", "VarChar(20)"},
        {"Pozn", "Memo"},
        {"Mnozstvi", "Float"},
        {"MJ", "VarChar(10)"},
        {"KcMJ", "Float"},
        {"KcSleva", "Float"},
        {"ProcDane", "Single"},
        {"KcDan", "Currency"},
        {"Kc", "Currency"},
        {"Typ", "Char(1)"},
        {"PDP", "Single"},
        {"KcMJDan", "Float"},
        {"ProcSleva", "Single"},
    };
}

// The own firm, the same columns in each of the four document languages.
Columns ownFirmColumns()
{
    return {
        {"Ico", "VarChar(14)"},
        {"Dic", "VarChar(50)"},
        {"Nazev", "VarChar(60)"},
        {"Ulice", "VarChar(40)"},
        {"Mesto", "VarChar(40)"},
        {"Psc", "VarChar(5)"},
        {"PredUcet1", "VarChar(6)"},
        {"Ucet1", "VarChar(10)"},
        {"KodB1", "VarChar(8)"},
        {"Banka1", "VarChar(40)"},
        {"PredUcet2", "VarChar(6)"},
        {"Ucet2", "VarChar(10)"},
        {"KodB2", "VarChar(8)"},
        {"Banka2", "VarChar(40)"},
        {"PredUcet3", "VarChar(6)"},
        {"Ucet3", "VarChar(10)"},
        {"KodB3", "VarChar(8)"},
        {"Banka3", "VarChar(40)"},
        {"Dph", "Bit"},
        {"TiskPoznamka", "VarChar(200)"},
        {"WwwPoznamka", "VarChar(100)"},
        {"Www", "VarChar(40)"},
        {"Email", "VarChar(250)"},
        {"Mena", "VarChar(3)"},
        {"Registrace", "VarChar(70)"},
        {"Kurz", "Single"},
        {"Iban1", "VarChar(40)"},
        {"Bic1", "VarChar(40)"},
        {"Iban2", "VarChar(40)"},
        {"Bic2", "VarChar(40)"},
        {"Iban3", "VarChar(40)"},
        {"Bic3", "VarChar(40)"},
        {"Telefon", "VarChar(30)"},
        {"Fax", "VarChar(30)"},
        {"Stat", "VarChar(40)"},
        {"EanRegion", "VarChar(3)"},
        {"EanFirma", "VarChar(10)"},
        {"TiskPSDph", "VarChar(200)"},
        {"TiskPBDph", "VarChar(200)"},
        {"TiskPenalizace", "VarChar(200)"},
        {"IcDph", "VarChar(50)"},
        {"Mena1", "VarChar(3)"},
        {"Mena2", "VarChar(3)"},
        {"Mena3", "VarChar(3)"},
        {"PoznPlusUzivatel", "Bit"},
        {"PDP", "Bit"},
        {"KlientAbo1", "VarChar(20)"},
        {"KlientAbo2", "VarChar(20)"},
        {"KlientAbo3", "VarChar(20)"},
    };
}

// Code-list values; S_CisB1 to S_CisB4 hold those that differ per document language.
Columns codeListValueColumns()
{
    return {
        {"Ciselnik", "VarChar(25)"},
        {"Tridit", "Byte"},
        {"Hodnota", "VarChar(100)"},
        {"Ext1", "VarChar(20)"},
        {"Ext2", "VarChar(20)"},
        {"Ext3", "VarChar(20)"},
        {"Popis", "VarChar(50)"},
    };
}

// The received invoices of older versions, the rates, the log book and the own firm.
void addLogBookAndFirmTables(std::vector<TableDefinition> &tables)
{
    // Heads of received invoices as older versions kept them apart
    tables.push_back(keyed("F_DofA", {"Inter"}, {
        {"Inter", "Integer NOT NULL"},
        {"Rok", "Short NOT NULL"},
        {"Faktura", "VarChar(10) NOT NULL"},
        {"DPrijeti", "Date"},
        {"Kc", "Currency"},
        {"KcDan", "Currency"},
        {"ICO", "VarChar(14)"},
        {"DIC", "VarChar(50)"},
        {"Nazev", "VarChar(60)"},
        {"Jmeno", "VarChar(60)"},
        {"Ulice", "VarChar(40)"},
        {"Mesto", "VarChar(40)"},
        {"PSC", "VarChar(5)"},
        {"DVystav", "Date"},
        {"DDan", "Date"},
        {"DSplat", "Date"},
        {"Smlouva", "VarChar(12)"},
        {"KS", "VarChar(6)"},
        {"VS", "VarChar(10)"},
        {"SS", "VarChar(10)"},
        {"PredUcet", "VarChar(6)"},
        {"Ucet", "VarChar(15)"},
        {"KodB", "VarChar(4)"},
        {"Banka", "VarChar(40)"},
        {"FUhrady", "VarChar(25)"},
        {"Uhraz", "Currency"},
        {"Pozn", "VarChar(50)"},
        {"Mena", "VarChar(3)"},
        {"DUhraz", "Date"},
        {"IcDph", "VarChar(50)"},
        {"Kurz", "Single"},
    }));
    // Exchange rates
    tables.push_back(keyed("F_Kurzy", {"Inter"}, {
        {"Inter", "Autoincrement"},
        {"Datum", "Date"},
        {"DatumDo", "Date"},
        {"Zeme", "VarChar(30)"},
        {"Mena", "VarChar(30)"},
        {"Mnozstvi", "Integer"},
        {"Kod", "VarChar(3)"},
        {"Kurz", "Single"},
    }));
    // Trips of the vehicle log book
    tables.push_back(keyed("F_KnihaJizd", {"Rok", "InterV", "Poradi"}, {
        {"Rok", "Short"},
        {"InterV", "Integer"},
        {"Poradi", "Integer"},
        {"Datum", "Date"},
        {"Ucel", "VarChar(50)"},
        {"Typ", "VarChar(20)"},
        {"Smer", "VarChar(15)"},
        {"Start", "VarChar(50)"},
        {"StartCas", "VarChar(5)"},
        {"StartStavKm", "Integer"},
        {"Cil", "VarChar(50)"},
        {"CilCas", "VarChar(5)"},
        {"CilStavKm", "Integer"},
        {"Ujeto", "Integer"},
        {"NakupPHM", "Single"},
        {"Pozn", "VarChar(50)"},
    }));
    // Vehicles of the log book
    tables.push_back(keyed("F_Vozidla", {"Inter"}, {
        {"Inter", "Integer"},
        {"Vozidlo", "VarChar(50)"},
        {"Ridic", "VarChar(50)"},
        {"Spz", "VarChar(10)"},
        {"Palivo", "VarChar(30)"},
        {"Spotreba", "Single"},
        {"PocStavKm", "Integer"},
    }));
    // Predefined routes of the vehicle log book
    tables.push_back(unkeyed("F_DefiniceCest", {
        {"Ucel", "VarChar(50)"},
        {"Typ", "VarChar(20)"},
        {"Smer", "VarChar(15)"},
        {"Start", "VarChar(50)"},
        {"Cil", "VarChar(50)"},
        {"Ujeto", "Integer"},
        {"Pozn", "VarChar(50)"},
    }));
    // The own firm, one table per document language
    for (int language = 1; language <= 4; ++language)
        tables.push_back(unkeyed(QStringLiteral("F_Majitel%1").arg(language), ownFirmColumns()));
    // Bank accounts of the own firm
    tables.push_back(unkeyed("F_MajitelUcty", {
        {"Jazyk", "Short"},
        {"Popis", "VarChar(40)"},
        {"PredUcet", "VarChar(6)"},
        {"Ucet", "VarChar(10)"},
        {"KodB", "VarChar(8)"},
        {"Banka", "VarChar(40)"},
        {"Mena", "VarChar(3)"},
        {"Iban", "VarChar(40)"},
        {"Bic", "VarChar(40)"},
        {"KlientAbo", "VarChar(20)"},
        {"Registrace", "Bit"},
    }));
}

// Orders and jobs, organisations, cash documents and payment orders.
void addOrderAndPartnerTables(std::vector<TableDefinition> &tables)
{
    // Heads of orders (Strana 1) and jobs (Strana 0)
    tables.push_back(keyed("F_ObjA", {"Inter"}, orderHeadColumns()));
    // Order and job templates: the head columns and the template's name
    tables.push_back(keyed("F_ObjAVzor", {"Inter"}, withColumn(orderHeadColumns(), {"Vzor", "VarChar(50)"})));
    // Lines of orders and jobs
    tables.push_back(keyed("F_ObjB", {"Inter", "Radek"}, orderLineColumns()));
    // Lines of those templates
    tables.push_back(keyed("F_ObjBVzor", {"Inter", "Radek"}, orderLineColumns()));
    // Organisations (customers and suppliers)
    tables.push_back(keyed("F_Organ", {"ICO"}, {
        {"ICO", "VarChar(14)"},
        {"DIC", "VarChar(50)"},
        {"Nazev", "VarChar(60)"},
        {"Jmeno", "VarChar(60)"},
        {"Ulice", "VarChar(40)"},
        {"Mesto", "VarChar(40)"},
        {"PSC", "VarChar(5)"},
        {"Stat", "VarChar(40)"},
        {"Telefon", "VarChar(25)"},
        {"Fax", "VarChar(25)"},
        {"EMail", "VarChar(200)"},
        {"Sleva", "Single"},
        {"PredUcet", "VarChar(6)"},
        {"Ucet", "VarChar(10)"},
        {"KodB", "VarChar(8)"},
        {"Mobil", "VarChar(25)"},
        {"Sdani", "Bit"},
        {"Banka", "VarChar(40)"},
        {"Dph", "Bit"},
        {"Druh", "VarChar(20)"},
        {"Skupina", "VarChar(20)"},
        {"Www", "VarChar(40)"},
        {"Jazyk", "VarChar(20)"},
        {"Pozn", "VarChar(50)"},
        {"Iban", "VarChar(40)"},
        {"Bic", "VarChar(40)"},
        {"Archiv", "Bit"},
        {"IcDph", "VarChar(50)"},
        {"Mena", "VarChar(3)"},
        {"Splatnost", "Int"},
        {"ZJmeno", "VarChar(60)"},
        {"ZUlice", "VarChar(40)"},
        {"ZMesto", "VarChar(40)"},
        {"ZPSC", "VarChar(5)"},
        {"ZStat", "VarChar(40)"},
        {"UcNakup", "VarChar(10)"},
        {"UcProdej", "VarChar(10)"},
        {"EU", "Bit"},
        {"UcNakupSluzeb", "VarChar(10)"},
        {"UcProdejSluzeb", "VarChar(10)"},
        {"UcetNaFakturu", "Bit"},
        {"Registrace", "Bit"},
    }));
    // Contact persons of organisations
    tables.push_back(keyed("F_OrganKontakty", {"Ico", "Radek"}, {
        {"Ico", "VarChar(14)"},
        {"Radek", "Short"},
        {"Jmeno", "VarChar(60)"},
        {"Mobil", "VarChar(35)"},
        {"Telefon", "VarChar(35)"},
        {"Fax", "VarChar(35)"},
        {"EMail", "VarChar(200)"},
        {"Pozn", "VarChar(100)"},
    }));
    // Bank accounts of organisations; row 0 is the main account
    tables.push_back(keyed("F_OrganUcty", {"Ico", "Radek"}, {
        {"Ico", "VarChar(14)"},
        {"Radek", "Short"},
        {"Popis", "VarChar(40)"},
        {"PredUcet", "VarChar(6)"},
        {"Ucet", "VarChar(10)"},
        {"KodB", "VarChar(8)"},
        {"Banka", "VarChar(40)"},
        {"Mena", "VarChar(3)"},
        {"Iban", "VarChar(40)"},
        {"Bic", "VarChar(40)"},
        {"Registrace", "Bit"},
    }));
    // Invoice item templates
    tables.push_back(unkeyed("F_Polozky", {
        {"Nazev", "VarChar(100)"},
        {"Mnozstvi", "Float"},
        {"MJ", "VarChar(10)"},
        {"Cena", "Currency"},
    }));
    // Cash receipts (Smer "P") and expenses (Smer "V")
    tables.push_back(keyed("F_PrijDoklad", {"Inter"}, {
        {"Inter", "Integer NOT NULL"},
        {"Datum", "Date"},
        {"Doklad", "Integer"},
        {"Ucel", "VarChar(100)"},
        {"Mena", "VarChar(3)"},
        {"Kc", "Currency"},
        {"KcDan", "Currency"},
        {"InterFa", "Integer"},
        {"Faktura", "VarChar(20)"},
        {"ICO", "VarChar(14)"},
        {"DIC", "VarChar(50)"},
        {"Nazev", "VarChar(60)"},
        {"Jmeno", "VarChar(60)"},
        {"Ulice", "VarChar(40)"},
        {"Mesto", "VarChar(40)"},
        {"PSC", "Char(5)"},
        {"Registrace", "VarChar(70)"},
        {"Dph", "Bit"},
        {"Storno", "Bit"},
        {"IcDph", "VarChar(50)"},
        {"Smer", "Char(1)"},
    }));
    // Payment orders
    tables.push_back(keyed("F_PrikazA", {"Inter"}, {
        {"Inter", "Integer NOT NULL"},
        {"PredUcet", "VarChar(6)"},
        {"Ucet", "VarChar(10)"},
        {"KodB", "VarChar(8)"},
        {"Banka", "VarChar(40)"},
        {"Kc", "Currency"},
        {"DNaKdy", "Date"},
        {"Pozn", "VarChar(50)"},
    }));
    // Lines of payment orders
    tables.push_back(keyed("F_PrikazB", {"Inter", "Radek"}, {
        {"Inter", "Integer NOT NULL"},
        {"Radek", "Short NOT NULL"},
        {"PredUcet", "VarChar(6)"},
        {"Ucet", "VarChar(10)"},
        {"KodB", "VarChar(8)"},
        {"Kc", "Currency"},
        {"KS", "VarChar(6)"},
        {"VS", "VarChar(10)"},
        {"SS", "VarChar(10)"},
        {"ICO", "VarChar(14)"},
        {"Pozn", "VarChar(140)"},
        {"Dof", "VarChar(20)"},
        {"InterDof", "Integer"},
    }));
}

// Invoices, their copies and payments, and bank statements.
void addInvoiceAndBankTables(std::vector<TableDefinition> &tables)
{
    // Heads of issued (Smer "V") and received (Smer "P") invoices
    tables.push_back(keyed("F_VyfA", {"Inter"}, invoiceHeadColumns()));
    // Invoice templates: the head columns and the template's name
    tables.push_back(keyed("F_VyfAVzor", {"Inter"}, withColumn(invoiceHeadColumns(), {"Vzor", "VarChar(50)"})));
    // Lines of invoices
    tables.push_back(keyed("F_VyfB", {"Inter", "Radek"}, invoiceLineColumns()));
    // Lines of those templates
    tables.push_back(keyed("F_VyfBVzor", {"Inter", "Radek"}, invoiceLineColumns()));
    // Schedules of automatic invoice copies
    tables.push_back(keyed("F_VyfKopie", {"Inter"}, {
        {"Inter", "Integer NOT NULL"},
        {"Obdobi", "Short"},
        {"Typ", "Short"},
        {"Pocet", "Integer"},
        {"Den", "Short"},
        {"TypDne", "Short"},
        {"Poradi", "Short"},
        {"Mesic", "Short"},
        {"Datum", "Date"},
    }));
    // Payments of invoices
    tables.push_back(keyed("F_VyfPlatby", {"Inter", "Radek"}, {
        {"Inter", "Integer NOT NULL"},
        {"Radek", "Short NOT NULL"},
        {"Platba", "Currency"},
        {"Datum", "Date"},
        {"Pozn", "VarChar(80)"},
        {"InterV", "Integer"},
        {"RadekV", "Short"},
    }));
    // Working table of the receivables and payables report
    tables.push_back(unkeyed("F_PohlZav", {
        {"ICO", "VarChar(14)"},
        {"Nazev", "VarChar(60)"},
        {"Mena", "VarChar(3)"},
        {"KcP", "Currency"},
        {"KcZ", "Currency"},
    }));
    // Bank statements
    tables.push_back(keyed("F_VypisA", {"Inter"}, {
        {"Inter", "Integer"},
        {"CVypisu", "Integer"},
        {"DVypisu", "Date"},
        {"Ucet", "VarChar(30)"},
        {"Nazev", "VarChar(20)"},
        {"SZustatek", "Currency"},
        {"DSZustatku", "Date"},
        {"NZustatek", "Currency"},
        {"Kredit", "Currency"},
        {"Debet", "Currency"},
        {"Kurz", "Single"},
        {"Rok", "Short"},
        {"Mena", "VarChar(3)"},
        {"Parovani", "Memo"},
    }));
    // Lines of bank statements
    tables.push_back(keyed("F_VypisB", {"Inter", "Radek"}, {
        {"Inter", "Integer"},
        {"Radek", "Short"},
        {"Protiucet", "VarChar(30)"},
        {"Doklad", "VarChar(13)"},
        {"Castka", "Currency"},
        {"KodUctovani", "VarChar(5)"},
        {"VS", "VarChar(10)"},
        {"KS", "VarChar(10)"},
        {"SS", "VarChar(10)"},
        {"Valuta", "VarChar(6)"},
        {"DUdaje", "VarChar(20)"},
        {"KodZmeny", "VarChar(1)"},
        {"DruhDat", "VarChar(4)"},
        {"DSplatnosti", "Date"},
    }));
}

// The price list and the stock.
void addStockTables(std::vector<TableDefinition> &tables)
{
    // Price list; labels address its columns by position, so the order matters
    tables.push_back(keyed("M_Cenik", {"Ident"}, {
        {"Ident", "VarChar(20)"},
        {"Nazev", "VarChar(100)"},
        {"MJ", "VarChar(10)"},
        {"CenaN", "Float"},
        {"CenaS", "Float"},
        {"CenaS2", "Float"},
        {"CenaS3", "Float"},
        {"Typ", "varchar (40)"},
        {"VyrCislo", "varchar (40)"},
        {"ObjCislo", "varchar (40)"},
        {"KatCislo", "varchar (40)"},
        {"RokVyroby", "varchar (20)"},
        {"Pozice", "varchar (20)"},
        {"Deleni", "varchar (20)"},
        {"Baleni", "varchar (20)"},
        {"Kod", "varchar (40)"},
        {"Model", "varchar (40)"},
        {"Delka", "varchar (20)"},
        {"Sirka", "varchar (20)"},
        {"Vyska", "varchar (20)"},
        {"Velikost", "varchar (20)"},
        {"Hmotnost", "varchar (20)"},
        {"Barva", "varchar (40)"},
        {"Material", "varchar (40)"},
        {"Poznamka", "varchar(40)"},
        {"Ean13", "varchar (13)"},
        {"UpcA", "varchar (12)"},
        {"Code128", "varchar(82)"},
        {"Soubor", "VarChar(250)"},
    }));
    // Working table of the stocktaking
    tables.push_back(keyed("M_Inventura", {"Ident"}, {
        {"Ident", "VarChar(20)"},
        {"ZasobaMJ", "Float"},
        {"InvRozdilMJ", "Float"},
        {"ZasobaKC", "Float"},
        {"InvRozdilKC", "Float"},
        {"Cena", "Float"},
        {"Datum", "Date"},
    }));
    // Stock documents
    tables.push_back(keyed("M_PohybA", {"Inter"}, {
        {"Inter", "Integer"},
        {"Doklad", "Integer"},
        {"Datum", "Date"},
        {"PV", "VarChar(1)"},
        {"ICO", "VarChar(14)"},
        {"Faktura", "VarChar(20)"},
        {"Cena", "Float"},
        {"Pozn", "VarChar(100)"},
    }));
    // Lines of stock documents
    tables.push_back(keyed("M_PohybB", {"Inter", "Radek"}, {
        {"Inter", "Integer"},
        {"Radek", "Short"},
        {"Ident", "VarChar(20)"},
        {"Mnozstvi", "Float"},
        {"MJ", "VarChar(10)"},
        {"Cena", "Float"},
        {"Faktura", "VarChar(20)"},
        {"RadekSkladu", "Integer"},
    }));
    // Batches consumed by stock issue lines
    tables.push_back(keyed("M_PohybC", {"Inter", "Radek", "RadekSkladu"}, {
        {"Inter", "Integer"},
        {"Radek", "Short"},
        {"RadekSkladu", "Integer"},
        {"Mnozstvi", "Float"},
    }));
    // Stock per item
    tables.push_back(keyed("M_SkladA", {"Ident"}, {
        {"Ident", "VarChar(20)"},
        {"StavMJ", "Float"},
        {"PrijemMJ", "Float"},
        {"VydejMJ", "Float"},
        {"ZasobaMJ", "Float"},
        {"StavKC", "Float"},
        {"PrijemKC", "Float"},
        {"VydejKC", "Float"},
        {"ZasobaKC", "Float"},
        {"CenaPr", "Float"},
        {"Inventura", "Date"},
        {"ZbyvaVydatMJ", "Float"},
        {"Prijem", "Date"},
        {"Vydej", "Date"},
    }));
    // Stock batches, one per receipt line
    tables.push_back(keyed("M_SkladB", {"Ident", "Radek"}, {
        {"Ident", "VarChar(20)"},
        {"Radek", "Integer"},
        {"StavMJ", "Float"},
        {"PrijemMJ", "Float"},
        {"VydejMJ", "Float"},
        {"ZasobaMJ", "Float"},
        {"StavKC", "Float"},
        {"PrijemKC", "Float"},
        {"VydejKC", "Float"},
        {"ZasobaKC", "Float"},
        {"Cena", "Float"},
    }));
}

// The change history, code lists and the texts.
void addCodeListAndTextTables(std::vector<TableDefinition> &tables)
{
    // Change history of documents
    tables.push_back(unkeyed("S_Aktualizace", {
        {"Inter", "Integer"},
        {"Login", "VarChar(20)"},
        {"Datum", "Datetime"},
        {"Cas", "VarChar(8)"},
        {"Popis", "VarChar(200)"},
    }));
    // Kinds of code lists
    tables.push_back(keyed("S_CisA", {"Ciselnik"}, {
        {"Ciselnik", "VarChar(25)"},
        {"Nazev", "VarChar(50)"},
        {"Typ", "VarChar(1)"},
    }));
    // Code-list values; S_CisB1 to S_CisB4 hold those that differ per document language
    tables.push_back(keyed("S_CisB", {"Ciselnik", "Tridit"}, codeListValueColumns()));
    for (int language = 1; language <= 4; ++language)
        tables.push_back(keyed(QStringLiteral("S_CisB%1").arg(language), {"Ciselnik", "Tridit"}, codeListValueColumns()));
    // Document text blocks per language
    tables.push_back(keyed("S_DefiniceTextu", {"Jazyk", "Nazev"}, {
        {"Jazyk", "Byte"},
        {"Nazev", "Varchar(50)"},
        {"Popis", "Memo"},
        {"DefaultBlok", "Varchar(50)"},
    }));
    // Function codes
    tables.push_back(unkeyed("S_Funkce", {
        {"KodFunkce", "VarChar(20)"},
        {"Popis", "VarChar(50)"},
    }));
    // Numbered texts of older versions
    tables.push_back(keyed("S_Lokalizace", {"Ident"}, {
        {"Ident", "Short NOT NULL"},
        {"Popis", "VarChar(150)"},
    }));
    // Invoice captions per language of older versions
    tables.push_back(unkeyed("S_LokalizaceFaktur", {
        {"Jazyk", "VarChar(1)"},
        {"Dodavatel", "VarChar(30)"},
        {"Ico", "VarChar(30)"},
        {"Dic", "VarChar(30)"},
        {"Ustav", "VarChar(30)"},
        {"Ucet", "VarChar(30)"},
        {"Iban", "VarChar(30)"},
        {"Bic", "VarChar(30)"},
        {"Faktura", "VarChar(30)"},
        {"KSymbol", "VarChar(30)"},
        {"Objednavka", "VarChar(30)"},
        {"Skupina", "VarChar(30)"},
        {"Odberatel", "VarChar(30)"},
        {"Doprava", "VarChar(30)"},
        {"Baleni", "VarChar(30)"},
        {"Hmotnost", "VarChar(30)"},
        {"Sleva", "VarChar(30)"},
        {"Splatnost", "VarChar(30)"},
        {"FUhrady", "VarChar(30)"},
        {"Vystaveni", "VarChar(30)"},
        {"Duzp", "VarChar(30)"},
        {"Dodavka", "VarChar(30)"},
        {"Mnozstvi", "VarChar(30)"},
        {"MJ", "VarChar(30)"},
        {"CenaMJ", "VarChar(30)"},
        {"Celkem", "VarChar(30)"},
        {"Dph", "VarChar(30)"},
        {"Sazba", "VarChar(30)"},
        {"Zaklad", "VarChar(30)"},
        {"Dan", "VarChar(30)"},
        {"SDani", "VarChar(30)"},
        {"CelkBez", "VarChar(30)"},
        {"CelkS", "VarChar(30)"},
        {"HalVyrovnani", "VarChar(30)"},
        {"Zbyva", "VarChar(30)"},
        {"Strana", "VarChar(30)"},
        {"UhradaCelkem", "VarChar(30)"},
        {"Prijeti", "VarChar(30)"},
        {"Dodani", "VarChar(30)"},
        {"Prijemce", "VarChar(30)"},
        {"IcDph", "VarChar(30)"},
    }));
    // Translations of program texts
    tables.push_back(keyed("S_LokalizaceApp", {"Zaklad"}, {
        {"Zaklad", "varchar(255)"},
        {"Preklad", "varchar(255)"},
    }));
    // Translations of printed texts
    tables.push_back(keyed("S_LokalizacePrn", {"Zaklad"}, {
        {"Zaklad", "Varchar (150)"},
        {"p1", "VarChar(150)"},
        {"p2", "VarChar(150)"},
        {"p3", "VarChar(150)"},
        {"p4", "VarChar(150)"},
    }));
}

// The settings row, the rights, the series groups and the label templates.
void addSettingsTables(std::vector<TableDefinition> &tables)
{
    // The one row of database-wide settings and counters
    tables.push_back(unkeyed("S_Param", {
        {"Inter", "Integer"},
        {"Faktura", "Integer"},
        {"Objednavka", "Integer"},
        {"VyObjednavka", "Integer"},
        {"DokladP", "Integer"},
        {"Uzaverka", "Date"},
        {"ZpOceneni", "Byte"},
        {"PodporaKopii", "Bit"},
        {"CislovatFa", "Bit"},
        {"CislovatObj", "Bit"},
        {"CislovatVyObj", "Bit"},
        {"VydejFa", "Bit"},
        {"StartUp", "VarChar(50)"},
        {"FormatCen", "VarChar(15)"},
        {"Dovydani", "Bit"},
        {"PrijemFa", "Bit"},
        {"FaOznDod1", "VarChar(100)"},
        {"FaOznDod2", "VarChar(100)"},
        {"FaOznDod3", "VarChar(100)"},
        {"FaOznDod4", "VarChar(100)"},
        {"Verze", "VarChar(8)"},
        {"Sklad", "VarChar(4)"},
        {"DodList", "Integer"},
        {"CislovatDod", "Bit"},
        {"Logo", "VarChar(100)"},
        {"BarW", "Single"},
        {"BarH", "Single"},
        {"BarItem", "Byte"},
        {"BarPopis", "Bit"},
        {"BarItem1", "Byte"},
        {"BarPopis1", "Bit"},
        {"BarItem2", "Byte"},
        {"BarPopis2", "Bit"},
        {"Pozice", "Integer"},
        {"DomMena", "Char(3)"},
        {"ObjServer", "VarChar(100)"},
        {"Razitko", "VarChar(100)"},
        {"RazitkoRozmer", "Integer"},
        {"KJCasy", "Bit"},
        {"PrijDoklad", "Integer"},
        {"VydDoklad", "Integer"},
        {"CislovatPD", "Bit"},
        {"JednotneLogo", "Bit"},
        {"JednotneRady", "Bit"},
        {"JednotneRadyObj", "Bit"},
        {"LogoVF", "VarChar(100)"},
        {"RazitkoVF", "VarChar(100)"},
        {"RazitkoRozmerVF", "Integer"},
        {"LogoDF", "VarChar(100)"},
        {"RazitkoDF", "VarChar(100)"},
        {"RazitkoRozmerDF", "Integer"},
        {"LogoObj", "VarChar(100)"},
        {"RazitkoObj", "VarChar(100)"},
        {"RazitkoRozmerObj", "Integer"},
        {"CislovatZak", "Bit"},
        {"JednotneRadyZak", "Bit"},
        {"LogoZak", "VarChar(100)"},
        {"RazitkoZak", "VarChar(100)"},
        {"RazitkoRozmerZak", "Integer"},
        {"CislovatPFa", "Bit"},
        {"JednotneRadyPFa", "Bit"},
        {"JednotneCisloFa", "Integer"},
        {"JednotneCisloPFa", "Integer"},
        {"JednotneCisloObj", "Integer"},
        {"JednotneCisloZak", "Integer"},
        {"JednotnyPrefixFa", "VarChar(10)"},
        {"JednotnyPrefixPFa", "VarChar(10)"},
        {"JednotnyPrefixObj", "VarChar(10)"},
        {"JednotnyPrefixZak", "VarChar(10)"},
        {"KurzyCNB", "Bit"},
        {"DatumKurzuVyf", "VarChar(1)"},
        {"DatumKurzuDof", "VarChar(1)"},
        {"LogoPD", "VarChar(100)"},
        {"RazitkoPD", "VarChar(100)"},
        {"RazitkoRozmerPD", "Integer"},
        {"DruhUctovaniExp", "VarChar(50)"},
        {"CislovatVD", "Bit"},
        {"OddelTisice", "Bit"},
        {"EvidenceSkladu", "Bit"},
        {"FaOcislujeSave", "Bit"},
        {"PFaOcislujeSave", "Bit"},
        {"ObjOcislujeSave", "Bit"},
        {"ZakOcislujeSave", "Bit"},
        {"CenikDPH", "Bit"},
        {"HVObjZak", "Bit"},
        {"AltOrderLayout", "Bit"},
    }));
    // Auxiliary long texts
    tables.push_back(keyed("S_PomPopis", {"Inter"}, {
        {"Inter", "Integer"},
        {"Popis", "LongChar"},
    }));
    // Rights denied to users
    tables.push_back(unkeyed("S_Prist", {
        {"Login", "VarChar(20)"},
        {"KodFunkce", "VarChar(40)"},
    }));
    // Groups of numbering series
    tables.push_back(keyed("S_SkupinyRad", {"Typ", "Skupina"}, {
        {"Typ", "VarChar(1)"},
        {"Skupina", "VarChar(50)"},
        {"JednotneRady", "Bit"},
        {"JednotnyPrefix", "VarChar(10)"},
        {"JednotneCislo", "Integer"},
        {"Logo", "VarChar(100)"},
        {"Razitko", "VarChar(100)"},
        {"RazitkoRozmer", "Integer"},
    }));
    // Label templates
    tables.push_back(unkeyed("S_Stitky", {
        {"SH", "Single"},
        {"SL", "Single"},
        {"SpaceT", "Single"},
        {"SpaceL", "Single"},
        {"SpaceH", "Single"},
        {"SpaceV", "Single"},
        {"Width", "Single"},
        {"Height", "Single"},
        {"Cary", "Bit"},
        {"Bott", "Single"},
        {"Bar1W", "Single"},
        {"Bar1H", "Single"},
        {"Bar2W", "Single"},
        {"Bar2H", "Single"},
        {"Bar3W", "Single"},
        {"Bar3H", "Single"},
        {"Typ1", "Char(1)"},
        {"Pol1", "Varchar(20)"},
        {"Typ2", "Char(1)"},
        {"Pol2", "Varchar(20)"},
        {"Typ3", "Char(1)"},
        {"Pol3", "Varchar(20)"},
        {"Typ4", "Char(1)"},
        {"Pol4", "Varchar(20)"},
        {"Typ5", "Char(1)"},
        {"Pol5", "Varchar(20)"},
        {"Typ6", "Char(1)"},
        {"Pol6", "Varchar(20)"},
        {"Typ7", "Char(1)"},
        {"Pol7", "Varchar(20)"},
        {"Typ8", "Char(1)"},
        {"Pol8", "Varchar(20)"},
        {"Typ9", "Char(1)"},
        {"Pol9", "Varchar(20)"},
        {"Typ10", "Char(1)"},
        {"Pol10", "Varchar(20)"},
        {"Typ11", "Char(1)"},
        {"Pol11", "Varchar(20)"},
        {"Typ12", "Char(1)"},
        {"Pol12", "Varchar(20)"},
        {"Typ13", "Char(1)"},
        {"Pol13", "Varchar(20)"},
        {"Typ14", "Char(1)"},
        {"Pol14", "Varchar(20)"},
        {"Typ15", "Char(1)"},
        {"Pol15", "Varchar(20)"},
        {"Ident", "Varchar(25)"},
        {"Pozice", "byte"},
        {"Soubor1", "Varchar(250)"},
        {"Okraje", "Bit"},
    }));
}

// Users, mail texts, stations and locks, the numbering series and the links.
void addUserAndSeriesTables(std::vector<TableDefinition> &tables)
{
    // Users
    // Pristup holds a yescrypt hash ($y$...), which needs far more room than a plain password.
    tables.push_back(keyed("S_Users", {"Login"}, {
        {"Login", "VarChar(20)"},
        {"Jmeno", "VarChar(100)"},
        {"Prijmeni", "VarChar(30)"},
        {"Pristup", "VarChar(255) NOT NULL"},
        {"Zmena", "VarChar(1)"},
    }, "S_Users_p"));
    // E-mail and payment-reminder texts; Pol1 to Pol4 address F_VyfA columns by position
    tables.push_back(unkeyed("S_Upominky", {
        {"Adresa", "Bit"},
        {"Hlava", "LongChar"},
        {"Pol1", "Integer"},
        {"Pol2", "Integer"},
        {"Pol3", "Integer"},
        {"Pol4", "Integer"},
        {"Pata", "LongChar"},
        {"Nazev", "Varchar(50)"},
        {"Subjekt", "Varchar(50)"},
        {"Priloha", "Bit"},
        {"Polozky", "Bit"},
        {"Odesilatel", "VarChar(200)"},
        {"Pol1popis", "Varchar(50)"},
        {"Pol2popis", "Varchar(50)"},
        {"Pol3popis", "Varchar(50)"},
        {"Pol4popis", "Varchar(50)"},
    }));
    // Registered stations and their function locks
    tables.push_back(unkeyed("S_Kont", {
        {"Stanice", "VarChar(30)"},
        {"Login", "VarChar(20)"},
        {"DPrihlas", "Date"},
        {"AplKod", "VarChar(10)"},
        {"Aplikace", "VarChar(30)"},
    }));
    // Record locks
    tables.push_back(unkeyed("S_KontInter", {
        {"Stanice", "VarChar(30)"},
        {"AplKod", "VarChar(10)"},
        {"Inter", "Integer"},
    }));
    // Numbering series of issued invoices
    tables.push_back(unkeyed("S_FaRady", {
        {"NazevRady", "VarChar(30)"},
        {"Cislo", "Integer"},
        {"Logo", "VarChar(100)"},
        {"Razitko", "VarChar(100)"},
        {"TypFa", "VarChar(1)"},
        {"Vyrizuje", "VarChar(200)"},
        {"Splatnost", "Integer"},
        {"Prefix", "VarChar(10)"},
        {"Tridit", "Integer"},
        {"TiskDL", "VarChar(1)"},
        {"Skupina", "VarChar(50)"},
        {"Zakaz", "VarChar(1)"},
    }));
    // Numbering series of received invoices
    tables.push_back(unkeyed("S_PFaRady", {
        {"NazevRady", "VarChar(30)"},
        {"Cislo", "Integer"},
        {"Logo", "VarChar(100)"},
        {"Razitko", "VarChar(100)"},
        {"TypFa", "VarChar(1)"},
        {"Vyrizuje", "VarChar(200)"},
        {"Prefix", "VarChar(10)"},
        {"Tridit", "Integer"},
        {"Skupina", "VarChar(50)"},
        {"Zakaz", "VarChar(1)"},
    }));
    // Numbering series of orders
    tables.push_back(unkeyed("S_ObjRady", {
        {"NazevRady", "VarChar(30)"},
        {"Cislo", "Integer"},
        {"Logo", "VarChar(100)"},
        {"Razitko", "VarChar(100)"},
        {"Typ", "VarChar(1)"},
        {"Vyrizuje", "VarChar(200)"},
        {"Prefix", "VarChar(10)"},
        {"Tridit", "Integer"},
        {"Skupina", "VarChar(50)"},
        {"Zakaz", "VarChar(1)"},
    }));
    // Numbering series of jobs
    tables.push_back(unkeyed("S_ZakRady", {
        {"NazevRady", "VarChar(30)"},
        {"Cislo", "Integer"},
        {"Logo", "VarChar(100)"},
        {"Razitko", "VarChar(100)"},
        {"Typ", "VarChar(1)"},
        {"Vyrizuje", "VarChar(200)"},
        {"Prefix", "VarChar(10)"},
        {"Tridit", "Integer"},
        {"Skupina", "VarChar(50)"},
        {"Zakaz", "VarChar(1)"},
    }));
    // Links between invoices, orders and jobs
    tables.push_back(unkeyed("S_Vazby", {
        {"Inter", "Counter"},
        {"Vyf", "Integer"},
        {"Dof", "Integer"},
        {"Obj", "Integer"},
        {"Zak", "Integer"},
    }));
    // File suffixes
    tables.push_back(unkeyed("S_Pripony", {
        {"Pripona", "VarChar(20)"},
    }));
}

std::vector<TableDefinition> buildTables()
{
    std::vector<TableDefinition> tables;
    addLogBookAndFirmTables(tables);
    addOrderAndPartnerTables(tables);
    addInvoiceAndBankTables(tables);
    addStockTables(tables);
    addCodeListAndTextTables(tables);
    addSettingsTables(tables);
    addUserAndSeriesTables(tables);
    return tables;
}

} // namespace

const std::vector<TableDefinition> &tableDefinitions()
{
    static const std::vector<TableDefinition> tables = buildTables();
    return tables;
}

QStringList TableList()
{
    return {
        "F_DefiniceCest", "F_DofA", "F_KnihaJizd", "F_Kurzy", "F_Majitel1", "F_Majitel2", "F_Majitel3",
        "F_Majitel4", "F_MajitelUcty", "F_ObjA", "F_ObjB", "F_ObjAVzor", "F_ObjBVzor", "F_Organ",
        "F_OrganKontakty", "F_OrganUcty", "F_PohlZav", "F_Polozky", "F_PrijDoklad", "F_PrikazA", "F_PrikazB",
        "F_Vozidla", "F_VyfA", "F_VyfB", "F_VyfAVzor", "F_VyfBVzor", "F_VyfKopie", "F_VyfPlatby", "F_VypisA",
        "F_VypisB", "M_Cenik", "M_Inventura", "M_PohybA", "M_PohybB", "M_PohybC", "M_SkladA", "M_SkladB",
        "S_Aktualizace", "S_CisA", "S_CisB", "S_CisB1", "S_CisB2", "S_CisB3", "S_CisB4", "S_DefiniceTextu",
        "S_FaRady", "S_Funkce", "S_Kont", "S_KontInter", "S_Lokalizace", "S_LokalizaceApp",
        "S_LokalizaceFaktur", "S_LokalizacePrn", "S_ObjRady", "S_Param", "S_PFaRady", "S_PomPopis",
        "S_Pripony", "S_Prist", "S_SkupinyRad", "S_Stitky", "S_Vazby", "S_Users", "S_Upominky", "S_ZakRady",
    };
}

const TableDefinition *tableDefinition(const QString &name)
{
    for (const TableDefinition &table : tableDefinitions())
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

const std::vector<IndexDefinition> &indexDefinitions()
{
    static const std::vector<IndexDefinition> indexes = {
        {"S_Aktualizace_Inter", "S_Aktualizace", {"Inter"}},
        // The document number per kind is the highest of its kind plus 1.
        {"M_PohybA_Doklad", "M_PohybA", {"PV", "Doklad"}},
        // The stock documents' overview lists every kind by number: its first page comes
        // without sorting every document first.
        {"M_PohybA_DokladOnly", "M_PohybA", {"Doklad"}},
        // Issues walk an item's lots that still hold stock, oldest first, without
        // passing over the emptied ones.
        {"M_SkladB_Zasoba", "M_SkladB", {"Ident", "Radek"}, "ZasobaMJ > 0"},
        // An item's history reads its document lines by item.
        {"M_PohybB_Ident", "M_PohybB", {"Ident"}},
        // Whether an invoice is still named by a payment order is asked per invoice.
        {"F_PrikazB_InterDof", "F_PrikazB", {"InterDof"}},
        // The invoice overview's first page comes in its order (one direction, by number)
        // without sorting every invoice of the file first.
        {"F_VyfA_SmerFaktura", "F_VyfA", {"Smer", "Faktura"}},
        // The receivables and payables read every invoice's open amount by currency,
        // company ID and name: in that order and from the index alone, without a sort
        // and without reading the invoices' wide rows.
        {"F_VyfA_MenaIcoNazev", "F_VyfA", {"Mena", "ICO", "Nazev", "Inter", "Smer", "Kc", "ZalohaKc", "Zaplaceno"}},
        // The same for the cash documents' overview (one kind, by number) and the orders
        // and jobs overview (one side, by number).
        {"F_PrijDoklad_SmerDoklad", "F_PrijDoklad", {"Smer", "Doklad"}},
        {"F_ObjA_StranaObj", "F_ObjA", {"Strana", "Obj"}},
        // The bank statements' and the payment orders' overviews list by date, newest
        // first: the first page comes along the index, without sorting every document.
        {"F_VypisA_DVypisu", "F_VypisA", {"DVypisu"}},
        {"F_PrikazA_DNaKdy", "F_PrikazA", {"DNaKdy"}},
        // A click on the price list's header "Název" reads the items along their names
        // (the Czech order of the column) instead of sorting every item first.
        {"M_Cenik_Nazev", "M_Cenik", {"Nazev"}},
    };
    return indexes;
}

QString createTableSql(const TableDefinition &table)
{
    QStringList parts;
    for (const ColumnDefinition &column : table.columns)
        parts << column.name + QLatin1Char(' ') + column.type;
    if (!table.keyName.isEmpty())
        parts << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(table.keyName, table.keyColumns.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, parts.join(QStringLiteral(", ")));
}

QString createIndexSql(const IndexDefinition &index)
{
    QString sql = QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(index.name, index.table, index.columns.join(QStringLiteral(", ")));
    if (!index.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + index.where;
    return sql;
}

} // namespace modData
