#pragma once

#include "order_fixture.h"

#include "invoices/frmFakturyAktVyf.h"
#include "invoices/invoiceRecord.h"

#include <type_traits>

namespace bothtest {

enum class Kind { Invoice, Order };

// The order fixture's data file with what an issued invoice reads besides; a case runs
// on either editor.
class BothEditorsTest : public ordertest::OrderTest, public ::testing::WithParamInterface<Kind> {
public:
    void SetUp() override
    {
        OrderTest::SetUp();
        if (GetParam() != Kind::Invoice)
            return;
        // The code lists and the run state an issued invoice reads besides an order's.
        modMain::gReverseCharge = false;
        modMain::gSeriesNumbering[0] = modMain::gSeriesNumbering[1] = false;
        modMain::gStockIssueOnInvoice = modMain::gStockReceiptOnInvoice = false;
        modMain::SaveSettingValue(QStringLiteral("QuickHelp4"), QStringLiteral("1"));
        const char *const rows[] = {"('formauhrady', 3, 'Převodem', '', '')", "('formauhrady', 1, 'Hotově', '', '')",
                                    "('ks', 1, '0308', '', '')", "('mj', 1, 'ks', '', 'A')",
                                    "('kodypdp', 1, '1', '', '')", "('kodypdp', 2, '4', 'A', '')"};
        for (const char *r : rows)
            exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2) values ") +
                 QString::fromUtf8(r));
    }
    void TearDown() override
    {
        // As the invoices' own fixture leaves it.
        if (GetParam() == Kind::Invoice)
            modMain::gReverseCharge = true;
        OrderTest::TearDown();
    }
    // An issued invoice loaded in a mode; unloaded when the test ends.
    QPointer<frmFakturyAktVyf> invoiceEditor(quint8 mode, int inter = 0, const QString &vzor = QString())
    {
        QPointer<frmFakturyAktVyf> f = new frmFakturyAktVyf;
        f->setFunkce(mode);
        f->setSmer(QStringLiteral("V"));
        f->setVzor(vzor);
        f->Aktualizace(inter);
        f->Load();
        f->bToldWithoutNumber = true;
        windows_.push_back(f.data());
        return f;
    }
    // Runs a case on the window of the parameter in a mode (both editors number their
    // modes alike), the order on the given side.
    template <class Case>
    void onEditor(quint8 orderSide, Case &&run, quint8 mode = Mode::New, int inter = 0, const QString &vzor = QString())
    {
        if (GetParam() == Kind::Invoice)
            run(*invoiceEditor(mode, inter, vzor));
        else
            run(*editor(mode, orderSide, inter, vzor));
    }
};

template <class E>
constexpr bool isInvoice = std::is_same_v<E, frmFakturyAktVyf>;

inline std::string kindName(const ::testing::TestParamInfo<Kind> &info)
{
    return info.param == Kind::Invoice ? "Invoice" : "Order";
}

} // namespace bothtest
