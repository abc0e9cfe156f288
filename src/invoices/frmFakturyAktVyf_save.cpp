// Saving, numbering, stock and the closing of the invoice editor.

#include "frmFakturyAktVyf.h"

#include "rules/modArchive.h"
#include "rules/modMain_locks.h"
#include "frames/popups_env.h"
#include "common/changeHistory.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "data/numberingSeries.h"
#include "common/modMouse.h"
#include "rules/documentSave.h"
#include "frames/itemGridRates.h"
#include "rules/documentLinks.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <algorithm>

using namespace platform::forms;
using namespace invoiceRecord;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }
QString lit(const QString &s) { return modMain::ToSqlLiteral(platform::Variant(s)); }

bool hasRow(const QString &sql)
{
    return !modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot)->EOF();
}

} // namespace

// The series table of the direction and the condition that leaves out the series
// denied to the login.
QString frmFakturyAktVyf::seriesTable() const
{
    return Smer() == QLatin1String("V") ? QStringLiteral("s_farady") : QStringLiteral("s_pfarady");
}

QString frmFakturyAktVyf::seriesRightsCondition() const
{
    return QStringLiteral("'") + Smer() + QStringLiteral("F.'+nazevrady not in (select kodfunkce from s_prist where login=") +
           lit(modMain::gUserLogin) + QStringLiteral(")");
}

void frmFakturyAktVyf::ApplySeries()
{
    nSeriesDueDays = 0;
    const bool numbered = seriesNumbered();
    const QString table = seriesTable();
    const QString allowed = QStringLiteral("select * from ") + table + QStringLiteral(" WHERE zakaz='A' and ") +
                            seriesRightsCondition() + QStringLiteral(" Order by Tridit");
    if (Vazba() > 0 && numbered) {
        auto rs = modMain::gDatabase->OpenRecordset(allowed, platform::db::dbOpenSnapshot);
        QString first;
        int count = 0;
        for (; !rs->EOF(); rs->MoveNext(), ++count)
            if (count == 0)
                first = rs->Fields(QStringLiteral("NazevRady")).Value().toString();
        if (count == 1)
            setRada(first);
        else if (!hasRow(QStringLiteral("select * from ") + table + QStringLiteral(" Where zakaz='A' and nazevrady=") + lit(Rada())))
            setRada(first);
    }
    const QColor face = systemColor(vbButtonFace);
    if (numbered) {
        txtFa.setBackColor(face);
        cmbFaRada.Clear();
        if (!Rada().isEmpty() &&
            !hasRow(QStringLiteral("select * from ") + table + QStringLiteral(" where zakaz='A' and nazevrady=") + lit(Rada()) +
                    QStringLiteral(" AND ") + seriesRightsCondition()))
            cmbFaRada.AddItem(Rada());
        for (auto rs = modMain::gDatabase->OpenRecordset(allowed, platform::db::dbOpenSnapshot); !rs->EOF(); rs->MoveNext())
            cmbFaRada.AddItem(rs->Fields(QStringLiteral("NazevRady")).Value().toString());
        // Stored while numbering was off, the invoice has no series: it takes the default
        // one, as a new invoice does, or the first the login may use.
        if (Funkce() != Mode::New && Rada().isEmpty() && cmbFaRada.ListCount() > 0) {
            const QString fallback = numberingSeries::DefaultSeries(*modMain::gDatabase, table);
            setRada(cmbFaRada.List(0));
            for (int i = 0; i < cmbFaRada.ListCount(); ++i)
                if (cmbFaRada.List(i) == fallback)
                    setRada(fallback);
        }
        if (!Rada().isEmpty())
            selectText(cmbFaRada, Rada(), false);
        const bool issued = Funkce() != Mode::New && !txtFa.Text().isEmpty();
        cmdVystavit.setVisible(!issued);
        cmdVystavitT.setVisible(!issued);
        if (issued) {
            cmbFaRada.setLocked(true);
            cmbFaRada.setBackColor(face);
        }
        if (Funkce() == Mode::New && !Rada().isEmpty()) {
            auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from ") + table +
                                                            QStringLiteral(" where zakaz='A' and nazevrady=") + lit(Rada()) +
                                                            QStringLiteral(" AND ") + seriesRightsCondition(),
                                                        platform::db::dbOpenSnapshot);
            if (!rs->EOF()) {
                const QString type = rs->Fields(QStringLiteral("TypFa")).Value().toString();
                bIgnoreClicks = true;
                if (type == QLatin1String("K"))
                    selectText(txtTypFa, tx(StockKeepingOn() ? kTypeFromPriceList : kTypeGoods), false);
                else if (type == QLatin1String("Z"))
                    selectText(txtTypFa, tx(kTypeGoods), false);
                else if (type == QLatin1String("S"))
                    selectText(txtTypFa, tx(kTypeServices), false);
                bIgnoreClicks = false;
                cPriceFormat = txtTypFa.Text() == tx(kTypeServices) ? QStringLiteral("#0.00") : modMain::gPriceFormat;
                SetupGridColumns();
                if (Smer() == QLatin1String("V")) {
                    // A series of 0 days has none of its own (the settings store an empty
                    // cell as 0): the default days stay, so its invoices are not due at once.
                    const platform::Variant days = rs->Fields(QStringLiteral("Splatnost")).Value();
                    const qint16 own = qint16(days.isNull() || days.isEmpty() ? 14 : days.toInt64());
                    if (own != 0) {
                        nDueDays = own;
                        nSeriesDueDays = own;
                    }
                    txtDSplatnosti.setText(modMain::FormatDateDMY(platform::appClock().now().date().addDays(nDueDays)));
                }
            }
        }
        if (txtFa.Text().trimmed().isEmpty()) {
            auto param = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from s_param"), platform::db::dbOpenSnapshot);
            const bool atSave = !param->EOF() &&
                                param->Fields(Smer() == QLatin1String("V") ? QStringLiteral("FaOcislujeSave")
                                                                           : QStringLiteral("PFaOcislujeSave"))
                                    .Value()
                                    .toBool();
            if (atSave) {
                txtFa.setBackColor(face);
                txtFa.setLocked(true);
                txtFa.setTag(QStringLiteral("Save"));
                txtFa.setToolTipText(tx("Faktura bude očíslována při prvním uložení"));
                cmdVystavit.setVisible(false);
                cmdVystavitT.setVisible(false);
            }
        }
    } else {
        cmbFaRada.setLocked(true);
        cmbFaRada.setBackColor(face);
        txtFa.setLocked(false);
        keyLocked_.erase(&txtFa);
        txtFa.setTag(QString());
    }
    if ((Rada().isEmpty() && cmbFaRada.Locked()) || !numbered) {
        txtFa.setLeft(cmbFaRada.Left());
        txtFa.setWidth(cmbFaRada.Width());
        // The combo is made after the box and would hide it.
        txtFa.ZOrder(0);
    }
}

