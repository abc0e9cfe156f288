// The Stereo window: its Load, the period and kinds it hands over, the presets kept in
// S_Param, the opening from the overview and the end of an export.

#include "export_fixture.h"

#include "exports/frmExportStereo.h"
#include "platform/forms/modaldriver.h"

#include <QDir>
#include <QFile>

using namespace exporttest;
using namespace platform::forms;
using platform::Variant;

namespace {

class StereoWindow : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        services().now = QDateTime(QDate(2011, 3, 15), QTime(9, 0));
        codeRow("druhyuctovani", 1, "PZ", "U", "311", "604");
        codeRow("druhyuctovani", 2, "NS", "P", "501", "321");
        invoice(1, "V", "F", "2011001", QDate(2011, 2, 3));
        invoice(2, "V", "B", "2011002", QDate(2011, 2, 10));
        invoice(3, "V", "F", "2011003", QDate(2011, 3, 1));
        invoice(4, "P", "F", "2011004", QDate(2011, 2, 4));
        for (int i = 0; i < 10; ++i)
            services().msgBoxAnswers.enqueue(1);
    }
    void invoice(int inter, const char *smer, const char *kind, const char *number, const QDate &issued)
    {
        insert(QStringLiteral("F_VyfA"), {{"Inter", Variant(inter)}, {"Rok", Variant(2011)},
                                          {"Faktura", Variant(QString::fromLatin1(number))},
                                          {"Smer", Variant(QString::fromLatin1(smer))},
                                          {"DruhFa", Variant(QString::fromLatin1(kind))}, {"TypFa", Variant("Z")},
                                          {"DVystav", Variant(issued)}, {"Mena", Variant("Kč")},
                                          {"Kurz", Variant(1)}});
    }
    // Opens the window for the kind and runs the action while it is shown.
    void run(const QString &kind, const QString &select, std::function<void(frmExportStereo &)> action)
    {
        ModalScript script;
        bool shown = false;
        script.on<frmExportStereo>([&](frmExportStereo &f) {
            shown = true;
            action(f);
        });
        frmExportStereo::Run(kind, select);
        EXPECT_TRUE(shown);
    }
    QString stereo(const char *name) const { return QStringLiteral("stereo/") + QString::fromLatin1(name); }
    QStringList numbers(const char *file) const
    {
        QStringList n;
        const QStringList l = lines(stereo(file));
        for (int i = 1; i < l.size(); ++i)
            n << l[i].section(QLatin1Char(';'), 0, 0);
        return n;
    }
};

} // namespace

TEST_F(StereoWindow, LoadProposesThePreviousMonthAndTheTwoKindsAndOptionsByDirection)
{
    run(QStringLiteral("VF"), QString(), [](frmExportStereo &f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Export faktur do systému Kastner Stereo"));
        EXPECT_EQ(f.txtOd.Text(), QStringLiteral("01.02.2011"));
        EXPECT_EQ(f.txtDo.Text(), QStringLiteral("28.02.2011"));
        EXPECT_EQ(f.tickedKindCodes(), (QStringList{QStringLiteral("F"), QStringLiteral("D")}));
        EXPECT_EQ(f.lst.List(7), QStringLiteral("Opravný daň.doklad"));
        EXPECT_FALSE(f.optJedenRadek.Visible());
        EXPECT_FALSE(f.optVsechnyRadky.Visible());
        EXPECT_EQ(f.chkNula.Value(), vbUnchecked);
        EXPECT_TRUE(f.fraHorni.Enabled());
        EXPECT_TRUE(QFileInfo(f.cFolder).isDir());
        // Both presets' lists hold the code list.
        EXPECT_EQ(f.cmbDU(11).ListCount(), 2);
        EXPECT_EQ(f.cmbDU(0).List(1), QStringLiteral("NS"));
    });
    services().now = QDateTime(QDate(2027, 1, 10), QTime(9, 0));
    run(QStringLiteral("DF"), QString(), [](frmExportStereo &f) {
        EXPECT_EQ(f.txtOd.Text(), QStringLiteral("01.12.2026"));
        EXPECT_EQ(f.txtDo.Text(), QStringLiteral("31.12.2026"));
        EXPECT_TRUE(f.optJedenRadek.Visible());
        EXPECT_TRUE(f.optJedenRadek.Value());
        EXPECT_FALSE(f.optVsechnyRadky.Value());
    });
}

