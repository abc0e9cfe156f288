// The MRP for DOS files: records against bytes worked out by hand from the tables
// (tab separated, code page 852), the default text forms, and the window with a real
// converter process in the folder mrp.

#include "export_fixture.h"

#include "exports/frmExportMRP.h"
#include "exports/mrpDosExport.h"
#include "platform/core/services.h"
#include "platform/forms/modaldriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

using namespace exporttest;
using platform::Currency;
using platform::Variant;

namespace {

Variant single(float v) { return Variant::single(v); }

// Fields joined by tabs, each line ended by CR LF.
QByteArray rec(std::initializer_list<const char *> fields)
{
    QByteArray r;
    int i = 0;
    for (const char *f : fields) {
        if (i++)
            r += '\t';
        r += f;
    }
    return r + "\r\n";
}
QByteArray empties(int n) { return QByteArray(n, '\t'); }

class MrpDosExport : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        insert(QStringLiteral("F_Organ"), {{"ICO", s("12345678")}, {"Telefon", s("555")}, {"Fax", s("556")},
                                           {"EMail", s("a@b.cz")}, {"Banka", s("KB")}, {"KodB", s("0100")},
                                           {"Ucet", s("123")}});
        invoice(1, "V001", "F", "12345678", "Kč", 1, 2420, 420, 500);
        line(1, 1, "Zboží\r\nA", "ks", 1000.5, 2, 21);
        line(1, 2, "Text", nullptr, 0, 0, -1);
        line(1, 3, "Kniha\tB", "ks", 100, 1, 12);
        invoice(2, "V002", "P", "99999999", "EUR", 25.3f, 121.5, 21.09, 0);
        invoice(3, "V003", "B", "12345678", "Kč", 1, -121, -21, 0);
        // Another direction and another month stay out.
        insert(QStringLiteral("F_VyfA"), {{"Inter", Variant(9)}, {"Rok", Variant(2026)}, {"Faktura", s("P001")}, {"Smer", s("P")},
                                          {"DruhFa", s("F")}, {"DVystav", d(2026, 11, 5)}});
        insert(QStringLiteral("F_VyfA"), {{"Inter", Variant(10)}, {"Rok", Variant(2026)}, {"Faktura", s("V010")}, {"Smer", s("V")},
                                          {"DruhFa", s("F")}, {"DVystav", d(2026, 12, 1)}});
    }
    void invoice(int inter, const char *number, const char *kind, const char *ico, const char *currency, float rate,
                 double kc, double vat, double paid)
    {
        const bool first = inter == 1;
        insert(QStringLiteral("F_VyfA"),
               {{"Inter", Variant(inter)}, {"Rok", Variant(2026)}, {"Faktura", s(number)}, {"Smer", s("V")}, {"DruhFa", s(kind)},
                {"ICO", s(ico)}, {"DIC", first ? s("CZ12345678") : Variant::null()},
                {"Nazev", first ? s("Čeřovský Ω") : s("Other")}, {"Jmeno", s("Jan")}, {"Ulice", s("Dlouhá 1")},
                {"Mesto", s("Brno")}, {"KS", first ? s("0308") : Variant::null()},
                {"DDan", first ? d(2026, 11, 5) : Variant::null()}, {"DVystav", d(2026, 11, 4 + inter)},
                {"DSplat", first ? d(2026, 11, 19) : Variant::null()}, {"Smlouva", first ? s("S1") : Variant::null()},
                {"ZpDopravy", first ? s("Pošta") : Variant::null()}, {"FUhrady", first ? s("Převodem\tX") : Variant::null()},
                {"Mena", s(currency)}, {"Kurz", single(rate)}, {"Kc", money(kc)}, {"KcDan", money(vat)},
                {"Sleva", first ? single(0) : Variant::null()}, {"Zaplaceno", money(paid)}});
    }
    void line(int inter, int radek, const char *text, const char *unit, double price, double qty, float rate)
    {
        const bool item = unit != nullptr;
        insert(QStringLiteral("F_VyfB"),
               {{"Inter", Variant(inter)}, {"Radek", Variant(radek)}, {"Pozn", s(text)},
                {"MJ", item ? s(unit) : Variant::null()}, {"KcMJ", item ? Variant(price) : Variant::null()},
                {"Mnozstvi", item ? Variant(qty) : Variant::null()},
                {"ProcDane", item ? single(rate) : Variant::null()}});
    }
    mrpDosExport::Options options()
    {
        mrpDosExport::Options o;
        o.from = QDate(2026, 11, 1);
        o.to = QDate(2026, 11, 30);
        o.folder = folder().path();
        return o;
    }
};