void frmFakturyAktVyf::txtFa_GotFocus()
{
    if (!bIsLoaded || cmbFaRada.Text().isEmpty() || seriesNumbered())
        return;
    if (platform::messages().msgBox(tx("Automatické číslování faktur bylo vypnuto.") + QStringLiteral("\r\n") +
                                        tx("Zrušit nastavenou řadu?"),
                                    platform::vbYesNo | platform::vbQuestion, modMain::gAppTitle) != platform::vbYes)
        return;
    cmbFaRada.Clear();
    cmbFaRada.setLocked(true);
    cmbFaRada.setBackColor(systemColor(vbButtonFace));
    txtFa.setLeft(cmbFaRada.Left());
    txtFa.setWidth(cmbFaRada.Width());
    txtFa.ZOrder(0);
    bChanged = true;
}

void frmFakturyAktVyf::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    if (bChanged) {
        if (!modMain::MayDropChanges(bChanged, Caption(), platform::vbQuestion))
            Cancel = 1;
        return;
    }
    if (!PostToStock())
        Cancel = 1;
}

// Another window of this station on the same document keeps the record lock.
bool frmFakturyAktVyf::anotherWindowHolds() const
{
    for (Form *f : Form::loadedForms()) {
        auto *other = dynamic_cast<frmFakturyAktVyf *>(f);
        if (other && other != this && !other->isUnloaded() && other->nInter == nInter)
            return true;
    }
    return false;
}

void frmFakturyAktVyf::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    saveGroupStates(Smer() + QStringLiteral("FSkupina"));
    try {
        modMain::gDatabase->Execute(QStringLiteral("drop table ") + lineWorkTable());
    } catch (const std::exception &) {
        // no update saved from this window
    }
    if (nInter != 0 && !anotherWindowHolds())
        modMain::UnlockRecord(nInter);
    // A new invoice is selected by the open overview of its direction at its next fill.
    if (bNova) {
        const auto &overview = Smer() == QLatin1String("V") ? popups::entryPoints().issuedInvoiceList
                                                            : popups::entryPoints().receivedInvoiceList;
        if (overview)
            if (Form *o = overview(); o && o->isLoaded())
                o->setProperty("nNajdiId", nInter);
    }
    if (modMouse::hookedWindow() == this)
        modMouse::UnhookMouseWheel();
}

