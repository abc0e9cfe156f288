#include "modMain.h"
#include "clsZnakSady.h"

#include <QHash>
#include <iconv.h>
#include <mutex>

namespace modMain {

namespace {

// One character of a single-byte code page through iconv; 0 when the code page
// leaves the byte unassigned.
char32_t decodeByte(const char *codePage, quint8 byte)
{
    iconv_t cd = iconv_open("UTF-32LE", codePage);
    if (cd == iconv_t(-1))
        return 0;
    char in[1] = {char(byte)};
    char out[8] = {};
    char *ip = in, *op = out;
    size_t il = 1, ol = sizeof out;
    const size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == size_t(-1) || ol != 4)
        return 0;
    return char32_t(quint8(out[0])) | char32_t(quint8(out[1])) << 8 | char32_t(quint8(out[2])) << 16 |
           char32_t(quint8(out[3])) << 24;
}

struct Win1250 {
    char32_t toUnicode[256];
    QHash<char32_t, quint8> fromUnicode;
    // The same for the first 0x300 codes (Latin letters with their accents), where
    // nearly every character of a text lies: 0 for a code the page lacks.
    quint8 fromLatin[0x300] = {};

    Win1250()
    {
        for (int b = 0; b < 256; ++b) {
            char32_t c = b < 128 ? char32_t(b) : decodeByte("WINDOWS-1250", quint8(b));
            if (c == 0 && b != 0)
                c = char32_t(b);  // unassigned: kept as the C1 control of the same number
            toUnicode[b] = c;
            fromUnicode.insert(c, quint8(b));
            if (c < 0x300)
                fromLatin[c] = quint8(b);
        }
    }
};

const Win1250 &win1250()
{
    static const Win1250 table;
    return table;
}

CodePageTable buildTable(const char *from, const char *to)
{
    CodePageTable t{};
    QHash<char32_t, quint8> target;
    for (int b = 128; b < 256; ++b) {
        const char32_t c = decodeByte(to, quint8(b));
        if (c)
            target.insert(c, quint8(b));
    }
    for (int b = 128; b < 256; ++b) {
        const char32_t c = decodeByte(from, quint8(b));
        const auto it = c ? target.constFind(c) : target.constEnd();
        t[b] = it != target.constEnd() ? *it : 0;
    }
    return t;
}

CodePageTable buildWin1250ToCp852()
{
    CodePageTable t = buildTable("WINDOWS-1250", "CP852");
    for (int b = 128; b < 256; ++b)
        if (t[b] == 0)
            t[b] = 127;  // no counterpart in CP852
    t[151] = 196;        // em dash: the horizontal box line
    t[160] = 32;         // no-break space: a plain space
    t[183] = 250;        // middle dot: dot above
    t[177] = 0;          // plus-minus passes unchanged
    t[255] = 0;          // dot above passes unchanged
    return t;
}

CodePageTable buildCp852ToWin1250()
{
    CodePageTable t = buildTable("CP852", "WINDOWS-1250");
    static const int blanks[] = {176, 177, 178, 179, 180, 185, 186, 187, 188, 191, 192, 193, 194, 195,
                                 197, 200, 201, 202, 203, 204, 205, 206, 217, 218, 219, 220, 223, 254};
    for (int b : blanks)
        t[b] = 32;  // shades, box drawing and blocks
    t[196] = 151;   // horizontal box line: em dash
    t[250] = 183;   // dot above: middle dot
    t[255] = 32;    // no-break space: a plain space
    return t;
}

std::once_flag cp852Once;
CodePageTable gWinToCp852{};
CodePageTable gCp852ToWin{};

} // namespace

QByteArray ToWindows1250(const QString &text)
{
    const Win1250 &w = win1250();
    // At most one byte per character: written in place, cut to length at the end.
    QByteArray out(text.size(), Qt::Uninitialized);
    char *o = out.data();
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    for (; p < end; ++p) {
        const char16_t u = p->unicode();
        // The first 128 codes are ASCII's; only the others need the table.
        if (u < 0x80) {
            *o++ = char(u);
            continue;
        }
        if (u < 0x300 && w.fromLatin[u]) {
            *o++ = char(w.fromLatin[u]);
            continue;
        }
        char32_t c = u;
        if (QChar::isHighSurrogate(u) && p + 1 < end && QChar::isLowSurrogate(p[1].unicode()))
            c = QChar::surrogateToUcs4(u, (++p)->unicode());
        const auto it = w.fromUnicode.constFind(c);
        *o++ = it != w.fromUnicode.constEnd() ? char(*it) : '?';
    }
    out.truncate(o - out.constData());
    return out;
}

bool HasWindows1250(char32_t c)
{
    if (c < 0x80)
        return true;
    if (c < 0xA0)
        return false;
    const Win1250 &w = win1250();
    if (c < 0x300)
        return w.fromLatin[c] != 0;
    return w.fromUnicode.contains(c);
}

QString FromWindows1250(const QByteArray &bytes)
{
    const Win1250 &w = win1250();
    QList<char32_t> chars;
    chars.reserve(bytes.size());
    for (char b : bytes)
        chars.append(w.toUnicode[quint8(b)]);
    return QString::fromUcs4(chars.constData(), chars.size());
}

void InitCp852Table()
{
    std::call_once(cp852Once, [] {
        gWinToCp852 = buildWin1250ToCp852();
        gCp852ToWin = buildCp852ToWin1250();
    });
}

CodePageTable GetCp852Table()
{
    InitCp852Table();
    return gWinToCp852;
}

CodePageTable GetCp852ToWin1250Table()
{
    InitCp852Table();
    return gCp852ToWin;
}

QString ConvertByTable(const QString &text, const CodePageTable &table)
{
    QByteArray bytes = ToWindows1250(text);
    for (char &b : bytes) {
        const quint8 entry = table[quint8(b)];
        if (entry)
            b = char(entry);
    }
    return FromWindows1250(bytes);
}

} // namespace modMain

clsZnakSady::clsZnakSady()
    : win1250ToLat2_(modMain::GetCp852Table()), lat2ToWin1250_(modMain::GetCp852ToWin1250Table())
{
}

QString clsZnakSady::TranslateString(const QString &sRet, const modMain::CodePageTable &trnTab) const
{
    return modMain::ConvertByTable(sRet, trnTab);
}
