// A collective payment order of the own firm: the debited account and due date, then
// the table of payments, which continues on further pages when it is long.

#include "documentframe.h"

#include "printing/frmTisk.h"
#include "printing/reports/reports.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/core/vbformat.h"
#include "platform/db/dao.h"

#include <algorithm>
#include <vector>

using platform::Variant;
using namespace documents;

namespace {

// A payment row may end at most here; the issue line 25 mm below the last one too.
constexpr float kRowLimit = 265;
constexpr float kContinuationTop = 15;

// The prefix as four digits at least ("0000" when blank), "-", the number as ten
// digits at least; a part that is not a number prints as it stands.
QString accountNumber(const Variant &prefix, const Variant &number)
{
    auto digits = [](const QString &text, const char *pattern) {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        return ok ? platform::vbFormat(Variant(v), QString::fromLatin1(pattern)) : text;
    };
    const QString p = textOf(prefix);
    return (p.trimmed().isEmpty() ? QStringLiteral("0000") : digits(p, "0000")) + QLatin1Char('-') +
           digits(textOf(number), "0000000000");
}

struct Payment {
    Variant predUcet, ucet, kodB, kc, vs, ks, ss, pozn;
};

struct Layout {
    bool bank;     // type 1: wide columns, full captions
    bool message;  // type 2: the message column
    float account, bankCode, amount, vs, ks, ss;
    std::vector<float> columnLines;
};

Layout layoutOf(quint8 type)
{
    if (type == 1)
        return {true, false, 7, 52, 98, 102, 132, 165, {50, 68, 100, 130, 163}};
    return {false, type == 2, 7, 35, 65, 69, 89, 109, {33, 48, 67, 87, 107, 128}};
}

// The box, its column lines and the heading row of a table of `rows` payments from
// `top`; the cursor is left where the first payment's line step starts.
void printTableHead(frmTisk &f, const Layout &l, float top, int rows, const QString &currency)
{
    const float bottom = top + 6 + 4 * float(rows);
    f.DrawLine(5, top, 195, bottom, 2, true);
    for (float x : l.columnLines)
        f.DrawLine(x, top, x, bottom);
    const float y = top + 1;
    f.PrintText(programText("Číslo účtu příjemce"), l.account, 0, y);
    f.PrintText(programText("Banka"), l.bankCode, 0, y);
    f.PrintText(programText("Částka") + QLatin1Char(' ') + currency, l.amount, 0, y, false, 0, false, 0, 1);
    f.PrintText(programText(l.bank ? "Variabilní symbol" : "Var.symbol"), l.vs, 0, y);
    f.PrintText(programText(l.bank ? "Konstantní symbol" : "Konst.symbol"), l.ks, 0, y);
    f.PrintText(programText(l.bank ? "Specifický symbol" : "Spec.symbol"), l.ss, 0, y);
    if (l.message)
        f.PrintText(programText("Zpráva pro příjemce"), 130, 0, y);
    f.DrawLine(5, top + 5, 195, top + 5);
    f.nLineY = top + 2;
}

void printPayment(frmTisk &f, const Layout &l, const Payment &p)
{
    f.PrintText(accountNumber(p.predUcet, p.ucet), l.account, 4, -1);
    const float y = f.nLineY;
    f.PrintText(p.kodB, l.bankCode, 0, y);
    f.PrintText(f.FormatAmount(p.kc, QStringLiteral("#0.00"), true), l.amount, 0, y, false, 0, false, 0, 1);
    f.PrintText(p.vs, l.vs, 0, y);
    f.PrintText(p.ks, l.ks, 0, y);
    f.PrintText(p.ss, l.ss, 0, y);
    if (l.message)
        f.PrintText(p.pozn, 130, 0, y, false, 64);
}

// Rows that fit below a table head at `top`, and of them those that still leave room
// for the issue line.
int rowsThatFit(float top)
{
    return int((kRowLimit - 4 - (top + 2)) / 4);
}
int rowsBeforeIssueLine(float top)
{
    return int((kRowLimit - 25 - (top + 2)) / 4);
}

} // namespace

