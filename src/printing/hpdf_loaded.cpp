// The PDF library's functions the program calls, each handed on to the library, which
// is loaded at the first of them. Linked at start, the library costs every start the
// loader's work on it, though only a PDF written uses it.
#include <hpdf.h>

#include "clsPDF.h"

#include "platform/core/loadedlibrary.h"

namespace {

// Every function of the library the program calls.
constexpr const char *kEntries[] = {
    "HPDF_New", "HPDF_Free", "HPDF_GetError", "HPDF_ResetError", "HPDF_SaveToFile", "HPDF_SetCompressionMode",
    "HPDF_GetFont", "HPDF_AddPage", "HPDF_LoadJpegImageFromFile", "HPDF_Font_GetAscent", "HPDF_Page_BeginText",
    "HPDF_Page_EndText", "HPDF_Page_DrawImage", "HPDF_Page_Fill", "HPDF_Page_GetCurrentFontSize",
    "HPDF_Page_GetLineWidth", "HPDF_Page_GetRGBFill", "HPDF_Page_LineTo", "HPDF_Page_MoveTo", "HPDF_Page_Rectangle",
    "HPDF_Page_SetDash", "HPDF_Page_SetFontAndSize", "HPDF_Page_SetLineWidth", "HPDF_Page_SetRGBFill",
    "HPDF_Page_SetSize", "HPDF_Page_SetTextMatrix", "HPDF_Page_SetTextRenderingMode", "HPDF_Page_ShowText",
    "HPDF_Page_Stroke", "HPDF_Page_TextOut", "HPDF_Page_TextWidth"};

const platform::LoadedLibrary &library()
{
    // The library's file carries its version in its name.
    static const platform::LoadedLibrary lib("libhpdf-" HPDF_VERSION_TEXT ".so", kEntries);
    return lib;
}

} // namespace

namespace printing {

QString pdfWriterError(const char *soname)
{
    return library().errorUnder(soname);
}

} // namespace printing

// Each function finds the library's own once, then calls it.
#define HPDF_FORWARD(name, ...) PLATFORM_FORWARD(library(), name, __VA_ARGS__)

