#include "frmZobrazCis.h"

#include "pickerTone.h"

#include "common/dialogplacement.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/frmImgObr.h"
#include "common/frmQuickHelp.h"
#include "common/modRegistry.h"
#include "data/numberingSeries.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "printing/printprimitives.h"
#include "rules/userRights.h"

#include <QCursor>
#include <QPixmap>
#include <cmath>

using namespace platform::forms;
using platform::Variant;

namespace lookup {
void pickerBeep()
{
    if (beepOverride)
        beepOverride();
    else
        modMain::SoundBeep(400, 150);
}
} // namespace lookup

namespace {

const QColor kBackColor = RGB(95, 159, 203);

bool isOneOf(const QString &text, const char *a, const char *b)
{
    return text == QLatin1String(a) || text == QLatin1String(b);
}


} // namespace

frmZobrazCis::frmZobrazCis()
    : Form(QStringLiteral("frmZobrazCis")), flg(*this, QStringLiteral("flg")), sha(*this, QStringLiteral("sha")),
      chkO(*this, QStringLiteral("chkO")), chkD(*this, QStringLiteral("chkD")), chkA(*this, QStringLiteral("chkA")),
      chkObr(*this, QStringLiteral("chkObr")), optCenaS(*this, QStringLiteral("optCenaS")),
      optCenaS2(*this, QStringLiteral("optCenaS2")), optCenaS3(*this, QStringLiteral("optCenaS3")),
      cmdNovy(*this, QStringLiteral("cmdNovy")), cmdEnd(*this, QStringLiteral("cmdEnd")),
      lblVyhledat(*this, QStringLiteral("lblVyhledat"))
{
    setMdiChild(false);
    setFixedBorder(true);
    setToolWindow(true);
    setClientSize(9195, 3585);

    sha.Move(60, 2820, 9105, 435);
    sha.setBackStyle(1);
    sha.setBackColor(kBackColor);
    sha.setBorderColor(kBackColor);
    flg.setCols(lookup::kPickerCols);
    flg.setRows(1);
    flg.setFixedRows(1);
    flg.setFixedCols(0);
    flg.setCol(0);
    flg.Move(60, 60, 9105, 2865);

    chkO.setCaption(QStringLiteral("Odběratelé"));
    chkO.setToolTipText(QStringLiteral("Zobrazí odběratele"));
    chkO.Move(150, 2970, 1200, 225);  // ends before "Dodavatelé"
    chkD.setCaption(QStringLiteral("Dodavatelé"));
    chkD.setToolTipText(QStringLiteral("Zobrazí dodavatele"));
    chkD.Move(1410, 2970, 1335, 225);
    chkA.setCaption(QStringLiteral("Archivní"));
    chkA.setToolTipText(QStringLiteral("Zobrazí také archivní organizace"));
    chkA.Move(2850, 2970, 1005, 225);
    chkObr.setCaption(QStringLiteral("Obrázky"));
    chkObr.Move(2850, 2970, 1005, 225);
    chkObr.setVisible(false);
    const struct { OptionButton *opt; const char *caption; const char *tip; } options[] = {
        {&optCenaS, "Cena 1", "Použít cenu 1 do dokladu"},
        {&optCenaS2, "Cena 2", "Použít cenu 2 do dokladu"},
        {&optCenaS3, "Cena 3", "Použít cenu 3 do dokladu"},
    };
    for (const auto &o : options) {
        o.opt->setCaption(QString::fromUtf8(o.caption));
        o.opt->setToolTipText(QString::fromUtf8(o.tip));
        o.opt->Move(0, 2970, 915, 225);
        o.opt->setVisible(false);
    }
    cmdNovy.setCaption(QStringLiteral("Nový záznam"));
    cmdNovy.Move(0, 2970, 1245, 225);
    cmdNovy.setVisible(false);
    cmdEnd.setCaption(QStringLiteral("Zavřít"));
    cmdEnd.Move(0, 3300, 735, 225);
    cmdEnd.setVisible(false);
    lblVyhledat.setCaption(QStringLiteral("Vyhledat: "));
    lblVyhledat.setAutoSize(true);
    lblVyhledat.Move(60, 3300, 1000, 195);
    lblVyhledat.setVisible(false);

    FORMS_ON(chkO, Click);
    FORMS_ON(chkD, Click);
    FORMS_ON(chkA, Click);
    FORMS_ON(chkObr, Click);
    FORMS_ON(cmdNovy, Click);
    FORMS_ON(cmdEnd, Click);
    FORMS_ON(flg, KeyDown);
    FORMS_ON(flg, KeyPress);
    FORMS_ON(flg, MouseDown);
    FORMS_ON(flg, DblClick);
    FORMS_ON(flg, Click);
}

