#include "printing/frmNastavTisk.h"
#include "printing/frmTisk.h"

#include "common/modMain.h"
#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/modaldriver.h"
#include "form_render.h"
#include "preview_pdf.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

using namespace printing;
using namespace platform::forms;

namespace {

// A document of `pages` pages with one line on each, named like an invoice.
PrintRendererFn pagesRenderer(int pages, bool ok = true, QString fileName = QStringLiteral("2010/05:1.a"))
{
    return [=](frmTisk &f) {
        f.BeginDocument();
        f.oDevice->font().Size = 10;
        for (int p = 0; p < pages; ++p) {
            if (p > 0)
                f.NextPage();
            f.PrintText(QStringLiteral("Strana %1 faktury, Příliš žluťoučký kůň").arg(f.nPage + 1), 10, 0, 20);
            f.DrawLine(10, 30, 190, 30);
        }
        f.cDocFileName = fileName;
        f.EndDocument();
        return ok;
    };
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::unique_ptr<OutputDevice> realPrinter()
{
    return std::make_unique<PrinterDevice>();
}

class PrintWindow : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        modMain::gProgramFolder = folder().path();
        modMain::gAppTitle = QStringLiteral("Tarvolin");
        frmTisk::makePrinter = [this] {
            auto p = std::make_unique<RecordingDevice>(deviceKindPrinter);
            printer = p.get();
            return std::unique_ptr<OutputDevice>(std::move(p));
        };
    }
    void TearDown() override
    {
        if (frmTisk *f = frmTisk::existing()) {
            f->nFollowUpState = 0;
            f->Unload();
        }
        flushDeletes();
        for (PrintRenderer r : {PrintRenderer::Invoice, PrintRenderer::TillReceipt, PrintRenderer::Order})
            frmTisk::setRenderer(r, nullptr);
        modMain::gDatabase.reset();
        ProgramFolderTest::TearDown();
    }
    testsupport::ScriptedServices services;
    RecordingDevice *printer = nullptr;
};

} // namespace

TEST_F(PrintWindow, KindWithoutRendererSaysSoAndNeverShows)
{
    struct Case {
        const char *what;
        std::function<void(frmTisk &)> call;
    };
    const Case cases[] = {
        {"order", [](frmTisk &f) { f.TiskObjednavky(1, 5, QString()); }},
        {"envelope of an invoice", [](frmTisk &f) { f.TiskObalky(1, 5); }},
        {"envelope of an organisation", [](frmTisk &f) { f.TiskObalkyIC(2, QStringLiteral("12345678")); }},
        {"postal sheet", [](frmTisk &f) { f.TiskPAcp(QString(), 0, QStringLiteral("select * from f_organ")); }},
        {"label sheet", [](frmTisk &f) { f.TiskStitky(105, QStringLiteral("12345678"), 0, QString(), 0, 0); }},
        {"label layout that does not exist", [](frmTisk &f) { f.TiskStitky(50, QString(), 0, QString(), 0, 0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        services.msgBoxes.clear();
        services.msgBoxAnswers << platform::vbOK;
        c.call(frmTisk::instance());
        ASSERT_EQ(services.msgBoxes.size(), 1u);
        EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Funkce není dosud implementována"));
        // No empty preview comes up, so no empty PDF can be written from it either.
        flushDeletes();
        EXPECT_EQ(frmTisk::existing(), nullptr);
    }
    EXPECT_TRUE(services.opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder().file(QStringLiteral("pdf"))));
}

TEST_F(PrintWindow, PreviewPagesNavigationAndShowing)
{
    frmTisk::setRenderer(PrintRenderer::Invoice, pagesRenderer(3));
    frmTisk &f = frmTisk::instance();
    f.TiskFaktury(2, 1, QStringLiteral("EUR"), true);
    EXPECT_EQ(f.DefNadpis, QStringLiteral("Tisk faktury"));
    EXPECT_TRUE(f.tmr.isRunning());
    EXPECT_FALSE(f.cmdNastav.Visible());
    EXPECT_EQ(f.preview().pageCount(), 3);
    EXPECT_EQ(f.lbl.Caption(), QStringLiteral("1/3"));
    f.cmdBefore_Click();
    EXPECT_EQ(f.nPage, 0);
    f.cmdNext_Click();
    EXPECT_EQ(f.lbl.Caption(), QStringLiteral("2/3"));
    f.cmdLast_Click();
    f.cmdNext_Click();
    EXPECT_EQ(f.lbl.Caption(), QStringLiteral("3/3"));
    f.cmdFirst_Click();
    EXPECT_EQ(f.lbl.Caption(), QStringLiteral("1/3"));

    // A page as the preview shows it, to look at.
    const QImage page = f.preview().pageImage(1, 96);
    EXPECT_EQ(page.width(), 798);
    EXPECT_NE(page.pixel(page.width() / 2, int(30 * 96 / 25.4)), QColor(Qt::white).rgb());
    if (qEnvironmentVariableIsSet("TARVOLIN_KEEP_PRINTS"))
        page.save(qEnvironmentVariable("TARVOLIN_KEEP_PRINTS") + QStringLiteral("/preview_page.png"));

    ModalScript script;
    bool shown = false;
    script.on<frmTisk>([&](frmTisk &w) {
        shown = w.bActivated;
        // The page as the window shows it.
        EXPECT_NE(w.pic.Image().pixel(w.pic.Image().width() / 2, int(30 * 96 / 25.4)), QColor(Qt::white).rgb());
        if (qEnvironmentVariableIsSet("TARVOLIN_KEEP_PRINTS"))
            testsupport::renderFormToPng(w, qEnvironmentVariable("TARVOLIN_KEEP_PRINTS") + QStringLiteral("/window.png"));
    });
    f.tmr.fire();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(f.tmr.isRunning());
}

TEST_F(PrintWindow, PdfCommandWritesASafeNameAndOpensOnlyAGoodFile)
{
    frmTisk::setRenderer(PrintRenderer::Invoice, pagesRenderer(2));
    frmTisk &f = frmTisk::instance();
    f.TiskFaktury(2, 1, QString(), true);
    f.cmdNext_Click();
    f.cmdPDF_Click();
    const QString path = folder().file(QStringLiteral("pdf/2010-05-1-a.pdf"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(services.opened, QStringList{path});
    EXPECT_EQ(f.nPage, 1);
    EXPECT_EQ(f.nDeviceKind, deviceKindPreview);
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("Strana 2 faktury, Příliš žluťoučký kůň")));

    // A stamp the PDF cannot take: quick help 12 first, then the PDF all the same.
    std::vector<int> tips;
    auto savedTip = frmTisk::showQuickHelp;
    frmTisk::showQuickHelp = [&](int n) { tips.push_back(n); };
    f.cStampFile = QStringLiteral("/x/razitko.bmp");
    // The file of that name is there: replaced only after the question.
    services.msgBoxAnswers << platform::vbYes;
    f.cmdPDF_Click();
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Soubor 2010-05-1-a.pdf již existuje.\r\nAno: nahradit jej, Ne: "
                                                        "uložit nový soubor vedle něj, Storno: neukládat."));
    EXPECT_EQ(services.msgBoxes[0].style, platform::vbYesNoCancel + platform::vbQuestion);
    frmTisk::showQuickHelp = savedTip;
    f.cStampFile.clear();
    EXPECT_EQ(tips, std::vector<int>{12});
    EXPECT_EQ(services.opened.size(), 2);

    // A render that fails writes nothing: the older file stays as it was, nothing opens.
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    const QByteArray before = older.readAll();
    older.close();
    frmTisk::setRenderer(PrintRenderer::Invoice, pagesRenderer(1, false));
    f.cmdPDF_Click();
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), before);
    older.close();
    EXPECT_EQ(services.opened.size(), 2);
    EXPECT_EQ(services.msgBoxes.size(), 1u);

    // Cancel keeps the older file and opens nothing; No saves the new one beside it.
    frmTisk::setRenderer(PrintRenderer::Invoice, pagesRenderer(2));
    services.msgBoxAnswers << platform::vbCancel << platform::vbNo << platform::vbNo;
    f.cmdPDF_Click();
    EXPECT_EQ(services.opened.size(), 2);
    f.cmdPDF_Click();
    f.cmdPDF_Click();
    EXPECT_EQ(services.opened.mid(2), (QStringList{folder().file(QStringLiteral("pdf/2010-05-1-a (2).pdf")),
                                                   folder().file(QStringLiteral("pdf/2010-05-1-a (3).pdf"))}));
    EXPECT_EQ(QDir(folder().file(QStringLiteral("pdf"))).entryList(QDir::Files).size(), 3);
}

