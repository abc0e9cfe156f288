#pragma once

// The settings window without a window: what its controls show when it opens, the
// per-user working copies of the numbering series, and the save into the data file,
// the per-user settings, the installation's registry values and the run.
//
// SettingsForm holds the controls' values as the window shows them; loading fills it
// from the stores, the window copies it to and from its controls, and the save writes
// it back.

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace platform::db {
class Database;
class Workspace;
}

namespace modNastav {

// A logo, a stamp and the stamp's printed size in millimetres (negative: its
// height, positive: its width, 0: not set).
struct LogoStampSet {
    QString LogoFile;
    QString StampFile;
    qint32 StampSize = 0;
    bool operator==(const LogoStampSet &) const = default;
};

// The four overview colours "Sudé řádky", "Každý desátý", "Písmo archivu" and
// "Pozadí přehledů" when none is stored, and after "Obnovit".
inline constexpr std::array<quint32, 4> kDefaultColors = {16382457, 14942207, 8355711, 16777215};
inline constexpr int kMaxStampSize = 50;

struct SettingsForm {
    // Below the pages: the home-currency list and its chosen entry ("" none).
    QStringList currencies;
    QString domMena;

    // Vydané / Přijaté faktury, Objednávky, Zakázky
    bool chkFa = false, chkPFa = false, chkObj = false, chkZak = false;
    bool optFaOcislujeSave = false, optPFaOcislujeSave = false, optObjOcislujeSave = false, optZakOcislujeSave = false;
    bool chkPDP = false;
    bool pdpEnabled = true;  // false when the own firm is no VAT payer
    QString txtSplatnost;
    QString datumKurzuVyf;   // code of the chosen entry: "V" or "U"; "" none
    QString datumKurzuDof;   // "V", "P" or "U"; "" none

    // Příjmové / Výdajové doklady
    bool chkPD = false, chkVD = false;
    QString txtPD, txtVD;
    bool chkPDsDPH = false, chkVDsDPH = false;

    // Sklad
    bool optCenikvcDPH = false;
    bool chkEvidenceSkladu = false, chkPrijem = false, chkVydej = false, chkDovydani = false;

    // Logo a razítko
    bool chkJednotneUdaje = false;
    // The common-logo boxes of the shown groups: issued, received invoices, orders, jobs.
    bool chkJednotneRady = false, chkJednotneRadyPFa = false, chkJednotneRadyObj = false, chkJednotneRadyZak = false;
    LogoStampSet LogoSetCommon, LogoSetVyf, LogoSetDof, LogoSetObj, LogoSetZak, LogoSetPD;

    // Systém
    QString startUp;
    std::array<quint32, 4> colors = kDefaultColors;
    bool chkBarevnePrehledy = false, chkMouseWheel = false, chkKurzyCNB = false;
    bool chkPlatebniMoralka = true;
    QString txtPlatebniMoralka;
    QString txtLang;

    // Tisky
    bool chkHVObjZak = false, chkOddelTisice = false, chkKopie = false;
    bool chkAltOrderLayout = false;
    QString txtTiskXoffset;
    int optObalka = 0;  // 0 to 2, -1 none chosen
    QString txtObalkaXM, txtObalkaYM, txtObalkaXF, txtObalkaYF;

    // Zálohování
    bool chkZaloha = true, chkZalohaArchiv = true;
    QString zalohaTyp;    // "C", "A" or "D"
    std::array<bool, 7> zalohaDny{};
    QString cmbAutZalohaCas;  // "" when the stored time is not in the list
    QString txtZaloha;

    // Údržba dat
    bool chkAutUdrzba = false;
    QString udrzbaTyp;    // "O", "U" or "" (neither option)
    std::array<bool, 7> udrzbaDny{};
    QString cmbAutUdrzbaCas;

