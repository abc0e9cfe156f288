#include "platform/core/keystore.h"
#include "program_folder.h"

#include <QFile>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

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

// A read or write tells a missing key from a missing value: the key of that very name
// (any letter case, the root always there), never a value of a key beside or below it.
TEST_F(KeyStoreTest, AMissingKeyIsToldApartFromAMissingValue)
{
    KeyStore store;
    ASSERT_EQ(store.createKey(QStringLiteral("Software\\Zuq\\A\\Below")), regerr::Success);
    ASSERT_EQ(store.createKey(QStringLiteral("Software\\Zuq\\B")), regerr::Success);
    ASSERT_EQ(store.writeValue(QStringLiteral("Software\\Zuq\\A\\Below"), QStringLiteral("X"), RegistryValue::ofText("below")), regerr::Success);
    ASSERT_EQ(store.writeValue(QStringLiteral("Software\\Zuq\\B"), QStringLiteral("X"), RegistryValue::ofText("beside")), regerr::Success);
    ASSERT_EQ(store.writeValue(QString(), QStringLiteral("X"), RegistryValue::ofNumber(5)), regerr::Success);

    struct Case {
        const char *key;
        int code;
        bool keyFound;
        const char *text;  // the value read, as text
    };
    const Case cases[] = {
        {"Software\\Zuq\\A", regerr::NotFound, true, ""},          // its child's value is not its own
        {"software\\zuq\\a\\BELOW\\", regerr::Success, true, "below"},
        {"Software\\Zuq\\C", regerr::NotFound, false, ""},         // no key, though B beside has the value
        {"Software\\Zu", regerr::NotFound, false, ""},
        {"", regerr::Success, true, "5"},                            // the root
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        RegistryValue v;
        bool keyFound = !c.keyFound;
        EXPECT_EQ(store.readValue(QString::fromUtf8(c.key), QStringLiteral("x"), v, &keyFound), c.code);
        EXPECT_EQ(keyFound, c.keyFound);
        if (c.code == regerr::Success) {
            EXPECT_EQ(v.kind == RegistryValue::Number ? QString::number(v.number) : v.text, QString::fromUtf8(c.text));
        }

        keyFound = !c.keyFound;
        EXPECT_EQ(store.writeValue(QString::fromUtf8(c.key), QStringLiteral("Y"), RegistryValue::ofText("y"), &keyFound),
                  c.keyFound ? regerr::Success : regerr::NotFound);
        EXPECT_EQ(keyFound, c.keyFound);
    }
    EXPECT_FALSE(store.keyExists(QStringLiteral("Software\\Zuq\\C")));  // a write never makes the key

    bool keyFound = true;
    RegistryValue v;
    EXPECT_EQ(KeyStore(qint32(0x80000002u)).readValue(QStringLiteral("Software"), QStringLiteral("X"), v, &keyFound), regerr::InvalidHandle);
    EXPECT_FALSE(keyFound);
}

