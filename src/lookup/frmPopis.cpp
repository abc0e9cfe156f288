#include "lookup/frmPopis.h"

#include "common/frmQuickHelp.h"
#include "common/modMain.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QCursor>

using namespace platform::forms;

namespace {
OrganisationPicker *gPicker = nullptr;
constexpr double kMinWidth = 5000;
constexpr double kMinHeight = 1500;
} // namespace

void setOrganisationPicker(OrganisationPicker *picker) { gPicker = picker; }
OrganisationPicker *organisationPicker() { return gPicker; }

frmPopis::frmPopis()
    : Form(QStringLiteral("frmPopis")), txt(*this, QStringLiteral("txt"), -1, true), cmdOK(*this, QStringLiteral("cmdOK")),
      cmdKonec(*this, QStringLiteral("cmdKonec")), cmdOrganizace(*this, QStringLiteral("cmdOrganizace")),
      picHelp(*this, QStringLiteral("picHelp"))
{
    setCaption(QStringLiteral("Popis"));
    setMdiChild(false);
    Move(0, 0, 9000, 5400);
    txt.setScrollBars(2);
    txt.setFontBold(true);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.setToolTipText(QStringLiteral("Uložení změn a ukončení formuláře"));
    cmdKonec.setCaption(QStringLiteral("&Konec"));
    cmdOrganizace.setCaption(QStringLiteral("Vložit organizaci"));
    cmdOrganizace.setToolTipText(QStringLiteral("Vloží do textu informace vyhledané organizace"));
    cmdOrganizace.setWidth(1695);
    picHelp.Move(0, 0, 285, 285);
    QPixmap help(16, 16);
    help.fill(Qt::yellow);
    picHelp.setPicture(help);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdKonec, Click);
    FORMS_ON(cmdOrganizace, Click);
    FORMS_ON(picHelp, Click);
    FORMS_ON(txt, KeyDown);
}

void frmPopis::Form_Load() { modMain::TranslateForm(*this); }

void frmPopis::Zobraz(int funkce, qint32 inter, int poradi, bool editable, const QString &defaultText)
{
    Q_UNUSED(funkce);
    Q_UNUSED(inter);
    Q_UNUSED(poradi);
    Load();
    editable_ = editable;
    if (!defaultText.isEmpty())
        txt.setText(defaultText);
    txt.setLocked(!editable);
    cmdOK.setVisible(editable);
    bCancel = false;
    Show(vbModal);
}

void frmPopis::Form_Activate()
{
    txt.setSelStart(int(txt.Text().size()));
    txt.SetFocus();
}

void frmPopis::Form_Resize()
{
    if (WindowState() == vbMinimized)
        return;
    if (Width() < kMinWidth || Height() < kMinHeight) {
        Move(Left(), Top(), std::max(Width(), kMinWidth), std::max(Height(), kMinHeight));
        return;
    }
    txt.Move(60, 90, Width() - 240, Height() - 1360);
    const double buttonsTop = txt.Top() + txt.Height() + 95;
    const double right = txt.Left() + txt.Width();
    cmdKonec.Move(right - cmdKonec.Width(), buttonsTop);
    cmdOK.Move(cmdKonec.Left() - cmdOK.Width(), buttonsTop);
    cmdOrganizace.Move(txt.Left(), buttonsTop);
    picHelp.Move(cmdOrganizace.Left() + cmdOrganizace.Width() + 120, buttonsTop + 30);
}

void frmPopis::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    // The close box cancels, as Konec does: the window only hides, so the caller
    // still reads bCancel (and keeps its text) and unloads it itself.
    if (UnloadMode == vbFormControlMenu) {
        bCancel = true;
        Cancel = 1;
        Hide();
    }
}

void frmPopis::cmdOK_Click()
{
    bCancel = !editable_;
    Hide();
}

void frmPopis::cmdKonec_Click()
{
    bCancel = true;
    Hide();
}

void frmPopis::txt_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        cmdKonec_Click();
    }
}

QString frmPopis::addressBlock(const QString &ico)
{
    auto rs = modMain::gDatabase->OpenRecordset(
        QStringLiteral("SELECT * FROM F_Organ WHERE ICO=") + modMain::ToSqlLiteral(platform::Variant(ico)),
        platform::db::dbOpenSnapshot);
    if (rs->EOF())
        return QString();
    const auto text = [&rs](const char *column) {
        const platform::Variant v = rs->Fields(QString::fromLatin1(column)).Value();
        return v.isNull() || v.isEmpty() ? QString() : v.toString();
    };
    const char *mailing[] = {"zjmeno", "zulice", "zmesto", "zpsc", "zstat"};
    const char *seat[] = {"Nazev", "Ulice", "Mesto", "Psc", "Stat"};
    bool anyMailing = false;
    for (const char *c : mailing)
        anyMailing = anyMailing || !text(c).trimmed().isEmpty();
    QString block;
    for (const char *c : anyMailing ? mailing : seat)
        block += text(c) + QStringLiteral("\r\n");
    return block;
}

void frmPopis::cmdOrganizace_Click()
{
    modMain::gCursorPos = QCursor::pos();
    if (!gPicker)
        return;
    const QString key = gPicker->pickOrganisation(modMain::gCursorPos.x(), modMain::gCursorPos.y() - 280);
    if (!key.isEmpty()) {
        try {
            txt.setSelText(addressBlock(key));
        } catch (const platform::VbError &e) {
            platform::messages().msgBox(e.description(), platform::vbCritical, Caption());
        }
    }
    txt.SetFocus();
}

void frmPopis::picHelp_Click()
{
    platform::messages().msgBox(frmQuickHelp::tipText(13), platform::vbInformation, Caption());
}
