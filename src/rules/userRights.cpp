#include "rules/userRights.h"

#include "common/modMain.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QSet>

namespace modMain {

namespace {

QString normalised(const QString &code) { return code.trimmed().toLower(); }

QSet<QString> gDenied;
bool gUnreadable = false;
bool gRead = false;

// The functions whose menu items the archive view disables: new organisations, new
// documents of every kind, the defined items, new payment orders, loading statements.
const QSet<QString> kEntryCodes = {QStringLiteral("aktodb"), QStringLiteral("navfak"), QStringLiteral("aktdof"),
                                   QStringLiteral("def"),    QStringLiteral("navobj"), QStringLiteral("navzak"),
                                   QStringLiteral("navpd"),  QStringLiteral("navvd"),  QStringLiteral("aktpu"),
                                   QStringLiteral("aktvyp")};

} // namespace

bool ReadDeniedRights()
{
    gDenied.clear();
    gUnreadable = false;
    gRead = true;
    try {
        if (!gDatabase)
            throw platform::VbError(91, QStringLiteral("Databáze není otevřena"));
        auto rs = gDatabase->OpenRecordset(QStringLiteral("Select KodFunkce from S_Prist where Login=") +
                                               ToSqlLiteral(platform::Variant(gUserLogin)),
                                           platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext())
            gDenied.insert(normalised(rs->Fields(0).Value().toString()));
    } catch (const platform::VbError &) {
        gDenied.clear();
        gUnreadable = true;
    }
    return !gUnreadable;
}

bool IsRightDenied(const QString &code)
{
    // Asked before any login read them (a window used on its own): read them now.
    if (!gRead)
        ReadDeniedRights();
    return gUnreadable || gDenied.contains(normalised(code));
}

bool RightDenied(const QString &code)
{
    const QString sql = QStringLiteral("Select * from S_Prist where kodfunkce=") + ToSqlLiteral(platform::Variant(code)) +
                        QStringLiteral(" and login=") + ToSqlLiteral(platform::Variant(gUserLogin));
    return !gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot)->EOF();
}

bool RefuseDeniedRight(const QString &code, const QString &title)
{
    if (!IsRightDenied(code))
        return false;
    platform::messages().msgBox(TranslateText(QStringLiteral("K této funkci nemáte přístup.")), platform::vbExclamation,
                                title);
    return true;
}

bool FunctionAllowed(const QString &code)
{
    if (gArchiveMode && kEntryCodes.contains(normalised(code)))
        return false;
    return !IsRightDenied(code);
}

bool DeniedRightsReadable()
{
    if (!gRead)
        ReadDeniedRights();
    return !gUnreadable;
}

void SetDeniedRights(const QStringList &codes)
{
    gDenied.clear();
    for (const QString &c : codes)
        gDenied.insert(normalised(c));
    gUnreadable = false;
    gRead = true;
}

} // namespace modMain
