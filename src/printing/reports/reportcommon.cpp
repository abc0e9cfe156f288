#include "reports.h"

#include "printing/frmTisk.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

#include <QDate>
#include <algorithm>

using platform::Currency;
using platform::Variant;

namespace reports {

// ---- row sources ---------------------------------------------------------------------------

bool RecordsetRows::atEnd() const
{
    return rs_.EOF();
}

void RecordsetRows::MoveNext()
{
    rs_.MoveNext();
}

bool RecordsetRows::isLast() const
{
    return !rs_.EOF() && rs_.AbsolutePosition() == rs_.RecordCount() - 1;
}

int RecordsetRows::field(const QString &name)
{
    return rs_.Fields(name).ordinal();
}

Variant RecordsetRows::value(int field)
{
    return rs_.Fields(field).Value();
}

RowTable RowTable::read(platform::db::Recordset &rs)
{
    RowTable t;
    const int n = rs.fieldCount();
    for (int i = 0; i < n; ++i)
        t.names << rs.Fields(i).Name();
    for (; !rs.EOF(); rs.MoveNext()) {
        std::vector<Variant> row;
        row.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            row.push_back(rs.Fields(i).Value());
        t.rows.push_back(std::move(row));
    }
    return t;
}

int TableRows::field(const QString &name)
{
    for (int i = 0; i < t_.names.size(); ++i)
        if (t_.names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw platform::VbError(3265, QStringLiteral("Položka nebyla v této kolekci nalezena: ") + name);
}

// ---- shared pieces -------------------------------------------------------------------------

QString tr(const char *czech)
{
    return modMain::TranslateText(QString::fromUtf8(czech));
}

QString companyId(const Variant &ico, bool translate)
{
    if (ico.isNull() || ico.isEmpty())
        return QString();
    const QString text = ico.toString();
    if (text.trimmed().startsWith(QLatin1String("[[")))
        return translate ? tr("Bez IČ") : QStringLiteral("Bez IČ");
    return text.left(100);
}

QString amount(const Variant &value, const QString &pattern)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    return printing::PrintPrimitives::FormatAmount(value, pattern, true);
}

QString amount(platform::Currency value)
{
    return amount(Variant(value));
}

QString dateText(const Variant &value, const QString &pattern)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    const QDate d = value.toDate();
    return d.isValid() ? d.toString(pattern) : QString();
}

QString documentFileName(const QString &title, std::initializer_list<Variant> marks)
{
    QString name = title.trimmed();
    for (const Variant &mark : marks) {
        const QString text = mark.isDate() ? dateText(mark, QStringLiteral("yyyy-MM-dd"))
                             : mark.isNull() ? QString()
                                             : mark.toString().trimmed();
        if (!text.isEmpty())
            name += QLatin1Char(' ') + text;
    }
    return name;
}

bool sameKey(const Variant &a, const Variant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

float lineFoot(frmTisk &f)
{
    if (f.nDeviceKind == printing::deviceKindPdf)
        return f.nLineY + float(f.oDevice->TextHeight(QString()));
    return float(f.oDevice->CurrentY());
}

void underRule(frmTisk &f, float ruleY)
{
    if (f.nDeviceKind == printing::deviceKindPdf)
        f.nLineY = std::max(f.nLineY, ruleY + 0.5f - float(f.oDevice->TextHeight(QString())));
}

void printPageTitle(frmTisk &f, float x)
{
    printing::DeviceFont &font = f.oDevice->font();
    font.Name = QStringLiteral("Arial CE");
    font.Size = 12;
    f.PrintText(f.DefNadpis, x, 0, 0, false, 0, false, 0, 2);
}

void printPageFoot(frmTisk &f)
{
    f.DrawLine(5, 280, 95, 280, 2);
    f.PrintText(QString::number(f.nPage + 1), 100, 0, 278, false, 0, false, 0, 2);
    f.DrawLine(105, 280, 195, 280, 2);
    f.PrintText(modMain::gMakerName, 5, 0, 281);
    f.PrintText(modMain::gWebName, 195, 0, 281, false, 0, false, 0, 1);
}

void printAmounts(frmTisk &f, Currency a, Currency b, Currency c, bool bold)
{
    f.PrintText(amount(a), 145, 0, f.nLineY, bold, 0, false, 0, 1);
    f.PrintText(amount(b), 170, 0, f.nLineY, bold, 0, false, 0, 1);
    f.PrintText(amount(c), 195, 0, f.nLineY, bold, 0, false, 0, 1);
}

void printCurrencyHeading(frmTisk &f, const Variant &mena)
{
    f.oDevice->font().Underline = true;
    f.PrintText(tr("MĚNA:") + QLatin1Char(' ') + (mena.isNull() ? QString() : mena.toString()), 5, 4, -1, true);
    f.oDevice->font().Underline = false;
}

void printCurrencyTotals(frmTisk &f, float x, const Variant &mena, Currency a, Currency b, Currency c)
{
    const float y = lineFoot(f);
    f.DrawLine(x, y, 195, y, 2);
    f.PrintText(tr("Celkem v") + QLatin1Char(' ') + (mena.isNull() ? QString() : mena.toString()), x, 5, -1, true);
    printAmounts(f, a, b, c, true);
    f.PrintText(QString(), 0, -1, -1);
}

} // namespace reports