TEST_F(PrintWindow, FreePdfPathKeepsAPercentSignInTheDocumentsName)
{
    const QString dir = folder().file(QStringLiteral("pdf"));
    EXPECT_EQ(frmTisk::FreePdfPath(dir, QStringLiteral("FA%2-%1")), dir + QStringLiteral("/FA%2-%1 (2).pdf"));
    QFile taken(dir + QStringLiteral("/FA%2-%1 (2).pdf"));
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    EXPECT_EQ(frmTisk::FreePdfPath(dir, QStringLiteral("FA%2-%1")), dir + QStringLiteral("/FA%2-%1 (3).pdf"));
}

TEST_F(PrintWindow, PrintCommandCopiesAndCancel)
{
    frmTisk::setRenderer(PrintRenderer::Invoice, pagesRenderer(2));
    frmTisk &f = frmTisk::instance();
    f.TiskFaktury(2, 1, QString(), true);
    f.cmdNext_Click();
    services.printerAnswers << QString();
    f.cmdTisk_Click();
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(printer->log.isEmpty());

    services.printerAnswers << QStringLiteral("Laser");
    services.printerCopies << 3;
    f.cmdTisk_Click();
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->log.filter(QStringLiteral("Strana 1 faktury")).size(), 3);
    EXPECT_EQ(printer->log.filter(QStringLiteral("Strana 2 faktury")).size(), 3);
    EXPECT_EQ(f.nCopies, 3);
    EXPECT_EQ(f.nPage, 1);
    EXPECT_EQ(f.oDevice, &f.preview());
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("PrinterName"), QString()), QStringLiteral("Laser"));
}

