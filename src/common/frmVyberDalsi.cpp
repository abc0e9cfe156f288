#include "frmVyberDalsi.h"

#include "modMain.h"

using namespace platform::forms;

frmVyberDalsi::frmVyberDalsi()
    : ConditionPicker(QStringLiteral("frmVyberDalsi"), QStringLiteral("Změna podmínky výběru"), {1560, 885, 495, 2520, 2940}),
      fraOld(*this, QStringLiteral("fraOld")), lblOld(fraOld, QStringLiteral("lblOld")),
      lblZmena(*this, QStringLiteral("lblZmena")), cmbZmena(*this, QStringLiteral("cmbZmena"), -1, vbComboDropdownList)
{
    fraOld.setCaption(QStringLiteral("Současná podmínka výběru"));
    fraOld.Move(90, 60, 4500, 1005);
    lblOld.Move(120, 270, 4260, 615);
    lblOld.setUseMnemonic(false);
    lblOld.setWordWrap(true);
    lblZmena.setCaption(QStringLiteral("Podmínka"));
    lblZmena.Move(210, 1200, 1000, 255);
    cmbZmena.Move(1290, 1155, 1575, 315);
    // The condition in force and its join come before the new condition, after the value.
    int next = 1;
    for (Control *c : std::initializer_list<Control *>{&fraOld, &lblOld, &lblZmena, &cmbZmena})
        c->setTabIndex(next++);
}

void frmVyberDalsi::Run() { runModal(new frmVyberDalsi); }

void frmVyberDalsi::Form_Load()
{
    modMain::TranslateForm(*this);
    Label *inForce = filterOverview().menuLabel();
    lblOld.setCaption(inForce ? inForce->Caption() : QString());
    cmbZmena.Clear();
    cmbZmena.AddItem(modMain::TranslateText(QStringLiteral("A zároveň")));
    cmbZmena.AddItem(modMain::TranslateText(QStringLiteral("Nebo")));
    cmbZmena.setListIndex(0);
    showCondition();
}

void frmVyberDalsi::takeAnswer(FilterSortState &s)
{
    s.gFilterJoin = cmbZmena.ListIndex() == 1 ? QStringLiteral("OR") : QStringLiteral("AND");
}
