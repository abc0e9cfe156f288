#include "invoice_fixture.h"

#include "app/modStartup.h"
#include "other_station.h"
#include "platform/forms/forms.h"

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace platform::forms;
using namespace invoiceRecord;

namespace {

class EditorSaveTest : public invoicetest::InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        int order = 0;
        for (const char *rate : {"0", "12", "21"})
            exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2) values ('dan', %1, '%2', '', '2024')")
                     .arg(++order)
                     .arg(QString::fromLatin1(rate)));
    }
    void TearDown() override
    {
        modMain::gArchiveMode = false;
        InvoiceTest::TearDown();
    }
    // A new issued invoice with the given item lines (code, text, quantity, rate).
    QPointer<frmFakturyAktVyf> newInvoice(int inter, const std::vector<QStringList> &lines = {})
    {
        auto f = editor(Mode::New, QStringLiteral("V"));
        f->nInter = inter;  // as the caller prepared it
        setLines(*f, lines);
        f->bChanged = true;
        return f;
    }
    static void setLines(frmFakturyAktVyf &f, const std::vector<QStringList> &lines)
    {
        f.flg.setRows(int(lines.size()) + 1);
        for (int row = 1; row <= int(lines.size()); ++row) {
            f.flg.setRowHeight(row, 240);
            for (int col = 0; col < f.flg.Cols(); ++col)
                f.flg.setTextMatrix(row, col, QString());
            const QStringList &l = lines[row - 1];
            const int cols[] = {0, 1, 2, 8, 13};
            for (int i = 0; i < l.size(); ++i)
                f.flg.setTextMatrix(row, cols[i], l[i]);
        }
    }
    int count(const QString &table, const QString &where = QStringLiteral("1=1"))
    {
        return value(QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
    }
};

} // namespace

