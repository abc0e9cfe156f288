// The text blocks of the order and job editor (the larger window and the fill from a
// text definition, as the invoice editor has them) and the print of the document.

#include "frmObjednavkyAkt.h"

#include "common/modMain_state.h"
#include "printing/frmTisk.h"
#include "printing/invoice/workingcopy.h"

#include "platform/core/services.h"

using namespace platform::forms;

documentEditor::TextBlocks frmObjednavkyAkt::textBlocks()
{
    return {*this, txtSkupina, cmdSkupinaVzor, cmdSkupinaOkno, mnuVzory, mnuVzor, bChanged};
}

void frmObjednavkyAkt::bindTextBlockEvents()
{
    textBlocks().bind([this](int i) { cmdSkupinaVzor_Click(i); }, [this](int i) { cmdSkupinaOkno_Click(i); },
                      [this](int i) { mnuVzor_Click(i); });
    FORMS_ON(cmdTisk, Click);
}

void frmObjednavkyAkt::cmdSkupinaOkno_Click(int Index)
{
    textBlocks().openInWindow(Index, nFunkce_ == Mode::New || nFunkce_ == Mode::Update);
}

void frmObjednavkyAkt::cmdSkupinaVzor_Click(int Index) { textBlocks().popUpDefinitions(Index); }

void frmObjednavkyAkt::mnuVzor_Click(int Index) { textBlocks().takeDefinition(Index); }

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
