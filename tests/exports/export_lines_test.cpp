// The lines of an export's invoices, read by one statement for all of them: each
// invoice gets exactly its own lines in the order of Radek, whatever order the
// invoices come in and whichever rows the invoices' statement leaves out.

#include "export_fixture.h"

#include "exports/exportCommon.h"

using namespace exporttest;
using platform::Variant;

namespace {

class ExportLines : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        // Numbers against the order of Inter, so the heads come 3, 2, 1.
        invoice(1, "V030", 5);
        invoice(2, "V020", 5);
        invoice(3, "V010", 5);
        invoice(4, "V040", 6);  // another month, its lines never asked for
        // Lines written out of order; invoice 2 has none.
        line(3, 2, "c2");
        line(1, 3, "a3");
        line(4, 1, "d1");
        line(3, 1, "c1");
        line(1, 1, "a1");
        line(1, 2, "a2");
    }
    void invoice(int inter, const char *number, int month)
    {
        insert(QStringLiteral("F_VyfA"), {{"Inter", Variant(inter)}, {"Rok", Variant(2026)}, {"Faktura", s(number)},
                                          {"Smer", s("V")}, {"DruhFa", s("F")}, {"DVystav", d(2026, month, 10)}});
    }
    void line(int inter, int radek, const char *text)
    {
        insert(QStringLiteral("F_VyfB"), {{"Inter", Variant(inter)}, {"Radek", Variant(radek)}, {"Pozn", s(text)}});
    }
    // Each invoice of the statement in its order: its number and its lines' texts.
    QStringList readAll(const QString &sql, const QString &select)
    {
        exportCommon::LineReader reader(sql, select);
        auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        QStringList out;
        for (; !rs->EOF(); rs->MoveNext()) {
            QString row = rs->Fields(QStringLiteral("Faktura")).Value().toString() + QLatin1Char(':');
            for (const exportCommon::Line &l : reader.read(qint32(rs->Fields(QStringLiteral("Inter")).Value().toInt64())))
                row += QLatin1Char(' ') + l.Pozn.toString();
            out << row;
        }
        // Asked again and for an invoice it never read, it answers as before and with none.
        EXPECT_EQ(reader.read(1).size(), size_t(3));
        EXPECT_TRUE(reader.read(4).empty());
        EXPECT_TRUE(reader.read(99).empty());
        return out;
    }
};

TEST_F(ExportLines, EachInvoiceGetsItsOwnLinesInOrderForAPeriodAndForAnOverviewsSelection)
{
    const QStringList expected = {QStringLiteral("V010: c1 c2"), QStringLiteral("V020:"), QStringLiteral("V030: a1 a2 a3")};
    const QString period = exportCommon::invoiceStatement(QString(), QStringLiteral("V"), QDate(2026, 5, 1),
                                                          QDate(2026, 5, 31), {QStringLiteral("F")});
    EXPECT_EQ(readAll(period, QString()), expected);
    // The overview's statement with a join, a condition and an order of its own.
    const QString select = QStringLiteral("Select a.*, c.inter as Kopie From f_vyfa a Left Outer Join f_vyfkopie c on "
                                          "a.inter=c.inter where a.DVystav<#6/1/2026# order by a.Faktura");
    EXPECT_EQ(readAll(exportCommon::invoiceStatement(select, QString(), {}, {}, {}), select), expected);
}

} // namespace
