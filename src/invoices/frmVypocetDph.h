#pragma once

// "Výpočet daně": a small modal window that works out a tax base, its VAT and the
// amount with VAT from one another at a VAT rate of a year. It stores nothing; the
// caller reads Selected and the three boxes, then unloads it.

#include "platform/forms/forms.h"

class frmVypocetDph : public platform::forms::Form {
    Q_OBJECT
public:
    frmVypocetDph();

    // Shows the window modally at the pointer (screen pixels); the amounts above 0
    // are shown; a year below 1950 becomes the current year, also in the caller's.
    void Zobraz(double &pZD, double &pD, double &pSD, qint16 &pRok, qint32 &pLeft, qint32 &pTop, bool FromLeftToRight);
    // "zd", "d", "sd" or "p".
    void RecalcAmounts(const QString &source);

    bool Selected = false;

    platform::forms::Label Label1, Label2, Label3, Label4;
    platform::forms::TextBox txtZD, txtD, txtSD;
    platform::forms::ComboBox cmb;
    platform::forms::CommandButton cmdNull, cmdOK, cmdEnd;

    void cmb_Click();
    void cmdNull_Click();
    void cmdOK_Click();
    void cmdEnd_Click();

protected:
    void Form_Activate() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;

private:
    void entered(platform::forms::TextBox &box);
    void left(platform::forms::TextBox &box, const QString &source);
    QString oldText_;
    double left_ = 0, top_ = 0;
};
