#include "common/modMain.h"
#include "common/clsZnakSady.h"

#include <gtest/gtest.h>

using namespace modMain;

TEST(AmountInWords, CzechWordsForAmounts)
{
    struct Case { double amount; const char *currency; const char *expected; };
    const Case cases[] = {
        {0, "CZK", "nula CZK"},
        {0.5, "CZK", "nula CZK ,50"},
        {0.05, "CZK", "nula CZK ,05"},
        {1, "CZK", "jedna CZK"},
        {1, "USD", "jeden USD"},
        {2, "CZK", "dva CZK"},
        {12, "CZK", "dvanáct CZK"},
        {21, "CZK", "dvacetjedna CZK"},
        {40, "CZK", "čtyřicet CZK"},
        {100, "CZK", "sto CZK"},
        {101, "CZK", "stojedna CZK"},
        {200, "CZK", "dvěstě CZK"},
        {300, "CZK", "třista CZK"},
        {500, "CZK", "pětset CZK"},
        {1000, "CZK", "jedentisíc CZK"},
        {2000, "CZK", "dvatisíce CZK"},
        {5000, "CZK", "pěttisíc CZK"},
        {12000, "CZK", "dvanácttisíc CZK"},
        {200000, "CZK", "dvěstětisíc CZK"},
        {1234.5, "CZK", "jedentisícdvěstětřicetčtyři CZK ,50"},
        {1e6, "CZK", "jedenmilion CZK"},
        {2e6, "CZK", "dvamiliony CZK"},
        {5e6, "CZK", "pětmilionů CZK"},
        {1e9, "CZK", "jednamiliarda CZK"},
        {1e9, "USD", "jedenmiliarda USD"},
        {2e9, "CZK", "dvěmiliardy CZK"},
        {5e9, "CZK", "pětmiliard CZK"},
        {-12, "CZK", "mínus dvanáct CZK"},
        {1e12, "CZK", " ???"},
        {-1e12, "CZK", "mínus  ???"},
        {1, "", "jedna "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AmountInWords(c.amount, QString::fromUtf8(c.currency)), QString::fromUtf8(c.expected)) << c.amount;
}

TEST(AmountInWords, EveryWordPassesThroughTheTranslation)
{
    gUiTexts = std::make_unique<TextDictionary>();
    gUiTexts->add(QStringLiteral("jedna"), QStringLiteral("jeden"));
    gUiTexts->add(QStringLiteral("sto"), QStringLiteral("sto "));
    EXPECT_EQ(AmountInWords(101, QStringLiteral("EUR")), "sto jeden EUR");
    gUiTexts.reset();
}

TEST(CheckBankAccountNumber, ModuloElevenWithItsFaultCodes)
{
    struct Case { const char *part; int expected; };
    const Case cases[] = {
        {"0000000019", 0}, {"19", 0}, {"0000000018", 8}, {"12345678901", 1}, {"", 2}, {"   ", 2},
        {"12A45", 4}, {"A2345678901", 4}, {"1-2345678901", 1}, {"2345678901A", 4}, {"  19  ", 0}, {"-19", 0},
        {"2501277007", 0}, {"19-", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(int(CheckBankAccountNumber(c.part)), c.expected) << c.part;
    EXPECT_EQ(CheckBankAccountNumber(QStringLiteral("123-45")), CheckBankAccountNumber(QStringLiteral("12345")));
}

TEST(Easter, GaussForTheGregorianCalendar)
{
    struct Case { int year; QDate sunday; };
    const Case cases[] = {
        {2024, {2024, 3, 31}}, {2025, {2025, 4, 20}}, {2019, {2019, 4, 21}}, {1981, {1981, 4, 19}},
        {1954, {1954, 4, 18}}, {2008, {2008, 3, 23}}, {2038, {2038, 4, 25}}, {2000, {2000, 4, 23}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EasterSunday(c.year), c.sunday) << c.year;
}

TEST(PublicHoliday, FixedDaysEasterMondayAndGoodFriday)
{
    EXPECT_TRUE(IsPublicHoliday(QDate(2024, 1, 1)));
    EXPECT_TRUE(IsPublicHoliday(QDate(2024, 7, 5)));
    EXPECT_TRUE(IsPublicHoliday(QDate(2024, 12, 24)));
    EXPECT_FALSE(IsPublicHoliday(QDate(2024, 12, 27)));
    EXPECT_TRUE(IsPublicHoliday(QDate(2024, 4, 1)));   // Easter Monday
    EXPECT_FALSE(IsPublicHoliday(QDate(2024, 3, 31))); // Easter Sunday is a Sunday, no holiday of its own
    EXPECT_TRUE(IsPublicHoliday(QDate(2024, 3, 29)));  // Good Friday, a holiday since 2016
    EXPECT_TRUE(IsPublicHoliday(QDate(2016, 3, 25)));
    EXPECT_FALSE(IsPublicHoliday(QDate(2015, 4, 3)));
    // A time of day changes nothing.
    EXPECT_TRUE(IsPublicHoliday(QDateTime(QDate(2024, 4, 1), QTime(14, 30))));
    EXPECT_TRUE(IsPublicHoliday(QDateTime(QDate(2024, 10, 28), QTime(8, 0))));
}

TEST(CodePage, Windows1250ToCp852)
{
    const CodePageTable t = GetCp852Table();
    for (int b = 0; b < 128; ++b)
        ASSERT_EQ(t[b], 0) << b;
    struct Entry { int from, to; };
    const Entry entries[] = {
        {193, 181}, {232, 159}, {248, 253}, {154, 231}, {158, 167}, {200, 172}, {249, 133}, {237, 161},
        {128, 127}, {169, 127}, {150, 127}, {129, 127}, {152, 127}, {151, 196}, {160, 32}, {183, 250},
        {177, 0},   {255, 0},
    };
    for (const Entry &e : entries)
        EXPECT_EQ(t[e.from], e.to) << e.from;

    const QString czech = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy ĚŠČŘŽÝÁÍÉÚŮŤĎŇ");
    const QByteArray dos = ToWindows1250(ConvertByTable(czech, t));
    const QByteArray expected = QByteArray::fromHex(
        "50fda16c69e720a76c759c6f759f6bec206b85e520a370d86c20d4a062656c736b8220a26479"
        "20b7e6acfca6edb5d690e9de9bd2d5");
    EXPECT_EQ(dos, expected);
    EXPECT_EQ(ConvertByTable(QStringLiteral("ABC xyz 0123"), t), "ABC xyz 0123");
    EXPECT_EQ(ToWindows1250(ConvertByTable(QStringLiteral("€©—\u00a0±˙"), t)), QByteArray("\x7f\x7f\xc4 \xb1\xff"));
    EXPECT_EQ(ConvertByTable(QString(), t), "");
    EXPECT_EQ(ConvertByTable(QStringLiteral("日"), t), "?");
}

TEST(CodePage, Cp852BackToWindows1250)
{
    const clsZnakSady sady;
    const CodePageTable back = sady.trnLat2ToWin1250();
    // A box frame: corners and sides become blanks, the single horizontal line an em dash.
    const QByteArray frame = QByteArray::fromHex("dac4bfb3c0c4d9c9cdbb");
    const QString text = FromWindows1250(frame);
    EXPECT_EQ(ToWindows1250(sady.TranslateString(text, back)), QByteArray(" \x97   \x97    "));
    EXPECT_EQ(back[250], 183);
    EXPECT_EQ(back[255], 32);

    // Letters go there and back; the em dash and middle dot come back as themselves.
    const CodePageTable there = sady.trnWin1250ToLat2();
    const QString letters = QStringLiteral("ěščřžýáíéúůťďňĚŠČŘŽÝÁÍÉÚŮŤĎŇ—·");
    EXPECT_EQ(sady.TranslateString(sady.TranslateString(letters, there), back), letters);
    EXPECT_EQ(sady.TranslateString(sady.TranslateString(QStringLiteral("\u00a0€"), there), back),
              QStringLiteral(" \u007f"));
}
