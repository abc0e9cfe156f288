// The till receipt of an issued invoice (the simplified tax document): a column
// 65 mm wide with the letterhead, the lines with prices including VAT, the total
// paid with the cash rounding, the VAT per rate, the invoice number as Code 128 and
// the thanks. A receipt longer than its page goes on over further pages.

#include "documentframe.h"

#include "printing/frmTisk.h"
#include "printing/invoice/invoicerender.h"
#include "printing/modBarcode.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/currency.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

#include <algorithm>
#include <cmath>
#include <vector>

using platform::Variant;
using namespace documents;

namespace {

struct RateSlot {
    double rate;
    platform::Currency vat;
    bool added = false;
};

// The rates of the invoice's saved lines and of the code list's set valid in the
// year of issue (today's year when there is none), ascending.
std::vector<RateSlot> buildRateList(platform::db::Recordset &head, const QString &key)
{
    using namespace platform::db;
    const Variant issued = head[QStringLiteral("DVystav")];
    int year = 0;
    if (!issued.isNull() && !issued.isEmpty() && issued.toDate().isValid())
        year = issued.toDate().year();
    if (year < 1950)
        year = platform::appClock().today().year();
    auto latest = modMain::gDatabase->OpenRecordset(
        QStringLiteral("Select max(val(ext2)) as mr from s_cisb where ciselnik='dan' and val(ext2)<=") +
            modMain::ToSqlLiteral(year),
        dbOpenSnapshot);
    const double vatYear = latest->EOF() ? 0 : numberOf((*latest)[QStringLiteral("mr")]);
    auto rates = modMain::gDatabase->OpenRecordset(
        QStringLiteral("select distinct procdane as hodnota from f_vyfb where inter=") + key +
            QStringLiteral(" union Select val(hodnota)+0 From S_CisB where ciselnik='dan' and val(ext2)=") +
            modMain::ToSqlLiteral(vatYear) + QStringLiteral(" order by hodnota"),
        dbOpenSnapshot);
    std::vector<RateSlot> rateList;
    for (; !rates->EOF(); rates->MoveNext()) {
        const Variant v = (*rates)[0];
        if (!v.isNull() && !v.isEmpty())
            rateList.push_back({v.toDouble(), {}});
    }
    if (rateList.empty())
        rateList.push_back({0, {}});
    return rateList;
}

void addToRate(std::vector<RateSlot> &rateList, double rate, platform::Currency vat)
{
    for (RateSlot &s : rateList)
        if (s.rate == rate) {
            s.vat += vat;
            s.added = true;
            return;
        }
    if (rateList.size() == 1 && rateList[0].rate == 0 && !rateList[0].added) {
        rateList[0] = {rate, vat, true};
        return;
    }
    rateList.push_back({rate, vat, true});
}

QString rateText(double rate)
{
    return modMain::DisplayNumberText(rate, true);
}

class TillReceipt {
public:
    TillReceipt(frmTisk &f, platform::db::Recordset &head) : f_(f), head_(head)
    {
        typ_ = textOf(head[QStringLiteral("TypFa")]);
        vat_ = flagOf(head[QStringLiteral("Dph")]);
        const Variant discount = head[QStringLiteral("Sleva")];
        discount_ = discount.isNull() || discount.isEmpty() || discount.toDouble() != 0;
    }

    float lastRule() const { return lastRule_; }

    bool knownType() const
    {
        return typ_ == QLatin1String("K") || typ_ == QLatin1String("Z") || typ_ == QLatin1String("S");
    }

