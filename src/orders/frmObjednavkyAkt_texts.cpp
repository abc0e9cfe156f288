// The text blocks of the order and job editor (the larger window and the fill from a
// text definition, as the invoice editor has them) and the print of the document.

#include "frmObjednavkyAkt.h"

#include "common/modMain_state.h"
#include "printing/frmTisk.h"
#include "printing/invoice/workingcopy.h"

#include "platform/core/services.h"

using namespace platform::forms;

void frmObjednavkyAkt::bindTextBlockEvents()
{
    for (int i : cmdSkupinaVzor.indexes()) {
        cmdSkupinaVzor(i).Click = [this, i] { cmdSkupinaVzor_Click(i); };
        cmdSkupinaOkno(i).Click = [this, i] { cmdSkupinaOkno_Click(i); };
    }
    mnuVzory.setVisible(false);
    mnuVzor.Click = [this](int Index) { mnuVzor_Click(Index); };
    FORMS_ON(cmdTisk, Click);
}

void frmObjednavkyAkt::cmdSkupinaOkno_Click(int Index)
{
    if (txtSkupina.exists(Index) &&
        documentEditor::EditTextBlock(txtSkupina(Index), nFunkce_ == Mode::New || nFunkce_ == Mode::Update))
        bChanged = true;
}

void frmObjednavkyAkt::cmdSkupinaVzor_Click(int Index)
{
    if (documentEditor::FillTextDefinitions(mnuVzory, mnuVzor, Index, Caption()))
        PopupMenu(mnuVzory);
}

void frmObjednavkyAkt::mnuVzor_Click(int Index)
{
    const std::optional<QString> text = documentEditor::ChosenTextDefinition(mnuVzor(Index).Caption(), Caption());
    const int block = mnuVzory.Tag().toInt();
    if (!text || !txtSkupina.exists(block))
        return;
    txtSkupina(block).setText(*text);
    bChanged = true;
}

void frmObjednavkyAkt::cmdTisk_Click()
{
    // What is printed is what is stored: a new or changed document is saved first.
    if (nFunkce_ == Mode::New || bChanged) {
        cmdUlozit_Click();
        if (!bSaved)
            return;
    }
    try {
        invoiceprint::RebuildWorkingCopy(*modMain::gDatabase, nInter, QStringLiteral("F_ObjB"));
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation | platform::vbOKOnly, Caption());
        return;
    }
    frmTisk::instance().TiskObjednavky(1, nInter, QString());
}