TEST_F(StereoWindow, TypedDatesAreNormalisedAndTheKindsBecomeTheCondition)
{
    run(QStringLiteral("VF"), QString(), [](frmExportStereo &f) {
        f.txtOd.setText(QStringLiteral("1.5.11"));
        f.txtOd_LostFocus();
        EXPECT_EQ(f.txtOd.Text(), QStringLiteral("01.05.2011"));
        f.txtDo.setText(QStringLiteral("zítra"));
        f.txtDo_LostFocus();
        EXPECT_EQ(f.txtDo.Text(), QString());
        for (int i = 0; i < 8; ++i)
            f.lst.setSelected(i, i == 5);
        EXPECT_EQ(f.tickedKindCodes(), QStringList{QStringLiteral("B")});
    });
    EXPECT_EQ(exportCommon::kindCondition({QStringLiteral("F"), QStringLiteral("D")}),
              QStringLiteral("DruhFa in ('F', 'D')"));
    EXPECT_EQ(exportCommon::kindCondition({}), QString());
}

TEST_F(StereoWindow, ThePeriodAndTheKindsChooseTheInvoices)
{
    run(QStringLiteral("VF"), QString(), [](frmExportStereo &f) { f.cmdExport_Click(); });
    EXPECT_EQ(numbers("vfstereo.csv"), QStringList{QStringLiteral("vf2011001")});
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], QStringLiteral("Export dat proveden do adresáře ") + folder().path() +
                                 QStringLiteral("stereo/"));
    // No kind ticked: every kind of the period.
    run(QStringLiteral("VF"), QString(), [](frmExportStereo &f) {
        for (int i = 0; i < 8; ++i)
            f.lst.setSelected(i, false);
        f.cmdExport_Click();
    });
    EXPECT_EQ(numbers("vfstereo.csv"), (QStringList{QStringLiteral("vf2011001"), QStringLiteral("vf2011002")}));
    run(QStringLiteral("DF"), QString(), [](frmExportStereo &f) { f.cmdExport_Click(); });
    EXPECT_EQ(numbers("dfstereo.csv"), QStringList{QStringLiteral("pf")});
    EXPECT_TRUE(lines(stereo("dfstereo.csv"))[1].startsWith(QStringLiteral("pf;2011004;pf2011004;PF;")));
}

TEST_F(StereoWindow, NothingToExportSaysSoAndLeavesTheEarlierFiles)
{
    folder().write(stereo("vfstereo.csv"), "earlier\r\n");
    run(QStringLiteral("VF"), QString(), [](frmExportStereo &f) {
        for (int i = 0; i < 8; ++i)
            f.lst.setSelected(i, i == 6);
        f.cmdExport_Click();
    });
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Ve zvoleném období není žádný záznam pro export")});
    EXPECT_EQ(bytes(stereo("vfstereo.csv")), QByteArray("earlier\r\n"));
    // The presets were stored all the same.
    EXPECT_EQ(value(QStringLiteral("select DruhUctovaniExp from S_Param")), QStringLiteral(";;;;;;;;;;;"));
}

TEST_F(StereoWindow, PresetsAreStoredAtEveryExportAndComeBackAsGetTokenSplitsThem)
{
    run(QStringLiteral("DF"), QString(), [](frmExportStereo &f) {
        f.cmbDU(1).setText(QStringLiteral("pz"));
        f.cmdExport_Click();
    });
    EXPECT_EQ(value(QStringLiteral("select DruhUctovaniExp from S_Param")), QStringLiteral(";pz;;;;;;;;;;"));
    run(QStringLiteral("VF"), QString(), [](frmExportStereo &f) {
        EXPECT_EQ(f.cmbDU(0).Text(), QStringLiteral(" "));
        EXPECT_EQ(f.cmbDU(1).Text(), QStringLiteral("PZ"));
        for (int i = 2; i <= 10; ++i)
            EXPECT_EQ(f.cmbDU(i).Text(), QStringLiteral(" ")) << i;
        EXPECT_EQ(f.cmbDU(11).Text(), QString());
    });
    EXPECT_EQ(splitPresets(QString()), (std::array<QString, 12>{}));
}

