#include "mainwin_fixture.h"

#include "rules/modVat.h"
#include "common/modMain.h"
#include "platform/db/dao.h"

#include <gtest/gtest.h>

using namespace mainwintest;

namespace {

class VatTest : public MainWindowTest {
protected:
    void rate(int order, const QString &value, const QString &year, bool isDefault = false)
    {
        exec(QStringLiteral("Insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2) values ('dan', %1, '%2', '%3', '%4')")
                 .arg(order)
                 .arg(value, isDefault ? QStringLiteral("A") : QString(), year));
    }
    void format(int order, const QString &code, const QString &pattern)
    {
        exec(QStringLiteral("Insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1) values ('format', %1, '%2', '%3')")
                 .arg(order)
                 .arg(code, pattern));
    }
    void load() { modMain::LoadVatRatesAndFormats(*modMain::gDatabase, 2026); }
};

TEST_F(VatTest, NoRateInForceGivesMinusOneAndZeros)
{
    rate(1, QStringLiteral("25"), QStringLiteral("2030"), true);
    load();
    EXPECT_EQ(modMain::gDefaultVatRate, -1);
    EXPECT_EQ(modMain::gBasicVatRate, 0);
    EXPECT_EQ(modMain::gReducedVatRate, 0);
    EXPECT_EQ(modMain::gQuantityFormat, QStringLiteral("#0.00"));
    EXPECT_EQ(modMain::gPriceFormat, QStringLiteral("#0.00"));
}

TEST_F(VatTest, OnlyTheLatestYearInForceCounts)
{
    rate(1, QStringLiteral("21"), QStringLiteral("2013"), true);
    rate(2, QStringLiteral("15"), QStringLiteral("2013"));
    rate(3, QStringLiteral("10"), QStringLiteral("2013"));
    rate(4, QStringLiteral(" 21"), QStringLiteral("2024"), true);
    rate(5, QStringLiteral("12.5 %"), QStringLiteral("2024"));
    rate(6, QStringLiteral("30"), QStringLiteral("2027"));
    load();
    EXPECT_FLOAT_EQ(modMain::gDefaultVatRate, 21);
    EXPECT_FLOAT_EQ(modMain::gBasicVatRate, 21);
    EXPECT_FLOAT_EQ(modMain::gReducedVatRate, 12.5);
}

TEST_F(VatTest, OneRateAndEqualRates)
{
    rate(1, QStringLiteral("20"), QStringLiteral("2020"));
    modMain::gReducedVatRate = 7;
    load();
    EXPECT_EQ(modMain::gDefaultVatRate, -1);
    EXPECT_FLOAT_EQ(modMain::gBasicVatRate, 20);
    EXPECT_FLOAT_EQ(modMain::gReducedVatRate, 7);  // a single rate leaves the reduced one as it was
    rate(2, QStringLiteral("20"), QStringLiteral("2020"));
    load();
    EXPECT_FLOAT_EQ(modMain::gReducedVatRate, 20);
}

// The default is the marked row first by Tridit, whatever the rates' order; a default of 0
// stays the default when only the rates above 0 are asked for.
TEST_F(VatTest, DefaultIsTheFirstMarkedByOrderAndPositiveOnlyKeepsIt)
{
    rate(7, QStringLiteral("21"), QStringLiteral("2024"), true);
    rate(3, QStringLiteral("12"), QStringLiteral("2024"));
    rate(5, QStringLiteral("0"), QStringLiteral("2024"));
    exec(QStringLiteral("Update S_CisB set Ext1='a' where Tridit=5"));  // the mark compares without regard to case
    rate(2, QStringLiteral("30"), QStringLiteral("2023"), true);
    modMain::VatRatesInForce all = modMain::ReadVatRatesInForce(*modMain::gDatabase, 2026, false);
    EXPECT_EQ(all.year, 2024);
    ASSERT_TRUE(all.defaultRate);
    EXPECT_EQ(*all.defaultRate, 0);
    EXPECT_EQ(all.rates, (std::vector<float>{21, 12, 0}));
    modMain::VatRatesInForce positive = modMain::ReadVatRatesInForce(*modMain::gDatabase, 2026, true);
    ASSERT_TRUE(positive.defaultRate);
    EXPECT_EQ(*positive.defaultRate, 0);
    EXPECT_EQ(positive.rates, (std::vector<float>{21, 12}));
    exec(QStringLiteral("Update S_CisB set Ext1=null where Tridit=5"));
    EXPECT_EQ(modMain::ReadVatRatesInForce(*modMain::gDatabase, 2026, true).defaultRate, std::optional<float>(21));
}

TEST_F(VatTest, FormatsByCodeWithEmptyPatternsFallingBack)
{
    format(1, QStringLiteral("FC"), QStringLiteral("#0.000"));
    format(2, QStringLiteral("FM"), QString());
    format(3, QStringLiteral("XX"), QStringLiteral("0"));
    load();
    EXPECT_EQ(modMain::gPriceFormat, QStringLiteral("#0.000"));
    EXPECT_EQ(modMain::gQuantityFormat, QStringLiteral("#0.00"));
}

TEST_F(VatTest, ValReadsLikeVb)
{
    EXPECT_EQ(modMain::vbVal(QStringLiteral("  12.5abc")), 12.5);
    EXPECT_EQ(modMain::vbVal(QStringLiteral("abc")), 0);
    EXPECT_EQ(modMain::vbVal(QStringLiteral("-3")), -3);
    EXPECT_EQ(modMain::vbVal(QStringLiteral("1,5")), 1);
}

// The load turns S_Param, the own firm and the code lists into the run state.
TEST_F(VatTest, LoadSetsTheRunStateFromTheSettingsRow)
{
    exec(QStringLiteral("Update S_Param set DomMena='   ', CislovatFa=true, FaOznDod1='Text;;Název', FaOznDod2='Jen'"));
    exec(QStringLiteral("Update F_Majitel1 set Mena=Null, Dph=false"));
    rate(1, QStringLiteral("21"), QStringLiteral("2020"), true);
    open();
    EXPECT_EQ(modMain::gHomeCurrency, QStringLiteral("Kč"));
    EXPECT_FALSE(modMain::gVatPayer);
    EXPECT_TRUE(modMain::gSeriesNumbering[0]);
    EXPECT_FLOAT_EQ(modMain::gDefaultVatRate, 21);
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("FaOznDod1"), QStringLiteral("?")), QStringLiteral("Text"));
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("FaIndexPol1"), QStringLiteral("?")), QStringLiteral(" "));
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("FaNazevPol1"), QStringLiteral("?")), QStringLiteral("Název"));
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("FaOznDod2"), QStringLiteral("?")), QStringLiteral("Jen"));
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("FaIndexPol2"), QStringLiteral("?"), true), QString());
}

TEST_F(VatTest, NoOwnFirmRecordWarnsOnceAndTheLoadGoesOn)
{
    exec(QStringLiteral("Delete * from F_Majitel1"));
    exec(QStringLiteral("Update S_Param set DomMena='EUR'"));
    modMain::gVatPayer = false;
    services.msgBoxAnswers.enqueue(platform::vbOK);
    frmMain &w = open();
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Nejsou navedeny systémové údaje majitele. Program nebude fungovat korektně!"));
    EXPECT_FALSE(modMain::gVatPayer);
    EXPECT_EQ(modMain::gHomeCurrency, QStringLiteral("EUR"));
    // The later steps ran: the series menus were built.
    EXPECT_EQ(w.array(QStringLiteral("mnuNavVyfRada"))(0).Tag(), QStringLiteral("J"));
}

} // namespace
