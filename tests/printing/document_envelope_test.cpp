// Envelopes: where the two address blocks stand on the preview and on the landscape
// printer, which addresses an invoice or an organisation offers, the question at every
// rendering, the custom size, and the printed envelope read back from its PDF.

#include "mail_logbook_fixture.h"
#include "preview_pdf.h"

#include <QImage>

using namespace doctest;

namespace {

struct Drawn {
    double x = 0, y = 0;
    QString text;
};

std::vector<Drawn> drawn(const RecordingDevice &dev)
{
    static const QRegularExpression line(QStringLiteral("^text ([-0-9.]+),([-0-9.]+) \"(.*)\""));
    std::vector<Drawn> out;
    for (const QString &l : dev.log) {
        const auto m = line.match(l);
        if (m.hasMatch())
            out.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    return out;
}

class EnvelopeTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ownFirm();
    }
    // Renders the envelope of the invoice (or, with inter 0, of the organisation) on the
    // device; the drawn texts, sender first.
    std::vector<Drawn> render(RecordingDevice &dev, quint8 format, qint32 inter, const QString &ico = QString())
    {
        f->nDocumentKind = printEnvelope;
        f->nSubKind = format;
        f->nDocInter = inter;
        f->cParam1 = ico;
        dev.log.clear();
        f->SelectDevice(dev);
        f->RenderEnvelope();
        return drawn(dev);
    }
    QStringList buttonsAsked() const
    {
        return services.customMessages.empty() ? QStringList() : services.customMessages.back().buttons;
    }
};

} // namespace

TEST_F(EnvelopeTest, BlocksStandWhereTheFormatFeederAndDevicePutThem)
{
    add(Org{"11111111"});
    add(Inv{1, "V", "11111111"});
    // 30 characters of 14-point type on the recording device: 84 mm.
    add(Inv{2, "V", "11111111", "", "Velmi dlouhý název firmy s.r.o"});
    modMain::SaveSettingValue(QStringLiteral("ObalkaXF"), QStringLiteral("120.5"));
    modMain::SaveSettingValue(QStringLiteral("ObalkaYF"), QStringLiteral("70"));
    modMain::SaveSettingValue(QStringLiteral("ObalkaXM"), QStringLiteral("10"));
    modMain::SaveSettingValue(QStringLiteral("ObalkaYM"), QStringLiteral("12,5"));
    struct Case {
        const char *what;
        PrintDeviceKind device;
        int feeder;
        quint8 format;
        int inter;
        double senderX, senderY, recipientX, recipientY;
        int blockWidth;
    } cases[] = {
        {"preview, format 1", deviceKindPreview, 0, 1, 1, 5, 5, 102, 65, 60},
        {"preview, format 2", deviceKindPreview, 1, 2, 1, 5, 5, 161, 60, 60},
        {"preview, format 3", deviceKindPreview, 0, 3, 1, 5, 5, 168, 110, 60},
        {"preview, format 4 of 250 by 176", deviceKindPreview, 0, 4, 1, 5, 5, 190, 126, 60},
        {"preview, a name 84 mm wide ends 10 mm before the edge", deviceKindPreview, 0, 2, 2, 5, 5, 127, 60, 94},
        {"preview, manual positions", deviceKindPreview, 2, 1, 1, 10, 12, 120.5, 70, 60},
        {"printer, middle feeder, format 2", deviceKindPrinter, 0, 2, 1, 78, 50, 234, 105, 60},
        {"printer, right feeder, format 2", deviceKindPrinter, 1, 2, 1, 78, 105, 234, 160, 60},
        {"printer, middle feeder, format 1", deviceKindPrinter, 0, 1, 1, 137, 47.5, 234, 107.5, 60},
        {"printer, right feeder, format 3", deviceKindPrinter, 1, 3, 1, 71, 55, 234, 160, 60},
        {"printer, right feeder, format 4", deviceKindPrinter, 1, 4, 1, 49, 39, 234, 160, 60},
        {"printer, right feeder, a wide name", deviceKindPrinter, 1, 2, 2, 78, 105, 200, 160, 94},
        {"printer, manual positions", deviceKindPrinter, 2, 3, 1, 10, 12, 120.5, 70, 60},
    };
    f->nEnvelopeWidth = QStringLiteral("250");
    f->nEnvelopeHeight = QStringLiteral("176 mm");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        modMain::SaveSettingValue(QStringLiteral("PodavacObalky"), QString::number(c.feeder));
        RecordingDevice preview(deviceKindPreview);
        RecordingDevice &dev = c.device == deviceKindPrinter ? *static_cast<RecordingDevice *>(&f->printer()) : preview;
        const std::vector<Drawn> d = render(dev, c.format, c.inter);
        ASSERT_EQ(d.size(), 9u);
        EXPECT_EQ(f->nEnvelopeFeed, c.feeder);
        EXPECT_EQ(f->nAddressWidth, c.blockWidth);
        // The sender's four lines and the recipient's five, each one line below the last.
        const double senderLine = 8 * 0.4, recipientLine = 14 * 0.4;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(d[size_t(i)].x, c.senderX, 0.01) << i;
            EXPECT_NEAR(d[size_t(i)].y, c.senderY + i * senderLine, 0.01) << i;
        }
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(d[size_t(4 + i)].x, c.recipientX, 0.01) << i;
            EXPECT_NEAR(d[size_t(4 + i)].y, c.recipientY + i * recipientLine, 0.01) << i;
        }
        if (c.device == deviceKindPrinter) {
            EXPECT_EQ(f->printer().Orientation(), 2);
        }
    }
    // A position that was never stored, or is stored empty, is 0.
    modMain::SaveSettingValue(QStringLiteral("ObalkaYF"), QString());
    modMain::DeleteSettingValue(QStringLiteral("ObalkaXF"));
    RecordingDevice preview(deviceKindPreview);
    const std::vector<Drawn> d = render(preview, 2, 1);
    ASSERT_EQ(d.size(), 9u);
    EXPECT_EQ(d[4].x, 0);
    EXPECT_EQ(d[4].y, 0);
}

