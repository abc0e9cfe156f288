#include "frmVyberDalsi.h"

#include "modFilter.h"
#include "dialogplacement.h"
#include "modMain.h"

#include "platform/forms/overview.h"

using namespace platform::forms;

frmVyberDalsi::frmVyberDalsi()
    : Form(QStringLiteral("frmVyberDalsi")), fraOld(*this, QStringLiteral("fraOld")),
      lblOld(fraOld, QStringLiteral("lblOld")), lblZmena(*this, QStringLiteral("lblZmena")),
      cmbZmena(*this, QStringLiteral("cmbZmena"), -1, vbComboDropdownList), fra(*this, QStringLiteral("fra")),
      lbl(fra, QStringLiteral("lbl")), cmb(fra, QStringLiteral("cmb"), -1, vbComboDropdownList),
      txt(fra, QStringLiteral("txt")), cmd(*this, QStringLiteral("cmd")), cmdEnd(*this, QStringLiteral("cmdEnd"))
{
    setCaption(QStringLiteral("Změna podmínky výběru"));
    setFixedBorder(true);
    setMdiChild(false);
    setClientSize(4680, 2940);
    fraOld.setCaption(QStringLiteral("Současná podmínka výběru"));
    fraOld.Move(90, 60, 4500, 1005);
    lblOld.Move(120, 270, 4260, 615);
    lblOld.setUseMnemonic(false);
    lblOld.setWordWrap(true);
    lblZmena.setCaption(QStringLiteral("Podmínka"));
    lblZmena.Move(210, 1200, 1000, 255);
    cmbZmena.Move(1290, 1155, 1575, 315);
    fra.Move(90, 1560, 4500, 885);
    lbl.Move(120, 270, 1935, 495);
    lbl.setWordWrap(true);
    cmb.Move(2130, 270, 735, 315);
    txt.Move(2955, 270, 1425, 315);
    cmd.setCaption(QStringLiteral("Vybrat"));
    cmd.Move(2130, 2520, 1155, 345);
    cmdEnd.setCaption(QStringLiteral("Konec"));
    cmdEnd.Move(3435, 2520, 1155, 345);
    for (const QString &op : modFilter::Operators())
        cmb.AddItem(op);
    txt.setTabIndex(0);
    FORMS_ON(cmd, Click);
    FORMS_ON(cmdEnd, Click);
    FORMS_ON(txt, KeyPress);
}

void frmVyberDalsi::Run()
{
    QPointer<frmVyberDalsi> f = new frmVyberDalsi;
    centreOnOwner(*f);
    f->Show(vbModal);
    if (f && !f->Unload())
        f->deleteLater();
}

void frmVyberDalsi::Form_Load()
{
    modMain::TranslateForm(*this);
    Label *inForce = filterOverview().menuLabel();
    lblOld.setCaption(inForce ? inForce->Caption() : QString());
    lbl.setCaption(filterSortState().gFilterColumn);
    cmbZmena.Clear();
    cmbZmena.AddItem(modMain::TranslateText(QStringLiteral("A zároveň")));
    cmbZmena.AddItem(modMain::TranslateText(QStringLiteral("Nebo")));
    cmbZmena.setListIndex(0);
    txt.setText(QString());
    cmb.setListIndex(0);
}

void frmVyberDalsi::cmd_Click()
{
    FilterSortState &s = filterSortState();
    s.gFilterJoin = cmbZmena.ListIndex() == 1 ? QStringLiteral("OR") : QStringLiteral("AND");
    s.gFilterValue = txt.Text();
    s.gFilterOperator = cmb.Text();
    Unload();
}

void frmVyberDalsi::cmdEnd_Click() { Unload(); }

void frmVyberDalsi::txt_KeyPress(int &KeyAscii)
{
    if (KeyAscii == vbKeyReturn) {
        KeyAscii = 0;
        cmd_Click();
    } else if (KeyAscii == vbKeyEscape) {
        KeyAscii = 0;
        cmdEnd_Click();
    }
}
