#include "common/modMain.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace modMain;

namespace {

class TranslateTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gProgramFolder = folder().path();
    }
    void TearDown() override
    {
        gUiTexts.reset();
        gUiTextsReverse.reset();
        gPrintTexts.reset();
        gDocPrintTexts.reset();
        gDevelopmentMode = false;
        gProgramFolder.clear();
        ProgramFolderTest::TearDown();
    }
    QByteArray log()
    {
        QFile f(folder().file(QStringLiteral("Jazyk.log")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(TranslateTest, WithoutDictionariesEveryTextStaysCzech)
{
    gDevelopmentMode = true;
    EXPECT_EQ(TranslateText(QStringLiteral("Uložit")), "Uložit");
    EXPECT_EQ(TranslateText(QStringLiteral("#aktualnijazyk")), "#aktualnijazyk");
    EXPECT_EQ(TranslatePrintText(QStringLiteral("Faktura")), "Faktura");
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(TranslateTest, LooksUpWithoutRegardToCase)
{
    gUiTexts = std::make_unique<TextDictionary>();
    gUiTexts->add(QStringLiteral("uložit"), QStringLiteral("Uložiť"));
    gUiTexts->add(QStringLiteral("Zavřít"), QString());
    gUiTexts->add(QStringLiteral("#aktualnijazyk"), QStringLiteral("sk"));
    EXPECT_EQ(TranslateText(QStringLiteral("ULOŽIT")), "Uložiť");
    EXPECT_EQ(xlate("Uložit"), "Uložiť");  // a literal of the code is read as UTF-8
    EXPECT_EQ(TranslateText(QStringLiteral("Zavřít")), "Zavřít");  // an empty item keeps the text
    EXPECT_EQ(TranslateText(QStringLiteral("Nic")), "Nic");
    EXPECT_EQ(TranslateText(QString()), "");
    EXPECT_EQ(TranslateText(QStringLiteral("#aktualnijazyk")), "sk");
}

TEST_F(TranslateTest, MissingTextsAreLoggedOnlyInDevelopmentWithALanguageFile)
{
    gUiTexts = std::make_unique<TextDictionary>();
    TranslateText(QStringLiteral("Chybí"));
    gUiTextsReverse = std::make_unique<TextDictionary>();
    TranslateText(QStringLiteral("Chybí"));
    EXPECT_TRUE(log().isEmpty());

    gDevelopmentMode = true;
    TranslateText(QStringLiteral("Chybí"));
    TranslateText(QStringLiteral("Chybí"));
    EXPECT_EQ(QString::fromUtf8(log()), "\"Chybí\"\r\n\"Chybí\"\r\n");

    gProgramFolder = folder().path() + QStringLiteral("missing/");
    EXPECT_EQ(TranslateText(QStringLiteral("Jinde")), "Jinde");  // a log that cannot be written is passed over
}

TEST_F(TranslateTest, PrintedTextsPreferTheDocumentDictionary)
{
    gPrintTexts = std::make_unique<TextDictionary>();
    gPrintTexts->add(QStringLiteral("Faktura"), QStringLiteral("Invoice"));
    gPrintTexts->add(QStringLiteral("Razítko"), QStringLiteral("."));
    gPrintTexts->add(QStringLiteral("Prázdné"), QString());
    EXPECT_EQ(TranslatePrintText(QStringLiteral("faktura")), "Invoice");
    EXPECT_EQ(TranslatePrintText(QStringLiteral("Razítko")), "");
    EXPECT_EQ(TranslatePrintText(QStringLiteral("Prázdné")), "Prázdné");
    EXPECT_EQ(TranslatePrintText(QStringLiteral("Jiné")), "Jiné");

    gDocPrintTexts = std::make_unique<TextDictionary>();
    gDocPrintTexts->add(QStringLiteral("Faktura"), QStringLiteral("Rechnung"));
    EXPECT_EQ(TranslatePrintText(QStringLiteral("Faktura")), "Rechnung");
    EXPECT_EQ(TranslatePrintText(QStringLiteral("Razítko")), "Razítko");  // only the document dictionary counts
    gDocPrintTexts.reset();
    EXPECT_EQ(TranslatePrintText(QStringLiteral("Faktura")), "Invoice");
}

TEST(DevelopmentName, OnlyTheDevelopmentBuildLogs)
{
    EXPECT_FALSE(isDevelopmentName(QStringLiteral("Tarvolin")));
    EXPECT_FALSE(isDevelopmentName(QStringLiteral("Skelomar")));
    EXPECT_TRUE(isDevelopmentName(QStringLiteral("ZuqDevTarvolin")));
}

TEST_F(TranslateTest, TheQuestionBeforeChangesAreDroppedAsksOnlyOverChanges)
{
    testsupport::ScriptedServices services;
    gUiTexts = std::make_unique<TextDictionary>();
    gUiTexts->add(QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?"), QStringLiteral("Changes are lost. Go on?"));

    EXPECT_TRUE(MayDropChanges(false, QStringLiteral("Ceník"), platform::vbQuestion));
    EXPECT_TRUE(services.msgBoxes.empty());

    services.msgBoxAnswers << platform::vbYes << platform::vbNo;
    EXPECT_TRUE(MayDropChanges(true, QStringLiteral("Ceník"), platform::vbQuestion));
    EXPECT_FALSE(MayDropChanges(true, QStringLiteral("Inventura")));
    ASSERT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_EQ(services.msgBoxes[0].text, "Changes are lost. Go on?");
    EXPECT_EQ(services.msgBoxes[0].style, platform::vbYesNo | platform::vbQuestion);
    EXPECT_EQ(services.msgBoxes[0].title, "Ceník");
    EXPECT_EQ(services.msgBoxes[1].style, platform::vbYesNo);
    EXPECT_EQ(services.msgBoxes[1].title, "Inventura");
}
