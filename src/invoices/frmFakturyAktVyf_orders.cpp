// Invoices from orders and jobs: a new invoice filled from an order or job, and the
// lines and texts of one added to a stored invoice.

#include "frmFakturyAktVyf.h"

#include "rules/modMain_locks.h"
#include "common/modMain.h"
#include "common/modMain_state.h"

#include "platform/core/services.h"

using namespace platform::forms;
using platform::Variant;
using namespace invoiceRecord;
using namespace invoiceCalc;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }
QString lit(const Variant &v) { return modMain::ToSqlLiteral(v); }
QDate today() { return platform::appClock().now().date(); }

std::unique_ptr<platform::db::Recordset> open(const QString &sql)
{
    return modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
}

bool missing(const Variant &v) { return v.isNull() || v.isEmpty(); }
QString text(const Variant &v) { return missing(v) ? QString() : v.toString(); }
QString plainNumber(const Variant &v) { return missing(v) ? QString() : modMain::DisplayNumberText(v.toDouble(), true); }

QString firstValue(const QString &sql)
{
    auto rs = open(sql);
    return rs->EOF() ? QString() : text(rs->Fields(QStringLiteral("Hodnota")).Value());
}

// Restores the normal pointer on every way out.
struct WaitPointer {
    WaitPointer() { setMousePointer(vbHourglass); }
    ~WaitPointer() { setMousePointer(vbDefault); }
};

} // namespace

void frmFakturyAktVyf::AppendOrderLines(platform::db::Recordset &rs)
{
    const bool reverseCharge = cmbDPH.ListIndex() == ReverseCharge;
    for (; !rs.EOF(); rs.MoveNext()) {
        auto v = [&rs](const char *c) { return rs.Fields(QString::fromLatin1(c)).Value(); };
        const Variant price = v("KcMJ");
        const Variant rate = v("ProcDane");
        const double net = missing(price) ? 0.0 : price.toDouble();
        const Variant procSleva = v("ProcSleva");
        const Variant kcDan = v("KcDan");
        const Variant kc = v("Kc");
        const Variant qty = v("Mnozstvi");
        const Variant sleva = v("KcSleva");
        const QStringList cells = {
            text(v("Ident")),
            text(v("Pozn")),
            modMain::FormatNumber(missing(qty) ? 0.0 : qty.toDouble(), modMain::gQuantityFormat),
            text(v("MJ")),
            modMain::FormatNumber(net, cPriceFormat),
            missing(rate) ? QString() : modMain::FormatNumber(net * (rate.toDouble() / 100 + 1), cPriceFormat),
            missing(procSleva) ? QStringLiteral("0") : plainNumber(procSleva),
            modMain::FormatNumber(missing(sleva) ? 0.0 : sleva.toDouble(), cPriceFormat),
            plainNumber(v(reverseCharge ? "PDP" : "ProcDane")),
            missing(kcDan) ? QStringLiteral("0,00") : modMain::FormatNumber(kcDan.toDouble(), QStringLiteral("#0.00")),
            missing(kc) ? QStringLiteral("0,00") : modMain::FormatNumber(kc.toDouble(), QStringLiteral("#0.00")),
            QString::number(nInter),
            QStringLiteral("0"),
            text(v("Typ")),
        };
        const int row = flg.Rows();
        flg.setRows(row + 1);
        // Cell by cell: a tab in a text must not shift the later cells.
        flg.setRowTexts(row, cells);
        if (!cells[ColTyp].trimmed().isEmpty())
            grid_.MarkTextRow(row, cells[ColTyp].trimmed());
    }
}

void frmFakturyAktVyf::Navedeni(qint32 inter)
{
    WaitPointer wait;
    if (!isLoaded())
        Load();
    if (loadFailed_)
        return;
    // A failed read says so and closes the window: nothing half-filled is left to save.
    try {
        fillFromOrder(inter);
    } catch (const std::exception &e) {
        oLines.reset();
        failLoad(QString::fromUtf8(e.what()));
    }
}

