#include "org_fixture.h"

#include "organisations/modOrganizace.h"

using namespace modOrganizace;
using orgtest::OrgTest;

namespace {

OrganisationRecord sample(const QString &ico)
{
    OrganisationRecord r;
    r.ico = ico;
    r.dic = QStringLiteral("CZ") + ico;
    r.nazev = QStringLiteral("Pekárna U Mlýna, s.r.o.");
    r.ulice = QStringLiteral("Hlavní 12/5");
    r.mesto = QStringLiteral("Brno");
    r.psc = QStringLiteral("60200");
    r.sleva = 2.5;
    r.predUcet = QStringLiteral("19");
    r.ucet = QStringLiteral("2000145399");
    r.kodB = QStringLiteral("0800");
    r.mena = QStringLiteral("CZK");
    r.telefon = QString(40, QLatin1Char('7'));  // longer than the column
    r.druh = QStringLiteral("D");
    return r;
}

} // namespace

TEST(OrganisationKeys, DisplayAndPrintedForms)
{
    EXPECT_TRUE(IsKeyWithoutIc(QStringLiteral("[[3]]")));
    EXPECT_FALSE(IsKeyWithoutIc(QStringLiteral("12345678")));
    EXPECT_EQ(DisplayKey(QStringLiteral("[[3]]")), QStringLiteral("Bez IČ"));
    EXPECT_EQ(DisplayKey(QStringLiteral("12345678/100")), QStringLiteral("12345678/100"));
    EXPECT_EQ(PrintedKey(QStringLiteral("12345678/100")), QStringLiteral("12345678"));
    EXPECT_EQ(PrintedKey(QStringLiteral("12345678")), QStringLiteral("12345678"));
}

TEST(OrganisationKeys, LeadingNumberReadsLikeVal)
{
    EXPECT_DOUBLE_EQ(LeadingNumber(QStringLiteral("2.5")), 2.5);
    EXPECT_DOUBLE_EQ(LeadingNumber(QStringLiteral(" 14 dní")), 14);
    EXPECT_DOUBLE_EQ(LeadingNumber(QStringLiteral("sleva")), 0);
    EXPECT_DOUBLE_EQ(LeadingNumber(QStringLiteral("1 5")), 15);
}

TEST_F(OrgTest, GeneratedKeysFollowTheGreatestInUse)
{
    EXPECT_EQ(NextKeyWithoutIc(), QStringLiteral("[[1]]"));
    exec(QStringLiteral("insert into F_Organ (ICO) values ('[[1]]')"));
    exec(QStringLiteral("insert into F_Organ (ICO) values ('[[7]]')"));
    exec(QStringLiteral("insert into F_Organ (ICO) values ('[[8')"));  // not a generated key
    EXPECT_EQ(NextKeyWithoutIc(), QStringLiteral("[[8]]"));
}

TEST_F(OrgTest, SaveAndReloadWithMainAccountAndHistory)
{
    const SaveResult r = SaveOrganisation(sample(QStringLiteral("12345678")), QString(), true, true, QStringLiteral("t"));
    ASSERT_EQ(r.status, SaveStatus::Saved) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.key, QStringLiteral("12345678"));

    OrganisationRecord back;
    ASSERT_TRUE(LoadOrganisation(QStringLiteral("12345678"), back));
    EXPECT_EQ(back.nazev, QStringLiteral("Pekárna U Mlýna, s.r.o."));
    EXPECT_FLOAT_EQ(float(back.sleva), 2.5f);
    EXPECT_EQ(back.telefon, QString(25, QLatin1Char('7')));
    EXPECT_EQ(back.druh, QStringLiteral("D"));
    EXPECT_EQ(back.splatnost, 14);

    AccountRow main;
    ASSERT_TRUE(LoadMainAccount(QStringLiteral("12345678"), main));
    EXPECT_EQ(main.popis, QStringLiteral("Hlavní účet"));
    EXPECT_EQ(main.ucet, QStringLiteral("2000145399"));
    EXPECT_EQ(main.mena, QStringLiteral("CZK"));
    EXPECT_EQ(value(QStringLiteral("select Popis from S_Aktualizace")), QStringLiteral("Organizace 12345678"));

    // Saving again without edits writes no further history line.
    EXPECT_EQ(SaveOrganisation(back, QStringLiteral("12345678"), true, false, QStringLiteral("t")).status,
              SaveStatus::Saved);
    EXPECT_EQ(count(QStringLiteral("S_Aktualizace")), 1);
    EXPECT_EQ(count(QStringLiteral("F_OrganUcty")), 1);
}

