// Group 7 of the invoice editor: the rule of automatic copies, its controls, the
// stored rule read back, and the rule's row with its next date written by the save.

#include "frmFakturyAktVyf.h"

#include "copyDates.h"

#include "common/modMain.h"
#include "common/modMain_state.h"

#include "platform/core/services.h"

#include <algorithm>
#include <cmath>

using namespace platform::forms;
using platform::Variant;

namespace {

QDate today() { return platform::appClock().now().date(); }

constexpr double kLine1 = 540;
constexpr double kLine2 = 900;
constexpr double kBoxH = 285;

// The whole number a count or day box holds (its leading number).
int whole(const QString &text)
{
    const double n = modMain::LeadingNumber(text);
    return int(std::nearbyint(std::clamp(n, -2147483648.0, 2147483647.0)));
}

void fillList(ComboBox &cmb, const copyDates::Entry *entries, int count)
{
    cmb.Clear();
    for (int i = 0; i < count; ++i) {
        cmb.AddItem(QString::fromUtf8(entries[i].text));
        cmb.setItemData(cmb.NewIndex(), entries[i].value);
    }
}

int chosenValue(const ComboBox &cmb)
{
    const int i = cmb.ListIndex();
    return i >= 0 ? cmb.ItemData(i) : 0;
}

void selectPosition(ComboBox &cmb, const Variant &position)
{
    const int i = position.isNull() || position.isEmpty() ? -1 : int(position.toInt64());
    cmb.setListIndex(i >= 0 && i < cmb.ListCount() ? i : -1);
}

QString columnText(const Variant &v) { return v.isNull() || v.isEmpty() ? QStringLiteral("0") : v.toString(); }

} // namespace

// ---- design ----------------------------------------------------------------------------------------

