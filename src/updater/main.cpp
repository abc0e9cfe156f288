#include "platform/version.h"

#include <QApplication>

// The updater's steps (finding the installation, downloading and unpacking the
// package, replacing files) come with the updater itself; until then it ends at once.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZuqUpdate"));
    QApplication::setApplicationVersion(QString::fromLatin1(platform::kProgramVersion));
    (void)platform::fileVersionTag();
    return 0;
}
