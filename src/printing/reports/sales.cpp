// The sales analysis of issued invoices, orders or jobs over a period: per currency one
// line per pair of the mode's two levels (organisation, invoice group, goods, month), a
// subtotal after each group and a total after each currency; the issued invoices by
// goods with the purchase cost and the profit.

#include "reports.h"

#include "printing/frmTisk.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

using platform::Variant;

namespace reports {

namespace {

enum class Value { OrgKey, OrgName, Group, Ident, ItemName, Period };

struct Lead {
    const char *caption;
    float x, cut;
    Value value;
};

// Where a family prints its amounts; 0 where it has no such column.
struct Family {
    int size;
    float mjX, qtyX, kcX, netX, purchaseX, profitX, totalRuleX;
};

const Family familyA{9, 0, 0, 167, 195, 0, 0, 116};
const Family familyB{8, 103, 123, 141, 159, 177, 195, 100};
const Family familyC{9, 116, 142, 167, 195, 0, 0, 116};

enum class Level { Organisation, Group, Item };

struct SalesMode {
    const char *code;
    char source;  // 'V' issued invoices, 'O' orders, 'Z' jobs
    const Family *family;
    Level group;
    Level detail;  // the second level, unless it is the month
    bool months;
    std::vector<Lead> leads;
};

const std::vector<SalesMode> &salesModes()
{
    static const std::vector<SalesMode> modes = {
        {"VOdOb", 'V', &familyA, Level::Organisation, Level::Organisation, true,
         {{"IČ", 5, 20, Value::OrgKey}, {"Název firmy", 27, 60, Value::OrgName}, {"Období", 89, 20, Value::Period}}},
        {"VSkOb", 'V', &familyA, Level::Group, Level::Group, true,
         {{"Skupina", 5, 20, Value::Group}, {"Období", 89, 20, Value::Period}}},
        {"ODoOb", 'O', &familyA, Level::Organisation, Level::Organisation, true,
         {{"IČ", 5, 20, Value::OrgKey}, {"Název firmy", 27, 60, Value::OrgName}, {"Období", 89, 20, Value::Period}}},
        {"ZOdOb", 'Z', &familyA, Level::Organisation, Level::Organisation, true,
         {{"IČ", 5, 20, Value::OrgKey}, {"Název firmy", 27, 60, Value::OrgName}, {"Období", 89, 20, Value::Period}}},
        {"VOdZb", 'V', &familyB, Level::Organisation, Level::Item, false,
         {{"IČ", 5, 20, Value::OrgKey}, {"Název firmy", 22, 30, Value::OrgName}, {"Kód", 53, 20, Value::Ident},
          {"Název zboží", 73, 30, Value::ItemName}}},
        {"VSkZb", 'V', &familyB, Level::Group, Level::Item, false,
         {{"Skupina", 5, 20, Value::Group}, {"Kód", 53, 20, Value::Ident}, {"Název zboží", 73, 30, Value::ItemName}}},
        {"VZbOb", 'V', &familyB, Level::Item, Level::Item, true,
         {{"Kód", 5, 20, Value::Ident}, {"Název zboží", 22, 60, Value::ItemName}, {"Období", 85, 20, Value::Period}}},
        {"VZbOd", 'V', &familyB, Level::Item, Level::Organisation, false,
         {{"Kód", 5, 20, Value::Ident}, {"Název zboží", 22, 30, Value::ItemName}, {"IČ", 53, 20, Value::OrgKey},
          {"Název firmy", 73, 30, Value::OrgName}}},
        {"ODoZb", 'O', &familyC, Level::Organisation, Level::Item, false,
         {{"IČ", 5, 20, Value::OrgKey}, {"Název firmy", 27, 33, Value::OrgName}, {"Kód", 62, 20, Value::Ident},
          {"Název zboží", 84, 30, Value::ItemName}}},
        {"ZOdZb", 'Z', &familyC, Level::Organisation, Level::Item, false,
         {{"IČ", 5, 20, Value::OrgKey}, {"Název firmy", 27, 33, Value::OrgName}, {"Kód", 62, 20, Value::Ident},
          {"Název zboží", 84, 30, Value::ItemName}}},
        {"OZbOb", 'O', &familyC, Level::Item, Level::Item, true,
         {{"Kód", 5, 20, Value::Ident}, {"Název zboží", 27, 65, Value::ItemName}, {"Období", 94, 20, Value::Period}}},
        {"ZZbOb", 'Z', &familyC, Level::Item, Level::Item, true,
         {{"Kód", 5, 20, Value::Ident}, {"Název zboží", 27, 65, Value::ItemName}, {"Období", 94, 20, Value::Period}}},
        {"OZbDo", 'O', &familyC, Level::Item, Level::Organisation, false,
         {{"Kód", 5, 20, Value::Ident}, {"Název zboží", 27, 30, Value::ItemName}, {"IČ", 59, 20, Value::OrgKey},
          {"Název firmy", 81, 33, Value::OrgName}}},
        {"ZZbOd", 'Z', &familyC, Level::Item, Level::Organisation, false,
         {{"Kód", 5, 20, Value::Ident}, {"Název zboží", 27, 30, Value::ItemName}, {"IČ", 59, 20, Value::OrgKey},
          {"Název firmy", 81, 33, Value::OrgName}}},
    };
    return modes;
}

const SalesMode *salesMode(const Variant &code)
{
    const QString c = code.isString() ? code.toString() : QString();
    for (const SalesMode &m : salesModes())
        if (c == QLatin1String(m.code))
            return &m;
    return nullptr;
}

bool hasItems(const SalesMode &m)
{
    return m.group == Level::Item || m.detail == Level::Item;
}

} // namespace

QString salesAnalysisSql(const QString &mode, const Variant &from, const Variant &to)
{
    const SalesMode *m = salesMode(Variant(mode));
    if (!m)
        return QString();
    const bool invoices = m->source == 'V';
    const QString date = invoices ? QStringLiteral("a.DVystav") : QStringLiteral("a.Prijeti");
    QString where = invoices ? QStringLiteral("a.Smer = 'V' And Nz(a.DruhFa, '') <> 'Z' And Nz(a.DruhFa, '') <> 'D'")
                             : QStringLiteral("a.Strana = ") + (m->source == 'O' ? QLatin1Char('1') : QLatin1Char('0'));
    if (invoices && hasItems(*m))
        where += QStringLiteral(" And a.TypFa = 'K'");
    where += QStringLiteral(" And ") + periodCondition(date, from, to);
    const QString year = QStringLiteral("Year(") + date + QLatin1Char(')');
    const QString month = QStringLiteral("Month(") + date + QLatin1Char(')');

    const bool organisation = m->group == Level::Organisation || m->detail == Level::Organisation;
    QStringList columns{QStringLiteral("a.Mena As Mena")}, groups{QStringLiteral("a.Mena")}, order{QStringLiteral("a.Mena")};
    QString sums, from_ = invoices ? QStringLiteral("F_VyfA a") : QStringLiteral("F_ObjA a");
    // The organisation joined to its document before the lines, so that it is looked
    // up once a document and not once a line.
    if (organisation)
        from_ += QStringLiteral(" Left Outer Join F_Organ o On a.ICO = o.ICO");
    if (hasItems(*m)) {
        from_ = QStringLiteral("(") + from_ + QStringLiteral(" Inner Join ") +
                (invoices ? QStringLiteral("F_VyfB") : QStringLiteral("F_ObjB")) +
                QStringLiteral(" b On a.Inter = b.Inter) Left Outer Join M_Cenik c On b.Ident = c.Ident");
        where += QStringLiteral(" And b.Ident <> ''");
        sums = QStringLiteral("Sum(b.Mnozstvi) As summnoz, Sum(b.Kc + b.KcDan) As sumkc, Sum(b.Kc) As sumkcbez, ") +
               (invoices ? QStringLiteral("Sum(b.NakupniCena)") : QStringLiteral("0")) + QStringLiteral(" As sumnakup");
    } else {
        sums = QStringLiteral("0 As summnoz, Sum(a.Kc) As sumkc, Sum(a.Kc - a.KcDan) As sumkcbez, 0 As sumnakup");
    }
    // The organisation by name, then by key, so two firms of one name never interleave.
    auto addOrganisation = [&](bool nameFirst) {
        columns << QStringLiteral("a.ICO As ICO") << QStringLiteral("o.Nazev As orgnazev");
        groups << QStringLiteral("a.ICO") << QStringLiteral("o.Nazev");
        order << (nameFirst ? QStringList{QStringLiteral("o.Nazev"), QStringLiteral("a.ICO")}
                            : QStringList{QStringLiteral("a.ICO"), QStringLiteral("o.Nazev")});
    };
    auto addItem = [&] {
        columns << QStringLiteral("b.Ident As Ident") << QStringLiteral("c.Nazev As Nazev") << QStringLiteral("c.MJ As MJ");
        groups << QStringLiteral("b.Ident") << QStringLiteral("c.Nazev") << QStringLiteral("c.MJ");
        order << QStringLiteral("b.Ident");
    };
    auto addGroup = [&] {
        columns << QStringLiteral("a.Skupina As Skupina");
        groups << QStringLiteral("a.Skupina");
        order << QStringLiteral("a.Skupina");
    };
    auto addLevel = [&](Level l, bool first) {
        switch (l) {
        case Level::Organisation: addOrganisation(first); break;
        case Level::Item: addItem(); break;
        case Level::Group: addGroup(); break;
        }
    };
    addLevel(m->group, true);
    if (!m->months)
        addLevel(m->detail, false);
    if (m->months) {
        columns << year + QStringLiteral(" As rok") << month + QStringLiteral(" As mesic");
        groups << year << month;
        order << year << month;
    }
    // The groups in the printed order, then the rest of them, for both clauses: one sort
    // of the rows serves the grouping and the order.
    QStringList grouping = order;
    for (const QString &g : groups)
        if (!grouping.contains(g))
            grouping << g;
    const QString terms = grouping.join(QStringLiteral(", "));
    return QStringLiteral("Select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(", ") + sums +
           QStringLiteral(" From ") + from_ + QStringLiteral(" Where ") + where + QStringLiteral(" Group By ") + terms +
           QStringLiteral(" Order By ") + terms;
}

namespace {

struct SalesRun {
    frmTisk &f;
    const SalesMode &m;
    bool withVat;
    QString basisCaption;  // untranslated
};

void printSalesHead(SalesRun &r)
{
    frmTisk &f = r.f;
    const Family &fam = *r.m.family;
    printPageTitle(f);
    f.oDevice->font().Size = fam.size;
    float y = 8;
    auto right = [&](const QString &caption, float x) { f.PrintText(caption, x, 0, y, false, 0, false, 0, 1); };
    if (&fam == &familyB) {
        right(tr("Částka"), 141);
        right(tr("Částka"), 159);
        right(tr("Nákup"), 177);
        right(tr("Zisk"), 195);
        y += 3.2f;
    }
    for (const Lead &l : r.m.leads)
        f.PrintText(tr(l.caption), l.x, 0, y, false, l.cut);
    if (&fam == &familyA) {
        right(tr("Částka s DPH"), 167);
        right(tr("Částka bez DPH"), 195);
    } else {
        f.PrintText(tr("MJ"), fam.mjX, 0, y, false, 12);
        right(tr("Množství"), fam.qtyX);
        if (&fam == &familyB) {
            right(tr("s DPH"), 141);
            right(tr("bez DPH"), 159);
            right(tr(r.basisCaption.toUtf8().constData()), 177);
            right(tr(r.basisCaption.toUtf8().constData()), 195);
        } else {
            right(tr("Částka s DPH"), 167);
            right(tr("Částka bez DPH"), 195);
        }
    }
    f.DrawLine(5, 15, 195, 15, 2);
    f.nLineY = 12;
}

double number(const Variant &v)
{
    return v.isNull() || v.isEmpty() ? 0 : v.cdbl();
}

struct Sums {
    double qty = 0, kc = 0, net = 0, purchase = 0;
};

} // namespace

quint8 RenderSalesAnalysis(frmTisk &f)
{
    const SalesMode *m = salesMode(f.cParam4);
    bool withVat = false;
    {
        auto p = modMain::gDatabase->OpenRecordset(QStringLiteral("Select CenikDPH From S_Param"),
                                                   platform::db::dbOpenSnapshot);
        withVat = !p->EOF() && !(*p)[0].isNull() && (*p)[0].toBool();
    }
    RowTable table;
    if (m) {
        auto rs = modMain::gDatabase->OpenRecordset(salesAnalysisSql(QLatin1String(m->code), f.cParam1, f.cParam2),
                                                    platform::db::dbOpenSnapshot);
        table = RowTable::read(*rs);
    }
    if (table.rows.empty()) {
        platform::messages().msgBox(tr("Žádný záznam"), platform::vbInformation | platform::vbOKOnly,
                                    tr("Rozbor fakturace"));
        return 1;
    }
    SalesRun run{f, *m, withVat, withVat ? QStringLiteral("s DPH") : QStringLiteral("bez DPH")};
    const Family &fam = *m->family;
    TableRows names(table);
    auto fieldOr = [&](const char *name) {
        for (int i = 0; i < table.names.size(); ++i)
            if (table.names[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int mena = names.field(QStringLiteral("Mena")), ico = fieldOr("ICO"), orgName = fieldOr("orgnazev"),
              skupina = fieldOr("Skupina"), ident = fieldOr("Ident"), itemName = fieldOr("Nazev"), mj = fieldOr("MJ"),
              rok = fieldOr("rok"), mesic = fieldOr("mesic"), qty = names.field(QStringLiteral("summnoz")),
              kc = names.field(QStringLiteral("sumkc")), net = names.field(QStringLiteral("sumkcbez")),
              purchase = names.field(QStringLiteral("sumnakup"));
    const int keyField = m->group == Level::Organisation ? ico : m->group == Level::Group ? skupina : ident;
    const int labelField = m->group == Level::Organisation ? orgName : m->group == Level::Group ? skupina : itemName;
    const bool itemFirst = m->group == Level::Item;

    auto text = [](const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); };
    auto cell = [&](const std::vector<Variant> &row, Value v) -> QString {
        switch (v) {
        case Value::OrgKey: return companyId(row[size_t(ico)]).trimmed();
        case Value::OrgName: return text(row[size_t(orgName)]);
        case Value::Group: return text(row[size_t(skupina)]);
        case Value::Ident: return text(row[size_t(ident)]);
        case Value::ItemName: return text(row[size_t(itemName)]);
        case Value::Period:
            return row[size_t(mesic)].isNull() ? QString()
                                               : QString::number(row[size_t(mesic)].clng()) + QLatin1Char('/') +
                                                     QString::number(row[size_t(rok)].clng());
        }
        return QString();
    };
    auto profit = [&](const Sums &s) { return (withVat ? s.kc : s.net) - s.purchase; };
    auto right = [&](const QString &t, float x, bool bold) {
        if (x > 0)
            f.PrintText(t, x, 0, f.nLineY, bold, 0, false, 0, 1);
    };
    auto money = [](double v) { return amount(Variant(v)); };
    auto quantity = [](double v) { return printing::PrintPrimitives::FormatAmount(Variant(v), modMain::gQuantityFormat, false); };

    printSalesHead(run);
    QString currency, key, label;
    bool inCurrency = false;
    Sums group, total;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const auto &row = table.rows[i];
        if (!inCurrency || text(row[size_t(mena)]).compare(currency, Qt::CaseInsensitive) != 0) {
            currency = text(row[size_t(mena)]);
            inCurrency = true;
            f.oDevice->font().Underline = true;
            f.PrintText(tr("MĚNA:") + QLatin1Char(' ') + currency, 5, 4, -1, true);
            f.oDevice->font().Underline = false;
        }
        if (text(row[size_t(keyField)]).compare(key, Qt::CaseInsensitive) != 0) {
            key = text(row[size_t(keyField)]);
            label = text(row[size_t(labelField)]);
        }
        for (size_t c = 0; c < m->leads.size(); ++c) {
            const Lead &l = m->leads[c];
            f.PrintText(cell(row, l.value), l.x, c == 0 ? 5 : 0, c == 0 ? -1 : f.nLineY, false, l.cut);
        }
        const Sums line{number(row[size_t(qty)]), number(row[size_t(kc)]), number(row[size_t(net)]),
                        number(row[size_t(purchase)])};
        if (fam.mjX > 0) {
            f.PrintText(text(row[size_t(mj)]), fam.mjX, 0, f.nLineY, false, 12);
            right(quantity(line.qty), fam.qtyX, false);
        }
        right(money(line.kc), fam.kcX, false);
        right(money(line.net), fam.netX, false);
        right(money(line.purchase), fam.purchaseX, false);
        right(money(profit(line)), fam.profitX, false);
        group.kc += line.kc;
        group.net += line.net;
        group.purchase += line.purchase;
        total.kc += line.kc;
        total.net += line.net;
        total.purchase += line.purchase;
        if (itemFirst)
            group.qty += line.qty;

        const bool last = i + 1 == table.rows.size();
        const bool currencyEnds = last || text(table.rows[i + 1][size_t(mena)]).compare(currency, Qt::CaseInsensitive) != 0;
        // A change of currency closes the group too: no subtotal spans two currencies.
        if (currencyEnds || text(table.rows[i + 1][size_t(keyField)]).compare(key, Qt::CaseInsensitive) != 0) {
            const float y = lineFoot(f) + 0.5f;
            f.DrawLine(50, y, 195, y, 2);
            f.PrintText(tr("Celkem za") + QLatin1Char(' ') + label, 50, 5, -1, false, 55);
            if (itemFirst && fam.qtyX > 0)
                right(quantity(group.qty), fam.qtyX, false);
            right(money(group.kc), fam.kcX, false);
            right(money(group.net), fam.netX, false);
            right(money(group.purchase), fam.purchaseX, false);
            right(money(profit(group)), fam.profitX, false);
            group = Sums();
            f.PrintText(QString(), 0, -1, -1);
            if (currencyEnds)
                key.clear(), label.clear();
        }
        if (currencyEnds) {
            const float y = lineFoot(f);
            f.DrawLine(fam.totalRuleX, y, 195, y, 2);
            f.PrintText(tr("Celkem v") + QLatin1Char(' ') + currency, fam.totalRuleX, 5, -1, true);
            right(money(total.kc), fam.kcX, true);
            right(money(total.net), fam.netX, true);
            right(money(total.purchase), fam.purchaseX, true);
            right(money(profit(total)), fam.profitX, true);
            total = Sums();
            f.PrintText(QString(), 0, -1, -1);
            inCurrency = !last;
        }
        if (last || f.oDevice->CurrentY() > 265)
            EndSalesAnalysisPage(f, run.basisCaption, !last);
    }
    return 0;
}

void EndSalesAnalysisPage(frmTisk &f, const QString &captionText, bool bNewPage)
{
    const SalesMode *m = salesMode(f.cParam4);
    f.oDevice->font().Size = m ? m->family->size : 9;
    printPageFoot(f);
    if (!bNewPage || !m)
        return;
    f.NextPage();
    SalesRun run{f, *m, false, captionText};
    printSalesHead(run);
}

} // namespace reports
