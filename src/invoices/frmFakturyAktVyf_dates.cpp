// The currency, the exchange rate, the dates with the due days, and the VAT rates of
// the issue year in the invoice editor.

#include "frmFakturyAktVyf.h"

#include "rules/modKurzy.h"
#include "rules/modVat.h"
#include "common/frmKalendar.h"
#include "common/modMain.h"
#include "common/modMain_state.h"

#include "platform/core/services.h"

#include <cmath>

using namespace platform::forms;
using platform::Variant;
using namespace invoiceRecord;

namespace {

QDate today() { return platform::appClock().now().date(); }

// The leading number of a text, a comma read as the decimal point; 0 when none.
double leadingNumber(const QString &text)
{
    QString t = text;
    return modMain::ParseDecimal(t);
}

// A date plus days as VB adds them: the fraction of a day moves the date only below zero.
QString plusDays(const QDate &d, double days) { return modMain::FormatDateDMY(d.addDays(qint64(std::floor(days)))); }

const QString kNoRate = QStringLiteral("1,000000");

} // namespace

void frmFakturyAktVyf::bindDateEvents()
{
    FORMS_ON(txtKurz, GotFocus);
    FORMS_ON(txtKurz, Validate);
    FORMS_ON(txtDVystaveni, Validate);
    FORMS_ON(txtDUZP, Validate);
    FORMS_ON(txtDPrijeti, Validate);
    FORMS_ON(txtDVystaveni, LostFocus);
    FORMS_ON(txtDUZP, LostFocus);
    FORMS_ON(txtDPrijeti, LostFocus);
    FORMS_ON(txtDSplatnosti, LostFocus);
    FORMS_ON(txtPDSplatnosti, LostFocus);
    FORMS_ON(picDVystaveni, Click);
    FORMS_ON(picDUZP, Click);
    FORMS_ON(picDSplatnosti, Click);
    FORMS_ON(picDPrijeti, Click);
}

// ---- currency and rate ------------------------------------------------------------------------

void frmFakturyAktVyf::txtMenaFa_Click()
{
    const bool foreign = foreignCurrency();
    showCurrencyParts(txtMenaFa.Text(), foreign, cmbDPH.ListIndex() == WithVat);
    RecalcTotals();
    if (foreign)
        RecalcDomesticTotals();
    bChanged = true;
    if (!bIgnoreClicks)
        FollowOwnAccountToCurrency();
}

void frmFakturyAktVyf::setRateFor(const QDate &date, const QDate &downloadDate, bool tell)
{
    const std::optional<double> rate = modKurzy::RateOnDate(lblMena(0).Caption(), date, downloadDate);
    if (rate) {
        txtKurz.setText(modMain::FormatNumber(*rate, QStringLiteral("#0.000000")));
        return;
    }
    if (tell)
        documentEditor::TellRateMissing(Caption());
    else if (!bIsLoaded)
        rateMissingAtLoad_ = true;
    txtKurz.setText(kNoRate);
}

void frmFakturyAktVyf::loadNewInvoiceRate() { setRateFor(today(), today(), true); }

void frmFakturyAktVyf::LoadExchangeRate(const QString &dateKind)
{
    QString code;
    {
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select datumkurzu") +
                                                        (Smer() == QLatin1String("V") ? QStringLiteral("vyf")
                                                                                       : QStringLiteral("dof")) +
                                                        QStringLiteral(" as dk from s_param"),
                                                    platform::db::dbOpenSnapshot);
        if (!rs->EOF()) {
            const Variant v = rs->Fields(QStringLiteral("dk")).Value();
            code = v.isNull() ? QString() : v.toString();
        }
    }
    // Any setting but the tax-point and the receipt date names the issue date, also
    // when a change of the issue date asks.
    if (code != QLatin1String("U") && code != QLatin1String("P"))
        code = QStringLiteral("V");
    if (!dateKind.isEmpty() && dateKind != code)
        return;
    TextBox &box = code == QLatin1String("U") ? txtDUZP : code == QLatin1String("P") ? txtDPrijeti : txtDVystaveni;
    const QString normal = modMain::NormalizeDateInput(box.Text());
    const QDate date = normal.isEmpty() ? today() : modMain::ParseDateDMY(normal);
    setRateFor(date, date.addDays(-1), bIsLoaded);
}

void frmFakturyAktVyf::RecalcDomesticTotals()
{
    if (!bIsLoaded)
        return;
    LoadExchangeRate(QString());
    domesticTotalsAtRate();
}

void frmFakturyAktVyf::txtKurz_Validate(bool &Cancel)
{
    Q_UNUSED(Cancel);
    txtKurz.setText(modMain::FormatNumber(leadingNumber(txtKurz.Text()), QStringLiteral("#0.000000")));
    RecalcTotals();
    domesticTotalsAtRate();
}

// ---- dates ----------------------------------------------------------------------------------

void frmFakturyAktVyf::normaliseDateBox(TextBox &box) { box.setText(modMain::NormalizeDateInput(box.Text())); }

