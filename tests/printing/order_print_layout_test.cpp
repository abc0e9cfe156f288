#include "order_print_fixture.h"

using namespace ordertest;

namespace {

class OrderLayoutTest : public OrderPrintTest {
protected:
    void TearDown() override
    {
        modMain::gUiTexts.reset();
        OrderPrintTest::TearDown();
    }
    void slovakInterface()
    {
        modMain::gUiTexts = std::make_unique<modMain::TextDictionary>();
        modMain::gUiTexts->add(QStringLiteral("#aktualnijazyk"), QStringLiteral("sk"));
    }
};

} // namespace

// Side × layout × contract of carriage: titles, file names, captions and where the
// two parties stand on the first and on a continuation page.
TEST_F(OrderLayoutTest, PartiesTitlesAndFileNamesBySideLayoutAndContract)
{
    struct Case {
        int side;
        bool alt, contract;
        const char *title, *file, *number, *date, *box;
        const char *heading, *inBox;          // names at 7,19 and 103,45
        const char *leftCaption, *leftName;   // continuation page, left box
        const char *rightCaption, *rightName; // and right box
    };
    const Case cases[] = {
        {0, false, false, "ZAKÁZKA", "ZOB24-7", "Zakázka", "Datum přijetí", "Odběratel", "Firma s.r.o.",
         "Dodavatel a.s.", "Dodavatel", "Firma s.r.o.", "Odběratel", "Dodavatel a.s."},
        {1, false, false, "OBJEDNÁVKA", "OOB24-7", "Objednávka", "Datum vystavení", "Dodavatel", "Firma s.r.o.",
         "Dodavatel a.s.", "Odběratel", "Firma s.r.o.", "Dodavatel", "Dodavatel a.s."},
        {1, true, false, "OBJEDNÁVKA", "OOB24-7", "Objednávka", "Datum vystavení", "Odběratel", "Dodavatel a.s.",
         "Firma s.r.o.", "Dodavatel", "Dodavatel a.s.", "Odběratel", "Firma s.r.o."},
        {0, true, false, "ZAKÁZKA", "ZOB24-7", "Zakázka", "Datum přijetí", "Odběratel", "Firma s.r.o.",
         "Dodavatel a.s.", "Dodavatel", "Firma s.r.o.", "Odběratel", "Dodavatel a.s."},
        {1, false, true, "SMLOUVA O PŘEPRAVĚ", "VSPOB24-7", "Smlouva č.", "Datum vystavení", "Dodavatel",
         "Firma s.r.o.", "Dodavatel a.s.", "Odběratel", "Firma s.r.o.", "Dodavatel", "Dodavatel a.s."},
        {0, false, true, "SMLOUVA O PŘEPRAVĚ", "PSPOB24-7", "Smlouva č.", "Datum přijetí", "Odběratel",
         "Firma s.r.o.", "Dodavatel a.s.", "Dodavatel", "Firma s.r.o.", "Odběratel", "Dodavatel a.s."},
    };
    addLines(70);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file + std::string(c.alt ? " alt" : ""));
        modMain::gAltOrderLayout = c.alt;
        modMain::gAppTitle = c.contract ? QStringLiteral("Skelomar") : QStringLiteral("Tarvolin");
        db->Execute(QStringLiteral("UPDATE F_ObjA SET Strana=%1").arg(c.side));
        f->SetUpOptionsMenu();
        f->mnuObjSml.setChecked(c.contract);
        ASSERT_TRUE(render());
        ASSERT_EQ(pages(), 2);
        const QString S = QString::fromUtf8(c.title);
        EXPECT_EQ(line(S, 0), QStringLiteral("195.00,10.00 \"%1\" align 1 bold").arg(S));
        EXPECT_EQ(line(S, 1), QStringLiteral("195.00,10.00 \"%1\" align 1 bold").arg(S));
        EXPECT_EQ(f->cDocFileName, QString::fromUtf8(c.file));
        EXPECT_EQ(at(QString::fromUtf8(c.number), 0), QStringLiteral("103.00,19.00"));
        EXPECT_EQ(at(QStringLiteral("OB24-7"), 0), QStringLiteral("133.00,19.00"));
        EXPECT_EQ(at(QString::fromUtf8(c.date), 0), QStringLiteral("103.00,27.00"));
        EXPECT_EQ(at(QStringLiteral("5.3.2024"), 0), QStringLiteral("133.00,27.00"));
        EXPECT_EQ(at(QStringLiteral("1.4.2024"), 0), QStringLiteral("133.00,31.00"));
        EXPECT_EQ(at(QString::fromUtf8(c.box), 0), QStringLiteral("103.00,40.00"));
        EXPECT_EQ(at(QString::fromUtf8(c.heading), 0), QStringLiteral("7.00,19.00"));
        EXPECT_EQ(at(QString::fromUtf8(c.inBox), 0), QStringLiteral("103.00,45.00"));
        // The customer's order number only in the usual layout.
        EXPECT_EQ(at(QStringLiteral("ZAK-99"), 0), c.alt ? QStringLiteral("-") : QStringLiteral("133.00,23.00"));

        EXPECT_EQ(at(QString::fromUtf8(c.number), 1), QStringLiteral("7.00,18.00"));
        EXPECT_EQ(line(QString::fromUtf8(c.leftCaption), 1).section(QLatin1Char(' '), 0, 0), QStringLiteral("7.00,23.00"));
        EXPECT_EQ(at(QString::fromUtf8(c.leftName), 1), QStringLiteral("7.00,27.00"));
        EXPECT_EQ(at(QString::fromUtf8(c.rightCaption), 1), QStringLiteral("103.00,23.00"));
        EXPECT_EQ(at(QString::fromUtf8(c.rightName), 1), QStringLiteral("103.00,27.00"));
    }
}

