#include "frmVypisyAkt.h"

#include "rules/modMain_locks.h"
#include "common/editorKeys.h"
#include "common/frmInputBox.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modRegistry.h"
#include "common/overviewGrid.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

#include <QPointer>

using namespace platform::forms;
using platform::Currency;
using platform::Variant;

namespace {

QString tx(const char *czech) { return modMain::TranslateText(QString::fromUtf8(czech)); }


QString str(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

// Amounts of the statement window: thousands in groups, two decimals.
QString amountText(double value) { return modMain::FormatNumber(value, QStringLiteral("### ### ### ##0.00")).trimmed(); }
QString amountText(Currency value) { return amountText(value.toDouble()); }
QString rateText(double rate) { return modMain::FormatNumber(rate, QStringLiteral("#0.000000")); }
QString dateText(const QDate &d) { return d.isValid() ? modMain::FormatDateDMY(d) : QString(); }
QString dateText(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : dateText(v.toDate()); }
QString amountOrEmpty(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : amountText(v.toDouble()); }

const QString kSetting = QStringLiteral("frmVypisyAkt.chkVnitrniFormat");

struct Column {
    const char *caption;
    int alignment;
    int width;
};
const Column kColumns[] = {
    {"Řádek", flexAlignLeftCenter, 650},          {"Protiúčet", flexAlignLeftCenter, 2500},
    {"Doklad", flexAlignLeftCenter, 1600},        {"Částka", flexAlignRightCenter, 1500},
    {"Kód účt.", flexAlignRightCenter, 1000},     {"VS", flexAlignLeftCenter, 1200},
    {"KS", flexAlignLeftCenter, 1200},            {"SS", flexAlignLeftCenter, 1200},
    {"Valuta", flexAlignLeftCenter, 1200},        {"Doplňkové údaje", flexAlignLeftCenter, 3000},
    {"Kód změny", flexAlignLeftCenter, 1000},     {"Druh dat", flexAlignLeftCenter, 1000},
    {"Dat.splatnosti", flexAlignLeftCenter, 1400},
};

} // namespace

frmVypisyAkt::frmVypisyAkt()
    : Form(QStringLiteral("frmVypisyAkt")), fraMain(*this, QStringLiteral("fraMain")), picHlava(fraMain, QStringLiteral("picHlava")),
      lblText(picHlava, QStringLiteral("lblText")), Label26(picHlava, QStringLiteral("Label26")),
      Label5(picHlava, QStringLiteral("Label5")), Label6(picHlava, QStringLiteral("Label6")),
      Label1(picHlava, QStringLiteral("Label1")), Label14(picHlava, QStringLiteral("Label14")),
      Label3(picHlava, QStringLiteral("Label3")), Label4(picHlava, QStringLiteral("Label4")),
      Label2(picHlava, QStringLiteral("Label2")), lblMena(picHlava, QStringLiteral("lblMena")),
      lblKurz(picHlava, QStringLiteral("lblKurz")), txtUcet(picHlava, QStringLiteral("txtUcet")),
      txtNazev(picHlava, QStringLiteral("txtNazev")), txtCislo(picHlava, QStringLiteral("txtCislo")),
      txtDatum(picHlava, QStringLiteral("txtDatum")), txtStaryZustatek(picHlava, QStringLiteral("txtStaryZustatek")),
      txtStaryZustatekDatum(picHlava, QStringLiteral("txtStaryZustatekDatum")), txtDebet(picHlava, QStringLiteral("txtDebet")),
      txtKredit(picHlava, QStringLiteral("txtKredit")), txtNovyZustatek(picHlava, QStringLiteral("txtNovyZustatek")),
      txtMena(picHlava, QStringLiteral("txtMena")), txtKurz(picHlava, QStringLiteral("txtKurz")),
      chkVnitrniFormat(picHlava, QStringLiteral("chkVnitrniFormat")), cmdNacti(picHlava, QStringLiteral("cmdNacti")),
      fraI(fraMain, QStringLiteral("fraI")), flg(fraI, QStringLiteral("flg")), cmdOK(fraMain, QStringLiteral("cmdOK")),
      cmdKonec(fraMain, QStringLiteral("cmdKonec")), tmrUnload(*this, QStringLiteral("tmrUnload"))
{
    setKeyPreview(true);
    setClientSize(11940, 8295);
    setCaption(QStringLiteral("Bankovní výpis"));
    fraMain.Move(-60, -150, 11940, 8295);
    picHlava.Move(120, 240, 11700, 2400);

    const auto place = [](Label &l, TextBox &t, const char *caption, double left, double top, double labelWidth, double boxWidth,
                          bool right) {
        l.setCaption(QString::fromUtf8(caption));
        l.Move(left, top + 30, labelWidth, 255);
        t.Move(left + labelWidth + 60, top, boxWidth, 315);
        t.setLocked(true);
        t.setTabStop(true);
        if (right)
            t.setAlignment(vbRightJustify);
    };
    place(lblText, txtUcet, "Číslo účtu klienta", 120, 120, 1800, 2700, false);
    place(Label26, txtNazev, "Zkrácený název klienta", 120, 480, 1800, 2700, false);
    place(Label5, txtCislo, "Poř.číslo výpisu", 120, 840, 1800, 1000, false);
    place(Label6, txtDatum, "Datum účtování", 120, 1200, 1800, 1200, false);
    place(lblMena, txtMena, "Měna", 120, 1560, 1800, 700, false);
    place(lblKurz, txtKurz, "Kurz", 2700, 1560, 500, 1200, true);
    place(Label1, txtStaryZustatek, "Starý zůstatek", 5400, 120, 2000, 1800, true);
    place(Label14, txtStaryZustatekDatum, "Datum starého zůstatku", 5400, 480, 2000, 1200, false);
    place(Label3, txtDebet, "Obraty debet", 5400, 840, 2000, 1800, true);
    place(Label4, txtKredit, "Obraty kredit", 5400, 1200, 2000, 1800, true);
    place(Label2, txtNovyZustatek, "Nový zůstatek", 5400, 1560, 2000, 1800, true);
    for (TextBox *t : {&txtStaryZustatek, &txtDebet, &txtKredit, &txtNovyZustatek})
        t->setText(QStringLiteral("0.00"));
    lblKurz.setVisible(false);
    txtKurz.setVisible(false);
    chkVnitrniFormat.setCaption(QStringLiteral("Elektronický výpis ve vnitřním formátu"));
    chkVnitrniFormat.setToolTipText(QStringLiteral("Vnitřní formát obsahuje kódované čísla účtů"));
    chkVnitrniFormat.Move(120, 1980, 4000, 315);
    cmdNacti.setCaption(QStringLiteral("Načíst výpis"));
    cmdNacti.setToolTipText(QStringLiteral("Načíst výpis z internetového bankovnictví"));
    cmdNacti.Move(9600, 1920, 1900, 375);

    fraI.setCaption(QStringLiteral("Řádky výpisu"));
    fraI.Move(120, 2700, 11700, 4860);
    flg.Move(120, 240, 11460, 4500);
    flg.setRows(1);
    flg.setCols(13);
    flg.setFixedRows(1);
    flg.setFixedCols(0);
    flg.setRowHeightMin(300);

    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.setToolTipText(QStringLiteral("Uložení změn a ukončení formuláře"));
    cmdOK.Move(9300, 7680, 1200, 375);
    cmdOK.setEnabled(false);
    cmdKonec.setCaption(QStringLiteral("&Konec"));
    cmdKonec.Move(10620, 7680, 1200, 375);
    tmrUnload.setInterval(100);
    tmrUnload.setEnabled(false);

    FORMS_ON(cmdNacti, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdKonec, Click);
    FORMS_ON(chkVnitrniFormat, Click);
    FORMS_ON(flg, MouseUp);
    tmrUnload.Timer = [this] { tmrUnload_Timer(); };
}

frmVypisyAkt::~frmVypisyAkt() = default;

int frmVypisyAkt::say(const QString &text, int style) { return platform::messages().msgBox(text, style, Caption()); }

// ---- loading ----

void frmVypisyAkt::Form_Load()
{
    bIsLoaded_ = false;
    if (nFunkce_ == View)
        loadStored();
    SetupColumns();
    if (nFunkce_ == New) {
        setCaption(QStringLiteral("Načtení bankovního výpisu"));
        nInter = modMain::NextCounterValue(QStringLiteral("Inter"));
        if (nInter == 0)
            tmrUnload.setEnabled(true);
    } else {
        setCaption(QStringLiteral("Prohlížení bankovního výpisu"));
        chkVnitrniFormat.setVisible(false);
        cmdOK.setVisible(false);
        cmdNacti.setEnabled(false);
        flg.setFocusRect(flexFocusNone);
    }
    overviewgrid::UseOverviewBackground(flg);
    settingFormat_ = true;
    chkVnitrniFormat.setValue(modMain::GetSettingValue(kSetting, QStringLiteral("1")) == QLatin1String("1") ? vbChecked : vbUnchecked);
    settingFormat_ = false;
    modMain::TranslateForm(*this, 0);
}

void frmVypisyAkt::loadStored()
{
    std::unique_ptr<platform::db::Recordset> rs;
    try {
        rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from F_VypisA where inter=") + QString::number(nInter),
                                               platform::db::dbOpenSnapshot);
    } catch (const platform::VbError &e) {
        say(e.description(), platform::vbInformation);
        tmrUnload.setEnabled(true);
        return;
    }
    if (rs->EOF()) {
        // Deleted by another station after the overview listed it.
        say(tx("Výpis již neexistuje."), platform::vbExclamation);
        tmrUnload.setEnabled(true);
        return;
    }
    const auto f = [&](const char *name) { return rs->Fields(QString::fromLatin1(name)).Value(); };
    txtCislo.setText(str(f("CVypisu")));
    txtDatum.setText(dateText(f("DVypisu")));
    txtUcet.setText(str(f("Ucet")));
    txtNazev.setText(str(f("Nazev")));
    txtStaryZustatek.setText(amountOrEmpty(f("SZustatek")));
    txtStaryZustatekDatum.setText(dateText(f("DSZustatku")));
    txtNovyZustatek.setText(amountOrEmpty(f("NZustatek")));
    txtKredit.setText(amountOrEmpty(f("Kredit")));
    txtDebet.setText(amountOrEmpty(f("Debet")));
    const Variant kurz = f("Kurz");
    txtKurz.setText(kurz.isNull() || kurz.isEmpty() ? QString() : rateText(QString::number(float(kurz.toDouble()), 'g', 7).toDouble()));
    txtMena.setText(str(f("Mena")));
    FillGrid();
}

