#include "app/frmMain.h"
#include "app/modCareSteps.h"
#include "rules/modMain_care.h"
#include "app/modStartup.h"
#include "app/modTestScript.h"
#include "common/frmStatus.h"
#include "common/modMain.h"
#include "common/modMouse.h"
#include "data/modData_upgrade.h"
#include "lookup/organisationPicker.h"
#include "platform/forms/form.h"
#include "platform/forms/programstyle.h"
#include "platform/version.h"
#include "printing/documents/documentframe.h"
#include "printing/documents/mailandlogbook.h"
#include "printing/invoice/invoicerender.h"
#include "printing/order/orderrender.h"
#include "printing/labels/labelSheet.h"
#include "printing/reports/reports.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>

#include <clocale>
#include <memory>
#include <pthread.h>
#include <sched.h>

namespace {

// Work on a thread of its own, made on another processor than the caller's where there
// is one: made beside the caller, the new thread took the caller's processor for its
// first time slice (milliseconds of the start) while the others stood idle. Once it runs
// it may move to any processor. Joined when it goes out of scope.
class SideThread {
public:
    explicit SideThread(void (*work)()) : work_(work)
    {
        CPU_ZERO(&allowed_);
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        if (sched_getaffinity(0, sizeof allowed_, &allowed_) == 0) {
            cpu_set_t away = allowed_;
            if (const int here = sched_getcpu(); here >= 0)
                CPU_CLR(here, &away);
            if (CPU_COUNT(&away) > 0)
                pthread_attr_setaffinity_np(&attr, sizeof away, &away);
        }
        started_ = pthread_create(&thread_, &attr, &SideThread::run, this) == 0;
        pthread_attr_destroy(&attr);
        if (!started_) {
            CPU_ZERO(&allowed_);
            started_ = pthread_create(&thread_, nullptr, &SideThread::run, this) == 0;
        }
        if (!started_)
            work_();
    }
    ~SideThread()
    {
        if (started_)
            pthread_join(thread_, nullptr);
    }
    SideThread(const SideThread &) = delete;
    SideThread &operator=(const SideThread &) = delete;

private:
    static void *run(void *self)
    {
        auto *t = static_cast<SideThread *>(self);
        if (CPU_COUNT(&t->allowed_) > 0)
            sched_setaffinity(0, sizeof t->allowed_, &t->allowed_);
        t->work_();
        return nullptr;
    }

    void (*work_)();
    cpu_set_t allowed_;
    pthread_t thread_ {};
    bool started_ = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::forms::installProgramStyle();
    // Qt took the desktop's locale for the C library too; numbers that libraries write
    // into files need the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    // The first window to measure a text reads the system's font configuration:
    // milliseconds of every start that a thread of its own spends meanwhile (it is
    // thread-safe; the start-up, if it comes to it first, waits for it). After the locale
    // above, which the configuration's numbers are read under. ICU's Czech collation is
    // left to the first comparison that needs it: a start compares plain texts only,
    // which need no collator.
    const SideThread prepared([] { (void)QFontDatabase::families(); });
    // The title decides the variant: the program folder holds Tarvolin and a Skelomar link to it.
    const QString title = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    QApplication::setApplicationName(title);
    QApplication::setApplicationVersion(QString::fromLatin1(platform::kProgramVersion));
    (void)platform::fileVersionTag();
    modMain::installMessageWindow();
    const bool scripted = modMain::InstallTestScript();
    modMain::gDevelopmentMode = modMain::isDevelopmentName(title);
    modMouse::InstallWheelFilter();

    modMain::InstallCareEntries();
    modLookup::InstallOrganisationPicker();
    invoiceprint::InstallInvoiceRenderer();
    orderprint::InstallOrderRenderer();
    labels::InstallLabelRenderers();
    reports::InstallReportRenderer();
    documents::InstallMailAndLogBookRenderers();
    documents::InstallPaymentDocumentRenderers();
    modMain::laterSteps().convertDataFile = [](bool archive) { return modData::ConvertDataFile(archive); };

    std::unique_ptr<frmMain> mainWindow;
    modMain::laterSteps().showMainWindow = [&] {
        mainWindow = std::make_unique<frmMain>(title);
        platform::forms::Form::setMdiArea(mainWindow->mdiArea());
        mainWindow->placeAtStart();
        mainWindow->show();
    };

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!modMain::Main(arguments, title, modMain::TestScriptProgramFolder()))
        return 0;
    if (scripted)
        modMain::StartTestScript();
    QApplication::setQuitOnLastWindowClosed(true);
    const int code = app.exec();
    modMain::ShutDownStation();
    frmStatus::removeExportFolders();
    modMain::RemovePrivateTempFolder();
    return code;
}