    // Archivace
    bool chkArchivace = false;
    QString archivaceTyp;  // "U", "A" or "D"
    QString txtArchivacePlatnost;
};

// ---- readings of the fields ---------------------------------------------------------------

// The leading number of a text (a decimal comma ends it), in the user's number form.
QString LeadingNumberText(const QString &text);
// The same with a decimal comma read as a point: "1,5" and "1.5" are one and a half.
QString DecimalNumberText(const QString &text);
double DecimalValue(const QString &text);
// A decimal field's text as it is stored: the decimal reading with "." as its point,
// which the leading-number reading of the start-up and the prints gives back.
QString StoredDecimalText(const QString &text);
// The stamp size field when it is left: the absolute decimal value, at most 50.
QString StampSizeFieldText(const QString &text);
// The stamp size of the field's text: its absolute value to the nearest whole number
// (a half to the even one), negative for a height.
qint32 StampSizeOf(const QString &text, bool height);
// The backup folder when it is left: under two characters it is emptied, otherwise
// it ends with "/".
QString CorrectedBackupPath(const QString &text);
// Seven "1"/"0" characters from Monday, and back (missing characters are clear).
QString DayFlagsText(const std::array<bool, 7> &days);
std::array<bool, 7> DayFlagsOf(const QString &text);
// "00:00", "00:30", ... "23:30".
QStringList HalfHourTimes();

// ---- the working copies of the numbering series ---------------------------------------------

struct SeriesTable {
    const char *table;  // S_SkupinyRad, S_FaRady, ...
    const char *copy;   // tmp_SkupinyRad, ... without the user's suffix
};
// Groups first, then issued invoices, received invoices, orders and jobs.
inline constexpr std::array<SeriesTable, 5> kSeriesTables = {{
    {"S_SkupinyRad", "tmp_SkupinyRad"},
    {"S_FaRady", "tmp_RadyVyf"},
    {"S_PFaRady", "tmp_RadyDof"},
    {"S_ObjRady", "tmp_RadyObj"},
    {"S_ZakRady", "tmp_RadyZak"},
}};
QString CopyName(const SeriesTable &t);  // with modMain::gTempSuffix

// Drops the user's five copies, every error passed over.
void DropWorkingCopies(platform::db::Database &db);
// Drops any old copies and makes the five anew from their tables; errors reach the caller.
void CreateWorkingCopies(platform::db::Database &db);

// The counters of the copies as they were made: next numbers of the series by kind
// (index of kSeriesTables, 1 to 4) and the name they have in the copy now, and the
// groups' common next numbers by (Typ, Skupina) in the copy. Each keeps the name it was
// loaded under, which the shared table still holds; a rename in the copies moves the
// entry, so that the save still knows the counter it started from.
struct LoadedCounter {
    QString storedName;
    qint32 value = 0;
};
struct LoadedCounters {
    std::array<std::map<QString, LoadedCounter>, 5> series;  // [0] unused
    std::map<std::pair<QString, QString>, LoadedCounter> groups;

    // The series of a kind renamed at once (old name, new name), so that names may swap.
    void renameSeries(int table, const std::vector<std::pair<QString, QString>> &renames);
    void renameGroup(const QString &typ, const QString &from, const QString &to);
};
LoadedCounters ReadCounters(platform::db::Database &db);

// The group names of each kind, in name order: [0] "V", [1] "P", [2] "O", [3] "Z".
inline constexpr std::array<const char *, 4> kGroupKinds = {"V", "P", "O", "Z"};
std::array<QStringList, 4> ReadGroupNames(platform::db::Database &db);

// ---- loading ------------------------------------------------------------------------------

// Everything the window shows from S_Param, the own firm, the code list of currencies,
// the per-user settings and the registry (the per-kind logo sets come with the groups).
// A failed read reaches the caller.
SettingsForm LoadSettings(platform::db::Database &db);
// The other layout of printed orders (S_Param.AltOrderLayout); off in a file that
// has no such column yet, which the next save adds.
bool ReadAltOrderLayout(platform::db::Database &db);

// ---- saving -------------------------------------------------------------------------------

// The writes into the data file, in their order, inside the caller's transaction: the
// cash-document counters the user changed, the settings row, the logos and stamps, the
// exchange-rate dates, the five series tables from their copies (counters that the
// user left as loaded take the values stored now) and the own firm's reverse charge.
// A failed statement reaches the caller.
void WriteDataFile(platform::db::Database &db, const SettingsForm &now, const SettingsForm &loaded,
                   const LoadedCounters &counters);
// The per-user settings and the installation's registry values, and the schedules.
void WriteUserSettings(const SettingsForm &now);
void WriteRegistryValues(const SettingsForm &now);
// The run's globals that mirror the settings.
void RefreshGlobals(const SettingsForm &now);
// The main window's stock and series menus and its backup and maintenance timers.
void RefreshMainWindow(const SettingsForm &now);

enum class SaveResult { Saved, NotLocked, Failed };
// The whole save: the settings-row lock first, then the data file in one transaction of
// ws, then (once it is committed and the lock freed) the per-user settings, registry
// values, globals, menus and timers. Failed: the engine's text is in `error` and
// nothing was written.
SaveResult SaveSettings(platform::db::Database &db, platform::db::Workspace &ws, const SettingsForm &now,
                        const SettingsForm &loaded, const LoadedCounters &counters, QString &error);

} // namespace modNastav
