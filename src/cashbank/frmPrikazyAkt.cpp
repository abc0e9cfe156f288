#include "frmPrikazyAkt.h"

#include "aboFile.h"
#include "lookup/frmUcet.h"
#include "paymentOrder.h"

#include "rules/modMain_locks.h"
#include "common/frmInputBox.h"
#include "common/frmKalendar.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/waitwindows.h"
#include "lookup/frmDoFCis.h"
#include "lookup/frmZobrazCis.h"
#include "printing/frmTisk.h"

#include "platform/core/filewrite.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

#include <QCursor>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

using namespace platform::forms;
using modMain::xlate;
using platform::Variant;
using namespace paymentOrder;

namespace {

QString text(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

// The longest text typed into each line column; the stored widths for the prefix and
// the invoice number.
constexpr int kMaxLength[] = {6, 10, 8, 12, 6, 10, 10, 14, 20, 140};
// The payee text the lines store.
constexpr int kPayeeLength = 14;

struct ColumnSetup {
    const char *caption;
    int width;
    int alignment;
};
const ColumnSetup kColumns[] = {
    {"Předč.", 650, flexAlignLeftCenter},   {"Účet", 1800, flexAlignLeftCenter},
    {"Banka", 1000, flexAlignLeftCenter},   {"Částka", 1250, flexAlignRightCenter},
    {"KS", 800, flexAlignLeftCenter},       {"VS", 1200, flexAlignLeftCenter},
    {"SS", 1200, flexAlignLeftCenter},      {"Firma", 3000, flexAlignLeftCenter},
    {"Přij.faktura", 1200, flexAlignLeftCenter}, {"Zpráva pro příjemce", 5500, flexAlignLeftCenter},
};

// The leading number of a symbol as plain digits; "0" for none.
QString symbolValue(const QString &s)
{
    QString t = s;
    t.remove(QLatin1Char(' '));
    qint64 n = 0;
    bool any = false;
    for (QChar c : t) {
        if (!c.isDigit() || c.unicode() > 127)
            break;
        n = n * 10 + (c.unicode() - '0');
        any = true;
        if (n > 9999999999LL)
            break;
    }
    return any ? QString::number(n) : QStringLiteral("0");
}

QPoint pointer()
{
    modMain::gCursorPos = QCursor::pos();
    return modMain::gCursorPos;
}

} // namespace

std::function<bool()> frmPrikazyAkt::shiftHeld;

frmPrikazyAkt *frmPrikazyAkt::Open(qint32 inter, quint8 mode)
{
    QPointer<frmPrikazyAkt> f = new frmPrikazyAkt;
    f->Aktualizace(inter);
    f->setFunkce(mode);
    f->Load();
    if (!f || f->isUnloaded())
        return nullptr;
    f->Show();
    return f;
}

frmPrikazyAkt::frmPrikazyAkt()
    : Form(QStringLiteral("frmPrikazyAkt")), fraMain(*this, QStringLiteral("fraMain")),
      picHlava(fraMain, QStringLiteral("picHlava")), lblPopis(picHlava, QStringLiteral("lblPopis")),
      lblUcet(picHlava, QStringLiteral("lblUcet")), lblDatum(picHlava, QStringLiteral("lblDatum")),
      lblCelkem(picHlava, QStringLiteral("lblCelkem")), lblKc(picHlava, QStringLiteral("lblKc")),
      lblDomMena(picHlava, QStringLiteral("lblDomMena")), txtPozn(picHlava, QStringLiteral("txtPozn")),
      txtPU(picHlava, QStringLiteral("txtPU")), txtU(picHlava, QStringLiteral("txtU")),
      txtKU(picHlava, QStringLiteral("txtKU")), txtUstav(picHlava, QStringLiteral("txtUstav")),
      txtDUhrady(picHlava, QStringLiteral("txtDUhrady")), picDUhrady(picHlava, QStringLiteral("picDUhrady")),
      imgZmeny(picHlava, QStringLiteral("imgZmeny")), cmdUcetM(picHlava, QStringLiteral("cmdUcetM")),
      fraO(fraMain, QStringLiteral("fraO")), fraI(fraO, QStringLiteral("fraI")), flg(fraI, QStringLiteral("flg")),
      txtedit(fraI, QStringLiteral("txtedit")), cmbEdit(fraI, QStringLiteral("cmbEdit")),
      cmdUcetF(fraI, QStringLiteral("cmdUcetF")), cmdAdd(fraMain, QStringLiteral("cmdAdd")),
      cmdAddDF(fraMain, QStringLiteral("cmdAddDF")), cmdDel(fraMain, QStringLiteral("cmdDel")),
      cmdUlozit(fraMain, QStringLiteral("cmdUlozit")), cmdOK(fraMain, QStringLiteral("cmdOK")),
      cmdKonec(fraMain, QStringLiteral("cmdKonec")), cmdTisk(fraMain, QStringLiteral("cmdTisk")),
      cmdExport(fraMain, QStringLiteral("cmdExport")), tmrUnload(*this, QStringLiteral("tmrUnload")),
      mnuTisk(*this, QStringLiteral("mnuTisk"), QStringLiteral("Tisk")),
      mnuTiskBanka(mnuTisk, QStringLiteral("mnuTiskBanka"), QStringLiteral("Tisk pro banku")),
      mnuTiskPoznamka(mnuTisk, QStringLiteral("mnuTiskPoznamka"), QStringLiteral("Tisk s poznámkou"))
{
    setKeyPreview(true);
    setClientSize(11940, 8295);
    fraMain.setBorderStyle(0);
    fraMain.Move(-60, -150, 12000, 8400);
    picHlava.setBorderStyle(0);
    picHlava.Move(120, 240, 11700, 1500);
    const auto caption = [](Label &l, const char *t, double left, double top, double width) {
        l.setCaption(QString::fromUtf8(t));
        l.Move(left, top + 30, width, 255);
    };
    caption(lblPopis, "Popis", 0, 60, 1200);
    txtPozn.Move(1300, 60, 6000, 315);
    txtPozn.setMaxLength(50);
    caption(lblUcet, "Účet", 0, 480, 1200);
    txtPU.Move(1300, 480, 800, 315);
    txtPU.setMaxLength(6);
    txtU.Move(2150, 480, 1400, 315);
    txtU.setMaxLength(10);
    txtKU.Move(3600, 480, 800, 315);
    txtKU.setMaxLength(8);
    txtUstav.Move(4450, 480, 3500, 315);
    txtUstav.setMaxLength(40);
    cmdUcetM.setCaption(QStringLiteral("..."));
    cmdUcetM.Move(8000, 480, 315, 315);
    caption(lblDatum, "Datum úhrady", 0, 900, 1200);
    txtDUhrady.Move(1300, 900, 1200, 315);
    txtDUhrady.setMaxLength(10);
    picDUhrady.Move(2550, 900, 285, 285);
    picDUhrady.setPicture(frmKalendar::Picture());
    caption(lblCelkem, "Celková částka", 4450, 900, 1300);
    lblKc.Move(5800, 930, 1500, 255);
    lblKc.setAlignment(1);
    lblKc.setCaption(QStringLiteral("0.00"));
    lblDomMena.Move(7350, 930, 600, 255);
    lblDomMena.setCaption(QStringLiteral("Kč"));
    imgZmeny.Move(11300, 60, 285, 285);
    imgZmeny.setToolTipText(QStringLiteral("Zobrazení historie změn dokladu"));

    fraO.setBorderStyle(0);
    fraO.Move(120, 1800, 11760, 5700);
    fraI.setBorderStyle(0);
    fraI.Move(0, 0, 11760, 5700);
    flg.Move(0, 0, 11700, 5600);
    flg.setCols(kLineColumns);
    flg.setRows(1);
    flg.setFixedRows(1);
    flg.setFixedCols(0);
    txtedit.setVisible(false);
    txtedit.setBorderStyle(0);
    cmbEdit.setVisible(false);
    cmdUcetF.setCaption(QStringLiteral("..."));
    cmdUcetF.setVisible(false);

    struct B {
        CommandButton *b;
        const char *caption;
    };
    double left = 120;
    for (const B &b : {B{&cmdAdd, "&Přidat řádek"}, B{&cmdAddDF, "Přidat z &faktury"}, B{&cmdDel, "&Zrušit řádek"},
                       B{&cmdTisk, "&Tisk"}, B{&cmdExport, "Export"}, B{&cmdUlozit, "&Uložit"}, B{&cmdOK, "&OK"},
                       B{&cmdKonec, "&Konec"}}) {
        b.b->setCaption(QString::fromUtf8(b.caption));
        b.b->Move(left, 7620, 1400, 375);
        left += 1460;
    }
    tmrUnload.setInterval(100);
    tmrUnload.setEnabled(false);
    mnuTisk.setVisible(false);

    gridcell::CellEditorRules rules;
    rules.mayOpen = [this](int, int col) { return nFunkce_ < View && col >= 0 && col <= colMessage; };
    rules.maxLength = [](int col) { return col >= 0 && col <= colMessage ? kMaxLength[col] : 0; };
    rules.button = [](int, int col) { return col == colAccount; };
    rules.commit = [this](int row, int col, const QString &t) { return commitValue(row, col, t); };
    rules.committed = [this](int, int col) {
        if (col == colAmount)
            RecalcTotal();
    };
    rules.changed = [this] { markChanged(); };
    // The account question's Enter keeps the cell; the next one moves on.
    rules.enterMoves = [this] {
        const bool moves = bAdvanceColumn;
        bAdvanceColumn = true;
        return moves;
    };
    rules.commitOnFocusLoss = [this](int) { return bCommitOnLostFocus && !cmdUcetF.Visible(); };
    rules.skipHidden = true;
    rules.nextRowCol = 0;
    editor_ = std::make_unique<gridcell::GridCellEditor>(flg, txtedit, cmbEdit, std::move(rules));
    editor_->setButton(cmdUcetF);
    editor_->bind();

    for (TextBox *t : {&txtDUhrady, &txtPozn, &txtPU, &txtU, &txtKU, &txtUstav})
        t->Change = [this] {
            if (!loading_)
                markChanged();
        };
    FORMS_ON(cmdAdd, Click);
    FORMS_ON(cmdAddDF, Click);
    FORMS_ON(cmdDel, Click);
    FORMS_ON(cmdUcetF, MouseDown);
    FORMS_ON(cmdUcetM, Click);
    FORMS_ON(txtU, Validate);
    FORMS_ON(txtDUhrady, LostFocus);
    FORMS_ON(picDUhrady, Click);
    FORMS_ON(imgZmeny, Click);
    FORMS_ON(cmdUlozit, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdKonec, Click);
    FORMS_ON(cmdTisk, Click);
    FORMS_ON(cmdExport, Click);
    FORMS_ON(mnuTiskBanka, Click);
    FORMS_ON(mnuTiskPoznamka, Click);
    FORMS_ON(tmrUnload, Timer);
}

frmPrikazyAkt::~frmPrikazyAkt() = default;

// ---- loading ----------------------------------------------------------------------------

void frmPrikazyAkt::Form_Load()
{
    loading_ = true;
    bAdvanceColumn = bCommitOnLostFocus = true;
    bIsLoaded = false;
    flg.setRows(1);
    auto &db = *modMain::gDatabase;
    const QString lit = modMain::ToSqlLiteral(Variant(nInter));
    if (nFunkce_ != New) {
        bool found = false;
        try {
            auto head = db.OpenRecordset(QStringLiteral("select * from F_prikaza where inter=") + lit,
                                         platform::db::dbOpenSnapshot);
            found = !head->EOF();
            if (found) {
                const Variant due = head->Fields(QStringLiteral("DNaKdy")).Value();
                txtDUhrady.setText(due.isNull() || due.isEmpty() ? QString() : modMain::FormatDateDMY(due.toDate()));
                txtPozn.setText(text(head->Fields(QStringLiteral("Pozn")).Value()));
                txtPU.setText(text(head->Fields(QStringLiteral("PredUcet")).Value()));
                txtU.setText(text(head->Fields(QStringLiteral("Ucet")).Value()));
                txtKU.setText(text(head->Fields(QStringLiteral("KodB")).Value()));
                txtUstav.setText(text(head->Fields(QStringLiteral("Banka")).Value()));
                const Variant kc = head->Fields(QStringLiteral("Kc")).Value();
                lblKc.setCaption(kc.isNull() || kc.isEmpty() ? QString()
                                                             : modMain::FormatNumber(kc.toDouble(), QStringLiteral("#0.00")));
            }
            if (found) {
                auto firm = db.OpenRecordset(QStringLiteral("Select * From F_Majitel") + modMain::gDocLanguage,
                                             platform::db::dbOpenSnapshot);
                if (!firm->EOF())
                    lblDomMena.setCaption(text(firm->Fields(QStringLiteral("Mena")).Value()));
                auto lines = db.OpenRecordset(
                    QStringLiteral("select inter, radek, preducet, ucet, kodb, kc, ks, vs, ss, ico, dof, pozn, interdof "
                                   "from F_prikazB where inter=") +
                        lit + QStringLiteral(" Order by radek"),
                    platform::db::dbOpenSnapshot);
                FillLines(*lines);
            }
        } catch (const platform::VbError &e) {
            platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
        }
        if (!found) {
            // Deleted at another station since the overview was read.
            platform::messages().msgBox(xlate("Příkaz již neexistuje."), platform::vbExclamation, Caption());
            bChanged = false;
            loading_ = false;
            tmrUnload.setEnabled(true);
            return;
        }
    }
    SetupGridColumns();
    if (nFunkce_ == New) {
        setCaption(QStringLiteral("Navádění příkazu k úhradě"));
        nInter = modMain::NextCounterValue(QStringLiteral("Inter"));
        if (nInter == 0)
            tmrUnload.setEnabled(true);
    } else if (nFunkce_ == Update) {
        setCaption(QStringLiteral("Aktualizace příkazu k úhradě"));
    } else {
        setCaption(QStringLiteral("Prohlížení příkazu k úhradě"));
        for (CommandButton *b : {&cmdUcetM, &cmdAdd, &cmdAddDF, &cmdDel, &cmdUlozit, &cmdOK})
            b->setVisible(false);
        for (TextBox *t : {&txtDUhrady, &txtPozn, &txtPU, &txtU, &txtKU, &txtUstav})
            t->setLocked(true);
        flg.setFocusRect(flexFocusNone);
    }
    bChanged = false;
    loading_ = false;
    modMain::TranslateForm(*this, 0);
}

void frmPrikazyAkt::FillLines(platform::db::Recordset &rs)
{
    flg.setRedraw(false);
    // Query order: inter, radek, preducet, ucet, kodb, kc, ks, vs, ss, ico, dof, pozn, interdof.
    for (; !rs.EOF(); rs.MoveNext()) {
        auto f = [&rs](int i) { return text(rs.Fields(i).Value()); };
        const Variant kc = rs.Fields(5).Value();
        const QString amount = kc.isNull() || kc.isEmpty() ? QStringLiteral("0,00")
                                                           : modMain::FormatNumber(kc.toDouble(), QStringLiteral("#0.00"));
        appendLine({f(2), f(3), f(4), amount, f(6), f(7), f(8), f(9), f(10), f(11), f(0), f(1), f(12)});
        nLastLine = qint16(rs.Fields(1).Value().toDouble());
    }
    flg.setRedraw(true);
    if (flg.Rows() > 1)
        flg.setRow(1);
}

void frmPrikazyAkt::appendLine(const QStringList &cells)
{
    flg.AddItem(cells.join(QLatin1Char('\t')));
}

void frmPrikazyAkt::SetupGridColumns()
{
    flg.setRowHeightMin(300);
    for (int c = 0; c < kLineColumns; ++c) {
        if (c <= colMessage) {
            flg.setTextMatrix(0, c, QString::fromUtf8(kColumns[c].caption));
            flg.setColAlignment(c, kColumns[c].alignment);
            flg.setColWidth(c, kColumns[c].width);
        } else {
            flg.setColWidth(c, 0);
        }
    }
}

void frmPrikazyAkt::Form_Activate()
{
    bIsLoaded = bAdvanceColumn = bCommitOnLostFocus = true;
    txtPozn.SetFocus();
}

void frmPrikazyAkt::Form_Resize()
{
    fraMain.setLeft(Width() > 11940 ? (Width() - 11940) / 2 - 60 : -60);
    fraMain.setTop(Height() > 8295 ? (Height() - 8295) / 2 - 150 : -150);
}

void frmPrikazyAkt::Form_KeyDown(int &KeyCode, int Shift)
{
    (void)Shift;
    if (txtedit.Visible())
        return;
    auto *box = dynamic_cast<TextBox *>(ActiveControl());
    if (!box || &box->container() != static_cast<Container *>(&picHlava))
        return;
    if (KeyCode == vbKeyReturn || KeyCode == vbKeyDown) {
        box->setLocked(true);
        modMain::SendKeyPress(vbKeyTab, 0);
    } else if (KeyCode == vbKeyUp) {
        box->setLocked(true);
        modMain::SendKeyPress(vbKeyTab, 256);
    } else if (nFunkce_ < View) {
        box->setLocked(false);
    }
}

// ---- the lines grid ------------------------------------------------------------------------

void frmPrikazyAkt::Edit(FlexGrid &grid, Control &editor, int KeyAscii)
{
    (void)grid;
    editor_->Edit(editor, KeyAscii);
}

void frmPrikazyAkt::EditKeyCode(FlexGrid &grid, Control &editor, int KeyCode, int Shift)
{
    (void)grid;
    editor_->EditKeyCode(editor, KeyCode, Shift);
}

void frmPrikazyAkt::CommitCellEdit() { editor_->CommitCellEdit(); }

std::optional<QString> frmPrikazyAkt::commitValue(int row, int col, const QString &t)
{
    switch (col) {
    case colAccount:
        if (!t.trimmed().isEmpty() && modMain::CheckBankAccountNumber(t) != 0) {
            bCommitOnLostFocus = false;
            const QString before = flg.TextMatrix(row, col);
            flg.setTextMatrix(row, col, t);
            const bool keep = platform::messages().msgBox(xlate("Špatně zadaný účet. Pokračovat?"), platform::vbYesNo,
                                                          xlate("Kontrola na správnost účtu")) == platform::vbYes;
            flg.SetFocus();
            bCommitOnLostFocus = true;
            bAdvanceColumn = false;
            if (!keep) {
                flg.setTextMatrix(row, col, before);
                txtedit.setText(QString());
                return std::nullopt;
            }
        }
        return t;
    case colAmount: {
        QString s = t;
        return modMain::FormatNumericText(s, QStringLiteral("#0.00"));
    }
    case colKS:
    case colVS:
    case colSS:
        return symbolValue(t);
    default:
        return t;
    }
}

void frmPrikazyAkt::RecalcTotal()
{
    double total = 0;
    for (int r = 1; r < flg.Rows(); ++r) {
        if (flg.RowHeight(r) == 0)
            continue;
        QString s = flg.TextMatrix(r, colAmount);
        total += modMain::ParseDecimal(s);
    }
    lblKc.setCaption(modMain::FormatNumber(total, QStringLiteral("#0.00")));
}

std::vector<QStringList> frmPrikazyAkt::visibleLines() const
{
    std::vector<QStringList> out;
    for (int r = 1; r < flg.Rows(); ++r) {
        if (flg.RowHeight(r) == 0)
            continue;
        QStringList c;
        for (int col = 0; col < kLineColumns; ++col)
            c << flg.TextMatrix(r, col);
        out.push_back(c);
    }
    return out;
}

void frmPrikazyAkt::cmdAdd_Click()
{
    ++nLastLine;
    appendLine({QString(), QString(), QString(), QStringLiteral("0,00"), QString(), QString(), QString(), QString(),
                QString(), QString(), QString::number(nInter), QString::number(nLastLine), QStringLiteral("0")});
    flg.setRow(flg.Rows() - 1);
    flg.setCol(0);
    flg.SetFocus();
    if (!flg.RowIsVisible(flg.Row()))
        flg.setTopRow(flg.Row());
    markChanged();
}

void frmPrikazyAkt::cmdAddDF_Click()
{
    frmDoFCis &f = frmDoFCis::instance();
    f.ShowFor(this);
    FlexGrid &p = f.flgGrid;
    if (f.Selected && p.Row() >= 1 && p.Row() < p.Rows()) {
        const int r = p.Row();
        auto cell = [&](int c) { return p.TextMatrix(r, c).trimmed(); };
        ++nLastLine;
        appendLine({cell(9), cell(10), cell(11), cell(5), symbolValue(cell(12)), symbolValue(cell(13)),
                    symbolValue(cell(14)), cell(6).left(kPayeeLength), cell(1), cell(16), QString::number(nInter),
                    QString::number(nLastLine), cell(17)});
        markChanged();
    }
    RecalcTotal();
}

void frmPrikazyAkt::cmdDel_Click()
{
    const int row = flg.Row();
    if (row < 1 || row >= flg.Rows() || flg.RowHeight(row) == 0) {
        modMain::SoundBeep(400, 150);
        return;
    }
    if (!(shiftHeld ? shiftHeld() : QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier)) &&
        platform::messages().msgBox(xlate("Zrušit řádek") + QLatin1Char(' ') + flg.TextMatrix(row, colPrefix) +
                                        QLatin1Char('-') + flg.TextMatrix(row, colAccount) + QLatin1Char('/') +
                                        flg.TextMatrix(row, colBank) + QStringLiteral("  ?"),
                                    platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    DeleteCurrentLine();
}

void frmPrikazyAkt::DeleteCurrentLine()
{
    const int row = flg.Row();
    editor_->hide();
    flg.setRowHeight(row, 0);
    flg.SetFocus();
    // The picker may offer the line's invoice again.
    const qint32 invoice = flg.TextMatrix(row, colInvoiceInter).toInt();
    if (invoice > 0)
        frmDoFCis::instance().ReleaseInvoice(this, invoice);
    int next = 0;
    for (int r = row - 1; r >= 1 && !next; --r)
        if (flg.RowHeight(r) > 0)
            next = r;
    for (int r = row + 1; r < flg.Rows() && !next; ++r)
        if (flg.RowHeight(r) > 0)
            next = r;
    flg.setRow(next);
    markChanged();
    RecalcTotal();
}

void frmPrikazyAkt::cmdUcetF_MouseDown(int, int, double, double)
{
    txtedit.setVisible(false);
    const QPoint at = pointer();
    QPointer<frmUcet> f = new frmUcet;
    f->ZobrazUcty(this, false, at.x(), at.y(), false, QString());
    cmdUcetF.setVisible(false);
    const int row = flg.Row();
    if (f && f->Selected && f->flg.Row() > 0 && row >= 1) {
        const int r = f->flg.Row();
        flg.setTextMatrix(row, colPrefix, f->flg.TextMatrix(r, frmUcet::ColPredUcet).trimmed());
        flg.setTextMatrix(row, colAccount, f->flg.TextMatrix(r, frmUcet::ColUcet).trimmed());
        flg.setTextMatrix(row, colBank, f->flg.TextMatrix(r, frmUcet::ColKodB).trimmed());
        flg.setTextMatrix(row, colPayee, f->flg.TextMatrix(r, frmUcet::ColBanka).trimmed().left(kPayeeLength));
        markChanged();
    }
    if (f && !f->isUnloaded())
        f->Unload();
    flg.SetFocus();
}

// ---- the head -------------------------------------------------------------------------------------

void frmPrikazyAkt::cmdUcetM_Click()
{
    const QPoint at = pointer();
    QPointer<frmUcet> f = new frmUcet;
    f->ZobrazUcty(this, true, at.x(), at.y(), true, QString());
    if (f && f->Selected && f->flg.Row() > 0) {
        const int r = f->flg.Row();
        txtPU.setText(f->flg.TextMatrix(r, frmUcet::ColPredUcet));
        txtU.setText(f->flg.TextMatrix(r, frmUcet::ColUcet));
        txtKU.setText(f->flg.TextMatrix(r, frmUcet::ColKodB));
        txtUstav.setText(f->flg.TextMatrix(r, frmUcet::ColBanka));
        markChanged();
    }
    if (f && !f->isUnloaded())
        f->Unload();
    flg.SetFocus();
}

void frmPrikazyAkt::txtU_Validate(bool &Cancel)
{
    if (nFunkce_ >= View || modMain::CheckBankAccountNumber(txtU.Text()) == 0)
        return;
    if (platform::messages().msgBox(xlate("Špatně zadaný účet. Pokračovat?"), platform::vbYesNo,
                                    xlate("Kontrola na správnost účtu")) != platform::vbYes)
        Cancel = true;
}

void frmPrikazyAkt::txtDUhrady_LostFocus() { txtDUhrady.setText(modMain::NormalizeDateInput(txtDUhrady.Text())); }

void frmPrikazyAkt::picDUhrady_Click()
{
    if (nFunkce_ < View)
        frmKalendar::Run(txtDUhrady);
}

void frmPrikazyAkt::imgZmeny_Click() { frmZobrazCis::ShowDocumentHistory(nInter); }

// ---- saving and closing -----------------------------------------------------------------------------

bool frmPrikazyAkt::SavePaymentOrder()
{
    bSaved = false;
    editor_->CommitCellEdit();
    Head h;
    h.inter = nInter;
    h.prefix = txtPU.Text();
    h.number = txtU.Text();
    h.bankCode = txtKU.Text();
    h.bank = txtUstav.Text();
    h.total = lblKc.Caption();
    h.dueDate = txtDUhrady.Text();
    h.note = txtPozn.Text();
    if (!Save(h, visibleLines(), nFunkce_ == New, bChanged, Caption()))
        return false;
    bChanged = false;
    bSaved = true;
    if (nFunkce_ == New)
        nFunkce_ = Update;
    return true;
}

void frmPrikazyAkt::cmdUlozit_Click()
{
    if (SavePaymentOrder())
        SaveBox::ShowNotice();
}

void frmPrikazyAkt::cmdOK_Click()
{
    if (SavePaymentOrder())
        Unload();
}

void frmPrikazyAkt::cmdKonec_Click() { Unload(); }

void frmPrikazyAkt::tmrUnload_Timer()
{
    tmrUnload.setEnabled(false);
    bChanged = false;
    Unload();
}

void frmPrikazyAkt::Form_Unload(int &Cancel)
{
    if (!modMain::MayDropChanges(bChanged, Caption())) {
        Cancel = 1;
        return;
    }
    try {
        modMain::UnlockRecord(nInter);
    } catch (const platform::VbError &) {
    }
}

// ---- printing and the ABO file ---------------------------------------------------------------------

bool frmPrikazyAkt::outputAllowed(const QString &title)
{
    if (nFunkce_ >= View)
        return true;
    if (bChanged) {
        platform::messages().msgBox(xlate("Údaje příkazu byly změněny. Uložte změny a tisk opakujte."),
                                    platform::vbInformation, title);
        return false;
    }
    return paymentOrder::ConfirmDueDate(txtDUhrady.Text(), title);
}

void frmPrikazyAkt::cmdTisk_Click()
{
    if (outputAllowed(Caption()))
        PopupMenu(mnuTisk);
}

void frmPrikazyAkt::mnuTiskBanka_Click() { PrintPaymentOrder(1); }

void frmPrikazyAkt::mnuTiskPoznamka_Click() { PrintPaymentOrder(2); }

void frmPrikazyAkt::PrintPaymentOrder(quint8 type) { frmTisk::instance().TiskPrikazu(type, nInter, QString()); }

void frmPrikazyAkt::cmdExport_Click()
{
    const QString title = xlate("Export dat pro banku");
    if (!outputAllowed(title))
        return;
    for (;;) {
        QPointer<frmInputBox> box = new frmInputBox;
        box->Nacti(3);
        const QString name = box ? box->txtSouborNazev.Text() : QString();
        QString folder = box ? box->txtSouborUmisteni.Text() : QString();
        if (box && !box->isUnloaded())
            box->Unload();
        if (name.isEmpty() && folder.isEmpty())
            return;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        const QString path = folder + name;
        if (!QFileInfo::exists(folder)) {
            if (!QDir().mkpath(folder)) {
                platform::messages().msgBox(xlate("Soubor nelze zapsat:") + QLatin1Char(' ') + path + QStringLiteral("\r\n") +
                                                xlate("Složku nelze vytvořit."),
                                            platform::vbExclamation, title);
                return;
            }
        } else if (QFileInfo::exists(path) &&
                   platform::messages().msgBox(xlate("Soubor již existuje. Přepsat?"), platform::vbYesNo, title) !=
                       platform::vbYes) {
            continue;
        }
        QString notice;
        if (exportTo(path, &notice))
            platform::messages().msgBox(xlate("Export příkazu proveden do souboru") + QLatin1Char(' ') + path +
                                            (notice.isEmpty() ? QString() : QStringLiteral("\r\n") + notice),
                                        platform::vbInformation, title);
        return;
    }
}

bool frmPrikazyAkt::exportTo(const QString &path, QString *notice)
{
    abo::Head head;
    head.prefix = txtPU.Text();
    head.number = txtU.Text();
    head.bankCode = txtKU.Text();
    head.dueDate = txtDUhrady.Text();
    std::vector<abo::Line> lines;
    try {
        head.accountDefined = abo::OwnAccountClientText(head.prefix, head.number, head.bankCode, &head.clientText);
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select * from F_PrikazB where Inter=") + QString::number(nInter) +
                QStringLiteral(" order by Radek"),
            platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext()) {
            abo::Line l;
            l.prefix = text(rs->Fields(QStringLiteral("PredUcet")).Value());
            l.number = text(rs->Fields(QStringLiteral("Ucet")).Value());
            l.bankCode = text(rs->Fields(QStringLiteral("KodB")).Value());
            const Variant kc = rs->Fields(QStringLiteral("Kc")).Value();
            l.amount = kc.isNull() || kc.isEmpty() ? platform::Currency() : kc.ccur();
            l.ks = text(rs->Fields(QStringLiteral("KS")).Value());
            l.vs = text(rs->Fields(QStringLiteral("VS")).Value());
            l.ss = text(rs->Fields(QStringLiteral("SS")).Value());
            l.note = text(rs->Fields(QStringLiteral("Pozn")).Value());
            lines.push_back(l);
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, xlate("Export dat pro banku"));
        return false;
    }
    const abo::Result r = abo::Write(head, lines, platform::appClock().today(), abo::InstallationCodes(), Caption());
    if (r.refused()) {
        platform::messages().msgBox(r.refusal, platform::vbExclamation, r.title);
        return false;
    }
    // Written beside the target and renamed over it only when whole.
    QSaveFile file(path);
    QString why;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !platform::writeAll(file, r.bytes.constData(), r.bytes.size(), why) || !file.commit()) {
        platform::messages().msgBox(xlate("Soubor nelze zapsat:") + QLatin1Char(' ') + path + QStringLiteral("\r\n") +
                                        (why.isEmpty() ? file.errorString() : why),
                                    platform::vbExclamation, xlate("Export dat pro banku"));
        return false;
    }
    *notice = r.notice;
    return true;
}
