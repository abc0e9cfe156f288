#include "warehouse/stockDocumentWindow.h"

#include "rules/modMain_locks.h"
#include "common/frmKalendar.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "lookup/frmZobrazCis.h"
#include "printing/frmTisk.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QCursor>
#include <QPointer>

using namespace platform::forms;
using platform::Currency;
using platform::Variant;

namespace {

QString textOf(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }
double numberOf(const Variant &v) { return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble(); }

std::unique_ptr<platform::db::Recordset> read(const QString &sql)
{
    return modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
}

} // namespace

StockDocumentWindow::StockDocumentWindow(const QString &className, const QString &noteLabelName)
    : Form(className), fraMain(*this, QStringLiteral("fraMain")), label0(fraMain, QStringLiteral("label0")),
      lblDoklad(fraMain, QStringLiteral("lblDoklad")), lblDVystaveni(fraMain, QStringLiteral("lblDVystaveni")),
      txtDatum(fraMain, QStringLiteral("txtDatum")), picDatum(fraMain, QStringLiteral("picDatum")),
      lblPoznamka(fraMain, noteLabelName), txtPoznamka(fraMain, QStringLiteral("txtPoznamka")),
      Label1(fraMain, QStringLiteral("Label1")), lblCena(fraMain, QStringLiteral("lblCena")),
      lblDomMena(fraMain, QStringLiteral("lblDomMena"), 0), Frame2(fraMain, QStringLiteral("Frame2")),
      flg(Frame2, QStringLiteral("flg")), txtedit(Frame2, QStringLiteral("txtedit")),
      cmbEdit(Frame2, QStringLiteral("cmbEdit"), -1, vbComboDropdownList), cmdCis(Frame2, QStringLiteral("cmdCis")),
      cmdAdd(Frame2, QStringLiteral("cmdAdd")), cmdDel(Frame2, QStringLiteral("cmdDel")), cmdOK(fraMain, QStringLiteral("cmdOK")),
      cmdKonec(fraMain, QStringLiteral("cmdKonec")), cmdTisk(fraMain, QStringLiteral("cmdTisk")), editor_(flg, txtedit, cmbEdit, makeRules())
{
    setKeyPreview(true);
    setClientSize(12120, 8760);
    fraMain.setBorderStyle(0);
    fraMain.Move(-60, -150, 11940, 8295);

    label0.setCaption(QStringLiteral("Doklad"));
    label0.Move(240, 300, 700, 255);
    lblDoklad.Move(960, 285, 1200, 285);
    lblDoklad.setBorderStyle(1);
    lblDVystaveni.Move(2400, 300, 950, 255);
    txtDatum.Move(3360, 270, 1140, 300);
    txtDatum.setMaxLength(10);
    picDatum.Move(4530, 300, 255, 240);
    picDatum.setPicture(frmKalendar::Picture());
    lblPoznamka.Move(140, 1140, 800, 255);  // "Poznámka" whole before its box
    txtPoznamka.Move(960, 1110, 6300, 300);
    txtPoznamka.setMaxLength(100);
    Label1.setCaption(QStringLiteral("Celk.částka"));
    Label1.Move(7560, 1140, 1000, 255);
    lblCena.Move(8580, 1110, 1860, 285);
    lblCena.setAlignment(vbRightJustify);
    lblCena.setBorderStyle(1);
    lblDomMena.Move(10500, 1140, 600, 255);

    Frame2.Move(240, 1560, 11460, 6000);
    // The five columns whole inside the grid's frame.
    flg.Move(120, 300, 11280, 4980);
    flg.setCols(colCount);
    flg.setRows(1);
    flg.setFixedRows(1);
    flg.setFixedCols(0);
    txtedit.setVisible(false);
    txtedit.setBorderStyle(0);
    cmbEdit.setVisible(false);
    cmdCis.setCaption(QStringLiteral("..."));
    cmdCis.setVisible(false);
    cmdCis.setTabStop(false);
    // The picker button works on the open editor: clicking it must not take the focus
    // (and so commit the editor) first.
    if (cmdCis.widget())
        cmdCis.widget()->setFocusPolicy(Qt::NoFocus);
    cmdAdd.setCaption(QStringLiteral("&Přidat"));
    cmdAdd.Move(120, 5430, 1155, 375);
    cmdDel.setCaption(QStringLiteral("&Zrušit"));
    cmdDel.Move(1380, 5430, 1155, 375);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.Move(7620, 7740, 1155, 375);
    cmdKonec.setCaption(QStringLiteral("&Konec"));
    cmdKonec.Move(8880, 7740, 1155, 375);
    cmdTisk.setCaption(QStringLiteral("&Tisk"));
    cmdTisk.Move(10140, 7740, 1155, 375);

    editor_.bind();
    // The window's own order around the editor's: the tone, the picker button and
    // the cell colours.
    flg.KeyPress = [this](int &k) { startEdit(k, false); };
    flg.DblClick = [this] { startEdit(32, true); };
    flg.EnterCell = [this] { enterCell(); };
    flg.LeaveCell = [this] { leaveCell(); };
    flg.RowColChange = [this] { rowChanged(); };
    txtedit.KeyDown = [this](int &k, int s) { EditKeyCode(flg, txtedit, k, s); };
    txtDatum.Change = [this] { bChanged = true; };
    txtPoznamka.Change = [this] { bChanged = true; };
    FORMS_ON(txtDatum, LostFocus);
    FORMS_ON(picDatum, Click);
    FORMS_ON(cmdAdd, Click);
    FORMS_ON(cmdDel, Click);
    FORMS_ON(cmdCis, MouseDown);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdKonec, Click);
    FORMS_ON(cmdTisk, Click);
}