TEST_F(OrgTest, ValidationMessages)
{
    ASSERT_EQ(SaveOrganisation(sample(QStringLiteral("111")), QString(), true, true, QStringLiteral("t")).status,
              SaveStatus::Saved);
    ASSERT_EQ(SaveOrganisation(sample(QStringLiteral("222")), QString(), true, true, QStringLiteral("t")).status,
              SaveStatus::Saved);
    exec(QStringLiteral("insert into F_Organ (ICO) values ('ABC')"));
    struct Case {
        QString ico, loaded;
        SaveStatus status;
        QString message;
    } cases[] = {
        {"", "", SaveStatus::MissingIc, "Identifikační číslo organizace musí být vyplněno!"},
        {"111", "", SaveStatus::DuplicateIc, "Organizace s tímto identifikačním číslem je již založena."},
        {"111", "222", SaveStatus::DuplicateIc, "Organizace s tímto identifikačním číslem je již založena."},
        // Only the letter case differs: the engine finds the record itself.
        {"abc", "ABC", SaveStatus::DuplicateIc, "Organizace s tímto identifikačním číslem je již založena."},
    };
    for (const Case &c : cases) {
        services().msgBoxes.clear();
        const SaveResult r = SaveOrganisation(sample(c.ico), c.loaded, true, true, QStringLiteral("Titulek"));
        EXPECT_EQ(r.status, c.status) << c.ico.toStdString();
        ASSERT_EQ(services().msgBoxes.size(), 1u);
        EXPECT_EQ(services().msgBoxes[0].text, c.message);
        EXPECT_EQ(services().msgBoxes[0].title, QStringLiteral("Titulek"));
        EXPECT_EQ(services().msgBoxes[0].style, platform::vbExclamation);
    }
    EXPECT_EQ(count(QStringLiteral("F_Organ")), 3);
    EXPECT_EQ(value(QStringLiteral("select Nazev from F_Organ where ico='ABC'")), QStringLiteral("<null>"));
}

TEST_F(OrgTest, WithoutIcGetsAndKeepsAGeneratedKey)
{
    exec(QStringLiteral("insert into F_Organ (ICO) values ('[[4]]')"));
    SaveResult r = SaveOrganisation(sample(QString()), QString(), false, true, QStringLiteral("t"));
    ASSERT_EQ(r.status, SaveStatus::Saved);
    EXPECT_EQ(r.key, QStringLiteral("[[5]]"));
    r = SaveOrganisation(sample(QString()), r.key, false, true, QStringLiteral("t"));
    EXPECT_EQ(r.key, QStringLiteral("[[5]]"));
    // Unticking "Organizace s IČ" on one with a company ID gives it a new generated key.
    ASSERT_EQ(SaveOrganisation(sample(QStringLiteral("999")), QString(), true, true, QStringLiteral("t")).status,
              SaveStatus::Saved);
    r = SaveOrganisation(sample(QStringLiteral("999")), QStringLiteral("999"), false, true, QStringLiteral("t"));
    EXPECT_EQ(r.key, QStringLiteral("[[6]]"));
    EXPECT_EQ(count(QStringLiteral("F_Organ where ico='999'")), 0);
    EXPECT_EQ(count(QStringLiteral("F_OrganUcty where ico='[[6]]' and Radek=0")), 1);
}

TEST_F(OrgTest, KeyChangeAndDeleteCarryTheChildRows)
{
    ASSERT_EQ(SaveOrganisation(sample(QStringLiteral("100")), QString(), true, true, QStringLiteral("t")).status,
              SaveStatus::Saved);
    ASSERT_TRUE(SaveContacts(QStringLiteral("100"),
                             {{"Jana Nová", "777", "", "", "jana@example.cz", ""}, {"Petr", "", "", "", "", "01.02.2024"}},
                             QStringLiteral("t")));
    AccountRow second;
    second.popis = QStringLiteral("Druhý");
    second.ucet = QStringLiteral("123");
    std::vector<AccountRow> accounts = LoadAccounts(QStringLiteral("100"));
    accounts.push_back(second);
    ASSERT_TRUE(SaveAccounts(QStringLiteral("100"), accounts, QStringLiteral("t")));
    // An orphan row left under the new key by an older program must not block the move.
    exec(QStringLiteral("insert into F_OrganKontakty (Ico, Radek, Jmeno) values ('200', 0, 'sirotek')"));

    OrganisationRecord r = sample(QStringLiteral("200"));
    ASSERT_EQ(SaveOrganisation(r, QStringLiteral("100"), true, true, QStringLiteral("t")).status, SaveStatus::Saved);
    EXPECT_EQ(count(QStringLiteral("F_OrganKontakty where ico='100'")), 0);
    EXPECT_EQ(count(QStringLiteral("F_OrganUcty where ico='100'")), 0);
    const auto contacts = LoadContacts(QStringLiteral("200"));
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].jmeno, QStringLiteral("Jana Nová"));
    EXPECT_EQ(contacts[1].pozn, QStringLiteral("01.02.2024"));
    EXPECT_EQ(LoadAccounts(QStringLiteral("200")).size(), 2u);

    ASSERT_TRUE(DeleteOrganisation(QStringLiteral("200"), QStringLiteral("t")));
    EXPECT_EQ(count(QStringLiteral("F_Organ")), 0);
    EXPECT_EQ(count(QStringLiteral("F_OrganKontakty")), 0);
    EXPECT_EQ(count(QStringLiteral("F_OrganUcty")), 0);
}

