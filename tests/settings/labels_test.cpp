#include "ownfirm_fixture.h"

#include "data/modData_upgrade.h"
#include "settings/frmStitky.h"

#include <QPointer>

using namespace platform::forms;

namespace {

class LabelDesignerTest : public OwnFirmTest {
protected:
    void SetUp() override
    {
        OwnFirmTest::SetUp();
        exec(QStringLiteral("Delete * from S_Stitky"));
    }
    void defaults()
    {
        for (qint16 p = 0; p < 10; ++p)
            modData::InsertStitku(*modMain::gDatabase, p);
    }
    QPointer<frmStitky> open()
    {
        QPointer<frmStitky> f = new frmStitky;
        f->Load();
        return f;
    }
    void close(QPointer<frmStitky> &f)
    {
        if (f && !f->isUnloaded()) {
            f->bChanged = false;
            f->Unload();
        }
    }
    QString row(int pozice, const char *columns)
    {
        return rows(QStringLiteral("Select %1 from S_Stitky where Pozice=%2").arg(QLatin1String(columns)).arg(pozice));
    }
    // Answers the size questions in turn and keeps their texts.
    QStringList questions()
    {
        QStringList out;
        for (const auto &m : services->msgBoxes)
            out << m.text;
        services->msgBoxes.clear();
        return out;
    }
    static void pick(ComboBox &kind, const char *k)
    {
        for (int i = 0; i < kind.ListCount(); ++i)
            if (kind.List(i) == QLatin1String(k))
                kind.setListIndex(i);
    }
};

} // namespace

TEST_F(LabelDesignerTest, AnEmptyTableGetsItsTenTemplates)
{
    QPointer<frmStitky> f = open();
    EXPECT_EQ(value(QStringLiteral("Select count(*) from S_Stitky")), QStringLiteral("10"));
    EXPECT_EQ(row(4, "Ident, Width, Height"), QStringLiteral("Štítek - D:63:20"));
    // The price label's default row fits its printing: the price on line 4, the EAN-13 on line 5.
    EXPECT_EQ(row(8, "Typ3, Pol3, Typ4, Pol4, Typ5, Pol5"), QStringLiteral("P:8:P:5:P:26"));
    EXPECT_FALSE(f->bChanged) << "filling the controls marks nothing";
    EXPECT_TRUE(f->cmdSave.Enabled());
    close(f);
}

TEST_F(LabelDesignerTest, RepeatedAndMissingRowsAreRepaired)
{
    defaults();
    exec(QStringLiteral("Delete * from S_Stitky where Pozice=4"));
    for (int p : {3, 5}) {
        exec(QStringLiteral("Update S_Stitky set Ident='první %1', SH=12.34 where Pozice=%1").arg(p));
        modData::InsertStitku(*modMain::gDatabase, qint16(p));
        exec(QStringLiteral("Update S_Stitky set Ident='druhý' where Pozice=%1 and Ident<>'první %1'").arg(p));
    }
    exec(QStringLiteral("Update S_Stitky set SH=Null where Pozice=6"));
    QPointer<frmStitky> f = open();
    EXPECT_EQ(rows(QStringLiteral("Select Pozice, count(*) from S_Stitky group by Pozice")),
              QStringLiteral("0:1|1:1|2:1|3:1|4:1|5:1|6:1|7:1|8:1|9:1"));
    EXPECT_EQ(row(3, "Ident"), QStringLiteral("první 3"));
    EXPECT_EQ(row(5, "Ident"), QStringLiteral("první 5"));
    EXPECT_EQ(row(4, "Ident"), QStringLiteral("Štítek - D"));
    // The working copy holds one decimal place; a missing size is 0.
    EXPECT_FLOAT_EQ(f->aTemplates[3].SH, 12.3f);
    EXPECT_FLOAT_EQ(f->aTemplates[6].SH, 0);
    EXPECT_EQ(f->aTemplates[4].Width, 63);
    close(f);
}

