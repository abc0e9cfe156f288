#include "rules/modPasswords.h"

#include <crypt.h>

#include <QByteArray>
#include <cstring>
#include <memory>

namespace modMain {

namespace {

// Compares without stopping at the first difference, so the time says nothing.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// crypt_data is large; it is wiped after use, since it held the password.
struct CryptScratch {
    crypt_data data{};
    ~CryptScratch() { explicit_bzero(&data, sizeof data); }
};

} // namespace

QString HashPassword(const QString &password)
{
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn(kPasswordHashPrefix, 0, nullptr, 0, salt, sizeof salt) || salt[0] == '*')
        return {};
    QByteArray phrase = password.toUtf8();
    auto scratch = std::make_unique<CryptScratch>();
    const char *out = crypt_rn(phrase.constData(), salt, &scratch->data, int(sizeof scratch->data));
    explicit_bzero(phrase.data(), size_t(phrase.size()));
    if (!out || out[0] == '*')
        return {};
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString &stored)
{
    return stored.startsWith(QLatin1String(kPasswordHashPrefix));
}

bool VerifyPassword(const QString &typed, const QString &stored)
{
    if (stored.isEmpty())
        return false;
    if (!IsPasswordHash(stored))
        return typed.compare(stored, Qt::CaseInsensitive) == 0;
    const QByteArray setting = stored.toLatin1();
    QByteArray phrase = typed.toUtf8();
    auto scratch = std::make_unique<CryptScratch>();
    const char *out = crypt_rn(phrase.constData(), setting.constData(), &scratch->data, int(sizeof scratch->data));
    explicit_bzero(phrase.data(), size_t(phrase.size()));
    return out && out[0] != '*' && sameBytes(QByteArray(out), setting);
}

} // namespace modMain