    void printHeader(platform::db::Recordset &firm)
    {
        printing::DeviceFont &font = f_.oDevice->font();
        const bool logo = !f_.oLogo.isNull();
        const float logoHeight = logo ? f_.nLogoHeight : 0;
        if (logo) {
            const float x = f_.nLogoWidth > 65 ? 5 : 5 + (65 - f_.nLogoWidth) / 2;
            f_.DrawPicture(f_.oLogo, x, 10, std::min(65.0f, f_.nLogoWidth), f_.nLogoHeight, f_.cLogoFile);
        }
        font.Name = QStringLiteral("Arial CE");
        font.Size = 9;
        font.Bold = false;
        const QString name = textOf(head_[QStringLiteral("mNazev")]).trimmed();
        shrinkToFit(name, 65);
        f_.PrintText(name, 5, 0, 20 + logoHeight);
        font.Size = 9;
        f_.PrintText(head_[QStringLiteral("mUlice")], 5, 4, -1);
        f_.PrintText(textOf(head_[QStringLiteral("mMesto")]) + QLatin1Char(' ') + textOf(head_[QStringLiteral("mPSC")]),
                     5, 4, -1);
        f_.PrintText(printedText("IČ:"), 5, 4, -1);
        f_.PrintText(head_[QStringLiteral("mICO")], 13, 0, f_.nLineY, false, 22);
        f_.PrintText(printedText("DIČ:"), 37.5f, 0, f_.nLineY);
        f_.PrintText(head_[QStringLiteral("mDIC")], 47.5f, 0, f_.nLineY, false, 22);
        // A number cut is a wrong one: without a fax the phone runs on to the column's
        // edge, beside one it gets smaller type until it ends before "Fax:".
        f_.PrintText(printedText("Tel:"), 5, 4, -1);
        const QString phone = textOf(firm[QStringLiteral("Telefon")]).trimmed();
        const QString fax = textOf(firm[QStringLiteral("Fax")]).trimmed();
        shrinkToFit(phone, fax.isEmpty() ? 57 : 22);
        f_.PrintText(phone, 13, 0, f_.nLineY);
        font.Size = 9;
        if (!fax.isEmpty()) {
            f_.PrintText(printedText("Fax:"), 37.5f, 0, f_.nLineY);
            shrinkToFit(fax, 22);
            f_.PrintText(fax, 47.5f, 0, f_.nLineY);
            font.Size = 9;
        }
        float rule = f_.nLineY + 5;
        f_.DrawLine(5, rule, 70, rule, 2);
        const QString number = textOf(head_[QStringLiteral("Faktura")]).trimmed();
        if (!number.isEmpty()) {
            f_.PrintText(printedText("DAŇOVÝ DOKLAD č."), 5, 0, rule + 1);
            f_.PrintText(head_[QStringLiteral("Faktura")], 37.5f, 0, f_.nLineY);
        } else {
            f_.PrintText(printedText("DAŇOVÝ DOKLAD"), 5, 0, rule + 1);
        }
        f_.PrintText(printedText("Datum vystavení:"), 5, -1, -1);
        f_.PrintText(shortDateText(head_[QStringLiteral("DVystav")]), 37.5f, 0, f_.nLineY);
        f_.PrintText(printedText("Datum zd.plnění:"), 5, -1, -1);
        f_.PrintText(shortDateText(head_[QStringLiteral("DDan")]), 37.5f, 0, f_.nLineY);
        rule = f_.nLineY + 5;
        f_.DrawLine(5, rule, 70, rule, 2);
        f_.cDocFileName = QStringLiteral("PAR") + number;
        font.Size = 8;
        lastRule_ = rule;
    }

    // The type goes down a point at a time until the text is at most the width.
    void shrinkToFit(const QString &text, double width)
    {
        printing::DeviceFont &font = f_.oDevice->font();
        while (font.Size > 1 && f_.oDevice->TextWidth(text) > width)
            font.Size -= 1;
    }

    // The two heading lines of the item columns from y, the rule and the step.
    void printHeadings(float y)
    {
        const bool goods = typ_ != QLatin1String("S");
        auto right = [&](const char *text, float x) {
            f_.PrintText(printedText(text), x, 0, f_.nLineY, false, 0, false, 0, 1);
        };
        f_.PrintText(vat_ ? printedText("DPH") : goods ? QString() : printedText("Popis"), 5, 0, y);
        if (goods) {
            right("Cena/mj", discount_ ? 28 : 46);
            right("Množ", discount_ ? 46 : 58);
            right("Celkem", discount_ ? 58 : 70);
        } else {
            right("Celkem", discount_ ? 58 : 70);
        }
        if (discount_)
            right("Po slevě", 70);
        if (typ_ == QLatin1String("K")) {
            f_.PrintText(printedText("Zboží"), 5, -1, -1);
            f_.PrintText(printedText("Popis"), 30, 0, f_.nLineY);
        } else if (typ_ == QLatin1String("Z") || vat_) {
            f_.PrintText(printedText("Popis"), 5, -1, -1);
        }
        ruleAndStep();
    }

