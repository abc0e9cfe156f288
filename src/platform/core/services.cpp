#include "services.h"

#include "platform/core/http.h"
#include "platform/core/systemprinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <cstdlib>

namespace platform {

namespace {

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

class QtMessages final : public MessageService {
public:
    int msgBox(const QString &text, int style, const QString &title) override
    {
        QMessageBox box(iconOf(style), title.isEmpty() ? QApplication::applicationName() : title, text);
        struct B { const char *caption; int result; };
        std::vector<B> buttons;
        switch (style & 0x7) {
        case vbOKCancel: buttons = {{"OK", vbOK}, {"Storno", vbCancel}}; break;
        case vbAbortRetryIgnore: buttons = {{"Přerušit", vbAbort}, {"Opakovat", vbRetry}, {"Ignorovat", vbIgnore}}; break;
        case vbYesNoCancel: buttons = {{"Ano", vbYes}, {"Ne", vbNo}, {"Storno", vbCancel}}; break;
        case vbYesNo: buttons = {{"Ano", vbYes}, {"Ne", vbNo}}; break;
        case vbRetryCancel: buttons = {{"Opakovat", vbRetry}, {"Storno", vbCancel}}; break;
        default: buttons = {{"OK", vbOK}}; break;
        }
        std::vector<QPushButton *> made;
        for (const auto &b : buttons)
            made.push_back(box.addButton(QString::fromUtf8(b.caption), QMessageBox::ActionRole));
        const size_t def = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
        if (def < made.size())
            box.setDefaultButton(made[def]);
        box.exec();
        for (size_t i = 0; i < made.size(); ++i)
            if (box.clickedButton() == made[i])
                return buttons[i].result;
        // Closed with Esc or the window's cross: VB answers Cancel where there is one.
        for (const auto &b : buttons)
            if (b.result == vbCancel)
                return vbCancel;
        return buttons.front().result;
    }

