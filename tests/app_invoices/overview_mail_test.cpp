// E-mails and reminder documents of issued invoices from the overview: the message
// of each target, its recipient, the summary's one organisation, the question over
// more than ten invoices, the documents as PDF and the editor's own invoice.
#include "overview_fixture.h"

#include "app/frmMenu.h"
#include "frames/popups_holder.h"
#include "invoices/frmFakturyPreVyf.h"
#include "invoices/invoiceMail.h"
#include "printing/frmTisk.h"

#include "rules/modMain_care.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>

namespace {

const char *const kCrLf = "\r\n";

class InvoiceMailTest : public overviewtest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        services().msgBoxAnswers.clear();
        modMain::gProgramFolder = folder_->path();
        exec("insert into S_Upominky (Nazev, Subjekt, Adresa, Hlava, Polozky, Pol1, Pol1popis, Pol2, Pol2popis, Pol3, "
             "Pol3popis, Pol4, Pol4popis, Pata, Priloha) values ('Upomínka', 'Neuhrazené faktury', True, "
             "'Dovolujeme si Vás upozornit.', True, 2, 'Faktura', 1002, 'Zbývá uhradit', 999, '', 66, "
             "'Obj.zákazníka', 'S pozdravem', False)");
        exec("insert into S_Upominky (Nazev, Subjekt, Adresa, Hlava, Polozky, Pata) values ('Pro pana O''Briena', "
             "'Jen text', False, 'Hlava', False, 'Pata')");
        exec("insert into F_Organ (ICO, Nazev, EMail) values ('111', 'Alfa', ' alfa@stavby.cz ')");
        exec("insert into F_Organ (ICO, Nazev, EMail) values ('222', 'Beta', 'beta@obchod.cz; rm -rf ~')");
        invoice(1, "2026001", "111", "Alfa Stavby");
        invoice(2, "2026002", "111", "Alfa Stavby");
        invoice(3, "2026003", "222", "Beta Obchod");
        modMain::SaveSettingValue(QStringLiteral("frmFakturyPreVyf.chkAllFa"), QStringLiteral("0"));
    }
    void TearDown() override
    {
        if (w && !w->isUnloaded())
            w->Unload();
        if (keep.window && !keep.window->isUnloaded())
            keep.window->Unload();
        platform::forms::DoEvents();
        if (frmMenu::exists())
            frmMenu::release();
        DataTest::TearDown();
    }
    void invoice(int inter, const char *number, const char *ico, const char *name)
    {
        exec(QStringLiteral("insert into F_VyfA (Inter, Smer, Rok, Faktura, DruhFa, TypFa, ICO, Nazev, Ulice, PSC, "
                            "Mesto, Kc, KcDan, ZalohaKc, Zaplaceno, Mena, DSplat, ObjZak, Archiv) values (%1, 'V', 2026, "
                            "'%2', 'F', 'S', '%3', '%4', 'Dlouhá 1', '11000', 'Praha', 1000, 0, 0, 100, 'Kč', "
                            "#12/1/2026#, 'OZ%1', False)")
                 .arg(inter)
                 .arg(QString::fromUtf8(number), QString::fromUtf8(ico), QString::fromUtf8(name)));
    }
    void open()
    {
        w = &frmFakturyPreVyf::of(keep);
        w->setMdiChild(false);
        w->ZobrazPrehled(QStringLiteral("V"), QString());
        platform::forms::DoEvents();
        w->completeFill();
        w->flgGrid.setRow(1);
    }
    // Opens the overview on the invoice of that internal number.
    void openAt(int inter)
    {
        open();
        select(inter);
    }
    void select(int inter)
    {
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            if (w->flgGrid.TextMatrix(r, invoiceList::kInterColumn) == QString::number(inter))
                w->flgGrid.setRow(r);
    }
    QString pdfText(const QString &path)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(20000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static QString line(int inter)
    {
        return QStringLiteral("Faktura: 202600%1   Zbývá uhradit: 900,00 Kč      Obj.zákazníka: OZ%1").arg(inter);
    }
    frmFakturyPreVyf::Keep keep;
    QPointer<frmFakturyPreVyf> w;
};

} // namespace

