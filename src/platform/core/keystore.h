#pragma once

// The registry stand-in: keys below HKEY_CURRENT_USER kept in a small SQLite file of
// the user's configuration folder ($XDG_CONFIG_HOME/Zuq/registry.sqlite). Keys keep the
// exact strings the program uses ("Software\Zuq\...") and, as in the registry, compare
// without regard to letter case, as do value names. Values are of two kinds, text and
// 32-bit number. Results are the registry's own error codes, which the program shows.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// The predefined root the program uses; the others are refused.
inline constexpr qint32 HKEY_CURRENT_USER = qint32(0x80000001u);

// The registry's error codes.
namespace regerr {
inline constexpr int Success = 0;
inline constexpr int NotFound = 2;        // ERROR_FILE_NOT_FOUND: no such key or value
inline constexpr int AccessDenied = 5;    // the store cannot be opened or written
inline constexpr int InvalidHandle = 6;   // a root other than HKEY_CURRENT_USER
inline constexpr int MoreData = 234;      // the value does not fit the caller's buffer
} // namespace regerr

struct RegistryValue {
    enum Kind : int { Text = 1, Number = 4 };  // REG_SZ, REG_DWORD
    Kind kind = Text;
    QString text;
    qint32 number = 0;

    static RegistryValue ofText(const QString &t) { RegistryValue v; v.kind = Text; v.text = t; return v; }
    static RegistryValue ofNumber(qint32 n) { RegistryValue v; v.kind = Number; v.number = n; return v; }
};

class KeyStore {
public:
    // The current user's store; the folder is read from the environment at each call,
    // so a test that moves $XDG_CONFIG_HOME gets a store of its own.
    static QString currentUserPath();

    explicit KeyStore(qint32 root = HKEY_CURRENT_USER, QString path = {});

    // Creates the key and the keys above it (opens it when it exists).
    int createKey(const QString &key);
    bool keyExists(const QString &key) const;
    // The key must exist; NotFound for a missing key or value. keyFound, where given,
    // tells which: true when the key exists.
    int readValue(const QString &key, const QString &name, RegistryValue &out, bool *keyFound = nullptr) const;
    // Several values of one key in one read of the store: out[i] is names[i]'s value,
    // none where it is missing. NotFound (every value none) for a missing key.
    int readValues(const QString &key, const QStringList &names, std::vector<std::optional<RegistryValue>> &out) const;
    // Into an existing key (NotFound for a missing one); keyFound as for readValue.
    int writeValue(const QString &key, const QString &name, const RegistryValue &value, bool *keyFound = nullptr);
    int deleteValue(const QString &key, const QString &name);
    // Deletes the key with its values and the keys below it.
    int deleteKey(const QString &key);
    QStringList valueNames(const QString &key) const;

    // "Software\\Zuq\\" and "\\Software\\Zuq" are the same key.
    static QString normalizeKey(const QString &key);

    // The writes of one action (a start, a window's save) in one transaction: while a
    // Batch lives, this thread's calls share one connection to the store, its writes
    // going into one transaction that is committed when the outermost Batch ends. Reads
    // meanwhile see them; each call still reports its own failure. A commit that fails
    // at the end waits for another program holding the store, as every write does; one
    // that still fails rolls the batch's writes back and is told by commit().
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
        // Ends the batch now (the outermost one commits); false when its commit failed.
        bool commit();

    private:
        bool open_ = true;
    };

private:
    qint32 root_;
    QString path_;
};

} // namespace platform