StockDocumentWindow::~StockDocumentWindow() = default;

QString StockDocumentWindow::tx(const char *text) const { return modMain::TranslateText(QString::fromUtf8(text)); }

void StockDocumentWindow::say(const QString &text, int style) const { platform::messages().msgBox(text, style, Caption()); }

QString StockDocumentWindow::lockCode() const
{
    return kind() == modStockLedger::StockDocumentKind::Receipt ? QStringLiteral("SP") : QStringLiteral("SV");
}

QString StockDocumentWindow::lockTitle() const
{
    return kind() == modStockLedger::StockDocumentKind::Receipt ? tx("Příjem na sklad") : tx("Výdej ze skladu");
}

gridcell::CellEditorRules StockDocumentWindow::makeRules()
{
    gridcell::CellEditorRules r;
    r.maxLength = [](int col) { return col == colCode ? 20 : 12; };
    r.commit = [this](int row, int col, const QString &text) {
        cmdCis.setVisible(false);
        return commitCell(row, col, text);
    };
    r.enterMoves = [this] {
        if (bAdvanceColumn)
            return true;
        bAdvanceColumn = true;
        return false;
    };
    r.commitOnFocusLoss = [this](int) { return bCommitOnLostFocus; };
    r.changed = [this] { bChanged = true; };
    return r;
}


StockDocumentWindow::LineNumbers &StockDocumentWindow::numbers(int row)
{
    return lineNumbers[flg.TextMatrix(row, colLine).toInt()];
}

// ---- opening and loading --------------------------------------------------------------

void StockDocumentWindow::request(quint8 funkce, qint32 inter)
{
    if (funkce == StockEditMode::New)
        inter = 0;
    if (!isLoaded()) {
        if (!functionHeld_) {
            if (!modMain::EnterFunction(lockCode(), lockTitle(), true)) {
                Unload();
                return;
            }
            functionHeld_ = true;
        }
        if (!takeRecordLock(funkce, inter)) {
            Unload();
            return;
        }
        nFunkce_ = funkce;
        nInter = inter;
        Show();
        return;
    }
    if (funkce == nFunkce_ && inter == nInter) {
        Show();
        return;
    }
    if (!modMain::MayDropChanges(bChanged, Caption())) {
        Show();
        return;
    }
    if (!takeRecordLock(funkce, inter)) {
        Show();
        return;
    }
    nFunkce_ = funkce;
    nInter = inter;
    loadDocument();
    Show();
}