frmZobrazCis::~frmZobrazCis() = default;

// ---- opening -----------------------------------------------------------------------------

void frmZobrazCis::Zobraz(quint8 pFunkce, const QString &pDruh, int pLeft, int pTop, bool FromLeftToRight)
{
    bLoaded = false;
    funkce_ = pFunkce;
    cDruh = pDruh;
    Load();
    presetByFilter();
    readKeptSettings();
    if (funkce_ == PickerKind::DocumentHistory || funkce_ == PickerKind::AccountingKind) {
        chkO.setVisible(false);
        chkD.setVisible(false);
        chkA.setVisible(false);
    }
    if (funkce_ == PickerKind::InvoiceItemSalePrices) {
        optCenaS.setVisible(true);
        optCenaS2.setVisible(true);
        optCenaS3.setVisible(true);
    }
    // The pointer's pixels in twips; the window opens beside it, never left of the main window.
    const double left = std::round(double(kTwipsPerPixel) * pLeft);
    const double top = std::round(double(kTwipsPerPixel) * pTop) + 100;
    setTop(top);
    setLeft(FromLeftToRight ? left - Width() : left);
    const double mainLeft = mainWindowLeftTwips();
    if (Left() < mainLeft)
        setLeft(mainLeft + 100);
    keptLeft_ = Left();
    keptTop_ = Top();
    Show(vbModal);
}

void frmZobrazCis::Pozice(int pLeft, int pTop)
{
    keptLeft_ = pLeft;
    keptTop_ = pTop;
}

void frmZobrazCis::Form_Load()
{
    applyLayout();
    modMain::TranslateForm(*this);
}

void frmZobrazCis::applyLayout()
{
    const lookup::PickerLayout l = lookup::pickerLayout(funkce_, lookup::seriesColumnShown(funkce_));
    bAsc = true;
    if (l.known) {
        if (l.windowWidth > 0)
            setWidth(l.windowWidth);
        setBackColor(kBackColor);
        aRazeni = l.sortExpressions;
        for (int c = 0; c < lookup::kPickerCols; ++c) {
            const lookup::PickerColumn &col = l.columns[size_t(c)];
            flg.setTextMatrix(0, c, col.caption);
            flg.setColWidth(c, col.width);
            flg.setColAlignment(c, col.alignment);
        }
        cOrder = l.defaultOrder;
        nRazeni = l.sortedColumn;
        nNahled = l.previewColumn;
    }
    for (Control *c : std::initializer_list<Control *>{&chkO, &chkD, &chkA, &chkObr, &optCenaS, &optCenaS2, &optCenaS3}) {
        c->setBackColor(BackColor());
        c->setForeColor(Qt::white);
    }
    arrangeControls();
}

void frmZobrazCis::arrangeControls()
{
    const double W = Width();
    const double H = Height();
    flg.setWidth(W - 210);
    flg.setHeight(H - 1025);
    sha.Move(sha.Left(), flg.Height() - 45, flg.Width(), sha.Height());
    const double top = H - 920;
    for (Control *c : std::initializer_list<Control *>{&chkO, &chkD, &chkA, &chkObr, &cmdNovy, &optCenaS, &optCenaS2,
                                                       &optCenaS3})
        c->setTop(top);
    cmdNovy.setLeft(sha.Width() - cmdNovy.Width());
    optCenaS3.setLeft(sha.Width() - optCenaS3.Width());
    optCenaS2.setLeft(optCenaS3.Left() - 60 - optCenaS2.Width());
    optCenaS.setLeft(optCenaS2.Left() - 60 - optCenaS.Width());
    lblVyhledat.setTop(sha.Top() + sha.Height() + 30);
    cmdEnd.setTop(lblVyhledat.Top());
    cmdEnd.setLeft(sha.Width() - cmdEnd.Width());
}

