#include "app/modTestScript.h"

#include "app/frmMain.h"
#include "rules/modMain_locks.h"
#include "invoices/frmFakturyAktVyf.h"
#include "organisations/frmOrganizaceAkt.h"
#include "organisations/modOrganizace.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/forms/modaldriver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QQueue>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

#include <signal.h>

namespace modMain {

namespace {

struct Script {
    QString folder;
    QQueue<QString> inputs;
    std::vector<std::pair<QString, int>> answers;  // text start, answer
    QQueue<QStringList> commands;
    QString logPath;
    std::unique_ptr<platform::forms::ModalScript> modal;
    std::vector<QPointer<frmOrganizaceAkt>> editors;
    bool waiting = false;
    QDeadlineTimer waitUntil;
    bool traceStatements = false;
    long dieAtStatement = 0;
    long statements = 0;
};

std::unique_ptr<Script> &script()
{
    static std::unique_ptr<Script> s;
    return s;
}

void log(const QString &line)
{
    QFile f(script()->logPath);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QString oneLine = line;
    oneLine.replace(QStringLiteral("\r\n"), QStringLiteral(" | ")).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    f.write((oneLine + QLatin1Char('\n')).toUtf8());
}

class ScriptMessages final : public platform::MessageService {
public:
    int msgBox(const QString &text, int style, const QString &title) override
    {
        log(QStringLiteral("msgbox ") + text);
        for (const auto &[start, answer] : script()->answers)
            if (text.startsWith(start))
                return answer;
        Q_UNUSED(title);
        switch (style & 7) {
        case platform::vbOKCancel: case platform::vbRetryCancel: return platform::vbCancel;
        case platform::vbYesNoCancel: case platform::vbYesNo: return platform::vbNo;
        case platform::vbAbortRetryIgnore: return platform::vbAbort;
        default: return platform::vbOK;
        }
    }
    int customMessage(const platform::CustomMessage &msg) override
    {
        log(QStringLiteral("message ") + msg.text);
        return msg.defaultButton;
    }
};

class ScriptInput final : public platform::InputService {
public:
    QString inputBox(const QString &prompt, const QString &, const QString &) override
    {
        const QString answer = script()->inputs.isEmpty() ? QString() : script()->inputs.dequeue();
        log(QStringLiteral("input ") + prompt + QStringLiteral(" -> ") + answer);
        return answer;
    }
};

// No call of a scripted run leaves the machine.
class NoHttp final : public platform::HttpService {
public:
    platform::HttpResponse get(const QString &url, int) override { return refused(url); }
    platform::HttpResponse post(const QString &url, const QByteArray &, const QString &, int) override { return refused(url); }

private:
    static platform::HttpResponse refused(const QString &url)
    {
        platform::HttpResponse r;
        r.error = QStringLiteral("test run: no network");
        log(QStringLiteral("http ") + url);
        return r;
    }
};

void editOrganisation(const QString &ico)
{
    if (!EnterFunction(QStringLiteral("FI"), ico, false)) {
        log(QStringLiteral("edit-organisation ") + ico + QStringLiteral(" refused"));
        return;
    }
    QPointer<frmOrganizaceAkt> editor = new frmOrganizaceAkt;
    editor->setFunkce(modOrganizace::Change);
    editor->setIco(ico);
    editor->Show();
    script()->editors.push_back(editor);
    log(QStringLiteral("edit-organisation ") + ico + QStringLiteral(" opened"));
}

void closeEditors()
{
    for (const QPointer<frmOrganizaceAkt> &editor : script()->editors)
        if (editor && !editor->isUnloaded())
            editor->Unload();
    script()->editors.clear();
    log(QStringLiteral("close-editors"));
}

// As a user making invoices one after another: a new issued invoice of the series, one
// line of work, "Vystavit" (which saves it first), then the window closed.
void issueInvoices(int count, const QString &series)
{
    int issued = 0;
    for (int i = 0; i < count; ++i) {
        QPointer<frmFakturyAktVyf> f = frmFakturyAktVyf::OpenNew(QStringLiteral("V"), series);
        if (!f)
            continue;
        f->flg.setRows(2);
        f->flg.setTextMatrix(1, 1, QStringLiteral("Práce %1").arg(i + 1));
        f->flg.setTextMatrix(1, 2, QStringLiteral("1"));
        f->flg.setTextMatrix(1, 8, QStringLiteral("21"));
        f->bChanged = true;
        f->cmdVystavit_Click();
        if (f && !f->txtFa.Text().trimmed().isEmpty())
            ++issued;
        if (f && !f->isUnloaded())
            f->Unload();
    }
    log(QStringLiteral("issue-invoices %1 issued %2").arg(count).arg(issued));
}

void quitRun()
{
    log(QStringLiteral("quit"));
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *main = dynamic_cast<frmMain *>(w)) {
            main->close();
            return;
        }
    QApplication::quit();
}

void runNext()
{
    Script &s = *script();
    if (s.commands.isEmpty())
        return;
    const QStringList c = s.commands.dequeue();
    const QString verb = c.value(0);
    const QString arg = c.mid(1).join(QLatin1Char(' '));
    try {
        if (verb == QLatin1String("edit-organisation")) {
            editOrganisation(arg);
        } else if (verb == QLatin1String("issue-invoices")) {
            issueInvoices(c.value(1).toInt(), c.mid(2).join(QLatin1Char(' ')));
        } else if (verb == QLatin1String("close-editors")) {
            closeEditors();
        } else if (verb == QLatin1String("lock-record")) {
            const bool held = LockRecord(c.value(1), c.value(2).toInt());
            log(QStringLiteral("lock-record %1 %2 %3").arg(c.value(1), c.value(2), held ? QStringLiteral("held") : QStringLiteral("refused")));
        } else if (verb == QLatin1String("signal")) {
            QFile f(arg);
            f.open(QIODevice::WriteOnly);
            log(QStringLiteral("signal ") + arg);
        } else if (verb == QLatin1String("wait")) {
            // Polled from the event loop, so the station goes on answering the others.
            if (!QFileInfo::exists(arg)) {
                if (!s.waiting) {
                    s.waiting = true;
                    s.waitUntil = QDeadlineTimer(120000);
                }
                if (!s.waitUntil.hasExpired()) {
                    s.commands.prepend(c);
                    QTimer::singleShot(20, runNext);
                    return;
                }
                log(QStringLiteral("wait ") + arg + QStringLiteral(" timed out"));
            } else {
                log(QStringLiteral("wait ") + arg);
            }
            s.waiting = false;
        } else if (verb == QLatin1String("quit")) {
            quitRun();
            return;
        } else {
            log(QStringLiteral("unknown ") + verb);
        }
    } catch (const platform::VbError &e) {
        log(QStringLiteral("error %1 %2").arg(e.number()).arg(e.description()));
    }
    QTimer::singleShot(0, runNext);
}

} // namespace