    // Every line of the working table, in its order; a line that would pass the
    // page's bottom begins a new page under the headings.
    void printLines(platform::db::Recordset &lines, float bottom, std::vector<RateSlot> &rateList)
    {
        const bool goods = typ_ != QLatin1String("S");
        for (; !lines.EOF(); lines.MoveNext()) {
            platform::db::Recordset &l = lines;
            if (!textOf(l[QStringLiteral("Typ")]).trimmed().isEmpty())
                continue;
            const double quantity = numberOf(l[QStringLiteral("Mnozstvi")]);
            const platform::Currency tax = platform::Currency::fromDouble(numberOf(l[QStringLiteral("KcDan")]));
            const bool zero = quantity == 0 && numberOf(l[QStringLiteral("KcSleva")]) == 0 && tax.toDouble() == 0;
            const bool descriptionOnAmountLine = typ_ == QLatin1String("S") && !vat_;
            const int textLines = zero || descriptionOnAmountLine ? 1 : 2;
            if (f_.nLineY + textLines * lineHeight() > bottom) {
                f_.NextPage();
                f_.oDevice->font().Name = QStringLiteral("Arial CE");
                f_.oDevice->font().Size = 8;
                printHeadings(10);
            }
            if (!zero) {
                const double unitPrice = numberOf(l[QStringLiteral("KcMJDan")]);
                const platform::Currency amount =
                    platform::Currency::fromDouble(numberOf(l[QStringLiteral("Kc")])) + tax;
                auto right = [&](const QString &text, float x) {
                    f_.PrintText(text, x, 0, f_.nLineY, false, 0, false, 0, 1);
                };
                f_.PrintText(vat_ ? rateText(numberOf(l[QStringLiteral("ProcDane")])) + QLatin1Char('%') : QString(), 5,
                             -1, -1);
                const QString price = f_.FormatAmount(Variant(unitPrice), modMain::gPriceFormat, false);
                const QString qty = f_.FormatAmount(Variant(quantity), modMain::gQuantityFormat, false);
                const QString before = f_.FormatAmount(Variant(unitPrice * quantity), QStringLiteral("#0.00"), false);
                if (goods) {
                    right(price, discount_ ? 28 : 46);
                    right(qty, discount_ ? 46 : 58);
                    if (discount_)
                        right(before, 58);
                } else if (discount_) {
                    right(before, 58);
                }
                right(f_.FormatAmount(Variant(amount), QStringLiteral("#0.00"), false), 70);
                paid_ += amount;
                beforeDiscount_ += discount_ ? unitPrice * quantity : amount.toDouble();
            }
            if (typ_ == QLatin1String("K")) {
                f_.PrintText(l[QStringLiteral("Ident")], 5, -1, -1, false, 25);
                f_.PrintText(l[QStringLiteral("Pozn")], 30, 0, f_.nLineY, false, 40);
            } else if (!zero && descriptionOnAmountLine) {
                f_.PrintText(l[QStringLiteral("Pozn")], 5, 0, f_.nLineY, false, 40);
            } else {
                f_.PrintText(l[QStringLiteral("Pozn")], 5, -1, -1, false, 65);
            }
            if (vat_)
                addToRate(rateList, numberOf(l[QStringLiteral("ProcDane")]), tax);
        }
    }

    void printTotals(platform::db::Recordset &currencyRow, const std::vector<RateSlot> &rateList, float bottom)
    {
        ruleAndStep();
        const double paid = paid_.toDouble();
        const QString unit = textOf(currencyRow[QStringLiteral("Popis")]);
        const double difference = modMain::RoundNumber(invoiceprint::roundedAmountDue(paid, unit) - paid, 4, 0);
        const QString currency = f_.cCurrency.trimmed();
        auto row = [&](const char *label, double value, bool bold = false) {
            roomFor(1, bottom);
            f_.PrintText(printedText(label), 5, -1, -1, bold);
            f_.PrintText(f_.FormatAmount(Variant(value), QStringLiteral("#0.00"), false) + QLatin1Char(' ') + currency,
                         70, 0, f_.nLineY, bold, 0, false, 0, 1);
        };
        if (discount_) {
            row("Cena před slevou", beforeDiscount_);
            row("Sleva celkem", paid - beforeDiscount_);
        }
        if (difference != 0) {
            row("Cena celkem", paid);
            row("Haléřové vyrovnání", difference);
        }
        if (discount_)
            ruleAndStep();
        row("Celkem zaplaceno", paid + difference, true);
        if (vat_)
            for (const RateSlot &s : rateList) {
                if (s.vat.toDouble() == 0)
                    continue;
                roomFor(1, bottom);
                f_.PrintText(printedText("Částka DPH") + QLatin1Char(' ') + rateText(s.rate) + QLatin1Char('%'), 5, -1,
                             -1);
                f_.PrintText(f_.FormatAmount(Variant(s.vat), QStringLiteral("#0.00"), false), 70, 0, f_.nLineY, false,
                             0, false, 0, 1);
            }
    }

    void printBarcodeAndThanks(float bottom)
    {
        // The barcode and the thanks stay together below the last row.
        if (f_.nLineY + 25 > bottom)
            newPage(5);
        float x = 5, right = 70, y = f_.nLineY + 10, yBottom = f_.nLineY + 20;
        modBarcode::DrawCode128(*f_.oDevice, x, right, y, yBottom, modBarcode::barcodeAlignCentre,
                                modBarcode::barcodeHorizontal, 6, 0.23f, textOf(head_[QStringLiteral("Faktura")]));
        printing::DeviceFont &font = f_.oDevice->font();
        font.Size = 9;
        font.Bold = false;
        f_.PrintText(printedText("Děkujeme za Váš nákup"), 37.5f, 0, f_.nLineY + 25, false, 0, false, 0, 2);
    }

private:
    float lineHeight() { return float(f_.oDevice->TextHeight(QString())); }

