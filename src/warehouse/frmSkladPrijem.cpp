#include "warehouse/frmSkladPrijem.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "lookup/PickerKind.h"
#include "lookup/organisationPicker.h"
#include "organisations/frmOrganizaceAkt.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"


using namespace platform::forms;
using platform::Currency;
using platform::Variant;

namespace {

QString textOf(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

} // namespace

frmSkladPrijem &frmSkladPrijem::instance() { return stationInstance<frmSkladPrijem>(); }

frmSkladPrijem *frmSkladPrijem::existing() { return stationExisting<frmSkladPrijem>(); }

void frmSkladPrijem::Open(quint8 funkce, qint32 inter) { instance().request(funkce, inter); }

frmSkladPrijem::frmSkladPrijem()
    : StockDocumentWindow(QStringLiteral("frmSkladPrijem"), QStringLiteral("Label3")), Label20(fraMain, QStringLiteral("Label20")),
      txtIcoOdb(fraMain, QStringLiteral("txtIcoOdb")), cmdIco(fraMain, QStringLiteral("cmdIco")), Label2(fraMain, QStringLiteral("Label2")),
      txtNazev(fraMain, QStringLiteral("txtNazev")), Label25(fraMain, QStringLiteral("Label25")),
      txtFaktura(fraMain, QStringLiteral("txtFaktura")), Label28(Frame2, QStringLiteral("Label28")), lblC(Frame2, QStringLiteral("lblC"))
{
    lblDVystaveni.setCaption(QStringLiteral("Dat.příjmu"));
    lblPoznamka.setCaption(QStringLiteral("Pozn."));
    Frame2.setCaption(QStringLiteral("Pořadí příjemky"));
    Label20.setCaption(QStringLiteral("IČ"));
    Label20.Move(5040, 300, 300, 255);
    txtIcoOdb.Move(5400, 270, 1300, 300);
    txtIcoOdb.setMaxLength(10);
    txtIcoOdb.setToolTipText(QStringLiteral("IČ dodavatele"));
    txtIcoOdb.setLocked(true);
    cmdIco.setCaption(QStringLiteral("..."));
    cmdIco.Move(6720, 270, 300, 300);
    Label2.setCaption(QStringLiteral("Dodavatel"));
    Label2.Move(7140, 300, 900, 255);
    txtNazev.Move(8040, 270, 3420, 300);
    txtNazev.setBackColor(systemColor(vbButtonFace));
    txtNazev.setLocked(true);
    Label25.setCaption(QStringLiteral("Faktura/DL"));
    Label25.Move(240, 720, 900, 255);
    txtFaktura.Move(1140, 690, 1500, 300);
    txtFaktura.setMaxLength(10);
    Label28.setCaption(QStringLiteral("Celkem"));
    Label28.Move(8400, 5490, 700, 255);
    lblC.Move(9120, 5460, 1800, 285);
    lblC.setAlignment(vbRightJustify);
    lblC.setBorderStyle(1);
    FORMS_ON(cmdIco, Click);
    FORMS_ON(txtIcoOdb, GotFocus);
    FORMS_ON(txtIcoOdb, Change);
    FORMS_ON(txtIcoOdb, KeyDown);
    FORMS_ON(txtIcoOdb, LostFocus);
    txtFaktura.Change = [this] { bChanged = true; };
}

frmSkladPrijem::~frmSkladPrijem() = default;

QString frmSkladPrijem::modeCaption(quint8 funkce) const
{
    switch (funkce) {
    case StockEditMode::Correct: return QStringLiteral("Aktualizace příjmu na sklad");
    case StockEditMode::View: return QStringLiteral("Prohlížení příjmu na sklad");
    default: return QStringLiteral("Navádění příjmu na sklad");
    }
}

quint8 frmSkladPrijem::pickerKind() const { return PickerKind::PriceListItem; }

void frmSkladPrijem::clearHeadExtra()
{
    txtIcoOdb.setText(QString());
    txtNazev.setText(QString());
    txtFaktura.setText(QString());
    lblC.setCaption(QString());
}

void frmSkladPrijem::loadHeadExtra(platform::db::Recordset &head)
{
    txtIcoOdb.setText(textOf(head[QStringLiteral("ICO")]));
    auto org = modMain::gDatabase->OpenRecordset(
        QStringLiteral("SELECT Nazev FROM F_Organ WHERE ICO = ") + modMain::ToSqlLiteral(Variant(txtIcoOdb.Text())), platform::db::dbOpenSnapshot);
    txtNazev.setText(org->EOF() ? QString() : textOf(org->Fields(0).Value()));
    txtFaktura.setText(textOf(head[QStringLiteral("Faktura")]));
}

void frmSkladPrijem::setViewOnly()
{
    txtIcoOdb.setLocked(true);
    txtNazev.setLocked(true);
    txtFaktura.setLocked(true);
    cmdIco.setVisible(false);
}

void frmSkladPrijem::rowChanged()
{
    const int row = flg.Row();
    double v = 0;
    if (isVisibleLine(row)) {
        const LineNumbers &n = numbers(row);
        v = n.quantity * n.price;
    }
    lblC.setCaption(modMain::FormatNumber(v, modMain::gPriceFormat));
}

void frmSkladPrijem::RecalcTotals()
{
    double total = 0;
    for (int r = 1; r < flg.Rows(); ++r) {
        if (!isVisibleLine(r))
            continue;
        const LineNumbers &n = numbers(r);
        total += n.quantity * n.price;
    }
    lblCena.setCaption(modMain::FormatNumber(total, modMain::gPriceFormat));
}

bool frmSkladPrijem::fillFromPriceList(int row, const QString &code)
{
    QString name, unit;
    double price = 0;
    if (!priceListItem(code, &name, &unit, &price))
        return false;
    flg.setTextMatrix(row, colName, name);
    flg.setTextMatrix(row, colUnit, unit);
    flg.setTextMatrix(row, colPrice, modMain::FormatNumber(price, modMain::gPriceFormat));
    numbers(row).price = price;
    return true;
}

void frmSkladPrijem::applyPickedItem(int row, const QString &code)
{
    flg.setTextMatrix(row, colCode, code);
    fillFromPriceList(row, code);
}

std::optional<QString> frmSkladPrijem::commitCell(int row, int col, const QString &text)
{
    if (col == colCode) {
        if (text.trimmed().isEmpty()) {
            const QString code = pickItem();
            if (!code.isEmpty())
                fillFromPriceList(row, code);
            return code;
        }
        if (!fillFromPriceList(row, text)) {
            refuseCommit(tx("Kód zboží neexistuje. Naveďte zboží do ceníku a akci opakujte."));
            return std::nullopt;
        }
        return text;
    }
    QString typed = text;
    const double v = modMain::ParseDecimal(typed);
    if (v <= 0) {
        refuseCommit(col == colQuantity ? tx("Množství musí být vyšší než 0.") : tx("Cena musí být vyšší než 0."));
        return std::nullopt;
    }
    QString shown = text;
    shown = modMain::FormatNumericText(shown, col == colQuantity ? modMain::gQuantityFormat : modMain::gPriceFormat);
    if (col == colQuantity)
        numbers(row).quantity = v;
    else
        numbers(row).price = v;
    flg.setTextMatrix(row, col, shown);
    rowChanged();
    RecalcTotals();
    return shown;
}

// ---- the supplier ----------------------------------------------------------------------

void frmSkladPrijem::txtIcoOdb_GotFocus() { bIcoChanged = false; }

void frmSkladPrijem::txtIcoOdb_Change()
{
    bIcoChanged = true;
    bChanged = true;
}

void frmSkladPrijem::txtIcoOdb_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == vbKeyPageDown)
        cmdIco_Click();
}