TEST_F(LabelDesignerTest, PagesTakeTheirSizesAndKinds)
{
    defaults();
    exec(QStringLiteral("Update S_Stitky set Bar1W=0.5, Bar2W=0.35, Bar3W=0.4, Bar3H=0 where Pozice=0"));
    exec(QStringLiteral("Update S_Stitky set Typ2=' ', Typ3='R', Typ5='P' where Pozice=0"));
    exec(QStringLiteral("Update S_Stitky set Bar2W=0.9, Bar2H=20 where Pozice=3"));
    exec(QStringLiteral("Update S_Stitky set Bar1H=15, Bar2H=Null where Pozice=5"));
    exec(QStringLiteral("Update S_Stitky set Typ1='X', Pol2='40' where Pozice=1"));
    QPointer<frmStitky> f = open();
    struct Case { int page, pair; const char *width, *height; };
    for (const Case &c : {Case{0, 1, "0,5", "7"}, {0, 2, "0,35", "7"}, {0, 3, "0,4", "7"}, {1, 1, "0,3", "9"},
                          {3, 1, "0,37", "34"}, {3, 2, "0,23", "9"}, {4, 1, "0,23", "13"}, {5, 1, "0,35", "15"},
                          {5, 2, "0,35", "14"}, {5, 3, "0,23", "9"}, {6, 1, "0,23", "13"}, {8, 1, "0,23", "10"},
                          {9, 1, "0,23", "9"}}) {
        EXPECT_EQ(f->txtBarWidth(c.pair)(c.page).Text(), QLatin1String(c.width)) << c.page << "/" << c.pair;
        EXPECT_EQ(f->txtBarHeight(c.pair)(c.page).Text(), QLatin1String(c.height)) << c.page << "/" << c.pair;
    }
    EXPECT_TRUE(f->txtBarWidth(1)(0).Visible());
    EXPECT_FALSE(f->txtBarWidth(1)(1).Visible());
    // A blank kind and one the slot does not offer (no "R" on a code line, no "X") show "N".
    EXPECT_EQ(f->comTyp(2)(0).Text(), QStringLiteral("N"));
    EXPECT_EQ(f->comTyp(3)(0).Text(), QStringLiteral("N"));
    EXPECT_EQ(f->comTyp(1)(1).Text(), QStringLiteral("N"));
    // Slots the page keeps hidden get no kind.
    EXPECT_EQ(f->comTyp(5)(0).ListIndex(), -1);
    EXPECT_FALSE(f->comTyp(5)(0).Visible());
    // Field choices: 26 is Ean13, 40 is beyond the list; page 9 lists the address fields.
    EXPECT_EQ(f->comPol(3)(4).Text(), QStringLiteral("Ean13"));
    EXPECT_EQ(f->comPol(2)(1).ListIndex(), -1);
    EXPECT_EQ(f->txtPol(2)(1).Text(), QStringLiteral("40"));
    EXPECT_EQ(f->comPol(1)(9).Text(), QStringLiteral("Název"));
    EXPECT_EQ(f->comTyp(1)(9).ListCount(), 3) << "an address line is no running number";
    // The samples: 54 bars on page 3, 47 downwards on page 5, 30 elsewhere.
    EXPECT_EQ(f->fraCK(6).Width(), f->ck(6)(53).Left() + f->ck(6)(53).Width() + 30);
    EXPECT_EQ(f->fraCK(1).Width(), f->ck(1)(29).Left() + f->ck(1)(29).Width() + 30);
    EXPECT_GT(f->ck(9)(1).Top(), f->ck(9)(0).Top());
    EXPECT_EQ(f->ck(9)(1).Left(), f->ck(9)(0).Left());
    EXPECT_FALSE(f->bChanged);
    close(f);
}

