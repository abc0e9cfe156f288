#pragma once

// A maximised window that shows one picture at its own size; a click on it, Esc or
// Enter closes it.

#include "platform/forms/forms.h"

class frmImgObr : public platform::forms::Form {
    Q_OBJECT
public:
    frmImgObr();

    // A picture of the program's picture folder "Img".
    static void LoadForm(const QString &fileName);
    // A picture at a full path.
    static void LoadFile(const QString &path);

    platform::forms::Image img;

    void img_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;

private:
    static void show(const QString &path, const QString &shownName);
};
