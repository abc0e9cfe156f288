// The vehicle log book (a Yes/No column never holds Null, so the times setting is on
// or off): which trips a period takes, the summary's arithmetic and trip
// types, the two table variants, how the pages fill, Null columns, copies, and the
// printed book read back from its PDF.

#include "mail_logbook_fixture.h"

#include "common/modMain_state.h"

using namespace doctest;

namespace {

class LogBookTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ownFirm();
        exec(QStringLiteral("DELETE FROM S_Param"));
        exec(QStringLiteral("INSERT INTO S_Param (KJCasy) VALUES (true)"));
        exec(QStringLiteral("INSERT INTO F_Vozidla (Inter, Vozidlo, Ridic, Spz) VALUES (1, 'Škoda Octavia', "
                            "'Petr Řidič', '1B2 3456')"));
    }
    struct Trip {
        int poradi;
        const char *datum = "01.12.2026";
        const char *ucel = "Jednání";
        const char *typ = "Služebně";
        int ujeto = 10;
        double phm = 0;
        const char *startCas = "08:00";
        int startKm = 1000;
        const char *cilCas = "09:15";
        int cilKm = 1010;
        const char *smer = "a zpět";
        const char *start = "Brno";
        const char *cil = "Praha";
        const char *pozn = "";
    };
    void add(const Trip &t)
    {
        exec(QStringLiteral("INSERT INTO F_KnihaJizd (Rok, InterV, Poradi, Datum, Ucel, Typ, Smer, Start, StartCas, "
                            "StartStavKm, Cil, CilCas, CilStavKm, Ujeto, NakupPHM, Pozn) VALUES (2026, 1, %1, %2, %3, "
                            "%4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14)")
                 .arg(t.poradi)
                 .arg(lit(t.datum), lit(t.ucel), lit(t.typ), lit(t.smer), lit(t.start), lit(t.startCas))
                 .arg(t.startKm)
                 .arg(lit(t.cil), lit(t.cilCas))
                 .arg(t.cilKm)
                 .arg(t.ujeto)
                 .arg(t.phm)
                 .arg(lit(t.pozn)));
    }
    // The book on the recording printer; the renderer's answer.
    bool render(const QString &from = QString(), const QString &to = QString(), qint32 vehicle = 1)
    {
        f->nDocumentKind = printLogBook;
        f->nDocInter = vehicle;
        f->cParam1 = from;
        f->cParam2 = to;
        f->SelectDevice(f->printer());
        printer->log.clear();
        printer->pages = 1;
        return f->RenderLogBook();
    }
    // The text drawn at x on the summary's or a row's line, "" when none.
    QString at(double x, double y, int page = 0) const
    {
        const QString where = QStringLiteral("%1,%2 \"").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2);
        for (const QString &t : texts(page))
            if (t.startsWith(where))
                return t.mid(where.size()).section(QLatin1Char('"'), 0, 0);
        return QStringLiteral("<none>");
    }
    // The purposes printed in the table, in order: the trips' names.
    QStringList purposes(int page = -1) const
    {
        QStringList out;
        for (const QString &t : texts(page))
            if (t.startsWith(QLatin1String("20.00,")) && !t.contains(QStringLiteral("Účel cesty")))
                out << t.section(QLatin1Char('"'), 1, 1);
        return out;
    }
};

} // namespace

