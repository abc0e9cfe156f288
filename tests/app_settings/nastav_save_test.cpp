#include "nastav_fixture.h"

#include <functional>

using modNastav::SettingsForm;

namespace {

class NastavSaveTest : public NastavTest {
protected:
    // Loads as the window does, then saves what was loaded.
    SettingsForm load()
    {
        modNastav::CreateWorkingCopies(*modMain::gDatabase);
        counters = modNastav::ReadCounters(*modMain::gDatabase);
        return modNastav::LoadSettings(*modMain::gDatabase);
    }
    modNastav::SaveResult save(const SettingsForm &now, const SettingsForm &loaded)
    {
        error.clear();
        return modNastav::SaveSettings(*modMain::gDatabase, *modMain::gWorkspace, now, loaded, counters, error);
    }
    QString bit(const char *column)
    {
        return cell(QStringLiteral("select iif(%1, '1', '0') from S_Param").arg(QString::fromLatin1(column)));
    }
    QString param(const char *column) { return cell(QStringLiteral("select %1 from S_Param").arg(QString::fromLatin1(column))); }

    modNastav::LoadedCounters counters;
    QString error;
};

QString yes(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

TEST_F(NastavSaveTest, FieldReadings)
{
    using namespace modNastav;
    struct Case {
        QString (*read)(const QString &);
        const char *typed, *shown;
    } cases[] = {
        {LeadingNumberText, "30 dnů", "30"},      {LeadingNumberText, "dnů", "0"},
        {LeadingNumberText, "1,5", "1"},          {LeadingNumberText, "014", "14"},
        {DecimalNumberText, "-2,5", "-2,5"},      {DecimalNumberText, "-2.5", "-2,5"},
        {StoredDecimalText, "-2,5", "-2.5"},      {StoredDecimalText, "12", "12"},
        {StampSizeFieldText, "75", "50"},         {StampSizeFieldText, "12,5", "12,5"},
        {StampSizeFieldText, "-20", "20"},        {StampSizeFieldText, "x", "0"},
        {CorrectedBackupPath, " a ", ""},         {CorrectedBackupPath, "/zal", "/zal/"},
        {CorrectedBackupPath, "/zal/", "/zal/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.read(QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown)) << c.typed;
    EXPECT_EQ(StampSizeOf(QStringLiteral("12,5"), false), 12);  // a half goes to the even number
    EXPECT_EQ(StampSizeOf(QStringLiteral("13,5"), false), 14);
    EXPECT_EQ(StampSizeOf(QStringLiteral("20"), true), -20);
    EXPECT_EQ(StampSizeOf(QStringLiteral("-20"), false), 20);  // the option gives the sign
    EXPECT_EQ(DayFlagsText(DayFlagsOf(QStringLiteral("101"))), QStringLiteral("1010000"));
    EXPECT_EQ(HalfHourTimes().size(), 48);
    EXPECT_EQ(HalfHourTimes().last(), QStringLiteral("23:30"));
}

TEST_F(NastavSaveTest, WhatIsLoadedIsShownAndStoredAgain)
{
    exec(QStringLiteral("Insert into S_CisB (Ciselnik, Tridit, Hodnota) values ('mena', 0, 'Kč')"));
    exec(QStringLiteral("Insert into S_CisB (Ciselnik, Tridit, Hodnota) values ('mena', 1, 'EUR')"));
    modMain::gStartupView = QStringLiteral("Prohlížení katalogu");
    struct Case {
        const char *what;
        std::function<void()> store;
        std::function<QString(const SettingsForm &)> shown;
        const char *expectShown;
        std::function<QString()> storedAgain;
        const char *expectStored;
    } cases[] = {
        {"missing due days", [] {}, [](auto &f) { return f.txtSplatnost; }, "14", [] { return user("Splatnost"); }, "14"},
        {"empty due days", [] { setUser("Splatnost", QString()); }, [](auto &f) { return f.txtSplatnost; }, "0",
         [] { return user("Splatnost"); }, "0"},
        {"empty flag", [] { setUser("PDsDPH", QString()); }, [](auto &f) { return yes(f.chkPDsDPH); }, "0",
         [] { return user("PDsDPH"); }, "0"},
        {"short backup days", [] { setReg("AutZalohaDen", QStringLiteral("101")); },
         [](auto &f) { return modNastav::DayFlagsText(f.zalohaDny); }, "1010000", [] { return reg("AutZalohaDen"); }, "1010000"},
        {"backup time not in the list", [] { setReg("AutZalohaCas", QStringLiteral("02:15")); },
         [](auto &f) { return f.cmbAutZalohaCas; }, "", [] { return reg("AutZalohaCas"); }, ""},
        {"received by receipt date", [this] { exec(QStringLiteral("Update S_Param set DatumKurzuDof='P'")); },
         [](auto &f) { return f.datumKurzuDof; }, "P", [this] { return param("DatumKurzuDof"); }, "P"},
        {"issued by an unknown letter", [this] { exec(QStringLiteral("Update S_Param set DatumKurzuVyf='P'")); },
         [](auto &f) { return f.datumKurzuVyf; }, "V", [this] { return param("DatumKurzuVyf"); }, "V"},
        {"maintenance without its kind", [] { setReg("AutUdrzba", QStringLiteral("1")); },
         [](auto &f) { return yes(f.chkAutUdrzba) + f.udrzbaTyp; }, "0",
         [] { return reg("AutUdrzba") + QLatin1Char('/') + reg("AutUdrzbaTyp"); }, "0/"},
        {"missing archive colour", [] {}, [](auto &f) { return QString::number(f.colors[2]); }, "8355711",
         [] { return reg("PrehledColorA"); }, "8355711"},
        {"stored colour", [] { setReg("PrehledColorS", QStringLiteral("255")); },
         [](auto &f) { return QString::number(f.colors[0]); }, "255", [] { return reg("PrehledColorS"); }, "255"},
        {"receipt without issue", [this] { exec(QStringLiteral("Update S_Param set PrijemFa=true, VydejFa=false")); },
         [](auto &f) { return yes(f.chkPrijem) + yes(f.chkVydej); }, "00",
         [this] { return bit("PrijemFa") + bit("VydejFa"); }, "00"},
        {"print offset with a comma", [] { setUser("TiskXoffset", QStringLiteral("-2,5")); },
         [](auto &f) { return f.txtTiskXoffset; }, "-2,5", [] { return user("TiskXoffset"); }, "-2.5"},
        {"envelope position with a point", [] { setUser("ObalkaXM", QStringLiteral("12.5")); },
         [](auto &f) { return f.txtObalkaXM; }, "12,5", [] { return user("ObalkaXM"); }, "12.5"},
        {"unknown feeder", [] { setUser("PodavacObalky", QStringLiteral("7")); },
         [](auto &f) { return QString::number(f.optObalka); }, "-1", [] { return user("PodavacObalky"); }, "7"},
        {"home currency of the list", [this] { exec(QStringLiteral("Update S_Param set DomMena='EUR'")); },
         [](auto &f) { return f.domMena; }, "EUR", [this] { return param("DomMena"); }, "EUR"},
        {"home currency not in the list", [this] { exec(QStringLiteral("Update S_Param set DomMena='USD'")); },
         [](auto &f) { return f.domMena; }, "", [this] { return param("DomMena"); }, "USD"},
        {"start-up overview", [] {}, [](auto &f) { return f.startUp; }, "Prohlížení katalogu",
         [this] { return param("StartUp"); }, "Prohlížení katalogu"},
        {"cash counter", [this] { exec(QStringLiteral("Update S_Param set CislovatPD=true, PrijDoklad=7")); },
         [](auto &f) { return f.txtPD + QLatin1Char('/') + f.txtVD; }, "7/", [this] { return param("PrijDoklad"); }, "7"},
        {"own firm's reverse charge", [this] { exec(QStringLiteral("Update F_Majitel1 set PDP=true")); },
         [](auto &f) { return yes(f.chkPDP); }, "1", [this] { return cell(QStringLiteral("select iif(PDP,'1','0') from F_Majitel1")); },
         "1"},
        {"logo of cash receipts", [this] { exec(QStringLiteral("Update S_Param set LogoPD='/l/pd.jpg', RazitkoRozmerPD=-25")); },
         [](auto &f) { return f.LogoSetPD.LogoFile + QString::number(f.LogoSetPD.StampSize); }, "/l/pd.jpg-25",
         [this] { return param("LogoPD") + param("RazitkoRozmerPD"); }, "/l/pd.jpg-25"},
    };
    for (const Case &c : cases) {
        c.store();
        const SettingsForm f = load();
        EXPECT_EQ(c.shown(f), QString::fromUtf8(c.expectShown)) << c.what;
        ASSERT_EQ(save(f, f), modNastav::SaveResult::Saved) << c.what << " " << error.toStdString();
        EXPECT_EQ(c.storedAgain(), QString::fromUtf8(c.expectStored)) << c.what;
    }
}

TEST_F(NastavSaveTest, ColumnsTheWindowDoesNotShowAreReset)
{
    modMain::gDocLanguage = QStringLiteral("2");
    exec(QStringLiteral("Insert into F_Majitel2 (Mena) values ('Kč')"));
    exec(QStringLiteral("Update S_Param set FaOznDod1='a', FaOznDod2='b', FormatCen='#0.00', BarW=3, BarPopis1=true, "
                        "Sklad='X', ObjServer='srv'"));
    const SettingsForm f = load();
    ASSERT_EQ(save(f, f), modNastav::SaveResult::Saved) << error.toStdString();
    EXPECT_EQ(param("FaOznDod1") + QLatin1Char('|') + param("FaOznDod2"), QStringLiteral("a|"));
    EXPECT_EQ(param("FormatCen") + param("BarW") + bit("BarPopis1") + param("Sklad") + param("ObjServer"), QStringLiteral("000"));
}

TEST_F(NastavSaveTest, TheRunFollowsTheSave)
{
    SettingsForm f = load();
    f.chkPrijem = f.chkVydej = true;
    f.chkFa = true;
    f.chkPD = true;
    f.txtTiskXoffset = QStringLiteral("-2,5");
    f.colors = {1, 2, 3, 4};
    f.domMena = QString();
    f.zalohaDny = modNastav::DayFlagsOf(QStringLiteral("0000011"));
    f.cmbAutZalohaCas = QStringLiteral("22:30");
    modMain::gHomeCurrency = QStringLiteral("Kč");
    modMain::gVatPayer = false;
    modMain::gReverseCharge = true;
    f.chkPDP = false;
    ASSERT_EQ(save(f, f), modNastav::SaveResult::Saved) << error.toStdString();
    EXPECT_TRUE(modMain::gStockReceiptOnInvoice && modMain::gStockIssueOnInvoice);
    EXPECT_TRUE(modMain::gSeriesNumbering[0] && modMain::gAutoNumberCashReceipts);
    EXPECT_FLOAT_EQ(modMain::gPrintPictureOffset, -2.5f);
    EXPECT_EQ(modMain::gEvenRowColor + 10 * modMain::gTenthRowColor + 100 * modMain::gArchiveForeColor +
                  1000 * modMain::gOverviewBackColor,
              4321u);
    EXPECT_EQ(modMain::gHomeCurrency, QStringLiteral("Kč")) << "no currency chosen keeps the run's";
    EXPECT_TRUE(modMain::gReverseCharge) << "not a VAT payer: the run's switch stays";
    EXPECT_EQ(modMain::gBackupSchedule, QStringLiteral("000001122:30"));
}

TEST_F(NastavSaveTest, AFailedStatementWritesNothingAnywhere)
{
    SettingsForm f = load();
    const QString tablesBefore = seriesTables();
    exec(QStringLiteral("Update tmp_RadyVyf_jana set Cislo=555"));
    f.chkKurzyCNB = true;
    f.txtSplatnost = QStringLiteral("30");
    f.txtPlatebniMoralka = QStringLiteral("99");
    // The last copy of the series cannot be read: the copy-back fails in its last pair.
    exec(QStringLiteral("Drop table tmp_RadyZak_jana"));
    EXPECT_EQ(save(f, f), modNastav::SaveResult::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(seriesTables(), tablesBefore);
    EXPECT_EQ(bit("KurzyCNB"), QStringLiteral("0"));
    EXPECT_EQ(user("Splatnost"), QStringLiteral("<none>"));
    EXPECT_EQ(reg("PlatMoralkaDny"), QStringLiteral("<none>"));
    EXPECT_FALSE(modMain::gParamLock) << "the settings-row lock is freed";
}
