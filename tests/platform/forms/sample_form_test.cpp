// A sample window built on the layer, rendered offscreen to build/tests/sample_form.png.
#include "form_render.h"
#include "platform/forms/forms.h"

#include <QTemporaryDir>
#include <QFontInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

class frmOrganizaceUkazka : public Form {
public:
    Frame fraZakl{*this, QStringLiteral("fraZakl")};
    Label lblIc{fraZakl, QStringLiteral("lblIc")};
    TextBox txtIc{fraZakl, QStringLiteral("txtIc")};
    CheckBox chkDph{fraZakl, QStringLiteral("chkDph")};
    Label lblDic{fraZakl, QStringLiteral("lblDic")};
    TextBox txtDic{fraZakl, QStringLiteral("txtDic")};
    Label lblNazev{fraZakl, QStringLiteral("lblNazev")};
    TextBox txtNazev{fraZakl, QStringLiteral("txtNazev")};
    Label lblDruh{fraZakl, QStringLiteral("lblDruh")};
    ComboBox cmbDruh{fraZakl, QStringLiteral("cmbDruh"), -1, vbComboDropdownList};
    Label lblJazyk{fraZakl, QStringLiteral("lblJazyk")};
    ComboBox cmbJazyk{fraZakl, QStringLiteral("cmbJazyk")};
    Label lblPozn{fraZakl, QStringLiteral("lblPozn")};
    TextBox txtPozn{fraZakl, QStringLiteral("txtPozn"), -1, true};
    Frame fraCena{*this, QStringLiteral("fraCena")};
    OptionButton optCenaS{fraCena, QStringLiteral("optCenaS")};
    OptionButton optCenaS2{fraCena, QStringLiteral("optCenaS2")};
    OptionButton optCenaS3{fraCena, QStringLiteral("optCenaS3")};
    CheckBox chkArchiv{*this, QStringLiteral("chkArchiv")};
    CommandButton cmdSave{*this, QStringLiteral("cmdSave")};
    CommandButton cmdOK{*this, QStringLiteral("cmdOK")};
    CommandButton cmdEnd{*this, QStringLiteral("cmdEnd")};

    frmOrganizaceUkazka() : Form(QStringLiteral("frmOrganizaceUkazka"))
    {
        setFixedBorder(true);
        setClientSize(6600, 4350);
        fraZakl.Move(120, 60, 4380, 3720);
        fraZakl.setCaption(QString::fromUtf8("Základní údaje"));
        const double lx = 150, tx = 1350, tw = 2880;
        place(lblIc, txtIc, QString::fromUtf8("IČ"), 330, lx, tx, 1500);
        chkDph.Move(3000, 330, 1300, 285);
        chkDph.setCaption(QString::fromUtf8("Plátce DPH"));
        place(lblDic, txtDic, QString::fromUtf8("DIČ"), 720, lx, tx, tw);
        place(lblNazev, txtNazev, QString::fromUtf8("Název"), 1110, lx, tx, tw);
        lblDruh.Move(lx, 1530, 1150, 255);
        lblDruh.setCaption(QStringLiteral("Druh"));
        cmbDruh.Move(tx, 1500, tw, 315);
        lblJazyk.Move(lx, 1920, 1150, 255);
        lblJazyk.setCaption(QStringLiteral("Jazyk"));
        cmbJazyk.Move(tx, 1890, tw, 315);
        lblPozn.Move(lx, 2310, 1150, 255);
        lblPozn.setCaption(QStringLiteral("Pozn."));
        txtPozn.Move(tx, 2280, tw, 1260);
        fraCena.Move(4620, 60, 1860, 1380);
        fraCena.setCaption(QStringLiteral("Cena"));
        optCenaS.Move(150, 300, 1300, 285);
        optCenaS.setCaption(QStringLiteral("Cena 1"));
        optCenaS2.Move(150, 630, 1300, 285);
        optCenaS2.setCaption(QStringLiteral("Cena 2"));
        optCenaS3.Move(150, 960, 1300, 285);
        optCenaS3.setCaption(QStringLiteral("Cena 3"));
        chkArchiv.Move(4620, 1560, 1860, 285);
        chkArchiv.setCaption(QString::fromUtf8("Archivní organizace"));
        cmdSave.Move(4620, 2580, 1860, 375);
        cmdSave.setCaption(QString::fromUtf8("&Uložit"));
        cmdSave.setToolTipText(QString::fromUtf8("Uložení dat"));
        cmdOK.Move(4620, 3030, 1860, 375);
        cmdOK.setCaption(QStringLiteral("&OK"));
        cmdOK.setDefault(true);
        cmdEnd.Move(4620, 3900, 1860, 375);
        cmdEnd.setCaption(QStringLiteral("&Konec"));
        cmdEnd.setCancel(true);
    }

protected:
    void Form_Load() override
    {
        setCaption(QString::fromUtf8("Navádění nové organizace"));
        for (const char *s : {"Odběratel", "Dodavatel", "Odběratel/dodavatel"})
            cmbDruh.AddItem(QString::fromUtf8(s));
        for (const char *s : {"Česky", "Slovensky", "Německy"})
            cmbJazyk.AddItem(QString::fromUtf8(s));
        txtIc.setMaxLength(14);
        txtNazev.setMaxLength(60);
        txtIc.setText(QStringLiteral("12345678"));
        txtDic.setText(QStringLiteral("CZ12345678"));
        txtNazev.setText(QString::fromUtf8("Řezbářství Šťastný, s.r.o."));
        cmbDruh.setListIndex(0);
        cmbJazyk.setText(QString::fromUtf8("Česky"));
        txtPozn.setText(QString::fromUtf8("Příliš žluťoučký kůň\r\núpěl ďábelské ódy."));
        chkDph.setValue(vbChecked);
        optCenaS.setValue(true);
    }

private:
    static void place(Label &l, TextBox &t, const QString &caption, double top, double lx, double tx, double tw)
    {
        l.Move(lx, top + 30, 1150, 255);
        l.setCaption(caption);
        t.Move(tx, top, tw, 300);
    }
};

} // namespace

TEST(SampleForm, RendersOffscreenToAPng)
{
    EXPECT_EQ(QFontInfo(defaultFont()).family(), QStringLiteral("Liberation Sans"));
    auto *f = new frmOrganizaceUkazka;
    f->Load();
    EXPECT_EQ(f->txtNazev.Text(), QString::fromUtf8("Řezbářství Šťastný, s.r.o."));
    EXPECT_EQ(f->txtPozn.Text(), QString::fromUtf8("Příliš žluťoučký kůň\r\núpěl ďábelské ódy."));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sample_form.png"));
    ASSERT_TRUE(testsupport::renderFormToPng(*f, path));
    const QImage img(path);
    EXPECT_EQ(img.width(), twipsToPixels(f->Width()));
    EXPECT_EQ(img.height(), twipsToPixels(f->Height()));
    f->Unload();
    DoEvents();
}
