// The overview's copy of a document, the search in line texts and the prints from the
// list: the document, the list, address labels and the postal submission sheet.
#include "frmObjednavkyPre.h"

#include "frmObjednavkyAkt.h"

#include "rules/modMain_locks.h"
#include "frames/popups_env.h"
#include "common/modMain.h"
#include "rules/stockKeeping.h"
#include "rules/invoiceDerived.h"
#include "rules/documentList.h"
#include "printing/frmTisk.h"
#include "printing/invoice/workingcopy.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

using namespace platform::forms;
using modMain::xlate;
using platform::Variant;

namespace {

QString lit(const Variant &v) { return modMain::ToSqlLiteral(v); }

int msgBox(const QString &text, int style, const QString &title) { return platform::messages().msgBox(text, style, title); }

} // namespace

std::function<void(qint32)> frmObjednavkyPre::openNewDocument = [](qint32 inter) {
    auto *editor = new frmObjednavkyAkt;
    editor->setFunkce(orderRecord::Update);
    editor->Aktualizace(inter);
    editor->bNova = true;
    editor->Show();
};

// ---- the copy --------------------------------------------------------------------------------

void frmObjednavkyPre::KopObj(qint32 pInter)
{
    if (!changeAllowed())
        return;
    const bool jobs = keep_.strana == 0;
    const QString title = xlate("Kopie dokladu");
    qint32 inter = 0;
    bool locked = false;
    invoiceDerived::Result r;
    try {
        auto head = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select Obj, Rok, TypObj from F_ObjA where Inter=") + QString::number(pInter),
            platform::db::dbOpenSnapshot);
        if (head->EOF()) {
            msgBox(modMain::TranslateText((jobs ? QStringLiteral("Zakázka") : QStringLiteral("Objednávka")) +
                                          QStringLiteral(" nebyla nalezena v evidenci.")),
                   platform::vbExclamation, title);
            return;
        }
        if (head->Fields(2).Value().toString() == QLatin1String("K") && !modMain::gStockKeeping) {
            msgBox(modMain::TranslatePrintText(QStringLiteral("Doklad nelze kopírovat. Byl vystaven ve verzi se skladem")),
                   platform::vbExclamation, Caption());
            return;
        }
        const QString question = (jobs ? xlate("Kopírovat zakázku č.") : xlate("Kopírovat objednávku č.")) +
                                 head->Fields(0).Value().toString().trimmed() + QLatin1Char(' ') + xlate("z roku") +
                                 QLatin1Char(' ') + head->Fields(1).Value().toString().trimmed() + QStringLiteral(" ?");
        head.reset();
        if (msgBox(question, platform::vbYesNo, title) != platform::vbYes)
            return;
        // The number is used up whatever follows.
        inter = modMain::NextCounterValue(QStringLiteral("Inter"));
        if (inter == 0)
            return;
        // Held, the copy opens under it; refused (the user has been told), the copy is
        // still written and opens later like any document.
        locked = modMain::LockRecord(QStringLiteral("AO"), inter);
        const QDate today = platform::appClock().today();
        r = invoiceDerived::writeHeadAndLinesCopy(QStringLiteral("F_ObjA"), QStringLiteral("F_ObjB"), pInter, inter,
                                                  {{QStringLiteral("inter"), QString::number(inter)},
                                                   {QStringLiteral("obj"), lit(Variant(QString()))},
                                                   {QStringLiteral("rok"), QString::number(today.year())},
                                                   {QStringLiteral("prijeti"), lit(Variant(today))},
                                                   {QStringLiteral("termin"), QStringLiteral("null")}});
    } catch (const platform::VbError &e) {
        r.error = e.description();
    }
    if (!r.written) {
        if (locked)
            modMain::UnlockRecord(inter);
        msgBox((jobs ? xlate("Při kopírování zakázky došlo k chybě.") : xlate("Při kopírování objednávky došlo k chybě.")) +
                   QStringLiteral("\r\n") + r.error,
               platform::vbCritical, title);
        return;
    }
    if (locked && openNewDocument)
        openNewDocument(inter);
}

