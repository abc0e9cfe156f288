// Saving, numbering, stock and the closing of the invoice editor.

#include "frmFakturyAktVyf.h"

#include "app/modMain_locks.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modMouse.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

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
        if (Funkce() != Mode::New && Rada().isEmpty() && !cmbFaRada.Text().isEmpty())
            setRada(cmbFaRada.Text());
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
                    const platform::Variant days = rs->Fields(QStringLiteral("Splatnost")).Value();
                    nDueDays = qint16(days.isNull() || days.isEmpty() ? 14 : days.toInt64());
                    nSeriesDueDays = nDueDays;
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
    bChanged = true;
}

// The stock postings; until they are built closing posts nothing.
bool frmFakturyAktVyf::PostToStock() { return true; }

void frmFakturyAktVyf::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    if (bChanged) {
        if (platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?")),
                                        platform::vbYesNo | platform::vbQuestion, Caption()) == platform::vbNo)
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
    for (int i = 0; i < 8; ++i)
        modMain::SaveSettingValue(Smer() + QStringLiteral("FSkupina") + QString::number(i), lblPM(i).Caption());
    try {
        modMain::gDatabase->Execute(QStringLiteral("drop table tmp_vyfb") + modMain::gTempSuffix);
    } catch (const std::exception &) {
    }
    if (nInter != 0 && !anotherWindowHolds())
        modMain::UnlockRecord(nInter);
    if (modMouse::hookedWindow() == this)
        modMouse::UnhookMouseWheel();
}
