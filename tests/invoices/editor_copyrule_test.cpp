#include "invoice_fixture.h"

#include "platform/forms/forms.h"

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace platform::forms;

namespace {

class EditorCopyRuleTest : public invoicetest::InvoiceTest {
protected:
    // The schedule row of a document as "Obdobi|Typ|Pocet|Den|TypDne|Poradi|Mesic|dd.mm.yyyy".
    QString schedule(int inter)
    {
        return value(QStringLiteral("select Obdobi & '|' & Typ & '|' & Pocet & '|' & Den & '|' & TypDne & '|' & Poradi & "
                                    "'|' & Mesic & '|' & Format(Datum, 'dd.mm.yyyy') from F_VyfKopie where Inter=%1")
                         .arg(inter));
    }
    // A new issued invoice without lines, issued on the date, with the rule switched on.
    QPointer<frmFakturyAktVyf> ruleOn(int inter, const QString &issued)
    {
        auto f = editor(Mode::New, QStringLiteral("V"));
        f->nInter = inter;
        f->flg.setRows(1);
        f->txtDVystaveni.setText(issued);
        f->chkAK.setValue(vbChecked);
        return f;
    }
    void save(frmFakturyAktVyf &f)
    {
        f.bChanged = true;
        f.SaveInvoice();
        ASSERT_TRUE(f.bSaved) << messages().join(QLatin1Char('|')).toStdString();
    }
};

TEST_F(EditorCopyRuleTest, StoredRuleComesBackIntoTheControls)
{
    head(10, QStringLiteral("Smer, DruhFa"), QStringLiteral("'V', 'F'"));
    exec(QStringLiteral("insert into F_VyfKopie (Inter, Obdobi, Typ, Pocet, Den, TypDne, Poradi, Mesic) "
                        "values (10, 2, 2, 3, 0, 1, 4, 0)"));
    auto f = editor(Mode::Update, QStringLiteral("V"), 10);
    EXPECT_EQ(f->chkAK.Value(), vbChecked);
    EXPECT_TRUE(f->fraAK.Enabled());
    EXPECT_TRUE(f->optTypAK(2).Value());
    EXPECT_TRUE(f->fraAKMesic.Visible());
    EXPECT_FALSE(f->fraAKDen.Visible());
    EXPECT_TRUE(f->optAKMesicTyp2.Value());
    EXPECT_EQ(f->txtAKMesicTyp2Poradi.Text(), QStringLiteral("Poslední"));
    EXPECT_EQ(f->txtAKMesicTyp2Den.Text(), QStringLiteral("Pracovní den"));
    EXPECT_EQ(f->txtAKMesicTyp2Pocet.Text(), QStringLiteral("3"));
    EXPECT_EQ(f->lblAKMesicTyp2Pocet.Caption(), QStringLiteral("měsíce od data vystavení"));
    EXPECT_TRUE(f->txtAKMesicTyp2Den.Enabled());
    EXPECT_FALSE(f->txtAKMesicTyp1Pocet1.Enabled());
    EXPECT_FALSE(f->bChanged);

    // Without a row the rule is off as designed.
    head(11, QStringLiteral("Smer, DruhFa"), QStringLiteral("'V', 'F'"));
    auto g = editor(Mode::Update, QStringLiteral("V"), 11);
    EXPECT_EQ(g->chkAK.Value(), vbUnchecked);
    EXPECT_FALSE(g->fraAK.Enabled());
    EXPECT_TRUE(g->optTypAK(0).Value());
    EXPECT_TRUE(g->optAKDenTyp1.Value());
    EXPECT_EQ(g->txtAKDenTyp1Pocet.Text(), QStringLiteral("1"));
    EXPECT_FALSE(g->txtAKDenTyp2Datum.Enabled());

    // A received invoice never shows the group, new or stored with a row.
    head(12, QStringLiteral("Smer, DruhFa"), QStringLiteral("'P', 'F'"));
    exec(QStringLiteral("insert into F_VyfKopie (Inter, Obdobi, Typ, Pocet) values (12, 0, 1, 5)"));
    auto p = editor(Mode::Update, QStringLiteral("P"), 12);
    EXPECT_FALSE(p->fraSkupina(7).Visible());
    EXPECT_FALSE(p->fraPM(7).Visible());
    EXPECT_EQ(p->chkAK.Value(), vbUnchecked);
    auto n = editor(Mode::New, QStringLiteral("P"));
    EXPECT_FALSE(n->fraSkupina(7).Visible());
}

TEST_F(EditorCopyRuleTest, ControlsGiveSensibleFirstValues)
{
    auto f = editor(Mode::New, QStringLiteral("V"));
    EXPECT_FALSE(f->fraAKDen.Enabled());
    f->chkAK.setValue(vbChecked);
    EXPECT_TRUE(f->fraAK.Enabled());
    EXPECT_TRUE(f->fraAKDen.Enabled());

    f->txtAKDenTyp1Pocet.setText(QStringLiteral("3"));
    EXPECT_EQ(f->lblAKDenPocet.Caption(), QStringLiteral("dny od data vystavení"));
    f->txtAKDenTyp1Pocet.setText(QStringLiteral("-2"));
    EXPECT_EQ(f->lblAKDenPocet.Caption(), QStringLiteral("dny od data vystavení"));

    // "v..." of the day fills tomorrow only into an empty box.
    f->optAKDenTyp2.setValue(true);
    EXPECT_EQ(f->txtAKDenTyp2Datum.Text(), QStringLiteral("17.12.2026"));
    EXPECT_FALSE(f->txtAKDenTyp1Pocet.Enabled());
    f->optAKDenTyp1.setValue(true);
    f->txtAKDenTyp2Datum.setText(QStringLiteral("5.1.27"));
    f->txtAKDenTyp2Datum.LostFocus();
    EXPECT_EQ(f->txtAKDenTyp2Datum.Text(), QStringLiteral("05.01.2027"));
    f->optAKDenTyp2.setValue(true);
    EXPECT_EQ(f->txtAKDenTyp2Datum.Text(), QStringLiteral("05.01.2027"));

    // The week takes the issue date's weekday once; a blank issue date gives today's.
    f->txtDVystaveni.setText(QStringLiteral("01.01.2024"));
    f->optTypAK(1).setValue(true);
    EXPECT_TRUE(f->optAKTydenDny(1).Value());
    EXPECT_TRUE(f->fraAKTyden.Visible());
    EXPECT_FALSE(f->fraAKDen.Visible());
    f->optAKTydenDny(5).setValue(true);
    f->optTypAK(0).setValue(true);
    f->optTypAK(1).setValue(true);
    EXPECT_TRUE(f->optAKTydenDny(5).Value());
    auto g = editor(Mode::New, QStringLiteral("V"));
    g->txtDVystaveni.setText(QString());
    g->optTypAK(1).setValue(true);
    EXPECT_TRUE(g->optAKTydenDny(3).Value());  // 16.12.2026 is a Wednesday

    // The year fills the current month, "První" and "Den"; the month's fields survive a switch.
    f->optTypAK(2).setValue(true);
    EXPECT_EQ(f->txtAKMesicTyp2Poradi.ListIndex(), 0);
    f->optAKMesicTyp2.setValue(true);
    f->txtAKMesicTyp2Den.setListIndex(5);
    f->optTypAK(3).setValue(true);
    EXPECT_EQ(f->txtAKRokTyp1Mesic.Text(), QStringLiteral("Prosinec"));
    EXPECT_EQ(f->txtAKRokTyp2Mesic.ListIndex(), 11);
    EXPECT_EQ(f->txtAKRokTyp2Poradi.Text(), QStringLiteral("První"));
    EXPECT_EQ(f->txtAKRokTyp2Den.Text(), QStringLiteral("Den"));
    // One period at a time; the weekday chosen stays beside it.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(f->optTypAK(i).Value()) << i;
    EXPECT_TRUE(f->optAKTydenDny(5).Value());
    f->optTypAK(2).setValue(true);
    EXPECT_TRUE(f->optAKMesicTyp2.Value());
    EXPECT_EQ(f->txtAKMesicTyp2Den.Text(), QStringLiteral("Středa"));

    // The day of the month is held to 1..31 when left.
    const std::pair<const char *, const char *> days[] = {{"0", "1"}, {"", "1"}, {"45", "31"}, {"31", "31"}, {"7", "7"}};
    for (const auto &[typed, left] : days) {
        f->txtAKRokTyp1Pocet.setText(QString::fromLatin1(typed));
        f->txtAKRokTyp1Pocet.LostFocus();
        EXPECT_EQ(f->txtAKRokTyp1Pocet.Text(), QString::fromLatin1(left)) << typed;
    }
}

TEST_F(EditorCopyRuleTest, SaveStoresTheRuleWithItsNextDate)
{
    struct Case {
        const char *name;
        const char *issued;
        std::function<void(frmFakturyAktVyf &)> set;
        const char *row;
    };
    const Case cases[] = {
        {"14 days", "01.12.2026",
         [](frmFakturyAktVyf &f) { f.txtAKDenTyp1Pocet.setText(QStringLiteral("14")); }, "0|1|14|0|0|0|0|15.12.2026"},
        {"14 days from an empty issue date count from today", "",
         [](frmFakturyAktVyf &f) { f.txtAKDenTyp1Pocet.setText(QStringLiteral("14")); }, "0|1|14|0|0|0|0|30.12.2026"},
        {"on a typed date", "01.12.2026",
         [](frmFakturyAktVyf &f) {
             f.optAKDenTyp2.setValue(true);
             f.txtAKDenTyp2Datum.setText(QStringLiteral("24.12.2026"));
         },
         "0|2|0|0|0|0|0|24.12.2026"},
        {"a week on, Monday, from a Wednesday", "10.01.2024",
         [](frmFakturyAktVyf &f) {
             f.optTypAK(1).setValue(true);
             f.optAKTydenDny(1).setValue(true);
         },
         "1|0|1|1|0|0|0|15.01.2024"},
        {"day 31 a month after January", "31.01.2024",
         [](frmFakturyAktVyf &f) {
             f.optTypAK(2).setValue(true);
             f.txtAKMesicTyp1Pocet2.setText(QStringLiteral("31"));
         },
         "2|1|1|29|0|0|0|29.02.2024"},
        {"last working day two months on", "15.10.2026",
         [](frmFakturyAktVyf &f) {
             f.optTypAK(2).setValue(true);
             f.optAKMesicTyp2.setValue(true);
             f.txtAKMesicTyp2Poradi.setListIndex(4);
             f.txtAKMesicTyp2Den.setListIndex(1);
             f.txtAKMesicTyp2Pocet.setText(QStringLiteral("2"));
         },
         "2|2|2|0|1|4|0|31.12.2026"},
        {"10 December every year", "01.12.2026",
         [](frmFakturyAktVyf &f) {
             f.optTypAK(3).setValue(true);
             f.txtAKRokTyp1Pocet.setText(QStringLiteral("10"));
         },
         "3|1|10|0|0|0|11|10.12.2027"},
        {"the second Sunday of March every year", "01.12.2026",
         [](frmFakturyAktVyf &f) {
             f.optTypAK(3).setValue(true);
             f.optAKRokTyp2.setValue(true);
             f.txtAKRokTyp2Poradi.setListIndex(1);
             f.txtAKRokTyp2Den.setListIndex(9);
             f.txtAKRokTyp2Mesic.setListIndex(2);
         },
         "3|2|0|0|9|1|2|14.03.2027"},
    };
    int inter = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto f = ruleOn(++inter, QString::fromLatin1(c.issued));
        c.set(*f);
        save(*f);
        EXPECT_EQ(schedule(inter), QString::fromUtf8(c.row));
        EXPECT_EQ(value(QStringLiteral("select AutKopie from F_VyfA where Inter=%1").arg(inter)), QStringLiteral("A"));
    }
    // The lowered day stands in the box too.
    auto m = ruleOn(200, QStringLiteral("31.01.2023"));
    m->optTypAK(2).setValue(true);
    m->txtAKMesicTyp1Pocet2.setText(QStringLiteral("31"));
    save(*m);
    EXPECT_EQ(m->txtAKMesicTyp1Pocet2.Text(), QStringLiteral("28"));