void frmSkladPrijem::txtIcoOdb_LostFocus()
{
    if (bIcoChanged)
        LookUpSupplier();
}

bool frmSkladPrijem::findSupplier(const QString &ico)
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("SELECT ICO, Nazev FROM F_Organ WHERE ICO = ") + modMain::ToSqlLiteral(Variant(ico)),
                                                platform::db::dbOpenSnapshot);
    if (rs->EOF())
        return false;
    txtIcoOdb.setText(textOf(rs->Fields(0).Value()));
    txtNazev.setText(textOf(rs->Fields(1).Value()));
    return true;
}

void frmSkladPrijem::LookUpSupplier()
{
    try {
        if (findSupplier(txtIcoOdb.Text())) {
            bIcoChanged = false;
            flg.SetFocus();
            return;
        }
        if (!frmOrganizaceAkt::OfferNewOrganisation(txtIcoOdb.Text().trimmed(), Caption())) {
            txtNazev.setText(QString());
            bIcoChanged = false;
            return;
        }
        bIcoChanged = false;
        if (findSupplier(txtIcoOdb.Text()))
            flg.SetFocus();
    } catch (const platform::VbError &e) {
        say(e.description(), platform::vbExclamation);
    }
}

void frmSkladPrijem::cmdIco_Click()
{
    if (const auto key = modLookup::PickOrganisationAtMouse(PickerFilter::Suppliers)) {
        try {
            findSupplier(*key);
        } catch (const platform::VbError &e) {
            say(e.description(), platform::vbExclamation);
        }
        bIcoChanged = false;
    }
    flg.SetFocus();
}

// ---- saving ------------------------------------------------------------------------------

void frmSkladPrijem::SaveDocument()
{
    bSaved = false;
    if (!linesComplete("Jeden nebo více řádků mají nulovou cenu nebo množství. Nelze pokračovat",
                       [](const LineNumbers &n) { return n.quantity * n.price == 0; }))
        return;
    RecalcTotals();
    const bool ok = Funkce() == StockEditMode::New ? PostReceipt() : CorrectReceipt();
    if (!ok)
        return;
    printDocument();
    bChanged = false;
    bSaved = true;
}

bool frmSkladPrijem::PostReceipt()
{
    modStockLedger::StockHead head;
    if (!headFromBoxes(head, txtIcoOdb.Text(), txtFaktura.Text()))
        return false;
    std::vector<modStockLedger::StockLine> lines;
    for (int r = 1; r < flg.Rows(); ++r) {
        if (!isVisibleLine(r))
            continue;
        const LineNumbers &n = numbers(r);
        lines.push_back(modStockLedger::StockLine{flg.TextMatrix(r, colCode), n.quantity, Currency::fromDouble(n.price).toDouble(),
                                                  std::nullopt, flg.TextMatrix(r, colUnit)});
    }
    const modStockLedger::PostResult r = post([&] { return modStockLedger::postReceipt(head, lines); });
    if (!r.ok())
        return false;
    nInter = r.inter;
    lblDoklad.setCaption(QString::number(r.doklad));
    return true;
}

bool frmSkladPrijem::CorrectReceipt()
{
    modStockLedger::StockHead head;
    if (!headFromBoxes(head, txtIcoOdb.Text(), txtFaktura.Text()) || !dateAfterClose(head.date))
        return false;
    const std::vector<modStockLedger::CorrectionRow> rows = correctionRows();
    return post([&] { return modStockLedger::correctReceipt(nInter, head, rows); }).ok();
}
