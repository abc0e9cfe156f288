#pragma once

// The one driver of the PDF benchmarks: the primitives a renderer drew, recorded once
// from the recording device and written again straight into libharu (the bare side),
// and the print window writing the same into a PDF file.

#include "printing/clsPDF.h"
#include "printing/frmTisk.h"
#include "printing/outputdevice.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "data/modData.h"
#include "platform/db/dao.h"

#include "bare_engine.h"

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>
#include <hpdf.h>

#include <vector>

struct PdfOp {
    enum Kind { Text, Line, Box, Picture, Page };
    explicit PdfOp(Kind k) : kind(k) {}
    Kind kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QByteArray text;  // CP1250
    int align = 0;
    double size = 0;
    bool bold = false;
    int style = 0;
};

// The recording device of the tests, keeping each primitive with its font. Texts are
// measured as the PDF device measures them, so that a text cut to fit is cut where the
// print window's PDF cuts it and both sides write the same texts.
class PdfRecorder : public printing::RecordingDevice {
public:
    explicit PdfRecorder(std::vector<PdfOp> &ops) : RecordingDevice(printing::deviceKindPdf), ops_(ops)
    {
        measure_.NewPDF();
        measure_.NewPage();
    }
    double TextWidth(const QString &text) override
    {
        measure_.font() = font();
        return measure_.TextWidth(text);
    }
    bool widthNeverShrinks() const override { return measure_.widthNeverShrinks(); }
    void writeText(const QString &text, int align) override
    {
        PdfOp op(PdfOp::Text);
        op.x1 = CurrentX();
        op.y1 = CurrentY();
        op.text = modMain::ToWindows1250(text);
        op.align = align;
        op.size = font().Size;
        op.bold = font().Bold;
        ops_.push_back(op);
        RecordingDevice::writeText(text, align);
    }
    void Line(double x1, double y1, double x2, double y2, bool box, bool fill) override
    {
        PdfOp op(box ? PdfOp::Box : PdfOp::Line);
        op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2, op.style = DrawStyle();
        ops_.push_back(op);
        RecordingDevice::Line(x1, y1, x2, y2, box, fill);
    }
    void PaintPicture(const QImage &picture, const QString &file, double x, double y, double width,
                      double height) override
    {
        PdfOp op(PdfOp::Picture);
        op.x1 = x, op.y1 = y, op.x2 = width, op.y2 = height;
        ops_.push_back(op);
        RecordingDevice::PaintPicture(picture, file, x, y, width, height);
    }
    void NewPage() override
    {
        ops_.push_back(PdfOp(PdfOp::Page));
        RecordingDevice::NewPage();
    }

private:
    std::vector<PdfOp> &ops_;
    printing::clsPDF measure_;
};

// Writes the recorded primitives on a new A4 page of the document (and one more at
// each recorded page break), millimetres from (left, top) in points.
inline void drawRecorded(HPDF_Doc pdf, const std::vector<PdfOp> &ops, HPDF_Font regular, HPDF_Font bold,
                         HPDF_Image logo, double left, double top)
{
    constexpr double kK = 72 / 25.4;
    auto newPage = [&] {
        HPDF_Page page = HPDF_AddPage(pdf);
        HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
        HPDF_Page_SetLineWidth(page, 0.5);
        return page;
    };
    HPDF_Page page = newPage();
    HPDF_Font current = nullptr;
    double currentSize = 0;
    int style = 0;
    for (const PdfOp &op : ops) {
        switch (op.kind) {
        case PdfOp::Page:
            page = newPage();
            current = nullptr;
            style = 0;
            break;
        case PdfOp::Text: {
            HPDF_Font f = op.bold ? bold : regular;
            if (f != current || op.size != currentSize) {
                HPDF_Page_SetFontAndSize(page, f, HPDF_REAL(op.size));
                current = f;
                currentSize = op.size;
            }
            double x = left + op.x1 * kK;
            if (op.align != 0) {
                const double w = HPDF_Page_TextWidth(page, op.text.constData());
                x -= op.align == 1 ? w : w / 2;
            }
            const double y = top - op.y1 * kK;
            HPDF_Page_BeginText(page);
            HPDF_Page_TextOut(page, HPDF_REAL(x), HPDF_REAL(y - HPDF_Font_GetAscent(f) * op.size / 1000),
                              op.text.constData());
            HPDF_Page_EndText(page);
            break;
        }
        case PdfOp::Line:
        case PdfOp::Box:
            if (op.style != style) {
                const HPDF_UINT16 dash[] = {2};
                HPDF_Page_SetDash(page, op.style == 2 ? dash : nullptr, op.style == 2 ? 1 : 0, op.style == 2 ? 1 : 0);
                style = op.style;
            }
            if (op.kind == PdfOp::Box) {
                HPDF_Page_Rectangle(page, HPDF_REAL(left + op.x1 * kK), HPDF_REAL(top - op.y2 * kK),
                                    HPDF_REAL((op.x2 - op.x1) * kK), HPDF_REAL((op.y2 - op.y1) * kK));
            } else {
                HPDF_Page_MoveTo(page, HPDF_REAL(left + op.x1 * kK), HPDF_REAL(top - op.y1 * kK));
                HPDF_Page_LineTo(page, HPDF_REAL(left + op.x2 * kK), HPDF_REAL(top - op.y2 * kK));
            }
            HPDF_Page_Stroke(page);
            break;
        case PdfOp::Picture:
            if (logo)
                HPDF_Page_DrawImage(page, logo, HPDF_REAL(left + op.x1 * kK), HPDF_REAL(top - (op.y1 + op.y2) * kK),
                                    HPDF_REAL(op.x2 * kK), HPDF_REAL(op.y2 * kK));
            break;
        }
    }
}

