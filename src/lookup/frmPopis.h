#pragma once

// The long-text window: a document's text block (function 2) or an item line's
// text (function 3), read or edited, with the insertion of an organisation's
// address and a help text on the placeholders of printing.

#include "platform/forms/forms.h"

// The lookup picker for organisations (customers and suppliers). The lookup windows
// implement it; while none is set, "Vložit organizaci" inserts nothing.
class OrganisationPicker {
public:
    virtual ~OrganisationPicker() = default;
    // Shows the picker with its top-left corner at the screen position (pixels);
    // the picked organisation's key (F_Organ.ICO), or "" when the user picked none.
    virtual QString pickOrganisation(int left, int top) = 0;
};
void setOrganisationPicker(OrganisationPicker *picker);
OrganisationPicker *organisationPicker();  // the one set, or nullptr

class frmPopis : public platform::forms::Form {
    Q_OBJECT
public:
    frmPopis();

    // Fills and shows the window modally; returns when it is hidden. The caller
    // reads bCancel and, when it is False, txt, and then unloads the window.
    // The close box cancels like Konec.
    void Zobraz(int funkce, qint32 inter, int poradi, bool editable, const QString &defaultText);

    // True when cancelled or shown read-only.
    bool bCancel = false;

    platform::forms::TextBox txt;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdKonec;
    platform::forms::CommandButton cmdOrganizace;
    platform::forms::PictureBox picHelp;

    // The address block of an organisation: the mailing address when any of it is
    // filled, else name, street, city, postcode and state; each line ends with CR LF.
    static QString addressBlock(const QString &ico);

    void cmdOK_Click();
    void cmdKonec_Click();
    void cmdOrganizace_Click();
    void picHelp_Click();
    void txt_KeyDown(int &KeyCode, int Shift);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;

private:
    bool editable_ = false;
};
