// Version steps of files older than 6.35.0 up to older than 6.46.0.

#include "common/modMain.h"
#include "common/modRegistry.h"
#include "data/modData_steps.h"
#include "platform/core/services.h"

using platform::Variant;

namespace modData::upgrade {

namespace {

// ---- to data versions 6.35 to 6.40 -----------------------------------------------------------

void below6_35(Run &run)
{
    if (!run.interactive())
        return;
    run.setRegistryValue(QStringLiteral("AutZaloha"), Variant(QStringLiteral("1")));
    run.setRegistryValue(QStringLiteral("AutZalohaAuto"), Variant(QStringLiteral("1")));
    run.setRegistryValue(QStringLiteral("AutZalohaPath"), Variant(modMain::gProgramFolder + QStringLiteral("AutZaloha/")));
    for (int c = 0; c <= 31; ++c)
        run.forgetSetting(QStringLiteral("frmFakturyPreVyf.flg%1").arg(c));
}

void below6_36(Run &run)
{
    run.exec(QStringLiteral("UPDATE S_Param SET KurzyCNB = true"));
    for (int n = 1; n <= 4; ++n)
        run.exec(QStringLiteral("UPDATE S_Upominky SET Pol%1 = Pol%1 + 1 WHERE Pol%1 >= 3").arg(n));
    for (const char *table : {"F_VyfA", "F_VyfAVzor"}) {
        run.exec(QStringLiteral("UPDATE %1 SET AutKopie = 'N'").arg(QLatin1String(table)));
        run.exec(QStringLiteral("UPDATE %1 SET AutKopie = 'A' WHERE Inter IN (SELECT Inter FROM F_VyfKopie)").arg(QLatin1String(table)));
    }
}

void below6_37(Run &run)
{
    run.exec(QStringLiteral("UPDATE S_CisB SET Ext1 = 'N' WHERE Ciselnik = 'formauhrady'"));
    insertSameText(run, {"OPRAVNÝ DAŇOVÝ DOKLAD č.", "Za odběratele převzal dne", "Podpis"});
}

void below6_38(Run &run)
{
    insertKind(run, QStringLiteral("druhyuctovani"), QStringLiteral("Druhy účtování"));
}

void below6_40(Run &run)
{
    auto groups = run.open(QStringLiteral("SELECT * FROM S_SkupinyRad"));
    const bool noGroups = groups && groups->EOF();
    groups.reset();
    if (noGroups) {
        const QString names[4] = {modMain::TranslateText(QStringLiteral("Vydané faktury")),
                                  modMain::TranslateText(QStringLiteral("Přijaté faktury")),
                                  modMain::TranslateText(QStringLiteral("Objednávky")),
                                  modMain::TranslateText(QStringLiteral("Zakázky"))};
        if (auto param = run.open(QStringLiteral("SELECT * FROM S_Param"))) {
            if (!param->EOF()) {
                const char *const types[4] = {"V", "P", "O", "Z"};
                const char *const rady[4] = {"JednotneRady", "JednotneRadyPFa", "JednotneRadyObj", "JednotneRadyZak"};
                const char *const kinds[4] = {"Fa", "PFa", "Obj", "Zak"};
                const char *const logos[4] = {"VF", "DF", "Obj", "Zak"};
                QStringList inserts;
                for (int i = 0; i < 4; ++i) {
                    auto v = [&](const QString &column) { return lit(param->Fields(column).Value()); };
                    inserts << QStringLiteral("INSERT INTO S_SkupinyRad (Typ, Skupina, JednotneRady, JednotnyPrefix, "
                                              "JednotneCislo, Logo, Razitko, RazitkoRozmer) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                                   .arg(lit(QString::fromLatin1(types[i])), lit(names[i]), v(QString::fromLatin1(rady[i])),
                                        v(QStringLiteral("JednotnyPrefix") + QLatin1String(kinds[i])),
                                        v(QStringLiteral("JednotneCislo") + QLatin1String(kinds[i])),
                                        v(QStringLiteral("Logo") + QLatin1String(logos[i])),
                                        v(QStringLiteral("Razitko") + QLatin1String(logos[i])),
                                        v(QStringLiteral("RazitkoRozmer") + QLatin1String(logos[i])));
                }
                param.reset();
                for (const QString &sql : inserts)
                    run.exec(sql);
            }
        }
        run.exec(QStringLiteral("UPDATE S_FaRady SET Skupina = ") + lit(names[0]));
        run.exec(QStringLiteral("UPDATE S_PFaRady SET Skupina = ") + lit(names[1]));
        run.exec(QStringLiteral("UPDATE S_ObjRady SET Skupina = ") + lit(names[2]));
        run.exec(QStringLiteral("UPDATE S_ZakRady SET Skupina = ") + lit(names[3]));
    }
    run.exec(QStringLiteral("UPDATE S_Param SET DatumKurzuVyf = 'V', DatumKurzuDof = 'V'"));
}

// ---- to data versions 6.41 to 6.46 -----------------------------------------------------------

void below6_41(Run &run)
{
    run.exec(QStringLiteral("UPDATE S_CisB SET Ext3 = Ext1 WHERE Ciselnik = 'polozkyfa'"));
    run.exec(QStringLiteral("UPDATE S_CisB SET Ext1 = '', Ext2 = '' WHERE Ciselnik = 'polozkyfa'"));
    insertKind(run, QStringLiteral("stat"), QStringLiteral("Stát organizace"));
    insertValues(run, QStringLiteral("S_CisB"), QStringLiteral("stat"),
                 {{0, QStringLiteral("Česká republika"), {}, {}, {}, {}},
                  {1, QStringLiteral("Slovenská republika"), {}, {}, {}, {}},
                  {2, QStringLiteral("Německo"), {}, {}, {}, {}},
                  {3, QStringLiteral("Rakousko"), {}, {}, {}, {}},
                  {4, QStringLiteral("Polsko"), {}, {}, {}, {}},
                  {5, QString(), {}, {}, {}, {}}});
}

void below6_42(Run &run)
{
    run.exec(QStringLiteral("UPDATE S_Param SET LogoPD = LogoVF, RazitkoPD = RazitkoVF, RazitkoRozmerPD = RazitkoRozmerVF"));
}

void below6_43(Run &run)
{
    insertKind(run, QStringLiteral("format"), QStringLiteral("Formát položek"));
    insertValues(run, QStringLiteral("S_CisB"), QStringLiteral("format"),
                 {{0, QStringLiteral("FC"), QStringLiteral("#0.00"), {}, {}, modMain::TranslateText(QStringLiteral("Formát položky Cena/MJ"))},
                  {1, QStringLiteral("FM"), QStringLiteral("#0.00"), {}, {}, modMain::TranslateText(QStringLiteral("Formát položky Množství"))}});
    if (auto rs = run.open(QStringLiteral("SELECT Hodnota FROM S_CisB WHERE Ciselnik = 'mnozstvi'"))) {
        if (!rs->EOF()) {
            const QString pattern = lit(rs->Fields(0).Value());
            rs->Close();
            run.exec(QStringLiteral("UPDATE S_CisB SET Ext1 = %1 WHERE Ciselnik = 'format' AND Hodnota = 'FM'").arg(pattern));
        }
    }
    run.exec(QStringLiteral("DELETE * FROM S_CisA WHERE Ciselnik = 'mnozstvi'"));
    run.exec(QStringLiteral("DELETE * FROM S_CisB WHERE Ciselnik = 'mnozstvi'"));
    run.exec(QStringLiteral("UPDATE F_PrijDoklad SET Smer = 'P' WHERE Smer Is Null OR Smer = ''"));
    insertSameText(run, {"VÝDAJOVÝ POKLADNÍ DOKLAD", "Přijal", "Vydal"});
}

bool slovakProgram()
{
    return modMain::TranslateText(QStringLiteral("#aktualnijazyk")) == QLatin1String("sk");
}

void below6_44(Run &run)
{
    insertSameText(run, {"Vyplaceno", "SMLOUVA O PŘEPRAVĚ", "Smlouva č.", "Termín dodání", "Celková cena bez DPH",
                         "OPRAVNÝ DAŇOVÝ DOKLAD", "Zakázka"});
    if (!run.interactive() || slovakProgram())
        return;
    if (platform::appClock().now().date().year() < 2012)
        run.notify(modMain::TranslateText(QStringLiteral("Změna sazby DPH bude automaticky nabídnuta při prvním spuštění v roce 2012")),
                   platform::vbOKOnly | platform::vbInformation, modMain::TranslateText(QStringLiteral("Nová verze")));
}

void below6_45(Run &run)
{
    run.exec(QStringLiteral("INSERT INTO S_LokalizacePrn (Zaklad, p1, p2, p3, p4) VALUES (%1, %1, '', '', '')")
                 .arg(lit(QStringLiteral("Odběratel je povinen doplnit a přiznat výši daně dle paragrafu 92 a) zákona o DPH"))));
    if (auto rs = run.open(QStringLiteral("SELECT * FROM S_CisA WHERE Ciselnik = 'kodypdp'"))) {
        const bool missing = rs->EOF();
        rs.reset();
        if (missing) {
            insertKind(run, QStringLiteral("kodypdp"), QStringLiteral("Kódy plnění podle § 92 o DPH"));
            insertValues(run, QStringLiteral("S_CisB"), QStringLiteral("kodypdp"),
                         {{0, QStringLiteral("1"), {}, {}, {}, QStringLiteral("Zlato")},
                          {1, QStringLiteral("2"), {}, {}, {}, QStringLiteral("Povolenky")},
                          {2, QStringLiteral("4"), QStringLiteral("A"), {}, {}, QStringLiteral("Stavební a mont.práce")},
                          {3, QStringLiteral("5"), {}, {}, {}, QStringLiteral("Ostatní dle § 92c")}});
        }
    }
    for (int n = 1; n <= 4; ++n)
        run.exec(QStringLiteral("UPDATE S_Upominky SET Pol%1 = Pol%1 + 1 WHERE Pol%1 >= 6").arg(n));
    if (run.interactive())
        for (int c = 0; c <= 32; ++c) {
            run.forgetSetting(QStringLiteral("frmFakturyPreVyf.flgV%1").arg(c));
            run.forgetSetting(QStringLiteral("frmFakturyPreVyf.flgP%1").arg(c));
        }
}

void below6_46(Run &run)
{
    if (run.interactive())
        run.setRegistryValue(QStringLiteral("PrehledColorA"), Variant(QStringLiteral("8355711")));
}

} // namespace

void appendSteps6_35to6_46(std::vector<Step> &out)
{
    out.push_back({6, 35, below6_35});
    out.push_back({6, 36, below6_36});
    out.push_back({6, 37, below6_37});
    out.push_back({6, 38, below6_38});
    out.push_back({6, 40, below6_40});
    out.push_back({6, 41, below6_41});
    out.push_back({6, 42, below6_42});
    out.push_back({6, 43, below6_43});
    out.push_back({6, 44, below6_44});
    out.push_back({6, 45, below6_45});
    out.push_back({6, 46, below6_46});
}

} // namespace modData::upgrade
