#pragma once

// "Tisk čárového kódu": the start-position chooser of label printing. It shows the
// positions of the layout's sheet as the print walks them; a click marks where the
// first free label is, "&Tisk" previews the sheet from there.

#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"
#include "platform/forms/picturebox.h"

class frmTiskCK : public platform::forms::Form {
    Q_OBJECT
public:
    frmTiskCK();

    // Shows the chooser modally for the request; returns when it is closed.
    static void Run(quint8 layout, const QString &key, qint32 inter, const QString &select, bool jeden = false);

    quint8 nTyp = 0;
    QString cIco;
    qint32 nInter = 0;
    QString cSelect;
    bool Jeden = false;

    platform::forms::Label Label1;
    platform::forms::PictureBox picPage;
    platform::forms::ControlArray<platform::forms::PictureBox> pic;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdStorno;

    float startColumn() const { return nStartColumn_; }
    float startRow() const { return nStartRow_; }

    void pic_Click(int Index);
    void cmdOK_Click();
    void cmdStorno_Click();

protected:
    void Form_Load() override;

private:
    void drawSheet();
    float nStartColumn_ = 0, nStartRow_ = 0;
};