TEST_F(PrintWindow, RenderThatFailsOnThePrinterSendsNoJob)
{
    struct Case {
        const char *what;
        int failure;  // 0 none, 1 the renderer says it failed, 2 it throws
        int runs, ends, kills;
        const char *message;
    };
    const Case cases[] = {
        {"good", 0, 2, 2, 0, nullptr},
        {"failed", 1, 1, 0, 1, "Kurz měny nebyl nalezen"},
        {"thrown", 2, 1, 0, 1, "Chyba při tisku.\r\nZařízení neodpovídá"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int runs = 0;
        frmTisk::setRenderer(PrintRenderer::Invoice, [&](frmTisk &f) {
            f.BeginDocument();
            f.PrintText(QStringLiteral("Faktura"), 10, 0, 20);
            f.EndDocument();
            if (f.nDeviceKind != deviceKindPrinter)
                return true;
            ++runs;
            if (c.failure == 2)
                throw platform::VbError(482, QStringLiteral("Zařízení neodpovídá"));
            if (c.failure == 1)
                platform::messages().msgBox(QStringLiteral("Kurz měny nebyl nalezen"), platform::vbExclamation, {});
            return c.failure == 0;
        });
        frmTisk &f = frmTisk::instance();
        f.TiskFaktury(2, 1, QString(), true);
        services.msgBoxes.clear();
        services.msgBoxAnswers << platform::vbOK;
        services.printerAnswers << QStringLiteral("Laser");
        services.printerCopies << 2;
        f.cmdTisk_Click();
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(printer->log.count(QStringLiteral("end")), c.ends);
        EXPECT_EQ(printer->log.count(QStringLiteral("kill")), c.kills);
        if (c.message) {
            ASSERT_EQ(services.msgBoxes.size(), 1u);
            EXPECT_EQ(services.msgBoxes[0].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(services.msgBoxes.empty());
            services.msgBoxAnswers.clear();
        }
        EXPECT_EQ(f.oDevice, &f.preview());
        f.Unload();
        flushDeletes();
    }
}

TEST_F(PrintWindow, CopiesGoToTheChosenPrinter)
{
    frmTisk::makePrinter = realPrinter;
    services.printerQueues = QStringList{QStringLiteral("Kancelar"), QStringLiteral("Laser")};
    services.printerOutputFolder = folder().path() + QStringLiteral("tiskarny");
    QDir().mkpath(services.printerOutputFolder);
    frmTisk::setRenderer(PrintRenderer::Invoice, pagesRenderer(1));
    frmTisk &f = frmTisk::instance();
    f.TiskFaktury(2, 1, QString(), true);
    services.printerAnswers << QStringLiteral("Laser");
    services.printerCopies << 2;
    f.cmdTisk_Click();
    EXPECT_TRUE(services.msgBoxes.empty());
    // The second copy too goes to the printer chosen, not back to the default one.
    EXPECT_TRUE(pdfText(services.printerOutputFolder + QStringLiteral("/Laser.pdf")).contains(QStringLiteral("Strana 1 faktury")));
    EXPECT_FALSE(QFile::exists(services.printerOutputFolder + QStringLiteral("/Kancelar.pdf")));
}

TEST_F(PrintWindow, PrintToFileWritesTheFileAndNoPrinterIsSaid)
{
    // A machine without printers: the print dialog still offers a file.
    frmTisk::makePrinter = realPrinter;
    frmTisk::setRenderer(PrintRenderer::Invoice, pagesRenderer(2));
    frmTisk &f = frmTisk::instance();
    f.TiskFaktury(2, 1, QString(), true);
    auto choice = [](bool accepted, const QString &file, int copies = 1) {
        platform::DialogService::PrinterChoice c;
        c.accepted = accepted;
        c.outputFile = file;
        c.copies = copies;
        return c;
    };

    const QString file = folder().file(QStringLiteral("faktura z tisku.pdf"));
    services.printerChoices << choice(true, file, 3);
    f.cmdTisk_Click();
    EXPECT_TRUE(services.msgBoxes.empty());
    const QString text = pdfText(file);
    EXPECT_EQ(text.count(QStringLiteral("Strana 1 faktury, Příliš žluťoučký kůň")), 1);
    EXPECT_EQ(text.count(QStringLiteral("Strana 2 faktury")), 1);
    EXPECT_EQ(f.nCopies, 1);
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("PrinterName"), QString()), QString());
    EXPECT_EQ(f.oDevice, &f.preview());

    // Confirmed with neither printer nor file; a file that cannot be written; a cancel.
    services.printerDialogChecksFolder = false;
    services.msgBoxAnswers << platform::vbOK << platform::vbOK;
    services.printerChoices << choice(true, QString()) << choice(true, folder().file(QStringLiteral("chybi/x.pdf")))
                            << choice(false, QString());
    f.cmdTisk_Click();
    f.cmdTisk_Click();
    f.cmdTisk_Click();
    ASSERT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Není k dispozici žádná tiskárna. Tisk nelze provést."));
    EXPECT_EQ(services.msgBoxes[1].text, QStringLiteral("PDF soubor nelze vytvořit."));
    EXPECT_FALSE(QFileInfo::exists(folder().file(QStringLiteral("chybi"))));
}

// Qt's own print dialog, through the real seam: the envelope, printed from its preview,
// goes into a PDF file on a machine without a printer.
TEST_F(PrintWindow, TheEnvelopeIsPrintedIntoAPdfThroughQtsDialog)
{
    frmTisk::makePrinter = realPrinter;
    frmTisk::setRenderer(PrintRenderer::Envelope, pagesRenderer(1));
    // Proposed where and as its PDF would be written; the folder is made for it.
    const QString file = folder().file(QStringLiteral("pdf/2010-05-1-a.pdf"));
    QString proposed;
    bool offered = false;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        look.stop();
        for (QComboBox *printers : d->findChildren<QComboBox *>()) {
            const int pdf = printers->findText(QStringLiteral("PDF"), Qt::MatchContains);
            if (pdf < 0)
                continue;
            offered = true;
            printers->setCurrentIndex(pdf);
        }
        if (auto *name = d->findChild<QLineEdit *>(QStringLiteral("filename")); name && offered) {
            proposed = name->text();
            d->accept();
        } else {
            d->reject();
        }
    });
    auto scripted = platform::setService(std::unique_ptr<platform::DialogService>());
    frmTisk &f = frmTisk::instance();
    f.TiskObalky(1, 5);
    look.start();
    f.cmdTisk_Click();
    platform::setService(std::move(scripted));
    frmTisk::setRenderer(PrintRenderer::Envelope, nullptr);
    EXPECT_TRUE(offered);
    EXPECT_EQ(proposed, file);
    EXPECT_TRUE(services.msgBoxes.empty());
    EXPECT_TRUE(pdfText(file).contains(QStringLiteral("Strana 1 faktury")));
}