TEST_F(EditorSaveTest, ModeAndTemplateDecideWhatIsWritten)
{
    head(50, QStringLiteral("Smer, DruhFa, Faktura, Kc"), QStringLiteral("'V', 'F', 'A1', 10"));
    head(60, QStringLiteral("Smer, DruhFa, Vzor"), QStringLiteral("'V', 'F', 'Měsíční'"), QStringLiteral("F_VyfAVzor"));
    struct Case {
        const char *name;
        quint8 mode;
        int inter;
        const char *cVzor, *pVzor;
        const char *table;
        int rowsAfter;   // rows of the table after the save
        quint8 modeAfter;
        bool changedAfter;
    };
    const Case cases[] = {
        {"new document", Mode::New, 70, "", "", "F_VyfA", 2, Mode::Update, false},
        {"new document from an order", Mode::FromOrder, 71, "", "", "F_VyfA", 3, Mode::Update, false},
        {"template from a new document", Mode::New, 72, "", "Nový vzor", "F_VyfAVzor", 2, Mode::New, true},
        {"update", Mode::Update, 50, "", "", "F_VyfA", 3, Mode::Update, false},
        {"template from a stored document", Mode::Update, 50, "", "Další", "F_VyfAVzor", 3, Mode::Update, true},
        {"template update", Mode::TemplateUpdate, 60, "Měsíční", "", "F_VyfAVzor", 3, Mode::TemplateUpdate, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto f = editor(c.mode, QStringLiteral("V"), c.inter, QString::fromUtf8(c.cVzor));
        f->nInter = c.inter;
        setLines(*f, {{QString(), QStringLiteral("Práce"), QStringLiteral("2"), QStringLiteral("21")}});
        f->txtPozn.setText(QString::fromUtf8(c.name));
        f->bChanged = true;
        f->SaveInvoice(QString::fromUtf8(c.pVzor));
        EXPECT_TRUE(f->bSaved);
        EXPECT_EQ(count(QString::fromLatin1(c.table)), c.rowsAfter);
        EXPECT_EQ(f->Funkce(), c.modeAfter);
        EXPECT_EQ(f->bChanged, c.changedAfter);
        const QString where = QStringLiteral("Pozn=") + modMain::ToSqlLiteral(platform::Variant(QString::fromUtf8(c.name)));
        EXPECT_EQ(count(QString::fromLatin1(c.table), where), 1);
        if (*c.pVzor) {
            EXPECT_EQ(value(QStringLiteral("select Vzor from F_VyfAVzor where ") + where), QString::fromUtf8(c.pVzor));
            EXPECT_NE(value(QStringLiteral("select Inter from F_VyfAVzor where ") + where).toInt(), c.inter);
        }
    }
    EXPECT_EQ(value(QStringLiteral("select Faktura from F_VyfA where Inter=50")), QStringLiteral("A1"));
    EXPECT_EQ(value(QStringLiteral("select Vzor from F_VyfAVzor where Inter=60")), QStringLiteral("Měsíční"));
    // A document's save holds its record lock; templates take none and add no history line.
    EXPECT_EQ(count(QStringLiteral("S_KontInter")), 3);
    EXPECT_EQ(count(QStringLiteral("S_Aktualizace")), 3);

    // The second save of a new window updates the same record.
    auto g = newInvoice(80, {{QString(), QStringLiteral("Služba"), QStringLiteral("1"), QStringLiteral("21")}});
    g->SaveInvoice();
    g->txtPozn.setText(QStringLiteral("podruhé"));
    g->SaveInvoice();
    EXPECT_TRUE(g->bSaved);
    EXPECT_EQ(count(QStringLiteral("F_VyfA"), QStringLiteral("Inter=80")), 1);
    EXPECT_EQ(value(QStringLiteral("select Pozn from F_VyfA where Inter=80")), QStringLiteral("podruhé"));
    EXPECT_EQ(count(QStringLiteral("S_KontInter"), QStringLiteral("Inter=80")), 1);
    // A save without a change writes no history line.
    g->SaveInvoice();
    EXPECT_TRUE(g->bSaved);
    EXPECT_EQ(count(QStringLiteral("S_Aktualizace"), QStringLiteral("Inter=80")), 2);
}

TEST_F(EditorSaveTest, HeaderLinesLinkAndPurchasePricesAreStored)
{
    stock = true;
    modMain::gReverseCharge = true;
    exec(QStringLiteral("insert into M_Cenik (Ident, CenaN) values ('A1', 40)"));
    auto f = newInvoice(90, {{QStringLiteral("A1"), QStringLiteral("Šroub"), QStringLiteral("1,5"), QStringLiteral("21")},
                             {QStringLiteral("B2"), QStringLiteral("Neznámé"), QString(), QStringLiteral("12")},
                             {QString(), QStringLiteral("vyřazený"), QStringLiteral("1"), QStringLiteral("99")},
                             {QString(), QStringLiteral("řádek\tdva\r\ntři"), QString(), QString(), QStringLiteral("T")},
                             {QString(), QStringLiteral("jeden\tdva\r\ntři"), QStringLiteral("2"), QStringLiteral("0")}});
    f->flg.setRowHeight(3, 0);
    f->cmbDPH.setListIndex(WithVat);
    for (int i = 0; i < f->txtTypFa.ListCount(); ++i)
        if (f->txtTypFa.List(i) == QString::fromUtf8(kTypeFromPriceList))
            f->txtTypFa.setListIndex(i);
    f->txtFa.setText(QStringLiteral("15"));
    f->txtCelkem.setText(QStringLiteral("1 234,50"));
    f->txtDUZP.setText(QString());
    f->txtPozn.setText(QStringLiteral("a\tb\r\nc 'd'"));
    f->setVazba(33);
    f->SaveInvoice();
    ASSERT_TRUE(f->bSaved) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("select Kc from F_VyfA where Inter=90")), QStringLiteral("1234,5"));
    EXPECT_EQ(value(QStringLiteral("select DDan from F_VyfA where Inter=90")), QStringLiteral("<null>"));
    EXPECT_EQ(value(QStringLiteral("select Pozn from F_VyfA where Inter=90")), QStringLiteral("a bc 'd'"));
    EXPECT_EQ(value(QStringLiteral("select TypFa from F_VyfA where Inter=90")), QStringLiteral("K"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_VyfA where Inter=90 and Zaplaceno=0 and DUhraz is null")),
              QStringLiteral("1"));

    const auto lines = [&] {
        QStringList out;
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select Radek, Ident, Pozn, Mnozstvi, ProcDane, PDP, Typ, NakupniCena from F_VyfB where Inter=90 order by Radek"),
            platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < 8; ++i)
                cells << rs->Fields(i).Value().toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    };
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("1|A1|Šroub|1,5|21|0||60"), QStringLiteral("2|B2|Neznámé|0|12|0||0"),
                                    QStringLiteral("4||řádek\tdva\r\ntři|0|0|0|T|0"), QStringLiteral("5||jeden dvatři|2|0|0||0")}));
    EXPECT_EQ(f->flg.TextMatrix(3, 12), QStringLiteral("3"));
    EXPECT_EQ(value(QStringLiteral("select Vyf & '|' & Dof & '|' & Obj & '|' & Zak from S_Vazby")), QStringLiteral("90|0|0|33"));
    EXPECT_EQ(f->Vazba(), 0);
    EXPECT_EQ(value(QStringLiteral("select Popis from S_Aktualizace where Inter=90")), QStringLiteral("VYF(15) částka 1 234,50 Kč"));

    // The update replaces the lines; under reverse charge the rate goes into PDP. The tax
    // document on a payment counts as paid.
    setLines(*f, {{QStringLiteral("A1"), QStringLiteral("Šroub"), QStringLiteral("3"), QStringLiteral("21")}});
    f->cmbDPH.setListIndex(ReverseCharge);
    for (int i = 0; i < f->txtDruhFa.ListCount(); ++i)
        if (f->txtDruhFa.List(i) == QStringLiteral("Doklad o přijetí platby"))
            f->txtDruhFa.setListIndex(i);
    f->txtDUZP.setText(QStringLiteral("10.12.2026"));
    f->txtCelkem.setText(QStringLiteral("121,00"));
    f->SaveInvoice();
    ASSERT_TRUE(f->bSaved) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines(), QStringList{QStringLiteral("1|A1|Šroub|3|0|21||120")});
    EXPECT_EQ(value(QStringLiteral("select Zaplaceno from F_VyfA where Inter=90")), QStringLiteral("121"));
    EXPECT_EQ(value(QStringLiteral("select Format(DUhraz, 'dd.mm.yyyy') from F_VyfA where Inter=90")), QStringLiteral("10.12.2026"));
    EXPECT_EQ(count(QStringLiteral("S_Vazby")), 1);
}