void frmFakturyAktVyf::designCopyRule()
{
    chkAK.setCaption(QStringLiteral("Automatická kopie"));
    chkAK.Move(120, 210, 2000, kBoxH);
    fraAK.setCaption(QStringLiteral(" "));
    fraAK.Move(120, 510, 11100, 1600);
    for (int i = 1; i < 4; ++i)
        optTypAK.create(i);
    const char *const kinds[4] = {"Den", "Týden", "Měsíc", "Rok"};
    for (int i = 0; i < 4; ++i) {
        optTypAK(i).setCaption(QString::fromUtf8(kinds[i]));
        optTypAK(i).Move(120, 240 + i * 330, 1150, kBoxH);
    }
    optTypAK(0).setValue(true);
    // The period frames lie over the rule's frame; they are its siblings so that their
    // options do not join the period options' group.
    for (Frame *f : {&fraAKDen, &fraAKTyden, &fraAKMesic, &fraAKRok}) {
        f->Move(fraAK.Left() + 1400, fraAK.Top() + 60, 9550, 1450);
        f->setVisible(f == &fraAKDen);
        addCopyRuleLabel(*f, "Nabídnout kopii faktury:", 120, 200, 3000);
    }

    auto option = [](OptionButton &o, const char *text, double top) {
        o.setCaption(QString::fromUtf8(text));
        o.Move(120, top, 700, kBoxH);
    };
    auto box = [](TextBox &t, double left, double top, double width, int maxLength) {
        t.Move(left, top, width, kBoxH);
        t.setMaxLength(maxLength);
        t.setAlignment(vbCenter);
        t.setText(QStringLiteral("1"));
    };

    option(optAKDenTyp1, "za...", kLine1);
    box(txtAKDenTyp1Pocet, 850, kLine1, 500, 3);
    lblAKDenPocet.Move(1450, kLine1 + 30, 2600, 225);
    lblAKDenPocet.setCaption(QStringLiteral("den od data vystavení"));
    option(optAKDenTyp2, "v...", kLine2);
    txtAKDenTyp2Datum.Move(850, kLine2, 1100, kBoxH);
    txtAKDenTyp2Datum.setMaxLength(10);

    addCopyRuleLabel(fraAKTyden, "za...", 120, kLine1 + 30, 700);
    box(txtAKTydenPocet, 850, kLine1, 500, 3);
    lblAKTydenPocet.Move(1450, kLine1 + 30, 2600, 225);
    lblAKTydenPocet.setCaption(QStringLiteral("týden od data vystavení"));
    addCopyRuleLabel(fraAKTyden, "v...", 120, kLine2 + 30, 700);
    const char *const days[7] = {"Pondělí", "Úterý", "Středu", "Čtvrtek", "Pátek", "Sobotu", "Neděli"};
    for (int d = 1; d <= 7; ++d) {
        OptionButton &o = optAKTydenDny.create(d);
        o.setCaption(QString::fromUtf8(days[d - 1]));
        o.Move(850 + (d - 1) * 1150, kLine2, 1100, kBoxH);
        if (d >= 6)
            o.setForeColor(RGB(0, 128, 128));
    }

    option(optAKMesicTyp1, "za...", kLine1);
    box(txtAKMesicTyp1Pocet1, 850, kLine1, 500, 3);
    lblAKMesicTyp1Pocet.Move(1450, kLine1 + 30, 2500, 225);
    lblAKMesicTyp1Pocet.setCaption(QStringLiteral("měsíc od data vystavení"));
    addCopyRuleLabel(fraAKMesic, "v", 4000, kLine1 + 30, 250);
    box(txtAKMesicTyp1Pocet2, 4300, kLine1, 450, 2);
    addCopyRuleLabel(fraAKMesic, "den měsíce", 4850, kLine1 + 30, 1200);
    option(optAKMesicTyp2, "v...", kLine2);
    txtAKMesicTyp2Poradi.Move(850, kLine2, 1200, kBoxH);
    txtAKMesicTyp2Den.Move(2150, kLine2, 1600, kBoxH);
    addCopyRuleLabel(fraAKMesic, "za", 3850, kLine2 + 30, 300);
    box(txtAKMesicTyp2Pocet, 4200, kLine2, 500, 3);
    lblAKMesicTyp2Pocet.Move(4800, kLine2 + 30, 2500, 225);
    lblAKMesicTyp2Pocet.setCaption(QStringLiteral("měsíc od data vystavení"));

    option(optAKRokTyp1, "v...", kLine1);
    box(txtAKRokTyp1Pocet, 850, kLine1, 450, 2);
    addCopyRuleLabel(fraAKRok, "den", 1400, kLine1 + 30, 350);
    addCopyRuleLabel(fraAKRok, "měsíce", 1800, kLine1 + 30, 650);
    txtAKRokTyp1Mesic.Move(2500, kLine1, 1400, kBoxH);
    option(optAKRokTyp2, "v...", kLine2);
    txtAKRokTyp2Poradi.Move(850, kLine2, 1200, kBoxH);
    txtAKRokTyp2Den.Move(2150, kLine2, 1600, kBoxH);
    addCopyRuleLabel(fraAKRok, "měsíce", 3850, kLine2 + 30, 650);
    txtAKRokTyp2Mesic.Move(4550, kLine2, 1400, kBoxH);

    const int orders = int(std::size(copyDates::kOrders));
    const int kinds10 = int(std::size(copyDates::kDayKinds));
    const int months = int(std::size(copyDates::kMonths));
    for (ComboBox *c : {&txtAKMesicTyp2Poradi, &txtAKRokTyp2Poradi})
        fillList(*c, copyDates::kOrders, orders);
    for (ComboBox *c : {&txtAKMesicTyp2Den, &txtAKRokTyp2Den})
        fillList(*c, copyDates::kDayKinds, kinds10);
    for (ComboBox *c : {&txtAKRokTyp1Mesic, &txtAKRokTyp2Mesic})
        fillList(*c, copyDates::kMonths, months);

    // The first line of each period is chosen; its fields are the enabled ones.
    optAKDenTyp1.setValue(true);
    optAKMesicTyp1.setValue(true);
    optAKRokTyp1.setValue(true);
    for (Control *c : {static_cast<Control *>(&txtAKDenTyp2Datum), static_cast<Control *>(&txtAKMesicTyp2Poradi),
                       static_cast<Control *>(&txtAKMesicTyp2Den), static_cast<Control *>(&txtAKMesicTyp2Pocet),
                       static_cast<Control *>(&txtAKRokTyp2Poradi), static_cast<Control *>(&txtAKRokTyp2Den),
                       static_cast<Control *>(&txtAKRokTyp2Mesic)})
        c->setEnabled(false);

    chkAK_Click();
    FORMS_ON(chkAK, Click);
    FORMS_ON_ARRAY(optTypAK, OptionButton, Click);
    FORMS_ON(optAKDenTyp1, Click);
    FORMS_ON(optAKDenTyp2, Click);
    FORMS_ON(optAKMesicTyp1, Click);
    FORMS_ON(optAKMesicTyp2, Click);
    FORMS_ON(optAKRokTyp1, Click);
    FORMS_ON(optAKRokTyp2, Click);
    const std::pair<TextBox *, Label *> counts[] = {{&txtAKDenTyp1Pocet, &lblAKDenPocet},
                                                    {&txtAKTydenPocet, &lblAKTydenPocet},
                                                    {&txtAKMesicTyp1Pocet1, &lblAKMesicTyp1Pocet},
                                                    {&txtAKMesicTyp2Pocet, &lblAKMesicTyp2Pocet}};
    const copyDates::Unit units[] = {copyDates::Unit::Day, copyDates::Unit::Week, copyDates::Unit::Month,
                                     copyDates::Unit::Month};
    for (int i = 0; i < 4; ++i) {
        TextBox *t = counts[i].first;
        Label *l = counts[i].second;
        const copyDates::Unit unit = units[i];
        t->Change = [this, t, l, unit] {
            const QString wording = copyDates::countWording(unit, t->Text());
            if (!wording.isEmpty())
                l->setCaption(modMain::TranslateText(wording));
            bChanged = true;
        };
    }
    for (TextBox *t : {&txtAKMesicTyp1Pocet2, &txtAKRokTyp1Pocet})
        t->LostFocus = [t] {
            const double day = modMain::LeadingNumber(t->Text());
            if (day < 1)
                t->setText(QStringLiteral("1"));
            else if (day > 31)
                t->setText(QStringLiteral("31"));
        };
    txtAKDenTyp2Datum.LostFocus = [this] { normaliseDateBox(txtAKDenTyp2Datum); };
}

