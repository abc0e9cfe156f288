#include "printing/labels/labelSheet.h"

#include "common/modMain.h"
#include "data/modData.h"
#include "data/modData_upgrade.h"
#include "platform/db/dao.h"
#include "printing/frmTisk.h"
#include "printing/outputdevice.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <QCoreApplication>
#include <QProcess>
#include <QEvent>
#include <gtest/gtest.h>

using namespace printing;

namespace {

// A data file with the default templates and a few price-list items; the printer
// is a recording, so every primitive of a run can be read.
class LabelRender : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        modMain::gProgramFolder = folder().path();
        modMain::gWorkspace = platform::db::Workspace::create();
        modMain::gDatabase = modMain::gWorkspace->CreateDatabase(folder().file(QStringLiteral("ZuqData.mdb")));
        modData::CreateNewStructures(*modMain::gDatabase);
        exec("Delete * from S_Stitky");
        for (qint16 p = 0; p < 10; ++p)
            modData::InsertStitku(*modMain::gDatabase, p);
        for (const char *sql : {"Insert into M_Cenik (Ident, Nazev, Ean13, CenaS) values ('A1', 'Šroub', '5901234123457', 12.5)",
                                "Insert into M_Cenik (Ident, Nazev, Ean13) values ('A2', 'Matice', '590123412345')",
                                "Insert into M_Cenik (Ident, Nazev, Ean13) values ('A3', 'Podložka', '8591234567893')"})
            exec(sql);
        frmTisk::makePrinter = [this] {
            auto p = std::make_unique<RecordingDevice>(deviceKindPrinter);
            printer = p.get();
            return std::unique_ptr<OutputDevice>(std::move(p));
        };
    }
    void TearDown() override
    {
        if (frmTisk *f = frmTisk::existing()) {
            f->nDocumentKind = printNothing;
            f->Unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modMain::gPrintPictureOffset = 0;
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        ProgramFolderTest::TearDown();
    }
    void exec(const char *sql) { modMain::gDatabase->Execute(QString::fromUtf8(sql), platform::db::dbFailOnError); }
    // A printer run of the layout for one item or a selection.
    QStringList run(bool (*render)(frmTisk &), const QString &item, const QString &select, long count, bool expect = true)
    {
        frmTisk &f = frmTisk::instance();
        f.nDocumentKind = printLabels;
        f.cParam1 = item;
        f.cParam2 = select;
        f.nLabelCount = qint32(count);
        f.SelectDevice(f.printer());
        printer->log.clear();
        EXPECT_EQ(render(f), expect);
        return printer->log;
    }
    static QStringList matching(const QStringList &log, const QString &start)
    {
        QStringList out;
        for (const QString &l : log)
            if (l.startsWith(start))
                out << l;
        return out;
    }
    testsupport::ScriptedServices services;
    RecordingDevice *printer = nullptr;
};

} // namespace

TEST_F(LabelRender, LayoutZeroPlacesItsLinesAndCode)
{
    const QStringList log = run(labels::RenderLabelsLayout0, QStringLiteral("A1"), QString(), 7);
    // Label 1 at (5, 5); label 7 is column 1 of row 2 at (43, 25). Texts centred on x0 + 19, 9 pt.
    const QStringList texts = matching(log, QStringLiteral("text"));
    ASSERT_GE(texts.size(), 5 * 7);
    EXPECT_EQ(texts[0], QStringLiteral("text 22.20,7.00 \"A1\""));  // 3.6 mm wide, centred on 24
    EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(QStringLiteral("\"Šroub\"")));
    // The code: 0.3 mm modules, 7 mm bars from y0 + 10, centred on the label.
    const QStringList bars = matching(log, QStringLiteral("fillbox"));
    EXPECT_FALSE(bars.isEmpty());
    EXPECT_TRUE(bars[0].startsWith(QStringLiteral("fillbox 10.50,15.00 10.80,23.50")));
    EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(QStringLiteral("fillbox 48.50,35.00 48.80,43.50")))
        << "label 7 at column 1 of the second row";
}

TEST_F(LabelRender, LineKindsOnTextAndCodeSlots)
{
    struct Case { const char *typ, *pol; const char *text; };
    // Slot 1 of layout 4 is a text line at (x0 + 30, y0 + 3); slot 3 its code.
    for (const Case &c : {Case{"N", "", nullptr}, {"P", "2", "Šroub"}, {"P", "5", "12,5"}, {"P", "0", nullptr},
                          {"P", "", nullptr}, {"T", "Cena", "Cena"}, {"R", "12", "12/2"}, {"R", "", "0/2"},
                          {"X", "1", nullptr}}) {
        modMain::gDatabase->Execute(QStringLiteral("Update S_Stitky set Typ1='%1', Pol1='%2', Typ3='R', Pol3='1' where Pozice=4")
                                        .arg(QLatin1String(c.typ), QLatin1String(c.pol)));
        const QStringList texts = matching(run(labels::RenderLabelsLayout4, QStringLiteral("A1"), QString(), 2),
                                           QStringLiteral("text 35.00,8.00"));
        if (c.text)
            EXPECT_EQ(texts.value(0), QStringLiteral("text 35.00,8.00 \"%1\"").arg(QString::fromUtf8(c.text)))
                << c.typ << c.pol;
        else
            EXPECT_TRUE(texts.isEmpty()) << c.typ << c.pol;
    }
    // A running number on a code slot draws no code.
    EXPECT_TRUE(matching(printer->log, QStringLiteral("fillbox")).isEmpty());
    // A field number naming no column fails the run with the print error.
    exec("Update S_Stitky set Typ1='P', Pol1='40' where Pozice=4");
    frmTisk &f = frmTisk::instance();
    f.cParam1 = QStringLiteral("A1");
    f.nLabelCount = 1;
    f.SelectDevice(f.printer());
    EXPECT_THROW(labels::RenderLabelsLayout4(f), platform::VbError);
}