TEST_F(OrderLayoutTest, AddressBoxLinesKeysPostcodesAndAccounts)
{
    ASSERT_TRUE(render());
    // With a contact person; IČ before the "/", the partner's VAT ID after the DIČ.
    EXPECT_EQ(at(QStringLiteral("Jan Novák")), QStringLiteral("103.00,50.00"));
    EXPECT_EQ(at(QStringLiteral("Dlouhá 2")), QStringLiteral("103.00,55.00"));
    EXPECT_EQ(at(QStringLiteral("110 00   Brno")), QStringLiteral("103.00,60.00"));
    EXPECT_EQ(at(QStringLiteral("87654321")), QStringLiteral("111.40,70.00"));
    EXPECT_EQ(at(QStringLiteral("CZ87654321")), QStringLiteral("111.40,74.00"));
    // The document's own bank account, the current own firm's contacts.
    EXPECT_EQ(at(QStringLiteral("19-123456/0100")), QStringLiteral("35.74,51.00"));
    EXPECT_EQ(at(QStringLiteral("777 111 222")), QStringLiteral("35.74,68.00"));
    EXPECT_EQ(at(QStringLiteral("info@firma.cz")), QStringLiteral("35.74,80.00"));
    EXPECT_EQ(at(QStringLiteral("Zapsáno v OR")), QStringLiteral("7.00,63.00"));
    // Without the interface in Slovak the own firm's VAT ID stays out.
    EXPECT_EQ(line(QStringLiteral("SK2020")), QStringLiteral("-"));

    exec({"UPDATE F_ObjA SET Jmeno='', PSC='', ICO='[[X1', IcDph='SK777', PredUcet='', Ucet='', KodB=''"});
    ASSERT_TRUE(render());
    EXPECT_EQ(at(QStringLiteral("Dlouhá 2")), QStringLiteral("103.00,50.00"));
    EXPECT_EQ(at(QStringLiteral("Brno")), QStringLiteral("103.00,55.00"));
    EXPECT_EQ(line(QStringLiteral("IČ"), 0).section(QLatin1Char(' '), 0, 0), QStringLiteral("7.00,39.00"));
    EXPECT_EQ(line(QStringLiteral("CZ87654321")), QStringLiteral("-"));
    EXPECT_EQ(line(QStringLiteral("SK777")), QStringLiteral("-"));
    EXPECT_EQ(at(QStringLiteral("/")), QStringLiteral("35.74,51.00"));

    exec({"UPDATE F_ObjA SET ICO='87654321', IcDph='SK777', Ucet=Null"});
    ASSERT_TRUE(render());
    EXPECT_EQ(at(QStringLiteral("87654321")), QStringLiteral("111.40,70.00"));
    EXPECT_EQ(at(QStringLiteral("IČ DPH")), QStringLiteral("136.20,74.00"));
    EXPECT_EQ(at(QStringLiteral("SK777")), QStringLiteral("149.00,74.00"));
    EXPECT_EQ(line(QStringLiteral("/")), QStringLiteral("-"));
}

TEST_F(OrderLayoutTest, OwnVatIdOnlyUnderASlovakInterfaceThePartnersAlways)
{
    addLines(70);
    exec({"UPDATE F_ObjA SET IcDph='SK777'"});
    ASSERT_TRUE(render());
    EXPECT_EQ(line(QStringLiteral("SK2020")), QStringLiteral("-"));
    EXPECT_NE(line(QStringLiteral("SK777"), 0), QStringLiteral("-"));
    EXPECT_NE(line(QStringLiteral("SK777"), 1), QStringLiteral("-"));

    slovakInterface();
    ASSERT_TRUE(render());
    EXPECT_NE(line(QStringLiteral("SK2020"), 0), QStringLiteral("-"));
    EXPECT_NE(line(QStringLiteral("SK2020"), 1), QStringLiteral("-"));
    // In the other layout the own firm fills the box, its VAT ID there too.
    modMain::gAltOrderLayout = true;
    ASSERT_TRUE(render());
    EXPECT_EQ(at(QStringLiteral("12345678"), 0), QStringLiteral("111.40,70.00"));
    EXPECT_EQ(at(QStringLiteral("SK2020"), 0).section(QLatin1Char(','), 1), QStringLiteral("74.00"));
}

