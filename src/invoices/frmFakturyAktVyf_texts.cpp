// The four text blocks of the invoice editor: the default texts of a new invoice, the
// fill from a stored text through the pop-up menu, and the larger window.

#include "frmFakturyAktVyf.h"

#include "common/documentEditor.h"
#include "common/modMain.h"
#include "common/modMain_state.h"


using namespace platform::forms;

namespace {

struct Block {
    int group;
    const char *issued;
    const char *received;
};
constexpr Block kBlocks[] = {
    {2, "Vydaná faktura - nakládka", "Přijatá faktura - nakládka"},
    {3, "Vydaná faktura - vykládka", "Přijatá faktura - vykládka"},
    {4, "Vydaná faktura - průvodní text", "Přijatá faktura - průvodní text"},
    {6, "Vydaná faktura - konečný text", "Přijatá faktura - konečný text"},
};

} // namespace

void frmFakturyAktVyf::bindTextBlockEvents()
{
    for (int i : cmdSkupinaVzor.indexes()) {
        cmdSkupinaVzor(i).Click = [this, i] { cmdSkupinaVzor_Click(i); };
        cmdSkupinaOkno(i).Click = [this, i] { cmdSkupinaOkno_Click(i); };
    }
    mnuVzory.setVisible(false);
    mnuVzor.Click = [this](int Index) { mnuVzor_Click(Index); };
}

documentRecord::BlockNames frmFakturyAktVyf::defaultBlockNames() const
{
    documentRecord::BlockNames names;
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = QString::fromUtf8(receivedInvoice() ? kBlocks[i].received : kBlocks[i].issued);
    return names;
}

void frmFakturyAktVyf::FillDefaultTexts()
{
    const auto texts = documentRecord::DefaultTexts(*modMain::gDatabase, cFirmProfile, defaultBlockNames());
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] && txtSkupina.exists(kBlocks[i].group))
            txtSkupina(kBlocks[i].group).setText(*texts[i]);
}

void frmFakturyAktVyf::cmdSkupinaVzor_Click(int Index)
{
    if (documentEditor::FillTextDefinitions(mnuVzory, mnuVzor, Index, Caption()))
        PopupMenu(mnuVzory);
}

void frmFakturyAktVyf::mnuVzor_Click(int Index)
{
    const std::optional<QString> text = documentEditor::ChosenTextDefinition(mnuVzor(Index).Caption(), Caption());
    const int group = mnuVzory.Tag().toInt();
    if (!text || !txtSkupina.exists(group))
        return;
    txtSkupina(group).setText(*text);
    bChanged = true;
}

void frmFakturyAktVyf::cmdSkupinaOkno_Click(int Index)
{
    if (documentEditor::EditTextBlock(txtSkupina(Index), Funkce() == Mode::New || Funkce() == Mode::Update))
        bChanged = true;
}