void frmFakturyAktVyf::fillFromOrder(qint32 inter)
{
    cFirmProfile = modMain::gDocLanguage;
    cDomesticCurrency = modMain::gHomeCurrency;
    const QString constantSymbol = firstValue(QStringLiteral("select * from S_CisB where ciselnik='ks'"));
    const QString paymentForm = firstValue(QStringLiteral("select * from S_CisB where ciselnik='formauhrady' order by tridit"));
    nInter = modMain::NextCounterValue(QStringLiteral("Inter"));
    if (nInter == 0) {
        tmrUnload.setEnabled(true);
        return;
    }
    int side = 0;
    auto head = open(QStringLiteral("select * from F_ObjA where Inter=") + lit(Variant(int(inter))));
    QString registration;
    if (!head->EOF()) {
        auto v = [&head](const char *c) { return head->Fields(QString::fromLatin1(c)).Value(); };
        side = missing(v("Strana")) ? 0 : int(v("Strana").toInt64());
        if (Vazba() > 0)
            setRada(text(v("ObjRada")));
        ApplySeries();

        txtPU.setText(text(v("PredUcet")));
        txtU.setText(text(v("Ucet")));
        txtKU.setText(text(v("KodB")));
        txtUstav.setText(text(v("Banka")));
        cIban = text(v("Iban"));
        cBic = text(v("Bic"));
        registration = text(v("Registrace"));
        txtCelkem.setText(plainNumber(v("Kc")));
        txtCelkemDan.setText(plainNumber(v("KcDan")));
        txtPozn.setText(text(v("Pozn")));
        txtIcoOdb.setText(text(v("ICO")));
        txtDicOdb.setText(text(v("DIC")));
        txtIcDphOdb.setText(text(v("IcDph")));
        if (tx("#aktualnijazyk") != QLatin1String("sk"))
            LayoutPartnerTaxIds(!txtIcDphOdb.Text().isEmpty());
        txtNazevOdb.setText(text(v("Nazev")));
        txtJmenoOdb.setText(text(v("Jmeno")));
        txtUliceOdb.setText(text(v("Ulice")));
        txtMestoOdb.setText(text(v("Mesto")));
        txtPscOdb.setText(text(v("PSC")));
        txtStatOdb.setText(text(v("Stat")));

        const Discount discount = decodeDiscount(v("Sleva"));
        nDiscountPercent = discount.percent;
        chkSleva.setValue(discount.on ? vbChecked : vbUnchecked);
        txtSleva.setText(discount.text);

        std::unique_ptr<platform::db::Recordset> partner =
            open(QStringLiteral("select * from F_Organ where ICO=") + lit(Variant(txtIcoOdb.Text())));
        if (!partner->EOF()) {
            auto p = [&partner](const char *c) { return text(partner->Fields(QString::fromLatin1(c)).Value()); };
            const QString prefix = p("PredUcet");
            if (!prefix.isEmpty() || !p("Ucet").isEmpty() || !p("KodB").isEmpty())
                txtUcetOD.setText((prefix.trimmed().isEmpty() ? QString() : prefix + QStringLiteral("-")) + p("Ucet") +
                                  QStringLiteral("/") + p("KodB"));
            else
                txtUcetOD.setText(QString());
            if (!p("Iban").isEmpty() || !p("Bic").isEmpty()) {
                txtUcetOD.setToolTipText(QStringLiteral("IBAN: ") + p("Iban") + QStringLiteral(",  SWIFT: ") + p("Bic"));
                cPartnerIban = p("Iban");
                cPartnerBic = p("Bic");
            } else {
                txtUcetOD.setToolTipText(QString());
                cPartnerIban.clear();
                cPartnerBic.clear();
            }
        }

        txtKSmlouva.setText(text(v("Obj")));
        txtObjZak.setText(text(v("ObjZak")));
        txtKSymbol.setText(constantSymbol);
        txtFUhrady.setText(paymentForm);

        const QString t = missing(v("TypObj")) ? QStringLiteral("Z") : v("TypObj").toString();
        const char *type = t == QLatin1String("K") && !receivedInvoice() ? kTypeFromPriceList
                           : t == QLatin1String("S")                     ? kTypeServices
                                                                          : kTypeGoods;
        // A type the list lacks (the price-list type without stock keeping) is added, as a stored one is.
        selectText(txtTypFa, tx(type), true);
        cPriceFormat = txtTypFa.Text() == tx(kTypeServices) ? QStringLiteral("#0.00") : modMain::gPriceFormat;

        const bool pdp = !missing(v("PDP")) && v("PDP").toBool();
        const bool dph = !missing(v("Dph")) && v("Dph").toBool();
        cmbDPH.setTag(pdp ? QStringLiteral("2") : dph ? QStringLiteral("0") : QStringLiteral("1"));
        const QString kind = tx("Faktura");
        if (txtDruhFa.Text() == kind)
            txtDruhFa_Click();
        else
            selectText(txtDruhFa, kind, false);

        cFirmProfile = firmProfile(v("Jazyk"), modMain::gDocLanguage);

        bIgnoreClicks = true;
        selectText(txtMenaFa, text(v("Mena")).trimmed(), true);
        // A rate the order lacks is none: 1, as the editor reads a stored invoice's.
        txtKurz.setText(missing(v("Kurz")) ? QStringLiteral("1") : plainNumber(v("Kurz")));
        bIgnoreClicks = false;

        if (!receivedInvoice()) {
            txtDVystaveni.setText(modMain::FormatDateDMY(today()));
            txtDUZP.setText(modMain::FormatDateDMY(missing(v("Termin")) ? today() : v("Termin").toDate()));
            if (!partner->EOF()) {
                const Variant days = partner->Fields(QStringLiteral("Splatnost")).Value();
                nDueDays = qint16(missing(days) ? 0 : days.toInt64());
            } else {
                QString setting = modMain::GetSettingValue(QStringLiteral("Splatnost"), QStringLiteral("14"), true);
                nDueDays = qint16(std::nearbyint(modMain::ParseDecimal(setting)));
            }
            txtPDSplatnosti.setText(QString::number(nDueDays));
            txtDSplatnosti.setText(modMain::FormatDateDMY(today().addDays(nDueDays)));
        }
        // The window is not shown yet, so the issue date's own check would not read them.
        readIssueYearRates(txtDVystaveni.Text());

        txtSkupina(2).setText(text(v("Text1")));
        txtSkupina(3).setText(text(v("Text2")));
        txtSkupina(4).setText(text(v("Text3")));
        txtSkupina(6).setText(text(v("Text4")));

        flg.setRows(1);
        flg.setRedraw(false);
        {
            auto lines = open(QStringLiteral("select * from F_ObjB where Inter=") + lit(Variant(int(inter))) +
                              QStringLiteral(" order by Radek"));
            AppendOrderLines(*lines);
        }
        flg.setRedraw(true);
        if (flg.Rows() > 1) {
            flg.setRow(1);
            flg_RowColChange();
        }
        oLines = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from F_VyfB where Inter=") +
                                                       QString::number(nInter) + QStringLiteral(" order by radek"),
                                                   platform::db::dbOpenDynaset);
    }
    head.reset();

    setCaption(QStringLiteral("Navedení ") + directionText() + QStringLiteral(" faktury ") +
               (side == 1 ? QStringLiteral("z objednávky") : QStringLiteral("ze zakázky")));
    SetupGridColumns();
    RecalcTotals();

    {
        auto firm = open(QStringLiteral("select * from F_Majitel") + firmProfile(Variant(cFirmProfile), cFirmProfile));
        copyOwnFirm(*firm);
    }
    // The order's registration text stands; the rest of the own firm is read afresh.
    lblRegistrace.setCaption(registration);

    applyCurrencyDisplay();
    bChanged = true;
    modMain::TranslateForm(*this);
    setFunkce(Mode::New);
}

