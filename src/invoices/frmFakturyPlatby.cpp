#include "frmFakturyPlatby.h"

#include "frmFakturyAktVyf.h"
#include "frmFakturyPlatbyNova.h"
#include "frmFakturyPreVyf.h"
#include "rules/invoicePayments.h"

#include "rules/modMain_locks.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modMouse.h"
#include "common/waitwindows.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "platform/forms/colour.h"

using namespace platform::forms;
using invoicePayments::WriteResult;
using modMain::xlate;
using platform::Variant;
using invoicePayments::amountOf;

namespace {

QString textOf(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

void tellFailure(const QString &error)
{
    platform::messages().msgBox(xlate("Při ukládání záznamu došlo k chybě") + QStringLiteral(" \r\n") + error, platform::vbOKOnly,
                                modMain::gAppTitle);
}

void refreshOverview(const QString &smer)
{
    if (frmFakturyPreVyf *o = modMain::LoadedInvoiceList(smer == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("V")))
        o->cmdRef_Click();
}

// An editor of the invoice on this station works with it as another station would.
// The dialog's values once it has been confirmed with a positive amount.
struct NewPayment {
    bool ok = false;
    double amount = 0;
    QDate date;
    QString note;
};

NewPayment askPayment(qint32 inter, bool first)
{
    QPointer<frmFakturyPlatbyNova> d = new frmFakturyPlatbyNova;
    d->Zaplat(inter, first);
    NewPayment p;
    if (d && d->bOK && amountOf(d->txtNova.Text()) > 0) {
        p.ok = true;
        p.amount = amountOf(d->txtNova.Text());
        p.date = modMain::ParseDateDMY(d->txtDPlatby.Text());
        p.note = d->txtPozn.Text();
    }
    if (d)
        d->Unload();
    return p;
}

} // namespace

frmFakturyPlatby::frmFakturyPlatby()
    : Form(QStringLiteral("frmFakturyPlatby")), flg(*this, QStringLiteral("flg")), cmdAdd(*this, QStringLiteral("cmdAdd")),
      cmdDel(*this, QStringLiteral("cmdDel")), cmdDDPP(*this, QStringLiteral("cmdDDPP")), cmdSave(*this, QStringLiteral("cmdSave")),
      cmdOK(*this, QStringLiteral("cmdOK")), cmdEnd(*this, QStringLiteral("cmdEnd"))
{
    setMdiChild(false);
    setFixedBorder(true);
    setClientSize(10200, 5400);
    setCaption(QStringLiteral("Přehled plateb"));
    flg.Move(120, 120, 9960, 4200);
    flg.setCols(5);
    flg.setRows(1);
    flg.setFixedRows(1);
    flg.setFixedCols(0);
    const struct { CommandButton *b; const char *caption; const char *tip; double left, top, width; } buttons[] = {
        {&cmdAdd, "&Přidat", "", 120, 4440, 1100},
        {&cmdDel, "&Zrušit", "", 1320, 4440, 1100},
        {&cmdDDPP, "Doklad o přij.platby", "Vytvořit nový daňový doklad o přijetí platby", 2520, 4440, 2000},
        {&cmdSave, "&Uložit", "Uložení změn", 6480, 4920, 1100},
        {&cmdOK, "&OK", "Uložení změn a ukončení formuláře", 7680, 4920, 1100},
        {&cmdEnd, "&Konec", "", 8880, 4920, 1100},
    };
    for (const auto &b : buttons) {
        b.b->setCaption(QString::fromUtf8(b.caption));
        if (*b.tip)
            b.b->setToolTipText(QString::fromUtf8(b.tip));
        b.b->Move(b.left, b.top, b.width, 375);
    }
    // It has no action.
    cmdDDPP.setVisible(false);
    FORMS_ON(cmdAdd, Click);
    FORMS_ON(cmdDel, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdEnd, Click);
}

void frmFakturyPlatby::Zaplat(qint32 inter)
{
    if (frmFakturyAktVyf::RefuseWhileOpenHere(inter))
        return;
    if (!modMain::LockRecord(QStringLiteral("VF"), inter))
        return;
    bool empty = true;
    try {
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from f_vyfplatby where inter=") + QString::number(inter),
                                                    platform::db::dbOpenSnapshot);
        empty = rs->EOF();
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbOKOnly, modMain::gAppTitle);
        modMain::UnlockRecord(inter);
        return;
    }
    if (empty) {
        firstPayment(inter);
    } else {
        QPointer<frmFakturyPlatby> f = new frmFakturyPlatby;
        f->nInter = inter;
        f->Show(vbModal);
        if (f && !f->isUnloaded()) {
            f->bSaved = true;
            f->Unload();
        }
    }
    if (!frmFakturyAktVyf::OpenHere(inter))
        modMain::UnlockRecord(inter);
}

