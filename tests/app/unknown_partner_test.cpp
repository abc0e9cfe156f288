// A company ID that no organisation has, typed into a document's partner block by a
// login that may not enter organisations: each editor says why nothing was filled in
// and keeps what the clerk typed in the block.

#include "data_file.h"
#include "mainwin_fixture.h"

#include "platform/core/services.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace mainwintest;
using platform::forms::Control;
using platform::forms::Form;

namespace {

struct Editor {
    const char *menu;
    const char *window;
    const char *icoBox;
    // A check box the clerk ticks first to open the block, or none.
    const char *tick;
    // The boxes of the block the clerk fills in before typing the ID.
    std::vector<const char *> typed;
};

void PrintTo(const Editor &e, std::ostream *os) { *os << e.menu << " " << e.icoBox; }

class UnknownPartnerTest : public MainWindowTest, public testing::WithParamInterface<Editor> {
protected:
    Form *openedEditor(const char *name)
    {
        for (Form *f : Form::loadedForms())
            if (f->Name() == QLatin1String(name) && !f->isUnloaded())
                return f;
        return nullptr;
    }
    Control &box(Form &f, const char *name)
    {
        Control *c = f.findControl(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    static QString text(Control &c) { return c.widget()->property("text").toString(); }
    // Keys into the box, as the clerk types them.
    static void type(Control &c, const QString &keys)
    {
        c.SetFocus();
        ASSERT_TRUE(c.hasFocus()) << c.Name().toStdString();
        QTest::keyClicks(QApplication::focusWidget(), keys);
        EXPECT_EQ(text(c).toStdString(), keys.toStdString()) << "typed into " << c.Name().toStdString();
    }
};

} // namespace

TEST_P(UnknownPartnerTest, WithoutTheRightToEnterOrganisationsTheEditorSaysWhyAndKeepsTheBlock)
{
    const Editor &e = GetParam();
    exec(QStringLiteral("Update S_Param set EvidenceSkladu=true"));
    exec(QStringLiteral("INSERT INTO S_Prist (Login, KodFunkce) VALUES ('jana', 'AktOdb')"));
    frmMain &w = open();
    w.show();
    w.menu(QString::fromLatin1(e.menu)).trigger();
    platform::forms::DoEvents();
    Form *f = openedEditor(e.window);
    ASSERT_NE(f, nullptr);

    if (e.tick)
        QTest::mouseClick(box(*f, e.tick).widget(), Qt::LeftButton);
    QStringList typed;
    for (const char *name : e.typed) {
        typed << QStringLiteral("%1 typed").arg(QString::fromLatin1(name));
        type(box(*f, name), typed.back());
    }
    Control &ico = box(*f, e.icoBox);
    type(ico, QStringLiteral("99999999"));
    services.msgBoxes.clear();
    services.msgBoxAnswers.enqueue(platform::vbOK);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    platform::forms::DoEvents();

    EXPECT_EQ(testsupport::MessageTexts(services).join(u'|').toStdString(), "IČ nebylo nalezeno v seznamu firem.");
    if (!services.msgBoxes.empty()) {
        EXPECT_EQ(services.msgBoxes[0].style, platform::vbInformation);
        EXPECT_EQ(services.msgBoxes[0].title, f->Caption());
    }
    EXPECT_EQ(text(ico).toStdString(), "99999999");
    QStringList kept;
    for (const char *name : e.typed)
        kept << text(box(*f, name));
    EXPECT_EQ(kept.join(u'|').toStdString(), typed.join(u'|').toStdString());
    EXPECT_EQ(openedEditor("frmOrganizaceAkt"), nullptr);

    // Closing drops the unsaved document.
    services.msgBoxAnswers.enqueue(platform::vbYes);
    f->Unload();
    platform::forms::DoEvents();
    services.msgBoxAnswers.clear();
}

INSTANTIATE_TEST_SUITE_P(
    Editors, UnknownPartnerTest,
    testing::Values(Editor{"mnuNavVyf1", "frmFakturyAktVyf", "txtIcoOdb", nullptr, {"txtNazevOdb", "txtUliceOdb", "txtMestoOdb"}},
                    Editor{"mnuNavVyf1", "frmFakturyAktVyf", "txtIcoPri", "chkPrijemce", {"txtNazevPri", "txtUlicePri", "txtMestoPri"}},
                    Editor{"mnuNavObj1", "frmObjednavkyAkt", "txtIcoOdb", nullptr, {"txtNazevOdb", "txtUliceOdb", "txtMestoOdb"}},
                    Editor{"mnuNavZak1", "frmObjednavkyAkt", "txtIcoOdb", nullptr, {"txtNazevOdb", "txtUliceOdb", "txtMestoOdb"}},
                    Editor{"mnuSkladPrijem", "frmSkladPrijem", "txtIcoOdb", nullptr, {"txtNazev"}}));
