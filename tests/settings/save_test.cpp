#include "codelists_fixture.h"

using modCiselnik::SaveCodeLists;

namespace {

class SaveTest : public CodeListTest {
protected:
    bool save(int year = 2026)
    {
        QString error;
        const bool ok = SaveCodeLists(db(), ws(), kinds, year, error);
        lastError = error;
        return ok;
    }
    QStringList kinds = {QStringLiteral("dan"), QStringLiteral("format"), QStringLiteral("mj"), QStringLiteral("skupina")};
    QString lastError;
};

} // namespace

TEST_F(SaveTest, KindsAreRenumberedFromZeroInTheirOrder)
{
    row({}, QStringLiteral("mj"), 0, QStringLiteral("ks"));
    row({}, QStringLiteral("mj"), 2, QStringLiteral("kg"));
    row({}, QStringLiteral("mj"), 5, QStringLiteral("m"));
    row({}, QStringLiteral("polozkyfa"), 7, QStringLiteral("stará"));
    modCiselnik::CreateWorkTable(db());
    ASSERT_TRUE(save()) << lastError.toStdString();
    EXPECT_EQ(rows(QStringLiteral("s_cisb"), QStringLiteral("mj")), QStringLiteral("0:ks|1:kg|2:m"));
    EXPECT_EQ(rows(QStringLiteral("s_cisb"), QStringLiteral("polozkyfa")), QString::fromUtf8("7:stará"))
        << "a kind outside S_CisA keeps its numbers";
}

TEST_F(SaveTest, VatRatesOfTheCurrentYear)
{
    struct Rate {
        const char *value, *isDefault, *from;
    };
    struct Case {
        const char *what;
        std::vector<Rate> rates;
        double def, basic, reduced;
    } cases[] = {
        {"past rates and a future one", {{"21", "A", "2013"}, {"15", "", "2013"}, {"10", "", "2013"}, {"20", "A", "2030"}}, 21, 21, 15},
        {"only a future year", {{"20", "A", "2030"}}, -1, 0, 0},
        {"no row", {}, -1, 0, 0},
        {"the newest year wins", {{"20", "A", "2004"}, {"5", "", "2004"}, {"21", "A", "2024"}, {"12", "", "2024"}}, 21, 21, 12},
    };
    for (const Case &c : cases) {
        db().Execute(QStringLiteral("Delete * from s_cisb"));
        int n = 0;
        for (const Rate &r : c.rates)
            row({}, QStringLiteral("dan"), n++, QString::fromLatin1(r.value), QString::fromLatin1(r.isDefault),
                QString::fromLatin1(r.from));
        modCiselnik::CreateWorkTable(db());
        modMain::gDefaultVatRate = 99;
        modMain::gBasicVatRate = 99;
        modMain::gReducedVatRate = 99;
        ASSERT_TRUE(save()) << c.what;
        EXPECT_DOUBLE_EQ(modMain::gDefaultVatRate, c.def) << c.what;
        EXPECT_DOUBLE_EQ(modMain::gBasicVatRate, c.basic) << c.what;
        EXPECT_DOUBLE_EQ(modMain::gReducedVatRate, c.reduced) << c.what;
    }
    // A single rate of the year is the basic rate.
    db().Execute(QStringLiteral("Delete * from s_cisb"));
    row({}, QStringLiteral("dan"), 0, QStringLiteral("21"), QStringLiteral("A"), QStringLiteral("2013"));
    modCiselnik::CreateWorkTable(db());
    ASSERT_TRUE(save());
    EXPECT_DOUBLE_EQ(modMain::gDefaultVatRate, 21);
    EXPECT_DOUBLE_EQ(modMain::gBasicVatRate, 21);
}

TEST_F(SaveTest, TheDefaultRateIsTheFirstDefaultRowInItsOrder)
{
    // Stored in the other order than their numbers.
    row({}, QStringLiteral("dan"), 1, QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("2013"));
    row({}, QStringLiteral("dan"), 0, QStringLiteral("21"), QStringLiteral("A"), QStringLiteral("2013"));
    modCiselnik::CreateWorkTable(db());
    ASSERT_TRUE(save());
    EXPECT_DOUBLE_EQ(modMain::gDefaultVatRate, 21);
}

TEST_F(SaveTest, NumberFormats)
{
    modCiselnik::CreateWorkTable(db());
    modMain::gPriceFormat = QStringLiteral("x");
    modMain::gQuantityFormat = QStringLiteral("y");
    ASSERT_TRUE(save());
    EXPECT_EQ(modMain::gPriceFormat, QStringLiteral("#0.00"));
    EXPECT_EQ(modMain::gQuantityFormat, QStringLiteral("#0.00"));

    row({}, QStringLiteral("format"), 0, QStringLiteral("FC"), QString());
    row({}, QStringLiteral("format"), 1, QStringLiteral("FM"), QStringLiteral("#0.000"));
    modCiselnik::CreateWorkTable(db());
    ASSERT_TRUE(save());
    EXPECT_EQ(modMain::gPriceFormat, QStringLiteral("#0.00")) << "an empty pattern";
    EXPECT_EQ(modMain::gQuantityFormat, QStringLiteral("#0.000"));
}

