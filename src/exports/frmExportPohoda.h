#pragma once

// "Export faktur do systému Stormware Pohoda": the data pack of one direction.

#include "exports/exportWindow.h"

class frmExportPohoda : public DirectionExportWindow {
    Q_OBJECT
public:
    frmExportPohoda();

    static void Run(const QString &direction, const QString &select) { runWindow<frmExportPohoda>(direction, select); }

protected:
    void ExportInvoices() override;

private:
    QString cFolder;
    QString cFile;
};
