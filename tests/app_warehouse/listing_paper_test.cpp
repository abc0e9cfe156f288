// "Tisk přehledu" of an overview too wide for its paper, printed into a PDF and read
// back: the first column the question names is printed cut to the room left for it,
// the others not at all, and no word reaches past the table's right edge.

#include "mainwin_fixture.h"
#include "preview_pdf.h"

#include "common/modMain.h"
#include "organisations/frmOrganizacePre.h"
#include "printing/frmTisk.h"
#include "rules/stockKeeping.h"
#include "warehouse/frmSkladCenikPre.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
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

// The words of one printed line, left to right.
std::vector<testsupport::PdfWord> lineOf(const std::vector<testsupport::PdfWord> &words, const testsupport::PdfWord &on)
{
    std::vector<testsupport::PdfWord> line;
    for (const testsupport::PdfWord &w : words)
        if (std::abs(w.yMin - on.yMin) < 1)
            line.push_back(w);
    std::sort(line.begin(), line.end(), [](const auto &a, const auto &b) { return a.xMin < b.xMin; });
    return line;
}

// How the line ends in the text: the text whole, or its beginning cut to ".."; empty
// when the line ends otherwise.
QString endingIn(const std::vector<testsupport::PdfWord> &line, const QString &text)
{
    QString end;
    for (auto w = line.rbegin(); w != line.rend(); ++w) {
        end = end.isEmpty() ? w->text : w->text + QLatin1Char(' ') + end;
        if (end == text || (end.endsWith(QStringLiteral("..")) && end.size() > 2 && text.startsWith(end.chopped(2))))
            return end;
    }
    return QString();
}

} // namespace

TEST_F(ListingPaperTest, TheFirstColumnLeftOutIsPrintedCutAndNothingPassesTheEdge)
{
    struct Listing {
        const char *what;
        std::function<void()> print;  // the overview's "Tisk přehledu"
        bool portraitTen;             // the user sets portrait in 10 points
        const char *firstOutside;     // the first caption the question names
        const char *key;              // the current row's text in the first column
        const char *cutValue;         // its text in the first column the question names
        QStringList laterValues;      // its texts in the columns after that one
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
         false, "E-Mail", "10000001", "alfa@example.cz", {}, {"10000001", "Alfa", "777111222"}},
        {"price list in portrait at 10 points",
         [&] {
             main.menu(QStringLiteral("mnuSkladCenik")).Click();
             frmSkladCenikPre::existing()->cmdTiskP_Click();
         },
         true, "Nákupní cena/MJ bez DPH", "KON-200", "85,00", {"147,70"}, {"KON-200", "Konzola"}},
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
        EXPECT_EQ(l.portraitTen, size[0].toDouble() < size[1].toDouble());
        if (qEnvironmentVariableIsSet("TARVOLIN_KEEP_PRINTS"))
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                               QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                               qEnvironmentVariable("TARVOLIN_KEEP_PRINTS") + QStringLiteral("/listing ") +
                                   QString::fromUtf8(l.what)});
        // The printable area is the page less its margins, the same on both sides; the
        // maker's name stands at its left edge, and the table ends at 97 % of its width.
        double left = size[0].toDouble();
        for (const testsupport::PdfWord &w : words)
            left = std::min(left, w.xMin);
        const double right = left + 0.97 * (size[0].toDouble() - 2 * left);

        for (const QString &text : l.printed)
            EXPECT_TRUE(testsupport::findWord(words, text)) << text.toStdString();
        // The captions' line and the record's end in the first column outside, cut.
        const testsupport::PdfWord *key = testsupport::findWord(words, QString::fromUtf8(l.key));
        ASSERT_TRUE(key);
        const testsupport::PdfWord *caption = nullptr;
        for (const testsupport::PdfWord &w : words)
            if (std::abs(w.xMin - left) < 0.5 && w.yMin < key->yMin && (!caption || w.yMin > caption->yMin))
                caption = &w;
        ASSERT_TRUE(caption);
        const QString captionEnd = endingIn(lineOf(words, *caption), outside.value(0));
        EXPECT_TRUE(captionEnd.endsWith(QStringLiteral(".."))) << captionEnd.toStdString();
        const QString valueEnd = endingIn(lineOf(words, *key), QString::fromUtf8(l.cutValue));
        EXPECT_FALSE(valueEnd.isEmpty()) << l.cutValue;
        for (const QString &text : l.laterValues)
            EXPECT_FALSE(testsupport::findWord(words, text)) << text.toStdString();
        for (const testsupport::PdfWord &w : words) {
            SCOPED_TRACE(w.text.toStdString());
            EXPECT_LE(w.xMax, right + 0.5);
        }
        const auto rightmost = std::max_element(words.begin(), words.end(),
                                                [](const auto &a, const auto &b) { return a.xMax < b.xMax; });
        std::cout << l.what << ": \"" << captionEnd.toStdString() << "\" / \"" << valueEnd.toStdString()
                  << "\", the table's edge at " << right << " pt, the rightmost word \"" << rightmost->text.toStdString()
                  << "\" ends at " << rightmost->xMax << " pt" << std::endl;
        t->Unload();
        DoEvents();
    }
}
