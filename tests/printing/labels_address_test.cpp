#include "labels_fixture.h"

using namespace printing;

namespace {

class AddressLabels : public LabelRender {
protected:
    void SetUp() override
    {
        LabelRender::SetUp();
        for (const char *sql : {
                 "Insert into F_Organ (ICO, Nazev, Ulice, Mesto, PSC) values ('11111111', 'Alfa', 'Hlavní 1', 'Praha', '11000')",
                 "Insert into F_Organ (ICO, Nazev, Ulice, Mesto, ZJmeno, ZUlice, ZMesto) values ('22222222', 'Beta', "
                 "'Nábřeží 2', 'Brno', 'Sklad', 'Skladová 9', 'Kolín')",
                 "Insert into F_VyfA (Inter, Rok, Smer, ICO, DIC, Nazev, Jmeno, Ulice, Mesto, NazevP, UliceP) values (1, 2026, 'V', "
                 "'11111111', 'CZ11111111', 'Alfa', 'Jan Novák', 'Hlavní 1', 'Praha', 'Gama', 'Vedlejší 3')",
                 "Insert into F_VyfA (Inter, Rok, Smer, ICO, Nazev, Ulice) values (2, 2026, 'P', '22222222', 'Beta', 'Nábřeží 2')",
                 "Insert into F_VyfA (Inter, Rok, Smer, ICO, Nazev, ICOP, NazevP) values (3, 2026, 'V', '11111111', 'Alfa', "
                 "'99999999', 'Delta')",
                 "Insert into F_VyfA (Inter, Rok, Smer, ICO, Nazev, ICOP, NazevP) values (4, 2026, 'V', '11111111', 'Alfa', "
                 "'22222222', 'Beta')",
                 "Insert into F_ObjA (Inter, Rok, Strana, ICO, Nazev) values (1, 2026, 0, '22222222', 'Beta')",
                 "Insert into F_ObjA (Inter, Rok, Strana, ICO, Nazev) values (2, 2026, 1, '33333333', 'Omega')"})
            exec(sql);
    }
    // The preview run, which asks for the addresses; one record gets one label.
    void preview(const QString &key, qint32 inter, const QString &select = QString())
    {
        frmTisk &f = frmTisk::instance();
        f.nDocumentKind = printLabels;
        f.cParam1 = key;
        f.nDocInter = inter;
        f.cParam2 = select;
        if (!key.isEmpty())
            services.inputAnswers << QStringLiteral("1");
        f.SelectDevice(f.preview());
        EXPECT_TRUE(labels::RenderLabelsLayout9(f));
    }
    // The texts of the printer run that follows.
    QStringList printed()
    {
        frmTisk &f = frmTisk::instance();
        f.SelectDevice(f.printer());
        printer->log.clear();
        EXPECT_TRUE(labels::RenderLabelsLayout9(f));
        return matching(printer->log, QStringLiteral("text"));
    }
};

} // namespace

TEST(AddressLabelKind, FollowsTheKeyOrTheTableReadFrom)
{
    using labels::AddressKind;
    struct Case { const char *key, *select; AddressKind kind; };
    for (const Case &c : {Case{"F", "", AddressKind::Invoice}, {"O", "", AddressKind::Order},
                          {"12345678", "", AddressKind::Organisation},
                          {"", "Select a.* From F_VyfA a Where Rok=2026", AddressKind::Invoice},
                          {"", "select * from [f_obja] order by Doklad", AddressKind::Order},
                          {"", "Select * From F_Organ Where ICO In (Select ICO From F_VyfA)", AddressKind::Organisation}})
        EXPECT_EQ(labels::AddressKindOf(QString::fromLatin1(c.key), QString::fromLatin1(c.select)), c.kind) << c.select;
}