TEST_F(LogBookTest, PeriodBoundsAreInclusiveWholeDays)
{
    add(Trip{1, "30.11.2026", "T1"});
    add(Trip{2, "01.12.2026", "T2"});
    add(Trip{3, "15.12.2026", "T3"});
    add(Trip{4, "31.12.2026", "T4"});
    add(Trip{5, "01.01.2027", "T5"});
    add(Trip{6, nullptr, "T6"});
    exec(QStringLiteral("UPDATE F_KnihaJizd SET Datum = Datum + 0.75 WHERE Poradi = 4"));  // evening of the last day
    struct Case {
        const char *what, *from, *to;
        QStringList trips;
        const char *periodText;
    } cases[] = {
        {"all records", "", "", {"T1", "T2", "T3", "T4", "T5", "T6"}, ""},
        {"first day only", "01.12.2026", "", {"T2", "T3", "T4", "T5"}, "Za období od 01.12.2026"},
        {"last day only", "", "31.12.2026", {"T1", "T2", "T3", "T4"}, "Za období do 31.12.2026"},
        {"both days", "01.12.2026", "31.12.2026", {"T2", "T3", "T4"}, "Za období od 01.12.2026 do 31.12.2026"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(render(QString::fromUtf8(c.from), QString::fromUtf8(c.to)));
        EXPECT_EQ(purposes(), c.trips);
        EXPECT_EQ(at(180, 25), QString::fromUtf8(c.periodText));
        EXPECT_EQ(at(25, 59), QString::number(c.trips.size()));
    }
}

TEST_F(LogBookTest, SummaryAddsByTripType)
{
    struct Case {
        const char *what;
        std::vector<Trip> trips;
        QStringList values;  // trips, fuel, consumption, business, private, total, share
    } cases[] = {
        {"no trip", {}, {"0", "0", "0,00", "0", "0", "0", "0,00"}},
        {"business, private and another type",
         {Trip{1, "01.12.2026", "A", "Služebně", 100, 10.5}, Trip{2, "02.12.2026", "B", "Služebně", 50, 0},
          Trip{3, "03.12.2026", "C", "Soukromně", 50, 4.5}, Trip{4, "04.12.2026", "D", "Jiná", 30, 1.25}},
         {"4", "16,25", "8,13", "150", "50", "200", "25,00"}},
        {"fuel without a counted distance", {Trip{1, "01.12.2026", "A", "Jiná", 30, 5}},
         {"1", "5", "0,00", "0", "0", "0", "0,00"}},
        {"business only", {Trip{1, "01.12.2026", "A", "Služebně", 80, 6}}, {"1", "6", "7,50", "80", "0", "80", "0,00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM F_KnihaJizd"));
        for (const Trip &t : c.trips)
            add(t);
        ASSERT_TRUE(render());
        EXPECT_EQ((QStringList{at(25, 59), at(76, 59), at(140, 59), at(76, 64), at(118, 64), at(155, 64), at(225, 64)}),
                  c.values);
    }
    // One page with the header, the heading and the footer, no rows.
    exec(QStringLiteral("DELETE FROM F_KnihaJizd"));
    ASSERT_TRUE(render());
    EXPECT_EQ(printer->pages, 1);
    EXPECT_TRUE(purposes().isEmpty());
    EXPECT_EQ(at(142.5 - 9 * 8 * 0.2 / 2, 191), QStringLiteral("Strana  1"));
}

TEST_F(LogBookTest, TripTypesAreTheTranslatedTexts)
{
    modMain::gUiTexts = std::make_unique<modMain::TextDictionary>();
    modMain::gUiTexts->add(QStringLiteral("Služebně"), QStringLiteral("Služobne"));
    modMain::gUiTexts->add(QStringLiteral("Soukromně"), QStringLiteral("Súkromne"));
    add(Trip{1, "01.12.2026", "A", "Služobne", 100});
    add(Trip{2, "02.12.2026", "B", "Súkromne", 25});
    add(Trip{3, "03.12.2026", "C", "Služebně", 7});  // the Czech text is no type in the Slovak program
    ASSERT_TRUE(render());
    EXPECT_EQ((QStringList{at(25, 59), at(76, 64), at(118, 64), at(155, 64), at(225, 64)}),
              (QStringList{"3", "100", "25", "125", "20,00"}));
}

TEST_F(LogBookTest, TableVariantsByTheTimesSetting)
{
    add(Trip{1, "05.12.2026", "Porada", "Služebně", 12, 3.5, "07:30", 5000, "08:05", 5012, "a zpět", "Brno", "Blansko",
             "parkovné"});
    struct Case {
        const char *what;
        const char *kjCasy;
        bool times;
    } cases[] = {{"times on", "true", true}, {"times off", "false", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("UPDATE S_Param SET KJCasy = %1").arg(QLatin1String(c.kjCasy)));
        ASSERT_TRUE(render());
        const QStringList w = words();
        EXPECT_EQ(w.count(QStringLiteral("Čas")), c.times ? 2 : 0);
        EXPECT_EQ(w.contains(QStringLiteral("07:30")), c.times);
        EXPECT_EQ(w.contains(QStringLiteral("08:05")), c.times);
        // The row, at the columns of its variant (right-aligned texts end at their x).
        const double row = 93;
        EXPECT_EQ(at(5, row), QStringLiteral("05.12.26"));
        EXPECT_EQ(at(20, row), QStringLiteral("Porada"));
        EXPECT_EQ(at(c.times ? 60 : 83, row), QStringLiteral("Služebně"));
        EXPECT_EQ(at(c.times ? 91 : 103, row), QStringLiteral("Brno"));
        EXPECT_EQ(at((c.times ? 139 : 151) - 4 * 1.8, row), QStringLiteral("5000"));
        EXPECT_EQ(at(153, row), QStringLiteral("Blansko"));
        EXPECT_EQ(at(201 - 4 * 1.8, row), QStringLiteral("5012"));
        EXPECT_EQ(at(203, row), QStringLiteral("a zpět"));
        EXPECT_EQ(at(226 - 2 * 1.8, row), QStringLiteral("12"));
        EXPECT_EQ(at(238 - 3 * 1.8, row), QStringLiteral("3,5"));
        EXPECT_EQ(at(240, row), QStringLiteral("parkovné"));
        // The group captions and their lines, 2 mm below the captions' line.
        EXPECT_EQ(at((c.times ? 110 : 127) - 6 * 1.8 / 2, 83), QStringLiteral("Odjezd"));
        EXPECT_TRUE(printer->log.contains(c.times ? QStringLiteral("line 81.00,85.00 103.00,85.00 width 1.00 style 0")
                                                  : QStringLiteral("line 103.00,85.00 120.00,85.00 width 1.00 style 0")));
        EXPECT_TRUE(printer->log.contains(QStringLiteral("line 5.00,92.00 280.00,92.00 width 1.00 style 0")));
    }
}

TEST_F(LogBookTest, PagesFillTo185AndEndWithTheLastTrip)
{
    struct Case {
        int trips;
        int pages;
    } cases[] = {{19, 1}, {20, 2}, {54, 2}, {55, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trips);
        exec(QStringLiteral("DELETE FROM F_KnihaJizd"));
        std::vector<QByteArray> names;
        for (int i = 1; i <= c.trips; ++i)
            names.push_back("T" + QByteArray::number(i));
        db->workspace().BeginTrans();
        for (int i = 1; i <= c.trips; ++i)
            add(Trip{i, "01.12.2026", names[size_t(i - 1)].constData()});
        db->workspace().CommitTrans();
        ASSERT_TRUE(render());
        EXPECT_EQ(printer->pages, c.pages);
        const QStringList first = purposes(0);
        ASSERT_EQ(first.size(), std::min(c.trips, 19));
        EXPECT_EQ(at(20, 93), QStringLiteral("T1"));
        EXPECT_EQ(at(20, 183), QStringLiteral("T19"));
        if (c.trips >= 54) {
            ASSERT_EQ(purposes(1).size(), 35);
            EXPECT_EQ(at(20, 15, 1), QStringLiteral("T20"));
            EXPECT_EQ(at(20, 185, 1), QStringLiteral("T54"));
            EXPECT_EQ(at(142.5 - 9 * 8 * 0.2 / 2, 191, 1), QStringLiteral("Strana  2"));
        }
        // The heading stands on every page; the header and summary on the first only.
        EXPECT_EQ(words().count(QStringLiteral("Účel cesty")), c.pages);
        EXPECT_EQ(words().count(QStringLiteral("Počet jízd")), 1);
    }
}

TEST_F(LogBookTest, NullColumnsPrintEmptyAndLongTextsAreCut)
{
    exec(QStringLiteral("UPDATE F_Majitel1 SET Ulice = Null, Mesto = Null"));
    add(Trip{1, "01.12.2026", "Velmi dlouhý účel cesty přes celý sloupec", "Služebně", 5, 0, nullptr, 0, nullptr, 0,
             nullptr, "Místo odjezdu s opravdu dlouhým názvem", nullptr,
             "Poznámka, která se do sloupce rozhodně nevejde"});
    exec(QStringLiteral("UPDATE F_KnihaJizd SET StartStavKm = Null, CilStavKm = Null, Ujeto = Null, NakupPHM = Null"));
    ASSERT_TRUE(render());
    EXPECT_TRUE(services.msgBoxes.empty());
    EXPECT_EQ(at(50, 30), QString());
    EXPECT_EQ(at(88, 93), QString());
    EXPECT_EQ(at(139, 93), QString());
    EXPECT_EQ(at(226, 93), QString());
    EXPECT_EQ(at(238, 93), QString());
    // Cut from the end to 38, 35 and 40 mm of 9-point type (1.8 mm a character here).
    EXPECT_EQ(at(20, 93), QStringLiteral("Velmi dlouhý účel ces"));
    EXPECT_EQ(at(91, 93), QStringLiteral("Místo odjezdu s opr"));
    EXPECT_EQ(at(240, 93), QStringLiteral("Poznámka, která se do "));
    EXPECT_EQ(at(7, 30), QStringLiteral("Adresa"));
}

TEST_F(LogBookTest, AMissingVehicleEndsOnTheErrorPathAndClosesTheWindow)
{
    add(Trip{1});
    services.msgBoxAnswers << platform::vbOK;
    f->TiskKnihyJizd(7, QString(), QString());
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_TRUE(services.msgBoxes[0].text.startsWith(QStringLiteral("Chyba při tisku knihy jízd.\r\n")))
        << services.msgBoxes[0].text.toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmTisk::existing(), nullptr);
}

