#include "frmSkladCenikAkt.h"

#include "rules/modMain_locks.h"
#include "common/editorKeys.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "rules/stockKeeping.h"
#include "common/waitwindows.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "printing/printprimitives.h"

#include <QPointer>

using namespace platform::forms;
using modMain::xlate;
using platform::Variant;
using namespace pricelist;

namespace {

const QString kLock = QStringLiteral("SA");
const QString kHint = QStringLiteral("Klikněte zde pro načtení náhledu");

constexpr double kRowStep = 330;
constexpr double kBoxHeight = 285;

} // namespace

frmSkladCenikAkt::frmSkladCenikAkt()
    : Form(QStringLiteral("frmSkladCenikAkt")), fraZaklad(*this, QStringLiteral("fraZaklad")),
      txtIdent(fraZaklad, QStringLiteral("txtIdent")), txtNazev(fraZaklad, QStringLiteral("txtNazev")),
      txtTyp(fraZaklad, QStringLiteral("txtTyp")), txtPozn(fraZaklad, QStringLiteral("txtPozn")),
      txtModel(fraZaklad, QStringLiteral("txtModel")), txtObjCislo(fraZaklad, QStringLiteral("txtObjCislo")),
      txtKatCislo(fraZaklad, QStringLiteral("txtKatCislo")), txtKodCislo(fraZaklad, QStringLiteral("txtKodCislo")),
      txtPozice(fraZaklad, QStringLiteral("txtPozice")), txtDeleni(fraZaklad, QStringLiteral("txtDeleni")),
      txtMaterial(fraZaklad, QStringLiteral("txtMaterial")), txtBaleni(fraZaklad, QStringLiteral("txtBaleni")),
      txtBarva(fraZaklad, QStringLiteral("txtBarva")), txtDelka(fraZaklad, QStringLiteral("txtDelka")),
      txtSirka(fraZaklad, QStringLiteral("txtSirka")), txtVyska(fraZaklad, QStringLiteral("txtVyska")),
      txtVelikost(fraZaklad, QStringLiteral("txtVelikost")), txtHmotnost(fraZaklad, QStringLiteral("txtHmotnost")),
      txtRokVyroby(fraZaklad, QStringLiteral("txtRokVyroby")), txtVyrCislo(fraZaklad, QStringLiteral("txtVyrCislo")),
      txtEan13(fraZaklad, QStringLiteral("txtEan13")), txtUpcA(fraZaklad, QStringLiteral("txtUpcA")),
      txtCode128(fraZaklad, QStringLiteral("txtCode128")), cmbMJ(fraZaklad, QStringLiteral("cmbMJ"), -1, vbComboDropdownList),
      txtCenaN(fraZaklad, QStringLiteral("txtCenaN")), txtCenaS(fraZaklad, QStringLiteral("txtCenaS")),
      txtCenaS2(fraZaklad, QStringLiteral("txtCenaS2")), txtCenaS3(fraZaklad, QStringLiteral("txtCenaS3")),
      lblCenaN(fraZaklad, QStringLiteral("lblCenaN")), lblCenaS0(fraZaklad, QStringLiteral("lblCenaS"), 0),
      lblCenaS1(fraZaklad, QStringLiteral("lblCenaS"), 1), lblCenaS2(fraZaklad, QStringLiteral("lblCenaS"), 2),
      lblNahledTitle(fraZaklad, QStringLiteral("lblNahledTitle")), lblNahled(fraZaklad, QStringLiteral("lblNahled")),
      imgNahled(fraZaklad, QStringLiteral("imgNahled")), cmdOK(*this, QStringLiteral("cmdOK")),
      cmdSave(*this, QStringLiteral("cmdSave")), cmdEnd(*this, QStringLiteral("cmdEnd"))
{
    setCaption(QStringLiteral("Aktualizace ceníkové položky"));
    setFixedBorder(true);
    setMdiChild(false);
    setKeyPreview(true);
    setClientSize(11880, 7665);
    fraZaklad.setCaption(QStringLiteral("Základní údaje"));
    fraZaklad.Move(120, 60, 11640, 6900);

    struct Field { TextBox *box; const char *label; const char *tip; int limit; };
    const Field fields[] = {
        {&txtIdent, "Kód pol.", "Kód položky", 20},
        {&txtNazev, "Název", "Název položky", 100},
        {&txtTyp, "Typ", "Typ položky", 40},
        {&txtPozn, "Poznámka", "Poznámka", 40},
        {&txtModel, "Model", "Model", 40},
        {&txtObjCislo, "Obj.číslo", "Objednávkové číslo", 40},
        {&txtKatCislo, "Katal.číslo", "Katalogové číslo", 40},
        {&txtKodCislo, "Kód.číslo", "Kódové číslo", 40},
        {&txtPozice, "Pozice", "Pozice", 20},
        {&txtDeleni, "Dělení", "Dělení", 20},
        {&txtMaterial, "Materiál", "Materiál", 40},
        {&txtBaleni, "Balení", "Balení", 20},
        {&txtBarva, "Barva", "Barva", 40},
        {&txtDelka, "Délka", "Délka", 20},
        {&txtSirka, "Šířka", "Šířka", 20},
        {&txtVyska, "Výška", "Výška", 20},
        {&txtVelikost, "Velikost", "Velikost", 20},
        {&txtHmotnost, "Hmotnost", "Hmotnost", 20},
        {&txtRokVyroby, "Rok výroby", "Rok výroby", 20},
        {&txtVyrCislo, "Výr.číslo", "Výrobní číslo", 40},
        {&txtEan13, "EAN13", "Čárový kód ve formátu EAN13", 13},
        {&txtUpcA, "UPC-A", "Čárový kód ve formátu UPC-A", 12},
        {&txtCode128, "Code 128", "Čárový kód ve formátu Code 128", 82},
    };
    // The code and the name over the width, then two columns of eleven and ten.
    int i = 0;
    for (const Field &f : fields) {
        auto label = std::make_unique<Label>(fraZaklad, QStringLiteral("lbl") + f.box->Name().mid(3));
        label->setCaption(QString::fromUtf8(f.label));
        double left = 120, top = 300, width = 1500;
        if (i == 1) {
            left = 2820 + 1080;
            width = 11520 - left;
        } else if (i > 1 && i < 12) {
            top = 300 + (i - 1) * kRowStep;
        } else if (i >= 12) {
            left = 2820;
            top = 300 + (i - 11) * kRowStep;
            width = 1800;
        }
        if (i == 1)
            label->Move(2820, top + 30, 1020, 225);
        else
            label->Move(left, top + 30, 1020, 225);
        f.box->Move(i == 1 ? left : left + 1080, top, width, kBoxHeight);
        f.box->setToolTipText(QString::fromUtf8(f.tip));
        f.box->setMaxLength(f.limit);
        labels_.push_back(std::move(label));
        ++i;
    }
    auto unitLabel = std::make_unique<Label>(fraZaklad, QStringLiteral("lblMJ"));
    unitLabel->setCaption(QStringLiteral("Měrná jednotka"));
    unitLabel->Move(5920, 4200 + 30, 2400, 225);
    cmbMJ.Move(8400, 4200, 1500, kBoxHeight);
    cmbMJ.setToolTipText(QStringLiteral("Měrná jednotka"));
    labels_.push_back(std::move(unitLabel));
    struct Price { Label *label; TextBox *box; const char *caption; const char *tip; };
    const Price prices[] = {
        {&lblCenaN, &txtCenaN, "Nákupní cena", "Použije se při příjmu na sklad"},
        {&lblCenaS0, &txtCenaS, "Fakt.cena 1", "Použije se při zápisu do faktury (cena 1)"},
        {&lblCenaS1, &txtCenaS2, "Fakt.cena 2", "Použije se při zápisu do faktury (cena 2)"},
        {&lblCenaS2, &txtCenaS3, "Fakt.cena 3", "Použije se při zápisu do faktury (cena 3)"},
    };
    double top = 4200 + kRowStep;
    for (const Price &p : prices) {
        p.label->setCaption(QString::fromUtf8(p.caption));
        p.label->Move(5920, top + 30, 2400, 225);
        p.box->Move(8400, top, 1500, kBoxHeight);
        p.box->setAlignment(vbRightJustify);
        p.box->setMaxLength(14);
        p.box->setText(QStringLiteral("0.00"));
        p.box->setToolTipText(QString::fromUtf8(p.tip));
        TextBox *box = p.box;
        box->GotFocus = [this, box] { priceGotFocus(*box); };
        box->Validate = [this, box](bool &Cancel) {
            Cancel = false;
            priceValidate(*box);
        };
        top += kRowStep;
    }
    lblNahledTitle.setCaption(QStringLiteral("Náhled"));
    lblNahledTitle.Move(5920, 630 + 30, 1000, 225);
    lblNahled.Move(5920, 630 + kRowStep, 5600, 3150);
    lblNahled.setBorderStyle(1);
    lblNahled.setAlignment(vbCenter);
    lblNahled.Click = [this] {
        if (nFunkce_ != ViewItem)
            PickPicture();
    };
    imgNahled.Move(5920, 630 + kRowStep, 5600, 3150);
    imgNahled.setVisible(false);
    imgNahled.Click = lblNahled.Click;

    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.setToolTipText(QStringLiteral("Uložení změn a ukončení formuláře"));
    cmdSave.setCaption(QStringLiteral("&Uložit"));
    cmdSave.setToolTipText(QStringLiteral("Uložení dat"));
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.setToolTipText(QStringLiteral("Ukončení aktualizace"));
    double x = 11880 - 3 * 1500;
    for (CommandButton *b : {&cmdOK, &cmdSave, &cmdEnd}) {
        b->Move(x, 7140, 1380, 375);
        x += 1500;
    }
    int tab = 0;
    for (TextBox *t : textBoxes()) {
        if (t == &txtCenaN)
            cmbMJ.setTabIndex(tab++);
        t->setTabIndex(tab++);
        t->Change = [this] { bChanged = true; };
    }
    for (CommandButton *b : {&cmdOK, &cmdSave, &cmdEnd})
        b->setTabIndex(tab++);
    cmbMJ.Click = [this] { bChanged = true; };
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdEnd, Click);
}