bool StockDocumentWindow::takeRecordLock(quint8 funkce, qint32 inter)
{
    if (funkce == StockEditMode::Correct && !modMain::LockRecord(lockCode(), inter))
        return false;
    if (lockedInter_ != 0 && !(funkce == StockEditMode::Correct && lockedInter_ == inter))
        modMain::UnlockRecord(lockedInter_);
    lockedInter_ = funkce == StockEditMode::Correct ? inter : 0;
    return true;
}

void StockDocumentWindow::releaseRecordLock()
{
    if (lockedInter_ != 0)
        modMain::UnlockRecord(lockedInter_);
    lockedInter_ = 0;
}

void StockDocumentWindow::Form_Load()
{
    loadDocument();
    modMain::TranslateForm(*this, 1);
}

void StockDocumentWindow::loadDocument()
{
    bAdvanceColumn = true;
    txtedit.setVisible(false);
    cmdCis.setVisible(false);
    flg.setRows(1);
    lineNumbers.clear();
    nLastLine = 0;
    txtDatum.setText(QString());
    txtPoznamka.setText(QString());
    lblDoklad.setCaption(QString());
    clearHeadExtra();
    const bool stored = nFunkce_ != StockEditMode::New;
    if (stored) {
        try {
            auto head = read(QStringLiteral("SELECT * FROM M_PohybA WHERE Inter = ") + modMain::ToSqlLiteral(Variant(int(nInter))));
            if (!head->EOF()) {
                lblDoklad.setCaption(textOf((*head)[QStringLiteral("Doklad")]));
                const Variant date = (*head)[QStringLiteral("Datum")];
                txtDatum.setText(date.isNull() || date.isEmpty() ? QString() : modMain::FormatDateDMY(date.toDate()));
                lblCena.setCaption(modMain::FormatNumber(numberOf((*head)[QStringLiteral("Cena")]), modMain::gPriceFormat));
                txtPoznamka.setText(textOf((*head)[QStringLiteral("Pozn")]));
                loadHeadExtra(*head);
            }
            oLines = read(QStringLiteral("SELECT M_PohybB.Ident, M_Cenik.Nazev, M_PohybB.Mnozstvi, M_PohybB.MJ, M_PohybB.Cena, "
                                         "M_PohybB.Radek FROM M_PohybB LEFT JOIN M_Cenik ON M_PohybB.Ident = M_Cenik.Ident "
                                         "WHERE M_PohybB.Inter = %1 ORDER BY M_PohybB.Radek")
                              .arg(modMain::ToSqlLiteral(Variant(int(nInter)))));
            FillLines();
        } catch (const platform::VbError &e) {
            say(e.description(), platform::vbExclamation);
        }
        oLines.reset();
    }
    SetupGridColumns();
    setCaption(modeCaption(nFunkce_));
    const bool view = nFunkce_ == StockEditMode::View;
    cmdAdd.setVisible(!view);
    cmdDel.setVisible(!view);
    cmdOK.setVisible(!view);
    picDatum.setVisible(!view);
    txtDatum.setLocked(view);
    txtPoznamka.setLocked(view);
    cmdTisk.setVisible(view);
    if (view)
        setViewOnly();
    if (!stored) {
        txtDatum.setText(modMain::FormatDateDMY(platform::appClock().today()));
        lblCena.setCaption(modMain::FormatNumber(0, modMain::gPriceFormat));
    }
    rowChanged();
    lblDomMena.setCaption(modMain::gHomeCurrency);
    // A new document counts as changed until it is saved; a loaded one is unchanged.
    bChanged = !stored;
}

