// Invoice templates from the editor: the "Vzor" pop-up, the refill of the open
// invoice from a template and the open invoice stored as a template.

#include "frmFakturyAktVyf.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/documentEditor.h"

#include "platform/core/services.h"


using namespace platform::forms;
using platform::Variant;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }
QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }

std::unique_ptr<platform::db::Recordset> open(const QString &sql)
{
    return modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
}

} // namespace

void frmFakturyAktVyf::bindTemplateEvents()
{
    FORMS_ON(cmdVzor, Click);
    popup_vz.setVisible(false);
    mnuNactiVzor.Click = [this](int Index) { mnuNactiVzor_Click(Index); };
    mnuUloz.Click = [this] { mnuUloz_Click(); };
}

void frmFakturyAktVyf::cmdVzor_Click()
{
    auto rs = open(QStringLiteral("Select Vzor, Inter from F_VyfAVzor where smer=") + lit(Smer()) +
                   QStringLiteral(" order by Vzor"));
    mnuNacti.setEnabled(documentEditor::FillMenuEntries(mnuNactiVzor, *rs, true));
    rs.reset();
    PopupMenu(popup_vz);
}

void frmFakturyAktVyf::mnuNactiVzor_Click(int Index)
{
    const qint32 templateInter = mnuNactiVzor(Index).Tag().toInt();
    // A template removed meanwhile would make the reload give up and close the invoice.
    if (open(QStringLiteral("select Inter from F_VyfAVzor where inter=") + modMain::ToSqlLiteral(Variant(int(templateInter))))
            ->EOF()) {
        platform::messages().msgBox(tx("Vzor nebyl nalezen. Mohl být mezitím smazán na jiné stanici."),
                                    platform::vbExclamation | platform::vbOKOnly, Caption());
        return;
    }
    const quint8 funkce = Funkce();
    const qint32 inter = nInter;
    setFunkce(Mode::TemplateRefill);
    nInter = templateInter;
    Form_Load();
    setFunkce(funkce);
    nInter = inter;
    bIsLoaded = true;
    // The rate the refill could not find is said now, as the first activation would.
    if (rateMissingAtLoad_) {
        rateMissingAtLoad_ = false;
        platform::messages().msgBox(tx("Měna není navedena v kurzovním lístku (číselníku)."),
                                    platform::vbExclamation | platform::vbOKOnly, Caption());
    }
}

void frmFakturyAktVyf::mnuUloz_Click()
{
    const QString name = platform::input().inputBox(tx("Název nového vzoru faktury"), tx("Uložení vzoru faktury"), QString());
    if (name.isEmpty())
        return;
    qint32 old = 0;
    {
        auto rs = open(QStringLiteral("select * from f_vyfavzor where smer=") + lit(Smer()) + QStringLiteral(" and vzor=") +
                       lit(name));
        if (!rs->EOF())
            old = qint32(rs->Fields(QStringLiteral("Inter")).Value().toInt64());
    }
    if (old != 0 && platform::messages().msgBox(tx("Tento vzor již existuje. Chcete jej přepsat?"),
                                                platform::vbQuestion | platform::vbYesNo, modMain::gAppTitle) != platform::vbYes)
        return;
    // The old template goes in the save's own transaction, so a failed save keeps it.
    nReplacedTemplate_ = old;
    SaveInvoice(name);
    nReplacedTemplate_ = 0;
    if (!bSaved)
        return;
    documentEditor::ConfirmTemplateSaved();
}

void frmFakturyAktVyf::writeWithDocument(qint32 key)
{
    writeCopySchedule(key);
    if (nReplacedTemplate_ == 0)
        return;
    const QString old = modMain::ToSqlLiteral(Variant(int(nReplacedTemplate_)));
    for (const char *table : {"f_vyfavzor", "f_vyfbvzor", "f_vyfkopie"})
        modMain::gDatabase->Execute(QStringLiteral("delete * from ") + QString::fromLatin1(table) +
                                        QStringLiteral(" where inter=") + old,
                                    platform::db::dbFailOnError);
}