void frmFakturyPlatby::firstPayment(qint32 inter)
{
    const NewPayment p = askPayment(inter, true);
    if (!p.ok)
        return;
    QString error;
    switch (invoicePayments::writeFirstPayment(inter, p.amount, p.date, p.note, error)) {
    case WriteResult::Written:
        refreshOverview(invoicePayments::readHead(inter).smer);
        break;
    case WriteResult::Overpaid:
        platform::messages().msgBox(invoicePayments::overpaymentText(invoicePayments::readHead(inter).smer, true),
                                    platform::vbExclamation, xlate("Přehled plateb"));
        break;
    case WriteResult::Failed:
        tellFailure(error);
        break;
    }
}

void frmFakturyPlatby::Form_Load()
{
    const QString work = invoicePayments::workTable();
    try {
        modMain::gDatabase->Execute(QStringLiteral("drop table ") + work);
    } catch (const platform::VbError &) {
        // none left from before
    }
    try {
        modMain::gDatabase->Execute(QStringLiteral("select * into ") + work + QStringLiteral(" from f_vyfplatby where inter=") +
                                        QString::number(nInter),
                                    platform::db::dbFailOnError);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbOKOnly, modMain::gAppTitle);
    }
    ReadFlg();
    flg.setRowHeightMin(300);
    const struct { const char *header; int width; int alignment; } cols[] = {
        {"Datum platby", 1500, flexAlignLeftCenter},
        {"Zaplaceno", 1400, flexAlignRightCenter},
        {"Měna", 800, flexAlignLeftCenter},
        {"Poznámka", 6000, flexAlignLeftCenter},
        {"", 0, flexAlignLeftCenter},
    };
    for (int c = 0; c < 5; ++c) {
        flg.setTextMatrix(0, c, QString::fromUtf8(cols[c].header));
        flg.setColAlignment(c, cols[c].alignment);
        flg.setColWidth(c, cols[c].width);
    }
    modMain::RestoreGridColumnWidths(flg, QString());
    modMain::TranslateForm(*this);
    bSaved = true;
}

void frmFakturyPlatby::ReadFlg()
{
    const int cursor = mousePointer();
    setMousePointer(vbHourglass);
    try {
        auto head = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from f_vyfa where inter=") + QString::number(nInter),
                                                      platform::db::dbOpenSnapshot);
        QString currency;
        if (!head->EOF()) {
            cSmer = textOf(head->Fields(QStringLiteral("Smer")).Value());
            currency = textOf(head->Fields(QStringLiteral("Mena")).Value());
        }
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from ") + invoicePayments::workTable() +
                                                        QStringLiteral(" order by radek"),
                                                    platform::db::dbOpenSnapshot);
        flg.setRows(1);
        flg.setRedraw(false);
        flg.setFillStyle(flexFillRepeat);
        for (; !rs->EOF(); rs->MoveNext()) {
            const Variant date = rs->Fields(QStringLiteral("Datum")).Value();
            const Variant amount = rs->Fields(QStringLiteral("Platba")).Value();
            const int row = flg.Rows();
            flg.setRows(row + 1);
            flg.setRowTexts(row, {date.isNull() ? QString() : modMain::FormatDateDMY(date.toDate()),
                                  amount.isNull() ? QString() : modMain::FormatNumber(amount.toDouble(), QStringLiteral("#0.00")),
                                  currency, textOf(rs->Fields(QStringLiteral("Pozn")).Value()),
                                  textOf(rs->Fields(QStringLiteral("Radek")).Value())});
            if (modMain::gColouredOverviews && row % 2 == 0) {
                flg.setRow(row);
                flg.setCol(0);
                flg.setRowSel(row);
                flg.setColSel(flg.Cols() - 1);
                flg.setCellBackColor(platform::forms::FromBgr(row % 10 == 0 ? modMain::gTenthRowColor : modMain::gEvenRowColor));
            }
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbOKOnly, modMain::gAppTitle);
    }
    flg.setFillStyle(flexFillSingle);
    flg.setRedraw(true);
    if (flg.Rows() > 1) {
        flg.setRow(1);
        flg.setRowSel(1);
    }
    setMousePointer(cursor);
}

