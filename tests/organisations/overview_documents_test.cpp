// New documents for an organisation of the overview: the partner block written into
// the editor by its control names, and the print items' arguments.
#include "org_fixture.h"

#include "common/overviewGrid.h"
#include "organisations/modOrganPre.h"

#include <map>

using modOrganPre::FillEditorPartner;

namespace {

class FakeEditor : public modOrganPre::PartnerEditor {
public:
    explicit FakeEditor(QString name) : name_(std::move(name)) {}
    QString editorName() const override { return name_; }
    void setControlText(const QString &c, const QString &t) override { writes << c + "=" + t; }
    void setControlValue(const QString &c, int v) override { writes << c + "=" + QString::number(v); }
    void setListIndex(const QString &c, int i) override { writes << c + ".ListIndex=" + QString::number(i); }
    void txtPDSplatnosti_LostFocus() override { writes << "txtPDSplatnosti_LostFocus"; }
    QStringList writes;

private:
    QString name_;
};

// A grid row of 22 cells.
QStringList row(const QString &discount, const QString &days, const QString &pre, const QString &account,
                const QString &bank, const QString &vat = "A", const QString &key = "12345678")
{
    QStringList c;
    for (int i = 0; i < 22; ++i)
        c << QString();
    c[0] = key.startsWith("[[") ? "Bez IČ" : key;
    c[1] = key.startsWith("[[") ? "" : "CZ" + key;
    c[2] = "O";
    c[3] = vat;
    c[4] = "Novák s.r.o.";
    c[5] = "Jan Novák";
    c[6] = "Dlouhá 1";
    c[7] = "Praha";
    c[8] = "11000";
    c[9] = "ČR";
    c[14] = discount;
    c[15] = days;
    c[16] = pre;
    c[17] = account;
    c[18] = bank;
    c[20] = key;
    return c;
}

TEST(NewDocument, InvoiceGetsPartnerDiscountWithDecimalsAccountAndDueDays)
{
    FakeEditor e("frmFakturyAktVyf");
    FillEditorPartner(e, row("2,5", "14", "19", "2000145399", "0800"), false);
    EXPECT_EQ(e.writes, QStringList({"txtIcoOdb=12345678", "txtNazevOdb=Novák s.r.o.", "txtJmenoOdb=Jan Novák",
                                     "txtDicOdb=CZ12345678", "txtUliceOdb=Dlouhá 1", "txtMestoOdb=Praha",
                                     "txtPscOdb=11000", "txtStatOdb=ČR", "chkSleva=1", "txtSleva=2,5",
                                     "txtUcetOD=19-2000145399/0800", "txtPDSplatnosti=14",
                                     "txtPDSplatnosti_LostFocus", "cmbDPH.ListIndex=0"}));
}

TEST(NewDocument, AccountDiscountDaysAndVatCases)
{
    struct Case { const char *editor; QStringList cells; bool slovak; QStringList present; QStringList absent; };
    const Case cases[] = {
        // No prefix; a bank code alone; nothing at all.
        {"frmFakturyAktVyf", row("0", "0", "", "123", "0100"), false, {"txtUcetOD=123/0100"}, {"chkSleva=1", "txtPDSplatnosti_LostFocus"}},
        {"frmFakturyAktVyf", row("0", "0", "", "", "0100"), false, {"txtUcetOD=/0100"}, {}},
        {"frmFakturyAktVyf", row("0", "0", "", "", ""), false, {}, {"txtUcetOD=/"}},
        // Due days rounded half to even; a discount of 0,4 stays 0,4.
        {"frmFakturyAktVyf", row("0,4", "14,5", "", "", ""), false, {"txtSleva=0,4", "txtPDSplatnosti=14"}, {}},
        // Orders: no account, no due days; VAT from column 3.
        {"frmObjednavkyAkt", row("3,5", "14", "19", "1", "0800", "N"), false, {"txtSleva=3,5", "cmbDPH.ListIndex=1"},
         {"txtUcetOD=19-1/0800", "txtPDSplatnosti=14"}},
        // Slovak interface: the IČ DPH from column 2, the VAT list untouched.
        {"frmObjednavkyAkt", row("0", "0", "", "", ""), true, {"txtIcDphOdb=O"}, {"cmbDPH.ListIndex=0"}},
        // No company ID: the key and an empty DIČ.
        {"frmFakturyAktVyf", row("0", "0", "", "", "", "A", "[[7]]"), false, {"txtIcoOdb=[[7]]", "txtDicOdb="}, {}},
    };
    for (const Case &c : cases) {
        FakeEditor e(c.editor);
        FillEditorPartner(e, c.cells, c.slovak);
        for (const QString &w : c.present)
            EXPECT_TRUE(e.writes.contains(w)) << w.toStdString() << " in " << e.writes.join("|").toStdString();
        for (const QString &w : c.absent)
            EXPECT_FALSE(e.writes.contains(w)) << w.toStdString();
    }
    // Another window is not written.
    FakeEditor other("frmZobrazCis");
    FillEditorPartner(other, row("2", "14", "", "", ""), false);
    EXPECT_TRUE(other.writes.isEmpty());
}

TEST(NewDocument, ColumnSumAndWholeNumbers)
{
    EXPECT_EQ(overviewgrid::ColumnSum({"2,5", "7.5", ""}), "10,00");
    EXPECT_EQ(modOrganPre::WholeNumber("2,5"), 2);
    EXPECT_EQ(modOrganPre::WholeNumber("3,5"), 4);
    EXPECT_EQ(modOrganPre::DiscountText("0"), "");
    EXPECT_EQ(modOrganPre::AccountText(" ", "1", "0100"), "1/0100");
}

} // namespace
