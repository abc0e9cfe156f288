// The stock postings of a saved price-list invoice: the receipt of its goods, their
// issue, and the decision after a save or at the closing which of them to offer.
// Both post through the stock ledger in one transaction each.

#include "frmFakturyAktVyf.h"

#include "cellNumber.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "rules/modStockLedger.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/db/jetsql.h"

using namespace platform::forms;
using namespace invoiceRecord;
using modStockLedger::PostResult;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }
QString lit(const QString &s) { return modMain::ToSqlLiteral(platform::Variant(s)); }

constexpr int kColCode = 0;
constexpr int kColQuantity = 2;
constexpr int kColUnit = 3;
constexpr int kColPrice = 4;
constexpr int kColLine = 12;

double numberOf(const QString &text) { return cellNumber::Read(text); }

bool hasRow(const QString &sql)
{
    return !modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot)->EOF();
}

// One column of a table for every code of the document's rows, read once: the first
// row of each code (`key`, the table's Ident), compared as the engine compares texts
// (the Czech way, without regard to letter case). A code without a row is missing from
// the map.
class ByCode {
public:
    ByCode(const QString &table, const QString &column, const std::vector<QString> &codes,
           const QString &key = QStringLiteral("Ident"))
    {
        if (codes.empty())
            return;
        QStringList literals;
        for (const QString &c : codes)
            literals << lit(c);
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select ") + key + QStringLiteral(", ") + column +
                                                        QStringLiteral(" from ") + table + QStringLiteral(" where ") + key +
                                                        QStringLiteral(" in (") + literals.join(QLatin1Char(',')) +
                                                        QLatin1Char(')'),
                                                    platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext()) {
            rows_.emplace_back(rs->Fields(0).Value().toString(), rs->Fields(1).Value());
            bySpelling_.emplace(rows_.back().first, rows_.size() - 1);
        }
    }
    // The tables read are keyed by Ident, so a row spelled as the code is the only one of
    // its code; any other spelling is compared.
    const platform::Variant *find(const QString &code) const
    {
        if (const auto hit = bySpelling_.find(code); hit != bySpelling_.end())
            return &rows_[hit->second].second;
        for (const auto &[ident, value] : rows_)
            if (platform::db::compareCzech(ident, code) == 0)
                return &value;
        return nullptr;
    }

private:
    std::vector<std::pair<QString, platform::Variant>> rows_;
    std::map<QString, size_t> bySpelling_;  // the first row of each spelling
};

// Asks again while the file's write lock is held by another station.
PostResult postWithRetry(const std::function<PostResult()> &post, const QString &failed, const QString &title)
{
    for (;;) {
        PostResult r = post();
        if (r.status != PostResult::Locked)
            return r;
        if (platform::messages().msgBox(failed + QStringLiteral("\r\n") + r.error, platform::vbRetryCancel | platform::vbInformation,
                                        title) != platform::vbRetry)
            return r;
    }
}

} // namespace

std::vector<int> frmFakturyAktVyf::goodsRows() const
{
    std::vector<int> rows;
    for (int row = 1; row < flg.Rows(); ++row)
        if (flg.RowHeight(row) > 0 && !flg.TextMatrix(row, kColCode).trimmed().isEmpty())
            rows.push_back(row);
    return rows;
}

