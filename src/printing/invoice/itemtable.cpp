#include "invoicehelpers.h"
#include "invoicerender.h"
#include "itemrows.h"
#include "vataccumulation.h"

#include "common/modMain_state.h"
#include "platform/core/vbformat.h"
#include "printing/frmTisk.h"

#include <algorithm>

using platform::Variant;
using platform::db::Recordset;

namespace invoiceprint {

namespace {

constexpr float kRowStep = 3.7f;

// The rows of one call of the item table.
class ItemTable : public ItemRows {
public:
    ItemTable(frmTisk &f, Recordset &head, Recordset &items, Recordset &rateRow, VatRecap &recap, double &amountDue,
              bool discount)
        : ItemRows(f, items, textOf(head["TypFa"])), rateRow(rateRow), recap(recap),
          amountDue(amountDue), discount(discount), headField(head)
    {
    }

protected:
    void printFigures() override { printRowFigures(); }
    void accumulate(bool textRow) override;
    bool printsCode() const override
    {
        return docType == QLatin1String("K") && f.nDocumentKind != printPaymentTaxDocument;
    }
    void afterRow() override { ruleUnderRow(); }

private:
    bool goods() const { return docType == QLatin1String("K") || docType == QLatin1String("Z"); }
    bool services() const { return docType == QLatin1String("S"); }
    double rate();
    double conv(double x) { return modMain::RoundNumber(x / rate(), 2, 0); }
    QString percent(const Variant &v) { return platform::vbFormat(v, QStringLiteral("0")) + QLatin1Char('%'); }
    QString vatColumn();

    void printRowFigures();
    void goodsWithVat(float s);
    void servicesWithVat(float s);
    void goodsReverseCharge();
    void goodsWithoutVat();
    void servicesReverseCharge();
    void servicesWithoutVat();
    void paymentDocument();
    void deliveryNote();
    void pricedDeliveryNote(float s);
    void deliveryNoteByHand();
    void ruleUnderRow();

