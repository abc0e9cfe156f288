#include "modFunkce.h"
#include "platform/core/qttranslation.h"
#include "platform/version.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZuqUpdate"));
    QApplication::setApplicationVersion(QString::fromLatin1(platform::kProgramVersion));
    (void)platform::fileVersionTag();
    // The reasons Qt gives stand inside the updater's Czech texts.
    platform::installQtTranslation(QStringLiteral("cs"));
    return modFunkce::StartUpdater(QCoreApplication::arguments().mid(1));
}
