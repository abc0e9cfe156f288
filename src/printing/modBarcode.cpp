#include "modBarcode.h"

#include "common/modMain.h"
#include "outputdevice.h"
#include "platform/core/vberror.h"

#include <algorithm>

namespace modBarcode {

namespace {

constexpr unsigned kBlack = 0x000000;
constexpr unsigned kWhite = 0xFFFFFF;

// Bar, space, bar, space, bar, space widths of the symbol values 0 to 105.
constexpr const char *kCode128[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232",
};
constexpr const char *kCode128Stop = "2331112";

constexpr const char *kEanA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                   "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr const char *kEanB[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                   "0111001", "0000101", "0010001", "0001001", "0010111"};
constexpr const char *kEanC[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                   "1001110", "1010000", "1000100", "1001000", "1110100"};
constexpr const char *kParity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                     "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// VB's Trim: spaces only.
QString trimSpaces(const QString &s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == QLatin1Char(' '))
        ++a;
    while (b > a && s[b - 1] == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a);
}

bool allDigits(const QString &s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

[[noreturn]] void invalidArgument()
{
    throw platform::VbError(5, QStringLiteral("Neplatné volání procedury nebo neplatný argument"));
}

QString replaceLeftToRight(QString s, const QString &from, const QString &to)
{
    // QString::replace works left to right over non-overlapping occurrences.
    return s.replace(from, to);
}

// Checks an EAN-13 text as the drawers do: the result, and the digits in `digits`.
quint8 checkEan(const QString &text, QString &digits)
{
    if (text.size() != 13)
        return barcodeWrongLength;
    if (!allDigits(text))
        return barcodeWrongCharacter;
    digits = ValidateDigits(text);
    if (digits.size() != text.size())
        return barcodePlanMismatch;
    if (!EanCheckDigitValid(digits))
        return barcodeWrongCheckDigit;
    return barcodeDrawn;
}

void printAt(printing::OutputDevice &device, double x, double y, const QString &text)
{
    device.setCurrentX(x);
    device.setCurrentY(y);
    device.writeText(text, 0);
}

// Modules of the 13 digits from b0, each dark module its own box; the modules in
// `longModules` (1-based) reach 1.5 mm further down.
void drawModules(printing::OutputDevice &device, const QString &modules, float b0, float y, float barHeight,
                 float moduleWidth, const std::vector<int> &longModules)
{
    std::vector<printing::OutputDevice::Box> bars;
    bars.reserve(95);
    for (int i = 1; i <= 95; ++i) {
        if (modules[i - 1] != QLatin1Char('1'))
            continue;
        const bool isLong = std::find(longModules.begin(), longModules.end(), i) != longModules.end();
        const float left = b0 + float(i - 1) * moduleWidth;
        bars.push_back({left, y, left + moduleWidth, y + barHeight + (isLong ? 1.5f : 0.0f)});
    }
    device.FillBoxes(bars, kBlack);
}

void printCentred(printing::OutputDevice &device, float left, float right, float y, const QString &text)
{
    printAt(device, left + ((right - left) - float(device.TextWidth(text))) / 2, y, text);
}

// The start of an EAN-13 or UPC-A symbol: alignment 2 moves an EAN-13 by 0.75 mm,
// so that its first digit and its bars together are centred.
float symbolStart(float &x, float xBound, int align, int orientation, float moduleWidth, bool eanShift)
{
    if (orientation != barcodeHorizontal || align < barcodeAlignStart || align > barcodeAlignEnd)
        invalidArgument();
    const float width = 95 * moduleWidth;
    if (align == barcodeAlignCentre) {
        if (xBound > 0)
            x = x + (xBound - (x + width)) / 2;
        return eanShift ? x - 0.75f : x;
    }
    if (align == barcodeAlignEnd && xBound > 0)
        x = xBound - width;
    return x;
}

} // namespace

QString BuildCode128Modes(const QString &text)
{
    QString runs;
    for (qsizetype i = 0; i < text.size();) {
        const ushort c = text[i].unicode();
        if (c < 32 || c > 126)
            return QString();
        if (c >= '0' && c <= '9') {
            qsizetype j = i;
            while (j < text.size() && text[j] >= QLatin1Char('0') && text[j] <= QLatin1Char('9'))
                ++j;
            runs += QStringLiteral("N%1").arg(j - i, 2, 10, QLatin1Char('0'));
            i = j;
        } else {
            runs += QLatin1Char('B');
            ++i;
        }
    }
    // Two digits between non-digits stay in set B.
    runs = replaceLeftToRight(runs, QStringLiteral("BN02B"), QStringLiteral("BBBB"));
    // An odd run ending the text after a non-digit gives its first digit to set B.
    if (runs.size() >= 4 && runs[runs.size() - 3] == QLatin1Char('N') && runs[runs.size() - 4] == QLatin1Char('B')) {
        const int len = runs.right(2).toInt();
        if (len % 2 == 1)
            runs = runs.left(runs.size() - 3) + QStringLiteral("BN%1").arg(len - 1, 2, 10, QLatin1Char('0'));
    }
    QString expanded;
    for (qsizetype i = 0; i < runs.size();) {
        if (runs[i] == QLatin1Char('N')) {
            expanded += QString(runs.mid(i + 1, 2).toInt(), QLatin1Char('N'));
            i += 3;
        } else {
            expanded += runs[i++];
        }
    }
    expanded = replaceLeftToRight(expanded, QStringLiteral("NN"), QStringLiteral("CC"));
    expanded.replace(QLatin1Char('N'), QLatin1Char('B'));
    return expanded;
}

std::vector<int> Code128Values(const QString &text, const QString &plan)
{
    std::vector<int> values;
    if (plan.isEmpty() || plan.size() != text.size())
        return values;
    QChar set = plan[0];
    values.push_back(set == QLatin1Char('B') ? 104 : 105);
    int sum = values.back();
    int weight = 1;
    auto push = [&](int v) {
        values.push_back(v);
        sum += weight * v;
        ++weight;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (plan[i] != set) {
            push(set == QLatin1Char('B') ? 99 : 100);
            set = plan[i];
        }
        if (set == QLatin1Char('B')) {
            push(text[i].unicode() - 32);
        } else {
            push(text.mid(i, 2).toInt());
            ++i;
        }
    }
    values.push_back(sum % 103);
    return values;
}

QString Code128Elements(const std::vector<int> &values)
{
    QString elements;
    elements.reserve(qsizetype(values.size()) * 6 + 7);
    for (int v : values)
        elements += QLatin1String(kCode128[v]);
    elements += QLatin1String(kCode128Stop);
    return elements;
}

QString ValidateDigits(const QString &text)
{
    return text.size() == 13 && allDigits(text) ? text : QString();
}

QString EanModules(const QString &digits)
{
    QString m = QStringLiteral("101");
    const char *parity = kParity[digits[0].digitValue()];
    for (int i = 1; i <= 6; ++i) {
        const int d = digits[i].digitValue();
        m += QLatin1String(parity[i - 1] == 'A' ? kEanA[d] : kEanB[d]);
    }
    m += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        m += QLatin1String(kEanC[digits[i].digitValue()]);
    m += QStringLiteral("101");
    return m;
}

bool EanCheckDigitValid(const QString &digits)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digits[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10 == digits[12].digitValue();
}

quint8 DrawCode128(printing::OutputDevice &device, float &x, float &xBound, float &y, float &yBound, int align,
                   int orientation, float barHeight, float moduleWidth, const QString &text)
{
    const QString code = trimSpaces(text);
    if (code.isEmpty())
        return barcodeEmpty;
    if (code.size() > 82)
        return barcodeWrongLength;
    const QString plan = BuildCode128Modes(code);
    if (plan.isEmpty())
        return barcodeWrongCharacter;
    if (plan.size() != code.size())
        return barcodePlanMismatch;
    const bool across = orientation == barcodeHorizontal || orientation == barcodeBarsOnly;
    if (!(across && align >= barcodeAlignStart && align <= barcodeAlignEnd) &&
        !(orientation == barcodeUpward && (align == barcodeAlignStart || align == barcodeAlignCentre)))
        invalidArgument();

    const QString elements = Code128Elements(Code128Values(code, plan));
    int modules = 0;
    for (QChar c : elements)
        modules += c.digitValue();
    const float width = moduleWidth * float(modules);

    if (across) {
        if (align == barcodeAlignCentre && xBound > 0)
            x = x + (xBound - (width + x)) / 2;
        else if (align == barcodeAlignEnd && xBound > 0)
            x = xBound - width;
        float p = x;
        for (qsizetype i = 0; i < elements.size(); ++i) {
            const float w = moduleWidth * float(elements[i].digitValue());
            device.FillBox(p, y, p + w, y + barHeight, i % 2 == 0 ? kBlack : kWhite);
            p += w;
        }
        if (orientation == barcodeHorizontal)
            printAt(device, std::max(0.0f, x + (width - float(device.TextWidth(code))) / 2), y + barHeight + 0.5f,
                    code);
        return barcodeDrawn;
    }

    if (align == barcodeAlignCentre && yBound > 0)
        y = y - (y - (width + yBound)) / 2;
    float q = y;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const float w = moduleWidth * float(elements[i].digitValue());
        device.FillBox(x, q, x + barHeight, q - w, i % 2 == 0 ? kBlack : kWhite);
        q -= w;
    }
    // The bars take no print offset, so neither does their text: it stays beside them.
    device.AngledText(code, x + barHeight + 0.5f, std::min(y, y - (width - float(device.TextWidth(code))) / 2), -2700, 8);
    return barcodeDrawn;
}

