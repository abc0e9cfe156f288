#include "app/frmMain.h"

#include "app/frmMenu.h"
#include "app/frmMenu1.h"
#include "app/mainwin_internal.h"
#include "rules/modMain_care.h"
#include "rules/modMain_locks.h"
#include "app/modStartup.h"
#include "rules/modVat.h"
#include "frames/popups_holder.h"
#include "common/frmStatus.h"
#include "common/modMain.h"
#include "common/modRegistry.h"
#include "rules/stockKeeping.h"
#include "platform/core/keystore.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/forms/lockkeys.h"
#include "platform/forms/menubar.h"
#include "platform/forms/overview.h"
#include "settings/labelLayoutMenus.h"
#include "settings/modMajitel.h"
#include "settings/modNastav.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QStatusBar>
#include <QTimer>

using platform::Variant;
using namespace modMain;

namespace {
frmMain *gMain = nullptr;
}

frmMain::Entries &frmMain::entries()
{
    static Entries e;
    return e;
}

frmMain *frmMain::instance() { return gMain; }

frmMain::frmMain(const QString &title, QWidget *parent)
    : QMainWindow(parent), form_(std::make_unique<platform::forms::Form>(QStringLiteral("frmMain"))),
      mdi_(new QMdiArea(this))
{
    gMain = this;
    installMainWindowHooks(this);
    setCentralWidget(mdi_);
    // Menus that do not fit the frame's width go on in a second row, as in the old frame.
    setMenuBar(new platform::forms::WrappingMenuBar(this));
    // A child window larger than the frame can be scrolled to, as in the old frame.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFont(platform::forms::defaultFont());
    resize(800, 600);
    tmrZaloha_ = std::make_unique<platform::forms::TimerControl>(*form_, QStringLiteral("tmrZaloha"));
    tmrUdrzba_ = std::make_unique<platform::forms::TimerControl>(*form_, QStringLiteral("tmrUdrzba"));
    tmrFunkce_ = std::make_unique<platform::forms::TimerControl>(*form_, QStringLiteral("tmrFunkce"));
    tmrPruvodce_ = std::make_unique<platform::forms::TimerControl>(*form_, QStringLiteral("tmrPruvodce"));
    tmrZaloha_->setInterval(60000);
    tmrUdrzba_->setInterval(60000);
    tmrFunkce_->setInterval(10);
    tmrPruvodce_->setInterval(500);
    for (auto *t : {tmrZaloha_.get(), tmrUdrzba_.get(), tmrFunkce_.get(), tmrPruvodce_.get()})
        t->setEnabled(false);
    tmrZaloha_->Timer = [this] { tmrZaloha_Timer(); };
    tmrUdrzba_->Timer = [this] { tmrUdrzba_Timer(); };
    tmrFunkce_->Timer = [this] { tmrFunkce_Timer(); };
    tmrPruvodce_->Timer = [this] { tmrPruvodce_Timer(); };

    buildMenus();
    buildStatusBar();
    connectHandlers();
    platform::forms::Form::setMdiArea(mdi_);
    modFilter::setColumnMenu(this);
    form_->Load();

    (void)title;  // the caption is the run's title, gAppTitle, which the start-up set
    try {
        load();
    } catch (const platform::VbError &) {
        // The start-up goes on with what the load did up to the failing step.
    }
    applyUnbuilt();
    afterLoad();
}

frmMain::~frmMain()
{
    if (modFilter::columnMenu() == this)
        modFilter::setColumnMenu(nullptr);
    frmMenu::release();
    frmMenu1::release();
    ownedArrays_.clear();
    while (!owned_.empty())
        owned_.pop_back();
    if (platform::forms::Form::mdiArea() == mdi_)
        platform::forms::Form::setMdiArea(nullptr);
    if (gMain == this) {
        gMain = nullptr;
        installMainWindowHooks(nullptr);
        gSeriesOffered[0] = gSeriesOffered[1] = gSeriesOfferedOrders = gSeriesOfferedJobs = -1;
    }
}

void frmMain::buildStatusBar()
{
    // Free text, language, Caps Lock, Num Lock, Insert, date, time.
    for (int i = 0; i < 7; ++i) {
        auto *l = new QLabel(this);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        panels_.push_back(l);
        if (i == 0)
            statusBar()->addWidget(l, 1);
        else
            statusBar()->addPermanentWidget(l);
    }
    panels_[1]->setToolTip(QStringLiteral("Jazyková lokalizace"));
    panels_[1]->setMinimumWidth(24);
    // The date and time panels follow the clock, the lock keys' panels the keyboard.
    auto tick = [this] {
        const QDateTime now = platform::appClock().now();
        panels_[5]->setText(now.toString(QStringLiteral("dd.MM.yyyy")));
        panels_[6]->setText(now.toString(QStringLiteral("HH:mm")));
        showLockKeys();
    };
    tick();
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(1000);
    // A lock key pressed in any window of the program shows at once.
    qApp->installEventFilter(this);
    for (int i = 0; i < 7; ++i) {
        panels_[size_t(i)]->installEventFilter(this);
        panels_[size_t(i)]->setProperty("panelKey", i == 1 ? QStringLiteral("Lang") : QString());
    }
}

