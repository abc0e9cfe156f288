#include "codelists_fixture.h"
#include "form_render.h"
#include "platform/forms/modaldriver.h"
#include "settings/frmCiselnik.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace platform::forms;

namespace {

class EditorTest : public CodeListTest {
protected:
    void SetUp() override
    {
        CodeListTest::SetUp();
        gridcell::GridCellEditor::beepHook() = [this] { ++beeps; };
    }
    void TearDown() override
    {
        close(true);
        gridcell::GridCellEditor::beepHook() = nullptr;
        frmCiselnik::accountingExportEnabled() = nullptr;
        CodeListTest::TearDown();
    }
    void open()
    {
        f = new frmCiselnik;
        f->Load();
    }
    void close(bool yes)
    {
        if (!f)
            return;
        if (f->changed())
            services->msgBoxAnswers << (yes ? platform::vbYes : platform::vbNo);
        if (yes || !f->changed())
            services->msgBoxAnswers << platform::vbOK;  // the restart note
        f->Unload();
        DoEvents();
    }
    void select(const QString &code, bool mustSwitch = true)
    {
        const int i = int(f->kindCodes().indexOf(code));
        ASSERT_GE(i, 0) << code.toStdString();
        for (int entry = 0; entry < f->com.ListCount(); ++entry)
            if (f->com.ItemData(entry) == i)
                f->com.setListIndex(entry);
        if (mustSwitch) {
            ASSERT_EQ(f->shownKind(), code);
        }
    }
    QString header()
    {
        QStringList out;
        for (int c = 1; c <= 5; ++c)
            if (f->flg.ColWidth(c) > 0)
                out << f->flg.TextMatrix(0, c) + QStringLiteral(" ") + QString::number(f->flg.ColWidth(c));
        return out.join(QStringLiteral(", "));
    }
    // Types a letter into a cell and commits it.
    void type(int row, int col, const QString &text)
    {
        f->flg.setRow(row);
        f->flg.setCol(col);
        f->cellEditor().StartEdit(32);
        f->txtedit.setText(text);
        f->cellEditor().CommitCellEdit();
    }

    QPointer<frmCiselnik> f;
    int beeps = 0;
};

const char *const kKinds[][2] = {
    {"cenik", "Ceník"}, {"katalog", "Katalog"}, {"dan", "DPH"}, {"druhyuctovani", "Druhy účtování"},
    {"jazyk", "Jazyk styku"}, {"formauhrady", "Forma úhrady"}, {"mena", "Měna"}, {"mj", "Měrné jednotky"},
    {"registrace", "Registrace"}, {"mesta", "Města"}, {"skupina", "Skupiny"}, {"format", "Formát položek"},
    {"stat", "Stát organizace"}, {"kodypdp", "Kódy plnění"}, {"ucelcesty", "Účel cesty"}, {"polozkyfa", "Položky"},
};

} // namespace

TEST_F(EditorTest, EachKindShowsItsColumnsAndButtons)
{
    for (const auto &k : kKinds)
        kind(QString::fromLatin1(k[0]), QString::fromUtf8(k[1]));
    frmCiselnik::accountingExportEnabled() = [] { return true; };
    open();
    EXPECT_FALSE(f->kindCodes().contains(QStringLiteral("polozkyfa")));
    struct Case {
        const char *kind, *header;
        bool add, flag, import;
    } cases[] = {
        {"cenik", "Hodnota 3300, Zobrazit (A/N) 1500, Zarovnání (L/C/R) 2400, Popis 4000", false, false, false},
        {"katalog", "Hodnota 3300, Zobrazit (A/N) 1500, Zarovnání (L/C/R) 2400, Popis 4000", false, true, false},
        {"dan", "Sazba 1000, Výchozí 1000, Platí od roku 1400, Popis 4700", true, false, false},
        {"druhyuctovani", "Druh 1000, Typ DPH 1000, Účet MD 1000, Účet D 1000, Popis druhu účtování 5000", true, false, true},
        {"jazyk", "Hodnota 3300, IČ DPH 1200", true, false, false},
        {"formauhrady", "Hodnota 3300, Výchozí 1800, Popis 4700", true, false, false},
        {"mena", "Měna 2000, Zaokrouhlení faktur 2000", true, false, false},
        {"mj", "Zkratka 3300, Výchozí 1200, Popis 4700", true, false, false},
        {"registrace", "Hodnota 8000", true, false, false},
        {"mesta", "Hodnota 3300, PSČ 1800, Název města 4700", true, false, false},
        {"skupina", "Zkratka 2900, Export (A/N) 1300, Skupina 2700, Podskupina 2700, Volitelná přípona 1600", true, true, false},
        {"format", "Formát 1500, Položka 3000", false, false, false},
        {"stat", "Název státu 3300, EU (A/N) 1000", true, false, false},
        {"kodypdp", "Kód plnění 1000, Výchozí 1200, Popis 4700", true, false, false},
        {"ucelcesty", "Hodnota 3300, Popis 4700", true, false, false},
    };
    for (const Case &c : cases) {
        select(QString::fromLatin1(c.kind));
        EXPECT_EQ(header(), QString::fromUtf8(c.header)) << c.kind;
        EXPECT_EQ(f->cmdAdd.Enabled(), c.add) << c.kind;
        EXPECT_EQ(f->cmdDel.Enabled(), c.add) << c.kind;
        EXPECT_EQ(f->picFlag.Visible(), c.flag) << c.kind;
        EXPECT_EQ(f->cmdImport.Visible(), c.import) << c.kind;
        EXPECT_EQ(f->flg.ColWidth(0) + f->flg.ColWidth(6) + f->flg.ColWidth(7), 0) << c.kind;
    }
    select(QStringLiteral("mj"));
    EXPECT_EQ(f->flg.TextMatrix(0, 2), QStringLiteral("Popis")) << "mj's hidden Ext1 is captioned Popis";
    EXPECT_EQ(f->flg.ColWidth(2), 0);
}

