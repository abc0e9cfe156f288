#include "app/unbuiltWindows.h"

#include "app/frmMain.h"
#include "app/modStartup.h"
#include "printing/frmTisk.h"
#include "printing/reports/reports.h"

namespace mainwin {

const QStringList &analysisMenuItems()
{
    static const QStringList items = {
        QStringLiteral("mnuRozFakS"), QStringLiteral("mnuRozFakD"), QStringLiteral("mnuRozFakOdOb"),
        QStringLiteral("mnuRozFakSkOb"), QStringLiteral("mnuRozFakZbOd"), QStringLiteral("mnuRozFakZbOb"),
        QStringLiteral("mnuRozFakOdZb"), QStringLiteral("mnuRozFakSkZb"), QStringLiteral("mnuVyfVykazPDP"),
        QStringLiteral("mnuRozDofS"), QStringLiteral("mnuRozDofD"), QStringLiteral("mnuDofVykazPDP"),
        QStringLiteral("mnuRozObjS"), QStringLiteral("mnuRozObjD"), QStringLiteral("mnuRozObjDoOb"),
        QStringLiteral("mnuRozObjZbDo"), QStringLiteral("mnuRozObjZbOb"), QStringLiteral("mnuRozObjDoZb"),
        QStringLiteral("mnuRozZakS"), QStringLiteral("mnuRozZakD"), QStringLiteral("mnuRozZakOdOb"),
        QStringLiteral("mnuRozZakZbOd"), QStringLiteral("mnuRozZakZbOb"), QStringLiteral("mnuRozZakOdZb"),
    };
    return items;
}

} // namespace mainwin

void frmMain::applyUnbuilt()
{
    QStringList names = mainwin::unbuiltMenuItems();
    // Commands that later parts plug in: unbuilt while their entry is missing.
    // The analyses print through the report printers of the turnover, the reverse
    // charge and the sales.
    if (!frmTisk::hasRenderer(PrintRenderer::SqlReport) || !reports::hasReportPrinter(9) ||
        !reports::hasReportPrinter(20) || !reports::hasReportPrinter(22))
        names << mainwin::analysisMenuItems();
    if (!modMain::laterSteps().checkForNewVersion)
        names << QStringLiteral("mnuNewVer");
    if (!entries().showStocktaking && !names.contains(QStringLiteral("mnuSkladInventura")))
        names << QStringLiteral("mnuSkladInventura");
    for (const QString &n : names) {
        if (hasMenu(n)) {
            menu(n).setEnabled(false);
        } else if (auto it = arrays_.find(n); it != arrays_.end()) {
            MenuArray &a = *it->second;
            for (int i = a.LBound(); i <= a.UBound(); ++i)
                if (a.exists(i))
                    a(i).setEnabled(false);
        }
    }
}