void frmVypisyAkt::FillGrid()
{
    setMousePointer(vbHourglass);
    flg.setRedraw(false);
    try {
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from F_VypisB where inter=") + QString::number(nInter) +
                                                        QStringLiteral(" Order by radek"),
                                                    platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext()) {
            const auto f = [&](const char *name) { return rs->Fields(QString::fromLatin1(name)).Value(); };
            const QString account = str(f("Protiucet"));
            const Variant castka = f("Castka");
            const int row = flg.Rows();
            flg.setRows(row + 1);
            flg.setRowTexts(row, {str(f("Radek")), account.left(6) + QLatin1Char('-') + account.mid(7), str(f("Doklad")),
                                  castka.isNull() || castka.isEmpty() ? QStringLiteral("0,00") : amountText(castka.toDouble()),
                                  str(f("KodUctovani")), str(f("VS")), str(f("KS")), str(f("SS")), str(f("Valuta")),
                                  str(f("DUdaje")), str(f("KodZmeny")), str(f("DruhDat")), dateText(f("DSplatnosti"))});
        }
    } catch (const platform::VbError &e) {
        say(e.description(), platform::vbInformation);
    }
    flg.setRedraw(true);
    if (flg.Rows() > 1)
        flg.setRow(1);
    setMousePointer(vbDefault);
}

