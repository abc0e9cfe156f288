#include "invoice_fixture.h"

#include "invoices/invoiceRecord.h"

using platform::Variant;
using namespace invoiceRecord;

namespace {

class RecordTest : public invoicetest::InvoiceTest {};

QStringList tableColumns(const QString &table)
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from ") + table, platform::db::dbOpenSnapshot);
    QStringList out;
    for (int i = 0; i < rs->fieldCount(); ++i)
        out << rs->Fields(i).Name();
    return out;
}

} // namespace

TEST_F(RecordTest, ColumnTableIsTheSchemaInItsOrder)
{
    EXPECT_EQ(insertColumns(false), tableColumns(QStringLiteral("F_VyfA")));
    EXPECT_EQ(insertColumns(true), tableColumns(QStringLiteral("F_VyfAVzor")));
    QStringList kept = insertColumns(false);
    for (const QString &c : updateColumns(false))
        kept.removeOne(c);
    // An update leaves the key, the firm profile and what the payments and the archive own.
    EXPECT_EQ(kept, (QStringList{"Inter", "Zaplaceno", "Jazyk", "InterDDPP", "DUhraz", "Prikaz", "Archiv"}));
    EXPECT_TRUE(updateColumns(true).endsWith(QStringLiteral("Vzor")));
}

TEST(RecordRules, CodedColumns)
{
    struct DiscountCase {
        Variant stored;
        bool on;
        const char *text;
        double percent;
    };
    for (const DiscountCase &c : {DiscountCase{Variant(-1.0), true, "", -1}, DiscountCase{Variant(0.0), false, "0", 0},
                                  DiscountCase{Variant::single(12.5f), true, "12,5", 12.5},
                                  DiscountCase{Variant::single(33.3f), true, "33,3", 33.3},
                                  DiscountCase{Variant::null(), false, "0", 0}}) {
        const Discount d = decodeDiscount(c.stored);
        EXPECT_EQ(d.on, c.on) << c.text;
        EXPECT_EQ(d.text, QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(d.percent, c.percent);
    }
    EXPECT_EQ(encodeDiscount(true, 0), -1);
    EXPECT_EQ(encodeDiscount(true, 10), 10);
    EXPECT_EQ(encodeDiscount(false, 0), 0);

    EXPECT_EQ(rateText(Variant::null()), QStringLiteral("1,000000"));
    EXPECT_EQ(rateText(Variant::single(25.123f)), QStringLiteral("25,123000"));
    EXPECT_EQ(loadText(Variant(platform::Currency::fromString(QStringLiteral("1234.505"))), LoadRule::Money),
              QStringLiteral("1234,51"));
    EXPECT_EQ(loadText(Variant(QStringLiteral(" a ")), LoadRule::Trim), QStringLiteral("a"));
    EXPECT_EQ(loadText(Variant(QStringLiteral(" a ")), LoadRule::AsStored), QStringLiteral(" a "));
    EXPECT_EQ(loadText(Variant::null(), LoadRule::Date), QString());

    struct TypeCase {
        Variant code;
        const char *smer;
        bool stock;
        const char *stored;
        const char *newest;
    };
    for (const TypeCase &c : {TypeCase{Variant("K"), "V", false, kTypeFromPriceList, kTypeGoods},
                              TypeCase{Variant("K"), "P", true, kTypeGoods, kTypeGoods},
                              TypeCase{Variant("S"), "P", false, kTypeServices, kTypeServices},
                              TypeCase{Variant("Z"), "V", true, kTypeGoods, kTypeGoods},
                              TypeCase{Variant("Q"), "V", true, kTypeGoods, ""},
                              TypeCase{Variant::null(), "V", true, kTypeFromPriceList, kTypeFromPriceList},
                              TypeCase{Variant::null(), "V", false, kTypeGoods, kTypeGoods}}) {
        EXPECT_EQ(storedTypeText(c.code, QString::fromLatin1(c.smer), c.stock), QString::fromUtf8(c.stored))
            << c.code.toString().toStdString() << c.smer << c.stock;
        EXPECT_EQ(newestTypeText(c.code, QString::fromLatin1(c.smer), c.stock), QString::fromUtf8(c.newest))
            << c.code.toString().toStdString() << c.smer << c.stock;
    }

    EXPECT_EQ(kindText(Variant::null()), QStringLiteral("Faktura"));
    EXPECT_EQ(kindText(Variant("B")), QStringLiteral("Dobropis"));
    EXPECT_EQ(kindText(Variant("X")), QString());
    for (const char *code : {"F", "Z", "P", "S", "D", "B", "V", "O"})
        EXPECT_EQ(kindCode(kindText(Variant(code))), QString::fromLatin1(code));

    const Variant t(true), f(false), n = Variant::null();
    EXPECT_EQ(storedVatMode(t, f), ReverseCharge);
    EXPECT_EQ(storedVatMode(f, n), WithVat);
    EXPECT_EQ(storedVatMode(n, f), WithoutVat);
    EXPECT_EQ(newestVatMode(f, n), WithoutVat);
    EXPECT_EQ(newestVatMode(f, t), WithVat);
    EXPECT_EQ(newInvoiceVatMode(false, true), WithoutVat);
    EXPECT_EQ(newInvoiceVatMode(true, true), ReverseCharge);
    EXPECT_EQ(newInvoiceVatMode(true, false), WithVat);

    EXPECT_EQ(firmProfile(Variant(" 3 "), QStringLiteral("1")), QStringLiteral("3"));
    for (const Variant &v : {Variant("5"), Variant("0"), Variant("12"), Variant("x' or 1=1"), Variant(), Variant::null()})
        EXPECT_EQ(firmProfile(v, QStringLiteral("2")), QStringLiteral("2")) << v.toString().toStdString();

    EXPECT_TRUE(pricesWithVat(QStringLiteral(" TRUE ")));
    EXPECT_TRUE(pricesWithVat(QStringLiteral("True")));
    EXPECT_FALSE(pricesWithVat(QString()));
    EXPECT_FALSE(pricesWithVat(QStringLiteral("ano")));
}
