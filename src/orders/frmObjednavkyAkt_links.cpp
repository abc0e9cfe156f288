// The order and job editor's take-over: the order popup over the editor with the
// overview's own items hidden, the operations that carry this document into others,
// and the append of another document's texts and lines into the one opened here.

#include "frmObjednavkyAkt.h"
#include "orderLinks.h"

#include "rules/modMain_locks.h"
#include "frames/popups_holder.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "rules/documentSave.h"
#include "common/mainWindowHooks.h"
#include "rules/userRights.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QCursor>

using namespace platform::forms;
using platform::Variant;
using namespace orderRecord;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }
bool missing(const Variant &v) { return v.isNull() || v.isEmpty(); }

std::unique_ptr<platform::db::Recordset> headOf(qint32 inter)
{
    return modMain::gDatabase->OpenRecordset(QStringLiteral("select * from f_obja where inter=") +
                                                 modMain::ToSqlLiteral(Variant(int(inter))),
                                             platform::db::dbOpenSnapshot);
}

// The overview's own items of the order popup, never offered by the take-over.
const char *const kOverviewItems[] = {"PopObj_akt",          "PopObj_pro",               "PopObj_kop",
                                      "PopObj_zru",          "PopObj_m3",                "PopObj_tisk",
                                      "PopObj_Tisk_Ob",      "PopObj_Tisk_AS",           "PopObj_Tisk_PA",
                                      "PopObj_m1",           "PopObj_ArchivObnova",      "PopObj_ArchivObnovaVyber",
                                      "PopObj_m4",           "PopObj_NajdiCP",           "mnuVyfiltrujObj"};

} // namespace

void frmObjednavkyAkt::cmdPrevzit_Click()
{
    // The operations read the stored document: changes are saved first when the user
    // wants them, and a new document always, as printing does.
    if (bChanged) {
        if (platform::messages().msgBox(tx("Údaje byly změněny. Uložit změny a pokračovat?"), platform::vbYesNo,
                                        Caption()) != platform::vbYes)
            return;
        cmdUlozit_Click();
        if (!bSaved)
            return;
    } else if (nFunkce_ == Mode::New) {
        cmdUlozit_Click();
        if (!bSaved)
            return;
    }
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu"));
    if (!menu)
        return;
    // The invoice of a job is issued, of an order received: each asks its own right.
    const bool invoices = modMain::FunctionAllowed(orderLinks::InvoiceRight(nStrana_));
    const bool archive = modMain::gArchiveMode;
    const bool job = nStrana_ == Job;
    const bool haulage = modMain::gAppTitle == QLatin1String("Skelomar");

    // Every visibility set here is given back when the menu has closed.
    struct Restore {
        std::vector<std::pair<MenuItem *, bool>> was;
        ~Restore()
        {
            for (auto it = was.rbegin(); it != was.rend(); ++it)
                it->first->setVisible(it->second);
        }
    } restore;
    auto show = [&](const char *name, bool visible) {
        if (MenuItem *m = menu->item(QString::fromLatin1(name))) {
            restore.was.emplace_back(m, m->Visible());
            m->setVisible(visible);
        }
    };
    for (const char *name : kOverviewItems)
        show(name, false);

    const QString other = job ? QStringLiteral("objednávky") : QStringLiteral("zakázky");
    const std::pair<const char *, const char *> captions[] = {
        {"PopObj_NewVazebniObj", "Převzít údaje do nové vazební "},
        {"PopObj_AddVazebniObj", "Přidat údaje do existující vazební "},
        {"PopObj_SetVazebniObj", "Nastavit vazbu do existující "}};
    for (const auto &[name, text] : captions)
        if (MenuItem *m = menu->item(QString::fromLatin1(name)))
            m->setCaption(QString::fromUtf8(text) + other);

    show("PopObj_NewVazebniObj", !archive);
    show("PopObj_NewVazebniVyf", !archive && invoices);
    show("PopObj_AddVazebniObj", !archive);
    show("PopObj_AddVazebniVyf", !archive);
    // The two link-only items as the orders overview offers them.
    show("PopObj_SetVazebniObj", !archive && haulage);
    show("PopObj_SetVazebniVyf", !archive && haulage);
    show("PopObj_m2", !archive);
    show("PopObj_NewVyf1", job && invoices && !modMain::gSeriesNumbering[0]);
    show("PopObj_NewVyf", job && invoices && modMain::gSeriesNumbering[0]);
    show("PopObj_NewDof1", !job && invoices && !modMain::gSeriesNumbering[1]);
    show("PopObj_NewDof", !job && invoices && modMain::gSeriesNumbering[1]);
    show("PopObj_NewObj1", job && !modMain::gSeriesNumberingOrders);
    show("PopObj_NewObj", job && modMain::gSeriesNumberingOrders);
    orderLinks::EnableTakeOverItems(*menu, nStrana_);

    // The pickers of the chosen operation open where the menu did.
    modMain::gCursorPos = QCursor::pos();
    menu->show(*this, QStringLiteral("Popup_obj"));
}

