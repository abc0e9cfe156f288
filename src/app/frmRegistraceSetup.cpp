#include "app/frmRegistraceSetup.h"

#include "rules/modArchive.h"
#include "rules/modMain_care.h"
#include "rules/modMain_locks.h"
#include "common/mainWindowHooks.h"
#include "common/modMain.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

using namespace platform::forms;
using namespace platform::db;

namespace modMain {

namespace {

const char *const kEveryRun[] = {"delete * from f_pohlzav", "delete * from s_aktualizace", "delete * from S_Funkce",
                                 "delete * from S_PomPopis", "delete * from S_Pripony"};

const char *const kMajitelEmpty[] = {"Dic", "Ulice", "Mesto", "Psc", "PredUcet1", "Ucet1", "KodB1", "Banka1", "PredUcet2", "Ucet2",
                                     "KodB2", "Banka2", "PredUcet3", "Ucet3", "KodB3", "Banka3", "TiskPoznamka", "WwwPoznamka", "Www",
                                     "Email", "Mena", "Registrace", "Iban1", "Bic1", "Iban2", "Bic2", "Iban3", "Bic3", "Telefon", "Fax",
                                     "Stat", "EanRegion", "EanFirma", "TiskPSDph", "TiskPBDph", "TiskPenalizace", "IcDph", "Mena1",
                                     "Mena2", "Mena3", "KlientAbo1", "KlientAbo2", "KlientAbo3"};

// Tables whose rows take their numbers from S_Param.Inter.
const char *const kInterTables[] = {"F_VyfA", "F_VyfAVzor", "F_ObjA", "F_ObjAVzor", "F_PrikazA", "F_VypisA", "M_PohybA",
                                    "M_SkladA", "M_Inventura", "F_PrijDoklad", "F_Vozidla"};

QStringList list(std::initializer_list<const char *> items)
{
    QStringList l;
    for (const char *s : items)
        l << QString::fromUtf8(s);
    return l;
}

// Another live station working in the program, or "".
QString otherLiveStation()
{
    auto rs = gDatabase->OpenRecordset(QStringLiteral("select distinct stanice from s_kont"), dbOpenSnapshot);
    QStringList stations;
    for (; !rs->EOF(); rs->MoveNext()) {
        const platform::Variant v = rs->Fields(0).Value();
        if (!v.isNull() && v.toString().compare(gStation, Qt::CaseInsensitive) != 0)
            stations << v.toString();
    }
    rs->Close();
    for (const QString &s : stations)
        if (IsStationAlive(s))
            return s;
    return QString();
}

// The greatest record number that the archive file holds, 0 without one: archiving and
// restoring find a document there by that number, so a restarted counter must not give
// it to another document.
int64_t greatestArchivedInter()
{
    const QString path = ArchiveFilePath();
    if (!QFileInfo::exists(path))
        return 0;
    auto ws = Workspace::create(QStringLiteral("admin"), QString());
    auto archive = ws->OpenDatabase(path, false, true, QStringLiteral(";pwd=") + gDatabasePassword);
    int64_t greatest = 0;
    for (const TableDef &def : archive->TableDefs()) {
        const QString table = def.name;
        const bool numbered = std::any_of(std::begin(kInterTables), std::end(kInterTables),
                                          [&](const char *t) { return table.compare(QLatin1String(t), Qt::CaseInsensitive) == 0; });
        const bool hasInter = std::any_of(def.fields.begin(), def.fields.end(),
                                          [](const FieldDef &f) { return f.name.compare(QLatin1String("Inter"), Qt::CaseInsensitive) == 0; });
        if (!numbered || !hasInter)
            continue;
        auto rs = archive->OpenRecordset(QStringLiteral("select max(inter) from ") + table, dbOpenSnapshot);
        if (!rs->EOF() && !rs->Fields(0).Value().isNull())
            greatest = std::max(greatest, rs->Fields(0).Value().toInt64());
    }
    archive->Close();
    ws->Close();
    return greatest;
}

} // namespace

QStringList EraseStatements(const std::array<bool, frmRegistraceSetup::AreaCount> &t)
{
    using A = frmRegistraceSetup;
    QStringList s;
    bool any = false;
    for (bool b : t)
        any = any || b;
    if (!any)
        return s;
    for (const char *e : kEveryRun)
        s << QString::fromLatin1(e);
    // Only the lock rows of stations no longer running go; this station keeps its own.
    s << QStringLiteral("delete * from S_Kont where stanice<>") + ToSqlLiteral(platform::Variant(gStation))
      << QStringLiteral("delete * from S_KontInter where stanice<>") + ToSqlLiteral(platform::Variant(gStation));
    if (t[A::Firmy])
        s << list({"delete * from f_organ"});
    for (int side : {0, 1}) {
        if (!t[side == 0 ? A::Zakazky : A::Objednavky])
            continue;
        const QString n = QString::number(side);
        s << QStringLiteral("delete * from f_objb where inter in (select inter from f_obja where strana=") + n + QLatin1Char(')')
          << QStringLiteral("delete * from f_obja where strana=") + n
          << QStringLiteral("delete * from f_objbvzor where inter in (select inter from f_objavzor where strana=") + n + QLatin1Char(')')
          << QStringLiteral("delete * from f_objavzor where strana=") + n
          << (side == 0 ? QStringLiteral("delete * from S_ZakRady") : QStringLiteral("delete * from S_ObjRady"))
          << (side == 0 ? QStringLiteral("update s_param set CislovatZak=0") : QStringLiteral("update s_param set CislovatObj=0"));
    }
    for (const char *dir : {"V", "P"}) {
        const bool issued = QLatin1String(dir) == QLatin1String("V");
        if (!t[issued ? A::Vyfa : A::Dofa])
            continue;
        const QString d = QStringLiteral("'") + QLatin1String(dir) + QLatin1Char('\'');
        const QString ofArea = QStringLiteral(" where inter in (select inter from f_vyfa where smer=") + d + QLatin1Char(')');
        // Payments and copy schedules go with their own invoices only, before the heads.
        s << QStringLiteral("delete * from f_vyfplatby") + ofArea << QStringLiteral("delete * from f_vyfkopie") + ofArea
          << QStringLiteral("delete * from f_vyfb") + ofArea << QStringLiteral("delete * from f_vyfa where smer=") + d
          << QStringLiteral("delete * from f_vyfbvzor where inter in (select inter from f_vyfavzor where smer=") + d + QLatin1Char(')')
          << QStringLiteral("delete * from f_vyfavzor where smer=") + d
          << QStringLiteral("delete * from f_prijdoklad where smer=") + (issued ? QStringLiteral("'P'") : QStringLiteral("'V'"))
          << (issued ? QStringLiteral("delete * from S_FaRady") : QStringLiteral("delete * from S_PFaRady"))
          << (issued ? QStringLiteral("update s_param set CislovatFa=0") : QStringLiteral("update s_param set CislovatPFa=0"));
    }
    if (t[A::Vyfa] && t[A::Dofa] && t[A::Objednavky] && t[A::Zakazky])
        s << list({"delete * from F_Kurzy", "delete * from S_SkupinyRad", "delete * from S_Vazby"});
    if (t[A::Prikazy])
        s << list({"delete * from f_prikaza", "delete * from f_prikazb"});
    if (t[A::Vypisy])
        s << list({"delete * from f_vypisa", "delete * from f_vypisb"});
    if (t[A::KnihaJizd])
        s << list({"delete * from f_knihajizd", "delete * from f_vozidla", "delete * from f_definicecest"});
    if (t[A::Cenik])
        s << list({"delete * from F_Polozky", "delete * from M_Cenik"});
    if (t[A::Sklady])
        s << list({"delete * from M_Inventura", "delete * from M_PohybA", "delete * from M_PohybB", "delete * from M_PohybC",
                   "delete * from M_SkladA", "delete * from M_SkladB"});
    if (t[A::Majitel]) {
        QStringList sets;
        for (const char *c : kMajitelEmpty)
            sets << QString::fromLatin1(c) + QStringLiteral("=''");
        sets << QStringLiteral("Dph=1") << QStringLiteral("Kurz=1") << QStringLiteral("PoznPlusUzivatel=0") << QStringLiteral("PDP=0");
        for (int language = 1; language <= 4; ++language)
            s << QStringLiteral("update F_Majitel%1 set ").arg(language) + sets.join(QStringLiteral(", "));
        s << QStringLiteral("delete * from f_majitelucty");
    }
    if (t[A::Upominky])
        s << list({"delete * from s_upominky", "delete * from s_definicetextu"});
    if (t[A::Uzivatele])
        s << list({"delete * from s_users", "delete * from s_prist"});
    return s;
}

bool EraseDataAreas(const std::array<bool, frmRegistraceSetup::AreaCount> &ticked)
{
    const QStringList statements = EraseStatements(ticked);
    if (statements.isEmpty())
        return true;
    const QString title = QStringLiteral("Výmaz dat programu");
    Database &db = *gDatabase;
    Workspace &ws = db.workspace();
    try {
        const QString other = otherLiveStation();
        if (!other.isEmpty()) {
            platform::messages().msgBox(TranslateText(QStringLiteral("Výmaz dat nelze provést, v programu pracuje jiná stanice:")) +
                                            QLatin1Char(' ') + other,
                                        platform::vbExclamation, title);
            return false;
        }
        const int64_t archived = greatestArchivedInter();
        ws.BeginTrans();
        try {
            for (const QString &sql : statements)
                db.Execute(sql, dbFailOnError);
            long rows = 0;
            for (const char *table : kInterTables)
                if (db.tableExists(QString::fromLatin1(table)))
                    rows += db.OpenRecordset(QStringLiteral("select * from ") + QString::fromLatin1(table), dbOpenSnapshot)->EOF() ? 0 : 1;
            if (rows == 0)
                db.Execute(QStringLiteral("Update s_param set inter=") + QString::number(archived + 1), dbFailOnError);
            ws.CommitTrans();
        } catch (...) {
            ws.Rollback();
            throw;
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(TranslateText(QStringLiteral("Výmaz dat nebyl proveden.")) + QStringLiteral("\r\n") + e.description(),
                                    platform::vbCritical, title);
        return false;
    }
    // The numbering from series went off with the series: the menus follow at once.
    using A = frmRegistraceSetup;
    gSeriesNumbering[0] = gSeriesNumbering[0] && !ticked[A::Vyfa];
    gSeriesNumbering[1] = gSeriesNumbering[1] && !ticked[A::Dofa];
    gSeriesNumberingJobs = gSeriesNumberingJobs && !ticked[A::Zakazky];
    gSeriesNumberingOrders = gSeriesNumberingOrders && !ticked[A::Objednavky];
    if (MainWindowHooks *w = mainWindowHooks())
        w->buildSeriesMenus();
    return true;
}

} // namespace modMain

frmRegistraceSetup::frmRegistraceSetup()
    : Form(QStringLiteral("frmRegistraceSetup")), txtNadpis(*this, QStringLiteral("txtNadpis")), txtPopis(*this, QStringLiteral("txtPopis")),
      chkFirmy(*this, QStringLiteral("chkFirmy")), chkZakazky(*this, QStringLiteral("chkZakazky")),
      chkObjednavky(*this, QStringLiteral("chkObjednavky")), chkVyfa(*this, QStringLiteral("chkVyfa")), chkDofa(*this, QStringLiteral("chkDofa")),
      chkPrikazy(*this, QStringLiteral("chkPrikazy")), chkVypisy(*this, QStringLiteral("chkVypisy")),
      chkKnihaJizd(*this, QStringLiteral("chkKnihaJizd")), chkCenik(*this, QStringLiteral("chkCenik")), chkSklady(*this, QStringLiteral("chkSklady")),
      chkMajitel(*this, QStringLiteral("chkMajitel")), chkUpominky(*this, QStringLiteral("chkUpominky")),
      chkUzivatele(*this, QStringLiteral("chkUzivatele")), chkAll(*this, QStringLiteral("chkAll")), cmdGo(*this, QStringLiteral("cmdGo")),
      cmdSkip(*this, QStringLiteral("cmdSkip"))
{
    setFixedBorder(true);
    setMdiChild(false);
    setClientSize(6600, 6600);
    Move((screenWidthTwips() - Width()) / 2, (screenHeightTwips() - Height()) / 2);

    txtNadpis.Move(120, 120, 6360, 315);
    txtNadpis.setLocked(true);
    txtPopis.setMultiLine(true);
    txtPopis.setLocked(true);
    txtPopis.Move(120, 480, 6360, 1000);
    txtPopis.setText(QStringLiteral("Nyní můžete smazat navedená data z jednotlivých funkcí systému. \r\nÚdaje které mají být smazány označte.\r\n\r\n"
                                    "Pokračujte stisknutím tlačítka.\r\n"));
    const char *captions[AreaCount] = {"Vymazat stávající data firem", "Vymazat stávající data zakázek",
                                       "Vymazat stávající data objednávek", "Vymazat stávající data vydaných faktur",
                                       "Vymazat stávající data přijatých faktur", "Vymazat stávající data příkazů k úhradě",
                                       "Vymazat stávající data bankovních výpisů", "Vymazat stávající data knihy jízd",
                                       "Vymazat stávající data ceníku definovaných položek", "Vymazat stávající data skladu",
                                       "Vymazat údaje majitele", "Vymazat nastavení upomínek a textů", "Vymazat uživatele a přístupy"};
    for (int i = 0; i < AreaCount; ++i) {
        area(i).setCaption(QString::fromUtf8(captions[i]));
        area(i).Move(240, 1600 + i * 300, 6000, 255);
    }
    chkAll.setCaption(QStringLiteral("Vymazat vše"));
    chkAll.Move(240, 1600 + AreaCount * 300 + 60, 6000, 255);
    cmdGo.setCaption(QStringLiteral("Pokračuj"));
    cmdGo.Move(3600, 6060, 1350, 375);
    cmdSkip.setCaption(QStringLiteral("Přeskočit"));
    cmdSkip.Move(5100, 6060, 1350, 375);

    chkAll.Click = [this] { chkAll_Click(); };
    cmdGo.Click = [this] { cmdGo_Click(); };
    cmdSkip.Click = [this] { cmdSkip_Click(); };
}

CheckBox &frmRegistraceSetup::area(int i)
{
    CheckBox *boxes[AreaCount] = {&chkFirmy, &chkZakazky, &chkObjednavky, &chkVyfa, &chkDofa, &chkPrikazy, &chkVypisy,
                                  &chkKnihaJizd, &chkCenik, &chkSklady, &chkMajitel, &chkUpominky, &chkUzivatele};
    return *boxes[i];
}

void frmRegistraceSetup::Form_Load() { modMain::TranslateForm(*this, 0); }

void frmRegistraceSetup::chkAll_Click()
{
    for (int i = 0; i < AreaCount; ++i)
        area(i).setValue(chkAll.Value());
}

void frmRegistraceSetup::cmdGo_Click()
{
    std::array<bool, AreaCount> ticked{};
    bool any = false;
    for (int i = 0; i < AreaCount; ++i)
        any = (ticked[size_t(i)] = area(i).Value() == vbChecked) || any;
    if (any) {
        if (platform::messages().msgBox(QStringLiteral("Opravdu vymazat data programu? Jedná se o nenávratný proces!"),
                                        platform::vbExclamation | platform::vbYesNo, QStringLiteral("Výmaz dat programu")) != platform::vbYes)
            return;
        if (!modMain::EraseDataAreas(ticked))
            return;
    }
    Unload();
}

void frmRegistraceSetup::cmdSkip_Click() { Unload(); }
