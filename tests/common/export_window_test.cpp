#include "common/frmStatus.h"
#include "common/modMain.h"
#include "common/waitwindows.h"
#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/overview.h"
#include "platform/core/paths.h"
#include "platform/core/qttranslation.h"
#include "program_folder.h"
#include "scripted_services.h"
#include "small_disk.h"
#include "xlsx_cells.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

using namespace platform::forms;

namespace {

class frmTestPre : public Form, public OverviewWindow {
public:
    frmTestPre() : Form(QStringLiteral("frmTestPre")), grid(*this, QStringLiteral("flg")), pic(*this, QStringLiteral("pic"))
    {
        setCaption(QStringLiteral("Přehled zkoušek"));
        grid.setCols(3);
        grid.setRows(1);
        grid.setRowTexts(0, {QStringLiteral("Číslo"), QStringLiteral("Skrytý"), QStringLiteral("Název")});
        grid.setColWidth(1, 0);
        for (int i = 1; i <= 5; ++i)
            grid.AddItem(QStringLiteral("%1\tx\tŘádek; %1").arg(i));
        pic.Move(0, 0, 1500, 300);
    }
    FlexGrid *flg() override { return &grid; }
    FlexGrid grid;
    PictureBox pic;
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ExportWindowTest : public testsupport::ProgramFolderTest {
protected:
    ModalScript script;
    testsupport::ScriptedServices seams;
};

} // namespace

TEST_F(ExportWindowTest, CsvExportWritesTheFileAndOpensIt)
{
    frmTestPre overview;
    const QString path = folder().file(QStringLiteral("prehled.csv"));
    seams.saveFileAnswers.enqueue(path);
    QString status;
    script.on<frmStatus>([&](frmStatus &f) {
        f.tmr.fire();
        status = f.lblStatus.Caption();
    });
    (new frmStatus)->Init(frmStatus::Csv, &overview);
    DoEvents();
    ASSERT_EQ(seams.fileDialogs.size(), 1u);
    EXPECT_EQ(seams.fileDialogs[0].title, "Přehled zkoušek");
    EXPECT_EQ(seams.fileDialogs[0].initialFile, "Přehled zkoušek.csv");
    EXPECT_EQ(modMain::FromWindows1250(readFile(path)),
              "Číslo;Název\r\n1;Řádek, 1\r\n2;Řádek, 2\r\n3;Řádek, 3\r\n4;Řádek, 4\r\n5;Řádek, 5\r\n");
    EXPECT_EQ(seams.opened, QStringList({path}));
}

TEST_F(ExportWindowTest, CancelledDialogStoppedExportAndFailure)
{
    frmTestPre overview;
    seams.saveFileAnswers.enqueue(QString());
    script.once(QStringLiteral("frmStatus"), [](Form &f) { static_cast<frmStatus &>(f).tmr.fire(); });
    (new frmStatus)->Init(frmStatus::Txt, &overview);
    DoEvents();
    EXPECT_TRUE(seams.opened.isEmpty());
    EXPECT_TRUE(seams.msgBoxes.empty());

    // Stop pressed as the export begins: the row in progress is still written, and
    // the file is opened as far as it goes.
    const QString path = folder().file(QStringLiteral("p.txt"));
    seams.saveFileAnswers.enqueue(path);
    script.once(QStringLiteral("frmStatus"), [](Form &form) {
        auto &f = static_cast<frmStatus &>(form);
        QTimer::singleShot(0, &f, [&f] { f.cmdStop.setValue(true); });
        f.tmr.fire();
    });
    (new frmStatus)->Init(frmStatus::Txt, &overview);
    DoEvents();
    EXPECT_EQ(modMain::FromWindows1250(readFile(path)), "Číslo\tNázev\r\n1\tŘádek, 1\r\n");
    EXPECT_EQ(seams.opened, QStringList({path}));
    seams.opened.clear();

    seams.saveFileAnswers.enqueue(folder().file(QStringLiteral("no/folder/p.txt")));
    seams.msgBoxAnswers.enqueue(platform::vbOK);
    script.once(QStringLiteral("frmStatus"), [](Form &f) { static_cast<frmStatus &>(f).tmr.fire(); });
    (new frmStatus)->Init(frmStatus::Txt, &overview);
    DoEvents();
    ASSERT_EQ(seams.msgBoxes.size(), 1u);
    EXPECT_TRUE(seams.msgBoxes[0].text.startsWith(QStringLiteral("Při exportu dat došlo k chybě.\r\n"))) << seams.msgBoxes[0].text.toStdString();
    EXPECT_EQ(seams.msgBoxes[0].title, "Export");
    EXPECT_EQ(seams.msgBoxes[0].style, platform::vbCritical);
    EXPECT_TRUE(seams.opened.isEmpty());
}

namespace {

// The temporary folder of the test, for the exports' own folders.
class TempFolder {
public:
    TempFolder() : previous_(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(dir_.path())); }
    ~TempFolder() { qputenv("TMPDIR", previous_); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

} // namespace

TEST_F(ExportWindowTest, SpreadsheetExportHandsAWorkbookOverAndItsFolderGoesAtTheEnd)
{
    const TempFolder temp;
    frmTestPre overview;
    script.on<frmStatus>([](frmStatus &f) { f.tmr.fire(); });
    (new frmStatus)->Init(frmStatus::Calc, &overview);
    DoEvents();
    ASSERT_EQ(seams.opened.size(), 1);
    EXPECT_TRUE(seams.opened[0].endsWith(QStringLiteral("/Přehled zkoušek.xlsx"))) << seams.opened[0].toStdString();
    EXPECT_TRUE(readFile(seams.opened[0]).startsWith("PK"));
    const QString folder = QFileInfo(seams.opened[0]).absolutePath();
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(temp.path()).absoluteFilePath());