TEST_F(InvoiceMailTest, EachMailTargetMakesItsMessages)
{
    const QString address = QStringLiteral("Alfa Stavby\r\nDlouhá 1\r\n11000 Praha\r\n\r\nDovolujeme si Vás upozornit.\r\n\r\n");
    openAt(2);
    w->ZobrazFakturu(0, QStringLiteral("Upomínka"));
    ASSERT_EQ(services().mails.size(), 1u);
    const platform::MailMessage &one = services().mails[0];
    EXPECT_EQ(one.to, QStringList({"alfa@stavby.cz"}));
    EXPECT_EQ(one.subject, "Neuhrazené faktury");
    EXPECT_EQ(one.body, address + line(2) + kCrLf + kCrLf + "S pozdravem");
    EXPECT_TRUE(one.attachments.isEmpty());

    // One per listed invoice, each with its own line and recipient; the address of
    // Beta's that is not one plain address is shown and left out.
    services().mails.clear();
    services().msgBoxAnswers.enqueue(platform::vbOK);
    w->ZobrazFakturu(2, QStringLiteral("Upomínka"));
    ASSERT_EQ(services().mails.size(), 3u);
    EXPECT_TRUE(services().mails[0].body.contains(line(1)));
    EXPECT_TRUE(services().mails[1].body.contains(line(2)));
    EXPECT_TRUE(services().mails[2].body.contains(line(3)));
    EXPECT_FALSE(services().mails[0].body.contains(line(2)));
    EXPECT_TRUE(services().mails[2].to.isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("E-mailová adresa organizace není platná: beta@obchod.cz; rm -rf ~"));

    // The summary over Alfa's two invoices: every line ends with a line break.
    exec("delete from F_VyfA where Inter=3");
    w->cmdRef_Click();
    services().mails.clear();
    w->ZobrazFakturu(4, QStringLiteral("Upomínka"));
    ASSERT_EQ(services().mails.size(), 1u);
    EXPECT_EQ(services().mails[0].body,
              address + line(1) + kCrLf + line(2) + kCrLf + kCrLf + kCrLf + "S pozdravem");
    EXPECT_EQ(services().mails[0].to, QStringList({"alfa@stavby.cz"}));
}

TEST_F(InvoiceMailTest, DefinitionWithoutAddressAndLinesAndRecipientsThatAreNone)
{
    // No organisation of that company ID: no recipient, never a placeholder.
    exec("update F_VyfA set ICO='999', Nazev='', Ulice=' ', PSC='', Mesto='' where Inter=1");
    exec("update S_Upominky set Adresa=True where Nazev='Pro pana O''Briena'");
    openAt(1);
    w->ZobrazFakturu(0, QStringLiteral("Pro pana O'Briena"));
    ASSERT_EQ(services().mails.size(), 1u);
    EXPECT_TRUE(services().mails[0].to.isEmpty());
    EXPECT_EQ(services().mails[0].body, QStringLiteral(".\r\nHlava\r\n\r\n\r\n\r\nPata"));
    EXPECT_TRUE(messages().isEmpty());

    services().msgBoxAnswers.enqueue(platform::vbOK);
    w->ZobrazFakturu(0, QStringLiteral("Neznámá"));
    EXPECT_EQ(services().mails.size(), 1u);
    EXPECT_EQ(messages().back(),
              "Nebyla nalezena definice upomínek. Nastavte údaje v definicích systému a akci opakujte.");
}

TEST_F(InvoiceMailTest, SummaryNeedsOneOrganisation)
{
    open();
    for (const char *update : {"", "update F_VyfA set ICO='' where Inter=3", "update F_VyfA set ICO=Null where Inter=3"}) {
        SCOPED_TRACE(update);
        if (*update)
            exec(QString::fromUtf8(update));
        services().msgBoxAnswers.enqueue(platform::vbOK);
        services().msgBoxAnswers.enqueue(platform::vbOK);
        w->ZobrazFakturu(4, QStringLiteral("Upomínka"));
        w->ZobrazFakturu(5, QStringLiteral("Upomínka"));
        EXPECT_EQ(messages().size(), 2);
        for (const QString &m : messages())
            EXPECT_EQ(m, "Výběr musí obsahovat pouze faktury jediné organizace. Upravte výběr a akci opakujte.");
        services().msgBoxes.clear();
    }
    EXPECT_TRUE(services().mails.empty());
    EXPECT_TRUE(services().opened.isEmpty());
}

