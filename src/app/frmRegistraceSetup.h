#pragma once

// Erases chosen areas of the data file, so a firm can start real work without the data
// entered while trying the program. Only ticked areas are erased, after a question,
// in one transaction, and only while no other station works in the program.

#include "platform/forms/forms.h"

#include <array>

class frmRegistraceSetup : public platform::forms::Form {
    Q_OBJECT
public:
    frmRegistraceSetup();

    enum Area {
        Firmy, Zakazky, Objednavky, Vyfa, Dofa, Prikazy, Vypisy, KnihaJizd, Cenik, Sklady, Majitel, Upominky, Uzivatele, AreaCount
    };

    platform::forms::TextBox txtNadpis;
    platform::forms::TextBox txtPopis;
    platform::forms::CheckBox chkFirmy, chkZakazky, chkObjednavky, chkVyfa, chkDofa, chkPrikazy, chkVypisy, chkKnihaJizd, chkCenik,
        chkSklady, chkMajitel, chkUpominky, chkUzivatele;
    platform::forms::CheckBox chkAll;
    platform::forms::CommandButton cmdGo;
    platform::forms::CommandButton cmdSkip;

    platform::forms::CheckBox &area(int i);

    void chkAll_Click();
    void cmdGo_Click();
    void cmdSkip_Click();

protected:
    void Form_Load() override;
};

namespace modMain {

// The statements that erase the ticked areas, in their order; empty when none is ticked.
QStringList EraseStatements(const std::array<bool, frmRegistraceSetup::AreaCount> &ticked);
// Runs them in one transaction (then restarts S_Param.Inter when no table that takes
// its numbers holds a row). False, with the failure shown, when another live station
// is working or a statement failed; the data are then as before.
bool EraseDataAreas(const std::array<bool, frmRegistraceSetup::AreaCount> &ticked);

} // namespace modMain
