// The invoice overview's prints over recording renderers: what each print code hands
// the print window, the station's copy of the lines it prints from, the refusals of the
// conversion and of the till receipt, the bulk print, the print menu, the list reports,
// the newest cash document, labels and the postal sheet.
#include "overview_fixture.h"

#include "app/frmMenu.h"
#include "app/frmMenu1.h"
#include "frames/popups_env.h"
#include "frames/popups_holder.h"
#include "invoices/frmFakturyPreVyf.h"
#include "invoices/invoicePrintDispatch.h"
#include "platform/forms/modaldriver.h"
#include "printing/frmTisk.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

using platform::Variant;
using platform::forms::MenuItem;

namespace {

// What a renderer found in the print window, and the lines of the station's copy then.
struct Job {
    int kind = 0, subKind = 0, inter = 0;
    QString currency, lines, title, sql, param1, param2;
    QList<qint32> bulk;
};

const PrintRenderer kRecorded[] = {PrintRenderer::Invoice,     PrintRenderer::TillReceipt, PrintRenderer::Envelope,
                                   PrintRenderer::SqlReport,   PrintRenderer::CashDocument, PrintRenderer::PostalSheet};

class OverviewPrintTest : public overviewtest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        services().msgBoxAnswers.clear();
        modMain::gProgramFolder = folder_->path();
        // Inter, Faktura, DruhFa, Kc, Mena, Kurz, PDP
        const char *heads[] = {"1, '9', 'F', 1210, 'Kč', 1, False", "2, '10', 'D', 500, 'Kč', 1, False",
                               "3, '11', 'F', 400, 'EUR', 25, False"};
        for (const char *h : heads)
            exec(QStringLiteral("insert into F_VyfA (Inter, Faktura, DruhFa, Kc, Mena, Kurz, PDP, Smer, Rok, DVystav, "
                                "DSplat, Zaplaceno, ZalohaKc, Archiv) values (%1, 'V', 2026, #12/1/2026#, #12/10/2026#, "
                                "0, 0, False)")
                     .arg(QString::fromUtf8(h)));
        for (const char *l : {"1, 1, 'A'", "1, 2, 'B'", "2, 1, 'C'", "3, 1, 'D'"})
            exec(QStringLiteral("insert into F_VyfB (Inter, Radek, Ident) values (%1)").arg(QString::fromUtf8(l)));
        modMain::SaveSettingValue(QStringLiteral("frmFakturyPreVyf.chkAllFa"), QStringLiteral("0"));
        for (PrintRenderer r : kRecorded)
            frmTisk::setRenderer(r, [this](frmTisk &f) {
                Job j{f.nDocumentKind, f.nSubKind, f.nDocInter, f.cCurrency, copiedLines(), f.DefNadpis, f.cSql,
                      f.cParam1.toString(), f.cParam2.toString(), {}};
                for (int i = 0; i <= f.aBulkList.upperRow(); ++i)
                    j.bulk << f.aBulkList(0, i);
                jobs.push_back(j);
                return renderOk;
            });
    }
    void TearDown() override
    {
        if (w && !w->isUnloaded())
            w->Unload();
        if (frmTisk *f = frmTisk::existing())
            f->Unload();
        platform::forms::DoEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (PrintRenderer r : kRecorded)
            frmTisk::setRenderer(r, nullptr);
        popups::entryPoints().printLabels = nullptr;
        if (frmMenu1::exists())
            frmMenu1::release();
        frmMenu::release();
        DataTest::TearDown();
    }
    QString copiedLines()
    {
        try {
            QStringList out;
            auto rs = modMain::gDatabase->OpenRecordset(
                QStringLiteral("select Inter, Ident from Tmp_RBST1 order by Radek"), platform::db::dbOpenSnapshot);
            for (; !rs->EOF(); rs->MoveNext())
                out << rs->Fields(0).Value().toString() + rs->Fields(1).Value().toString();
            return out.join(QLatin1Char(','));
        } catch (const platform::VbError &) {
            return QStringLiteral("<none>");
        }
    }
    void dropCopy()
    {
        try {
            exec(QStringLiteral("drop table Tmp_RBST1"));
        } catch (const platform::VbError &) {
        }
    }
    void open(const QString &smer = QStringLiteral("V")) { overviewtest::showInvoiceList(w, keep, smer); }
    // Makes the row of the invoice current.
    void select(qint32 inter)
    {
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            if (w->flgGrid.TextMatrix(r, invoiceList::kInterColumn) == QString::number(inter))
                w->flgGrid.setRow(r);
        ASSERT_EQ(w->flgGrid.TextMatrix(w->flgGrid.Row(), invoiceList::kInterColumn), QString::number(inter));
    }
    // The one job printed since the last call, after the messages answered.
    Job printed()
    {
        EXPECT_EQ(jobs.size(), 1u);
        Job j = jobs.empty() ? Job{} : jobs.back();
        jobs.clear();
        return j;
    }

    frmFakturyPreVyf::Keep keep;
    QPointer<frmFakturyPreVyf> w;
    std::vector<Job> jobs;
    bool renderOk = false;
};

} // namespace

