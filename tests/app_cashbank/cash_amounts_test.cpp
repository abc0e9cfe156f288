#include "cash_fixture.h"

#include "rules/cashDocument.h"

using cashDocument::AmountField;
using cashDocument::AmountFields;

namespace {

struct AmountCase {
    const char *name;
    AmountField left;
    AmountFields typed;
    bool compute;
    const char *rate;
    AmountFields expected;
};

} // namespace

TEST(CashAmounts, LeavingAFieldDerivesTheOtherTwo)
{
    testsupport::ScriptedServices services;  // Czech regional settings
    const AmountCase cases[] = {
        {"amount at 21 %", AmountField::Amount, {"121", "0,00", "0,00"}, true, "21", {"121,00", "100,00", "21,00"}},
        {"small amount at 21 %", AmountField::Amount, {"1,13", "0,00", "0,00"}, true, "21", {"1,13", "0,93", "0,20"}},
        {"base at 21 %", AmountField::Base, {"0,00", "100", "0,00"}, true, "21", {"121,00", "100,00", "21,00"}},
        {"VAT at 21 %", AmountField::Vat, {"0,00", "0,00", "21"}, true, "21", {"121,00", "100,00", "21,00"}},
        {"amount at 0 %", AmountField::Amount, {"100", "5,00", "5,00"}, true, "0", {"100,00", "100,00", "0,00"}},
        {"negative amount", AmountField::Amount, {"-121", "0,00", "0,00"}, true, "21", {"-121,00", "-100,00", "-21,00"}},
        // 0,14 at 12 % holds 0,015 of VAT: the base is what the rounded VAT leaves.
        {"VAT on half a haléř", AmountField::Amount, {"0,14", "0,00", "0,00"}, true, "12", {"0,14", "0,12", "0,02"}},
        {"typed with a point and more places", AmountField::Amount, {"12.345", "1,00", "1,00"}, false, "21", {"12,35", "1,00", "1,00"}},
        {"not a number", AmountField::Base, {"5,00", "abc", "1,00"}, false, "", {"5,00", "0,00", "1,00"}},
        // Without a rate the third field follows from the other two.
        {"no rate, amount and base", AmountField::Amount, {"121", "100,00", "0,00"}, true, "", {"121,00", "100,00", "21,00"}},
        {"no rate, amount and VAT", AmountField::Amount, {"121", "0,00", "21,00"}, true, "", {"121,00", "100,00", "21,00"}},
        {"no rate, nothing to derive", AmountField::Amount, {"121", "0,00", "0,00"}, true, "", {"121,00", "0,00", "0,00"}},
        {"no rate, base with amount", AmountField::Base, {"121,00", "100", "5,00"}, true, "", {"121,00", "100,00", "21,00"}},
        {"no rate, base without amount", AmountField::Base, {"0,00", "100", "21,00"}, true, "", {"121,00", "100,00", "21,00"}},
        {"no rate, VAT with amount", AmountField::Vat, {"121,00", "3,00", "21"}, true, "", {"121,00", "100,00", "21,00"}},
        {"no rate, VAT without amount", AmountField::Vat, {"0,00", "100,00", "21"}, true, "", {"121,00", "100,00", "21,00"}},
        // The amount cannot follow from the VAT at 0 %: the rule without a rate holds.
        {"VAT at 0 % with amount", AmountField::Vat, {"110,00", "0,00", "10"}, true, "0", {"110,00", "100,00", "10,00"}},
        {"VAT at 0 % with base", AmountField::Vat, {"0,00", "50,00", "10"}, true, "0", {"60,00", "50,00", "10,00"}},
    };
    for (const AmountCase &c : cases) {
        SCOPED_TRACE(c.name);
        const AmountFields got = cashDocument::leaveField(c.left, c.typed, c.compute, QString::fromUtf8(c.rate));
        EXPECT_EQ(got.amount, c.expected.amount);
        EXPECT_EQ(got.base, c.expected.base);
        EXPECT_EQ(got.vat, c.expected.vat);
        if (c.compute && *c.rate) {
            EXPECT_TRUE(cashDocument::sumAgrees(got)) << "the save must take what a rate derived";
        }
    }
}

TEST(CashAmounts, SumCheckComparesToTheHundredth)
{
    testsupport::ScriptedServices services;
    EXPECT_FALSE(cashDocument::sumAgrees({"100,00", "80,00", "10,00"}));
    EXPECT_TRUE(cashDocument::sumAgrees({"1,13", "0,93", "0,20"}));
    EXPECT_TRUE(cashDocument::sumAgrees({"-121", "-100", "-21"}));
    EXPECT_TRUE(cashDocument::sumAgrees({"100,004", "100", "0"}));
    EXPECT_FALSE(cashDocument::sumAgrees({"100,01", "100", "0"}));
}

TEST(CashAmounts, HistoryTextNamesKindNumberAmountAndCurrency)
{
    EXPECT_EQ(cashDocument::historyText("P", "15", "100,00", "Kč"), "PD(15) částka 100,00 Kč");
    EXPECT_EQ(cashDocument::historyText("V", "", "50,00", "EUR"), "VD částka 50,00 EUR");
    EXPECT_EQ(cashDocument::historyText("V", " 0 ", "50,00", "EUR"), "VD částka 50,00 EUR");
}

class CashRatesTest : public cashtest::CashTest {};

TEST_F(CashRatesTest, RateListOfTheDatesYear)
{
    const QDate today(2026, 12, 16);
    EXPECT_EQ(cashDocument::rateYear("15.03.2019", today), 2019);
    EXPECT_EQ(cashDocument::rateYear("", today), 2026);
    EXPECT_EQ(cashDocument::rateYear("31.02.2019", today), 2019);  // read by its parts
    EXPECT_EQ(cashDocument::rateYear("xx", today), 2026);
    EXPECT_EQ(cashDocument::rateYear("01.01.1949", today), 2026);
    struct Case {
        int year;
        QStringList items;
    };
    const Case cases[] = {
        {2019, {"", "0", "15", "21"}},   // the rows of 2013
        {2024, {"", "0", "12", "21"}},
        {2030, {"", "0", "12", "21"}},
        {2012, {"", "0"}},  // before the first row
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(cashDocument::rateList(*modMain::gDatabase, c.year), c.items);
    }
}
