#include "printing/frmTisk.h"
#include "printing/invoice/invoicetexts.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/db/dao.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace printing;
using platform::Variant;

namespace {

Variant v(const char *s) { return s ? Variant(QString::fromUtf8(s)) : Variant::null(); }

} // namespace

TEST(InvoiceTitle, ByKindDirectionAndNumber)
{
    struct Case { quint8 kind; const char *smer, *druh, *number; bool vat; const char *printed, *file; };
    const Case cases[] = {
        {4, "V", "F", "123", true, "FAKTURA - DAŇOVÝ DOKLAD č.123", "VF123"},
        {4, "V", "F", "123", false, "FAKTURA č.123", "VF123"},
        {4, "P", "F", "123", true, "PŘIJATÁ FAKTURA č.123", "PF123"},
        {18, "P", "B", " 123 ", true, "PŘIJATÝ DOBROPIS č.123", "PD123"},
        {4, "V", "Z", "45", true, "ZÁLOHOVÁ FAKTURA č.45", "VZF45"},
        {4, "P", "Z", "45", true, "PŘIJATÁ ZÁLOHOVÁ FAKTURA č.45", "PZF45"},
        {4, "V", "F", "", true, "FAKTURA - DAŇOVÝ DOKLAD", "VF"},
        {4, "V", "F", nullptr, false, "FAKTURA", "VF"},
        {4, "P", "F", "", true, "PŘIJATÁ FAKTURA", "PF"},
        {4, "P", "B", nullptr, true, "PŘIJATÝ DOBROPIS", "PD"},
        {4, "V", "X", "9", true, "9", "V9"},
        {4, "V", nullptr, nullptr, true, "", "V"},
        {7, "V", "F", "123", true, "DODACÍ LIST č.123", "DD123"},
        {6, "P", "F", "", true, "DODACÍ LIST", "DD"},
        {15, "V", "F", "7", true, "NABÍDKOVÝ LIST č.7", "NL7"},
        {12, "V", "D", "12", true, "DAŇOVÝ DOKLAD O PŘIJETÍ PLATBY č.12", "DDPP12"},
        {12, "V", "F", "12", true, "12", "DDPP12"},
    };
    for (const Case &c : cases) {
        const auto t = invoiceprint::documentTitle(c.kind, v(c.smer), v(c.druh), v(c.number), c.vat);
        EXPECT_EQ(t.printed, QString::fromUtf8(c.printed)) << c.kind << c.druh << c.number;
        EXPECT_EQ(t.fileName, QString::fromUtf8(c.file)) << c.kind << c.druh << c.number;
    }
}

TEST(InvoiceTitle, ShortenedKeyIsTranslated)
{
    // Only with the program's texts loaded does a document's own dictionary count.
    modMain::gPrintTexts = std::make_unique<modMain::TextDictionary>();
    modMain::gDocPrintTexts = std::make_unique<modMain::TextDictionary>();
    modMain::gDocPrintTexts->add(QStringLiteral("DODACÍ LIST"), QStringLiteral("DELIVERY NOTE"));
    modMain::gDocPrintTexts->add(QStringLiteral("DODACÍ LIST č."), QStringLiteral("DELIVERY NOTE No."));
    EXPECT_EQ(invoiceprint::documentTitle(6, v("V"), v("F"), v(""), true).printed, QStringLiteral("DELIVERY NOTE"));
    EXPECT_EQ(invoiceprint::documentTitle(6, v("V"), v("F"), v("5"), true).printed, QStringLiteral("DELIVERY NOTE No.5"));
    modMain::gDocPrintTexts.reset();
    modMain::gPrintTexts.reset();
}

TEST(InvoiceTexts, PrintedVariableSymbol)
{
    struct Case { const char *smer, *series, *number, *vs, *expected; };
    const Case cases[] = {
        {"V", "", "FV24-12", "999", "2412"},
        {"V", "Odběratelské", "FV24-12", "999", "12"},
        {"V", nullptr, "FV24-12", "999", "12"},
        {"V", "Řada", "2024A", "999", ""},
        {"V", "Řada", "123456789012", "", "3456789012"},
        {"V", "", "1234-5678-9012", "", "123456789012"},
        {"P", "", "FV24-12", "777", "777"},
        {nullptr, "", "FV24-12", "777", "777"},
        {"P", "", "FV24-12", nullptr, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(invoiceprint::printedVariableSymbol(v(c.smer), v(c.series), v(c.number), v(c.vs)),
                  QString::fromUtf8(c.expected))
            << c.number << " " << (c.series ? c.series : "null");
}

TEST(InvoiceTexts, PageNumberAndLanguage)
{
    EXPECT_EQ(invoiceprint::pageNumberText(2, 3), QStringLiteral("Strana 2/3"));
    EXPECT_EQ(invoiceprint::pageNumberText(1, 1), QString());
    const QString saved = modMain::gDocLanguage;
    modMain::gDocLanguage = QStringLiteral("2");
    // Only a language digit names an own-firm table; anything else is the program's.
    for (const char *j : std::initializer_list<const char *>{"", " ", "0", "5", "12", "1; drop table F_VyfA", nullptr})
        EXPECT_EQ(invoiceprint::printLanguage(v(j)), QStringLiteral("2")) << (j ? j : "null");
    EXPECT_EQ(invoiceprint::printLanguage(v(" 4 ")), QStringLiteral("4"));
    modMain::gDocLanguage = saved;
}

namespace {

// The print window drawing on a recording preview, with an own firm in language 1.
class TextBlock : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ws = platform::db::Workspace::create();
        db = ws->CreateDatabase(folder().file(QStringLiteral("ZuqData.mdb")));
        db->Execute(QStringLiteral("CREATE TABLE F_Majitel1 (Www VarChar(50), Email VarChar(50), Telefon VarChar(30), "
                                   "Fax VarChar(30))"));
        db->Execute(QStringLiteral("INSERT INTO F_Majitel1 VALUES ('www.firma.cz', 'a@firma.cz', '111', null)"));
        modMain::gDatabase = db;
        modMain::gDocLanguage = QStringLiteral("1");
        modMain::gUserFullName = QStringLiteral("Jan Novák");
        modMain::gPrintFooter = QStringLiteral("patička");
        f = &frmTisk::instance();
        f->SelectDevice(dev);
        dev.font().Size = 10;
        f->nPageBottom = 265;
        f->nPage = 0;
    }
    void TearDown() override
    {
        f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modMain::gDatabase.reset();
        db.reset();
        ws.reset();
        ProgramFolderTest::TearDown();
    }
    // The y of every text written, in order.
    QStringList texts() const
    {
        QStringList out;
        for (const QString &l : dev.log)
            if (l.startsWith(QLatin1String("text ")) || l == QLatin1String("page"))
                out << l;
        return out;
    }
    testsupport::ScriptedServices services;
    std::shared_ptr<platform::db::Workspace> ws;
    std::shared_ptr<platform::db::Database> db;
    RecordingDevice dev{deviceKindPreview};
    frmTisk *f = nullptr;
};

} // namespace

