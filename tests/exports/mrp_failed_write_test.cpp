// The MRP exports write their files invoice by invoice in blocks: a write that fails
// part-way (the files may grow no further, as on a full disk) leaves every file ending
// with the whole records of the invoices written before it, and the error is told.

#include "disk_room.h"
#include "export_fixture.h"

#include "exports/mrpDosExport.h"
#include "exports/mrpWinExport.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

using namespace exporttest;
using platform::Variant;

namespace {

// Where a file's invoices end: after each record, and in a file of the invoices' lines
// (`number` gives a line's invoice number) only after an invoice's last line.
std::set<qsizetype> invoiceEnds(const QByteArray &file, const std::function<QByteArray(const QByteArray &)> &number)
{
    std::set<qsizetype> ends{0};
    QByteArray last;
    for (qsizetype from = 0, at = file.indexOf("\r\n"); at >= 0; from = at + 2, at = file.indexOf("\r\n", from)) {
        const QByteArray record = file.mid(from, at - from);
        if (number && from > 0 && number(record) == last)
            ends.erase(from);  // the invoice goes on
        if (number)
            last = number(record);
        ends.insert(at + 2);
    }
    return ends;
}

class MrpFailedWrite : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        insert(QStringLiteral("F_Organ"), {{"ICO", s("12345678")}, {"Nazev", s("Odběratel")}, {"Mesto", s("Brno")}});
        // Invoices of three lines each, enough for the files to be written more than once.
        modMain::gWorkspace->BeginTrans();
        for (int inter = 1; inter <= 600; ++inter) {
            insert(QStringLiteral("F_VyfA"),
                   {{"Inter", Variant(inter)}, {"Rok", Variant(2026)}, {"Faktura", Variant(QStringLiteral("V%1").arg(inter))},
                    {"Smer", s("V")}, {"DruhFa", s("F")}, {"TypFa", s("Z")}, {"ICO", s("12345678")},
                    {"Nazev", s("Odběratel")}, {"Mesto", s("Brno")}, {"DVystav", d(2026, 11, 20)}, {"Mena", s("Kč")},
                    {"Kurz", Variant(1)}, {"Kc", money(363)}, {"KcDan", money(63)}, {"Zaplaceno", money(0)}});
            for (int radek = 1; radek <= 3; ++radek)
                insert(QStringLiteral("F_VyfB"),
                       {{"Inter", Variant(inter)}, {"Radek", Variant(radek)}, {"Pozn", s("Zboží")}, {"MJ", s("ks")},
                        {"KcMJ", Variant(100)}, {"Mnozstvi", Variant(1)}, {"ProcDane", Variant(21)},
                        {"Kc", money(100)}, {"KcDan", money(21)}});
        }
        modMain::gWorkspace->CommitTrans();
    }
};

TEST_F(MrpFailedWrite, EveryFileEndsWithWholeInvoices)
{
    const QString folder = this->folder().path();
    const struct {
        const char *format;
        std::function<exportCommon::Result()> run;
        QStringList files;
        QString linesFile;
        std::function<QByteArray(const QByteArray &)> number;  // of a line of the lines' file
    } exports[] = {
        {"MRP (DOS)",
         [&] {
             mrpDosExport::Options o;
             o.from = QDate(2026, 11, 1);
             o.to = QDate(2026, 11, 30);
             o.folder = folder;
             return mrpDosExport::run(o);
         },
         mrpDosExport::fileNames(), QStringLiteral("FOText.txt"),
         [](const QByteArray &record) { return record.left(record.indexOf('\t')); }},
        {"MRP (Windows)",
         [&] {
             mrpWinExport::Options o;
             o.direction = QStringLiteral("V");
             o.from = QDate(2026, 11, 1);
             o.to = QDate(2026, 11, 30);
             o.folder = folder;
             return mrpWinExport::run(o);
         },
         {QStringLiteral("FVIMP.TXT"), QStringLiteral("FVPOLIMP.TXT"), QStringLiteral("ADRES.TXT")},
         QStringLiteral("FVPOLIMP.TXT"), [](const QByteArray &record) { return record.left(10); }},
    };
    for (const auto &e : exports) {
        SCOPED_TRACE(e.format);
        ASSERT_TRUE(e.run().error.isEmpty());
        std::map<QString, QByteArray> whole;
        qsizetype largest = 0;
        for (const QString &name : e.files) {
            whole[name] = bytes(name);
            largest = std::max(largest, whole[name].size());
        }
        exportCommon::Result r;
        {
            // Halfway through the largest file, inside a record.
            testsupport::FileRoom room(rlim_t(largest / 2 + 7));
            r = e.run();
        }
        EXPECT_FALSE(r.error.isEmpty());
        qsizetype cut = 0;
        for (const QString &name : e.files) {
            const QByteArray left = bytes(name);
            EXPECT_TRUE(whole[name].startsWith(left)) << name.toStdString();
            const auto ends = invoiceEnds(whole[name], name == e.linesFile ? e.number : nullptr);
            EXPECT_EQ(ends.count(left.size()), 1U)
                << name.toStdString() << " ends inside an invoice at " << left.size() << " of " << whole[name].size();
            cut = std::max(cut, whole[name].size() - left.size());
        }
        EXPECT_GT(cut, 0);  // a write failed indeed
    }
}

} // namespace
