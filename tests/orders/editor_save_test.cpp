#include "order_fixture.h"

#include "common/waitwindows.h"
#include "platform/forms/forms.h"

using namespace platform::forms;
using namespace invoiceCalc;
using namespace orderRecord;

namespace {

class OrderSaveTest : public ordertest::OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        int order = 0;
        for (const char *rate : {"0", "12", "21"})
            exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext2) values ('dan', %1, '%2', '2020')")
                     .arg(++order)
                     .arg(QString::fromLatin1(rate)));
    }
    // A loaded window whose grid holds the given item lines (rate, quantity, price).
    static void lines(frmObjednavkyAkt &f, std::initializer_list<std::tuple<const char *, const char *, const char *>> rows)
    {
        f.flg.setRows(1);
        for (const auto &[rate, qty, price] : rows) {
            f.cmdAdd_Click(0);
            const int r = f.flg.Rows() - 1;
            f.flg.setTextMatrix(r, ColDph, QString::fromLatin1(rate));
            f.flg.setTextMatrix(r, ColMnozstvi, QString::fromLatin1(qty));
            f.flg.setTextMatrix(r, ColCena, QString::fromLatin1(price));
            f.RecalcLine(r);
        }
    }
    int count(const QString &sql) { return value(QStringLiteral("select count(*) from ") + sql).toInt(); }
};

} // namespace

