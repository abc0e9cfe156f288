#pragma once

// The list of one kind of document templates (the invoice templates, the order and
// job templates): a template opens in its editor for update (under the record lock of
// its kind) or to view, is deleted with its lines, and the list is sorted by a header,
// narrowed by one condition on a column, searched by typing and printed. Each kind
// gives a description: its tables, columns, default order, lock and report.

#include "platform/core/variant.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace platform::db {
class Recordset;
}

namespace templateList {

// Header, width, table column (its SrcPol name) and kind of a grid column: "" text,
// "D" a date shown as dd.mm.yyyy and sorted as one, "S" the side, shown through the
// description's sideText and sorted by its stored number.
struct ColumnSpec {
    QString caption;
    int width;
    QString field;
    QString kind;
};

struct Description {
    QString formName;
    QString caption;
    QString headTable;
    QString lineTable;
    // The order of the list as it opens ("Smer, Vzor").
    QString defaultOrder;
    QString lockCode;
    // The column the editor is told the side with.
    QString sideField;
    // The last column holds the key (Inter) and has no header.
    std::vector<ColumnSpec> columns;
    quint8 reportType = 1;
    std::function<QString(const platform::Variant &)> sideText;

    int keyColumn() const { return int(columns.size()) - 1; }
    // The list statement: the condition and the order kept apart, so that no value of a
    // condition can ever reach the order. An empty order lists in the default order.
    QString statement(const QString &condition, const QString &orderField, bool descending) const;
};

} // namespace templateList

class TemplateListWindow : public platform::forms::Form,
                           public platform::forms::OverviewWindow,
                           public platform::forms::RecordCommands,
                           public platform::forms::LoadedWindow {
public:
    explicit TemplateListWindow(const templateList::Description &description);
    ~TemplateListWindow() override;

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
    // Opens the kind's editor on the template in mode 4 (update) or 5 (view), with its
    // stored side and name.
    virtual void openTemplate(qint32 inter, quint8 mode, const platform::Variant &side, const QString &name) = 0;

    // The one window of a kind per run: the open one brought to the front, or a new one.
    template <class W> static void showOne(QPointer<W> &instance)
    {
        if (!instance || instance->isUnloaded()) {
            instance = new W;
            instance->Load();
            instance->setWindowState(platform::forms::vbMaximized);
        }
        instance->Show();
    }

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
    // The current row's template as the table holds it now; false (told) when there is none.
    bool currentTemplate(qint32 &inter, platform::Variant &side);
    QString lowerField(int column) const;

    const templateList::Description &d_;
    bool bIsLoaded_ = false;
    int nSortColumn_ = 0;
    bool bSortAscending_ = false;
    // The condition in force and the order of the next re-run ("" = the default order).
    QString condition_;
    QString orderField_;
    bool orderDescending_ = false;
    QStringList aSortKeys_;
    QString typed_;
    // The stored side of each listed template, by key, for the side column's sort.
    QHash<qint32, double> sideNumbers_;
};
