// The save of the order and job editor (a document or a template) and the buttons
// that save: the checks before anything is written, then the header, the lines, the
// pending link and the history line in one transaction.

#include "frmObjednavkyAkt.h"

#include "rules/modArchive.h"
#include "rules/modMain_locks.h"
#include "common/changeHistory.h"
#include "common/modMain.h"
#include "common/modMain_sql.h"
#include "common/modMain_state.h"
#include "common/saveTransaction.h"
#include "common/waitwindows.h"
#include "rules/documentLinks.h"
#include "rules/documentSave.h"
#include "frames/itemGridRates.h"
#include "rules/invoiceIssue.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"


using namespace platform::forms;
using namespace orderRecord;
namespace ds = documentSave;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }

// Restores the normal pointer on every way out.
struct WaitPointer {
    WaitPointer() { setMousePointer(vbHourglass); }
    ~WaitPointer() { setMousePointer(vbDefault); }
};

} // namespace

void frmObjednavkyAkt::bindSaveEvents()
{
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdUlozit, Click);
    FORMS_ON(cmdUlozitAnova, Click);
}

// The per-user setting "ZakTerminPovinny" ("true" in any case) asks a job for its delivery date.
bool frmObjednavkyAkt::deliveryDateRequired()
{
    return modMain::GetSettingValue(QStringLiteral("ZakTerminPovinny"), QStringLiteral("false"), true)
               .trimmed()
               .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString frmObjednavkyAkt::lineWorkTable() const { return ds::WorkTable(QStringLiteral("tmp_objb")); }

// Another window of this station on the same document keeps the record lock.
bool frmObjednavkyAkt::anotherWindowHolds() const
{
    for (Form *f : Form::loadedForms()) {
        auto *other = dynamic_cast<frmObjednavkyAkt *>(f);
        if (other && other != this && !other->isUnloaded() && other->nInter == nInter)
            return true;
    }
    return false;
}

void frmObjednavkyAkt::appendHeaderLiteral(QString &out, const documentRecord::Column &c, qint32 key, const QString &type,
                                           const QString &templateName) const
{
    const QLatin1String name(c.name);
    const QLatin1String holder(c.holder);
    const auto text = [&out](const QString &t) { modMain::AppendSqlLiteral(out, t); };
    const auto number = [&out](const QString &t) { modMain::AppendSqlLiteral(out, t, true); };
    const auto boolean = [&out](bool b) { out += b ? QLatin1String("true") : QLatin1String("false"); };
    const auto integer = [&out](qint64 v) { out += ds::Integer(v); };
    if (name == QLatin1String("Inter"))
        return integer(key);
    if (name == QLatin1String("Vzor"))
        return text(templateName);
    if (name == QLatin1String("Archiv"))
        return boolean(false);
    if (name == QLatin1String("Rok"))
        return number(txtRok.Text());
    if (name == QLatin1String("Prijeti") || name == QLatin1String("Termin")) {
        const QString date = name == QLatin1String("Prijeti") ? txtPrijeti.Text() : txtTermin.Text();
        if (date.trimmed().isEmpty())
            out += QLatin1String("null");
        else
            text(date);
        return;
    }
    if (name == QLatin1String("Kurz"))
        return number(txtKurz.Text());
    if (name == QLatin1String("Jazyk"))
        return text(cFirmProfile);
    if (name == QLatin1String("Dph"))
        return boolean(cmbDPH.ListIndex() == WithVat);
    if (name == QLatin1String("PDP"))
        return boolean(cmbDPH.ListIndex() == ReverseCharge);
    if (name == QLatin1String("Strana"))
        return integer(nStrana_);
    if (name == QLatin1String("Sleva")) {
        out += modMain::ToSqlLiteral(
            platform::Variant(documentRecord::encodeDiscount(chkSleva.Value() == vbChecked, nDiscountPercent)));
        return;
    }
    if (name == QLatin1String("TypObj"))
        return text(type);
    if (name == QLatin1String("Potvrzeni"))
        return integer(chkPotvrzeni.Value() == vbChecked ? 1 : 0);
    if (name == QLatin1String("CenaDPH"))
        return boolean(optVD.Value());
    if (holder.startsWith(QLatin1String("txtSkupina("))) {
        const int i = QString(holder.mid(11).chopped(1)).toInt();
        modMain::AppendSqlLiteral(out, txtSkupina.exists(i) ? txtSkupina(i).Text() : QString(), false, true, true);
        return;
    }
    static const std::pair<QLatin1String, const QString frmObjednavkyAkt::*> fields[] = {
        {QLatin1String("cOwnPhone"), &frmObjednavkyAkt::cOwnPhone},
        {QLatin1String("cOwnFax"), &frmObjednavkyAkt::cOwnFax},
        {QLatin1String("cOwnWeb"), &frmObjednavkyAkt::cOwnWeb},
        {QLatin1String("cOwnEmail"), &frmObjednavkyAkt::cOwnEmail},
    };
    for (const auto &[field, member] : fields)
        if (holder == field)
            return text(this->*member);
    const Control *control = findControl(QString(holder));
    if (const auto *label = dynamic_cast<const Label *>(control))
        return c.load == documentRecord::LoadRule::Money ? number(label->Caption()) : text(label->Caption());
    if (const auto *box = dynamic_cast<const TextBox *>(control))
        return c.load == documentRecord::LoadRule::Money ? number(box->Text()) : text(box->Text());
    if (const auto *combo = dynamic_cast<const ComboBox *>(control))
        return c.load == documentRecord::LoadRule::Money ? number(combo->Text()) : text(combo->Text());
    throw platform::VbError(modMain::kSqlConversionError, QStringLiteral("Sloupec bez pole: ") + name);
}

void frmObjednavkyAkt::writeHeader(platform::db::Database &db, bool insert, bool templateTable, qint32 key,
                                   const QString &type, const QString &templateName)
{
    const QString table = templateTable ? QStringLiteral("F_ObjAVzor") : QStringLiteral("F_ObjA");
    // The statement is written in one buffer, each value where it stands; an insert's
    // values in a second one, joined at the end.
    QString sql = (insert ? QStringLiteral("Insert into ") : QStringLiteral("Update ")) + table +
                  (insert ? QStringLiteral(" (") : QStringLiteral(" set "));
    QString values;
    bool first = true;
    for (const documentRecord::Column &c : headerColumns()) {
        const QLatin1String name(c.name);
        // The series changes only while the document has no number (below).
        if (!insert && (c.write != documentRecord::WriteRule::Always || name == QLatin1String("ObjRada")))
            continue;
        if (!first) {
            sql += QLatin1Char(',');
            if (insert)
                values += QLatin1Char(',');
        }
        first = false;
        sql += name;
        if (insert) {
            appendHeaderLiteral(values, c, key, type, templateName);
        } else {
            sql += QLatin1Char('=');
            appendHeaderLiteral(sql, c, key, type, templateName);
        }
    }
    if (insert) {
        if (templateTable) {
            sql += QLatin1String(",Vzor");
            values += QLatin1Char(',');
            modMain::AppendSqlLiteral(values, templateName);
        }
        db.Execute(sql + QStringLiteral(") values (") + values + QStringLiteral(")"), platform::db::dbFailOnError);
        return;
    }
    const QString where = QStringLiteral(" where Inter=") + ds::Integer(key);
    db.Execute(sql + where, platform::db::dbFailOnError);
    // Without numbering the series only goes when the number field's offer dropped it.
    if ((!txtObjRada.Text().isEmpty() && txtObj.Text().isEmpty()) || !seriesNumbered())
        db.Execute(QStringLiteral("Update ") + table + QStringLiteral(" set ObjRada=") + ds::Text(txtObjRada.Text()) + where,
                   platform::db::dbFailOnError);
}

void frmObjednavkyAkt::writeLines(platform::db::Database &db, bool insert, bool templateTable, qint32 key)
{
    itemGrid::WriteLines(db, flg,
                         {templateTable ? QStringLiteral("F_ObjBVzor") : QStringLiteral("F_ObjB"), invoiceCalc::ColInter, false},
                         key, !insert, cmbDPH.ListIndex() == ReverseCharge);
}

void frmObjednavkyAkt::SaveOrder(const QString &templateName)
{
    bSaved = false;
    if (modMain::RefuseInArchive(Caption()))
        return;
    if (nStrana_ == Job && txtTermin.Text().trimmed().isEmpty() && deliveryDateRequired()) {
        platform::messages().msgBox(tx("Termín dodání musí být vyplněn"), platform::vbExclamation | platform::vbOKOnly,
                                    Caption());
        return;
    }
    if (cmbDPH.ListIndex() != ReverseCharge) {
        int year = modMain::ParseDateDMY(txtPrijeti.Text()).year();
        if (year < 1950)
            year = platform::appClock().now().date().year();
        if (itemGrid::RowWithRateOutside(flg, ds::RatesOfYear(*modMain::gDatabase, year)) > 0) {
            platform::messages().msgBox(tx("Doklad obsahuje sazby daně, které nejsou navedeny v číselníku.") +
                                            QStringLiteral("\r\n") + tx("Opravte sazby daně na řádcích dokladu a akci opakujte."),
                                        platform::vbExclamation | platform::vbOKOnly, Caption());
            return;
        }
    }
    txtSleva_LostFocus();
    const QString type = typeCode(txtTypObj.Text());
    if (cmbObjRada.Visible() && txtObj.Text().isEmpty())
        txtObjRada.setText(cmbObjRada.Text());
    qint32 newTemplate = 0;
    if (!templateName.isEmpty()) {
        newTemplate = modMain::NextCounterValue(QStringLiteral("Inter"));
        if (newTemplate == 0)
            return;
    }
    const bool templateSave = !templateName.isEmpty() || !cVzor.isEmpty();
    if (cmbDPH.ListIndex() == WithVat)
        modMain::SaveSettingValue(QStringLiteral("ObjCenaDph"), optVD.Value() ? QStringLiteral("true") : QStringLiteral("false"));

    WaitPointer wait;
    const bool templateMode = nFunkce_ == Mode::TemplateUpdate || nFunkce_ == Mode::TemplateView;
    const bool update = nFunkce_ != Mode::New && (templateMode || !templateSave);
    const qint32 key = update || !templateSave ? nInter : newTemplate;
    // A new document's lock is taken before the transaction: taking it may wait for
    // another station and tell the user.
    if (!update && !templateSave)
        modMain::LockRecord(QStringLiteral("AO"), nInter);
    // A document numbered at its first save takes its number in the save's own
    // transaction, so the history line names it; a template takes none.
    const bool numberAtSave =
        !templateSave && txtObj.Text().trimmed().isEmpty() && txtObj.Tag() == QLatin1String("Save");
    invoiceIssue::Result issued;
    // A template keeps the pending link for the document's own save.
    const qint32 link = templateSave ? 0 : nVazba_;
    const bool saved = modMain::RunSaveTransaction(
        Caption(),
        [&](platform::db::Database &db) {
            writeHeader(db, !update, templateSave, key, type, templateName);
            writeLines(db, !update, templateSave, key);
            // A template of the same name goes only with the one that replaces it.
            if (!update && templateSave && nReplacedTemplate_ > 0)
                for (const char *table : {"F_ObjAVzor", "F_ObjBVzor"})
                    db.Execute(QStringLiteral("delete from ") + QString::fromLatin1(table) + QStringLiteral(" where Inter=") +
                                   ds::Integer(nReplacedTemplate_),
                               platform::db::dbFailOnError);
            if (link > 0) {
                const qint32 order = nStrana_ == Order ? nInter : link;
                const qint32 job = nStrana_ == Order ? link : nInter;
                // A pair linked already (lines added twice, or set meanwhile) gets no second row.
                documentLinks::WriteLink(db, 0, 0, order, job);
            }
            // Refused or failed, the issue takes back only its own writes: the document is
            // saved without a number and tries again at its next save.
            if (numberAtSave)
                issued = issueNumber();
            if (bChanged && !templateSave) {
                const QString number =
                    issued.status == invoiceIssue::Result::Issued ? issued.number : txtObj.Text();
                QString history = tx(nStrana_ == Job ? "ZAK" : "OBJ");
                if (!number.trimmed().isEmpty() && number.trimmed() != QLatin1String("0"))
                    history += QStringLiteral("(") + number + QStringLiteral(")");
                history += QStringLiteral(" ") + tx("částka") + QStringLiteral(" ") + txtCelkem.Text() +
                           QStringLiteral(" ") + cmbMena.Text();
                modMain::AppendChangeHistory(db, nInter, history);
            }
        },
        tx("Při ukládání údajů došlo k chybě."));
    // A failed save stored nothing: the mode, the pending link and the changed mark stay.
    if (!saved)
        return;
    if (link > 0)
        nVazba_ = 0;
    if (!update && !templateSave)
        nFunkce_ = Mode::Update;
    if (numberAtSave) {
        showIssued(issued);
        if (!txtObj.Text().trimmed().isEmpty())
            txtObj.setTag(QString());
    }
    if (!templateSave || templateMode)
        bChanged = false;
    bSaved = true;
    if (!templateSave && !seriesNumbered() && txtObj.Text().trimmed().isEmpty())
        tellSavedWithoutNumber(nStrana_ == Job ? QStringLiteral("Zakázky") : QStringLiteral("Objednávky"),
                               nStrana_ == Job ? QStringLiteral("Číslo zakázky načíst z nastavené řady")
                                               : QStringLiteral("Číslo objednávky načíst z nastavené řady"));
}

void frmObjednavkyAkt::cmdOK_Click()
{
    SaveOrder();
    if (bSaved)
        Unload();
}

void frmObjednavkyAkt::cmdUlozit_Click()
{
    SaveOrder();
    if (!bSaved)
        return;
    SaveBox::ShowNotice();
    bChanged = false;
}

void frmObjednavkyAkt::cmdUlozitAnova_Click()
{
    SaveOrder();
    if (!bSaved)
        return;
    SaveBox::ShowNotice();
    bChanged = false;
    bIsLoaded = false;
    // The saved document is let go before the window moves on to the next one.
    try {
        if (nInter != 0 && !anotherWindowHolds())
            modMain::UnlockRecord(nInter);
    } catch (const std::exception &) {
        // nothing held
    }
    try {
        nInter = modMain::NextCounterValue(QStringLiteral("Inter"));
    } catch (const std::exception &e) {
        // The next document cannot be set up; the one saved stays saved.
        nInter = 0;
        nFunkce_ = Mode::New;
        failLoad(QString::fromUtf8(e.what()));
        return;
    }
    // No number for the next document: the window closes by its timer without questions.
    if (nInter == 0) {
        tmrUnload.setEnabled(true);
        return;
    }
    txtObj.setText(QString());
    if (cmbStav.ListCount() > 0)
        cmbStav.setListIndex(0);
    for (TextBox *t : {&txtObjZak, &txtPrijeti, &txtTermin, &txtPozn, &txtIcoOdb, &txtDicOdb, &txtIcDphOdb, &txtNazevOdb,
                       &txtJmenoOdb, &txtUliceOdb, &txtMestoOdb, &txtPscOdb, &txtStatOdb})
        t->setText(QString());
    for (int i : txtSkupina.indexes())
        txtSkupina(i).setText(QString());
    ApplyDefaultTexts();
    flg.setRows(1);
    cmdAdd_Click(0);
    RecalcTotals();
    ApplyNumberOnSave();
    nFunkce_ = Mode::New;
    bChanged = false;
    bIsLoaded = true;
}

// ---- the templates ----

documentEditor::TemplateTable frmObjednavkyAkt::templates() const
{
    return {QStringLiteral("F_ObjAVzor"), QStringLiteral("Strana=") + QString::number(nStrana_)};
}

frmObjednavkyAkt::TemplateTexts frmObjednavkyAkt::templateTexts() const
{
    return {QStringLiteral("Název nového vzoru"), QStringLiteral("Uložení vzoru")};
}
