#pragma once

// The lookup picker: the modal list from which the editors pick an organisation, a
// route, a document, an item, a stock item or an accounting kind, and in which the
// history of one document is read.
//
// The caller creates it, calls Zobraz (which returns when the window hides or
// closes), reads Selected and, when a row was chosen, the cells of flg's current row
// by column number (and the price options for the item kinds), then unloads it:
//
//     QPointer<frmZobrazCis> f = new frmZobrazCis;
//     f->Zobraz(PickerKind::Organisation, PickerFilter::Customers, x + 10, y, true);
//     if (f && f->Selected) ico = f->flg.TextMatrix(f->flg.Row(), 2);
//     if (f) f->Unload();
//
// Picking from a list without rows picks nothing: Selected stays False.

#include "PickerKind.h"
#include "pickerData.h"

#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

#include <QPixmap>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

namespace platform::db {
class Recordset;
}

// The organisation editor that the picker's "new" opens, installed by that editor's own
// module: `open` loads it for a new organisation, not yet shown; `savedKey` answers the
// IČ key of the organisation it has saved, empty while it has saved none.
struct NewOrganisationEditor {
    std::function<platform::forms::Form *()> open;
    std::function<QString(platform::forms::Form &)> savedKey;
};
NewOrganisationEditor &newOrganisationEditor();

class frmZobrazCis : public platform::forms::Form {
    Q_OBJECT
public:
    frmZobrazCis();
    ~frmZobrazCis() override;

    // pLeft, pTop in screen pixels; FromLeftToRight puts the window's right edge there.
    void Zobraz(quint8 pFunkce, const QString &pDruh, int pLeft, int pTop, bool FromLeftToRight);
    // The change history of document `inter`, read at the mouse pointer, then let go.
    static void ShowDocumentHistory(qint32 inter);
    void Pozice(int pLeft, int pTop);
    quint8 Funkce() const { return funkce_; }

    bool Selected = false;
    bool bLoaded = false;
    QString pNoveIc;

    platform::forms::FlexGrid flg;
    platform::forms::Shape sha;
    platform::forms::CheckBox chkO;
    platform::forms::CheckBox chkD;
    platform::forms::CheckBox chkA;
    platform::forms::CheckBox chkObr;
    platform::forms::OptionButton optCenaS;
    platform::forms::OptionButton optCenaS2;
    platform::forms::OptionButton optCenaS3;
    platform::forms::CommandButton cmdNovy;
    platform::forms::CommandButton cmdEnd;
    platform::forms::Label lblVyhledat;

    // Handlers, public so that tests drive them as the events do.
    void chkO_Click();
    void chkD_Click();
    void chkA_Click();
    void chkObr_Click();
    void cmdNovy_Click();
    void cmdEnd_Click();
    void flg_KeyDown(int &KeyCode, int Shift);
    void flg_KeyPress(int &KeyAscii);
    void flg_MouseDown(int Button, int Shift, double X, double Y);
    void flg_DblClick();
    void flg_Click();
    void Vyhledej(bool bTicho);

    // State read by tests and by the fills.
    const QString &searchText() const { return cHledat; }
    const QString &sortOrder() const { return cOrder; }
    bool ascending() const { return bAsc; }
    int sortedColumn() const { return nRazeni; }
    int previewColumn() const { return nNahled; }
    const QStringList &pictureFiles() const { return aSoubory; }
    // Kinds 6 and 11 with thumbnails: the picture file of each row that has one.
    const std::map<int, QString> &thumbnailFiles() const { return thumbFiles_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &Cancel) override;

private:
    void NactiSeznam();
    void fillList();
    void fillItems();
    void applyLayout();
    void arrangeControls();
    void presetByFilter();
    void readKeptSettings();
    void checkPair(platform::forms::CheckBox &changed, platform::forms::CheckBox &other);
    void pick();
    void takeNewOrganisationKey();
    void showSearchLabel();
    QString keptName(const QString &prefix) const;
    bool hasListRow() const { return flg.Rows() > 1; }

    quint8 funkce_ = 0;
    QString cDruh;
    QString cOrder;
    bool bAsc = true;
    int nRazeni = lookup::kNoSortColumn;
    QStringList aRazeni;
    QString cHledat;
    int nNahled = 0;
    QStringList aSoubory;
    std::unique_ptr<platform::db::Recordset> rsSeznam;
    std::map<int, QString> thumbFiles_;
    double keptLeft_ = 0, keptTop_ = 0;
    bool tipShown_ = false;
    QPointer<platform::forms::Form> newOrganisation_;
};
