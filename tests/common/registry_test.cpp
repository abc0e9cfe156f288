#include "common/modMain.h"
#include "common/modRegistry.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <gtest/gtest.h>

using namespace modRegistry;
using platform::Variant;

namespace {

class RegistryTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        modMain::gAppTitle = QStringLiteral("Tarvolin");
        modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\Test");
        for (int i = 0; i < 10; ++i)
            seams.msgBoxAnswers.enqueue(platform::vbOK);
    }
    void TearDown() override
    {
        modMain::gInstallRegKey.clear();
        ProgramFolderTest::TearDown();
    }
    testsupport::ScriptedServices seams;
};

} // namespace

TEST_F(RegistryTest, EmptySubKeyMeansTheInstallationKey)
{
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, QString()));
    ASSERT_TRUE(CreateRegistryKey(QString(), QString(), HKEY_CURRENT_USER, QString(), REG_SZ));
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, QString()));
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, QStringLiteral("software\\zuq")));  // the keys above, any case
    ASSERT_TRUE(SetRegistryValue(QStringLiteral("Zaloha"), QStringLiteral("1")));
    Variant v;
    ASSERT_TRUE(GetRegistryValue(QStringLiteral("Zaloha"), v, HKEY_CURRENT_USER,
                                 QStringLiteral("Software\\Zuq\\Tarvolin\\Test")));
    EXPECT_EQ(v.toString(), "1");
    EXPECT_TRUE(seams.msgBoxes.empty());
}

TEST_F(RegistryTest, RoundTripsOfTextsAndNumbers)
{
    const QString key = QStringLiteral("Software\\Zuq\\RoundTrip");
    ASSERT_TRUE(CreateRegistryKey(QStringLiteral("Cislo"), 1, HKEY_CURRENT_USER, key, REG_SZ));
    ASSERT_TRUE(SetRegistryValue(QStringLiteral("Dword"), 42, HKEY_CURRENT_USER, key, REG_DWORD));
    ASSERT_TRUE(SetRegistryValue(QStringLiteral("Znak"), QStringLiteral("C"), HKEY_CURRENT_USER, key, REG_SZ));
    ASSERT_TRUE(SetRegistryValue(QStringLiteral("Prazdny"), QString(), HKEY_CURRENT_USER, key, REG_SZ));
    ASSERT_TRUE(SetRegistryValue(QStringLiteral("Text"), QStringLiteral("Čeština ěšč"), HKEY_CURRENT_USER, key));
    ASSERT_TRUE(SetRegistryValue(QStringLiteral("Bool"), true, HKEY_CURRENT_USER, key));

    Variant v;
    ASSERT_TRUE(GetRegistryValue(QStringLiteral("Cislo"), v, HKEY_CURRENT_USER, key, REG_SZ));
    EXPECT_EQ(v.type(), platform::VarType::String);
    EXPECT_EQ(v.toString(), "1");  // a one-character text reads back as itself
    ASSERT_TRUE(GetRegistryValue(QStringLiteral("Znak"), v, HKEY_CURRENT_USER, key, REG_SZ));
    EXPECT_EQ(v.toString(), "C");
    ASSERT_TRUE(GetRegistryValue(QStringLiteral("Prazdny"), v, HKEY_CURRENT_USER, key, REG_SZ));
    EXPECT_EQ(v.toString(), "");
    ASSERT_TRUE(GetRegistryValue(QStringLiteral("Text"), v, HKEY_CURRENT_USER, key, REG_SZ));
    EXPECT_EQ(v.toString(), "Čeština ěšč");
    ASSERT_TRUE(GetRegistryValue(QStringLiteral("bool"), v, HKEY_CURRENT_USER, key, REG_SZ));
    EXPECT_EQ(v.toString(), "True");

    ASSERT_TRUE(GetRegistryValue(QStringLiteral("Dword"), v, HKEY_CURRENT_USER, key, REG_DWORD));
    EXPECT_EQ(v.type(), platform::VarType::Long);
    EXPECT_EQ(v.toDouble(), 42);
    // A number read with the text type gives its text.
    ASSERT_TRUE(GetRegistryValue(QStringLiteral("Dword"), v, HKEY_CURRENT_USER, key, REG_SZ));
    EXPECT_EQ(v.type(), platform::VarType::String);
    EXPECT_EQ(v.toString(), "42");
    // Another requested type gives the number 1.
    ASSERT_TRUE(GetRegistryValue(QStringLiteral("Text"), v, HKEY_CURRENT_USER, key, 3));
    EXPECT_EQ(v.toDouble(), 1);
    EXPECT_TRUE(seams.msgBoxes.empty());
}

