#include "orderrender.h"

#include "printing/frmTisk.h"
#include "printing/invoice/invoicehelpers.h"
#include "printing/invoice/itemrows.h"

#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/core/vbformat.h"

using platform::Currency;
using platform::Variant;
using platform::db::Recordset;
using namespace invoiceprint;

namespace orderprint {

bool orderColumnSet(Recordset &head, OrderColumnSet &set)
{
    const QString typ = textOf(head["TypObj"]);
    const bool goods = typ == QLatin1String("K") || typ == QLatin1String("Z"), services = typ == QLatin1String("S");
    const bool vat = isTrue(head["Dph"]) || isTrue(head["PDP"]);
    const bool discount = !equalsNumber(head["Sleva"], 0);
    using S = OrderColumnSet;
    if (goods)
        set = vat ? (discount ? S::GoodsVatDiscount : S::GoodsVat) : (discount ? S::GoodsDiscount : S::Goods);
    else if (services)
        set = vat ? (discount ? S::ServicesVatDiscount : S::ServicesVat)
                  : (discount ? S::ServicesDiscount : S::Services);
    else
        return false;
    return true;
}

std::vector<ColumnHead> orderColumnHeads(OrderColumnSet set)
{
    std::vector<ColumnHead> h;
    auto add = [&](const char *text, float x, bool right = true) { h.push_back({QString::fromUtf8(text), x, right, false}); };
    // A two-line head: its first line 3 mm above the head row.
    auto two = [&](const char *upper, const char *lower, float x) {
        h.push_back({QString::fromUtf8(upper), x, true, true});
        h.push_back({QString::fromUtf8(lower), x, true, false});
    };
    add("Označení dodávky", 5, false);
    switch (set) {
    case OrderColumnSet::GoodsVat:
        add("Množství", 132);
        add("MJ", 134, false);
        two("Cena za MJ", "bez DPH", 164);
        two("Cena celkem", "bez DPH", 186);
        add("DPH", 195);
        break;
    case OrderColumnSet::GoodsVatDiscount:
        add("Množství", 99);
        add("MJ", 101, false);
        two("Cena za MJ", "bez DPH", 128);
        add("Sleva", 140);
        two("Cena po slevě", "za MJ bez DPH", 164);
        two("Cena celkem", "bez DPH", 186);
        add("DPH", 195);
        break;
    case OrderColumnSet::ServicesVat:
        two("Cena celkem", "bez DPH", 186);
        add("DPH", 195);
        break;
    case OrderColumnSet::ServicesVatDiscount:
        two("Cena", "bez DPH", 150);
        add("Sleva", 163);
        two("Cena po slevě", "bez DPH", 186);
        add("DPH", 195);
        break;
    case OrderColumnSet::Goods:
        add("Množství", 145);
        add("MJ", 147, false);
        add("Cena za MJ", 174);
        add("Cena celkem", 195);
        break;
    case OrderColumnSet::GoodsDiscount:
        add("Množství", 110);
        add("MJ", 112, false);
        add("Cena za MJ", 139);
        add("Sleva", 151);
        add("Cena po slevě", 174);
        add("Cena celkem", 195);
        break;
    case OrderColumnSet::Services:
        add("Cena celkem", 195);
        break;
    case OrderColumnSet::ServicesDiscount:
        add("Cena", 160);
        add("Sleva", 172);
        add("Cena po slevě", 195);
        break;
    }
    return h;
}

namespace {

Currency amountOf(const Variant &v)
{
    return v.isNull() || v.isEmpty() ? Currency() : v.ccur();
}

// The rows of an order: the figures of its column set, no conversion, three sums.
class OrderRows : public ItemRows {
public:
    OrderRows(OrderRender &r, OrderColumnSet set)
        : ItemRows(r.f, *r.oItems, textOf((*r.oHead)["TypObj"])), r(r), set(set), vat(isTrue((*r.oHead)["Dph"]))
    {
    }

protected:
    bool printsCode() const override { return docType == QLatin1String("K"); }
    void accumulate(bool) override
    {
        const Currency kc = amountOf(field("Kc")), dan = amountOf(field("KcDan"));
        r.nTotalBase += kc;
        r.nTotalVat += dan;
        r.nTotalWithVat += kc + dan;
    }
    void printFigures() override;

private:
    QString wholePercent(const Variant &v) { return platform::vbFormat(v, QStringLiteral("0")) + QLatin1Char('%'); }
    QString asStored(const Variant &v) { return textOf(v) + QLatin1Char('%'); }
    // The rate column: the VAT rate with VAT, the reverse-charge rate without.
    QString rate() { return wholePercent(vat ? field("ProcDane") : field("PDP")); }
    // A Null figure is never 0, so its row prints.
    bool zero(const char *name) { return equalsNumber(field(name), 0); }
    bool goodsEmpty() { return zero("Mnozstvi") && zero("KcSleva") && (!vat || zero("KcDan")); }
    bool servicesEmpty() { return zero("Kc") && (!vat || zero("KcDan")); }