quint8 DrawEan13(printing::OutputDevice &device, float &x, float &xBound, float &y, float &yBound, int align,
                 int orientation, float barHeight, float moduleWidth, const QString &text)
{
    const QString code = trimSpaces(text);
    if (code.isEmpty())
        return barcodeEmpty;
    QString digits;
    if (const quint8 r = checkEan(code, digits); r != barcodeDrawn)
        return r;
    const float s = symbolStart(x, xBound, align, orientation, moduleWidth, true);
    const float b0 = s + 1.5f;
    drawModules(device, EanModules(digits), b0, y, barHeight, moduleWidth, {1, 3, 47, 49, 93, 95});
    const float textY = y + barHeight;
    printAt(device, s, textY, digits.left(1));
    printCentred(device, b0 + 4 * moduleWidth, b0 + 43 * moduleWidth, textY, digits.mid(1, 6));
    printCentred(device, b0 + 48 * moduleWidth, b0 + 91 * moduleWidth, textY, digits.mid(7, 6));
    xBound = b0 + 95 * moduleWidth;
    yBound = y + barHeight + 1.5f;
    return barcodeDrawn;
}

quint8 DrawUpcA(printing::OutputDevice &device, float &x, float &xBound, float &y, float &, int align,
                int orientation, float barHeight, float moduleWidth, const QString &text)
{
    const QString code = trimSpaces(text);
    if (code.isEmpty())
        return barcodeEmpty;
    if (code.size() != 12)
        return barcodeWrongLength;
    QString digits;
    if (const quint8 r = checkEan(QLatin1Char('0') + code, digits); r != barcodeDrawn)
        return r;
    const float s = symbolStart(x, xBound, align, orientation, moduleWidth, false);
    const float b0 = s + 1.5f;
    // Bars 1-4 and 27-30 are modules 1-10 and 86-95; the centre guard's two bars.
    const QString modules = EanModules(digits);
    std::vector<int> longModules{47, 49};
    for (int i = 1; i <= 10; ++i)
        longModules.push_back(i);
    for (int i = 86; i <= 95; ++i)
        longModules.push_back(i);
    drawModules(device, modules, b0, y, barHeight, moduleWidth, longModules);
    const float textY = y + barHeight;
    printAt(device, s, textY, code.left(1));
    printCentred(device, b0 + 11 * moduleWidth, b0 + 43 * moduleWidth, textY, code.mid(1, 5));
    printCentred(device, b0 + 48 * moduleWidth, b0 + 84 * moduleWidth, textY, code.mid(6, 5));
    printAt(device, b0 + 95 * moduleWidth + 0.2f, textY, code.right(1));
    return barcodeDrawn;
}

void DrawAngledText(printing::OutputDevice &device, const QString &text, float x, float y, int escapement, int size)
{
    if (modMain::gPrintPictureOffset != 0)
        x += modMain::gPrintPictureOffset;
    device.AngledText(text, x, y, escapement, size);
}

} // namespace modBarcode
