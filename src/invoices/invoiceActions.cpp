#include "invoiceActions.h"

#include "common/modMain.h"
#include "common/saveTransaction.h"
#include "rules/userRights.h"
#include "platform/db/dao.h"
#include "printing/frmTisk.h"

#include <QStringList>

namespace invoiceActions {

QString ChangeRefusal(const QString &smer)
{
    if (modMain::gArchiveMode)
        return modMain::TranslateText(QStringLiteral("Faktury v archivu nelze měnit."));
    return modMain::RightRefusal(smer == QLatin1String("P") ? QStringLiteral("aktdof") : QStringLiteral("navfak"));
}

QString ExportFileName(const QString &year, const QString &number)
{
    // A received invoice's number is the supplier's: "/" in it would point the save
    // dialog at another folder. Made a file name as the PDF of an invoice is.
    return frmTisk::SafeFileName(QStringLiteral("FA") + year.trimmed() + number.trimmed());
}

namespace {

QStringList deleteStatements(qint32 inter, const QString &smer)
{
    const QString n = QString::number(inter);
    return {QStringLiteral("delete * from f_vyfa where inter=") + n, QStringLiteral("delete * from f_vyfb where inter=") + n,
            QStringLiteral("delete * from f_vyfkopie where inter=") + n,
            (smer == QLatin1String("P") ? QStringLiteral("delete * from s_vazby where dof=")
                                        : QStringLiteral("delete * from s_vazby where vyf=")) +
                n};
}

} // namespace

void DeleteInvoice(qint32 inter, const QString &smer) { modMain::ExecuteInOneTransaction(deleteStatements(inter, smer)); }

} // namespace invoiceActions