TEST_F(PrintWindow, AttachmentsReplaceTheirOlderFileOnlyWhenGood)
{
    frmTisk::setRenderer(PrintRenderer::TillReceipt, pagesRenderer(1));
    const QString path = frmTisk::AttachmentPath(QString(), 731);
    EXPECT_EQ(path, folder().file(QStringLiteral("Temp/mail-att-i731.pdf")));
    frmTisk::instance().TiskParagonu(731, false);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(frmTisk::WrittenAttachment(), path);
    frmTisk::setRenderer(PrintRenderer::TillReceipt, pagesRenderer(1, false));
    frmTisk::instance().TiskParagonu(731, false);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(frmTisk::WrittenAttachment(), QString()) << "the call wrote none";

    struct Case { const char *number; const char *file; };
    const Case cases[] = {{"105", "mail-att-105.pdf"}, {"2024/001", "mail-att-2024-001.pdf"},
                          {"../../etc/x", "mail-att-------etc-x.pdf"}, {"  ", "mail-att-i731.pdf"}};
    for (const Case &c : cases)
        EXPECT_EQ(frmTisk::AttachmentPath(QString::fromUtf8(c.number), 731),
                  folder().file(QStringLiteral("Temp/") + QString::fromUtf8(c.file)));
}

TEST_F(PrintWindow, OptionsMenuByKind)
{
    frmTisk &f = frmTisk::instance();
    auto shown = [&] {
        QStringList names;
        for (MenuItem *m : f.mnuVolby.children())
            if (m->Visible())
                names << m->Name() + (m->Enabled() ? QString() : QStringLiteral("(off)"));
        return names;
    };
    f.nDocumentKind = 4;
    f.SetUpOptionsMenu();
    EXPECT_EQ(shown(), (QStringList{"mnuRazitko", "mnuRozpis", "mnuKurz", "mnuKonecnyText", "mnuJazykTisku"}));
    EXPECT_TRUE(f.cmdVolby.Visible());
    EXPECT_TRUE(f.mnuPruvodniText.Checked());  // hidden, ticked: the covering text prints

    frmTisk &g = *new frmTisk;
    g.nDocumentKind = 8;
    g.SetUpOptionsMenu();
    QStringList names;
    for (MenuItem *m : g.mnuVolby.children())
        if (m->Visible())
            names << m->Name();
    EXPECT_EQ(names, (QStringList{"mnuSoucty", "mnuJazykTisku"}));
    g.nDocumentKind = 6;
    g.SetUpOptionsMenu();
    EXPECT_FALSE(g.mnuRozpis.Enabled());
    EXPECT_TRUE(g.mnuRozpis.Checked());
    g.Unload();

    // Before the window is activated a click changes nothing.
    f.mnuKonecnyText.trigger();
    EXPECT_TRUE(f.mnuKonecnyText.Checked());
    f.bActivated = true;
    services.msgBoxAnswers << platform::vbOK;  // no invoice renderer yet
    f.mnuKonecnyText.trigger();
    EXPECT_FALSE(f.mnuKonecnyText.Checked());
}

