#include "signing.h"
#include "updater_fixture.h"

#include "updater/modFunkce.h"
#include "updater/packageSignature.h"

#include "platform/core/keystore.h"

using namespace updatertest;
using packageSignature::Check;

namespace {

TEST_F(UpdaterTest, OnlyTheMakersSignatureOfTheWholePackagePasses)
{
    SigningKey maker, other;
    const QString package = folder().write(QStringLiteral("update.cab"), QByteArray(50000, 'p'));
    const QByteArray body = readAll(package);
    struct Row {
        const char *name;
        QByteArray signature;  // empty: none
        QByteArray data;
        QByteArray key;
        Check expected;
    };
    QByteArray flipped = maker.sign(body);
    flipped[10] = char(flipped[10] ^ 1);
    const Row rows[] = {
        {"good", maker.sign(body), body, maker.publicKey(), Check::Valid},
        {"no key", maker.sign(body), body, QByteArray(), Check::NoKey},
        {"missing", QByteArray(), body, maker.publicKey(), Check::Missing},
        {"wrong", flipped, body, maker.publicKey(), Check::Invalid},
        {"other key", other.sign(body), body, maker.publicKey(), Check::Invalid},
        {"truncated body", maker.sign(body), body.left(40000), maker.publicKey(), Check::Invalid},
        {"short signature", maker.sign(body).left(63), body, maker.publicKey(), Check::Invalid},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        writeAll(package, r.data);
        QFile::remove(packageSignature::signaturePath(package));
        if (!r.signature.isEmpty())
            writeAll(packageSignature::signaturePath(package), r.signature);
        EXPECT_EQ(packageSignature::verify(package, r.key), r.expected);
    }
}

TEST_F(UpdaterTest, TheInstallationMayNameTheKey)
{
    SigningKey maker;
    modFunkce::gProductKey = QStringLiteral("Software\\Zuq\\Tarvolin");
    modFunkce::gProgramFolderKey = QLatin1Char('\\') + programFolder();
    // The build here names no key.
    EXPECT_TRUE(packageSignature::publicKey().isEmpty());
    platform::KeyStore store;
    const QString key = modFunkce::gProductKey + modFunkce::gProgramFolderKey;
    store.createKey(key);
    store.writeValue(key, QStringLiteral("UpdatePublicKey"),
                     platform::RegistryValue::ofText(QString::fromLatin1(maker.publicKey().toBase64())));
    EXPECT_EQ(packageSignature::publicKey(), maker.publicKey());
    store.writeValue(key, QStringLiteral("UpdatePublicKey"), platform::RegistryValue::ofText(QStringLiteral("no*key")));
    EXPECT_TRUE(packageSignature::publicKey().isEmpty());
}

} // namespace
