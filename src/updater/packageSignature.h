#pragma once

// Every update package comes with an Ed25519 signature of its bytes beside it
// (update.cab.sig, 64 bytes), checked against the maker's public key before the
// package is copied on, unpacked or installed.

#include <QByteArray>
#include <QString>

namespace packageSignature {

enum class Check { Valid, NoKey, Missing, Invalid };

// The signature file beside a package.
QString signaturePath(const QString &package);

// The maker's public key (32 bytes): the installation's value UpdatePublicKey (base64)
// when it is set, else the build's; empty when neither names one, and then every
// package is refused.
QByteArray publicKey();

Check verify(const QString &package, const QByteArray &key);
// The same with the signature taken from `signatureFile`.
Check verify(const QString &package, const QString &signatureFile, const QByteArray &key);

} // namespace packageSignature