void frmFakturyPlatby::Form_Activate()
{
    modMouse::OverviewActivated(*this);
    flg.SetFocus();
}

void frmFakturyPlatby::Form_Deactivate() { modMouse::OverviewDeactivated(); }

void frmFakturyPlatby::cmdAdd_Click()
{
    const NewPayment p = askPayment(nInter, false);
    bSaved = false;
    if (!p.ok)
        return;
    const QString work = invoicePayments::workTable();
    try {
        const int row = invoicePayments::nextWorkRow();
        modMain::gDatabase->Execute(QStringLiteral("Insert into ") + work + QStringLiteral(" (inter, radek, platba, datum, pozn) values (") +
                                        QString::number(nInter) + QStringLiteral(", ") + QString::number(row) + QStringLiteral(", ") +
                                        modMain::ToSqlLiteral(p.amount) + QStringLiteral(", ") + modMain::ToSqlLiteral(p.date) +
                                        QStringLiteral(", ") + modMain::ToSqlLiteral(p.note) + QStringLiteral(")"),
                                    platform::db::dbFailOnError);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbOKOnly, modMain::gAppTitle);
    }
    ReadFlg();
}

void frmFakturyPlatby::cmdDel_Click()
{
    const int row = flg.Row();
    if (row < 1 || row >= flg.Rows() || flg.RowHeight(row) == 0)
        return;
    const QString key = flg.TextMatrix(row, 4);
    if (key.isEmpty())
        return;
    try {
        modMain::gDatabase->Execute(QStringLiteral("delete from ") + invoicePayments::workTable() + QStringLiteral(" where radek=") +
                                        QString::number(key.toInt()),
                                    platform::db::dbFailOnError);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbOKOnly, modMain::gAppTitle);
        return;
    }
    flg.setRowHeight(row, 0);
    bSaved = false;
    flg.SetFocus();
    DoEvents();
    SendKey(vbKeyUp);
    SendKey(vbKeyDown);
}

void frmFakturyPlatby::SavePayments()
{
    QString error;
    switch (invoicePayments::savePayments(nInter, error)) {
    case WriteResult::Overpaid:
        platform::messages().msgBox(invoicePayments::overpaymentText(cSmer, true), platform::vbExclamation, Caption());
        return;
    case WriteResult::Failed:
        tellFailure(error);
        return;
    case WriteResult::Written:
        break;
    }
    refreshOverview(cSmer);
    bSaved = true;
    Unload();
}

void frmFakturyPlatby::cmdOK_Click() { SavePayments(); }

void frmFakturyPlatby::cmdSave_Click()
{
    SavePayments();
    if (bSaved)
        SaveBox::ShowNotice();
}

void frmFakturyPlatby::cmdEnd_Click() { Unload(); }

void frmFakturyPlatby::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    if (!modMain::MayDropChanges(!bSaved, Caption()))
        Cancel = 1;
}

void frmFakturyPlatby::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    try {
        modMain::gDatabase->Execute(QStringLiteral("drop table ") + invoicePayments::workTable());
    } catch (const platform::VbError &) {
        // already gone
    }
}
