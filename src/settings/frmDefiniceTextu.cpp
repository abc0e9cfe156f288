#include "settings/frmDefiniceTextu.h"

#include "settings/frmLang.h"
#include "rules/modMain_locks.h"
#include "common/frmQuickHelp.h"
#include "common/modMain.h"
#include "common/waitwindows.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "settings/modDefiniceTextu.h"

#include <QPainter>
#include <QPointer>

using namespace platform::forms;
using modMain::TranslateText;

namespace {

QString S(const char *utf8) { return QString::fromUtf8(utf8); }
QString lockTitle() { return TranslateText(S("Definice textů")); }

QPixmap questionMark()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setBrush(QColor(255, 255, 200));
    p.setPen(QColor(64, 64, 64));
    p.drawEllipse(1, 1, 13, 13);
    p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
    return pm;
}

} // namespace

void frmDefiniceTextu::ShowWithLock()
{
    if (!modMain::EnterFunction(QStringLiteral("DT"), lockTitle()))
        return;
    QPointer<frmDefiniceTextu> f = new frmDefiniceTextu;
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

frmDefiniceTextu::frmDefiniceTextu() : Form(QStringLiteral("frmDefiniceTextu"))
{
    setCaption(S("Definice textů"));
    setFixedBorder(true);
    setMdiChild(false);
    setWidth(13290);
    setHeight(8265);
    picFlag.Move(120, 120, 480, 315);
    picFlag.setBorderStyle(0);
    Label4.setCaption(S("Název"));
    Label4.Move(720, 180, 700, 255);
    com.Move(1440, 120, 6000, 315);
    cmdUprav.setCaption(QStringLiteral("Upravit"));
    cmdUprav.Move(7560, 100, 1200, 360);
    picHelp.Move(8880, 120, 315, 315);
    picHelp.setBorderStyle(0);
    picHelp.setPicture(questionMark());
    txt.Move(120, 600, 12960, 6300);
    txt.setScrollBars(2);
    txt.setFontName(QStringLiteral("Arial"));
    txt.setFontSize(8.25);
    txt.setFontBold(true);
    txt.setToolTipText(QStringLiteral("Text"));
    Label1.setCaption(S("Automaticky přiřadit do oddílu"));
    Label1.Move(120, 7140, 2600, 255);
    cmbDefaultBlok.Move(2760, 7080, 4800, 315);
    cmdSave.setCaption(S("&Uložit"));
    cmdSave.setToolTipText(S("Uložení změn"));
    cmdSave.Move(9000, 7040, 1200, 375);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.setToolTipText(S("Uložení změn a ukončení formuláře"));
    cmdOK.Move(10320, 7040, 1200, 375);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.setToolTipText(S("Ukončení aktualizace"));
    cmdEnd.Move(11640, 7040, 1200, 375);

    FORMS_ON(com, Click);
    FORMS_ON(cmbDefaultBlok, Click);
    FORMS_ON(txt, Change);
    FORMS_ON(cmdUprav, Click);
    FORMS_ON(mnuNova, Click);
    FORMS_ON(mnuZmena, Click);
    FORMS_ON(mnuZrusit, Click);
    FORMS_ON(picHelp, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdEnd, Click);
}

int frmDefiniceTextu::language() const { return int(modMain::LeadingNumber(modMain::gDocLanguage)); }

void frmDefiniceTextu::Form_Load()
{
    bHelpShown = false;
    try {
        modDefiniceTextu::CreateWorkTable(*modMain::gDatabase, language());
    } catch (const platform::VbError &e) {
        saveError(e);
    }
    picFlag.setPicture(frmLang::LanguagePicture(modMain::gDocLanguage));
    FillNameList();
    blocks_ = modDefiniceTextu::DocumentTextBlocks(modMain::gAppTitle == QLatin1String("Skelomar"));
    cmbDefaultBlok.Clear();
    cmbDefaultBlok.AddItem(QString());
    for (const QString &b : blocks_)
        cmbDefaultBlok.AddItem(TranslateText(b));
    cShownName.clear();
    if (com.ListCount() > 0)
        choose(com.List(0));
    bChanged = false;
    modMain::TranslateForm(*this);
}

void frmDefiniceTextu::Form_Activate()
{
    if (bHelpShown)
        return;
    bHelpShown = true;
    frmQuickHelp::Run(13, 5800, 3300, QString(), QString(), 5000);
}

void frmDefiniceTextu::FillNameList()
{
    com.Clear();
    QStringList names;
    try {
        names = modDefiniceTextu::FillNames(*modMain::gDatabase, language());
    } catch (const platform::VbError &e) {
        saveError(e);
        return;
    }
    loading_ = true;
    for (const QString &n : names)
        com.AddItem(n);
    loading_ = false;
}

// Selects the name in the chooser, which shows its text.
void frmDefiniceTextu::choose(const QString &name)
{
    for (int i = 0; i < com.ListCount(); ++i) {
        if (com.List(i) == name) {
            if (com.ListIndex() == i)
                com_Click();
            else
                com.setListIndex(i);
            return;
        }
    }
}

void frmDefiniceTextu::com_Click()
{
    if (loading_)
        return;
    StoreShownText(cShownName);
    const QString name = com.Text();
    modDefiniceTextu::StoredText t;
    try {
        t = modDefiniceTextu::ReadText(*modMain::gDatabase, name);
    } catch (const platform::VbError &) {
    }
    txt.setText(t.body);
    // Stored blocks are Czech captions; rows written in a translated language hold
    // the translation.
    int entry = 0;
    for (int i = 0; i < blocks_.size() && !t.block.isEmpty() && entry == 0; ++i)
        if (blocks_[i] == t.block || TranslateText(blocks_[i]) == t.block)
            entry = i + 1;
    keptBlock_ = entry == 0 ? t.block : QString();
    // The block check runs also when the entry stays the same.
    loading_ = true;
    if (cmbDefaultBlok.ListIndex() == entry)
        cmbDefaultBlok_Click();
    else
        cmbDefaultBlok.setListIndex(entry);
    loading_ = false;
    cShownName = name;
}

QString frmDefiniceTextu::chosenBlock() const
{
    const int i = cmbDefaultBlok.ListIndex();
    if (i >= 1 && i <= blocks_.size())
        return blocks_[i - 1];
    return keptBlock_;
}

void frmDefiniceTextu::cmbDefaultBlok_Click()
{
    // A block the user picks replaces one that was kept unshown.
    const bool byUser = !loading_;
    loading_ = false;
    if (byUser)
        keptBlock_.clear();
    const int i = cmbDefaultBlok.ListIndex();
    if (i > 0 && i <= blocks_.size()) {
        QString holder;
        try {
            holder = modDefiniceTextu::BlockHolder(*modMain::gDatabase, blocks_[i - 1], com.Text());
        } catch (const platform::VbError &) {
        }
        if (!holder.isEmpty()) {
            platform::messages().msgBox(TranslateText(S("K tomuto oddílu je již přiřazena definice:")) + QStringLiteral("\r\n") +
                                            holder,
                                        platform::vbOKOnly, modMain::gAppTitle);
            cmbDefaultBlok.setListIndex(0);
        }
    }
    bChanged = true;
}

void frmDefiniceTextu::StoreShownText(const QString &name)
{
    if (name.isEmpty())
        return;
    try {
        modDefiniceTextu::StoreText(*modMain::gDatabase, language(), name, txt.Text(), chosenBlock());
    } catch (const platform::VbError &e) {
        saveError(e);
    }
}

void frmDefiniceTextu::saveError(const platform::VbError &e)
{
    platform::messages().msgBox(TranslateText(S("Chyba při ukládání údajů")) + QStringLiteral("\r\n") + e.description(),
                                platform::vbExclamation, Caption());
}

void frmDefiniceTextu::cmdUprav_Click()
{
    StoreShownText(com.Text());
    PopupMenu(mnuUpravy);
}

bool frmDefiniceTextu::nameTaken(const QString &name)
{
    if (!modDefiniceTextu::NameExists(*modMain::gDatabase, name))
        return false;
    platform::messages().msgBox(TranslateText(S("Definice s názvem")) + QStringLiteral(" '") + name + QStringLiteral("' ") +
                                    TranslateText(S("již existuje. Zadejte jiný název.")),
                                platform::vbExclamation, Caption());
    return true;
}

void frmDefiniceTextu::mnuNova_Click()
{
    const QString name = modDefiniceTextu::NameOfAnswer(platform::input().inputBox(
        TranslateText(S("Název nové definice")), TranslateText(S("Definice textů")), QString()));
    try {
        if (name.isEmpty() || nameTaken(name))
            return;
        modDefiniceTextu::InsertText(*modMain::gDatabase, language(), name);
    } catch (const platform::VbError &e) {
        saveError(e);
        return;
    }
    FillNameList();
    choose(name);
    bChanged = true;
}

void frmDefiniceTextu::mnuZmena_Click()
{
    const QString old = com.Text();
    const QString name = modDefiniceTextu::NameOfAnswer(platform::input().inputBox(
        TranslateText(S("Nový název definice")), TranslateText(S("Přejmenování: ")) + QLatin1Char(' ') + old, old));
    try {
        if (name.isEmpty() || nameTaken(name))
            return;
        modDefiniceTextu::RenameText(*modMain::gDatabase, old, name);
    } catch (const platform::VbError &e) {
        saveError(e);
        return;
    }
    FillNameList();
    cShownName.clear();
    choose(name);
    bChanged = true;
}

void frmDefiniceTextu::mnuZrusit_Click()
{
    const QString name = com.Text();
    if (platform::messages().msgBox(TranslateText(S("Zrušit definici")) + QStringLiteral(" '") + name + QStringLiteral("' ?"),
                                    platform::vbYesNo + platform::vbExclamation, Caption()) != platform::vbYes)
        return;
    try {
        modDefiniceTextu::DeleteText(*modMain::gDatabase, name);
    } catch (const platform::VbError &e) {
        saveError(e);
        return;
    }
    FillNameList();
    cShownName.clear();
    if (com.ListCount() > 0)
        choose(com.List(0));
    bChanged = true;
}

void frmDefiniceTextu::picHelp_Click()
{
    platform::messages().msgBox(frmQuickHelp::tipText(13), platform::vbInformation, Caption());
}

bool frmDefiniceTextu::SaveTexts(bool closing)
{
    const QString shown = com.Text();
    try {
        modDefiniceTextu::StoreText(*modMain::gDatabase, language(), shown, txt.Text(), chosenBlock());
        modDefiniceTextu::SaveTexts(*modMain::gDatabase, *modMain::gWorkspace, language());
    } catch (const platform::VbError &e) {
        saveError(e);
        return false;
    }
    if (closing) {
        bChanged = false;
        return true;
    }
    cShownName.clear();
    FillNameList();
    choose(shown);
    SaveBox::ShowNotice();
    bChanged = false;
    return true;
}

void frmDefiniceTextu::cmdSave_Click() { SaveTexts(false); }

void frmDefiniceTextu::cmdOK_Click()
{
    if (SaveTexts(true))
        Unload();
}

void frmDefiniceTextu::cmdEnd_Click() { Unload(); }

void frmDefiniceTextu::Form_QueryUnload(int &Cancel, int)
{
    if (!modMain::MayDropChanges(bChanged, Caption()))
        Cancel = 1;
}

void frmDefiniceTextu::Form_Unload(int &)
{
    try {
        modMain::LeaveFunction(QStringLiteral("DT"), lockTitle());
    } catch (const platform::VbError &) {
    }
}
