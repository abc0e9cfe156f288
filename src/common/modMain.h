#pragma once

// The shared module: value conversions, SQL literals, Czech rules, settings, logs,
// paths and translation that every window calls.
//
// Errors: the procedures that write logs, delete settings or load printed-text
// translations pass over their own errors; the others raise platform::VbError to
// the caller's handler.

#include "modMain_state.h"

#include "platform/core/variant.h"
#include "platform/core/vberror.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>

class QColor;
class QImage;
namespace platform::forms {
class Form;
class Control;
class FlexGrid;
class PictureBox;
class TextBox;
}

// One namespace: first the procedures on values (numbers, SQL, dates, Czech rules,
// code pages, settings, translation, pictures), then those that work on windows.
namespace modMain {

using platform::Variant;

// ---- numbers --------------------------------------------------------------------

// The one way a number is read from the front of a text: blanks, tabs and line
// feeds are skipped wherever they stand; an optional sign, digits with at most one
// "." and an optional exponent (E, e, D, d); "&H" hex and "&O" octal whole numbers.
// Nothing readable gives 0. A comma is never a decimal separator here.
double LeadingNumber(const QString &text);

// A number for users: the regional decimal separator, no grouping, 15 significant
// digits (7 for single precision), exponent form from 1E+15.
QString DisplayNumberText(double value, bool singlePrecision = false);
// The same with "." and without a leading zero below 1 (".5", "-.25"), as SQL takes it.
QString InvariantNumberText(double value, bool singlePrecision = false);
// A number's text without the zero before its point (".5", "-.25"); others as they are.
QString WithoutLeadingZero(const QString &number);

// Rounds to `places` decimals (negative: tens, hundreds, ...). Mode 0 half away from
// zero, 1 away from zero, 2 toward zero; any other mode gives 0.
double RoundNumber(double value, int places, int mode);

// Turns every "," of the caller's text into "." and returns its leading number.
double ParseDecimal(QString &text);
// The leading number of the text (comma read as point) written with the pattern;
// the caller's text is left holding the number's display form.
QString FormatNumericText(QString &text, const QString &pattern);
// A number written with a Format pattern ("#0.00", "0.00", "### ##0.00", ...).
QString FormatNumber(double value, const QString &pattern);

// ---- SQL literals ---------------------------------------------------------------

// A number as a user may type it, in the plain form SQL takes: blanks (no-break ones
// too) dropped and "," read as "."; ok tells whether that is an optionally signed
// decimal with an optional exponent ("1 234,5" gives "1234.5").
QString PlainNumberText(const QString &text, bool *ok);

inline constexpr int kSqlConversionError = 10000;

// The literal of a value in the program's Jet SQL. A text shaped dd.mm.yyyy that
// reads as a date becomes a date literal that also keeps the text, so it stays that
// text in a text column. Raises VbError 10000 (source "Lib.CSQL") for a value it
// cannot write, and for a numeric text that is no plain number.
QString ToSqlLiteral(const Variant &value, bool bNumericText = false, bool bKeepTabs = false,
                     bool bKeepCrLf = false);

// ---- tokens, comparisons, versions -------------------------------------------------

// Splits a text at a separator, one token a call, with its state in gTokenizer:
// GetToken(text, sep, 0) starts and returns ""; then GetToken("", "", n = 0) before
// each call gives the tokens in turn (an empty token as " "), "" when used up.
// GetToken(text, sep, n >= 1) gives the n-th token. Not re-entrant.
QString GetToken(const QString &text, const QString &separator, int &count);

// Variant comparison as VB's < and >: numbers by value, texts as texts.
int CompareValues(const Variant &a, const Variant &b);
Variant MinOf(std::initializer_list<Variant> values);
Variant MaxOf(std::initializer_list<Variant> values);
template <typename... T>
Variant MinOf(const T &...v) { return MinOf({Variant(v)...}); }
template <typename... T>
Variant MaxOf(const T &...v) { return MaxOf({Variant(v)...}); }

// Parts of "a.b.c"; -1 for a malformed text; VbError 6 beyond the 16-bit range.
qint16 VersionMajor(const QString &version);
qint16 VersionMinor(const QString &version);
qint16 VersionBuild(const QString &version);

// Every installation counts as Windows NT / XP (so "|" in a text literal becomes a
// blank, as it always did).
bool IsWindowsNT();
bool IsWindowsXP();

// ---- dates --------------------------------------------------------------------------

// "d.m.y" with overflow carried (31.2.2024 is 2.3.2024); a year below 100 gets 2000
// added. Anything unreadable gives the zero date 30.12.1899.
QDate ParseDateDMY(const QString &text);
// The same reading with ok telling a failure from a real 30.12.1899.
QDate ParseDateDMY(const QString &text, bool *ok);
// "d.m.y h:m:s", the time carried as well; unreadable gives the zero date at 0:00.
QDateTime ParseDateTime(const QString &text);
// "dd.mm.yyyy" whatever the regional settings.
QString FormatDateDMY(const QDate &date);
// What a user typed into a date box as "dd.mm.yyyy" ("dd.mm.yy" with shortYear), or
// "" when it is no date.
QString NormalizeDateInput(const QString &text, bool shortYear = false);

// ---- Czech rules --------------------------------------------------------------------

// "jedentisícdvěstětřicetčtyři CZK ,50"
QString AmountInWords(double amount, const QString &currency);
// One part of an account number (prefix or base number): 0 valid, 1 more than ten
// digits, 2 empty, 4 a character other than a digit or "-", 8 check failed.
quint8 CheckBankAccountNumber(const QString &part);
QDate EasterSunday(int year);
bool IsPublicHoliday(const QDate &date);
bool IsPublicHoliday(const QDateTime &dateTime);

// ---- code pages ---------------------------------------------------------------------

using CodePageTable = std::array<quint8, 256>;

// Texts as Windows-1250 bytes and back. A character Windows-1250 lacks becomes "?";
// the five bytes it leaves unassigned travel as U+0081, U+0083, ... so that a
// converted text keeps every byte.
QByteArray ToWindows1250(const QString &text);
QString FromWindows1250(const QByteArray &bytes);
// Whether Windows-1250 has the character (the five unassigned bytes give no character).
bool HasWindows1250(char32_t c);

void InitCp852Table();
CodePageTable GetCp852Table();  // Windows-1250 to CP852
CodePageTable GetCp852ToWin1250Table();
// Byte-for-byte substitution: the result's Windows-1250 bytes are the target bytes.
QString ConvertByTable(const QString &text, const CodePageTable &table);

// ---- settings, logs, paths ------------------------------------------------------------

// Per-user settings of the section gSettingsSection under the application title.
void SaveSettingValue(const QString &key, const QString &value);
QString GetSettingValue(const QString &key, const QString &defaultValue, bool allowEmpty = false);
void DeleteSettingValue(const QString &key);

// "[date time]text" lines in Vypis.log and Update.log of the program folder.
void AppendToLog(const QString &text);
void AppendToUpdateLog(const QString &text);

bool IsPathSeparator(const QString &character);
void SplitPath(const QString &path, QString &folder, QString &fileName);
QString FolderOfPath(const QString &path);
void EnsureTrailingBackslash(QString &path);

// One key press for the focused control, as typed, with the modifiers of
// `shiftState` (256 Shift, 512 Ctrl, 1024 Alt). Virtual keys: 9 Tab, 13 Enter,
// 27 Esc, 37 to 40 the arrows, digits and capital letters as themselves.
void SendKeyPress(int virtualKey, int shiftState);

// The compare event of a grid's custom sort: kind "D" dates, "N" numbers; −1 puts row 1
// first, 1 row 2, 0 equal cells; any other kind gives Empty (no order).
Variant CompareGridCells(bool ascending, const QString &row1, const QString &row2, const Variant &unused,
                         const QString &kind);

// ---- column widths kept between runs -------------------------------------------------

// What the width memory needs of a grid; the FlexGrid overloads wrap it.
class ColumnWidths {
public:
    virtual ~ColumnWidths() = default;
    virtual QString windowName() const = 0;
    virtual QString gridName() const = 0;
    virtual int columnCount() const = 0;
    virtual int columnWidth(int col) const = 0;
    virtual void setColumnWidth(int col, int width) = 0;
};
void RestoreGridColumnWidths(ColumnWidths &grid, const QString &suffix);
void SaveGridColumnWidths(const ColumnWidths &grid, const QString &suffix);

// ---- translation ----------------------------------------------------------------------

QString TranslateText(const QString &text);
// TranslateText of a text written in the code (UTF-8).
QString xlate(const char *text);
QString TranslatePrintText(const QString &text);
// Fills gDocPrintTexts for a language "1" to "4", or gPrintTexts for gDocLanguage
// when the language is empty, from S_LokalizacePrn of gDatabase. Errors are passed over.
void LoadPrintTranslations(const QString &language);
void LogMissingTranslation(const QString &text);
QString ReturnTextUnchanged(const QString &text);
// True for the name of an executable of the development build.
bool isDevelopmentName(const QString &executableName);

// ---- pictures, XML, sound ------------------------------------------------------------

// The text of one element of an XML answer; `tag` is left holding "<tag>". A missing
// element, or one cut off before its end, gives "".
QString XmlTagValue(const QString &xml, QString &tag);

// Saves a picture as BMP, JPEG, PNG or TIFF under a name the user chooses (GIF,
// which cannot be written here, is not offered). The suggested name has "/", ":" and
// "." turned into "-" (the caller's variable keeps the change).
void SavePictureAs(const QImage &picture, QString &suggestedName);

// The spreadsheet column letters: "A" to "Z", "AA" to "ZZ" for the columns 1 to 702.
QString ColumnLetter(int column);

// The warning tone (the program uses 400 Hz for 150 ms); returns when it has ended.
void SoundBeep(int frequency, int durationMs);

// ---- windows -------------------------------------------------------------------------------
// Everything from here on works on a window or a control.

// Translates a window in place: the captions of labels, menu items and frames, the
// captions and tool tips of buttons, check boxes and option buttons, the tool tips of
// text boxes, grid header rows and tab captions, every control whose Tag holds no
// capital "J"; then the window's own caption unless skipCaption is 1.
void TranslateForm(platform::forms::Form &form, int skipCaption = 0);
// A grid alone: its header row. Any other control: the message "Typ objektu není definován".
void TranslateForm(platform::forms::Control &control, int skipCaption = 0);

// The column widths of a grid kept between runs under "<window>.<grid><suffix><col>".
void RestoreGridColumnWidths(platform::forms::FlexGrid &grid, const QString &suffix);
void SaveGridColumnWidths(const platform::forms::FlexGrid &grid, const QString &suffix);

// Every control of the window but the grids that has the old background colour gets the new one.
void ReplaceControlsBackColor(platform::forms::Form &form, const QColor &oldColor, const QColor &newColor);

// A proposal written into a box as it takes the focus, selected, so that typing replaces it.
void ProposeText(platform::forms::TextBox &box, const QString &text);

// The program's message window: the index (0 to 4) of the pressed button, -1 when
// it closed by itself after five seconds, plus 1000 when the check box was ticked.
// With one caption only, no window is shown and that caption's index is the answer.
int ShowMessage(const QString &text, const QStringList &buttons, const QString &title, int icon = 0,
                const QString &checkCaption = QString(), bool autoClose = false);

// The question before unsaved changes are given up, titled with the window's caption,
// with Yes and No and the window's icon (0 or vbQuestion): true when there are none or
// the user answers Yes.
bool MayDropChanges(bool changed, const QString &title, int icon = 0);

// Puts frmMess behind the message seam's custom messages (message boxes stay as they are).
void installMessageWindow();

// A progress bar with its percentage on a picture box: the bar follows the fraction,
// the text is rounded and, unless exact, held between 1 % and 99 %.
void DrawProgressPercent(platform::forms::PictureBox &picture, float fraction, bool exact);

} // namespace modMain