TEST_F(OrgTest, ChildRowsAreNeverSavedUnderAnEmptyKey)
{
    EXPECT_FALSE(SaveContacts(QString(), {{"X", "", "", "", "", ""}}, QStringLiteral("t")));
    EXPECT_FALSE(SaveAccounts(QStringLiteral(" "), {AccountRow()}, QStringLiteral("t")));
    EXPECT_EQ(count(QStringLiteral("F_OrganKontakty")), 0);
    EXPECT_EQ(count(QStringLiteral("F_OrganUcty")), 0);
}

TEST_F(OrgTest, AccountsRenumberedAndMainAccountFollows)
{
    std::vector<AccountRow> rows(3);
    rows[0].ucet = QStringLiteral("1");
    rows[1].ucet = QStringLiteral("2");
    rows[1].registrace = true;
    rows[2].ucet = QStringLiteral("3");
    ASSERT_TRUE(SaveAccounts(QStringLiteral("5"), rows, QStringLiteral("t")));
    rows.erase(rows.begin());  // the first deleted
    ASSERT_TRUE(SaveAccounts(QStringLiteral("5"), rows, QStringLiteral("t")));
    AccountRow main;
    ASSERT_TRUE(LoadMainAccount(QStringLiteral("5"), main));
    EXPECT_EQ(main.ucet, QStringLiteral("2"));
    EXPECT_TRUE(main.registrace);
    EXPECT_EQ(value(QStringLiteral("select Ucet from F_OrganUcty where ico='5' and Radek=1")), QStringLiteral("3"));
    ASSERT_TRUE(SaveAccounts(QStringLiteral("5"), {}, QStringLiteral("t")));
    EXPECT_EQ(count(QStringLiteral("F_OrganUcty")), 0);
}

TEST_F(OrgTest, SaveFailureRollsBackAndSaysSo)
{
    ASSERT_TRUE(SaveContacts(QStringLiteral("7"), {{"Stará", "", "", "", "", ""}}, QStringLiteral("t")));
    // A name longer than its column fails the insert: the old contacts stay.
    EXPECT_FALSE(SaveContacts(QStringLiteral("7"), {{QString(61, QLatin1Char('x')), "", "", "", "", ""}},
                              QStringLiteral("Kontakty organizace")));
    ASSERT_EQ(services().msgBoxes.size(), 1u);
    EXPECT_TRUE(services().msgBoxes[0].text.startsWith(QStringLiteral("Při ukládání údajů došlo k chybě.\r\n")));
    EXPECT_EQ(services().msgBoxes[0].style, platform::vbInformation);
    EXPECT_EQ(value(QStringLiteral("select Jmeno from F_OrganKontakty where ico='7'")), QStringLiteral("Stará"));
}

TEST_F(OrgTest, TwoStationsSavingTheSameNewKey)
{
    orgtest::Connection other = open();
    // Both stations have checked the key and found it free; the other one writes first.
    gBeforeWrite = [&] {
        gBeforeWrite = nullptr;
        other.enter();
        OrganisationRecord first = sample(QStringLiteral("555"));
        first.nazev = QStringLiteral("První stanice");
        EXPECT_EQ(SaveOrganisation(first, QString(), true, true, QStringLiteral("t")).status, SaveStatus::Saved);
        main_.enter();
    };
    const SaveResult r = SaveOrganisation(sample(QStringLiteral("555")), QString(), true, true, QStringLiteral("t"));
    gBeforeWrite = nullptr;
    EXPECT_EQ(r.status, SaveStatus::DuplicateIc);
    ASSERT_EQ(services().msgBoxes.size(), 1u);
    EXPECT_EQ(services().msgBoxes[0].text, QStringLiteral("Organizace s tímto identifikačním číslem je již založena."));
    EXPECT_EQ(value(QStringLiteral("select Nazev from F_Organ where ico='555'")), QStringLiteral("První stanice"));
    EXPECT_EQ(count(QStringLiteral("S_Aktualizace")), 1);
    EXPECT_EQ(count(QStringLiteral("F_OrganUcty")), 1);
    other.db->Close();
}

TEST_F(OrgTest, TwoStationsGeneratingAKeyAtOnce)
{
    orgtest::Connection other = open();
    gBeforeWrite = [&] {
        gBeforeWrite = nullptr;
        other.enter();
        EXPECT_EQ(SaveOrganisation(sample(QString()), QString(), false, true, QStringLiteral("t")).key,
                  QStringLiteral("[[1]]"));
        main_.enter();
    };
    const SaveResult r = SaveOrganisation(sample(QString()), QString(), false, true, QStringLiteral("t"));
    gBeforeWrite = nullptr;
    EXPECT_EQ(r.status, SaveStatus::Saved);
    EXPECT_EQ(r.key, QStringLiteral("[[2]]"));
    other.db->Close();
}