void frmMain::setStatusText(const QString &text) { panels_[0]->setText(text); }

void frmMain::showLockKeys()
{
    const platform::forms::LockKeys keys = platform::forms::lockKeys();
    // As on the old frame: the key's name, grey while the key is off; nothing when
    // the window system cannot tell.
    auto show = [](QLabel *panel, const std::optional<bool> &on, const char *name) {
        panel->setText(on ? QString::fromLatin1(name) : QString());
        panel->setEnabled(on.value_or(false));
    };
    show(panels_[2], keys.capsLock, "CAPS");
    show(panels_[3], keys.numLock, "NUM");
    show(panels_[4], keys.insert, "INS");
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_Insert)
            showLockKeys();
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto *l = qobject_cast<QLabel *>(watched); l && std::find(panels_.begin(), panels_.end(), l) != panels_.end()) {
            NastavMenu(l->property("panelKey").toString());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- the load --------------------------------------------------------------------------

void frmMain::load()
{
    setWindowTitle(gAppTitle);
    form_->setCaption(gAppTitle);
    // The language panel's picture: the document language's mark.
    static const char *const marks[] = {"CZ", "EN", "DE", "SK"};
    const int language = gDocLanguage.toInt();
    panels_[1]->setText(language >= 1 && language <= 4 ? QString::fromLatin1(marks[language - 1]) : QString());

    ApplyUserRights(0);

    // The settings row, read once for the whole load and for afterLoad's stock menus:
    // the columns read here and in loadStampMenus and loadExtraLineFields, of its 87.
    auto param = gDatabase->OpenRecordset(
        QStringLiteral("select PrijemFa, VydejFa, CislovatFa, CislovatPFa, CislovatObj, CislovatZak, CislovatPD, "
                       "CislovatVD, StartUp, DomMena, OddelTisice, KJCasy, EvidenceSkladu, JednotneLogo, Razitko, "
                       "JednotneRady, RazitkoVF, JednotneRadyPFa, RazitkoDF, JednotneRadyObj, RazitkoObj, "
                       "JednotneRadyZak, RazitkoZak, FaOznDod1, FaOznDod2, FaOznDod3, FaOznDod4 from s_param"),
        platform::db::dbOpenSnapshot);
    auto flag = [&](const char *column) {
        const Variant v = param->Fields(QString::fromLatin1(column)).Value();
        return !v.isNull() && v.toBool();
    };
    stockInParam_ = !param->EOF() && flag("EvidenceSkladu");
    if (!param->EOF()) {
        gStockReceiptOnInvoice = flag("PrijemFa");
        gStockIssueOnInvoice = flag("VydejFa");
        gSeriesNumbering[0] = flag("CislovatFa");
        gSeriesNumbering[1] = flag("CislovatPFa");
        gSeriesNumberingOrders = flag("CislovatObj");
        gSeriesNumberingJobs = flag("CislovatZak");
        gAutoNumberCashReceipts = flag("CislovatPD");
        gAutoNumberCashPayments = flag("CislovatVD");
        const Variant startUp = param->Fields(QStringLiteral("StartUp")).Value();
        gStartupView = startUp.isNull() ? QStringLiteral("Prohlížení katalogu") : startUp.toString();
        gHomeCurrency = param->Fields(QStringLiteral("DomMena")).Value().toString().trimmed();
        gThousandsSeparator = flag("OddelTisice");
    }
    gAltOrderLayout = modNastav::ReadAltOrderLayout(*gDatabase);

    loadStampMenus(*param);
    {
        const Variant kj = param->EOF() ? Variant::null() : param->Fields(QStringLiteral("KJCasy")).Value();
        menu(QStringLiteral("mnuKnihaJizdCasy")).setChecked(kj.isNull() || kj.toBool());
    }
    loadExtraLineFields(*param);
    param.reset();

    loadOwnFirm();
    modMajitel::ShowReverseChargeReports(gReverseCharge);
    LoadVatRatesAndFormats(*gDatabase, platform::appClock().today().year());

    buildSeriesMenus();
    popups::PopupHolder &labels = frmMenu1::instance().popups();
    modStitky::BuildLabelLayoutMenus(*labels.array(QStringLiteral("Popup_EanA")), *labels.array(QStringLiteral("Popup_EanO")));

    loadTimers();

    if (gFso.FileExists(gProgramFolder + QStringLiteral("zuqcz175.inf"))) {
        menu(QStringLiteral("mo1")).setVisible(true);
        menu(QStringLiteral("mnuOrgImport")).setVisible(true);
    }
    platform::forms::setMousePointer(platform::forms::vbDefault);

    if (GetSettingValue(QStringLiteral("Wizard"), QStringLiteral("0"), true) == QLatin1String("0"))
        tmrPruvodce_->setEnabled(true);

    TranslateForm(*form_, 0);
    setWindowTitle(form_->Caption());

    if (!gStartupView.isEmpty()) {
        nTmrFunkce = 0;
        tmrFunkce_->setInterval(200);
        tmrFunkce_->setEnabled(true);
    }
}

void frmMain::loadStampMenus(platform::db::Recordset &param)
{
    if (param.EOF())
        return;
    auto flag = [&](const char *column) {
        const Variant v = param.Fields(QString::fromLatin1(column)).Value();
        return !v.isNull() && v.toBool();
    };
    auto text = [&](const char *column) { return param.Fields(QString::fromLatin1(column)).Value().toString().trimmed(); };
    struct Kind {
        const char *item, *key, *common, *stamp;
        bool series;
        const char *table;
    };
    const Kind kinds[] = {
        {"mnuVyfRazitko", "VyfRaz", "JednotneRady", "RazitkoVF", gSeriesNumbering[0], "S_farady"},
        {"mnuDofRazitko", "DofRaz", "JednotneRadyPFa", "RazitkoDF", gSeriesNumbering[1], "S_pfarady"},
        {"mnuObjRazitko", "ObjRaz", "JednotneRadyObj", "RazitkoObj", gSeriesNumberingOrders, "S_objrady"},
        {"mnuZakRazitko", "ZakRaz", "JednotneRadyZak", "RazitkoZak", gSeriesNumberingJobs, "S_zakrady"},
    };
    const bool oneLogo = flag("JednotneLogo");
    const bool oneStamp = !text("Razitko").isEmpty();
    for (const Kind &k : kinds) {
        bool show = false;
        if (oneLogo) {
            show = oneStamp;
        } else if (flag(k.common)) {
            show = !text(k.stamp).isEmpty();
        } else if (k.series) {
            auto rs = gDatabase->OpenRecordset(QStringLiteral("Select * from ") + QString::fromLatin1(k.table) +
                                               QStringLiteral(" where zakaz<>'Z' and razitko<>''"));
            show = !rs->EOF();
        }
        if (show)
            ShowStampMenu(menu(QString::fromLatin1(k.item)), QString::fromLatin1(k.key));
    }
}

void frmMain::loadExtraLineFields(platform::db::Recordset &param)
{
    const platform::KeyStore::Batch oneTransaction;
    for (int n = 1; n <= 4; ++n) {
        const QString value =
            param.EOF() ? QString() : param.Fields(QStringLiteral("FaOznDod%1").arg(n)).Value().toString();
        int count = 0;
        GetToken(value, QStringLiteral(";"), count);
        QString parts[3];
        for (QString &p : parts) {
            count = 0;
            p = GetToken(QString(), QString(), count);
        }
        SaveSettingValue(QStringLiteral("FaOznDod%1").arg(n), parts[0]);
        SaveSettingValue(QStringLiteral("FaIndexPol%1").arg(n), parts[1]);
        SaveSettingValue(QStringLiteral("FaNazevPol%1").arg(n), parts[2]);
    }
}

void frmMain::loadOwnFirm()
{
    auto rs = gDatabase->OpenRecordset(QStringLiteral("Select Dph, PDP, Mena from F_Majitel") + gDocLanguage, platform::db::dbOpenSnapshot);
    if (rs->EOF()) {
        platform::messages().msgBox(
            TranslateText(QStringLiteral("Nejsou navedeny systémové údaje majitele. Program nebude fungovat korektně!")),
            platform::vbExclamation, form_->Caption());
        return;
    }
    const Variant dph = rs->Fields(QStringLiteral("Dph")).Value();
    gVatPayer = dph.isNull() || dph.toBool();
    const Variant pdp = rs->Fields(QStringLiteral("PDP")).Value();
    gReverseCharge = pdp.isNull() || pdp.toBool();
    if (gHomeCurrency.isEmpty()) {
        const Variant mena = rs->Fields(QStringLiteral("Mena")).Value();
        gHomeCurrency = mena.isNull() ? QStringLiteral("Kč") : mena.toString();
    }
}

void frmMain::ShowStampMenu(MenuItem &item, const QString &key)
{
    item.setVisible(true);
    item.setChecked(GetSettingValue(key, QStringLiteral("1"), true).trimmed() == QLatin1String("1"));
}

// What the start-up does with the window once it is loaded.
void frmMain::afterLoad()
{
    if (gAppTitle == QLatin1String("Skelomar"))
        menu(QStringLiteral("mnuCPrehled")).setVisible(true);
    frmMenu &holder = frmMenu::instance();
    frmMenu1::instance();
    for (const char *name : {"mnuVyfExportUcto", "mnuDofExportUcto"}) {
        const QString n = QString::fromLatin1(name);
        const bool denied = menu(n).Tag() == QLatin1String("N");
        if (!denied) {
            menu(n).setEnabled(true);
            holder.item(n).setEnabled(true);
        }
    }
    const bool stock = stockInParam_;
    gStockKeeping = stock;
    menu(QStringLiteral("mnuSklad")).setVisible(stock);
    menu(QStringLiteral("mnuCenik")).setVisible(!stock);
    if (stock)
        menu(QStringLiteral("mnuSkladImport")).setEnabled(true);
    applyUnbuilt();
    // The printed texts of the document language, once at start.
    NastavMenu(gDocLanguage.isEmpty() ? QStringLiteral("1") : gDocLanguage);
}

// ---- language and status bar ---------------------------------------------------------------

bool frmMain::hasChildWindow() const { return !mdi_->subWindowList().isEmpty(); }

void frmMain::NastavMenu(const QString &key)
{
    if (key == QLatin1String("Lang")) {
        if (hasChildWindow()) {
            platform::messages().msgBox(
                TranslateText(QStringLiteral("Změna jazyka lze provést pouze pokud jsou uzavřeny všechny formuláře.")),
                platform::vbInformation, TranslateText(QStringLiteral("Změna jazyka")));
            return;
        }
        if (entries().showLanguageWindow)
            entries().showLanguageWindow();
        return;
    }
    LoadPrintTranslations(QString());
}

int frmMain::menuBarWidth() const
{
    return static_cast<platform::forms::WrappingMenuBar *>(menuBar())->singleRowWidth();
}

void frmMain::placeAtStart()
{
    const QSize frame = frameGeometry().size() - geometry().size();
    fitFrame_ = frame.isNull();
    placeFrame(frame);
}

// 800 by 600 pixels with the frame, the inside no narrower than the menu bar's row,
// the whole frame within the work area.
void frmMain::placeFrame(QSize frame)
{
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->availableGeometry() : QRect(0, 0, 800, 600);
    const int width = std::min(std::max(800 - frame.width(), menuBarWidth()), area.width() - frame.width());
    const int height = std::min(600, area.height()) - frame.height();
    resize(width, height);
    // The frame's corner at the work area's: the title bar stays on the screen.
    move(area.topLeft());
}

void frmMain::fitFrameOnceKnown()
{
    if (!fitFrame_ || !isVisible())
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isNull())
        return;
    fitFrame_ = false;
    if (!isMaximized() && !isFullScreen())
        placeFrame(frame);
}

