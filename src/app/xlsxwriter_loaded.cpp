// The spreadsheet writer's functions the program calls, each handed on to the library,
// which is loaded at the first of them. Linked at start, the library and the crypto
// library it needs cost every start a few milliseconds of the loader's work, though
// only a spreadsheet export uses them.
#include <xlsxwriter.h>

#include "common/gridexport.h"

#include "platform/core/loadedlibrary.h"

namespace {

// Every function of the library the program calls.
constexpr const char *kEntries[] = {
    "workbook_new", "workbook_add_worksheet", "workbook_add_format", "workbook_close", "format_set_font_size",
    "format_set_bold", "format_set_align", "format_set_bg_color", "format_set_pattern", "format_set_num_format",
    "worksheet_write_string", "worksheet_write_number", "worksheet_write_datetime", "worksheet_merge_range",
    "worksheet_set_column", "worksheet_set_zoom", "worksheet_freeze_panes", "worksheet_set_selection", "lxw_strerror"};

const platform::LoadedLibrary &library()
{
    static const platform::LoadedLibrary lib("libxlsxwriter.so." LXW_SOVERSION, kEntries);
    return lib;
}

} // namespace

namespace gridexport {

QString spreadsheetWriterError(const char *soname)
{
    const QString error = library().errorUnder(soname);
    if (error.isEmpty())
        return {};
    return QStringLiteral("Knihovnu pro zápis sešitu (libxlsxwriter) nelze načíst: ") + error;
}

} // namespace gridexport

// Each function finds the library's own once, then calls it.
#define LXW_FORWARD(name, ...) PLATFORM_FORWARD(library(), name, __VA_ARGS__)

extern "C" {

lxw_workbook *workbook_new(const char *filename) { LXW_FORWARD(workbook_new, filename); }

lxw_worksheet *workbook_add_worksheet(lxw_workbook *workbook, const char *sheetname)
{
    LXW_FORWARD(workbook_add_worksheet, workbook, sheetname);
}

lxw_format *workbook_add_format(lxw_workbook *workbook) { LXW_FORWARD(workbook_add_format, workbook); }

lxw_error workbook_close(lxw_workbook *workbook) { LXW_FORWARD(workbook_close, workbook); }

void format_set_font_size(lxw_format *format, double size) { LXW_FORWARD(format_set_font_size, format, size); }

void format_set_bold(lxw_format *format) { LXW_FORWARD(format_set_bold, format); }

void format_set_align(lxw_format *format, uint8_t alignment) { LXW_FORWARD(format_set_align, format, alignment); }

void format_set_bg_color(lxw_format *format, lxw_color_t color) { LXW_FORWARD(format_set_bg_color, format, color); }

void format_set_pattern(lxw_format *format, uint8_t index) { LXW_FORWARD(format_set_pattern, format, index); }

void format_set_num_format(lxw_format *format, const char *num_format)
{
    LXW_FORWARD(format_set_num_format, format, num_format);
}

lxw_error worksheet_write_string(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col, const char *string,
                                 lxw_format *format)
{
    LXW_FORWARD(worksheet_write_string, worksheet, row, col, string, format);
}

lxw_error worksheet_write_number(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col, double number,
                                 lxw_format *format)
{
    LXW_FORWARD(worksheet_write_number, worksheet, row, col, number, format);
}

lxw_error worksheet_write_datetime(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col, lxw_datetime *datetime,
                                   lxw_format *format)
{
    LXW_FORWARD(worksheet_write_datetime, worksheet, row, col, datetime, format);
}

lxw_error worksheet_merge_range(lxw_worksheet *worksheet, lxw_row_t first_row, lxw_col_t first_col,
                                lxw_row_t last_row, lxw_col_t last_col, const char *string, lxw_format *format)
{
    LXW_FORWARD(worksheet_merge_range, worksheet, first_row, first_col, last_row, last_col, string, format);
}

lxw_error worksheet_set_column(lxw_worksheet *worksheet, lxw_col_t first_col, lxw_col_t last_col, double width,
                               lxw_format *format)
{
    LXW_FORWARD(worksheet_set_column, worksheet, first_col, last_col, width, format);
}

void worksheet_set_zoom(lxw_worksheet *worksheet, uint16_t scale) { LXW_FORWARD(worksheet_set_zoom, worksheet, scale); }

void worksheet_freeze_panes(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col)
{
    LXW_FORWARD(worksheet_freeze_panes, worksheet, row, col);
}

void worksheet_set_selection(lxw_worksheet *worksheet, lxw_row_t first_row, lxw_col_t first_col, lxw_row_t last_row,
                             lxw_col_t last_col)
{
    LXW_FORWARD(worksheet_set_selection, worksheet, first_row, first_col, last_row, last_col);
}

char *lxw_strerror(lxw_error error_num) { LXW_FORWARD(lxw_strerror, error_num); }

} // extern "C"
