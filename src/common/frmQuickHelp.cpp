#include "frmQuickHelp.h"

#include "modMain.h"

#include "platform/core/services.h"

#include <QApplication>
#include <QPalette>

using namespace platform::forms;

namespace {

QString settingKey(int id) { return QStringLiteral("QuickHelp") + QString::number(id); }

bool haulage() { return modMain::gAppTitle == QLatin1String("Skelomar"); }

bool numberingTip(int id) { return id >= 5 && id <= 7; }

QString placeholderHelp()
{
    const char *lines[] = {
        "Do textu můžete použít nasledující zástupná slova se znakem $.",
        "Ta budou v tisku automaticky převedena na aktuální hodnoty.",
        "",
        "$prihlaseni - jméno přihlášeného uživatele",
        "$www - adresa www stránek z údajů majitele",
        "$email - e-mailová adresa z údajů majitele",
        "$telefon - telefon z údajů majitele",
        "$fax - fax z údajů majitele",
        "Např.: Fakturu vystavil $prihlaseni, kontaktní telefon $telefon.",
    };
    QStringList out;
    for (const char *l : lines)
        out << (*l ? modMain::TranslateText(QString::fromUtf8(l)) : QString());
    return out.join(QStringLiteral("\r\n"));
}

} // namespace

frmQuickHelp::frmQuickHelp()
    : Form(QStringLiteral("frmQuickHelp")), lbl(*this, QStringLiteral("lbl")), chk(*this, QStringLiteral("chk")),
      tmr(*this, QStringLiteral("tmr"))
{
    setCaption(QStringLiteral("Nápověda"));
    setFixedBorder(true);
    setMdiChild(false);
    setKeyPreview(true);
    setBackColor(QApplication::palette().color(QPalette::ToolTipBase));
    lbl.setFont(mapFont(QStringLiteral("Arial"), 8.25, true));
    lbl.setWordWrap(true);
    lbl.setBackStyle(0);
    lbl.Move(120, 120, 3300, 1500);
    chk.setCaption(QStringLiteral("Tuto zprávu již více nezobrazovat"));
    chk.setBackColor(BackColor());
    chk.Move(120, 1700, 3300, 255);
    tmr.setEnabled(false);
    tmr.Timer = [this] { tmr_Timer(); };
}

void frmQuickHelp::Form_Load() { modMain::TranslateForm(*this); }

QString frmQuickHelp::tipText(int id)
{
    static const char *const tips[] = {
        "Nastavení položek můžete uložit pomocí tlačítka v dolní části formuláře. Následně můžete formulář uzamknout proti nechtěným změnám.",
        "Náhledy lze editovat kliknutím pravého tlačítka myši na předchozí náhled.",
        "Třídění a šířka sloupců je řízena přehledem. Pokud chcete změnit nastavení položek, změnte nastavení přehledu a tisk opakujte.",
        "Pro pohyb fakturou použijte posuvník v pravé části formuláře.",
        "Vystavení (očíslování) faktury provedete tlačítkem 'Vystavit' nebo 'Očíslovat' v aktualizaci faktury.",
        "Vystavení (očíslování) objednávky provedete tlačítkem 'Vystavit' nebo 'Očíslovat' v aktualizaci objednávky.",
        "Vystavení (očíslování) zakázky provedete tlačítkem 'Vystavit' nebo 'Očíslovat' v aktualizaci zakázky.",
        "Některé řádky faktury mohou být příliš dlouhé pro daný typ faktury. Zkontrolujte tisk faktury.",
        "Pro zápis závodu organizace použijte '/' v položce IČ. Znaky za znakem '/' budou ignorovány v tisku dokladů.",
        "Vyhledání se provádí na tříděném sloupci. Vyhledání v seznamu potvrďte klávesou Enter.",
        "Chcete-li zrušit tisk některé z položek, nahraďte text tečkou.",
        "Zobrazení razítka a loga pro PDF soubor je vyžadováno ve formátu JPG. Upravte nastavení v parametrech systému.",
    };
    if (id == 13)
        return placeholderHelp();
    if (id < 1 || id > 12)
        return QString();
    QString text = modMain::TranslateText(QString::fromUtf8(tips[id - 1]));
    if (numberingTip(id) && haulage())
        text += QStringLiteral("\r\n\r\n") +
                modMain::TranslateText(QStringLiteral("Pokud založíte stejné řady u faktur, objednávek, zakázek bude "
                                                      "aut.přednastavena stejná řada u vazebních dokladů"));
    return text;
}

bool frmQuickHelp::prepare(qint16 id, qint32 width, qint32 height, const QString &otherText, const QString &otherTitle,
                           qint16 autoHideMs)
{
    Load();
    id_ = id;
    width_ = width;
    height_ = height;
    lbl.setCaption(QString());
    QString text;
    if (id != 0) {
        chk.setVisible(true);
        text = tipText(id);
    } else {
        chk.setVisible(false);
        text = otherText;
    }
    if (text.isEmpty()) {
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Nápověda není definována")),
                                    platform::vbExclamation, Caption());
        return false;
    }
    lbl.setCaption(text);
    if (!otherTitle.isEmpty())
        setCaption(otherTitle);
    if (autoHideMs > 0) {
        tmr.setInterval(autoHideMs + (numberingTip(id) && haulage() ? 5000 : 0));
        tmr.setEnabled(true);
    }
    Move(Left(), Top(), width_, height_);
    return true;
}

void frmQuickHelp::Run(qint16 id, qint32 width, qint32 height, const QString &otherText, const QString &otherTitle,
                       qint16 autoHideMs)
{
    if (id > 0 && modMain::GetSettingValue(settingKey(id), QStringLiteral("0")) == QLatin1String("1"))
        return;
    QPointer<frmQuickHelp> f = new frmQuickHelp;
    const bool shown = f->prepare(id, width, height, otherText, otherTitle, autoHideMs);
    if (shown && autoHideMs > 0) {
        // A tip that closes itself only informs: it leaves the keyboard to the window
        // under it, so what the user types meanwhile is not lost, and it goes by its timer.
        f->setTakesFocus(false);
        f->Show();
        return;
    }
    if (shown)
        f->Show(vbModal);
    if (f && !f->Unload())
        f->deleteLater();
}

void frmQuickHelp::Form_Resize()
{
    if (width_ <= 0 || height_ <= 0)
        return;
    if (Width() != width_ || Height() != height_)
        Move(Left(), Top(), width_, height_);
    lbl.setWidth(std::max(0.0, Width() - 255));
    lbl.setHeight(std::max(0.0, Height() - 465 - modMain::gCaptionHeight));
    chk.setTop(Height() - 300 - modMain::gCaptionHeight);
}

void frmQuickHelp::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == vbKeyEscape)
        Unload();
}

void frmQuickHelp::tmr_Timer()
{
    tmr.setEnabled(false);
    Unload();
}

void frmQuickHelp::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    tmr.setEnabled(false);
    if (id_ != 0 && chk.Value() == vbChecked) {
        try {
            modMain::SaveSettingValue(settingKey(id_), QStringLiteral("1"));
        } catch (const platform::VbError &) {
            // The tip just comes again next time.
        }
    }
}
