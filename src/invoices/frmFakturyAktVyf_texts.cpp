// The four text blocks of the invoice editor: the default texts of a new invoice, the
// fill from a stored text through the pop-up menu, and the larger window.

#include "frmFakturyAktVyf.h"

#include "frames/documentEditor.h"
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
