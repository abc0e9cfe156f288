#include "platform/core/keystore.h"
#include "program_folder.h"

#include <gtest/gtest.h>

using platform::KeyStore;
using platform::RegistryValue;
namespace regerr = platform::regerr;

using KeyStoreTest = testsupport::ProgramFolderTest;

TEST_F(KeyStoreTest, KeysValuesAndTheirCase)
{
    KeyStore store;
    EXPECT_FALSE(store.keyExists(QStringLiteral("Software\\Zuq")));
    EXPECT_EQ(store.writeValue(QStringLiteral("Software\\Zuq"), QStringLiteral("A"), RegistryValue::ofText("x")),
              regerr::NotFound);
    ASSERT_EQ(store.createKey(QStringLiteral("Software\\Zuq\\Tarvolin\\")), regerr::Success);
    EXPECT_TRUE(store.keyExists(QStringLiteral("SOFTWARE\\zuq")));
    EXPECT_TRUE(store.keyExists(QStringLiteral("Software\\Zuq\\Tarvolin")));
    EXPECT_FALSE(store.keyExists(QStringLiteral("Software\\Zuq\\Tar")));

    const QString key = QStringLiteral("Software\\Zuq\\Tarvolin");
    ASSERT_EQ(store.writeValue(key, QStringLiteral("Stanice"), RegistryValue::ofText(QStringLiteral("Kancelář"))),
              regerr::Success);
    ASSERT_EQ(store.writeValue(key, QStringLiteral("Pocet"), RegistryValue::ofNumber(-7)), regerr::Success);
    ASSERT_EQ(store.writeValue(key, QString(), RegistryValue::ofText(QString())), regerr::Success);

    RegistryValue v;
    ASSERT_EQ(store.readValue(QStringLiteral("software\\ZUQ\\tarvolin"), QStringLiteral("STANICE"), v), regerr::Success);
    EXPECT_EQ(v.kind, RegistryValue::Text);
    EXPECT_EQ(v.text, "Kancelář");
    ASSERT_EQ(store.readValue(key, QStringLiteral("Pocet"), v), regerr::Success);
    EXPECT_EQ(v.kind, RegistryValue::Number);
    EXPECT_EQ(v.number, -7);
    EXPECT_EQ(store.readValue(key, QStringLiteral("Nic"), v), regerr::NotFound);
    EXPECT_EQ(store.valueNames(key), QStringList({"Stanice", "Pocet", ""}));

    // Writing again replaces the value and may change its kind.
    ASSERT_EQ(store.writeValue(key, QStringLiteral("pocet"), RegistryValue::ofText(QStringLiteral("8"))), regerr::Success);
    ASSERT_EQ(store.readValue(key, QStringLiteral("Pocet"), v), regerr::Success);
    EXPECT_EQ(v.kind, RegistryValue::Text);
    EXPECT_EQ(v.text, "8");

    EXPECT_EQ(store.deleteValue(key, QStringLiteral("Pocet")), regerr::Success);
    EXPECT_EQ(store.deleteValue(key, QStringLiteral("Pocet")), regerr::NotFound);
    EXPECT_EQ(store.deleteValue(QStringLiteral("Software\\None"), QStringLiteral("Pocet")), regerr::NotFound);
}

TEST_F(KeyStoreTest, DeletingAKeyTakesWhatIsBelowItAndNothingBeside)
{
    KeyStore store;
    ASSERT_EQ(store.createKey(QStringLiteral("Software\\Zuq\\A\\B")), regerr::Success);
    ASSERT_EQ(store.createKey(QStringLiteral("Software\\Zuq\\A_")), regerr::Success);
    ASSERT_EQ(store.writeValue(QStringLiteral("Software\\Zuq\\A\\B"), QStringLiteral("v"), RegistryValue::ofNumber(1)),
              regerr::Success);
    ASSERT_EQ(store.writeValue(QStringLiteral("Software\\Zuq\\A_"), QStringLiteral("v"), RegistryValue::ofNumber(2)),
              regerr::Success);
    EXPECT_EQ(store.deleteKey(QStringLiteral("Software\\Zuq\\A")), regerr::Success);
    EXPECT_FALSE(store.keyExists(QStringLiteral("Software\\Zuq\\A\\B")));
    EXPECT_TRUE(store.keyExists(QStringLiteral("Software\\Zuq\\A_")));
    RegistryValue v;
    EXPECT_EQ(store.readValue(QStringLiteral("Software\\Zuq\\A_"), QStringLiteral("v"), v), regerr::Success);
    EXPECT_EQ(v.number, 2);
}

TEST_F(KeyStoreTest, EachUserConfigurationHasItsOwnStore)
{
    ASSERT_EQ(KeyStore().createKey(QStringLiteral("Software\\Zuq\\Mine")), regerr::Success);
    EXPECT_EQ(KeyStore::currentUserPath(), folder().configHome() + QStringLiteral("Zuq/registry.sqlite"));
    {
        testsupport::ProgramFolder other;
        EXPECT_FALSE(KeyStore().keyExists(QStringLiteral("Software\\Zuq\\Mine")));
    }
    EXPECT_TRUE(KeyStore().keyExists(QStringLiteral("Software\\Zuq\\Mine")));
    EXPECT_EQ(KeyStore(qint32(0x80000002u)).createKey(QStringLiteral("Software")), regerr::InvalidHandle);
}
