// The invoice's rules for the item grid: its VAT and price-list checks, the price
// patterns and pickers of its direction, and the window's flags the grid works with.

#include "frmFakturyAktVyf.h"

#include "rules/modVat.h"
#include "lookup/frmPopis.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "lookup/frmZobrazCis.h"

#include "platform/core/services.h"

#include <QCursor>
#include <QPointer>
#include <algorithm>

using namespace platform::forms;
using platform::Variant;
using namespace invoiceRecord;
using namespace invoiceCalc;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }

} // namespace

itemGrid::Rules frmFakturyAktVyf::gridRules()
{
    itemGrid::Rules r = frameGridRules();
    r.settings = [this] { return lineSettings(); };
    r.priceListDocument = [this] { return typeKind(txtTypFa.Text()) == TypeKind::PriceList; };
    r.services = [this] { return typeKind(txtTypFa.Text()) == TypeKind::Services; };
    r.vatRefusal = [this]() -> std::optional<QString> {
        const quint8 mode = Funkce();
        if ((mode == Mode::New || mode == Mode::Update || mode == Mode::TemplateUpdate) && !modMain::gVatPayer)
            return tx("DPH nelze zapsat pokud je nastaveno 'Neplátce DPH'");
        return std::nullopt;
    };
    r.vatDate = [this] { return txtDVystaveni.Text(); };
    r.typedPriceFormat = [this] {
        return txtTypFa.Text() == tx(kTypeServices) ? QStringLiteral("0.00") : cPriceFormat;
    };
    r.pickedPriceFormat = [this] { return cPriceFormat; };
    r.buttonPicker = [this] {
        return int(Smer() == QLatin1String("V") ? PickerKind::InvoiceItemSalePrices : PickerKind::InvoiceItemPurchasePrice);
    };
    r.pickTakesSalePrice = [this] { return Smer() == QLatin1String("V"); };
    r.beep = [] {
        if (beepHook())
            beepHook()();
        else
            modMain::SoundBeep(400, 150);
    };
    return r;
}