TEST_F(EditorSaveTest, ChecksStopTheSaveBeforeAnythingIsStored)
{
    head(5, QStringLiteral("Smer, Faktura, FaRada, VS"), QStringLiteral("'P', 'D7', '', 'VS1'"));
    head(6, QStringLiteral("Smer, Faktura, FaRada, VS"), QStringLiteral("'V', 'F7', '', 'VS2'"));
    struct Case {
        const char *name;
        const char *smer, *faktura, *vs, *rate;
        int vatMode;
        int answer;  // to the question, 0 when none is asked
        bool saved;
        const char *message;
    };
    const char *dupNumber = "UPOZORNĚNÍ\r\nFaktura s číslem F7 již existuje. Pokračovat?";
    const char *dupVs = "UPOZORNĚNÍ\r\nVariabilní symbol VS1 již existuje. Pokračovat?";
    const char *rates = "Faktura obsahuje sazby daně, které nejsou navedeny v číselníku.\r\nOpravte sazby daně na řádcích faktury a akci opakujte.";
    const Case cases[] = {
        {"number taken, No", "V", "F7", "", "21", 0, platform::vbNo, false, dupNumber},
        {"number taken, Yes", "V", "F7", "", "21", 0, platform::vbYes, true, dupNumber},
        {"number taken in the other direction", "P", "F7", "", "21", 0, 0, true, ""},
        {"received symbol taken", "P", "", "VS1", "21", 0, platform::vbNo, false, dupVs},
        {"issued symbol taken", "V", "", "VS2", "21", 0, 0, true, ""},
        {"rate 1 is no listed rate", "V", "", "", "1", 0, 0, false, rates},
        {"rate 5", "V", "", "", "5", 0, 0, false, rates},
        {"rate 12,0", "V", "", "", "12,0", 0, 0, true, ""},
        {"reverse charge checks no rate", "V", "", "", "5", 2, 0, true, ""},
    };
    int inter = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        services().msgBoxes.clear();
        services().msgBoxAnswers.clear();
        services().msgBoxAnswers.enqueue(c.answer ? c.answer : platform::vbOK);
        modMain::gReverseCharge = c.vatMode == ReverseCharge;  // offers the reverse-charge entry
        auto f = editor(Mode::New, QString::fromLatin1(c.smer));
        f->nInter = ++inter;
        setLines(*f, {{QString(), QStringLiteral("Práce"), QStringLiteral("1"), QString::fromLatin1(c.rate)}});
        f->txtFa.setText(QString::fromLatin1(c.faktura));
        f->txtVSymbol.setText(QString::fromLatin1(c.vs));
        f->cmbDPH.setListIndex(c.vatMode);
        f->SaveInvoice();
        EXPECT_EQ(f->bSaved, c.saved);
        EXPECT_EQ(count(QStringLiteral("F_VyfA"), QStringLiteral("Inter=%1").arg(inter)), c.saved ? 1 : 0);
        EXPECT_EQ(messages().join(QLatin1Char('|')), QString::fromUtf8(c.message));
    }

    // A removed line's rate and a text line's are not checked; the open document itself
    // found first passes.
    auto f = editor(Mode::Update, QStringLiteral("V"), 6);
    setLines(*f, {{QString(), QStringLiteral("pryč"), QStringLiteral("1"), QStringLiteral("5")},
                  {QString(), QStringLiteral("text"), QString(), QStringLiteral("5"), QStringLiteral("T")}});
    f->flg.setRowHeight(1, 0);
    services().msgBoxes.clear();
    f->SaveInvoice();
    EXPECT_TRUE(f->bSaved);
    EXPECT_TRUE(messages().isEmpty());

    modMain::gArchiveMode = true;
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->SaveInvoice();
    EXPECT_FALSE(f->bSaved);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Archivní data jsou jen pro čtení. Změny nelze uložit.")});
}