    int customMessage(const CustomMessage &msg) override
    {
        QMessageBox box(iconOf(msg.icon), msg.title.isEmpty() ? QApplication::applicationName() : msg.title, msg.text);
        std::vector<QPushButton *> made;
        for (const QString &caption : msg.buttons)
            made.push_back(box.addButton(caption, QMessageBox::ActionRole));
        if (msg.defaultButton >= 0 && msg.defaultButton < int(made.size()))
            box.setDefaultButton(made[size_t(msg.defaultButton)]);
        QCheckBox *all = nullptr;
        if (!msg.applyToAllText.isEmpty()) {
            all = new QCheckBox(msg.applyToAllText);
            box.setCheckBox(all);
        }
        bool timedOut = false;
        if (msg.timeoutSeconds > 0)
            QTimer::singleShot(msg.timeoutSeconds * 1000, &box, [&] { timedOut = true; box.done(0); });
        box.exec();
        int answer = kMessageTimedOut;
        if (!timedOut)
            for (size_t i = 0; i < made.size(); ++i)
                if (box.clickedButton() == made[i])
                    answer = int(i);
        if (answer >= 0 && all && all->isChecked())
            answer += kApplyToAll;
        return answer;
    }
};

class QtInput final : public InputService {
public:
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        bool ok = false;
        const QString t = QInputDialog::getText(nullptr, title, prompt, QLineEdit::Normal, defaultText, &ok);
        return ok ? t : QString();
    }
};

class QtDialogs final : public DialogService {
public:
    QString openFile(const FileDialogRequest &r) override
    {
        return QFileDialog::getOpenFileName(nullptr, r.title, startPath(r), r.filter);
    }
    FileChoice saveFileChoice(const FileDialogRequest &r) override
    {
        FileChoice c;
        c.filter = r.selectedFilter;
        const QFileDialog::Options options = r.askBeforeReplacing ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
        c.path = QFileDialog::getSaveFileName(nullptr, r.title, startPath(r), r.filter, &c.filter, options);
        return c;
    }
    QString selectFolder(const QString &title, const QString &initialDir) override
    {
        QString d = QFileDialog::getExistingDirectory(nullptr, title, initialDir);
        if (!d.isEmpty() && !d.endsWith(QLatin1Char('/')))
            d += QLatin1Char('/');
        return d;
    }
    QString selectPrinter(const QString &currentPrinter) override
    {
        return systemPrintDialog(currentPrinter, false, QString()).name;
    }
    PrinterChoice choosePrinter(const QString &currentPrinter, const QString &proposedFile) override
    {
        return systemPrintDialog(currentPrinter, true, proposedFile);
    }
    QColor chooseColor(const QColor &initial) override
    {
        const QColor c = QColorDialog::getColor(initial);
        return c.isValid() ? c : QColor();
    }

private:
    static QString startPath(const FileDialogRequest &r)
    {
        if (r.initialFile.isEmpty())
            return r.initialDir;
        if (QFileInfo(r.initialFile).isAbsolute() || r.initialDir.isEmpty())
            return r.initialFile;
        QString dir = r.initialDir;
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
        return dir + r.initialFile;
    }
};

class SystemPrinters final : public PrinterService {
public:
    QString defaultPrinterName() override { return systemDefaultPrinterName(); }
    bool usePrinter(QPrinter &printer, const QString &name) override { return useSystemPrinter(printer, name); }
};

// A started process on the heap that the caller owns, its input and output on the null
// device (a full pipe can never stop it); null when it could not start.
QProcess *startQuietly(const QString &program, const QStringList &args, const QString &workingDir)
{
    auto *p = new QProcess;
    p->setProgram(program);
    p->setArguments(args);
    if (!workingDir.isEmpty())
        p->setWorkingDirectory(workingDir);
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    p->start();
    if (!p->waitForStarted()) {
        delete p;
        return nullptr;
    }
    return p;
}

// Runs one of the desktop's xdg tools and tells from its exit status whether the desktop
// took the file or message. Without a desktop environment the tool runs the program it
// found in the foreground, so one still running after a short wait has succeeded; it is
// left running.
bool handedToDesktop(const QString &tool, const QStringList &args)
{
    QProcess *p = startQuietly(tool, args, QString());
    if (!p)
        return false;
    if (!p->waitForFinished(2000)) {
        QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
        return true;
    }
    const bool handed = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    delete p;
    return handed;
}

class DesktopShell final : public ShellService {
public:
    bool open(const QString &pathOrUrl) override
    {
        // xdg-open, not QDesktopServices: only its exit status tells that nothing opened
        // the file.
        const QString target = QFileInfo::exists(pathOrUrl) ? QFileInfo(pathOrUrl).absoluteFilePath()
                                                            : QUrl::fromUserInput(pathOrUrl).toString();
        return handedToDesktop(QStringLiteral("xdg-open"), {target});
    }
};

class XdgMail final : public MailService {
public:
    // Also waited for: without a mail client xdg-email fails, and the caller says so.
    bool send(const MailMessage &m) override { return handedToDesktop(QStringLiteral("xdg-email"), xdgEmailArguments(m)); }
};

class QtProcesses final : public ProcessService {
public:
    bool start(const QString &program, const QStringList &args, const QString &workingDir) override
    {
        return QProcess::startDetached(program, args, workingDir);
    }
    bool startWatched(const QString &program, const QStringList &args, const QString &workingDir,
                      std::function<void()> onEnded) override
    {
        // Kept beyond the caller and the program's exit (never killed by a destructor).
        QProcess *p = startQuietly(program, args, workingDir);
        if (!p)
            return false;
        QObject::connect(p, &QProcess::finished, p, [p, onEnded] {
            if (onEnded)
                onEnded();
            p->deleteLater();
        });
        return true;
    }
    ProcessResult run(const QString &program, const QStringList &args, const QString &workingDir, int timeoutMs) override
    {
        ProcessResult r;
        QProcess p;
        if (!workingDir.isEmpty())
            p.setWorkingDirectory(workingDir);
        p.start(program, args);
        r.started = p.waitForStarted();
        if (!r.started)
            return r;
        r.finished = p.waitForFinished(timeoutMs < 0 ? -1 : timeoutMs);
        if (r.finished)
            r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        else
            p.kill();
        return r;
    }
};

class QtHttp final : public HttpService {
public:
    HttpResponse get(const QString &url, int timeoutMs) override
    {
        return qtHttpSend(url, nullptr, QString(), timeoutMs);
    }
    HttpResponse post(const QString &url, const QByteArray &body, const QString &type, int timeoutMs) override
    {
        return qtHttpSend(url, &body, type, timeoutMs);
    }
    HttpStreamResult getStream(const HttpStreamRequest &q) override
    {
        return qtHttpGetStream(q);
    }
};

} // namespace

HttpStreamResult HttpService::getStream(const HttpStreamRequest &q)
{
    const HttpResponse resp = get(q.url, q.timeoutMs);
    HttpStreamResult r;
    r.status = resp.status;
    r.timedOut = resp.timedOut;
    r.error = resp.error;
    if (resp.status != 0)
        r.length = resp.body.size();
    if (resp.status != 0 && q.onHeaders && !q.onHeaders(r.status, r.length)) {
        r.stopped = true;
        return r;
    }
    const qint64 chunk = std::max<qint64>(q.chunkSize, 1);
    for (qint64 at = 0; at < resp.body.size(); at += chunk) {
        const QByteArray c = resp.body.mid(at, chunk);
        r.received += c.size();
        if (q.onChunk && !q.onChunk(c)) {
            r.stopped = true;
            break;
        }
    }
    return r;
}

