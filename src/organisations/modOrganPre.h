#pragma once

// The organisation overview without its window: the columns of the grid, the list
// statement of a selection, the row texts, and the numbers that new documents take
// over from a row. The window (frmOrganizacePre) only holds and shows them.

#include "common/numberTexts.h"
#include "platform/core/variant.h"
#include "platform/db/dao.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform::db {
class Recordset;
}

namespace modOrganPre {

inline constexpr int kColumns = 22;
inline constexpr int kKeyColumn = 20;
inline constexpr int kNameColumn = 4;

struct ColumnSpec {
    QString caption;   // Czech base text; empty for the hidden columns
    QString srcPol;    // sort-dialog name; empty: no filter, no sort
    QString orderName; // lower-case column for ORDER BY and filters
    QString kind;      // filter kind of modFilter: "" text, "N" number, "L" yes/no
    int width = 0;     // default width in twips
    bool rightAligned = false;
};

// True in the Slovak user interface ("#aktualnijazyk" translates to "sk").
bool SlovakLayout();

// The 22 columns of the layout.
const std::vector<ColumnSpec> &Columns(bool slovak);
// Header tooltips: the captions, with the three longer texts (translated).
QStringList HeaderTips(bool slovak);

// The selection of the list.
struct Selection {
    QString cSelect, cFrom, cWhere, cSearch, cOrderBy;
    int nSortCol = kNameColumn;
    bool bSortAscending = true;
    QString cWhereLabel, cSearchLabel;
};

// The list statement; fills the defaults of an empty order. caption receives the
// text for lblVyber.
QString BuildSelect(Selection &s, QString *caption = nullptr);
// A statement answering whether the list with this column condition (in place of the
// selection's own) has a row: its first row in no order.
QString ProbeSql(const Selection &s, const QString &condition);

// The statement as the grid opens it: the default "Select * " narrowed to the
// columns that the grid shows, which halves the reading of a long list.
QString GridStatement(const QString &listSql);

// The name search: the test statement and the condition in force.
QString SearchTestSql(const QString &text);
QString SearchCondition(const QString &text);
QString SearchLabel(const QString &text);

// Reads the rows of a recordset from its current position to its end as the 22
// tab-separated cell texts of the grid.
class RowReader {
public:
    RowReader(platform::db::Recordset &rs, bool slovak);
    // The 22 cells of the current record.
    QStringList cells();
    // One of them alone, reading only the fields its column shows.
    QString cell(int column);
    // The key cell alone (the company ID as stored).
    QString key();
    // The row text of the current record: the cells joined by tabs.
    QString row() { return cells().join(QLatin1Char('\t')); }

private:
    QString number(const platform::Variant &v);

    bool slovak_;
    std::vector<platform::db::Field> fields_;
    // The fixed texts and the few distinct numbers of a list, made once per fill
    // rather than in every row.
    QString yes_, no_, withoutIc_, druhO_, druhD_, druhOD_;
    NumberTexts numbers_;
};

// "O", "D" or "O/D" (translated).
QString DruhText(const QString &druh);

// A number cell of the grid (decimal comma) as a whole number, a half to even:
// "14,5" gives 14, "3,5" gives 4. For the due days.
long WholeNumber(const QString &cell);
// The discount of a cell as the new document takes it, decimals kept ("2,5" stays
// "2,5"); empty when it is not above 0.
QString DiscountText(const QString &cell);
// The account of the new invoice: prefix-account/bank; empty when all three are.
QString AccountText(const QString &prefix, const QString &account, const QString &bank);
// The column sum of the overviews (overviewgrid::ColumnSum).
QString ColumnSum(const QStringList &cells);

} // namespace modOrganPre

namespace modOrganPre {

// ---- new documents -------------------------------------------------------------------

enum class NewDocumentKind { IssuedInvoice, ReceivedInvoice, Order, Job };

// A new document editor as the main window's command leaves it: shown, active, its
// partner controls written by name, each write running the editor's own handlers.
class PartnerEditor {
public:
    virtual ~PartnerEditor() = default;
    // "frmFakturyAktVyf" or "frmObjednavkyAkt".
    virtual QString editorName() const = 0;
    virtual void setControlText(const QString &control, const QString &text) = 0;
    virtual void setControlValue(const QString &control, int value) = 0;
    virtual void setListIndex(const QString &control, int index) = 0;
    virtual void txtPDSplatnosti_LostFocus() = 0;
};

// The main window's command for a new document of the kind in the series of that
// index (Funkce 0, Smer "V"/"P" or Strana 1/0, Rada = the series caption); answers
// the editor it showed, or nullptr. Set by the editors' part of the program; while
// it is empty the new-document items of the overview stay disabled.
inline std::function<PartnerEditor *(NewDocumentKind, int seriesIndex)> gOpenNewDocument;

// Copies the organisation of a grid row (its 22 cells) into the editor's partner block.
void FillEditorPartner(PartnerEditor &editor, const QStringList &cells, bool slovak);

} // namespace modOrganPre