void StockDocumentWindow::FillLines()
{
    setMousePointer(vbHourglass);
    flg.setRedraw(false);
    const bool receipt = kind() == modStockLedger::StockDocumentKind::Receipt;
    for (; oLines && !oLines->EOF(); oLines->MoveNext()) {
        platform::db::Recordset &rs = *oLines;
        const double q = numberOf(rs.Fields(2).Value());
        const double cena = numberOf(rs.Fields(4).Value());
        const int line = int(numberOf(rs.Fields(5).Value()));
        flg.AddItem(QStringList{textOf(rs.Fields(0).Value()), textOf(rs.Fields(1).Value()), modMain::FormatNumber(q, modMain::gQuantityFormat),
                                textOf(rs.Fields(3).Value()), modMain::FormatNumber(cena, modMain::gPriceFormat), QString::number(line)}
                        .join(QLatin1Char('\t')));
        LineNumbers &n = lineNumbers[line];
        n.quantity = q;
        if (receipt)
            n.price = cena;
        else
            n.value = Currency::fromDouble(cena);
        nLastLine = qint16(line);
    }
    flg.setRedraw(true);
    if (flg.Rows() > 1)
        flg.setRow(1);
    rowChanged();
    setMousePointer(vbDefault);
}

void StockDocumentWindow::SetupGridColumns()
{
    flg.setRowHeightMin(300);
    const bool receipt = kind() == modStockLedger::StockDocumentKind::Receipt;
    const struct {
        const char *caption;
        int width;
        int align;
    } cols[colCount] = {
        {"Kód", 1500, flexAlignLeftCenter},
        {"Název", 6000, flexAlignLeftCenter},
        {"Množství", 1250, flexAlignRightCenter},
        {"MJ", 1250, flexAlignLeftCenter},
        {receipt ? "Cena/MJ" : "Celk.cena", 1250, flexAlignRightCenter},
        {"", 0, flexAlignLeftCenter},
    };
    for (int c = 0; c < colCount; ++c) {
        flg.setTextMatrix(0, c, QString::fromUtf8(cols[c].caption));
        flg.setColWidth(c, cols[c].width);
        flg.setColAlignment(c, cols[c].align);
    }
}

void StockDocumentWindow::Form_Activate()
{
    bIsLoaded = true;
    bAdvanceColumn = true;
}

void StockDocumentWindow::Form_Resize()
{
    const double w = Width(), h = Height();
    fraMain.Move(w > 11940 ? (w - 11940) / 2 - 60 : -60, h > 8295 ? (h - 8295) / 2 - 150 : -150);
}

// Enter and Down go to the next box, Up to the previous one; a box left by them
// becomes editable again with the next key.
void StockDocumentWindow::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (editor_.isEditing())
        return;
    auto *box = dynamic_cast<TextBox *>(ActiveControl());
    if (!box || !box->hasFocus())
        return;
    if (KeyCode == vbKeyReturn || KeyCode == vbKeyDown) {
        box->setLocked(true);
        modMain::SendKeyPress(vbKeyTab, 0);
    } else if (KeyCode == vbKeyUp) {
        modMain::SendKeyPress(vbKeyTab, 256);
    } else if (nFunkce_ != StockEditMode::View) {
        box->setLocked(false);
    }
}

void StockDocumentWindow::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    if (!modMain::MayDropChanges(bChanged, Caption()))
        Cancel = 1;
}

void StockDocumentWindow::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    releaseRecordLock();
    if (functionHeld_)
        modMain::LeaveFunction(lockCode(), lockTitle());
    functionHeld_ = false;
}

// ---- the cell editor ------------------------------------------------------------------

void StockDocumentWindow::startEdit(int keyAscii, bool doubleClick)
{
    const int row = flg.Row();
    const int col = doubleClick ? flg.MouseCol() : flg.Col();
    if (row < 1 || flg.RowHeight(row) == 0)
        return;
    if (!editableColumn(col)) {
        gridcell::GridCellEditor::beep();
        return;
    }
    if (flg.Rows() < 2 || nFunkce_ == StockEditMode::View)
        return;
    editor_.StartEdit(keyAscii, doubleClick);
    placePickerButton();
}