TEST_F(AddressLabels, EachRecordOffersItsAddressesAndPrintsTheOneChosen)
{
    struct Case {
        const char *key;
        qint32 inter;
        int answer;  // -1: no window
        QStringList captions;
        QStringList lines;  // label 1 at (5, 5): lines from y 7 mm, 4 mm apart
    };
    const Case cases[] = {
        // An issued invoice with a recipient named only on it.
        {"F", 1, 2, {"Odběratel", "", "Příjemce", ""}, {"text 7.00,7.00 \"Gama\"", "text 7.00,15.00 \"Vedlejší 3\""}},
        // A received one whose partner has a shipping address.
        {"F", 2, 1, {"Dodavatel", "Dodavatel - zasílací", "", ""},
         {"text 7.00,7.00 \"Beta\"", "text 7.00,11.00 \"Sklad\"", "text 7.00,15.00 \"Skladová 9\"", "text 7.00,19.00 \"Kolín\""}},
        // A recipient's ID without its row still prints the recipient stored on the invoice.
        {"F", 3, 2, {"Odběratel", "", "Příjemce", ""}, {"text 7.00,7.00 \"Delta\""}},
        {"F", 4, 3, {"Odběratel", "", "Příjemce", "Příjemce - zasílací"},
         {"text 7.00,7.00 \"Beta\"", "text 7.00,11.00 \"Sklad\"", "text 7.00,15.00 \"Skladová 9\"", "text 7.00,19.00 \"Kolín\""}},
        {"F", 1, 0, {"Odběratel", "", "Příjemce", ""},
         {"text 7.00,7.00 \"Alfa\"", "text 7.00,11.00 \"Jan Novák\"", "text 7.00,15.00 \"Hlavní 1\"", "text 7.00,19.00 \"Praha\""}},
        // A job, and an order whose partner has no row: its main address without asking.
        {"O", 1, 1, {"Odběratel", "Odběratel - zasílací", "", ""},
         {"text 7.00,7.00 \"Beta\"", "text 7.00,11.00 \"Sklad\"", "text 7.00,15.00 \"Skladová 9\"", "text 7.00,19.00 \"Kolín\""}},
        {"O", 2, -1, {}, {"text 7.00,7.00 \"Omega\""}},
        {"22222222", 0, 0, {"Hlavní adresa", "Zasílací adresa", "", ""},
         {"text 7.00,7.00 \"Beta\"", "text 7.00,15.00 \"Nábřeží 2\"", "text 7.00,19.00 \"Brno\""}},
        {"11111111", 0, -1, {}, {"text 7.00,7.00 \"Alfa\"", "text 7.00,15.00 \"Hlavní 1\"", "text 7.00,19.00 \"Praha\"",
                                 "text 7.00,23.00 \"11000\""}},
    };
    for (const Case &c : cases) {
        services.customMessages.clear();
        if (c.answer >= 0)
            services.customAnswers << c.answer;
        preview(QString::fromUtf8(c.key), c.inter);
        if (c.answer >= 0) {
            ASSERT_EQ(services.customMessages.size(), 1u) << c.key << c.inter;
            EXPECT_EQ(services.customMessages[0].buttons, c.captions) << c.key << c.inter;
            EXPECT_EQ(services.customMessages[0].text, QStringLiteral("Zvolte adresu k tisku"));
            EXPECT_EQ(services.customMessages[0].applyToAllText, QStringLiteral("Nastavení platné pro všechny další záznamy"));
        } else {
            EXPECT_TRUE(services.customMessages.empty()) << c.key << c.inter;
        }
        ASSERT_EQ(frmTisk::instance().aAddressChoice.size(), 1u);
        EXPECT_EQ(frmTisk::instance().aAddressChoice[0].choice, std::max(c.answer, 0));
        EXPECT_EQ(printed(), c.lines) << c.key << c.inter;
    }
}