bool frmTisk::RenderPaymentOrder()
{
    return RenderInFrame(*this, "Chyba při tisku příkazu k úhradě.", [this] {
        using namespace platform::db;
        const QString key = modMain::ToSqlLiteral(nDocInter);
        auto head = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * From F_PrikazA where inter=") + key,
                                                      dbOpenSnapshot);
        auto rows = modMain::gDatabase->OpenRecordset(
            QStringLiteral("Select * From F_PrikazB where inter=") + key + QStringLiteral(" Order by radek"),
            dbOpenSnapshot);
        auto firm = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * From F_Majitel") + modMain::gDocLanguage,
                                                      dbOpenSnapshot);
        PrintDocumentTitle(*this, programText("Hromadný příkaz k úhradě"));
        // Named after the order, so that one order's PDF never meets another's.
        cDocFileName = reports::documentFileName(QStringLiteral("Příkaz k úhradě"),
                                                 {Variant(nDocInter), (*head)[QStringLiteral("DNaKdy")]});
        printing::DeviceFont &font = oDevice->font();

        PrintText((*head)[QStringLiteral("Banka")], 5, 0, 15, true);
        PrintText(programText("Splatný dne:"), 150, 0, 15, true);
        const QString due = dayText((*head)[QStringLiteral("DNaKdy")]);
        PrintText(due, 193, 0, 15, true, 0, false, 0, 1);
        const float w = float(oDevice->TextWidth(due));
        DrawLine(190.5f - w, 13.5f, 195, 20, 2, true);

        DrawLine(5, 25, 100, 35, 2, true);
        DrawLine(5, 30, 100, 30);
        DrawLine(50, 25, 50, 35);
        DrawLine(68, 25, 68, 35);
        font.Size = 9;
        const QString currency = textOf((*firm)[QStringLiteral("Mena")]);
        PrintText(programText("Číslo účtu plátce"), 7, 0, 26);
        PrintText(programText("Banka"), 52, 0, 26);
        PrintText(programText("Celkem") + QLatin1Char(' ') + currency, 98, 0, 26, false, 0, false, 0, 1);
        PrintText(accountNumber((*head)[QStringLiteral("PredUcet")], (*head)[QStringLiteral("Ucet")]), 7, 0, 31);
        PrintText((*head)[QStringLiteral("KodB")], 52, 0, 31);
        PrintText(FormatAmount((*head)[QStringLiteral("Kc")], QStringLiteral("#0.00"), true), 98, 0, 31, false, 0,
                  false, 0, 1);

        std::vector<Payment> payments;
        for (; !rows->EOF(); rows->MoveNext()) {
            Recordset &r = *rows;
            payments.push_back({r[QStringLiteral("PredUcet")], r[QStringLiteral("Ucet")], r[QStringLiteral("KodB")],
                                r[QStringLiteral("Kc")], r[QStringLiteral("VS")], r[QStringLiteral("KS")],
                                r[QStringLiteral("SS")], r[QStringLiteral("Pozn")]});
        }
        const Layout layout = layoutOf(nSubKind);
        font.Size = layout.bank ? 9 : 8;

        // A long order goes on over further pages, each with its heading row and its
        // box closed at its last row; the last page keeps its last row with the
        // issue line.
        size_t next = 0;
        float top = 39;
        for (;;) {
            const size_t left = payments.size() - next;
            size_t count = left;
            if (left > size_t(rowsBeforeIssueLine(top)))
                count = std::min(size_t(rowsThatFit(top)), left - 1);
            printTableHead(*this, layout, top, int(count), currency);
            for (size_t i = 0; i < count; ++i)
                printPayment(*this, layout, payments[next + i]);
            next += count;
            if (count == left)
                break;
            NextPage();
            font.Name = QStringLiteral("Arial CE");
            font.Size = layout.bank ? 9 : 8;
            top = kContinuationTop;
        }
        PrintText(programText("Vystaveno dne") + QLatin1Char(' ') + dayText(Variant(platform::appClock().today())), 7,
                  0, nLineY + 25);
        PrintText(QString(76, QLatin1Char('.')), 120, 0, nLineY);
    });
}
