#pragma once

// "Definice textů": the named text blocks of the current document language, each with
// the document block it fills by default. Everything is edited in the user's working
// table; only a save replaces the language's stored texts. The main window opens it
// under the lock "DT".

#include "platform/core/vberror.h"
#include "platform/forms/forms.h"

#include <QString>
#include <QStringList>

class frmDefiniceTextu : public platform::forms::Form {
public:
    frmDefiniceTextu();

    // Takes the lock "DT" and, when it is granted, shows the window modally.
    static void ShowWithLock();

    bool bChanged = false;
    QString cShownName;
    bool bHelpShown = false;

    platform::forms::PictureBox picFlag{*this, QStringLiteral("picFlag")};
    platform::forms::Label Label4{*this, QStringLiteral("Label4")};
    platform::forms::ComboBox com{*this, QStringLiteral("com"), -1, platform::forms::vbComboDropdownList};
    platform::forms::CommandButton cmdUprav{*this, QStringLiteral("cmdUprav")};
    platform::forms::PictureBox picHelp{*this, QStringLiteral("picHelp")};
    platform::forms::TextBox txt{*this, QStringLiteral("txt"), -1, true};
    platform::forms::Label Label1{*this, QStringLiteral("Label1")};
    platform::forms::ComboBox cmbDefaultBlok{*this, QStringLiteral("cmbDefaultBlok"), -1, platform::forms::vbComboDropdownList};
    platform::forms::CommandButton cmdSave{*this, QStringLiteral("cmdSave")};
    platform::forms::CommandButton cmdOK{*this, QStringLiteral("cmdOK")};
    platform::forms::CommandButton cmdEnd{*this, QStringLiteral("cmdEnd")};
    platform::forms::MenuItem mnuUpravy{*this, QStringLiteral("mnuUpravy"), QStringLiteral("Úpravy")};
    platform::forms::MenuItem mnuNova{mnuUpravy, QStringLiteral("mnuNova"), QStringLiteral("Nová definice")};
    platform::forms::MenuItem mnuZmena{mnuUpravy, QStringLiteral("mnuZmena"), QStringLiteral("Změna názvu")};
    platform::forms::MenuItem mnuZrusit{mnuUpravy, QStringLiteral("mnuZrusit"), QStringLiteral("Zrušení definice")};

    void com_Click();
    void cmbDefaultBlok_Click();
    void txt_Change() { bChanged = true; }
    void cmdUprav_Click();
    void mnuNova_Click();
    void mnuZmena_Click();
    void mnuZrusit_Click();
    void picHelp_Click();
    void cmdSave_Click();
    void cmdOK_Click();
    void cmdEnd_Click();

    void FillNameList();
    void StoreShownText(const QString &name);
    bool SaveTexts(bool closing);

    // The Czech caption of the block chosen, "" for the empty entry.
    QString chosenBlock() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    int language() const;
    void choose(const QString &name);
    void saveError(const platform::VbError &e);
    bool nameTaken(const QString &name);

    QStringList blocks_;  // the Czech captions by the chooser's entries after the empty one
    // A stored block the chooser does not offer stays as stored until a block is chosen.
    QString keptBlock_;
    bool loading_ = false;
};
