// The new-order and new-job items of the main window and of the organisation overview
// open the order and job editor.

#include "mainwin_fixture.h"

#include "app/unbuiltWindows.h"
#include "orders/frmObjednavkyAkt.h"
#include "organisations/modOrganPre.h"

#include "platform/forms/form.h"

#include <gtest/gtest.h>

using namespace mainwintest;
using platform::forms::Form;

namespace {

class OrderMenusTest : public MainWindowTest {
protected:
    void series(const char *table, const char *name, int order)
    {
        exec(QStringLiteral("Insert into %1 (NazevRady, Skupina, Tridit, Zakaz, Cislo) values ('%2', 'G', %3, 'A', 1)")
                 .arg(QString::fromLatin1(table), QString::fromLatin1(name))
                 .arg(order));
    }
    std::vector<frmObjednavkyAkt *> openedEditors()
    {
        std::vector<frmObjednavkyAkt *> out;
        for (Form *f : Form::loadedForms())
            if (auto *e = dynamic_cast<frmObjednavkyAkt *>(f); e && !e->isUnloaded())
                out.push_back(e);
        return out;
    }
    // The one editor open now, closed; its side and series.
    QString takeEditor()
    {
        const auto open = openedEditors();
        if (open.size() != 1)
            return QStringLiteral("%1 editors").arg(open.size());
        frmObjednavkyAkt &e = *open.front();
        const QString seen = QStringLiteral("%1 %2 %3").arg(e.Strana()).arg(e.Funkce()).arg(e.Rada());
        EXPECT_NE(e.nInter, 0);
        e.bChanged = false;
        e.Unload();
        platform::forms::DoEvents();
        return seen;
    }
};

} // namespace

TEST_F(OrderMenusTest, NewItemsOpenTheEditorOfTheirSideAndSeries)
{
    // Orders numbered from two series, jobs not numbered with one.
    exec(QStringLiteral("Update S_Param set CislovatObj=true, CislovatZak=false"));
    series("S_ObjRady", "O1", 1);
    series("S_ObjRady", "O2", 2);
    series("S_ZakRady", "Z1", 1);
    frmMain &w = open();
    for (const char *item : {"mnuNavObj1", "mnuNavObjRada", "mnuNavZak1", "mnuNavZakRada"})
        EXPECT_FALSE(mainwin::unbuiltMenuItems().contains(QString::fromLatin1(item))) << item;

    w.array(QStringLiteral("mnuNavObjRada"))(1).trigger();
    platform::forms::DoEvents();
    EXPECT_EQ(takeEditor(), QStringLiteral("1 0 O2"));
    ASSERT_TRUE(w.menu(QStringLiteral("mnuNavZak1")).Enabled());
    w.menu(QStringLiteral("mnuNavZak1")).trigger();
    platform::forms::DoEvents();
    EXPECT_EQ(takeEditor(), QStringLiteral("0 0 ") + w.array(QStringLiteral("mnuNavZakRada"))(0).Caption());

    // The organisation overview's command: the editor of the kind, the partner written in.
    ASSERT_TRUE(modOrganPre::gOpenNewDocument);
    modOrganPre::PartnerEditor *p = modOrganPre::gOpenNewDocument(modOrganPre::NewDocumentKind::Order, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->editorName(), QStringLiteral("frmObjednavkyAkt"));
    QStringList cells;
    for (int c = 0; c < modOrganPre::kColumns; ++c)
        cells << QString();
    cells[20] = QStringLiteral("12345678");
    cells[4] = QStringLiteral("Stavby s.r.o.");
    cells[7] = QStringLiteral("Brno");
    cells[3] = QStringLiteral("N");  // not a VAT payer, as the own firm here
    modOrganPre::FillEditorPartner(*p, cells, false);
    auto *order = dynamic_cast<frmObjednavkyAkt *>(p);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->txtIcoOdb.Text(), QStringLiteral("12345678"));
    EXPECT_EQ(order->txtNazevOdb.Text(), QStringLiteral("Stavby s.r.o."));
    EXPECT_EQ(order->txtMestoOdb.Text(), QStringLiteral("Brno"));
    EXPECT_TRUE(order->bChanged);
    EXPECT_EQ(takeEditor(), QStringLiteral("1 0 O2"));
    ASSERT_NE(modOrganPre::gOpenNewDocument(modOrganPre::NewDocumentKind::Job, 0), nullptr);
    EXPECT_EQ(takeEditor(), QStringLiteral("0 0 Z1"));
    for (const auto &m : services.msgBoxes)
        ADD_FAILURE() << "asked: " << m.text.toStdString();
}