TEST_F(SaveTest, CzechGroupsCarryIntoTheOtherLanguages)
{
    // Czech A, B (to be swapped), C (to be removed), a Null group; the others hold
    // their own names of the groups.
    for (const QString &t : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}) {
        const bool cz = t == QLatin1String("1");
        row(t, QStringLiteral("skupina"), 0, QStringLiteral("A"), QStringLiteral("A"), cz ? QStringLiteral("Skupina A") : QStringLiteral("Group A") + t, {}, QString::fromUtf8("Není"));
        row(t, QStringLiteral("skupina"), 1, QStringLiteral("B"), QStringLiteral("N"), cz ? QStringLiteral("Skupina B") : QStringLiteral("Group B") + t, {}, QStringLiteral("1"));
        row(t, QStringLiteral("skupina"), 2, QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("C"), {}, QStringLiteral("2"));
        if (!cz)
            row(t, QStringLiteral("skupina"), 3, QString(), {}, {}, {}, {});
        row(t, QStringLiteral("katalog"), 0, QStringLiteral("Cat") + t);
    }
    modCiselnik::CreateWorkTable(db());
    const QString work = modCiselnik::WorkTableName();
    db().Execute(QStringLiteral("Update ") + work + QStringLiteral(" set hodnota='X' where ciselnik='skupina' and hodnota='A'"));
    db().Execute(QStringLiteral("Update ") + work + QStringLiteral(" set hodnota='A', popis='3' where ciselnik='skupina' and hodnota='B'"));
    db().Execute(QStringLiteral("Update ") + work + QStringLiteral(" set hodnota='B' where ciselnik='skupina' and hodnota='X'"));
    db().Execute(QStringLiteral("delete * from ") + work + QStringLiteral(" where ciselnik='skupina' and hodnota='C'"));
    db().Execute(QStringLiteral("Insert into ") + work +
                 QStringLiteral(" (ciselnik, tridit, hodnota, ext1, ext2, ext3, popis) values ('skupina', 5, 'D', 'A', 'Nová', '', 'Seznam')"));
    ASSERT_TRUE(save()) << lastError.toStdString();

    EXPECT_EQ(rows(QStringLiteral("s_cisb1"), QStringLiteral("skupina"), QStringLiteral("hodnota, ext2, popis")),
              QString::fromUtf8("0:B:Skupina A:Není|1:A:Skupina B:3|2:D:Nová:Seznam"));
    // Swapped by their own rows, with the Czech descriptions; the removed and the Null
    // group gone; the new one copied whole, on a number the language had free.
    EXPECT_EQ(rows(QStringLiteral("s_cisb2"), QStringLiteral("skupina"), QStringLiteral("hodnota, ext1, ext2, popis")),
              QString::fromUtf8("0:B:A:Group A2:Není|1:A:N:Group B2:3|2:D:A:Nová:Seznam"));
    EXPECT_EQ(rows(QStringLiteral("s_cisb4"), QStringLiteral("skupina")), QStringLiteral("0:B|1:A|2:D"));
    EXPECT_EQ(rows(QStringLiteral("s_cisb3"), QStringLiteral("katalog")), QStringLiteral("0:Cat3")) << "katalog stays per language";

    // The second save of the visit finds the rows by the values saved first.
    db().Execute(QStringLiteral("Update ") + work + QStringLiteral(" set hodnota='E' where ciselnik='skupina' and hodnota='D'"));
    ASSERT_TRUE(save());
    EXPECT_EQ(rows(QStringLiteral("s_cisb3"), QStringLiteral("skupina")), QStringLiteral("0:B|1:A|2:E"));
}

TEST_F(SaveTest, OtherDocumentLanguageRewritesOnlyItsOwnTable)
{
    row(QStringLiteral("1"), QStringLiteral("skupina"), 0, QStringLiteral("A"));
    row(QStringLiteral("2"), QStringLiteral("skupina"), 0, QStringLiteral("A2"));
    modMain::gDocLanguage = QStringLiteral("2");
    modCiselnik::CreateWorkTable(db());
    db().Execute(QStringLiteral("Update ") + modCiselnik::WorkTableName() + QStringLiteral(" set hodnota='Z'"));
    ASSERT_TRUE(save());
    EXPECT_EQ(rows(QStringLiteral("s_cisb2"), QStringLiteral("skupina")), QStringLiteral("0:Z"));
    EXPECT_EQ(rows(QStringLiteral("s_cisb1"), QStringLiteral("skupina")), QStringLiteral("0:A"));
}

TEST_F(SaveTest, AFailureLeavesEveryCodeListTableAsItWas)
{
    row({}, QStringLiteral("mj"), 0, QStringLiteral("ks"));
    row(QStringLiteral("1"), QStringLiteral("skupina"), 0, QStringLiteral("A"));
    row(QStringLiteral("2"), QStringLiteral("skupina"), 0, QStringLiteral("A"));
    modCiselnik::CreateWorkTable(db());
    const QString work = modCiselnik::WorkTableName();
    db().Execute(QStringLiteral("Update ") + work + QStringLiteral(" set hodnota='kg' where ciselnik='mj'"));
    db().Execute(QStringLiteral("Update ") + work + QStringLiteral(" set hodnota='B' where ciselnik='skupina'"));
    db().Execute(QStringLiteral("Drop table s_cisb3"));  // step of the language copies fails
    EXPECT_FALSE(save());
    EXPECT_FALSE(lastError.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("s_cisb"), QStringLiteral("mj")), QStringLiteral("0:ks"));
    EXPECT_EQ(rows(QStringLiteral("s_cisb1"), QStringLiteral("skupina")), QStringLiteral("0:A"));
    EXPECT_EQ(rows(QStringLiteral("s_cisb2"), QStringLiteral("skupina")), QStringLiteral("0:A"));
    EXPECT_EQ(rows(work, QStringLiteral("skupina"), QStringLiteral("hodnota, ph")), QStringLiteral("0:B:A")) << "PH as before";
}
