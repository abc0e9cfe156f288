#include "settings/frmNastavUpominky.h"

#include "rules/modMain_locks.h"
#include "common/modMain.h"
#include "common/waitwindows.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "settings/modDefiniceTextu.h"
#include "rules/modNastavUpominky.h"

#include <QPointer>

using namespace platform::forms;
using modMain::TranslateText;
using modNastavUpominky::Definition;

namespace {

QString S(const char *utf8) { return QString::fromUtf8(utf8); }
QString lockTitle() { return TranslateText(S("Definice upomínek")); }

} // namespace

void frmNastavUpominky::ShowWithLock()
{
    if (!modMain::EnterFunction(QStringLiteral("DU"), lockTitle()))
        return;
    QPointer<frmNastavUpominky> f = new frmNastavUpominky;
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

frmNastavUpominky::frmNastavUpominky() : Form(QStringLiteral("frmNastavUpominky"))
{
    setCaption(S("Definice e-mailů"));
    setFixedBorder(true);
    setMdiChild(false);
    setWidth(10200);
    setHeight(8400);
    lblUpominka.setCaption(QStringLiteral("E-mail"));
    lblUpominka.Move(120, 180, 900, 255);
    comUpominka.Move(1080, 120, 6000, 315);
    cmdUprav.setCaption(QStringLiteral("Upravit"));
    cmdUprav.Move(7200, 100, 1200, 360);
    fra.Move(120, 600, 9840, 6600);
    chkAdr.setCaption(S("Vložit adresu odběratele do záhlaví"));
    chkAdr.Move(120, 240, 4600, 255);
    chkPDF.setCaption(S("Vložit fakturu ve formátu PDF jako přílohu"));
    chkPDF.Move(4920, 240, 4800, 255);
    lblSubjekt.setCaption(S("Subjekt e-mailu"));
    lblSubjekt.Move(120, 660, 1600, 255);
    txtSubjekt.Move(1800, 600, 7900, 315);
    txtSubjekt.setMaxLength(50);
    lblHlava.setCaption(S("Záhlaví"));
    lblHlava.Move(120, 1020, 1600, 255);
    txtHlava.Move(120, 1290, 9600, 1800);
    txtHlava.setScrollBars(2);
    chkPol.setCaption(S("Položky faktury"));
    chkPol.Move(120, 3240, 4000, 255);
    for (int i = 1; i <= 4; ++i) {
        comPol(i).Move(120 + (i - 1) * 2420, 3560, 2300, 315);
        comPol(i).setToolTipText(S("Zvolená položka zobrazující údaje faktury"));
    }
    lblPata.setCaption(S("Zápatí"));
    lblPata.Move(120, 4020, 1600, 255);
    txtPata.Move(120, 4290, 9600, 1800);
    txtPata.setScrollBars(2);
    lblOdesilatel.setCaption(S("Odeslat z adresy"));
    lblOdesilatel.Move(120, 6180, 1600, 255);
    lblOdesilatel.setVisible(false);
    txtOdesilatel.Move(1800, 6120, 7900, 315);
    txtOdesilatel.setVisible(false);
    cmdSave.setCaption(S("&Uložit"));
    cmdSave.setToolTipText(S("Uložení změn"));
    cmdSave.Move(120, 7380, 1200, 375);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.setToolTipText(S("Uložení změn a ukončení formuláře"));
    cmdOK.Move(1440, 7380, 1200, 375);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.setToolTipText(S("Ukončení aktualizace"));
    cmdEnd.Move(2760, 7380, 1200, 375);

    FORMS_ON(comUpominka, Click);
    FORMS_ON(chkPol, Click);
    FORMS_ON(cmdUprav, Click);
    FORMS_ON(mnuNova, Click);
    FORMS_ON(mnuZmena, Click);
    FORMS_ON(mnuZrusit, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdEnd, Click);
    // Every edit of a shown value counts, loading another definition's values too.
    auto marks = [this] {
        if (!filling_)
            bChanged = true;
    };
    for (TextBox *t : {&txtSubjekt, &txtHlava, &txtPata})
        t->Change = marks;
    for (CheckBox *c : {&chkAdr, &chkPDF})
        c->Click = marks;
    for (int i = 1; i <= 4; ++i)
        comPol(i).Click = marks;
}

ComboBox &frmNastavUpominky::comPol(int i)
{
    switch (i) {
    case 1: return comPol1;
    case 2: return comPol2;
    case 3: return comPol3;
    default: return comPol4;
    }
}

void frmNastavUpominky::FillColumnChooser(ComboBox &chooser)
{
    chooser.Clear();
    for (const auto &c : modNastavUpominky::EmailColumnCodes()) {
        chooser.AddItem(c.caption);
        chooser.setItemData(chooser.NewIndex(), c.code);
    }
}

void frmNastavUpominky::SelectByCode(ComboBox &chooser, int code)
{
    for (int i = 0; i < chooser.ListCount(); ++i) {
        if (chooser.ItemData(i) == code) {
            chooser.setListIndex(i);
            return;
        }
    }
}

void frmNastavUpominky::Form_Load()
{
    for (int i = 1; i <= 4; ++i)
        FillColumnChooser(comPol(i));
    try {
        modNastavUpominky::CreateWorkTable(*modMain::gDatabase);
    } catch (const platform::VbError &e) {
        saveError(e.description());
    }
    FillDefinitionList();
    cShownDefinition.clear();
    if (comUpominka.ListCount() > 0)
        choose(comUpominka.List(0));
    bChanged = false;
    modMain::TranslateForm(*this);
}

void frmNastavUpominky::FillDefinitionList()
{
    QStringList names;
    try {
        names = modNastavUpominky::FillNames(*modMain::gDatabase);
    } catch (const platform::VbError &e) {
        saveError(e.description());
    }
    filling_ = true;
    comUpominka.Clear();
    for (const QString &n : names)
        comUpominka.AddItem(n);
    filling_ = false;
}

void frmNastavUpominky::choose(const QString &name)
{
    for (int i = 0; i < comUpominka.ListCount(); ++i) {
        if (comUpominka.List(i) == name) {
            if (comUpominka.ListIndex() == i)
                comUpominka_Click();
            else
                comUpominka.setListIndex(i);
            return;
        }
    }
}

void frmNastavUpominky::comUpominka_Click()
{
    if (filling_)
        return;
    StoreShownDefinition(cShownDefinition);
    const QString name = comUpominka.Text();
    Definition d;
    try {
        d = modNastavUpominky::ReadDefinition(*modMain::gDatabase, name);
    } catch (const platform::VbError &e) {
        saveError(e.description());
        return;
    }
    chkPDF.setValue(d.priloha ? vbChecked : vbUnchecked);
    chkAdr.setValue(d.adresa ? vbChecked : vbUnchecked);
    txtOdesilatel.setText(d.odesilatel);
    txtSubjekt.setText(d.subjekt);
    txtHlava.setText(d.hlava);
    chkPol.setValue(d.polozky ? vbChecked : vbUnchecked);
    chkPol_Click();
    for (int i = 1; i <= 4; ++i)
        if (d.columns[size_t(i - 1)] >= 0)
            SelectByCode(comPol(i), d.columns[size_t(i - 1)]);
    txtPata.setText(d.pata);
    cShownDefinition = name;
}

void frmNastavUpominky::chkPol_Click()
{
    const bool on = chkPol.Value() != vbUnchecked;
    for (int i = 1; i <= 4; ++i)
        comPol(i).setEnabled(on);
    if (!filling_)
        bChanged = true;
}

Definition frmNastavUpominky::shown() const
{
    Definition d;
    d.priloha = chkPDF.Value() != vbUnchecked;
    d.adresa = chkAdr.Value() != vbUnchecked;
    d.polozky = chkPol.Value() != vbUnchecked;
    d.subjekt = txtSubjekt.Text();
    d.odesilatel = txtOdesilatel.Text();
    d.hlava = txtHlava.Text();
    d.pata = txtPata.Text();
    auto *self = const_cast<frmNastavUpominky *>(this);
    for (int i = 1; i <= 4; ++i) {
        ComboBox &c = self->comPol(i);
        const int k = c.ListIndex();
        d.columns[size_t(i - 1)] = k >= 0 ? c.ItemData(k) : modNastavUpominky::kNoColumn;
        d.captions[size_t(i - 1)] = k >= 0 ? c.List(k) : QString();
    }
    return d;
}

void frmNastavUpominky::StoreShownDefinition(const QString &name)
{
    if (name.isEmpty())
        return;
    try {
        modNastavUpominky::StoreDefinition(*modMain::gDatabase, name, shown());
    } catch (const platform::VbError &e) {
        saveError(e.description());
    }
}

void frmNastavUpominky::saveError(const QString &description)
{
    platform::messages().msgBox(TranslateText(S("Chyba při uložení údajů")) + QStringLiteral("\r\n") + description,
                                platform::vbExclamation, Caption());
}

void frmNastavUpominky::cmdUprav_Click()
{
    StoreShownDefinition(comUpominka.Text());
    PopupMenu(mnuUpravy);
}

bool frmNastavUpominky::nameTaken(const QString &name)
{
    if (!modNastavUpominky::NameExists(*modMain::gDatabase, name))
        return false;
    platform::messages().msgBox(TranslateText(S("Definice s názvem")) + QStringLiteral(" '") + name + QStringLiteral("' ") +
                                    TranslateText(S("již existuje. Zadejte jiný název.")),
                                platform::vbExclamation, Caption());
    return true;
}

void frmNastavUpominky::mnuNova_Click()
{
    const QString name = modDefiniceTextu::NameOfAnswer(platform::input().inputBox(
        TranslateText(S("Název nové definice")), TranslateText(S("Definice textu e-mailů")), QString()));
    try {
        if (name.isEmpty() || nameTaken(name))
            return;
        modNastavUpominky::InsertDefinition(*modMain::gDatabase, name, modNastavUpominky::NewDefinition());
    } catch (const platform::VbError &e) {
        saveError(e.description());
        return;
    }
    FillDefinitionList();
    choose(name);
    bChanged = true;
}

void frmNastavUpominky::mnuZmena_Click()
{
    const QString old = comUpominka.Text();
    const QString name = modDefiniceTextu::NameOfAnswer(platform::input().inputBox(
        TranslateText(S("Nový název definice")), TranslateText(S("Přejmenování: ")) + QLatin1Char(' ') + old, old));
    try {
        if (name.isEmpty() || nameTaken(name))
            return;
        modNastavUpominky::RenameDefinition(*modMain::gDatabase, old, name);
    } catch (const platform::VbError &e) {
        saveError(e.description());
        return;
    }
    FillDefinitionList();
    cShownDefinition.clear();
    choose(name);
    bChanged = true;
}

void frmNastavUpominky::mnuZrusit_Click()
{
    const QString name = comUpominka.Text();
    if (platform::messages().msgBox(TranslateText(S("Zrušit definici")) + QStringLiteral(" '") + name + QStringLiteral("' ?"),
                                    platform::vbYesNo + platform::vbExclamation, Caption()) != platform::vbYes)
        return;
    try {
        modNastavUpominky::DeleteDefinition(*modMain::gDatabase, name);
    } catch (const platform::VbError &e) {
        saveError(e.description());
        return;
    }
    FillDefinitionList();
    cShownDefinition.clear();
    if (comUpominka.ListCount() > 0)
        choose(comUpominka.List(0));
    bChanged = true;
}

bool frmNastavUpominky::SaveDefinitions(bool closing)
{
    const QString name = comUpominka.Text();
    try {
        modNastavUpominky::StoreDefinition(*modMain::gDatabase, name, shown());
        modNastavUpominky::SaveDefinitions(*modMain::gDatabase, *modMain::gWorkspace);
    } catch (const platform::VbError &e) {
        saveError(e.description());
        return false;
    }
    if (closing) {
        bChanged = false;
        return true;
    }
    cShownDefinition.clear();
    FillDefinitionList();
    choose(name);
    SaveBox::ShowNotice();
    bChanged = false;
    return true;
}

void frmNastavUpominky::cmdSave_Click() { SaveDefinitions(false); }

void frmNastavUpominky::cmdOK_Click()
{
    if (SaveDefinitions(true))
        Unload();
}

void frmNastavUpominky::cmdEnd_Click() { Unload(); }

void frmNastavUpominky::Form_QueryUnload(int &Cancel, int)
{
    if (!modMain::MayDropChanges(bChanged, Caption()))
        Cancel = 1;
}

void frmNastavUpominky::Form_Unload(int &)
{
    try {
        modMain::LeaveFunction(QStringLiteral("DU"), lockTitle());
    } catch (const platform::VbError &) {
    }
}