TEST_F(RegistryTest, FailuresAndTheirBoxes)
{
    const QString missing = QStringLiteral("Software\\Zuq\\Missing");
    EXPECT_FALSE(SetRegistryValue(QStringLiteral("X"), QStringLiteral("1"), HKEY_CURRENT_USER, missing));
    ASSERT_EQ(seams.msgBoxes.size(), 1u);
    EXPECT_EQ(seams.msgBoxes[0].text, "Error Opening Registry Key Entry:\r\nKey/Path=Software\\Zuq\\Missing\r\nDLL Error 2");
    EXPECT_EQ(seams.msgBoxes[0].title, "Tarvolin");
    EXPECT_EQ(seams.msgBoxes[0].style, platform::vbExclamation);
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, missing));  // nothing was created

    ASSERT_TRUE(CreateRegistryKey(QStringLiteral("X"), QStringLiteral("a"), HKEY_CURRENT_USER, missing));
    Variant v = QStringLiteral("unchanged");
    EXPECT_FALSE(GetRegistryValue(QStringLiteral("Nothing"), v, HKEY_CURRENT_USER, missing, REG_SZ, false));
    EXPECT_EQ(v.toString(), "unchanged");
    EXPECT_EQ(seams.msgBoxes.size(), 1u);

    EXPECT_FALSE(GetRegistryValue(QStringLiteral("Nothing"), v, HKEY_CURRENT_USER, missing, REG_SZ, true));
    ASSERT_EQ(seams.msgBoxes.size(), 2u);
    EXPECT_EQ(seams.msgBoxes[1].text, "Error Retrieving Registry Key Entry:\r\nKey=Nothing\r\nDLL Returned=2");
    EXPECT_EQ(seams.msgBoxes[1].title, "ODBC Registry");

    // A text of 255 characters does not fit the buffer; 254 do.
    ASSERT_TRUE(SetRegistryValue(QStringLiteral("Long"), QString(255, QLatin1Char('x')), HKEY_CURRENT_USER, missing));
    EXPECT_FALSE(GetRegistryValue(QStringLiteral("Long"), v, HKEY_CURRENT_USER, missing, REG_SZ, true));
    EXPECT_EQ(seams.msgBoxes.back().text, "Error Retrieving Registry Key Entry:\r\nKey=Long\r\nDLL Returned=234");
    ASSERT_TRUE(SetRegistryValue(QStringLiteral("Long"), QString(254, QLatin1Char('x')), HKEY_CURRENT_USER, missing));
    EXPECT_TRUE(GetRegistryValue(QStringLiteral("Long"), v, HKEY_CURRENT_USER, missing, REG_SZ, true));
    EXPECT_EQ(v.toString().size(), 254);

    // A text that is no number cannot be a DWORD: its own description, the application title.
    const size_t before = seams.msgBoxes.size();
    EXPECT_FALSE(SetRegistryValue(QStringLiteral("N"), QStringLiteral("abc"), HKEY_CURRENT_USER, missing, REG_DWORD));
    ASSERT_EQ(seams.msgBoxes.size(), before + 1);
    EXPECT_EQ(seams.msgBoxes.back().title, "Tarvolin");

    EXPECT_FALSE(DeleteRegistryValue(QStringLiteral("Nothing"), HKEY_CURRENT_USER, missing));
    EXPECT_TRUE(DeleteRegistryValue(QStringLiteral("x"), HKEY_CURRENT_USER, missing));
    EXPECT_FALSE(GetRegistryValue(QStringLiteral("X"), v, HKEY_CURRENT_USER, missing));
    EXPECT_EQ(seams.msgBoxes.size(), before + 1);
}

TEST_F(RegistryTest, TheStoreLivesInTheUsersConfigurationFolder)
{
    ASSERT_TRUE(CreateRegistryKey(QStringLiteral("A"), QStringLiteral("b"), HKEY_CURRENT_USER,
                                  QStringLiteral("Software\\Zuq\\Where")));
    EXPECT_TRUE(QFile::exists(folder().configHome() + QStringLiteral("Zuq/registry.sqlite")));
    // Another root is refused.
    EXPECT_FALSE(CreateRegistryKey(QStringLiteral("A"), QStringLiteral("b"), qint32(0x80000002u),
                                   QStringLiteral("Software\\Zuq\\Where")));
}
