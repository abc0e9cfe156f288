#pragma once

// The label sheet frame every label layout prints on: the template, the device, the
// records, the number of labels, the walk with its row and page breaks, the line
// kinds and the barcode messages. A layout gives only what one label holds.

#include "printing/labels/labelWalk.h"

#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class frmTisk;

namespace platform::db {
class Recordset;
}
namespace printing {
class OutputDevice;
}

namespace labels {

class LabelSheet {
public:
    LabelSheet(frmTisk &window, int layout);
    ~LabelSheet();

    // One run; the content draws the label at (x0, y0) and returns false to end the
    // run (Cancel on a barcode message). False when the run failed or, on the
    // printer, ended early: such a job is never sent.
    bool Run(const std::function<bool(LabelSheet &)> &content);

    // The text of slot n for the current label by its line kind; a barcode slot
    // knows no running number.
    QString SlotText(int n, bool barcodeSlot = false);
    // The column a "P" slot names, empty for any other slot.
    QString SlotColumn(int n);
    // An address line: "P" names one of the nine address fields (0 always empty), "T"
    // is the fixed text; a field number outside them fails the run.
    QString AddressLineText(int n, const std::array<QString, 9> &fields);
    // Tells a refused code once a run per kind of fault; false on Cancel.
    bool BarcodeResult(quint8 result, const QString &code, const char *lengthMessage);
    // The outline drawn straight on the device (no print offset).
    void Outline();

    frmTisk &w;
    printing::OutputDevice &dev();
    int layout;
    SheetGeometry g;
    bool Cary = false;
    float x0 = 0, y0 = 0;
    long index = 0;
    platform::db::Recordset &templateRow() { return *template_; }
    platform::db::Recordset &record() { return *records_; }
    // The statement of the records; empty: the item or the price-list selection.
    QString recordSql;

private:
    bool askCount();
    std::unique_ptr<platform::db::Recordset> template_;
    std::unique_ptr<platform::db::Recordset> records_;
    bool lengthTold_ = false, characterTold_ = false, checkDigitTold_ = false;
};

// "Zadejte celkový počet štítků": the number an answer gives, 0 when none.
long LabelCountOf(const QString &answer);

bool RenderLabelsLayout0(frmTisk &w);
bool RenderLabelsLayout1(frmTisk &w);
bool RenderLabelsLayout2(frmTisk &w);
bool RenderLabelsLayout3(frmTisk &w);
bool RenderLabelsLayout4(frmTisk &w);
bool RenderLabelsLayout5(frmTisk &w);
bool RenderLabelsLayout6(frmTisk &w);
bool RenderLabelsLayout7(frmTisk &w);
bool RenderLabelsLayout8(frmTisk &w);
bool RenderLabelsLayout9(frmTisk &w);

// The picture of a template's file: none for an empty name or a missing file; a file
// that is there and is no picture fails with the reader's reason.
QImage LabelPicture(const QString &file);

// The kind of address labels of a request: by its key, else by the table the
// selection reads from.
enum class AddressKind { Invoice, Order, Organisation };
AddressKind AddressKindOf(const QString &key, const QString &select);
// The nine address fields of the current record for an address choice.
std::array<QString, 9> AddressFields(AddressKind kind, int choice, platform::db::Recordset &record);

// Registers the renderers of the layouts built so far with the print window.
void InstallLabelRenderers();

} // namespace labels
