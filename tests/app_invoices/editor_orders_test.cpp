#include "invoice_fixture.h"

#include "app/modStartup.h"
#include "other_station_lock.h"
#include "platform/forms/forms.h"

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace platform::forms;
using namespace invoiceRecord;

namespace {

class EditorOrdersTest : public invoicetest::InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        modMain::gDocLanguage = QStringLiteral("1");
        modMain::gHomeCurrency = QStringLiteral("Kč");
        modMain::gPriceFormat = QStringLiteral("#0.000");
        modMain::gQuantityFormat = QStringLiteral("#0.00");
        exec(QStringLiteral("insert into F_Majitel1 (Ico, Nazev, Psc, Registrace) values ('111', 'Naše firma', '11000', 'OR Praha')"));
        exec(QStringLiteral("insert into F_Organ (ICO, Nazev, PredUcet, Ucet, KodB, Iban, Splatnost) "
                            "values ('222', 'Zákazník', '19', '123', '0100', 'CZ65', 10)"));
        int order = 0;
        for (const char *rate : {"0", "12", "21"})
            exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2) values ('dan', %1, '%2', '', '2024')")
                     .arg(++order)
                     .arg(QString::fromLatin1(rate)));
    }
    void order(int inter, const QString &columns, const QString &values)
    {
        exec(QStringLiteral("insert into F_ObjA (Inter, Rok, %1) values (%2, 2026, %3)").arg(columns).arg(inter).arg(values));
    }
    void line(int inter, int radek, const QString &columns, const QString &values)
    {
        exec(QStringLiteral("insert into F_ObjB (Inter, Radek, %1) values (%2, %3, %4)")
                 .arg(columns)
                 .arg(inter)
                 .arg(radek)
                 .arg(values));
    }
    QPointer<frmFakturyAktVyf> fromOrder(int inter, const QString &smer, int vazba = 0)
    {
        QPointer<frmFakturyAktVyf> f = new frmFakturyAktVyf;
        f->setFunkce(Mode::FromOrder);
        f->setSmer(smer);
        f->setVazba(vazba);
        windows_.push_back(f);
        f->Navedeni(inter);
        // The note of a save without a number is told by its own test.
        f->bToldWithoutNumber = true;
        return f;
    }
    static QString row(const frmFakturyAktVyf &f, int r)
    {
        QStringList cells;
        for (int c = 0; c < 14; ++c)
            cells << f.flg.TextMatrix(r, c);
        return cells.join(QLatin1Char('|'));
    }
};

