#pragma once

// "Definice e-mailů": the named texts that go out with invoices and payment reminders:
// subject, header, footer, the customer's address, the listed invoice columns and the
// PDF attachment. Edited in the user's working table; only a save replaces
// S_Upominky. The main window opens it under the lock "DU".

#include "platform/forms/forms.h"

#include <QString>

namespace modNastavUpominky {
struct Definition;
}

class frmNastavUpominky : public platform::forms::Form {
public:
    frmNastavUpominky();

    // Takes the lock "DU" and, when it is granted, shows the window modally.
    static void ShowWithLock();

    bool bChanged = false;
    QString cShownDefinition;

    platform::forms::Label lblUpominka{*this, QStringLiteral("lblUpominka")};
    platform::forms::ComboBox comUpominka{*this, QStringLiteral("comUpominka"), -1, platform::forms::vbComboDropdownList};
    platform::forms::CommandButton cmdUprav{*this, QStringLiteral("cmdUprav")};
    platform::forms::Frame fra{*this, QStringLiteral("fra")};
    platform::forms::CheckBox chkAdr{fra, QStringLiteral("chkAdr")};
    platform::forms::CheckBox chkPDF{fra, QStringLiteral("chkPDF")};
    platform::forms::Label lblSubjekt{fra, QStringLiteral("lblSubjekt")};
    platform::forms::TextBox txtSubjekt{fra, QStringLiteral("txtSubjekt")};
    platform::forms::Label lblHlava{fra, QStringLiteral("lblHlava")};
    platform::forms::TextBox txtHlava{fra, QStringLiteral("txtHlava"), -1, true};
    platform::forms::CheckBox chkPol{fra, QStringLiteral("chkPol")};
    platform::forms::ComboBox comPol1{fra, QStringLiteral("comPol1"), -1, platform::forms::vbComboDropdownList};
    platform::forms::ComboBox comPol2{fra, QStringLiteral("comPol2"), -1, platform::forms::vbComboDropdownList};
    platform::forms::ComboBox comPol3{fra, QStringLiteral("comPol3"), -1, platform::forms::vbComboDropdownList};
    platform::forms::ComboBox comPol4{fra, QStringLiteral("comPol4"), -1, platform::forms::vbComboDropdownList};
    platform::forms::Label lblPata{fra, QStringLiteral("lblPata")};
    platform::forms::TextBox txtPata{fra, QStringLiteral("txtPata"), -1, true};
    platform::forms::Label lblOdesilatel{fra, QStringLiteral("lblOdesilatel")};
    platform::forms::TextBox txtOdesilatel{fra, QStringLiteral("txtOdesilatel")};
    platform::forms::CommandButton cmdSave{*this, QStringLiteral("cmdSave")};
    platform::forms::CommandButton cmdOK{*this, QStringLiteral("cmdOK")};
    platform::forms::CommandButton cmdEnd{*this, QStringLiteral("cmdEnd")};
    platform::forms::MenuItem mnuUpravy{*this, QStringLiteral("mnuUpravy"), QStringLiteral("Úpravy")};
    platform::forms::MenuItem mnuNova{mnuUpravy, QStringLiteral("mnuNova"), QStringLiteral("Nová definice")};
    platform::forms::MenuItem mnuZmena{mnuUpravy, QStringLiteral("mnuZmena"), QStringLiteral("Změna názvu")};
    platform::forms::MenuItem mnuZrusit{mnuUpravy, QStringLiteral("mnuZrusit"), QStringLiteral("Zrušení definice")};

    platform::forms::ComboBox &comPol(int i);

    void FillColumnChooser(platform::forms::ComboBox &chooser);
    void FillDefinitionList();
    void SelectByCode(platform::forms::ComboBox &chooser, int code);
    void StoreShownDefinition(const QString &name);
    bool SaveDefinitions(bool closing);

    void comUpominka_Click();
    void chkPol_Click();
    void cmdUprav_Click();
    void mnuNova_Click();
    void mnuZmena_Click();
    void mnuZrusit_Click();
    void cmdSave_Click();
    void cmdOK_Click();
    void cmdEnd_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    modNastavUpominky::Definition shown() const;
    void choose(const QString &name);
    void saveError(const QString &description);
    bool nameTaken(const QString &name);
    bool filling_ = false;
};
