#pragma once

// The list reports and analyses of the print window (document kind 8): the table of
// report printers by report type, the row sources they read, and the pieces that
// every report page shares.

#include "platform/core/currency.h"
#include "platform/core/variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class frmTisk;
class QDate;

namespace platform::db {
class Database;
class Recordset;
}

namespace reports {

// Rows read forward: a recordset, or rows read already (a group of a larger read).
// Fields are named once, then read by their index.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual bool atEnd() const = 0;
    virtual void MoveNext() = 0;
    // The current row is the last one.
    virtual bool isLast() const = 0;
    // The index of a field, or a 3265 error for a name the rows do not have.
    virtual int field(const QString &name) = 0;
    virtual platform::Variant value(int field) = 0;
};

class RecordsetRows : public RowSource {
public:
    explicit RecordsetRows(platform::db::Recordset &rs) : rs_(rs) {}
    bool atEnd() const override;
    void MoveNext() override;
    bool isLast() const override;
    int field(const QString &name) override;
    platform::Variant value(int field) override;

private:
    platform::db::Recordset &rs_;
};

// Rows kept in memory, all of one shape; a source reads the range [begin, end).
struct RowTable {
    QStringList names;
    std::vector<std::vector<platform::Variant>> rows;
    // Reads every remaining row of the recordset with all its fields.
    static RowTable read(platform::db::Recordset &rs);
};

class TableRows : public RowSource {
public:
    TableRows(const RowTable &table, size_t begin, size_t end) : t_(table), at_(begin), end_(end) {}
    explicit TableRows(const RowTable &table) : TableRows(table, 0, table.rows.size()) {}
    bool atEnd() const override { return at_ >= end_; }
    void MoveNext() override { ++at_; }
    bool isLast() const override { return at_ + 1 == end_; }
    int field(const QString &name) override;
    platform::Variant value(int field) override { return t_.rows[at_][size_t(field)]; }

private:
    const RowTable &t_;
    size_t at_, end_;
};

// A report printer draws the report of its type on the print window's device from the
// top of the current page and makes its own page breaks. It takes the caller's
// selection when it reads one (null when none was given: the printer fails) and
// returns true when it found nothing to print (it has said so).
struct ReportPrinter {
    bool takesSelection = false;
    std::function<bool(frmTisk &, platform::db::Recordset *)> print;
};

void setReportPrinter(quint8 type, ReportPrinter printer);
bool hasReportPrinter(quint8 type);
const ReportPrinter *reportPrinter(quint8 type);

// Makes the print window render its reports, with the printers of every type built.
void InstallReportRenderer();

// The name of a document's file after what it holds: its title, then its marks (a
// number, a day as yyyy-MM-dd, an account) in turn, the empty ones left out, so that
// one document's PDF never meets another's.
QString documentFileName(const QString &title, std::initializer_list<platform::Variant> marks);
// The name of a report's file: its title (the stocktaking's own when it has none) and
// the day it was made.
QString reportFileName(quint8 type, const QString &title, const QDate &day);

// The selection the dispatcher opens for the type: the statement of the invoicing
// statement (18) around the caller's keys, otherwise the caller's statement; empty
// when there is none.
QString selectionSql(quint8 type, const QString &cSql);

// ---- receivables and payables ----

struct OpenRow {
    platform::Variant ico, nazev;
    platform::Currency receivable, payable;
};
struct OpenCurrency {
    platform::Variant mena;
    platform::Currency receivables, payables;
    std::vector<OpenRow> rows;
};
// Rebuilds F_PohlZav from the open amounts of the invoices (through the user's working
// table) in one write transaction, so two stations' runs never mix their rows and a
// failure leaves the last result; returns what it then holds by currency.
std::vector<OpenCurrency> RebuildOpenAmounts(platform::db::Database &db, const QString &tempSuffix);

// ---- one stock document (13, 16) ----

