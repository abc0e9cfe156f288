#include "common/modMain.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <QDir>
#include <QFile>
#include "platform/core/keystore.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace modMain;

namespace {

class SettingsTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gAppTitle = QStringLiteral("Tarvolin");
        gSettingsSection = QStringLiteral("INFO");
        gProgramFolder = folder().path();
    }
    void TearDown() override
    {
        gProgramFolder.clear();
        ProgramFolderTest::TearDown();
    }
    testsupport::ScriptedServices seams;
};

class FakeGrid : public ColumnWidths {
public:
    explicit FakeGrid(std::vector<int> widths) : widths(std::move(widths)) {}
    QString windowName() const override { return QStringLiteral("frmObjednavkyPre"); }
    QString gridName() const override { return QStringLiteral("flg"); }
    int columnCount() const override { return int(widths.size()); }
    int columnWidth(int col) const override { return widths[size_t(col)]; }
    void setColumnWidth(int col, int width) override { widths[size_t(col)] = width; }
    std::vector<int> widths;
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(SettingsTest, MissingEmptyAndStoredValues)
{
    EXPECT_EQ(GetSettingValue(QStringLiteral("Splatnost"), QStringLiteral("14")), "14");
    SaveSettingValue(QStringLiteral("Splatnost"), QString());
    EXPECT_EQ(GetSettingValue(QStringLiteral("Splatnost"), QStringLiteral("14")), "14");
    EXPECT_EQ(GetSettingValue(QStringLiteral("Splatnost"), QStringLiteral("14"), true), "");
    SaveSettingValue(QStringLiteral("Splatnost"), QStringLiteral("30"));
    EXPECT_EQ(GetSettingValue(QStringLiteral("splatnost"), QStringLiteral("14")), "30");

    // Each application title keeps its own settings.
    gAppTitle = QStringLiteral("Skelomar");
    EXPECT_EQ(GetSettingValue(QStringLiteral("Splatnost"), QStringLiteral("14")), "14");
    gAppTitle = QStringLiteral("Tarvolin");

    DeleteSettingValue(QStringLiteral("Splatnost"));
    EXPECT_EQ(GetSettingValue(QStringLiteral("Splatnost"), QStringLiteral("14")), "14");
    DeleteSettingValue(QStringLiteral("Splatnost"));  // a missing key is no error
    DeleteSettingValue(QStringLiteral("NeverThere"));
}

TEST_F(SettingsTest, LogLinesCarryTheDateAndTime)
{
    seams.now = QDateTime(QDate(2024, 12, 14), QTime(20, 44, 7));
    AppendToLog(QStringLiteral("Verze nižší než 6.3.0"));
    AppendToLog(QStringLiteral("druhý"));
    AppendToUpdateLog(QStringLiteral("update"));
    EXPECT_EQ(QString::fromUtf8(readFile(folder().file(QStringLiteral("Vypis.log")))),
              "[14.12.2024 20:44:07]Verze nižší než 6.3.0\r\n[14.12.2024 20:44:07]druhý\r\n");
    EXPECT_EQ(readFile(folder().file(QStringLiteral("Update.log"))), "[14.12.2024 20:44:07]update\r\n");
}

TEST_F(SettingsTest, ALogThatCannotBeWrittenIsPassedOver)
{
    gProgramFolder = folder().path() + QStringLiteral("no/such/folder/");
    AppendToLog(QStringLiteral("lost"));
    AppendToUpdateLog(QStringLiteral("lost"));
    EXPECT_FALSE(QFile::exists(gProgramFolder + QStringLiteral("Vypis.log")));
}

TEST_F(SettingsTest, ColumnWidthsComeBackAfterTheNextLoad)
{
    FakeGrid first({1200, 0, 900, 600});
    RestoreGridColumnWidths(first, QStringLiteral("Z"));  // a first run keeps the design
    EXPECT_EQ(first.widths, (std::vector<int>{1200, 0, 900, 600}));

    first.widths = {1500, 0, 0, 700};  // the user hid column 2
    SaveGridColumnWidths(first, QStringLiteral("Z"));
    EXPECT_EQ(GetSettingValue(QStringLiteral("frmObjednavkyPre.flgZ3"), QString()), "700");
    EXPECT_EQ(GetSettingValue(QStringLiteral("frmObjednavkyPre.flgZ1"), QString(), true), "0");

    FakeGrid again({1200, 0, 900, 600});
    RestoreGridColumnWidths(again, QStringLiteral("Z"));
    EXPECT_EQ(again.widths, (std::vector<int>{1500, 0, 0, 700}));

    // Another suffix is another layout.
    FakeGrid orders({1200, 0, 900, 600});
    RestoreGridColumnWidths(orders, QStringLiteral("O"));
    EXPECT_EQ(orders.widths, (std::vector<int>{1200, 0, 900, 600}));
}

TEST_F(SettingsTest, StoredZeroWidthsEverywhereChangeNothing)
{
    FakeGrid g({0, 0, 0});
    SaveGridColumnWidths(g, QString());
    FakeGrid shown({100, 200, 300});
    RestoreGridColumnWidths(shown, QString());
    EXPECT_EQ(shown.widths, (std::vector<int>{100, 200, 300}));
}

TEST_F(SettingsTest, ShownColumnWithoutAStoredWidthKeepsItsDesign)
{
    SaveSettingValue(QStringLiteral("frmObjednavkyPre.flg0"), QStringLiteral("555"));
    FakeGrid g({100, 200});
    RestoreGridColumnWidths(g, QString());
    EXPECT_EQ(g.widths, (std::vector<int>{555, 200}));
}

// The widths read at once as the widths read one by one would set them, over a table of
// stored values: missing, empty, numbers as text or of the number kind, texts beginning
// with digits or none, negative, hidden columns, a sum of nothing.
TEST_F(SettingsTest, WidthsReadAtOnceAsReadOneByOne)
{
    auto oneByOne = [](ColumnWidths &grid, const QString &suffix) {
        const int cols = grid.columnCount();
        auto key = [&](int c) { return grid.windowName() + QLatin1Char('.') + grid.gridName() + suffix + QString::number(c); };
        double sum = 0;
        for (int c = 0; c < cols; ++c)
            if (grid.columnWidth(c) > 0)
                sum += LeadingNumber(GetSettingValue(key(c), QStringLiteral("1"), true));
        if (sum <= 0)
            return;
        for (int c = 0; c < cols; ++c) {
            if (grid.columnWidth(c) <= 0)
                continue;
            const int w = platform::Variant(LeadingNumber(GetSettingValue(key(c), QStringLiteral("-1"), true))).clng();
            if (w >= 0)
                grid.setColumnWidth(c, w);
        }
    };
    struct Case {
        std::vector<const char *> stored;  // nullptr: missing; "#n": of the number kind
        std::vector<int> design;
    };
    const Case cases[] = {
        {{"700", nullptr, "", "1500"}, {100, 200, 300, 400}},
        {{"12abc", "abc", "-5", "0"}, {100, 200, 300, 400}},
        {{"#900", "#0", "#-3", nullptr}, {100, 0, 300, 400}},
        {{"0", "0", nullptr, nullptr}, {100, 200, 0, 0}},
        {{"-1", "-1", "0"}, {100, 200, 300}},
        {{" 650", "7,5", "8.9"}, {100, 200, 300}},
        {{nullptr, nullptr, nullptr}, {100, 200, 300}},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString suffix = QStringLiteral("T") + QString::number(n++);
        for (size_t i = 0; i < c.stored.size(); ++i) {
            const QString name = QStringLiteral("frmObjednavkyPre.flg") + suffix + QString::number(i);
            if (!c.stored[i])
                continue;
            if (c.stored[i][0] == '#') {
                platform::KeyStore store;
                const QString key = QStringLiteral("Software\\VB and VBA Program Settings\\Tarvolin\\INFO");
                ASSERT_EQ(store.createKey(key), platform::regerr::Success);
                ASSERT_EQ(store.writeValue(key, name, platform::RegistryValue::ofNumber(atoi(c.stored[i] + 1))),
                          platform::regerr::Success);
            } else {
                SaveSettingValue(name, QString::fromUtf8(c.stored[i]));
            }
        }
        FakeGrid atOnce(c.design), each(c.design);
        RestoreGridColumnWidths(atOnce, suffix);
        oneByOne(each, suffix);
        EXPECT_EQ(atOnce.widths, each.widths) << "case " << n - 1;
    }
}

TEST(Paths, SplitAndTrailingSeparator)
{
    QString folder, file;
    SplitPath(QStringLiteral("C:\\data\\a.txt"), folder, file);
    EXPECT_EQ(folder, "C:\\data");
    EXPECT_EQ(file, "a.txt");
    SplitPath(QStringLiteral("a.txt"), folder, file);
    EXPECT_EQ(folder, QDir::currentPath());
    EXPECT_EQ(file, "a.txt");
    SplitPath(QStringLiteral("C:/x/"), folder, file);
    EXPECT_EQ(folder, "C:/x");
    EXPECT_EQ(file, "");
    EXPECT_EQ(FolderOfPath(QStringLiteral("/home/u/data.mdb")), "/home/u");
    EXPECT_TRUE(IsPathSeparator(QStringLiteral("\\")));
    EXPECT_TRUE(IsPathSeparator(QStringLiteral("/")));
    EXPECT_FALSE(IsPathSeparator(QStringLiteral(":")));

    struct Case { const char *in, *out; };
    const Case cases[] = {
        {"/data", "/data/"}, {"/data/", "/data/"}, {"C:\\data\\", "C:\\data\\"}, {"/data  ", "/data/"}, {"", "/"},
    };
    for (const Case &c : cases) {
        QString p = QString::fromUtf8(c.in);
        EnsureTrailingBackslash(p);
        EXPECT_EQ(p, QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(CompareGridCells, NumbersDatesAndAStrictOrder)
{
    const platform::Variant none;
    EXPECT_EQ(CompareGridCells(true, QStringLiteral("9"), QStringLiteral("10"), none, QStringLiteral("N")).toDouble(), -1);
    EXPECT_EQ(CompareGridCells(false, QStringLiteral("9"), QStringLiteral("10"), none, QStringLiteral("N")).toDouble(), 1);
    EXPECT_EQ(CompareGridCells(true, QStringLiteral("1.2.2024"), QStringLiteral("31.1.2024"), none,
                               QStringLiteral("D")).toDouble(), 1);
    EXPECT_EQ(CompareGridCells(true, QStringLiteral("0"), QStringLiteral("31.1.2024"), none, QStringLiteral("D")).toDouble(),
              -1);
    EXPECT_TRUE(CompareGridCells(true, QStringLiteral("a"), QStringLiteral("b"), none, QString()).isEmpty());
    EXPECT_THROW(CompareGridCells(true, QStringLiteral("x"), QStringLiteral("1.1.2024"), none, QStringLiteral("D")),
                 platform::VbError);

    // Equal cells compare equal in both directions, so std::sort may use it.
    for (bool asc : {true, false}) {
        EXPECT_EQ(CompareGridCells(asc, QStringLiteral("5"), QStringLiteral("5,0"), none, QStringLiteral("N")).toDouble(), 0);
        QStringList cells = {"3", "1", "3", "2", "1", "3", "10", "0"};
        std::stable_sort(cells.begin(), cells.end(), [asc, &none](const QString &a, const QString &b) {
            return CompareGridCells(asc, a, b, none, QStringLiteral("N")).toDouble() < 0;
        });
        EXPECT_EQ(cells, asc ? QStringList({"0", "1", "1", "2", "3", "3", "3", "10"})
                             : QStringList({"10", "3", "3", "3", "2", "1", "1", "0"}));
    }
}