TEST_F(MrpDosExport, TheFourFilesHoldTheRecordsOfTheTablesInCodePage852)
{
    const exportCommon::Result r = mrpDosExport::run(options());
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.invoices, 3);

    // Home currency: no code, rate 0, the net and the VAT; a proforma starts with X and
    // repeats its number; a foreign one: code, rate, products to four places, E.
    EXPECT_EQ(bytes(QStringLiteral("FakOdb.txt")),
              rec({"F", "V001", "V001", "0308", "", "05.11.2026", "05.11.2026", "19.11.2026", "S1", "", "",
                   "12345678", "12345678", "Po\xE7ta", "P\xFD" "evodem X", "", "", "0", "1", "2000", "420", "0", "500",
                   "", "", "", "", "", "", "T"}) +
                  rec({"X", "V002", "V002", "", "", "", "06.11.2026", "", "", "", "V002", "99999999", "99999999", "",
                       "", "", "EUR", "25,3", "1", "2540,373", "533,577", "", "0", "", "", "", "", "", "", "E"}) +
                  rec({"F", "V003", "V003", "", "", "", "07.11.2026", "", "", "", "", "12345678", "12345678", "", "",
                       "", "", "0", "1", "-100", "-21", "", "0", "", "", "", "", "", "", "T"}));
    // Every line, text lines with their empty fields; tabs and line breaks inside a
    // text are one blank each, so no record breaks.
    EXPECT_EQ(bytes(QStringLiteral("FOText.txt")),
              rec({"V001", "", "Zbo\xA7\xA1 A", "ks", "1000,5", "2", "21", "T"}) +
                  rec({"V001", "", "Text", "", "", "", "", "T"}) + rec({"V001", "", "Kniha B", "ks", "100", "1", "12", "T"}));
    EXPECT_EQ(bytes(QStringLiteral("PohlZav.txt")),
              "P" + empties(4) + "05.11.2026\t\t19.11.2026\t2420" + empties(6) + "K\x9F\t1\t1\t500\t\tV001" + empties(7) +
                  "12345678\r\n" + "P" + empties(4) + "06.11.2026\t\t\t121,5" + empties(6) + "EUR\t25,3\t1\t0\t\tV002" +
                  empties(7) + "99999999\r\n" + "P" + empties(4) + "07.11.2026\t\t\t-121" + empties(6) +
                  "K\x9F\t1\t1\t0\t\tV003" + empties(7) + "12345678\r\n");
    // One address per invoice of a registered customer; Ω is not in Windows-1250.
    EXPECT_EQ(bytes(QStringLiteral("Adresy.txt")),
              rec({"\xAC" "e\xFDovsk\xEC ?", "Jan", "Dlouh\xA0 1", "Brno", "12345678", "555", "556", "a@b.cz", "KB",
                   "0100", "123", "CZ12345678"}) +
                  rec({"Other", "Jan", "Dlouh\xA0 1", "Brno", "12345678", "555", "556", "a@b.cz", "KB", "0100", "123",
                       ""}));
}

TEST_F(MrpDosExport, KindsAndBoundsChooseTheInvoicesAndAnEmptySelectionWritesNothing)
{
    auto o = options();
    o.kindCodes = {QStringLiteral("P")};
    ASSERT_EQ(mrpDosExport::run(o).invoices, 1);
    EXPECT_TRUE(bytes(QStringLiteral("FakOdb.txt")).startsWith("X\tV002"));
    const QByteArray before = bytes(QStringLiteral("FakOdb.txt"));

    o.kindCodes = {QStringLiteral("S")};
    const exportCommon::Result none = mrpDosExport::run(o);
    EXPECT_EQ(none.invoices, 0);
    EXPECT_TRUE(none.error.isEmpty());
    EXPECT_EQ(bytes(QStringLiteral("FakOdb.txt")), before);

    // An empty "from" takes everything up to "to", the last day whole; an empty "to" nothing.
    o.kindCodes.clear();
    o.from = modMain::ParseDateDMY(QString());
    o.to = QDate(2026, 11, 6);
    EXPECT_EQ(mrpDosExport::run(o).invoices, 2);
    o.from = QDate(2026, 11, 1);
    o.to = modMain::ParseDateDMY(QString());
    EXPECT_EQ(mrpDosExport::run(o).invoices, 0);
}

