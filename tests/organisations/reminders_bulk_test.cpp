// Bulk payment reminders: the open invoices of an organisation, the texts, a new
// file for every reminder, and the hand-over to the mail client.
#include "org_fixture.h"

#include "rules/modMain_care.h"
#include "organisations/modReminders.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

class ReminderTest : public orgtest::OrgTest {
protected:
    void SetUp() override
    {
        OrgTest::SetUp();
        modMain::gProgramFolder = folder_->path();
        exec("INSERT INTO S_Upominky (Nazev, Subjekt, Adresa, Hlava, Polozky, Pol1, Pol1popis, Pol2, Pol2popis, Pol3, "
             "Pol3popis, Pol4, Pol4popis, Pata) VALUES ('Upomínka', 'Upomínka neuhrazených faktur', True, "
             "'Dovolujeme si Vás upozornit na neuhrazené faktury.', True, 2, 'Faktura', 1002, 'Zbývá uhradit', 14, "
             "'Splatnost', 1003, 'Dnů po splatnosti', 'S pozdravem')");
        exec("INSERT INTO F_Organ (ICO, Nazev, Ulice, PSC, Mesto, EMail) VALUES ('10000001', 'Novák s.r.o.', "
             "'Dlouhá 1', '11000', 'Praha', ' novak@firma.cz ')");
        // Listed: 2026003 (due first) and 2026001. Not listed: paid, unnumbered, received, credit note,
        // covered by advance and payments, another organisation.
        const char *rows[] = {
            "'V', '2026001', 'F', '10000001', 1000, 0, 0, #12/1/2026#",
            "'V', '2026002', 'F', '10000001', 500, 0, 500, #11/1/2026#",
            "'V', '', 'F', '10000001', 700, 0, 0, #11/1/2026#",
            "'P', '2026P01', 'F', '10000001', 700, 0, 0, #11/1/2026#",
            "'V', '2026D01', 'D', '10000001', 700, 0, 0, #11/1/2026#",
            "'V', '2026004', 'Z', '10000001', 900, 400, 500, #11/1/2026#",
            "'V', '2026003', 'P', '10000001', 1000, 200, 100, #11/20/2026#",
            "'V', '2026005', 'F', '10000002', 1000, 0, 0, #11/20/2026#",
        };
        int inter = 0;
        for (const char *r : rows)
            exec(QStringLiteral("INSERT INTO F_VyfA (Smer, Faktura, DruhFa, ICO, Kc, ZalohaKc, Zaplaceno, DSplat, KcDan, "
                                "Mena, Inter, Rok) VALUES (%1, 0, 'Kč', %2, 2026)").arg(QString::fromUtf8(r)).arg(++inter));
    }
};

TEST_F(ReminderTest, OpenInvoicesInOrderOfDueDateWithTheirColumns)
{
    modReminders::Reminder r;
    ASSERT_EQ(modReminders::LoadReminder("Upomínka", "10000001", r), modReminders::Loaded::Ok);
    ASSERT_EQ(r.invoices.size(), 2u);
    EXPECT_EQ(r.invoices[0], QStringList({"Faktura: 2026003", "Zbývá uhradit: 700,00 Kč", "Splatnost: 20.11.2026",
                                          "Dnů po splatnosti: 26"}));
    EXPECT_EQ(r.invoices[1][0], "Faktura: 2026001");
    EXPECT_EQ(r.invoices[1][3], "Dnů po splatnosti: 15");
    EXPECT_EQ(modReminders::MailBody(r),
              "Novák s.r.o.\r\nDlouhá 1\r\n11000 Praha\r\n\r\n"
              "Dovolujeme si Vás upozornit na neuhrazené faktury.\r\n\r\n"
              "Faktura: 2026003\tZbývá uhradit: 700,00 Kč\tSplatnost: 20.11.2026\tDnů po splatnosti: 26\r\n"
              "Faktura: 2026001\tZbývá uhradit: 1000,00 Kč\tSplatnost: 01.12.2026\tDnů po splatnosti: 15"
              "\r\n\r\nS pozdravem");
}

TEST_F(ReminderTest, NoDefinitionOrNoReceivablesProduceNothing)
{
    modReminders::SendReminder(0, "Neznámá", "10000001");
    modReminders::SendReminder(0, "Upomínka", "10000099");
    EXPECT_EQ(messages(), QStringList({"Nebyla nalezena definice upomínek. Nastavte údaje v definicích systému a akci "
                                       "opakujte.",
                                       "Ke zvolené organizaci se naváží žádné pohledávky."}));
    EXPECT_TRUE(services().mails.empty());
    EXPECT_FALSE(QFile::exists(folder_->file("upominka.pdf")));
}

