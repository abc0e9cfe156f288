#pragma once

// "Kniha jízd": the vehicles of the current year's or a past year's log book, one tab
// each and the new-vehicle tab last; the header of the selected vehicle, its trips in
// the grid with their row operations and in-place editing, the summary and the save.
// The main window opens it modally under the lock "KJ"; closing releases the lock.

#include "common/gridCellEditor.h"

#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "platform/forms/commoncontrols.h"
#include "platform/forms/controls.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class frmKnihaJizd : public platform::forms::Form {
    Q_OBJECT
public:
    frmKnihaJizd();
    ~frmKnihaJizd() override;

    // The menu commands: the lock "KJ", then the book of the current year (0) or of
    // the past years (1).
    static void OpenCurrentYear();
    static void OpenPastYears();

    // 0 the current year, anything else the past years; set before the window loads.
    quint8 Funkce = 0;
    bool IsLoaded() const { return bIsLoaded; }

    bool bIsLoaded = false;
    std::unique_ptr<platform::db::Recordset> oTrips;
    bool bChanged = false;
    bool bPromptNewVehicle = false;
    bool bSaveOk = false;
    bool bCellChanged = false;
    bool bReloading = false;
    int nCurrentTab = 0;
    bool bFillingYears = false;
    bool bEnterMovesRight = false;
    bool bUseTimes = true;

    platform::forms::Label lblRok;
    platform::forms::ComboBox cmbRoky;
    platform::forms::TabStrip tabAuto;
    platform::forms::Frame fraTab;
    platform::forms::CommandButton cmdEditace;
    platform::forms::CommandButton cmdDelVuz;
    platform::forms::CommandButton cmdTisk;
    platform::forms::Frame fraCmd;
    platform::forms::CommandButton cmdSave;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdEnd;
    platform::forms::TimerControl tmr;
    platform::forms::MenuItem mnuTisk;
    platform::forms::MenuItem mnuVse;
    platform::forms::MenuItem mnuObdobi;

    platform::forms::Frame fraAuto;
    platform::forms::TextBox txtVozidlo, txtSPZ, txtPalivo, txtRidic, txtPocStavKM, txtSpotreba;
    platform::forms::Frame fraSouhrn;
    platform::forms::TextBox txtPocetJizd, txtUjetoSl, txtUjetoSo, txtUjetoC, txtNakupPhm, txtVypSpotreba, txtPodil;
    platform::forms::FlexGrid flg;
    platform::forms::CommandButton cmdAdd, cmdAddCestu, cmdIns, cmdKopie, cmdDel;
    platform::forms::Label lblInsDate;
    platform::forms::ComboBox comInsDate;
    platform::forms::Image imgZmeny;
    platform::forms::TextBox txtEdit;
    platform::forms::ComboBox cmbEdit;
    platform::forms::ComboBox cmbText;
    platform::forms::CommandButton cmdCis;

    // The trip grid.
    void SetUpTripGrid();
    void FillTripGrid();
    void RemoveTripRow();
    QDate NewTripDate(const QDate &reference) const;

    // The cell editor.
    void StartCellEdit(int keyAscii);
    void FillPickList(int kind);
    void Edit(platform::forms::FlexGrid &grid, platform::forms::Control &editor, int keyAscii);
    void EditKeyCode(platform::forms::FlexGrid &grid, platform::forms::Control &editor, int keyCode, int shift);
    void CommitCellEdit();
    void RecalcOdometerChain(int startRow);

    void SaveLogBook();
    void RecalcSummary();

    void tabAuto_BeforeClick(bool &Cancel);
    void tabAuto_Click();
    void cmbRoky_Click();
    void cmdDelVuz_Click();
    void cmdEditace_Click();
    void txtPocStavKM_GotFocus();
    void txtPocStavKM_Validate(bool &Cancel);
    void txtSpotreba_GotFocus();
    void txtSpotreba_Validate(bool &Cancel);
    void cmdAdd_Click();
    void cmdAddCestu_Click();
    void cmdIns_Click();
    void cmdKopie_Click();
    void cmdDel_Click();
    void cmdOK_Click();
    void cmdSave_Click();
    void cmdEnd_Click();
    void tmr_Timer();
    void cmdTisk_Click();
    void mnuVse_Click();
    void mnuObdobi_Click();
    void imgZmeny_Click();
    void flg_EnterCell();
    void flg_LeaveCell();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    void loadSequence();
    void selectTab();
    void showHint();
    void setRowButtons(bool on);
    // The cells of a new row; its start odometer from the reference row's arrival.
    QStringList newRow(int referenceRow, const QString &date) const;
    qint64 startReading(int referenceRow) const;
    QString appendedDate(int lastRow) const;
    void placeNewRow(const QStringList &cells, int at);
    void finishNewRow(int row);
    std::vector<gridcell::CellChoice> pickList(int kind) const;
    int pickKind(int col) const;
    std::optional<QString> commitTripCell(int row, int col, const QString &text);
    bool printGuard(qint32 &inter);
    void showDbError(const platform::VbError &e);
    void beep() const;

    std::unique_ptr<gridcell::GridCellEditor> editor_;
    std::vector<std::unique_ptr<platform::forms::Label>> labels_;
    bool buildingTabs_ = false;
    bool changingTab_ = false;
    bool gridSetUp_ = false;
    bool resizing_ = false;
    int loadedYear_ = -1;
};