TEST_F(EditorTest, AccountingKindsOnlyWhileTheExportIsEnabled)
{
    kind(QStringLiteral("druhyuctovani"), QString::fromUtf8("Druhy účtování"));
    kind(QStringLiteral("mj"), QString::fromUtf8("Měrné jednotky"));
    open();
    EXPECT_EQ(f->kindCodes(), QStringList{QStringLiteral("mj")});
}

TEST_F(EditorTest, EditingRulesRefuseCells)
{
    kind(QStringLiteral("cenik"), QString::fromUtf8("Ceník"));
    kind(QStringLiteral("skupina"), QStringLiteral("Skupiny"));
    for (int i = 0; i < 3; ++i)
        row({}, QStringLiteral("cenik"), i, QStringLiteral("Sloupec %1").arg(i), QStringLiteral("A"), QStringLiteral("L"), {},
            QStringLiteral("pevný"));
    row(QStringLiteral("2"), QStringLiteral("skupina"), 0, QStringLiteral("S"), QStringLiteral("A"), {}, {}, QString::fromUtf8("Není"));
    open();
    select(QStringLiteral("cenik"));
    struct Case {
        int row, col;
        int beeps;
        bool opens;
    } cases[] = {{1, 5, 1, false}, {1, 2, 1, false}, {2, 2, 1, false}, {3, 2, 0, true}, {1, 3, 0, true}, {1, 1, 0, true}};
    for (const Case &c : cases) {
        beeps = 0;
        f->flg.setRow(c.row);
        f->flg.setCol(c.col);
        f->cellEditor().StartEdit('x');
        EXPECT_EQ(beeps, c.beeps) << c.row << "," << c.col;
        EXPECT_EQ(f->cellEditor().isEditing(), c.opens) << c.row << "," << c.col;
        f->EditKeyCode(f->flg, f->cmbEdit.Visible() ? static_cast<Control &>(f->cmbEdit) : f->txtedit, vbKeyEscape, 0);
    }
    // The flags are kept as their codes; the alignment as its letter.
    f->flg.setRow(3);
    f->flg.setCol(3);
    f->cellEditor().StartEdit(32);
    ASSERT_TRUE(f->cmbEdit.Visible());
    EXPECT_EQ(f->cmbEdit.ListIndex(), 0);
    f->cmbEdit.setListIndex(1);
    f->CommitCellEdit();
    EXPECT_EQ(f->flg.TextMatrix(3, 3), QStringLiteral("C"));
    EXPECT_EQ(f->flg.TextMatrix(3, 7), QStringLiteral("U"));
    close(true);

    // Outside Czech: groups' abbreviation and suffix refuse with the message.
    modMain::gDocLanguage = QStringLiteral("2");
    open();
    select(QStringLiteral("skupina"));
    EXPECT_FALSE(f->cmdAdd.Enabled());
    services->msgBoxes.clear();
    services->msgBoxAnswers << platform::vbOK;
    beeps = 0;
    f->flg.setRow(1);
    f->flg.setCol(1);
    f->cellEditor().StartEdit('x');
    EXPECT_EQ(beeps, 1);
    ASSERT_EQ(services->msgBoxes.size(), 1u);
    EXPECT_EQ(services->msgBoxes[0].text, QString::fromUtf8("Editace povolena pouze v české jazykové verzi"));
    f->flg.setCol(3);
    f->cellEditor().StartEdit('x');
    EXPECT_TRUE(f->txtedit.Visible());
}

