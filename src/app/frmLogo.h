#pragma once

// The about window: the product's name, logo and version, the maker's notice with the
// current year, the product's web link and e-mail address and the maker's contacts.

#include "platform/forms/commoncontrols.h"
#include "platform/forms/forms.h"
#include "platform/forms/picturebox.h"

#include <QIcon>

class frmLogo : public platform::forms::Form {
    Q_OBJECT
public:
    frmLogo();

    // Centres the window on the main window's size and shows it modally.
    static void LoadForm(double mainWidth, double mainHeight);

    // The web and e-mail addresses of the variants; settings, so an installation can change them.
    static QString WebAddress(bool skelomar);
    static QString EmailAddress(bool skelomar);
    // The variant's logo, a square of `size` pixels; the program's icon is made of it.
    static QPixmap Logo(bool skelomar, int size = 64);
    static QIcon ProgramIcon(bool skelomar);

    platform::forms::PictureBox Picture1;
    platform::forms::Label lblAppName;
    platform::forms::PictureBox pic;
    platform::forms::Label lblVer;
    platform::forms::Label lblNotice;
    platform::forms::Label ZuqLink;
    platform::forms::Label lblEmail;
    platform::forms::Label lblTelefon;
    platform::forms::Label lblPhone;
    platform::forms::Label lblPlatform;
    platform::forms::CommandButton cmdOK;
    platform::forms::ImageList iml;

    // The link control's properties.
    QString linkCaption;
    QString linkUrl;

protected:
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;
};
