#pragma once

#include <QByteArray>
#include <QString>

namespace updatertest {

// An Ed25519 key pair of the test's own.
struct SigningKey {
    SigningKey();
    ~SigningKey();
    SigningKey(const SigningKey &) = delete;
    SigningKey &operator=(const SigningKey &) = delete;

    QByteArray publicKey() const;  // 32 bytes
    QByteArray sign(const QByteArray &message) const;
    // Writes `file`.sig beside the file.
    void signFile(const QString &file) const;

private:
    void *key_;
};

} // namespace updatertest