void frmZobrazCis::presetByFilter()
{
    const QString &f = cDruh;
    if (isOneOf(f, "O", "o")) {
        chkO.setValue(vbChecked);
        chkD.setValue(vbUnchecked);
        cmdNovy.setVisible(true);
    } else if (isOneOf(f, "D", "d")) {
        chkD.setValue(vbChecked);
        chkO.setValue(vbUnchecked);
        cmdNovy.setVisible(true);
    } else if (f == QLatin1String("X")) {
        chkD.setValue(vbChecked);
        chkO.setValue(vbUnchecked);
        chkO.setVisible(false);
        chkD.setVisible(false);
        chkA.setVisible(false);
    } else if (isOneOf(f, "N", "n")) {
        chkO.setCaption(QStringLiteral("Jen nevystavené"));
        chkO.setToolTipText(QStringLiteral("Jen nevystavené doklady"));
        // "Dodavatelé" goes: the box takes its designed width.
        chkO.setWidth(2565);
        chkD.setValue(vbChecked);
        chkO.setValue(vbUnchecked);
        chkD.setVisible(false);
    } else if (isOneOf(f, "C", "c")) {
        chkO.setCaption(QStringLiteral("Ceník"));
        chkO.setToolTipText(QStringLiteral("Data z ceníku"));
        chkD.setCaption(QStringLiteral("Definice"));
        chkD.setToolTipText(QStringLiteral("Data z definovaných položek"));
        chkO.setValue(vbChecked);
        chkD.setValue(vbChecked);
        chkA.setVisible(false);
    } else {
        chkO.setValue(vbChecked);
        chkD.setValue(vbChecked);
    }
    // A new organisation asks for the right of the organisations' own "Navedení".
    if (cmdNovy.Visible())
        cmdNovy.setEnabled(modMain::FunctionAllowed(QStringLiteral("aktodb")));
}

QString frmZobrazCis::keptName(const QString &prefix) const { return prefix + cDruh + QString::number(funkce_); }

void frmZobrazCis::readKeptSettings()
{
    auto read = [this](const char *prefix, QString &value) {
        Variant v;
        if (!modRegistry::GetRegistryValue(keptName(QString::fromLatin1(prefix)), v))
            return false;
        value = v.toString();
        return true;
    };
    QString value;
    // A kept order enters the list's SQL: only a sort of the kind's own columns is taken.
    if (read("ZCisOrder", value) && !value.isEmpty()) {
        const lookup::PickerLayout l = lookup::pickerLayout(funkce_, false);
        if (aRazeni.contains(value) || l.sortExpressions.contains(value) || value == l.defaultOrder)
            cOrder = value;
    }
    if (cDruh.isEmpty() || isOneOf(cDruh, "C", "c")) {
        QString o = QStringLiteral("1"), d = QStringLiteral("1");
        read("ZCisChkO", o);
        read("ZCisChkD", d);
        chkO.setValue(o == QLatin1String("1") ? vbChecked : vbUnchecked);
        chkD.setValue(d == QLatin1String("1") ? vbChecked : vbUnchecked);
    }
    QString c1 = QStringLiteral("True"), c2 = QStringLiteral("False"), c3 = QStringLiteral("False");
    read("ZCisOptC1", c1);
    read("ZCisOptC2", c2);
    read("ZCisOptC3", c3);
    auto isTrue = [](const QString &s) { return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; };
    if (isTrue(c1))
        optCenaS.setValue(true);
    if (isTrue(c2))
        optCenaS2.setValue(true);
    if (isTrue(c3))
        optCenaS3.setValue(true);
}