TEST_F(EditorOrdersTest, NewInvoiceFromAJob)
{
    order(5, QStringLiteral("Strana, Obj, ObjZak, ICO, Nazev, Sleva, TypObj, Dph, PDP, Mena, Kurz, Termin, Text1, Text4, Kc, "
                            "Registrace, Jazyk"),
          QStringLiteral("0, 'Z-17', 'PO-9', '222', 'Zákazník', 12.5, 'Z', True, False, 'Kč', 1, #12/20/2026#, 'Nakládka', "
                         "'Konec', 9999, 'Reg zakázky', '1'"));
    line(5, 1, QStringLiteral("Ident, Pozn, Mnozstvi, MJ, KcMJ, ProcDane, KcMJDan, KcDan, Kc, ProcSleva"),
         QStringLiteral("'A1', 'Práce\tnoční', 2, 'h', 100, 21, 999, 42, 200, 0"));
    line(5, 2, QStringLiteral("Pozn, Typ"), QStringLiteral("'Poznámka k řádkům', 'T'"));
    line(5, 3, QStringLiteral("Pozn, Mnozstvi, KcMJ, Kc"), QStringLiteral("'Bez sazby', 1, 50, 50"));

    auto f = fromOrder(5, QStringLiteral("V"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Navedení vydané faktury ze zakázky"));
    EXPECT_EQ(f->Funkce(), Mode::New);
    EXPECT_TRUE(f->bChanged);
    EXPECT_GT(f->nInter, 0);
    EXPECT_EQ(f->txtTypFa.Text(), QString::fromUtf8(kTypeGoods));
    EXPECT_EQ(f->cPriceFormat, QStringLiteral("#0.000"));
    EXPECT_EQ(f->txtDruhFa.Text(), QStringLiteral("Faktura"));
    EXPECT_EQ(f->cmbDPH.ListIndex(), WithVat);
    EXPECT_EQ(f->chkSleva.Value(), vbChecked);
    EXPECT_EQ(f->txtSleva.Text(), QStringLiteral("12,5"));
    EXPECT_EQ(f->txtKSmlouva.Text(), QStringLiteral("Z-17"));
    EXPECT_EQ(f->txtObjZak.Text(), QStringLiteral("PO-9"));
    EXPECT_EQ(f->txtKSymbol.Text(), QStringLiteral("0308"));
    EXPECT_EQ(f->txtFUhrady.Text(), QStringLiteral("Hotově"));
    EXPECT_EQ(f->txtUcetOD.Text(), QStringLiteral("19-123/0100"));
    EXPECT_EQ(f->cPartnerIban, QStringLiteral("CZ65"));
    EXPECT_EQ(f->txtDVystaveni.Text(), QStringLiteral("16.12.2026"));
    EXPECT_EQ(f->txtDUZP.Text(), QStringLiteral("20.12.2026"));
    EXPECT_EQ(f->txtPDSplatnosti.Text(), QStringLiteral("10"));
    EXPECT_EQ(f->txtDSplatnosti.Text(), QStringLiteral("26.12.2026"));
    EXPECT_EQ(f->txtSkupina(2).Text(), QStringLiteral("Nakládka"));
    EXPECT_EQ(f->txtSkupina(6).Text(), QStringLiteral("Konec"));
    EXPECT_EQ(f->lblNazev.Caption(), QStringLiteral("Naše firma"));
    EXPECT_EQ(f->lblRegistrace.Caption(), QStringLiteral("Reg zakázky"));
    EXPECT_FALSE(f->txtKurz.Visible());

    // The price with VAT comes from the net price and the rate; a tab stays in the text.
    const QString n = QString::number(f->nInter);
    ASSERT_EQ(f->flg.Rows(), 4);
    EXPECT_EQ(f->flg.TextMatrix(1, 1), QStringLiteral("Práce\tnoční"));
    EXPECT_EQ(f->flg.TextMatrix(1, 4), QStringLiteral("100,000"));
    EXPECT_EQ(f->flg.TextMatrix(1, 5), QStringLiteral("121,000"));
    EXPECT_EQ(f->flg.TextMatrix(1, 8), QStringLiteral("21"));
    EXPECT_EQ(f->flg.TextMatrix(1, 11), n);
    EXPECT_EQ(f->flg.TextMatrix(1, 12), QStringLiteral("0"));
    EXPECT_EQ(f->flg.TextMatrix(2, 13), QStringLiteral("T"));
    EXPECT_EQ(f->flg.TextMatrix(2, 2), QString());
    EXPECT_EQ(f->flg.TextMatrix(3, 5), QString());
    EXPECT_EQ(f->flg.TextMatrix(3, 8), QString());
    // The order's own totals are replaced by those of its lines.
    EXPECT_NE(f->txtCelkem.Text(), QStringLiteral("9999"));
    EXPECT_EQ(modMain::LeadingNumber(f->txtCelkem.Text().replace(QLatin1Char(','), QLatin1Char('.'))), 292.0);

    // Saved as a new invoice under the number taken.
    f->SaveInvoice();
    ASSERT_TRUE(f->bSaved) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("select Smlouva from F_VyfA where Inter=") + n), QStringLiteral("Z-17"));
}