void frmFakturyAktVyf::addCopyRuleLabel(Frame &frame, const char *text, double left, double top, double width)
{
    auto l = std::make_unique<Label>(frame, QStringLiteral("lblAKPopis"), int(copyRuleLabels_.size()));
    l->setCaption(QString::fromUtf8(text));
    l->Move(left, top, width, 225);
    copyRuleLabels_.push_back(std::move(l));
}

// ---- the load ----------------------------------------------------------------------------------------

void frmFakturyAktVyf::FillCopyRuleLists()
{
    if (receivedInvoice()) {
        fraSkupina(7).setVisible(false);
        fraPM(7).setVisible(false);
        return;
    }
    for (ComboBox *c : {&txtAKMesicTyp2Poradi, &txtAKRokTyp2Poradi, &txtAKMesicTyp2Den, &txtAKRokTyp2Den,
                        &txtAKRokTyp1Mesic, &txtAKRokTyp2Mesic})
        for (int i = 0; i < c->ListCount(); ++i)
            c->setList(i, modMain::TranslateText(c->List(i)));
}

void frmFakturyAktVyf::LoadCopyRule()
{
    if (receivedInvoice()) {
        fraSkupina(7).setVisible(false);
        fraPM(7).setVisible(false);
        return;
    }
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from F_vyfkopie where inter=") +
                                                    modMain::ToSqlLiteral(Variant(int(nInter))),
                                                platform::db::dbOpenSnapshot);
    if (rs->EOF())
        return;
    auto v = [&rs](const char *c) { return rs->Fields(QString::fromLatin1(c)).Value(); };
    auto n = [&v](const char *c) {
        const Variant x = v(c);
        return x.isNull() || x.isEmpty() ? 0 : int(x.toInt64());
    };
    chkAK.setValue(vbChecked);
    const int period = n("Obdobi");
    if (period >= 0 && period <= 3)
        optTypAK(period).setValue(true);
    const bool first = n("Typ") == 1;
    switch (period) {
    case 0:
        if (first) {
            optAKDenTyp1.setValue(true);
            txtAKDenTyp1Pocet.setText(columnText(v("Pocet")));
        } else {
            const Variant d = v("Datum");
            txtAKDenTyp2Datum.setText(d.isNull() || d.isEmpty() ? QString()
                                                                : modMain::NormalizeDateInput(modMain::FormatDateDMY(d.toDate())));
            optAKDenTyp2.setValue(true);
        }
        break;
    case 1: {
        txtAKTydenPocet.setText(columnText(v("Pocet")));
        const int day = n("Den");
        if (day >= 1 && day <= 7)
            optAKTydenDny(day).setValue(true);
        break;
    }
    case 2:
        if (first) {
            optAKMesicTyp1.setValue(true);
            txtAKMesicTyp1Pocet1.setText(columnText(v("Pocet")));
            txtAKMesicTyp1Pocet2.setText(columnText(v("Den")));
        } else {
            optAKMesicTyp2.setValue(true);
            selectPosition(txtAKMesicTyp2Poradi, v("Poradi"));
            selectPosition(txtAKMesicTyp2Den, v("TypDne"));
            txtAKMesicTyp2Pocet.setText(columnText(v("Pocet")));
        }
        break;
    case 3:
        if (first) {
            optAKRokTyp1.setValue(true);
            txtAKRokTyp1Pocet.setText(columnText(v("Pocet")));
            selectPosition(txtAKRokTyp1Mesic, v("Mesic"));
        } else {
            optAKRokTyp2.setValue(true);
            selectPosition(txtAKRokTyp2Poradi, v("Poradi"));
            selectPosition(txtAKRokTyp2Den, v("TypDne"));
            selectPosition(txtAKRokTyp2Mesic, v("Mesic"));
        }
        break;
    default:
        break;
    }
}