// The key of the organisation the editor saved: a new one is a change of that key
// once saved. Read when the picker becomes active again, before the closed editor goes.
void frmZobrazCis::takeNewOrganisationKey()
{
    if (newOrganisation_ && pNoveIc.isEmpty() && newOrganisationEditor().savedKey)
        pNoveIc = newOrganisationEditor().savedKey(*newOrganisation_);
}

void frmZobrazCis::Form_Activate()
{
    takeNewOrganisationKey();
    if (!bLoaded && !tipShown_) {
        tipShown_ = true;
        frmQuickHelp::Run(10, 3600, 2000, QString(), QString(), 3000);
        if (bLoaded)
            return;  // the activation when the tip closed has filled the list
    }
    bLoaded = true;
    NactiSeznam();
}

void frmZobrazCis::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    auto write = [this](const char *prefix, const QString &value) {
        modRegistry::SetRegistryValue(keptName(QString::fromLatin1(prefix)), Variant(value));
    };
    auto tf = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    write("ZCisOrder", cOrder);
    write("ZCisChkO", chkO.Value() == vbChecked ? QStringLiteral("1") : QStringLiteral("0"));
    write("ZCisChkD", chkD.Value() == vbChecked ? QStringLiteral("1") : QStringLiteral("0"));
    write("ZCisOptC1", tf(optCenaS.Value()));
    write("ZCisOptC2", tf(optCenaS2.Value()));
    write("ZCisOptC3", tf(optCenaS3.Value()));
    rsSeznam.reset();
}

// ---- check boxes -----------------------------------------------------------------------------

void frmZobrazCis::checkPair(CheckBox &changed, CheckBox &other)
{
    if (changed.Value() == vbChecked || other.Value() == vbChecked) {
        NactiSeznam();
        return;
    }
    // One of the two is always ticked.
    lookup::pickerBeep();
    changed.setValue(vbChecked);
}

void frmZobrazCis::chkO_Click() { checkPair(chkO, chkD); }
void frmZobrazCis::chkD_Click() { checkPair(chkD, chkO); }
void frmZobrazCis::chkA_Click() { NactiSeznam(); }
void frmZobrazCis::chkObr_Click() { NactiSeznam(); }

// ---- the list ----------------------------------------------------------------------------------

void frmZobrazCis::NactiSeznam()
{
    if (!bLoaded)
        return;
    aSoubory = QStringList{QString()};
    flg.setRedraw(false);
    DoEvents();
    try {
        if (funkce_ == PickerKind::InvoiceItemSalePrices || funkce_ == PickerKind::InvoiceItemPurchasePrice)
            fillItems();
        else if (funkce_ < PickerKind::Count)
            fillList();
    } catch (const platform::VbError &e) {
        flg.setRedraw(true);
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
        return;
    }
    if (flg.Rows() > 1 && flg.Row() < 1)
        flg.setRow(1);
    flg.setRedraw(true);
}

void frmZobrazCis::fillList()
{
    setCaption(modMain::TranslateText(lookup::listCaption(funkce_)));
    lookup::SourceState s;
    s.chkO = chkO.Value() == vbChecked;
    s.chkD = chkD.Value() == vbChecked;
    s.chkA = chkA.Value() == vbChecked;
    s.filter = cDruh;
    s.login = modMain::gUserLogin;
    s.year = platform::appClock().now().date().year();
    auto &db = *modMain::gDatabase;
    const QString rights = lookup::rightsQuery(funkce_, s.login);
    if (!rights.isEmpty()) {
        rsSeznam = db.OpenRecordset(rights, platform::db::dbOpenSnapshot);
        s.hasDenials = !rsSeznam->EOF();
        rsSeznam.reset();
        s.defaultSeries = numberingSeries::DefaultSeries(db, lookup::seriesTableOf(funkce_));
    }
    rsSeznam = db.OpenRecordset(lookup::listQuery(funkce_, s, lookup::sortClause(cOrder, bAsc)),
                                platform::db::dbOpenSnapshot);
    lookup::RowMaker maker(funkce_, *rsSeznam);
    lookup::fillGrid(flg, maker, *rsSeznam);
}