TEST_F(PrintWindow, LogoAndStampFromTheSettings)
{
    auto ws = platform::db::Workspace::create();
    auto db = ws->CreateDatabase(folder().file(QStringLiteral("ZuqData.mdb")));
    db->Execute(QStringLiteral("CREATE TABLE S_Param (JednotneLogo Bit, JednotneRady Bit, Logo VarChar(100), "
                               "Razitko VarChar(100), RazitkoRozmer Short, LogoVF VarChar(100), RazitkoVF VarChar(100), "
                               "RazitkoRozmerVF Short, LogoPD VarChar(100), RazitkoPD VarChar(100), RazitkoRozmerPD Short)"));
    db->Execute(QStringLiteral("CREATE TABLE S_FaRady (NazevRady VarChar(50), Logo VarChar(100), Razitko VarChar(100))"));
    modMain::gDatabase = db;
    // Pictures of a given size in millimetres at 100 dots per centimetre.
    auto picture = [&](const QString &name, int wMm, int hMm) {
        QImage img(wMm * 10, hMm * 10, QImage::Format_RGB32);
        img.fill(Qt::gray);
        img.setDotsPerMeterX(10000);
        img.setDotsPerMeterY(10000);
        const QString path = folder().file(name);
        img.save(path);
        return path;
    };
    const QString wide = picture(QStringLiteral("wide.png"), 300, 20), l4020 = picture(QStringLiteral("l.jpg"), 40, 20),
                  s6040 = picture(QStringLiteral("s.jpg"), 60, 40);
    db->Execute(QStringLiteral("INSERT INTO S_Param (JednotneLogo, JednotneRady, LogoVF, RazitkoVF, RazitkoRozmerVF, "
                               "LogoPD, RazitkoPD, RazitkoRozmerPD) VALUES (0, 0, '%1', '%2', -30, '%3', '%4', 80)")
                    .arg(wide, s6040, l4020, folder().file(QStringLiteral("missing.jpg"))));
    db->Execute(QStringLiteral("INSERT INTO S_FaRady VALUES ('Odběratelské faktury', '%1', '%2')").arg(l4020, s6040));

    frmTisk &f = frmTisk::instance();
    f.nDocumentKind = 4;
    f.mnuRazitko.setEnabled(true);
    f.LoadLogoAndStamp(QStringLiteral("VF"), QString());
    EXPECT_FLOAT_EQ(f.nLogoWidth, 100);  // both limits: not 210 mm wide
    EXPECT_NEAR(f.nLogoHeight, 6.67, 0.01);
    EXPECT_FLOAT_EQ(f.nStampHeight, 30);
    EXPECT_FLOAT_EQ(f.nStampWidth, 45);

    f.LoadLogoAndStamp(QStringLiteral("VF"), QStringLiteral("Odběratelské faktury"));
    EXPECT_FLOAT_EQ(f.nLogoWidth, 28);
    EXPECT_FLOAT_EQ(f.nLogoHeight, 14);
    EXPECT_FLOAT_EQ(f.nStampWidth, 37.5);  // a series' stamp is sized as for size 0
    EXPECT_FLOAT_EQ(f.nStampHeight, 25);

    f.LoadLogoAndStamp(QStringLiteral("VF"), QStringLiteral("Neznámá řada"));
    EXPECT_TRUE(f.cLogoFile.isEmpty());
    EXPECT_TRUE(f.oLogo.isNull());
    EXPECT_TRUE(f.oStamp.isNull());
    EXPECT_FALSE(f.mnuRazitko.Enabled());

    // A missing stamp file: a message only once the window has been shown.
    f.LoadLogoAndStamp(QStringLiteral("PD"), QString());
    EXPECT_TRUE(services.msgBoxes.empty());
    f.bActivated = true;
    services.msgBoxAnswers << platform::vbOK;
    f.LoadLogoAndStamp(QStringLiteral("PD"), QString());
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Soubor s razítkem nebyl nalezen"));
    EXPECT_FALSE(f.mnuRazitko.Checked());

    f.nDocumentKind = 16;
    f.LoadLogoAndStamp(QStringLiteral("PD"), QString());
    EXPECT_TRUE(f.oLogo.isNull());
}

namespace {

struct GridHost : Form {
    GridHost() : Form(QStringLiteral("frmHost")), grid(*this, QStringLiteral("grd")) {}
    FlexGrid grid;
};

// A grid of two records and columns of one width, captioned "A1", "A2", ...; the
// second record holds "1,50", "2,50", ...
GridHost *evenColumns(int columns, int width)
{
    auto *host = new GridHost;
    FlexGrid &g = host->grid;
    g.setCols(columns);
    g.setRows(3);
    for (int col = 0; col < columns; ++col) {
        g.setColWidth(col, width);
        g.setTextMatrix(0, col, QStringLiteral("A%1").arg(col + 1));
        g.setTextMatrix(2, col, QStringLiteral("%1,50").arg(col + 1));
    }
    return host;
}

} // namespace

TEST_F(PrintWindow, GridListingOnThePrinterAndThePreview)
{
    modMain::gMakerName = QStringLiteral("Zuq s.r.o.");
    modMain::gWebName = QStringLiteral("www.zuq.cz");
    auto *host = new GridHost;
    FlexGrid &g = host->grid;
    g.setCols(4);
    g.setRows(61);
    for (int c = 0; c < 4; ++c)
        g.setColWidth(c, c == 2 ? 0 : 1500);
    g.setColAlignment(3, 7);
    g.setTextMatrix(0, 0, QStringLiteral("Faktura"));
    g.setTextMatrix(0, 1, QStringLiteral("Odběratel s velmi dlouhým názvem"));
    g.setTextMatrix(0, 3, QStringLiteral("Částka"));
    for (int r = 1; r < 61; ++r) {
        g.setTextMatrix(r, 0, QString::number(2026000 + r));
        g.setTextMatrix(r, 1, QStringLiteral("Firma %1").arg(r));
        g.setTextMatrix(r, 3, QStringLiteral("%1,00").arg(r * 100));
    }
    frmTisk &f = frmTisk::instance();
    f.Tisk(g, QStringLiteral("Přehled faktur"));
    EXPECT_TRUE(f.cmdNastav.Visible());
    EXPECT_FALSE(f.cmdVolby.Visible());
    EXPECT_FALSE(f.cmdPDF.Enabled());
    const int previewPages = f.preview().pageCount();
    EXPECT_GE(previewPages, 1);
    EXPECT_EQ(f.lbl.Caption(), QStringLiteral("1/%1").arg(previewPages));

    // On a small printer page in twips the 60 rows need two pages.
    f.makePrinter = [&] {
        auto p = std::make_unique<RecordingDevice>(deviceKindPrinter);
        p->scaleWidth = 6000 / (1440 / 25.4);  // 6000 x 9000 twips
        p->scaleHeight = 9000 / (1440 / 25.4);
        printer = p.get();
        return std::unique_ptr<OutputDevice>(std::move(p));
    };
    frmTisk &h = *new frmTisk;
    h.Tisk(g, QStringLiteral("Přehled faktur"));
    printer->log.clear();
    h.SelectDevice(h.printer());
    h.RenderGridListing();
    const QStringList &log = printer->log;
    if (qEnvironmentVariableIsSet("TARVOLIN_KEEP_PRINTS"))
        qDebug().noquote() << log.join(QLatin1Char('\n'));
    EXPECT_EQ(log.filter(QStringLiteral("\"Přehled faktur\"")).size(), 1);
    EXPECT_EQ(log.filter(QStringLiteral("\"Strana  1\"")).size(), 1);
    EXPECT_EQ(log.filter(QStringLiteral("\"Strana  2\"")).size(), 1);
    EXPECT_EQ(log.filter(QStringLiteral("\"Vytištěno záznamů: 60\"")).size(), 1);
    EXPECT_EQ(log.filter(QStringLiteral("\"Faktura\"")).size(), 2);  // the captions on every page
    EXPECT_EQ(log.filter(QStringLiteral("\"Odběrate..\" bold")).size(), 2);
    EXPECT_EQ(log.count(QStringLiteral("page")), 1);
    // The right-aligned amount ends at its column's right edge: 1500 + 100 + 1500 + 100 + 1500.
    const QString amount = log.filter(QStringLiteral("\"100,00\"")).value(0);
    const double width = 6 * 10 * 0.2 * 1440 / 25.4;
    EXPECT_EQ(amount, QStringLiteral("text %1,").arg(4700 - width, 0, 'f', 2) + amount.section(QLatin1Char(','), 1));

    // Too wide: asked once; No leaves an empty preview.
    g.setColWidth(3, 9000);
    services.msgBoxAnswers << platform::vbNo;
    h.SelectDevice(h.preview());
    h.RenderGridListing();
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_TRUE(services.msgBoxes[0].text.contains(QStringLiteral("Položka 'Částka' je mimo tisknutelnou plochu.")));
    EXPECT_EQ(h.preview().pageCount(), 1);
    h.Unload();
    host->Unload();
}

