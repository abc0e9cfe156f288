#pragma once

// "Export faktur do systému MRP (Win)": the fixed-width files of one direction.

#include "exports/exportWindow.h"

class frmExportMRPWin : public DirectionExportWindow {
    Q_OBJECT
public:
    frmExportMRPWin();

    static void Run(const QString &direction, const QString &select) { runWindow<frmExportMRPWin>(direction, select); }

protected:
    void ExportInvoices() override;

private:
    QString cFolder;
};
