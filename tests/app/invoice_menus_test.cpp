// The new-invoice items of the main window open the invoice editor.

#include "mainwin_fixture.h"

#include "app/unbuiltWindows.h"
#include "frames/popups_env.h"
#include "exports/frmExportMRP.h"
#include "exports/frmExportMRPWin.h"
#include "exports/frmExportPohoda.h"
#include "exports/frmExportStereo.h"
#include "invoices/frmFakturyAktVyf.h"
#include "invoices/frmFakturyRozbor.h"
#include "printing/frmTisk.h"
#include "printing/reports/reports.h"
#include "platform/forms/modaldriver.h"
#include "organisations/modOrganPre.h"

#include <gtest/gtest.h>

using namespace mainwintest;
using platform::forms::Form;

namespace {

class InvoiceMenusTest : public MainWindowTest {
protected:
    frmFakturyAktVyf *openedEditor()
    {
        for (Form *f : Form::loadedForms())
            if (auto *e = dynamic_cast<frmFakturyAktVyf *>(f); e && !e->isUnloaded())
                return e;
        return nullptr;
    }
    void closeEditor(frmFakturyAktVyf &e)
    {
        e.bChanged = false;
        e.Unload();
        platform::forms::DoEvents();
    }
};

} // namespace

TEST_F(InvoiceMenusTest, NewInvoiceItemsOpenTheEditorOfTheirDirectionAndSeries)
{
    frmMain &w = open();
    for (const char *item : {"mnuNavVyf1", "mnuNavVyfRada", "mnuNavDof1", "mnuNavDofRada"})
        EXPECT_FALSE(mainwin::unbuiltMenuItems().contains(QString::fromLatin1(item))) << item;
    struct Case {
        const char *item;
        const char *smer;
    } cases[] = {{"mnuNavVyf1", "V"}, {"mnuNavDof1", "P"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(w.menu(QString::fromLatin1(c.item)).Enabled());
        w.menu(QString::fromLatin1(c.item)).trigger();
        platform::forms::DoEvents();
        frmFakturyAktVyf *e = openedEditor();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Funkce(), invoiceRecord::New);
        EXPECT_EQ(e->Smer(), QString::fromLatin1(c.smer));
        EXPECT_EQ(e->Rada(), w.array(c.smer[0] == 'V' ? QStringLiteral("mnuNavVyfRada") : QStringLiteral("mnuNavDofRada"))(0).Caption());
        EXPECT_NE(e->nInter, 0);
        closeEditor(*e);
    }
    // The organisation overview's command opens the invoice kinds.
    ASSERT_TRUE(modOrganPre::gOpenNewDocument);
    modOrganPre::PartnerEditor *p = modOrganPre::gOpenNewDocument(modOrganPre::NewDocumentKind::ReceivedInvoice, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->editorName(), QStringLiteral("frmFakturyAktVyf"));
    closeEditor(*dynamic_cast<frmFakturyAktVyf *>(p));
}

TEST_F(InvoiceMenusTest, StereoItemsOpenTheExportOfTheirDirectionAndThePopupHandsOverItsStatement)
{
    frmMain &w = open();
    platform::forms::ModalScript script;
    QStringList seen;
    script.on<frmExportStereo>([&](frmExportStereo &f) { seen << f.cKind + QLatin1Char('|') + f.cSelect; });
    for (const char *item : {"mnuVyfExportKastnerStereo", "mnuDofExportKastnerStereo"}) {
        EXPECT_FALSE(mainwin::unbuiltMenuItems().contains(QString::fromLatin1(item))) << item;
        ASSERT_TRUE(w.menu(QString::fromLatin1(item)).Enabled()) << item;
        w.menu(QString::fromLatin1(item)).trigger();
        platform::forms::DoEvents();
    }
    ASSERT_TRUE(popups::entryPoints().exportStereo);
    popups::entryPoints().exportStereo(QStringLiteral("DF"), QStringLiteral("Select a.* From f_vyfa a"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("VF|"), QStringLiteral("DF|"),
                                 QStringLiteral("DF|Select a.* From f_vyfa a")}));
}

