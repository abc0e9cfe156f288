// The postal submission sheet: the address question of each record kind, the check box
// that answers for the rest, how rows fill the pages, and the printer and the PDF
// repeating the preview's answers record by record, also when the selection changed.

#include "mail_logbook_fixture.h"

using namespace doctest;

namespace {

class PostalTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ownFirm();
    }
    // The addressee lines printed on the recording printer, one text per row.
    QStringList rows(int page = -1) const
    {
        QStringList out;
        for (const QString &t : texts(page)) {
            if (!t.startsWith(QLatin1String("79.00,")))
                continue;
            const QString w = t.section(QLatin1Char('"'), 1, 1);
            const double y = t.section(QLatin1Char(','), 1).section(QLatin1Char(' '), 0, 0).toDouble();
            if (out.isEmpty() || std::find(rowTops.begin(), rowTops.end(), y) != rowTops.end())
                out << w;
            else
                out.last() += QLatin1Char('|') + w;
        }
        return out;
    }
    std::vector<double> rowTops{39, 60, 81, 102, 123, 144, 165, 186, 207, 228};
    void addOrder(int inter, int strana, const char *ico, const char *nazev)
    {
        exec(QStringLiteral("INSERT INTO F_ObjA (Inter, Strana, ICO, Nazev, Jmeno, Ulice, Mesto, PSC, Stat) VALUES "
                            "(%1, %2, %3, %4, '', 'Objednací 1', 'Zlín', '76001', '')")
                 .arg(inter)
                 .arg(strana)
                 .arg(lit(ico), lit(nazev)));
    }
    QStringList buttons(size_t i) const { return services.customMessages.at(i).buttons; }
};

} // namespace

