#include "frmVyber.h"

#include "modFilter.h"
#include "dialogplacement.h"
#include "modMain.h"

using namespace platform::forms;

ConditionPicker::ConditionPicker(const QString &name, const QString &caption, const Placement &at)
    : Form(name), fra(*this, QStringLiteral("fra")), lbl(fra, QStringLiteral("lbl")),
      cmb(fra, QStringLiteral("cmb"), -1, vbComboDropdownList), txt(fra, QStringLiteral("txt")),
      cmd(*this, QStringLiteral("cmd")), cmdEnd(*this, QStringLiteral("cmdEnd"))
{
    setCaption(caption);
    setFixedBorder(true);
    setMdiChild(false);
    setClientSize(4680, at.height);
    fra.Move(90, at.frameTop, 4500, at.frameHeight);
    lbl.Move(120, 270, 1935, at.labelHeight);
    lbl.setWordWrap(true);
    cmb.Move(2130, 270, 735, 315);
    txt.Move(2955, 270, 1425, 315);
    cmd.setCaption(QStringLiteral("Vybrat"));
    cmd.Move(2130, at.buttonsTop, 1155, 345);
    cmdEnd.setCaption(QStringLiteral("Konec"));
    cmdEnd.Move(3435, at.buttonsTop, 1155, 345);
    for (const QString &op : modFilter::Operators())
        cmb.AddItem(op);
    txt.setTabIndex(0);
    FORMS_ON(cmd, Click);
    FORMS_ON(cmdEnd, Click);
    FORMS_ON(txt, KeyPress);
}

void ConditionPicker::runModal(ConditionPicker *picker)
{
    QPointer<ConditionPicker> f = picker;
    centreOnOwner(*f);
    f->Show(vbModal);
    if (f && !f->Unload())
        f->deleteLater();
}

void ConditionPicker::showCondition()
{
    lbl.setCaption(filterSortState().gFilterColumn);
    txt.setText(QString());
    cmb.setListIndex(0);
}

void ConditionPicker::cmd_Click()
{
    FilterSortState &s = filterSortState();
    takeAnswer(s);
    s.gFilterValue = txt.Text();
    s.gFilterOperator = cmb.Text();
    Unload();
}

void ConditionPicker::cmdEnd_Click() { Unload(); }

void ConditionPicker::txt_KeyPress(int &KeyAscii)
{
    if (KeyAscii == vbKeyReturn) {
        KeyAscii = 0;
        cmd_Click();
    } else if (KeyAscii == vbKeyEscape) {
        KeyAscii = 0;
        cmdEnd_Click();
    }
}

frmVyber::frmVyber() : ConditionPicker(QStringLiteral("frmVyber"), QStringLiteral("Výběr"), {60, 1005, 615, 1170, 1620})
{
    fra.setCaption(QStringLiteral("Výběr záznamů dle podmínky"));
}

void frmVyber::Run() { runModal(new frmVyber); }

void frmVyber::Form_Load()
{
    showCondition();
    modMain::TranslateForm(*this);
}