frmSkladCenikAkt::~frmSkladCenikAkt() = default;

std::vector<TextBox *> frmSkladCenikAkt::textBoxes()
{
    return {&txtIdent, &txtNazev, &txtTyp, &txtPozn, &txtModel, &txtObjCislo, &txtKatCislo, &txtKodCislo, &txtPozice,
            &txtDeleni, &txtMaterial, &txtBaleni, &txtBarva, &txtDelka, &txtSirka, &txtVyska, &txtVelikost,
            &txtHmotnost, &txtRokVyroby, &txtVyrCislo, &txtEan13, &txtUpcA, &txtCode128, &txtCenaN, &txtCenaS,
            &txtCenaS2, &txtCenaS3};
}

std::vector<std::function<void(const QString &)>> &frmSkladCenikAkt::afterSave()
{
    static std::vector<std::function<void(const QString &)>> hooks;
    return hooks;
}

// ---- load ---------------------------------------------------------------------------------

void frmSkladCenikAkt::Form_Load()
{
    cmbMJ.Clear();
    bool withVat = false;
    try {
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select Hodnota from S_CisB where Ciselnik='mj' order by Tridit"), platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext()) {
            const Variant v = (*rs)[0];
            cmbMJ.AddItem(v.isNull() ? QString() : v.toString().trimmed());
        }
        auto p = modMain::gDatabase->OpenRecordset(QStringLiteral("Select CenikDPH from S_Param"), platform::db::dbOpenSnapshot);
        if (!p->EOF()) {
            const Variant v = p->Fields(0).Value();
            withVat = !v.isNull() && !v.isEmpty() && v.toBool();
        }
    } catch (const platform::VbError &) {
    }
    if (cmbMJ.ListCount() == 0)
        cmbMJ.AddItem(QStringLiteral("ks"));
    const QString suffix = withVat ? QStringLiteral(" vč.DPH") : QStringLiteral(" bez DPH");
    for (Label *l : {&lblCenaN, &lblCenaS0, &lblCenaS1, &lblCenaS2})
        l->setCaption(l->Caption() + suffix);
    // Without stock keeping there is no purchase; the price is kept and written as it is.
    lblCenaN.setVisible(modMain::gStockKeeping);
    txtCenaN.setVisible(modMain::gStockKeeping);

    QStringList stored;
    bool found = false;
    try {
        found = LoadItem(cIdent_, stored);
    } catch (const platform::VbError &) {
    }
    if (found) {
        fill(stored);
        if (!picturePath().isEmpty())
            ShowPreview();
        else
            showHint(true);
    }
    if (nFunkce_ == NewItem) {
        setCaption(QStringLiteral("Navádění nové ceníkové položky"));
    } else if (nFunkce_ == ViewItem) {
        setCaption(QStringLiteral("Prohlížení údajů ceníkové položky"));
        for (TextBox *t : textBoxes())
            t->setLocked(true);
        cmbMJ.setLocked(true);
        cmdSave.setVisible(false);
        cmdOK.setVisible(false);
    }
    bChanged = false;
    modMain::TranslateForm(*this);
}