TEST_F(LabelRender, BarcodeMessagesOncePerRunAndCancelOnThePrinter)
{
    const QString all = QStringLiteral("Select * from M_Cenik order by Ident");
    // A2's code is twelve digits: told once, OK goes on with the others.
    services.msgBoxAnswers << platform::vbOK;
    QStringList log = run(labels::RenderLabelsLayout0, QString(), all, 6);
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Zadaný kód (590123412345) nemá délku 13 znaků."));
    EXPECT_EQ(matching(log, QStringLiteral("text")).filter(QStringLiteral("\"Podložka\"")).size(), 1);
    // A wrong check digit has its own message.
    exec("Update M_Cenik set Ean13='5901234123458' where Ident='A3'");
    services.msgBoxes.clear();
    services.msgBoxAnswers << platform::vbOK << platform::vbOK;
    run(labels::RenderLabelsLayout0, QString(), all, 6);
    ASSERT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_EQ(services.msgBoxes[1].text, QStringLiteral("Zadaný kód (5901234123458) má chybnou kontrolní číslici."));
    // Cancel on the printer ends the run as a failure: the job is not sent.
    services.msgBoxes.clear();
    services.msgBoxAnswers << platform::vbCancel;
    log = run(labels::RenderLabelsLayout0, QString(), all, 6, false);
    EXPECT_EQ(matching(log, QStringLiteral("text")).filter(QStringLiteral("\"Podložka\"")).size(), 0);
}

TEST_F(LabelRender, TheCountIsAskedOnThePreview)
{
    frmTisk &f = frmTisk::instance();
    f.nDocumentKind = printLabels;
    f.cParam1 = QStringLiteral("A1");
    f.cParam2 = QString();
    for (const auto &[answers, count, ok] : {std::tuple{QStringList{"3 ks"}, 3, true}, {QStringList{"7.5"}, 8, true},
                                              {QStringList{"", "6.5"}, 6, true}, {QStringList{"-2"}, 0, false}}) {
        services.inputPrompts.clear();
        services.msgBoxes.clear();
        for (const QString &a : answers)
            services.inputAnswers << a;
        // Yes after the first refused answer, No after the last.
        if (answers.size() > 1)
            services.msgBoxAnswers << platform::vbYes;
        if (!ok)
            services.msgBoxAnswers << platform::vbNo;
        f.SelectDevice(f.preview());
        EXPECT_EQ(labels::RenderLabelsLayout0(f), ok) << answers.join(QLatin1Char('|')).toStdString();
        if (ok)
            EXPECT_EQ(f.nLabelCount, count);
        EXPECT_EQ(services.inputPrompts.value(0), QStringLiteral("Zadejte celkový počet štítků"));
        if (!services.msgBoxes.empty())
            EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Počet štítků nebyl zadán správně. Chcete zadání opakovat?"));
    }
}

TEST_F(LabelRender, LayoutFourAndThePrintOffset)
{
    exec("Update S_Stitky set Cary=true where Pozice=4");
    modMain::gPrintPictureOffset = 2;
    const QStringList log = run(labels::RenderLabelsLayout4, QStringLiteral("A1"), QString(), 4);
    // 63 × 20 labels: three a row; label 4 starts the second row at (5, 25).
    EXPECT_EQ(log.value(0), QStringLiteral("box 5.00,5.00 68.00,25.00 width 1.00 style 0"));
    EXPECT_EQ(matching(log, QStringLiteral("text 37.00,8.00")).value(0), QStringLiteral("text 37.00,8.00 \"A1\""));
    EXPECT_EQ(matching(log, QStringLiteral("text 37.00,13.00")).value(0), QStringLiteral("text 37.00,13.00 \"Šroub\""));
    // The code stays where it is: bars from x0 + 4.5, 13 mm from y0 + 3.
    EXPECT_TRUE(matching(log, QStringLiteral("fillbox")).value(0).startsWith(QStringLiteral("fillbox 9.50,8.00 9.73,22.50")));
    EXPECT_TRUE(log.contains(QStringLiteral("box 5.00,25.00 68.00,45.00 width 1.00 style 0")));
}

TEST_F(LabelRender, ASheetOfLayoutZeroScans)
{
    const QString pdf = folder().file(QStringLiteral("sheet.pdf"));
    frmTisk::makePrinter = [pdf] {
        auto p = std::make_unique<PrinterDevice>();
        p->setOutputFile(pdf);
        return std::unique_ptr<OutputDevice>(std::move(p));
    };
    exec("Update M_Cenik set Ean13='4006381333931' where Ident='A2'");
    frmTisk &f = frmTisk::instance();
    f.nDocumentKind = printLabels;
    f.cParam1 = QString();
    f.cParam2 = QStringLiteral("Select * from M_Cenik order by Ident");
    f.nLabelCount = 3;
    f.SelectDevice(f.printer());
    ASSERT_TRUE(labels::RenderLabelsLayout0(f));
    f.printer().EndDoc();
    const QString png = folder().file(QStringLiteral("sheet"));
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-gray"),
                                                    QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                    QStringLiteral("-W"), QStringLiteral("3600"), QStringLiteral("-H"),
                                                    QStringLiteral("800"), pdf, png});
    QProcess z;
    z.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png + QStringLiteral(".png")});
    ASSERT_TRUE(z.waitForFinished(60000));
    QStringList read = QString::fromUtf8(z.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    read.sort();
    EXPECT_EQ(read, (QStringList{QStringLiteral("4006381333931"), QStringLiteral("5901234123457"),
                                 QStringLiteral("8591234567893")}));
}
