#include "invoicetexts.h"
#include "invoicehelpers.h"

#include "common/modMain.h"
#include "common/modMain_state.h"

#include <algorithm>

using platform::Variant;

namespace invoiceprint {


DocumentTitle documentTitle(quint8 kind, const Variant &smer, const Variant &druhFa, const Variant &faktura,
                            bool ownFirmVatPayer)
{
    const bool invoiceKind = kind == 4 || kind == 18;
    const bool received = invoiceKind && trimmedText(smer) == QLatin1String("P");
    const QString prefixA = received ? QStringLiteral("PŘIJATÁ ") : QString();
    const QString prefixB = received ? QStringLiteral("PŘIJATÝ ") : QString();
    const QString druh = druhFa.isNull() || druhFa.isEmpty() ? QString() : druhFa.toString();

    QString text, prefix, code;
    if (invoiceKind) {
        struct Row { const char *druh; const char *text; bool prefixB; const char *code; };
        static const Row rows[] = {
            {"F", "FAKTURA č.", false, "F"},
            {"Z", "ZÁLOHOVÁ FAKTURA č.", false, "ZF"},
            {"P", "PROFORMA FAKTURA č.", false, "PF"},
            {"S", "FAKTURA - STORNO č.", false, "FS"},
            {"B", "DOBROPIS č.", true, "D"},
            {"V", "VRUBOPIS č.", true, "V"},
            {"O", "OPRAVNÝ DAŇOVÝ DOKLAD č.", true, "O"},
            {"D", "DAŇOVÝ DOKLAD O PŘIJETÍ PLATBY č.", true, "DPP"},
        };
        for (const Row &r : rows)
            if (druh == QLatin1String(r.druh)) {
                text = QString::fromUtf8(r.text);
                prefix = r.prefixB ? prefixB : prefixA;
                code = QString::fromUtf8(r.code);
                break;
            }
        // A VAT payer's received invoice is never titled as a tax document.
        if (druh == QLatin1String("F") && ownFirmVatPayer && !received)
            text = QStringLiteral("FAKTURA - DAŇOVÝ DOKLAD č.");
    } else if (kind == 6 || kind == 7 || kind == 14 || kind == 11) {
        text = QStringLiteral("DODACÍ LIST č.");
        code = QStringLiteral("DD");
    } else if (kind == 15) {
        text = QStringLiteral("NABÍDKOVÝ LIST č.");
        code = QStringLiteral("NL");
    } else if (kind == 12) {
        if (druh == QLatin1String("D"))
            text = QStringLiteral("DAŇOVÝ DOKLAD O PŘIJETÍ PLATBY č.");
        code = QStringLiteral("DDPP");
    }

    DocumentTitle t;
    t.title = prefix + text;
    t.fileName = invoiceKind ? (received ? QStringLiteral("P") : QStringLiteral("V")) + code : code;
    const QString number = trimmedText(faktura);
    if (!number.isEmpty()) {
        t.printed = modMain::TranslatePrintText(t.title) + number;
        t.fileName += number;
    } else {
        t.title.chop(std::min<qsizetype>(3, t.title.size()));
        t.printed = modMain::TranslatePrintText(t.title);
    }
    return t;
}

QString printedVariableSymbol(const Variant &smer, const Variant &faRada, const Variant &faktura, const Variant &vs)
{
    if (smer.isNull() || smer.isEmpty() || smer.toString() != QLatin1String("V"))
        return vs.isNull() || vs.isEmpty() ? QString() : vs.toString();
    const QString number = trimmedText(faktura);
    QString digits;
    if (!faRada.isNull() && !faRada.isEmpty() && faRada.toString().isEmpty()) {
        for (QChar c : number)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits += c;
        return digits;
    }
    const qsizetype limit = std::min<qsizetype>(10, number.size());
    for (qsizetype i = 0; i < limit; ++i) {
        const QChar c = number.at(number.size() - 1 - i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        digits.prepend(c);
    }
    return digits;
}

QString pageNumberText(int pageInDocument, int pageCount)
{
    if (pageCount <= 1)
        return QString();
    return modMain::TranslatePrintText(QStringLiteral("Strana")) + QLatin1Char(' ') + QString::number(pageInDocument) +
           QLatin1Char('/') + QString::number(pageCount);
}

QString printLanguage(const Variant &jazyk)
{
    const QString j = trimmedText(jazyk);
    if (j.size() == 1 && j.at(0) >= QLatin1Char('1') && j.at(0) <= QLatin1Char('4'))
        return j;
    return modMain::gDocLanguage;
}

} // namespace invoiceprint