    // Switched off, the next save removes the row.
    m->chkAK.setValue(vbUnchecked);
    save(*m);
    EXPECT_EQ(schedule(200), QStringLiteral("<none>"));
    EXPECT_EQ(value(QStringLiteral("select AutKopie from F_VyfA where Inter=200")), QStringLiteral("N"));
}

TEST_F(EditorCopyRuleTest, YearlyDayOnTheDayItselfGoesToTheNextYear)
{
    for (const auto &[today, expected] : {std::pair{QDate(2026, 3, 10), "10.03.2027"}, std::pair{QDate(2026, 3, 9), "10.03.2026"}}) {
        services().now = QDateTime(today, QTime(9, 0));
        const int inter = 300 + today.day();
        auto f = ruleOn(inter, QStringLiteral("01.03.2026"));
        f->optTypAK(3).setValue(true);
        f->txtAKRokTyp1Pocet.setText(QStringLiteral("10"));
        f->txtAKRokTyp1Mesic.setListIndex(2);
        save(*f);
        EXPECT_EQ(schedule(inter), QStringLiteral("3|1|10|0|0|0|2|") + QString::fromLatin1(expected));
    }
}

TEST_F(EditorCopyRuleTest, ScheduleIsWrittenInTheSavesTransaction)
{
    head(40, QStringLiteral("Smer, DruhFa, Pozn"), QStringLiteral("'V', 'F', 'staré'"));
    // A narrower count column makes the schedule's insert fail after the head is written.
    exec(QStringLiteral("drop table F_VyfKopie"));
    exec(QStringLiteral("create table F_VyfKopie (Inter Integer NOT NULL, Obdobi Short, Typ Short, Pocet Byte, "
                        "Den Short, TypDne Short, Poradi Short, Mesic Short, Datum Datetime)"));
    exec(QStringLiteral("insert into F_VyfKopie (Inter, Obdobi, Typ, Pocet, Den, TypDne, Poradi, Mesic, Datum) "
                        "values (40, 0, 1, 5, 0, 0, 0, 0, #1/6/2027#)"));
    auto f = editor(Mode::Update, QStringLiteral("V"), 40);
    f->flg.setRows(1);
    f->txtPozn.setText(QStringLiteral("nové"));
    f->chkAK.setValue(vbChecked);
    f->txtAKDenTyp1Pocet.setText(QStringLiteral("300"));
    f->bChanged = true;
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->SaveInvoice();
    EXPECT_FALSE(f->bSaved);
    EXPECT_EQ(value(QStringLiteral("select Pozn from F_VyfA where Inter=40")), QStringLiteral("staré"));
    EXPECT_EQ(schedule(40), QStringLiteral("0|1|5|0|0|0|0|06.01.2027"));
    EXPECT_EQ(f->Funkce(), Mode::Update);
}

} // namespace