void frmVypisyAkt::SetupColumns()
{
    for (int c = 0; c < 13; ++c) {
        flg.setTextMatrix(0, c, QString::fromUtf8(kColumns[c].caption));
        flg.setColAlignment(c, kColumns[c].alignment);
        flg.setColWidth(c, kColumns[c].width);
    }
}

void frmVypisyAkt::Form_Activate() { bIsLoaded_ = true; }

void frmVypisyAkt::Form_Resize()
{
    const double w = Width(), h = Height();
    fraMain.Move(w > 11940 ? (w - 11940) / 2 - 60 : -60, h > 8295 ? (h - 8295) / 2 - 150 : -150);
}

void frmVypisyAkt::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    modMain::UnlockRecord(nInter);
}

void frmVypisyAkt::tmrUnload_Timer()
{
    tmrUnload.setEnabled(false);
    Unload();
}

void frmVypisyAkt::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    // Every box only shows: the keys move between them and never open one.
    if (dynamic_cast<TextBox *>(ActiveControl()))
        editorkeys::EditorKeyDown(ActiveControl(), KeyCode, true);
}

void frmVypisyAkt::flg_MouseUp(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    flg.setRowSel(flg.Row());
    flg.setColSel(flg.Col());
}

void frmVypisyAkt::chkVnitrniFormat_Click()
{
    if (!settingFormat_)
        modMain::SaveSettingValue(kSetting, chkVnitrniFormat.Value() == vbChecked ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmVypisyAkt::cmdKonec_Click() { Unload(); }

// ---- import ----

void frmVypisyAkt::cmdNacti_Click()
{
    cmdNacti.setEnabled(false);
    chkVnitrniFormat.setEnabled(false);
    Variant stored;
    QString folder = modRegistry::GetRegistryValue(QStringLiteral("VypisyPath"), stored) ? stored.toString()
                                                                                       : modMain::gProgramFolder + QStringLiteral("vypisy/");
    modMain::EnsureTrailingBackslash(folder);
    platform::FileDialogRequest req;
    req.initialDir = folder;
    req.filter = tx("Podporované formáty") + QStringLiteral(" (*.gpc)");
    const QString path = platform::dialogs().openFile(req);
    if (path.isEmpty()) {
        cmdNacti.setEnabled(true);
        chkVnitrniFormat.setEnabled(true);
        return;
    }
    modRegistry::SetRegistryValue(QStringLiteral("VypisyPath"), Variant(modMain::FolderOfPath(path)));
    if (ReadGpcFile(path)) {
        cmdOK.setEnabled(true);
        return;
    }
    clearImport();
    cmdNacti.setEnabled(true);
    chkVnitrniFormat.setEnabled(true);
}

void frmVypisyAkt::clearImport()
{
    for (TextBox *t : {&txtCislo, &txtDatum, &txtUcet, &txtNazev, &txtStaryZustatek, &txtStaryZustatekDatum, &txtDebet, &txtKredit,
                       &txtNovyZustatek, &txtMena, &txtKurz})
        t->setText(QString());
    flg.setRows(1);
    const qint32 inter = statement_.inter;
    statement_ = {};
    statement_.inter = inter;
    rates_.clear();
}

bool frmVypisyAkt::ReadGpcFile(const QString &path)
{
    statement_ = {};
    statement_.inter = nInter;
    rates_.clear();
    flg.setRows(1);
    const gpc::ReadResult r = gpc::readFile(path, chkVnitrniFormat.Value() == vbChecked);
    if (!r.ok()) {
        say(gpc::messageText(r), gpc::messageIcon(r));
        return false;
    }
    if (r.statement.skipped > 0)
        say(gpc::skippedText(r.statement.skipped), platform::vbInformation);
    try {
        for (const gpc::Head &h : r.statement.heads)
            if (!takeHead(h))
                return false;
        const bool foreign = !gpcStatement::isHomeCurrency(statement_.currency);
        flg.setRedraw(false);
        flg.setRows(int(r.statement.lines.size()) + 1);
        for (size_t i = 0; i < r.statement.lines.size(); ++i) {
            const gpc::Line &l = r.statement.lines[i];
            if (foreign && !rateOn(l.dueDate)) {
                flg.setRedraw(true);
                say(gpcStatement::missingRateText(l.dueDate, statement_.currency), platform::vbExclamation);
                return false;
            }
            appendLine(int(i) + 1, l);
        }
        flg.setRedraw(true);
        statement_.lines = r.statement.lines;
    } catch (const platform::VbError &e) {
        flg.setRedraw(true);
        say(e.description(), platform::vbInformation);
        return false;
    }
    return true;
}

std::optional<double> frmVypisyAkt::rateOn(const QDate &date)
{
    const auto it = rates_.find(date);
    if (it != rates_.end())
        return it->second;
    return rates_[date] = gpcStatement::rateOn(statement_.currency, date);
}

bool frmVypisyAkt::takeHead(const gpc::Head &h)
{
    nYear = qint16(h.date.year());
    const gpcStatement::OwnAccount own = gpcStatement::findOwnAccount(h.account);
    if (!own.found) {
        say(gpcStatement::accountNotFoundText(h.account), platform::vbExclamation);
        return false;
    }
    if (own.bankCode.isEmpty() || own.currency.isEmpty()) {
        say(tx("Účet") + QLatin1Char(' ') + gpcStatement::accountText(h.account, QString()).chopped(1) + QLatin1Char(' ') +
                tx("nemá v účtech majitele vyplněn kód banky nebo měnu. Přenos nebude proveden."),
            platform::vbExclamation);
        return false;
    }
    gpcStatement::Statement &s = statement_;
    s.currency = own.currency;
    s.rate = 1;
    rates_.clear();
    if (!gpcStatement::isHomeCurrency(own.currency)) {
        const std::optional<double> rate = rateOn(h.date);
        if (!rate) {
            say(gpcStatement::missingRateText(h.date, own.currency), platform::vbExclamation);
            return false;
        }
        s.rate = *rate;
        lblKurz.setVisible(true);
        txtKurz.setVisible(true);
    }
    s.account = gpcStatement::accountText(h.account, own.bankCode);
    s.year = nYear;
    s.date = h.date;
    s.name = h.name;
    s.oldBalance = h.oldBalance;
    s.newBalance = h.newBalance;
    s.debit = h.debit;
    s.credit = h.credit;
    s.oldBalanceDate = h.oldBalanceDate.isValid() && h.oldBalanceDate > QDate(1900, 1, 1) ? h.oldBalanceDate : QDate();
    s.numberGenerated = h.number == 0;
    if (!s.numberGenerated) {
        if (gpcStatement::isStored(s.year, h.number, s.account, h.newBalance)) {
            say(gpcStatement::storedText(s.year, h.number), platform::vbExclamation);
            return false;
        }
        s.number = h.number;
    } else {
        say(tx("Číslo výpisu není uvedeno. Bude automaticky vygenerováno."), platform::vbInformation);
        s.number = gpcStatement::generatedNumber(s.year, s.account);
    }
    txtCislo.setText(QString::number(s.number));
    txtDatum.setText(dateText(s.date));
    txtUcet.setText(s.account);
    txtNazev.setText(s.name);
    txtStaryZustatekDatum.setText(dateText(s.oldBalanceDate));
    txtStaryZustatek.setText(amountText(s.oldBalance));
    txtNovyZustatek.setText(amountText(s.newBalance));
    txtDebet.setText(amountText(s.debit));
    txtKredit.setText(amountText(s.credit));
    txtMena.setText(s.currency);
    txtKurz.setText(rateText(s.rate));
    return true;
}

void frmVypisyAkt::appendLine(int row, const gpc::Line &l)
{
    flg.setRowTexts(row, {QString::number(row), l.counterAccountText(), l.document, amountText(l.amount), l.direction, l.vs, l.ks, l.ss,
                          l.valuta, l.extra, l.changeCode, l.dataKind, dateText(l.dueDate)});
}

// ---- save ----

void frmVypisyAkt::PairPayments()
{
    cPairingReport.clear();
    statement_.inter = nInter;
    const gpcStatement::SaveResult r = gpcStatement::saveAndPair(statement_);
    if (!r.ok) {
        say(gpcStatement::saveFailedText(r.error), platform::vbInformation);
        return;
    }
    txtCislo.setText(QString::number(r.number));
    cPairingReport = r.report;
    saved_ = true;
}

void frmVypisyAkt::cmdOK_Click()
{
    cPairingReport.clear();
    saved_ = false;
    PairPayments();
    // A failed save keeps the window and its statement, so OK can be tried again.
    if (!saved_)
        return;
    if (!cPairingReport.isEmpty()) {
        QPointer<frmInputBox> box = new frmInputBox;
        box->Nacti(4, Variant(cPairingReport));
        if (box && !box->isUnloaded())
            box->Unload();
    }
    Unload();
}