TEST_F(EditorTest, RowsGoToTheWorkingTableAndTheClosingAsksForEveryEditedKind)
{
    kind(QStringLiteral("mj"), QString::fromUtf8("Měrné jednotky"));
    kind(QStringLiteral("skupina"), QStringLiteral("Skupiny"));
    row({}, QStringLiteral("mj"), 11, QStringLiteral("ks"));
    open();
    select(QStringLiteral("mj"));
    EXPECT_EQ(f->nextTridit(), 12);
    type(1, 1, QStringLiteral("kus"));
    f->cmdAdd_Click();
    EXPECT_EQ(f->flg.TextMatrix(2, 0), QStringLiteral("12"));
    EXPECT_EQ(f->flg.TextMatrix(2, 5), QString());

    // An empty new row keeps the kind.
    services->msgBoxAnswers << platform::vbOK;
    select(QStringLiteral("skupina"), false);
    ASSERT_EQ(f->shownKind(), QStringLiteral("mj"));
    EXPECT_EQ(services->msgBoxes.back().text,
              QString::fromUtf8("Některé řádky nejsou vyplněny. Naveďte údaje a uložení opakujte."));
    type(2, 1, QStringLiteral("kg"));
    select(QStringLiteral("skupina"));
    EXPECT_FALSE(f->gridChanged());
    f->cmdAdd_Click();
    EXPECT_EQ(f->flg.TextMatrix(1, 5), QString::fromUtf8("Není"));
    services->msgBoxAnswers << platform::vbYes;
    f->cmdDel_Click();
    EXPECT_EQ(f->flg.RowHeight(1), 0);
    select(QStringLiteral("mj"));
    EXPECT_EQ(rows(modCiselnik::WorkTableName(), QStringLiteral("mj")), QStringLiteral("11:kus|12:kg"));
    EXPECT_EQ(rows(modCiselnik::WorkTableName(), QStringLiteral("skupina")), QString());
    EXPECT_EQ(rows(modCiselnik::WorkTableName(), QStringLiteral("mj"), QStringLiteral("iif(ext1 is null, 'null', 'text')")),
              QStringLiteral("11:text|12:text"))
        << "an empty cell is written as an empty text";
    EXPECT_EQ(f->flg.TextMatrix(1, 7), QStringLiteral("X"));

    // Nothing shown is unwritten, yet the earlier kind's rows are not saved: closing asks.
    EXPECT_FALSE(f->gridChanged());
    services->msgBoxes.clear();
    close(false);
    ASSERT_TRUE(f);
    EXPECT_EQ(services->msgBoxes.at(0).text, QString::fromUtf8("Provedené změny nebudou zapsány. Pokračovat?"));

    // Save, then closing asks nothing and gives the restart note; the lock goes.
    platform::forms::ModalScript script;
    script.on(QStringLiteral("SaveBox"), [](Form &box) { box.Unload(); });
    f->cmdSave_Click();
    EXPECT_TRUE(f->saved());
    EXPECT_EQ(rows(QStringLiteral("s_cisb"), QStringLiteral("mj")), QStringLiteral("0:kus|1:kg"));
    EXPECT_EQ(f->flg.TextMatrix(1, 0), QStringLiteral("0")) << "the grid follows the renumbering";
    services->msgBoxes.clear();
    services->msgBoxAnswers << platform::vbOK;
    f->Unload();
    DoEvents();
    EXPECT_FALSE(f);
    ASSERT_EQ(services->msgBoxes.size(), 1u);
    EXPECT_EQ(services->msgBoxes[0].text, QString::fromUtf8("Některé změny se projeví až po restartu programu"));
    EXPECT_FALSE(db().tableExists(modCiselnik::WorkTableName()));
}

TEST_F(EditorTest, VatYearIsStoredAsANumber)
{
    kind(QStringLiteral("dan"), QStringLiteral("DPH"));
    row({}, QStringLiteral("dan"), 0, QStringLiteral("21"), QStringLiteral("A"), QStringLiteral("2013"));
    open();
    type(1, 3, QStringLiteral("2024 od ledna"));
    EXPECT_EQ(f->flg.TextMatrix(1, 3), QStringLiteral("2024"));
    type(1, 3, QStringLiteral("od roku"));
    EXPECT_EQ(f->flg.TextMatrix(1, 3), QStringLiteral("0"));
    type(1, 1, QStringLiteral("21 %"));
    EXPECT_EQ(f->flg.TextMatrix(1, 1), QStringLiteral("21 %"));
}