void frmFakturyAktVyf::readIssueYearRates(const QString &issueDateText)
{
    const YearRates r = RatesOfDate(*modMain::gDatabase, issueDateText, nVatRateReduced);
    nVatRateDefault = r.defaultRate;
    nVatRateBasic = r.basic;
    nVatRateReduced = r.reduced;
}

void frmFakturyAktVyf::txtDVystaveni_Validate(bool &Cancel)
{
    Q_UNUSED(Cancel);
    if (!bIsLoaded || viewMode())
        return;
    if (foreignCurrency()) {
        LoadExchangeRate(QStringLiteral("V"));
        domesticTotalsAtRate();
    }
    readIssueYearRates(txtDVystaveni.Text());
}

void frmFakturyAktVyf::txtDUZP_Validate(bool &Cancel)
{
    Q_UNUSED(Cancel);
    if (!bIsLoaded || viewMode() || !foreignCurrency())
        return;
    LoadExchangeRate(QStringLiteral("U"));
    domesticTotalsAtRate();
}

void frmFakturyAktVyf::txtDPrijeti_Validate(bool &Cancel)
{
    Q_UNUSED(Cancel);
    if (!bIsLoaded || viewMode() || !foreignCurrency())
        return;
    LoadExchangeRate(QStringLiteral("P"));
    domesticTotalsAtRate();
}

void frmFakturyAktVyf::txtDVystaveni_LostFocus()
{
    normaliseDateBox(txtDVystaveni);
    if (txtDVystaveni.Text().isEmpty())
        return;
    if (txtDUZP.Text().isEmpty())
        txtDUZP.setText(txtDVystaveni.Text());
    txtDSplatnosti.setText(plusDays(modMain::ParseDateDMY(txtDVystaveni.Text()), leadingNumber(txtPDSplatnosti.Text())));
}

void frmFakturyAktVyf::txtDUZP_LostFocus() { normaliseDateBox(txtDUZP); }
void frmFakturyAktVyf::txtDPrijeti_LostFocus() { normaliseDateBox(txtDPrijeti); }

void frmFakturyAktVyf::txtDSplatnosti_LostFocus()
{
    normaliseDateBox(txtDSplatnosti);
    if (txtDSplatnosti.Text().isEmpty() || txtDVystaveni.Text().isEmpty())
        return;
    txtPDSplatnosti.setText(QString::number(
        modMain::ParseDateDMY(txtDVystaveni.Text()).daysTo(modMain::ParseDateDMY(txtDSplatnosti.Text()))));
}

void frmFakturyAktVyf::txtPDSplatnosti_LostFocus()
{
    const double days = leadingNumber(txtPDSplatnosti.Text());
    txtPDSplatnosti.setText(platform::vbNumberText(days));
    if (!txtDVystaveni.Text().isEmpty())
        txtDSplatnosti.setText(plusDays(modMain::ParseDateDMY(txtDVystaveni.Text()), days));
}

void frmFakturyAktVyf::calendar(TextBox &box, void (frmFakturyAktVyf::*validate)(bool &), void (frmFakturyAktVyf::*leave)())
{
    frmKalendar::Run(box);
    if (validate) {
        bool cancel = false;
        (this->*validate)(cancel);
    }
    (this->*leave)();
}

void frmFakturyAktVyf::picDVystaveni_Click()
{
    calendar(txtDVystaveni, &frmFakturyAktVyf::txtDVystaveni_Validate, &frmFakturyAktVyf::txtDVystaveni_LostFocus);
}
void frmFakturyAktVyf::picDUZP_Click()
{
    calendar(txtDUZP, &frmFakturyAktVyf::txtDUZP_Validate, &frmFakturyAktVyf::txtDUZP_LostFocus);
}
void frmFakturyAktVyf::picDSplatnosti_Click()
{
    calendar(txtDSplatnosti, nullptr, &frmFakturyAktVyf::txtDSplatnosti_LostFocus);
}
void frmFakturyAktVyf::picDPrijeti_Click()
{
    calendar(txtDPrijeti, &frmFakturyAktVyf::txtDPrijeti_Validate, &frmFakturyAktVyf::txtDPrijeti_LostFocus);
}

// Templates and the refill from one open on today for an issued invoice, keeping
// the stored due interval.
void frmFakturyAktVyf::ApplyTemplateDates()
{
    if (Smer() != QLatin1String("V"))
        return;
    const QDate d = today();
    txtDVystaveni.setText(modMain::FormatDateDMY(d));
    txtDUZP.setText(modMain::FormatDateDMY(d));
    const Variant due = (*oRecordset)[QStringLiteral("DSplat")];
    const Variant issued = (*oRecordset)[QStringLiteral("DVystav")];
    if (!due.isNull() && !due.isEmpty() && !issued.isNull() && !issued.isEmpty())
        txtDSplatnosti.setText(modMain::FormatDateDMY(d.addDays(issued.toDate().daysTo(due.toDate()))));
    else
        txtDSplatnosti.setText(plusDays(d, leadingNumber(txtPDSplatnosti.Text())));
}
