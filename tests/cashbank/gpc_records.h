#pragma once

// GPC records made byte by byte to the bank's layout: 128 data bytes and CR LF,
// each field written at its 1-based positions.

#include <QByteArray>
#include <QString>

namespace gpctest {

class Rec {
public:
    explicit Rec(const char *kind) : data_(128, ' ')
    {
        put(1, kind);
    }
    // Bytes written from position `from` on (Windows-1250 bytes as they stand).
    Rec &put(int from, const QByteArray &bytes)
    {
        data_.replace(from - 1, bytes.size(), bytes);
        return *this;
    }
    Rec &put(int from, const char *bytes) { return put(from, QByteArray(bytes)); }
    QByteArray bytes() const { return data_ + "\r\n"; }
    operator QByteArray() const { return bytes(); }

private:
    QByteArray data_;
};

// A head of the own account 000019-0000123457 for statement 5 of 15.03.2012.
inline Rec head(const char *account = "0000190000123457", const char *number = "005")
{
    Rec r("074");
    r.put(4, account)
        .put(20, "FIRMA \x8A" "ETRN\xC1 s.r.o. ")  // "FIRMA ŠETRNÁ s.r.o." in Windows-1250
        .put(40, "010312")
        .put(46, "00000001234567")
        .put(60, "+")
        .put(61, "00000002000000")
        .put(75, "+")
        .put(76, "00000000050000")
        .put(90, "+")
        .put(91, "00000000815433")
        .put(105, "+")
        .put(106, number)
        .put(109, "150312")
        .put(115, "00000000000000");
    return r;
}

// An item of a code, an amount in hellers and a VS.
inline Rec item(const char *code = "2", const char *amount = "000000012345", const char *vs = "0000012345",
                const char *due = "150312")
{
    Rec r("075");
    r.put(4, "0000190000123457")
        .put(20, "0000000000987654")
        .put(36, "0000000000001")
        .put(49, amount)
        .put(61, code)
        .put(62, vs)
        .put(72, "0001000308")
        .put(82, "0000000000")
        .put(92, "140312")
        .put(98, "Platba \xE8" ".12         ")  // "Platba č.12"
        .put(118, "0")
        .put(119, "1101")
        .put(123, due);
    return r;
}

} // namespace gpctest