    Recordset &rateRow;
    VatRecap &recap;
    double &amountDue;
    bool discount;
    NamedFields headField;  // the head's row stays while the lines are printed
    double rate_ = 0;
    const QString qtyMask = modMain::gQuantityFormat, priceMask = modMain::gPriceFormat,
                  money = QStringLiteral("#0.00");
};

double ItemTable::rate()
{
    if (rate_ == 0)
        rate_ = unitRate(rateRow);
    return rate_;
}

QString ItemTable::vatColumn()
{
    if (isTrue(headField("Prepocet")))
        return percent(field("ProcDane"));
    const Variant vat = field("KcDan");
    return f.FormatAmount(vat, vat.toDouble() >= 10000 ? QStringLiteral("#0") : money, true);
}

void ItemTable::ruleUnderRow()
{
    if (f.nDocumentKind != printDeliveryNoteByHand || f.nNoteResumeLine != 0)
        return;
    const float y = f.nLineY + float(f.oDevice->TextHeight(QString()));
    f.DrawLine(5, y, 195, y, 0, false, false, 2);
}

} // namespace

Variant NamedFields::operator()(const char *name)
{
    for (const auto &[known, ordinal] : known_)
        if (known == name)
            return rs_.Fields(ordinal).Value();
    const int ordinal = rs_.Fields(QString::fromLatin1(name)).ordinal();
    known_.append({name, ordinal});
    return rs_.Fields(ordinal).Value();
}

void ItemRows::figure(const Variant &v, const QString &mask, float x)
{
    f.PrintText(f.FormatAmount(v, mask, true), x, 0, -1, false, 0, false, 0, 1);
}

void ItemRows::plain(const QString &text, float x, bool right)
{
    f.PrintText(text, x, 0, -1, false, 0, false, 0, right ? 1 : 0);
}

// The rest of an item text cut at the bottom of the previous page; a text longer
// than this page too is cut again, so it never runs past the footer.
void ItemRows::printPendingNote()
{
    if (f.nNoteResumeLine <= 0)
        return;
    const int last = int(f.aWrappedLines.size()) - 1;
    int row = f.nNoteResumeLine;
    f.nNoteResumeLine = 0;
    for (; row <= last; ++row) {
        f.PrintText(f.aWrappedLines.at(row), f.nNoteX, kRowStep, -1);
        if (row < last && f.nLineY > f.nPageBottom) {
            f.nNoteResumeLine = qint16(row + 1);
            return;
        }
    }
    afterRow();
}

namespace {

void ItemTable::goodsWithVat(float s)
{
    if (equalsNumber(field("Mnozstvi"), 0) && equalsNumber(field("KcSleva"), 0) && equalsNumber(field("KcDan"), 0))
        return;
    const bool own = f.nSubKind == 1;
    const float o = discount ? 33 : 0;  // the discount columns push quantity and unit left
    f.nNoteRight = (discount ? 80 : 112) - s;
    figure(field("Mnozstvi"), qtyMask, 132 - o - s);
    plain(textOf(field("MJ")), 134 - o - s, false);
    if (discount) {
        figure(own ? field("KcMJ") : Variant(value("KcMJ") / rate()), priceMask, 130 - s);
        plain(textOf(field("ProcSleva")) + QLatin1Char('%'), 140 - s, true);
    }
    figure(own ? field("KcSleva") : Variant(value("KcSleva") / rate()), priceMask, 164 - s);
    figure(own ? value("Kc") : value("Mnozstvi") * conv(value("KcSleva")), money, 186 - s);
    if (s > 0) {
        const double gross = value("Kc") + value("KcDan");
        figure(own ? gross : gross / rate(), money, 195);
    }
    plain(vatColumn(), 195 - s, true);
}

void ItemTable::servicesWithVat(float s)
{
    if (equalsNumber(field("Kc"), 0) && equalsNumber(field("KcDan"), 0))
        return;
    const bool own = f.nSubKind == 1;
    f.nNoteRight = (discount ? 132 : 166) - s;
    if (discount) {
        figure(own ? field("KcMJ") : Variant(value("KcMJ") / rate()), priceMask, 152 - s);
        plain(textOf(field("ProcSleva")) + QLatin1Char('%'), 163 - s, true);
    }
    figure(own ? value("Kc") : conv(value("Kc")), money, 186 - s);
    if (s > 0) {
        const double gross = value("Kc") + value("KcDan");
        figure(own ? gross : gross / rate(), money, 195);
    }
    plain(vatColumn(), 195 - s, true);
}

// Reverse charge keeps the places of the VAT layout at no shift.
void ItemTable::goodsReverseCharge()
{
    if (equalsNumber(field("Mnozstvi"), 0) && equalsNumber(field("KcSleva"), 0))
        return;
    const bool own = f.nSubKind == 1;
    f.nNoteRight = discount ? 80 : 112;
    figure(field("Mnozstvi"), qtyMask, discount ? 99 : 132);
    plain(textOf(field("MJ")), discount ? 101 : 134, false);
    if (discount) {
        figure(own ? field("KcMJ") : Variant(value("KcMJ") / rate()), priceMask, 130);
        plain(textOf(field("ProcSleva")) + QLatin1Char('%'), 140, true);
        figure(own ? field("KcSleva") : Variant(value("KcSleva") / rate()), priceMask, 164);
    } else if (own) {
        figure(field("KcSleva"), priceMask, 164);
    } else {
        figure(conv(value("KcSleva")), money, 164);
    }
    figure(own ? value("Kc") : value("Mnozstvi") * conv(value("KcSleva")), money, 186);
    plain(percent(field("PDP")), 195, true);
}

void ItemTable::goodsWithoutVat()
{
    if (equalsNumber(field("Mnozstvi"), 0) && equalsNumber(field("KcSleva"), 0))
        return;
    const bool own = f.nSubKind == 1;
    f.nNoteRight = discount ? 90 : 125;
    figure(field("Mnozstvi"), qtyMask, discount ? 110 : 145);
    plain(textOf(field("MJ")), discount ? 112 : 147, false);
    if (discount) {
        figure(own ? field("KcMJ") : Variant(value("KcMJ") / rate()), priceMask, 141);
        plain(textOf(field("ProcSleva")) + QLatin1Char('%'), 151, true);
    }
    if (own)
        figure(field("KcSleva"), priceMask, 174);
    else
        figure(conv(value("KcSleva")), money, 174);
    figure(own ? value("Kc") : value("Mnozstvi") * conv(value("KcSleva")), money, 195);
}

void ItemTable::servicesReverseCharge()
{
    if (equalsNumber(field("Kc"), 0))
        return;
    const bool own = f.nSubKind == 1;
    f.nNoteRight = discount ? 132 : 164;
    if (discount) {
        figure(own ? field("KcMJ") : Variant(value("KcMJ") / rate()), priceMask, 152);
        plain(textOf(field("ProcSleva")) + QLatin1Char('%'), 163, true);
    }
    figure(own ? value("Kc") : conv(value("Kc")), money, 186);
    plain(percent(field("PDP")), 195, true);
}

void ItemTable::servicesWithoutVat()
{
    f.nNoteRight = discount ? 142 : 175;
    const Variant kc = field("Kc");
    if (kc.isNull() || kc.isEmpty() || kc.toDouble() == 0)
        return;
    const bool own = f.nSubKind == 1;
    if (discount) {
        figure(own ? field("KcMJ") : Variant(value("KcMJ") / rate()), priceMask, 162);
        plain(textOf(field("ProcSleva")) + QLatin1Char('%'), 172, true);
    }
    figure(own ? value("Kc") : conv(value("Kc")), money, 195);
}

void ItemTable::paymentDocument()
{
    if (equalsNumber(field("Kc"), 0))
        return;
    if (!isTrue(headField("Dph"))) {
        f.nNoteRight = 175;
        figure(field("Kc"), money, 195);
        return;
    }
    f.nNoteRight = 105;
    figure(field("Kc"), money, 125);
    plain(percent(field("ProcDane")), 145, true);
    figure(field("KcDan"), money, 165);
    figure(value("Kc") + value("KcDan"), money, 195);
}

void ItemTable::deliveryNote()
{
    const bool figures = (goods() && (greaterThan(field("Mnozstvi"), 0) || greaterThan(field("KcSleva"), 0))) ||
                         (services() && greaterThan(field("KcSleva"), 0));
    if (!figures)
        return;
    if (services()) {
        f.nNoteRight = 175;
        figure(field("Mnozstvi"), qtyMask, 195);
        return;
    }
    // The unit stands under the start of its right-aligned head.
    printing::DeviceFont &font = f.oDevice->font();
    font.Size = 9;
    font.Bold = false;
    const float u = f.RightAlignedX(printText("Měrná jednotka"), 195);
    font.Size = 8;
    f.nNoteRight = 165;
    figure(field("Mnozstvi"), qtyMask, u - 2);
    plain(textOf(field("MJ")), u, false);
}

void ItemTable::pricedDeliveryNote(float s)
{
    const bool figures = (goods() && (greaterThan(field("Mnozstvi"), 0) || greaterThan(field("KcSleva"), 0))) ||
                         (services() && greaterThan(field("KcSleva"), 0));
    if (!figures)
        return;
    const bool vat = isTrue(headField("Dph"));
    const double gross = value("Kc") + value("KcDan");
    const double lineTotal = value("Mnozstvi") * value("KcSleva");
    if (services()) {
        if (!discount) {
            f.nNoteRight = 155 - s;
            figure(field("Mnozstvi"), qtyMask, 175 - s);
            if (vat) {
                figure(field("KcSleva"), money, 195 - s);
                if (s > 0)
                    figure(gross, money, 195);
            } else {
                figure(field("KcSleva"), money, 195);
            }
            return;
        }
        f.nNoteRight = 135 - s;
        figure(field("Mnozstvi"), qtyMask, 155 - s);
        figure(field("KcSleva"), money, 175 - s);
        if (vat) {
            figure(lineTotal, money, 195 - s);
            if (s > 0)
                figure(gross, money, 195);
        } else {
            figure(lineTotal, money, 195);
        }
        return;
    }
    f.nNoteRight = 123 - s;
    figure(field("Mnozstvi"), qtyMask, 143 - s);
    plain(textOf(field("MJ")), 145 - s, false);
    figure(field("KcSleva"), money, 175 - s);
    // Without discount the columns follow the VAT; with it the shift alone.
    const bool grossColumn = discount ? s > 0 : vat && s > 0;
    const bool shifted = discount ? s > 0 : vat;
    figure(lineTotal, money, shifted ? 195 - s : 195);
    if (grossColumn)
        figure(gross, money, 195);
}

void ItemTable::deliveryNoteByHand()
{
    if (!(goods() && (greaterThan(field("Mnozstvi"), 0) || greaterThan(field("KcSleva"), 0))))
        return;
    f.nNoteRight = 120;
    plain(textOf(field("MJ")), 145, false);
    figure(field("KcSleva"), money, 175);
}

void ItemTable::printRowFigures()
{
    const bool vat = isTrue(headField("Dph")), reverse = isTrue(headField("PDP"));
    // Prices entered with VAT make room for the gross column; nothing moves on a
    // document without VAT, since it has no gross column.
    const float s = isTrue(headField("CenaDPH")) ? 22 : 0;
    switch (f.nDocumentKind) {
    case printInvoice: case printOfferSheet: case printInvoices:
        if (goods() && vat)
            goodsWithVat(s);
        else if (services() && vat)
            servicesWithVat(s);
        else if (goods() && reverse)
            goodsReverseCharge();
        else if (goods())
            goodsWithoutVat();
        else if (services() && reverse)
            servicesReverseCharge();
        else if (services())
            servicesWithoutVat();
        break;
    case printPaymentTaxDocument: paymentDocument(); break;
    case printDeliveryNote: case printStockDeliveryNote: deliveryNote(); break;
    case printDeliveryNoteWithPrices: pricedDeliveryNote(s); break;
    case printDeliveryNoteByHand: deliveryNoteByHand(); break;
    default: break;
    }
}

void ItemTable::accumulate(bool textRow)
{
    const quint8 kind = f.nDocumentKind;
    const bool invoiceKind = kind == printInvoice || kind == printOfferSheet || kind == printInvoices;
    if (!invoiceKind && !(kind == printPaymentTaxDocument && !textRow))
        return;
    VatAccumulator::Document d;
    d.vat = isTrue(headField("Dph"));
    // The payment document keys its lines by their VAT rate alone.
    d.reverseCharge = invoiceKind && isTrue(headField("PDP"));
    d.currenciesDiffer = f.cCurrency != f.cHomeCurrency;
    d.ownCurrency = f.nSubKind == 1;
    d.headRate = headField("Kurz").toDouble();
    if (!d.ownCurrency)
        d.unitRate = rate();
    VatAccumulator(recap, amountDue, d).addLine(field("Kc"), field("KcDan"), field("ProcDane"), field("PDP"));
}

} // namespace

void ItemRows::printItemText()
{
    f.aWrappedLines = QStringList{QString()};
    QString note = textOf(field("Pozn"));
    if (note.trimmed().isEmpty())
        return;
    if (docType == QLatin1String("K") && !trimmedText(field("Ident")).isEmpty()) {
        f.WrapText(note, f.nNoteRight - (codeWidth + 7), f.aWrappedLines);
        f.nNoteX = codeWidth + 5;
    } else {
        f.WrapText(note, f.nNoteRight - 7, f.aWrappedLines);
        f.nNoteX = 5;
    }
    const int last = int(f.aWrappedLines.size()) - 1;
    for (int row = 1; row <= last; ++row) {
        f.PrintText(f.aWrappedLines.at(row), f.nNoteX, row == 1 ? 0 : kRowStep, -1);
        if (row < last && f.nLineY > f.nPageBottom) {
            f.nNoteResumeLine = qint16(row + 1);
            return;
        }
    }
}

quint8 ItemRows::run()
{
    printing::DeviceFont &font = f.oDevice->font();
    font.Size = 8;
    // Measured in the regular face, so the column is the same on every page.
    font.Bold = false;
    {
        auto codes = modMain::gDatabase->OpenRecordset(QStringLiteral("select ident from Tmp_RB") + modMain::gStation +
                                                       QStringLiteral(" where inter=") +
                                                       sqlLiteral(Variant(qint32(f.nDocInter))), platform::db::dbOpenSnapshot);
        double widest = 0;
        for (; !codes->EOF(); codes->MoveNext())
            widest = std::max(widest, f.oDevice->TextWidth(textOf((*codes)[0])));
        codeWidth = float(widest + 2);
    }
    f.nLineY += 1.5f;
    printPendingNote();
    if (f.nNoteResumeLine > 0)
        return 0;

    auto skipNotes = [&] {
        while (!items.EOF() && textOf(field("Typ")) == QLatin1String("P"))
            items.MoveNext();
        return items.EOF();
    };
    for (;;) {
        if (skipNotes())
            return 0;
        font.Size = 8;
        const QString typ = textOf(field("Typ"));
        if (typ == QLatin1String("T") && f.bTextContinues) {
            QString empty;
            f.PrintTextBlock(empty, true, false);
            if (f.bTextContinues)
                return 1;
            items.MoveNext();
            continue;
        }
        f.nNoteRight = 195;
        if (typ == QLatin1String("T")) {
            QString text = textOf(field("Pozn"));
            f.PrintTextBlock(text, false, false);
            if (f.bTextContinues)
                return 1;
        } else {
            f.PrintText(printsCode() ? field("Ident") : Variant(QString()), 5, kRowStep, -1);
        }
        printFigures();
        accumulate(typ == QLatin1String("T"));
        if (typ.trimmed().isEmpty())
            printItemText();
        afterRow();
        items.MoveNext();
        if (f.nLineY > f.nPageBottom)
            return 0;
    }
}

double unitRate(Recordset &rateRow)
{
    const double count = rateRow["Mnozstvi"].toDouble();
    QString text = modMain::DisplayNumberText(rateRow["Kurz"].toDouble() / count);
    return modMain::ParseDecimal(text);
}

} // namespace invoiceprint

quint8 frmTisk::PrintInvoiceItems(Recordset &oHead, Recordset &oItems, Recordset &, Recordset &oRateRow,
                                  invoiceprint::VatRecap &aVatRecap, double &nAmountDue, bool &)
{
    return invoiceprint::ItemTable(*this, oHead, oItems, oRateRow, aVatRecap, nAmountDue, false).run();
}

quint8 frmTisk::PrintInvoiceItemsWithDiscount(Recordset &oHead, Recordset &oItems, Recordset &, Recordset &oRateRow,
                                              invoiceprint::VatRecap &aVatRecap, double &nAmountDue, bool &)
{
    return invoiceprint::ItemTable(*this, oHead, oItems, oRateRow, aVatRecap, nAmountDue, true).run();
}