TEST_F(OverviewPrintTest, EachCodeHandsItsDocumentToThePrintWindow)
{
    frmMenu::instance();
    popups::holderOf(QStringLiteral("frmMenu"))->item(QStringLiteral("PopVF_tiskM"))->setTag(QStringLiteral("EUR"));
    open();
    struct Case {
        int code;
        qint32 inter;
        int kind, subKind;
        const char *currency, *lines;
    };
    // Kinds: 4 invoice, 12 payment document, 6/7/14 delivery notes, 2 envelope, 15 offer
    // sheet, 20 till receipt. The copy is the chosen invoice's alone.
    const Case cases[] = {
        {1, 1, 4, 1, "", "1A,1B"},       {12, 2, 12, 1, "", "2C"},      {2, 1, 6, 1, "", "1A,1B"},
        {3, 1, 7, 1, "", "1A,1B"},       {14, 1, 14, 1, "", "1A,1B"},   {4, 1, 2, 1, "", "<none>"},
        {5, 1, 2, 2, "", "<none>"},      {6, 1, 2, 3, "", "<none>"},    {8, 1, 4, 2, "EUR", "1A,1B"},
        {15, 1, 15, 1, "", "1A,1B"},     {18, 1, 20, 1, "", "1A,1B"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        dropCopy();
        select(c.inter);
        w->Tisk(c.code);
        const Job j = printed();
        EXPECT_EQ(j.kind, c.kind);
        EXPECT_EQ(j.subKind, c.subKind);
        EXPECT_EQ(j.inter, c.inter);
        EXPECT_EQ(j.currency, QString::fromUtf8(c.currency));
        EXPECT_EQ(j.lines, QString::fromUtf8(c.lines));
    }
    // The own envelope size is asked first.
    services().inputAnswers << QStringLiteral("200") << QStringLiteral("100");
    w->Tisk(7);
    EXPECT_EQ(printed().subKind, 4);

    // The book of the listed invoices, and an explicit invoice instead of the row's.
    w->Tisk(16);
    const Job book = printed();
    EXPECT_EQ(book.kind, 8);
    EXPECT_EQ(book.subKind, 19);
    EXPECT_EQ(book.title, QStringLiteral("Kniha faktur"));
    EXPECT_EQ(book.sql, w->NactiSelect());
    w->Tisk(1, std::nullopt, 2);
    EXPECT_EQ(printed().lines, QStringLiteral("2C"));

    // Codes outside the table do nothing.
    for (int code : {0, 9, 10, 11, 13, 19, 300})
        w->Tisk(code);
    EXPECT_TRUE(jobs.empty());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OverviewPrintTest, AnEmptyListPrintsNothingForAnyCode)
{
    exec(QStringLiteral("delete from F_VyfA"));
    open();
    for (int code : {1, 8, 9, 12, 16, 17, 18}) {
        services().msgBoxAnswers << platform::vbOK;
        w->Tisk(code);
    }
    EXPECT_EQ(messages(), QStringList(7, QStringLiteral("Žádný záznam")));
    EXPECT_EQ(services().msgBoxes[0].title, w->Caption());
    EXPECT_EQ(services().msgBoxes[0].style, platform::vbExclamation);
    EXPECT_TRUE(jobs.empty());
}

TEST_F(OverviewPrintTest, AnInvoiceNamedByTheCallerPrintsWhateverTheListShows)
{
    renderOk = true;
    // The overview of received invoices lists none of the issued ones.
    open(QStringLiteral("P"));
    ASSERT_EQ(w->flgGrid.Rows(), 1);
    w->Tisk(1, 0, 1);
    EXPECT_EQ(printed().lines, QStringLiteral("1A,1B"));
    EXPECT_TRUE(QFile::exists(frmTisk::AttachmentPath(QStringLiteral("9"), 1)));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OverviewPrintTest, AttachmentOfAnInvoiceAndOfAPaymentDocument)
{
    renderOk = true;
    open();
    select(3);
    // The e-mail names the invoice itself; the row's does not matter.
    w->Tisk(1, 0, 1);
    EXPECT_EQ(printed().lines, QStringLiteral("1A,1B"));
    EXPECT_TRUE(QFile::exists(frmTisk::AttachmentPath(QStringLiteral("9"), 1)));
    w->Tisk(12, 0, 2);
    EXPECT_EQ(printed().kind, 12);
    EXPECT_TRUE(QFile::exists(frmTisk::AttachmentPath(QStringLiteral("10"), 2)));
    // The window stays for the caller to take the file and close it; nothing was shown.
    ASSERT_TRUE(frmTisk::existing());
    EXPECT_FALSE(frmTisk::existing()->Visible());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OverviewPrintTest, ConversionOnlyFromTheHomeCurrency)
{
    exec(QStringLiteral("update F_VyfA set Mena=Null where Inter=1"));
    open();
    select(3);
    services().msgBoxAnswers << platform::vbOK;
    dropCopy();
    w->Tisk(8);
    EXPECT_EQ(messages(),
              QStringList({"Přepočet do jiné měny lze provést pouze u faktur vystavených v domácí měně (Kč)"}));
    EXPECT_EQ(services().msgBoxes[0].style, platform::vbInformation);
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(copiedLines(), QStringLiteral("<none>"));
    select(1);
    w->Tisk(8);
    EXPECT_EQ(printed().subKind, 2);

    const std::pair<const char *, bool> currencies[] = {{"Kč", true}, {" Kč ", true}, {"", false}, {"EUR", false}};
    for (const auto &[mena, passes] : currencies)
        EXPECT_EQ(invoicePrintDispatch::ConvertibleCurrency(Variant(QString::fromUtf8(mena)), QStringLiteral("Kč")),
                  passes)
            << mena;
}

TEST_F(OverviewPrintTest, TillReceiptRefusals)
{
    const QString home = QStringLiteral("Kč");
    const QString charge = QStringLiteral(
        "Zjednodušený daňový doklad nelze vytisknout pro doklad s přenesením daňové povinnosti.");
    const QString amount =
        QStringLiteral("Zjednodušený daňový doklad nelze vytisknout pro doklad s částkou vyšší než 10 000Kč.");
    const QString foreign = QStringLiteral("Zjednodušený daňový doklad lze vytisknout pouze pro doklad v domácí měně.");
    const Variant null = Variant::null();
    struct Case {
        const char *what;
        Variant pdp, kc, kurz, mena;
        QString refusal;
    };
    const Case cases[] = {
        {"exactly 10000", false, platform::Currency::fromInt(10000), 1.0, home, {}},
        {"10000.01", false, platform::Currency::fromDouble(10000.01), 1.0, home, amount},
        {"reverse charge above 10000 in EUR", true, platform::Currency::fromInt(20000), 25.0, QStringLiteral("EUR"),
         charge},
        {"foreign currency", false, platform::Currency::fromInt(100), 25.0, QStringLiteral("EUR"), foreign},
        {"home rate, foreign code", false, platform::Currency::fromInt(100), 1.0, QStringLiteral("EUR"), foreign},
        {"home code stored with a blank", false, platform::Currency::fromInt(100), 1.0, QStringLiteral("Kč "),
         foreign},
        {"nulls refuse nothing", null, null, null, home, {}},
        {"null rate with a foreign code", false, platform::Currency::fromInt(100), null, QStringLiteral("EUR"),
         foreign},
        {"null currency at rate 2", false, platform::Currency::fromInt(100), 2.0, null, foreign},
    };
    for (const Case &c : cases)
        EXPECT_EQ(invoicePrintDispatch::TillReceiptRefusal(c.pdp, c.kc, c.kurz, c.mena, home), c.refusal) << c.what;
    EXPECT_TRUE(invoicePrintDispatch::AsksForNumber(Variant(QStringLiteral("  "))));
    EXPECT_FALSE(invoicePrintDispatch::AsksForNumber(null));
    EXPECT_FALSE(invoicePrintDispatch::AsksForNumber(Variant(QStringLiteral("9"))));
}

TEST_F(OverviewPrintTest, UnnumberedTillReceiptAsksFirstThenTheRefusalsHold)
{
    exec(QStringLiteral("update F_VyfA set Faktura='', Kc=10000.01 where Inter=1"));
    open();
    select(1);
    const QString question = QStringLiteral("Faktura není očíslována. Pokračovat v tisku dokladu bez čísla dokladu?");
    services().msgBoxAnswers << platform::vbNo;
    w->Tisk(18);
    EXPECT_EQ(messages(), QStringList({question}));
    services().msgBoxes.clear();
    services().msgBoxAnswers << platform::vbYes << platform::vbOK;
    dropCopy();
    w->Tisk(18);
    EXPECT_EQ(messages(),
              QStringList({question, "Zjednodušený daňový doklad nelze vytisknout pro doklad s částkou vyšší než "
                                     "10 000Kč."}));
    EXPECT_EQ(services().msgBoxes[0].style, platform::vbYesNo | platform::vbQuestion);
    EXPECT_EQ(services().msgBoxes[1].style, platform::vbExclamation);
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(copiedLines(), QStringLiteral("<none>"));
    exec(QStringLiteral("update F_VyfA set Kc=10000 where Inter=1"));
    services().msgBoxAnswers << platform::vbYes;
    w->Tisk(18);
    EXPECT_EQ(printed().kind, 20);
}

TEST_F(OverviewPrintTest, BulkPrintAsksFromTenInvoices)
{
    for (int i = 4; i <= 10; ++i)
        exec(QStringLiteral("insert into F_VyfA (Inter, Faktura, Smer, Rok, Archiv) values (%1, '%2', 'V', 2026, False)")
                 .arg(i)
                 .arg(i + 8));
    open();
    ASSERT_EQ(w->flgGrid.Rows(), 11);
    QList<qint32> order{0};
    for (int r = 1; r < w->flgGrid.Rows(); ++r)
        order << w->flgGrid.TextMatrix(r, invoiceList::kInterColumn).toInt();
    services().msgBoxAnswers << platform::vbNo << platform::vbYes;
    w->Tisk(17);
    EXPECT_TRUE(jobs.empty());
    dropCopy();
    w->Tisk(17);
    EXPECT_EQ(messages(), QStringList(2, QStringLiteral("Chcete provést hromadný tisk 10 faktur?")));
    EXPECT_EQ(services().msgBoxes[0].style, platform::vbYesNo);
    const Job bulk = printed();
    EXPECT_EQ(bulk.kind, 18);
    EXPECT_EQ(bulk.bulk, order);
    // Each invoice's lines are the renderer's to copy.
    EXPECT_EQ(bulk.lines, QStringLiteral("<none>"));

    exec(QStringLiteral("delete from F_VyfA where Inter=10"));
    open();
    services().msgBoxes.clear();
    w->Tisk(17);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(printed().bulk.size(), 10);
}

TEST_F(OverviewPrintTest, PrintMenuFollowsTheDirectionAndTheKindOfTheRow)
{
    exec(QStringLiteral("insert into F_VyfA (Inter, Faktura, DruhFa, Smer, Rok, Archiv) values (4, '7', 'F', 'P', 2026, "
                        "False)"));
    frmMenu1::instance();
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu1"));
    ASSERT_TRUE(menu);
    struct Shown {
        bool inCurrency, deliveryNote, offer;
        QString first, tag;
    };
    // Opens the menu on the row of the invoice and chooses its first item.
    auto shown = [&](qint32 inter) {
        select(inter);
        Shown s{};
        platform::forms::ModalScript script;
        script.onPopup(QStringLiteral("Popup_PrehFa_Tisk"), [&](MenuItem &popup) -> MenuItem * {
            auto v = [&](const char *n) { return menu->item(QString::fromLatin1(n))->Visible(); };
            s = {v("Popup_PrehFa_Tisk_Fam"), v("Popup_PrehFa_Tisk_DLHlava"), v("Popup_PrehFa_Tisk_NL"),
                 menu->item(QStringLiteral("Popup_PrehFa_Tisk_Fa"))->Caption(), popup.Tag()};
            return menu->item(QStringLiteral("Popup_PrehFa_Tisk_Fa"));
        });
        EXPECT_TRUE(w->cmdTisk.Enabled());
        w->cmdTisk.Click();
        return s;
    };
    open(QStringLiteral("P"));
    const Shown received = shown(4);
    EXPECT_FALSE(received.inCurrency || received.deliveryNote || received.offer);
    EXPECT_EQ(received.first, QStringLiteral("Tisk faktury"));
    EXPECT_EQ(printed().kind, 4);

    open();
    const Shown issued = shown(1);
    EXPECT_TRUE(issued.inCurrency && issued.deliveryNote && issued.offer);
    EXPECT_EQ(issued.tag, QStringLiteral("F"));
    EXPECT_EQ(printed().kind, 4);
    const Shown document = shown(2);
    EXPECT_FALSE(document.inCurrency);
    EXPECT_TRUE(document.deliveryNote && document.offer);
    EXPECT_EQ(document.first, QStringLiteral("Tisk dokladu"));
    EXPECT_EQ(document.tag, QStringLiteral("D"));
    const Job j = printed();
    EXPECT_EQ(j.kind, 12);
    EXPECT_EQ(j.inter, 2);
}

TEST_F(OverviewPrintTest, ListReportsAndTheBookQuestion)
{
    open();
    EXPECT_TRUE(w->cmdTiskP.Enabled());
    w->cmdTiskP.Click();
    Job list = printed();
    EXPECT_EQ(list.subKind, 1);
    EXPECT_EQ(list.title, QStringLiteral("Přehled faktur"));
    EXPECT_EQ(list.sql, w->NactiSelect());

    // The invoicing statement lists the same invoices by their numbers alone and leaves
    // the list's statement as it was.
    const QString before = w->NactiSelect();
    w->TiskVykaz();
    const Job statement = printed();
    EXPECT_EQ(statement.subKind, 18);
    EXPECT_EQ(statement.title, QStringLiteral("Výkaz fakturace"));
    EXPECT_TRUE(statement.sql.startsWith(QStringLiteral("Select a.inter From f_vyfa a "))) << statement.sql.toStdString();
    EXPECT_EQ(statement.sql.mid(statement.sql.indexOf(QStringLiteral(" From "))),
              before.mid(before.indexOf(QStringLiteral(" From "))));
    EXPECT_EQ(w->NactiSelect(), before);

    w->Unload();
    w = &frmFakturyPreVyf::of(keep);
    w->setMdiChild(false);
    w->ZobrazPohledavky();
    overviewtest::waitForTheBooksSelection(*w);
    ASSERT_GT(w->flgGrid.Rows(), 1);
    services().msgBoxAnswers << platform::vbYes << platform::vbNo << platform::vbCancel;
    w->cmdTiskP_Click();
    w->cmdTiskP_Click();
    w->cmdTiskP_Click();
    EXPECT_EQ(messages(), QStringList(3, QStringLiteral("Tisk včetně faktur?")));
    EXPECT_EQ(services().msgBoxes[0].style, platform::vbYesNoCancel | platform::vbQuestion);
    EXPECT_EQ(services().msgBoxes[0].title, QString());
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].subKind, 4);
    EXPECT_EQ(jobs[1].subKind, 5);
    EXPECT_EQ(jobs[0].title, QStringLiteral("Kniha pohledávek"));
    EXPECT_EQ(jobs[0].sql, w->NactiSelect());
    jobs.clear();

    // An empty list, the book of unpaid invoices too, prints nothing and says so.
    exec(QStringLiteral("delete from F_VyfA"));
    services().msgBoxAnswers << platform::vbOK << platform::vbOK << platform::vbOK;
    w->cmdRef_Click();
    w->cmdTiskP_Click();
    open();
    w->cmdTiskP_Click();
    w->TiskVykaz();
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(messages().mid(3), QStringList(3, QStringLiteral("Žádný záznam")));
    EXPECT_EQ(services().msgBoxes.back().style, platform::vbExclamation);
}