// The receipt or issue whose Inter is frmTisk.cParam1, with its lines; the head read
// from the archive's table for report type 16.
void RenderStockDocument(frmTisk &f);
// The foot of the page; with bNextPage the next page with its title line and columns.
void FinishStockDocumentPage(frmTisk &f, platform::db::Recordset &head, bool bNextPage);

// ---- the analyses of a period ----

// The condition that the column's day lies within the period, both days included; the
// bounds are dates or "d.m.yyyy" texts and enter the SQL as "yyyymmdd" literals.
QString periodCondition(const QString &column, const platform::Variant &from, const platform::Variant &to);

// The turnover of frmTisk.cParam4's documents ("V", "P", "O", "Z") by currency and
// organisation, with each one's documents when cParam3 is set; true when there was
// nothing to print (it has said so).
bool RenderTurnoverReport(frmTisk &f);
// The foot of the page; with bContinue the next page with the report's head.
void TurnoverPageBreak(frmTisk &f, bool bContinue);

// The selection of a sales-analysis mode ("VOdZb", ...); empty for an unknown mode.
QString salesAnalysisSql(const QString &mode, const platform::Variant &from, const platform::Variant &to);
// The sales analysis of the mode frmTisk.cParam4; 1 when there was nothing to print.
quint8 RenderSalesAnalysis(frmTisk &f);
// The foot of the page; with bNewPage the next page with its head, whose purchase and
// profit columns are captioned with the (untranslated) captionText.
void EndSalesAnalysisPage(frmTisk &f, const QString &captionText, bool bNewPage);

// The reverse-charge invoices of the period in the direction frmTisk.cParam3; 1 when
// there was nothing to print.
quint8 RenderReverseChargeReport(frmTisk &f);
// The foot of the page; with bNextPage the next page with its title and, when a group's
// rows go on there, that group's captions (without the extent for code 4).
void FinishReverseChargePage(frmTisk &f, bool bNextPage, std::optional<bool> continuingCodeFour = std::nullopt);

// ---- the stocktaking (14) ----

// Every stock item (frmTisk.cParam2 0) or only the counted ones (1), with the summary.
void RenderStocktakingReport(frmTisk &f);
void FinishStocktakingPage(frmTisk &f, bool bNextPage);

// ---- shared by the report pages ----

QString tr(const char *czech);
// The company ID as the reports print it: "Bez IČ" (translated or not) for the key
// of an organisation without one, else its first 100 characters.
QString companyId(const platform::Variant &ico, bool translate = true);
QString amount(const platform::Variant &value, const QString &pattern = QStringLiteral("#0.00"));
QString amount(platform::Currency value);
// A date in the pattern ("dd.MM.yy"), empty for a Null or no date.
QString dateText(const platform::Variant &value, const QString &pattern);
// Two texts are one group key as the data file compares them; Null is a key of its own.
bool sameKey(const platform::Variant &a, const platform::Variant &b);
// The foot of the last printed line, where a rule under it goes: the device's current
// y on the printer and the preview; on the PDF, which stays at a text's top, its top
// plus the text height, so the rule never strikes through the line.
float lineFoot(frmTisk &f);
// The next line below a rule at ruleY: on the PDF, whose lines are only as high as the
// font, the line moves down so that the rule does not strike through it.
void underRule(frmTisk &f, float ruleY);
// The foot of a report page: the rules, the page number, the maker and the web address.
void printPageFoot(frmTisk &f);
// The title of a report page, 12 pt, centred at the top.
void printPageTitle(frmTisk &f, float x = 100);
// Three amounts right-aligned at 145, 170 and 195 mm on the current line.
void printAmounts(frmTisk &f, platform::Currency a, platform::Currency b, platform::Currency c, bool bold);
// "MĚNA: " and the currency, bold and underlined, 4 mm below.
void printCurrencyHeading(frmTisk &f, const platform::Variant &mena);
// The rule at the current y, "Celkem v " and the currency at x with the three sums,
// bold, 5 mm below, and a blank line.
void printCurrencyTotals(frmTisk &f, float x, const platform::Variant &mena, platform::Currency a,
                         platform::Currency b, platform::Currency c);

} // namespace reports