// ---- the save ----

namespace {

constexpr int kColLine = 12;

QString number(qint64 n) { return documentSave::Integer(n); }
QString numeric(const QString &text) { return documentSave::Number(text); }
QString multiLine(const QString &text) { return documentSave::LongText(text); }
QString boolean(bool b) { return documentSave::Boolean(b); }
QString dateText(const QString &text) { return documentSave::Date(text); }

} // namespace

QString frmFakturyAktVyf::lineWorkTable() const { return documentSave::WorkTable(QStringLiteral("tmp_vyfb")); }

bool frmFakturyAktVyf::duplicateAccepted(const QString &condition, const QString &label, const QString &shown)
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select Inter from F_VyfA where ") + condition,
                                                platform::db::dbOpenSnapshot);
    if (rs->EOF() || rs->Fields(0).Value().toInt64() == nInter)
        return true;
    return platform::messages().msgBox(tx("UPOZORNĚNÍ") + QStringLiteral("\r\n") + tx(label.toUtf8().constData()) +
                                           QStringLiteral(" ") + shown + QStringLiteral(" ") + tx("již existuje. Pokračovat?"),
                                       platform::vbYesNo | platform::vbExclamation, Caption()) == platform::vbYes;
}

bool frmFakturyAktVyf::lineRatesInList(int year)
{
    if (year < 1950)
        year = platform::appClock().now().date().year();
    if (itemGrid::RowWithRateOutside(flg, documentSave::RatesOfYear(*modMain::gDatabase, year)) == 0)
        return true;
    platform::messages().msgBox(tx("Faktura obsahuje sazby daně, které nejsou navedeny v číselníku.") + QStringLiteral("\r\n") +
                                    tx("Opravte sazby daně na řádcích faktury a akci opakujte."),
                                platform::vbExclamation | platform::vbOKOnly, Caption());
    return false;
}

QString frmFakturyAktVyf::headerLiteral(const Column &c, qint32 key, int year, const QString &typeCode,
                                        const QString &kindCode, const QString &templateName) const
{
    const QString name = QString::fromLatin1(c.name);
    const QString holder = QString::fromLatin1(c.holder);
    if (name == QLatin1String("Inter"))
        return number(key);
    if (name == QLatin1String("Rok"))
        return number(year);
    if (name == QLatin1String("Vzor"))
        return lit(templateName);
    if (c.write == WriteRule::InsertOnly && name != QLatin1String("Jazyk"))
        return holder.toLower();  // the constants 0, null and false
    if (name == QLatin1String("Sleva"))
        return modMain::ToSqlLiteral(platform::Variant(encodeDiscount(chkSleva.Value() == vbChecked, nDiscountPercent)));
    if (name == QLatin1String("TypFa"))
        return lit(typeCode);
    if (name == QLatin1String("DruhFa"))
        return lit(kindCode);
    if (name == QLatin1String("Kurz"))
        return numeric(txtKurz.Text());
    if (name == QLatin1String("Jazyk"))
        return lit(cFirmProfile);
    if (name == QLatin1String("FaRada"))
        return lit(cmbFaRada.Text());
    if (name == QLatin1String("DomMena"))
        return lit(cDomesticCurrency.isEmpty() ? modMain::gHomeCurrency : cDomesticCurrency);
    if (name == QLatin1String("Dph"))
        return boolean(cmbDPH.ListIndex() == WithVat);
    if (name == QLatin1String("PDP"))
        return boolean(cmbDPH.ListIndex() == ReverseCharge);
    if (name == QLatin1String("CenaDPH"))
        return boolean(optVD.Value());
    if (name == QLatin1String("RozpisDPH"))
        return boolean(chkRozpisDPH.Value() == vbChecked);
    if (name == QLatin1String("Prepocet"))
        return boolean(chkPrepocet.Value() == vbChecked);
    if (name == QLatin1String("AutKopie"))
        return lit(chkAK.Value() == vbChecked ? QStringLiteral("A") : QStringLiteral("N"));
    if (name == QLatin1String("KodPDP")) {
        const int i = cmbKodyPDP.ListIndex();
        return number(i >= 0 ? cmbKodyPDP.ItemData(i) : 0);
    }
    if (name == QLatin1String("Smer"))
        return lit(Smer());
    if (holder.startsWith(QLatin1String("txtSkupina("))) {
        const int i = holder.mid(11).chopped(1).toInt();
        return multiLine(txtSkupina.exists(i) ? txtSkupina(i).Text() : QString());
    }
    static const std::map<QString, const QString frmFakturyAktVyf::*> fields = {
        {QStringLiteral("cOwnPsc"), &frmFakturyAktVyf::cOwnPsc},       {QStringLiteral("cIban"), &frmFakturyAktVyf::cIban},
        {QStringLiteral("cBic"), &frmFakturyAktVyf::cBic},             {QStringLiteral("cPartnerIban"), &frmFakturyAktVyf::cPartnerIban},
        {QStringLiteral("cPartnerBic"), &frmFakturyAktVyf::cPartnerBic},
    };
    if (auto f = fields.find(holder); f != fields.end())
        return lit(this->*(f->second));
    const platform::forms::Control *control = holderControl(holder);
    QString text;
    if (const auto *label = dynamic_cast<const platform::forms::Label *>(control))
        text = label->Caption();
    else if (const auto *box = dynamic_cast<const platform::forms::TextBox *>(control))
        text = box->Text();
    else if (const auto *combo = dynamic_cast<const platform::forms::ComboBox *>(control))
        text = combo->Text();
    else
        throw platform::VbError(modMain::kSqlConversionError, QStringLiteral("Sloupec bez pole: ") + name);
    if (c.load == LoadRule::Date)
        return dateText(text);
    if (c.load == LoadRule::Money)
        return numeric(text);
    return lit(text);
}