// Every column the user chose is on the paper: a listing too wide for the portrait page
// turns to landscape, one too wide for that too gets narrower columns and type; only
// where the type would become too small to read are the columns left outside asked
// about, once for the preview and the print.
TEST_F(PrintWindow, GridListingPutsEveryColumnOnThePaper)
{
    struct Case {
        const char *what;
        int columns, width;
        int orientation;
        bool asked;
        int printedColumns;
    };
    const Case cases[] = {
        {"fits the portrait page", 3, 1500, 1, false, 3},
        {"turned to landscape", 8, 1600, 2, false, 8},
        {"narrowed on landscape", 16, 1500, 2, false, 16},
        // In 5-point type 19 columns fit the landscape page, the 20th is cut.
        {"too many for readable type", 60, 1500, 2, true, 19},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        services.msgBoxes.clear();
        GridHost *host = evenColumns(c.columns, c.width);
        FlexGrid &g = host->grid;
        if (c.asked)
            services.msgBoxAnswers << platform::vbYes;
        frmTisk &f = frmTisk::instance();
        f.Tisk(g, QStringLiteral("Stav položek skladu"));
        EXPECT_EQ(f.DefOrient, c.orientation);
        EXPECT_EQ(services.msgBoxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_TRUE(services.msgBoxes[0].text.contains(QStringLiteral("Položka 'A20','A21',")));
            EXPECT_FALSE(services.msgBoxes[0].text.contains(QStringLiteral("'A19'")));
        }

        services.printerAnswers << QStringLiteral("Laser");
        f.cmdTisk_Click();
        EXPECT_EQ(services.msgBoxes.size(), c.asked ? 1u : 0u) << "the preview's answer holds for the print";
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(printer->Orientation(), c.orientation);
        int captions = 0, lastColumn = 0;
        for (const QString &text : printer->log) {
            if (text == QLatin1String("page"))
                break;  // the first page's
            if (text.contains(QRegularExpression(QStringLiteral("\"A\\d+\" bold$"))))
                ++captions;
            if (text.contains(QStringLiteral("\"%1,50\"").arg(c.printedColumns)))
                ++lastColumn;
        }
        EXPECT_EQ(captions, c.printedColumns);
        EXPECT_EQ(lastColumn, 1);
        f.Unload();
        flushDeletes();
        host->Unload();
    }
}

// Printed into a file, a printout is proposed the PDF folder and the name its PDF has:
// the renderer's name, else its title and the day, so that two lists never meet in
// one file.
TEST_F(PrintWindow, ThePrintDialogProposesTheFileThePdfHas)
{
    frmTisk::makePrinter = realPrinter;
    auto intoFile = [&](const QString &path) {
        platform::DialogService::PrinterChoice c;
        c.accepted = true;
        c.outputFile = path;
        services.printerChoices << c;
    };
    const QString pdf = folder().file(QStringLiteral("pdf"));
    for (const char *title : {"Stav položek skladu", "Pohyby položek skladu"}) {
        auto *host = new GridHost;
        host->grid.setCols(2);
        host->grid.setRows(2);
        host->grid.setColWidth(0, 1500);
        host->grid.setTextMatrix(1, 0, QStringLiteral("řádek 1"));
        const QString expected = pdf + QLatin1Char('/') + QString::fromUtf8(title) + QStringLiteral(" 2026-12-16.pdf");
        frmTisk &f = frmTisk::instance();
        f.Tisk(host->grid, QString::fromUtf8(title));
        intoFile(expected);
        f.cmdTisk_Click();
        ASSERT_FALSE(services.printerProposedFiles.isEmpty());
        EXPECT_EQ(services.printerProposedFiles.last(), expected);
        EXPECT_TRUE(services.msgBoxes.empty());
        const QString text = pdfText(expected);
        EXPECT_TRUE(text.contains(QString::fromUtf8(title)) && text.contains(QStringLiteral("řádek 1"))) << title;
        f.Unload();
        flushDeletes();
        host->Unload();
    }
    EXPECT_EQ(QDir(pdf).entryList(QDir::Files).size(), 2);

    // A document its renderer names: the same file as its PDF button writes, also after a print.
    services.printerQueues = QStringList{QStringLiteral("Laser")};
    services.printerOutputFolder = folder().path() + QStringLiteral("tiskarny");
    QDir().mkpath(services.printerOutputFolder);
    frmTisk::setRenderer(PrintRenderer::Invoice, pagesRenderer(1));
    frmTisk &f = frmTisk::instance();
    f.TiskFaktury(2, 1, QString(), true);
    services.printerAnswers << QStringLiteral("Laser") << QString();
    f.cmdTisk_Click();
    f.cmdTisk_Click();
    f.cmdPDF_Click();
    const QString invoice = pdf + QStringLiteral("/2010-05-1-a.pdf");
    EXPECT_EQ(services.printerProposedFiles.mid(2), QStringList(2, invoice));
    EXPECT_EQ(services.opened, QStringList{invoice});
}

