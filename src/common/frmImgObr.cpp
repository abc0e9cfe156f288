#include "frmImgObr.h"

#include "modMain.h"

#include "platform/core/paths.h"
#include "platform/core/services.h"

using namespace platform::forms;

frmImgObr::frmImgObr() : Form(QStringLiteral("frmImgObr")), img(*this, QStringLiteral("img"))
{
    setCaption(QStringLiteral("Zobrazení"));
    setMdiChild(false);
    setKeyPreview(true);
    img.setBorderStyle(1);
    img.setToolTipText(QStringLiteral("Kliknutím na obrázek se zavře náhled"));
    FORMS_ON(img, Click);
}

void frmImgObr::Form_Load() { modMain::TranslateForm(*this); }

void frmImgObr::LoadForm(const QString &fileName)
{
    const QString folder = platform::withTrailingSlash(platform::findProgramFile(modMain::gProgramFolder, QStringLiteral("Img")));
    show(platform::findProgramFile(folder, fileName), fileName);
}

void frmImgObr::LoadFile(const QString &path) { show(path, path); }

void frmImgObr::show(const QString &path, const QString &shownName)
{
    QPointer<frmImgObr> f = new frmImgObr;
    f->Load();
    if (!f->img.LoadPicture(path)) {
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Obrázek nebyl nalezen.")),
                                    platform::vbExclamation, modMain::TranslateText(QStringLiteral("Náhled")));
        if (!f->Unload())
            f->deleteLater();
        return;
    }
    const QPixmap p = f->img.Picture();
    f->img.Move(0, 0, pixelsToTwips(p.width()), pixelsToTwips(p.height()));
    f->setCaption(modMain::TranslateText(QStringLiteral("Zobrazení:")) + QStringLiteral("  ") + shownName);
    f->setWindowState(vbMaximized);
    f->Show(vbModal);
    if (f && !f->Unload())
        f->deleteLater();
}

void frmImgObr::Form_Resize()
{
    img.Move((Width() - img.Width()) / 2 - 50, (Height() - img.Height()) / 2 - 200);
}

void frmImgObr::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == vbKeyEscape || KeyCode == vbKeyReturn)
        Unload();
}

void frmImgObr::img_Click() { Unload(); }