bool InstallTestScript()
{
    const QString path = qEnvironmentVariable("TARVOLIN_TEST_SCRIPT");
    if (path.isEmpty())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    auto s = std::make_unique<Script>();
    s->logPath = path + QStringLiteral(".log");
    bool commands = false;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString verb = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        if (commands)
            s->commands.enqueue(line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        else if (verb == QLatin1String("start"))
            commands = true;
        else if (verb == QLatin1String("folder"))
            s->folder = rest;
        else if (verb == QLatin1String("input"))
            s->inputs.enqueue(rest);
        else if (verb == QLatin1String("answer"))
            s->answers.emplace_back(rest.section(QLatin1Char(' '), 1), rest.section(QLatin1Char(' '), 0, 0).toInt());
        else if (verb == QLatin1String("trace-statements"))
            s->traceStatements = true;
        else if (verb == QLatin1String("die-at-statement"))
            s->dieAtStatement = rest.toLong();
    }
    const bool countStatements = s->traceStatements || s->dieAtStatement > 0;
    script() = std::move(s);
    if (countStatements)
        platform::db::setTestStatementHook([](const QString &statement) {
            Script &s = *script();
            ++s.statements;
            if (s.traceStatements)
                log(QStringLiteral("statement %1 %2").arg(s.statements).arg(statement));
            if (s.statements == s.dieAtStatement) {
                log(QStringLiteral("dying at %1 %2").arg(s.statements).arg(statement));
                ::raise(SIGKILL);
            }
        });
    // Modal windows (the setup wizard, a picker) are hidden at once: no person answers them.
    script()->modal = std::make_unique<platform::forms::ModalScript>();
    platform::setService(std::make_unique<ScriptMessages>());
    platform::setService(std::make_unique<ScriptInput>());
    platform::setService(std::make_unique<NoHttp>());
    log(QStringLiteral("started %1").arg(QCoreApplication::applicationPid()));
    return true;
}

QString TestScriptProgramFolder()
{
    return script() ? script()->folder : QString();
}

void StartTestScript()
{
    if (!script())
        return;
    log(QStringLiteral("ready"));
    QTimer::singleShot(0, runNext);
}

} // namespace modMain
