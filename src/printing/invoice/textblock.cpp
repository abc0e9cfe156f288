#include "printing/frmTisk.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/db/dao.h"

using platform::Variant;

namespace {

QString fieldText(platform::db::Recordset &rs, const char *name)
{
    const Variant v = rs[QString::fromLatin1(name)];
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

} // namespace

void frmTisk::drawPageFooter()
{
    DrawLine(5, nPageBottom + 15, 195, nPageBottom + 15, 2, false, false, 0);
    oDevice->font().Size = 7;
    PrintText(modMain::gPrintFooter, 100, 0, nPageBottom + 16, false, 0, false, 0, 2, false);
}

void frmTisk::PrintTextBlock(QString &text, bool bContinue, bool bExtendedBottom)
{
    int first = nTextResumeLine + 1;
    if (!bContinue) {
        text.replace(QStringLiteral("$prihlaseni"), modMain::gUserFullName);
        // Only a text with placeholders needs the own firm's row.
        if (modMain::gDatabase && text.contains(QLatin1Char('$'))) {
            const QString language = cPrintLanguage.isEmpty() ? modMain::gDocLanguage : cPrintLanguage;
            auto firm = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * From F_Majitel") + language, platform::db::dbOpenSnapshot);
            if (!firm->EOF()) {
                text.replace(QStringLiteral("$www"), fieldText(*firm, "Www"));
                text.replace(QStringLiteral("$email"), fieldText(*firm, "Email"));
                text.replace(QStringLiteral("$telefon"), fieldText(*firm, "Telefon"));
                text.replace(QStringLiteral("$fax"), fieldText(*firm, "Fax"));
            }
        }
        aWrappedLines = QStringList{QString()};
        WrapText(text, 191, aWrappedLines);
        first = 1;
    }
    const int last = int(aWrappedLines.size()) - 1;
    const float limit = nPageBottom + (bExtendedBottom ? 7.6f : 0.0f);
    for (int row = first; row <= last; ++row) {
        nTextResumeLine = qint16(row);
        PrintText(aWrappedLines.at(row), 5, 3.7f, nLineY + 3.7f, false, 0, false, 0, 0, false);
        if (nLineY > limit) {
            bTextContinues = true;
            drawPageFooter();
            NextPage();
            return;
        }
    }
    // Nothing stays pending: a later continuation prints nothing.
    nTextResumeLine = qint16(last);
    bTextContinues = false;
}