TEST_F(TextBlock, LinesBelowTheCursorAndPlaceholders)
{
    QString text = QStringLiteral("  $prihlaseni, $www $www $WWW\r\n\r\n$email $telefon [$fax]  ");
    f->nLineY = 100;
    f->PrintTextBlock(text, false, false);
    EXPECT_EQ(text, QStringLiteral("Jan Novák, www.firma.cz www.firma.cz $WWW\r\n\r\na@firma.cz 111 []"));
    EXPECT_FALSE(f->bTextContinues);
    EXPECT_NEAR(f->nLineY, 111.1, 1e-3);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("text 5.00,103.70 \"Jan Novák, www.firma.cz www.firma.cz $WWW\""),
                                    QStringLiteral("text 5.00,107.40 \"\""),
                                    QStringLiteral("text 5.00,111.10 \"a@firma.cz 111 []\"")}));

    // An empty text prints nothing, and then a continuation prints nothing either.
    QString blank = QStringLiteral("   ");
    dev.log.clear();
    f->PrintTextBlock(blank, false, false);
    QString none;
    f->PrintTextBlock(none, true, false);
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_NEAR(f->nLineY, 111.1, 1e-3);
    EXPECT_FALSE(f->bTextContinues);

    // Without an own-firm row the firm's placeholders stay as typed.
    db->Execute(QStringLiteral("DELETE FROM F_Majitel1"));
    QString again = QStringLiteral("$prihlaseni $www");
    f->PrintTextBlock(again, false, false);
    EXPECT_EQ(again, QStringLiteral("Jan Novák $www"));
}

TEST_F(TextBlock, PageBreaksAtTheLimitAndResumes)
{
    struct Case { float y; bool extended; int linesOnFirstPage; };
    // 262.5 lands at 266.2 and breaks at once; 261.3 lands exactly on 265 and stays;
    // the extended bottom (272.6) keeps a line at 272.5 and breaks at 272.7.
    const Case cases[] = {{262.5f, false, 1}, {261.3f, false, 2}, {265.1f, true, 3}, {265.3f, true, 2}};
    for (const Case &c : cases) {
        dev.log.clear();
        f->nPage = 0;
        f->nLineY = c.y;
        QString text = QStringLiteral("jedna\r\ndva\r\ntři\r\nčtyři");
        f->PrintTextBlock(text, false, c.extended);
        ASSERT_TRUE(f->bTextContinues) << c.y;
        EXPECT_EQ(f->nTextResumeLine, c.linesOnFirstPage) << c.y;
        EXPECT_EQ(f->nPage, 1);
        const QStringList t = texts();
        // The lines, the footer text at 281 in the middle, then the new page.
        ASSERT_EQ(t.size(), c.linesOnFirstPage + 2) << c.y;
        EXPECT_TRUE(t.at(c.linesOnFirstPage).endsWith(QStringLiteral(",281.00 \"patička\""))) << c.y;
        EXPECT_EQ(t.last(), QStringLiteral("page"));
        EXPECT_TRUE(dev.log.join('|').contains(QLatin1String("line 5.00,280.00 195.00,280.00"))) << c.y;
        EXPECT_NEAR(f->nLineY, 281, 1e-3);
        EXPECT_DOUBLE_EQ(dev.font().Size, 7);

        // The follow-on page leaves the cursor at 62; the rest keeps its first wrapping
        // even in another font.
        dev.log.clear();
        dev.font().Size = 30;
        f->nLineY = 62;
        QString empty;
        f->PrintTextBlock(empty, true, c.extended);
        EXPECT_FALSE(f->bTextContinues);
        const QStringList rest = texts();
        ASSERT_EQ(rest.size(), 4 - c.linesOnFirstPage);
        EXPECT_TRUE(rest.first().startsWith(QStringLiteral("text 5.00,65.70 ")));
        EXPECT_TRUE(rest.last().endsWith(QStringLiteral("\"čtyři\"")));
        dev.font().Size = 10;
    }
}