void frmZobrazCis::fillItems()
{
    setCaption(modMain::TranslateText(lookup::listCaption(funkce_)));
    const bool sale = funkce_ == PickerKind::InvoiceItemSalePrices;
    const lookup::ItemList list = lookup::itemListFor(chkO.Value() == vbChecked, chkD.Value() == vbChecked);
    const bool thumbnails = list != lookup::ItemList::Defined && chkObr.Value() == vbChecked;
    if (list == lookup::ItemList::Defined) {
        chkObr.setVisible(false);
        optCenaS.setVisible(false);
        optCenaS2.setVisible(false);
        optCenaS3.setVisible(false);
    } else {
        chkObr.setVisible(true);
        if (sale) {
            optCenaS.setVisible(true);
            optCenaS2.setVisible(true);
            optCenaS3.setVisible(true);
        }
    }
    rsSeznam = modMain::gDatabase->OpenRecordset(lookup::itemQuery(funkce_, list, lookup::sortClause(cOrder, bAsc)),
                                                 platform::db::dbOpenSnapshot);
    const lookup::ItemLayout l = lookup::itemLayout(funkce_, list);
    aRazeni = l.sortExpressions;
    for (size_t c = 0; c < l.columns.size(); ++c) {
        flg.setTextMatrix(0, int(c), l.columns[c].caption);
        flg.setColAlignment(int(c), l.columns[c].alignment);
    }
    if (l.previewColumn >= 0)
        nNahled = l.previewColumn;
    for (int c = 0; c < lookup::kPickerCols; ++c)
        flg.setColWidth(c, l.widths[size_t(c)]);
    if (thumbnails)
        thumbFiles_.clear();
    lookup::RowMaker maker(funkce_, *rsSeznam, list);
    auto thumbnail = [this](int row, const QString &file) {
        QPixmap picture;
        if (!picture.load(file))
            return;  // a file that is no picture: the row shows without it
        qint32 w = qint32(pixelsToTwips(picture.width()));
        qint32 h = qint32(pixelsToTwips(picture.height()));
        modMain::FitSizeKeepAspect(w, h, 800, 800);
        flg.setRow(row);
        flg.setCol(nNahled);
        flg.setCellPicture(picture.scaled(twipsToPixels(w), twipsToPixels(h), Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation));
        flg.setCellPictureAlignment(flexPicAlignCenterCenter);
        flg.setRowHeight(row, 1000);
        thumbFiles_[row] = file;
    };
    if (thumbnails)
        lookup::fillGrid(flg, maker, *rsSeznam, nullptr, true, thumbnail);
    else if (list == lookup::ItemList::Defined)
        lookup::fillGrid(flg, maker, *rsSeznam);
    else
        lookup::fillGrid(flg, maker, *rsSeznam, &aSoubory);
}

// ---- keys, search and choice ------------------------------------------------------------------

void frmZobrazCis::flg_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == vbKeyReturn && cHledat.isEmpty()) {
        pick();
    } else if (KeyCode == vbKeyEscape) {
        Selected = false;
        Hide();
    }
}

void frmZobrazCis::flg_KeyPress(int &KeyAscii)
{
    if (!hasListRow() || flg.Row() < 1 || flg.RowHeight(flg.Row()) == 0)
        return;
    if (KeyAscii == vbKeyEscape) {
        Selected = false;
        Hide();
        return;
    }
    if (KeyAscii == vbKeyReturn) {
        if (!cHledat.isEmpty())
            Vyhledej(false);
    } else if (KeyAscii == vbKeyBack) {
        if (!cHledat.trimmed().isEmpty())
            cHledat.chop(1);
    } else {
        cHledat += QChar(KeyAscii);
    }
    showSearchLabel();
}

void frmZobrazCis::showSearchLabel()
{
    if (!cHledat.isEmpty()) {
        lblVyhledat.setCaption(modMain::TranslateText(QStringLiteral("Vyhledat")) + QStringLiteral(": ") + cHledat);
        lblVyhledat.setVisible(true);
    } else {
        lblVyhledat.setVisible(false);
    }
}

