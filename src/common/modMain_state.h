#pragma once

// The run state of the shared module: values filled by the start-up sequence, the
// main window and the settings window, and read everywhere. Defaults are those a
// fresh run has before start-up fills them.

#include "fso.h"
#include "platform/core/dictionary.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform::db {
class Workspace;
class Database;
}

namespace modMain {

using TextDictionary = platform::CiDictionary<QString>;

// ---- program and installation ----------------------------------------------------

inline QString gProgramFolder;                  // ends with "/"
inline QString gProgramFolderKey;               // the program folder without its trailing "/"
inline bool gRestarted = false;                 // started with the command line "R"
inline bool gArchiveMode = false;               // the archive, not the current data, is shown
inline QString gAppTitle = QStringLiteral("Tarvolin");  // or "Skelomar", the name started under
inline QString gSettingsSection = QStringLiteral("INFO");
inline QString gInstallRegKey;                  // "Software\Zuq\" + title + "\" + ...
inline QString gDataVersion;                    // "a.b.c" of the open data file
inline QString gStation;                        // this station's name
inline QString gUserLogin;
inline QString gUserFullName;
inline QString gTempSuffix;                     // suffix of this user's working tables
inline QString gMakerName;
inline QString gWebName;
inline QString gPrintFooter;

// Texts missing a translation are logged only while this is on; it is on only when
// the program runs under the development name (see isDevelopmentName()).
inline bool gDevelopmentMode = false;

inline FileSystemObject gFso;
inline std::shared_ptr<platform::db::Workspace> gWorkspace;
inline std::shared_ptr<platform::db::Database> gDatabase;

// ---- translation ----------------------------------------------------------------------

// Program texts: absent (null) when neither a language file nor program-text
// translations were loaded; every text then shows in Czech.
inline std::unique_ptr<TextDictionary> gUiTexts;
// Translated text back to Czech; present only when a language file was read.
inline std::unique_ptr<TextDictionary> gUiTextsReverse;
// Printed texts of the document language, and of one print language while the
// print window works in a language of its own.
inline std::unique_ptr<TextDictionary> gPrintTexts;
inline std::unique_ptr<TextDictionary> gDocPrintTexts;
inline QString gDocLanguage = QStringLiteral("1");  // "1" to "4": Czech, English, German, Slovak

// ---- tokenizer --------------------------------------------------------------------------

struct Tokenizer {
    QString text;
    QString separator;
    int position = 0;  // 1-based start of the next token
};
inline Tokenizer gTokenizer;

// ---- settings read at start-up and by the settings window ---------------------------------

inline QString gHomeCurrency = QStringLiteral("Kč");
inline QString gPriceFormat = QStringLiteral("#0.00");
inline QString gQuantityFormat = QStringLiteral("#0.00");
inline bool gThousandsSeparator = false;
// The other layout of printed orders: the partner heads an order, the own firm
// stands in the box, the totals leave out the tax lines.
inline bool gAltOrderLayout = false;
inline bool gVatPayer = true;
inline bool gReverseCharge = true;
inline double gDefaultVatRate = -1;
inline double gBasicVatRate = 0;
inline double gReducedVatRate = 0;
inline bool gSeriesNumbering[2] = {false, false};
inline bool gSeriesNumberingOrders = false;
inline bool gSeriesNumberingJobs = false;
inline bool gAutoNumberCashReceipts = false;
inline bool gAutoNumberCashPayments = false;
inline bool gStockIssueOnInvoice = false;
inline bool gStockReceiptOnInvoice = false;
inline float gPrintPictureOffset = 0;           // mm, the setting TiskXoffset
inline bool gColouredOverviews = false;
inline quint32 gOverviewBackColor = 0xFFFFFF;
inline quint32 gEvenRowColor = 0xFFFFFF;
inline quint32 gTenthRowColor = 0xFFFFFF;
inline quint32 gArchiveForeColor = 0x7F7F7F;   // text of archived rows
inline bool gMouseWheelForced = false;
inline bool gWheelScrollsForm = false;
inline qint16 gCaptionHeight = 0;               // twips
inline qint16 gToolCaptionHeight = 0;           // twips
inline QPoint gCursorPos;                       // screen pixels

// The filter and sort state shared by the overviews and their dialogs (gFilterForm,
// gFilterColumn, gFilterOperator, gFilterValue, gFilterJoin, gFilterRefine,
// gSortColumns, gSortList) is platform::forms::filterSortState().

// ---- the main window's series menus -------------------------------------------------------

// How many series the main window's menus of new documents offer (issued and received
// invoices, orders, jobs), counted by its series builders; -1 while there is no main window.
inline int gSeriesOffered[2] = {-1, -1};
inline int gSeriesOfferedOrders = -1;
inline int gSeriesOfferedJobs = -1;

// ---- downloads ------------------------------------------------------------------------------

inline QString gLastDownloadError;

} // namespace modMain