    // Beside it: a folder of a run that has ended, one of a run that still goes (the
    // first process), and a temporary folder that is no export's.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted(10000));
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished(10000));
    const auto make = [&](const QString &name) {
        EXPECT_TRUE(QDir(temp.path()).mkpath(name + QStringLiteral("/sub")));
        QFile f(temp.path() + QLatin1Char('/') + name + QStringLiteral("/sub/a.xlsx"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return temp.path() + QLatin1Char('/') + name;
    };
    const QString gone = make(QStringLiteral("Tarvolin-export-%1-aaaaaa").arg(endedPid));
    const QString running = make(QStringLiteral("Tarvolin-export-1-bbbbbb"));
    const QString other = make(QStringLiteral("Tarvolin-cccccc"));
    // A name in other letters is a user's own folder, and neither is a file or a link of
    // the name.
    const QString otherCase = make(QStringLiteral("tarvolin-EXPORT-%1-dddddd").arg(endedPid));
    const QString file = temp.path() + QStringLiteral("/Tarvolin-export-%1-file").arg(endedPid);
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    const QString link = temp.path() + QStringLiteral("/Tarvolin-export-%1-link").arg(endedPid);
    ASSERT_TRUE(QFile::link(other, link));

    frmStatus::removeExportFolders();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_TRUE(QFileInfo::exists(otherCase + QStringLiteral("/sub/a.xlsx")));
    EXPECT_TRUE(QFileInfo::exists(running));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/sub/a.xlsx")));
}

namespace {

// A long overview: a number, a text and a date on each of its rows.
class frmLongPre : public Form, public OverviewWindow {
public:
    static constexpr int kRows = 1000;
    frmLongPre() : Form(QStringLiteral("frmLongPre")), grid(*this, QStringLiteral("flg"))
    {
        setCaption(QStringLiteral("Přehled zkoušek"));
        grid.setCols(3);
        grid.setRows(1);
        grid.setRowTexts(0, {QStringLiteral("Číslo"), QStringLiteral("Název"), QStringLiteral("Datum")});
        for (int i = 1; i <= kRows; ++i)
            grid.AddItem(QStringLiteral("%1\tPoložka číslo %1 přehledu\t%2")
                             .arg(i)
                             .arg(QDate(2024, 1, 1).addDays(i).toString(QStringLiteral("dd.MM.yyyy"))));
    }
    FlexGrid *flg() override { return &grid; }
    FlexGrid grid;
};

// The workbook's cells as the long overview must give them.
QMap<QString, QString> longOverviewCells()
{
    QMap<QString, QString> cells{{"A1", "Přehled zkoušek"}, {"A5", "Číslo"}, {"B5", "Název"}, {"C5", "Datum"}};
    for (int i = 1; i <= frmLongPre::kRows; ++i) {
        const QString row = QString::number(i + 5);
        cells.insert(QStringLiteral("A") + row, QString::number(i));
        cells.insert(QStringLiteral("B") + row, QStringLiteral("Položka číslo %1 přehledu").arg(i));
        cells.insert(QStringLiteral("C") + row, QString::number(QDate(1899, 12, 30).daysTo(QDate(2024, 1, 1).addDays(i))));
    }
    return cells;
}

// TMPDIR at a folder while it lives.
class TempAt {
public:
    explicit TempAt(const QString &folder) : previous_(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(folder)); }
    ~TempAt() { qputenv("TMPDIR", previous_); }

private:
    QByteArray previous_;
};

// Qt's own texts in Czech, as the program loads them at its start.
struct CzechQt {
    CzechQt() { EXPECT_TRUE(platform::installQtTranslation(QStringLiteral("cs"))); }
    ~CzechQt() { platform::installQtTranslation(QString()); }
};

} // namespace

// An export onto a disk that fills up (a real file system with that little room): the
// text file chosen there, and the workbook in a temporary folder with room for a part of
// it at each of many sizes, the writer's own temporary files included. Each ends whole,
// read back cell by cell and handed over, or with the failure and its reason, in Czech as
// the program's Qt translation gives it; never a cut workbook handed over as done, and
// nothing of it left. The text file stays as far as it was written and is opened after
// the message, as a whole one is.
TEST_F(ExportWindowTest, AFullDiskEndsTheExportWithItsReasonAndNeverHandsACutFileOver)
{
    const CzechQt czech;
    const QString full = QStringLiteral("Na zařízení není žádný volný úložný prostor");
    const QString failed = QStringLiteral("Při exportu dat došlo k chybě.\r\n");
    const QMap<QString, QString> whole = longOverviewCells();
    frmLongPre overview;
    struct Row {
        frmStatus::Kind kind;
        qint64 room;
    };
    const qint64 plenty = qint64(8) << 20;
    std::vector<Row> rows = {{frmStatus::Txt, 16 * 1024}, {frmStatus::Csv, 16 * 1024}};
    for (frmStatus::Kind kind : {frmStatus::Excel, frmStatus::Calc}) {
        // Finely where the writer's temporary file fills the disk, then up to the room
        // that the whole workbook takes.
        for (qint64 room = 4 * 1024; room <= 192 * 1024; room += room < 64 * 1024 ? 4 * 1024 : 16 * 1024)
            rows.push_back({kind, room});
        rows.push_back({kind, plenty});
    }
    std::map<int, int> failures;
    int n = 0;
    for (const Row &r : rows) {
        const std::string name = std::to_string(int(r.kind)) + " with " + std::to_string(r.room / 1024) + " KiB";
        SCOPED_TRACE(name);
        const QString small = folder().file(QStringLiteral("small-%1").arg(++n));
        testsupport::SmallDisk disk(small);
        if (!disk.mounted())
            GTEST_SKIP() << "no small file system: " << disk.why().toStdString();
        ASSERT_TRUE(disk.leaveRoom(r.room));
        const bool sheet = r.kind == frmStatus::Excel || r.kind == frmStatus::Calc;
        const TempAt temp(sheet ? small : folder().path());
        const QString chosen = small + (r.kind == frmStatus::Txt ? QStringLiteral("/p.txt") : QStringLiteral("/p.csv"));
        if (!sheet)
            seams.saveFileAnswers.enqueue(chosen);
        seams.msgBoxes.clear();
        seams.opened.clear();
        seams.msgBoxAnswers.enqueue(platform::vbOK);
        script.once(QStringLiteral("frmStatus"), [](Form &f) { static_cast<frmStatus &>(f).tmr.fire(); });
        (new frmStatus)->Init(quint8(r.kind), &overview);
        DoEvents();
        seams.msgBoxAnswers.clear();
        if (!sheet) {
            ASSERT_EQ(seams.msgBoxes.size(), 1u);
            EXPECT_EQ(seams.msgBoxes[0].text, failed + full);
            EXPECT_EQ(seams.opened, QStringList({chosen}));
            const QString text = modMain::FromWindows1250(readFile(chosen));
            const QString header = r.kind == frmStatus::Txt ? QStringLiteral("Číslo\tNázev\tDatum\r\n")
                                                           : QStringLiteral("Číslo;Název;Datum\r\n");
            EXPECT_TRUE(text.startsWith(header + QStringLiteral("1"))) << text.left(80).toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("\r\n%1").arg(frmLongPre::kRows))) << "the whole file written";
            continue;
        }
        if (seams.msgBoxes.empty()) {
            ASSERT_EQ(seams.opened.size(), 1);
            const bool isWhole = testsupport::readCells(seams.opened[0]) == whole;
            EXPECT_TRUE(isWhole) << "a cut workbook handed over";
            std::cout << name << ": " << (isWhole ? "whole" : "cut") << "\n";
            continue;
        }
        ASSERT_EQ(seams.msgBoxes.size(), 1u);
        EXPECT_LT(r.room, plenty) << seams.msgBoxes[0].text.toStdString();
        ++failures[r.kind];
        const QRegularExpression told(QLatin1Char('^') + QRegularExpression::escape(failed + full + QStringLiteral(": ") + small) +
                                      QStringLiteral("/Tarvolin-export-[0-9]+-[A-Za-z0-9]{6}/") +
                                      QRegularExpression::escape(QStringLiteral("Přehled zkoušek.xlsx")) + QLatin1Char('$'));
        EXPECT_TRUE(told.match(seams.msgBoxes[0].text).hasMatch()) << seams.msgBoxes[0].text.toStdString();
        EXPECT_TRUE(seams.opened.isEmpty());
        EXPECT_EQ(platform::entryNames(small), QStringList()) << "the export left its files";
        std::cout << name << ": told\n";
    }
    // The sweep met the full disk in each kind, and the room for it ended whole.
    EXPECT_GT(failures[frmStatus::Excel], 0);
    EXPECT_GT(failures[frmStatus::Calc], 0);
}