TEST_F(LabelDesignerTest, LineKindsArrangeTheirSlot)
{
    defaults();
    QPointer<frmStitky> f = open();
    ComboBox &kind = f->comTyp(1)(1);
    TextBox &box = f->txtPol(1)(1);
    pick(kind, "T");
    box.setText(QStringLiteral("Cena"));
    EXPECT_TRUE(f->bChanged);
    pick(kind, "P");
    EXPECT_TRUE(f->comPol(1)(1).Visible());
    EXPECT_FALSE(box.Visible());
    EXPECT_EQ(f->comPol(1)(1).Text(), QStringLiteral("Ident")) << "the choice it had";
    pick(kind, "T");
    EXPECT_EQ(box.Text(), QStringLiteral("Cena"));
    EXPECT_FALSE(box.Locked());
    pick(kind, "R");
    EXPECT_EQ(box.Text(), QStringLiteral("0"));
    box.setText(QStringLiteral("7x"));
    box.LostFocus();
    EXPECT_EQ(box.Text(), QStringLiteral("7"));
    box.setText(QStringLiteral("1,5"));
    box.LostFocus();
    EXPECT_EQ(box.Text(), QStringLiteral("1,5"));
    pick(kind, "N");
    EXPECT_EQ(box.Text(), QString());
    EXPECT_TRUE(box.Locked());
    EXPECT_EQ(box.BackColor(), QColor(224, 224, 224));
    close(f);
}

TEST_F(LabelDesignerTest, ASaveWritesEveryPage)
{
    defaults();
    exec(QStringLiteral("Update S_Stitky set Typ9='T', Pol9='zbytek', Typ4='T', Pol4='skrytý' where Pozice=0"));
    QPointer<frmStitky> f = open();
    pick(f->comTyp(1)(0), "T");
    f->txtPol(1)(0).setText(QStringLiteral("Cena's"));
    f->comPol(2)(0).setListIndex(5);
    f->txtBarWidth(1)(0).setText(QStringLiteral("0,4"));
    f->txtBarHeight(1)(0).setText(QString());
    // A size that reads as no number gets its last number back.
    f->txtBarWidth(2)(0).setText(QStringLiteral("0.3'; drop table S_Stitky"));
    bool cancel = false;
    f->txtBarWidth(2)(0).Validate(cancel);
    EXPECT_EQ(f->txtBarWidth(2)(0).Text(), QStringLiteral("0,3"));
    // A field line without a choice names no field.
    f->comPol(1)(1).setListIndex(-1);
    f->txtSoubor1(6).setText(QStringLiteral("  obr.jpg  "));
    ASSERT_TRUE(f->SaveTemplates(true));
    EXPECT_FALSE(f->bChanged);
    EXPECT_EQ(row(0, "Typ1, Pol1, Typ2, Pol2, Bar1W, Bar1H, Bar2W, Bar2H"), QStringLiteral("T:Cena's:P:5:0,4:0:0,3:7"));
    // Hidden slots without a kind keep their text; slots without controls become "N".
    EXPECT_EQ(row(0, "Typ4, Pol4, Typ9, Pol9, Typ15"), QStringLiteral(":skrytý:N::N"));
    EXPECT_EQ(row(1, "Typ1, Pol1"), QStringLiteral("P:0"));
    EXPECT_EQ(row(3, "Bar1W, Bar1H, Bar2W, Bar2H, Bar3W, Bar3H"), QStringLiteral("0,37:34:0,23:9:0,23:9"));
    EXPECT_EQ(row(5, "Bar1W, Bar1H, Bar2W, Bar2H, Bar3W, Bar3H"), QStringLiteral("0,35:15:0,35:14:0,23:9"));
    EXPECT_EQ(row(9, "Bar1W, Bar1H, Typ7"), QStringLiteral("0,23:9:N"));
    EXPECT_EQ(row(6, "Soubor1"), QStringLiteral("obr.jpg"));
    EXPECT_EQ(row(8, "Ident, Typ2, Pol2"), QStringLiteral("Štítek - H:T:Cena"));
    EXPECT_TRUE(questions().isEmpty());
    close(f);
}