// The bare side of a run: the recorded primitives into one new PDF file, straight in
// libharu's base fonts.
inline void writeRecordedPdf(const std::vector<PdfOp> &ops, const QString &out)
{
    HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    drawRecorded(pdf, ops, HPDF_GetFont(pdf, "Helvetica", "CP1250"), HPDF_GetFont(pdf, "Helvetica-Bold", "CP1250"),
                 nullptr, 0, 842);
    HPDF_SaveToFile(pdf, out.toLocal8Bit().constData());
    HPDF_Free(pdf);
}

// The print window's side of a run: what the renderer draws, into one new PDF file as
// the print command writes it; the renderer's answer.
inline bool printWindowPdf(frmTisk &f, bool (frmTisk::*render)(), const QString &out)
{
    if (!f.oPdf)
        f.oPdf = std::make_unique<printing::clsPDF>();
    f.oPdf->NewPDF();
    f.SelectDevice(*f.oPdf);
    f.oPdf->NewPage();
    f.oPdf->setOrientation(1);
    const bool drawn = (f.*render)();
    f.oPdf->SaveTo(out);
    f.oPdf->ClosePDF();
    return drawn;
}

// The print window's side (`setUp` before each pass, outside the time, then `render`
// into `programOut`) in turns with the bare side writing the recorded `ops` into `bareOut`.
inline void printInTurns(benchmark::State &state, frmTisk &f, const std::function<void()> &setUp, bool (frmTisk::*render)(),
                         const QString &programOut, const std::vector<PdfOp> &ops, const QString &bareOut, const char *failure)
{
    runSidesInTurns(state, {setUp, [&] { return printWindowPdf(f, render, programOut); }},
                    {{}, [&] {
                         writeRecordedPdf(ops, bareOut);
                         return true;
                     }},
                    failure);
}

// What the renderer draws, recorded once into ops; the pages drawn, -1 when it stopped.
inline int recordOnce(frmTisk &f, bool (frmTisk::*render)(), std::vector<PdfOp> &ops)
{
    PdfRecorder recorder(ops);
    f.SelectDevice(recorder);
    return (f.*render)() ? recorder.pages : -1;
}

// The run's own folder (HOME and the configuration inside it) and its application on
// the offscreen platform; the program's database a fresh file of the whole schema
// there. The print window and the database go before the application.
class PdfBenchRun {
public:
    PdfBenchRun(int &argc, char **argv) : env_(dir_), app_(argc, argv) {}
    ~PdfBenchRun()
    {
        if (frmTisk *f = frmTisk::existing())
            f->Unload();
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
    }
    QString file(const QString &name) const { return dir_.filePath(name); }
    // The database of the whole schema, opened as the program's, in the folder.
    platform::db::Database &createDatabase()
    {
        modMain::gWorkspace = platform::db::Workspace::create();
        modMain::gDatabase = modMain::gWorkspace->CreateDatabase(file(QStringLiteral("ZuqData.mdb")));
        modData::CreateNewStructures(*modMain::gDatabase);
        modMain::gProgramFolder = dir_.path() + QLatin1Char('/');
        return *modMain::gDatabase;
    }

private:
    struct Environment {
        explicit Environment(const QTemporaryDir &dir)
        {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            qputenv("HOME", dir.path().toUtf8());
            qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
        }
    };
    QTemporaryDir dir_;
    Environment env_;
    QApplication app_;
};
