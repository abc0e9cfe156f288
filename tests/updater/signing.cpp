#include "signing.h"

#include "updater_fixture.h"

#include <openssl/evp.h>

namespace updatertest {

SigningKey::SigningKey()
{
    EVP_PKEY *key = nullptr;
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(ctx);
    EVP_PKEY_keygen(ctx, &key);
    EVP_PKEY_CTX_free(ctx);
    key_ = key;
}

SigningKey::~SigningKey() { EVP_PKEY_free(static_cast<EVP_PKEY *>(key_)); }

QByteArray SigningKey::publicKey() const
{
    QByteArray out(32, '\0');
    size_t n = 32;
    EVP_PKEY_get_raw_public_key(static_cast<EVP_PKEY *>(key_), reinterpret_cast<unsigned char *>(out.data()), &n);
    return out;
}

QByteArray SigningKey::sign(const QByteArray &message) const
{
    QByteArray out(64, '\0');
    size_t n = 64;
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, static_cast<EVP_PKEY *>(key_));
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(out.data()), &n,
                   reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size()));
    EVP_MD_CTX_free(ctx);
    return out;
}

void SigningKey::signFile(const QString &file) const { writeAll(file + QStringLiteral(".sig"), sign(readAll(file))); }

} // namespace updatertest