void frmSkladCenikAkt::fill(const QStringList &v)
{
    const std::pair<TextBox *, int> boxes[] = {
        {&txtIdent, cIdent}, {&txtNazev, cNazev}, {&txtCenaN, cCenaN}, {&txtCenaS, cCenaS}, {&txtCenaS2, cCenaS2},
        {&txtCenaS3, cCenaS3}, {&txtTyp, cTyp}, {&txtVyrCislo, cVyrCislo}, {&txtObjCislo, cObjCislo},
        {&txtKatCislo, cKatCislo}, {&txtRokVyroby, cRokVyroby}, {&txtPozice, cPozice}, {&txtDeleni, cDeleni},
        {&txtBaleni, cBaleni}, {&txtKodCislo, cKod}, {&txtModel, cModel}, {&txtDelka, cDelka}, {&txtSirka, cSirka},
        {&txtVyska, cVyska}, {&txtVelikost, cVelikost}, {&txtHmotnost, cHmotnost}, {&txtBarva, cBarva},
        {&txtMaterial, cMaterial}, {&txtPozn, cPoznamka}, {&txtEan13, cEan13}, {&txtUpcA, cUpcA},
        {&txtCode128, cCode128}};
    for (const auto &[box, column] : boxes)
        box->setText(v.value(column));
    // A unit that the list of units no longer holds stays the item's: it is offered
    // as an entry of its own, so a save keeps it.
    const QString unit = v.value(cMJ);
    int index = -1;
    for (int i = 0; i < cmbMJ.ListCount(); ++i)
        if (cmbMJ.List(i) == unit)
            index = i;
    if (index < 0 && !unit.isEmpty()) {
        cmbMJ.AddItem(unit);
        index = cmbMJ.ListCount() - 1;
    }
    if (index >= 0)
        cmbMJ.setListIndex(index);
    lblNahled.setTag(v.value(cSoubor));
}