TEST_F(InvoiceMenusTest, PohodaAndMrpWinItemsOpenTheirWindowsAndThePopupExportsAtOnce)
{
    frmMain &w = open();
    platform::forms::ModalScript script;
    QStringList seen;
    script.on<frmExportPohoda>([&](frmExportPohoda &) { seen << QStringLiteral("Pohoda"); });
    script.on<frmExportMRPWin>([&](frmExportMRPWin &) { seen << QStringLiteral("MRPWin"); });
    script.on<frmExportMRP>([&](frmExportMRP &) { seen << QStringLiteral("MRP"); });
    for (const char *item : {"mnuVyfExportPohoda", "mnuDofExportPohoda", "mnuVyfExportMRPWin", "mnuDofExportMRPWin"}) {
        EXPECT_FALSE(mainwin::unbuiltMenuItems().contains(QString::fromLatin1(item))) << item;
        ASSERT_TRUE(w.menu(QString::fromLatin1(item)).Enabled()) << item;
        w.menu(QString::fromLatin1(item)).trigger();
        platform::forms::DoEvents();
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Pohoda"), QStringLiteral("Pohoda"), QStringLiteral("MRPWin"),
                                 QStringLiteral("MRPWin")}));
    ASSERT_TRUE(popups::entryPoints().exportPohoda);
    ASSERT_TRUE(popups::entryPoints().exportMRPWin);
    // The DOS export opens only beside its converter; without it the item says so.
    EXPECT_FALSE(mainwin::unbuiltMenuItems().contains(QStringLiteral("mnuVyfExportMRP")));
    ASSERT_TRUE(popups::entryPoints().exportMRP);
    ASSERT_TRUE(w.menu(QStringLiteral("mnuVyfExportMRP")).Enabled());
    services.msgBoxAnswers.enqueue(platform::vbOK);
    w.menu(QStringLiteral("mnuVyfExportMRP")).trigger();
    platform::forms::DoEvents();
    EXPECT_EQ(seen.size(), 4);
    ASSERT_FALSE(services.msgBoxes.empty());
    EXPECT_TRUE(services.msgBoxes.back().text.startsWith(QStringLiteral("Modul pro export dat do MPR nebyl nalezen.")));
}

TEST_F(InvoiceMenusTest, EachAnalysisRunsItsReportFromItsMenuItem)
{
    // The reports, as the start installs them: the analysis items come on.
    reports::InstallReportRenderer();
    frmMain &w = open();
    platform::forms::ModalScript script;
    QStringList dialogs;
    script.on<frmFakturyRozbor>([&](frmFakturyRozbor &d) {
        dialogs << d.cAnalysisCode + (d.bDetail ? QStringLiteral("+") : QString());
        d.cmdTisk_Click();
    });
    script.on<frmFakturyVykazPDP>([&](frmFakturyVykazPDP &d) {
        dialogs << QStringLiteral("PDP ") + d.cSmer;
        d.cmdTisk_Click();
    });
    struct Case {
        const char *item, *dialog, *title;
    };
    const Case cases[] = {
        {"mnuRozFakS", "V", "Rozbor fakturace"},        {"mnuRozFakD", "V+", "Rozbor fakturace"},
        {"mnuRozFakOdOb", "VOdOb", "Rozbor fakturace"}, {"mnuRozFakSkZb", "VSkZb", "Rozbor fakturace"},
        {"mnuRozDofS", "P", "Rozbor fakturace"},        {"mnuRozObjD", "O+", "Rozbor objednávek"},
        {"mnuRozObjZbDo", "OZbDo", "Rozbor fakturace"}, {"mnuRozZakS", "Z", "Rozbor zakázek"},
        {"mnuRozZakOdZb", "ZOdZb", "Rozbor fakturace"}, {"mnuVyfVykazPDP", "PDP V", "Výkaz přenesení daňové povinnosti"},
        {"mnuDofVykazPDP", "PDP P", "Výkaz přenesení daňové povinnosti"},
    };
    for (const QString &item : mainwin::analysisMenuItems())
        EXPECT_TRUE(w.menu(item).Enabled()) << item.toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        dialogs.clear();
        services.msgBoxes.clear();
        services.msgBoxAnswers << platform::vbOK;
        w.menu(QString::fromLatin1(c.item)).trigger();
        platform::forms::DoEvents();
        EXPECT_EQ(dialogs, QStringList{QString::fromUtf8(c.dialog)});
        // Nothing in this month: only the message, no preview.
        ASSERT_EQ(services.msgBoxes.size(), 1u);
        EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Žádný záznam"));
        EXPECT_EQ(services.msgBoxes[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(frmTisk::existing(), nullptr);
    }
    frmTisk::setRenderer(PrintRenderer::SqlReport, nullptr);
}