TEST_F(PostalTest, EachKindOffersItsButtons)
{
    add(Org{"11111111", "Alfa s.r.o.", "", "Krátká 1", "Praha", "11000", "", "Sklad Alfa", "Skladová 9", "Kladno",
            "27201", ""});
    add(Org{"33333333", "Gama s.r.o.", "", "Stará 3", "Ostrava", "70030", "", "Gama sklad", "Dvorní 4", "Opava",
            "74601", ""});
    Inv invoice{1, "V", "11111111", "33333333"};
    add(invoice);
    add(Inv{2, "P", "11111111"});
    addOrder(5, 0, "11111111", "Alfa s.r.o.");
    addOrder(6, 1, "11111111", "Alfa s.r.o.");
    struct Case {
        const char *what;
        const char *key;
        int inter;
        const char *selection;
        QStringList buttons;
    } cases[] = {
        {"an issued invoice", "F", 1, "",
         {"Odběratel", "Odběratel - zasílací", "Příjemce", "Příjemce - zasílací"}},
        {"a received invoice by its selection", "", 0, "Select * From F_VyfA Where Inter = 2",
         {"Dodavatel", "Dodavatel - zasílací", "", ""}},
        {"a customer's order", "O", 5, "", {"Odběratel", "Odběratel - zasílací", "", ""}},
        {"a supplier's order by its selection", "", 0, "select * from f_obja where inter=6",
         {"Dodavatel", "Dodavatel - zasílací", "", ""}},
        {"an organisation", "11111111", 0, "", {"Hlavní adresa", "Zasílací adresa", "", ""}},
        {"organisations by a selection", "", 0, "Select * From F_Organ Where ICO = '33333333'",
         {"Hlavní adresa", "Zasílací adresa", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        services.customMessages.clear();
        services.customAnswers << 1;
        frmTisk::instance().TiskPAcp(QString::fromUtf8(c.key), c.inter, QString::fromUtf8(c.selection));
        ASSERT_EQ(services.customMessages.size(), 1u);
        const platform::CustomMessage &m = services.customMessages[0];
        EXPECT_EQ(m.text, QStringLiteral("Zvolte adresu k tisku"));
        EXPECT_EQ(m.title, QStringLiteral("Tisk adres na poštovní podací arch"));
        EXPECT_EQ(m.applyToAllText, QStringLiteral("Nastavení platné pro všechny další záznamy"));
        EXPECT_EQ(m.buttons, c.buttons);
        EXPECT_EQ(frmTisk::instance().DefNadpis, QStringLiteral("Tisk poštovního podacího archu"));
        frmTisk::instance().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PostalTest, RecipientButtonsFollowTheRecipientsId)
{
    add(Org{"22222222", "Beta s.r.o.", "", "Nová 2", "Brno", "60200"});
    Inv typed{1, "V", "22222222", ""};
    typed.nazevP = "Jana Malá";
    add(typed);
    Inv nobody{2, "V", "22222222", "99999999"};
    nobody.nazevP = "Jana Malá";
    add(nobody);
    exec(QStringLiteral("INSERT INTO F_VyfA (Inter, Smer, Rok, ICO, ICOP, Nazev, NazevP) VALUES (3, 'V', 2026, "
                        "'22222222', Null, 'Beta s.r.o.', 'Jana Malá')"));
    services.customAnswers << 2;
    f->TiskPAcp(QString(), 0, QStringLiteral("select * from f_vyfa order by inter"));
    // Only the typed recipient asks; an ID naming nobody, or none at all, offers the
    // main address alone, which is taken without a question.
    ASSERT_EQ(services.customMessages.size(), 1u);
    EXPECT_EQ(buttons(0), (QStringList{"Odběratel", "", "Příjemce", ""}));
    printFromPreview();
    EXPECT_EQ(rows(), (QStringList{"Jana Malá|||", "Alfa s.r.o.|Krátká 1|11000 Praha|", "Beta s.r.o.|||"}));
}

TEST_F(PostalTest, TheCheckBoxAnswersForEveryLaterRecord)
{
    add(Org{"11111111", "Alfa s.r.o.", "", "Krátká 1", "Praha", "11000", "", "Sklad Alfa", "Skladová 9", "Kladno",
            "27201", ""});
    add(Org{"22222222", "Beta s.r.o.", "Oddělení B", "Nová 2", "Brno", "60200", "CZ"});
    add(Org{"33333333", "Gama s.r.o.", "", "Stará 3", "Ostrava", "70030", "", "Gama sklad", "Dvorní 4", "Opava",
            "74601", ""});
    // "Zasílací adresa" for all: a record without one prints its name above empty lines.
    services.customAnswers << 1001;
    f->TiskPAcp(QString(), 0, QStringLiteral("select * from f_organ order by ico"));
    EXPECT_EQ(services.customMessages.size(), 1u);
    ASSERT_EQ(f->aAddressChoice.size(), 3u);
    for (const auto &c : f->aAddressChoice)
        EXPECT_EQ(c.choice, 1);
    printFromPreview();
    EXPECT_EQ(rows(), (QStringList{"Alfa s.r.o.|Sklad Alfa|Skladová 9|27201 Kladno|", "Beta s.r.o.|||",
                                   "Gama s.r.o.|Gama sklad|Dvorní 4|74601 Opava|"}));
    f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // "Příjemce" for all: an invoice without a recipient prints no row. A record that
    // offers only its main address is not asked, and the next one is asked again.
    Inv first{1, "V", "22222222"};
    add(first);
    Inv second{2, "V", "22222222", ""};
    second.nazevP = "Jana Malá";
    second.mestoP = "Tábor";
    add(second);
    Inv third{3, "V", "11111111"};
    add(third);
    Inv fourth{4, "V", "22222222", ""};
    fourth.jmenoP = "Karel Veliký";
    add(fourth);
    services.customMessages.clear();
    services.customAnswers << 1002;
    f = &frmTisk::instance();
    f->TiskPAcp(QString(), 0, QStringLiteral("select * from f_vyfa order by inter"));
    ASSERT_EQ(services.customMessages.size(), 1u) << "the first invoice offers its main address alone";
    printFromPreview();
    EXPECT_EQ(rows(), (QStringList{"Alfa s.r.o.|Krátká 1|11000 Praha|", "Jana Malá||Tábor|", "|Karel Veliký|||"}));
}

TEST_F(PostalTest, TenRowsFillAPageAndNamelessRecordsTakeNoRow)
{
    struct Case {
        const char *what;
        QString records;  // by ID: N a named organisation, U a nameless one
        int pages;
    } cases[] = {{"ten", QString(10, QLatin1Char('N')), 1},
                 {"eleven", QString(11, QLatin1Char('N')), 2},
                 {"nameless ones between", QStringLiteral("UNUNUN") + QString(7, QLatin1Char('N')), 1},
                 {"only nameless ones after a full page", QString(10, QLatin1Char('N')) + QString(12, QLatin1Char('U')), 2},
                 {"none", QString(), 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM F_Organ"));
        const int named = int(c.records.count(QLatin1Char('N')));
        int n = 0;
        for (int i = 0; i < c.records.size(); ++i) {
            const QByteArray ico = QByteArray::number(10000000 + i);
            const QByteArray name = c.records[i] == QLatin1Char('N') ? "Firma " + QByteArray::number(++n) : QByteArray();
            add(Org{ico.constData(), name.constData(), "", "Ulice 1", "Město", "10000"});
        }
        frmTisk &w = frmTisk::instance();
        w.TiskPAcp(QString(), 0, QStringLiteral("select * from f_organ order by ico"));
        EXPECT_TRUE(services.customMessages.empty());
        EXPECT_EQ(w.aAddressChoice.size(), size_t(c.records.size()));
        EXPECT_EQ(w.lbl.Caption(), QStringLiteral("1/%1").arg(c.pages));
        f = &w;
        printFromPreview();
        EXPECT_EQ(printer->pages, c.pages);
        const QStringList first = rows(0);
        ASSERT_EQ(first.size(), std::min(named, 10));
        for (int r = 0; r < first.size(); ++r)
            EXPECT_EQ(first[r].section(QLatin1Char('|'), 0, 0), QStringLiteral("Firma %1").arg(r + 1));
        if (c.pages == 2) {
            EXPECT_EQ(rows(1).size(), named - 10);
            // The frame of the second page is the first page's.
            auto frame = [&](int page) {
                QStringList out;
                for (const QString &t : texts(page))
                    if (!t.startsWith(QLatin1String("79.00,")))
                        out << t;
                return out;
            };
            EXPECT_EQ(frame(1), frame(0));
        }
        w.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        printer = nullptr;
    }
}

TEST_F(PostalTest, TheFrameOfAPage)
{
    exec(QStringLiteral("UPDATE F_Majitel1 SET Nazev = 'Velmi dlouhý název vlastní firmy, která posílá zásilky', "
                        "Ulice = 'Nábřeží kapitána Jaroše 1234', Mesto = 'Frýdek-Místek'"));
    add(Org{"11111111", "Název adresáta, který je mnohem delší než sloupec", "", "Ulice 1", "Město", "10000"});
    f->TiskPAcp(QStringLiteral("11111111"), 0, QString());
    printFromPreview();
    const QStringList t = texts();
    // Centred, right-aligned and left-aligned texts where the form has them
    // (11 points bold: 2.42 mm a character on the recording device).
    EXPECT_TRUE(t.contains(QStringLiteral("75.80,2.00 \"POŠTOVNÍ PODACÍ ARCH\" bold")));
    EXPECT_TRUE(t.contains(QStringLiteral("5.00,10.00 \"Odesílatel:\"")));
    EXPECT_TRUE(t.contains(QStringLiteral("5.00,250.00 \"Česká pošta, s.p., IČ 47114983\"")));
    // The sender is cut at 175 mm of 10-point bold (2.2 mm a character): 79 characters.
    const QString sender = QStringLiteral("Velmi dlouhý název vlastní firmy, která posílá zásilky, Nábřeží kapitána "
                                          "Jaroše 1234, Frýdek-Místek");
    ASSERT_GT(sender.size(), 79);
    EXPECT_TRUE(t.contains(QStringLiteral("25.00,10.00 \"%1\" bold").arg(sender.left(79))));
    // The addressee is cut at 50 mm of 9-point type: 27 characters.
    EXPECT_EQ(rows().value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("Název adresáta, který je mn"));
    for (const char *line : {"box 5.00,22.00 195.00,248.00 width 5.00 style 0", "line 77.00,22.00 77.00,248.00 width 5.00 style 0",
                             "line 17.00,22.00 17.00,248.00 width 2.00 style 0", "line 5.00,227.00 195.00,227.00 width 2.00 style 0",
                             "line 5.00,38.00 195.00,38.00 width 5.00 style 0"})
        EXPECT_TRUE(printer->log.contains(QString::fromUtf8(line))) << line;
}

TEST_F(PostalTest, PrinterAndPdfRepeatThePreviewsAnswersByRecord)
{
    add(Org{"11111111", "Alfa s.r.o.", "", "Krátká 1", "Praha", "11000", "", "Sklad Alfa", "Skladová 9", "Kladno",
            "27201", ""});
    add(Org{"22222222", "Beta s.r.o.", "", "Nová 2", "Brno", "60200", "", "Beta sklad", "Boční 3", "Blansko", "67801",
            ""});
    add(Org{"33333333", "Gama s.r.o.", "", "Stará 3", "Ostrava", "70030", "", "Gama sklad", "Dvorní 4", "Opava",
            "74601", ""});
    const QString selection = QStringLiteral("select * from f_organ order by nazev");
    services.customAnswers << 1 << 0 << 1;
    f->TiskPAcp(QString(), 0, selection);
    EXPECT_EQ(services.customMessages.size(), 3u);
    printFromPreview();
    EXPECT_EQ(services.customMessages.size(), 3u) << "printing asks nothing";
    const QStringList expected{"Alfa s.r.o.|Sklad Alfa|Skladová 9|27201 Kladno|", "Beta s.r.o.|Nová 2|60200 Brno|",
                               "Gama s.r.o.|Gama sklad|Dvorní 4|74601 Opava|"};
    EXPECT_EQ(rows(), expected);

    // A record that entered the selection since, sorted before the others, and a
    // renamed one that moved: each keeps its own answer, the new one its main address.
    add(Org{"44444444", "Aaa nová s.r.o.", "", "První 1", "Kolín", "28002", "", "Nový sklad", "Skladní 1", "Kutná Hora",
            "28401", ""});
    exec(QStringLiteral("UPDATE F_Organ SET Nazev = 'Zeta s.r.o.' WHERE ICO = '11111111'"));
    printer->log.clear();
    printFromPreview();
    EXPECT_EQ(services.customMessages.size(), 3u);
    EXPECT_EQ(rows(), (QStringList{"Aaa nová s.r.o.|První 1|28002 Kolín|", "Beta s.r.o.|Nová 2|60200 Brno|",
                                   "Gama s.r.o.|Gama sklad|Dvorní 4|74601 Opava|",
                                   "Zeta s.r.o.|Sklad Alfa|Skladová 9|27201 Kladno|"}));

    // The PDF of the sheet, as a user saves it from the preview.
    f->cmdPDF_Click();
    const QString pdf = folder().file(QStringLiteral("pdf/Poštovní podací arch ") +
                                      platform::appClock().today().toString(QStringLiteral("yyyy-MM-dd")) +
                                      QStringLiteral(".pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(services.opened, QStringList{pdf});
    const QString text = pdfText(pdf);
    for (const char *s : {"POŠTOVNÍ PODACÍ ARCH", "Odesílatel:", "Naše firma s.r.o., Dlouhá 5, Brno", "Aaa nová s.r.o.",
                          "První 1", "28002 Kolín", "Sklad Alfa", "Skladová 9", "27201 Kladno", "Nová 2", "60200 Brno",
                          "Gama sklad", "74601 Opava", "Česká pošta, s.p., IČ 47114983",
                          "Potvrzení pošty (otisk razítka APOST)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    EXPECT_EQ(pngPages(pdf).size(), 1);
}

TEST_F(PostalTest, AMissingKeyGivesAnEmptyPageAndABadSelectionSaysSo)
{
    f->TiskPAcp(QStringLiteral("F"), 77, QString());
    EXPECT_EQ(f->lbl.Caption(), QStringLiteral("1/1"));
    EXPECT_TRUE(f->tmr.isRunning());
    printFromPreview();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(words().contains(QStringLiteral("POŠTOVNÍ PODACÍ ARCH")));
    f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    services.msgBoxAnswers << platform::vbOK;
    frmTisk::instance().TiskPAcp(QString(), 0, QStringLiteral("select * from f_neni"));
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_TRUE(services.msgBoxes[0].text.startsWith(QStringLiteral("Chyba při tisku podacího archu.\r\n")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmTisk::existing(), nullptr);
}