TEST_F(EnvelopeTest, TheLinesOfBothBlocks)
{
    add(Org{"11111111"});
    add(Inv{1, "V", "11111111", "", "Alfa s.r.o.", "Jan Novák", "Krátká 1", "Praha", "11000", "Česko"});
    add(Inv{2, "V", "11111111", "", "Beta a.s.", "", "", "Plzeň", "", "Slovensko"});
    RecordingDevice dev(deviceKindPreview);
    auto textsOf = [](const std::vector<Drawn> &d) {
        QStringList out;
        for (const Drawn &x : d)
            out << x.text;
        return out;
    };
    // The sender without its postcode; a second name line puts the name first.
    EXPECT_EQ(textsOf(render(dev, 2, 1)),
              (QStringList{"Naše firma s.r.o.", "Dlouhá 5", "Brno", "Česká republika", "Alfa s.r.o.", "Jan Novák",
                           "Krátká 1", "11000   Praha", "Česko"}));
    // Without one the first line stays empty; a missing postcode leaves the town first,
    // and the country still stands on the fifth line.
    EXPECT_EQ(textsOf(render(dev, 2, 2)),
              (QStringList{"Naše firma s.r.o.", "Dlouhá 5", "Brno", "Česká republika", "", "Beta a.s.", "", "Plzeň",
                           "Slovensko"}));
}

