#include "modFunkce.h"
#include "platform/version.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZuqUpdate"));
    QApplication::setApplicationVersion(QString::fromLatin1(platform::kProgramVersion));
    (void)platform::fileVersionTag();
    return modFunkce::StartUpdater(QCoreApplication::arguments().mid(1));
}