bool frmFakturyAktVyf::Pridani(qint32 inter, qint32 orderInter)
{
    // The invoice is opened for update, so it is locked as the overview locks it.
    if (!modMain::LockRecord(QStringLiteral("VF"), inter)) {
        Unload();
        return false;
    }
    nInter = inter;
    setFunkce(Mode::Update);
    Show();
    if (isUnloaded() || loadFailed_)
        return true;

    try {
        appendOrder(orderInter);
    } catch (const std::exception &e) {
        failLoad(QString::fromUtf8(e.what()));
    }
    return true;
}

void frmFakturyAktVyf::appendOrder(qint32 orderInter)
{
    bool appended = false;
    auto head = open(QStringLiteral("select * from F_ObjA where Inter=") + lit(Variant(int(orderInter))));
    if (!head->EOF()) {
        appended = documentEditor::AppendDocumentTexts(*head, txtSkupina(2), txtSkupina(3), txtSkupina(4));
        auto lines = open(QStringLiteral("select * from F_ObjB where Inter=") + lit(Variant(int(orderInter))) +
                          QStringLiteral(" order by Radek"));
        if (!lines->EOF()) {
            flg.setRedraw(false);
            AppendOrderLines(*lines);
            flg.setRedraw(true);
            appended = true;
            if (flg.Rows() > 1) {
                flg.setRow(1);
                flg_RowColChange();
            }
        }
    }
    head.reset();
    RecalcTotals();
    if (appended)
        bChanged = true;
}