TEST_F(EditorOrdersTest, OrderSettingsAsATable)
{
    exec(QStringLiteral("insert into F_Kurzy (Datum, DatumDo, Zeme, Mena, Mnozstvi, Kod, Kurz) values "
                        "(#12/16/2026#, #12/16/2026#, 'x', 'x', 1, 'USD', 30)"));
    struct Case {
        const char *name;
        const char *smer;
        const char *columns, *values;
        const char *type;
        int vatMode;
        bool discount;
        const char *discountText;
        const char *issued, *due, *rate, *caption;
        const char *column8;  // of the one line: rate 21, PDP 15
    };
    const Case cases[] = {
        {"price-list job", "V", "Strana, TypObj, Dph, Sleva, ICO", "0, 'K', True, 0, '999'", kTypeFromPriceList, WithVat, false,
         "0", "16.12.2026", "30.12.2026", "", "Navedení vydané faktury ze zakázky", "21"},
        {"price-list purchase order", "P", "Strana, TypObj, Dph, Sleva", "1, 'K', False, -1", kTypeGoods, WithoutVat, true, "",
         "", "", "", "Navedení přijaté faktury z objednávky", "0"},
        {"services job", "V", "Strana, TypObj, Dph", "0, 'S', True", kTypeServices, WithVat, false, "0", "16.12.2026",
         "30.12.2026", "", "Navedení vydané faktury ze zakázky", "21"},
        {"no type, reverse charge, foreign rate stands", "V", "Strana, PDP, Mena, Kurz", "0, True, 'USD', 27.5", kTypeGoods,
         ReverseCharge, false, "0", "16.12.2026", "30.12.2026", "27,5", "Navedení vydané faktury ze zakázky", "15"},
    };
    int inter = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++inter;
        order(inter, QString::fromLatin1(c.columns), QString::fromUtf8(c.values));
        line(inter, 1, QStringLiteral("Pozn, Mnozstvi, KcMJ, ProcDane, PDP, KcDan, Kc"),
             QStringLiteral("'Zboží', 1, 100, 21, 15, 21, 100"));
        auto f = fromOrder(inter, QString::fromLatin1(c.smer));
        EXPECT_EQ(f->txtTypFa.Text(), QString::fromUtf8(c.type));
        EXPECT_EQ(f->cmbDPH.ListIndex(), c.vatMode);
        EXPECT_EQ(f->chkSleva.Value() == vbChecked, c.discount);
        EXPECT_EQ(f->txtSleva.Text(), QString::fromUtf8(c.discountText));
        EXPECT_EQ(f->txtDVystaveni.Text(), QString::fromLatin1(c.issued));
        EXPECT_EQ(f->txtDSplatnosti.Text(), QString::fromLatin1(c.due));
        if (*c.rate) {
            EXPECT_EQ(f->txtKurz.Text(), QString::fromLatin1(c.rate));
        }
        EXPECT_EQ(f->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(f->flg.TextMatrix(1, 8), QString::fromLatin1(c.column8));
    }

    // A missing order gives an empty new job invoice with the own firm.
    auto none = fromOrder(999, QStringLiteral("P"));
    EXPECT_EQ(none->Caption(), QStringLiteral("Navedení přijaté faktury ze zakázky"));
    EXPECT_EQ(none->flg.Rows(), 1);
    EXPECT_EQ(none->lblNazev.Caption(), QStringLiteral("Naše firma"));
    EXPECT_TRUE(none->txtKSymbol.Text().isEmpty());
    EXPECT_EQ(none->Funkce(), Mode::New);
    EXPECT_TRUE(none->bChanged);
}

