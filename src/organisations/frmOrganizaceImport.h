#pragma once

// The import window over modOrganImport: the downloaded list 20 records a page
// from the end of the file, a coloured row for every record that already exists,
// and the save of the ticked rows of the shown page. Opened modeless; created with
// new and deleted by its own Unload.

#include "modOrganImport.h"

#include "platform/forms/commoncontrols.h"
#include "platform/forms/forms.h"

#include <array>
#include <memory>
#include <vector>

class frmOrganizaceImport : public platform::forms::Form {
public:
    frmOrganizaceImport();
    ~frmOrganizaceImport() override;

    // One row of the page: its frame (the colour mark), the tick and the twelve fields.
    struct Row {
        Row(Container &form, int index);
        platform::forms::Frame fra;
        platform::forms::CheckBox chk;
        std::array<std::unique_ptr<platform::forms::TextBox>, modOrganImport::FieldCount> txt;
        platform::forms::TextBox &field(modOrganImport::Field f) const { return *txt[f]; }
    };

    static constexpr int kPageRows = 20;

    platform::forms::TimerControl tmr;
    std::vector<std::unique_ptr<platform::forms::Label>> Label1;  // the column captions
    platform::forms::Frame Frame1;                                 // the legend
    platform::forms::Label lblDupIc, lblDupOther;
    platform::forms::CommandButton cmdP, cmdD, cmdUlozit, cmdKonec;

    // The rows of the shown page (row 0 stays, hidden, when nothing is shown).
    int rowCount() const { return shown_; }
    Row &row(int i) const { return *rows_.at(i); }
    // The list read and the position with which the next page begins.
    const modOrganImport::List &list() const { return list_; }
    int position() const { return p_; }

    // The colours of the marks.
    static QColor duplicateIcColor();
    static QColor duplicateOtherColor();

    // ---- handlers, public so that tests drive them as the events do
    void tmr_Timer();
    void cmdP_Click();
    void cmdD_Click();
    void cmdUlozit_Click();
    void cmdKonec_Click() { Unload(); }
    // A change of the DIČ or firm name, or leaving the company ID, of row i.
    void recheckRow(int i);

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

private:
    void showPage();
    Row &addRow(int i);
    void bindRow(Row &r, int i);
    modOrganImport::Record recordOfRow(int i) const;

    std::vector<std::unique_ptr<Row>> rows_;
    int shown_ = 0;
    modOrganImport::List list_;
    int p_ = 0;
    bool filling_ = false;
};