// A control that is a member of the editor lives as long as the editor does.
const platform::forms::Control *frmFakturyAktVyf::holderControl(const QString &holder) const
{
    if (const auto it = holderControls_.constFind(holder); it != holderControls_.constEnd())
        return it.value();
    const platform::forms::Control *control = findControl(holder);
    const auto self = reinterpret_cast<quintptr>(this);
    const auto at = reinterpret_cast<quintptr>(control);
    if (control && at >= self && at < self + sizeof(*this))
        holderControls_.insert(holder, control);
    return control;
}

void frmFakturyAktVyf::writeHeader(bool insert, bool templateTable, qint32 key, int year, const QString &typeCode,
                                   const QString &kindCode, const QString &templateName)
{
    const QString table = templateTable ? QStringLiteral("f_vyfaVzor") : QStringLiteral("f_vyfa");
    QStringList names, values, sets;
    for (const Column &c : headerColumns()) {
        if (!insert && c.write != WriteRule::Always)
            continue;
        const QString v = headerLiteral(c, key, year, typeCode, kindCode, templateName);
        names << QString::fromLatin1(c.name);
        values << v;
        sets << QString::fromLatin1(c.name) + QStringLiteral("=") + v;
    }
    if (insert) {
        if (templateTable) {
            names << QStringLiteral("vzor");
            values << lit(templateName);
        }
        modMain::gDatabase->Execute(QStringLiteral("Insert into ") + table + QStringLiteral(" (") + names.join(QLatin1Char(',')) +
                                        QStringLiteral(") values (") + values.join(QLatin1Char(',')) + QStringLiteral(")"),
                                    platform::db::dbFailOnError);
        return;
    }
    const QString where = QStringLiteral(" where Inter=") + number(key);
    modMain::gDatabase->Execute(QStringLiteral("Update ") + table + QStringLiteral(" set ") + sets.join(QLatin1Char(',')) + where,
                                platform::db::dbFailOnError);
    // A tax document on a received payment counts as paid in full on its tax date.
    if (txtDruhFa.Text() == tx("Doklad o přijetí platby"))
        modMain::gDatabase->Execute(QStringLiteral("Update ") + table + QStringLiteral(" set Zaplaceno=Kc, DUhraz=") +
                                        dateText(txtDUZP.Text()) + where,
                                    platform::db::dbFailOnError);
}

void frmFakturyAktVyf::writeLines(bool insert, bool templateTable, qint32 key)
{
    itemGrid::WriteLines(*modMain::gDatabase, flg,
                         {templateTable ? QStringLiteral("f_vyfbVzor") : QStringLiteral("f_vyfb"), kColLine, true}, key,
                         !insert, cmbDPH.ListIndex() == ReverseCharge);
}