void StockDocumentWindow::Edit(FlexGrid &grid, TextBox &editor, int KeyAscii)
{
    if (!editableColumn(grid.Col())) {
        gridcell::GridCellEditor::beep();
        return;
    }
    editor_.Edit(editor, KeyAscii);
    placePickerButton();
}

void StockDocumentWindow::placePickerButton()
{
    if (!editor_.isEditing() || flg.Col() != colCode)
        return;
    cmdCis.Move(flg.Left() + flg.CellLeft() + flg.CellWidth() - 255, flg.Top() + flg.CellTop(), 255, flg.CellHeight());
    cmdCis.setVisible(true);
    cmdCis.ZOrder(0);
}

void StockDocumentWindow::EditKeyCode(FlexGrid &, TextBox &editor, int KeyCode, int Shift)
{
    editor_.EditKeyCode(editor, KeyCode, Shift);
    if (!editor_.isEditing())
        cmdCis.setVisible(false);
}

void StockDocumentWindow::CommitCellEdit() { editor_.CommitCellEdit(); }

void StockDocumentWindow::enterCell()
{
    if (!editableColumn(flg.Col()) || nFunkce_ == StockEditMode::View) {
        flg.setCellBackColor(flg.BackColorSel());
        flg.setFocusRect(flexFocusNone);
        flg.setFillStyle(flexFillSingle);
    }
}

void StockDocumentWindow::leaveCell()
{
    flg.setCellBackColor(QColor());
    flg.setFocusRect(flexFocusHeavy);
    flg.setFillStyle(flexFillRepeat);
    editor_.CommitCellEdit();
}

void StockDocumentWindow::refuseCommit(const QString &message)
{
    bCommitOnLostFocus = false;
    cmdCis.setVisible(false);
    say(message, platform::vbInformation);
    txtedit.setText(QString());
    flg.SetFocus();
    bAdvanceColumn = false;
    bCommitOnLostFocus = true;
}

bool StockDocumentWindow::priceListItem(const QString &code, QString *name, QString *unit, double *purchasePrice) const
{
    auto rs = read(QStringLiteral("SELECT Nazev, MJ, CenaN FROM M_Cenik WHERE Ident = ") + modMain::ToSqlLiteral(Variant(code.trimmed())));
    if (rs->EOF())
        return false;
    if (name)
        *name = textOf(rs->Fields(0).Value());
    if (unit)
        *unit = textOf(rs->Fields(1).Value());
    if (purchasePrice)
        *purchasePrice = numberOf(rs->Fields(2).Value());
    return true;
}

QString StockDocumentWindow::pickItem()
{
    QPointer<frmZobrazCis> f = new frmZobrazCis;
    f->Zobraz(pickerKind(), PickerFilter::Fixed, modMain::gCursorPos.x() + 10, modMain::gCursorPos.y(), true);
    QString code;
    if (f && f->Selected)
        code = f->flg.TextMatrix(f->flg.Row(), 0);
    if (f && !f->isUnloaded())
        f->Unload();
    return code;
}

// ---- commands -------------------------------------------------------------------------

void StockDocumentWindow::cmdAdd_Click()
{
    ++nLastLine;
    flg.AddItem(QStringList{QString(), QString(), modMain::FormatNumber(0, modMain::gQuantityFormat), QString(),
                            modMain::FormatNumber(0, modMain::gPriceFormat), QString::number(nLastLine)}
                    .join(QLatin1Char('\t')));
    lineNumbers[nLastLine] = LineNumbers{};
    flg.setRow(flg.Rows() - 1);
    flg.setCol(colCode);
    if (!flg.RowIsVisible(flg.Row()))
        flg.setTopRow(flg.Row());
    flg.SetFocus();
    DoEvents();
    bChanged = true;
}

