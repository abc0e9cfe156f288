#include "rules/userRights.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

namespace modMain {

namespace {

QString normalised(const QString &code) { return code.trimmed().toLower(); }

// The functions whose menu items the archive view disables: new organisations, new
// documents of every kind, the defined items, new payment orders, loading statements.
const QSet<QString> kEntryCodes = {QStringLiteral("aktodb"), QStringLiteral("navfak"), QStringLiteral("aktdof"),
                                   QStringLiteral("def"),    QStringLiteral("navobj"), QStringLiteral("navzak"),
                                   QStringLiteral("navpd"),  QStringLiteral("navvd"),  QStringLiteral("aktpu"),
                                   QStringLiteral("aktvyp")};

bool enteredInArchive(const QString &normalisedCode) { return gArchiveMode && kEntryCodes.contains(normalisedCode); }

} // namespace

QSet<QString> ReadDeniedFunctions()
{
    if (!gDatabase)
        throw platform::VbError(91, QStringLiteral("Databáze není otevřena"));
    QSet<QString> denied;
    auto rs = gDatabase->OpenRecordset(QStringLiteral("Select KodFunkce from S_Prist where Login=") +
                                           ToSqlLiteral(platform::Variant(gUserLogin)),
                                       platform::db::dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext())
        denied.insert(normalised(rs->Fields(0).Value().toString()));
    return denied;
}

bool FunctionAllowed(const QString &code, QString *failure)
{
    const QString c = normalised(code);
    if (enteredInArchive(c))
        return false;
    try {
        return !ReadDeniedFunctions().contains(c);
    } catch (const platform::VbError &e) {
        if (failure)
            *failure = e.description();
        return false;
    }
}

bool FunctionAllowedTold(const QString &code, const QString &title)
{
    QString failure;
    const bool allowed = FunctionAllowed(code, &failure);
    if (!failure.isEmpty())
        platform::messages().msgBox(failure, platform::vbExclamation, title);
    return allowed;
}

FunctionRights::FunctionRights(const QString &title)
{
    try {
        denied_ = ReadDeniedFunctions();
        read_ = true;
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, title);
    }
}

bool FunctionRights::allowed(const QString &code) const
{
    const QString c = normalised(code);
    return !enteredInArchive(c) && read_ && !denied_.contains(c);
}

bool RefuseDeniedRight(const QString &code, const QString &title)
{
    return !AllowedAtClick(code, title, TranslateText(QStringLiteral("K této funkci nemáte přístup.")));
}

QString RightRefusal(const QString &code, const QString &refusal)
{
    QString failure;
    if (FunctionAllowed(code, &failure))
        return QString();
    if (!failure.isEmpty())
        return failure;
    return refusal.isEmpty() ? TranslateText(QStringLiteral("Přihlášený uživatel nemá k této funkci přístup.")) : refusal;
}

bool AllowedAtClick(const QString &code, const QString &title, const QString &refusal)
{
    const QString why = RightRefusal(code, refusal);
    if (why.isEmpty())
        return true;
    platform::messages().msgBox(why, platform::vbExclamation, title.isEmpty() ? gAppTitle : title);
    return false;
}

bool AnySeriesDenied(const QString &prefix)
{
    try {
        const QString p = normalised(prefix);
        for (const QString &code : ReadDeniedFunctions())
            if (code.startsWith(p))
                return true;
        return false;
    } catch (const platform::VbError &) {
        return true;
    }
}

bool SeriesAllowedAtClick(const QString &prefix, const QString &series, const QString &title)
{
    return series.trimmed().isEmpty() || AllowedAtClick(prefix + series, title);
}

} // namespace modMain