// ---- events ------------------------------------------------------------------------------------------

void frmFakturyAktVyf::chkAK_Click()
{
    const bool on = chkAK.Value() == vbChecked;
    for (Frame *f : {&fraAK, &fraAKDen, &fraAKTyden, &fraAKMesic, &fraAKRok})
        f->setEnabled(on);
}

QDate frmFakturyAktVyf::copyBaseDate() const
{
    // An empty or unreadable issue date counts as today, never as the zero date.
    bool ok = false;
    const QDate d = modMain::ParseDateDMY(txtDVystaveni.Text(), &ok);
    return ok && !txtDVystaveni.Text().trimmed().isEmpty() ? d : today();
}

void frmFakturyAktVyf::optTypAK_Click(int Index)
{
    Frame *frames[4] = {&fraAKDen, &fraAKTyden, &fraAKMesic, &fraAKRok};
    for (int i = 0; i < 4; ++i)
        frames[i]->setVisible(i == Index);
    if (Index == 1) {
        bool chosen = false;
        for (int d = 1; d <= 7; ++d)
            chosen = chosen || optAKTydenDny(d).Value();
        if (!chosen)
            optAKTydenDny(copyBaseDate().dayOfWeek()).setValue(true);
    } else if (Index == 2) {
        for (ComboBox *c : {&txtAKMesicTyp2Poradi, &txtAKMesicTyp2Den})
            if (c->ListIndex() < 0)
                c->setListIndex(0);
    } else if (Index == 3) {
        const int month = today().month() - 1;
        if (txtAKRokTyp1Mesic.ListIndex() < 0)
            txtAKRokTyp1Mesic.setListIndex(month);
        for (ComboBox *c : {&txtAKRokTyp2Poradi, &txtAKRokTyp2Den})
            if (c->ListIndex() < 0)
                c->setListIndex(0);
        if (txtAKRokTyp2Mesic.ListIndex() < 0)
            txtAKRokTyp2Mesic.setListIndex(month);
    }
}