QStringList frmSkladCenikAkt::values() const
{
    QStringList v;
    for (int c = 0; c < kColumnCount; ++c)
        v << QString();
    v[cIdent] = txtIdent.Text().trimmed();
    v[cNazev] = txtNazev.Text();
    v[cMJ] = cmbMJ.ListIndex() >= 0 ? cmbMJ.Text() : QString();
    const std::pair<const TextBox *, int> boxes[] = {
        {&txtCenaN, cCenaN}, {&txtCenaS, cCenaS}, {&txtCenaS2, cCenaS2}, {&txtCenaS3, cCenaS3}, {&txtTyp, cTyp},
        {&txtVyrCislo, cVyrCislo}, {&txtObjCislo, cObjCislo}, {&txtKatCislo, cKatCislo},
        {&txtRokVyroby, cRokVyroby}, {&txtPozice, cPozice}, {&txtDeleni, cDeleni}, {&txtBaleni, cBaleni},
        {&txtKodCislo, cKod}, {&txtModel, cModel}, {&txtDelka, cDelka}, {&txtSirka, cSirka}, {&txtVyska, cVyska},
        {&txtVelikost, cVelikost}, {&txtHmotnost, cHmotnost}, {&txtBarva, cBarva}, {&txtMaterial, cMaterial},
        {&txtPozn, cPoznamka}, {&txtEan13, cEan13}, {&txtUpcA, cUpcA}, {&txtCode128, cCode128}};
    for (const auto &[box, column] : boxes)
        v[column] = box->Text();
    v[cSoubor] = picturePath();
    return v;
}

// ---- prices, keys, picture ----------------------------------------------------------------

void frmSkladCenikAkt::priceGotFocus(TextBox &box)
{
    box.setSelStart(0);
    box.setSelLength(20);
}

void frmSkladCenikAkt::priceValidate(TextBox &box) { box.setText(PriceText(PriceValue(box.Text()))); }

void frmSkladCenikAkt::Form_KeyDown(int &KeyCode, int Shift)
{
    (void)Shift;
    editorkeys::EditorKeyDown(ActiveControl(), KeyCode, nFunkce_ == ViewItem);
}

void frmSkladCenikAkt::showHint(bool on)
{
    lblNahled.setCaption(on ? modMain::TranslateText(kHint) : QString());
}