TEST(DrawProgressPercent, BarTextAndTheExactFlag)
{
    frmTestPre f;
    const QColor navy(0, 0, 128);
    auto pixel = [&f](int x, int y) { return f.pic.Image().pixelColor(x, y); };
    modMain::DrawProgressPercent(f.pic, 0, false);
    const int right = f.pic.Image().width() - 3;
    ASSERT_GT(right, 50);

    modMain::DrawProgressPercent(f.pic, 0, false);
    EXPECT_EQ(pixel(2, 2), QColor(Qt::white));
    EXPECT_EQ(pixel(right, 2), QColor(Qt::white));

    modMain::DrawProgressPercent(f.pic, 0.5f, false);
    EXPECT_EQ(pixel(2, 2), navy);
    EXPECT_EQ(pixel(right, 2), QColor(Qt::white));

    modMain::DrawProgressPercent(f.pic, 1.0f, false);
    const QImage ninetyNine = f.pic.Image();
    EXPECT_EQ(pixel(2, 2), navy);
    EXPECT_EQ(pixel(right, 2), navy);
    modMain::DrawProgressPercent(f.pic, 1.0f, true);
    EXPECT_NE(f.pic.Image(), ninetyNine);  // "100%" in place of "99%"

    // The text under the bar turns white: some white pixels remain inside a full bar.
    bool white = false;
    const QImage img = f.pic.Image();
    for (int x = 0; x < img.width() && !white; ++x)
        for (int y = 0; y < img.height() && !white; ++y)
            white = img.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(white);
}