void StockDocumentWindow::cmdDel_Click()
{
    const int row = flg.Row();
    if (!isVisibleLine(row)) {
        gridcell::GridCellEditor::beep();
        return;
    }
    if (platform::messages().msgBox(tx("Zrušit řádek") + QLatin1Char(' ') + flg.TextMatrix(row, colCode) + QLatin1Char('?'),
                                    platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    flg.setTextMatrix(row, colQuantity, QStringLiteral("0"));
    flg.setTextMatrix(row, colPrice, QStringLiteral("0"));
    numbers(row) = LineNumbers{};
    flg.setRowHeight(row, 0);
    flg.SetFocus();
    int above = row - 1;
    while (above >= 1 && flg.RowHeight(above) == 0)
        --above;
    if (above >= 1)
        flg.setRow(above);
    bChanged = true;
    RecalcTotals();
}

void StockDocumentWindow::cmdCis_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (flg.Col() == colCode) {
        txtedit.setVisible(false);
        modMain::gCursorPos = QCursor::pos();
        const int row = flg.Row();
        const QString code = pickItem();
        if (!code.isEmpty())
            applyPickedItem(row, code);
        flg.setCol(colQuantity);
    }
    cmdCis.setVisible(false);
    flg.SetFocus();
    bChanged = true;
}

void StockDocumentWindow::cmdOK_Click()
{
    CommitCellEdit();
    DoEvents();
    SaveDocument();
    if (bSaved)
        Unload();
}

void StockDocumentWindow::cmdKonec_Click() { Unload(); }

void StockDocumentWindow::cmdTisk_Click() { printDocument(); }

void StockDocumentWindow::printDocument()
{
    frmTisk::instance().TiskSql(13, QString(), Caption(), Variant(int(nInter)));
}

void StockDocumentWindow::picDatum_Click() { frmKalendar::Run(txtDatum); }

void StockDocumentWindow::txtDatum_LostFocus()
{
    const QString d = modMain::NormalizeDateInput(txtDatum.Text());
    txtDatum.setText(d);
}

// ---- saving -------------------------------------------------------------------------------

bool StockDocumentWindow::headFromBoxes(modStockLedger::StockHead &head, const QString &ico, const QString &invoice)
{
    const QString d = modMain::NormalizeDateInput(txtDatum.Text());
    if (d.isEmpty()) {
        say(tx("Datum dokladu není zadáno správně."), platform::vbExclamation);
        return false;
    }
    head.date = modMain::ParseDateDMY(d);
    head.ico = ico;
    head.invoice = invoice;
    head.note = txtPoznamka.Text();
    return true;
}

bool StockDocumentWindow::dateAfterClose(const QDate &date)
{
    QDate closed(1899, 12, 30);
    try {
        auto rs = read(QStringLiteral("SELECT Uzaverka FROM S_Param"));
        if (!rs->EOF()) {
            const Variant v = rs->Fields(0).Value();
            if (!v.isNull() && !v.isEmpty())
                closed = v.toDate();
        }
    } catch (const platform::VbError &e) {
        say(e.description(), platform::vbExclamation);
        return false;
    }
    if (date > closed)
        return true;
    say(tx("Datum pohybu je stejný nebo nižší než datum uzávěrky. Aktualizaci nelze provést."), platform::vbExclamation);
    return false;
}

QString StockDocumentWindow::rowLabel(int row) const
{
    return QStringLiteral("Řádek ") + QString::number(row) + QStringLiteral(", položka ") +
           modMain::ToSqlLiteral(Variant(flg.TextMatrix(row, colCode) + QStringLiteral(" - ") + flg.TextMatrix(row, colName))) +
           QStringLiteral("\r\n\r\n");
}

bool StockDocumentWindow::reportFailure(const modStockLedger::PostResult &r)
{
    using modStockLedger::RefusalKind;
    const QString failed = tx("Při ukládání údajů došlo k chybě.") + QStringLiteral("\r\n") + r.error;
    if (r.status == modStockLedger::PostResult::Locked)
        return platform::messages().msgBox(failed, platform::vbRetryCancel | platform::vbInformation, Caption()) == platform::vbRetry;
    if (r.status != modStockLedger::PostResult::Refused) {
        say(failed, platform::vbInformation);
        return false;
    }
    const modStockLedger::Refusal &rf = r.refusal;
    const bool receipt = kind() == modStockLedger::StockDocumentKind::Receipt;
    const auto item = [&](const char *middle) {
        return tx("Položka") + QLatin1Char(' ') + modMain::ToSqlLiteral(Variant(rf.code)) + QLatin1Char(' ') + tx(middle) +
               QStringLiteral("\r\n") + tx("Výdej nebude proveden");
    };
    const auto row = [&](const char *text) { return rowLabel(rf.line) + tx(text); };
    QString text;
    switch (rf.kind) {
    case RefusalKind::NotStocked: text = item("není navedena na skladu. Naveďte položku na sklad a akci opakujte."); break;
    case RefusalKind::Short: text = item("nemá požadovanou zásobu na skladu. Proveďte příjem na sklad a akci opakujte."); break;
    case RefusalKind::RaiseShort: text = row("Zásoba skladu je nižší než požadované zvýšení výdeje. Řádek pohybu nelze změnit."); break;
    case RefusalKind::LotMissing:
        text = row(receipt ? "Původní zápis do stavu skladu nebyl nalezen v datech. Opravu příjmu nelze provést."
                           : "Původní zápis do stavu skladu nebyl nalezen v datech. Opravu výdeje nelze provést.");
        break;
    case RefusalKind::PriceChangedAfterIssue: text = row("Cena položky byla změněna a byl proveden výdej. Opravu příjmu nelze provést."); break;
    case RefusalKind::LoweredBelowIssued: text = row("Zásoba skladu je nižší než požadované snížení příjmu. Řádek pohybu nelze změnit."); break;
    case RefusalKind::RemovedAfterIssue: text = row("Položka již byla částečně nebo celá vydána. Řádek pohybu nelze zrušit."); break;
    case RefusalKind::RecodedAfterIssue: text = row("Položka již byla částečně nebo celá vydána. Kód položky v pohybu nelze změnit."); break;
    case RefusalKind::PeriodClosed: text = row("Příjem byl zahrnut do uzávěrky skladu. Opravu příjmu nelze provést."); break;
    case RefusalKind::NotFullyConsumed: text = row("Řádek nebyl celý vydán ze zásob skladu. Řádek pohybu nelze změnit."); break;
    case RefusalKind::TooManyLines:
    case RefusalKind::None: text = failed; break;
    }
    say(text, platform::vbExclamation);
    return false;
}

std::vector<modStockLedger::CorrectionRow> StockDocumentWindow::correctionRows() const
{
    std::vector<modStockLedger::CorrectionRow> rows;
    for (int r = 1; r < flg.Rows(); ++r) {
        modStockLedger::CorrectionRow c;
        c.line = flg.TextMatrix(r, colLine).toInt();
        c.deleted = flg.RowHeight(r) == 0;
        c.code = flg.TextMatrix(r, colCode);
        c.unit = flg.TextMatrix(r, colUnit);
        const auto it = lineNumbers.find(c.line);
        if (it != lineNumbers.end()) {
            c.quantity = it->second.quantity;
            c.price = Currency::fromDouble(it->second.price);
        }
        rows.push_back(c);
    }
    return rows;
}

bool StockDocumentWindow::linesComplete(const char *zeroMessage, const std::function<bool(const LineNumbers &)> &isZero)
{
    for (int r = 1; r < flg.Rows(); ++r) {
        if (isVisibleLine(r) && flg.TextMatrix(r, colCode).trimmed().isEmpty()) {
            say(tx("Jeden nebo více řádků nemají uveden kód položky. Doplňte kód(y) a akci opakujte."), platform::vbExclamation);
            return false;
        }
    }
    for (int r = 1; r < flg.Rows(); ++r) {
        if (isVisibleLine(r) && isZero(numbers(r))) {
            say(tx(zeroMessage), platform::vbExclamation);
            return false;
        }
    }
    return true;
}

modStockLedger::PostResult StockDocumentWindow::post(const std::function<modStockLedger::PostResult()> &run)
{
    for (;;) {
        modStockLedger::PostResult r = run();
        if (r.ok() || !reportFailure(r))
            return r;
    }
}
