#include "rules/modArchive.h"

#include "rules/modMain_care.h"
#include "rules/startupSteps.h"
#include "common/modMain.h"
#include "common/modRegistry.h"
#include "data/dataVersion.h"
#include "data/modData.h"
#include "platform/core/paths.h"
#include "platform/core/services.h"
#include "platform/forms/form.h"
#include "platform/version.h"

#include <QFileInfo>

using namespace platform::db;
using platform::Variant;

namespace modMain {

namespace {

const QString kLocale = QStringLiteral(";LANGID=0x0405;CP=1250;COUNTRY=0");
const QString kTitle = QStringLiteral("Archivace dat");

QString connectText() { return QStringLiteral(";pwd=") + gDatabasePassword; }
QString programVersion() { return QString::fromLatin1(platform::kProgramVersion); }

// The archiving's word to the caller's wait window, ended with the scope.
class Progress {
public:
    explicit Progress(const ArchiveProgress &to) : to_(to) {}
    ~Progress() { close(); }
    void setText(const QString &text)
    {
        if (to_.step)
            to_.step(TranslateText(text));
    }
    void close()
    {
        if (to_.done)
            to_.done();
    }

private:
    const ArchiveProgress &to_;
};

// The literal of a key value; keys are numbers or short texts.
QString keyLiteral(const Variant &v) { return ToSqlLiteral(v, false, true, true); }

void createArchiveSchema(Database &archive)
{
    for (const modData::TableDefinition &t : modData::tableDefinitions())
        archive.Execute(modData::createTableSql(t), dbFailOnError);
    for (const modData::IndexDefinition &i : modData::indexDefinitions())
        archive.Execute(modData::createIndexSql(i), dbFailOnError);
}

bool archiveIsNewer(const QString &archiveVersion)
{
    const int am = VersionMajor(archiveVersion), an = VersionMinor(archiveVersion);
    return am > platform::kVersionMajor || (am == platform::kVersionMajor && an > platform::kVersionMinor);
}

void openMainAsCurrent()
{
    if (!gWorkspace)
        gWorkspace = Workspace::create(QStringLiteral("admin"), QString());
    gDatabase = gWorkspace->OpenDatabase(DataFilePath(), false, false, connectText());
}

// Moves every head of the selection with its lines, in one transaction.
void moveDocuments(Database &main, Database &archive, const QString &selection, const QString &heads, const QString &lines)
{
    Workspace &ws = main.workspace();
    ws.BeginTrans();
    try {
        auto rs = main.OpenRecordset(selection, dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext()) {
            const QString inter = keyLiteral(rs->Fields(QStringLiteral("Inter")).Value());
            auto lineRows = main.OpenRecordset(QStringLiteral("Select * from ") + lines + QStringLiteral(" where inter=") + inter, dbOpenSnapshot);
            for (; !lineRows->EOF(); lineRows->MoveNext())
                CopyTableRow(main, archive, *lineRows, lines, true, QStringLiteral("inter"), QStringLiteral("radek"));
            lineRows->Close();
            CopyTableRow(main, archive, *rs, heads, true, QStringLiteral("inter"));
        }
        rs->Close();
        archive.Execute(QStringLiteral("Update ") + heads + QStringLiteral(" set archiv=true"), dbFailOnError);
        ws.CommitTrans();
    } catch (...) {
        ws.Rollback();
        throw;
    }
}

} // namespace

QString ArchiveFilePath() { return platform::findProgramFile(gProgramFolder, QStringLiteral("ZuqDataArchiv.mdb")); }

long CopyTableRow(Database &source, Database &target, Recordset &row, const QString &table, bool removeFromSource,
                  const QString &key1, const QString &key2, const QString &key3)
{
    const QString keys[3] = {key1, key2, key3};
    Variant keyValues[3];
    const int n = row.fieldCount();
    for (int i = 0; i < n; ++i) {
        const QString name = row.Fields(i).Name();
        for (int k = 0; k < 3; ++k)
            if (!keys[k].isEmpty() && name.compare(keys[k], Qt::CaseInsensitive) == 0)
                keyValues[k] = row.Fields(i).Value();
    }
    QString del = QStringLiteral("Delete from ") + table;
    for (int k = 0; k < 3 && !keys[k].isEmpty(); ++k)
        del += (k == 0 ? QStringLiteral(" where ") : QStringLiteral(" and ")) + keys[k] +
               (keyValues[k].isNull() || keyValues[k].isEmpty() ? QStringLiteral(" is null") : QStringLiteral("=") + keyLiteral(keyValues[k]));

    target.Execute(del, dbFailOnError);
    auto out = target.OpenRecordset(QStringLiteral("Select * from ") + table + QStringLiteral(" where 1=0"), dbOpenDynaset);
    if (out->fieldCount() != n)
        throw DbError(jeterr::ValuesCount, table);
    out->AddNew();
    for (int i = 0; i < n; ++i)
        out->Fields(i).setValue(row.Fields(i).Value());
    out->Update();
    out->Close();
    const long written = 1;
    if (removeFromSource && written == 1)
        source.Execute(del, dbFailOnError);
    return written;
}

QString ArchiveDataVersion(Database &archive)
{
    const modData::DataVersionReading read = modData::ReadDataVersion(archive);
    if (read.result == modData::DataVersionReading::Result::Unknown)
        throw platform::VbError(10000, read.unreadable(archive.Name()) + QLatin1Char('.'), gAppTitle);
    if (read.result == modData::DataVersionReading::Result::FromStructure)
        AppendToLog(read.logLine());
    return read.version;
}

QDate ArchiveCutOffDate()
{
    Variant months(QStringLiteral("13"));
    if (!modRegistry::GetRegistryValue(QStringLiteral("ArchivacePlatnost"), months))
        months = Variant(QStringLiteral("13"));
    return platform::appClock().today().addMonths(-int(LeadingNumber(months.toString())));
}

void ArchiveOldDocuments(const ArchiveProgress &progress)
{
    Progress wait(progress);
    wait.setText(QStringLiteral("Probíhá příprava archivace. Moment prosím..."));
    const QString path = ArchiveFilePath();
    std::shared_ptr<Database> archive;
    // Failures before the move phase: shown like those of the move, the main file open again.
    auto failed = [&](const QString &text) {
        wait.close();
        if (archive && archive->isOpen())
            archive->Close();
        archive.reset();
        platform::messages().msgBox(TranslateText(QStringLiteral("Při archivaci dat došlo k chybě. Archivace nebude provedena.")) +
                                        QStringLiteral("\r\n") + text,
                                    platform::vbCritical, TranslateText(kTitle));
    };

    bool copySettingsRow = false;
    try {
        // The run's database and workspace are let go, not closed: whatever else still
        // holds them (a recordset of the station's lock) keeps them until it goes.
        gDatabase.reset();
        gWorkspace = Workspace::create(QStringLiteral("admin"), QString());

        bool created = false;
        if (!QFileInfo::exists(path)) {
            auto fresh = gWorkspace->CreateDatabase(path, kLocale + connectText());
            fresh->Close();
            created = true;
            AppendToLog(QStringLiteral("Archivní databáze ") + path + QStringLiteral(" byla vytvořena"));
        }
        gDatabase = gWorkspace->OpenDatabase(path, false, false, connectText());
        gDataVersion = ArchiveDataVersion(*gDatabase);
        const QString program = programVersion();
        if (VersionMajor(gDataVersion) != platform::kVersionMajor || VersionMinor(gDataVersion) != platform::kVersionMinor) {
            if (archiveIsNewer(gDataVersion)) {
                SoundBeep(400, 150);
                wait.close();
                platform::messages().msgBox(TranslateText(QStringLiteral("Verze programu (")) + program +
                                                TranslateText(QStringLiteral(") je nižší než verze dat (")) + gDataVersion + QStringLiteral(")\r\n") +
                                                TranslateText(QStringLiteral("Archivace nebude provedena.")),
                                            platform::vbCritical, TranslateText(kTitle));
                gDatabase->Close();
                openMainAsCurrent();
                return;
            }
            AppendToLog(QStringLiteral("Převod archivních dat. Verze dat: ") + gDataVersion + QStringLiteral("  Verze programu: ") + program);
            bool converted = false;
            if (laterSteps().convertDataFile) {
                converted = laterSteps().convertDataFile(true);
            } else if (created) {
                // Without the upgrade at hand a new, empty archive gets the program's schema directly.
                createArchiveSchema(*gDatabase);
                converted = true;
            }
            if (!converted) {
                SoundBeep(400, 150);
                wait.close();
                platform::messages().msgBox(TranslateText(QStringLiteral("Nezdařila se konverze dat nezbytná pro archivaci. Archivace nebude provedena.")),
                                            platform::vbCritical, TranslateText(kTitle));
                if (gDatabase)
                    gDatabase->Close();
                openMainAsCurrent();
                return;
            }
            gDatabase->Execute(QStringLiteral("UPDATE S_Param SET Verze = ") + ToSqlLiteral(Variant(program)));
            copySettingsRow = gDatabase->RecordsAffected() == 0;
        }
        gDatabase->Close();
        openMainAsCurrent();
        archive = gWorkspace->OpenDatabase(path, false, false, connectText());
    } catch (const platform::VbError &e) {
        failed(e.description());
        try {
            if (!gDatabase || !gDatabase->isOpen())
                openMainAsCurrent();
        } catch (const platform::VbError &) {
        }
        return;
    }

    Database &main = *gDatabase;
    const QString cutOff = ToSqlLiteral(Variant(ArchiveCutOffDate().toString(QStringLiteral("yyyyMMdd"))));
    try {
        if (copySettingsRow) {
            gWorkspace->BeginTrans();
            try {
                auto rs = main.OpenRecordset(QStringLiteral("Select * from s_param"), dbOpenSnapshot);
                if (!rs->EOF())
                    CopyTableRow(main, *archive, *rs, QStringLiteral("s_param"), false);
                gWorkspace->CommitTrans();
            } catch (...) {
                gWorkspace->Rollback();
                throw;
            }
        }
        wait.setText(QStringLiteral("Probíhá archivace vydaných a přijatých faktur..."));
        moveDocuments(main, *archive,
                      QStringLiteral("Select * from f_vyfa where dvystav is not null and format(dvystav, \"yyyymmdd\") < ") + cutOff,
                      QStringLiteral("f_vyfa"), QStringLiteral("f_vyfb"));
        wait.setText(QStringLiteral("Probíhá archivace objednávek a zakázek..."));
        moveDocuments(main, *archive,
                      QStringLiteral("Select * from f_obja where prijeti is not null and format(prijeti, \"yyyymmdd\") < ") + cutOff,
                      QStringLiteral("f_obja"), QStringLiteral("f_objb"));
    } catch (const platform::VbError &e) {
        failed(e.description());
        return;
    }
    archive->Close();
    wait.close();
}

void RestoreFromArchive(const QString &kind, Recordset &heads)
{
    const QString k = kind.toLower();
    QString headTable, lineTable;
    if (k == QLatin1String("f_vyfa")) {
        headTable = QStringLiteral("f_vyfa");
        lineTable = QStringLiteral("f_vyfb");
    } else if (k == QLatin1String("f_obja")) {
        headTable = QStringLiteral("f_obja");
        lineTable = QStringLiteral("f_objb");
    } else {
        return;
    }
    std::shared_ptr<Database> archive, main;
    Database &view = *gDatabase;
    Workspace &ws = view.workspace();
    bool inTransaction = false;
    try {
        archive = ws.OpenDatabase(ArchiveFilePath(), false, false, connectText());
        platform::forms::DoEvents();
        main = ws.OpenDatabase(DataFilePath(), false, false, connectText());
        platform::forms::DoEvents();
        ws.BeginTrans();
        inTransaction = true;
        for (; !heads.EOF(); heads.MoveNext()) {
            const QString inter = keyLiteral(heads.Fields(QStringLiteral("Inter")).Value());
            auto lines = view.OpenRecordset(QStringLiteral("Select * from ") + lineTable + QStringLiteral(" where inter=") + inter, dbOpenSnapshot);
            for (; !lines->EOF(); lines->MoveNext())
                CopyTableRow(view, *main, *lines, lineTable, false, QStringLiteral("inter"), QStringLiteral("radek"));
            lines->Close();
            archive->Execute(QStringLiteral("Delete from ") + lineTable + QStringLiteral(" where inter=") + inter, dbFailOnError);
            CopyTableRow(view, *main, heads, headTable, false, QStringLiteral("inter"));
            const QString clear = QStringLiteral("Update ") + headTable + QStringLiteral(" set archiv=false where inter=") + inter;
            view.Execute(clear, dbFailOnError);
            main->Execute(clear, dbFailOnError);
            archive->Execute(QStringLiteral("Delete from ") + headTable + QStringLiteral(" where inter=") + inter, dbFailOnError);
        }
        ws.CommitTrans();
        inTransaction = false;
    } catch (const platform::VbError &e) {
        if (inTransaction)
            ws.Rollback();
        platform::messages().msgBox(TranslateText(QStringLiteral("Při obnově dat z archivu došlo k chybě. Obnova nebude provedena.")) +
                                        QStringLiteral("\r\n") + e.description(),
                                    platform::vbCritical, TranslateText(QStringLiteral("Obnova dat z archivu")));
    }
    if (archive && archive->isOpen())
        archive->Close();
    if (main && main->isOpen())
        main->Close();
}

bool RefuseInArchive(const QString &title)
{
    if (!gArchiveMode)
        return false;
    platform::messages().msgBox(TranslateText(QStringLiteral("Archivní data jsou jen pro čtení. Změny nelze uložit.")),
                                platform::vbInformation, title.isEmpty() ? gAppTitle : title);
    return true;
}

} // namespace modMain