TEST(WaitWindows, DesignsAndTheirBehaviour)
{
    ModalScript script;
    auto *h = new Hlaska;
    h->Show();
    EXPECT_EQ(h->lbl.Caption(), "Moment prosím...");
    EXPECT_FALSE(h->Status());
    h->HlaskaText(QStringLiteral("Probíhá zpracování"));
    EXPECT_EQ(h->lbl.Caption(), "Probíhá zpracování");
    h->setStatus(true);
    h->Update(5, 10);
    EXPECT_TRUE(h->Status());
    h->Unload();

    bool timerOn = false;
    script.once(QStringLiteral("SaveBox"), [&](Form &form) {
        auto &s = static_cast<SaveBox &>(form);
        timerOn = s.tmr.isRunning();
        EXPECT_EQ(s.tmr.Interval(), 1000);
        s.tmr.fire();  // a second later it goes by itself
    });
    QPointer<SaveBox> box = new SaveBox;
    box->Show(vbModal);
    DoEvents();
    EXPECT_TRUE(timerOn);
    EXPECT_TRUE(box.isNull());

    script.once(QStringLiteral("frmSuma"), [](Form &form) {
        auto &s = static_cast<frmSuma &>(form);
        EXPECT_EQ(s.Caption(), "Suma");
        EXPECT_TRUE(s.txt.Locked());
        s.Unload();  // what Esc does
    });
    QPointer<frmSuma> suma = new frmSuma;
    suma->lbl.setCaption(QStringLiteral("Částka"));
    suma->txt.setText(QStringLiteral("1234,50"));
    suma->Show(vbModal);
    DoEvents();
    EXPECT_TRUE(suma.isNull());

    auto *p = new frmPrevod;
    p->Show();
    p->About(QStringLiteral("Verze nižší než 6.3.0"));
    p->Update(1, 4);
    EXPECT_EQ(p->lblAbout.Caption(), "Verze nižší než 6.3.0");
    EXPECT_EQ(p->Caption(), "Převod dat");
    p->Unload();
    DoEvents();
}