    // The next line starts just below the rule, also where a line is lower than
    // 3.5 mm (the PDF's): it never strikes through that line.
    void ruleAndStep()
    {
        const float y = f_.nLineY + 4;
        f_.DrawLine(5, y, 70, y, 2);
        f_.nLineY = std::max(f_.nLineY + 1, y + 0.5f - lineHeight());
    }

    void newPage(float y)
    {
        const double size = f_.oDevice->font().Size;
        f_.NextPage();
        f_.oDevice->font().Name = QStringLiteral("Arial CE");
        f_.oDevice->font().Size = size;
        f_.nLineY = y;
    }

    // A totals row that would pass the bottom goes to the top of a new page.
    void roomFor(int lines, float bottom)
    {
        if (f_.nLineY + float(lines) * lineHeight() > bottom)
            newPage(5);
    }

    frmTisk &f_;
    platform::db::Recordset &head_;
    QString typ_;
    bool vat_ = false, discount_ = false;
    float lastRule_ = 0;
    platform::Currency paid_;
    double beforeDiscount_ = 0;
};

} // namespace

bool frmTisk::RenderTillReceipt()
{
    using namespace platform;
    using namespace platform::db;
    forms::setMousePointer(forms::vbHourglass);
    PrepareDevice(*this);
    // The page's bottom for the rows: the printer's printable height less 23 mm,
    // 275 mm on the preview and in a PDF.
    float bottom = 275;
    if (nDeviceKind == printing::deviceKindPrinter) {
        auto *p = dynamic_cast<printing::PrinterDevice *>(oDevice);
        bottom = float(std::floor(p ? p->printableHeightMm() : oDevice->ScaleHeight()) - 23);
    }
    nPageBottom = bottom;
    try {
        const QString key = modMain::ToSqlLiteral(nDocInter);
        auto head = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * From F_VyfA where inter=") + key,
                                                      dbOpenSnapshot);
        auto lines = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * From Tmp_RB") + modMain::gStation +
                                                           QStringLiteral(" where inter=") + key +
                                                           QStringLiteral(" Order by radek"),
                                                       dbOpenSnapshot);
        cCurrency = textOf((*head)[QStringLiteral("Mena")]).trimmed();
        if (cCurrency.isEmpty())
            cCurrency = modMain::gHomeCurrency;
        std::vector<RateSlot> rateList = buildRateList(*head, key);
        auto currencyRow = modMain::gDatabase->OpenRecordset(
            QStringLiteral("Select * From S_CisB where ciselnik='mena' and hodnota=") + modMain::ToSqlLiteral(cCurrency),
            dbOpenSnapshot);
        if (currencyRow->EOF()) {
            forms::setMousePointer(forms::vbDefault);
            messages().msgBox(programText("Měna") + QLatin1Char(' ') + cCurrency + QLatin1Char(' ') +
                                  programText("není navedena v číselníku. Nelze pokračovat v tisku"),
                              vbExclamation, programText("Tisk"));
            return false;
        }
        auto firm = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * From F_Majitel") + modMain::gDocLanguage,
                                                      dbOpenSnapshot);
        if (firm->EOF()) {
            forms::setMousePointer(forms::vbDefault);
            messages().msgBox(programText("Nejsou navedeny údaje majitele. Nelze pokračovat v tisku"), vbExclamation,
                              programText("Tisk"));
            return false;
        }
        LoadLogoAndStamp(QStringLiteral("VF"), textOf((*head)[QStringLiteral("FaRada")]));

        TillReceipt receipt(*this, *head);
        receipt.printHeader(*firm);
        if (!lines->EOF()) {
            if (!receipt.knownType()) {
                forms::setMousePointer(forms::vbDefault);
                messages().msgBox(programText("Typ faktury není definován. Kontaktujte výrobce programu."), vbCritical,
                                  Caption());
                return false;
            }
            receipt.printHeadings(receipt.lastRule() + 1);
        }
        receipt.printLines(*lines, bottom, rateList);
        receipt.printTotals(*currencyRow, rateList, bottom);
        receipt.printBarcodeAndThanks(bottom);
    } catch (const VbError &e) {
        ReportFailure(*this, e, "Chyba při tisku paragonu.");
        return false;
    }
    FinishDevice(*this);
    forms::setMousePointer(forms::vbDefault);
    return true;
}
