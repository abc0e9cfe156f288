// The four text blocks of the invoice editor: the default texts of a new invoice, the
// fill from a stored text through the pop-up menu, and the larger window.

#include "frmFakturyAktVyf.h"

#include "common/frmPopis.h"
#include "common/modMain.h"
#include "common/modMain_state.h"

#include "platform/core/services.h"

#include <QPointer>

using namespace platform::forms;
using platform::Variant;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }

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

// A document language as the number the text table keys by.
QString languageNumber(const QString &language) { return QString::number(qint64(modMain::LeadingNumber(language))); }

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
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select Nazev, Popis from S_DefiniceTextu where jazyk=") +
                                                    languageNumber(modMain::gDocLanguage) + QStringLiteral(" order by Nazev"),
                                                platform::db::dbOpenSnapshot);
    if (rs->EOF()) {
        platform::messages().msgBox(tx("Nejsou definovány žádné texty. Texty nadefinujte v definicích systému."),
                                    platform::vbInformation | platform::vbOKOnly, Caption());
        return;
    }
    mnuVzory.setEnabled(true);
    for (int k = mnuVzor.UBound(); k >= 1; --k)
        if (mnuVzor.exists(k))
            mnuVzor.unload(k);
    for (int k = 0; !rs->EOF(); rs->MoveNext(), ++k) {
        MenuItem &item = k == 0 ? mnuVzor(0) : mnuVzor.load(k);
        item.setVisible(true);
        item.setCaption(rs->Fields(0).Value().toString());
    }
    rs.reset();
    mnuVzory.setTag(QString::number(Index));
    PopupMenu(mnuVzory);
}

void frmFakturyAktVyf::mnuVzor_Click(int Index)
{
    // The name is looked up again: it may have been renamed or removed meanwhile.
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from S_DefiniceTextu where jazyk=") +
                                                    languageNumber(modMain::gDocLanguage) + QStringLiteral(" and nazev=") +
                                                    modMain::ToSqlLiteral(Variant(mnuVzor(Index).Caption())),
                                                platform::db::dbOpenSnapshot);
    if (rs->EOF()) {
        platform::messages().msgBox(tx("Definice nebyla nalezena"), platform::vbExclamation | platform::vbOKOnly, Caption());
        return;
    }
    const int group = mnuVzory.Tag().toInt();
    if (!txtSkupina.exists(group))
        return;
    const Variant text = rs->Fields(QStringLiteral("Popis")).Value();
    txtSkupina(group).setText(text.isNull() ? QString() : text.toString());
    bChanged = true;
}

void frmFakturyAktVyf::cmdSkupinaOkno_Click(int Index)
{
    const bool editable = Funkce() == Mode::New || Funkce() == Mode::Update;
    QPointer<frmPopis> p = new frmPopis;
    p->Zobraz(2, 0, 0, editable, txtSkupina(Index).Text());
    if (p && !p->bCancel) {
        txtSkupina(Index).setText(p->txt.Text());
        bChanged = true;
    }
    if (p && !p->isUnloaded())
        p->Unload();
}