TEST_F(InvoiceMailTest, MoreThanTenInvoicesAskFirst)
{
    exec("update F_Organ set EMail='beta@obchod.cz' where ICO='222'");
    for (int i = 4; i <= 10; ++i)
        invoice(i, "20260xx", "111", "Alfa Stavby");
    open();
    w->ZobrazFakturu(2, QStringLiteral("Pro pana O'Briena"));
    EXPECT_EQ(services().mails.size(), 10u);
    EXPECT_TRUE(messages().isEmpty());

    invoice(11, "20260yy", "111", "Alfa Stavby");
    w->cmdRef_Click();
    services().mails.clear();
    for (int target : {2, 3}) {
        services().msgBoxAnswers.enqueue(platform::vbNo);
        w->ZobrazFakturu(target, QStringLiteral("Pro pana O'Briena"));
        ASSERT_EQ(services().msgBoxes.size(), 1u);
        EXPECT_EQ(services().msgBoxes[0].text, "Vytvořit e-mail nad 11 záznamy?");
        EXPECT_EQ(services().msgBoxes[0].title, "Zaslat e-mail");
        EXPECT_EQ(services().msgBoxes[0].style, platform::vbYesNo | platform::vbExclamation);
        EXPECT_EQ(platform::forms::mousePointer(), platform::forms::vbDefault);
        services().msgBoxes.clear();
    }
    EXPECT_TRUE(services().mails.empty());
    EXPECT_TRUE(services().opened.isEmpty());
    services().msgBoxAnswers.enqueue(platform::vbYes);
    w->ZobrazFakturu(2, QStringLiteral("Pro pana O'Briena"));
    EXPECT_EQ(services().mails.size(), 11u);
}

