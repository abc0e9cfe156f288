#pragma once

#include <QMainWindow>

class QMdiArea;

// The main window: the frame that holds every editor and overview as a child window.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(const QString &title, QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return mdi_; }

private:
    QMdiArea *mdi_;
};
