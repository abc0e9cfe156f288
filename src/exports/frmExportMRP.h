#pragma once

// "Export faktur do systému MRP (DOS)": the four tab files of issued invoices, handed
// to the converter expmrp.exe beside them and deleted when the window closes.

#include "exports/exportWindow.h"

#include <memory>

class frmExportMRP : public DirectionExportWindow {
    Q_OBJECT
public:
    frmExportMRP();

    // True when the converter is there; otherwise the message that the module was not
    // found. The main menu and the invoice popup both ask it before the window opens.
    static bool FindConverter();
    // The window, modally.
    static void Run();
    static void Open();

protected:
    void Form_Load() override;
    void ExportInvoices() override;
    void Form_Unload(int &Cancel) override;

private:
    // Outlives the window: the files go once every converter it started has ended.
    struct Converters {
        QString folder;
        int running = 0;
        bool deleteWhenEnded = false;
        void deleteFiles() const;
    };
    std::shared_ptr<Converters> converters_;
    QString cFolder;
    bool bStartFailed = false;
};
