#include "packageSignature.h"

#include "modFunkce.h"
#include "modRegistry.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>

#ifndef ZUQ_UPDATE_PUBLIC_KEY
#define ZUQ_UPDATE_PUBLIC_KEY ""
#endif

namespace packageSignature {

namespace {

constexpr qsizetype kKeySize = 32;
constexpr qsizetype kSignatureSize = 64;

QByteArray keyOf(const QString &base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == kKeySize ? decoded.decoded : QByteArray();
}

} // namespace

QString signaturePath(const QString &package) { return package + QStringLiteral(".sig"); }

QByteArray publicKey()
{
    QString key = modFunkce::gProductKey + modFunkce::gProgramFolderKey;
    platform::Variant v{QString()};
    if (modRegistry::GetRegistryValue(QStringLiteral("UpdatePublicKey"), v, platform::HKEY_CURRENT_USER, key) &&
        !v.cstr().trimmed().isEmpty())
        return keyOf(v.cstr());
    return keyOf(QString::fromLatin1(ZUQ_UPDATE_PUBLIC_KEY));
}

Check verify(const QString &package, const QByteArray &key) { return verify(package, signaturePath(package), key); }

Check verify(const QString &package, const QString &signatureFile, const QByteArray &key)
{
    if (key.size() != kKeySize)
        return Check::NoKey;
    QFile sig(signatureFile);
    QFile data(package);
    if (!sig.open(QIODevice::ReadOnly) || !data.open(QIODevice::ReadOnly))
        return Check::Missing;
    const QByteArray signature = sig.read(kSignatureSize + 1);
    if (signature.size() != kSignatureSize)
        return Check::Invalid;
    // Ed25519 signs the message whole; a mapping spares reading it into memory.
    const qint64 size = data.size();
    uchar *bytes = size > 0 ? data.map(0, size) : nullptr;
    if (size > 0 && !bytes)
        return Check::Missing;
    static const unsigned char empty = 0;

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                                    size_t(key.size())),
        &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!pkey || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return Check::NoKey;
    const int ok = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                                    size_t(signature.size()), bytes ? bytes : &empty, size_t(size));
    return ok == 1 ? Check::Valid : Check::Invalid;
}

} // namespace packageSignature