    OrderRender &r;
    OrderColumnSet set;
    bool vat;
    const QString qty = modMain::gQuantityFormat, price = modMain::gPriceFormat, money = QStringLiteral("#0.00");
};

void OrderRows::printFigures()
{
    switch (set) {
    case OrderColumnSet::GoodsVat:
        if (goodsEmpty())
            return;
        f.nNoteRight = 112;
        figure(field("Mnozstvi"), qty, 132);
        plain(textOf(field("MJ")), 134, false);
        figure(field("KcSleva"), price, 164);
        figure(field("Kc"), money, 186);
        plain(rate(), 195, true);
        break;
    case OrderColumnSet::GoodsVatDiscount:
        if (goodsEmpty())
            return;
        f.nNoteRight = 80;
        figure(field("Mnozstvi"), qty, 99);
        plain(textOf(field("MJ")), 101, false);
        figure(field("KcMJ"), price, 128);
        plain(asStored(field("ProcSleva")), 140, true);
        figure(field("KcSleva"), price, 164);
        figure(field("Kc"), money, 186);
        plain(rate(), 195, true);
        break;
    case OrderColumnSet::ServicesVat:
        if (servicesEmpty())
            return;
        f.nNoteRight = vat ? 166 : 164;
        figure(field("Kc"), money, 186);
        plain(rate(), 195, true);
        break;
    case OrderColumnSet::ServicesVatDiscount:
        if (servicesEmpty())
            return;
        f.nNoteRight = 132;
        figure(field("KcMJ"), price, 150);
        plain(asStored(field("ProcSleva")), 163, true);
        figure(field("Kc"), money, 186);
        plain(rate(), 195, true);
        break;
    case OrderColumnSet::Goods:
        if (goodsEmpty())
            return;
        f.nNoteRight = 125;
        figure(field("Mnozstvi"), qty, 145);
        plain(textOf(field("MJ")), 147, false);
        figure(field("KcSleva"), price, 174);
        figure(field("Kc"), money, 195);
        break;
    case OrderColumnSet::GoodsDiscount:
        if (goodsEmpty())
            return;
        f.nNoteRight = 90;
        figure(field("Mnozstvi"), qty, 110);
        plain(textOf(field("MJ")), 112, false);
        figure(field("KcMJ"), price, 139);
        plain(asStored(field("ProcSleva")), 151, true);
        figure(field("KcSleva"), price, 174);
        figure(field("Kc"), money, 195);
        break;
    case OrderColumnSet::Services:
    case OrderColumnSet::ServicesDiscount: {
        const bool discount = set == OrderColumnSet::ServicesDiscount;
        f.nNoteRight = 175;
        if (zero("Kc"))
            return;
        f.nNoteRight = discount ? 142 : 175;
        if (discount) {
            figure(field("KcMJ"), price, 160);
            plain(asStored(field("ProcSleva")), 172, true);
        }
        figure(field("Kc"), money, 195);
        break;
    }
    }
}

} // namespace

bool printOrderItems(OrderRender &r, bool &pageBroke)
{
    frmTisk &f = r.f;
    pageBroke = false;
    // The set is chosen where the heads print; the rest of a cut note needs none.
    OrderColumnSet set = OrderColumnSet::Services;
    if (!r.oItems->EOF()) {
        if (!orderColumnSet(*r.oHead, set)) {
            platform::messages().msgBox(messageText("Typ objednávky není definován. Kontaktujte výrobce programu."),
                                        platform::vbCritical, f.Caption());
            return false;
        }
        f.nLineY += 4;
        printing::DeviceFont &font = f.oDevice->font();
        font.Size = 9;
        font.Bold = false;
        font.Italic = false;
        printColumnHeads(f, orderColumnHeads(set));
    }
    pageBroke = OrderRows(r, set).run() == 1;
    return true;
}

} // namespace orderprint