// The window of the forms layer carries the frame's place and size in twips, which
// the windows placed over the frame read.
void frmMain::syncGeometry()
{
    const QRect r = frameGeometry();
    form_->Move(r.x() * 15.0, r.y() * 15.0, r.width() * 15.0, r.height() * 15.0);
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    syncGeometry();
    fitFrameOnceKnown();
}

void frmMain::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    syncGeometry();
    fitFrameOnceKnown();
}

// ---- the grid-function menu ----------------------------------------------------------------

void frmMain::popup(const QString &header, bool previousEnabled)
{
    menu(QStringLiteral("mnuPolozka")).setCaption(header);
    menu(QStringLiteral("mnuMinulyVyber")).setEnabled(previousEnabled);
    form_->PopupMenu(menu(QStringLiteral("Popup_Fce")));
}

namespace {
// The grid whose header opened the menu: a two-grid window's clicked grid, a modal
// window's own one.
void exportActive(quint8 kind)
{
    platform::forms::OverviewWindow &ov = platform::forms::filterOverview();
    auto *w = dynamic_cast<platform::forms::Form *>(&ov);
    platform::forms::FlexGrid *grid = ov.menuGrid();
    if (!w || !grid)
        return;
    frmStatus status;
    status.Init(kind, w, grid);
}
} // namespace

void frmMain::mnuExportFlgTXT_Click() { exportActive(frmStatus::Txt); }
void frmMain::mnuExportFlgCSV_Click() { exportActive(frmStatus::Csv); }
void frmMain::mnuExportFlgXLS_Click() { exportActive(frmStatus::Excel); }
void frmMain::mnuExportFlgOOc_Click() { exportActive(frmStatus::Calc); }

// ---- closing -------------------------------------------------------------------------------

void frmMain::closeEvent(QCloseEvent *event)
{
    for (QMdiSubWindow *w : mdi_->subWindowList()) {
        w->close();
    }
    if (hasChildWindow()) {
        event->ignore();
        return;
    }
    closeDown();
    event->accept();
}
