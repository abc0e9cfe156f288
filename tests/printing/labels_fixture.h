#pragma once

// The fixture of the label-sheet tests.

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
#include <QEvent>
#include <QProcess>
#include <gtest/gtest.h>


// The recording with the font size of every text, and its face when it is not the
// default one, for the layouts' slot fonts.
class SizedRecorder : public printing::RecordingDevice {
public:
    SizedRecorder() : RecordingDevice(printing::deviceKindPrinter) {}
    void writeText(const QString &text, int align) override
    {
        RecordingDevice::writeText(text, align);
        log.last() += QStringLiteral(" size %1").arg(font().Size);
        if (font().Name != QLatin1String("Arial CE"))
            log.last() += QStringLiteral(" font %1").arg(font().Name);
    }
};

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
            std::unique_ptr<printing::RecordingDevice> p = sizes ? std::make_unique<SizedRecorder>()
                                                       : std::make_unique<printing::RecordingDevice>(printing::deviceKindPrinter);
            printer = p.get();
            return std::unique_ptr<printing::OutputDevice>(std::move(p));
        };
    }
    void TearDown() override
    {
        if (frmTisk *f = frmTisk::existing()) {
            f->nDocumentKind = printNothing;
            f->Unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The renderer table outlives the test: leave it as the other tests expect it.
        for (int r = int(PrintRenderer::Labels0); r <= int(PrintRenderer::Labels9); ++r)
            frmTisk::setRenderer(PrintRenderer(r), nullptr);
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
    // The codes zbarimg reads, sorted, on the first page of a sheet printed into a PDF
    // file and rendered at 600 dpi from its top left corner.
    QStringList scan(bool (*render)(frmTisk &), const QString &item, const QString &select, long count, int widthPx,
                     int heightPx)
    {
        const QString pdf = folder().file(QStringLiteral("sheet.pdf"));
        frmTisk::makePrinter = [pdf] {
            auto p = std::make_unique<printing::PrinterDevice>();
            p->setOutputFile(pdf);
            return std::unique_ptr<printing::OutputDevice>(std::move(p));
        };
        frmTisk &f = frmTisk::instance();
        f.nDocumentKind = printLabels;
        f.cParam1 = item;
        f.cParam2 = select;
        f.nLabelCount = qint32(count);
        f.SelectDevice(f.printer());
        EXPECT_TRUE(render(f));
        f.printer().EndDoc();
        const QString png = folder().file(QStringLiteral("sheet"));
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-gray"), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), QStringLiteral("-W"), QString::number(widthPx),
                           QStringLiteral("-H"), QString::number(heightPx), pdf, png});
        QProcess z;
        // UPC-A as its own 12 digits, not as an EAN-13 with a leading 0.
        z.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Supca.enable"),
                                            png + QStringLiteral(".png")});
        EXPECT_TRUE(z.waitForFinished(60000));
        QStringList read = QString::fromUtf8(z.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        read.sort();
        return read;
    }
    testsupport::ScriptedServices services;
    printing::RecordingDevice *printer = nullptr;
    bool sizes = false;
};


inline QString mm(double v) { return QString::number(v, 'f', 2); }
