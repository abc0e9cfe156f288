#pragma once

// The window of one bank statement, modeless, one instance per opening: a new
// statement read from a GPC file and confirmed with OK (stored and paired with the
// invoices), or a stored one viewed. The file format and the database work are
// gpcStatementFile and gpcStatementStore; the window keeps what the reader parsed,
// so the save stores those values and not the texts the grid shows.

#include "gpcStatementStore.h"

#include "platform/forms/commoncontrols.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

#include <map>
#include <optional>

class frmVypisyAkt : public platform::forms::Form {
    Q_OBJECT
public:
    enum StatementEditMode : quint8 { New = 0, View = 2 };

    frmVypisyAkt();
    ~frmVypisyAkt() override;

    bool IsLoaded() const { return bIsLoaded_; }
    quint8 Funkce() const { return nFunkce_; }
    void setFunkce(quint8 f) { nFunkce_ = f; }
    // Names the stored statement to view.
    void Aktualizace(qint32 inter) { nInter = inter; }

    qint32 nInter = 0;
    qint16 nYear = 0;
    QString cPairingReport;

    platform::forms::Frame fraMain;
    platform::forms::PictureBox picHlava;
    platform::forms::Label lblText, Label26, Label5, Label6, Label1, Label14, Label3, Label4, Label2, lblMena, lblKurz;
    platform::forms::TextBox txtUcet, txtNazev, txtCislo, txtDatum, txtStaryZustatek, txtStaryZustatekDatum, txtDebet, txtKredit,
        txtNovyZustatek, txtMena, txtKurz;
    platform::forms::CheckBox chkVnitrniFormat;
    platform::forms::CommandButton cmdNacti;
    platform::forms::Frame fraI;
    platform::forms::FlexGrid flg;
    platform::forms::CommandButton cmdOK, cmdKonec;
    platform::forms::TimerControl tmrUnload;

    static QString ReorderInternalAccount(const QString &field) { return gpc::ReorderInternalAccount(field); }

    void cmdNacti_Click();
    // Reads the file into the window after the checks; false after a message (the
    // caller clears the window).
    bool ReadGpcFile(const QString &path);
    void SetupColumns();
    void FillGrid();
    // Stores the statement and pairs its lines in one transaction; a failure is told
    // and leaves cPairingReport empty.
    void PairPayments();
    void cmdOK_Click();
    void cmdKonec_Click();
    void chkVnitrniFormat_Click();
    void tmrUnload_Timer();
    void flg_MouseUp(int Button, int Shift, double X, double Y);

    // What the import parsed and checked: what OK stores.
    const gpcStatement::Statement &statement() const { return statement_; }

    void Form_KeyDown(int &KeyCode, int Shift) override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

private:
    void loadStored();
    void clearImport();
    bool takeHead(const gpc::Head &h);
    std::optional<double> rateOn(const QDate &date);
    void appendLine(int row, const gpc::Line &l);
    int say(const QString &text, int style);

    quint8 nFunkce_ = New;
    bool bIsLoaded_ = false;
    bool settingFormat_ = false;
    bool saved_ = false;
    gpcStatement::Statement statement_;
    std::map<QDate, std::optional<double>> rates_;
};