TEST_F(LogBookTest, TwoCopiesAreTwoJobsEachFromPageOne)
{
    for (int i = 1; i <= 25; ++i)
        add(Trip{i});
    f->TiskKnihyJizd(1, QString(), QString());
    EXPECT_EQ(f->lbl.Caption(), QStringLiteral("1/2"));
    EXPECT_FALSE(f->cmdPDF.Enabled());
    EXPECT_EQ(f->DefNadpis, QStringLiteral("Tisk knihy jízd"));
    f->cmdLast_Click();  // the second preview page is shown when printing starts
    printFromPreview(2);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->log.count(QStringLiteral("end")), 2);
    const QStringList w = words();
    EXPECT_EQ(w.count(QStringLiteral("Strana  1")), 2);
    EXPECT_EQ(w.count(QStringLiteral("Strana  2")), 2);
    EXPECT_EQ(w.count(QStringLiteral("KNIHA JÍZD")), 2);
    EXPECT_EQ(f->nPage, 1);
}

TEST_F(LogBookTest, PrintedBookReadsBackFromItsPdf)
{
    exec(QStringLiteral("UPDATE F_Majitel1 SET Nazev = 'Dopravní družstvo Žabovřesky'"));
    add(Trip{1, "03.12.2026", "Jednání u zákazníka", "Služebně", 125, 9.5, "07:10", 48210, "09:05", 48335, "",
             "Brno", "Olomouc", "dálnice"});
    add(Trip{2, "04.12.2026", "Nákup", "Soukromně", 25, 0, "16:00", 48335, "16:40", 48360, "a zpět", "Brno",
             "Vyškov", ""});
    f->TiskKnihyJizd(1, QStringLiteral("01.12.2026"), QStringLiteral("31.12.2026"));
    const QString pdf = folder().file(QStringLiteral("logbook.pdf"));
    printToFile(pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = pdfText(pdf).simplified();
    for (const char *s : {"KNIHA JÍZD", "Dopravní družstvo Žabovřesky", "Dlouhá 5, Brno", "541 000 111", "1B2 3456",
                          "Škoda Octavia", "Petr Řidič", "Za období od 01.12.2026 do 31.12.2026", "03.12.26",
                          "Jednání u zákazníka", "07:10", "48210", "09:05", "48335", "Olomouc", "125", "9,5", "dálnice",
                          "04.12.26", "16:40", "48360", "a zpět", "Vyškov", "Strana 1", "Zuq software", "www.tarvolin.cz"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    // The summary: 2 trips, 9,5 l, 150 km of which 25 private.
    const QString &summary = text;
    for (const char *s : {"Počet jízd 2", "Nákup PHM(l) 9,5", "(l/100km) 6,33", "Služebně (km) 125", "Soukromně (km) 25",
                          "Celkem (km) 150", "Podíl soukromých cest (%) 16,67"})
        EXPECT_TRUE(summary.contains(QString::fromUtf8(s))) << s;
    EXPECT_EQ(pngPages(pdf).size(), 1);
}