TEST_F(LabelDesignerTest, TheSizePanelEditsTheChosenLayout)
{
    defaults();
    QPointer<frmStitky> f = open();
    f->tabStitky.setSelectedIndex(3);
    f->tabFunkce.setSelectedIndex(2);
    EXPECT_TRUE(f->fraRozmer.Visible());
    EXPECT_EQ(f->txtWidth.Text(), QStringLiteral("63"));
    EXPECT_FALSE(f->bChanged) << "showing the sizes changes nothing";
    f->txtSH.setText(QStringLiteral("2,5"));
    bool cancel = false;
    f->txtSH.Validate(cancel);
    f->txtSL.setText(QStringLiteral("abc"));
    f->txtSL.Validate(cancel);
    EXPECT_EQ(f->txtSL.Text(), QStringLiteral("5"));
    f->chk.setValue(vbChecked);
    EXPECT_TRUE(f->Lin1(0).Visible());
    EXPECT_FLOAT_EQ(f->aTemplates[2].SH, 2.5f);
    EXPECT_TRUE(f->aTemplates[2].Cary);
    EXPECT_FALSE(f->aTemplates[1].Cary);
    f->tabStitky.setSelectedIndex(1);
    EXPECT_EQ(f->txtSH.Text(), QStringLiteral("5"));
    EXPECT_EQ(f->chk.Value(), vbUnchecked);
    ASSERT_TRUE(f->SaveTemplates(true));
    EXPECT_EQ(row(2, "SH, SL, Cary"), QStringLiteral("2,5:5:True"));
    close(f);
}

TEST_F(LabelDesignerTest, TheSizeQuestionCorrectsRowAndWorkingCopy)
{
    defaults();
    QPointer<frmStitky> f = open();
    f->aTemplates[1].Width = 60;
    f->bChanged = true;
    const QString asked = QStringLiteral(
        "Šířka štítku 'Štítek - A' je nižší než 63mm. Data nemusí být vytištěna správně. Opravit automaticky?");
    services->msgBoxAnswers.enqueue(platform::vbNo);
    ASSERT_TRUE(f->SaveTemplates(true));
    EXPECT_EQ(questions(), QStringList{asked});
    EXPECT_EQ(row(1, "Width"), QStringLiteral("60"));
    // Unchanged, the save writes nothing but asks again.
    services->msgBoxAnswers.enqueue(platform::vbYes);
    ASSERT_TRUE(f->SaveTemplates(true));
    EXPECT_EQ(questions(), QStringList{asked});
    EXPECT_EQ(row(1, "Width"), QStringLiteral("63"));
    EXPECT_FLOAT_EQ(f->aTemplates[1].Width, 63);
    f->bChanged = true;
    ASSERT_TRUE(f->SaveTemplates(true));
    EXPECT_TRUE(questions().isEmpty()) << "the next save keeps the corrected size";
    EXPECT_EQ(row(1, "Width"), QStringLiteral("63"));
    close(f);
}

TEST_F(LabelDesignerTest, AFailedSaveLeavesEveryRow)
{
    defaults();
    const QString before = rows(QStringLiteral("Select * from S_Stitky order by Pozice"));
    QPointer<frmStitky> f = open();
    pick(f->comTyp(1)(0), "T");
    f->txtPol(1)(0).setText(QStringLiteral("nový"));
    // The sixth statement fails: its name is longer than the column.
    f->tabStitky.setTabCaption(6, QString(30, QLatin1Char('E')));
    services->msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(f->SaveTemplates(true));
    const QStringList told = questions();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Při ukládání údajů došlo k chybě. Údaje nebyly uloženy.\r\n")));
    EXPECT_EQ(rows(QStringLiteral("Select * from S_Stitky order by Pozice")), before);
    EXPECT_TRUE(f->bChanged);
    close(f);
}

TEST_F(LabelDesignerTest, ClosingWithChangesAsks)
{
    defaults();
    QPointer<frmStitky> f = open();
    f->txtPol(1)(0).setText(QStringLiteral("x"));
    services->msgBoxAnswers.enqueue(platform::vbNo);
    f->cmdKonec_Click();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_EQ(questions(), QStringList{QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?")});
    services->msgBoxAnswers.enqueue(platform::vbYes);
    f->cmdKonec_Click();
    EXPECT_TRUE(!f || f->isUnloaded());
    EXPECT_EQ(row(0, "Typ1, Pol1"), QStringLiteral("P:1"));
}