// Several values read at once as each alone reads it: names in any case, missing ones,
// both kinds, a missing key; and inside a batch that has written, its writes seen.
TEST_F(KeyStoreTest, SeveralValuesReadAtOnceAsEachAlone)
{
    const QString key = QStringLiteral("Software\\Zuq\\Tarvolin");
    KeyStore store;
    std::vector<std::optional<RegistryValue>> out;
    EXPECT_EQ(store.readValues(key, {QStringLiteral("A")}, out), regerr::NotFound);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(out[0]);
    ASSERT_EQ(store.createKey(key), regerr::Success);
    ASSERT_EQ(store.writeValue(key, QStringLiteral("Šířka1"), RegistryValue::ofText(QStringLiteral("1200"))), regerr::Success);
    ASSERT_EQ(store.writeValue(key, QStringLiteral("Pocet"), RegistryValue::ofNumber(-7)), regerr::Success);
    ASSERT_EQ(store.writeValue(key, QStringLiteral("Prazdna"), RegistryValue::ofText(QString())), regerr::Success);
    const QStringList names{QStringLiteral("šÍŘKA1"), QStringLiteral("Nic"), QStringLiteral("POCET"), QStringLiteral("Prazdna"),
                            QStringLiteral("Šířka1"), QString()};
    auto alone = [&] {
        std::vector<std::optional<RegistryValue>> each;
        for (const QString &n : names) {
            RegistryValue v;
            each.push_back(store.readValue(key, n, v) == regerr::Success ? std::optional(v) : std::nullopt);
        }
        return each;
    };
    auto same = [](const std::vector<std::optional<RegistryValue>> &a, const std::vector<std::optional<RegistryValue>> &b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (bool(a[i]) != bool(b[i]) ||
                (a[i] && (a[i]->kind != b[i]->kind || a[i]->text != b[i]->text || a[i]->number != b[i]->number)))
                return false;
        return true;
    };
    ASSERT_EQ(store.readValues(QStringLiteral("\\software\\zuq\\TARVOLIN\\"), names, out), regerr::Success);
    EXPECT_TRUE(same(out, alone()));
    ASSERT_TRUE(out[0] && out[2] && out[3]);
    EXPECT_EQ(out[0]->text, QStringLiteral("1200"));
    EXPECT_EQ(out[2]->number, -7);
    EXPECT_FALSE(out[1]);

    KeyStore::Batch batch;
    ASSERT_EQ(store.writeValue(key, QStringLiteral("Nic"), RegistryValue::ofText(QStringLiteral("teď"))), regerr::Success);
    ASSERT_EQ(store.readValues(key, names, out), regerr::Success);
    EXPECT_TRUE(same(out, alone()));
    ASSERT_TRUE(out[1]);
    EXPECT_EQ(out[1]->text, QStringLiteral("teď"));
    EXPECT_TRUE(batch.commit());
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

namespace {

// What another program reading the store sees now.
QString readElsewhere(const QString &path, const QString &name)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    QString out = QStringLiteral("<none>");
    if (sqlite3_prepare_v2(db, "SELECT text FROM vals WHERE name = ?1", -1, &st, nullptr) == SQLITE_OK) {
        const QByteArray n = name.toUtf8();
        sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

} // namespace

// The settings of one action go to the store in one transaction: read back at once in
// this program, in the file for others once the action ends; a failing call still fails.
TEST_F(KeyStoreTest, ABatchWritesItsSettingsInOneTransaction)
{
    const QString key = QStringLiteral("Software\\VB and VBA Program Settings\\Tarvolin\\INFO");
    const QString path = KeyStore::currentUserPath();
    KeyStore store;
    ASSERT_EQ(store.createKey(key), regerr::Success);
    ASSERT_EQ(store.writeValue(key, QStringLiteral("Old"), RegistryValue::ofText(QStringLiteral("o"))), regerr::Success);
    const quint32 before = testsupport::CommitsOf(path);
    {
        const KeyStore::Batch batch;
        for (int n = 1; n <= 14; ++n) {
            ASSERT_EQ(store.createKey(key), regerr::Success);
            ASSERT_EQ(store.writeValue(key, QStringLiteral("FaOznDod%1").arg(n), RegistryValue::ofText(QString::number(n))),
                      regerr::Success);
        }
        EXPECT_EQ(store.deleteValue(key, QStringLiteral("Old")), regerr::Success);
        EXPECT_EQ(store.writeValue(QStringLiteral("Software\\Nic"), QStringLiteral("A"), RegistryValue::ofText("x")), regerr::NotFound);
        {
            const KeyStore::Batch inner;  // nested: its end commits nothing yet
            ASSERT_EQ(store.createKey(QStringLiteral("Software\\Zuq\\Tarvolin")), regerr::Success);
        }
        RegistryValue v;
        ASSERT_EQ(store.readValue(key, QStringLiteral("FaOznDod14"), v), regerr::Success);
        EXPECT_EQ(v.text, "14");
        EXPECT_EQ(store.readValue(key, QStringLiteral("Old"), v), regerr::NotFound);
        EXPECT_TRUE(store.keyExists(QStringLiteral("Software\\Zuq\\Tarvolin")));
        EXPECT_EQ(readElsewhere(path, QStringLiteral("FaOznDod1")), QStringLiteral("<none>"));
        EXPECT_EQ(readElsewhere(path, QStringLiteral("Old")), QStringLiteral("o"));
    }
    EXPECT_EQ(testsupport::CommitsOf(path), before + 1);
    EXPECT_EQ(readElsewhere(path, QStringLiteral("FaOznDod14")), QStringLiteral("14"));
    EXPECT_EQ(readElsewhere(path, QStringLiteral("Old")), QStringLiteral("<none>"));

    // Outside a batch each write is its own transaction again.
    ASSERT_EQ(store.writeValue(key, QStringLiteral("Po"), RegistryValue::ofText(QStringLiteral("1"))), regerr::Success);
    EXPECT_EQ(testsupport::CommitsOf(path), before + 2);
    EXPECT_EQ(readElsewhere(path, QStringLiteral("Po")), QStringLiteral("1"));
}

// A later start writes back the settings it read: a value as it is stored commits
// nothing, while a new value, another kind or another case of the name is written.
TEST_F(KeyStoreTest, AValueWrittenAsItIsStoredCommitsNothing)
{
    const QString key = QStringLiteral("Software\\Zuq\\Tarvolin\\Start");
    const QString path = KeyStore::currentUserPath();
    KeyStore store;
    ASSERT_EQ(store.createKey(key), regerr::Success);
    ASSERT_EQ(store.writeValue(key, QStringLiteral("Slozka"), RegistryValue::ofText(QStringLiteral("/opt/zuq"))), regerr::Success);
    ASSERT_EQ(store.writeValue(key, QStringLiteral("Okno"), RegistryValue::ofNumber(2)), regerr::Success);
    const quint32 before = testsupport::CommitsOf(path);
    {
        const KeyStore::Batch batch;
        EXPECT_EQ(store.writeValue(key, QStringLiteral("Slozka"), RegistryValue::ofText(QStringLiteral("/opt/zuq"))), regerr::Success);
        EXPECT_EQ(store.writeValue(key, QStringLiteral("Okno"), RegistryValue::ofNumber(2)), regerr::Success);
    }
    EXPECT_EQ(store.writeValue(key, QStringLiteral("Okno"), RegistryValue::ofNumber(2)), regerr::Success);
    EXPECT_EQ(testsupport::CommitsOf(path), before);

    struct Change {
        const char *name;
        RegistryValue value;
    };
    const Change changes[] = {
        {"Slozka", RegistryValue::ofText(QStringLiteral("/opt/Zuq"))},  // letter case of the value
        {"Okno", RegistryValue::ofNumber(3)},
        {"Okno", RegistryValue::ofText(QStringLiteral("3"))},           // another kind
        {"OKNO", RegistryValue::ofText(QStringLiteral("3"))},           // the name as now written
        {"Nova", RegistryValue::ofText(QString())},
    };
    for (const Change &c : changes) {
        const quint32 commits = testsupport::CommitsOf(path);
        ASSERT_EQ(store.writeValue(key, QString::fromLatin1(c.name), c.value), regerr::Success) << c.name;
        EXPECT_EQ(testsupport::CommitsOf(path), commits + 1) << c.name;
        RegistryValue v;
        ASSERT_EQ(store.readValue(key, QString::fromLatin1(c.name), v), regerr::Success) << c.name;
        EXPECT_EQ(v.kind, c.value.kind) << c.name;
        EXPECT_EQ(v.kind == RegistryValue::Number ? QString::number(v.number) : v.text,
                  c.value.kind == RegistryValue::Number ? QString::number(c.value.number) : c.value.text)
            << c.name;
    }
    EXPECT_EQ(store.valueNames(key).count(QStringLiteral("OKNO")), 1);
}

namespace {

void writeElsewhere(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

QString textOf(const KeyStore &store, const QString &key, const QString &name)
{
    RegistryValue v;
    return store.readValue(key, name, v) == regerr::Success ? v.text : QStringLiteral("<none>");
}

} // namespace

// The store stays open between calls, yet every call reads the file as it is now: what
// another program committed, a file removed, a file put in the old one's place.
TEST_F(KeyStoreTest, EachCallSeesTheStoreFileAsItIsNow)
{
    const QString key = QStringLiteral("Software\\Zuq\\Tarvolin");
    const QString path = KeyStore::currentUserPath();
    KeyStore store;
    ASSERT_EQ(store.createKey(key), regerr::Success);
    ASSERT_EQ(store.writeValue(key, QStringLiteral("A"), RegistryValue::ofText(QStringLiteral("1"))), regerr::Success);

    writeElsewhere(path, "UPDATE vals SET text = '2' WHERE name = 'A'");
    EXPECT_EQ(textOf(store, key, QStringLiteral("A")), QStringLiteral("2"));
    // The stored value compared before a write is the one another program left.
    writeElsewhere(path, "UPDATE vals SET text = '3' WHERE name = 'A'");
    ASSERT_EQ(store.writeValue(key, QStringLiteral("A"), RegistryValue::ofText(QStringLiteral("2"))), regerr::Success);
    EXPECT_EQ(readElsewhere(path, QStringLiteral("A")), QStringLiteral("2"));

    ASSERT_TRUE(QFile::copy(path, path + QStringLiteral(".copy")));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(store.keyExists(key));
    EXPECT_TRUE(QFile::exists(path));  // made anew, empty
    ASSERT_EQ(store.createKey(key), regerr::Success);
    ASSERT_EQ(store.writeValue(key, QStringLiteral("A"), RegistryValue::ofText(QStringLiteral("new"))), regerr::Success);
    EXPECT_EQ(readElsewhere(path, QStringLiteral("A")), QStringLiteral("new"));

    ASSERT_EQ(std::rename(QFile::encodeName(path + QStringLiteral(".copy")).constData(), QFile::encodeName(path).constData()), 0);
    EXPECT_EQ(textOf(store, key, QStringLiteral("A")), QStringLiteral("2"));
}

// A batch whose thread meanwhile works on another user's store: those calls commit there
// at once, and the batch still commits its own writes once, at its end.
TEST_F(KeyStoreTest, ABatchKeepsItsStoreWhileAnotherIsUsed)
{
    const QString key = QStringLiteral("Software\\Zuq\\Tarvolin");
    const QString path = KeyStore::currentUserPath();
    KeyStore store;
    ASSERT_EQ(store.createKey(key), regerr::Success);
    const quint32 before = testsupport::CommitsOf(path);
    {
        const KeyStore::Batch batch;
        ASSERT_EQ(store.writeValue(key, QStringLiteral("X1"), RegistryValue::ofText(QStringLiteral("1"))), regerr::Success);
        {
            testsupport::ProgramFolder other;
            const QString otherPath = KeyStore::currentUserPath();
            ASSERT_NE(otherPath, path);
            ASSERT_EQ(store.createKey(key), regerr::Success);
            ASSERT_EQ(store.writeValue(key, QStringLiteral("O"), RegistryValue::ofText(QStringLiteral("o"))), regerr::Success);
            EXPECT_EQ(readElsewhere(otherPath, QStringLiteral("O")), QStringLiteral("o"));
            EXPECT_EQ(textOf(store, key, QStringLiteral("X1")), QStringLiteral("<none>"));
        }
        ASSERT_EQ(store.writeValue(key, QStringLiteral("X2"), RegistryValue::ofText(QStringLiteral("2"))), regerr::Success);
        EXPECT_EQ(textOf(store, key, QStringLiteral("X1")), QStringLiteral("1"));
        EXPECT_EQ(readElsewhere(path, QStringLiteral("X1")), QStringLiteral("<none>"));
    }
    EXPECT_EQ(testsupport::CommitsOf(path), before + 1);
    EXPECT_EQ(readElsewhere(path, QStringLiteral("X2")), QStringLiteral("2"));
    EXPECT_EQ(textOf(store, key, QStringLiteral("O")), QStringLiteral("<none>"));
}

// The store's statements are kept prepared between calls: none of them may keep the
// file locked after its call, read or write, else another program could not write.
TEST_F(KeyStoreTest, NoCallLeavesTheStoreLocked)
{
    const QString key = QStringLiteral("Software\\Zuq\\Tarvolin");
    const QString path = KeyStore::currentUserPath();
    KeyStore store;
    ASSERT_EQ(store.createKey(key), regerr::Success);
    ASSERT_EQ(store.writeValue(key, QStringLiteral("A"), RegistryValue::ofText(QStringLiteral("1"))), regerr::Success);
    ASSERT_EQ(store.writeValue(key, QStringLiteral("B"), RegistryValue::ofNumber(2)), regerr::Success);
    auto exclusiveElsewhere = [&] {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return rc;
    };
    const std::vector<std::pair<const char *, std::function<void()>>> calls = {
        {"a value read", [&] { EXPECT_EQ(textOf(store, key, QStringLiteral("A")), QStringLiteral("1")); }},
        {"a value missing", [&] { EXPECT_EQ(textOf(store, key, QStringLiteral("C")), QStringLiteral("<none>")); }},
        {"the names listed", [&] { EXPECT_EQ(store.valueNames(key).size(), 2); }},
        {"a key asked for", [&] { EXPECT_TRUE(store.keyExists(key)); }},
        {"several values read", [&] {
             std::vector<std::optional<RegistryValue>> out;
             EXPECT_EQ(store.readValues(key, {QStringLiteral("A"), QStringLiteral("C")}, out), regerr::Success);
         }},
        {"a value written as it is", [&] {
             EXPECT_EQ(store.writeValue(key, QStringLiteral("A"), RegistryValue::ofText(QStringLiteral("1"))), regerr::Success);
         }},
        {"a value changed", [&] {
             EXPECT_EQ(store.writeValue(key, QStringLiteral("A"), RegistryValue::ofText(QStringLiteral("2"))), regerr::Success);
         }},
        {"a value deleted", [&] { EXPECT_NE(store.deleteValue(key, QStringLiteral("B")), regerr::AccessDenied); }},
    };
    for (const auto &[what, call] : calls) {
        SCOPED_TRACE(what);
        call();
        call();  // the second time on the kept statements
        EXPECT_EQ(exclusiveElsewhere(), SQLITE_OK);
    }
    EXPECT_EQ(readElsewhere(path, QStringLiteral("A")), QStringLiteral("2"));
}

// The store holds passwords (the proxy's, the data file's): no other user may read it,
// whether the program made it or found it made readable by an older run.
TEST_F(KeyStoreTest, OnlyItsOwnerCanReadTheStore)
{
    const QString key = QStringLiteral("Software\\Zuq\\Tarvolin");
    const QString path = KeyStore::currentUserPath();
    auto mode = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        return st.st_mode & 0777;
    };
    // The usual mask, under which a file is made readable by all.
    struct Mask {
        mode_t old = ::umask(022);
        ~Mask() { ::umask(old); }
    } mask;
    KeyStore store;
    ASSERT_EQ(store.createKey(key), regerr::Success);
    ASSERT_EQ(store.writeValue(key, QStringLiteral("ProxyAdr"), RegistryValue::ofText(QStringLiteral("u:tajne@h:80"))),
              regerr::Success);
    EXPECT_EQ(mode(), 0600u);

    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    EXPECT_EQ(textOf(store, key, QStringLiteral("ProxyAdr")), QStringLiteral("u:tajne@h:80"));
    EXPECT_EQ(mode(), 0600u);
}
