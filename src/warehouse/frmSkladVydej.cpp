#include "warehouse/frmSkladVydej.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "lookup/PickerKind.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QPointer>

using namespace platform::forms;
using platform::Currency;
using platform::Variant;

frmSkladVydej &frmSkladVydej::instance() { return stationInstance<frmSkladVydej>(); }

frmSkladVydej *frmSkladVydej::existing() { return stationExisting<frmSkladVydej>(); }

void frmSkladVydej::Open(quint8 funkce, qint32 inter) { instance().request(funkce, inter); }

frmSkladVydej::frmSkladVydej() : StockDocumentWindow(QStringLiteral("frmSkladVydej"), QStringLiteral("Label2"))
{
    lblDVystaveni.setCaption(QStringLiteral("Dat.výdeje"));
    lblPoznamka.setCaption(QStringLiteral("Poznámka"));
    Frame2.setCaption(QStringLiteral("Pořadí výdeje"));
}

frmSkladVydej::~frmSkladVydej() = default;

QString frmSkladVydej::modeCaption(quint8 funkce) const
{
    switch (funkce) {
    case StockEditMode::Correct: return QStringLiteral("Aktualizace výdeje ze skladu");
    case StockEditMode::View: return QStringLiteral("Prohlížení výdeje ze skladu");
    default: return QStringLiteral("Navádění výdeje ze skladu");
    }
}

quint8 frmSkladVydej::pickerKind() const { return PickerKind::StockItem; }

void frmSkladVydej::RecalcTotals()
{
    Currency total;
    for (int r = 1; r < flg.Rows(); ++r)
        if (isVisibleLine(r))
            total += numbers(r).value;
    lblCena.setCaption(modMain::FormatNumber(total.toDouble(), modMain::gPriceFormat));
}

void frmSkladVydej::fillFromPriceList(int row, const QString &code)
{
    QString name, unit;
    if (priceListItem(code, &name, &unit, nullptr)) {
        flg.setTextMatrix(row, colName, name);
        flg.setTextMatrix(row, colUnit, unit);
    }
}

void frmSkladVydej::applyPickedItem(int row, const QString &code)
{
    flg.setTextMatrix(row, colCode, code);
    fillFromPriceList(row, code);
}

std::optional<QString> frmSkladVydej::commitCell(int row, int col, const QString &text)
{
    if (col == colQuantity)
        return commitQuantity(row, text);
    if (text.trimmed().isEmpty()) {
        const QString code = pickItem();
        if (!code.isEmpty())
            fillFromPriceList(row, code);
        return code;
    }
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("SELECT Ident FROM M_SkladA WHERE Ident = ") +
                                                    modMain::ToSqlLiteral(Variant(text.trimmed())),
                                                platform::db::dbOpenSnapshot);
    if (rs->EOF()) {
        refuseCommit(tx("Kód zboží neexistuje ve skladu. Naveďte zboží na sklad a akci opakujte."));
        return std::nullopt;
    }
    fillFromPriceList(row, text);
    return text;
}

// The quantity is held against the item's whole stock (in a correction, what the
// stored line took counts as available to it); the value comes from the lots.
std::optional<QString> frmSkladVydej::commitQuantity(int row, const QString &text)
{
    QString typed = text;
    const double q = modMain::ParseDecimal(typed);
    const bool correcting = Funkce() == StockEditMode::Correct;
    const modStockLedger::IssueLineCheck c = modStockLedger::checkIssueLine(
        flg.TextMatrix(row, colCode), q, correcting ? nInter : 0, correcting ? flg.TextMatrix(row, colLine).toInt() : 0);
    std::optional<QString> shown;
    switch (c.status) {
    case modStockLedger::IssueLineCheck::NotPositive: say(tx("Množství musí být vyšší než 0."), platform::vbInformation); break;
    case modStockLedger::IssueLineCheck::NotStocked:
        say(tx("Zboží není navedeno na skladu. Naveďte zboží na sklad a akci opakujte."), platform::vbInformation);
        break;
    case modStockLedger::IssueLineCheck::Short:
        say(tx("Zboží má na skladu zásobu pouze") + QLatin1Char(' ') + modMain::FormatNumber(c.stock, modMain::gQuantityFormat) +
                QStringLiteral(". ") + tx("Naveďte zboží na sklad a akci opakujte."),
            platform::vbInformation);
        break;
    case modStockLedger::IssueLineCheck::Accepted: {
        QString cell = text;
        shown = modMain::FormatNumericText(cell, modMain::gQuantityFormat);
        LineNumbers &n = numbers(row);
        n.quantity = q;
        n.value = c.value;
        flg.setTextMatrix(row, colPrice, modMain::FormatNumber(c.value.toDouble(), modMain::gPriceFormat));
        break;
    }
    }
    // A refused quantity leaves the line as it was, quantity and value.
    if (shown)
        flg.setTextMatrix(row, colQuantity, *shown);
    RecalcTotals();
    return shown;
}

void frmSkladVydej::SaveDocument()
{
    bSaved = false;
    if (!linesComplete("Jeden nebo více řádků mají nulové množství. Nelze pokračovat",
                       [](const LineNumbers &n) { return n.quantity == 0; }))
        return;
    const bool ok = Funkce() == StockEditMode::New ? PostIssue() : CorrectIssue();
    if (!ok)
        return;
    printDocument();
    bChanged = false;
    bSaved = true;
}

bool frmSkladVydej::PostIssue()
{
    modStockLedger::StockHead head;
    if (!headFromBoxes(head, QString(), QString()))
        return false;
    std::vector<modStockLedger::StockLine> lines;
    std::vector<int> rows;
    for (int r = 1; r < flg.Rows(); ++r) {
        if (!isVisibleLine(r))
            continue;
        lines.push_back(modStockLedger::StockLine{flg.TextMatrix(r, colCode), numbers(r).quantity, 0, std::nullopt, flg.TextMatrix(r, colUnit)});
        rows.push_back(r);
    }
    const modStockLedger::PostResult r = post([&] { return modStockLedger::postIssue(head, lines); });
    if (!r.ok())
        return false;
    nInter = r.inter;
    lblDoklad.setCaption(QString::number(r.doklad));
    for (size_t i = 0; i < rows.size() && i < r.lines.size(); ++i) {
        numbers(rows[i]).value = r.lines[i].value;
        flg.setTextMatrix(rows[i], colPrice, modMain::FormatNumber(r.lines[i].value.toDouble(), modMain::gPriceFormat));
    }
    lblCena.setCaption(modMain::FormatNumber(r.total.toDouble(), modMain::gPriceFormat));
    return true;
}

bool frmSkladVydej::CorrectIssue()
{
    modStockLedger::StockHead head;
    if (!headFromBoxes(head, QString(), QString()) || !dateAfterClose(head.date))
        return false;
    const std::vector<modStockLedger::CorrectionRow> rows = correctionRows();
    return post([&] { return modStockLedger::correctIssue(nInter, head, rows); }).ok();
}
