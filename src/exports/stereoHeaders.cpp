// The header lines of the Stereo import files: the names Stereo reads, its typos and
// repeated names kept.

#include "exports/stereoExport.h"

namespace stereoExport {

const QStringList &issuedHeadHeader()
{
    static const QStringList names = [] {
        QStringList l;
        for (const char *n : {
            "Doklad", "Agenda", "Doklad skladu", "Párovací znak", "Variabilní symbol", "Konstantní symbol",
            "Typ dokladu", "Datum splatnosti", "Text", "Druh", "Celkem v cizí měně", "Zálohy v cizí měně", "Celkem",
            "Zálohy", "Měna", "Kurz", "Množství", "Typ DPH", "Datum DPH", "Zpracovat DPH", "Základ DPH zákl.",
            "DPH zákl.", "Základ DPH sníž.", "DPH sníž.", "Bez daně", "Středisko", "Výkon", "Zakázka", "Objednávka",
            "Způsob úhrady", "Způsob dopravy", "Penále %", "Dovoz/ vývoz", "Způsob zaúčtování", "Stornováno",
            "Počet položek", "Bankovní účet", "Kód banky", "Specifický symbol", "Firma", "Název firmy", "Oddělení",
            "Jméno", "Ulice", "PSČ", "Obec", "Stát", "IČO", "DIČ", "Typ ceny", "Příjemce", "Název příjemce",
            "Oddělení příjemce", "Jméno příjemce", "Ulice příjemce", "PSČ příjemce", "Místo příjemce",
            "Stát příjemce", "Ceny s DPH", "Poznámka", "Změněno", "Výběr", "Uhrazeno vše", "Směr platby", "Účtováno",
            "Celkem zaokrouhleno", "Celkem bez označení DPH", "Ukončeno", "Má dáti", "Dal", "Zaokrouhlení",
            "Související doklad", "Úprava DPH základní sazba", "Úprava DPH snížená sazba", "Zaokrouhlení DPH",
            "Okamžik uskutečnění", "Okamžik vystavení", "Tvar dokladu", "Typ dodání", "S. doklad, přenos",
            "Sazba DPH z", "Sazba DPH s", "Datum uskutečnění DPH", "Dodavatel", "SWIFT banky dodavatele",
            "IBAN dodavatele", "Místo banky dodavatele", "Země dodavatele", "Název dodavatele",
            "Oddělení dodavatele", "Jméno dodavatele", "Ulice dodavatele", "PSČ dodavatele", "Místo dodavatele",
            "Stát dodavatele", "IČO dodavatele", "DIČ dodavatele", "Účet dodavatele", "Kód banky dodavatele",
            "KS dodavatele", "ZaklDPHzC", "ZaklDPHsC", "DPHzC", "DPHsC", "Celkem bez ozn. v cizí", "Korekce DPHs",
            "Korekce DPHz", "DPH z položek", "Dodací podmínky", "Platební podmínky", "Vystavil", "Rozpočet zaokr.",
            "Rozpořet zaokrouhlení celkem", "RozuctPolStr", "Celkový součet tabulky DPH", "Název druhu", "K úhradě",
            "Částka k úhradě", "CaOznDPHz", "CaOznDphs", "CaOznDPH0", "Způsob účtování", "Zbývá platit",
            "Název způsobu úhrady", "CaDluhNapocet", "Součet základů DPH", "CaZaokrouhleni", "CaNazevTypuDPH",
            "CaNazevDokladu", "Název způsobu účtování", "Popis stavu účtování", "Orientační název firmy",
            "CaPocetPolozek", "CaMenaFirmy", "caKurzMnTxt", "CaUkonceno", "Interni udaj", "Příznak stavu úhrad",
            "Uhrazeno", "Název operace", "CaPlatceDPH", "Řada dokladu", "Číslo dokladu", "Rezervovat",
            "Klíč textu nad položky", "Klíč textu pod položky", "Klíč dlouhé poznámky", "ZakladDPHzJ", "DPHzJ",
            "ZakladDPHsJ", "DPHsJ", "BezDaneJ", "UID", "Celkem pro odpocet ze skladu", "ID", "BezDPHC", "ZaklDPHzCJ",
            "ZaklDPHsCJ", "DPHzCJ", "DPHsCJ", "BezDaneCJ", "Operace", "Zaokrouhlení DPH",
             })
            l << QString::fromUtf8(n);
        return l;
    }();
    return names;
}

const QStringList &issuedLinesHeader()
{
    static const QStringList names = [] {
        QStringList l;
        for (const char *n : {
            "Řada dokladu", "Číslo dokladu", "Sklad", "Ceníková položka", "Čárový kód", "Text", "Množství",
            "Jednotka", "Počet jednotek", "Cena za jednotku", "Záloha", "Sleva %", "Druh", "Poznámka", "Změněno",
            "Výběr", "TypPolozky", "Základ DPH", "DPH", "Typ DPH", "Zpracovat DPH", "Má dáti", "Dal", "Odepsat",
            "Stornováno", "Středisko", "Výkon", "Zakázka", "Cena za jend. CM", "Cena/jend. cizí", "Měna", "Kurz",
            "Kurz množství", "Základ DPH cizí", "DPH cizí", "Sazba DPH", "Datum DPH", "Datum uskutečnění DPH",
            "Recyklace", "Autorské odměny", "Objednávka", "Kód plnění", "Jedn. cena po slevě", "DPH", "Celkem",
            "Jedn. cena po slevě cizí", "Celkem cizí", "Pořadové číslo", "Související klíč", "Klicpol", "TypSazby",
            "ZalohaProforma", "UID", "CelkemC", "KlicPolObj", "Výdejka", "KlicPolSkl",
             })
            l << QString::fromUtf8(n);
        return l;
    }();
    return names;
}

const QStringList &receivedHeadHeader()
{
    static const QStringList names = [] {
        QStringList l;
        for (const char *n : {
            "Řada dokladu", "Číslo dokladu", "Doklad", "Agenda", "Doklad skladu", "Párovací znak",
            "Variabilní symbol", "Konstantní symbol", "Typ dokladu", "Datum splatnosti", "Text", "Druh",
            "Zálohy v cizí měně", "Celkem v cizí měně", "Zakrouhlení - částka", "Celkem", "Zálohy", "Měna", "Kurz",
            "Množství", "Typ DPH", "Datum DPH", "Zpracovat DPH", "Základ DPH zákl.", "DPH zákl.",
            "Úprava DPH základní sazba", "Základ DPH sníž.", "DPH sníž.", "Úprava DPH snížená sazba", "Bez daně",
            "Středisko", "Výkon", "Zakázka", "Objednávka", "Způsob úhrady", "Způsob dopravy", "Penále %",
            "Dovoz/ vývoz", "Počet položek", "Způsob zaúčtování", "Stornováno", "Bankovní účet", "Kód banky",
            "Specifický symbol", "Firma", "Název firmy", "Oddělení", "Jméno", "Ulice", "PSČ", "Obec", "Stát", "IČO",
            "DIČ", "Typ ceny", "Ceny s DPH", "Poznámka", "Změněno", "Výběr", "Uhrazeno vše", "Směr platby",
            "Účtováno", "Celkem bez označení DPH", "Ukončeno", "Má dáti", "Dal", "Celkem rozpustit",
            "Způsob zaokrouhlení", "Související doklad", "Zaokrouhlení DPH", "Okamžik uskutečnění",
            "Okamžik vystavení", "Celkem odepsat", "Tvar dokladu", "Typ dodání", "S. doklad, přenos",
            "Sazba DPH zákl.", "Sazba DPH sníž.", "Datum DPH z dokladu", "SWIFT", "IBAN", "Adresa banky", "Země",
            "ZaklDPHzC", "ZaklDPHsC", "Bez DPH v cizí", "Kurz pro DPH", "DIČ vlastní firmy",
            "Úprava základu snížená sazba", "Úprava základu základní sazba", "Úprava základu s cizí",
            "Úprava základu z cizí", "Úprava DPHz cizí", "Úprava DPHs cizí", "Operace", "Celkem bez označení cizí",
            "DPH z položek", "Rozúčtovat na střediska", "Součet tabulky DPH", "Název druhu", "K úhradě",
            "Částka k úhradě", "CaOznDPHZ", "CaOznDphs", "Zbývá platit", "CaOznDPH0", "Součet základů DPH",
            "CaDluhNapocet", "CaPocetPolozek", "CaNazevDokladu", "Název způsobu účtování", "Popis stavu účtování",
            "CaNazevTypuDPH", "Orientační název firmy", "CaKurzMnTxt", "CaMenaFirmy", "CaUkonceno", "interni doklad",
            "Příznak stavu úhrad", "Uhrazeno", "Název způsobu úhrady", "Název operace", "CaPlatceDPH",
            "Klíč textu nad položky", "Klíč textu pod položky", "Klíč dlouhé poznámky", "ZakladDPHzJ", "DPHzJ",
            "ZakladDPHsJ", "DPHsJ", "BezDaneJ", "UID", "Rezervovat", "DPH zákl. v cizí", "DPH sníž. cizí",
            "ZaklDPHzCJ", "ZaklDPHsCJ", "DPHzCJ", "DPHsCJ", "BezDaneCJ", "Zaokrouhlení DPH",
             })
            l << QString::fromUtf8(n);
        return l;
    }();
    return names;
}

const QStringList &receivedLinesHeader()
{
    static const QStringList names = [] {
        QStringList l;
        for (const char *n : {
            "Řada dokladu", "Číslo dokladu", "Sklad", "Ceníková položka", "Čárový kód", "Text", "Množství",
            "Jednotka", "Počet jednotek", "Cena za jednotku", "Záloha", "Druh", "Rozpustit", "Poznámka", "Změněno",
            "Výběr", "Typ položky", "Základ DPH", "DPH", "Typ DPH", "Zpracovat DPH", "Má dáti", "Dal",
            "Odepsat ze skladu", "Stornováno", "Středisko", "Výkon", "Zakazka", "Cena/jedn. cizí", "Měna", "Kurz",
            "Kurz množství", "Základ DPH v cizí", "DPH cizí", "Sazba DPH", "Datum DPH", "Datum DPH z dokladu",
            "Kód plnění", "DPH", "Celkem", "Celkem cizí", "Pořadové číslo", "Související klíč", "Sleva %",
            "TypSazby", "ZalohaProforma", "UID", "Cena za jend. CM", "CelkemC",
             })
            l << QString::fromUtf8(n);
        return l;
    }();
    return names;
}

} // namespace stereoExport
