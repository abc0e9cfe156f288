#include "app/frmMain.h"
#include "platform/version.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The title decides the variant: the program folder holds Tarvolin and a Skelomar link to it.
    const QString title = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    QApplication::setApplicationName(title);
    QApplication::setApplicationVersion(QString::fromLatin1(platform::kProgramVersion));
    (void)platform::fileVersionTag();

    frmMain main(title);
    main.show();
    return app.exec();
}
