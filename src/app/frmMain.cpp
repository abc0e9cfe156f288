#include "app/frmMain.h"

#include <QMdiArea>

frmMain::frmMain(const QString &title, QWidget *parent) : QMainWindow(parent), mdi_(new QMdiArea(this))
{
    setWindowTitle(title);
    setCentralWidget(mdi_);
    resize(1024, 720);
}