TEST_F(EditorOrdersTest, OrderAddedToAStoredInvoice)
{
    exec(QStringLiteral("insert into F_VyfA (Inter, Rok, Smer, DruhFa, Text1, Text4, Dph) "
                        "values (50, 2026, 'V', 'F', 'Původní', 'Závěr', True)"));
    exec(QStringLiteral("insert into F_VyfB (Inter, Radek, Pozn, Mnozstvi, KcMJ, ProcDane, KcDan, Kc) "
                        "values (50, 1, 'Stará', 1, 10, 21, 2.1, 10)"));
    order(7, QStringLiteral("Strana, Obj, ObjRada, Text2, Text3, Text4"),
          QStringLiteral("0, '17', 'ZAK', 'Vykládka', 'Úvod', 'Nepřidá se'"));
    line(7, 1, QStringLiteral("Pozn, Mnozstvi, KcMJ, ProcDane, KcDan, Kc"), QStringLiteral("'Nová', 2, 50, 12, 12, 100"));
    order(8, QStringLiteral("Strana"), QStringLiteral("0"));

    QPointer<frmFakturyAktVyf> f = new frmFakturyAktVyf;
    f->setSmer(QStringLiteral("V"));
    f->setVazba(7);
    windows_.push_back(f);
    ASSERT_TRUE(f->Pridani(50, 7));
    EXPECT_EQ(f->Funkce(), Mode::Update);
    EXPECT_TRUE(f->bChanged);
    const QString stars(40, QLatin1Char('*'));
    const QString block = QStringLiteral("\r\n\r\n") + stars + QStringLiteral("   Text dokladu 2026/ZAK/17   ") + stars +
                          QStringLiteral("\r\n\r\n");
    EXPECT_EQ(f->txtSkupina(2).Text(), QStringLiteral("Původní"));
    EXPECT_EQ(f->txtSkupina(3).Text(), block + QStringLiteral("Vykládka"));
    EXPECT_EQ(f->txtSkupina(4).Text(), block + QStringLiteral("Úvod"));
    EXPECT_EQ(f->txtSkupina(6).Text(), QStringLiteral("Závěr"));
    ASSERT_EQ(f->flg.Rows(), 3);
    EXPECT_EQ(f->flg.TextMatrix(2, 1), QStringLiteral("Nová"));
    EXPECT_EQ(f->flg.TextMatrix(2, 8), QStringLiteral("12"));
    EXPECT_EQ(f->flg.TextMatrix(2, 11), QStringLiteral("50"));
    EXPECT_EQ(f->txtCelkem.Text(), QStringLiteral("124,10"));

    f->bToldWithoutNumber = true;
    f->SaveInvoice();
    ASSERT_TRUE(f->bSaved) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from S_Vazby where Vyf=50 and Zak=7")), QStringLiteral("1"));
    f->Unload();

    // The same order again appends again; an order with nothing leaves the invoice unchanged.
    QPointer<frmFakturyAktVyf> g = new frmFakturyAktVyf;
    g->setSmer(QStringLiteral("V"));
    windows_.push_back(g);
    ASSERT_TRUE(g->Pridani(50, 7));
    EXPECT_EQ(g->flg.Rows(), 4);
    EXPECT_EQ(g->txtSkupina(4).Text(), block + QStringLiteral("Úvod") + block + QStringLiteral("Úvod"));
    g->bChanged = false;
    g->Unload();
    QPointer<frmFakturyAktVyf> h = new frmFakturyAktVyf;
    h->setSmer(QStringLiteral("V"));
    windows_.push_back(h);
    ASSERT_TRUE(h->Pridani(50, 8));
    EXPECT_EQ(h->flg.Rows(), 3);
    EXPECT_FALSE(h->bChanged);

}

TEST_F(EditorOrdersTest, InvoiceHeldOnAnotherStationOpensNoWindow)
{
    exec(QStringLiteral("insert into F_VyfA (Inter, Rok, Smer, DruhFa) values (51, 2026, 'V', 'F')"));
    order(7, QStringLiteral("Strana, Text1"), QStringLiteral("0, 'Text'"));
    // A second station on the same file takes the invoice for update.
    testsupport::OtherStationLock other(path_, QStringLiteral("VF"), 51);
    ASSERT_TRUE(other.held());

    QPointer<frmFakturyAktVyf> f = new frmFakturyAktVyf;
    f->setSmer(QStringLiteral("V"));
    f->setVazba(7);
    services().msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(f->Pridani(51, 7));
    EXPECT_TRUE(!f || f->isUnloaded());
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("S tímto záznamem již pracuje uživatel na stanici")));
}

} // namespace