TEST(MrpDosFieldText, DefaultTextForms)
{
    const struct {
        Variant v;
        const char *text;
    } cases[] = {
        {Variant::null(), ""},
        {Variant(Currency::fromDouble(1234.5)), "1234,5"},
        {Variant(Currency::fromDouble(-0.0001)), "-0,0001"},
        {Variant::single(25.3f), "25,3"},
        {Variant(1.0 / 3.0), "0,333333333333333"},
        {Variant(2.0), "2"},
        {Variant(QDate(2026, 1, 2)), "02.01.2026"},
        {Variant(QStringLiteral(" a\r\nb\rc\nd\te ")), " a b c d e "},
    };
    for (const auto &c : cases) {
        int changed = 0;
        EXPECT_EQ(mrpDosExport::fieldText(c.v, changed), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(changed, 0);
    }
}

// The window over the real process seam, with a converter script that records what it
// found and, when told, waits for a go-ahead file.
class MrpDosWindow : public MrpDosExport {
protected:
    void SetUp() override
    {
        MrpDosExport::SetUp();
        fake_ = platform::setService(std::unique_ptr<platform::ProcessService>());
        for (int i = 0; i < 10; ++i)
            services().msgBoxAnswers.enqueue(1);
    }
    void TearDown() override
    {
        folder().write(QStringLiteral("go"), "");
        platform::setService(std::move(fake_));
        MrpDosExport::TearDown();
    }
    // Lies as MRP/ExpMrp.exe: the names are found without regard to case.
    void converter(bool waits, bool runnable = true)
    {
        // Written aside and moved, so the test never reads a half-written list.
        QByteArray script = "#!/bin/sh\nls MRP > started.tmp && mv started.tmp started.txt\n";
        if (waits)
            script += "while [ ! -f go ]; do sleep 0.05; done\n";
        const QString path = folder().write(QStringLiteral("MRP/ExpMrp.exe"), script);
        QFile::setPermissions(path, runnable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                             : QFile::ReadOwner | QFile::WriteOwner);
    }
    void exportNovember()
    {
        platform::forms::ModalScript script;
        script.on<frmExportMRP>([](frmExportMRP &f) {
            f.txtOd.setText(QStringLiteral("01.11.2026"));
            f.txtDo.setText(QStringLiteral("30.11.2026"));
            f.cmdExport_Click();
        });
        frmExportMRP::Open();
    }
    bool waitFor(const std::function<bool()> &done)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        return done();
    }
    bool filesThere() const
    {
        for (const QString &n : mrpDosExport::fileNames())
            if (!QFile::exists(folder_->file(QStringLiteral("MRP/") + n)))
                return false;
        return true;
    }
    bool noFiles() const
    {
        for (const QString &n : mrpDosExport::fileNames())
            if (QFile::exists(folder_->file(QStringLiteral("MRP/") + n)))
                return false;
        return true;
    }
    std::unique_ptr<platform::ProcessService> fake_;
};

TEST_F(MrpDosWindow, WithoutTheConverterTheWindowDoesNotOpen)
{
    platform::forms::ModalScript script;
    frmExportMRP::Open();
    EXPECT_TRUE(script.opened().isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], QStringLiteral("Modul pro export dat do MPR nebyl nalezen. V případě zájmu kontaktujte "
                                            "výrobce programu."));
}

TEST_F(MrpDosWindow, TheConverterFindsTheFilesWhichGoOnceItHasEndedAfterTheClose)
{
    converter(true);
    exportNovember();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Export dat proveden do adresáře "))) << messages()[0].toStdString();
    // The "Ω" CP852 lacks, told after the export.
    EXPECT_EQ(messages()[1].toStdString(), "Znaky, které formát souboru nepřenese, byly nahrazeny nebo vynechány, "
                                           "počet: 1\r\nTýká se:\r\nV001");
    ASSERT_TRUE(waitFor([&] { return QFile::exists(folder().file(QStringLiteral("started.txt"))); }));
    const QByteArray seen = bytes(QStringLiteral("started.txt"));
    for (const char *n : {"Adresy.txt", "FOText.txt", "FakOdb.txt", "PohlZav.txt"})
        EXPECT_TRUE(seen.contains(n)) << n;
    // The window has closed while the converter still runs: the files wait for it.
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_TRUE(filesThere());
    folder().write(QStringLiteral("go"), "");
    EXPECT_TRUE(waitFor([&] { return noFiles(); }));
}

TEST_F(MrpDosWindow, AConverterThatCannotStartIsToldAndTheFilesStay)
{
    converter(false, false);
    exportNovember();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Soubory pro MRP jsou zapsány, ale převodní program nelze "
                                                        "spustit:"))) << messages()[0].toStdString();
    EXPECT_TRUE(filesThere());
}

TEST_F(MrpDosWindow, AnEmptyPeriodStartsNoConverterAndTheCloseClearsEarlierFiles)
{
    converter(false);
    for (const QString &n : mrpDosExport::fileNames())
        folder().write(QStringLiteral("MRP/") + n, "earlier");
    {
        platform::forms::ModalScript script;
        script.on<frmExportMRP>([&](frmExportMRP &f) {
            f.txtOd.setText(QStringLiteral("01.01.2020"));
            f.txtDo.setText(QStringLiteral("31.01.2020"));
            f.cmdExport_Click();
            EXPECT_EQ(bytes(QStringLiteral("MRP/FakOdb.txt")), "earlier");
        });
        frmExportMRP::Open();
    }
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], QStringLiteral("Ve zvoleném období není žádný záznam pro export"));
    EXPECT_FALSE(QFile::exists(folder().file(QStringLiteral("started.txt"))));
    EXPECT_TRUE(noFiles());
}

} // namespace
