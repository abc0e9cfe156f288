#pragma once

// The small list in which the user picks the document language: a choice by a click
// or Enter; any other key, or a click elsewhere, closes it without one.

#include "platform/forms/commoncontrols.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

#include <QPixmap>

class frmLang : public platform::forms::Form {
    Q_OBJECT
public:
    frmLang();

    platform::forms::FlexGrid flg;
    platform::forms::ImageList iml;

    // The picture of a document language "1" to "4" (for the status bar's panel too).
    static QPixmap LanguagePicture(const QString &language);
    // Opens the list over the lower right corner of the main window's area.
    static void ShowOver(double mainLeft, double mainTop, double mainWidth, double mainHeight);

    void choose(int row);
    void flg_MouseMove(double y);
    void flg_KeyPress(int &KeyAscii);

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
};