TEST_F(InvoiceMailTest, ReminderDocumentsCarryTheirInvoicesInNewFiles)
{
    exec("delete from F_VyfA where Inter=3");
    openAt(2);
    w->ZobrazFakturu(1, QStringLiteral("Upomínka"));
    w->ZobrazFakturu(3, QStringLiteral("Upomínka"));
    w->ZobrazFakturu(5, QStringLiteral("Upomínka"));
    ASSERT_EQ(services().opened.size(), 4);
    EXPECT_EQ(QSet<QString>(services().opened.begin(), services().opened.end()).size(), 4) << "a new file each time";
    const QString single = pdfText(services().opened[0]);
    for (const char *t : {"Neuhrazené faktury", "Alfa Stavby", "11000 Praha", "Dovolujeme si Vás upozornit.",
                          "Faktura: 2026002", "Obj.zákazníka: OZ2", "S pozdravem"})
        EXPECT_TRUE(single.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(single.contains("2026001"));
    EXPECT_TRUE(pdfText(services().opened[1]).contains("Faktura: 2026001"));
    EXPECT_TRUE(pdfText(services().opened[2]).contains("Faktura: 2026002"));
    const QString summary = pdfText(services().opened[3]);
    EXPECT_TRUE(summary.contains("Faktura: 2026001") && summary.contains("Faktura: 2026002"));
    EXPECT_TRUE(services().mails.empty());
}

TEST_F(InvoiceMailTest, TheEditorsInvoiceWhateverRowTheOverviewShows)
{
    frmMenu::instance();
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu"));
    ASSERT_TRUE(menu);
    openAt(1);
    menu->item(QStringLiteral("popVF_email"))->setTag(QStringLiteral("3"));
    services().msgBoxAnswers.enqueue(platform::vbOK);
    w->ZobrazFakturu(0, QStringLiteral("Upomínka"));
    w->ZobrazFakturu(1, QStringLiteral("Upomínka"));
    menu->item(QStringLiteral("popVF_email"))->setTag(QString());
    ASSERT_EQ(services().mails.size(), 1u);
    EXPECT_TRUE(services().mails[0].body.startsWith("Beta Obchod\r\n"));
    EXPECT_TRUE(services().mails[0].body.contains(line(3)));
    ASSERT_EQ(services().opened.size(), 1);
    EXPECT_TRUE(pdfText(services().opened[0]).contains("Faktura: 2026003"));
}

TEST_F(InvoiceMailTest, MailClientThatCannotBeReachedIsToldForEachMessage)
{
    services().mailHandedOver = false;
    exec("update F_Organ set EMail='beta@obchod.cz' where ICO='222'");
    open();
    services().msgBoxAnswers.enqueue(platform::vbOK);
    services().msgBoxAnswers.enqueue(platform::vbOK);
    services().msgBoxAnswers.enqueue(platform::vbOK);
    w->ZobrazFakturu(2, QStringLiteral("Upomínka"));
    EXPECT_EQ(services().mails.size(), 3u);
    EXPECT_EQ(messages(), QStringList(3, "Nepodařilo se připojit k e-mail klientovi. E-mail nelze vytvořit."));
}

TEST_F(InvoiceMailTest, EmailButtonShowsTheMenuOverAnInvoiceOnly)
{
    frmMenu::instance();
    platform::forms::ModalScript script;
    script.onPopup(QStringLiteral("popVF_email"), QString());
    open();
    w->flgGrid.setRow(0);
    w->cmdEmail_Click();
    EXPECT_TRUE(script.popups().isEmpty());
    w->flgGrid.setRow(1);
    w->cmdEmail_Click();
    EXPECT_EQ(script.popups(), QStringList({"popVF_email"}));
    // The definitions are listed by name for every target.
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu"));
    EXPECT_EQ(menu->item(QStringLiteral("popVF_PDFfakturaDefiniceSouhrnne"))->Caption(), "Pro pana O'Briena");
    EXPECT_EQ(menu->array(QStringLiteral("popVF_EmailFakturaDefinice"))->UBound(), 1);
}

// The selection's statement keeps a text that holds "order" and leaves out its order.
TEST_F(InvoiceMailTest, SelectionIsTheListWithoutItsOrder)
{
    exec("update F_VyfA set Pozn='Border' where Inter=2");
    invoiceList::ListQuery q;
    q.currentYear = 2026;
    q.cColumnCondition = QStringLiteral("a.Pozn like '*Border*'");
    q.cOrderBy = QStringLiteral("Faktura");
    const QString condition = invoiceMail::SelectionCondition(q);
    EXPECT_FALSE(condition.contains("Order By", Qt::CaseInsensitive));
    EXPECT_TRUE(condition.endsWith(" and f_vyfa.inter=a.inter"));
    auto rs = modMain::gDatabase->OpenRecordset(invoiceMail::InvoicesSql(2, 0, condition), platform::db::dbOpenSnapshot);
    QStringList found;
    for (; !rs->EOF(); rs->MoveNext())
        found << (*rs)[QStringLiteral("Faktura")].toString();
    EXPECT_EQ(found, QStringList({"2026002"}));
    EXPECT_TRUE(invoiceMail::OneOrganisation(condition));
}

TEST_F(InvoiceMailTest, DocumentThatCannotBeWrittenEndsTheAction)
{
    folder_->write(QStringLiteral("Temp"), "soubor");
    open();
    services().msgBoxAnswers.enqueue(platform::vbOK);
    w->ZobrazFakturu(3, QStringLiteral("Upomínka"));
    EXPECT_EQ(messages(), QStringList({"PDF soubor nelze vytvořit."}));
    EXPECT_TRUE(services().opened.isEmpty());
    EXPECT_EQ(platform::forms::mousePointer(), platform::forms::vbDefault);
}

namespace {

// The documents as attachments, drawn by a renderer that notes each kind and invoice.
class InvoiceMailAttachmentTest : public InvoiceMailTest {
protected:
    void SetUp() override
    {
        InvoiceMailTest::SetUp();
        exec("update S_Upominky set Priloha=True");
        exec("update F_VyfA set DruhFa='D' where Inter=2");
        exec("update F_VyfA set Faktura='' where Inter=3");
        exec("update F_Organ set EMail='beta@obchod.cz' where ICO='222'");
        frmTisk::setRenderer(PrintRenderer::Invoice, [this](frmTisk &f) {
            rendered << QStringLiteral("%1/%2").arg(f.nDocumentKind).arg(f.nDocInter);
            return true;
        });
    }
    void TearDown() override
    {
        frmTisk::setRenderer(PrintRenderer::Invoice, nullptr);
        if (frmTisk *f = frmTisk::existing())
            f->Unload();
        InvoiceMailTest::TearDown();
    }
    QString station(const char *name) const { return folder_->file(QStringLiteral("Temp/ST1/") + QString::fromUtf8(name)); }
    QStringList rendered;
};

} // namespace

TEST_F(InvoiceMailAttachmentTest, EachMessageCarriesItsOwnDocumentUntilTheStationEnds)
{
    open();
    w->ZobrazFakturu(2, QStringLiteral("Upomínka"));
    // Every document first, each by its own kind; an invoice without number by its Inter.
    EXPECT_EQ(rendered, QStringList({"4/1", "12/2", "4/3"}));
    ASSERT_EQ(services().mails.size(), 3u);
    EXPECT_EQ(services().mails[0].attachments, QStringList({station("mail-att-2026001.pdf")}));
    EXPECT_EQ(services().mails[1].attachments, QStringList({station("mail-att-2026002.pdf")}));
    EXPECT_EQ(services().mails[2].attachments, QStringList({station("mail-att-i3.pdf")}));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w->flgGrid.Row(), 1);

    // The client reads them after the hand-over: they stay, a second message of the same
    // invoice gets a file of its own, and they go with the station's other hand-over files.
    select(1);
    w->ZobrazFakturu(0, QStringLiteral("Upomínka"));
    ASSERT_EQ(services().mails.size(), 4u);
    EXPECT_EQ(services().mails[3].attachments, QStringList({station("mail-att-2026001-2.pdf")}));
    const QString other = folder_->write(QStringLiteral("Temp/ST2/mail-att-2026001.pdf"), "jiná stanice");
    for (const auto &m : services().mails)
        EXPECT_TRUE(QFile::exists(m.attachments.value(0)));
    EXPECT_FALSE(QFile::exists(folder_->file(QStringLiteral("Temp/mail-att-2026001.pdf"))));
    modMain::RemoveHandOverFiles();
    for (const auto &m : services().mails)
        EXPECT_FALSE(QFile::exists(m.attachments.value(0)));
    EXPECT_TRUE(QFile::exists(other));
}

