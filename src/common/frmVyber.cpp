#include "frmVyber.h"

#include "modFilter.h"
#include "dialogplacement.h"
#include "modMain.h"

#include "platform/forms/overview.h"

using namespace platform::forms;

frmVyber::frmVyber()
    : Form(QStringLiteral("frmVyber")), fra(*this, QStringLiteral("fra")), lbl(fra, QStringLiteral("lbl")),
      cmb(fra, QStringLiteral("cmb"), -1, vbComboDropdownList), txt(fra, QStringLiteral("txt")),
      cmd(*this, QStringLiteral("cmd")), cmdEnd(*this, QStringLiteral("cmdEnd"))
{
    setCaption(QStringLiteral("Výběr"));
    setFixedBorder(true);
    setMdiChild(false);
    setClientSize(4680, 1620);
    fra.setCaption(QStringLiteral("Výběr záznamů dle podmínky"));
    fra.Move(90, 60, 4500, 1005);
    lbl.Move(120, 270, 1935, 615);
    lbl.setWordWrap(true);
    cmb.Move(2130, 270, 735, 315);
    txt.Move(2955, 270, 1425, 315);
    cmd.setCaption(QStringLiteral("Vybrat"));
    cmd.Move(2130, 1170, 1155, 345);
    cmdEnd.setCaption(QStringLiteral("Konec"));
    cmdEnd.Move(3435, 1170, 1155, 345);
    for (const QString &op : modFilter::Operators())
        cmb.AddItem(op);
    txt.setTabIndex(0);
    FORMS_ON(cmd, Click);
    FORMS_ON(cmdEnd, Click);
    FORMS_ON(txt, KeyPress);
}

void frmVyber::Run()
{
    QPointer<frmVyber> f = new frmVyber;
    centreOnOwner(*f);
    f->Show(vbModal);
    if (f && !f->Unload())
        f->deleteLater();
}

void frmVyber::Form_Load()
{
    lbl.setCaption(filterSortState().gFilterColumn);
    txt.setText(QString());
    cmb.setListIndex(0);
    modMain::TranslateForm(*this);
}

void frmVyber::cmd_Click()
{
    FilterSortState &s = filterSortState();
    s.gFilterValue = txt.Text();
    s.gFilterOperator = cmb.Text();
    Unload();
}

void frmVyber::cmdEnd_Click() { Unload(); }

void frmVyber::txt_KeyPress(int &KeyAscii)
{
    if (KeyAscii == vbKeyReturn) {
        KeyAscii = 0;
        cmd_Click();
    } else if (KeyAscii == vbKeyEscape) {
        KeyAscii = 0;
        cmdEnd_Click();
    }
}