void frmFakturyAktVyf::SaveInvoice(const QString &pVzor)
{
    bSaved = false;
    if (modMain::RefuseInArchive(Caption()))
        return;
    const QString failed = tx("Při ukládání údajů došlo k chybě.") + QStringLiteral("\r\n");
    const auto tell = [&](const QString &detail) {
        platform::messages().msgBox(failed + detail, platform::vbInformation | platform::vbOKOnly, Caption());
    };
    bool inTransaction = false;
    // What the transaction changes in the window, put back when it fails.
    const quint8 funkceBefore = Funkce();
    const qint32 vazbaBefore = Vazba();
    try {
        const QString issued = txtDVystaveni.Text();
        const int year = issued.isEmpty() ? platform::appClock().now().date().year() : modMain::ParseDateDMY(issued).year();
        const bool numberedFromSeries = modMain::gSeriesNumbering[Smer() == QLatin1String("V") ? 0 : 1];
        if (!txtFa.Text().trimmed().isEmpty() && !numberedFromSeries &&
            !duplicateAccepted(QStringLiteral("Smer=") + lit(Smer()) + QStringLiteral(" and FaRada=") + lit(cmbFaRada.Text()) +
                                   QStringLiteral(" and Faktura=") + lit(txtFa.Text()) + QStringLiteral(" and Rok=") + number(year),
                               QStringLiteral("Faktura s číslem"), txtFa.Text()))
            return;
        if (receivedInvoice() && !txtVSymbol.Text().trimmed().isEmpty() &&
            !duplicateAccepted(QStringLiteral("Smer='P' and VS=") + lit(txtVSymbol.Text()) + QStringLiteral(" and Rok=") + number(year),
                               QStringLiteral("Variabilní symbol"), txtVSymbol.Text()))
            return;
        if (cmbDPH.ListIndex() < ReverseCharge &&
            !lineRatesInList(issued.isEmpty() ? 0 : modMain::ParseDateDMY(issued).year()))
            return;
        txtSleva_LostFocus();

        const QString typeText = txtTypFa.Text();
        QString typeCode;
        if (typeText == tx(kTypeFromPriceList))
            typeCode = receivedInvoice() ? QStringLiteral("Z") : QStringLiteral("K");
        else if (typeText == tx(kTypeGoods))
            typeCode = QStringLiteral("Z");
        else if (typeText == tx(kTypeServices))
            typeCode = QStringLiteral("S");
        QString kindCode;
        for (const QString &k : {QStringLiteral("Faktura"), QStringLiteral("Zálohová"), QStringLiteral("Proforma"),
                                 QStringLiteral("Storno"), QStringLiteral("Doklad o přijetí platby"), QStringLiteral("Dobropis"),
                                 QStringLiteral("Vrubopis"), QStringLiteral("Opravný daň.doklad")})
            if (txtDruhFa.Text() == modMain::TranslateText(k))
                kindCode = invoiceRecord::kindCode(k);
        if (kindCode.isEmpty())
            kindCode = cKeptKindCode;

        qint32 newTemplate = 0;
        if (!pVzor.isEmpty()) {
            newTemplate = modMain::NextCounterValue(QStringLiteral("Inter"));
            if (newTemplate == 0)
                return;
        }
        const bool templateSave = !pVzor.isEmpty() || !cVzor.isEmpty();
        if (cmbDPH.ListIndex() == WithVat)
            modMain::SaveSettingValue(QStringLiteral("CenaDph"), optVD.Value() ? QStringLiteral("True") : QStringLiteral("False"));

        const bool templateMode = Funkce() == Mode::TemplateUpdate || Funkce() == Mode::TemplateView;
        const bool isNew = Funkce() == Mode::New || Funkce() == Mode::FromOrder;
        const bool update = !isNew && (templateMode || !templateSave);
        const qint32 key = update || !templateSave ? nInter : newTemplate;

        // The record's lock comes before the transaction: taking it may wait for another
        // station and tell the user, and a record another station holds is not written.
        if (!templateSave && !modMain::LockRecord(QStringLiteral("VF"), nInter))
            return;
        modMain::gWorkspace->BeginTrans();
        inTransaction = true;
        if (update) {
            writeHeader(false, templateSave, key, year, typeCode, kindCode, cVzor);
            writeLines(false, templateSave, key);
        } else {
            writeHeader(true, templateSave, key, year, typeCode, kindCode, pVzor);
            writeLines(true, templateSave, key);
        }
        if (Vazba() > 0) {
            // A pair linked already (an order added twice, or set meanwhile) gets no second row.
            if (receivedInvoice())
                documentLinks::WriteLink(*modMain::gDatabase, 0, nInter, Vazba(), 0);
            else
                documentLinks::WriteLink(*modMain::gDatabase, nInter, 0, 0, Vazba());
            setVazba(0);
        }
        if (!update && !templateSave)
            setFunkce(Mode::Update);
        if (typeCode == QLatin1String("K") && !templateSave) {
            const QString where = QStringLiteral(" where F_VyfB.Inter=") + number(nInter);
            modMain::gDatabase->Execute(QStringLiteral("update F_VyfB inner join M_Cenik on F_VyfB.Ident=M_Cenik.Ident "
                                                       "set F_VyfB.NakupniCena=F_VyfB.Mnozstvi*M_Cenik.CenaN") +
                                            where + QStringLiteral(" and (F_VyfB.NakupniCena=0 or F_VyfB.NakupniCena is null) "
                                                                   "and F_VyfB.Ident<>''"),
                                        platform::db::dbFailOnError);
            modMain::gDatabase->Execute(QStringLiteral("update F_VyfB set NakupniCena=0") + where +
                                            QStringLiteral(" and NakupniCena is null"),
                                        platform::db::dbFailOnError);
        }
        writeWithDocument(key);
        modMain::gWorkspace->CommitTrans();
        inTransaction = false;
        platform::forms::DoEvents();

        // The series numbers the document at its first save; a template takes no number.
        if (!templateSave && txtFa.Text().trimmed().isEmpty() && txtFa.Tag() == QLatin1String("Save")) {
            cmdVystavit_Click();
            if (!txtFa.Text().trimmed().isEmpty())
                txtFa.setTag(QString());
        }

        if (bChanged && !templateSave) {
            QString popis = tx(Smer() == QLatin1String("V") ? "VYF" : "DOF");
            const QString fa = txtFa.Text().trimmed();
            if (!fa.isEmpty() && fa != QLatin1String("0"))
                popis += QStringLiteral("(") + txtFa.Text() + QStringLiteral(")");
            popis += QStringLiteral(" ") + tx("částka") + QStringLiteral(" ") + txtCelkem.Text() + QStringLiteral(" ") +
                     txtMenaFa.Text();
            modMain::AppendChangeHistory(*modMain::gDatabase, nInter, popis);
        }
        if (!templateSave || templateMode)
            bChanged = false;
        bSaved = true;
        if (!templateSave && !numberedFromSeries && txtFa.Text().trimmed().isEmpty())
            tellSavedWithoutNumber(receivedInvoice() ? QStringLiteral("Přijaté faktury") : QStringLiteral("Vydané faktury"),
                                   QStringLiteral("Číslo faktury načíst z nastavené řady"));
    } catch (const std::exception &e) {
        if (inTransaction) {
            try {
                modMain::gWorkspace->Rollback();
            } catch (...) {
                // the first failure is the one to tell
            }
            setFunkce(funkceBefore);
            setVazba(vazbaBefore);
        }
        const auto *vb = dynamic_cast<const platform::VbError *>(&e);
        tell(vb ? vb->description() : QString::fromLocal8Bit(e.what()));
    }
}

// ---- the templates ----

documentEditor::TemplateTable frmFakturyAktVyf::templates() const
{
    return {QStringLiteral("F_VyfAVzor"), QStringLiteral("smer=") + lit(Smer())};
}

frmFakturyAktVyf::TemplateTexts frmFakturyAktVyf::templateTexts() const
{
    return {QStringLiteral("Název nového vzoru faktury"), QStringLiteral("Uložení vzoru faktury")};
}

void frmFakturyAktVyf::writeWithDocument(qint32 key)
{
    writeCopySchedule(key);
    if (nReplacedTemplate_ == 0)
        return;
    const QString old = modMain::ToSqlLiteral(platform::Variant(int(nReplacedTemplate_)));
    for (const char *table : {"f_vyfavzor", "f_vyfbvzor", "f_vyfkopie"})
        modMain::gDatabase->Execute(QStringLiteral("delete * from ") + QString::fromLatin1(table) +
                                        QStringLiteral(" where inter=") + old,
                                    platform::db::dbFailOnError);
}