void frmObjednavkyAkt::NovaFaktura(bool pVazba, const QString &pRada)
{
    orderLinks::NovaFaktura(nStrana_, nInter, pVazba, pRada, Caption());
}

void frmObjednavkyAkt::NovaObjednavka(bool pVazba, const QString &pRada)
{
    orderLinks::NovaObjednavka(nStrana_, nInter, pVazba, pRada, Caption());
}

void frmObjednavkyAkt::AddObjednavka() { orderLinks::AddObjednavka(nStrana_, nInter, Caption()); }
void frmObjednavkyAkt::AddFaktura() { orderLinks::AddFaktura(nStrana_, nInter, Caption()); }
void frmObjednavkyAkt::SetObjednavka() { orderLinks::SetObjednavka(nStrana_, nInter); }
void frmObjednavkyAkt::SetFaktura() { orderLinks::SetFaktura(nStrana_, nInter); }

void frmObjednavkyAkt::NajdiCP()
{
    // Set by the job overview, as for the overviews.
    if (mainwin::showJobOverview)
        mainwin::showJobOverview(8, nInter, 0);
}

bool frmObjednavkyAkt::Pridani(qint32 pInter, qint32 pAInter)
{
    // The target is opened for update, so it is locked as the overview locks it.
    if (!modMain::LockRecord(QStringLiteral("AO"), pInter)) {
        Unload();
        return false;
    }
    nInter = pInter;
    nFunkce_ = Mode::Update;
    bLinkToSource = false;
    Show();
    if (loadFailed_ || isUnloaded())
        return true;
    // A failed read says so and closes the window: nothing half-appended is left to save.
    try {
        appendDocument(pAInter);
    } catch (const std::exception &e) {
        oLines.reset();
        failLoad(QString::fromUtf8(e.what()));
    }
    return true;
}

void frmObjednavkyAkt::appendDocument(qint32 source)
{
    platform::db::Database &db = *modMain::gDatabase;
    // A rate without a value counts 1, as the load reads it.
    auto rateOf = [](const Variant &v) { return missing(v) ? 1.0 : v.toDouble(); };
    auto textOf = [](const Variant &v) { return missing(v) ? QString() : v.toString(); };
    double targetRate = 0;
    QString targetCurrency;
    if (auto t = headOf(nInter); !t->EOF()) {
        targetRate = rateOf(t->Fields(QStringLiteral("Kurz")).Value());
        targetCurrency = textOf(t->Fields(QStringLiteral("Mena")).Value());
    }
    bool appended = false;
    auto s = headOf(source);
    if (!s->EOF()) {
        appended = documentEditor::AppendDocumentTexts(*s, txtSkupina(0), txtSkupina(1), txtSkupina(2));
        const QString currency = textOf(s->Fields(QStringLiteral("Mena")).Value());
        const double sourceRate = rateOf(s->Fields(QStringLiteral("Kurz")).Value());
        s.reset();
        const QString sourceKey = modMain::ToSqlLiteral(Variant(int(source)));
        if (currency == targetCurrency) {
            auto lines = db.OpenRecordset(QStringLiteral("select * from f_objb where inter=") + sourceKey +
                                              QStringLiteral(" Order by radek"),
                                          platform::db::dbOpenSnapshot);
            if (!lines->EOF()) {
                FillLines(*lines);
                appended = true;
            }
        } else if (targetRate == 0 || sourceRate == 0) {
            // No factor to convert by: prices of 0 or of another currency would pass for true ones.
            documentEditor::TellRateMissing(Caption());
        } else {
            const QString factor = modMain::ToSqlLiteral(Variant(sourceRate / targetRate));
            const QString work = documentSave::WorkTable(QStringLiteral("tmp_op"));
            auto drop = [&db, &work] {
                try {
                    db.Execute(QStringLiteral("drop table ") + work);
                } catch (const std::exception &) {
                    // not there
                }
            };
            struct DropAtEnd {
                std::function<void()> drop;
                ~DropAtEnd() { drop(); }
            } dropAtEnd{drop};
            drop();
            DoEvents();
            db.Execute(QStringLiteral("select * into ") + work + QStringLiteral(" from f_objb where inter=") + sourceKey,
                       platform::db::dbFailOnError);
            QStringList sets;
            for (const char *c : {"KcMJ", "KcSleva", "KcDan", "Kc", "KcMJDan"})
                sets << QString::fromLatin1(c) + QStringLiteral("=") + QString::fromLatin1(c) + QStringLiteral("*") + factor;
            db.Execute(QStringLiteral("update ") + work + QStringLiteral(" set ") + sets.join(QLatin1Char(',')),
                       platform::db::dbFailOnError);
            {
                auto lines = db.OpenRecordset(QStringLiteral("select * from ") + work + QStringLiteral(" where inter=") +
                                                  sourceKey + QStringLiteral(" Order by radek"),
                                              platform::db::dbOpenSnapshot);
                if (!lines->EOF()) {
                    FillLines(*lines);
                    appended = true;
                }
            }
            db.Execute(QStringLiteral("delete * from ") + work, platform::db::dbFailOnError);
        }
    }
    RecalcTotals();
    if (appended)
        bChanged = true;
}
