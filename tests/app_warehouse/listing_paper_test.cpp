// "Tisk přehledu" of an overview too wide for its paper, printed into a PDF and read
// back: a column the question names as left out prints nothing, not even cut to the
// room left for it, and no word reaches past the printable edge.

#include "mainwin_fixture.h"
#include "preview_pdf.h"

#include "common/modMain.h"
#include "organisations/frmOrganizacePre.h"
#include "printing/frmTisk.h"
#include "rules/stockKeeping.h"
#include "warehouse/frmSkladCenikPre.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

class ListingPaperTest : public mainwintest::MainWindowTest {
public:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        modMain::gStockKeeping = true;
        exec(QStringLiteral("UPDATE S_Param SET EvidenceSkladu = True"));
        exec(QStringLiteral("INSERT INTO F_Organ (ICO, Nazev, Mesto, EMail, Telefon) VALUES "
                            "('10000001', 'Alfa', 'Praha', 'alfa@example.cz', '777111222')"));
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN, CenaS) VALUES "
                            "('KON-200', 'Konzola', 'ks', 85, 147.7)"));
    }
    void TearDown() override
    {
        if (frmTisk *t = frmTisk::existing())
            t->Unload();
        modMain::gStockKeeping = false;
        MainWindowTest::TearDown();
    }
};

// The captions the question names, from "Položka 'A','B' je mimo tisknutelnou plochu."
QStringList namedOutside(const QString &question)
{
    static const QRegularExpression re(QStringLiteral("Položka (.*) je mimo tisknutelnou plochu"));
    QStringList names;
    for (const QString &quoted : re.match(question).captured(1).split(QLatin1Char(',')))
        names << quoted.mid(1, quoted.size() - 2);
    return names;
}

} // namespace

TEST_F(ListingPaperTest, AColumnLeftOutPrintsNothingAndNothingPassesTheEdge)
{
    struct Listing {
        const char *what;
        std::function<void()> print;  // the overview's "Tisk přehledu"
        bool portraitTen;             // the user sets portrait in 10 points
        const char *firstOutside;     // the first caption the question names
        QStringList outsideValues;    // texts of the current row in the columns left out
        QStringList printed;          // texts of columns that do fit
    };
    frmMain &main = open();
    main.show();
    const Listing listings[] = {
        {"organisations",
         [&] {
             main.menu(QStringLiteral("mnuPreOrg")).Click();
             frmOrganizacePre::existing()->cmdTiskP_Click();
         },
         false, "E-Mail", {"alfa@example.cz"}, {"10000001", "Alfa", "777111222"}},
        {"price list in portrait at 10 points",
         [&] {
             main.menu(QStringLiteral("mnuSkladCenik")).Click();
             frmSkladCenikPre::existing()->cmdTiskP_Click();
         },
         true, "Nákupní cena/MJ bez DPH", {"85,00", "147,70"}, {"KON-200", "Konzola"}},
    };
    for (const Listing &l : listings) {
        SCOPED_TRACE(l.what);
        services.msgBoxes.clear();
        services.msgBoxAnswers << platform::vbYes;
        l.print();
        frmTisk *t = frmTisk::existing();
        ASSERT_TRUE(t);
        if (l.portraitTen) {
            services.msgBoxAnswers << platform::vbYes;
            testsupport::chooseListingSettings(*t, true, 10);
        }
        ASSERT_FALSE(services.msgBoxes.empty()) << "the question about the columns outside";
        const QStringList outside = namedOutside(services.msgBoxes.back().text);
        ASSERT_FALSE(outside.isEmpty()) << services.msgBoxes.back().text.toStdString();
        EXPECT_EQ(outside.value(0), QString::fromUtf8(l.firstOutside));

        const QString pdf = folder().file(QStringLiteral("listing.pdf"));
        QFile::remove(pdf);
        platform::DialogService::PrinterChoice intoFile;
        intoFile.accepted = true;
        intoFile.outputFile = pdf;
        services.printerChoices << intoFile;
        t->cmdTisk_Click();
        const std::vector<testsupport::PdfWord> words = testsupport::pdfWordBoxesOf(pdf);
        ASSERT_FALSE(words.empty());
        const QStringList size = testsupport::pdfPageSizeOf(pdf).split(QStringLiteral(" x "));
        ASSERT_EQ(size.size(), 2);
        // The printable area is the page less its margins, the same on both sides; the
        // maker's name stands at its left edge.
        double left = size[0].toDouble();
        for (const testsupport::PdfWord &w : words)
            left = std::min(left, w.xMin);
        const double edge = size[0].toDouble() - left;
        EXPECT_EQ(l.portraitTen, size[0].toDouble() < size[1].toDouble());

        for (const QString &text : l.printed)
            EXPECT_TRUE(testsupport::findWord(words, text)) << text.toStdString();
        for (const QString &text : l.outsideValues)
            EXPECT_FALSE(testsupport::findWord(words, text)) << text.toStdString();
        for (const testsupport::PdfWord &w : words) {
            SCOPED_TRACE(w.text.toStdString());
            EXPECT_LE(w.xMax, edge + 0.5);
            // Nothing of a caption left out, a word of it whole or cut to "..".
            const bool cut = w.text.endsWith(QStringLiteral("..")) && w.text.size() > 2;
            const QString stem = cut ? w.text.chopped(2) : w.text;
            for (const QString &caption : outside)
                for (const QString &part : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    EXPECT_FALSE(cut ? part.startsWith(stem) : part == stem) << caption.toStdString();
        }
        t->Unload();
        DoEvents();
    }
}