TEST_F(EditorTest, RenderedOffscreen)
{
    kind(QStringLiteral("mj"), QString::fromUtf8("Měrné jednotky"));
    kind(QStringLiteral("dan"), QStringLiteral("DPH"));
    kind(QStringLiteral("skupina"), QStringLiteral("Skupiny"));
    row(QStringLiteral("1"), QStringLiteral("skupina"), 0, QStringLiteral("ZB"), QStringLiteral("A"), QString::fromUtf8("Zboží"), {}, QString::fromUtf8("Není"));
    row({}, QStringLiteral("mj"), 0, QStringLiteral("ks"), {}, QStringLiteral("A"), {}, QStringLiteral("Kusy"));
    row({}, QStringLiteral("mj"), 1, QStringLiteral("kg"), {}, {}, {}, QStringLiteral("Kilogramy"));
    open();
    f->Show();
    select(QStringLiteral("mj"));
    f->flg.setRow(2);
    f->flg.setCol(3);
    f->cellEditor().StartEdit(32);
    const QString path = folder().file(QStringLiteral("frmCiselnik.png"));
    EXPECT_TRUE(testsupport::renderFormToPng(*f, path));
    f->cellEditor().EditKeyCode(f->cmbEdit, vbKeyEscape, 0);
    select(QStringLiteral("skupina"));
    EXPECT_TRUE(f->picFlag.Visible());
    EXPECT_FALSE(f->picFlag.Picture().isNull());
    EXPECT_TRUE(testsupport::renderFormToPng(*f, folder().file(QStringLiteral("frmCiselnik_skupina.png"))));
}

TEST_F(EditorTest, OpenedWithTheFunctionLockAndReleasedAtClosing)
{
    kind(QStringLiteral("mj"), QString::fromUtf8("Měrné jednotky"));
    modMain::gStation = QStringLiteral("ST1");
    auto held = [this] {
        auto rs = db().OpenRecordset(QStringLiteral("select * from s_kont where aplkod='CI'"), platform::db::dbOpenSnapshot);
        return !rs->EOF();
    };
    bool heldWhileOpen = false;
    platform::forms::ModalScript script;
    script.on<frmCiselnik>([&](frmCiselnik &w) {
        heldWhileOpen = held();
        services->msgBoxAnswers << platform::vbOK;
        w.cmdEnd_Click();
    });
    frmCiselnik::ShowWithLock();
    DoEvents();
    EXPECT_TRUE(heldWhileOpen);
    EXPECT_FALSE(held());
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("frmCiselnik")});
}

TEST_F(EditorTest, ADeletedRowIsGoneAfterTheSave)
{
    kind(QStringLiteral("ks"), QStringLiteral("Konstantní symboly"));
    row({}, QStringLiteral("ks"), 0, QStringLiteral("0308"));
    row({}, QStringLiteral("ks"), 1, QStringLiteral("0008"));
    open();
    f->flg.setRow(1);
    services->msgBoxAnswers << platform::vbYes;
    f->cmdDel_Click();
    EXPECT_EQ(services->msgBoxes.back().text, QString::fromUtf8("Zrušit řádek 0308?"));
    services->msgBoxAnswers << platform::vbOK;  // the restart note after OK
    f->cmdOK_Click();
    DoEvents();
    EXPECT_FALSE(f);
    EXPECT_EQ(rows(QStringLiteral("s_cisb"), QStringLiteral("ks")), QStringLiteral("0:0008"));
}

// Typed as a user types, each key to the control with the focus: a Tab goes on to the
// next shown cell, past the hidden ones, and what is typed next goes into it; from the
// last cell the focus leaves the grid.
TEST_F(EditorTest, TabGoesOnToTheNextShownCellForTyping)
{
    kind(QStringLiteral("mesta"), QString::fromUtf8("Města"));
    open();
    select(QStringLiteral("mesta"));
    f->Show();
    QTest::mouseClick(f->cmdAdd.widget(), Qt::LeftButton);
    DoEvents();
    const int added = f->flg.Rows() - 1;
    ASSERT_EQ(f->flg.Row(), added);
    std::vector<int> shown;
    for (int c = 1; c <= 5; ++c)
        if (f->flg.ColWidth(c) > 0)
            shown.push_back(c);
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_GT(shown.back() - shown.front(), 2) << "a hidden column among them";
    f->flg.setCol(shown[0]);
    const QStringList texts{QStringLiteral("Brno"), QStringLiteral("60200"), QStringLiteral("Brno-mesto")};
    for (const QString &text : texts) {
        for (const QChar ch : text) {
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            DoEvents();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        DoEvents();
    }
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(f->flg.TextMatrix(added, shown[i]), texts[int(i)]) << shown[i];
    EXPECT_FALSE(f->flg.hasFocus()) << "from the grid's last cell the focus moves on";
    EXPECT_FALSE(f->txtedit.hasFocus());
    for (int c = shown.front(); c < shown.back(); ++c)
        if (f->flg.ColWidth(c) == 0) {
            EXPECT_EQ(f->flg.TextMatrix(added, c), QString()) << c;
        }
}
