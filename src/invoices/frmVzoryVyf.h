#pragma once

// The list of the invoice templates of F_VyfAVzor, issued and received together: a
// template opens in the invoice editor for update (under the lock "AVz") or to view,
// is deleted with its lines, and the list is sorted by a header, narrowed by one
// condition on a column and printed. One window per run; closing it discards it.

#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace platform::db {
class Recordset;
}

namespace templateList {
inline constexpr int kColumns = 20;
inline constexpr int kInterColumn = 19;
// Header, width and F_VyfAVzor column (its SrcPol name) of a grid column.
struct ColumnSpec {
    QString caption;
    int width;
    QString field;
};
const std::vector<ColumnSpec> &Columns();
// The list statement: the condition and the order kept apart, so that no value of a
// condition can ever reach the order. An empty order lists by Smer, Vzor.
QString Statement(const QString &condition, const QString &orderField, bool descending);
} // namespace templateList

class frmVzoryVyf : public platform::forms::Form,
                    public platform::forms::OverviewWindow,
                    public platform::forms::RecordCommands,
                    public platform::forms::LoadedWindow {
public:
    frmVzoryVyf();
    ~frmVzoryVyf() override;

    // The one window of the run: the open one brought to the front, or a new one.
    static void ShowFromMenu();
    static frmVzoryVyf *existing();

    bool IsLoaded() const override { return bIsLoaded_; }
    QString SrcPol(int column) override { return aSortKeys_.value(column); }
    QString NactiSelect() override { return statement(); }
    void ZrusVyber() override;
    void cmdRef_Click() override;
    void cmdTiskP_Click() override;
    void cmdAkt_Click() override;
    void cmdPro_Click() override;
    void cmdDel_Click() override;
    platform::forms::FlexGrid *flg() override { return &flgGrid; }
    platform::forms::Label *lblVyber() override { return &lblVyberLabel; }

    // How the window opens the invoice editor on a template (internal number, mode 4
    // or 5, direction, name); tests replace it.
    static std::function<void(qint32 inter, quint8 mode, const QString &smer, const QString &name)> openEditor;

    std::unique_ptr<platform::db::Recordset> oList;
    platform::forms::FlexGrid flgGrid;
    platform::forms::Label lblVyberLabel;
    platform::forms::Frame fraLBtn;
    platform::forms::CommandButton cmdAkt, cmdPro, cmdDel;
    platform::forms::Frame fraRBtn;
    platform::forms::CommandButton cmdTiskP, cmdEnd;

    // ---- handlers, public so that tests drive them as the events do
    void flg_DblClick() { cmdAkt_Click(); }
    void flg_KeyPress(int &KeyAscii);
    void flg_MouseDown(int Button, int Shift, double X, double Y);
    void flg_MouseUp(int Button, int Shift, double X, double Y);
    void sortByColumn(int column);
    void headerMenu(int column);

    int nSortColumn() const { return nSortColumn_; }
    bool bSortAscending() const { return bSortAscending_; }
    const QString &condition() const { return condition_; }
    const QString &typedText() const { return typed_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

private:
    QString statement() const;
    // Opens the statement; false (with the engine's text) when refused, and the list stays.
    bool open(const QString &sql);
    void FillGrid(bool bringIntoView);
    bool hasRow(bool tell);
    qint32 currentInter() const;
    // The current row's template as F_VyfAVzor holds it now; false (told) when there is none.
    bool currentTemplate(qint32 &inter, QString &smer);

    bool bIsLoaded_ = false;
    int nSortColumn_ = 0;
    bool bSortAscending_ = false;
    // The condition in force and the order of the next re-run ("" = Smer, Vzor).
    QString condition_;
    QString orderField_;
    bool orderDescending_ = false;
    QStringList aSortKeys_;
    QString typed_;
};
