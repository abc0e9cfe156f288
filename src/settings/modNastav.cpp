#include "settings/modNastav.h"
#include "settings/modMajitel.h"

#include "common/mainWindowHooks.h"
#include "rules/modMain_care.h"
#include "rules/modMain_locks.h"
#include "common/modMain.h"
#include "common/modRegistry.h"
#include "rules/stockKeeping.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "rules/workTables.h"

#include <cmath>
#include <memory>

using platform::Variant;
using platform::db::Database;
using platform::db::Recordset;
using platform::db::Workspace;
using platform::db::dbFailOnError;
using platform::db::dbOpenSnapshot;

namespace modNastav {

namespace {

QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }
QString lit(bool b) { return modMain::ToSqlLiteral(Variant(b)); }
QString lit(qint32 n) { return QString::number(n); }

// The one row of a table, or nothing when it has none: every column then reads Null.
class Row {
public:
    Row(Database &db, const QString &sql) : rs_(db.OpenRecordset(sql, dbOpenSnapshot)) {}
    Variant operator[](const char *column) const
    {
        return rs_->EOF() ? Variant::null() : rs_->Fields(QString::fromLatin1(column)).Value();
    }
    bool bit(const char *column) const
    {
        const Variant v = (*this)[column];
        return !v.isNull() && v.toBool();
    }
    QString text(const char *column) const
    {
        const Variant v = (*this)[column];
        return v.isNull() ? QString() : v.toString();
    }
    bool has(const char *column) const
    {
        for (int i = 0; i < rs_->fieldCount(); ++i)
            if (rs_->Fields(i).Name().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    qint32 number(const char *column) const
    {
        const Variant v = (*this)[column];
        return v.isNull() ? 0 : qint32(v.toInt64());
    }

private:
    std::unique_ptr<Recordset> rs_;
};

QString userValue(const char *key, const char *fallback)
{
    return modMain::GetSettingValue(QString::fromLatin1(key), QString::fromLatin1(fallback), true);
}

QString registryValue(const char *name, const QString &fallback) { return modRegistry::GetRegistryText(QString::fromLatin1(name), fallback); }

bool flag(const QString &text) { return modMain::LeadingNumber(text) != 0; }
QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

quint32 colorValue(const char *name, quint32 fallback)
{
    Variant v{QString()};
    if (!modRegistry::GetRegistryValue(QString::fromLatin1(name), v))
        return fallback;
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok && n >= 0 && n <= 0xFFFFFF ? quint32(n) : fallback;
}

LogoStampSet logoSet(const Row &row, const char *logo, const char *stamp, const char *size)
{
    return {row.text(logo), row.text(stamp), row.number(size)};
}

QString listEntry(const QStringList &list, const QString &value)
{
    for (const QString &entry : list)
        if (entry.compare(value, Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}

// The decimal value of a counter field: blanks removed, a comma read as a point.
qint32 counterValue(QString text)
{
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x00A0));
    return qint32(std::nearbyint(DecimalValue(text)));
}

bool counterEdited(const QString &loaded, const QString &now)
{
    if (loaded.trimmed().isEmpty() && now.trimmed().isEmpty())
        return false;
    return loaded.trimmed().isEmpty() != now.trimmed().isEmpty() || counterValue(loaded) != counterValue(now);
}

using CounterKey = std::pair<QString, QString>;

// The counters of a series table or its copy by name; the groups' by (Typ, Skupina).
std::map<CounterKey, qint32> counterMap(Database &db, const QString &table, bool groups)
{
    std::map<CounterKey, qint32> out;
    auto rs = db.OpenRecordset(groups ? QStringLiteral("select Typ, Skupina, JednotneCislo from ") + table
                                      : QStringLiteral("select NazevRady, Cislo from ") + table,
                               dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext()) {
        const Variant n = rs->Fields(groups ? 2 : 1).Value();
        const qint32 value = n.isNull() ? 0 : qint32(n.toInt64());
        if (groups)
            out[{rs->Fields(0).Value().toString(), rs->Fields(1).Value().toString()}] = value;
        else
            out[{QString(), rs->Fields(0).Value().toString()}] = value;
    }
    return out;
}

// Replaces one table by its copy; a counter the user left as it was loaded takes the
// value stored now, which other stations may have raised meanwhile.
void copyBack(Database &db, int index, const LoadedCounters &counters)
{
    const SeriesTable &t = kSeriesTables[size_t(index)];
    const QString table = QString::fromLatin1(t.table);
    const bool groups = index == 0;
    const auto stored = counterMap(db, table, groups);
    const auto edited = counterMap(db, CopyName(t), groups);
    db.Execute(QStringLiteral("Delete * from ") + table, dbFailOnError);
    db.Execute(QStringLiteral("Insert into ") + table + QStringLiteral(" select * from ") + CopyName(t), dbFailOnError);
    for (const auto &[key, value] : edited) {
        const LoadedCounter *loaded = nullptr;
        if (groups) {
            const auto it = counters.groups.find(key);
            if (it != counters.groups.end())
                loaded = &it->second;
        } else {
            const auto &names = counters.series[size_t(index)];
            const auto it = names.find(key.second);
            if (it != names.end())
                loaded = &it->second;
        }
        if (!loaded || loaded->value != value)
            continue;
        const auto now = stored.find(groups ? CounterKey{key.first, loaded->storedName} : CounterKey{QString(), loaded->storedName});
        if (now == stored.end() || now->second == value)
            continue;
        if (groups)
            db.Execute(QStringLiteral("Update S_SkupinyRad set JednotneCislo=") + lit(now->second) +
                           QStringLiteral(" where Typ=") + lit(key.first) + QStringLiteral(" and Skupina=") + lit(key.second),
                       dbFailOnError);
        else
            db.Execute(QStringLiteral("Update ") + table + QStringLiteral(" set Cislo=") + lit(now->second) +
                           QStringLiteral(" where NazevRady=") + lit(key.second),
                       dbFailOnError);
    }
}

} // namespace

// ---- readings of the fields ---------------------------------------------------------------

QString LeadingNumberText(const QString &text) { return modMain::DisplayNumberText(modMain::LeadingNumber(text)); }

double DecimalValue(const QString &text)
{
    QString t = text;
    return modMain::ParseDecimal(t);
}

QString DecimalNumberText(const QString &text) { return modMain::DisplayNumberText(DecimalValue(text)); }

QString StoredDecimalText(const QString &text)
{
    QString s = DecimalNumberText(text);
    s.replace(platform::regional().decimalSeparator(), QLatin1Char('.'));
    return s;
}

QString StampSizeFieldText(const QString &text)
{
    const double v = std::fabs(DecimalValue(text));
    return v > kMaxStampSize ? QString::number(kMaxStampSize) : modMain::DisplayNumberText(v);
}

qint32 StampSizeOf(const QString &text, bool height)
{
    const double v = std::fabs(DecimalValue(text));
    const qint32 size = qint32(std::nearbyint(std::min(v, 1e9)));
    return height ? -size : size;
}

QString CorrectedBackupPath(const QString &text)
{
    if (text.trimmed().size() < 2)
        return QString();
    return text.endsWith(QLatin1Char('/')) ? text : text + QLatin1Char('/');
}

QString DayFlagsText(const std::array<bool, 7> &days)
{
    QString s;
    for (bool d : days)
        s += flagText(d);
    return s;
}

std::array<bool, 7> DayFlagsOf(const QString &text)
{
    std::array<bool, 7> days{};
    for (int k = 0; k < 7 && k < text.size(); ++k)
        days[size_t(k)] = flag(text.mid(k, 1));
    return days;
}

QStringList HalfHourTimes()
{
    QStringList out;
    for (int h = 0; h < 24; ++h) {
        const QString hh = QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        out << hh + QStringLiteral(":00") << hh + QStringLiteral(":30");
    }
    return out;
}

// ---- the working copies -------------------------------------------------------------------

QString CopyName(const SeriesTable &t) { return QString::fromLatin1(t.copy) + modMain::gTempSuffix; }

void DropWorkingCopies(Database &db)
{
    for (const SeriesTable &t : kSeriesTables)
        settingswork::DropQuietly(db, CopyName(t));
}

void CreateWorkingCopies(Database &db)
{
    DropWorkingCopies(db);
    for (const SeriesTable &t : kSeriesTables)
        db.Execute(QStringLiteral("select * into ") + CopyName(t) + QStringLiteral(" from ") + QString::fromLatin1(t.table),
                   dbFailOnError);
}

LoadedCounters ReadCounters(Database &db)
{
    LoadedCounters c;
    for (const auto &[key, value] : counterMap(db, CopyName(kSeriesTables[0]), true))
        c.groups[key] = {key.second, value};
    for (int i = 1; i < int(kSeriesTables.size()); ++i)
        for (const auto &[key, value] : counterMap(db, CopyName(kSeriesTables[size_t(i)]), false))
            c.series[size_t(i)][key.second] = {key.second, value};
    return c;
}

void LoadedCounters::renameSeries(int table, const std::vector<std::pair<QString, QString>> &renames)
{
    auto &names = series.at(size_t(table));
    std::vector<std::pair<QString, LoadedCounter>> moved;
    for (const auto &[from, to] : renames) {
        const auto it = names.find(from);
        if (it != names.end())
            moved.push_back({to, it->second});
    }
    for (const auto &[from, to] : renames)
        names.erase(from);
    for (const auto &[to, counter] : moved)
        names[to] = counter;
}

void LoadedCounters::renameGroup(const QString &typ, const QString &from, const QString &to)
{
    const auto it = groups.find({typ, from});
    if (it == groups.end())
        return;
    const LoadedCounter counter = it->second;
    groups.erase(it);
    groups[{typ, to}] = counter;
}

std::array<QStringList, 4> ReadGroupNames(Database &db)
{
    std::array<QStringList, 4> out;
    auto rs = db.OpenRecordset(QStringLiteral("select * from ") + CopyName(kSeriesTables[0]) +
                                   QStringLiteral(" order by typ, skupina"),
                               dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext()) {
        const QString typ = rs->Fields(QStringLiteral("typ")).Value().toString();
        for (size_t k = 0; k < kGroupKinds.size(); ++k)
            if (typ == QLatin1String(kGroupKinds[k]))
                out[k] << rs->Fields(QStringLiteral("SKUPINA")).Value().toString();
    }
    return out;
}

// ---- loading ------------------------------------------------------------------------------

SettingsForm LoadSettings(Database &db)
{
    SettingsForm f;
    {
        auto rs = db.OpenRecordset(QStringLiteral("select * from S_CisB where ciselnik='mena' order by tridit"), dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext())
            f.currencies << rs->Fields(QStringLiteral("hodnota")).Value().toString();
        if (f.currencies.isEmpty())
            f.currencies << modMain::gHomeCurrency;
    }
    {
        const Row firm(db, QStringLiteral("select * from F_Majitel") + modMain::gDocLanguage);
        f.pdpEnabled = modMain::gVatPayer;
        f.chkPDP = f.pdpEnabled && firm.bit("PDP");
    }
    const Row p(db, QStringLiteral("select * from S_param"));
    f.domMena = listEntry(f.currencies, p.text("dommena").trimmed());
    f.chkKopie = p.bit("podporakopii");
    f.chkEvidenceSkladu = p.bit("evidenceskladu");
    f.chkHVObjZak = p.bit("hvobjzak");
    f.chkAltOrderLayout = p.has("AltOrderLayout") && p.bit("AltOrderLayout");
    f.chkOddelTisice = p.bit("oddeltisice");
    f.chkKurzyCNB = p.bit("KurzyCNB");
    f.optCenikvcDPH = p.bit("CenikDPH");

    f.chkPDsDPH = flag(userValue("PDsDPH", "0"));
    f.chkVDsDPH = flag(userValue("VDsDPH", "0"));
    f.chkMouseWheel = flag(userValue("MouseWheel", "0"));
    f.chkBarevnePrehledy = flag(userValue("BarevnePrehledy", "0"));

    static const char *const colorNames[4] = {"PrehledColorS", "PrehledColor10", "PrehledColorA", "PrehledColorB"};
    for (size_t i = 0; i < 4; ++i)
        f.colors[i] = colorValue(colorNames[i], kDefaultColors[i]);

    f.txtSplatnost = LeadingNumberText(userValue("Splatnost", "14"));
    const QString feeder = userValue("PodavacObalky", "0");
    const double feederIndex = modMain::LeadingNumber(feeder);
    f.optObalka = feederIndex == 0 || feederIndex == 1 || feederIndex == 2 ? int(feederIndex) : -1;
    f.txtObalkaXM = DecimalNumberText(userValue("ObalkaXM", "0"));
    f.txtObalkaYM = DecimalNumberText(userValue("ObalkaYM", "0"));
    f.txtObalkaXF = DecimalNumberText(userValue("ObalkaXF", "0"));
    f.txtObalkaYF = DecimalNumberText(userValue("ObalkaYF", "0"));
    f.txtTiskXoffset = DecimalNumberText(userValue("TiskXoffset", "0"));

    const QString vyf = p.text("datumkurzuvyf");
    f.datumKurzuVyf = vyf == QLatin1String("U") ? vyf : QStringLiteral("V");
    const QString dof = p.text("datumkurzudof");
    f.datumKurzuDof = dof == QLatin1String("U") || dof == QLatin1String("P") ? dof : QStringLiteral("V");

    f.chkFa = p.bit("cislovatfa");
    f.chkPFa = p.bit("cislovatpfa");
    f.chkObj = p.bit("cislovatobj");
    f.chkZak = p.bit("cislovatzak");
    f.chkPD = p.bit("cislovatpd");
    f.chkVD = p.bit("cislovatvd");
    f.optFaOcislujeSave = p.bit("FaOcislujeSave");
    f.optPFaOcislujeSave = p.bit("PFaOcislujeSave");
    f.optObjOcislujeSave = p.bit("ObjOcislujeSave");
    f.optZakOcislujeSave = p.bit("ZakOcislujeSave");
    if (f.chkPD)
        f.txtPD = p.text("PrijDoklad");
    if (f.chkVD)
        f.txtVD = p.text("VydDoklad");

    f.chkZaloha = flag(registryValue("AutZaloha", QStringLiteral("1")));
    f.chkZalohaArchiv = flag(registryValue("AutZalohaArchiv", QStringLiteral("1")));
    const QString backupType = registryValue("AutZalohaTyp", QStringLiteral("A"));
    f.zalohaTyp = backupType == QLatin1String("C") || backupType == QLatin1String("A") ? backupType : QStringLiteral("D");
    const QStringList times = HalfHourTimes();
    f.cmbAutZalohaCas = listEntry(times, registryValue("AutZalohaCas", QStringLiteral("02:00")));
    f.zalohaDny = DayFlagsOf(registryValue("AutZalohaDen", QStringLiteral("1111100")));
    f.txtZaloha = registryValue("AutZalohaPath", modMain::gProgramFolder + QStringLiteral("AutZaloha/"));

    f.chkAutUdrzba = flag(registryValue("AutUdrzba", QStringLiteral("0")));
    const QString maintenanceType = registryValue("AutUdrzbaTyp", QString());
    if (maintenanceType == QLatin1String("O") || maintenanceType == QLatin1String("U")) {
        f.udrzbaTyp = maintenanceType;
    } else {
        f.chkAutUdrzba = false;
    }
    f.cmbAutUdrzbaCas = listEntry(times, registryValue("AutUdrzbaCas", QStringLiteral("01:00")));
    f.udrzbaDny = DayFlagsOf(registryValue("AutUdrzbaDen", QStringLiteral("1000000")));

    f.chkArchivace = flag(registryValue("Archivace", QStringLiteral("0")));
    const QString archiveType = registryValue("ArchivaceTyp", QStringLiteral("D"));
    f.archivaceTyp = archiveType == QLatin1String("U") || archiveType == QLatin1String("A") ? archiveType : QStringLiteral("D");
    f.txtArchivacePlatnost = LeadingNumberText(registryValue("ArchivacePlatnost", QStringLiteral("13")));

    f.chkPlatebniMoralka = flag(registryValue("PlatMoralka", QStringLiteral("1")));
    f.txtPlatebniMoralka = registryValue("PlatMoralkaDny", QStringLiteral("10"));

    f.LogoSetPD = logoSet(p, "LogoPD", "RazitkoPD", "RazitkoRozmerPD");
    f.txtLang = registryValue("AppLang", QString());
    f.LogoSetCommon = logoSet(p, "Logo", "Razitko", "RazitkoRozmer");
    f.chkJednotneUdaje = p.bit("JednotneLogo");

    // Receiving on an invoice needs issuing on it: a stored receipt without the issue
    // loads clear.
    f.chkVydej = p.bit("vydejfa");
    f.chkPrijem = p.bit("prijemfa") && f.chkVydej;
    f.chkDovydani = p.bit("dovydani");

    f.startUp = modMain::gStartupView;
    return f;
}

bool ReadAltOrderLayout(Database &db)
{
    // The one column, not the wide row; a file without it has the switch off.
    Variant on;
    try {
        if (!modMain::ReadParamField(db, QStringLiteral("AltOrderLayout"), on))
            return false;
    } catch (const platform::VbError &e) {
        if (e.number() != platform::db::jeterr::ItemNotFound)
            throw;
        return false;
    }
    return !on.isNull() && on.toBool();
}

// ---- saving -------------------------------------------------------------------------------

void WriteDataFile(Database &db, const SettingsForm &now, const SettingsForm &loaded, const LoadedCounters &counters)
{
    auto run = [&db](const QString &sql) { db.Execute(sql, dbFailOnError); };
    // A counter the user did not touch stays as other stations have raised it.
    if (now.chkPD && counterEdited(loaded.txtPD, now.txtPD))
        run(QStringLiteral("Update S_Param set PrijDoklad=") + lit(counterValue(now.txtPD)));
    if (now.chkVD && counterEdited(loaded.txtVD, now.txtVD))
        run(QStringLiteral("Update S_Param set VydDoklad=") + lit(counterValue(now.txtVD)));

    QStringList set = {
        QStringLiteral("Sklad=''"),
        QStringLiteral("PodporaKopii=") + lit(now.chkKopie),
        QStringLiteral("CislovatObj=") + lit(now.chkObj),
        QStringLiteral("CislovatFa=") + lit(now.chkFa),
        QStringLiteral("PrijemFa=") + lit(now.chkPrijem),
        QStringLiteral("VydejFa=") + lit(now.chkVydej),
        QStringLiteral("Dovydani=") + lit(now.chkDovydani),
        QStringLiteral("StartUp=") + lit(now.startUp),
        QStringLiteral("FormatCen='0'"),
    };
    const int language = int(modMain::LeadingNumber(modMain::gDocLanguage));
    if (language >= 1 && language <= 4)
        set << QStringLiteral("FaOznDod%1=''").arg(language);
    set << QStringLiteral("BarW=0") << QStringLiteral("BarH=0") << QStringLiteral("BarItem1=0") << QStringLiteral("BarItem2=0")
        << QStringLiteral("BarPopis1=false") << QStringLiteral("BarPopis2=false");
    // With no home currency chosen the stored one stays.
    if (!now.domMena.isEmpty())
        set << QStringLiteral("DomMena=") + lit(now.domMena);
    set << QStringLiteral("ObjServer=''") << QStringLiteral("CislovatPD=") + lit(now.chkPD)
        << QStringLiteral("CislovatZak=") + lit(now.chkZak) << QStringLiteral("CislovatPFa=") + lit(now.chkPFa)
        << QStringLiteral("KurzyCNB=") + lit(now.chkKurzyCNB) << QStringLiteral("CislovatVD=") + lit(now.chkVD)
        << QStringLiteral("OddelTisice=") + lit(now.chkOddelTisice)
        << QStringLiteral("EvidenceSkladu=") + lit(now.chkEvidenceSkladu)
        << QStringLiteral("FaOcislujeSave=") + lit(now.optFaOcislujeSave)
        << QStringLiteral("PFaOcislujeSave=") + lit(now.optPFaOcislujeSave)
        << QStringLiteral("ObjOcislujeSave=") + lit(now.optObjOcislujeSave)
        << QStringLiteral("ZakOcislujeSave=") + lit(now.optZakOcislujeSave)
        << QStringLiteral("CenikDPH=") + lit(now.optCenikvcDPH) << QStringLiteral("HVObjZak=") + lit(now.chkHVObjZak);
    // A file from before the order layout switch gets its column here.
    if (!Row(db, QStringLiteral("select * from S_param")).has("AltOrderLayout"))
        run(QStringLiteral("Alter Table S_Param Add Column AltOrderLayout Bit"));
    set << QStringLiteral("AltOrderLayout=") + lit(now.chkAltOrderLayout);
    run(QStringLiteral("Update S_Param set ") + set.join(QStringLiteral(", ")));

    // The print engine and the main window's stamp menus read the older switches: they
    // follow the common-logo boxes of the groups shown.
    run(QStringLiteral("Update S_Param set JednotneLogo=") + lit(now.chkJednotneUdaje) + QStringLiteral(", JednotneRady=") +
        lit(now.chkJednotneRady) + QStringLiteral(", JednotneRadyPFa=") + lit(now.chkJednotneRadyPFa) +
        QStringLiteral(", JednotneRadyObj=") + lit(now.chkJednotneRadyObj) + QStringLiteral(", JednotneRadyZak=") +
        lit(now.chkJednotneRadyZak));

    const std::pair<const LogoStampSet *, const char *> logos[] = {
        {&now.LogoSetCommon, ""}, {&now.LogoSetVyf, "VF"}, {&now.LogoSetDof, "DF"},
        {&now.LogoSetObj, "Obj"}, {&now.LogoSetZak, "Zak"}, {&now.LogoSetPD, "PD"},
    };
    QStringList logoColumns;
    for (const auto &[set, suffix] : logos) {
        const QString sfx = QString::fromLatin1(suffix);
        logoColumns << QStringLiteral("Logo") + sfx + QLatin1Char('=') + lit(set->LogoFile)
                    << QStringLiteral("Razitko") + sfx + QLatin1Char('=') + lit(set->StampFile)
                    << QStringLiteral("RazitkoRozmer") + sfx + QLatin1Char('=') + lit(set->StampSize);
    }
    run(QStringLiteral("Update S_Param set ") + logoColumns.join(QStringLiteral(", ")));

    run(QStringLiteral("Update S_Param set DatumKurzuVyf=") + lit(now.datumKurzuVyf) + QStringLiteral(", DatumKurzuDof=") +
        lit(now.datumKurzuDof));

    for (int i = 0; i < int(kSeriesTables.size()); ++i)
        copyBack(db, i, counters);

    if (language >= 1 && language <= 4)
        run(QStringLiteral("Update F_Majitel%1 set PDP=").arg(language) + lit(now.chkPDP));
}

void WriteUserSettings(const SettingsForm &now)
{
    using modMain::SaveSettingValue;
    SaveSettingValue(QStringLiteral("Splatnost"), now.txtSplatnost);
    if (now.optObalka >= 0)
        SaveSettingValue(QStringLiteral("PodavacObalky"), QString::number(now.optObalka));
    SaveSettingValue(QStringLiteral("ObalkaXM"), StoredDecimalText(now.txtObalkaXM));
    SaveSettingValue(QStringLiteral("ObalkaYM"), StoredDecimalText(now.txtObalkaYM));
    SaveSettingValue(QStringLiteral("ObalkaXF"), StoredDecimalText(now.txtObalkaXF));
    SaveSettingValue(QStringLiteral("ObalkaYF"), StoredDecimalText(now.txtObalkaYF));
    SaveSettingValue(QStringLiteral("TiskXoffset"), StoredDecimalText(now.txtTiskXoffset));
    SaveSettingValue(QStringLiteral("PDsDPH"), flagText(now.chkPDsDPH));
    SaveSettingValue(QStringLiteral("VDsDPH"), flagText(now.chkVDsDPH));
    SaveSettingValue(QStringLiteral("MouseWheel"), flagText(now.chkMouseWheel));
    SaveSettingValue(QStringLiteral("BarevnePrehledy"), flagText(now.chkBarevnePrehledy));
}

void WriteRegistryValues(const SettingsForm &now)
{
    auto set = [](const char *name, const QString &value) {
        modRegistry::SetRegistryValue(QString::fromLatin1(name), Variant(value));
    };
    set("PrehledColorS", QString::number(now.colors[0]));
    set("PrehledColor10", QString::number(now.colors[1]));
    set("PrehledColorA", QString::number(now.colors[2]));
    set("PrehledColorB", QString::number(now.colors[3]));
    set("AppLang", now.txtLang);
    set("AutZaloha", flagText(now.chkZaloha));
    set("AutZalohaArchiv", flagText(now.chkZalohaArchiv));
    set("AutZalohaTyp", now.zalohaTyp == QLatin1String("C") || now.zalohaTyp == QLatin1String("A") ? now.zalohaTyp
                                                                                                   : QStringLiteral("D"));
    set("AutZalohaDen", DayFlagsText(now.zalohaDny));
    set("AutZalohaCas", now.cmbAutZalohaCas);
    set("AutZalohaPath", now.txtZaloha);
    modMain::gBackupSchedule = DayFlagsText(now.zalohaDny) + now.cmbAutZalohaCas;
    set("AutUdrzba", flagText(now.chkAutUdrzba));
    set("AutUdrzbaTyp", now.udrzbaTyp == QLatin1String("O") || now.udrzbaTyp == QLatin1String("U") ? now.udrzbaTyp : QString());
    set("AutUdrzbaDen", DayFlagsText(now.udrzbaDny));
    set("AutUdrzbaCas", now.cmbAutUdrzbaCas);
    modMain::gMaintenanceSchedule = DayFlagsText(now.udrzbaDny) + now.cmbAutUdrzbaCas;
    set("Archivace", flagText(now.chkArchivace));
    set("ArchivaceTyp", now.archivaceTyp == QLatin1String("U") || now.archivaceTyp == QLatin1String("A") ? now.archivaceTyp
                                                                                                        : QStringLiteral("D"));
    set("ArchivacePlatnost", now.txtArchivacePlatnost);
    set("PlatMoralka", flagText(now.chkPlatebniMoralka));
    set("PlatMoralkaDny", now.txtPlatebniMoralka);
}

void RefreshGlobals(const SettingsForm &now)
{
    using namespace modMain;
    gStockReceiptOnInvoice = now.chkPrijem;
    gStockIssueOnInvoice = now.chkVydej;
    gAutoNumberCashReceipts = now.chkPD;
    gAutoNumberCashPayments = now.chkVD;
    gSeriesNumbering[0] = now.chkFa;
    gSeriesNumbering[1] = now.chkPFa;
    gSeriesNumberingOrders = now.chkObj;
    gSeriesNumberingJobs = now.chkZak;
    gStartupView = now.startUp;
    if (!now.domMena.trimmed().isEmpty())
        gHomeCurrency = now.domMena.trimmed();
    gMouseWheelForced = now.chkMouseWheel;
    gColouredOverviews = now.chkBarevnePrehledy;
    gEvenRowColor = now.colors[0];
    gTenthRowColor = now.colors[1];
    gArchiveForeColor = now.colors[2];
    gOverviewBackColor = now.colors[3];
    gPrintPictureOffset = float(DecimalValue(now.txtTiskXoffset));
    gAltOrderLayout = now.chkAltOrderLayout;
    if (gVatPayer)
        gReverseCharge = now.chkPDP;
}

void RefreshMainWindow(const SettingsForm &now)
{
    modMain::gStockKeeping = now.chkEvidenceSkladu;
    modMajitel::ShowReverseChargeReports(modMain::gReverseCharge);
    if (MainWindowHooks *w = mainWindowHooks()) {
        w->menu(QStringLiteral("mnuSklad")).setVisible(now.chkEvidenceSkladu);
        w->menu(QStringLiteral("mnuCenik")).setVisible(!now.chkEvidenceSkladu);
        if (now.chkEvidenceSkladu)
            w->menu(QStringLiteral("mnuSkladImport")).setEnabled(true);
        w->applyUnbuilt();
    }
    if (MainWindowHooks *w = mainWindowHooks())
        w->buildSeriesMenus();
    if (MainWindowHooks *w = mainWindowHooks()) {
        if (now.chkZaloha && now.zalohaTyp == QLatin1String("C"))
            w->armBackupTimer();
        else
            w->tmrZaloha().setEnabled(false);
        if (now.chkAutUdrzba)
            w->armMaintenanceTimer();
        else
            w->tmrUdrzba().setEnabled(false);
    }
}

SaveResult SaveSettings(Database &db, Workspace &ws, const SettingsForm &now, const SettingsForm &loaded,
                        const LoadedCounters &counters, QString &error)
{
    // Every numbering takes this lock, so no counter moves while the copies go back.
    try {
        if (!modMain::LockParamRow())
            return SaveResult::NotLocked;
    } catch (const platform::VbError &e) {
        error = e.description();
        return SaveResult::Failed;
    }
    try {
        ws.BeginTrans();
        try {
            WriteDataFile(db, now, loaded, counters);
            ws.CommitTrans();
        } catch (...) {
            try {
                ws.Rollback();
            } catch (const platform::VbError &) {
            }
            throw;
        }
    } catch (const platform::VbError &e) {
        modMain::UnlockParamRow();
        error = e.description();
        return SaveResult::Failed;
    }
    modMain::UnlockParamRow();
    try {
        WriteUserSettings(now);
    } catch (const platform::VbError &e) {
        error = e.description();
        return SaveResult::Failed;
    }
    WriteRegistryValues(now);
    RefreshGlobals(now);
    RefreshMainWindow(now);
    return SaveResult::Saved;
}

} // namespace modNastav
