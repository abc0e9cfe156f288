#pragma once

// The seams between the program and the desktop. Every message box, input box,
// dialog, e-mail hand-over, shell opening, process, HTTP call, clock reading,
// regional setting, Ctrl-key test and program exit goes through one of these
// services, so that tests can script the answers. The real implementation is the
// default; setService() replaces one and returns the previous.

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;

namespace platform {

// ---- message boxes ---------------------------------------------------------

// VB's MsgBox styles and answers.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The message with the program's own buttons and the apply-to-all check box.
struct CustomMessage {
    QString text;
    QString title;
    QStringList buttons;     // up to five captions
    int defaultButton = 0;   // index into buttons
    int icon = 0;            // vbCritical, vbQuestion, vbExclamation, vbInformation or 0
    QString applyToAllText;  // shown as a check box when not empty
    int timeoutSeconds = 0;  // 0 = waits for the user
};

// Answer of a custom message: the pressed button's index (0-4), -1 when it closed
// by itself, plus 1000 when the apply-to-all box was ticked.
inline constexpr int kMessageTimedOut = -1;
inline constexpr int kApplyToAll = 1000;

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual int msgBox(const QString &text, int style, const QString &title) = 0;
    virtual int customMessage(const CustomMessage &msg) = 0;
};

// ---- input box --------------------------------------------------------------

class InputService {
public:
    virtual ~InputService() = default;
    // VB's InputBox: the typed text, or "" when cancelled.
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) = 0;
};

// ---- file, folder and printer dialogs --------------------------------------

struct FileDialogRequest {
    QString title;
    QString filter;       // Qt form: "Text (*.txt);;All (*)"
    QString initialDir;
    QString initialFile;
    QString selectedFilter;           // the filter chosen at the start; "" for the first
    bool askBeforeReplacing = true;   // off where the caller asks itself
};

// What a save dialog ended with: the path ("" when cancelled) and the filter the
// user left chosen.
struct FileChoice {
    QString path;
    QString filter;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // The chosen path, or "" when cancelled.
    virtual QString openFile(const FileDialogRequest &req) = 0;
    virtual FileChoice saveFileChoice(const FileDialogRequest &req) = 0;
    QString saveFile(const FileDialogRequest &req) { return saveFileChoice(req).path; }
    virtual QString selectFolder(const QString &title, const QString &initialDir) = 0;
    // The chosen printer's name, or "" when cancelled.
    virtual QString selectPrinter(const QString &currentPrinter) = 0;
    // The print dialog with the number of copies. It always offers printing into a PDF
    // file, printers or none, so every printout can be had without a printer, and
    // proposes the file given. Confirmed, it names either a printer or the file to print
    // into.
    struct PrinterChoice {
        QString name;
        int copies = 1;
        bool accepted = false;
        QString outputFile;
    };
    virtual PrinterChoice choosePrinter(const QString &currentPrinter, const QString &proposedFile = QString())
    {
        (void)proposedFile;
        PrinterChoice c;
        c.name = selectPrinter(currentPrinter);
        c.accepted = !c.name.isEmpty();
        return c;
    }
    // The colour dialog opened on a colour: the chosen colour, or an invalid one when cancelled.
    virtual QColor chooseColor(const QColor &initial)
    {
        (void)initial;
        return QColor();
    }
};

// ---- printers -----------------------------------------------------------------

class PrinterService {
public:
    virtual ~PrinterService() = default;
    // The system's default printer; "" when there is none.
    virtual QString defaultPrinterName() = 0;
    // Points a printer at the named queue (the default one for an empty name); false
    // when there is no such printer, and then no job may start on it.
    virtual bool usePrinter(QPrinter &printer, const QString &name) = 0;
};

// ---- e-mail -----------------------------------------------------------------

struct MailMessage {
    QStringList to;
    QString subject;
    QString body;
    QStringList attachments;  // full paths
};

class MailService {
public:
    virtual ~MailService() = default;
    // Hands the message to the user's mail client; true when it was handed over.
    virtual bool send(const MailMessage &mail) = 0;
};

// ---- shell opening and processes ---------------------------------------------

class ShellService {
public:
    virtual ~ShellService() = default;
    // Opens a file or a web address with its associated program.
    virtual bool open(const QString &pathOrUrl) = 0;
};

struct ProcessResult {
    bool started = false;
    bool finished = false;  // false when the wait timed out
    int exitCode = -1;
};

class ProcessService {
public:
    virtual ~ProcessService() = default;
    // Starts a program and returns at once.
    virtual bool start(const QString &program, const QStringList &args, const QString &workingDir) = 0;
    // Starts a program and returns at once; onEnded runs on the event loop once it has
    // ended, also after the program's own window has gone. A service that cannot watch
    // a program reports its end right after the start.
    virtual bool startWatched(const QString &program, const QStringList &args, const QString &workingDir,
                              std::function<void()> onEnded)
    {
        const bool started = start(program, args, workingDir);
        if (started && onEnded)
            onEnded();
        return started;
    }
    // Starts a program and waits for it; timeoutMs < 0 waits without limit.
    virtual ProcessResult run(const QString &program, const QStringList &args, const QString &workingDir,
                              int timeoutMs) = 0;
};