namespace {

class SystemClock final : public Clock {
public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
};

class CzechRegional final : public RegionalSettings {};

class QtKeyboard final : public KeyboardState {
public:
    bool ctrlPressed() override { return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier; }
};

class QtExit final : public AppExit {
public:
    void exit(int code) override
    {
        if (QCoreApplication::instance())
            QCoreApplication::exit(code);
        else
            std::exit(code);
    }
};

template <typename T>
struct Slot {
    std::unique_ptr<T> current;
};

template <typename T, typename Default>
T &get(Slot<T> &slot)
{
    if (!slot.current)
        slot.current = std::make_unique<Default>();
    return *slot.current;
}

template <typename T>
std::unique_ptr<T> swap(Slot<T> &slot, std::unique_ptr<T> s)
{
    std::unique_ptr<T> old = std::move(slot.current);
    slot.current = std::move(s);
    return old;
}

Slot<MessageService> gMessages;
Slot<InputService> gInput;
Slot<DialogService> gDialogs;
Slot<PrinterService> gPrinters;
Slot<MailService> gMail;
Slot<ShellService> gShell;
Slot<ProcessService> gProcesses;
Slot<HttpService> gHttp;
Slot<Clock> gClock;
Slot<RegionalSettings> gRegional;
Slot<KeyboardState> gKeyboard;
Slot<AppExit> gExit;

} // namespace

MessageService &messages() { return get<MessageService, QtMessages>(gMessages); }
InputService &input() { return get<InputService, QtInput>(gInput); }
DialogService &dialogs() { return get<DialogService, QtDialogs>(gDialogs); }
PrinterService &printers() { return get<PrinterService, SystemPrinters>(gPrinters); }
MailService &mail() { return get<MailService, XdgMail>(gMail); }
ShellService &shell() { return get<ShellService, DesktopShell>(gShell); }
ProcessService &processes() { return get<ProcessService, QtProcesses>(gProcesses); }
HttpService &http() { return get<HttpService, QtHttp>(gHttp); }
Clock &appClock() { return get<Clock, SystemClock>(gClock); }
RegionalSettings &regional() { return get<RegionalSettings, CzechRegional>(gRegional); }
KeyboardState &keyboard() { return get<KeyboardState, QtKeyboard>(gKeyboard); }
AppExit &appExit() { return get<AppExit, QtExit>(gExit); }

std::unique_ptr<MessageService> setService(std::unique_ptr<MessageService> s) { return swap(gMessages, std::move(s)); }
std::unique_ptr<InputService> setService(std::unique_ptr<InputService> s) { return swap(gInput, std::move(s)); }
std::unique_ptr<DialogService> setService(std::unique_ptr<DialogService> s) { return swap(gDialogs, std::move(s)); }
std::unique_ptr<PrinterService> setService(std::unique_ptr<PrinterService> s) { return swap(gPrinters, std::move(s)); }
std::unique_ptr<MailService> setService(std::unique_ptr<MailService> s) { return swap(gMail, std::move(s)); }
std::unique_ptr<ShellService> setService(std::unique_ptr<ShellService> s) { return swap(gShell, std::move(s)); }
std::unique_ptr<ProcessService> setService(std::unique_ptr<ProcessService> s) { return swap(gProcesses, std::move(s)); }
std::unique_ptr<HttpService> setService(std::unique_ptr<HttpService> s) { return swap(gHttp, std::move(s)); }
std::unique_ptr<Clock> setService(std::unique_ptr<Clock> s) { return swap(gClock, std::move(s)); }
std::unique_ptr<RegionalSettings> setService(std::unique_ptr<RegionalSettings> s) { return swap(gRegional, std::move(s)); }
std::unique_ptr<KeyboardState> setService(std::unique_ptr<KeyboardState> s) { return swap(gKeyboard, std::move(s)); }
std::unique_ptr<AppExit> setService(std::unique_ptr<AppExit> s) { return swap(gExit, std::move(s)); }

QStringList xdgEmailArguments(const MailMessage &m)
{
    QStringList args{QStringLiteral("--utf8")};
    if (!m.subject.isEmpty())
        args << QStringLiteral("--subject") << m.subject;
    if (!m.body.isEmpty())
        args << QStringLiteral("--body") << m.body;
    for (const QString &a : m.attachments)
        args << QStringLiteral("--attach") << a;
    for (const QString &to : m.to)
        if (!to.trimmed().isEmpty())
            args << to.trimmed();
    return args;
}

} // namespace platform
