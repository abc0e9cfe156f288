// Invoice templates from the editor: the "Vzor" pop-up, the refill of the open
// invoice from a template and the open invoice stored as a template.

#include "frmFakturyAktVyf.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "frames/documentEditor.h"

#include "platform/core/services.h"


using namespace platform::forms;
using platform::Variant;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }
QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }

} // namespace

void frmFakturyAktVyf::bindTemplateEvents()
{
    FORMS_ON(cmdVzor, Click);
    popup_vz.setVisible(false);
    mnuNactiVzor.Click = [this](int Index) { mnuNactiVzor_Click(Index); };
    mnuUloz.Click = [this] { mnuUloz_Click(); };
}

documentEditor::TemplateTable frmFakturyAktVyf::templates() const
{
    return {QStringLiteral("F_VyfAVzor"), QStringLiteral("smer=") + lit(Smer())};
}

void frmFakturyAktVyf::cmdVzor_Click()
{
    documentEditor::FillTemplateMenu(templates(), mnuNacti, mnuNactiVzor);
    PopupMenu(popup_vz);
}

void frmFakturyAktVyf::mnuNactiVzor_Click(int Index)
{
    documentEditor::RefillFromTemplate(templates(), mnuNactiVzor(Index).Tag().toInt(), Caption(), [this](qint32 templateInter) {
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
    });
}

void frmFakturyAktVyf::mnuUloz_Click()
{
    documentEditor::SaveAsTemplate(templates(), tx("Název nového vzoru faktury"), tx("Uložení vzoru faktury"),
                                   [this](const QString &name, qint32 replaced) {
                                       nReplacedTemplate_ = replaced;
                                       SaveInvoice(name);
                                       nReplacedTemplate_ = 0;
                                       return bSaved;
                                   });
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