void frmObjednavkyPre::cmdKopie_Click()
{
    if (!hasDataRow())
        return;
    KopObj(currentInter());
    cmdRef_Click();
}

// ---- the search in line texts ----------------------------------------------------------------

void frmObjednavkyPre::cmdHledat_Click()
{
    const bool jobs = keep_.strana == 0;
    const QString text = platform::input().inputBox(
        modMain::TranslateText(QStringLiteral("Zadejte hledaný text pořadí ") +
                               (jobs ? QStringLiteral("zakázky") : QStringLiteral("objednávky"))),
        xlate("Vyhledat v pořadí"), QString());
    if (text.isEmpty())
        return;
    const documentList::LineSearch search = orderList::LineSearchOf(keep_.strana);
    QString seriesPart;
    if (keep_.cRada == QLatin1String(" "))
        seriesPart = keep_.cAccessibleSeries.isEmpty() ? QStringLiteral(" and 1=0")
                                                       : QStringLiteral(" and a.objrada in (") + keep_.cAccessibleSeries +
                                                             QLatin1Char(')');
    else if (!keep_.cRada.isEmpty())
        seriesPart = QStringLiteral(" and a.objrada=") + lit(Variant(keep_.cRada));
    bool found = false;
    try {
        found = !modMain::gDatabase
                     ->OpenRecordset(documentList::TextProbeSql(search, seriesPart, text), platform::db::dbOpenSnapshot)
                     ->EOF();
    } catch (const platform::VbError &e) {
        msgBox(e.description(), platform::vbOKOnly, Caption());
        return;
    }
    if (!found) {
        msgBox(xlate("Nebyly nalezeny žádné záznamy"), platform::vbOKOnly, xlate("Vyhledání textu"));
        // The label names no search that is no longer in force.
        q_.cSearch.clear();
        q_.cSearchLabel.clear();
        BuildSelectSql();
        return;
    }
    const QString keptSearch = q_.cSearch, keptLabel = q_.cSearchLabel;
    q_.cSearchLabel = documentList::SearchText(text);
    q_.cSearch = documentList::TextCondition(search, text);
    if (!openList()) {
        q_.cSearch = keptSearch;
        q_.cSearchLabel = keptLabel;
        BuildSelectSql();
        return;
    }
    SetupColumns(true);
    modMain::TranslateForm(flgGrid, 0);
}

// ---- prints ------------------------------------------------------------------------------------

void frmObjednavkyPre::cmdTisk_Click()
{
    if (!hasDataRow())
        return;
    const qint32 inter = currentInter();
    try {
        invoiceprint::RebuildWorkingCopy(*modMain::gDatabase, inter, QStringLiteral("F_ObjB"));
    } catch (const platform::VbError &e) {
        msgBox(e.description(), platform::vbExclamation, Caption());
        return;
    }
    frmTisk::instance().TiskObjednavky(1, inter, QString());
}

void frmObjednavkyPre::cmdTiskP_Click()
{
    const bool jobs = keep_.strana == 0;
    frmTisk::instance().TiskSql(3, BuildSelectSql(),
                                modMain::TranslateText(QStringLiteral("Přehled ") +
                                                       (jobs ? QStringLiteral("zakázek") : QStringLiteral("objednávek"))),
                                {}, {}, {}, Variant(jobs ? QStringLiteral("Z") : QStringLiteral("O")));
}

void frmObjednavkyPre::Popup_Tisk_AS1_Click()
{
    if (popups::entryPoints().printLabels)
        popups::entryPoints().printLabels(9, QStringLiteral("O"), currentInter(), QString());
}

void frmObjednavkyPre::Popup_Tisk_ASvyber_Click()
{
    if (popups::entryPoints().printLabels)
        popups::entryPoints().printLabels(9, QString(), 0, BuildSelectSql());
}

void frmObjednavkyPre::Popup_Tisk_PA1_Click() { frmTisk::instance().TiskPAcp(QStringLiteral("O"), currentInter(), QString()); }

void frmObjednavkyPre::Popup_Tisk_PAvyber_Click() { frmTisk::instance().TiskPAcp(QString(), 0, BuildSelectSql()); }