TEST_F(OverviewPrintTest, NewestCashDocumentOfTheInvoice)
{
    for (int inter : {5, 7, 6})
        exec(QStringLiteral("insert into F_PrijDoklad (Inter, InterFa) values (%1, 1)").arg(inter));
    exec(QStringLiteral("insert into F_PrijDoklad (Inter, InterFa) values (9, 3)"));
    open();
    select(1);
    w->TiskPD();
    const Job j = printed();
    EXPECT_EQ(j.kind, 5);
    EXPECT_EQ(j.inter, 7);
    select(2);
    services().msgBoxAnswers << platform::vbOK;
    w->TiskPD();
    EXPECT_EQ(messages(), QStringList({"Doklad nebyl naveden"}));
    EXPECT_EQ(services().msgBoxes[0].style, platform::vbExclamation);
    EXPECT_EQ(services().msgBoxes[0].title, w->Caption());
    EXPECT_TRUE(jobs.empty());
}

TEST_F(OverviewPrintTest, LabelsAndPostalSheetOfTheRowOrOfTheList)
{
    frmMenu::instance();
    frmMenu1::instance();
    // Without label printing its items stay off.
    for (const char *item : {"PopVF_Tisk_AS1", "PopVF_Tisk_ASvyber", "Popup_PrehFa_Tisk_AS1", "Popup_PrehFa_Tisk_ASvyber"})
        EXPECT_FALSE(popups::itemAllowed(QString::fromLatin1(item))) << item;
    EXPECT_TRUE(popups::itemAllowed(QStringLiteral("PopVF_Tisk_PA1")));
    QStringList labels;
    popups::entryPoints().printLabels = [&](quint8 layout, const QString &key, qint32 inter, const QString &sql) {
        labels << QStringLiteral("%1|%2|%3|%4").arg(layout).arg(key).arg(inter).arg(sql);
    };
    EXPECT_TRUE(popups::itemAllowed(QStringLiteral("PopVF_Tisk_AS1")));
    open();
    select(3);
    w->Popup_Tisk_AS1_Click();
    w->Popup_Tisk_ASvyber_Click();
    EXPECT_EQ(labels, QStringList({"9|F|3|", "9||0|" + w->NactiSelect()}));
    w->Popup_Tisk_PA1_Click();
    Job one = printed();
    EXPECT_EQ(one.kind, 17);
    EXPECT_EQ(one.inter, 3);
    EXPECT_EQ(one.param1, QStringLiteral("F"));
    EXPECT_EQ(one.param2, QString());
    w->Popup_Tisk_PAvyber_Click();
    Job all = printed();
    EXPECT_EQ(all.inter, 0);
    EXPECT_EQ(all.param1, QString());
    EXPECT_EQ(all.param2, w->NactiSelect());

    exec(QStringLiteral("delete from F_VyfA"));
    open();
    labels.clear();
    for (int i = 0; i < 4; ++i)
        services().msgBoxAnswers << platform::vbOK;
    w->Popup_Tisk_AS1_Click();
    w->Popup_Tisk_ASvyber_Click();
    w->Popup_Tisk_PA1_Click();
    w->Popup_Tisk_PAvyber_Click();
    EXPECT_EQ(messages(), QStringList(4, QStringLiteral("Žádný záznam")));
    EXPECT_TRUE(labels.isEmpty());
    EXPECT_TRUE(jobs.empty());
}