TEST_F(ReminderTest, MailGoesToTheOrganisationWithItsOwnNewFile)
{
    // A file of an earlier run is never the one attached.
    folder_->write("upominka.pdf", "stale");
    modReminders::SendReminder(0, "Upomínka", "10000001");
    modReminders::SendReminder(0, "Upomínka", "10000001");
    ASSERT_EQ(services().mails.size(), 2u);
    const platform::MailMessage &m = services().mails[0];
    EXPECT_EQ(m.to, QStringList({"novak@firma.cz"}));
    EXPECT_EQ(m.subject, "Upomínka neuhrazených faktur");
    EXPECT_TRUE(m.body.startsWith("Novák s.r.o.\r\n"));
    ASSERT_EQ(m.attachments.size(), 1);
    ASSERT_EQ(services().mails[1].attachments.size(), 1);
    const QString first = m.attachments[0], second = services().mails[1].attachments[0];
    EXPECT_NE(first, folder_->file("upominka.pdf"));
    EXPECT_NE(first, second);
    for (const QString &path : {first, second}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    }
    QFile stale(folder_->file("upominka.pdf"));
    ASSERT_TRUE(stale.open(QIODevice::ReadOnly));
    EXPECT_EQ(stale.readAll(), "stale");
    // The xdg-email arguments carry the address as one argument of its own.
    EXPECT_TRUE(platform::xdgEmailArguments(m).contains("novak@firma.cz"));
}

TEST_F(ReminderTest, AddressThatIsNoPlainAddressNeverReachesTheClient)
{
    const char *bad[] = {"novak@firma.cz; rm -rf ~", "--help@firma.cz", "a b@firma.cz", "\"x\"@firma.cz",
                         "novak@firma.cz,jiny@firma.cz", "novak", "-novak@firma.cz"};
    for (const char *address : bad)
        EXPECT_FALSE(modReminders::IsPlainEmailAddress(QString::fromUtf8(address))) << address;
    EXPECT_TRUE(modReminders::IsPlainEmailAddress("jan.novak+fa@firma-praha.cz"));

    exec("UPDATE F_Organ SET EMail='novak@firma.cz; rm -rf ~' WHERE ICO='10000001'");
    modReminders::SendReminder(0, "Upomínka", "10000001");
    ASSERT_EQ(services().mails.size(), 1u);
    EXPECT_TRUE(services().mails[0].to.isEmpty());
    EXPECT_EQ(services().mails[0].attachments.size(), 1);
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().back().startsWith("E-mailová adresa organizace není platná: novak@firma.cz; rm -rf ~"));
}

TEST_F(ReminderTest, PdfIsWrittenAnewAndOpened)
{
    folder_->write("upominka.pdf", "stale");
    modReminders::SendReminder(1, "Upomínka", "10000001");
    ASSERT_EQ(services().opened.size(), 1);
    const QString path = services().opened[0];
    EXPECT_NE(path, folder_->file("upominka.pdf"));
    EXPECT_TRUE(QFileInfo(path).size() > 100);
    EXPECT_TRUE(services().mails.empty());
}

TEST_F(ReminderTest, LongListGoesOnOverPagesAndTheFilesStayUntilTheStationEnds)
{
    for (int i = 0; i < 80; ++i)
        exec(QStringLiteral("INSERT INTO F_VyfA (Smer, Faktura, DruhFa, ICO, Kc, ZalohaKc, Zaplaceno, DSplat, KcDan, "
                            "Mena, Inter, Rok) VALUES ('V', '%1', 'F', '10000001', 100, 0, 0, #10/1/2026#, 0, 'Kč', %2, "
                            "2026)")
                 .arg(2027001 + i)
                 .arg(100 + i));
    modReminders::SendReminder(1, "Upomínka", "10000001");
    ASSERT_EQ(services().opened.size(), 1);
    const QString path = services().opened[0];
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder_->file("Temp/ST1")).absoluteFilePath());
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (int i = 0; i < 80; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Faktura: %1").arg(2027001 + i))) << 2027001 + i;
    EXPECT_TRUE(text.contains("Faktura: 2026001"));
    EXPECT_TRUE(text.contains("S pozdravem"));
    // Every further page begins with the header of the list.
    EXPECT_GE(text.count("Upomínka neuhrazených faktur"), 2);

    // The viewer may still be reading it: only the station's next start or exit removes it,
    // and never another station's files.
    const QString other = folder_->write("Temp/ST2/upominka.pdf", "jiná stanice");
    EXPECT_TRUE(QFile::exists(path));
    modMain::RemoveHandOverFiles();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(other));
}

TEST_F(ReminderTest, MailClientThatCannotBeReachedIsReported)
{
    services().mailHandedOver = false;
    modReminders::SendReminder(0, "Upomínka", "10000001");
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().back(), "Nepodařilo se připojit k e-mail klientovi. Upomínku nelze vytvořit.");
}

} // namespace
