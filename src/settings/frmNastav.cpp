#include "settings/frmNastav.h"

#include "rules/modArchive.h"
#include "rules/modMain_locks.h"
#include "rules/userRights.h"
#include "common/frmImgObr.h"
#include "common/modMain.h"
#include "common/modSelectFolder.h"
#include "common/waitwindows.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/forms/placement.h"
#include "platform/forms/colour.h"
#include "settings/modNastav_series.h"

#include <QPainter>
#include <QPointer>
#include <cstdlib>

using namespace platform::forms;
using modMain::TranslateText;
using modNastav::SettingsForm;

namespace {

QString S(const char *utf8) { return QString::fromUtf8(utf8); }

QString lockTitle() { return TranslateText(S("Nastavení parametrů systému")); }

quint32 toBgr(const QColor &c) { return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16); }

struct WaitCursor {
    WaitCursor() { setMousePointer(vbHourglass); }
    ~WaitCursor() { setMousePointer(vbDefault); }
};

// The pages: caption, key, tool tip and the page frame the key shows.
struct Page {
    const char *caption, *key, *toolTip;
    int frame;
};
constexpr Page kPages[13] = {
    {"Vydané faktury", "VF", "Nastavení paremetrů vydaných faktur", 1},
    {"Přijaté faktury", "PF", "Nastavení paremetrů přijatých faktur", 8},
    {"Objednávky", "O", "Nastavení paremetrů objednávek", 6},
    {"Zakázky", "Z", "Nastavení paremetrů zakázek", 7},
    {"Příjmové doklady", "D", "Nastavení paremetrů příjmových dokladů", 2},
    {"Výdajové doklady", "V", "Nastavení paremetrů výdajových dokladů", 11},
    {"Sklad", "S", "Nastavení paremetrů skladového hospodářství", 3},
    {"Logo a razítko", "L", "Nastavení loga a razítka pro tisky", 5},
    {"Systém", "N", "Nastavení paremetrů systému", 4},
    {"Tisky", "T", "Nastavení parametrů pro tisk", 9},
    {"Zálohování", "B", "Nastavení parametrů zálohování", 10},
    {"Údržba dat", "U", "Nastavení parametrů údržby dat", 12},
    {"Archivace", "A", "Nastavení parametrů archivace", 13},
};

const char *const kDays[7] = {"pondělí", "úterý", "středa", "čtvrtek", "pátek", "sobota", "neděle"};
const char *const kVyfDates[2][2] = {{"V", "Vystavení"}, {"U", "Usk.plnění"}};
const char *const kDofDates[3][2] = {{"V", "Vystavení"}, {"P", "Přijetí"}, {"U", "Usk.plnění"}};

// A field that a check box governs: grey while it is off.
void enableField(TextBox &t, bool on)
{
    t.setEnabled(on);
    t.setBackColor(on ? QColor(255, 255, 255) : QColor(192, 192, 192));
}

void setCheck(CheckBox &c, bool on) { c.setValue(on ? vbChecked : vbUnchecked); }
bool checked(const CheckBox &c) { return c.Value() != vbUnchecked; }

// The small picture of a browse or view button.
QPixmap buttonPicture(bool browse)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(64, 64, 64));
    if (browse) {
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(1, 4, 13, 9);
        p.drawRect(1, 2, 5, 2);
    } else {
        p.setBrush(Qt::white);
        p.drawEllipse(2, 2, 9, 9);
        p.drawLine(10, 10, 14, 14);
    }
    return pm;
}

} // namespace