void frmZobrazCis::Vyhledej(bool bTicho)
{
    flg.setRedraw(false);
    if (nRazeni >= 0 && nRazeni < flg.Cols() && !cHledat.isEmpty()) {
        const FlexGridStore &store = flg.store();
        const int rows = flg.Rows();
        for (int r = 1; r < rows; ++r) {
            if (store.text(r, nRazeni).startsWith(cHledat, Qt::CaseInsensitive)) {
                flg.setRow(r);
                if (!flg.RowIsVisible(r))
                    flg.setTopRow(r);
                DoEvents();
                break;
            }
        }
    }
    if (!bTicho)
        lookup::pickerBeep();
    cHledat.clear();
    flg.setRedraw(true);
}

void frmZobrazCis::pick()
{
    // A list without rows has nothing to pick: the caller learns it from Selected.
    Selected = hasListRow() && flg.Row() >= 1;
    Hide();
}

void frmZobrazCis::flg_DblClick() { pick(); }

void frmZobrazCis::cmdEnd_Click()
{
    Selected = false;
    Hide();
}

void frmZobrazCis::flg_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button != vbLeftButton || flg.MouseRow() != 0 || !hasListRow())
        return;
    const int col = flg.MouseCol();
    if ((funkce_ == PickerKind::InvoiceItemSalePrices || funkce_ == PickerKind::InvoiceItemPurchasePrice) && col > 1)
        return;
    if (col < 0 || col >= aRazeni.size() || aRazeni[col].isEmpty())
        return;
    if (col == nRazeni)
        bAsc = !bAsc;
    nRazeni = col;
    cOrder = aRazeni[col];
    NactiSeznam();
}

void frmZobrazCis::flg_Click()
{
    const int row = flg.Row();
    if (flg.MouseCol() != nNahled || row < 1 || row >= flg.Rows())
        return;
    if (!flg.TextMatrix(row, nNahled).contains(QChar(13)))
        return;
    QString file;
    if (chkObr.Value() == vbChecked) {
        auto it = thumbFiles_.find(row);
        if (it != thumbFiles_.end())
            file = it->second;
    } else if (row < aSoubory.size()) {
        file = aSoubory[row];
    }
    frmImgObr::LoadFile(file);
}

NewOrganisationEditor &newOrganisationEditor()
{
    static NewOrganisationEditor editor;
    return editor;
}

// ---- a new organisation ----------------------------------------------------------------------

void frmZobrazCis::cmdNovy_Click()
{
    if (!cmdNovy.Enabled() || funkce_ != PickerKind::Organisation ||
        !(isOneOf(cDruh, "O", "o") || isOneOf(cDruh, "D", "d")) ||
        !modMain::AllowedAtClick(QStringLiteral("aktodb"), Caption()))
        return;
    pNoveIc.clear();
    if (!newOrganisationEditor().open)
        return;
    newOrganisation_ = newOrganisationEditor().open();
    newOrganisation_->Show(vbModal);
    takeNewOrganisationKey();
    if (newOrganisation_ && !newOrganisation_->isUnloaded())
        newOrganisation_->Unload();
    newOrganisation_ = nullptr;
    flg.SetFocus();
    if (pNoveIc.isEmpty())
        return;
    NactiSeznam();
    bool found = false;
    for (int r = 1; r < flg.Rows(); ++r) {
        if (flg.TextMatrix(r, 2) == pNoveIc) {
            flg.setRow(r);
            if (!flg.RowIsVisible(r))
                flg.setTopRow(r);
            found = true;
            break;
        }
    }
    // A new organisation the list does not show (a supplier among customers) is no choice.
    Selected = found;
    Hide();
}

void frmZobrazCis::ShowDocumentHistory(qint32 inter)
{
    const QPoint p = QCursor::pos();
    modMain::gCursorPos = p;
    QPointer<frmZobrazCis> f = new frmZobrazCis;
    f->Zobraz(PickerKind::DocumentHistory, QString::number(inter), p.x() + 10, p.y(), true);
    if (f && !f->isUnloaded())
        f->Unload();
}
