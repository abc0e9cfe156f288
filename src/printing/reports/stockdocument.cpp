// One goods receipt or issue with its lines, over as many pages as it takes.

#include "reports.h"

#include "printing/frmTisk.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/db/dao.h"

using platform::Variant;

namespace reports {

namespace {

QString kindCaption(const Variant &pv)
{
    const QString kind = pv.isNull() || pv.isEmpty() ? QString() : pv.toString();
    if (kind == QLatin1String("P"))
        return tr("Příjemka");
    if (kind == QLatin1String("V"))
        return tr("Výdejka");
    if (kind == QLatin1String("C"))
        return tr("Přecenení skladu");
    if (kind == QLatin1String("I"))
        return tr("Inventura skladu");
    if (kind == QLatin1String("H"))
        return tr("Haléřové vyrovnání");
    return QString();
}

void printTitleLine(frmTisk &f, platform::db::Recordset &head)
{
    printing::DeviceFont &font = f.oDevice->font();
    font.Name = QStringLiteral("Arial CE");
    font.Size = 12;
    f.PrintText(kindCaption(head[QStringLiteral("PV")]), 100, 0, 0, false, 0, false, 0, 2);
    const Variant number = head[QStringLiteral("Doklad")];
    f.PrintText(tr("Doklad") + QLatin1Char(' ') + (number.isNull() ? QString() : number.toString().trimmed()), 195, 0,
                0, false, 0, false, 0, 1);
}

// The amounts are in the home currency, whatever its code.
void printColumnHeader(frmTisk &f)
{
    f.oDevice->font().Size = 8;
    const float y = f.nLineY + 10;
    f.PrintText(tr("Kód"), 5, 0, y);
    f.PrintText(tr("Popis"), 35, 0, y);
    f.PrintText(tr("Množství"), 135, 0, y, false, 0, false, 0, 1);
    f.PrintText(tr("MJ"), 137, 0, y);
    f.PrintText(tr("Cena [Kč]").replace(QStringLiteral("Kč"), modMain::gHomeCurrency), 170, 0, y, false, 0, false, 0,
                1);
    f.DrawLine(5, y + 3.5f, 195, y + 3.5f, 2);
    f.nLineY = y + 0.5f;
}

} // namespace

void RenderStockDocument(frmTisk &f)
{
    f.oDevice->font().Name = QStringLiteral("Arial CE");
    f.oDevice->font().Size = 12;
    const QString key = modMain::ToSqlLiteral(f.cParam1);
    const QString headTable = f.nSubKind == 16 ? QStringLiteral("A_PohybA") : QStringLiteral("M_PohybA");
    auto head = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * From ") + headTable +
                                                      QStringLiteral(" Where Inter=") + key,
                                                  platform::db::dbOpenSnapshot);
    auto lines = modMain::gDatabase->OpenRecordset(
        QStringLiteral("Select b.*, c.Nazev From M_PohybB b Left Outer Join M_Cenik c On b.Ident=c.Ident "
                       "Where b.Inter=") +
            key + QStringLiteral(" Order By b.Radek"),
        platform::db::dbOpenSnapshot);
    printTitleLine(f, *head);
    // A receipt and an issue of one number never share a file name.
    const QString kind = kindCaption((*head)[QStringLiteral("PV")]);
    f.cDocFileName = documentFileName(kind.isEmpty() ? tr("Doklad") : kind, {(*head)[QStringLiteral("Doklad")]});
    f.oDevice->font().Size = 9;
    const float y = f.nLineY + 10;
    f.PrintText(tr("Datum"), 5, 0, y);
    f.PrintText(dateText((*head)[QStringLiteral("Datum")], QStringLiteral("dd.MM.yyyy")), 17, 0, y, true);
    f.PrintText(tr("Celková cena"), 45, 0, y);
    f.PrintText(f.FormatAmount((*head)[QStringLiteral("Cena")], modMain::gPriceFormat, true) + QLatin1Char(' ') +
                  modMain::gHomeCurrency,
              66, 0, y, true);
    if ((*head)[QStringLiteral("PV")].toString() == QLatin1String("P")) {
        f.PrintText(tr("IČ"), 100, 0, y);
        f.PrintText(companyId((*head)[QStringLiteral("Ico")]), 105, 0, y, true);
        f.PrintText(tr("Faktura"), 135, 0, y);
        f.PrintText((*head)[QStringLiteral("Faktura")], 148, 0, y, true);
    }
    f.PrintText((*head)[QStringLiteral("Pozn")], 5, -1, -1, false, 190);
    printColumnHeader(f);
    const int ident = lines->Fields(QStringLiteral("Ident")).ordinal();
    const int name = lines->Fields(QStringLiteral("Nazev")).ordinal();
    const int quantity = lines->Fields(QStringLiteral("Mnozstvi")).ordinal();
    const int unit = lines->Fields(QStringLiteral("MJ")).ordinal();
    const int price = lines->Fields(QStringLiteral("Cena")).ordinal();
    while (!lines->EOF()) {
        f.PrintText((*lines)[ident], 5, -1, -1);
        f.PrintText((*lines)[name], 35, 0, f.nLineY);
        f.PrintText(amount((*lines)[quantity], modMain::gQuantityFormat), 135, 0, f.nLineY, false, 0, false, 0, 1);
        f.PrintText((*lines)[unit], 137, 0, f.nLineY);
        f.PrintText(amount((*lines)[price], modMain::gPriceFormat), 170, 0, f.nLineY, false, 0, false, 0, 1);
        lines->MoveNext();
        if (!lines->EOF() && f.oDevice->CurrentY() > 265)
            FinishStockDocumentPage(f, *head, true);
    }
    FinishStockDocumentPage(f, *head, false);
}

void FinishStockDocumentPage(frmTisk &f, platform::db::Recordset &head, bool bNextPage)
{
    printPageFoot(f);
    if (!bNextPage)
        return;
    f.NextPage();
    printTitleLine(f, head);
    printColumnHeader(f);
}

} // namespace reports