extern "C" {

HPDF_Doc HPDF_New(HPDF_Error_Handler user_error_fn, void *user_data)
{
    HPDF_FORWARD(HPDF_New, user_error_fn, user_data);
}

void HPDF_Free(HPDF_Doc pdf) { HPDF_FORWARD(HPDF_Free, pdf); }

HPDF_STATUS HPDF_GetError(HPDF_Doc pdf) { HPDF_FORWARD(HPDF_GetError, pdf); }

void HPDF_ResetError(HPDF_Doc pdf) { HPDF_FORWARD(HPDF_ResetError, pdf); }

HPDF_STATUS HPDF_SaveToFile(HPDF_Doc pdf, const char *file_name) { HPDF_FORWARD(HPDF_SaveToFile, pdf, file_name); }

HPDF_STATUS HPDF_SetCompressionMode(HPDF_Doc pdf, HPDF_UINT mode) { HPDF_FORWARD(HPDF_SetCompressionMode, pdf, mode); }

HPDF_Font HPDF_GetFont(HPDF_Doc pdf, const char *font_name, const char *encoding_name)
{
    HPDF_FORWARD(HPDF_GetFont, pdf, font_name, encoding_name);
}

HPDF_Page HPDF_AddPage(HPDF_Doc pdf) { HPDF_FORWARD(HPDF_AddPage, pdf); }

HPDF_Image HPDF_LoadJpegImageFromFile(HPDF_Doc pdf, const char *filename)
{
    HPDF_FORWARD(HPDF_LoadJpegImageFromFile, pdf, filename);
}

HPDF_INT HPDF_Font_GetAscent(HPDF_Font font) { HPDF_FORWARD(HPDF_Font_GetAscent, font); }

HPDF_STATUS HPDF_Page_BeginText(HPDF_Page page) { HPDF_FORWARD(HPDF_Page_BeginText, page); }

HPDF_STATUS HPDF_Page_EndText(HPDF_Page page) { HPDF_FORWARD(HPDF_Page_EndText, page); }

HPDF_STATUS HPDF_Page_DrawImage(HPDF_Page page, HPDF_Image image, HPDF_REAL x, HPDF_REAL y, HPDF_REAL width,
                                HPDF_REAL height)
{
    HPDF_FORWARD(HPDF_Page_DrawImage, page, image, x, y, width, height);
}

HPDF_STATUS HPDF_Page_Fill(HPDF_Page page) { HPDF_FORWARD(HPDF_Page_Fill, page); }

HPDF_REAL HPDF_Page_GetCurrentFontSize(HPDF_Page page) { HPDF_FORWARD(HPDF_Page_GetCurrentFontSize, page); }

HPDF_REAL HPDF_Page_GetLineWidth(HPDF_Page page) { HPDF_FORWARD(HPDF_Page_GetLineWidth, page); }

HPDF_RGBColor HPDF_Page_GetRGBFill(HPDF_Page page) { HPDF_FORWARD(HPDF_Page_GetRGBFill, page); }

HPDF_STATUS HPDF_Page_LineTo(HPDF_Page page, HPDF_REAL x, HPDF_REAL y) { HPDF_FORWARD(HPDF_Page_LineTo, page, x, y); }

HPDF_STATUS HPDF_Page_MoveTo(HPDF_Page page, HPDF_REAL x, HPDF_REAL y) { HPDF_FORWARD(HPDF_Page_MoveTo, page, x, y); }

HPDF_STATUS HPDF_Page_Rectangle(HPDF_Page page, HPDF_REAL x, HPDF_REAL y, HPDF_REAL width, HPDF_REAL height)
{
    HPDF_FORWARD(HPDF_Page_Rectangle, page, x, y, width, height);
}

HPDF_STATUS HPDF_Page_SetDash(HPDF_Page page, const HPDF_UINT16 *dash_ptn, HPDF_UINT num_param, HPDF_UINT phase)
{
    HPDF_FORWARD(HPDF_Page_SetDash, page, dash_ptn, num_param, phase);
}

HPDF_STATUS HPDF_Page_SetFontAndSize(HPDF_Page page, HPDF_Font font, HPDF_REAL size)
{
    HPDF_FORWARD(HPDF_Page_SetFontAndSize, page, font, size);
}

HPDF_STATUS HPDF_Page_SetLineWidth(HPDF_Page page, HPDF_REAL line_width)
{
    HPDF_FORWARD(HPDF_Page_SetLineWidth, page, line_width);
}

HPDF_STATUS HPDF_Page_SetRGBFill(HPDF_Page page, HPDF_REAL r, HPDF_REAL g, HPDF_REAL b)
{
    HPDF_FORWARD(HPDF_Page_SetRGBFill, page, r, g, b);
}

HPDF_STATUS HPDF_Page_SetSize(HPDF_Page page, HPDF_PageSizes size, HPDF_PageDirection direction)
{
    HPDF_FORWARD(HPDF_Page_SetSize, page, size, direction);
}

HPDF_STATUS HPDF_Page_SetTextMatrix(HPDF_Page page, HPDF_REAL a, HPDF_REAL b, HPDF_REAL c, HPDF_REAL d, HPDF_REAL x,
                                    HPDF_REAL y)
{
    HPDF_FORWARD(HPDF_Page_SetTextMatrix, page, a, b, c, d, x, y);
}

HPDF_STATUS HPDF_Page_SetTextRenderingMode(HPDF_Page page, HPDF_TextRenderingMode mode)
{
    HPDF_FORWARD(HPDF_Page_SetTextRenderingMode, page, mode);
}

HPDF_STATUS HPDF_Page_ShowText(HPDF_Page page, const char *text) { HPDF_FORWARD(HPDF_Page_ShowText, page, text); }

HPDF_STATUS HPDF_Page_Stroke(HPDF_Page page) { HPDF_FORWARD(HPDF_Page_Stroke, page); }

HPDF_STATUS HPDF_Page_TextOut(HPDF_Page page, HPDF_REAL xpos, HPDF_REAL ypos, const char *text)
{
    HPDF_FORWARD(HPDF_Page_TextOut, page, xpos, ypos, text);
}

HPDF_REAL HPDF_Page_TextWidth(HPDF_Page page, const char *text) { HPDF_FORWARD(HPDF_Page_TextWidth, page, text); }

} // extern "C"