TEST_F(AddressLabels, TheCheckBoxAnswersForTheRestAndThePrinterReusesTheChoices)
{
    // Beta first: its shipping address for all; Alfa has none, so only its name is left.
    services.customAnswers << 1001;
    preview(QString(), 0, QStringLiteral("Select * From F_Organ Where ICO In (Select ICO From F_VyfA) Order By ICO Desc"));
    EXPECT_EQ(services.customMessages.size(), 1u);
    const auto &choices = frmTisk::instance().aAddressChoice;
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].key, QStringLiteral("22222222"));
    EXPECT_EQ(choices[0].choice, 1);
    EXPECT_EQ(choices[1].key, QStringLiteral("11111111"));
    EXPECT_EQ(choices[1].choice, 1);
    const QStringList lines = printed();
    EXPECT_TRUE(lines.contains(QStringLiteral("text 7.00,11.00 \"Sklad\"")));
    EXPECT_TRUE(lines.contains(QStringLiteral("text 70.00,7.00 \"Alfa\"")));
    EXPECT_EQ(lines.filter(QStringLiteral("text 70.00")).size(), 1);
    // A record added since the preview prints its main address.
    exec("Insert into F_Organ (ICO, Nazev, ZUlice) values ('00000001', 'Nová', 'Zadní 5')");
    exec("Insert into F_VyfA (Inter, Rok, Smer, ICO, Nazev) values (5, 2026, 'V', '00000001', 'Nová')");
    frmTisk::instance().nLabelCount = 3;
    const QStringList again = printed();
    EXPECT_TRUE(again.contains(QStringLiteral("text 133.00,7.00 \"Nová\"")));
    EXPECT_TRUE(again.filter(QStringLiteral("Zadní")).isEmpty());
    // A record that now comes first moves the others: an answer is used only on its
    // own record, every other label prints its main address.
    exec("Insert into F_Organ (ICO, Nazev, ZUlice) values ('33333333', 'Gama', 'Zadní 7')");
    exec("Insert into F_VyfA (Inter, Rok, Smer, ICO, Nazev) values (6, 2026, 'V', '33333333', 'Gama')");
    frmTisk::instance().nLabelCount = 4;
    const QStringList moved = printed();
    EXPECT_TRUE(moved.contains(QStringLiteral("text 7.00,7.00 \"Gama\"")));
    EXPECT_TRUE(moved.contains(QStringLiteral("text 70.00,15.00 \"Nábřeží 2\"")));
    EXPECT_TRUE(moved.filter(QStringLiteral("Zadní")).isEmpty());
    EXPECT_TRUE(moved.filter(QStringLiteral("Sklad")).isEmpty());
}

TEST_F(AddressLabels, FieldNumbersRoundHalfToEven)
{
    struct Case { const char *pol; const char *text; };
    for (const Case &c : {Case{"2.5", "CZ11111111"}, {"3.5", "Jan Novák"}, {"0", nullptr}, {"", nullptr}, {"x", nullptr}}) {
        modMain::gDatabase->Execute(
            QStringLiteral("Update S_Stitky set Typ1='P', Pol1='%1', Typ2='N', Typ3='N', Typ4='N', Typ5='N', Typ6='N' "
                           "where Pozice=9").arg(QLatin1String(c.pol)));
        services.customAnswers << 0;
        preview(QStringLiteral("F"), 1);
        const QStringList lines = printed();
        if (c.text)
            EXPECT_EQ(lines, QStringList{QStringLiteral("text 7.00,7.00 \"%1\"").arg(QString::fromUtf8(c.text))}) << c.pol;
        else
            EXPECT_TRUE(lines.isEmpty()) << c.pol;
    }
    // A number that names no field fails the run.
    exec("Update S_Stitky set Pol1='9' where Pozice=9");
    services.customAnswers << 0;
    frmTisk &f = frmTisk::instance();
    f.cParam1 = QStringLiteral("F");
    services.inputAnswers << QStringLiteral("1");
    f.SelectDevice(f.preview());
    EXPECT_THROW(labels::RenderLabelsLayout9(f), platform::VbError);
}