TEST_F(OrderLayoutTest, PartnerHeadingLaysOutItsOrganisationOrTheLabelsAlone)
{
    modMain::gAltOrderLayout = true;
    ASSERT_TRUE(render());
    EXPECT_EQ(at(QStringLiteral("Jiná banka")), QStringLiteral("35.74,47.00"));
    EXPECT_EQ(at(QStringLiteral("555/0300")), QStringLiteral("35.74,51.00"));
    EXPECT_EQ(at(QStringLiteral("600 100 200")), QStringLiteral("35.74,68.00"));
    EXPECT_EQ(at(QStringLiteral("obchod@dodavatel.cz")), QStringLiteral("35.74,80.00"));
    EXPECT_EQ(line(QStringLiteral("Zapsáno v OR")), QStringLiteral("-"));

    exec({"DELETE FROM F_Organ"});
    ASSERT_TRUE(render());
    EXPECT_EQ(at(QStringLiteral("Telefon")), QStringLiteral("7.00,68.00"));
    EXPECT_EQ(at(QStringLiteral("Fax")), QStringLiteral("52.00,68.00"));
    EXPECT_EQ(at(QStringLiteral("WWW")), QStringLiteral("7.00,72.00"));
    EXPECT_EQ(at(QStringLiteral("E-mail")), QStringLiteral("7.00,76.00"));
    EXPECT_EQ(line(QStringLiteral("Jiná banka")), QStringLiteral("-"));
}

TEST_F(OrderLayoutTest, ContinuationPagesNameTheIssuerStoredWithTheDocument)
{
    addLines(70);
    ASSERT_TRUE(render());
    ASSERT_EQ(pages(), 2);
    EXPECT_EQ(at(QStringLiteral("Firma s.r.o."), 1), QStringLiteral("7.00,27.00"));
    EXPECT_EQ(line(QStringLiteral("Nová Firma s.r.o.")), QStringLiteral("-"));
    EXPECT_EQ(at(QStringLiteral("12345678"), 1).section(QLatin1Char(','), 1), QStringLiteral("48.00"));
    EXPECT_EQ(at(QStringLiteral("Jan Novák"), 1), QStringLiteral("103.00,31.00"));
    EXPECT_EQ(at(QStringLiteral("110 00   Brno"), 1), QStringLiteral("103.00,39.00"));
    EXPECT_EQ(at(QStringLiteral("87654321"), 1).section(QLatin1Char(','), 1), QStringLiteral("48.00"));
}

TEST_F(OrderLayoutTest, PageMarksOnlyOnThePrinterAfterThePreview)
{
    addLines(130);
    copyLines();
    f->SelectDevice(f->preview());
    ASSERT_TRUE(f->RenderOrder());
    ASSERT_EQ(f->preview().pageCount(), 3);
    ASSERT_TRUE(render(deviceKindPdf));
    EXPECT_EQ(line(QStringLiteral("Strana 1/3")), QStringLiteral("-"));
    EXPECT_EQ(line(QStringLiteral("Strana 2/3")), QStringLiteral("-"));

    RecordingDevice *printed = recordingPrinter();
    ASSERT_TRUE(f->RenderOrder());
    ASSERT_TRUE(printed);
    QStringList marks;
    for (const QString &l : printed->log)
        if (l.contains(QLatin1String("\"Strana")))
            marks << l.section(QLatin1Char(','), 1);
    EXPECT_EQ(marks, (QStringList{QStringLiteral("23.00 \"Strana 1/3\""), QStringLiteral("18.00 \"Strana 2/3\""),
                                  QStringLiteral("18.00 \"Strana 3/3\"")}));
}

