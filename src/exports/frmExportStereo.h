#pragma once

// "Export faktur do systému Kastner Stereo": the period and kinds (or the overview's
// selection), the twelve accounting-kind presets kept in S_Param, and the options of
// the received invoices' lines.

#include "exports/exportWindow.h"
#include "exports/stereoExport.h"

#include "platform/forms/controlarray.h"

class frmExportStereo : public ExportWindow {
    Q_OBJECT
public:
    frmExportStereo();

    // Shows the window modally for "VF" (issued) or any other kind (received), over
    // the overview's statement when one is given; the window is gone when it returns.
    static void Run(const QString &kind, const QString &select);

    QString cKind;
    QString cSelect;
    QString cFolder;

    platform::forms::Frame fraDolni;
    platform::forms::Frame Frame2;
    platform::forms::ControlArray<platform::forms::ComboBox> cmbDU;
    platform::forms::ControlArray<platform::forms::Label> lblDUN, lblDUP;
    platform::forms::Label lblTuz, lblZahr, lblMimoEU;
    platform::forms::CheckBox chkNula;
    platform::forms::OptionButton optVsechnyRadky, optJedenRadek;
    platform::forms::CommandButton cmdExport, cmdKonec;

    void ExportIssuedInvoices();
    void ExportReceivedInvoices();
    void cmdExport_Click();
    void cmdKonec_Click();

protected:
    void Form_Load() override;

private:
    void fillPresets();
    void storePresets();
    void exportDirection(bool issued);
};

// The presets as stored: the twelve texts joined by ";"; and back, as GetToken splits
// them (an empty text between separators as " ", the boxes past the last text empty).
QString joinPresets(const std::array<QString, 12> &texts);
std::array<QString, 12> splitPresets(const QString &stored);
