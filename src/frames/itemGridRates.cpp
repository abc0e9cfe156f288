#include "frames/itemGridRates.h"

#include "common/modMain.h"
#include "platform/forms/flexgrid.h"

#include <algorithm>

namespace itemGrid {

int RowWithRateOutside(const platform::forms::FlexGrid &flg, const std::vector<double> &rates)
{
    // The lines mostly repeat one rate: a cell as the one before was read as it.
    QString before;
    bool beforeListed = false;
    for (int row = 1; row < flg.Rows(); ++row) {
        if (flg.RowHeight(row) <= 0 || !flg.TextMatrix(row, 13).trimmed().isEmpty())
            continue;
        const QString cell = flg.TextMatrix(row, 8);
        if (!(beforeListed && cell == before)) {
            // As a number: 1 is not 21, and an empty cell is stored as 0.
            bool ok = false;
            const QString plain = modMain::PlainNumberText(cell.trimmed(), &ok);
            const double rate = plain.isEmpty() ? 0.0 : plain.toDouble();
            before = cell;
            beforeListed = (ok || plain.isEmpty()) && std::find(rates.begin(), rates.end(), rate) != rates.end();
        }
        if (beforeListed)
            continue;
        return row;
    }
    return 0;
}

} // namespace itemGrid