void frmSkladCenikAkt::PickPicture()
{
    bChanged = true;
    platform::FileDialogRequest req;
    if (!picturePath().isEmpty()) {
        QString folder, file;
        modMain::SplitPath(picturePath(), folder, file);
        req.initialDir = folder;
        req.initialFile = file;
    }
    req.filter = xlate("Soubory obrázků") +
                 QStringLiteral(" (*.bmp *.gif *.jpg *.wmf *.emf *.cur *.ico *.dib)");
    const QString chosen = platform::dialogs().openFile(req);
    if (!chosen.isEmpty()) {
        lblNahled.setTag(chosen);
        ShowPreview();
        if (imgNahled.Visible())
            return;
    }
    // A cancel keeps the item's picture path; only the preview goes.
    imgNahled.setPicture(QPixmap());
    imgNahled.setVisible(false);
    showHint(true);
}

void frmSkladCenikAkt::ShowPreview()
{
    showHint(false);
    imgNahled.setVisible(false);
    imgNahled.setStretch(false);
    if (!imgNahled.LoadPicture(picturePath())) {
        imgNahled.setPicture(QPixmap());
        return;
    }
    qint32 w = imgNahled.Picture().width() * 15, h = imgNahled.Picture().height() * 15;
    modMain::FitSizeKeepAspect(w, h, qint32(lblNahled.Width()), qint32(lblNahled.Height()));
    imgNahled.Move(lblNahled.Left() + (lblNahled.Width() - w) / 2, lblNahled.Top() + (lblNahled.Height() - h) / 2, w, h);
    imgNahled.setStretch(true);
    imgNahled.setVisible(true);
}

// ---- save -----------------------------------------------------------------------------------

bool frmSkladCenikAkt::SaveItem(bool bClose)
{
    auto refuse = [this](const QString &text) {
        platform::messages().msgBox(text, platform::vbExclamation, Caption());
        return false;
    };
    // The price being typed counts as typed: it reaches the save as a number.
    if (auto *box = dynamic_cast<TextBox *>(ActiveControl()))
        for (TextBox *p : {&txtCenaN, &txtCenaS, &txtCenaS2, &txtCenaS3})
            if (box == p)
                priceValidate(*p);
    const QStringList v = values();
    const QString code = v[cIdent];
    CheckResult check;
    try {
        check = CheckItem(code, v[cNazev], nFunkce_, cIdent_);
    } catch (const platform::VbError &e) {
        return refuse(xlate("Chyba při ukládání údajů") + QStringLiteral("\r\n") + e.description());
    }
    if (check.check != Check::Ok)
        return refuse(CheckMessage(check.check, code));
    bool renameStock = false;
    if (check.oldCodeStocked) {
        const int answer = modMain::ShowMessage(
            modMain::TranslateText(QStringLiteral("Položka s původním kódem '") + cIdent_ +
                                   QStringLiteral("' je založena ve skladu. Zvolte další postup.")),
            {xlate("Návrat zpět k editaci"), xlate("Změnit ceník i sklad"), xlate("Ukončit bez provedení změn")},
            Caption());
        if (answer == 2) {
            Unload();
            return false;
        }
        if (answer != 1)
            return false;
        renameStock = true;
    }
    const WriteResult written = WriteItem(v, nFunkce_, cIdent_, renameStock, bChanged);
    if (written.status == Write::Duplicate)
        return refuse(CheckMessage(Check::Exists, code));
    if (written.status == Write::Failed) {
        platform::messages().msgBox(xlate("Chyba při ukládání údajů") + QStringLiteral("\r\n") + written.error,
                                    platform::vbCritical, Caption());
        return false;
    }
    txtIdent.setText(code);
    for (const auto &hook : afterSave())
        if (hook)
            hook(code);
    if (nFunkce_ == ChangeItem)
        modMain::LeaveFunction(kLock, cIdent_);
    cIdent_ = code;
    nFunkce_ = ChangeItem;
    if (!bClose) {
        if (!modMain::EnterFunction(kLock, code, false))
            return false;
        SaveBox::ShowNotice();
    }
    bChanged = false;
    return true;
}

void frmSkladCenikAkt::cmdOK_Click()
{
    if (SaveItem(true))
        Unload();
}

void frmSkladCenikAkt::cmdSave_Click() { SaveItem(false); }

// ---- close ------------------------------------------------------------------------------------

void frmSkladCenikAkt::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    (void)UnloadMode;
    if (!modMain::MayDropChanges(bChanged, Caption(), platform::vbQuestion))
        Cancel = 1;
}

void frmSkladCenikAkt::Form_Unload(int &Cancel)
{
    (void)Cancel;
    modMain::LeaveFunction(kLock, cIdent_);
}