TEST_F(EditorSaveTest, AFailureInsideTheSaveStoresNothingAndTheNextSaveInsertsAgain)
{
    struct Case {
        const char *name;
        bool update;
        bool badRate;      // the header's exchange rate is no number
        bool badQuantity;  // a line's quantity is no number
        bool longCode;     // a line's code is longer than its column
    };
    const Case cases[] = {
        {"header of a new document", false, true, false, false},
        {"line of a new document", false, false, true, false},
        {"line of an update", true, false, true, false},
        {"line of an update the table refuses", true, false, false, true},
    };
    int inter = 200;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++inter;
        if (c.update)
            head(inter, QStringLiteral("Smer, DruhFa, Pozn"), QStringLiteral("'V', 'F', 'uloženo'"));
        auto f = c.update ? editor(Mode::Update, QStringLiteral("V"), inter) : newInvoice(inter);
        if (c.update)
            for (const char *old : {"1, 'starý'", "2, 'druhý'"})
                exec(QStringLiteral("insert into F_VyfB (Inter, Radek, Pozn, Mnozstvi) values (%1, %2, 1)").arg(inter).arg(QString::fromUtf8(old)));
        setLines(*f, {{QString(), QStringLiteral("Práce"), QStringLiteral("1"), QStringLiteral("21")},
                      {c.longCode ? QString(21, QLatin1Char('x')) : QString(), QStringLiteral("Další"),
                       QString::fromLatin1(c.badQuantity ? "dva" : "2"), QStringLiteral("21")}});
        if (c.badRate)
            f->txtKurz.setText(QStringLiteral("x"));
        f->txtPozn.setText(QStringLiteral("nové"));
        f->setVazba(7);
        f->bChanged = true;
        services().msgBoxes.clear();
        services().msgBoxAnswers.enqueue(platform::vbOK);
        f->SaveInvoice();
        EXPECT_FALSE(f->bSaved);
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Při ukládání údajů došlo k chybě.\r\n")));
        EXPECT_EQ(f->Funkce(), c.update ? Mode::Update : Mode::New);
        EXPECT_EQ(f->Vazba(), 7);
        EXPECT_TRUE(f->bChanged);
        EXPECT_EQ(value(QStringLiteral("select Pozn from F_VyfA where Inter=%1").arg(inter)),
                  c.update ? QStringLiteral("uloženo") : QStringLiteral("<none>"));
        // Every old line stays.
        QStringList lines;
        for (auto rs = modMain::gDatabase->OpenRecordset(
                 QStringLiteral("select Pozn from F_VyfB where Inter=%1 order by Radek").arg(inter), platform::db::dbOpenSnapshot);
             !rs->EOF(); rs->MoveNext())
            lines << rs->Fields(0).Value().toString();
        EXPECT_EQ(lines, c.update ? (QStringList{QStringLiteral("starý"), QStringLiteral("druhý")}) : QStringList{});
        EXPECT_EQ(count(QStringLiteral("S_Vazby")), 0);
        // The record's lock is taken before the transaction and stays the window's own.
        EXPECT_EQ(count(QStringLiteral("S_KontInter"), QStringLiteral("Inter=%1 and Stanice='ST1'").arg(inter)), 1);
        EXPECT_EQ(count(QStringLiteral("S_Aktualizace")), 0);

        f->flg.setTextMatrix(2, 0, QString());
        f->flg.setTextMatrix(2, 2, QStringLiteral("2"));
        f->txtKurz.setText(QStringLiteral("1,000000"));
        f->SaveInvoice();
        EXPECT_TRUE(f->bSaved);
        EXPECT_EQ(value(QStringLiteral("select Pozn from F_VyfA where Inter=%1").arg(inter)), QStringLiteral("nové"));
        EXPECT_EQ(count(QStringLiteral("F_VyfB"), QStringLiteral("Inter=%1").arg(inter)), 2);
        EXPECT_EQ(count(QStringLiteral("S_Vazby")), 1);
        exec(QStringLiteral("delete from S_Vazby"));
        exec(QStringLiteral("delete from S_Aktualizace"));
    }
}