// Once the user has chosen an orientation and a size, the listing prints in them, on
// the preview and the printer: nothing is turned or narrowed, and the columns that do
// not fit are asked about.
TEST_F(PrintWindow, GridListingKeepsTheChosenSettings)
{
    struct Case {
        int columns, width;
        int firstOutside;  // the first column named in the question, counted from 1
    };
    // Portrait in 10 points: 7 columns of 1500 or 6 of 1600 fit, and the next one is cut.
    for (const Case &c : {Case{16, 1500, 8}, Case{8, 1600, 7}}) {
        SCOPED_TRACE(c.columns);
        services.msgBoxes.clear();
        GridHost *host = evenColumns(c.columns, c.width);
        FlexGrid &g = host->grid;
        g.setTextMatrix(1, 0, QStringLiteral("R1"));
        g.setTextMatrix(2, 0, QStringLiteral("R2"));
        frmTisk &f = frmTisk::instance();
        f.Tisk(g, QStringLiteral("Stav položek skladu"));
        EXPECT_EQ(f.DefOrient, 2);
        EXPECT_TRUE(services.msgBoxes.empty());

        services.msgBoxAnswers << platform::vbYes;
        testsupport::chooseListingSettings(f, true, 10);
        EXPECT_EQ(f.DefOrient, 1);
        EXPECT_EQ(f.DefPismo, 10);
        QStringList outside;
        for (int col = c.firstOutside; col <= c.columns; ++col)
            outside << QStringLiteral("'A%1'").arg(col);
        ASSERT_EQ(services.msgBoxes.size(), 1u);
        EXPECT_TRUE(services.msgBoxes[0].text.contains(QStringLiteral("Položka ") + outside.join(QLatin1Char(',')) +
                                                       QStringLiteral(" je mimo tisknutelnou plochu.")))
            << services.msgBoxes[0].text.toStdString();

        services.printerAnswers << QStringLiteral("Laser");
        f.cmdTisk_Click();
        EXPECT_EQ(services.msgBoxes.size(), 1u) << "the preview's answer holds for the print";
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(printer->Orientation(), 1);
        const QStringList &log = printer->log;
        // The first column the question named is printed in the room left at the edge,
        // the others not at all.
        EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("\"A\\d+\" bold$"))).size(), c.firstOutside);
        EXPECT_TRUE(log.filter(QStringLiteral("\"%1,50\"").arg(c.firstOutside + 1)).isEmpty());
        // The rows stand one line of 10-point type apart.
        auto yOf = [&](const char *text) {
            const QString l = log.filter(QStringLiteral("\"%1\"").arg(QLatin1String(text))).value(0);
            return l.section(QLatin1Char(' '), 1, 1).section(QLatin1Char(','), 1, 1).toDouble();
        };
        EXPECT_NEAR((yOf("R2") - yOf("R1")) / (0.4 * 1440 / 25.4), 10, 0.01);
        f.Unload();
        flushDeletes();
        host->Unload();
    }
}

TEST_F(PrintWindow, PrintSettingsDialogChangesTheListing)
{
    auto *host = new GridHost;
    host->grid.setCols(1);
    host->grid.setRows(3);
    host->grid.setColWidth(0, 1000);
    frmTisk &f = frmTisk::instance();
    f.Tisk(host->grid, QStringLiteral("A"));
    ModalScript script;
    script.on<frmNastavTisk>([](frmNastavTisk &d) {
        EXPECT_EQ(d.cmbPismo.Text(), QStringLiteral("10"));
        d.cmbPismo.setText(QStringLiteral("14"));
        d.opt1.setValue(true);
        d.txtNadpis.setText(QStringLiteral("Nový nadpis"));
        d.cmdOK.setValue(true);
    });
    f.cmdNastav_Click();
    EXPECT_EQ(f.DefPismo, 14);
    EXPECT_EQ(f.DefOrient, 2);
    EXPECT_EQ(f.DefNadpis, QStringLiteral("Nový nadpis"));
    script.on<frmNastavTisk>([](frmNastavTisk &d) {
        d.cmbPismo.setText(QStringLiteral("300"));
        d.cmdOK.setValue(true);
    });
    f.cmdNastav_Click();
    EXPECT_EQ(f.DefPismo, 14);
    host->Unload();
}

