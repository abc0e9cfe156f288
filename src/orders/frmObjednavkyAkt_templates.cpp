// Order and job templates from the editor: the "Vzor" pop-up, the refill of the open
// document from a template of its side and the open document stored as a template.

#include "frmObjednavkyAkt.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "frames/documentEditor.h"

#include "platform/core/services.h"


using namespace platform::forms;
using namespace orderRecord;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }

} // namespace

void frmObjednavkyAkt::bindTemplateEvents()
{
    FORMS_ON(cmdVzor, Click);
    popup_vz.setVisible(false);
    mnuNactiVzor.Click = [this](int Index) { mnuNactiVzor_Click(Index); };
    mnuUloz.Click = [this] { mnuUloz_Click(); };
}

documentEditor::TemplateTable frmObjednavkyAkt::templates() const
{
    return {QStringLiteral("F_ObjAVzor"), QStringLiteral("Strana=") + QString::number(nStrana_)};
}

void frmObjednavkyAkt::cmdVzor_Click()
{
    documentEditor::FillTemplateMenu(templates(), mnuNacti, mnuNactiVzor);
    PopupMenu(popup_vz);
}

void frmObjednavkyAkt::mnuNactiVzor_Click(int Index)
{
    documentEditor::RefillFromTemplate(templates(), mnuNactiVzor(Index).Tag().toInt(), Caption(), [this](qint32 templateInter) {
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
    });
}

void frmObjednavkyAkt::mnuUloz_Click()
{
    documentEditor::SaveAsTemplate(templates(), tx("Název nového vzoru"), tx("Uložení vzoru"),
                                   [this](const QString &name, qint32 replaced) {
                                       nReplacedTemplate_ = replaced;
                                       SaveOrder(name);
                                       nReplacedTemplate_ = 0;
                                       return bSaved;
                                   });
}
