#include "rules/modExchangeFile.h"

#include "rules/modMain_locks.h"
#include "common/modMain.h"
#include "platform/core/filewrite.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/forms/form.h"

#include <QFile>
#include <QMap>
#include <QFileInfo>
#include <new>

using namespace platform::db;
using platform::Variant;
using platform::VarType;

namespace modMain {

namespace {

QStringList columnNames(Database &db, const QString &table)
{
    auto rs = db.OpenRecordset(QStringLiteral("Select * from ") + table + QStringLiteral(" where 1=0"), dbOpenSnapshot);
    QStringList names;
    for (int i = 0; i < rs->fieldCount(); ++i)
        names << rs->Fields(i).Name();
    return names;
}

// The data file's own spelling of a table name; empty when it has no such table.
QString tableOfDataFile(Database &db, const QString &name)
{
    for (const TableDef &t : db.TableDefs())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t.name;
    return QString();
}

// The table of a selection's first column: the one "from" names.
QString tableOfSelection(Database &db, const QString &selection)
{
    const QStringList words = selection.simplified().split(QLatin1Char(' '));
    for (int i = 0; i + 1 < words.size(); ++i)
        if (words[i].compare(QLatin1String("from"), Qt::CaseInsensitive) == 0) {
            const QString own = tableOfDataFile(db, words[i + 1]);
            return own.isEmpty() ? words[i + 1] : own;
        }
    return QString();
}

// Makes the import table of a table anew, empty; returns its name.
QString emptyImportTable(Database &db, const QString &table)
{
    const QString target = ImportTableName(table);
    try {
        db.Execute(QStringLiteral("Drop table ") + target);
    } catch (const platform::VbError &) {
    }
    db.Execute(QStringLiteral("Select * Into ") + target + QStringLiteral(" From ") + table + QStringLiteral(" where 1=0"), dbFailOnError);
    return target;
}

bool isTextType(JetType t) { return t == JetType::Text || t == JetType::Memo; }

struct RestoreCursor {
    ~RestoreCursor() { platform::forms::setMousePointer(platform::forms::vbDefault); }
};

} // namespace

QString ImportTableName(const QString &table)
{
    return gStation.isEmpty() ? QStringLiteral("tmp") + table : QStringLiteral("tmp") + table + QLatin1Char('_') + gStation;
}

QString ExchangeLiteral(const Variant &value)
{
    if (value.isString()) {
        const QString &s = value.rawString();
        if (s.size() == 10 && s.at(2) == QLatin1Char('.') && s.at(5) == QLatin1Char('.')) {
            bool ok = false;
            const QDate d = ParseDateDMY(s, &ok);
            if (ok)
                return QStringLiteral("#%1/%2/%3#").arg(d.month()).arg(d.day()).arg(d.year());
        }
    }
    return ToSqlLiteral(value);
}

bool ParseExchangeRow(const QString &line, QList<Variant> &values, QString &error)
{
    values.clear();
    const int n = line.size();
    int i = 0;
    auto fail = [&](const QString &why) {
        error = QStringLiteral("Chybný řádek dat (") + why + QStringLiteral("): ") + line.left(80);
        return false;
    };
    if (line.trimmed().isEmpty())
        return fail(QStringLiteral("prázdný řádek"));
    while (true) {
        while (i < n && line.at(i) == QLatin1Char(' '))
            ++i;
        if (i >= n)
            return fail(QStringLiteral("chybí hodnota"));
        const QChar c = line.at(i);
        if (c == QLatin1Char('\'')) {
            QString text;
            ++i;
            bool closed = false;
            while (i < n) {
                if (line.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < n && line.at(i + 1) == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                text += line.at(i++);
            }
            if (!closed)
                return fail(QStringLiteral("neukončený text"));
            values << Variant(text);
        } else if (c == QLatin1Char('#')) {
            const int end = line.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0)
                return fail(QStringLiteral("neukončené datum"));
            const QStringList p = line.mid(i + 1, end - i - 1).split(QLatin1Char('/'));
            bool okM = false, okD = false, okY = false;
            const QDate d = p.size() == 3 ? QDate(p[2].toInt(&okY), p[0].toInt(&okM), p[1].toInt(&okD)) : QDate();
            if (!okM || !okD || !okY || !d.isValid())
                return fail(QStringLiteral("chybné datum"));
            values << Variant(d);
            i = end + 1;
        } else {
            int end = line.indexOf(QLatin1Char(','), i);
            if (end < 0)
                end = n;
            const QString word = line.mid(i, end - i).trimmed();
            i = end;
            if (word.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
                values << Variant::null();
            else if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                values << Variant(true);
            else if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                values << Variant(false);
            else {
                bool ok = false;
                const double d = word.toDouble(&ok);
                if (!ok)
                    return fail(QStringLiteral("chybné číslo"));
                values << Variant(d);
            }
        }
        while (i < n && line.at(i) == QLatin1Char(' '))
            ++i;
        if (i >= n)
            return true;
        if (line.at(i) != QLatin1Char(','))
            return fail(QStringLiteral("chybí oddělovač"));
        ++i;
    }
}

bool ExportInvoicesToFile(const QString &selection, const QString &proposedName, const bool &append, const long &skipDialog)
{
    gExchangeExportError.clear();
    if (selection.isEmpty())
        return false;
    if (!append && skipDialog == 0) {
        platform::FileDialogRequest req;
        req.title = QString();
        req.initialFile = proposedName;
        req.filter = QStringLiteral("Exportní soubory ") + gAppTitle + QStringLiteral(" (*.exp)");
        QString chosen = platform::dialogs().saveFile(req);
        if (chosen.isEmpty()) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            return false;
        }
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".exp");
        gExchangeFileName = chosen;
    }
    platform::forms::setMousePointer(platform::forms::vbHourglass);
    RestoreCursor cursor;
    try {
        Database &db = *gDatabase;
        auto rs = db.OpenRecordset(selection, dbOpenSnapshot);
        QByteArray out;
        const QString table = tableOfSelection(db, selection);
        out += ToWindows1250(QStringLiteral("<-- ") + table + QStringLiteral(" -->\r\n"));
        QStringList names;
        for (int i = 0; i < rs->fieldCount(); ++i)
            names << rs->Fields(i).Name();
        out += ToWindows1250(names.join(QStringLiteral(", ")) + QStringLiteral("\r\n"));
        for (; !rs->EOF(); rs->MoveNext()) {
            QStringList literals;
            for (int i = 0; i < rs->fieldCount(); ++i)
                literals << ExchangeLiteral(rs->Fields(i).Value());
            out += ToWindows1250(literals.join(QStringLiteral(", ")) + QStringLiteral("\r\n"));
        }
        rs->Close();
        QFile f(gExchangeFileName);
        if (!f.open((append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate) | QIODevice::Unbuffered)) {
            gExchangeExportError = gExchangeFileName + QStringLiteral(": ") + f.errorString();
            return false;
        }
        // What a failed write put in the file (a full disk) is taken back: the tables before stay whole.
        const qint64 before = f.size();
        QString why;
        if (!platform::writeAll(f, out.constData(), out.size(), why)) {
            f.resize(before);
            gExchangeExportError = gExchangeFileName + QStringLiteral(": ") + why;
            return false;
        }
        return true;
    } catch (const platform::VbError &e) {
        gExchangeExportError = e.description();
        return false;
    }
}