void frmFakturyAktVyf::optAKDenTyp1_Click()
{
    txtAKDenTyp1Pocet.setEnabled(true);
    txtAKDenTyp2Datum.setEnabled(false);
}

void frmFakturyAktVyf::optAKDenTyp2_Click()
{
    txtAKDenTyp2Datum.setEnabled(true);
    txtAKDenTyp1Pocet.setEnabled(false);
    if (txtAKDenTyp2Datum.Text().trimmed().isEmpty())
        txtAKDenTyp2Datum.setText(modMain::FormatDateDMY(today().addDays(1)));
}

void frmFakturyAktVyf::optAKMesicTyp1_Click()
{
    for (Control *c : {static_cast<Control *>(&txtAKMesicTyp1Pocet1), static_cast<Control *>(&txtAKMesicTyp1Pocet2)})
        c->setEnabled(true);
    for (Control *c : {static_cast<Control *>(&txtAKMesicTyp2Poradi), static_cast<Control *>(&txtAKMesicTyp2Den),
                       static_cast<Control *>(&txtAKMesicTyp2Pocet)})
        c->setEnabled(false);
}

void frmFakturyAktVyf::optAKMesicTyp2_Click()
{
    for (Control *c : {static_cast<Control *>(&txtAKMesicTyp1Pocet1), static_cast<Control *>(&txtAKMesicTyp1Pocet2)})
        c->setEnabled(false);
    for (Control *c : {static_cast<Control *>(&txtAKMesicTyp2Poradi), static_cast<Control *>(&txtAKMesicTyp2Den),
                       static_cast<Control *>(&txtAKMesicTyp2Pocet)})
        c->setEnabled(true);
}

void frmFakturyAktVyf::optAKRokTyp1_Click()
{
    for (Control *c : {static_cast<Control *>(&txtAKRokTyp1Pocet), static_cast<Control *>(&txtAKRokTyp1Mesic)})
        c->setEnabled(true);
    for (Control *c : {static_cast<Control *>(&txtAKRokTyp2Poradi), static_cast<Control *>(&txtAKRokTyp2Den),
                       static_cast<Control *>(&txtAKRokTyp2Mesic)})
        c->setEnabled(false);
}

void frmFakturyAktVyf::optAKRokTyp2_Click()
{
    for (Control *c : {static_cast<Control *>(&txtAKRokTyp1Pocet), static_cast<Control *>(&txtAKRokTyp1Mesic)})
        c->setEnabled(false);
    for (Control *c : {static_cast<Control *>(&txtAKRokTyp2Poradi), static_cast<Control *>(&txtAKRokTyp2Den),
                       static_cast<Control *>(&txtAKRokTyp2Mesic)})
        c->setEnabled(true);
}

// ---- the rule's row, written by the save -------------------------------------------------------------

QDate frmFakturyAktVyf::NextCopyDate(quint8 ordinal, quint8 kind, qint16 month, qint16 count) const
{
    return copyDates::nextCopyDate(ordinal, kind, month, count, copyBaseDate(), today());
}