TEST_F(StereoWindow, PresetsTooLongAreNotStoredButTheExportUsesThem)
{
    exec("update S_Param set DruhUctovaniExp='A;B'");
    insert(QStringLiteral("F_Organ"), {{"ICO", Variant("111")}, {"Stat", Variant("ČR")}});
    exec("update F_VyfA set ICO='111' where Inter=1");
    run(QStringLiteral("VF"), QString(), [](frmExportStereo &f) {
        for (int i = 0; i < 12; ++i)
            f.cmbDU(i).setText(QStringLiteral("KOD%1").arg(i));
        f.cmdExport_Click();
    });
    EXPECT_EQ(value(QStringLiteral("select DruhUctovaniExp from S_Param")), QStringLiteral("A;B"));
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("50 znaků")));
    EXPECT_TRUE(messages()[1].startsWith(QStringLiteral("Export dat proveden do adresáře")));
    // A domestic organisation without codes, goods: the sale preset of box 6.
    EXPECT_EQ(lines(stereo("vfstereo.csv"))[1].section(QLatin1Char(';'), 9, 9), QStringLiteral("KOD6"));
}

TEST_F(StereoWindow, FromTheOverviewOnlyTheLowerFrameCountsAndALaterRunHasNoSelection)
{
    const QString select = QStringLiteral("Select a.*, c.inter as Kopie  From f_vyfa a Left Outer Join f_vyfkopie c "
                                          "on a.inter=c.inter Where smer='V' Order By Faktura Desc");
    run(QStringLiteral("VF"), select, [](frmExportStereo &f) {
        EXPECT_FALSE(f.fraHorni.Enabled());
        EXPECT_EQ(f.fraDolni.Top(), f.fraHorni.Top());
        EXPECT_EQ(f.Height(), f.fraDolni.Top() + f.fraDolni.Height() + 170 + modMain::gCaptionHeight);
        f.cmdExport_Click();
        EXPECT_TRUE(f.cSelect.startsWith(QStringLiteral("From f_vyfa a")));
        f.cmdExport_Click();
    });
    EXPECT_EQ(numbers("vfstereo.csv"),
              (QStringList{QStringLiteral("vf2011003"), QStringLiteral("vf2011002"), QStringLiteral("vf2011001")}));
    run(QStringLiteral("VF"), QString(), [](frmExportStereo &f) {
        EXPECT_TRUE(f.cSelect.isEmpty());
        EXPECT_TRUE(f.fraHorni.Enabled());
        f.cmdExport_Click();
    });
    EXPECT_EQ(numbers("vfstereo.csv"), QStringList{QStringLiteral("vf2011001")});
}

TEST_F(StereoWindow, ReadOnlyFilesAreReplacedAndAFailingFileIsToldByName)
{
    const QString old = folder().write(stereo("vfstereo.csv"), "earlier\r\n");
    QFile::setPermissions(old, QFileDevice::ReadOwner);
    run(QStringLiteral("VF"), QString(), [](frmExportStereo &f) { f.cmdExport_Click(); });
    EXPECT_EQ(numbers("vfstereo.csv"), QStringList{QStringLiteral("vf2011001")});

    // A folder where the lines file should be: it cannot be replaced.
    ASSERT_TRUE(QFile::remove(folder().file(stereo("vfradkystereo.csv"))));
    ASSERT_TRUE(QDir(folder().path()).mkpath(stereo("vfradkystereo.csv") + QStringLiteral("/x")));
    services().msgBoxes.clear();
    run(QStringLiteral("VF"), QString(), [](frmExportStereo &f) { f.cmdExport_Click(); });
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Export dat se nezdařil:"))) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("vfradkystereo.csv")));
    // Nothing was made anew: the head file of the export before stays whole.
    EXPECT_EQ(numbers("vfstereo.csv"), QStringList{QStringLiteral("vf2011001")});
}