TEST_F(InvoiceMailAttachmentTest, SummaryNumbersItsDocumentsAndDocumentTargetsLeaveThem)
{
    exec("delete from F_VyfA where Inter=3");
    open();
    w->ZobrazFakturu(4, QStringLiteral("Upomínka"));
    ASSERT_EQ(services().mails.size(), 1u);
    EXPECT_EQ(services().mails[0].attachments,
              QStringList({station("mail-att-2026001.pdf"), station("mail-att-2026002.pdf")}));
    // The reminder document renders the invoice too and leaves its file where the print window wrote it.
    select(1);
    w->ZobrazFakturu(1, QStringLiteral("Upomínka"));
    EXPECT_TRUE(QFile::exists(folder_->file(QStringLiteral("Temp/mail-att-2026001.pdf"))));
    EXPECT_EQ(services().opened.size(), 1);
}

TEST_F(InvoiceMailAttachmentTest, MessageWithoutItsDocumentIsNotHandedOver)
{
    // The folder of the attachments cannot be made.
    folder_->write(QStringLiteral("Temp"), "soubor");
    open();
    services().msgBoxAnswers.enqueue(platform::vbOK);
    w->ZobrazFakturu(0, QStringLiteral("Upomínka"));
    EXPECT_TRUE(services().mails.empty());
    EXPECT_EQ(messages(), QStringList({"PDF soubor nelze vytvořit."}));
}

TEST_F(InvoiceMailAttachmentTest, FromTheEditorWithTheOverviewClosed)
{
    frmMenu::instance();
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu"));
    ASSERT_TRUE(menu);
    menu->item(QStringLiteral("popVF_email"))->setTag(QStringLiteral("1"));
    frmFakturyPreVyf &list = frmFakturyPreVyf::of(keep);
    list.ZobrazFakturu(0, QStringLiteral("Upomínka"));
    menu->item(QStringLiteral("popVF_email"))->setTag(QString());
    EXPECT_EQ(rendered, QStringList({"4/1"}));
    ASSERT_EQ(services().mails.size(), 1u);
    EXPECT_EQ(services().mails[0].attachments, QStringList({station("mail-att-2026001.pdf")}));
    EXPECT_TRUE(messages().isEmpty());
}