// ---- HTTP ---------------------------------------------------------------------

struct HttpResponse {
    int status = 0;         // HTTP status, 0 when no answer came
    bool timedOut = false;
    QByteArray body;
    QString error;          // transport error text, empty on success
    bool ok() const { return !timedOut && error.isEmpty() && status >= 200 && status < 300; }
};

// A GET whose body is handed over chunk by chunk, never held whole.
struct HttpStreamRequest {
    QString url;
    QString proxy;            // "[http://][user[:password]@]host[:port]"; empty: no proxy of its own
    int timeoutMs = 0;        // the longest wait for the answer and then for each next data
    int deadlineMs = 0;       // the longest the whole transfer may take; 0: no limit of its own
    qint64 chunkSize = 8192;
    // Once the status and the length are known, before any chunk; false stops there.
    std::function<bool(int status, qint64 length)> onHeaders;
    std::function<bool(const QByteArray &chunk)> onChunk;  // false stops the transfer
};

struct HttpStreamResult {
    int status = 0;           // HTTP status, 0 when no answer came
    qint64 length = -1;       // the announced Content-Length, -1 when missing or no number
    qint64 received = 0;      // body bytes handed to onChunk
    bool timedOut = false;
    bool pastDeadline = false;  // the whole transfer took longer than deadlineMs (timedOut too)
    bool stopped = false;     // onHeaders or onChunk asked to stop
    QString error;            // transport error text, empty when the connection ended cleanly
};

// The longest answer get() and post() take: they hold it in memory, and the program's
// queries (versions, exchange rates, register records) are a few kB.
inline constexpr qint64 kMaxHttpAnswerBytes = qint64(4) << 20;

class HttpService {
public:
    virtual ~HttpService() = default;
    // Synchronous, always from the server (no cache), with a time-out for the whole
    // call; an answer longer than kMaxHttpAnswerBytes is cut off and fails.
    virtual HttpResponse get(const QString &url, int timeoutMs) = 0;
    virtual HttpResponse post(const QString &url, const QByteArray &body, const QString &contentType,
                              int timeoutMs) = 0;
    // The base hands out get()'s body in chunks, for services that script whole answers.
    virtual HttpStreamResult getStream(const HttpStreamRequest &request);
};

// ---- clock, regional settings, keyboard, exit -------------------------------

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() = 0;  // local time
    QDate today() { return now().date(); }
};

// The program always runs with the Czech settings; the seam lets the start-up
// date-format check and tests see other ones.
class RegionalSettings {
public:
    virtual ~RegionalSettings() = default;
    virtual QChar decimalSeparator() const { return QLatin1Char(','); }
    virtual QChar thousandsSeparator() const { return QChar(0x00A0); }
    virtual QString shortDateFormat() const { return QStringLiteral("dd.MM.yyyy"); }
    virtual QString timeFormat() const { return QStringLiteral("H:mm:ss"); }
};

class KeyboardState {
public:
    virtual ~KeyboardState() = default;
    virtual bool ctrlPressed() = 0;
};

class AppExit {
public:
    virtual ~AppExit() = default;
    virtual void exit(int code) = 0;
};

// ---- access ---------------------------------------------------------------------

MessageService &messages();
InputService &input();
DialogService &dialogs();
PrinterService &printers();
MailService &mail();
ShellService &shell();
ProcessService &processes();
HttpService &http();
Clock &appClock();
RegionalSettings &regional();
KeyboardState &keyboard();
AppExit &appExit();

// Each replaces its service and returns the one it replaced; nullptr restores the default.
std::unique_ptr<MessageService> setService(std::unique_ptr<MessageService> s);
std::unique_ptr<InputService> setService(std::unique_ptr<InputService> s);
std::unique_ptr<DialogService> setService(std::unique_ptr<DialogService> s);
std::unique_ptr<PrinterService> setService(std::unique_ptr<PrinterService> s);
std::unique_ptr<MailService> setService(std::unique_ptr<MailService> s);
std::unique_ptr<ShellService> setService(std::unique_ptr<ShellService> s);
std::unique_ptr<ProcessService> setService(std::unique_ptr<ProcessService> s);
std::unique_ptr<HttpService> setService(std::unique_ptr<HttpService> s);
std::unique_ptr<Clock> setService(std::unique_ptr<Clock> s);
std::unique_ptr<RegionalSettings> setService(std::unique_ptr<RegionalSettings> s);
std::unique_ptr<KeyboardState> setService(std::unique_ptr<KeyboardState> s);
std::unique_ptr<AppExit> setService(std::unique_ptr<AppExit> s);

// The arguments of `xdg-email` for a message: a list, never a shell line.
QStringList xdgEmailArguments(const MailMessage &mail);

} // namespace platform
