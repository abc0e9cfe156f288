// The bare side of the start-up benchmark: an empty Qt MDI program. It shows its main
// window, appends "ready" to the file named by its argument once the window is shown,
// and closes the window, which ends the run.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString log = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    window.menuBar()->addMenu(QStringLiteral("&Soubor"));
    window.resize(1024, 768);
    window.show();
    QTimer::singleShot(0, [&] {
        QFile f(log);
        if (f.open(QIODevice::Append | QIODevice::Text))
            f.write("ready\n");
        f.close();
        window.close();
    });
    return app.exec();
}