void frmFakturyAktVyf::writeCopySchedule(qint32 key)
{
    const QString inter = modMain::ToSqlLiteral(Variant(int(key)));
    modMain::gDatabase->Execute(QStringLiteral("Delete * from f_vyfkopie where inter=") + inter,
                                platform::db::dbFailOnError);
    if (chkAK.Value() != vbChecked)
        return;
    int period = 0;
    for (int i = 0; i < 4; ++i)
        if (optTypAK(i).Value()) {
            period = i;
            break;
        }
    const QDate base = copyBaseDate();
    int typ = 0, pocet = 0, den = 0, typDne = 0, poradi = 0, mesic = 0;
    QString datum = QStringLiteral("null");
    auto dateLiteral = [](const QDate &d) { return modMain::ToSqlLiteral(Variant(modMain::FormatDateDMY(d))); };
    switch (period) {
    case 0:
        if (optAKDenTyp1.Value()) {
            typ = 1;
            pocet = whole(txtAKDenTyp1Pocet.Text());
            datum = dateLiteral(base.addDays(pocet));
        } else {
            typ = 2;
            const QString typed = modMain::NormalizeDateInput(txtAKDenTyp2Datum.Text());
            if (!typed.isEmpty())
                datum = modMain::ToSqlLiteral(Variant(typed));
        }
        break;
    case 1:
        pocet = whole(txtAKTydenPocet.Text());
        for (int d = 1; d <= 7; ++d)
            if (optAKTydenDny(d).Value())
                den = d;
        datum = dateLiteral(copyDates::weekRule(base, pocet, den));
        break;
    case 2:
        if (optAKMesicTyp1.Value()) {
            typ = 1;
            pocet = whole(txtAKMesicTyp1Pocet1.Text());
            den = whole(txtAKMesicTyp1Pocet2.Text());
            const int typedDay = den;
            datum = dateLiteral(copyDates::monthRule(base, pocet, den));
            if (den != typedDay)
                txtAKMesicTyp1Pocet2.setText(QString::number(den));
        } else {
            typ = 2;
            pocet = whole(txtAKMesicTyp2Pocet.Text());
            typDne = txtAKMesicTyp2Den.ListIndex();
            poradi = txtAKMesicTyp2Poradi.ListIndex();
            datum = dateLiteral(NextCopyDate(quint8(chosenValue(txtAKMesicTyp2Poradi)),
                                             quint8(chosenValue(txtAKMesicTyp2Den)), -1,
                                             qint16(std::clamp(pocet, -32768, 32767))));
        }
        break;
    default:
        if (optAKRokTyp1.Value()) {
            typ = 1;
            pocet = whole(txtAKRokTyp1Pocet.Text());
            mesic = txtAKRokTyp1Mesic.ListIndex();
            const int typedDay = pocet;
            datum = dateLiteral(copyDates::yearRule(base, chosenValue(txtAKRokTyp1Mesic), pocet, today()));
            if (pocet != typedDay)
                txtAKRokTyp1Pocet.setText(QString::number(pocet));
        } else {
            typ = 2;
            typDne = txtAKRokTyp2Den.ListIndex();
            poradi = txtAKRokTyp2Poradi.ListIndex();
            mesic = txtAKRokTyp2Mesic.ListIndex();
            datum = dateLiteral(NextCopyDate(quint8(chosenValue(txtAKRokTyp2Poradi)), quint8(chosenValue(txtAKRokTyp2Den)),
                                             qint16(chosenValue(txtAKRokTyp2Mesic)), -1));
        }
        break;
    }
    const QStringList values = {inter,
                                QString::number(period),
                                QString::number(typ),
                                QString::number(pocet),
                                QString::number(den),
                                QString::number(std::max(typDne, 0)),
                                QString::number(std::max(poradi, 0)),
                                QString::number(std::max(mesic, 0)),
                                datum};
    modMain::gDatabase->Execute(
        QStringLiteral("Insert into f_vyfkopie (inter, obdobi, typ, pocet, den, typdne, poradi, mesic, datum) values (") +
            values.join(QLatin1Char(',')) + QStringLiteral(")"),
        platform::db::dbFailOnError);
}
