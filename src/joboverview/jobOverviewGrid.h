#pragma once

// The job overview's grid without its window: the 41 columns (captions, tips, sources,
// kinds, widths), the cells, text colour and italics of a row of Prehled, the merged
// columns, the sums per currency over the shown rows, and the overview's statement.

#include "joboverview/jobOverviewBuild.h"

#include "platform/core/currency.h"
#include "platform/core/variant.h"
#include "platform/db/dao.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <memory>
#include <vector>


namespace joboverview {

// 37 shown columns, then the hidden internal numbers of the job, order, received and
// issued invoice (the grid's columns Cols - 4 to Cols - 1).
inline constexpr int kGridColumns = 41;
inline constexpr int kShownColumns = 37;
inline constexpr int kJobKeyColumn = 37;
// The last column coloured by the chain of the row's documents.
inline constexpr int kLastColouredColumn = 34;

// Caption and tip of a column (0 to 36), the domestic currency put in where they name it.
QString ColumnCaption(int column, const QString &homeCurrency);
QString ColumnTip(int column, const QString &homeCurrency);
// The Prehled column or expression behind a grid column, its kind ("N", "D" or "" a text),
// and what the multi-column sort offers for it; empty beyond column 36.
QString ColumnSource(int column);
QString ColumnKind(int column);
QString ColumnSortExpression(int column);
// The default width in twips of the overview type (0 overall, else the check overview);
// 0 beyond column 36.
int ColumnWidth(int column, quint8 type);
// flexAlignLeftCenter or flexAlignRightCenter; -1 beyond column 36.
int ColumnAlignment(int column);
// The columns whose equal neighbouring cells are drawn as one.
const std::vector<int> &MergedColumns();
// The long-text columns the text search looks in.
bool IsSearchTextColumn(int column);

// The sums grid: captions, alignments and widths of its seven columns.
const QStringList &SumsCaptions();
int SumsWidth(int column);
int SumsAlignment(int column);

// ---- a row of Prehled ------------------------------------------------------------------

// The fields of Prehled that the grid and the sums use, read into a row in this order.
namespace field {
enum : int {
    Zakazka, Objednavka, Dof, Vyf, DofVS, Odberatel, Dodavatel, Nakladka,
    Prijeti, Vykladka, Termin, Pozn, PoznZ, ZakKc, ObjKc, RozdilKc,
    ZakCizi, ZakMena, ObjCizi, ObjMena, RozdilCizi, VyfKc, DofKc, FRozdilKc,
    VyfCizi, VyfMena, DofCizi, DofMena, FRozdilCizi, ObjZak, DofZaplacena, VyfZaplacena,
    PruvodniText, ZakInter, ObjInter, DofInter, VyfInter, DofDruh, VyfDruh,
    Count
};
} // namespace field
using GridRow = std::array<platform::Variant, field::Count>;

// The 41 cell texts of the row in the overview type (the check type leaves empty the
// columns it hides). paidYes and paidNo are the translated "A" and "N".
QStringList Cells(const GridRow &row, quint8 type, const QString &paidYes, const QString &paidNo);
// The text colour of columns 0 to 34 by how far the row's chain of documents reaches;
// invalid when no rule holds.
QColor TextColour(const GridRow &row);
// Advance, storno, proforma and payment tax documents show their numbers in italics.
bool ItalicKind(const platform::Variant &druh);

// Reads the current row of a recordset over Prehled, its fields found once: every field
// of a GridRow, or only those listed (the others left as they are).
class GridRowReader {
public:
    explicit GridRowReader(platform::db::Recordset &rs);
    GridRowReader(platform::db::Recordset &rs, std::vector<int> fields);
    void read(GridRow &row) const;

private:
    platform::db::Recordset &rs_;
    std::vector<int> fields_, ordinals_;
    mutable std::vector<platform::Variant> values_;
};

// The cells of the recordset's current row as Cells gives them; `row` (where given)
// keeps the values read last.
std::function<QStringList()> CellsOf(platform::db::Recordset &rs, quint8 type, const QString &paidYes,
                                     const QString &paidNo, std::shared_ptr<GridRow> row = {});
// The text of the job's key cell (kJobKeyColumn) of the recordset's current row, read
// without its other cells.
std::function<QString()> JobKeyOf(platform::db::Recordset &rs);

// What the sums take of a shown row.
struct SumRow {
    qint32 zakInter = 0, objInter = 0, dofInter = 0, vyfInter = 0;
    QString zakMena, objMena, dofMena, vyfMena;
    platform::Currency zakKc, zakCizi, objKc, objCizi, dofKc, dofCizi, vyfKc, vyfCizi;
};
SumRow SumRowOf(const GridRow &row);

// What the text colour and the italics take of a row.
struct RowMarks {
    QColor fore;
    bool dofItalic = false, vyfItalic = false;
};
RowMarks MarksOf(const GridRow &row);
inline bool AnyMark(const RowMarks &m) { return m.fore.isValid() || m.dofItalic || m.vyfItalic; }

// ---- the sums --------------------------------------------------------------------------

// The jobs' issued totals by currency as the sums look them up, a job at a time: made
// once from the build's totals, a job's found by its number (jobs are numbered from 1 up,
// close together), its codes among the few the totals name.
class IssuedTotals {
public:
    IssuedTotals() = default;
    explicit IssuedTotals(const IssuedByCurrency &issued);
    // The job's total in the codes the engine takes for `code`.
    platform::Currency in(qint32 job, const QString &code) const;

private:
    struct Entry {
        quint32 code;  // in codes_
        platform::Currency total;
    };
    std::vector<QString> codes_;
    // In the map's order, a job's one after another.
    std::vector<Entry> entries_;
    // The entries of a job j from 0 up: from starts_[j] to starts_[j + 1]; of any other
    // job (a number far beyond them all, or below 0), in others_: the first and how many.
    std::vector<quint32> starts_;
    QHash<qint32, std::pair<quint32, quint32>> others_;
};

// The documents of the build's rows as the sums and the marks take them, kept from the
// build, so that a whole list's sums read no more of a shown row than its links: a job's,
// an order's, a received and an issued invoice's code, amounts and marks, by its number
// (a job's several issued invoices by the job), as the build wrote them into its rows.
class BuiltDocuments {
public:
    enum Kind { Job, Order, Received, Issued, SeveralIssued };
    struct Document {
        quint32 code = 0;  // codeOf
        quint8 marks = 0;  // a received invoice's italics; an issued one's italics and payment
        platform::Currency kc, cizi;
    };
    // Takes the documents of a job's rows as the build writes them.
    void add(std::span<const OverviewRow> rows);
    void clear();
    // The document of the kind by its number (a job's for SeveralIssued); none where the
    // build wrote no row of it.
    const Document *find(Kind kind, qint64 key) const;
    const QString &codeOf(const Document &d) const { return codes_[d.code]; }

private:
    struct Documents {
        // Where a number's document lies in `documents`, plus 1 (0: none): numbers close
        // together, from 0 up, by the number; any other in `others`.
        std::vector<quint32> dense;
        QHash<qint64, quint32> others;
        std::vector<Document> documents;
    };
    Documents &put(Kind kind, qint64 key, const Document &d);
    quint32 code(const QString &text);
    std::vector<QString> codes_;
    QHash<QString, quint32> codeIndex_;
    std::array<Documents, 5> kinds_;
};

// The lines of the sums grid: the domestic line "[code]" over every shown document, then
// a line per other currency of the shown jobs in the collation's order. A job, an order and a
// received invoice count once however many rows show them; issued invoices once per
// invoice, and a job's several ones once per job. A line's issued total is that currency's
// part of the jobs' issued invoices (issued), 0 where there is none.
std::vector<QStringList> FillSums(const std::vector<SumRow> &rows, const IssuedByCurrency &issued,
                                  const QString &homeCurrency);
// The same added row by row in the list's order (SumsAndMarks adds a whole list so): lines() gives
// what FillSums gives for the rows added so far.
class RowSums {
public:
    RowSums();
    ~RowSums();
    RowSums(RowSums &&) noexcept;
    RowSums &operator=(RowSums &&) noexcept;
    void add(const SumRow &row, const IssuedTotals &issued);
    void add(const SumRow &row, const IssuedByCurrency &issued);
    std::vector<QStringList> lines(const QString &homeCurrency) const;

private:
    friend std::vector<QStringList> SumsAndMarks(platform::db::Recordset &, long, long, const IssuedTotals &,
                                                 const BuiltDocuments &, const QString &,
                                                 const std::function<void(long, const RowMarks &)> &);
    // The rule of add over a row that reads a document's code, amounts and marks only when
    // that document is not counted yet; the marks of the row's received and issued invoice.
    template <class Row> quint8 addRow(Row &row, const IssuedTotals &issued);
    struct Totals;
    std::unique_ptr<Totals> jobs_, orders_, received_, issued_;
    bool anyIssued_ = false;
    qint32 issuedJob_ = 0;
    QString issuedCode_;
    platform::Currency issuedCizi_;
};

// The sums and the marks of a list from its values: `count` rows of the recordset from
// the position `first` on, in order; marked(i, marks) for the i-th of them (from 0)
// wherever it has a mark. A row's documents are taken from `documents` where the build
// kept them, else read from the row. Returns the lines of the sums grid.
std::vector<QStringList> SumsAndMarks(platform::db::Recordset &rows, long first, long count,
                                      const IssuedTotals &issued, const BuiltDocuments &documents,
                                      const QString &homeCurrency,
                                      const std::function<void(long, const RowMarks &)> &marked);

// ---- the statement -----------------------------------------------------------------------

// The order and select parts of the overview's statement.
struct Query {
    QString cSelectPart, cFromPart, cOrderBy;
    int nSortColumn = 0;
    bool bSortAscending = true;
};
// Fills in the defaults (the orders of columns 0 to 2 ascending) and composes the
// statement with the column filter and the text search.
QString ComposeSelect(Query &q, const QString &filter, const QString &search);

// ---- the text search ---------------------------------------------------------------------

// The long text behind a column (0 loading, 1 unloading, 2 accompanying text, 3 issued
// invoice's note, 4 job's note); -1 for a column without one.
int SearchTextIndex(int column);
// The statement on the main file listing the jobs whose text holds the typed one.
QString TextSearchSql(int index, const QString &text);
// The grid's condition for the jobs found, and its wording for the caption.
QString TextSearchCondition(const QStringList &jobs);
QString TextSearchWording(int index, const QString &text);

} // namespace joboverview