bool ImportInvoicesFromFile()
{
    platform::FileDialogRequest req;
    req.filter = QStringLiteral("Importní soubory ") + gAppTitle + QStringLiteral(" (*.exp)");
    const QString chosen = platform::dialogs().openFile(req);
    if (chosen.isEmpty())
        return false;
    gExchangeFileName = chosen;

    const QString importTitle = TranslateText(QStringLiteral("Import dat"));
    auto mismatch = [&] {
        platform::forms::setMousePointer(platform::forms::vbDefault);
        platform::messages().msgBox(TranslateText(QStringLiteral("Datové soubory se neshodují. Import nebude proveden.")) + QStringLiteral("\r\n") +
                                        TranslateText(QStringLiteral("Nesprávný importní soubor nebo jiná verze programu.")),
                                    platform::vbCritical, importTitle);
        return false;
    };

    platform::forms::setMousePointer(platform::forms::vbHourglass);
    RestoreCursor cursor;
    Database &db = *gDatabase;
    Workspace &ws = db.workspace();
    bool inTransaction = false;
    try {
        QFile f(chosen);
        if (!f.open(QIODevice::ReadOnly))
            throw platform::VbError(53, QStringLiteral("Soubor nebyl nalezen: ") + chosen);
        QStringList lines = FromWindows1250(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        // A file that does not begin with a section is no exchange file.
        if (lines.isEmpty() || !lines.first().trimmed().startsWith(QLatin1String("<-- ")))
            return mismatch();

        // Everything is loaded or nothing: the import tables stay as they were on failure.
        ws.BeginTrans();
        inTransaction = true;
        QString target;
        std::vector<FieldDef> fields;
        // Rows of each section read, by table: the invoice needs its one head, or the lines
        // would be appended under no head or an earlier file's head.
        QMap<QString, int> sectionRows;
        QString section;
        for (int li = 0; li < lines.size(); ++li) {
            const QString line = lines[li].trimmed();
            if (line.startsWith(QLatin1String("<-- "))) {
                if (!line.endsWith(QLatin1String(" -->")) || line.size() < 9)
                    throw platform::VbError(3078, QStringLiteral("Chybný řádek oddílu: ") + line);
                const QString table = tableOfDataFile(db, line.mid(4, line.size() - 8));
                if (table.isEmpty())
                    throw DbError(jeterr::MissingInputTable, line.mid(4, line.size() - 8));
                const QStringList columns = columnNames(db, table);
                if (li + 1 >= lines.size() || lines[li + 1] != columns.join(QStringLiteral(", "))) {
                    ws.Rollback();
                    inTransaction = false;
                    return mismatch();
                }
                ++li;
                section = table.toLower();
                sectionRows[section] = 0;
                target = emptyImportTable(db, table);
                fields.clear();
                for (const TableDef &t : db.TableDefs())
                    if (t.name.compare(table, Qt::CaseInsensitive) == 0)
                        fields = t.fields;
                continue;
            }
            QList<Variant> values;
            QString error;
            if (!ParseExchangeRow(line, values, error))
                throw platform::VbError(13, error);
            if (values.size() != int(fields.size()))
                throw platform::VbError(13, QStringLiteral("Počet hodnot neodpovídá počtu sloupců: ") + line.left(80));
            auto rs = db.OpenRecordset(QStringLiteral("Select * from ") + target + QStringLiteral(" where 1=0"), dbOpenDynaset);
            rs->AddNew();
            for (int i = 0; i < values.size(); ++i) {
                Variant v = values[i];
                const FieldDef &fd = fields[size_t(i)];
                if (isTextType(fd.type) && v.type() == VarType::Date)
                    v = Variant(FormatDateDMY(v.toDate()));
                else if (!isTextType(fd.type) && v.isString())
                    throw platform::VbError(13, QStringLiteral("Neshoda typů: ") + fd.name);
                rs->Fields(i).setValue(v);
            }
            rs->Update();
            rs->Close();
            ++sectionRows[section];
        }
        if (sectionRows.value(QStringLiteral("f_vyfa"), 0) != 1)
            throw platform::VbError(13, TranslateText(QStringLiteral("Soubor neobsahuje právě jednu hlavičku faktury.")));
        // A file without lines gives an invoice without lines, never an earlier file's.
        if (!sectionRows.contains(QStringLiteral("f_vyfb")))
            emptyImportTable(db, QStringLiteral("F_VyfB"));
        ws.CommitTrans();
        inTransaction = false;
        return true;
    } catch (const platform::VbError &e) {
        if (inTransaction)
            ws.Rollback();
        platform::forms::setMousePointer(platform::forms::vbDefault);
        platform::messages().msgBox(TranslateText(QStringLiteral("Chyba při importu dat")) + QStringLiteral("\r\n") + e.description(),
                                    platform::vbCritical, importTitle);
        return false;
    } catch (const std::bad_alloc &) {
        // A file too large for memory is the file's fault, never the end of the program.
        if (inTransaction)
            ws.Rollback();
        platform::forms::setMousePointer(platform::forms::vbDefault);
        platform::messages().msgBox(TranslateText(QStringLiteral("Chyba při importu dat")) + QStringLiteral("\r\n") +
                                        QStringLiteral("Na obsah souboru nestačí paměť."),
                                    platform::vbCritical, importTitle);
        return false;
    }
}

qint32 AppendImportedInvoice()
{
    Database &db = *gDatabase;
    Workspace &ws = db.workspace();
    const QString heads = ImportTableName(QStringLiteral("F_VyfA"));
    const QString lines = ImportTableName(QStringLiteral("F_VyfB"));
    // Lines are never appended without their one head.
    if (db.OpenRecordset(QStringLiteral("Select count(*) from ") + heads, dbOpenSnapshot)->Fields(0).Value().toInt64() != 1)
        return 0;
    const qint32 inter = NextCounterValue(QStringLiteral("Inter"));
    if (inter == 0)
        return 0;
    ws.BeginTrans();
    try {
        for (const QString &t : {heads, lines})
            db.Execute(QStringLiteral("Update ") + t + QStringLiteral(" set inter=") + QString::number(inter), dbFailOnError);
        // The link to a payment tax document names an invoice of the other installation.
        db.Execute(QStringLiteral("Update ") + heads + QStringLiteral(" set interddpp=0"), dbFailOnError);
        db.Execute(QStringLiteral("Insert into F_VyfA select * from ") + heads, dbFailOnError);
        db.Execute(QStringLiteral("Insert into F_VyfB select * from ") + lines, dbFailOnError);
        ws.CommitTrans();
    } catch (...) {
        ws.Rollback();
        throw;
    }
    return inter;
}

} // namespace modMain
