#include "printing/labels/frmTiskCK.h"

#include "common/modMain.h"
#include "data/modData.h"
#include "data/modData_upgrade.h"
#include "platform/db/dao.h"
#include "printing/frmTisk.h"
#include "printing/labels/labelWalk.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

class LabelChooser : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        modMain::gProgramFolder = folder().path();
        modMain::gWorkspace = platform::db::Workspace::create();
        modMain::gDatabase = modMain::gWorkspace->CreateDatabase(folder().file(QStringLiteral("ZuqData.mdb")));
        modData::CreateNewStructures(*modMain::gDatabase);
        modMain::gDatabase->Execute(QStringLiteral("Delete * from S_Stitky"));
        for (qint16 p = 0; p < 10; ++p)
            modData::InsertStitku(*modMain::gDatabase, p);
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        ProgramFolderTest::TearDown();
    }
    QPointer<frmTiskCK> open(quint8 layout, bool jeden = false)
    {
        QPointer<frmTiskCK> f = new frmTiskCK;
        f->nTyp = layout;
        f->Jeden = jeden;
        f->Load();
        return f;
    }
    // Positions that show the mark: the colour set and the colour the box shows.
    static int marked(frmTiskCK &f)
    {
        int n = 0;
        for (int i : f.pic.indexes()) {
            const bool set = f.pic(i).BackColor() == QColor(224, 224, 224);
            EXPECT_EQ(f.pic(i).Image().pixelColor(0, 0), set ? QColor(224, 224, 224) : QColor(Qt::white)) << i;
            n += set;
        }
        return n;
    }
    testsupport::ScriptedServices services;
};

} // namespace

TEST_F(LabelChooser, EachDefaultTemplateShowsThePositionsOfAPage)
{
    for (int layout = 0; layout < 10; ++layout) {
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from S_Stitky where pozice=%1").arg(layout),
                                                    platform::db::dbOpenSnapshot);
        labels::SheetGeometry g;
        g.SH = g.SL = 5;
        g.Width = float(rs->Fields(QStringLiteral("Width")).Value().toDouble());
        g.Height = float(rs->Fields(QStringLiteral("Height")).Value().toDouble());
        // A page's labels, from the first position, as the print walks them.
        const auto page = labels::WalkLabels(g, 0, 0, 10000, 1);
        const long onFirst = std::count_if(page.begin(), page.end(), [](const labels::LabelPlace &p) { return p.page == 0; });
        QPointer<frmTiskCK> f = open(quint8(layout + (layout == 5 ? 100 : 0)));
        EXPECT_EQ(f->pic.count(), onFirst) << layout;
        f->Unload();
    }
    EXPECT_TRUE(services.msgBoxes.empty());
}

TEST_F(LabelChooser, AClickMarksFromThePosition)
{
    QPointer<frmTiskCK> f = open(0);
    ASSERT_EQ(f->pic.count(), 70);
    EXPECT_EQ(marked(*f), 70) << "all positions from the first";
    EXPECT_EQ(f->pic(10).ToolTipText(), QStringLiteral("Pozice  1 - 3"));
    f->pic_Click(7);
    EXPECT_FLOAT_EQ(f->startColumn(), 2);
    EXPECT_FLOAT_EQ(f->startRow(), 1);
    EXPECT_EQ(marked(*f), 63);
    f->Jeden = true;
    f->pic_Click(12);
    EXPECT_EQ(marked(*f), 1);
    EXPECT_EQ(f->pic(12).BackColor(), QColor(224, 224, 224));
    // "Tisk" hands the request with the position to the print window.
    float column = -1, row = -1;
    frmTisk::setRenderer(PrintRenderer::Labels0, [&](frmTisk &w) {
        column = w.nStartColumn;
        row = w.nStartRow;
        return false;
    });
    f->cmdOK_Click();
    frmTisk::setRenderer(PrintRenderer::Labels0, nullptr);
    EXPECT_FLOAT_EQ(column, 2);
    EXPECT_FLOAT_EQ(row, 2);
    f->Unload();
}

TEST_F(LabelChooser, NoTemplate)
{
    modMain::gDatabase->Execute(QStringLiteral("Delete * from S_Stitky where Pozice=3"));
    services.msgBoxAnswers << platform::vbOK;
    QPointer<frmTiskCK> f = open(103);
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Nebyla provedena definice štítků.\r\nNadefinujte štítky v nastavení programu a tisk opakujte."));
    EXPECT_EQ(f->pic.count(), 1);
    f->Unload();
}

TEST_F(LabelChooser, ANullSizeDisablesPrinting)
{
    modMain::gDatabase->Execute(QStringLiteral("Update S_Stitky set Height=Null where Pozice=1"));
    services.msgBoxAnswers << platform::vbOK;
    QPointer<frmTiskCK> f = open(1);
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Při tisku došlo k chybě\r\nNeplatné použití hodnoty Null"));
    EXPECT_EQ(services.msgBoxes[0].style, platform::vbCritical);
    EXPECT_FALSE(f->cmdOK.Enabled());
    f->Unload();
}
