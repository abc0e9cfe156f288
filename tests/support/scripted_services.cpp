#include "scripted_services.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace testsupport {

void standModalWindow()
{
    QPointer<QWidget> back = QApplication::activeWindow();
    QDialog box;
    box.setModal(true);
    QTimer::singleShot(0, &box, &QDialog::accept);
    box.exec();
    if (back)
        QApplication::setActiveWindow(back);
}

namespace {

template <typename T>
T take(QQueue<T> &q, const char *what, T fallback = T())
{
    if (q.isEmpty()) {
        ADD_FAILURE() << "no scripted answer left for " << what;
        return fallback;
    }
    return q.dequeue();
}

class Messages final : public MessageService {
public:
    explicit Messages(ScriptedServices &s) : s_(s) {}
    int msgBox(const QString &text, int style, const QString &title) override
    {
        s_.msgBoxes.push_back({text, style, title});
        if (s_.messagesStandAsWindows)
            standModalWindow();
        const std::string what = "msgBox \"" + text.toStdString() + "\"";
        return take(s_.msgBoxAnswers, what.c_str(), int(vbOK));
    }
    int customMessage(const CustomMessage &msg) override
    {
        s_.customMessages.push_back(msg);
        return take(s_.customAnswers, "customMessage", kMessageTimedOut);
    }
    ScriptedServices &s_;
};

class Input final : public InputService {
public:
    explicit Input(ScriptedServices &s) : s_(s) {}
    QString inputBox(const QString &prompt, const QString &, const QString &) override
    {
        s_.inputPrompts << prompt;
        return take(s_.inputAnswers, "inputBox");
    }
    ScriptedServices &s_;
};

class Dialogs final : public DialogService {
public:
    explicit Dialogs(ScriptedServices &s) : s_(s) {}
    QString openFile(const FileDialogRequest &r) override { s_.fileDialogs.push_back(r); return take(s_.openFileAnswers, "openFile"); }
    FileChoice saveFileChoice(const FileDialogRequest &r) override
    {
        s_.fileDialogs.push_back(r);
        FileChoice c{take(s_.saveFileAnswers, "saveFile"), r.selectedFilter};
        if (c.filter.isEmpty())
            c.filter = r.filter.section(QStringLiteral(";;"), 0, 0);
        if (!s_.saveFilterAnswers.isEmpty())
            c.filter = s_.saveFilterAnswers.dequeue();
        return c;
    }
    QString selectFolder(const QString &title, const QString &) override
    {
        s_.folderDialogs << title;
        return take(s_.folderAnswers, "selectFolder");
    }
    QString selectPrinter(const QString &) override { return take(s_.printerAnswers, "selectPrinter"); }
    PrinterChoice choosePrinter(const QString &, const QString &proposedFile) override
    {
        s_.printerProposedFiles << proposedFile;
        PrinterChoice c;
        if (s_.printerIntoProposedFile > 0) {
            --s_.printerIntoProposedFile;
            c.accepted = true;
            c.outputFile = proposedFile;
        } else if (!s_.printerChoices.isEmpty()) {
            c = s_.printerChoices.dequeue();
        } else {
            c.name = take(s_.printerAnswers, "choosePrinter");
            c.accepted = !c.name.isEmpty();
            if (!s_.printerCopies.isEmpty())
                c.copies = s_.printerCopies.dequeue();
        }
        if (s_.printerDialogChecksFolder && !c.outputFile.isEmpty() && !QFileInfo(c.outputFile).absoluteDir().exists()) {
            s_.printerRefusedFiles << c.outputFile;
            return {};
        }
        return c;
    }
    QColor chooseColor(const QColor &initial) override
    {
        s_.colorDialogs.push_back(initial);
        return take(s_.colorAnswers, "chooseColor");
    }
    ScriptedServices &s_;
};

class Printers final : public PrinterService {
public:
    explicit Printers(ScriptedServices &s) : s_(s) {}
    QString defaultPrinterName() override { return s_.printerQueues.value(0); }
    bool usePrinter(QPrinter &printer, const QString &name) override
    {
        const QString queue = name.isEmpty() ? defaultPrinterName() : name;
        if (queue.isEmpty() || !s_.printerQueues.contains(queue))
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(s_.printerOutputFolder.isEmpty() ? QString()
                                                                   : s_.printerOutputFolder + QLatin1Char('/') + queue + QStringLiteral(".pdf"));
        return true;
    }
    ScriptedServices &s_;
};

class Mail final : public MailService {
public:
    explicit Mail(ScriptedServices &s) : s_(s) {}
    bool send(const MailMessage &m) override { s_.mails.push_back(m); return s_.mailHandedOver; }
    ScriptedServices &s_;
};

class Shell final : public ShellService {
public:
    explicit Shell(ScriptedServices &s) : s_(s) {}
    bool open(const QString &p) override { s_.opened << p; return s_.shellOpens; }
    ScriptedServices &s_;
};

class Processes final : public ProcessService {
public:
    explicit Processes(ScriptedServices &s) : s_(s) {}
    bool start(const QString &program, const QStringList &args, const QString &) override
    {
        s_.processCalls.push_back(QStringList{program} + args);
        return s_.processAnswers.isEmpty() || s_.processAnswers.dequeue().started;
    }
    ProcessResult run(const QString &program, const QStringList &args, const QString &, int) override
    {
        s_.processCalls.push_back(QStringList{program} + args);
        if (s_.processAnswers.isEmpty())
            return {true, true, 0};
        return s_.processAnswers.dequeue();
    }
    ScriptedServices &s_;
};

class Http final : public HttpService {
public:
    explicit Http(ScriptedServices &s) : s_(s) {}
    HttpResponse get(const QString &url, int) override { s_.httpUrls << url; return take(s_.httpAnswers, "http"); }
    HttpResponse post(const QString &url, const QByteArray &, const QString &, int) override
    {
        s_.httpUrls << url;
        return take(s_.httpAnswers, "http");
    }
    ScriptedServices &s_;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(ScriptedServices &s) : s_(s) {}
    QDateTime now() override { return s_.now; }
    ScriptedServices &s_;
};

class Keyboard final : public KeyboardState {
public:
    explicit Keyboard(ScriptedServices &s) : s_(s) {}
    bool ctrlPressed() override { return s_.ctrlPressed; }
    ScriptedServices &s_;
};

class Exit final : public AppExit {
public:
    explicit Exit(ScriptedServices &s) : s_(s) {}
    void exit(int code) override { s_.exits.push_back(code); }
    ScriptedServices &s_;
};

} // namespace

