// The invoice overview's prints: the dispatch by print code, the print button's menu,
// the list reports, the newest cash document, address labels and the postal sheet.

#include "frmFakturyPreVyf.h"
#include "invoicePrintDispatch.h"

#include "frames/popups_env.h"
#include "frames/popups_holder.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "printing/frmTisk.h"

using namespace platform::forms;
using modMain::xlate;
using platform::Variant;

namespace {

void warningTone() { modMain::SoundBeep(400, 150); }

} // namespace

bool frmFakturyPreVyf::rebuildWorkingCopy(qint32 inter)
{
    try {
        invoicePrintDispatch::RebuildWorkingCopy(*modMain::gDatabase, inter);
        return true;
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
    return false;
}

void frmFakturyPreVyf::Tisk(int kind, std::optional<int> outputForm, qint32 inter)
{
    // The list must hold a row for the row's invoice and for the prints of the list; an
    // invoice named by the caller (the e-mail) prints whatever the list shows.
    completeFill();
    if ((inter == 0 || kind == 16 || kind == 17) && !hasDataRow())
        return;
    const bool pForm = outputForm.value_or(1) != 0;
    if (inter == 0)
        inter = currentInter();
    using namespace invoicePrintDispatch;
    switch (kind) {
    case 1:
    case 12:
        if (!rebuildWorkingCopy(inter))
            return;
        if (kind == 12)
            frmTisk::instance().TiskDDPP(inter, pForm);
        else
            frmTisk::instance().TiskFaktury(1, inter, QString(), pForm);
        break;
    case 2:
    case 3:
    case 14:
        if (rebuildWorkingCopy(inter))
            frmTisk::instance().TiskDodList(kind == 2 ? 6 : kind == 3 ? 7 : 14, inter, QString());
        break;
    case 4:
    case 5:
    case 6:
    case 7: frmTisk::instance().TiskObalky(quint8(kind - 3), inter); break;
    case 8: {
        Variant mena;
        bool found = false;
        if (!readInvoiceHead(inter, [&](platform::db::Recordset &rs) {
                found = true;
                mena = rs[QStringLiteral("Mena")];
            }))
            return;
        if (found && !ConvertibleCurrency(mena, modMain::gHomeCurrency)) {
            platform::messages().msgBox(
                xlate("Přepočet do jiné měny lze provést pouze u faktur vystavených v domácí měně (") +
                    modMain::gHomeCurrency + QLatin1Char(')'),
                platform::vbInformation, Caption());
            return;
        }
        QString currency;
        if (popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu")))
            if (MenuItem *m = menu->item(QStringLiteral("PopVF_tiskM")))
                currency = m->Tag();
        if (rebuildWorkingCopy(inter))
            frmTisk::instance().TiskFaktury(2, inter, currency, true);
        break;
    }
    case 15:
        if (rebuildWorkingCopy(inter))
            frmTisk::instance().TiskNabList(inter, QString());
        break;
    case 16: frmTisk::instance().TiskSql(19, NactiSelect(), xlate("Kniha faktur")); break;
    case 17: {
        const int rows = flgGrid.Rows();
        if (AsksBeforeBulk(rows) &&
            platform::messages().msgBox(xlate("Chcete provést hromadný tisk") + QLatin1Char(' ') +
                                            QString::number(rows - 1) + QLatin1Char(' ') + xlate("faktur?"),
                                        platform::vbYesNo, Caption()) != platform::vbYes)
            return;
        frmTisk::instance().TiskFakturHromadny(1, BulkListOf(flgGrid, invoiceList::kInterColumn), QString());
        break;
    }
    case 18: {
        bool found = false, asks = false;
        QString refusal;
        if (!readInvoiceHead(inter, [&](platform::db::Recordset &rs) {
                found = true;
                asks = AsksForNumber(rs[QStringLiteral("Faktura")]);
                refusal = TillReceiptRefusal(rs[QStringLiteral("PDP")], rs[QStringLiteral("Kc")],
                                             rs[QStringLiteral("Kurz")], rs[QStringLiteral("Mena")],
                                             modMain::gHomeCurrency);
            }))
            return;
        if (!found) {
            platform::messages().msgBox(xlate("Faktura nebyla nalezena v evidenci."), platform::vbExclamation,
                                        Caption());
            return;
        }
        if (asks && platform::messages().msgBox(
                        xlate("Faktura není očíslována. Pokračovat v tisku dokladu bez čísla dokladu?"),
                        platform::vbYesNo | platform::vbQuestion, Caption()) != platform::vbYes)
            return;
        if (!refusal.isEmpty()) {
            platform::messages().msgBox(modMain::TranslateText(refusal), platform::vbExclamation, Caption());
            return;
        }
        if (rebuildWorkingCopy(inter))
            frmTisk::instance().TiskParagonu(inter, pForm);
        break;
    }
    default: break;
    }
}

bool frmFakturyPreVyf::readInvoiceHead(qint32 inter, const std::function<void(platform::db::Recordset &)> &read)
{
    try {
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("Select * from f_vyfa where inter=") + QString::number(inter), platform::db::dbOpenSnapshot);
        if (!rs->EOF())
            read(*rs);
        return true;
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
    return false;
}

// ---- the print button's menu ---------------------------------------------------------------

void frmFakturyPreVyf::cmdTisk_Click()
{
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu1"));
    if (!menu)
        return;
    completeFill();
    // The caption row's "D" is no kind: an empty list offers the invoice's items.
    const int row = flgGrid.Row();
    const QString kind = row >= 1 && row < flgGrid.Rows() ? flgGrid.TextMatrix(row, invoiceList::kKindColumn) : QString();
    const bool issued = keep_.smer != QLatin1String("P");
    const bool document = kind == QLatin1String("D");
    // The menu is shared by both overviews: every opening sets these for its direction.
    auto show = [menu](const char *name, bool visible) {
        if (MenuItem *m = menu->item(QString::fromLatin1(name)))
            m->setVisible(visible);
    };
    show("Popup_PrehFa_Tisk_Fam", issued && !document);
    show("Popup_PrehFa_Tisk_DLHlava", issued);
    show("Popup_PrehFa_Tisk_NL", issued);
    if (MenuItem *m = menu->item(QStringLiteral("Popup_PrehFa_Tisk_Fa")))
        m->setCaption(document ? xlate("Tisk dokladu") : xlate("Tisk faktury"));
    MenuItem &popup = menu->popup(QStringLiteral("Popup_PrehFa_Tisk"));
    popup.setTag(kind);
    menu->show(*this, popup);
}

// ---- the list reports --------------------------------------------------------------------------

bool frmFakturyPreVyf::listToPrint()
{
    completeFill();
    if (flgGrid.Rows() > 1)
        return true;
    // The tone alone is not heard on every machine: the list's emptiness is told too.
    warningTone();
    return hasDataRow();
}

void frmFakturyPreVyf::cmdTiskP_Click()
{
    if (!listToPrint())
        return;
    quint8 type = 1;
    const char *title = "Přehled faktur";
    if (keep_.bReceivablesMode) {
        const int answer = platform::messages().msgBox(xlate("Tisk včetně faktur?"),
                                                       platform::vbYesNoCancel | platform::vbQuestion, QString());
        if (answer == platform::vbCancel)
            return;
        type = answer == platform::vbYes ? 4 : 5;
        title = keep_.smer != QLatin1String("P") ? "Kniha pohledávek" : "Kniha závazků";
    }
    frmTisk::instance().TiskSql(type, NactiSelect(), xlate(title));
}

void frmFakturyPreVyf::TiskVykaz()
{
    if (!listToPrint())
        return;
    frmTisk::instance().TiskSql(18, invoicePrintDispatch::StatementSql(q_), xlate("Výkaz fakturace"));
}

// ---- the newest cash document --------------------------------------------------------------------

void frmFakturyPreVyf::TiskPD()
{
    completeFill();
    const int row = flgGrid.Row();
    const QString cell = row >= 1 && row < flgGrid.Rows() ? flgGrid.TextMatrix(row, invoiceList::kInterColumn) : QString();
    qint32 newest = 0;
    bool found = false;
    try {
        auto rs = modMain::gDatabase->OpenRecordset(invoicePrintDispatch::CashDocumentsSql(cell),
                                                    platform::db::dbOpenSnapshot);
        if (!rs->EOF()) {
            found = true;
            newest = qint32((*rs)[0].toInt64());
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
        return;
    }
    if (!found) {
        platform::messages().msgBox(xlate("Doklad nebyl naveden"), platform::vbExclamation, Caption());
        return;
    }
    frmTisk::instance().TiskPrijDokl(newest);
}

// ---- address labels and the postal sheet -----------------------------------------------------------

void frmFakturyPreVyf::Popup_Tisk_AS1_Click()
{
    const auto &printLabels = popups::entryPoints().printLabels;
    if (printLabels && hasDataRow())
        printLabels(9, QStringLiteral("F"), currentInter(), QString());
}

void frmFakturyPreVyf::Popup_Tisk_ASvyber_Click()
{
    const auto &printLabels = popups::entryPoints().printLabels;
    if (printLabels && hasDataRow())
        printLabels(9, QString(), 0, NactiSelect());
}

void frmFakturyPreVyf::Popup_Tisk_PA1_Click()
{
    if (hasDataRow())
        frmTisk::instance().TiskPAcp(QStringLiteral("F"), currentInter(), QString());
}

void frmFakturyPreVyf::Popup_Tisk_PAvyber_Click()
{
    if (hasDataRow())
        frmTisk::instance().TiskPAcp(QString(), 0, NactiSelect());
}