TEST_F(OrderSaveTest, NewDocumentInsertsThenUpdatesAndTemplatesGoApart)
{
    auto f = editor(Mode::New, Order);
    f->bIsLoaded = true;
    const qint32 inter = f->nInter;
    ASSERT_GT(inter, 0);
    lines(*f, {{"21", "2", "10"}, {"21", "1", "5"}, {"12", "3", "1"}});
    f->flg.setRowHeight(2, 0);
    f->cmdAdd_Click(1);
    f->flg.setTextMatrix(4, ColPopis, QStringLiteral("řádek\tjedna\r\nřádek dvě"));
    f->flg.setTextMatrix(1, ColPopis, QStringLiteral("popis\tse\r\nzlomem"));
    f->txtObj.setText(QStringLiteral("7"));
    f->setVazba(55);
    f->chkSleva.setValue(vbChecked);
    f->txtSleva.setText(QString());

    // The content saved as a template first: its own rows, the document still new and changed.
    f->SaveOrder(QStringLiteral("Měsíční"));
    ASSERT_TRUE(f->bSaved);
    EXPECT_EQ(count(QStringLiteral("F_ObjAVzor where Vzor='Měsíční'")), 1);
    EXPECT_EQ(count(QStringLiteral("F_ObjA")), 0);
    EXPECT_EQ(f->Funkce(), Mode::New);
    EXPECT_TRUE(f->bChanged);
    EXPECT_EQ(count(QStringLiteral("S_Aktualizace")), 0) << "a template save writes no history";

    // The document's own first save inserts, numbers the lines with gaps and writes the link once.
    f->SaveOrder();
    ASSERT_TRUE(f->bSaved);
    EXPECT_EQ(f->Funkce(), Mode::Update);
    EXPECT_FALSE(f->bChanged);
    const QString where = QStringLiteral(" where Inter=") + QString::number(inter);
    EXPECT_EQ(value(QStringLiteral("select Sleva from F_ObjA") + where), QStringLiteral("-1"));
    EXPECT_EQ(value(QStringLiteral("select Strana from F_ObjA") + where), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_ObjB") + where), QStringLiteral("3"));
    EXPECT_EQ(value(QStringLiteral("select Radek from F_ObjB") + where + QStringLiteral(" and Typ='T'")), QStringLiteral("4"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_ObjB") + where + QStringLiteral(" and Radek=2")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select Pozn from F_ObjB") + where + QStringLiteral(" and Typ='T'")),
              QStringLiteral("řádek\tjedna\r\nřádek dvě"));
    EXPECT_EQ(value(QStringLiteral("select Pozn from F_ObjB") + where + QStringLiteral(" and Radek=1")),
              QStringLiteral("popis sezlomem"));
    EXPECT_EQ(value(QStringLiteral("select KcMJDan from F_ObjB") + where + QStringLiteral(" and Radek=1")),
              QStringLiteral("12,1"));
    EXPECT_EQ(value(QStringLiteral("select ProcDane from F_ObjB") + where + QStringLiteral(" and Radek=3")), QStringLiteral("12"));
    EXPECT_EQ(f->flg.TextMatrix(3, ColInter), QStringLiteral("3"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from S_Vazby where Obj=") + QString::number(inter) +
                    QStringLiteral(" and Zak=55")),
              QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select Popis from S_Aktualizace") + where),
              QStringLiteral("OBJ(7) částka %1 Kč").arg(f->txtCelkem.Text()));

    // Again: an update of the same row, no second link, no history without a change.
    f->flg.setRowHeight(3, 0);
    f->SaveOrder();
    ASSERT_TRUE(f->bSaved);
    EXPECT_EQ(count(QStringLiteral("F_ObjA")), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_ObjB") + where), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("S_Vazby")), 1);
    EXPECT_EQ(count(QStringLiteral("S_Aktualizace")), 1);
}

TEST_F(OrderSaveTest, HeldTemplateAndReverseCharge)
{
    head(5, QStringLiteral("Strana, Dph, PDP, Vzor"), QStringLiteral("0, True, True, 'Vzor A'"), QStringLiteral("F_ObjAVzor"));
    line(5, 1, QStringLiteral("Mnozstvi, KcMJ, PDP"), QStringLiteral("1, 10, 21"), QStringLiteral("F_ObjBVzor"));
    auto f = editor(Mode::TemplateUpdate, Job, 5, QStringLiteral("Vzor A"));
    f->bIsLoaded = true;
    f->bChanged = true;
    f->txtPozn.setText(QStringLiteral("nová poznámka"));
    f->SaveOrder();
    ASSERT_TRUE(f->bSaved);
    EXPECT_FALSE(f->bChanged);
    EXPECT_EQ(value(QStringLiteral("select Pozn from F_ObjAVzor where Inter=5")), QStringLiteral("nová poznámka"));
    EXPECT_EQ(value(QStringLiteral("select PDP from F_ObjBVzor where Inter=5")), QStringLiteral("21"));
    EXPECT_EQ(value(QStringLiteral("select ProcDane from F_ObjBVzor where Inter=5")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("F_ObjA")), 0);
    EXPECT_EQ(count(QStringLiteral("F_ObjB")), 0);
    EXPECT_EQ(count(QStringLiteral("S_Aktualizace")), 0);
}

TEST_F(OrderSaveTest, ChecksStopTheSaveBeforeAnythingIsWritten)
{
    auto f = editor(Mode::New, Job);
    f->bIsLoaded = true;
    // The delivery date is asked only while the setting is on, and only of a job.
    modMain::SaveSettingValue(QStringLiteral("ZakTerminPovinny"), QStringLiteral("True"));
    lines(*f, {{"21", "1", "10"}});
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->SaveOrder();
    EXPECT_FALSE(f->bSaved);
    EXPECT_EQ(messages().value(0), QStringLiteral("Termín dodání musí být vyplněn"));
    modMain::SaveSettingValue(QStringLiteral("ZakTerminPovinny"), QStringLiteral("false"));

    // The rates compared as numbers: 1 is none of 0, 12 and 21; an empty cell counts 0.
    struct Case {
        const char *rate;
        int vatMode;
        bool saved;
    };
    const Case cases[] = {{"1", WithVat, false}, {"21,0", WithVat, true}, {"", WithVat, true},
                          {"5", ReverseCharge, true}, {"5", WithoutVat, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        services().msgBoxes.clear();
        f->bIgnoreClicks = true;
        f->cmbDPH.setListIndex(c.vatMode);
        f->bIgnoreClicks = false;
        f->flg.setTextMatrix(1, ColDph, QString::fromLatin1(c.rate));
        if (!c.saved)
            services().msgBoxAnswers.enqueue(platform::vbOK);
        f->bChanged = true;
        f->SaveOrder();
        EXPECT_EQ(f->bSaved, c.saved);
        if (!c.saved) {
            EXPECT_TRUE(messages().value(0).startsWith(QStringLiteral("Doklad obsahuje sazby daně")));
            EXPECT_TRUE(f->bChanged);
        }
    }

    // Every shown line is asked, also after lines of one listed rate; a removed one is not.
    f->bIgnoreClicks = true;
    f->cmbDPH.setListIndex(WithVat);
    f->bIgnoreClicks = false;
    lines(*f, {{"21", "1", "10"}, {"21", "1", "10"}, {"5", "1", "10"}, {"21", "1", "10"}});
    services().msgBoxes.clear();
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->SaveOrder();
    EXPECT_FALSE(f->bSaved);
    f->flg.setRowHeight(3, 0);
    f->SaveOrder();
    EXPECT_TRUE(f->bSaved);
}

TEST_F(OrderSaveTest, FailedSaveStoresNothingAndKeepsTheState)
{
    auto f = editor(Mode::New, Job);
    f->bIsLoaded = true;
    lines(*f, {{"21", "1", "10"}});
    f->setVazba(9);
    // The line table is gone: the header's insert is rolled back with it.
    exec(QStringLiteral("drop table F_ObjB"));
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->SaveOrder();
    EXPECT_FALSE(f->bSaved);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Při ukládání údajů došlo k chybě.")));
    EXPECT_EQ(count(QStringLiteral("F_ObjA")), 0);
    EXPECT_EQ(count(QStringLiteral("S_Vazby")), 0);
    EXPECT_EQ(count(QStringLiteral("S_Aktualizace")), 0);
    EXPECT_EQ(f->Funkce(), Mode::New);
    EXPECT_EQ(f->Vazba(), 9);
    EXPECT_TRUE(f->bChanged);

    // OK closes only after a save.
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->cmdOK_Click();
    EXPECT_FALSE(f->isUnloaded());
}

TEST_F(OrderSaveTest, AStoredDocumentsLinesAreReplacedWholeOrNotAtAll)
{
    head(4, QStringLiteral("Strana, Dph"), QStringLiteral("1, True"));
    line(4, 1, QStringLiteral("Ident, Mnozstvi, KcMJ, ProcDane"), QStringLiteral("'A', 1, 10, 21"));
    line(4, 2, QStringLiteral("Ident, Mnozstvi, KcMJ, ProcDane"), QStringLiteral("'B', 2, 20, 21"));
    line(4, 3, QStringLiteral("Ident, Mnozstvi, KcMJ, ProcDane"), QStringLiteral("'C', 3, 30, 21"));
    const QString stored = QStringLiteral("select Radek & ':' & Ident & ':' & Mnozstvi from F_ObjB where Inter=4 order by Radek");
    const auto rows = [&] {
        QStringList out;
        auto rs = modMain::gDatabase->OpenRecordset(stored, platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext())
            out << rs->Fields(0).Value().toString();
        return out;
    };
    auto f = editor(Mode::Update, Order, 4);
    f->bIsLoaded = true;
    ASSERT_EQ(f->flg.Rows(), 4);

    // A line that cannot be stored (its code longer than the column) keeps every old line.
    f->flg.setRowHeight(1, 0);
    f->flg.setTextMatrix(3, ColKod, QString(21, QLatin1Char('x')));
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->SaveOrder();
    EXPECT_FALSE(f->bSaved);
    EXPECT_TRUE(messages().value(0).startsWith(QStringLiteral("Při ukládání údajů došlo k chybě.")));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1:A:1"), QStringLiteral("2:B:2"), QStringLiteral("3:C:3")}));

    // Mended, the grid's lines replace the stored ones, the removed one gone and its number left out.
    f->flg.setTextMatrix(3, ColKod, QStringLiteral("D"));
    f->flg.setTextMatrix(2, ColMnozstvi, QStringLiteral("5"));
    f->SaveOrder();
    ASSERT_TRUE(f->bSaved);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("2:B:5"), QStringLiteral("3:D:3")}));
}

