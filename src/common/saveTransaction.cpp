#include "common/saveTransaction.h"

#include "common/modMain.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

namespace modMain {

bool RunSaveTransaction(const QString &title, const std::function<void(platform::db::Database &)> &statements,
                        const QString &failureText)
{
    QString failure;
    try {
        gWorkspace->BeginTrans();
        try {
            statements(*gDatabase);
            gWorkspace->CommitTrans();
            return true;
        } catch (...) {
            try {
                gWorkspace->Rollback();
            } catch (...) {
            }
            throw;
        }
    } catch (const platform::VbError &e) {
        failure = e.description();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    platform::messages().msgBox((failureText.isEmpty() ? TranslateText(QStringLiteral("Chyba při ukládání údajů")) : failureText) +
                                    QStringLiteral("\r\n") + failure,
                                platform::vbCritical, title);
    return false;
}

void ExecuteInOneTransaction(const QStringList &statements)
{
    platform::db::Workspace &ws = gDatabase->workspace();
    ws.BeginTrans();
    try {
        for (const QString &sql : statements)
            gDatabase->Execute(sql, platform::db::dbFailOnError);
        ws.CommitTrans();
    } catch (...) {
        ws.Rollback();
        throw;
    }
}

} // namespace modMain