TEST_F(EnvelopeTest, AddressesOfferedAndPrinted)
{
    add(Org{"11111111", "Alfa s.r.o.", "", "Krátká 1", "Praha", "11000", "", "Sklad Alfa", "Skladová 9", "Kladno",
            "27201", ""});
    add(Org{"22222222", "Beta s.r.o.", "", "Nová 2", "Brno", "60200"});
    add(Org{"33333333", "Gama s.r.o.", "", "Stará 3", "Ostrava", "70030", "", "Gama sklad", "Dvorní 4", "Opava",
            "74601", ""});
    add(Org{"44444444", "", "", "Bezejmenná 7", "Jihlava", "58601", "", "", "Zadní 1", "Třebíč", "67401", ""});
    Inv everything{1, "V", "11111111", "33333333"};
    everything.nazevP = "Příjemce v ruce";
    add(everything);
    Inv recipientByHand{2, "V", "22222222", ""};
    recipientByHand.nazevP = "Jana Malá";
    recipientByHand.uliceP = "Polní 8";
    recipientByHand.mestoP = "Tábor";
    add(recipientByHand);
    Inv nobody{3, "V", "22222222", "99999999"};
    nobody.nazevP = "Jana Malá";
    add(nobody);
    add(Inv{4, "P", "11111111"});
    exec(QStringLiteral("INSERT INTO F_VyfA (Inter, Smer, Rok, ICO, ICOP, Nazev, NazevP) VALUES (6, 'V', 2026, "
                        "'22222222', Null, 'Beta s.r.o.', 'Jana Malá')"));

    struct Case {
        const char *what;
        int inter;
        const char *ico;
        QStringList buttons;  // empty: no question
        int answer;
        QStringList recipient;
    } cases[] = {
        {"every source of an issued invoice", 1, nullptr,
         {"Odběratel", "Odběratel - zasílací", "Příjemce", "Příjemce - zasílací", "Konec"}, 0,
         {"", "Alfa s.r.o.", "Krátká 1", "11000   Praha", ""}},
        {"the partner's shipping address", 1, nullptr, {}, 1, {"Alfa s.r.o.", "Sklad Alfa", "Skladová 9", "27201   Kladno", ""}},
        {"the recipient's fields", 1, nullptr, {}, 2, {"", "Příjemce v ruce", "", "   ", ""}},
        {"the recipient's shipping address", 1, nullptr, {}, 3, {"Gama s.r.o.", "Gama sklad", "Dvorní 4", "74601   Opava", ""}},
        {"a recipient typed on the invoice", 2, nullptr, {"Odběratel", "Příjemce", "Konec"}, 1,
         {"", "Jana Malá", "Polní 8", "   Tábor", ""}},
        {"a recipient's ID naming nobody", 3, nullptr, {}, -1, {"", "Alfa s.r.o.", "Krátká 1", "11000   Praha", ""}},
        {"a received invoice", 4, nullptr, {"Dodavatel", "Dodavatel - zasílací", "Konec"}, 0,
         {"", "Alfa s.r.o.", "Krátká 1", "11000   Praha", ""}},
        {"a Null recipient's ID counts as empty", 6, nullptr, {"Odběratel", "Příjemce", "Konec"}, 1,
         {"", "Jana Malá", "", "   ", ""}},
        {"an organisation", 0, "33333333", {"Gama s.r.o.", "Gama s.r.o. - zasílací", "Konec"}, 1,
         {"Gama s.r.o.", "Gama sklad", "Dvorní 4", "74601   Opava", ""}},
        {"a nameless organisation keeps its main button", 0, "44444444",
         {"Hlavní adresa", "Hlavní adresa - zasílací", "Konec"}, 0, {"", "", "Bezejmenná 7", "58601   Jihlava", ""}},
        {"an organisation without a shipping address", 0, "22222222", {}, -1, {"", "Beta s.r.o.", "Nová 2", "60200   Brno", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        services.customMessages.clear();
        if (c.answer >= 0)
            services.customAnswers << c.answer;
        RecordingDevice dev(deviceKindPreview);
        const std::vector<Drawn> d = render(dev, 2, c.inter, QString::fromUtf8(c.ico ? c.ico : ""));
        if (c.answer < 0) {
            EXPECT_TRUE(services.customMessages.empty());
        } else {
            ASSERT_EQ(services.customMessages.size(), 1u);
            EXPECT_EQ(services.customMessages[0].text, QStringLiteral("Zvolte adresu k tisku"));
            EXPECT_EQ(services.customMessages[0].title, QStringLiteral("Tisk adresy na obálku"));
            EXPECT_TRUE(services.customMessages[0].applyToAllText.isEmpty());
            if (!c.buttons.isEmpty()) {
                EXPECT_EQ(buttonsAsked(), c.buttons);
            }
        }
        ASSERT_EQ(d.size(), 9u);
        QStringList recipient;
        for (size_t i = 4; i < 9; ++i)
            recipient << d[i].text;
        // The recording device shows what the primitive was left with after trimming.
        QStringList expected;
        for (const QString &s : c.recipient)
            expected << s.trimmed();
        EXPECT_EQ(recipient, expected);
        EXPECT_EQ(f->nDocumentKind, printEnvelope);
    }
}

TEST_F(EnvelopeTest, KonecAndAMissingRecordEndWithoutAWindow)
{
    add(Org{"11111111", "Alfa s.r.o.", "", "Krátká 1", "Praha", "11000", "", "Sklad", "Skladová 9", "Kladno", "27201", ""});
    add(Inv{1, "V", "11111111"});
    struct Case {
        const char *what;
        std::function<void(frmTisk &)> call;
        const char *message;
    } cases[] = {
        {"Konec on the invoice's envelope", [](frmTisk &w) { w.TiskObalky(1, 1); }, nullptr},
        {"Konec on the organisation's envelope", [](frmTisk &w) { w.TiskObalkyIC(2, QStringLiteral("11111111")); },
         nullptr},
        {"a missing invoice", [](frmTisk &w) { w.TiskObalky(1, 77); }, "Chyba při tisku obálky.\r\nZáznam nebyl nalezen."},
        {"a missing organisation", [](frmTisk &w) { w.TiskObalkyIC(3, QStringLiteral("99999999")); },
         "Chyba při tisku obálky.\r\nZáznam nebyl nalezen."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        services.msgBoxes.clear();
        if (!c.message)
            services.customAnswers << 2;
        else
            services.msgBoxAnswers << platform::vbOK;
        c.call(frmTisk::instance());
        if (frmTisk *w = frmTisk::existing())
            w->tmr_Timer();  // the start timer unloads a window with nothing to show
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmTisk::existing(), nullptr);
        if (c.message) {
            ASSERT_EQ(services.msgBoxes.size(), 1u);
            EXPECT_EQ(services.msgBoxes[0].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(services.msgBoxes.empty());
        }
    }
}

TEST_F(EnvelopeTest, TheQuestionComesAgainWhenPrintingAndKonecThereDrawsNothing)
{
    add(Org{"11111111", "Alfa s.r.o.", "", "Krátká 1", "Praha", "11000", "", "Sklad Alfa", "Skladová 9", "Kladno",
            "27201", ""});
    add(Inv{1, "V", "11111111"});
    services.customAnswers << 0;
    f->TiskObalky(2, 1);
    ASSERT_EQ(services.customMessages.size(), 1u);
    EXPECT_TRUE(f->tmr.isRunning());
    EXPECT_FALSE(f->cmdPDF.Enabled());
    EXPECT_TRUE(f->cDocFileName.isEmpty());
    EXPECT_EQ(f->lbl.Caption(), QStringLiteral("1/1"));
    EXPECT_NEAR(f->preview().pageWidthMm(), 221, 0.01);
    EXPECT_NEAR(f->preview().pageHeightMm(), 110, 0.01);

    // The printer follows the second answer.
    services.customAnswers << 1;
    printFromPreview(3);
    ASSERT_EQ(services.customMessages.size(), 2u);
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(words().contains(QStringLiteral("Sklad Alfa")));
    EXPECT_EQ(printer->log.count(QStringLiteral("end")), 1) << "copies do not apply to envelopes";

    // "Konec" at the print step prints nothing; the preview keeps its envelope and
    // later print commands draw nothing either.
    printer->log.clear();
    services.customAnswers << 2;
    printFromPreview();
    EXPECT_EQ(services.customMessages.size(), 3u);
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_FALSE(printer->log.contains(QStringLiteral("end")));
    EXPECT_EQ(f->nDocumentKind, printNothing);
    EXPECT_EQ(f->preview().pageCount(), 1);
    printFromPreview();
    EXPECT_EQ(services.customMessages.size(), 3u);
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(EnvelopeTest, CustomSizeIsAskedAndAZeroEndsTheRequest)
{
    add(Org{"11111111"});
    add(Inv{1, "V", "11111111"});
    services.inputAnswers << QStringLiteral("250") << QStringLiteral("176");
    f->TiskObalky(4, 1);
    EXPECT_EQ(services.inputPrompts, (QStringList{"Zadejte šířku obálky", "Zadejte výšku obálky"}));
    EXPECT_NEAR(f->preview().pageWidthMm(), 250, 0.01);
    EXPECT_NEAR(f->preview().pageHeightMm(), 176, 0.01);
    EXPECT_NEAR(f->EnvelopeRecipientY(), 126, 0.01);
    f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Cancel on the height (an empty text) draws nothing and shows no window.
    services.inputAnswers << QStringLiteral("250") << QString();
    frmTisk::instance().TiskObalky(4, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmTisk::existing(), nullptr);
    EXPECT_TRUE(services.customMessages.empty());
}

// Printed into a file, the envelope is a page of its own size with the blocks where
// the preview shows them: a file has no feeder.
TEST_F(EnvelopeTest, PrintedEnvelopeReadsBackFromItsPdf)
{
    add(Org{"11111111"});
    add(Inv{1, "V", "11111111", "", "Žluťoučký kůň s.r.o.", "Petr Dvořák", "Husova 12", "Český Krumlov", "38101",
            "Česká republika"});
    modMain::SaveSettingValue(QStringLiteral("PodavacObalky"), QStringLiteral("1"));
    const struct {
        quint8 format;
        double width, height;
    } formats[] = {{1, 162, 115}, {2, 221, 110}, {3, 228, 160}, {4, 250, 176}};
    for (const auto &e : formats) {
        SCOPED_TRACE(e.format);
        if (e.format == 4)
            services.inputAnswers << QStringLiteral("250") << QStringLiteral("176");
        f = &frmTisk::instance();
        f->TiskObalky(e.format, 1);
        const QString pdf = folder().file(QStringLiteral("envelope%1.pdf").arg(e.format));
        printToFile(pdf);
        ASSERT_TRUE(QFile::exists(pdf));
        const QString points = QStringLiteral("%1 x %2").arg(e.width / 25.4 * 72, 0, 'f', 3).arg(e.height / 25.4 * 72, 0, 'f', 3);
        const QStringList size = testsupport::pdfPageSizeOf(pdf).split(QStringLiteral(" x "));
        ASSERT_EQ(size.size(), 2);
        // Whole points, as the page size is kept.
        EXPECT_NEAR(size[0].toDouble(), e.width / 25.4 * 72, 0.5) << points.toStdString();
        EXPECT_NEAR(size[1].toDouble(), e.height / 25.4 * 72, 0.5) << points.toStdString();
        const QString text = pdfText(pdf);
        for (const char *line : {"Naše firma s.r.o.", "Dlouhá 5", "Brno", "Česká republika", "Žluťoučký kůň s.r.o.",
                                 "Petr Dvořák", "Husova 12", "38101", "Český Krumlov"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
        EXPECT_FALSE(text.contains(QStringLiteral("60200"))) << "the sender's postcode is not printed";
        // The printer's own sheet is back for the next job.
        EXPECT_EQ(f->printer().Orientation(), 1);
        EXPECT_LT(f->printer().ScaleWidth(), f->printer().ScaleHeight());
        f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The blocks stand where the preview has them: the sender 5 mm from the corner, the
    // recipient from 60 mm down on "Dlouhá" (the right feeder would put both 10 mm lower).
    const auto words = testsupport::pdfWordBoxesOf(folder().file(QStringLiteral("envelope2.pdf")));
    const auto *sender = testsupport::findWord(words, QStringLiteral("Naše"));
    const auto *recipient = testsupport::findWord(words, QStringLiteral("Žluťoučký"));
    ASSERT_TRUE(sender && recipient);
    const double mm = 72 / 25.4;
    EXPECT_NEAR(sender->xMin, 5 * mm, 1);
    EXPECT_NEAR(sender->yMin, 5 * mm, 2);
    EXPECT_NEAR(recipient->yMin, 60 * mm, 2);
    EXPECT_GT(recipient->xMin, 100 * mm);
    EXPECT_LT(recipient->xMax, 221 * mm);
}

TEST_F(EnvelopeTest, TheEnvelopeThatFollowsAnInvoiceReplacesItInTheSameWindow)
{
    add(Org{"11111111"});
    Inv invoice{1, "V", "11111111", ""};
    invoice.nazevP = "Jana Malá";
    invoice.mestoP = "Tábor";
    add(invoice);
    f->nDocInter = 1;
    f->nFollowUpState = 2;
    services.customAnswers << 1;
    f->tmrDalsiTisk_Timer();
    EXPECT_EQ(f, frmTisk::existing());
    EXPECT_EQ(f->nDocumentKind, printEnvelope);
    EXPECT_EQ(f->nSubKind, 2);
    EXPECT_EQ(f->nFollowUpState, 0);
    ASSERT_EQ(services.customMessages.size(), 1u);
    EXPECT_EQ(buttonsAsked(), (QStringList{"Odběratel", "Příjemce", "Konec"}));
    EXPECT_NEAR(f->preview().pageWidthMm(), 221, 0.01);
    services.customAnswers << 1;
    printFromPreview();
    EXPECT_TRUE(words().contains(QStringLiteral("Jana Malá")));
    EXPECT_TRUE(words().contains(QStringLiteral("Tábor")));
}