TEST_F(OrderSaveTest, OkClosesAfterTheSaveAndTheUnloadDropsTheWorkTable)
{
    head(3, QStringLiteral("Strana, Dph"), QStringLiteral("1, True"));
    line(3, 1, QStringLiteral("Mnozstvi, KcMJ, ProcDane"), QStringLiteral("1, 10, 21"));
    auto f = editor(Mode::Update, Order, 3);
    f->bIsLoaded = true;
    const QString work = f->lineWorkTable();
    EXPECT_EQ(work, QStringLiteral("tmp_objbadmin_ST1"));
    f->cmdOK_Click();
    EXPECT_TRUE(f.isNull() || f->isUnloaded());
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_ObjB where Inter=3")), QStringLiteral("1"));
    bool gone = false;
    try {
        value(QStringLiteral("select count(*) from ") + work);
    } catch (const std::exception &) {
        gone = true;
    }
    EXPECT_TRUE(gone);
}

TEST_F(OrderSaveTest, SaveAndNewKeepsTheTermsAndEmptiesTheRest)
{
    ModalScript script;
    int confirmed = 0;
    script.on<SaveBox>([&confirmed](SaveBox &b) {
        ++confirmed;
        b.cmd.setValue(true);
    });
    for (const char *r : {"(1, 'a', 'Průvodní objednávky', 'Objednávka - průvodní text')",
                          "(1, 'b', 'Průvodní zakázky', 'Zakázka - průvodní text')"})
        exec(QStringLiteral("insert into S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) values ") + QString::fromUtf8(r));
    rate("EUR", 25.5);
    head(8, QStringLiteral("Strana, Dph, Mena, Kurz, Obj, ObjRada, Rok, Prijeti, Termin, Pozn, ICO, Nazev, Sleva, Text1, ObjZak"),
         QStringLiteral("0, True, 'EUR', 25.5, '15', 'Zakázky', 2026, #12/1/2026#, #12/20/2026#, 'pozn.', '123', 'Alfa', "
                        "12.5, 'nakládka', 'ZK-1'"));
    line(8, 1, QStringLiteral("Mnozstvi, KcMJ, ProcDane"), QStringLiteral("1, 10, 21"));
    modMain::LockRecord(QStringLiteral("AO"), 8);
    auto f = editor(Mode::Update, Job, 8);
    f->bIsLoaded = true;
    ASSERT_FALSE(f->bChanged);
    f->txtSleva_LostFocus();
    f->bChanged = false;
    const QStringList terms = {f->cmbMena.Text(), f->txtKurz.Text(), f->txtObjRada.Text(), f->txtRok.Text(),
                               f->txtSleva.Text(), f->cmbDPH.Text(), f->txtTypObj.Text()};
    EXPECT_EQ(terms[0], QStringLiteral("EUR"));
    EXPECT_EQ(terms[3], QStringLiteral("2026"));
    f->cmdUlozitAnova_Click();
    EXPECT_EQ(confirmed, 1) << "saved and confirmed though unchanged";
    EXPECT_NE(f->nInter, 8);
    EXPECT_GT(f->nInter, 0);
    EXPECT_EQ(f->Funkce(), Mode::New);
    EXPECT_FALSE(f->bChanged);
    EXPECT_TRUE(f->bIsLoaded);
    EXPECT_EQ(value(QStringLiteral("select count(*) from s_kontinter where inter=8")), QStringLiteral("0"))
        << "the saved job is let go";
    // Kept: the terms of the business.
    EXPECT_EQ((QStringList{f->cmbMena.Text(), f->txtKurz.Text(), f->txtObjRada.Text(), f->txtRok.Text(),
                           f->txtSleva.Text(), f->cmbDPH.Text(), f->txtTypObj.Text()}),
              terms);
    EXPECT_TRUE(f->txtKurz.Visible());
    // Emptied: the number, dates, partner and blocks; the job's own default text only.
    for (TextBox *t : {&f->txtObj, &f->txtObjZak, &f->txtPrijeti, &f->txtTermin, &f->txtPozn, &f->txtIcoOdb, &f->txtNazevOdb})
        EXPECT_EQ(t->Text(), QString()) << t->Name().toStdString();
    EXPECT_EQ(f->txtSkupina(0).Text(), QString());
    EXPECT_EQ(f->txtSkupina(2).Text(), QStringLiteral("Průvodní zakázky"));
    EXPECT_EQ(f->cmbStav.ListIndex(), 0);
    ASSERT_EQ(f->flg.Rows(), 2) << "one empty item line";
    EXPECT_EQ(f->flg.TextMatrix(1, ColPopis), QString());
    // Closing asks nothing; the next save inserts the new job.
    f->SaveOrder();
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_ObjA")), QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("select Mena from F_ObjA where Inter=%1").arg(f->nInter)), QStringLiteral("EUR"));
    const size_t asked = services().msgBoxes.size();
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(services().msgBoxes.size(), asked);
}