bool frmFakturyAktVyf::PostStockReceipt()
{
    const QString title = tx("Příjem/výdej fakturou");
    const QString failed = tx("Chyba při příjmu na sklad. Příjem na sklad nebyl proveden!");
    const auto warn = [&title](const char *text) {
        platform::messages().msgBox(tx(text), platform::vbExclamation | platform::vbOKOnly, title);
        return false;
    };
    const std::vector<int> rows = goodsRows();
    for (int row : rows) {
        if (numberOf(flg.TextMatrix(row, kColQuantity)) != 0)
            continue;
        if (platform::messages().msgBox(
                tx("Jeden nebo více řádků mají nulové množství. Tyto řádky nebudou přijaty na sklad. Pokračovat?"),
                platform::vbYesNo | platform::vbQuestion, title) != platform::vbYes)
            return false;
        break;
    }
    std::vector<modStockLedger::StockLine> lines;
    try {
        std::vector<QString> codes;
        for (int row : rows)
            if (numberOf(flg.TextMatrix(row, kColQuantity)) > 0)
                codes.push_back(flg.TextMatrix(row, kColCode));
        const ByCode purchasePrices(QStringLiteral("M_Cenik"), QStringLiteral("CenaN"), codes);
        for (int row : rows) {
            const double q = numberOf(flg.TextMatrix(row, kColQuantity));
            if (q <= 0)
                continue;
            const QString code = flg.TextMatrix(row, kColCode);
            const platform::Variant *found = purchasePrices.find(code);
            if (!found)
                return warn("Zboží nebylo nalezeno v ceníku. Příjem/výdej nebude proveden.");
            const platform::Variant cenaN = *found;
            const double price = cenaN.isNull() || cenaN.isEmpty() ? 0 : numberOf(cenaN.toString());
            if (price <= 0)
                return warn("Zboží nemá v ceníku navedenu nákupní cenu. Příjem/výdej nebude proveden.");
            modStockLedger::StockLine l;
            l.code = code;
            l.quantity = q;
            l.lotPrice = price;
            // The document row keeps the invoice's own unit price.
            l.linePrice = numberOf(flg.TextMatrix(row, kColPrice));
            l.unit = flg.TextMatrix(row, kColUnit);
            lines.push_back(l);
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(failed + QStringLiteral("\r\n") + e.description(), platform::vbCritical | platform::vbOKOnly,
                                    Caption());
        return false;
    }
    const modStockLedger::StockHead head{platform::appClock().now().date(), txtIcoOdb.Text(), txtFa.Text(), QString()};
    const PostResult r = postWithRetry([&] { return modStockLedger::postReceipt(head, lines); }, failed, Caption());
    if (r.ok())
        return true;
    platform::messages().msgBox(failed + QStringLiteral("\r\n") + r.error, platform::vbCritical | platform::vbOKOnly, Caption());
    return false;
}

bool frmFakturyAktVyf::PostStockIssue()
{
    const QString title = tx("Výdej zboží z faktury");
    const QString failed = tx("Chyba při výdeji ze skladu. Výdej ze skladu nebyl proveden!");
    const auto shortage = [&](int row) {
        platform::messages().msgBox(tx("Požadované množství(") + flg.TextMatrix(row, kColQuantity) +
                                        tx(") není na skladu. Nelze provést výdej.") + QStringLiteral("\r\n") + tx("Kód položky") +
                                        QStringLiteral(" ") + flg.TextMatrix(row, kColCode),
                                    platform::vbExclamation | platform::vbOKOnly, title);
        return false;
    };
    // The goods rows: with a code, and a quantity and price whose product is above 0;
    // each row's quantity, code and line number read from the grid once.
    std::vector<int> rows;
    std::vector<double> quantities;
    for (int row : goodsRows()) {
        const double quantity = numberOf(flg.TextMatrix(row, kColQuantity));
        if (quantity * numberOf(flg.TextMatrix(row, kColPrice)) > 0) {
            rows.push_back(row);
            quantities.push_back(quantity);
        }
    }
    bool backOrders = false;
    try {
        std::vector<QString> codes;
        for (int row : rows)
            codes.push_back(flg.TextMatrix(row, kColCode));
        // The price list's row of each code with its item's stock beside it (none without a
        // row of totals), in one read.
        const ByCode inPriceList(QStringLiteral("M_Cenik left join M_SkladA on M_Cenik.Ident = M_SkladA.Ident"),
                                 QStringLiteral("M_SkladA.ZasobaMJ"), codes, QStringLiteral("M_Cenik.Ident"));
        for (int row : rows) {
            const QString code = flg.TextMatrix(row, kColCode);
            if (!inPriceList.find(code)) {
                platform::messages().msgBox(tx("Položka není v ceníku. Nelze provést výdej.") + QStringLiteral("\r\n") +
                                                tx("Kód položky") + QStringLiteral(" ") + code,
                                            platform::vbExclamation | platform::vbOKOnly, title);
                return false;
            }
        }
        auto param = modMain::gDatabase->OpenRecordset(QStringLiteral("select Dovydani from S_Param"), platform::db::dbOpenSnapshot);
        backOrders = !param->EOF() && param->Fields(0).Value().toBool();
        if (!backOrders) {
            for (size_t i = 0; i < rows.size(); ++i) {
                const double onHand = modStockLedger::stockRounded(inPriceList.find(codes[i])->toDouble());
                if (modStockLedger::stockRounded(quantities[i]) > onHand)
                    return shortage(rows[i]);
            }
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(failed + QStringLiteral("\r\n") + e.description(), platform::vbCritical | platform::vbOKOnly,
                                    Caption());
        return false;
    }
    std::vector<modStockLedger::StockLine> lines;
    for (size_t i = 0; i < rows.size(); ++i) {
        modStockLedger::StockLine l;
        l.code = flg.TextMatrix(rows[i], kColCode);
        l.quantity = quantities[i];
        l.unit = flg.TextMatrix(rows[i], kColUnit);
        lines.push_back(l);
    }
    // The cost of each line goes to its stored invoice line inside the posting.
    const auto costs = [&](const PostResult &posted) {
        for (size_t i = 0; i < posted.lines.size() && i < rows.size(); ++i) {
            if (posted.lines[i].value.toDouble() == 0)
                continue;
            modMain::gDatabase->Execute(QStringLiteral("update F_VyfB set NakupniCena=") +
                                            modMain::ToSqlLiteral(platform::Variant(posted.lines[i].value)) +
                                            QStringLiteral(" where Inter=") + QString::number(nInter) + QStringLiteral(" and Radek=") +
                                            QString::number(int(numberOf(flg.TextMatrix(rows[i], kColLine)))),
                                        platform::db::dbFailOnError);
        }
    };
    const modStockLedger::StockHead head{platform::appClock().now().date(), txtIcoOdb.Text(), txtFa.Text(), QString()};
    const PostResult r = postWithRetry(
        [&] {
            return modStockLedger::postIssue(head, lines,
                                             backOrders ? modStockLedger::Shortage::BackOrder : modStockLedger::Shortage::Refuse,
                                             costs);
        },
        failed, Caption());
    if (r.ok())
        return true;
    // Lines of one item that each fit the stock but together do not.
    if (r.status == PostResult::Refused && r.refusal.line >= 1 && r.refusal.line <= int(rows.size()))
        return shortage(rows[size_t(r.refusal.line - 1)]);
    platform::messages().msgBox(failed + QStringLiteral("\r\n") + r.error, platform::vbCritical | platform::vbOKOnly, Caption());
    return false;
}

bool frmFakturyAktVyf::PostToStock()
{
    if (Funkce() == Mode::TemplateUpdate || Funkce() == Mode::TemplateView || bUnloadByTimer)
        return true;
    const QString number = txtFa.Text();
    if (number.trimmed().isEmpty())
        return true;
    if (txtTypFa.Text() != tx(kTypeFromPriceList) || Funkce() == Mode::View || !bSaved || !StockKeepingOn())
        return true;
    const bool receipt = modMain::gStockReceiptOnInvoice;
    const bool issue = modMain::gStockIssueOnInvoice;
    if (!receipt && !issue)
        return true;
    const QString title = tx("Aktualizace skladu údaji faktury");
    const auto ask = [&title](const char *text) {
        return platform::messages().msgBox(tx(text), platform::vbYesNo | platform::vbQuestion, title) == platform::vbYes;
    };
    try {
        if (!hasRow(QStringLiteral("select * from m_cenik where ident in (select ident from f_vyfb where inter=") +
                    QString::number(nInter) + QStringLiteral(")")))
            return true;
        const QString posted = QStringLiteral("select faktura from m_pohyba where ");
        if (receipt && issue) {
            // Both kinds: asked together when the invoice has no stock document yet; else
            // each kind that is still missing on its own.
            if (!hasRow(posted + QStringLiteral("faktura=") + lit(number))) {
                if (!ask("Přijmout a vydat fakturované zboží ze skladu?"))
                    return true;
                return PostStockReceipt() && PostStockIssue();
            }
        }
        bool result = true;
        if (receipt && !hasRow(posted + QStringLiteral("PV='P' and faktura=") + lit(number)) &&
            ask("Přijmout fakturované zboží na sklad?"))
            result = PostStockReceipt();
        if (issue && !hasRow(posted + QStringLiteral("PV='V' and faktura=") + lit(number)) && ask("Vydat fakturované zboží ze skladu?"))
            return PostStockIssue();
        return result;
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation | platform::vbOKOnly, Caption());
        return false;
    }
}