void frmNastav::ShowWithLock()
{
    if (modMain::RefuseDeniedRight(QStringLiteral("Cis"), lockTitle()))
        return;
    if (!modMain::EnterFunction(QStringLiteral("NA"), lockTitle()))
        return;
    QPointer<frmNastav> f = new frmNastav;
    f->Load();
    if (f && f->loadFailed()) {
        f->Unload();
        return;
    }
    if (f)
        f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

bool frmNastav::makePages()
{
    for (int i = 1; i <= 13; ++i)
        fraTab.create(i);
    return true;
}

frmNastav::frmNastav() : Form(QStringLiteral("frmNastav"))
{
    linSklad.create(0);
    linSklad.create(1);
    for (int i = 0; i < 4; ++i) {
        lblColor.create(i);
        picColor.create(i);
    }
    for (int i = 0; i < 3; ++i) {
        optObalka.create(i);
        lblZ.create(i);
    }
    for (int i = 0; i < 2; ++i) {
        lblU.create(i);
        lblA.create(i);
    }
    for (int i = 1; i <= 7; ++i) {
        chkAutZalohaDen.create(i);
        chkAutUdrzbaDen.create(i);
    }
    setFixedBorder(true);
    setMdiChild(false);
    layOut();
    layOutSeriesTabs();
    bindEvents();
    bindSeriesEvents();
}

frmNastav::~frmNastav() = default;

// ---- design ---------------------------------------------------------------------------------

void frmNastav::layOut()
{
    tabSetup.Move(120, 120, 9600, 6600);
    for (const Page &p : kPages)
        tabSetup.setTabToolTip(tabSetup.AddTab(S(p.caption), QString::fromLatin1(p.key)), TranslateText(S(p.toolTip)));
    for (int i = 1; i <= 13; ++i) {
        fraTab(i).setBorderStyle(0);
        fraTab(i).setVisible(false);
    }
    for (Frame *f : {&fraFaOcisluj, &fraPFaOcisluj, &fraObjOcisluj, &fraZakOcisluj, &fraCenik, &fraLogo, &fraRozmer,
                     &fraZalohaTyp, &fraUdrzbaTyp, &fraArchivaceTyp, &fra})
        f->setBorderStyle(0);

    auto numbering = [](CheckBox &chk, const char *caption, Frame &fra, OptionButton &save, OptionButton &user) {
        Place({{chk, 240, 240, 6000, 255, caption},
               {fra, 480, 540, 7000, 600},
               {save, 0, 0, 6500, 255, "Očíslovat automaticky při prvním uložení faktury"},
               {user, 0, 300, 6500, 255, "Očíslování provede uživatel tlačítkem vystavit"}});
        user.setValue(true);
    };
    auto groupLine = [](Label &lbl, ComboBox &cmb, CheckBox &same, double top) {
        Place({{lbl, 240, top + 60, 1400, 255, " Skupina"},
               {cmb, 1680, top, 3600, 315},
               {same, 240, top + 420, 6000, 255, "Jednotné nastavení loga a razítka pro všechny řady"}});
    };
    auto cash = [](CheckBox &chk, const char *caption, Label &lbl, TextBox &txt, CheckBox &vat, const char *vatCaption) {
        Place({{chk, 240, 240, 5000, 255, caption},
               {lbl, 480, 660, 1400, 255, "Číslo dokladu"},
               {txt, 1920, 600, 1500, 315},
               {vat, 240, 1080, 5000, 255, vatCaption}});
    };
    auto position = [](Label &lbl, const char *caption, TextBox &txt, double left, double top) {
        Place({{lbl, left, top + 60, 2700, 255, caption}, {txt, left + 2760, top, 700, 315}});
        enableField(txt, false);
    };

    numbering(chkFa, "Číslo faktury načíst z nastavené řady", fraFaOcisluj, optFaOcislujeSave, optFaOcislujeUzivatel);
    groupLine(lblSkupinaVyf, cmbSkupinaVyf, chkJednotneRady, 2520);
    numbering(chkPFa, "Číslo faktury načíst z nastavené řady", fraPFaOcisluj, optPFaOcislujeSave, optPFaOcislujeUzivatel);
    groupLine(lblSkupinaDof, cmbSkupinaDof, chkJednotneRadyPFa, 1740);
    numbering(chkObj, "Číslo objednávky načíst z nastavené řady", fraObjOcisluj, optObjOcislujeSave, optObjOcislujeUzivatel);
    groupLine(lblSkupinaObj, cmbSkupinaObj, chkJednotneRadyObj, 1320);
    numbering(chkZak, "Číslo zakázky načíst z nastavené řady", fraZakOcisluj, optZakOcislujeSave, optZakOcislujeUzivatel);
    groupLine(lblSkupinaZak, cmbSkupinaZak, chkJednotneRadyZak, 1320);
    cash(chkPD, "Automaticky číslovat příjmové doklady", lblPD, txtPD, chkPDsDPH, "Příjmové doklady včetně DPH");
    cash(chkVD, "Automaticky číslovat výdajové doklady", lblVD, txtVD, chkVDsDPH, "Výdajové doklady včetně DPH");
    position(lblObalkaXM, "Levá pozice adresy majitele", txtObalkaXM, 480, 1380);
    position(lblObalkaYM, "Horní pozice adresy majitele", txtObalkaYM, 480, 1800);
    position(lblObalkaXF, "Levá pozice adresy firmy", txtObalkaXF, 4320, 1380);
    position(lblObalkaYF, "Horní pozice adresy firmy", txtObalkaYF, 4320, 1800);

    txtMenaPopis.setText(S("Domácí měna"));
    txtMenaPopis.setLocked(true);
    txtMenaPopis.setBorderStyle(0);
    txtMenaPopis.setTabStop(false);
    Place({
        // Issued and received invoices
        {chkPDP, 240, 1260, 4000, 255, "Přenesení  daňové povinnosti"},
        {lblSplatnost, 240, 1680, 1800, 255, "Splatnost faktur"},
        {txtSplatnost, 2100, 1620, 700, 315},
        {lblSplatnostDny, 2880, 1680, 600, 255, "dnů"},
        {lblDatumKurzuVyf, 240, 2100, 2600, 255, "Kurz faktury nastavit dle data"},
        {cmbDatumKurzuVyf, 2880, 2040, 1800, 315},
        {lblDatumKurzuDof, 240, 1320, 2600, 255, "Kurz faktury nastavit dle data"},
        {cmbDatumKurzuDof, 2880, 1260, 1800, 315},
        // Price list and stock
        {fraCenik, 240, 240, 7000, 600},
        {optCenikvcDPH, 0, 0, 6000, 255, "Ceny v ceníku navedeny včetně DPH"},
        {optCenikbDPH, 0, 300, 6000, 255, "Ceny v ceníku navedeny bez DPH"},
        {fraSklad, 240, 1020, 8400, 1800, "Evidence skladu"},
        {chkEvidenceSkladu, 240, 300, 6000, 255, "Povolit evidenci skladu"},
        {chkPrijem, 600, 720, 7000, 255, "Příjem zboží na sklad při uložení faktury"},
        {chkVydej, 600, 1020, 7000, 255, "Výdej zboží ze skladu při uložení faktury"},
        {chkDovydani, 600, 1320, 7500, 255, "Povolit výdej fakturou i bez požadovaného množství na skladu"},
        // Logo and stamp
        {chkJednotneUdaje, 240, 240, 6000, 255, "Jednotné nastavení loga a razítka pro všechny tisky"},
        {tabLogo, 240, 600, 9000, 480},
        {fraLogo, 240, 1170, 9000, 1800},
        {lblLogo, 120, 240, 1800, 255, "Logo"},
        {txtLogo, 2000, 180, 5800, 315},
        {picL, 7860, 180, 315, 315},
        {picLogo, 8220, 180, 315, 315},
        {lblRazitko, 120, 660, 1800, 255, "Razítko a podpis"},
        {txtRazitko, 2000, 600, 5800, 315},
        {picR, 7860, 600, 315, 315},
        {picRazitko, 8220, 600, 315, 315},
        {lblRucni, 120, 1080, 1800, 255, "Ruční nastavení"},
        {fraRozmer, 2000, 1020, 2000, 315},
        {optSirka, 0, 30, 900, 255, "šířky"},
        {optVyska, 960, 30, 900, 255, "výšky"},
        {lblRazitkaRozmer, 4080, 1080, 800, 255, "razítka"},
        {txtRazitkoRozmer, 4920, 1020, 700, 315},
        {lblMm, 5700, 1080, 500, 255, "mm"},
        // The program
        {lblStartUp, 240, 300, 1800, 255, "Spustit při startu"},
        {com, 2100, 240, 3600, 315},
        {cmdColorObnov, 7440, 1050, 1200, 375, "Obnovit"},
        {chkBarevnePrehledy, 240, 1560, 6000, 255, "Barevné rozlišení řádků přehledů"},
        {chkMouseWheel, 240, 1920, 6000, 255, "Vynutit rolování přehledů kolečkem myši"},
        {chkKurzyCNB, 240, 2280, 6000, 255, "Automatické načtení kurzovního lístku ČNB"},
        {chkPlatebniMoralka, 240, 2640, 2000, 255, "Platební morálka."},
        {txtPlatebniMoralka, 5140, 2580, 600, 315},
        {lblPlatebniMoralka2, 5800, 2640, 2000, 255, "dnů po splatnosti"},
        {lblLang, 240, 3120, 1800, 255, "Jazyk programu"},
        {txtLang, 2100, 3060, 6000, 315},
        {picLang, 8160, 3060, 315, 315},
        // Printing
        {chkHVObjZak, 240, 240, 4600, 255, "Povolit haléřové vyrovnání v tisku objednávek a zakázek"},
        {chkAltOrderLayout, 4900, 240, 3700, 255, "Jiné rozložení tisku objednávek"},
        {chkOddelTisice, 240, 600, 8000, 255, "Tisk číselných údajů s mezerou jako oddělovačem tisíců"},
        {chkKopie, 240, 960, 8000, 255, "Tiskárna umožňuje nastavit při tisku více kopií"},
        {lblTiskXoffset, 240, 1380, 4200, 255, "Posun tisku formulářů od levého okraje (+/-)"},
        {txtTiskXoffset, 4500, 1320, 800, 315},
        {lblTiskXoffsetMm, 5380, 1380, 500, 255, "mm"},
        {fraObalka, 240, 1860, 8400, 2400, "Tisk obálek"},
        // Backup
        {chkZaloha, 240, 240, 4000, 255, "Povolit zálohování"},
        {fraZalohaTyp, 480, 600, 8000, 1000},
        {optZalohaAuto, 0, 0, 7000, 255, "Automatická záloha dat při ukončení programu"},
        {optZalohaDotaz, 0, 330, 7000, 255, "Dotázat se na zálohu při ukončení programu"},
        {optZalohaInterval, 0, 660, 7000, 255, "Automatická záloha dat v nastaveném intervalu"},
        {lblZ(0), 720, 1740, 2000, 255, "Zálohovat ve dnech"},
        {lblZ(1), 720, 2460, 1240, 255, "V čase"},  // ends before its time box
        {lblZ(2), 240, 3000, 2400, 255, "Zálohovat do adresáře"},
        {cmbAutZalohaCas, 2000, 2400, 1000, 315},
        {txtZaloha, 2700, 2940, 5400, 315},
        {picZaloha, 8160, 2940, 315, 315},
        {chkZalohaArchiv, 240, 3480, 6000, 255, "Zálohovat včetně archivní databáze"},
        // Maintenance
        {chkAutUdrzba, 240, 240, 6000, 255, "Povolit automatickou údržbu dat"},
        {fraUdrzbaTyp, 480, 600, 8800, 700},
        {optAutUdrzbaUdrzba, 0, 0, 8600, 255, "Automatická údržba dat v nastaveném intervalu"},
        {optAutUdrzbaOdhlasit, 0, 330, 8600, 255,
         "Pouze automatické odhlášení uživatele v nastaveném intervalu (údržbu dat provede jiná stanice)"},
        {lblU(0), 720, 1440, 4000, 255, "Údržbu dat (odhlášení) provádět ve dnech"},
        {lblU(1), 720, 2160, 1200, 255, "V čase"},
        {cmbAutUdrzbaCas, 2000, 2100, 1000, 315},
        // Archive
        {chkArchivace, 240, 240, 4000, 255, "Povolit archivaci"},
        {fraArchivaceTyp, 480, 600, 8000, 1000},
        {optArchivaceAuto, 0, 0, 7000, 255, "Archivace dat při ukončení programu"},
        {optArchivaceDotaz, 0, 330, 7000, 255, "Dotázat se na archivaci při ukončení programu"},
        {optArchivaceUdrzba, 0, 660, 7000, 255, "Automatická archivace při údržbě dat"},
        {lblA(0), 480, 1800, 1400, 255, "Platnost dat"},
        {txtArchivacePlatnost, 1920, 1740, 700, 315},
        {lblA(1), 2700, 1800, 4500, 255, "měsíců (starší budou přesunuty do archivu)"},
        // Under the tabs
        {txtMenaPopis, 120, 0, 1300, 255},
        {txtDomMena, 1440, 0, 1100, 315},
        {fra, 5760, 0, 3960, 600},
        {cmdOK, 0, 120, 1200, 375, "&OK"},
        {cmdSave, 1320, 120, 1200, 375, "&Uložit"},
        {cmdEnd, 2640, 120, 1200, 375, "&Konec"},
    });

    optCenikbDPH.setValue(true);
    linSklad(0).setPoints(360, 600, 360, 1440);
    linSklad(1).setPoints(360, 1440, 600, 1440);
    for (CheckBox *c : {&chkPrijem, &chkVydej, &chkDovydani})
        c->setEnabled(false);
    tabLogo.AddTab(S("Vydané faktury"), QStringLiteral("VF"));
    tabLogo.AddTab(S("Přijaté faktury"), QStringLiteral("DF"));
    tabLogo.AddTab(S("Objednávky"), QStringLiteral("O"));
    tabLogo.AddTab(S("Zakázky"), QStringLiteral("Z"));
    tabLogo.AddTab(S("Příjmové doklady"), QStringLiteral("PD"));
    for (PictureBox *p : {&picL, &picR, &picLogo, &picRazitko, &picLang, &picZaloha}) {
        p->setBorderStyle(0);
        p->setPicture(buttonPicture(p == &picL || p == &picR || p == &picLang || p == &picZaloha));
    }
    const char *const colorCaptions[4] = {"Sudé řádky", "Každý desátý", "Písmo archivu", "Pozadí přehledů"};
    for (int i = 0; i < 4; ++i) {
        Place({{lblColor(i), 240 + i * 1800.0, 780, 1700, 255, colorCaptions[i]},
               {picColor(i), 240 + i * 1800.0, 1080, 1500, 315}});
        picColor(i).setBackColor(platform::forms::FromBgr(modNastav::kDefaultColors[size_t(i)]));
    }
    lblPlatebniMoralka1.setCaption(S("Zobrazit informaci při platbě nad"));
    lblPlatebniMoralka1.setAutoSize(true);
    lblPlatebniMoralka1.Move(2280, 2640, 2800, 255);
    const char *const feeders[3] = {"Podavač tiskárny ve středu", "Podavač tiskárny vpravo", "Ruční nastavení pozice"};
    for (int i = 0; i < 3; ++i)
        Place({{optObalka(i), 240, 300 + i * 330.0, 4000, 255, feeders[i]}});
    optObalka(0).setValue(true);
    for (int i = 1; i <= 7; ++i) {
        Place({{chkAutZalohaDen(i), 720 + (i - 1) * 1180.0, 2040, 1120, 255, kDays[i - 1]},
               {chkAutUdrzbaDen(i), 720 + (i - 1) * 1180.0, 1740, 1120, 255, kDays[i - 1]}});
    }
    optArchivaceDotaz.setValue(true);
}

void frmNastav::bindEvents()
{
    FORMS_ON(tabSetup, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdEnd, Click);
    FORMS_ON(cmdColorObnov, Click);
    FORMS_ON_ARRAY(picColor, PictureBox, Click);
    FORMS_ON(chkPD, Click);
    FORMS_ON(chkVD, Click);
    FORMS_ON(chkEvidenceSkladu, Click);
    FORMS_ON(chkPrijem, Click);
    FORMS_ON(chkVydej, Click);
    FORMS_ON(chkDovydani, MouseDown);
    FORMS_ON(chkPlatebniMoralka, Click);
    FORMS_ON_ARRAY(optObalka, OptionButton, Click);
    FORMS_ON(chkZaloha, Click);
    FORMS_ON(picZaloha, Click);
    FORMS_ON(txtZaloha, Validate);
    FORMS_ON(chkAutUdrzba, Click);
    FORMS_ON(chkArchivace, Click);
    FORMS_ON(chkJednotneUdaje, Click);
    FORMS_ON(tabLogo, BeforeClick);
    FORMS_ON(tabLogo, Click);
    FORMS_ON(txtRazitkoRozmer, LostFocus);

    auto marks = [this] { markChanged(); };
    // Edits that ask on closing.
    for (ComboBox *c : {&txtDomMena, &cmbAutZalohaCas, &cmbAutUdrzbaCas})
        c->Click = marks;
    for (TextBox *t : {&txtSplatnost, &txtPD, &txtVD, &txtLogo, &txtRazitko, &txtPlatebniMoralka, &txtTiskXoffset,
                       &txtObalkaXM, &txtObalkaYM, &txtObalkaXF, &txtObalkaYF, &txtArchivacePlatnost})
        t->Change = marks;
    for (CheckBox *c : {&chkPDsDPH, &chkVDsDPH, &chkKurzyCNB, &chkMouseWheel, &chkBarevnePrehledy})
        c->Click = marks;
    for (OptionButton *o : {&optArchivaceAuto, &optArchivaceDotaz, &optArchivaceUdrzba})
        o->Click = marks;
    chkAutZalohaDen.on(&CheckBox::Click, [this](int) { markChanged(); });
    chkAutUdrzbaDen.on(&CheckBox::Click, [this](int) { markChanged(); });
    // A mouse press counts, the keyboard does not.
    chkKopie.MouseDown = [this](int, int, double, double) { markChanged(); };
    chkOddelTisice.MouseDown = [this](int, int, double, double) { markChanged(); };

    // Numbers are put in their form when a field is left.
    for (TextBox *t : {&txtSplatnost, &txtPD, &txtVD, &txtPlatebniMoralka, &txtArchivacePlatnost})
        t->LostFocus = [t] { t->setText(modNastav::LeadingNumberText(t->Text())); };
    for (TextBox *t : {&txtTiskXoffset, &txtObalkaXM, &txtObalkaYM, &txtObalkaXF, &txtObalkaYF})
        t->LostFocus = [t] { t->setText(modNastav::DecimalNumberText(t->Text())); };

    txtLogo.LostFocus = [this] { StoreLogoSet(); };
    txtRazitko.LostFocus = [this] { StoreLogoSet(); };
    optSirka.Click = [this] { StoreLogoSet(); };
    optVyska.Click = [this] { StoreLogoSet(); };
    picL.Click = [this] { PickFile(txtLogo, FileKind::Picture); };
    picR.Click = [this] { PickFile(txtRazitko, FileKind::Picture); };
    picLang.Click = [this] { PickFile(txtLang, FileKind::LanguageDatabase); };
    picLogo.Click = [this] { frmImgObr::LoadFile(txtLogo.Text()); };
    picRazitko.Click = [this] { frmImgObr::LoadFile(txtRazitko.Text()); };
}

// ---- loading ----------------------------------------------------------------------------------

void frmNastav::Form_Load()
{
    bIsLoaded = false;
    setCaption(S("Aktualizace parametrů systému"));
    const double height = modMain::gCaptionHeight + 8200;
    setWidth(tabSetup.Width() + 360);
    setHeight(height);
    tabSetup.setHeight(height - 1500);
    fra.setTop(tabSetup.Top() + tabSetup.Height());
    txtMenaPopis.setTop(fra.Top() + 390);
    txtDomMena.setTop(txtMenaPopis.Top());

    SettingsForm f;
    std::array<QStringList, 4> groups;
    try {
        auto &db = *modMain::gDatabase;
        f = modNastav::LoadSettings(db);
        SetupSeriesGridColumns();
        modNastav::CreateWorkingCopies(db);
        modNastav::EnsureSeriesGroups(db);
        counters_ = modNastav::ReadCounters(db);
        groups = modNastav::ReadGroupNames(db);
    } catch (const platform::VbError &e) {
        loadFailed_ = true;
        if (modMain::gDatabase)
            modNastav::DropWorkingCopies(*modMain::gDatabase);
        platform::messages().msgBox(e.description(), platform::vbCritical, TranslateText(Caption()));
        return;
    }
    loaded_ = f;
    setFormValues(f);
    // Each list's first entry loads its group into the grid.
    ComboBox *lists[4] = {&cmbSkupinaVyf, &cmbSkupinaDof, &cmbSkupinaObj, &cmbSkupinaZak};
    for (size_t k = 0; k < 4; ++k) {
        bNoEvents = true;
        lists[k]->Clear();
        for (const QString &g : groups[k])
            lists[k]->AddItem(g);
        bNoEvents = false;
        if (lists[k]->ListCount() > 0)
            lists[k]->setListIndex(0);
    }
    showLogoPage(f);
    if (modMain::gAppTitle != QLatin1String("Skelomar")) {
        for (Control *c : std::initializer_list<Control *>{&lblSkupinaVyf, &cmbSkupinaVyf, &cmdUpravSkupVyf, &lblSkupinaDof,
                                                           &cmbSkupinaDof, &cmdUpravSkupDof, &lblSkupinaObj, &cmbSkupinaObj,
                                                           &cmdUpravSkupObj, &lblSkupinaZak, &cmbSkupinaZak, &cmdUpravSkupZak})
            c->setVisible(false);
    }
    for (int i = 1; i <= 13; ++i) {
        fraTab(i).Move(tabSetup.Left() + 60, tabSetup.Top() + 420, tabSetup.Width() - 120, tabSetup.Height() - 480);
        fraTab(i).setVisible(false);
        fraTab(i).setBackColor(systemColor(vbButtonFace));
    }
    tabSetup.setSelectedIndex(1);
    fraTab(1).setVisible(true);
    bChanged = false;
    bIsLoaded = true;
    modMain::TranslateForm(*this);
    txtMenaPopis.setText(TranslateText(S("Domácí měna")));
    txtPlatebniMoralka.setLeft(lblPlatebniMoralka1.Left() + lblPlatebniMoralka1.Width() + 60);
    lblPlatebniMoralka2.setLeft(txtPlatebniMoralka.Left() + txtPlatebniMoralka.Width() + 60);
}

void frmNastav::setFormValues(const SettingsForm &f)
{
    txtDomMena.Clear();
    for (const QString &c : f.currencies)
        txtDomMena.AddItem(c);
    txtDomMena.setListIndex(int(f.currencies.indexOf(f.domMena)));
    if (f.domMena.isEmpty())
        txtDomMena.setListIndex(-1);
    setCheck(chkPDP, f.chkPDP);
    chkPDP.setEnabled(f.pdpEnabled);

    setCheck(chkKopie, f.chkKopie);
    setCheck(chkEvidenceSkladu, f.chkEvidenceSkladu);
    setCheck(chkHVObjZak, f.chkHVObjZak);
    setCheck(chkAltOrderLayout, f.chkAltOrderLayout);
    setCheck(chkOddelTisice, f.chkOddelTisice);
    setCheck(chkKurzyCNB, f.chkKurzyCNB);
    (f.optCenikvcDPH ? optCenikvcDPH : optCenikbDPH).setValue(true);

    setCheck(chkPDsDPH, f.chkPDsDPH);
    setCheck(chkVDsDPH, f.chkVDsDPH);
    setCheck(chkMouseWheel, f.chkMouseWheel);
    setCheck(chkBarevnePrehledy, f.chkBarevnePrehledy);
    for (int i = 0; i < 4; ++i)
        picColor(i).setBackColor(platform::forms::FromBgr(f.colors[size_t(i)]));

    txtSplatnost.setText(f.txtSplatnost);
    if (f.optObalka >= 0)
        optObalka(f.optObalka).setValue(true);
    else
        for (int i = 0; i < 3; ++i)
            optObalka(i).setValue(false);
    txtObalkaXM.setText(f.txtObalkaXM);
    txtObalkaYM.setText(f.txtObalkaYM);
    txtObalkaXF.setText(f.txtObalkaXF);
    txtObalkaYF.setText(f.txtObalkaYF);
    txtTiskXoffset.setText(f.txtTiskXoffset);

    cmbDatumKurzuVyf.Clear();
    for (const auto &d : kVyfDates)
        cmbDatumKurzuVyf.AddItem(TranslateText(S(d[1])));
    cmbDatumKurzuDof.Clear();
    for (const auto &d : kDofDates)
        cmbDatumKurzuDof.AddItem(TranslateText(S(d[1])));
    for (int i = 0; i < 2; ++i)
        if (f.datumKurzuVyf == QLatin1String(kVyfDates[i][0]))
            cmbDatumKurzuVyf.setListIndex(i);
    for (int i = 0; i < 3; ++i)
        if (f.datumKurzuDof == QLatin1String(kDofDates[i][0]))
            cmbDatumKurzuDof.setListIndex(i);

    setCheck(chkFa, f.chkFa);
    setCheck(chkPFa, f.chkPFa);
    setCheck(chkObj, f.chkObj);
    setCheck(chkZak, f.chkZak);
    setCheck(chkPD, f.chkPD);
    setCheck(chkVD, f.chkVD);
    (f.optFaOcislujeSave ? optFaOcislujeSave : optFaOcislujeUzivatel).setValue(true);
    (f.optPFaOcislujeSave ? optPFaOcislujeSave : optPFaOcislujeUzivatel).setValue(true);
    (f.optObjOcislujeSave ? optObjOcislujeSave : optObjOcislujeUzivatel).setValue(true);
    (f.optZakOcislujeSave ? optZakOcislujeSave : optZakOcislujeUzivatel).setValue(true);
    txtPD.setText(f.txtPD);
    txtVD.setText(f.txtVD);
    chkPD_Click();
    chkVD_Click();

    const QStringList times = modNastav::HalfHourTimes();
    for (ComboBox *c : {&cmbAutZalohaCas, &cmbAutUdrzbaCas}) {
        c->Clear();
        for (const QString &t : times)
            c->AddItem(t);
    }
    setCheck(chkZaloha, f.chkZaloha);
    setCheck(chkZalohaArchiv, f.chkZalohaArchiv);
    (f.zalohaTyp == QLatin1String("C")   ? optZalohaInterval
     : f.zalohaTyp == QLatin1String("A") ? optZalohaAuto
                                         : optZalohaDotaz)
        .setValue(true);
    cmbAutZalohaCas.setListIndex(int(times.indexOf(f.cmbAutZalohaCas)));
    for (int i = 1; i <= 7; ++i)
        setCheck(chkAutZalohaDen(i), f.zalohaDny[size_t(i - 1)]);
    txtZaloha.setText(f.txtZaloha);
    chkZaloha_Click();

    setCheck(chkAutUdrzba, f.chkAutUdrzba);
    optAutUdrzbaOdhlasit.setValue(f.udrzbaTyp == QLatin1String("O"));
    optAutUdrzbaUdrzba.setValue(f.udrzbaTyp == QLatin1String("U"));
    cmbAutUdrzbaCas.setListIndex(int(times.indexOf(f.cmbAutUdrzbaCas)));
    for (int i = 1; i <= 7; ++i)
        setCheck(chkAutUdrzbaDen(i), f.udrzbaDny[size_t(i - 1)]);
    chkAutUdrzba_Click();

    // Ticking the box shows the archiving warning, once, before the window shows.
    setCheck(chkArchivace, f.chkArchivace);
    if (!f.chkArchivace)
        chkArchivace_Click();
    (f.archivaceTyp == QLatin1String("U")   ? optArchivaceUdrzba
     : f.archivaceTyp == QLatin1String("A") ? optArchivaceAuto
                                            : optArchivaceDotaz)
        .setValue(true);
    txtArchivacePlatnost.setText(f.txtArchivacePlatnost);

    setCheck(chkPlatebniMoralka, f.chkPlatebniMoralka);
    txtPlatebniMoralka.setText(f.txtPlatebniMoralka);
    chkPlatebniMoralka_Click();

    LogoSetPD = f.LogoSetPD;
    txtLang.setText(f.txtLang);

    com.Clear();
    com.AddItem(QString());
    if (modMain::gAppTitle == QLatin1String("Skelomar"))
        com.AddItem(TranslateText(S("Celkový přehled")));
    for (const char *entry : {"Přehled organizací", "Přehled vydaných faktur", "Přehled přijatých faktur", "Přehled objednávek",
                              "Přehled zakázek", "Přehled příkazů k úhradě", "Kniha jízd"})
        com.AddItem(TranslateText(S(entry)));
    com.setText(f.startUp);

    setCheck(chkPrijem, f.chkPrijem);
    setCheck(chkVydej, f.chkVydej);
    setCheck(chkDovydani, f.chkDovydani);
    chkEvidenceSkladu_Click();
}

// The logo page once the groups have brought their sets.
void frmNastav::showLogoPage(const SettingsForm &f)
{
    LogoSetCommon = f.LogoSetCommon;
    tabLogo.setSelectedIndex(1);
    if (checked(chkJednotneUdaje) == f.chkJednotneUdaje)
        ShowLogoSet();
    setCheck(chkJednotneUdaje, f.chkJednotneUdaje);
}

// ---- the controls' values -----------------------------------------------------------------------

SettingsForm frmNastav::formValues() const
{
    SettingsForm f = loaded_;
    f.domMena = txtDomMena.ListIndex() >= 0 ? txtDomMena.List(txtDomMena.ListIndex()) : QString();
    f.chkFa = checked(chkFa);
    f.chkPFa = checked(chkPFa);
    f.chkObj = checked(chkObj);
    f.chkZak = checked(chkZak);
    f.optFaOcislujeSave = optFaOcislujeSave.Value();
    f.optPFaOcislujeSave = optPFaOcislujeSave.Value();
    f.optObjOcislujeSave = optObjOcislujeSave.Value();
    f.optZakOcislujeSave = optZakOcislujeSave.Value();
    f.chkPDP = checked(chkPDP);
    f.txtSplatnost = txtSplatnost.Text();
    const int vyf = cmbDatumKurzuVyf.ListIndex();
    f.datumKurzuVyf = vyf >= 0 && vyf < 2 ? QString::fromLatin1(kVyfDates[vyf][0]) : QString();
    const int dof = cmbDatumKurzuDof.ListIndex();
    f.datumKurzuDof = dof >= 0 && dof < 3 ? QString::fromLatin1(kDofDates[dof][0]) : QString();
    f.chkPD = checked(chkPD);
    f.chkVD = checked(chkVD);
    f.txtPD = txtPD.Text();
    f.txtVD = txtVD.Text();
    f.chkPDsDPH = checked(chkPDsDPH);
    f.chkVDsDPH = checked(chkVDsDPH);
    f.optCenikvcDPH = optCenikvcDPH.Value();
    f.chkEvidenceSkladu = checked(chkEvidenceSkladu);
    f.chkPrijem = checked(chkPrijem);
    f.chkVydej = checked(chkVydej);
    f.chkDovydani = checked(chkDovydani);
    f.chkJednotneUdaje = checked(chkJednotneUdaje);
    f.chkJednotneRady = checked(chkJednotneRady);
    f.chkJednotneRadyPFa = checked(chkJednotneRadyPFa);
    f.chkJednotneRadyObj = checked(chkJednotneRadyObj);
    f.chkJednotneRadyZak = checked(chkJednotneRadyZak);
    f.LogoSetCommon = LogoSetCommon;
    f.LogoSetVyf = LogoSetVyf;
    f.LogoSetDof = LogoSetDof;
    f.LogoSetObj = LogoSetObj;
    f.LogoSetZak = LogoSetZak;
    f.LogoSetPD = LogoSetPD;
    f.startUp = com.Text();
    for (int i = 0; i < 4; ++i)
        f.colors[size_t(i)] = toBgr(picColor(i).BackColor());
    f.chkBarevnePrehledy = checked(chkBarevnePrehledy);
    f.chkMouseWheel = checked(chkMouseWheel);
    f.chkKurzyCNB = checked(chkKurzyCNB);
    f.chkPlatebniMoralka = checked(chkPlatebniMoralka);
    f.txtPlatebniMoralka = txtPlatebniMoralka.Text();
    f.txtLang = txtLang.Text();
    f.chkHVObjZak = checked(chkHVObjZak);
    f.chkAltOrderLayout = checked(chkAltOrderLayout);
    f.chkOddelTisice = checked(chkOddelTisice);
    f.chkKopie = checked(chkKopie);
    f.txtTiskXoffset = txtTiskXoffset.Text();
    f.optObalka = -1;
    for (int i = 0; i < 3; ++i)
        if (optObalka(i).Value())
            f.optObalka = i;
    f.txtObalkaXM = txtObalkaXM.Text();
    f.txtObalkaYM = txtObalkaYM.Text();
    f.txtObalkaXF = txtObalkaXF.Text();
    f.txtObalkaYF = txtObalkaYF.Text();
    f.chkZaloha = checked(chkZaloha);
    f.chkZalohaArchiv = checked(chkZalohaArchiv);
    f.zalohaTyp = optZalohaInterval.Value() ? QStringLiteral("C") : optZalohaAuto.Value() ? QStringLiteral("A") : QStringLiteral("D");
    for (int i = 1; i <= 7; ++i) {
        f.zalohaDny[size_t(i - 1)] = checked(chkAutZalohaDen(i));
        f.udrzbaDny[size_t(i - 1)] = checked(chkAutUdrzbaDen(i));
    }
    f.cmbAutZalohaCas = cmbAutZalohaCas.ListIndex() >= 0 ? cmbAutZalohaCas.Text() : QString();
    f.txtZaloha = txtZaloha.Text();
    f.chkAutUdrzba = checked(chkAutUdrzba);
    f.udrzbaTyp = optAutUdrzbaOdhlasit.Value() ? QStringLiteral("O") : optAutUdrzbaUdrzba.Value() ? QStringLiteral("U") : QString();
    f.cmbAutUdrzbaCas = cmbAutUdrzbaCas.ListIndex() >= 0 ? cmbAutUdrzbaCas.Text() : QString();
    f.chkArchivace = checked(chkArchivace);
    f.archivaceTyp = optArchivaceUdrzba.Value() ? QStringLiteral("U") : optArchivaceAuto.Value() ? QStringLiteral("A") : QStringLiteral("D");
    f.txtArchivacePlatnost = txtArchivacePlatnost.Text();
    return f;
}

// ---- pages and buttons --------------------------------------------------------------------------

void frmNastav::tabSetup_Click()
{
    for (int i = 1; i <= 13; ++i)
        fraTab(i).setVisible(false);
    const QString key = tabSetup.SelectedKey();
    for (const Page &p : kPages)
        if (key == QLatin1String(p.key))
            fraTab(p.frame).setVisible(true);
}

void frmNastav::SaveSettings()
{
    bSaved = false;
    if (copiesDropped_ || isUnloaded() || loadFailed_ || modMain::RefuseInArchive(Caption()))
        return;
    // The shown logo fields are the shown set, whichever way the button was reached.
    StoreLogoSet();
    // The grids of the kinds numbered by series go into the copies first; an empty one
    // stops the save before anything is written.
    for (int index : {0, 3, 1, 2}) {
        SeriesTab t = seriesTab(index);
        QString shown;
        if (checked(t.numbering) && !StoreSeriesGrid(index, t.groupList, shown))
            return;
    }
    const SettingsForm now = formValues();
    QString error;
    modNastav::SaveResult result;
    {
        WaitCursor wait;
        result = modNastav::SaveSettings(*modMain::gDatabase, *modMain::gWorkspace, now, loaded_, counters_, error);
    }
    if (result == modNastav::SaveResult::Failed) {
        platform::messages().msgBox(TranslateText(S("Chyba při ukládání údajů")) + QStringLiteral("\r\n") + error,
                                    platform::vbCritical, Caption());
        return;
    }
    if (result != modNastav::SaveResult::Saved)
        return;
    // What is stored now is what the next save compares the counters with.
    loaded_ = now;
    try {
        counters_ = modNastav::ReadCounters(*modMain::gDatabase);
    } catch (const platform::VbError &) {
    }
    bChanged = false;
    bSaved = true;
}

void frmNastav::cmdSave_Click()
{
    SaveSettings();
    if (!bSaved)
        return;
    SaveBox::ShowNotice();
    bChanged = false;
}

void frmNastav::cmdOK_Click()
{
    SaveSettings();
    if (bSaved)
        Unload();
}

void frmNastav::cmdEnd_Click() { Unload(); }

void frmNastav::Form_QueryUnload(int &Cancel, int)
{
    if (!modMain::MayDropChanges(bChanged, Caption(), platform::vbQuestion))
        Cancel = 1;
}

void frmNastav::Form_Unload(int &)
{
    copiesDropped_ = true;
    if (modMain::gDatabase)
        modNastav::DropWorkingCopies(*modMain::gDatabase);
    try {
        modMain::LeaveFunction(QStringLiteral("NA"), lockTitle());
    } catch (const platform::VbError &) {
    }
}

// ---- behaviour of the controls -------------------------------------------------------------------

void frmNastav::cmdColorObnov_Click()
{
    for (int i = 0; i < 4; ++i)
        picColor(i).setBackColor(platform::forms::FromBgr(modNastav::kDefaultColors[size_t(i)]));
}

void frmNastav::picColor_Click(int Index)
{
    const QColor chosen = platform::dialogs().chooseColor(platform::forms::FromBgr(modNastav::kDefaultColors[size_t(Index)]));
    if (chosen.isValid())
        picColor(Index).setBackColor(chosen);
}

void frmNastav::chkPD_Click()
{
    txtPD.setEnabled(checked(chkPD));
    txtPD.setBackColor(systemColor(checked(chkPD) ? vbWindowBackground : vbActiveBorder));
    markChanged();
}

void frmNastav::chkVD_Click()
{
    txtVD.setEnabled(checked(chkVD));
    txtVD.setBackColor(systemColor(checked(chkVD) ? vbWindowBackground : vbActiveBorder));
    markChanged();
}

void frmNastav::chkEvidenceSkladu_Click()
{
    const bool on = checked(chkEvidenceSkladu);
    for (CheckBox *c : {&chkPrijem, &chkVydej, &chkDovydani})
        c->setEnabled(on);
    for (int i = 0; i < 2; ++i)
        linSklad(i).setBorderColor(on ? QColor(Qt::black) : systemColor(vbActiveBorder));
    markChanged();
}

void frmNastav::chkPrijem_Click()
{
    if (bNoEvents)
        return;
    if (!checked(chkVydej))
        setCheck(chkVydej, true);
    markChanged();
}

void frmNastav::chkVydej_Click()
{
    bNoEvents = true;
    if (!checked(chkVydej)) {
        setCheck(chkPrijem, false);
        setCheck(chkDovydani, false);
    }
    bNoEvents = false;
}

void frmNastav::chkDovydani_MouseDown(int, int, double, double)
{
    if (!checked(chkVydej))
        setCheck(chkVydej, true);
    markChanged();
}

void frmNastav::chkPlatebniMoralka_Click()
{
    const bool on = checked(chkPlatebniMoralka);
    lblPlatebniMoralka1.setEnabled(on);
    enableField(txtPlatebniMoralka, on);
    lblPlatebniMoralka2.setEnabled(on);
    markChanged();
}

void frmNastav::optObalka_Click(int)
{
    const bool manual = optObalka(2).Value();
    for (TextBox *t : {&txtObalkaXM, &txtObalkaYM, &txtObalkaXF, &txtObalkaYF})
        enableField(*t, manual);
    markChanged();
}

void frmNastav::chkZaloha_Click()
{
    const bool on = checked(chkZaloha);
    for (Control *c : std::initializer_list<Control *>{&optZalohaInterval, &optZalohaAuto, &optZalohaDotaz, &chkZalohaArchiv,
                                                       &picZaloha, &cmbAutZalohaCas})
        c->setEnabled(on);
    enableField(txtZaloha, on);
    for (int i = 0; i < 3; ++i)
        lblZ(i).setEnabled(picZaloha.Enabled());
    for (int i = 1; i <= 7; ++i)
        chkAutZalohaDen(i).setEnabled(picZaloha.Enabled());
}

void frmNastav::picZaloha_Click()
{
    QString path = modSelectFolder::BrowseForFolder(0, TranslateText(S("Nastavení cesty pro uložení souboru zálohy")));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    txtZaloha.setText(path);
}

void frmNastav::txtZaloha_Validate(bool &) { txtZaloha.setText(modNastav::CorrectedBackupPath(txtZaloha.Text())); }

void frmNastav::chkAutUdrzba_Click()
{
    const bool on = checked(chkAutUdrzba);
    for (Control *c : std::initializer_list<Control *>{&optAutUdrzbaOdhlasit, &optAutUdrzbaUdrzba, &cmbAutUdrzbaCas})
        c->setEnabled(on);
    for (int i = 0; i < 2; ++i)
        lblU(i).setEnabled(cmbAutUdrzbaCas.Enabled());
    for (int i = 1; i <= 7; ++i)
        chkAutUdrzbaDen(i).setEnabled(cmbAutUdrzbaCas.Enabled());
}

void frmNastav::chkArchivace_Click()
{
    const bool on = checked(chkArchivace);
    for (Control *c : std::initializer_list<Control *>{&optArchivaceUdrzba, &optArchivaceAuto, &optArchivaceDotaz, &lblA(0),
                                                       &lblA(1)})
        c->setEnabled(on);
    enableField(txtArchivacePlatnost, on);
    if (on)
        platform::messages().msgBox(TranslateText(S("Upozornění!")) + QStringLiteral("\r\n\r\n") +
                                        TranslateText(S("Při archivaci se přesunou data do archivní databáze.")),
                                    platform::vbExclamation + platform::vbOKOnly, Caption());
    markChanged();
}

// ---- logo and stamp ------------------------------------------------------------------------------

frmNastav::LogoStampSet *frmNastav::selectedLogoSet()
{
    if (checked(chkJednotneUdaje))
        return &LogoSetCommon;
    const QString key = tabLogo.SelectedKey();
    if (key == QLatin1String("VF"))
        return &LogoSetVyf;
    if (key == QLatin1String("DF"))
        return &LogoSetDof;
    if (key == QLatin1String("O"))
        return &LogoSetObj;
    if (key == QLatin1String("Z"))
        return &LogoSetZak;
    if (key == QLatin1String("PD"))
        return &LogoSetPD;
    return nullptr;
}

void frmNastav::ShowLogoSet()
{
    const bool common = checked(chkJednotneUdaje);
    tabLogo.setVisible(!common);
    for (CheckBox *c : {&chkJednotneRady, &chkJednotneRadyPFa, &chkJednotneRadyObj, &chkJednotneRadyZak})
        c->setVisible(!common);
    if (common) {
        for (CheckBox *c : {&chkJednotneRady, &chkJednotneRadyPFa, &chkJednotneRadyObj, &chkJednotneRadyZak})
            setCheck(*c, true);
        fraLogo.setTop(750);
        fraLogo.setBorderStyle(1);
    } else {
        fraLogo.setTop(1170);
        fraLogo.setBorderStyle(0);
    }
    const LogoStampSet *set = selectedLogoSet();
    if (!set)
        return;
    // Showing another set is no edit.
    const bool changed = bChanged;
    txtLogo.setText(set->LogoFile);
    txtRazitko.setText(set->StampFile);
    txtRazitkoRozmer.setText(QString::number(std::abs(set->StampSize)));
    optVyska.setValue(set->StampSize < 0);
    optSirka.setValue(set->StampSize > 0);
    bChanged = changed;
}

void frmNastav::StoreLogoSet()
{
    LogoStampSet *set = selectedLogoSet();
    if (!set)
        return;
    set->LogoFile = txtLogo.Text();
    set->StampFile = txtRazitko.Text();
    set->StampSize = modNastav::StampSizeOf(txtRazitkoRozmer.Text(), optVyska.Value());
}

void frmNastav::chkJednotneUdaje_Click() { ShowLogoSet(); }

void frmNastav::tabLogo_BeforeClick(bool &) { StoreLogoSet(); }

void frmNastav::tabLogo_Click() { ShowLogoSet(); }

void frmNastav::txtRazitkoRozmer_LostFocus()
{
    txtRazitkoRozmer.setText(modNastav::StampSizeFieldText(txtRazitkoRozmer.Text()));
    StoreLogoSet();
}

void frmNastav::PickFile(TextBox &field, FileKind kind)
{
    bChanged = true;
    const QString text = field.Text();
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    platform::FileDialogRequest req;
    req.initialDir = slash >= 0 ? text.left(slash + 1) : QString();
    req.initialFile = slash >= 0 ? text.mid(slash + 1) : QString();
    if (kind == FileKind::Picture)
        req.filter = TranslateText(S("Podporované soubory")) + QStringLiteral(" (*.jpg *.jpeg)");
    else
        req.filter = TranslateText(S("Soubor s lokalizací programu")) + QStringLiteral(" (lang.mdb);;") +
                     TranslateText(S("Datové  soubory")) + QStringLiteral(" (*.mdb)");
    const QString path = platform::dialogs().openFile(req);
    if (path.isEmpty())
        return;
    field.setText(path);
    StoreLogoSet();
}