TEST_F(PrintWindow, LongPreviewIsKeptAsDrawingNotAsPictures)
{
    frmTisk::setRenderer(PrintRenderer::Invoice, [](frmTisk &f) {
        f.BeginDocument();
        f.oDevice->font().Size = 9;
        for (int p = 0; p < 200; ++p) {
            if (p > 0)
                f.NextPage();
            for (int r = 0; r < 50; ++r) {
                f.PrintText(QStringLiteral("Řádek %1 strany %2").arg(r).arg(p + 1), 10, 0, 20 + r * 4.5f);
                f.PrintText(QStringLiteral("%1,00").arg(r * 10), 195, 0, -1, false, 0, false, 0, 1);
            }
        }
        return true;
    });
    frmTisk &f = frmTisk::instance();
    f.TiskFaktury(2, 1, QString(), true);
    EXPECT_EQ(f.preview().pageCount(), 200);
    // A page as a picture is 800 x 1130 pixels (3.5 MB); 200 of them are not held.
    EXPECT_LT(f.preview().recordedBytes(), 40 * 1024 * 1024);
    if (qEnvironmentVariableIsSet("TARVOLIN_KEEP_PRINTS"))
        qDebug() << "200 recorded pages:" << f.preview().recordedBytes() << "bytes";
    EXPECT_EQ(f.pic.Picture().width(), 798);
    f.cmdLast_Click();
    EXPECT_EQ(f.lbl.Caption(), QStringLiteral("200/200"));
}

TEST_F(PrintWindow, ScrollBarsFollowThePage)
{
    frmTisk &f = frmTisk::instance();
    f.fra.setWidth(11970 - 270 + 500);  // the sheet's width exceeds the frame by 500 - 270
    f.fra.setHeight(20000);
    f.UpdateScrollBars();
    EXPECT_TRUE(f.hsb.Enabled());
    EXPECT_EQ(f.hsb.Max(), 11970 - f.fra.Width() + 270);
    f.fra.setWidth(11970 + 270 - 500);
    f.UpdateScrollBars();
    EXPECT_EQ(f.hsb.Max(), 500);
    EXPECT_EQ(f.hsb.LargeChange(), 101);
    EXPECT_EQ(f.hsb.SmallChange(), 51);
    EXPECT_FALSE(f.vsb.Enabled());
    EXPECT_EQ(f.vsb.Max(), 0);
    EXPECT_EQ(f.vsb.LargeChange(), 1);
    f.hsb.setValue(200);
    EXPECT_EQ(f.pic.Left(), 120 - 200);
}

TEST_F(PrintWindow, InvoiceFollowedByDeliveryNoteAndEnvelope)
{
    auto ws = platform::db::Workspace::create();
    auto db = ws->CreateDatabase(folder().file(QStringLiteral("ZuqData.mdb")));
    db->Execute(QStringLiteral("CREATE TABLE F_VyfA (Inter Long, Faktura VarChar(20), FaRada VarChar(50), Ico VarChar(20), "
                               "icop VarChar(20), dicp VarChar(20), NazevP VarChar(50), JmenoP VarChar(50), "
                               "UliceP VarChar(50), MestoP VarChar(50), PscP VarChar(10), StatP VarChar(50))"));
    db->Execute(QStringLiteral("CREATE TABLE S_FaRady (NazevRady VarChar(50), TiskDL VarChar(1))"));
    db->Execute(QStringLiteral("CREATE TABLE F_Organ (Ico VarChar(20), zjmeno VarChar(50), zulice VarChar(50), "
                               "zmesto VarChar(50), zpsc VarChar(10), zstat VarChar(50))"));
    db->Execute(QStringLiteral("INSERT INTO F_VyfA (Inter, Faktura, FaRada, Ico, NazevP) VALUES (7, ' 2026/007 ', 'Řada A', '1', 'Pošta')"));
    db->Execute(QStringLiteral("INSERT INTO S_FaRady VALUES ('Řada A', 'A')"));
    modMain::gDatabase = db;
    QStringList drawn;
    frmTisk::setRenderer(PrintRenderer::Invoice, [&](frmTisk &f) {
        drawn << QString::number(f.nDocumentKind);
        return pagesRenderer(1)(f);
    });
    frmTisk::setRenderer(PrintRenderer::Envelope, [&](frmTisk &f) {
        drawn << QString::number(f.nDocumentKind) + QStringLiteral("/") + QString::number(f.nSubKind);
        return true;
    });
    frmTisk &f = frmTisk::instance();
    f.TiskFaktury(1, 7, QString(), true);
    EXPECT_EQ(f.nFollowUpState, 62);
    ModalScript script;
    script.on<frmTisk>([](frmTisk &) {});
    f.tmr.fire();
    EXPECT_FALSE(f.Unload());  // refused while a follow-up waits
    EXPECT_TRUE(f.tmrDalsiTisk.isRunning());
    f.tmrDalsiTisk.fire();
    EXPECT_EQ(f.nFollowUpState, 2);
    EXPECT_FALSE(f.Unload());
    f.tmrDalsiTisk.fire();
    EXPECT_EQ(f.nFollowUpState, 0);
    EXPECT_EQ(drawn, (QStringList{"4", "6", "2/2"}));
    frmTisk::setRenderer(PrintRenderer::Envelope, nullptr);

    // As an attachment: no follow-up, the number made safe.
    f.TiskFaktury(1, 7, QString(), false);
    EXPECT_EQ(f.nFollowUpState, 0);
    EXPECT_TRUE(QFile::exists(folder().file(QStringLiteral("Temp/mail-att-2026-007.pdf"))));
}

TEST_F(PrintWindow, PageBottomFollowsThePrintableHeight)
{
    frmTisk &f = frmTisk::instance();
    for (const auto &[height, bottom] : {std::pair{280.0, 257.0f}, std::pair{297.0, 265.0f}}) {
        f.printer();
        printer->scaleHeight = height;
        f.SelectDevice(f.printer());
        f.BeginDocument();
        EXPECT_FLOAT_EQ(f.nPageBottom, bottom);
        EXPECT_EQ(f.nPage, 0);
    }
}