// Another running station holds the invoice (its editor is open on it): the save says
// who holds it and writes nothing, a new document's first save as well as an update.
TEST_F(EditorSaveTest, ARecordAnotherStationHoldsIsNotWritten)
{
    head(50, QStringLiteral("Smer, DruhFa, Faktura, Kc, Pozn"), QStringLiteral("'V', 'F', 'A1', 10, 'původní'"));
    testsupport::LiveStationProcess other(path_, {{"VF", 50}, {"VF", 77}});
    ASSERT_TRUE(other.started());

    services().msgBoxAnswers << platform::vbOK << platform::vbOK;
    auto f = editor(Mode::Update, QStringLiteral("V"), 50);
    f->nInter = 50;
    f->txtPozn.setText(QStringLiteral("změněno"));
    f->bChanged = true;
    f->SaveInvoice();
    auto g = newInvoice(77, {{QString(), QStringLiteral("Práce"), QStringLiteral("1"), QStringLiteral("21")}});
    g->SaveInvoice();

    EXPECT_TRUE(other.end());
    EXPECT_FALSE(f->bSaved);
    EXPECT_FALSE(g->bSaved);
    EXPECT_EQ(messages(), QStringList(2, QStringLiteral("S tímto záznamem již pracuje uživatel na stanici 'ST2'"))) << "told once each";
    EXPECT_EQ(value(QStringLiteral("select Pozn from F_VyfA where Inter=50")), QStringLiteral("původní"));
    EXPECT_EQ(count(QStringLiteral("F_VyfA"), QStringLiteral("Inter=77")), 0);
    EXPECT_EQ(count(QStringLiteral("F_VyfB"), QStringLiteral("Inter=77")), 0);
    EXPECT_EQ(count(QStringLiteral("S_Aktualizace")), 0);
}
