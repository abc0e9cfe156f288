// Order and job templates from the editor: the "Vzor" pop-up, the refill of the open
// document from a template of its side and the open document stored as a template.

#include "frmObjednavkyAkt.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/documentEditor.h"

#include "platform/core/services.h"


using namespace platform::forms;
using namespace orderRecord;
using platform::Variant;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }

std::unique_ptr<platform::db::Recordset> open(const QString &sql)
{
    return modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
}

} // namespace

void frmObjednavkyAkt::bindTemplateEvents()
{
    FORMS_ON(cmdVzor, Click);
    popup_vz.setVisible(false);
    mnuNactiVzor.Click = [this](int Index) { mnuNactiVzor_Click(Index); };
    mnuUloz.Click = [this] { mnuUloz_Click(); };
}

void frmObjednavkyAkt::cmdVzor_Click()
{
    auto rs = open(QStringLiteral("Select Vzor, Inter from F_ObjAVzor where Strana=") + QString::number(nStrana_) +
                   QStringLiteral(" order by Vzor"));
    mnuNacti.setEnabled(documentEditor::FillMenuEntries(mnuNactiVzor, *rs, true));
    rs.reset();
    PopupMenu(popup_vz);
}

void frmObjednavkyAkt::mnuNactiVzor_Click(int Index)
{
    const qint32 templateInter = mnuNactiVzor(Index).Tag().toInt();
    // A template removed meanwhile would make the reload give up and close the document.
    if (open(QStringLiteral("select Inter from F_ObjAVzor where inter=") + QString::number(templateInter))->EOF()) {
        platform::messages().msgBox(tx("Vzor nebyl nalezen. Mohl být mezitím smazán na jiné stanici."),
                                    platform::vbExclamation | platform::vbOKOnly, Caption());
        return;
    }
    const quint8 funkce = nFunkce_;
    const qint32 inter = nInter;
    nFunkce_ = Mode::TemplateRefill;
    nInter = templateInter;
    Form_Load();
    nFunkce_ = funkce;
    nInter = inter;
    bIsLoaded = true;
    // What the template brought is not stored yet: closing asks before it is lost.
    bChanged = true;
    if (rateMissingAtLoad_) {
        rateMissingAtLoad_ = false;
        platform::messages().msgBox(tx("Měna není navedena v kurzovním lístku (číselníku)."),
                                    platform::vbExclamation | platform::vbOKOnly, Caption());
    }
}

void frmObjednavkyAkt::mnuUloz_Click()
{
    const QString name = platform::input().inputBox(tx("Název nového vzoru"), tx("Uložení vzoru"), QString());
    if (name.isEmpty())
        return;
    qint32 old = 0;
    {
        auto rs = open(QStringLiteral("select * from F_ObjAVzor where Strana=") + QString::number(nStrana_) +
                       QStringLiteral(" and Vzor=") + modMain::ToSqlLiteral(Variant(name)));
        if (!rs->EOF())
            old = qint32(rs->Fields(QStringLiteral("Inter")).Value().toInt64());
    }
    if (old != 0 && platform::messages().msgBox(tx("Tento vzor již existuje. Chcete jej přepsat?"),
                                                platform::vbQuestion | platform::vbYesNo, modMain::gAppTitle) != platform::vbYes)
        return;
    // The old template goes in the save's own transaction, so a failed save keeps it.
    nReplacedTemplate_ = old;
    SaveOrder(name);
    nReplacedTemplate_ = 0;
    if (!bSaved)
        return;
    documentEditor::ConfirmTemplateSaved();
}