// The eight column sets: heads at their anchors, a row's figures, the note's right
// bound, and a row with nothing to show.
TEST_F(OrderLayoutTest, EightColumnSetsTheirHeadsFiguresAndNoteBounds)
{
    struct Case {
        const char *typ;
        int dph, pdp;
        double sleva;
        QStringList heads;    // "x text" in print order
        QStringList figures;  // "x text" of the first row
        float noteRight, emptyNoteRight;
    };
    const Case cases[] = {
        {"K", -1, 0, 0,
         {"5 Označení dodávky", "132 Množství", "134 MJ", "164 Cena za MJ", "164 bez DPH", "186 Cena celkem",
          "186 bez DPH", "195 DPH"},
         {"132 10,00", "134 ks", "164 9,00", "186 90,00", "195 21%"}, 112, 195},
        {"K", -1, 0, 10,
         {"5 Označení dodávky", "99 Množství", "101 MJ", "128 Cena za MJ", "128 bez DPH", "140 Sleva",
          "164 Cena po slevě", "164 za MJ bez DPH", "186 Cena celkem", "186 bez DPH", "195 DPH"},
         {"99 10,00", "101 ks", "128 10,00", "140 10%", "164 9,00", "186 90,00", "195 21%"}, 80, 195},
        {"S", -1, 0, 0, {"5 Označení dodávky", "186 Cena celkem", "186 bez DPH", "195 DPH"},
         {"186 90,00", "195 21%"}, 166, 195},
        {"S", 0, -1, 0, {"5 Označení dodávky", "186 Cena celkem", "186 bez DPH", "195 DPH"},
         {"186 90,00", "195 15%"}, 164, 195},
        {"S", -1, 0, 5,
         {"5 Označení dodávky", "150 Cena", "150 bez DPH", "163 Sleva", "186 Cena po slevě", "186 bez DPH", "195 DPH"},
         {"150 10,00", "163 10%", "186 90,00", "195 21%"}, 132, 195},
        {"K", 0, 0, 0, {"5 Označení dodávky", "145 Množství", "147 MJ", "174 Cena za MJ", "195 Cena celkem"},
         {"145 10,00", "147 ks", "174 9,00", "195 90,00"}, 125, 195},
        {"K", 0, 0, 1,
         {"5 Označení dodávky", "110 Množství", "112 MJ", "139 Cena za MJ", "151 Sleva", "174 Cena po slevě",
          "195 Cena celkem"},
         {"110 10,00", "112 ks", "139 10,00", "151 10%", "174 9,00", "195 90,00"}, 90, 195},
        {"S", 0, 0, 0, {"5 Označení dodávky", "195 Cena celkem"}, {"195 90,00"}, 175, 175},
        {"S", 0, 0, 2, {"5 Označení dodávky", "160 Cena", "172 Sleva", "195 Cena po slevě"},
         {"160 10,00", "172 10%", "195 90,00"}, 142, 175},
    };
    exec({"DELETE FROM F_ObjB WHERE Radek=2",
          "UPDATE F_ObjB SET KcMJ=10, KcSleva=9, Kc=90, KcDan=18.9, ProcSleva=10, PDP=15, Pozn=''"});
    // Texts on a line: "x text" of every text whose y is the line's.
    auto onLine = [&](const QString &anchor) {
        const QString y = at(anchor).section(QLatin1Char(','), 1);
        QStringList out;
        for (const QString &l : texts(0)) {
            const QString pos = l.section(QLatin1Char(' '), 0, 0);
            const QString ly = pos.section(QLatin1Char(','), 1);
            const double d = ly.toDouble() - y.toDouble();
            if (d > -3.01 && d < 0.01) {
                const QString text = l.section(QLatin1Char('"'), 1, 1);
                out << QString::number(pos.section(QLatin1Char(','), 0, 0).toDouble()) + QLatin1Char(' ') + text;
            }
        }
        return out;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typ) + " dph " + std::to_string(c.dph) + " pdp " + std::to_string(c.pdp) +
                     " sleva " + std::to_string(c.sleva));
        db->Execute(QStringLiteral("UPDATE F_ObjA SET TypObj='%1', Dph=%2, PDP=%3, Sleva=%4")
                        .arg(QLatin1String(c.typ))
                        .arg(c.dph)
                        .arg(c.pdp)
                        .arg(c.sleva));
        ASSERT_TRUE(render());
        EXPECT_EQ(onLine(QStringLiteral("Označení dodávky")), c.heads);
        QStringList row = onLine(c.typ == QLatin1String("S") ? QStringLiteral("90,00") : QStringLiteral("A-1"));
        row.removeAll(QStringLiteral("5 A-1"));
        row.removeAll(QStringLiteral("5 "));
        EXPECT_EQ(row, c.figures);
        EXPECT_FLOAT_EQ(f->nNoteRight, c.noteRight);

        // A row with nothing to show prints only its code, its note running wider.
        exec({"UPDATE F_ObjB SET Mnozstvi=0, KcSleva=0, Kc=0, KcDan=0"});
        ASSERT_TRUE(render());
        EXPECT_EQ(line(QStringLiteral("0,00")), QStringLiteral("-"));
        EXPECT_FLOAT_EQ(f->nNoteRight, c.emptyNoteRight);
        exec({"UPDATE F_ObjB SET Mnozstvi=10, KcSleva=9, Kc=90, KcDan=18.9"});
    }
}
