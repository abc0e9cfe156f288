#include "data/dataVersion.h"

#include "common/modMain.h"
#include "platform/core/vberror.h"

#include <QRegularExpression>
#include <limits>
#include <optional>

using platform::db::Database;
using platform::db::TableDef;

namespace modData {

const std::vector<VersionMarker> &VersionMarkers()
{
    // Each is filled or set whole by the conversion step of its version: the fourth
    // language, the numbering series, the home currency, the log book's times, the own
    // firm's copy on each invoice, received invoices among the issued ones, the copy
    // requests, the series groups, the cash documents' logos, the invoice templates,
    // the own firm's accounts, the text blocks, the contacts and accounts of
    // organisations.
    static const std::vector<VersionMarker> markers{
        {6, 4, "F_Majitel4", ""},
        {6, 5, "S_FaRady", ""},
        {6, 10, "S_Param", "DomMena"},
        {6, 21, "S_Param", "KJCasy"},
        {6, 28, "F_VyfA", "mICO"},
        {6, 33, "F_VyfA", "Smer"},
        {6, 36, "F_VyfA", "AutKopie"},
        {6, 40, "S_SkupinyRad", ""},
        {6, 42, "S_Param", "LogoPD"},
        {7, 0, "F_Polozky", ""},
        {7, 1, "F_MajitelUcty", ""},
        {7, 2, "S_DefiniceTextu", ""},
        {7, 5, "F_OrganKontakty", ""},
        {7, 7, "F_OrganUcty", ""},
    };
    return markers;
}

QString DataVersionReading::logLine() const
{
    return QStringLiteral("Verze dat: ") + stored + QStringLiteral(", podle tabulek souboru použita verze ") + version;
}

QString DataVersionReading::unreadable(const QString &file) const
{
    return modMain::TranslateText(QStringLiteral("Verzi dat souboru")) + QLatin1Char(' ') + file + QLatin1Char(' ') +
           modMain::TranslateText(QStringLiteral("nelze přečíst")) + QStringLiteral(" (") + reason + QLatin1Char(')');
}

namespace {

const TableDef *findTable(const std::vector<TableDef> &defs, const QString &name)
{
    for (const TableDef &def : defs)
        if (def.name.compare(name, Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

bool hasColumn(const TableDef &def, const QString &name)
{
    for (const platform::db::FieldDef &field : def.fields)
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool present(const std::vector<TableDef> &defs, const VersionMarker &marker)
{
    const TableDef *def = findTable(defs, QLatin1String(marker.table));
    return def && (!*marker.column || hasColumn(*def, QLatin1String(marker.column)));
}

QString describe(const VersionMarker &marker)
{
    const QString what = *marker.column ? QStringLiteral("%1.%2").arg(QLatin1String(marker.table), QLatin1String(marker.column))
                                        : QLatin1String(marker.table);
    return what + QStringLiteral(" (%1.%2)").arg(marker.major).arg(marker.minor);
}

// A version text whose three numbers the version functions can read: each fits.
bool isVersion(const QString &text)
{
    static const QRegularExpression dotted(QStringLiteral("^([0-9]+)\\.([0-9]+)\\.([0-9]+)$"));
    const QRegularExpressionMatch m = dotted.match(text);
    if (!m.hasMatch())
        return false;
    for (int i = 1; i <= 3; ++i) {
        bool ok = false;
        const qlonglong part = m.captured(i).toLongLong(&ok);
        if (!ok || part > std::numeric_limits<qint16>::max())
            return false;
    }
    return true;
}

// The version the settings row records, or none where it gives the oldest version's
// reading (a number of 100 or less, one whose first digits are 1, 0, 0) or none at all.
std::optional<QString> recordedVersion(const QString &value)
{
    if (isVersion(value))
        return value;
    // Older files hold the version's three digits without the dots: 573 is 5.7.3.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    if (!number.match(value).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    if (!ok || n <= 100)
        return std::nullopt;
    const QString digits = QString::number(n);
    if (digits.startsWith(QLatin1String("100")))
        return std::nullopt;
    return QStringList{digits.mid(0, 1), digits.mid(1, 1), digits.mid(2, 1)}.join(QLatin1Char('.'));
}

} // namespace

DataVersionReading ReadDataVersion(Database &db)
{
    using modMain::TranslateText;
    DataVersionReading out;
    QString shown;  // the stored value in the words of a message
    try {
        const std::vector<TableDef> defs = db.TableDefs();
        const TableDef *param = findTable(defs, QStringLiteral("S_Param"));
        if (!param) {
            out.stored = QStringLiteral("tabulka S_Param chybí");
        } else if (!hasColumn(*param, QStringLiteral("Verze"))) {
            out.stored = QStringLiteral("tabulka S_Param nemá sloupec Verze");
        } else {
            auto rs = db.OpenRecordset(QStringLiteral("select Verze from s_param"), platform::db::dbOpenSnapshot);
            if (rs->EOF()) {
                out.stored = QStringLiteral("tabulka S_Param nemá žádný řádek");
            } else {
                const platform::Variant v = rs->Fields(0).Value();
                const QString value = v.isNull() ? QString() : v.toString().trimmed();
                if (const std::optional<QString> recorded = recordedVersion(value)) {
                    out.result = DataVersionReading::Result::Recorded;
                    out.version = *recorded;
                    out.stored = value;
                    return out;
                }
                if (value.isEmpty()) {
                    out.stored = QStringLiteral("sloupec Verze tabulky S_Param je prázdný");
                } else {
                    out.stored = QStringLiteral("sloupec Verze tabulky S_Param obsahuje „") + value + QStringLiteral("“");
                    shown = TranslateText(QStringLiteral("sloupec Verze tabulky S_Param obsahuje")) + QStringLiteral(" „") + value +
                            QStringLiteral("“");
                }
            }
        }
        if (shown.isEmpty())
            shown = TranslateText(out.stored);

        // What the settings row does not tell, the tables do: each version's marker is
        // there from that version on, so the markers present are those of the oldest
        // versions, up to the file's own.
        const std::vector<VersionMarker> &markers = VersionMarkers();
        size_t reached = 0;
        while (reached < markers.size() && present(defs, markers[reached]))
            ++reached;
        for (size_t later = reached + 1; later < markers.size(); ++later) {
            if (!present(defs, markers[later]))
                continue;
            out.reason = shown + QStringLiteral("; ") + TranslateText(QStringLiteral("tabulky souboru neodpovídají žádné verzi programu")) +
                         QStringLiteral(": ") + TranslateText(QStringLiteral("je v nich")) + QLatin1Char(' ') + describe(markers[later]) +
                         QStringLiteral(", ") + TranslateText(QStringLiteral("chybí")) + QLatin1Char(' ') + describe(markers[reached]);
            return out;
        }
        out.result = DataVersionReading::Result::FromStructure;
        out.version = reached == 0 ? QStringLiteral("1.0.0")
                                   : QStringLiteral("%1.%2.0").arg(markers[reached - 1].major).arg(markers[reached - 1].minor);
        return out;
    } catch (const platform::VbError &e) {
        out.result = DataVersionReading::Result::Unknown;
        out.reason = e.description();
        return out;
    }
}

} // namespace modData