struct ScriptedServices::Saved {
    std::unique_ptr<MessageService> messages;
    std::unique_ptr<InputService> input;
    std::unique_ptr<DialogService> dialogs;
    std::unique_ptr<PrinterService> printers;
    std::unique_ptr<MailService> mail;
    std::unique_ptr<ShellService> shell;
    std::unique_ptr<ProcessService> processes;
    std::unique_ptr<HttpService> http;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<RegionalSettings> regional;
    std::unique_ptr<KeyboardState> keyboard;
    std::unique_ptr<AppExit> exit;
    bool httpReplaced = false;
};

ScriptedServices::ScriptedServices() : saved_(std::make_unique<Saved>())
{
    saved_->messages = setService(std::unique_ptr<MessageService>(new Messages(*this)));
    saved_->input = setService(std::unique_ptr<InputService>(new Input(*this)));
    saved_->dialogs = setService(std::unique_ptr<DialogService>(new Dialogs(*this)));
    saved_->printers = setService(std::unique_ptr<PrinterService>(new Printers(*this)));
    saved_->mail = setService(std::unique_ptr<MailService>(new Mail(*this)));
    saved_->shell = setService(std::unique_ptr<ShellService>(new Shell(*this)));
    saved_->processes = setService(std::unique_ptr<ProcessService>(new Processes(*this)));
    saved_->clock = setService(std::unique_ptr<Clock>(new FixedClock(*this)));
    saved_->regional = setService(std::make_unique<RegionalSettings>());
    saved_->keyboard = setService(std::unique_ptr<KeyboardState>(new Keyboard(*this)));
    saved_->exit = setService(std::unique_ptr<AppExit>(new Exit(*this)));
}

void ScriptedServices::useScriptedHttp()
{
    if (saved_->httpReplaced)
        return;
    saved_->http = setService(std::unique_ptr<HttpService>(new Http(*this)));
    saved_->httpReplaced = true;
}

ScriptedServices::~ScriptedServices()
{
    setService(std::move(saved_->messages));
    setService(std::move(saved_->input));
    setService(std::move(saved_->dialogs));
    setService(std::move(saved_->printers));
    setService(std::move(saved_->mail));
    setService(std::move(saved_->shell));
    setService(std::move(saved_->processes));
    if (saved_->httpReplaced)
        setService(std::move(saved_->http));
    setService(std::move(saved_->clock));
    setService(std::move(saved_->regional));
    setService(std::move(saved_->keyboard));
    setService(std::move(saved_->exit));
}

} // namespace testsupport
